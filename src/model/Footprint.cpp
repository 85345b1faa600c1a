#include "Footprint.h"

namespace qm {

namespace {

std::optional<Footprint> Square(const Grid& grid, int side, int x, int y, std::string code)
{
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

std::string HeartCentreText(int x, int y)
{
    return std::to_string(x + HeartSide / 2) + " " + std::to_string(y + HeartSide / 2);
}

std::optional<Footprint> HeartFootprint(const Grid& grid, int player, int x, int y)
{
    if (player < 1 || player > 4)
        return std::nullopt;
    auto footprint = Square(grid, HeartSide, x, y, std::to_string(player) + "G");
    if (footprint) {
        footprint->heartPlayer = player;
        footprint->heartCentre = HeartCentreText(x, y);
    }
    return footprint;
}

std::optional<Footprint> PortalFootprint(const Grid& grid, int owner, int x, int y)
{
    if (owner < 0 || owner > 4)
        return std::nullopt;
    return Square(grid, PortalSide, x, y, owner == 0 ? std::string("NE") : std::to_string(owner) + "E");
}

} // namespace qm
