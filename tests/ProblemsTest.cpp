/*
 * Tests for the playability check. Most tests start from a small hand-built level that passes,
 * make one controlled change, and compare what CheckPlayability or a reused PlayabilityChecker
 * reports: each problem's kind, severity, cell, text and order. A new fixture is built for every
 * test, and it loads the catalogue and the rules data from the source data folder each time. Small
 * helpers paint rectangles of cell codes and place things on the level. Further tests cover the
 * rules data itself (reading it line by line, loading the file or falling back to the built-in
 * copy) and the setup checks on pools, rooms, alliances and computer keepers.
 */
#include "model/CellCodes.h"
#include "model/Footprint.h"
#include "model/LevelCheck.h"
#include "model/Owners.h"
#include "model/PlayabilityCheck.h"
#include "model/SetupText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace qm;

namespace {

// Loads the shipped catalogue's colour references. EXPECT_TRUE records a failure when the file
// can't be opened but does not stop the test, so a missing file shows up later as unknown-code
// problems.
Catalogue ShippedCatalogue() {
    Catalogue catalogue;
    std::ifstream in(QM_SOURCE_DATA_DIR "/lookup.dat");
    EXPECT_TRUE(in.good());
    catalogue.LoadColorRefs(in);
    return catalogue;
}

// Returns the shipped rules and requires that they came from the file without errors, so the
// fixture never quietly runs on the built-in fallback.
PlayabilityRules ShippedRules() {
    const PlayabilityRulesLoad load = LoadPlayabilityRules(QM_SOURCE_DATA_DIR "/playability.dat");
    EXPECT_TRUE(load.fromFile);
    EXPECT_TRUE(load.errors.empty());
    return load.rules;
}

// Parses rules from literal text, so a test can change the rules without touching the data file.
PlayabilityRules RulesFrom(const std::string& text) {
    std::istringstream in(text);
    PlayabilityRulesRead read = ReadPlayabilityRules(in);
    // Google Test evaluates the streamed message only when the expectation fails, so front() is
    // called only when errors is not empty.
    EXPECT_TRUE(read.errors.empty()) << read.errors.front();
    return read.rules;
}

// Paints an inclusive rectangle: Paint(l, 8, 8, 10, 10, c) sets the 3 by 3 block of cells from
// (8,8) to (10,10). x0 must not exceed x1, and y0 must not exceed y1, or nothing is painted.
void Paint(Level& level, int x0, int y0, int x1, int y1, const std::string& code) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            level.grid.SetCode(level.grid.IndexOf(x, y), code);
}

// Places one thing with the default owner Player1. An empty owner is used for unowned magic items.
// ASSERT_TRUE returns only from this helper, not from the calling test, though the failure is
// still recorded.
void Add(Level& level, ThingType type, const std::string& name, int x, int y, std::string owner = "Player1") {
    int onBlock = True16;
    ASSERT_TRUE(
        level.things.AddHero(level.grid, x, y, 1, false, onBlock, ThingOwnerFromSide(owner), name, type));
}

// A playable one-player level of size 12, all earth but for:
//   player 1's heart, corner (1,1), centre (3,3);  an unclaimed portal, corner (8,8);
//   a claimed corridor from the heart down x = 3 (rows 6..9) and along y = 9 (columns 4..7) to the portal;
//   a door at (3,7) with earth left and right, an imp at (5,9), a gas trap at (6,9), a magic item on the
//   portal.
Level CleanLevel() {
    // The cases in this file also paint and expect problems at column and row 12, so a grid made
    // with 12 has cells from 0 through 12 on each side.
    Level level;
    level.grid.MakeGrid(12);
    level.settings.LevelName = "Clean";
    level.settings.PlayerCount = 1;
    // The heart footprint covers 25 cells (see the painted-over texts) with its corner at (1,1).
    // The portal covers (8,8) to (10,10), the area the other tests repaint to move or remove it.
    ApplyFootprint(level, *HeartFootprint(level.grid, 1, 1, 1));
    ApplyFootprint(level, *PortalFootprint(level.grid, 0, 8, 8));
    Paint(level, 3, 6, 3, 9, "1F");
    Paint(level, 4, 9, 7, 9, "1F");
    // The door at (3,7) has earth at (2,7) and (4,7) and corridor above and below, so it stands
    // between two solid cells.
    Add(level, Door, "Wooden Door", 3, 7);
    Add(level, Creature, "Imp", 5, 9);
    Add(level, Trap, "Gas", 6, 9);
    Add(level, MagicItem, "Reveal Map", 9, 9, "");
    return level;
}

// Builds the failure message: each problem goes on its own indented line with its severity, then
// its cell when it has one, then its text. An empty list gives an empty string.
std::string Describe(const std::vector<Problem>& problems) {
    std::string text;
    for (const Problem& p : problems) {
        text += std::string("\n  ") + SeverityName(p.severity) + " ";
        if (p.cell)
            text += std::to_string(p.cell->x) + "," + std::to_string(p.cell->y) + " ";
        text += p.text;
    }
    return text;
}

// Google Test builds a new fixture for every test, so each test reloads the catalogue and the
// rules, and no state carries over between tests.
class ProblemsTest : public testing::Test {
  protected:
    // Runs the check with the shipped catalogue and rules. The tests that need other rules call
    // CheckPlayability directly.
    std::vector<Problem> Check(const Level& level) const {
        return CheckPlayability(level, m_catalogue, m_rules);
    }

    Catalogue m_catalogue = ShippedCatalogue();
    PlayabilityRules m_rules = ShippedRules();
};

