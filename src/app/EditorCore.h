#pragma once
// The editor's parts, built and wired once: the level document's views (map view, mini map, inspector,
// status line), the palette, the zoom buttons, the heart and portal placement and the map tools. The main
// window, the tests and the benchmarks all assemble the editor here. Widgets are children of `face`,
// which the caller lays out; the status line takes two panels of `bar`.
#include <QString>

#include <istream>
#include <memory>

class QStatusBar;
class QWidget;

namespace qm {

class ActionPointsPanel;
class Catalogue;
class HeartsAndPortals;
class Inspector;
class LevelDocument;
class MapNavigation;
class MapTools;
class MapView;
class MiniMap;
class Palette;
class PictureCache;
class Placement;
class Platform;
class ProblemsPanel;
class SoundSystem;
class StatusLine;
class ThingPainter;
class TilePainter;
class ToolChoice;
class ZoomButtons;

class EditorCore {
  public:
    EditorCore(LevelDocument& document, Platform& platform, SoundSystem& sound, QWidget* face,
               QStatusBar& bar);
    ~EditorCore();

    // Reads the block catalogue; false when it holds no blocks. Read it once, before LoadPictures.
    bool ReadCatalogue(std::istream& in);
    // Puts every catalogue entry's picture from `artFolder` into the cache, once per key, and builds the
    // palette from the catalogue; the things' pictures come from there too.
    void LoadPictures(const QString& artFolder);
    // From now on the views follow the document; the level held is shown whole. Before it, a level can be
    // loaded while the catalogue is still unread, and nothing is drawn. The problems list starts with the
    // rules of "playability.dat" in the program folder (the built-in rules when it has none).
    void Start();
    bool started() const { return m_started; }

    LevelDocument& document() { return m_document; }
    Catalogue& catalogue() { return *m_catalogue; }
    PictureCache& cache() { return *m_cache; }
    TilePainter& tiles() { return *m_tiles; }
    ThingPainter& thingPainter() { return *m_thingPainter; }
    ToolChoice& toolChoice() { return *m_toolChoice; }
    StatusLine& status() { return *m_status; }
    MapView& view() { return *m_view; }
    MiniMap& miniMap() { return *m_miniMap; }
    Palette& palette() { return *m_palette; }
    Inspector& inspector() { return *m_inspector; }
    ZoomButtons& zoom() { return *m_zoom; }
    Placement& placement() { return *m_placement; }
    HeartsAndPortals& heartsAndPortals() { return *m_heartsAndPortals; }
    MapTools& tools() { return *m_tools; }
    // A child of the face, hidden, until the main window moves it into its dock.
    ProblemsPanel& problems() { return *m_problems; }
    // Likewise the Action Points panel.
    ActionPointsPanel& actionPoints() { return *m_actionPoints; }
    MapNavigation& navigation() { return *m_navigation; }

  private:
    void showWholeLevel();

    LevelDocument& m_document;
    Platform& m_platform;
    bool m_started = false;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<PictureCache> m_cache;
    std::unique_ptr<TilePainter> m_tiles;
    std::unique_ptr<ThingPainter> m_thingPainter;
    std::unique_ptr<ToolChoice> m_toolChoice;
    std::unique_ptr<StatusLine> m_status;
    MapView* m_view; // child widgets of the face
    MiniMap* m_miniMap;
    Palette* m_palette;
    Inspector* m_inspector;
    ProblemsPanel* m_problems;
    ActionPointsPanel* m_actionPoints;
    MapNavigation* m_navigation;
    std::unique_ptr<ZoomButtons> m_zoom;
    std::unique_ptr<Placement> m_placement;
    std::unique_ptr<HeartsAndPortals> m_heartsAndPortals;
    std::unique_ptr<MapTools> m_tools;
};

} // namespace qm
