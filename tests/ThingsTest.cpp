#include "model/Grid.h"
#include "model/LevelCheck.h"
#include "model/Things.h"

#include <gtest/gtest.h>

using namespace qm;

namespace {

struct ThingsTest : testing::Test {
    ThingsTest() { grid.MakeGrid(50); }
    // Adds with the caller's own variables, as the Add Item command does.
    std::string add(int x, int y, int level, bool locked, std::string owner, const std::string& name,
                     std::uint8_t type, int onBlock = True16)
    {
        EXPECT_TRUE(things.AddHero(grid, x, y, level, locked, onBlock, owner, name, type));
        return owner;
    }
    Grid grid;
    ThingList things;
};

} // namespace

TEST_F(ThingsTest, AppendsInOrderAndDescribesByType)
{
    add(7, 3, 4, false, "P2", "Dark Elf", Creature);
    add(7, 3, 0, true, "Player1", "Wooden Door", Door);
    add(7, 3, 0, false, "Player3", "Gas", Trap);
    add(7, 3, 10, false, "Hero", "Knight", Creature);
    add(8, 3, 0, false, "", "Reveal Map", MagicItem);
    add(8, 3, 0, false, "Neutral", "Steel Door", Door);
    ASSERT_EQ(things.ThingCount(), 6);
    EXPECT_EQ(things.at(1).Description, "Player2, Level 4, Dark Elf");
    EXPECT_EQ(things.at(2).Description, "Player1, Wooden Door - Locked.");
    EXPECT_EQ(things.at(3).Description, "Player3 Gas");
    EXPECT_EQ(things.at(4).Description, "Hero, Level 10, Knight");
    EXPECT_EQ(things.at(5).Description, "Reveal Map");
    EXPECT_EQ(things.at(6).Description, "Neutral, Steel Door - Unlocked.");
    EXPECT_EQ(things.at(1).OnBlock, 3 * 51 + 7);
}

TEST_F(ThingsTest, OwnerAndCellAreWrittenBackToTheCaller)
{
    EXPECT_EQ(add(0, 0, 1, false, "PH", "Imp", Creature), "Hero");
    EXPECT_EQ(add(0, 0, 1, false, "Player4", "Imp", Creature), "Player4");
    EXPECT_EQ(add(0, 0, 1, false, "ph", "Imp", Creature), "ph");
    EXPECT_EQ(things.at(3).Owner, "ph");

    int onBlock = 57;
    std::string owner = "P1";
    things.AddHero(grid, 12, 20, 1, false, onBlock, owner, "Imp", Creature);
    EXPECT_EQ(onBlock, 0);
    onBlock = True16;
    things.AddHero(grid, 12, 20, 1, false, onBlock, owner, "Imp", Creature);
    EXPECT_EQ(onBlock, 20 * 51 + 12);
    onBlock = True16;
    things.AddHero(grid, 51, 20, 1, false, onBlock, owner, "Imp", Creature);
    EXPECT_EQ(onBlock, 0); // off the grid
}

TEST_F(ThingsTest, RefusesTheThingPastCapacity)
{
    for (int i = 0; i < ThingList::Capacity; ++i)
        add(1, 1, 1, false, "P1", "Imp", Creature);
    int onBlock = True16;
    std::string owner = "P1";
    EXPECT_FALSE(things.AddHero(grid, 1, 1, 1, false, onBlock, owner, "Imp", Creature));
    EXPECT_EQ(things.ThingCount(), ThingList::Capacity);
}

TEST(LevelCheckTest, ReportsMissingHeartsForThePlayers)
{
    LevelCheck check;
    Hearts hearts;
    EXPECT_FALSE(check.ToDoGen(hearts, 1));
    EXPECT_EQ(check.ToDoList,
              "The following problems were detected:\n(1) Your Dungeon Heart needs building\n");
    EXPECT_FALSE(check.ToDoGen(hearts, 1)); // rebuilt, not extended
    EXPECT_EQ(check.ToDoCount, 1);

    hearts.HeartCentre[0] = "12 20";
    EXPECT_FALSE(check.ToDoGen(hearts, 3));
    EXPECT_EQ(check.ToDoList, "The following problems were detected:\n"
                              "(1) Player 2's Dungeon Heart has not been built\n"
                              "(2) Player 3's Dungeon Heart has not been built\n");

    hearts.HeartCentre = {"1 1", "2 2", "3 3", "4 4"};
    EXPECT_TRUE(check.ToDoGen(hearts, 4));
    EXPECT_EQ(check.ToDoCount, 0);
}