// Each variation must produce no problem at all. This pins down what the check has to accept: a
// claimed portal, things on cells their name lets them cross, exactly the stack limit, and doors
// bounded by walls, gold or the map's edge.
TEST_F(ProblemsTest, CleanLevelsHaveNoProblems) {
    const std::vector<std::pair<const char*, std::function<void(Level&)>>> cases{
        {"as built", [](Level&) {}},
        {"the portal is player 1's own", [](Level& l) { Paint(l, 8, 8, 10, 10, "1E"); }},
        {"a fire fly over water",
         [](Level& l) {
             // The fire fly sits on a water cell, which must count as standable for it. Compare
             // the troll on water below, which is reported.
             Paint(l, 0, 12, 0, 12, "Ow");
             Add(l, Creature, "Fire Fly", 0, 12);
         }},
        {"a salamander on lava, name in another case",
         [](Level& l) {
             Paint(l, 0, 12, 0, 12, "Ol");
             // The upper-case name must match the salamander's lava crossing rule, so name
             // matching ignores case.
             Add(l, Creature, "SALAMANDER", 0, 12, "Hero");
         }},
        {"four things on one cell, the limit",
         [](Level& l) {
             // Together with the imp already at (5,9), this makes 4 things on the cell, which is
             // exactly the shipped stack limit of 4 and must not be reported.
             for (int i = 0; i < 3; ++i)
                 Add(l, Creature, "Imp", 5, 9);
         }},
        {"a door across the corridor's east-west run", [](Level& l) { Add(l, Door, "Steel Door", 4, 9); }},
        {"a door against the map's edge, open above and below",
         [](Level& l) {
             // The door's west side is off the map and its east side (1,7) is earth. The case
             // expects the map's edge to count as a solid side.
             Paint(l, 0, 6, 0, 8, "1F");
             Add(l, Door, "Wooden Door", 0, 7);
         }},
        {"a door between a wall and gold",
         [](Level& l) {
             // The cell under the door is claimed floor, with a wall to the west and gold to the
             // east. The case expects gold to count as a solid side too.
             Paint(l, 11, 2, 11, 2, "1F");
             Paint(l, 10, 2, 10, 2, "1R");
             Paint(l, 12, 2, 12, 2, "Oo");
             Add(l, Door, "Braced Door", 11, 2);
         }},
        {"a second keeper with its own portal and walkway",
         [](Level& l) {
             // Player 2's heart has its corner at (7,0) and so covers columns 7 to 11. The walkway
             // runs down column 12 and along row 11 to (9,11), which is just below the portal's
             // bottom row, so player 2 reaches the unclaimed portal without digging.
             l.settings.PlayerCount = 2;
             ApplyFootprint(l, *HeartFootprint(l.grid, 2, 7, 0));
             Paint(l, 12, 0, 12, 12, "2F");
             Paint(l, 10, 11, 12, 11, "2F");
             Paint(l, 9, 11, 9, 11, "2F");
         }},
    };
    // Each case starts from a new CleanLevel, so no change leaks into the next case.
    for (const auto& [name, change] : cases) {
        Level level = CleanLevel();
        change(level);
        const std::vector<Problem> problems = Check(level);
        EXPECT_TRUE(problems.empty()) << name << Describe(problems);
    }
}

