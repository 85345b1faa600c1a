#pragma once
// File > "Open Game Level...": a level's six game files read into the editor. What the editor cannot hold
// is listed in one box and the user goes on or cancels; a level it cannot represent is refused with the
// reason, and the level being edited is kept. The opened level is new and unsaved (no map name, history
// cleared, modified), named after the game level. Nothing is ever written into the game folder.
#include <QString>

#include <memory>

class QWidget;

namespace qm {

class GameLevelWindow;
class LevelDocument;
class LevelFiles;
class LevelFilesHost;
class Platform;

class GameLevelOpener {
  public:
    // Everything passed in must outlive this object. `files` asks before a modified level is replaced.
    GameLevelOpener(LevelDocument& document, Platform& platform, LevelFiles& files, LevelFilesHost& host,
                    QWidget* dialogParent = nullptr);
    ~GameLevelOpener();

    // Shows the window on the levels of the stored game folder, then opens the chosen one. True when a
    // level was opened.
    bool Run();
    // Opens the level whose .kwd is at `path`. True when it replaced the level being edited.
    bool Open(const QString& path);

    // The stored game folder's Data/editor/maps; empty when no game folder is known.
    QString mapsFolder() const;
    GameLevelWindow& window();

  private:
    QString gameFolder() const;
    void refuse(const QString& reason);

    LevelDocument& m_document;
    Platform& m_platform;
    LevelFiles& m_files;
    LevelFilesHost& m_host;
    QWidget* m_dialogParent;
    std::unique_ptr<GameLevelWindow> m_window;
};

} // namespace qm
