/*
 * Turns the heart and portal menu commands into placements armed on the shared Placement, refusing
 * a heart already on the map.
 */
#include "HeartsAndPortals.h"

#include "editing/Placement.h"
#include "model/Level.h"
#include "platform/Platform.h"

namespace qm {

HeartsAndPortals::HeartsAndPortals(const Level& level, Placement& placement, Platform& platform)
    : m_level(level), m_placement(placement), m_platform(platform) {}

void HeartsAndPortals::mnuHeartPlace_Click(int Index) {
    if (Index < 0 || Index >= MaxPlayers)
        return;
    if (m_level.hearts.HeartPlaced[static_cast<size_t>(Index)]) {
        m_platform.messageBox(QStringLiteral("This heart is already on the map, You cannot place two"),
                              QStringLiteral("Heart Placement"), MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    // Hearts arm placements 1 to 4 and portals 5 to 9, so heart index 0 arms 1 and portal index 0
    // arms 5.
    m_placement.Arm(Index + 1);
}

void HeartsAndPortals::mnuPortal_Click(int Index) {
    if (Index < 0 || Index > 4)
        return;
    m_placement.Arm(Index + 5);
}

} // namespace qm
