#pragma once
// Finds the game's folder: the stored "DKII_Path" when it still holds the game, otherwise asks the
// user with the FindDK2 window until the chosen folder holds "DkII.exe". When no folder is stored yet,
// the usual places a player has the game are searched first and the window opens on the one found.
// The window is created on first need and kept.
#include <QString>
#include <QStringList>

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

    // The home folders searched when no game folder is stored: the user's own by default. Tests give a
    // fake home here.
    void setSearchHomes(const QStringList& homes) { m_searchHomes = homes; }
    // The first folder that holds the game in the usual places below `homes` and, on Windows, on every
    // drive and in the GOG and Steam registry keys (os/GameFolder.h says where). Empty when none holds it.
    static QString SearchUsualPlaces(const QStringList& homes);

    // The window, created on first use.
    FindDK2& window();

  private:
    Platform& m_platform;
    QWidget* m_dialogParent;
    std::unique_ptr<FindDK2> m_window;
    QStringList m_searchHomes;
};

} // namespace qm
