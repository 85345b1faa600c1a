/*
 * Finds the game folder at start-up. It checks the stored setting first, and when nothing is
 * stored it searches the usual places. Otherwise it loops on the FindDK2 window until the user
 * picks a folder that holds the game or cancels. The window is made lazily and kept, so each run
 * reopens where the user left it.
 */
#include "GameLocation.h"

#include "AppSettings.h"
#include "FindDK2.h"
#include "os/GameFolder.h"
#include "platform/Platform.h"

#include <QDir>

namespace qm {

GameLocation::GameLocation(Platform& platform, QWidget* dialogParent)
    : m_platform(platform), m_dialogParent(dialogParent), m_searchHomes{QDir::homePath()} {}

GameLocation::~GameLocation() = default;

bool GameLocation::HoldsGame(const QString& folder) {
    // An empty folder is rejected first, since QDir with an empty path means the current folder.
    return !folder.isEmpty() && os::HoldsGame(QDir(folder).filesystemPath());
}

QString GameLocation::SearchUsualPlaces(const QStringList& homes) {
    os::GamePlaces places = os::UsualGamePlaces();
    // The given homes replace the default list, and empty entries are skipped.
    places.homes.clear();
    for (const QString& home : homes)
        if (!home.isEmpty())
            places.homes.push_back(QDir(home).filesystemPath());
    const std::filesystem::path found = os::SearchGame(places);
    return found.empty() ? QString() : QDir(found).path();
}

FindDK2& GameLocation::window() {
    if (!m_window)
        m_window = std::make_unique<FindDK2>(QString(), m_dialogParent);
    return *m_window;
}

std::optional<QString> GameLocation::FindGamePath() {
    AppSettings settings(m_platform);
    QString folder = settings.gamePath();
    if (folder.isEmpty()) {
        // The user still confirms: a copy found in a usual place may not be the one they play.
        const QString found = SearchUsualPlaces(m_searchHomes);
        if (!found.isEmpty())
            window().setFolder(found);
    }
    // An empty stored folder, or one that no longer holds the game, drops into the loop. A valid
    // one skips it.
    while (!HoldsGame(folder)) {
        FindDK2& dialog = window();
        if (m_platform.runModal(dialog) != QDialog::Accepted)
            return std::nullopt;
        folder = dialog.chosenFolder();
        if (!HoldsGame(folder)) // say why the window comes back
            m_platform.messageBox(
                QStringLiteral("The folder\n%1\ndoes not hold the game's program file, \"DkII.exe\".\n"
                               "Please choose the folder Dungeon Keeper II is installed in.")
                    .arg(QDir::toNativeSeparators(folder)),
                QStringLiteral("Looking for DkII..."), MsgIcon::Exclamation);
    }
    // The folder is stored once it passes the check, even when it is the unchanged stored value.
    settings.storeGamePath(folder);
    return folder;
}

} // namespace qm
