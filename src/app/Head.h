#pragma once
// The main window: the editor proper. It holds the editor's parts (EditorCore) on the level document it
// is given, and is the facade the other windows call (MakeGrid, PaintBlock, DrawAllVisibleGrid,
// SendToMiniMap, AddHero, ToDoGen, Echo, ...); each call is carried out by the class that does the work in
// its own folder.
#include "files/LevelFilesHost.h"
#include "model/Catalogue.h"
#include "model/GameContent.h"
#include "model/Level.h"
#include "model/LevelCheck.h"

#include <QAction>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QMenu;

namespace qm {

class AppSettings;
class Autosave;
class EditorCore;
class GameLevelOpener;
class GameLocation;
class HeroParties;
class HeartsAndPortals;
class Inspector;
class ItemAdd;
class LevelDocument;
class LevelFiles;
class LevelSetupWindow;
class MapArea;
class MapTools;
class MapView;
class MiniMap;
class Options;
class Palette;
class PictureCache;
class Placement;
class Platform;
class RecentMaps;
class SaveAs;
class ScriptPanel;
class SnideRemarks;
class SoundSystem;
class StatusLine;
class ZoomButtons;

class Head : public QMainWindow, public LevelFilesHost {
    Q_OBJECT
  public:
    // Wiring to the windows that outlive or precede the editor.
    struct Links {
        std::function<int()> launcherSize; // the launcher's size control
        std::function<void(int)> setLauncherSize;
        std::function<void()> raiseSplash; // keep the loading picture on top while starting
        std::function<void()> closeSplash;
        std::function<void()> showAbout;
    };

    // The document is the application's: the launcher and the level options window work on it too.
    Head(Platform& platform, SoundSystem& sound, AppSettings& settings, LevelDocument& document,
         Options& options, Links links);
    ~Head() override;

    // The window's smallest central area: the map view, a gap and the side panel, as it starts.
    static constexpr int FaceWidth = 794, FaceHeight = 529;
    static constexpr int PanelGap = 7, ZoomBlockHeight = 78;

    // Turns the empty window into a working editor, once per run.
    void StartAll();
    bool started() const { return m_started; }
    // Stores the menu settings, removes the autosave, plays "exit" and ends the program. Its callers (the
    // close box, "&Quit") first ask about unsaved changes.
    void Form_Unload();

    // The facade.
    void MakeGrid();
    void PaintBlock(int XNumber);
    void DrawAllVisibleGrid();
    void SendToMiniMap();
    bool ToDoGen();
    void Echo(const QString& XStatus) override;
    bool AddHero(int XLeft, int XTop, int XLevel, bool XLocked, int& XOnBlock, const ThingOwner& XOwner,
                 const std::string& XRefName, ThingType XType);

    // Menu commands and other events.
    void mnuOpen_Click();
    void mnuOpenGameLevel_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    // Entry `Index` of "Recent Maps": loads it, or takes it off the list when its file has gone.
    void mnuRecentMap_Click(int Index);
    void mnuFileExit_Click();
    void mnuLevelOptions_Click();
    void mnuLevelSetup_Click(); // shows the Level Setup window (made on first use, once the content is read)
    void mnuHeartPlace_Click(int Index);
    void mnuPortal_Click(int Index);
    void mnuLevelCheck_Click();
    void mnuHeroParties_Click(); // shows the Hero Parties window
    void mnuOptionsMiniMapDraw_Click(int Index);
    void mnuMiniMapRedraw_Click();
    void mnuSounds_Click();
    void mnuOptionsSnide_Click();
    void mnuHelpReadme_Click();
    void mnuAbout_Click();
    void Command1_Click(); // "Add Item"
    // Opens Add Item on thing `number` of the level; "Add" there replaces it, as one step.
    void ChangeThing(int number);
    // Shows the script of thing `number` (a creature, door or object) in the Script dock, ready for its
    // first condition.
    void ShowThingScript(int number);
    // The launcher's "Load Map": true when a level was loaded (the editor then opens on it).
    bool LoadFromLauncher();

    // LevelFilesHost
    bool RunLevelCheck(QString& report) override;
    void SetLauncherSize(int size) override;
    void MapSavedOrLoaded(const QString& rawName) override;
    std::optional<QString> FindGamePath() override;

