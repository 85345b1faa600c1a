#include "GameLocation.h"

#include "AppSettings.h"
#include "FindDK2.h"
#include "platform/Platform.h"

namespace qm {

GameLocation::GameLocation(Platform& platform, QWidget* dialogParent)
    : m_platform(platform), m_dialogParent(dialogParent) {}

GameLocation::~GameLocation() = default;

bool GameLocation::HoldsGame(const QString& folder) {
    return !folder.isEmpty() && FileExistsIgnoringCase(folder, QStringLiteral("DkII.exe"));
}

FindDK2& GameLocation::window() {
    if (!m_window)
        m_window = std::make_unique<FindDK2>(QString(), m_dialogParent);
    return *m_window;
}

std::optional<QString> GameLocation::FindGamePath() {
    AppSettings settings(m_platform);
    QString folder = settings.gamePath();
    while (!HoldsGame(folder)) {
        FindDK2& dialog = window();
        if (m_platform.runModal(dialog) != QDialog::Accepted)
            return std::nullopt;
        folder = dialog.chosenFolder();
    }
    settings.storeGamePath(folder);
    return folder;
}

} // namespace qm