// Each small level holds exactly one fault, and the check finds exactly that one, at its cell.
TEST_F(ProblemsTest, EachFaultIsFoundAloneAtItsCell) {
    // One expected problem per case. cell is nullopt for level-wide problems such as a missing
    // heart or bad gold.
    struct Case {
        const char* name;
        std::function<void(Level&)> change;
        Severity severity;
        ProblemKind kind;
        std::optional<CellPosition> cell;
        std::string text;
    };
    const auto E = Severity::Error;
    const auto W = Severity::Warning;
    // Every case expects exactly one problem. A case that breaks two rules at once would fail the
    // size check and hide which rule misfired.
    const std::vector<Case> cases{
        {"player 1's heart never placed", [](Level& l) { l.hearts.HeartCentre[0] = HeartCell(); }, E,
         ProblemKind::MissingHeart, std::nullopt, "Your Dungeon Heart needs building"},
        {"a second player without a heart", [](Level& l) { l.settings.PlayerCount = 2; }, E,
         ProblemKind::MissingHeart, std::nullopt, "Player 2's Dungeon Heart has not been built"},
        {"starting gold that is no number",
         [](Level& l) { l.settings.StartingGold[0] = Gold::FromText("abc"); }, E, ProblemKind::GoldNotANumber,
         std::nullopt, "Player 1's starting gold \"abc\" is not a whole number of 0 or more (Level Options)"},
        {"starting gold beyond the game's field",
         [](Level& l) { l.settings.StartingGold[0] = Gold::FromText("99999999999"); }, W,
         ProblemKind::GoldTooLarge, std::nullopt,
         "Player 1's starting gold 99999999999 is more than the game holds: it is compiled as 2147483647"},
        {"empty name", [](Level& l) { l.settings.LevelName.clear(); }, W, ProblemKind::EmptyLevelName,
         std::nullopt, "The level has no name"},
        {"name of blanks", [](Level& l) { l.settings.LevelName = "   "; }, W, ProblemKind::EmptyLevelName,
         std::nullopt, "The level has no name"},
        {"heart centre beyond the map",
         [](Level& l) {
             // Column 40 is off this 13-cell-wide map. The footprint stays painted, so only the
             // recorded centre is wrong.
             l.hearts.HeartCentre[0] = CellPosition{40, 3};
         },
         W, ProblemKind::HeartCentreOffMap, std::nullopt,
         "Player 1's Dungeon Heart centre \"40 3\" is not a cell of the map"},
        {"heart centre that is no position",
         [](Level& l) { l.hearts.HeartCentre[0] = HeartCell::FromText("3 3 3"); }, W,
         ProblemKind::HeartCentreOffMap, std::nullopt,
         "Player 1's Dungeon Heart centre \"3 3 3\" is not a cell of the map"},
        {"one heart cell painted over", [](Level& l) { Paint(l, 5, 5, 5, 5, "1F"); }, W,
         ProblemKind::HeartPaintedOver, CellPosition{5, 5},
         "Player 1's Dungeon Heart was painted over on 1 of its 25 cells"},
        {"two heart cells painted over: the first one is named",
         [](Level& l) {
             // The painted cells are (1,5) and (5,1). The one named is (5,1), so painted-over
             // cells are met row by row: row 1 comes before row 5, whatever the column.
             Paint(l, 1, 5, 1, 5, "Oc");
             Paint(l, 5, 1, 5, 1, "Ou");
         },
         W, ProblemKind::HeartPaintedOver, CellPosition{5, 1},
         "Player 1's Dungeon Heart was painted over on 2 of its 25 cells"},
        {"a heart of a player the level is not set for", [](Level& l) { Paint(l, 7, 0, 11, 4, "2G"); }, W,
         ProblemKind::HeartBeyondPlayers, CellPosition{7, 0},
         "Player 2's Dungeon Heart is on the map, but the level is set for 1 player"},
        {"a recorded heart with no cell left",
         [](Level& l) {
             // The centre is recorded but no cell of player 2's heart is painted. This gives
             // MorePlayersThanHearts rather than MissingHeart, which the case before reports when
             // no centre is recorded at all.
             l.settings.PlayerCount = 2;
             l.hearts.HeartCentre[1] = CellPosition{9, 3};
         },
         W, ProblemKind::MorePlayersThanHearts, std::nullopt,
         "The level is set for 2 players, but only 1 Dungeon Heart is on the map"},
        {"no portal anywhere", [](Level& l) { Paint(l, 8, 8, 10, 10, "NF"); }, W,
         ProblemKind::NoReachablePortal, CellPosition{3, 3},
         "Player 1 has no portal its imps can reach, even by digging"},
        {"the only portal is another player's", [](Level& l) { Paint(l, 8, 8, 10, 10, "2E"); }, W,
         ProblemKind::NoReachablePortal, CellPosition{3, 3},
         "Player 1 has no portal its imps can reach, even by digging"},
        {"the portal walled in by rock and gems",
         [](Level& l) {
             // First a 5 by 5 block of rock, then a column of gems along x = 7, then the portal
             // repainted inside. The portal is enclosed by cells the imps can't dig through, so
             // even digging can't reach it.
             Paint(l, 7, 7, 11, 11, "Oa");
             Paint(l, 7, 7, 7, 11, "Oj");
             Paint(l, 8, 8, 10, 10, "NE");
         },
         W, ProblemKind::NoReachablePortal, CellPosition{3, 3},
         "Player 1 has no portal its imps can reach, even by digging"},
        {"the portal behind a moat of water",
         [](Level& l) {
             // Water can't be dug, so the moat blocks the portal the same way the rock does.
             Paint(l, 7, 7, 11, 11, "Ow");
             Paint(l, 8, 8, 10, 10, "NE");
         },
         W, ProblemKind::NoReachablePortal, CellPosition{3, 3},
         "Player 1 has no portal its imps can reach, even by digging"},
        {"earth across the corridor", [](Level& l) { Paint(l, 3, 8, 3, 8, "Oc"); }, W,
         ProblemKind::HeartNotConnected, CellPosition{3, 3},
         "Player 1's Dungeon Heart has no walkable path to a portal"},
        {"lava across the corridor, a way round by digging", [](Level& l) { Paint(l, 3, 8, 3, 8, "Ol"); }, W,
         ProblemKind::HeartNotConnected, CellPosition{3, 3},
         "Player 1's Dungeon Heart has no walkable path to a portal"},
        {"a creature inside earth", [](Level& l) { Add(l, Creature, "Imp", 0, 0); }, W,
         ProblemKind::CannotStand, CellPosition{0, 0}, "Imp (Player1) is inside Earth"},
        {"a creature on water",
         [](Level& l) {
             // A troll has no crossing rule for water, so standing on a water cell is reported.
             // The fire fly in the clean cases is not.
             Paint(l, 0, 12, 0, 12, "Ow");
             Add(l, Creature, "Troll", 0, 12);
         },
         W, ProblemKind::CannotStand, CellPosition{0, 12},
         "Troll (Player1) stands on Water, which it cannot cross"},
        {"a lava walker on water",
         [](Level& l) {
             // A salamander crosses lava but not water. This is the counterpart of the clean case
             // with the salamander on lava.
             Paint(l, 0, 12, 0, 12, "Ow");
             Add(l, Creature, "Salamander", 0, 12, "Hero");
         },
         W, ProblemKind::CannotStand, CellPosition{0, 12},
         "Salamander (Hero) stands on Water, which it cannot cross"},
        {"a door on lava",
         [](Level& l) {
             // A door on lava gives the "stands on" wording without "which it cannot cross".
             // Crossing appears to apply only to creatures.
             Paint(l, 12, 6, 12, 6, "Ol");
             Add(l, Door, "Wooden Door", 12, 6);
         },
         W, ProblemKind::CannotStand, CellPosition{12, 6}, "Wooden Door (Player1) stands on Lava"},
        {"a trap inside rock",
         [](Level& l) {
             // The owner Player2 shows up in the text even though the level has one player. Only
             // where the thing stands is judged here.
             Paint(l, 12, 12, 12, 12, "Oa");
             Add(l, Trap, "Gas", 12, 12, "Player2");
         },
         W, ProblemKind::CannotStand, CellPosition{12, 12}, "Gas (Player2) is inside Impenetrable Rock"},
        {"a door where the corridor turns", [](Level& l) { Add(l, Door, "Wooden Door", 3, 9); }, W,
         ProblemKind::DoorNotBetweenWalls, CellPosition{3, 9},
         "Wooden Door (Player1) is not between two walls or solid cells"},
        {"a door with a wall on one side only",
         [](Level& l) {
             // The door at (3,8) has floor at (2,8) and earth at (4,8), with corridor at (3,7) and
             // (3,9). Neither the east and west pair nor the north and south pair is solid on both
             // sides.
             Add(l, Door, "Wooden Door", 3, 8);
             Paint(l, 2, 8, 2, 8, "1F");
         },
         W, ProblemKind::DoorNotBetweenWalls, CellPosition{3, 8},
         "Wooden Door (Player1) is not between two walls or solid cells"},
        {"five things on one cell",
         [](Level& l) {
             // At (5,9) there is the clean level's imp, 3 more imps and a gold item: 5 things, one
             // over the limit of 4.
             for (int i = 0; i < 3; ++i)
                 Add(l, Creature, "Imp", 5, 9);
             Add(l, MagicItem, "Gold", 5, 9, "");
         },
         W, ProblemKind::ThingsStacked, CellPosition{5, 9}, "5 things share this cell (the limit is 4)"},
        {"an unknown code on two cells", [](Level& l) { Paint(l, 11, 0, 12, 0, "Ox"); }, W,
         ProblemKind::UnknownCode, CellPosition{11, 0},
         "Cell code \"Ox\" is not in the catalogue (2 cells, this is the first)"},
        // (A code of three characters cannot be painted: the grid holds two-character codes only.)
        {"an unknown code of punctuation", [](Level& l) { Paint(l, 0, 12, 0, 12, "~!"); }, W,
         ProblemKind::UnknownCode, CellPosition{0, 12}, "Cell code \"~!\" is not in the catalogue (1 cell)"},
        // The list refuses a thing off its own grid, so this one is added against a wider grid: a level
        // put together from parts of different sizes.
        {"a thing beyond the map",
         [](Level& l) {
             // The thing is added against a 31-cell-wide grid, so the list accepts (20,3). The
             // problem has no cell, because (20,3) is not a cell of the level's map.
             Grid wider;
             wider.MakeGrid(30);
             int onBlock = True16;
             std::string owner = "Player1";
             ASSERT_TRUE(l.things.AddHero(wider, 20, 3, 1, false, onBlock, ThingOwnerFromSide(owner), "Imp",
                                          Creature));
         },
         W, ProblemKind::ThingOffMap, std::nullopt, "Imp (Player1) at 20,3 lies outside the map"},
    };
    // Each case starts again from a new CleanLevel.
    for (const Case& c : cases) {
        Level level = CleanLevel();
        c.change(level);
        const std::vector<Problem> problems = Check(level);
        // ASSERT ends the whole test at the first case with the wrong count, so later cases are
        // not reported until that one passes.
        ASSERT_EQ(problems.size(), 1u) << c.name << Describe(problems);
        const Problem& p = problems.front();
        EXPECT_EQ(p.severity, c.severity) << c.name;
        EXPECT_EQ(p.kind, c.kind) << c.name;
        EXPECT_EQ(p.cell, c.cell) << c.name << Describe(problems);
        EXPECT_EQ(p.text, c.text) << c.name;
    }
}

