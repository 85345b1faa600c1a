/*
 * Checks the text map format from both sides. WriteTextMapText turns a Level into CR LF text: a
 * header, a framed map block, four counted thing sections, a hearts and gold block, and a
 * THING_IDS line only when needed. ReadTextMapText parses that text back into a TextMapReadResult.
 * The result holds the level, the raw count, heart and gold texts, the line of each part and, on
 * failure, an error that names a line. Writer tests pin exact lines and a golden fixture byte for
 * byte, while reader tests round-trip written and random levels and feed damaged files whose
 * messages must name the fault and its line. Helpers in the anonymous namespaces build levels and
 * things, split text into lines, and make or edit a minimal size-10 file.
 */
#include "textmap/TextMap.h"
#include "model/CellCodes.h"
#include "model/Owners.h"
#include "support/RandomLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace qm;

namespace {

// Builds an empty level at the given size; ReadsEachFileAtItsOwnSize shows that a size s grid
// holds (s + 1) squared cells, so size 10 gives 121.
Level MakeLevel(int size, int players = 1) {
    Level level;
    level.grid.MakeGrid(size);
    level.settings.PlayerCount = players;
    return level;
}

// Places one thing through AddHero, with the owner turned from its side text by
// ThingOwnerFromSide. A gtest ASSERT needs a void function, and a refused placement returns from
// this helper only, so the calling test records the failure but carries on.
void Add(Level& level, ThingType type, const std::string& name, int x, int y, int lvl = 0,
         std::string owner = {}, bool locked = false) {
    int onBlock = True16;
    ASSERT_TRUE(
        level.things.AddHero(level.grid, x, y, lvl, locked, onBlock, ThingOwnerFromSide(owner), name, type));
}

// The file's lines, split at CR LF; the text after the last CR LF must be empty.
std::vector<std::string> Lines(const std::string& text) {
    // Collects each CR LF-terminated line without its terminator; a lone CR or LF stays inside the
    // line it is in.
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        // Searching from start takes the next line on each pass; start then moves past the two
        // terminator bytes.
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            // Any text after the final CR LF means the last line was left unterminated; an empty
            // text gives no lines and passes this check.
            EXPECT_EQ(text.substr(start), "") << "the last line must end with CR LF";
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

// The lines of a section, starting at its header.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& header) {
    // Returns everything from the first line equal to header to the end of the file, not only that
    // section, so callers index 0 for the header, 1 for the count and so on; the match is exact,
    // letter case included.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == header)
            return {lines.begin() + static_cast<long>(i), lines.end()};
    // A missing header records a non-fatal failure and yields an empty vector.
    ADD_FAILURE() << "no section " << header;
    return {};
}

std::string ReadFixture(const char* name) {
    // Binary mode keeps the CR LF bytes as stored, which the byte-for-byte comparisons need;
    // QM_FIXTURE_DIR is a macro naming the fixture folder.
    std::ifstream in(std::string(QM_FIXTURE_DIR) + "/" + name, std::ios::binary);
    // Reads the whole stream into one string; a file that cannot be opened yields an empty string,
    // which MatchesTheGoldenFileByteForByte checks for first.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The small level the golden fixture describes.
Level SmallLevel() {
    // Size 10 with two players; coordinates run 0 to size, so (10, 10) is the last cell.
    Level level = MakeLevel(10, 2);
    level.grid.SetCode(level.grid.IndexOf(0, 0), "1a");
    level.grid.SetCode(level.grid.IndexOf(4, 4), "1G");
    level.grid.SetCode(level.grid.IndexOf(2, 5), "Nb");
    level.grid.SetCode(level.grid.IndexOf(10, 10), "Hd");
    // Added in the sections' order, so the file's order gives the ids back without a line of their own.
    Add(level, MagicItem, "Reveal Map", 3, 4);
    Add(level, Creature, "Dark Elf", 5, 6, 3, "Player2");
    Add(level, Door, "Wooden Door", 2, 2, 0, "Player1", true);
    Add(level, Trap, "Sentry Trap", 7, 8, 0, "Hero");
    // Only player 1's heart is placed, so the file gives KPR1 a position and KPR2 an empty one, as
    // the round trip's heartCentres checks show.
    level.hearts.HeartCentre[0] = CellPosition{4, 4};
    level.hearts.HeartPlaced[0] = true;
    // Four gold texts are set, but a two-player file carries only GOLD1 and GOLD2, so the last two
    // never reach the file.
    level.settings.StartingGold = {Gold::FromText("15000"), Gold::FromText("7500"), Gold::FromText("1"),
                                   Gold::FromText("2")};
    return level;
}

} // namespace

TEST(TextMapWriter, HeaderSizeLineAndFramedMapBlock) {
    // At size 50 the writer frames the 51 by 51 cells with a border, giving 53 rows of 53
    // two-character codes, 106 characters each.
    Level level = MakeLevel(50, 3);
    level.grid.SetCode(level.grid.IndexOf(0, 0), "1a");
    level.grid.SetCode(level.grid.IndexOf(50, 50), "Hd");
    const std::vector<std::string> lines = Lines(WriteTextMapText(level));
    ASSERT_GT(lines.size(), 70u);
    const std::vector<std::string> head(lines.begin(), lines.begin() + 7);
    // The size line gives size + 3, then size + 2: 53 X 52 for size 50, just as FileWith writes 13
    // X 12 for size 10.
    EXPECT_EQ(head,
              (std::vector<std::string>{"GUI_GENERATED_MAP", "SEND", "PLAYERS 3", "", "MAP", "53 X 52", ""}));
    const std::string border(106, ' ');
    // Every block line, border rows included, starts and ends with the Oa border code.
    for (int i = 0; i < 53; ++i) {
        const std::string& row = lines[static_cast<size_t>(7 + i)];
        ASSERT_EQ(row.size(), 106u) << "block line " << i;
        EXPECT_EQ(row.substr(0, 2), "Oa");
        EXPECT_EQ(row.substr(104), "Oa");
    }
    // lines[7] and lines[59] are the first and last of the 53 block lines, and both hold Oa
    // throughout.
    std::string allBorder;
    for (int i = 0; i < 53; ++i)
        allBorder += "Oa";
    EXPECT_EQ(lines[7], allBorder);
    EXPECT_EQ(lines[59], allBorder);
    // Cell (0, 0) sits just inside the border, at characters 2 and 3 of the first inner row; cells
    // never set are written as Oc.
    EXPECT_EQ(lines[8].substr(2, 4), "1aOc");
    // Cell (50, 50) is the 52nd code of the last inner row, at characters 102 and 103, followed by
    // the Oa border.
    EXPECT_EQ(lines[58].substr(100, 6), "OcHdOa");
    // One empty line separates the block from the THINGS header.
    EXPECT_EQ(lines[60], "");
    EXPECT_EQ(lines[61], "THINGS");
}

TEST(TextMapWriter, EmptySectionsHaveHeaderZeroAndTwoEmptyLines) {
    const std::vector<std::string> lines = Lines(WriteTextMapText(MakeLevel(10)));
    const std::vector<std::string> tail(lines.begin() + 20, lines.end());
    // Each empty section is its header, a count of 0 and two empty lines. A one-player file has
    // one heart line, empty because no heart is set, and GOLD1 shows 10000 from the level's
    // default settings.
    EXPECT_EQ(tail, (std::vector<std::string>{"",
                                              "THINGS",
                                              "0",
                                              "",
                                              "",
                                              "CREATURES",
                                              "0",
                                              "",
                                              "",
                                              "DOORS",
                                              "0",
                                              "",
                                              "",
                                              "TRAPS",
                                              "0",
                                              "",
                                              "",
                                              "HEARTS_AND_GOLD",
                                              "KPR1_HEART_CENTER  ",
                                              "GOLD1 10000"}));
}

TEST(TextMapWriter, CountsAndEntryLinesPerSection) {
    // 120 imps and a knight fill CREATURES with 121 entries, so the count is checked at three
    // digits.
    Level level = MakeLevel(60, 2);
    for (int i = 0; i < 3; ++i)
        Add(level, MagicItem, "Reveal Map", 12, 30 + i);
    for (int i = 0; i < 120; ++i)
        Add(level, Creature, "Imp", 20, 21, i % 10 + 1, "Player2");
    Add(level, Door, "Wooden Door", 14, 9, 0, "Player1", true);
    // Owner text is matched in any letter case, so neutral is written as PN; a door line ends with
    // L when locked and U otherwise.
    Add(level, Door, "Braced Door", 1, 2, 0, "neutral", false);
    Add(level, Trap, "Fear Trap", 3, 4, 0, "Hero");
    Add(level, Creature, "Knight", 5, 5, 10, "Somebody"); // an owner outside the table gives an empty side
    const std::vector<std::string> lines = Lines(WriteTextMapText(level));

    const auto things = Section(lines, "THINGS");
    EXPECT_EQ(things[1], "3");
    // Spaces in names become underscores in the file; an item line holds only name, column and
    // row.
    EXPECT_EQ(things[2], "Reveal_Map 12 30");
    // The three entries sit at indices 2 to 4, so indices 5 and 6 are the section's two empty
    // lines.
    EXPECT_EQ(things[5], "");
    EXPECT_EQ(things[6], "");
    const auto creatures = Section(lines, "CREATURES");
    EXPECT_EQ(creatures[1], "121");
    EXPECT_EQ(creatures[2], "Imp 20 21 L1 P2");
    EXPECT_EQ(creatures[11], "Imp 20 21 L10 P2");
    // The knight is the last of 121 creatures, at index 122; its empty side still leaves the blank
    // after L10.
    EXPECT_EQ(creatures[122], "Knight 5 5 L10 ");
    const auto doors = Section(lines, "DOORS");
    EXPECT_EQ(
        (std::vector<std::string>(doors.begin(), doors.begin() + 6)),
        (std::vector<std::string>{"DOORS", "2", "Wooden_Door 14 9 P1 L", "Braced_Door 1 2 PN U", "", ""}));
    const auto traps = Section(lines, "TRAPS");
    EXPECT_EQ((std::vector<std::string>(traps.begin(), traps.begin() + 5)),
              (std::vector<std::string>{"TRAPS", "1", "Fear_Trap 3 4 PH", "", ""}));
}

TEST(TextMapWriter, ClosingBlockFollowsTheNumberOfPlayers) {
    // One expected closing block per player count: n heart lines come first, then n gold lines,
    // and players beyond the count are written in neither.
    const std::vector<std::vector<std::string>> expected{
        {"HEARTS_AND_GOLD", "KPR1_HEART_CENTER  12 20", "GOLD1 100"},
        {"HEARTS_AND_GOLD", "KPR1_HEART_CENTER  12 20", "KPR2_HEART_CENTER  ", "GOLD1 100",
         "GOLD2 two hundred"},
        {"HEARTS_AND_GOLD", "KPR1_HEART_CENTER  12 20", "KPR2_HEART_CENTER  ", "KPR3_HEART_CENTER  30 31",
         "GOLD1 100", "GOLD2 two hundred", "GOLD3 "},
        {"HEARTS_AND_GOLD", "KPR1_HEART_CENTER  12 20", "KPR2_HEART_CENTER  ", "KPR3_HEART_CENTER  30 31",
         "KPR4_HEART_CENTER  1 2", "GOLD1 100", "GOLD2 two hundred", "GOLD3 ", "GOLD4 -5"},
    };
    for (int players = 1; players <= 4; ++players) {
        Level level = MakeLevel(40, players);
        // A default HeartCell is written as empty text after the two blanks, while the other
        // centres are written as column and row.
        level.hearts.HeartCentre = {CellPosition{12, 20}, HeartCell(), CellPosition{30, 31},
                                    CellPosition{1, 2}};
        level.settings.StartingGold = {Gold::FromText("100"), Gold::FromText("two hundred"),
                                       Gold::FromText(""),
                                       Gold::FromText("-5")}; // gold is text, written unchanged
        const auto lines = Lines(WriteTextMapText(level));
        // Section runs to the end of the file, so this also proves that nothing follows the gold
        // lines when the ids follow the sections' order.
        EXPECT_EQ(Section(lines, "HEARTS_AND_GOLD"), expected[static_cast<size_t>(players - 1)])
            << players << " players";
    }
}

TEST(TextMapWriter, MatchesTheGoldenFileByteForByte) {
    // The fixture is read as raw bytes; an empty result means it was not found, and the comparison
    // below would then say nothing.
    const std::string golden = ReadFixture("small.map");
    ASSERT_FALSE(golden.empty());
    // Every byte counts here, CR LF pairs and trailing blanks included.
    EXPECT_EQ(WriteTextMapText(SmallLevel()), golden);
}

TEST(TextMapReader, RoundTripRestoresEverythingTheFileCarries) {
    Level original = SmallLevel();
    // Added after SmallLevel's four things, the reaper gets id 5 and the steel door id 6, but each
    // is written inside its own section, out of id order.
    Add(original, Creature, "Horned Reaper", 10, 0, 10, "Neutral");
    Add(original, Door, "Steel Door", 9, 9, 0, "Player2", false);
    // If ok is false, error carries the reader's message, which the assertion prints.
    const TextMapReadResult read = ReadTextMapText(WriteTextMapText(original));
    ASSERT_TRUE(read.ok) << read.error;

    // LoadedSize comes from the size line, where 13 X 12 gives 10.
    EXPECT_EQ(read.LoadedSize, 10);
    EXPECT_EQ(read.level.grid.MapSize(), 10);
    ASSERT_EQ(read.level.grid.GridCount(), original.grid.GridCount());
    for (int i = 0; i < original.grid.GridCount(); ++i)
        ASSERT_EQ(read.level.grid.cell(i).Code, original.grid.cell(i).Code) << "cell " << i;
    // The second line, SEND, is read as the level name.
    EXPECT_EQ(read.level.settings.LevelName, "SEND");
    EXPECT_EQ(read.level.settings.PlayerCount, 2);

    // Things come back grouped by section in the file's order: items, creatures, doors, traps.
    struct Expected {
        ThingType type;
        std::string name, owner;
        int x, y, level;
        bool locked;
    };
    // Listed in the order the reader adds things, section by section, so entry i is compared with
    // the thing at 1-based position i + 1.
    const std::vector<Expected> expected{
        {MagicItem, "Reveal Map", "", 3, 4, 0, false},
        {Creature, "Dark Elf", "Player2", 5, 6, 3, false},
        {Creature, "Horned Reaper", "Neutral", 10, 0, 10, false},
        {Door, "Wooden Door", "Player1", 2, 2, 0, true},
        {Door, "Steel Door", "Player2", 9, 9, 0, false},
        {Trap, "Sentry Trap", "Hero", 7, 8, 0, false},
    };
    ASSERT_EQ(read.level.things.ThingCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        // at counts from 1 in the order the things were read, which is not id order here.
        const Thing& t = read.level.things.at(static_cast<int>(i + 1));
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(t.Type, expected[i].type);
        EXPECT_EQ(t.RefName, expected[i].name);
        EXPECT_EQ(OwnerName(t.Owner), expected[i].owner);
        EXPECT_EQ(t.X, expected[i].x);
        EXPECT_EQ(t.Y, expected[i].y);
        EXPECT_EQ(t.Level, expected[i].level);
        EXPECT_EQ(t.Locked, expected[i].locked);
        // The reader sets OnBlock to the grid index of the thing's own cell and builds Description
        // the same way DescribeThing does.
        EXPECT_EQ(t.OnBlock, read.level.grid.IndexOf(t.X, t.Y));
        EXPECT_EQ(t.Description, DescribeThing(t));
    }
    // The things count is kept as the text of its line, while the creature count is kept as a
    // number.
    EXPECT_EQ(read.thingsCountLine, std::optional<std::string>("1"));
    EXPECT_EQ(read.creatureCount, std::optional<int>(2));
    EXPECT_EQ(read.heartCentres[0], std::optional<std::string>("4 4"));
    // A heart line that is present but empty gives an empty string; a heart line the file does not
    // have gives no value at all.
    EXPECT_EQ(read.heartCentres[1], std::optional<std::string>(""));
    EXPECT_FALSE(read.heartCentres[2].has_value()) << "a two-player file names no third heart";
    EXPECT_EQ(read.gold[0], std::optional<std::string>("15000"));
    EXPECT_EQ(read.gold[1], std::optional<std::string>("7500"));
    EXPECT_FALSE(read.gold[2].has_value());

    // Every thing keeps its id: the reaper and the steel door, added last, are listed before older things.
    EXPECT_EQ(read.level.things.ids(),
              (std::vector<ThingId>{ThingId{1}, ThingId{2}, ThingId{5}, ThingId{3}, ThingId{6}, ThingId{4}}));
    // By section, the ids run item 1, creatures 2 and 5, doors 3 and 6, trap 4. Because that is
    // not 1 to 6 in order, the writer ends the file with a THING_IDS line listing them.
    EXPECT_EQ(Lines(WriteTextMapText(original)).back(), "THING_IDS 1 2 5 3 6 4");

    // Writing what was read gives the same file again.
    EXPECT_EQ(WriteTextMapText(read.level), WriteTextMapText(original));
}

TEST(TextMapReader, ReadsTheGoldenFile) {
    // Reads the same fixture the writer test compares against, so the two tests close the loop.
    const TextMapReadResult read = ReadTextMapText(ReadFixture("small.map"));
    ASSERT_TRUE(read.ok) << read.error;
    // Cells are looked up by coordinates through IndexOf, which checks that the reader puts each
    // code where the writer took it from.
    EXPECT_EQ(read.level.grid.cell(read.level.grid.IndexOf(4, 4)).Code, "1G");
    EXPECT_EQ(read.level.grid.cell(read.level.grid.IndexOf(10, 10)).Code, "Hd");
    EXPECT_EQ(read.level.things.ThingCount(), 4);
    // Writing the read level must give back the fixture exactly.
    EXPECT_EQ(WriteTextMapText(read.level), ReadFixture("small.map"));
}

namespace {

// A minimal valid file of size 10 with the given tail after the map block.
std::string FileWith(const std::string& tail, const std::string& players = "PLAYERS 1") {
    std::string text = "GUI_GENERATED_MAP\r\nSEND\r\n" + players + "\r\n\r\nMAP\r\n13 X 12\r\n\r\n";
    // A border row is 13 Oa codes; an inner row is Oa, 11 Oc cells and Oa, 26 characters in all.
    std::string border, row = "Oa";
    for (int i = 0; i < 13; ++i)
        border += "Oa";
    for (int i = 0; i < 11; ++i)
        row += "Oc";
    row += "Oa";
    text += border + "\r\n";
    for (int r = 0; r <= 10; ++r)
        text += row + "\r\n";
    text += border + "\r\n\r\n";
    // The tail is appended exactly as given, so each test decides whether its last line ends with
    // CR LF.
    return text + tail;
}

std::string ReplaceLine(std::string text, int lineNumber, const std::string& with) {
    // Lines are counted from 1, and each pass jumps past one CR LF to the start of the next line.
    size_t start = 0;
    for (int i = 1; i < lineNumber; ++i)
        start = text.find("\r\n", start) + 2;
    const size_t end = text.find("\r\n", start);
    // Only the text of the line is replaced and its CR LF stays, so every later line keeps its
    // number.
    return text.replace(start, end - start, with);
}

std::string FirstLines(const std::string& text, int count) {
    size_t end = 0;
    for (int i = 0; i < count; ++i)
        end = text.find("\r\n", end) + 2;
    return text.substr(0, end);
}

} // namespace

TEST(TextMapReader, RejectsMalformedFilesNamingWhatAndWhere) {
    // This one-creature file must read, so each case below fails only because of its single
    // change.
    const std::string good = FileWith("CREATURES\r\n1\r\nImp 1 2 L1 P1\r\n");
    ASSERT_TRUE(ReadTextMapText(good).ok) << ReadTextMapText(good).error;
    struct Case {
        const char* name;
        std::string text;
        std::string reason;
    };
    // 24 characters, where a row of 13 codes needs 26.
    const std::string shortRow = std::string("Oa") + std::string(20, 'c') + "Oa";
    const std::vector<Case> cases{
        {"empty file", "", NotOurFileError},
        {"tag in lower case", ReplaceLine(good, 1, "gui_generated_map"), NotOurFileError},
        {"other program's file", "hello\r\n", NotOurFileError},
        {"ends after the tag", "GUI_GENERATED_MAP\r\n", "ends before line 2"},
        {"players line without blank", ReplaceLine(good, 3, "PLAYERS2"),
         "Line 3: the players line has no blank"},
        {"no players", ReplaceLine(good, 3, "PLAYERS 0"),
         "Line 3: the number of players must be 1 to 4, not 0"},
        {"five players", ReplaceLine(good, 3, "PLAYERS 5"), "not 5"},
        {"line 4 not empty", ReplaceLine(good, 4, "x"), "Line 4 should be empty"},
        {"MAP in lower case", ReplaceLine(good, 5, "map"), "Line 5 should read \"MAP\""},
        {"size line without blank", ReplaceLine(good, 6, "13X12"), "Line 6: the size line has no blank"},
        {"size too small", ReplaceLine(good, 6, "12 X 11"), "Line 6: the map size must be 10 to 200, not 9"},
        {"size too large", ReplaceLine(good, 6, "204 X 203"), "not 201"},
        {"size not a number", ReplaceLine(good, 6, "big X 12"), "not -3"},
        {"line 7 not empty", ReplaceLine(good, 7, "junk"), "Line 7 should be empty"},
        {"short row", ReplaceLine(good, 12, shortRow),
         "Line 12: a map row should hold 13 cell codes (26 characters)"},
        {"long row", ReplaceLine(good, 9, shortRow + "OcOcOc"), "Line 9: a map row"},
        {"ends inside the map", FirstLines(good, 12), "The file ends before line 13 (a map row)"},
        {"count promises more", FileWith("CREATURES\r\n3\r\nImp 1 2 L1 P1\r\n"),
         "Line 23: the count says 3 creatures, but 1 follows"},
        {"negative count", FileWith("THINGS\r\n-1\r\n"), "the THINGS count is negative"},
        {"count line missing", FileWith("DOORS\r\n"), "The file ends before line"},
        {"creature with three tokens", FileWith("CREATURES\r\n1\r\nImp 1 2\r\n"), "Line 24: the entry needs"},
        {"door without lock letter", FileWith("DOORS\r\n1\r\nWooden_Door 1 2 P1\r\n"),
         "Line 24: the entry needs"},
        {"item without Y", FileWith("THINGS\r\n1\r\nGold 1\r\n"), "Line 24: the entry needs"},
        {"creature off the map", FileWith("CREATURES\r\n1\r\nImp 11 2 L1 P1\r\n"), "lies outside the map"},
        {"negative position", FileWith("TRAPS\r\n1\r\nFear -1 2 P1\r\n"), "lies outside the map"},
    };
    for (const Case& c : cases) {
        // The reason is matched as a substring, so a case can pin just the part of the message it
        // is about.
        const TextMapReadResult read = ReadTextMapText(c.text);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.name << ": got \"" << read.error << "\"";
    }
}

TEST(TextMapReader, RefusesMoreThingsThanTheLevelHolds) {
    // 2001 item lines with a count to match: one more than the 2000 the message names.
    std::string tail = "THINGS\r\n2001\r\n";
    for (int i = 0; i < 2001; ++i)
        tail += "Gold 1 1\r\n";
    const TextMapReadResult read = ReadTextMapText(FileWith(tail));
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find("more than 2000 things"), std::string::npos) << read.error;
}

