#pragma once
// The sets of cells the painting tools cover, as grid indices. Indices off the grid give empty sets.
#include "Grid.h"

#include <vector>

namespace qm {

// Every cell on the straight line from cell `from` to cell `to`, both included, each step to a
// neighbour (sideways or diagonal), in order from `from`: a fast drag paints without gaps.
std::vector<int> CellLine(const Grid& grid, int from, int to);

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
