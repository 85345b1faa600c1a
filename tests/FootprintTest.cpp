/*
 * Tests the footprints of hearts (5 by 5 cells) and portals (3 by 3): the code each writes, the
 * cells it covers row by row from the top-left corner, and which corners or players it refuses. It
 * then applies both to a level and checks the cells and the hearts record.
 */
#include "model/Footprint.h"

#include <gtest/gtest.h>

using namespace qm;

TEST(FootprintTest, HeartsAndPortalsAreWholeSquaresOnTheGrid) {
    Level level;
    level.grid.MakeGrid(20);
    const Grid& grid = level.grid;

    // Corner 16,0 on a size-20 grid covers columns 16 to 20 and rows 0 to 4, so its centre is 18,2
    // and cells[5] begins the second row at 16,1.
    const auto heart = HeartFootprint(grid, 3, 16, 0); // the last corner that fits on the right
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->code, "3G");
    EXPECT_EQ(heart->heartPlayer, 3);
    EXPECT_EQ(heart->heartCentre.Text(), "18 2");
    ASSERT_EQ(heart->cells.size(), 25u);
    EXPECT_EQ(heart->cells.front(), grid.IndexOf(16, 0));
    EXPECT_EQ(heart->cells[5], grid.IndexOf(16, 1)) << "row by row from the corner";
    EXPECT_EQ(heart->cells.back(), grid.IndexOf(20, 4));

    // Player 0 gives an unclaimed portal, coded "NE", while a numbered player gets their digit, as
    // in "4E".
    const auto unclaimed = PortalFootprint(grid, 0, 18, 18);
    ASSERT_TRUE(unclaimed);
    EXPECT_EQ(unclaimed->code, "NE");
    EXPECT_EQ(unclaimed->heartPlayer, 0);
    EXPECT_EQ(unclaimed->cells.size(), 9u);
    EXPECT_EQ(PortalFootprint(grid, 4, 0, 0)->code, "4E");

    // Corner 17 would need column 21; hearts take players 1 to 4 and portals 0 to 4, and a portal
    // at 19 would need column 21 as well.
    EXPECT_FALSE(HeartFootprint(grid, 1, 17, 0)) << "one column short";
    EXPECT_FALSE(HeartFootprint(grid, 1, 0, -1));
    EXPECT_FALSE(HeartFootprint(grid, 0, 0, 0)) << "no player 0";
    EXPECT_FALSE(HeartFootprint(grid, 5, 0, 0));
    EXPECT_FALSE(PortalFootprint(grid, 5, 0, 0));
    EXPECT_FALSE(PortalFootprint(grid, 2, 19, 0));
}

// The heart at corner 4,6 covers columns 4 to 8 and rows 6 to 10, so 8,10 is its last cell, while
// 9,10 keeps its old code; the centre 6,8 is stored in slot 1 for player 2, so slots run from
// player 1.
TEST(FootprintTest, ApplyingWritesTheCellsAndAHeartsRecord) {
    Level level;
    level.grid.MakeGrid(20);
    ApplyFootprint(level, *HeartFootprint(level.grid, 2, 4, 6));
    ApplyFootprint(level, *PortalFootprint(level.grid, 0, 10, 10));
    int hearts = 0, portals = 0;
    for (const GridCell& cell : level.grid.cells()) {
        hearts += cell.Code == "2G";
        portals += cell.Code == "NE";
    }
    EXPECT_EQ(hearts, 25);
    EXPECT_EQ(portals, 9);
    EXPECT_EQ(level.grid.cell(level.grid.IndexOf(8, 10)).Code, "2G");
    EXPECT_EQ(level.grid.cell(level.grid.IndexOf(9, 10)).Code, "Oc");
    EXPECT_EQ(level.hearts.HeartCentre,
              (std::array<HeartCell, 4>{HeartCell(), CellPosition{6, 8}, HeartCell(), HeartCell()}));
    EXPECT_EQ(level.hearts.HeartPlaced, (std::array<bool, 4>{false, true, false, false}));
}