TEST(TextMapReader, CreatureLineTokensAndNumbers) {
    struct Case {
        const char* line;
        std::string name;
        int x, y, level;
        std::string owner;
    };
    // The side token is kept as written when it is no side code, as p3 shows, and any tokens after
    // the side are dropped.
    const std::vector<Case> cases{
        {"Dark_Elf 5 6 L3 P2", "Dark Elf", 5, 6, 3, "Player2"},
        {"   Imp 1 2 L1 PH", "Imp", 1, 2, 1, "Hero"}, // leading blanks of a line are dropped
        {"Imp 2 3 l4 PN", "Imp", 2, 3, 4, "Neutral"}, // the level's letter in either case
        {"Imp 1 2 L5 ", "Imp", 1, 2, 5, ""},          // an empty side, as the writer makes it
        {"Imp 1 2 L5 p3 extra tokens are ignored", "Imp", 1, 2, 5, "p3"},
    };
    for (const Case& c : cases) {
        // The header is in lower case and is still read as the CREATURES section.
        const TextMapReadResult read =
            ReadTextMapText(FileWith(std::string("creatures\r\n1\r\n") + c.line + "\r\n"));
        ASSERT_TRUE(read.ok) << c.line << ": " << read.error;
        ASSERT_EQ(read.level.things.ThingCount(), 1) << c.line;
        const Thing& t = read.level.things.at(1);
        EXPECT_EQ(t.RefName, c.name) << c.line;
        EXPECT_EQ(t.X, c.x) << c.line;
        EXPECT_EQ(t.Y, c.y) << c.line;
        EXPECT_EQ(t.Level, c.level) << c.line;
        EXPECT_EQ(OwnerName(t.Owner), c.owner) << c.line;
        EXPECT_EQ(t.Type, Creature);
    }
}