    // State and parts, for the windows that call in and for tests.
    const Level& level() const;
    LevelDocument& document() { return m_document; }
    EditorCore& core() { return *m_core; }
    const Catalogue& catalogue() const;
    const GameContent& content() const { return m_content; }
    LevelCheck& check() { return m_check; }
    int MapSize() const;
    MapView& baseUnit();
    MiniMap& miniMap();
    Palette& palette();
    Inspector& inspector();
    MapTools& tools();
    Placement& placement();
    StatusLine& statusLine();
    ZoomButtons& zoom();
    MapArea& mapArea() { return *m_mapArea; }
    ItemAdd& itemAdd() { return *m_itemAdd; }
    HeroParties& heroParties();
    LevelSetupWindow* levelSetup() { return m_levelSetup.get(); } // null until first shown
    LevelFiles& files() { return *m_files; }
    GameLevelOpener& gameLevels() { return *m_gameLevels; }
    Autosave& autosave() { return *m_autosave; }
    RecentMaps& recentMaps() { return *m_recentMaps; }
    SnideRemarks& snide() { return *m_snide; }
    GameLocation& gameLocation() { return *m_gameLocation; }

    QAction* mnuFileNew = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuOpenGameLevel = nullptr;
    QMenu* mnuRecentMaps = nullptr; // one action per entry, newest first
    QAction* mnuSave = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuUndo = nullptr;
    QAction* mnuRedo = nullptr;
    QAction* mnuLevelOptions = nullptr;
    QAction* mnuLevelSetup = nullptr;
    std::array<QAction*, 4> mnuHeartPlace{};
    std::array<QAction*, 5> mnuPortal{};
    QAction* mnuLevelCheck = nullptr;
    std::array<QAction*, 4> mnuOptionsMiniMapDraw{};
    QAction* mnuMiniMapRedraw = nullptr;
    QAction* mnuSounds = nullptr;
    QAction* mnuOptionsSnide = nullptr;
    QAction* mnuOwnerMarks = nullptr;
    QAction* mnuGridLines = nullptr;
    class QToolBar* toolBar = nullptr;         // the painting tools, beside the palette
    QAction* mnuProblems = nullptr;            // View, Problems (F2): shows and hides the dock
    QAction* mnuShowThings = nullptr;          // View, Show Things (F3): the things drawn on the map
    class QDockWidget* problemsDock = nullptr; // holds the editor's ProblemsPanel
    QAction* mnuShowActionPoints = nullptr;    // View, Show Action Points (F6): the overlay on the map
    QAction* mnuActionPointsPanel = nullptr;   // View, Action Points: shows and hides the dock
    class QDockWidget* actionPointsDock = nullptr;
    QAction* mnuHeroParties = nullptr;       // Level, Hero Parties...
    QAction* mnuScript = nullptr;            // View, Script (F4): shows and hides the Script dock
    class QDockWidget* scriptDock = nullptr; // holds scriptPanel
    ScriptPanel* scriptPanel = nullptr;
    QAction* mnuHelpReadme = nullptr;
    QAction* mnuAbout = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenus();
    void FillRecentMaps();
    void LayOut();
    void SyncMiniMapModeChecks();
    void SyncHeartChecks();
    void RestoreSettings();
    bool ReadCatalogue(); // false, with a message and the program ended, when there is none
    bool ReadContent();   // likewise for the content table, or when it has a bad line
    void LoadColorRefs();
    bool RefuseWhenFull();                 // shows why when the level holds the most things it can
    void ShowTitle();                      // level name and modified mark
    void ApplyTileOptions();               // the map view follows the owner-mark and grid-line check items
    std::vector<QWidget*> editorWidgets(); // what shows only once the editor has started
    void fitPalette(bool tall);
    void ThingScriptMenu(const QPoint& at); // the inspector list's context menu, at a screen point
    // The thing Add Item's last choice describes, standing on cell (x, y).
    Thing ChosenThing(int x, int y) const;

    Platform& m_platform;
    SoundSystem& m_sound;
    AppSettings& m_settings;
    Options& m_options;
    Links m_links;

    LevelDocument& m_document;
    LevelCheck m_check;
    bool m_started = false;

    std::unique_ptr<EditorCore> m_core;
    GameContent m_content;
    MapArea* m_mapArea = nullptr; // the map view with its scroll bars
    std::unique_ptr<ItemAdd> m_itemAdd;
    std::unique_ptr<HeroParties> m_heroParties; // made on first use, once the content table is read
    std::unique_ptr<LevelSetupWindow> m_levelSetup;
    std::unique_ptr<SaveAs> m_saveAs;
    std::unique_ptr<LevelFiles> m_files;
    std::unique_ptr<GameLevelOpener> m_gameLevels;
    std::unique_ptr<Autosave> m_autosave;
    std::unique_ptr<RecentMaps> m_recentMaps;
    std::unique_ptr<SnideRemarks> m_snide;
    std::unique_ptr<GameLocation> m_gameLocation;
};

} // namespace qm
