/*
 * Tests three cell-shape helpers on a Grid. CellLine gives the cells of a straight line between
 * two cells. CellRectangle gives a dragged rectangle, or a square. ConnectedRegion gives the cells
 * reachable from a start cell through side neighbours with the same code. Each test builds a grid
 * with MakeGrid and turns coordinates into indices with IndexOf. The returned indices are turned
 * back into x,y pairs with Points, so the expectations can check order as well as membership.
 */
#include "model/CellShapes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace qm;

namespace {

// A coordinate pair used only to write the cases.
struct At {
    int x, y;
};

// Keeps the helper's order, so the first and last cells of a result can be checked.
std::vector<std::pair<int, int>> Points(const Grid& grid, const std::vector<int>& cells) {
    std::vector<std::pair<int, int>> points;
    for (int i : cells)
        points.emplace_back(grid.cell(i).X, grid.cell(i).Y);
    return points;
}

} // namespace

TEST(CellShapesTest, ALineStepsToANeighbourEachTimeInEveryDirection) {
    Grid grid;
    grid.MakeGrid(20);
    struct Case {
        At from, to;
    };
    // The cases run both ways along each axis and both diagonals, shallow and steep slopes in both
    // directions, a single cell, and a long line whose one-column shift must still step evenly.
    const std::vector<Case> cases{{{2, 2}, {12, 2}}, {{12, 2}, {2, 2}},  {{5, 1}, {5, 17}},
                                  {{5, 17}, {5, 1}}, {{0, 0}, {20, 20}}, {{20, 0}, {0, 20}},
                                  {{3, 4}, {17, 9}}, {{17, 9}, {3, 4}},  {{4, 3}, {9, 17}},
                                  {{9, 17}, {4, 3}}, {{7, 7}, {7, 7}},   {{0, 20}, {1, 0}}};
    for (const Case& c : cases) {
        const auto line =
            Points(grid, CellLine(grid, grid.IndexOf(c.from.x, c.from.y), grid.IndexOf(c.to.x, c.to.y)));
        const std::string name = std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " to " +
                                 std::to_string(c.to.x) + "," + std::to_string(c.to.y);
        ASSERT_FALSE(line.empty()) << name;
        EXPECT_EQ(line.front(), std::make_pair(c.from.x, c.from.y)) << name;
        // The cell count is the longer distance plus one: 3,4 to 17,9 gives max(14, 5) + 1 = 15
        // cells.
        EXPECT_EQ(line.back(), std::make_pair(c.to.x, c.to.y)) << name;
        // As many cells as the longer distance, each a neighbour of the one before: no gaps, no doubles.
        EXPECT_EQ(line.size(),
                  static_cast<size_t>(std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y)) + 1))
            << name;
        // No step may move more than one cell on either axis; with the count fixed above, this
        // also rules out repeats.
        for (size_t k = 1; k < line.size(); ++k) {
            EXPECT_LE(std::abs(line[k].first - line[k - 1].first), 1) << name;
            EXPECT_LE(std::abs(line[k].second - line[k - 1].second), 1) << name;
        }
    }
    // An index outside the grid gives an empty line.
    EXPECT_TRUE(CellLine(grid, -1, 5).empty());
}