// The errors are exactly the level check's report, in its order; the warnings never add an error.
TEST_F(ProblemsTest, ErrorsAreTheLevelChecksReport) {
    // 4 player counts times 16 masks gives 64 levels. Bit p of the mask says whether player p + 1
    // has a recorded heart centre. For example, mask 5 (binary 0101) places players 1 and 3, so
    // with 4 players, players 2 and 4 have none.
    for (int players = 1; players <= 4; ++players)
        for (int placedMask = 0; placedMask < 16; ++placedMask) {
            Level level = CleanLevel();
            level.settings.PlayerCount = players;
            for (int p = 0; p < 4; ++p)
                level.hearts.HeartCentre[static_cast<size_t>(p)] =
                    (placedMask >> p & 1) ? HeartCell(CellPosition{3, 3}) : HeartCell();
            // Player 2's gold is "lots" when the mask is a multiple of 3 (0, 3, 6, 9, 12, 15), so
            // gold errors and heart errors show up in many combinations.
            level.settings.StartingGold[1] = Gold::FromText(placedMask % 3 == 0 ? "lots" : "500");
            Add(level, Creature, "Imp", 0, 0); // and a warning besides
            LevelCheck check;
            const bool passes = check.ToDoGen(level.hearts, level.settings);

            std::string rebuilt = "The following problems were detected:\n";
            int n = 0;
            for (const Problem& p : Check(level))
                if (p.severity == Severity::Error) {
                    EXPECT_TRUE(p.kind == ProblemKind::MissingHeart || p.kind == ProblemKind::GoldNotANumber);
                    rebuilt += "(" + std::to_string(++n) + ") " + p.text + "\n";
                }
            EXPECT_EQ(rebuilt, check.ToDoList) << players << " players, hearts " << placedMask;
            EXPECT_EQ(passes, n == 0);
        }
}

