/*
 * Builds the cell lists for hearts and portals and writes them into a level. Square checks the
 * area and lists its indices. The footprint functions add the owner's code and, for a heart, the
 * player and centre. ApplyFootprint writes the cells and then records a heart in the level's heart
 * table.
 */
#include "Footprint.h"

#include "Owners.h"

namespace qm {

namespace {

std::optional<Footprint> Square(const Grid& grid, int side, int x, int y, std::string code) {
    // Only the top-left and bottom-right cells are checked.
    if (!grid.Contains(x, y) || !grid.Contains(x + side - 1, y + side - 1))
        return std::nullopt;
    Footprint footprint;
    footprint.code = std::move(code);
    footprint.cells.reserve(static_cast<size_t>(side * side));
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            footprint.cells.push_back(grid.IndexOf(x + c, y + r));
    return footprint;
}

} // namespace

HeartCell HeartCentreAt(int x, int y) {
    // HeartSide / 2 is 2, so corner (10, 20) gives centre (12, 22).
    return CellPosition{x + HeartSide / 2, y + HeartSide / 2};
}

std::optional<Footprint> HeartFootprint(const Grid& grid, int player, int x, int y) {
    const Owner* owner = OwnerOfPlayer(player);
    if (!owner)
        return std::nullopt;
    auto footprint = Square(grid, HeartSide, x, y, std::string{owner->letter, HeartLetter});
    if (footprint) {
        footprint->heartPlayer = player;
        footprint->heartCentre = HeartCentreAt(x, y);
    }
    return footprint;
}

std::optional<Footprint> PortalFootprint(const Grid& grid, int owner, int x, int y) {
    // Owner 0 is the neutral side rather than a player.
    const Owner* side = owner == 0 ? &NeutralOwner : OwnerOfPlayer(owner);
    if (!side)
        return std::nullopt;
    return Square(grid, PortalSide, x, y, std::string{side->letter, PortalLetter});
}

void ApplyFootprint(Level& level, const Footprint& footprint) {
    for (int index : footprint.cells)
        level.grid.SetCode(index, footprint.code);
    // A portal's heartPlayer of 0 skips this, so a portal writes only cells.
    if (footprint.heartPlayer >= 1 && footprint.heartPlayer <= MaxPlayers) {
        // Players 1..4 use slots 0..3.
        const auto slot = static_cast<size_t>(footprint.heartPlayer - 1);
        level.hearts.HeartCentre[slot] = footprint.heartCentre;
        level.hearts.HeartPlaced[slot] = true;
    }
}

} // namespace qm
