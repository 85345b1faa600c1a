#pragma once
// The sets of cells the painting tools cover, as grid indices. Indices off the grid give empty sets.
#include "Grid.h"

#include <vector>

namespace qm {

// Every cell on the straight line from cell `from` to cell `to`, both included, each step to a
// neighbour (sideways or diagonal), in order from `from`: a fast drag paints without gaps.
std::vector<int> CellLine(const Grid& grid, int from, int to);

// Calls visit(x, y) for every point of the straight line from (x0, y0) to (x1, y1), both ends included, in
// Bresenham's steps: the cells of a drawn line and the pixels of an arrow alike.
template <typename Visit> void WalkLine(int x0, int y0, int x1, int y1, Visit&& visit) {
    const int dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = -(y1 > y0 ? y1 - y0 : y0 - y1);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (int x = x0, y = y0;;) {
        visit(x, y);
        if (x == x1 && y == y1)
            return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

// Every cell of the rectangle with opposite corners `corner` and `other`, row by row from the top.
// With `square`, the shorter side grows to the longer one, away from `corner` towards `other`; near
// the grid's edge both shrink alike, so it stays a square.
std::vector<int> CellRectangle(const Grid& grid, int corner, int other, bool square = false);
// The corner of that rectangle opposite `corner`: `other` itself, or with `square` the corner of the
// square; -1 when `corner` or `other` is off the grid.
int RectangleFarCorner(const Grid& grid, int corner, int other, bool square = false);

// The cells joined to `start` through sideways neighbours that hold the same code, `start` included.
std::vector<int> ConnectedRegion(const Grid& grid, int start);

} // namespace qm
