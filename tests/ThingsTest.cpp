/*
 * Checks the level's thing list and the level check. A fixture grid receives things either through
 * AddHero, which takes the caller's coordinates, owner and cell flag and builds the thing itself,
 * or through Add and Put with a thing made beforehand. The tests then read the list back by its
 * 1-based position or by id. They pin the description text per type, how a side text becomes an
 * owner, the cell index written back through the caller's flag, the capacity limit, how ids
 * survive removal and reloading, and the refusal of things off the grid or badly named. The last
 * two tests feed hearts and settings to LevelCheck and read its numbered problem list.
 */
#include "model/Things.h"
#include "model/Grid.h"
#include "model/LevelCheck.h"
#include "model/Owners.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qm;

namespace {

struct ThingsTest : testing::Test {
    // MakeGrid(50) gives cells 0 to 50 on each axis: the tests accept an x or y of 0 and 50 and
    // refuse -1 and 51, and a cell's index is y * 51 + x.
    ThingsTest() { grid.MakeGrid(50); }
    // Adds with the caller's own variables, as the Add Item command does, the owner given as a text map's
    // side; gives the owner the thing holds, as the inspector names it.
    std::string add(int x, int y, int level, bool locked, const std::string& side, const std::string& name,
                    ThingType type, int onBlock = True16) {
        // onBlock is the helper's own copy, so the cell index AddHero writes back into it is
        // dropped here; the owner test checks that write-back directly.
        EXPECT_TRUE(things.AddHero(grid, x, y, level, locked, onBlock, ThingOwnerFromSide(side), name, type));
        // at counts from 1, so at(ThingCount()) is the last thing in the list, which is the one
        // just added whenever AddHero succeeded.
        return OwnerName(things.at(things.ThingCount()).Owner);
    }
    Grid grid;
    ThingList things;
};

} // namespace

// Descriptions differ by type: a creature gives owner, level and name; a door gives owner and name
// with its lock state; a trap gives owner and name with no comma; a magic item gives its name
// alone.
TEST_F(ThingsTest, AppendsInOrderAndDescribesByType) {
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
    // Cell (7, 3) is index 3 * 51 + 7 = 160.
    EXPECT_EQ(things.at(1).OnBlock, 3 * 51 + 7);
}

TEST_F(ThingsTest, OwnerIsThePlayerTheSideNamesAndTheCellIsWrittenBack) {
    // The side text is matched as written: "PH" and "Player4" name players, while lower-case "ph"
    // is not recognised and is kept as the owner's text.
    EXPECT_EQ(add(0, 0, 1, false, "PH", "Imp", Creature), "Hero");
    EXPECT_EQ(add(0, 0, 1, false, "Player4", "Imp", Creature), "Player4");
    EXPECT_EQ(add(0, 0, 1, false, "ph", "Imp", Creature), "ph");
    EXPECT_EQ(things.at(1).Owner, PlayerId::Heroes);
    EXPECT_EQ(things.at(2).Owner, PlayerId::Keeper4);
    EXPECT_EQ(things.at(3).Owner, ThingOwner::AsWritten("ph"));

    // onBlock works as a request: True16 comes back as the cell's index, 20 * 51 + 12 = 1032 here,
    // while 57 comes back as 0, and so does True16 for a cell off the grid.
    int onBlock = 57;
    std::string owner = "P1";
    things.AddHero(grid, 12, 20, 1, false, onBlock, ThingOwnerFromSide(owner), "Imp", Creature);
    EXPECT_EQ(onBlock, 0);
    onBlock = True16;
    things.AddHero(grid, 12, 20, 1, false, onBlock, ThingOwnerFromSide(owner), "Imp", Creature);
    EXPECT_EQ(onBlock, 20 * 51 + 12);
    onBlock = True16;
    things.AddHero(grid, 51, 20, 1, false, onBlock, ThingOwnerFromSide(owner), "Imp", Creature);
    EXPECT_EQ(onBlock, 0); // off the grid
}

TEST_F(ThingsTest, RefusesTheThingPastCapacity) {
    // Fills the list to exactly Capacity through the helper, with each add expected to succeed.
    for (int i = 0; i < ThingList::Capacity; ++i)
        add(1, 1, 1, false, "P1", "Imp", Creature);
    int onBlock = True16;
    std::string owner = "P1";
    // The one past Capacity is refused and the count stays at Capacity.
    EXPECT_FALSE(things.AddHero(grid, 1, 1, 1, false, onBlock, ThingOwnerFromSide(owner), "Imp", Creature));
    EXPECT_EQ(things.ThingCount(), ThingList::Capacity);
}

