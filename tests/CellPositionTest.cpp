#include "model/CellPosition.h"

#include <gtest/gtest.h>

using namespace qm;

// A heart centre is a cell only when its text is exactly two whole numbers; any other text a file gave is
// kept as written, for the checks to report and a save to write back unchanged.
TEST(CellPositionTest, AHeartCentreIsACellOnlyWhenItsTextIsTwoWholeNumbers) {
    struct Case {
        const char* text;
        std::optional<CellPosition> cell;
    };
    const Case cases[] = {
        {"12 20", CellPosition{12, 20}},
        {" 3  4 ", CellPosition{3, 4}},
        {"-1 5", CellPosition{-1, 5}},
        {"", std::nullopt},
        {"12", std::nullopt},
        {"3 3 3", std::nullopt},
        {"3,4", std::nullopt},
        {"a b", std::nullopt},
    };
    for (const Case& c : cases) {
        const HeartCell centre = HeartCell::FromText(c.text);
        EXPECT_EQ(centre.Cell(), c.cell) << c.text;
        EXPECT_EQ(centre.Text(), c.text) << "kept as written";
        EXPECT_EQ(centre.empty(), std::string(c.text).empty()) << c.text;
    }
    EXPECT_EQ(HeartCell(CellPosition{7, 9}).Text(), "7 9");
    EXPECT_TRUE(HeartCell().empty()) << "not placed";
}