TEST(TextMapReader, SectionsAndClosingLinesInDetail) {
    // A zero count adds nothing; the things count line is kept as written; lines before the first section are
    // passed over; hearts and gold are read only after HEARTS_AND_GOLD.
    const TextMapReadResult read = ReadTextMapText(
        FileWith("GOLD1 1\r\nnoise\r\nTHINGS\r\n 2 \r\nGold_Pile 1 1\r\nReveal_Map 2 2\r\nCreatures\r\n0\r\n"
                 "HEARTS_AND_GOLD\r\nKPR1_HEART_CENTER  5 6\r\nGOLD1 12 345\r\nGOLD3\r\n",
                 "PLAYERS 3 and more"));
    ASSERT_TRUE(read.ok) << read.error;
    // The players line counts as 3 despite the words after the number. The count " 2 " is trimmed
    // to 2, GOLD1 keeps everything after its first blank ("12 345"), and GOLD3 with no blank gives
    // an empty text.
    EXPECT_EQ(read.level.settings.PlayerCount, 3);
    EXPECT_EQ(read.thingsCountLine, std::optional<std::string>("2"));
    EXPECT_EQ(read.creatureCount, std::optional<int>(0));
    ASSERT_EQ(read.level.things.ThingCount(), 2);
    EXPECT_EQ(read.level.things.at(1).RefName, "Gold Pile");
    // An item line has no side token, so items come back owned by nobody.
    EXPECT_TRUE(read.level.things.at(1).Owner.IsNobody());
    EXPECT_EQ(read.heartCentres[0], std::optional<std::string>("5 6"));
    EXPECT_EQ(read.gold[0], std::optional<std::string>("12 345"));
    EXPECT_EQ(read.gold[2], std::optional<std::string>(""));
    // Closing lines the file leaves out, here GOLD2 and KPR2, have no value even in a three-player
    // file.
    EXPECT_FALSE(read.gold[1].has_value());
    EXPECT_FALSE(read.heartCentres[1].has_value());

    // A file with no sections leaves both counts without a value, unlike a section whose count is
    // 0.
    const TextMapReadResult bare = ReadTextMapText(FileWith(""));
    ASSERT_TRUE(bare.ok) << bare.error;
    EXPECT_FALSE(bare.thingsCountLine.has_value());
    EXPECT_FALSE(bare.creatureCount.has_value());
}