// Ids are given once: removing one leaves the others theirs, putting it back (in its old place) gives it its
// own again, and a cleared list counts from 1 again, as a text map read in order does.
TEST_F(ThingsTest, IdsSurviveRemovalAndComeBackInTheirPlace) {
    std::vector<ThingId> ids;
    for (const char* name : {"Imp", "Goblin", "Troll", "Dark Elf"}) {
        int onBlock = True16;
        std::string owner = "Player1";
        // Add takes a finished thing and returns its new id, here 1 to 4 in order.
        ids.push_back(things.Add(
            grid, MakeThing(grid, 3, 3, 1, false, onBlock, ThingOwnerFromSide(owner), name, Creature)));
    }
    EXPECT_EQ(ids, (std::vector<ThingId>{ThingId{1}, ThingId{2}, ThingId{3}, ThingId{4}}));

    const Thing goblin = *things.Find(ids[1]);
    EXPECT_TRUE(things.Erase(ids[1]));
    EXPECT_FALSE(things.Erase(ids[1]));
    EXPECT_EQ(things.Find(ids[1]), nullptr);
    // Positions close up after an erase: Troll, the third added, is now number 2, while its id
    // stays 3.
    EXPECT_EQ(things.NumberOf(ids[2]), 2);
    EXPECT_EQ(things.at(2).RefName, "Troll");
    EXPECT_EQ(things.Add(grid, goblin), ThingId{5}) << "a removed thing's id is not given again";
    EXPECT_TRUE(things.Erase(ThingId{5}));

    // Put with the erased id and position 2 puts the goblin back between Imp and Troll, so the ids
    // are in their first order again.
    ASSERT_TRUE(things.Put(grid, ids[1], goblin, 2));
    EXPECT_EQ(things.ids(), ids);
    EXPECT_EQ(things.at(2), goblin);
    Thing renamed = goblin;
    renamed.RefName = "Warlock";
    // Position 4 is ignored for a held id: the count stays 4 and the renamed thing stays at number
    // 2.
    ASSERT_TRUE(things.Put(grid, ids[1], renamed, 4)) << "an id the list holds is replaced where it is";
    EXPECT_EQ(things.ThingCount(), 4);
    EXPECT_EQ(things.at(2).RefName, "Warlock");
    EXPECT_FALSE(things.Put(grid, ThingId::None, goblin, 1));

    // The ids a file gives: one per thing, none twice, none below 1.
    const std::vector<ThingId> given{ThingId{9}, ThingId{3}, ThingId{4}, ThingId{1}};
    // SetIds is refused for a wrong count, a repeated id or an id of 0, and each refusal leaves
    // the earlier ids in place.
    EXPECT_FALSE(things.SetIds({ThingId{9}, ThingId{3}, ThingId{4}}));
    EXPECT_FALSE(things.SetIds({ThingId{9}, ThingId{3}, ThingId{3}, ThingId{1}}));
    EXPECT_FALSE(things.SetIds({ThingId{9}, ThingId{3}, ThingId{0}, ThingId{1}}));
    EXPECT_EQ(things.ids(), ids);
    ASSERT_TRUE(things.SetIds(given));
    EXPECT_EQ(things.NumberOf(ThingId{9}), 1);
    // The next new id is one past the largest given, 9 + 1 = 10, not one past the count.
    EXPECT_EQ(things.Add(grid, goblin), ThingId{10});

    // Clear restarts the ids, so the next Add gets 1.
    things.Clear();
    EXPECT_EQ(things.Add(grid, goblin), ThingId{1});
}