TEST(CellShapesTest, RectanglesInEveryDragDirectionAndSquares) {
    Grid grid;
    grid.MakeGrid(20);
    struct Case {
        const char* name;
        At corner, other;
        bool square;
        At topLeft, bottomRight;
    };
    // Whatever the drag direction, the cells run from the top-left corner to the bottom-right
    // corner. A square grows its short side: 2,3 to 5,4 is 4 wide and 2 high, so its bottom row
    // becomes 6. Dragged up and left, 10,10 to 8,4 is 3 wide and 7 high, so its left edge moves to
    // 4. Near the edge, the width from 17 can reach only column 20, so the square is 4 by 4,
    // ending at row 5.
    const std::vector<Case> cases{
        {"down right", {2, 3}, {5, 7}, false, {2, 3}, {5, 7}},
        {"up left", {5, 7}, {2, 3}, false, {2, 3}, {5, 7}},
        {"down left", {5, 3}, {2, 7}, false, {2, 3}, {5, 7}},
        {"up right", {2, 7}, {5, 3}, false, {2, 3}, {5, 7}},
        {"zero width", {4, 2}, {4, 9}, false, {4, 2}, {4, 9}},
        {"one cell", {6, 6}, {6, 6}, false, {6, 6}, {6, 6}},
        {"square grows the short side", {2, 3}, {5, 4}, true, {2, 3}, {5, 6}},
        {"square up and left", {10, 10}, {8, 4}, true, {4, 4}, {10, 10}},
        {"square stops at the edge", {17, 2}, {19, 12}, true, {17, 2}, {20, 5}},
    };
    for (const Case& c : cases) {
        const auto cells = Points(grid, CellRectangle(grid, grid.IndexOf(c.corner.x, c.corner.y),
                                                      grid.IndexOf(c.other.x, c.other.y), c.square));
        // The expected count is the full area between the corners, and the set check below rules
        // out repeated cells.
        const int columns = c.bottomRight.x - c.topLeft.x + 1, rows = c.bottomRight.y - c.topLeft.y + 1;
        ASSERT_EQ(cells.size(), static_cast<size_t>(columns * rows)) << c.name;
        EXPECT_EQ(cells.front(), std::make_pair(c.topLeft.x, c.topLeft.y)) << c.name;
        EXPECT_EQ(cells.back(), std::make_pair(c.bottomRight.x, c.bottomRight.y)) << c.name;
        EXPECT_EQ(std::set(cells.begin(), cells.end()).size(), cells.size()) << c.name;
        if (c.square) {
            EXPECT_EQ(columns, rows) << c.name;
        }
    }
}

TEST(CellShapesTest, ARegionStopsAtOtherCodesAndTheEdge) {
    Grid grid;
    // MakeGrid(6) gives coordinates 0 to 6, so 49 cells.
    grid.MakeGrid(6); // 7 x 7
    // A wall from (3,0) down to (3,5) leaves one gap at the bottom row; a lone lava cell at (5,1).
    for (int y = 0; y <= 5; ++y)
        grid.SetCode(grid.IndexOf(3, y), "Oa");
    grid.SetCode(grid.IndexOf(5, 1), "Ol");
    grid.SetCode(grid.IndexOf(6, 0), "Ol"); // touches (5,1) only at a corner: not joined

    // 49 cells, minus 6 wall cells and 2 lava cells, leave 41, all reachable from the corner
    // through the gap at 3,6.
    EXPECT_EQ(ConnectedRegion(grid, grid.IndexOf(0, 0)).size(), 49u - 6u - 2u) << "around through the gap";
    // Cells touching only at a corner stay apart, so this lava region is the one cell.
    EXPECT_EQ(Points(grid, ConnectedRegion(grid, grid.IndexOf(5, 1))),
              (std::vector<std::pair<int, int>>{{5, 1}}));
    // The six wall cells share a code and form one region.
    EXPECT_EQ(ConnectedRegion(grid, grid.IndexOf(3, 2)).size(), 6u);
    grid.SetCode(grid.IndexOf(3, 6), "Oa"); // close the gap: the right side is cut off
    // With the gap closed, the left side is columns 0 to 2, so 3 by 7 is 21 cells. The right side,
    // starting at 4,0, keeps 49 minus 7 minus 21 minus 2, which is 19.
    EXPECT_EQ(ConnectedRegion(grid, grid.IndexOf(0, 0)).size(), 21u);
    // A region on the left edge never reaches round to the right edge of the row above.
    EXPECT_EQ(ConnectedRegion(grid, grid.IndexOf(4, 0)).size(), 49u - 7u - 21u - 2u);
    // GridCount() is one past the last index, so a start there gives an empty region.
    EXPECT_TRUE(ConnectedRegion(grid, grid.GridCount()).empty());
}
