/*
 * Turns tool gestures into lists of grid indices: a line walked in Bresenham steps, a rectangle or
 * clamped square between two cells, and the flood-filled region of one code. Each function first
 * checks its indices with OnGrid and returns an empty list, or -1, when any is off the grid.
 */
#include "CellShapes.h"

#include <algorithm>
#include <cstdlib>

namespace qm {

namespace {

bool OnGrid(const Grid& grid, int index) {
    return index >= 0 && index < grid.GridCount();
}

} // namespace

std::vector<int> CellLine(const Grid& grid, int from, int to) {
    std::vector<int> cells;
    if (!OnGrid(grid, from) || !OnGrid(grid, to))
        return cells;
    const int x0 = grid.cell(from).X, y0 = grid.cell(from).Y;
    const int x1 = grid.cell(to).X, y1 = grid.cell(to).Y;
    // Each step moves one cell along the longer axis, so the walk visits exactly max(|dx|, |dy|) +
    // 1 cells.
    cells.reserve(static_cast<size_t>(std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1));
    WalkLine(x0, y0, x1, y1, [&](int x, int y) { cells.push_back(grid.IndexOf(x, y)); });
    return cells;
}

int RectangleFarCorner(const Grid& grid, int corner, int other, bool square) {
    if (!OnGrid(grid, corner) || !OnGrid(grid, other))
        return -1;
    if (!square)
        return other;
    const int x0 = grid.cell(corner).X, y0 = grid.cell(corner).Y;
    const int x1 = grid.cell(other).X, y1 = grid.cell(other).Y;
    // As long as the longer side, but never past the edge, so it stays a square.
    const int roomX = x1 >= x0 ? grid.MapSize() - x0 : x0;
    const int roomY = y1 >= y0 ? grid.MapSize() - y0 : y0;
    const int side = std::min({std::max(std::abs(x1 - x0), std::abs(y1 - y0)), roomX, roomY});
    // Example with MapSize() 10: corner (8, 2) and other (9, 7) give a longer side of 5, room 2
    // across and 8 down, so side 2 and far corner (10, 4).
    return grid.IndexOf(x1 >= x0 ? x0 + side : x0 - side, y1 >= y0 ? y0 + side : y0 - side);
}

std::vector<int> CellRectangle(const Grid& grid, int corner, int other, bool square) {
    std::vector<int> cells;
    const int farCorner = RectangleFarCorner(grid, corner, other, square);
    if (farCorner < 0)
        return cells;
    const int x0 = grid.cell(corner).X, y0 = grid.cell(corner).Y;
    const int x1 = grid.cell(farCorner).X, y1 = grid.cell(farCorner).Y;
    const int left = std::min(x0, x1), right = std::max(x0, x1);
    const int top = std::min(y0, y1), bottom = std::max(y0, y1);
    cells.reserve(static_cast<size_t>(right - left + 1) * static_cast<size_t>(bottom - top + 1));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            cells.push_back(grid.IndexOf(x, y));
    return cells;
}

std::vector<int> ConnectedRegion(const Grid& grid, int start) {
    std::vector<int> region;
    if (!OnGrid(grid, start))
        return region;
    const std::string& code = grid.cell(start).Code;
    // The index arithmetic treats each row as MapSize() + 1 cells wide.
    const int side = grid.MapSize() + 1;
    std::vector<char> seen(static_cast<size_t>(grid.GridCount()), 0);
    std::vector<int> pending{start};
    // A cell is marked when queued, not when taken, so no cell is pushed twice.
    seen[static_cast<size_t>(start)] = 1;
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        region.push_back(index);
        const int x = index % side;
        // Left and right neighbours are dropped at the row ends so a region never wraps onto the
        // next row; cells above and below are left to OnGrid.
        const int neighbours[4] = {x > 0 ? index - 1 : -1, x < side - 1 ? index + 1 : -1, index - side,
                                   index + side};
        for (int n : neighbours)
            if (OnGrid(grid, n) && !seen[static_cast<size_t>(n)] && grid.cell(n).Code == code) {
                seen[static_cast<size_t>(n)] = 1;
                pending.push_back(n);
            }
    }
    // The stack visits cells in no useful order; sorting gives ascending indices.
    std::sort(region.begin(), region.end());
    return region;
}

} // namespace qm
