#pragma once
// Dungeon Hearts (5 x 5 cells) and portals (3 x 3 cells) are always written as whole footprints, whose
// top-left corner is the cell the user chose. Anything that builds levels takes them from here.
#include "Grid.h"
#include "Level.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

constexpr int HeartSide = 5;
constexpr int PortalSide = 3;
// The block letters of heart and portal cells: "1G".."4G", "NE" and "1E".."4E".
constexpr char HeartLetter = 'G';
constexpr char PortalLetter = 'E';

struct Footprint {
    std::string code;       // "1G".."4G" for a heart; "NE" or "1E".."4E" for a portal
    std::vector<int> cells; // grid indices, row by row from the corner
    int heartPlayer = 0;    // 1..4 for a heart, 0 for a portal
    HeartCell heartCentre;  // a heart's middle cell; empty otherwise
};

// Player 1..4's heart with its corner at (x, y); nullopt for another player or when a cell would lie
// off the grid.
std::optional<Footprint> HeartFootprint(const Grid& grid, int player, int x, int y);
// A portal of `owner` (0 unclaimed, 1..4 a player) with its corner at (x, y); nullopt for another
// owner or when a cell would lie off the grid.
std::optional<Footprint> PortalFootprint(const Grid& grid, int owner, int x, int y);

// The centre of a heart whose corner is (x, y): its middle cell.
HeartCell HeartCentreAt(int x, int y);

// Writes the footprint into `level`: its cells, and for a heart its centre and its mark. Anything that builds
// a level outside the editor's history (tests, benchmarks, tools) places hearts and portals with this.
void ApplyFootprint(Level& level, const Footprint& footprint);

} // namespace qm