TEST_F(ProblemsTest, SeveralFaultsComeInCheckOrderThenByCell) {
    // One level with eight faults, to pin down the order of the report: the errors first, then
    // each check's warnings in turn, and within a check by cell.
    Level level = CleanLevel();
    level.settings.LevelName.clear();
    Paint(level, 12, 0, 12, 0, "Oy");
    Paint(level, 0, 0, 0, 0, "Ox");
    Paint(level, 0, 12, 0, 12, "Ox");
    Add(level, Creature, "Imp", 11, 11);
    Add(level, Door, "Steel Door", 3, 9);
    // The gas trap already stands at (6,9), so 6 more imps make 7 things there. The 5 imps at
    // (4,9) make 5.
    for (int i = 0; i < 6; ++i)
        Add(level, Creature, "Imp", 6, 9);
    for (int i = 0; i < 5; ++i)
        Add(level, Creature, "Imp", 4, 9);
    // Two players and no second heart gives the one error.
    level.settings.PlayerCount = 2;

    // The stacks come (4,9) before (6,9). The "Ox" group comes before "Oy" because its first cell
    // (0,0) is met before (12,0). Its second cell (0,12) only adds to the count.
    std::vector<std::tuple<ProblemKind, std::optional<CellPosition>, std::string>> expected{
        {ProblemKind::MissingHeart, std::nullopt, "Player 2's Dungeon Heart has not been built"},
        {ProblemKind::EmptyLevelName, std::nullopt, "The level has no name"},
        {ProblemKind::CannotStand, CellPosition{11, 11}, "Imp (Player1) is inside Earth"},
        {ProblemKind::DoorNotBetweenWalls, CellPosition{3, 9},
         "Steel Door (Player1) is not between two walls or solid cells"},
        {ProblemKind::ThingsStacked, CellPosition{4, 9}, "5 things share this cell (the limit is 4)"},
        {ProblemKind::ThingsStacked, CellPosition{6, 9}, "7 things share this cell (the limit is 4)"},
        {ProblemKind::UnknownCode, CellPosition{0, 0},
         "Cell code \"Ox\" is not in the catalogue (2 cells, this is the first)"},
        {ProblemKind::UnknownCode, CellPosition{12, 0}, "Cell code \"Oy\" is not in the catalogue (1 cell)"},
    };
    const std::vector<Problem> problems = Check(level);
    ASSERT_EQ(problems.size(), expected.size()) << Describe(problems);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(problems[i].kind, std::get<0>(expected[i])) << i;
        EXPECT_EQ(problems[i].cell, std::get<1>(expected[i])) << i;
        EXPECT_EQ(problems[i].text, std::get<2>(expected[i])) << i;
    }
    // 1 error (the missing heart) and 7 warnings, out of the 8 problems listed above.
    const ProblemCounts counts = CountProblems(problems);
    EXPECT_EQ(counts.errors, 1);
    EXPECT_EQ(counts.warnings, 7);
}

// Keepers are judged one by one: each reaches the unclaimed portals and its own, never another's.
TEST_F(ProblemsTest, EachKeeperNeedsAPortalOfItsOwn) {
    // A 15-cell-wide map, all rock at first. Column x = 7 is left as rock, so the two halves never
    // connect.
    Level level;
    level.grid.MakeGrid(14);
    level.settings.PlayerCount = 2;
    Paint(level, 0, 0, 14, 14, "Oa");
    // Two halves split by rock at x = 7: player 1 left with a walkway, player 2 right behind earth.
    Paint(level, 0, 0, 6, 14, "NF");
    Paint(level, 8, 0, 14, 14, "Oc");
    Paint(level, 1, 1, 5, 5, "1G");
    level.hearts.HeartCentre[0] = CellPosition{3, 3};
    Paint(level, 9, 1, 13, 5, "2G");
    level.hearts.HeartCentre[1] = CellPosition{11, 3};

    // Each case gives the codes of the left and right portals, and the texts expected in order:
    // player 1's problems before player 2's.
    const std::vector<std::tuple<const char*, std::string, std::string, std::vector<std::string>>> cases{
        {"both portals on their own side",
         "1E",
         "2E",
         {"Player 2's Dungeon Heart has no walkable path to a portal"}},
        {"each keeper's portal on the other side",
         "2E",
         "1E",
         {"Player 1 has no portal its imps can reach, even by digging",
          "Player 2 has no portal its imps can reach, even by digging"}},
        {"unclaimed portals on both sides",
         "NE",
         "NE",
         {"Player 2's Dungeon Heart has no walkable path to a portal"}},
        {"a hero portal on the left, none for player 1",
         "HE",
         "NE",
         {"Player 1 has no portal its imps can reach, even by digging",
          "Player 2's Dungeon Heart has no walkable path to a portal"}},
    };
    for (const auto& [name, left, right, texts] : cases) {
        // A copy of the base level for each case, so the portals painted in one case are gone in
        // the next.
        Level l = level;
        Paint(l, 2, 10, 4, 12, left);
        Paint(l, 10, 10, 12, 12, right);
        const std::vector<Problem> problems = Check(l);
        std::vector<std::string> found;
        for (const Problem& p : problems)
            found.push_back(p.text);
        EXPECT_EQ(found, texts) << name << Describe(problems);
    }
}

// A keeper's problem points at the heart's centre, or at a cell of the heart when the centre is gone.
TEST_F(ProblemsTest, AKeepersProblemPointsAtItsHeart) {
    Level level = CleanLevel();
    // Earth in the corridor cuts the heart off from the portal. The problem points at the heart's
    // centre (3,3).
    Paint(level, 3, 8, 3, 8, "Oc");
    std::vector<Problem> problems = Check(level);
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].cell, (CellPosition{3, 3}));

    // With the centre painted over, a second problem appears, and the connection problem moves to
    // (1,1), the heart's corner. (1,1) is the first of its 25 cells, counting row by row.
    Paint(level, 3, 3, 3, 3, "Oc");
    problems = Check(level);
    ASSERT_EQ(problems.size(), 2u) << Describe(problems);
    EXPECT_EQ(problems[0].kind, ProblemKind::HeartPaintedOver);
    EXPECT_EQ(problems[0].cell, (CellPosition{3, 3}));
    EXPECT_EQ(problems[1].kind, ProblemKind::HeartNotConnected);
    EXPECT_EQ(problems[1].cell, (CellPosition{1, 1}));
}