TEST_F(ThingsTest, AThingOffTheGridOrWithoutANameIsRefused) {
    add(1, 1, 1, false, "P1", "Imp", Creature);
    const Thing good = things.at(1);
    struct Case {
        const char* name;
        int x, y;
        std::string refName;
        ThingType type;
    };
    const std::vector<Case> cases{
        {"left of the grid", -1, 3, "Imp", Creature},
        {"right of the grid", 51, 3, "Imp", Creature},
        {"above the grid", 3, -1, "Imp", Creature},
        {"below the grid", 3, 51, "Imp", Door},
        {"no name", 3, 3, "", Creature},
        {"no name, magic", 3, 3, "", MagicItem},
        {"a line feed", 3, 3, "Im\np", Trap},
        {"a carriage return", 3, 3, "Imp\r", Creature},
        {"no such type", 3, 3, "Imp", static_cast<ThingType>(4)},
    };
    // Each case is tried through every entry point: AddHero, ThingFits, Add, which returns
    // ThingId::None, and Replace over thing 1. None of them may change the list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int onBlock = True16;
        std::string owner = "P2";
        EXPECT_FALSE(
            things.AddHero(grid, c.x, c.y, 1, false, onBlock, ThingOwnerFromSide(owner), c.refName, c.type));
        // Starting from an accepted thing keeps every other field valid, so only the case's
        // coordinates, name or type cause the refusal.
        Thing thing = good;
        thing.X = c.x;
        thing.Y = c.y;
        thing.RefName = c.refName;
        thing.Type = c.type;
        EXPECT_FALSE(ThingFits(grid, thing));
        EXPECT_EQ(things.Add(grid, thing), ThingId::None);
        EXPECT_FALSE(things.Replace(grid, 1, thing));
        ASSERT_EQ(things.ThingCount(), 1);
        EXPECT_EQ(things.at(1), good);
    }
    // The corners are on the grid.
    EXPECT_EQ(add(50, 50, 1, false, "P1", "Imp", Creature), "Player1");
    EXPECT_EQ(add(0, 0, 1, false, "P1", "Imp", Creature), "Player1");
    EXPECT_EQ(things.ThingCount(), 3);
}

TEST(LevelCheckTest, ReportsMissingHeartsForThePlayers) {
    LevelCheck check;
    Hearts hearts;
    LevelSettings settings;
    settings.PlayerCount = 1;
    EXPECT_FALSE(check.ToDoGen(hearts, settings));
    EXPECT_EQ(check.ToDoList,
              "The following problems were detected:\n(1) Your Dungeon Heart needs building\n");
    EXPECT_FALSE(check.ToDoGen(hearts, settings)); // rebuilt, not extended
    EXPECT_EQ(check.ToDoCount, 1);

    // Only player 1's heart centre is given, so players 2 and 3 are reported; player 4 is outside
    // PlayerCount and is not.
    hearts.HeartCentre[0] = CellPosition{12, 20};
    settings.PlayerCount = 3;
    EXPECT_FALSE(check.ToDoGen(hearts, settings));
    EXPECT_EQ(check.ToDoList, "The following problems were detected:\n"
                              "(1) Player 2's Dungeon Heart has not been built\n"
                              "(2) Player 3's Dungeon Heart has not been built\n");

    hearts.HeartCentre = {CellPosition{1, 1}, CellPosition{2, 2}, CellPosition{3, 3}, CellPosition{4, 4}};
    settings.PlayerCount = 4;
    // With every player's centre given there is nothing to report.
    EXPECT_TRUE(check.ToDoGen(hearts, settings));
    EXPECT_EQ(check.ToDoCount, 0);
}

// The compiler takes the gold text as the game's number, so the check refuses what is not one, for the
// players taking part only; the save stops there, where Level Options can mend it.
TEST(LevelCheckTest, ReportsStartingGoldThatIsNoNumber) {
    LevelCheck check;
    Hearts hearts;
    hearts.HeartCentre = {CellPosition{1, 1}, CellPosition{2, 2}, CellPosition{3, 3}, CellPosition{4, 4}};
    LevelSettings settings;
    settings.PlayerCount = 2;
    settings.StartingGold = {Gold::FromText("abc"), Gold::FromText("7500"), Gold::FromText(""),
                             Gold::FromText("x")}; // players 3 and 4 take no part
    EXPECT_FALSE(check.ToDoGen(hearts, settings));
    // Only player 1's "abc" is reported; player 2's "7500" passes.
    EXPECT_EQ(check.ToDoList,
              "The following problems were detected:\n"
              "(1) Player 1's starting gold \"abc\" is not a whole number of 0 or more (Level Options)\n");
    // Besides the text, each problem is recorded in Found with a kind and a severity; a starting
    // gold that is no number is an Error.
    ASSERT_EQ(check.Found.size(), 1u);
    EXPECT_EQ(check.Found[0].kind, ProblemKind::GoldNotANumber);
    EXPECT_EQ(check.Found[0].severity, Severity::Error);

    for (const char* gold : {"", " 500", "500 ", "9:00", "-5", "1e3", "5.0", "\xd9\xa5"}) {
        settings.StartingGold[0] = Gold::FromText(gold);
        EXPECT_FALSE(check.ToDoGen(hearts, settings)) << gold;
        EXPECT_FALSE(IsGoldNumber(gold)) << gold;
    }
    // Zero counts as a whole number of 0 or more and clears the last problem.
    settings.StartingGold[0] = Gold::FromText("0");
    EXPECT_TRUE(check.ToDoGen(hearts, settings));
    EXPECT_TRUE(IsGoldNumber("99999999999999")) << "a number; the compiler holds it to its field";
}