TEST(TextMapReader, RecordsTheLineOfEverySectionEntryHeartAndGold) {
    // In this fixture each section header stands two lines above its first entry: two entries per
    // section, except four creatures.
    std::string map = ReadFixture("golden/Golden.map");
    const TextMapReadResult read = ReadTextMapText(map);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.lines.firstMapRow, 9);
    const std::map<std::string, int> sections{
        {"THINGS", 22}, {"CREATURES", 28}, {"DOORS", 36}, {"TRAPS", 42}, {"HEARTS_AND_GOLD", 48}};
    EXPECT_EQ(read.lines.sections, sections);
    EXPECT_EQ(read.lines.things, (std::vector<int>{24, 25, 30, 31, 32, 33, 38, 39, 44, 45}));
    // A zero marks a heart or gold line the file does not have, here for players 3 and 4.
    EXPECT_EQ(read.lines.hearts, (std::array<int, 4>{49, 50, 0, 0}));
    EXPECT_EQ(read.lines.gold, (std::array<int, 4>{51, 52, 0, 0}));

    // A header in another case is the same section; an empty line moves the closing lines after it.
    map.replace(map.find("CREATURES"), 9, "creatures");
    // The replace writes over the 9 letters of CREATURES in place, so no line moves. The 17 is the
    // length of HEARTS_AND_GOLD with its CR LF, so the empty line lands right after that header.
    // Only the heart and gold lines then move down by one.
    map.insert(map.find("HEARTS_AND_GOLD\r\n") + 17, "\r\n");
    const TextMapReadResult moved = ReadTextMapText(map);
    ASSERT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.lines.sections, sections);
    EXPECT_EQ(moved.lines.things, read.lines.things);
    EXPECT_EQ(moved.lines.hearts, (std::array<int, 4>{50, 51, 0, 0}));
    EXPECT_EQ(moved.lines.gold, (std::array<int, 4>{52, 53, 0, 0}));
}

