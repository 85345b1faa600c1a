/*
 * Tests Grid, which holds (size+1)² cells stored row by row, together with its index arithmetic
 * and its refusal of out-of-range points and writes. It also tests the CellCodes helpers: swapping
 * spaces for underscores and back, turning owner names into side codes, catalogue keys, reading
 * leading numbers, half-even rounding, and checking that a cell code is two visible characters.
 */
#include "model/Grid.h"
#include "model/CellCodes.h"

#include <gtest/gtest.h>

using namespace qm;

// The count is (size+1)²: size 50 gives 51 × 51 = 2601. The index is Y × (size+1) + X, so for size
// 200, (0, 101) gives 101 × 201 = 20301.
TEST(GridTest, MakeGridStoresCellsRowByRow) {
    struct Case {
        int size;
        int count;
        std::vector<std::tuple<int, int, int>> cells; // index, X, Y
    };
    const std::vector<Case> cases{
        {50, 2601, {{0, 0, 0}, {50, 50, 0}, {51, 0, 1}, {2600, 50, 50}}},
        {200, 40401, {{0, 0, 0}, {200, 200, 0}, {201, 0, 1}, {40400, 200, 200}, {20301, 0, 101}}},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.MakeGrid(c.size);
        EXPECT_EQ(grid.MapSize(), c.size);
        ASSERT_EQ(grid.GridCount(), c.count);
        for (const auto& [index, x, y] : c.cells) {
            EXPECT_EQ(grid.cell(index).X, x) << "size " << c.size << " index " << index;
            EXPECT_EQ(grid.cell(index).Y, y) << "size " << c.size << " index " << index;
            EXPECT_EQ(grid.IndexOf(x, y), index);
        }
        // Every cell of a new grid holds "Oc".
        for (const auto& cell : grid.cells())
            ASSERT_EQ(cell.Code, "Oc");
        // The cell below is MapSize + 1 further on.
        EXPECT_EQ(grid.IndexOf(7, 8) - grid.IndexOf(7, 7), c.size + 1);
    }
}

// For size 10, coordinates run 0 to 10, so 11 is off the grid. SetCode at GridCount() or at -1
// changes nothing, while index 12 is a valid cell.
TEST(GridTest, OutsidePointsAndWritesAreRefused) {
    Grid grid;
    grid.MakeGrid(10);
    EXPECT_EQ(grid.IndexOf(-1, 0), -1);
    EXPECT_EQ(grid.IndexOf(11, 0), -1);
    EXPECT_EQ(grid.IndexOf(0, 11), -1);
    grid.SetCode(grid.GridCount(), "1G");
    grid.SetCode(-1, "1G");
    grid.SetCode(12, "2L");
    EXPECT_EQ(grid.cell(12).Code, "2L");
    grid.MakeGrid(12); // a rebuild starts from an empty grid of the new size
    // Size 12 gives 13 × 13 = 169 cells.
    EXPECT_EQ(grid.GridCount(), 169);
    EXPECT_EQ(grid.cell(12).Code, "Oc");
}

// SwapSpaces both returns the result and edits its argument, turning each space into one
// underscore. RestoreSpaces undoes it for these cases, the empty text included.
TEST(CellCodesTest, SwapSpacesChangesTheCallersText) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Big Sentry", "Big_Sentry"}, {"a  b", "a__b"}, {"Imp", "Imp"}, {"", ""}};
    for (const auto& [in, out] : cases) {
        std::string text = in;
        EXPECT_EQ(SwapSpaces(text), out);
        EXPECT_EQ(text, out);
        RestoreSpaces(text);
        EXPECT_EQ(text, in);
    }
}

// ConVertToSide accepts "player" in any letter case, but not with a space before the digit, and a
// text that is already a code gives "". GetSide matches exactly, so "claimable" in lower case
// gives "".
TEST(CellCodesTest, ConversionsBetweenOwnerNames) {
    const std::vector<std::pair<std::string, std::string>> sides{
        {"player2", "P2"}, {"PLAYER1", "P1"}, {"Player4", "P4"}, {"hero", "PH"},
        {"Neutral", "PN"}, {"player 2", ""},  {"", ""},          {"P2", ""}};
    for (const auto& [word, code] : sides)
        EXPECT_EQ(ConVertToSide(word), code) << word;

    const std::vector<std::pair<std::string, std::string>> owners{{"Player 1 Owned", "1"},
                                                                  {"Player 4 Owned", "4"},
                                                                  {"Hero Owned", "H"},
                                                                  {"Claimable", "N"},
                                                                  {"Map Items", "O"},
                                                                  {"claimable", ""},
                                                                  {"", ""}};
    for (const auto& [text, letter] : owners)
        EXPECT_EQ(GetSide(text), letter) << text;
}

// A leading digit or lower-case letter becomes '?', while "Oc" is kept as it is. LeadingNumber
// skips leading spaces, reads a sign and a fraction, and gives 0 when no number starts the text.
// RoundHalfEven sends ties to the even neighbour: 100.5 → 100, 101.5 → 102.
TEST(CellCodesTest, CatalogueKeysAndNumbers) {
    EXPECT_EQ(CatalogueKeyOf("1G"), "?G");
    EXPECT_EQ(CatalogueKeyOf("Oc"), "Oc");
    EXPECT_EQ(CatalogueKeyOf("oc"), "?c");
    EXPECT_EQ(LeadingNumber("  42abc"), 42);
    EXPECT_EQ(LeadingNumber("x42"), 0);
    EXPECT_DOUBLE_EQ(LeadingNumber("-2.5"), -2.5);
    EXPECT_EQ(RoundHalfEven(100.5), 100);
    EXPECT_EQ(RoundHalfEven(101.5), 102);
    EXPECT_EQ(RoundHalfEven(35.9), 36);
    // The characters either side of the digits end a number: ':' follows '9', '/' comes before '0'.
    EXPECT_EQ(LeadingNumber("9:5"), 9);
    EXPECT_EQ(LeadingNumber("10/2"), 10);
    EXPECT_EQ(LeadingNumber(":5"), 0);
    EXPECT_EQ(LeadingNumber("/5"), 0);
    EXPECT_EQ(LeadingNumber("0"), 0);
    EXPECT_EQ(LeadingNumber("09"), 9);
}

// Accepted codes include punctuation and a quote. The refused ones have the wrong length or hold a
// space, tab, line break, DEL, a byte above ASCII or NULs. A refused SetCode returns false and
// leaves "2L" in place.
TEST(GridTest, ACellCodeIsExactlyTwoVisibleCharacters) {
    Grid grid;
    grid.MakeGrid(10);
    for (const std::string code : {"1G", "Oc", "~!", "H\"", "N,"}) {
        EXPECT_TRUE(IsCellCode(code)) << code;
        EXPECT_TRUE(grid.SetCode(5, code)) << code;
        EXPECT_EQ(grid.cell(5).Code, code);
    }
    grid.SetCode(5, "2L");
    const std::vector<std::string> refused{
        "", "1", "1GG", "1 ", " G", "\tG", "1\n", "\r1", "\x7fG", "1\xe9", std::string(2, '\0')};
    for (const std::string& code : refused) {
        EXPECT_FALSE(IsCellCode(code)) << code;
        EXPECT_FALSE(grid.SetCode(5, code)) << code;
        EXPECT_EQ(grid.cell(5).Code, "2L") << "a refused code changes nothing";
    }
    EXPECT_FALSE(grid.SetCode(grid.GridCount(), "1G")) << "nor does a cell off the grid";
}