// Cells at the end of one row and the start of the next are neighbours in memory, never on the map.
TEST_F(ProblemsTest, RegionsDoNotWrapAroundTheMapsEdge) {
    const std::vector<std::tuple<const char*, int, int, std::function<void(Level&)>>> cases{
        {"a walkway to the right edge, a portal at the left of the next row", 4, 0,
         [](Level& l) {
             // The heart spans (4,0) to (8,4), with its centre at (6,2). The walkway on row 5 ends
             // at the right edge at (12,5). The portal at (0,6) to (2,8) would touch it only if
             // (12,5) and (0,6) were taken as neighbours.
             Paint(l, 4, 5, 12, 5, "1F");
             Paint(l, 0, 6, 2, 8, "NE");
         }},
        {"a walkway to the left edge, a portal at the right of the row above", 4, 0,
         [](Level& l) {
             // The mirror case: the walkway ends at (0,5) on the left edge, and the portal's last
             // cell (12,4) is the cell just before it in row order.
             Paint(l, 0, 5, 8, 5, "1F");
             Paint(l, 10, 2, 12, 4, "NE");
         }},
    };
    for (const auto& [name, heartX, heartY, build] : cases) {
        Level level;
        level.grid.MakeGrid(12);
        // All rock, so nothing can be dug. The only ways to reach the portal are the walkway and a
        // wrongful wrap across the edge.
        Paint(level, 0, 0, 12, 12, "Oa");
        Paint(level, heartX, heartY, heartX + 4, heartY + 4, "1G");
        level.hearts.HeartCentre[0] = CellPosition{heartX + 2, heartY + 2};
        build(level);
        const std::vector<Problem> problems = Check(level);
        ASSERT_EQ(problems.size(), 1u) << name << Describe(problems);
        EXPECT_EQ(problems[0].kind, ProblemKind::NoReachablePortal) << name;
        EXPECT_EQ(problems[0].cell, (CellPosition{heartX + 2, heartY + 2})) << name;
    }
}

// A checker kept for a live list learns codes as it meets them; an edit between runs must show.
TEST_F(ProblemsTest, ARepeatedCheckerFollowsEdits) {
    // A single checker is reused for every run below, so anything it keeps from one run must not
    // change the next run's result.
    PlayabilityChecker checker(m_catalogue, m_rules);
    Level level = CleanLevel();
    EXPECT_TRUE(checker.Run(level).empty());

    // The check learns codes as it meets them. An unknown code painted between runs must still be
    // reported, and the next two runs check that it goes away again.
    Paint(level, 3, 8, 3, 8, "Ox");
    std::vector<Problem> problems = checker.Run(level);
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].kind, ProblemKind::UnknownCode);

    Paint(level, 3, 8, 3, 8, "Oc");
    problems = checker.Run(level);
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].kind, ProblemKind::HeartNotConnected);

    Paint(level, 3, 8, 3, 8, "1F");
    // Painting the corridor back must clear the connection problem.
    EXPECT_TRUE(checker.Run(level).empty()) << Describe(checker.Run(level));

    // A bigger level, then the small one again: no stale cells from the bigger grid.
    Level big;
    // A 40 grid with no heart and one unknown code: the missing heart (an error) plus the unknown
    // code gives 2 problems.
    big.grid.MakeGrid(40);
    big.settings.PlayerCount = 1;
    Paint(big, 30, 30, 30, 30, "Ox");
    EXPECT_EQ(checker.Run(big).size(), 2u); // the missing heart and the unknown code
    // Back to the small level: any cell left over from the 40 grid would show up here as a
    // problem.
    EXPECT_TRUE(checker.Run(level).empty()) << Describe(checker.Run(level));
}

TEST_F(ProblemsTest, RulesDataDecidesWhatStandsWhere) {
    Level level = CleanLevel();
    Paint(level, 0, 12, 0, 12, "Ow");
    // Two trolls: one on water at (0,12), and one sharing (5,9) with the imp. Under the text rules
    // below, water is floor, so only the shared cell breaks the stack limit of 1.
    Add(level, Creature, "Troll", 0, 12);
    Add(level, Creature, "Troll", 5, 9);
    // The gas trap goes on a code these rules don't name. With the default set to solid, it counts
    // as "inside" that block.
    Paint(level, 12, 6, 12, 6, "Ou");
    Add(level, Trap, "Gas", 12, 6);

    // Water is floor here, the stack limit is 1, and a block these rules do not name is solid.
    const PlayabilityRules rules = RulesFrom("block Ow floor\n"
                                             "block ?f floor\nblock ?G floor\nblock ?E floor\nblock Oc dig\n"
                                             "default solid\nstack 1\n");
    // Under these rules, (5,9) holds the imp and a troll: 2 things against a limit of 1. (6,9) and
    // (3,7) hold only one thing each and pass.
    const std::vector<Problem> problems = CheckPlayability(level, m_catalogue, rules);
    ASSERT_EQ(problems.size(), 2u) << Describe(problems);
    EXPECT_EQ(problems[0].text, "Gas (Player1) is inside Dirt Path");
    EXPECT_EQ(problems[0].cell, (CellPosition{12, 6}));
    EXPECT_EQ(problems[1].text, "2 things share this cell (the limit is 1)");
    EXPECT_EQ(problems[1].cell, (CellPosition{5, 9}));

    // The shipped rules see the same level differently.
    std::vector<std::string> shipped;
    // With the shipped rules, the stack limit is 4 and the trap's block is standable, so only the
    // troll on water remains.
    for (const Problem& p : Check(level))
        shipped.push_back(p.text);
    EXPECT_EQ(shipped, std::vector<std::string>{"Troll (Player1) stands on Water, which it cannot cross"});
}