TEST(TextMapReader, ReadsEachFileAtItsOwnSize) {
    // The smallest and largest sizes the reader accepts, 10 and 200, and one size between them.
    for (int size : {10, 80, 200}) {
        Level level = MakeLevel(size);
        // (size, size) is the last cell, stored at index GridCount - 1.
        level.grid.SetCode(level.grid.IndexOf(size, size), "4z");
        const TextMapReadResult read = ReadTextMapText(WriteTextMapText(level));
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.LoadedSize, size);
        EXPECT_EQ(read.level.grid.GridCount(), (size + 1) * (size + 1));
        EXPECT_EQ(read.level.grid.cell(read.level.grid.GridCount() - 1).Code, "4z");
    }
}

TEST(TextMapReader, ACountThatPromisesTooMuchIsReportedAtTheCountLine) {
    // A file the writer made, whose creature count was raised afterwards: the entries end at the section's
    // empty lines, and the count line is named rather than a line of the next section.
    Level level = MakeLevel(10);
    Add(level, Creature, "Imp", 1, 2, 1, "Player1");
    Add(level, Creature, "Troll", 3, 4, 2, "Player2");
    const std::string written = WriteTextMapText(level);
    const std::vector<std::string> lines = Lines(written);
    const auto header = std::find(lines.begin(), lines.end(), "CREATURES");
    ASSERT_NE(header, lines.end());
    // header is a 0-based index, so header + 1 is its 1-based line and header + 2 is the count
    // line.
    const int countLine = static_cast<int>(header - lines.begin()) + 2;

    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    // In the writer's layout the raised count meets the section's two empty lines; in the other
    // cases it meets the next header, the closing block or the end of the file. Each time the
    // count line is named. The trap case's last entry has no CR LF yet still counts, giving 2 of
    // 3.
    const std::vector<Case> cases{
        {"the writer's layout", ReplaceLine(written, countLine, "3"),
         "Line " + std::to_string(countLine) + ": the count says 3 creatures, but 2 follow"},
        {"nothing follows", FileWith("DOORS\r\n1\r\n\r\n\r\nTRAPS\r\n0\r\n"),
         "Line 23: the count says 1 door, but none follow"},
        {"the next section follows at once", FileWith("THINGS\r\n2\r\nGold 1 1\r\nCREATURES\r\n0\r\n"),
         "Line 23: the count says 2 things, but 1 follows"},
        {"the closing block follows", FileWith("CREATURES\r\n1\r\nHEARTS_AND_GOLD\r\nGOLD1 5\r\n"),
         "Line 23: the count says 1 creature, but none follow"},
        {"the file ends", FileWith("TRAPS\r\n3\r\nFear 1 2 P1\r\nGas 2 2 P1"),
         "Line 23: the count says 3 traps, but 2 follow"},
    };
    for (const Case& c : cases) {
        const TextMapReadResult read = ReadTextMapText(c.text);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name;
    }
}

