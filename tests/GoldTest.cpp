#include "model/Gold.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qm;

// Gold is a number where its text is one, and keeps any other text as written, so a file's odd gold is
// neither lost nor turned into some number.
TEST(GoldTest, AmountWhereTheTextIsANumberAndTheTextKeptOtherwise) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> amount;
    };
    const Case cases[] = {
        {"0", 0},
        {"10000", 10000},
        {"007", 7},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"99999999999999999999999", std::numeric_limits<std::int64_t>::max()},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {" 500", std::nullopt},
        {"10k", std::nullopt},
        {"two hundred", std::nullopt},
    };
    for (const Case& c : cases) {
        const Gold gold = Gold::FromText(c.text);
        EXPECT_EQ(gold.Amount(), c.amount) << c.text;
        EXPECT_EQ(gold.IsNumber(), c.amount.has_value()) << c.text;
        EXPECT_EQ(gold.Text(), c.text) << "kept as written";
    }
    EXPECT_EQ(Gold(2500).Text(), "2500");
    EXPECT_EQ(Gold(2500), Gold::FromText("2500"));
    EXPECT_NE(Gold(7), Gold::FromText("007")) << "different text, written differently";
}
