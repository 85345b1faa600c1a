#pragma once
// Finds the game's folder: the stored "DKII_Path" when it still holds the game, otherwise asks the
// user with the FindDK2 window until the chosen folder holds "DkII.exe". The window is created on
// first need and kept.
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace qm {

class FindDK2;
class Platform;

class GameLocation {
  public:
    explicit GameLocation(Platform& platform, QWidget* dialogParent = nullptr);
    ~GameLocation();

    // The game folder, stored in "DKII_Path" when it was asked for. nullopt when the user cancelled
    // the window; nothing is stored then.
    std::optional<QString> FindGamePath();

    // True when `folder` holds "DkII.exe", in any letter case.
    static bool HoldsGame(const QString& folder);

    // The window, created on first use.
    FindDK2& window();

  private:
    Platform& m_platform;
    QWidget* m_dialogParent;
    std::unique_ptr<FindDK2> m_window;
};

} // namespace qm