TEST(TextMapReader, AnEntryWithoutANameIsRefusedInsteadOfShifted) {
    // An entry written without its name starts with its position; read as usual, X would become the name.
    struct Refused {
        const char* name;
        std::string tail;
        std::string error;
    };
    // Each refused line is one token short for its kind of entry and begins with a number. Leading
    // blanks are dropped, so " 4 5 L2 P1" and "4 5 L2 P1" get the same refusal, while "Imp 1 2"
    // gets the "entry needs" error instead.
    const std::string noName = " has no name: the line starts with its position";
    const std::vector<Refused> refused{
        {"creature as a blank name writes it", "CREATURES\r\n1\r\n 4 5 L2 P1\r\n",
         "Line 24: the creature" + noName},
        {"creature without the blank", "creatures\r\n1\r\n4 5 L2 P1\r\n", "Line 24: the creature" + noName},
        {"creature of no side", "CREATURES\r\n1\r\n 4 5 L2 \r\n", "Line 24: the creature" + noName},
        {"second creature", "CREATURES\r\n2\r\nImp 1 1 L1 P1\r\n 4 5 L2 P1\r\n",
         "Line 25: the creature" + noName},
        {"door", "DOORS\r\n1\r\n 4 5 P1 L\r\n", "Line 24: the door" + noName},
        {"trap", "TRAPS\r\n1\r\n 4 5 PH\r\n", "Line 24: the trap" + noName},
        {"magic item", "THINGS\r\n1\r\n 4 5\r\n", "Line 24: the thing" + noName},
    };
    for (const Refused& c : refused) {
        const TextMapReadResult read = ReadTextMapText(FileWith(c.tail));
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name;
    }

    // A name that is a number is still a name: its position follows it.
    struct Named {
        std::string tail;
        ThingType type;
        std::string name;
        int x, y;
    };
    // With the full number of tokens the first is the name even when it is numeric: "4 4 5" names
    // the creature 4 and places it at (4, 5).
    const std::vector<Named> named{
        {"CREATURES\r\n1\r\n4 4 5 L2 P1\r\n", Creature, "4", 4, 5},
        {"THINGS\r\n1\r\n12 3 4\r\n", MagicItem, "12", 3, 4},
        {"TRAPS\r\n1\r\n-1 6 7 \r\n", Trap, "-1", 6, 7},
    };
    for (const Named& c : named) {
        const TextMapReadResult read = ReadTextMapText(FileWith(c.tail));
        ASSERT_TRUE(read.ok) << c.tail << ": " << read.error;
        ASSERT_EQ(read.level.things.ThingCount(), 1);
        const Thing& t = read.level.things.at(1);
        EXPECT_EQ(std::tuple(t.Type, t.RefName, t.X, t.Y), std::tuple(c.type, c.name, c.x, c.y)) << c.tail;
    }
}