TEST(PlayabilityRulesTest, ShippedFileAndBuiltInRulesAgree) {
    // The data file must read cleanly and equal the built-in copy, so the fallback used when the
    // file is missing judges levels the same way.
    const PlayabilityRulesLoad load = LoadPlayabilityRules(QM_SOURCE_DATA_DIR "/playability.dat");
    ASSERT_TRUE(load.fromFile);
    EXPECT_TRUE(load.errors.empty());
    EXPECT_TRUE(load.rules == BuiltInPlayabilityRules())
        << "data/playability.dat and the built-in copy differ";
    EXPECT_EQ(load.rules.stackLimit, 4);
    // Keys are looked up without regard to case: "oc" finds the block the tests paint as "Oc".
    EXPECT_EQ(load.rules.ClassOfKey("oc"), BlockClass::Dig);
    EXPECT_EQ(load.rules.ClassOfKey("?r"), BlockClass::Solid);
    // The double space in "fire  fly" still matches, so crossing names are compared with case and
    // runs of blanks ignored.
    EXPECT_TRUE(load.rules.Crosses("fire  fly", BlockClass::Water));
    EXPECT_FALSE(load.rules.Crosses("Salamander", BlockClass::Water));
    EXPECT_TRUE(load.rules.Crosses("Salamander", BlockClass::Lava));
    // Crosses is false for a floor block even for a salamander.
    EXPECT_FALSE(load.rules.Crosses("Salamander", BlockClass::Floor));

    // Every block of the shipped catalogue has its own rule, so none falls to the default by oversight.
    const Catalogue catalogue = ShippedCatalogue();
    // The rule keys are stored in upper case, so each catalogue key is upper-cased before the
    // lookup. Every catalogue block must have exactly one rule.
    for (const CatalogueEntry& entry : catalogue.entries())
        EXPECT_EQ(load.rules.blocks.count(ToUpper(entry.Key)), 1u) << entry.Key << " " << entry.Ref;
}

TEST(PlayabilityRulesTest, MissingFileGivesTheBuiltInRules) {
    // A path that doesn't exist is not an error: the built-in rules apply and errors stays empty.
    const PlayabilityRulesLoad load = LoadPlayabilityRules("/nonexistent/playability.dat");
    EXPECT_FALSE(load.fromFile);
    EXPECT_TRUE(load.errors.empty());
    EXPECT_TRUE(load.rules == BuiltInPlayabilityRules());

    // A folder where the file should be is there but unreadable: said so, and the built-in rules apply.
    const PlayabilityRulesLoad folder = LoadPlayabilityRules(QM_SOURCE_DATA_DIR);
    EXPECT_FALSE(folder.fromFile);
    ASSERT_EQ(folder.errors.size(), 1u);
    EXPECT_TRUE(folder.rules == BuiltInPlayabilityRules());
}

TEST(PlayabilityRulesTest, BadLinesAreNamedAndTheRestApplies) {
    std::istringstream in("# comment\n"
                          "BLOCK oW Lava   # trailing comment\n"
                          "block Ox\n"
                          "block Ox sand\n"
                          "default\n"
                          "crosses fire Imp\n"
                          "crosses water\n"
                          "Crosses  Water   Bile   Demon \r\n"
                          "stack 0\n"
                          "stack many\n"
                          "stack 7\n"
                          "walls 3\n");
    const PlayabilityRulesRead read = ReadPlayabilityRules(in);
    const std::vector<std::string> errors{
        "line 3: a block rule reads \"block KEY CLASS\" with a class floor, dig, solid, water or lava",
        "line 4: a block rule reads \"block KEY CLASS\" with a class floor, dig, solid, water or lava",
        "line 5: a default rule reads \"default CLASS\" with a class floor, dig, solid, water or lava",
        "line 6: a crossing rule reads \"crosses water NAME\" or \"crosses lava NAME\"",
        "line 7: a crossing rule reads \"crosses water NAME\" or \"crosses lava NAME\"",
        "line 9: a stack rule reads \"stack N\" with N a whole number from 1 to 9999",
        "line 10: a stack rule reads \"stack N\" with N a whole number from 1 to 9999",
        "line 12: unknown rule \"walls\" (block, default, crosses or stack)",
    };
    EXPECT_EQ(read.errors, errors);
    EXPECT_EQ(read.rules.ClassOfKey("Ow"), BlockClass::Lava);
    // Both "block Ox" lines were rejected and the default line failed too, so Ox gets the class
    // that applies when no default rule has been read.
    EXPECT_EQ(read.rules.ClassOfKey("Ox"), BlockClass::Floor) << "a rejected line names no block";
    EXPECT_TRUE(read.rules.Crosses("bile demon", BlockClass::Water));
    EXPECT_FALSE(read.rules.Crosses("Imp", BlockClass::Water));
    EXPECT_EQ(read.rules.stackLimit, 7);
}

} // namespace