TEST(TextMapReader, RefusesCodesAndNamesTheLevelCannotHold) {
    const std::string good = FileWith("");
    const auto row = [](const std::string& firstCode) {
        std::string text = "Oa" + firstCode;
        for (int i = 0; i < 10; ++i)
            text += "Oc";
        return text + "Oa";
    };
    // "~!" passes, so the rule is about visible characters, not about letters or known codes.
    ASSERT_TRUE(ReadTextMapText(ReplaceLine(good, 9, row("~!"))).ok)
        << "any two visible characters are a code";
    const std::string badCode = "Line 9: the cell code of column 0 is not two visible characters";
    // Space, tab, DEL, a byte above 127 and NUL are each refused. The NUL code is built with
    // string(1, '\0') because a string literal would end at that byte.
    for (const std::string& code : {std::string("O "), std::string("\tc"), std::string("O\x7f"),
                                    std::string("O\xe9"), std::string(1, '\0') + "c"}) {
        const TextMapReadResult read = ReadTextMapText(ReplaceLine(good, 9, row(code)));
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.error, badCode);
    }
    std::string late = row("Oc");
    // Row length 26 minus 4 is character 22, the 12th code; after the border that is cell column
    // 10, the last one in a size-10 row.
    late.replace(late.size() - 4, 2, "1 "); // the last cell of the row: column 10
    EXPECT_EQ(ReadTextMapText(ReplaceLine(good, 9, late)).error,
              "Line 9: the cell code of column 10 is not two visible characters");

    // Lines end only at CR LF, so the lone CR stays inside the entry line and is refused as part
    // of the name.
    const TextMapReadResult carriageReturn =
        ReadTextMapText(FileWith("CREATURES\r\n1\r\nIm\rp 1 2 L1 P1\r\n"));
    EXPECT_FALSE(carriageReturn.ok);
    EXPECT_EQ(carriageReturn.error, "Line 24: the name holds a carriage return");
}

TEST(TextMapProperty, RandomLevelsWriteReadAndWriteTheSameText) {
    // std::mt19937 is fully specified by the standard, so the same seed gives the same levels on
    // any library, and a failure repeats at the same level number.
    std::mt19937 random(16); // a fixed seed: every run tries the same levels
    for (int n = 0; n < 300; ++n) {
        const Level level = test::RandomLevel(random);
        const std::string written = WriteTextMapText(level);
        const TextMapReadResult read = ReadTextMapText(written);
        ASSERT_TRUE(read.ok) << "level " << n << ": " << read.error;
        // The second write must equal the first, so anything the reader loses or changes shows up
        // here even where the checks below do not look.
        ASSERT_EQ(WriteTextMapText(read.level), written) << "level " << n;

        // What the file carries comes back: every code, and every thing with its place and details.
        ASSERT_EQ(read.level.grid.GridCount(), level.grid.GridCount()) << "level " << n;
        for (int i = 0; i < level.grid.GridCount(); ++i)
            ASSERT_EQ(read.level.grid.cell(i).Code, level.grid.cell(i).Code)
                << "level " << n << " cell " << i;
        ASSERT_EQ(read.level.things.ThingCount(), level.things.ThingCount()) << "level " << n;
        // Things are matched by content rather than position, because the reader orders them by
        // section.
        for (const Thing& t : level.things.all()) {
            const auto same = [&](const Thing& r) {
                // The expected name is passed through SwapSpaces and then RestoreSpaces, and the
                // read name must equal that result. Owners are compared by SideOf, the level only
                // for creatures and Locked only for doors, matching what each section's lines
                // hold.
                std::string name = t.RefName;
                SwapSpaces(name);
                RestoreSpaces(name);
                return r.Type == t.Type && r.X == t.X && r.Y == t.Y && r.RefName == name &&
                       SideOf(r.Owner) == SideOf(t.Owner) && (t.Type != Creature || r.Level == t.Level) &&
                       (t.Type != Door || r.Locked == t.Locked);
            };
            // any_of does not pair things one to one; the equal ThingCount above keeps the totals
            // level.
            EXPECT_TRUE(std::any_of(read.level.things.all().begin(), read.level.things.all().end(), same))
                << "level " << n << ": " << t.Description;
        }
    }
}