// The setup's checks against the clean level with a setup of its own: each fault is reported once, with its
// text, and its near miss (the same setup that the map or the level makes right) is not.
TEST_F(ProblemsTest, SetupFaultsAreFoundAndTheirNearMissesAreNot) {
    // Keeps only the four setup kinds, so the clean level's other checks can't disturb the counts.
    const auto setupProblems = [&](const Level& level) {
        std::vector<Problem> found;
        for (const Problem& p : Check(level))
            if (p.kind == ProblemKind::EmptyPoolNoPortal || p.kind == ProblemKind::RoomNeverBuilt ||
                p.kind == ProblemKind::AllyNotInLevel || p.kind == ProblemKind::ComputerWithoutHeart)
                found.push_back(p);
        return found;
    };
    const auto keeper = [](Level& l, int player) -> KeeperSetup& { return l.setup.keeper(player); };
    // Marks a room as not available for one keeper, which is the condition RoomNeverBuilt looks
    // for.
    const auto forbid = [](Level& l, int player, const char* room) {
        l.setup.keeper(player).setAvailability({ContentKind::Room, room}, Availability::NotAvailable);
    };
    // Adds player 2 with a heart painted at corner (7,0) but no walkway. Other kinds of problem
    // may appear, and setupProblems filters them out.
    const auto secondKeeper = [](Level& l) {
        l.settings.PlayerCount = 2;
        ApplyFootprint(l, *HeartFootprint(l.grid, 2, 7, 0));
    };
    // Repaints the only portal as unclaimed floor, leaving the map with no portal.
    const auto noPortal = [](Level& l) { Paint(l, 8, 8, 10, 10, "NF"); };

    struct Case {
        const char* name;
        std::function<void(Level&)> change;
        ProblemKind kind;
        std::string text;
    };
    const std::vector<Case> faults{
        {"an empty pool and no portal",
         [&](Level& l) {
             // An empty pool alone or no portal alone is not reported (see the near misses); only
             // both together are.
             keeper(l, 1).pool.clear();
             noPortal(l);
         },
         ProblemKind::EmptyPoolNoPortal,
         "Player 1 has no creature in its pool and the map has no portal: no creature will ever come to it"},
        {"no treasury and none painted", [&](Level& l) { forbid(l, 1, "Treasury"); },
         ProblemKind::RoomNeverBuilt,
         "Player 1 can never have a Treasury: it is not available and none of its own is on the map"},
        {"no hatchery, and the painted one is another keeper's",
         [&](Level& l) {
             forbid(l, 1, "Hatchery");
             // A Hatchery painted with player 2's code doesn't count for player 1.
             Paint(l, 0, 11, 1, 12, "2H");
         },
         ProblemKind::RoomNeverBuilt,
         "Player 1 can never have a Hatchery: it is not available and none of its own is on the map"},
        {"the second keeper without a lair",
         [&](Level& l) {
             secondKeeper(l);
             forbid(l, 2, "Lair");
             // The room painted here belongs to player 1, so player 2 still has none of its own.
             Paint(l, 0, 11, 1, 12, "1Z");
         },
         ProblemKind::RoomNeverBuilt,
         "Player 2 can never have a Lair: it is not available and none of its own is on the map"},
        {"allied with a keeper the level is not set for",
         [](Level& l) { l.setup.setAllied(PlayerId::Keeper3, PlayerId::Keeper1, true); },
         ProblemKind::AllyNotInLevel, "Player 3 is allied with Player 1, but the level is set for 1 player"},
        {"the heroes allied with a keeper the level is not set for",
         [](Level& l) { l.setup.setAllied(PlayerId::Heroes, PlayerId::Keeper2, true); },
         ProblemKind::AllyNotInLevel,
         "Player 2 is allied with the heroes, but the level is set for 1 player"},
        {"a computer keeper whose heart is not on the map",
         [&](Level& l) {
             l.settings.PlayerCount = 2;
             // The centre is recorded but no cell of player 2's heart is painted, so the computer
             // keeper has no heart on the map.
             l.hearts.HeartCentre[1] = CellPosition{9, 3}; // recorded, but no cell of it painted
             keeper(l, 2).computer = true;
         },
         ProblemKind::ComputerWithoutHeart,
         "Player 2 is a computer player, but its Dungeon Heart is not on the map"},
    };
    // Each near miss comes as close to a fault as it can without being one, and must give no setup
    // problem.
    const std::vector<std::pair<const char*, std::function<void(Level&)>>> nearMisses{
        {"an empty pool with a portal on the map", [&](Level& l) { keeper(l, 1).pool.clear(); }},
        {"a pool and no portal", [&](Level& l) { noPortal(l); }},
        {"no treasury to build, but one painted",
         [&](Level& l) {
             forbid(l, 1, "Treasury");
             Paint(l, 0, 11, 1, 12, "1T");
         }},
        {"the needed rooms available from the start",
         [&](Level& l) {
             for (const char* room : {"Treasury", "Lair", "Hatchery"})
                 keeper(l, 1).setAvailability({ContentKind::Room, room}, Availability::Available);
         }},
        {"another room not available", [&](Level& l) { forbid(l, 1, "Library"); }},
        {"a keeper beyond the level's players without a treasury or a pool",
         [&](Level& l) {
             // Keeper 3 is beyond the one-player level, so its missing treasury and empty pool are
             // not reported, even with no portal on the map.
             forbid(l, 3, "Treasury");
             keeper(l, 3).pool.clear();
             noPortal(l);
             keeper(l, 1).setPoolCount("Imp", 1);
         }},
        {"allies among the level's keepers, the heroes and the neutral side",
         [&](Level& l) {
             secondKeeper(l);
             l.setup.setAllied(PlayerId::Keeper1, PlayerId::Keeper2, true);
             l.setup.setAllied(PlayerId::Keeper2, PlayerId::Heroes, true);
             l.setup.setAllied(PlayerId::Heroes, PlayerId::Neutral, true);
         }},
        {"the neutral side allied with every keeper, as a new level has it",
         [&](Level& l) { l.setup.alliances = StartingSetup().alliances; }},
        {"a computer keeper with its heart", [&](Level& l) { keeper(l, 1).computer = true; }},
        {"a computer keeper beyond the level's players", [&](Level& l) { keeper(l, 4).computer = true; }},
    };

    // A setup of the level's own, so that the cases do not lean on the starting setup.
    const auto base = [] {
        // The setup is reset, and then each keeper's pool gets 3 goblins, so an empty pool appears
        // only where a case clears it.
        Level level = CleanLevel();
        level.setup = LevelSetup();
        for (int player = 1; player <= SetupKeepers; ++player)
            level.setup.keeper(player).setPoolCount("Goblin", 3);
        return level;
    };
    // The base level must give no setup problem, or every fault case below would count one too
    // many.
    ASSERT_TRUE(setupProblems(base()).empty()) << Describe(setupProblems(base()));
    for (const Case& c : faults) {
        Level level = base();
        c.change(level);
        const std::vector<Problem> found = setupProblems(level);
        ASSERT_EQ(found.size(), 1u) << c.name << Describe(found);
        EXPECT_EQ(found[0].kind, c.kind) << c.name;
        EXPECT_EQ(found[0].severity, Severity::Warning) << c.name;
        EXPECT_EQ(found[0].text, c.text) << c.name;
        // Setup problems concern the whole level, so none of them carries a cell.
        EXPECT_FALSE(found[0].cell) << c.name;
    }
    for (const auto& [name, change] : nearMisses) {
        Level level = base();
        change(level);
        EXPECT_TRUE(setupProblems(level).empty()) << name << Describe(setupProblems(level));
    }
}