TEST(TextMapReader, EveryRefusalNamesItsLine) {
    // Not a text map at all: the complaint is about its first line, as every other names its own.
    const std::string notOurs = std::string("Line 1: ") + NotOurFileError;
    // Every case must give this whole message, not just contain it. The binary text is built with
    // an explicit length of 16 so its zero bytes stay in the string.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"empty file", ""},
        {"binary file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"tag in lower case", ReplaceLine(FileWith(""), 1, "gui_generated_map")},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(ReadTextMapText(text).error, notOurs) << name;
}

TEST(TextMapReader, DamagedCountsAndNumbersAreRefusedNeverReadAsSomethingElse) {
    // Each of these used to load with entries missing or numbers changed; saving would then make the loss
    // permanent.
    struct Case {
        const char* name;
        std::string tail;
        std::string error;
    };
    // Entries past the count are refused at the first extra line, even after the section's empty
    // lines. A count or number must be one whole token with nothing after it, a level must be L
    // followed by digits, and a value beyond 16 bits is refused as not a whole number.
    const std::vector<Case> cases{
        {"entries beyond the count", "CREATURES\r\n1\r\nImp 1 1 L1 P1\r\nTroll 2 2 L1 P1\r\n",
         "Line 25: the CREATURES section holds more entries than its count says"},
        {"an entry under a count of 0", "TRAPS\r\n0\r\nSentry_Trap 3 3 P1\r\n\r\n\r\nHEARTS_AND_GOLD\r\n",
         "Line 24: the TRAPS section holds more entries than its count says"},
        {"an entry after the empty lines", "DOORS\r\n0\r\n\r\n\r\nWooden_Door 1 1 P1 L\r\n",
         "Line 26: the DOORS section holds more entries than its count says"},
        {"a count in words", "CREATURES\r\ntwo\r\nImp 1 1 L1 P1\r\nImp 2 2 L1 P1\r\n",
         "Line 23: the CREATURES count should be a whole number, not \"two\""},
        {"an empty count", "THINGS\r\n\r\nGold 1 1\r\n",
         "Line 23: the THINGS count should be a whole number, not \"\""},
        {"a count with more after it", "THINGS\r\n2 items\r\nGold 1 1\r\nGold 2 2\r\n",
         "Line 23: the THINGS count should be a whole number, not \"2 items\""},
        {"a column of 5x", "CREATURES\r\n1\r\nImp 5x 1 L1 P1\r\n",
         "Line 24: the creature's column should be a whole number, not \"5x\""},
        {"a row that is a fraction", "TRAPS\r\n1\r\nGas 1 2.5 P1\r\n",
         "Line 24: the trap's row should be a whole number, not \"2.5\""},
        {"an empty column", "THINGS\r\n1\r\nGold  3 4\r\n",
         "Line 24: the thing's column should be a whole number, not \"\""},
        {"a level Lx", "CREATURES\r\n1\r\nImp 1 1 Lx P1\r\n",
         "Line 24: the creature's level should be a whole number, not \"x\""},
        {"a level without its L", "CREATURES\r\n1\r\nImp 1 1 3 P1\r\n",
         "Line 24: the creature's level should read L and a whole number, not \"3\""},
        {"a number beyond 16 bits", "CREATURES\r\n1\r\nImp 1 1 L99999 P1\r\n",
         "Line 24: the creature's level should be a whole number, not \"99999\""},
        {"a section twice", "CREATURES\r\n0\r\n\r\nCREATURES\r\n1\r\nImp 1 1 L1 P1\r\n",
         "Line 25: the CREATURES section appears a second time"},
    };
    for (const Case& c : cases) {
        const TextMapReadResult read = ReadTextMapText(FileWith(c.tail));
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name;
    }
}

// Ids the sections' order gives back are not written; others are, after the gold lines, and a damaged line is
// refused rather than giving things ids they never had.
TEST(TextMapReader, ThingIdsComeBackFromTheOrderOrFromTheirLine) {
    // SmallLevel adds its things in section order, so ids 1 to 4 follow the file and no THING_IDS
    // line is needed.
    Level level = SmallLevel();
    EXPECT_EQ(WriteTextMapText(level).find("THING_IDS"), std::string::npos);
    const ThingId dark = level.things.IdAt(2);
    // After the removal the ids are 1, 3 and 4, which the order alone would read as 1 to 3. The
    // writer therefore lists them, and afterwards no thing holds id 2.
    level.things.Remove(2);
    const TextMapReadResult read = ReadTextMapText(WriteTextMapText(level));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.level.things.ids(), level.things.ids());
    EXPECT_EQ(read.level.things.Find(dark), nullptr);
    EXPECT_TRUE(read.level.things == level.things);

    const std::string tail = "THINGS\r\n2\r\nGold 1 2\r\nGold 3 4\r\n\r\n\r\nHEARTS_AND_GOLD\r\nGOLD1 5\r\n";
    struct Case {
        const char* name;
        std::string idsLine;
        std::string reason; // empty: read, with ids 7 and 2
    };
    const std::vector<Case> cases{
        {"ids given", "THING_IDS 7 2", ""},
        {"blanks around", "THING_IDS  7 2 ", ""},
        {"one short", "THING_IDS 7", "Line 30: the line gives 1 ids for 2 things"},
        {"one over", "THING_IDS 7 2 3", "gives 3 ids for 2 things"},
        {"twice", "THING_IDS 2 2", "Line 30: an id is given to two things"},
        {"zero", "THING_IDS 0 2", "Line 30: a thing's id should be 1 or more, not 0"},
        {"no number", "THING_IDS 7 x", "a thing's id should be a whole number, not \"x\""},
        {"line twice", "THING_IDS 7 2\r\nTHING_IDS 7 2", "Line 31: the things' ids are given a second time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextMapReadResult result = ReadTextMapText(FileWith(tail + c.idsLine + "\r\n"));
        if (c.reason.empty()) {
            ASSERT_TRUE(result.ok) << result.error;
            EXPECT_EQ(result.level.things.ids(), (std::vector<ThingId>{ThingId{7}, ThingId{2}}));
        } else {
            EXPECT_FALSE(result.ok);
            EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        }
    }
}

// Sides that are no side code come back as the writer has always written them: an owner word in any letter
// case as its side code, any other text as no side; the inspector shows the text as the file had it.
TEST(TextMapReader, OddSidesAreKeptAsWrittenAndSavedAsTheWriterAlwaysHas) {
    // Player2 and PN are side codes and come back as those players, while ph and hero are kept as
    // written text.
    const TextMapReadResult read = ReadTextMapText(FileWith(
        "creatures\r\n4\r\nImp 1 2 L1 ph\r\nImp 1 2 L1 hero\r\nImp 1 2 L1 Player2\r\nImp 1 2 L1 PN\r\n"));
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.level.things.ThingCount(), 4);
    EXPECT_EQ(read.level.things.at(1).Owner, ThingOwner::AsWritten("ph"));
    EXPECT_EQ(read.level.things.at(1).Description, "ph, Level 1, Imp");
    EXPECT_EQ(read.level.things.at(2).Owner, ThingOwner::AsWritten("hero"));
    EXPECT_EQ(read.level.things.at(3).Owner, PlayerId::Keeper2);
    EXPECT_EQ(read.level.things.at(4).Owner, PlayerId::Neutral);
    // The lines are found by content, not order: ph is written with no side and hero is written as
    // PH.
    const std::string written = WriteTextMapText(read.level);
    for (const char* line :
         {"\r\nImp 1 2 L1 \r\n", "\r\nImp 1 2 L1 PH\r\n", "\r\nImp 1 2 L1 P2\r\n", "\r\nImp 1 2 L1 PN\r\n"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
}
