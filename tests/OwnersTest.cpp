#include "model/Owners.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

using namespace qm;

// Every spelling leads back to its own row, so a conversion from one spelling to another (palette text to
// cell letter, owner word to side code, side code to owner word, letter to game id) can never mix owners.
TEST(OwnersTest, EverySpellingFindsItsOwnRow) {
    for (const Owner& owner : Owners) {
        SCOPED_TRACE(std::string(owner.word));
        EXPECT_EQ(OwnerByLetter(owner.letter), &owner);
        EXPECT_EQ(OwnerByPaletteText(owner.paletteText), &owner);
        EXPECT_EQ(OwnerBySideCode(owner.sideCode), &owner);
        EXPECT_EQ(OwnerByWord(owner.word), &owner);
        EXPECT_EQ(&Owners[static_cast<size_t>(OwnerIndex(owner))], &owner);
        if (owner.player > 0) {
            EXPECT_EQ(OwnerOfPlayer(owner.player), &owner);
        }
    }
    // No two owners share a spelling, a player number or a game id.
    std::set<std::string_view> palette, cell, words, sides;
    std::set<char> letters;
    std::set<int> players, ids;
    for (const Owner& owner : Owners) {
        palette.insert(owner.paletteText);
        cell.insert(owner.cellText);
        words.insert(owner.word);
        sides.insert(owner.sideCode);
        letters.insert(owner.letter);
        if (owner.player > 0)
            players.insert(owner.player);
        ids.insert(owner.gamePlayerId);
    }
    for (size_t distinct :
         {palette.size(), cell.size(), words.size(), sides.size(), letters.size(), ids.size()})
        EXPECT_EQ(distinct, Owners.size());
    EXPECT_EQ(players, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(HeroOwner.sideCode, "PH");
    EXPECT_EQ(NeutralOwner.sideCode, "PN");
}

TEST(OwnersTest, LookUpsMatchExactlyButOwnerWordsMayIgnoreCase) {
    EXPECT_EQ(OwnerByWord("hero"), nullptr);
    EXPECT_EQ(OwnerByWord("hero", true), &HeroOwner);
    EXPECT_EQ(OwnerByWord("PLAYER3", true), OwnerOfPlayer(3));
    EXPECT_EQ(OwnerByWord("Player 3", true), nullptr);
    EXPECT_EQ(OwnerByLetter('h'), nullptr);
    EXPECT_EQ(OwnerByLetter(NoOwnerLetter), nullptr) << "map items belong to nobody";
    EXPECT_EQ(OwnerByLetter('0'), nullptr);
    EXPECT_EQ(OwnerByLetter('5'), nullptr);
    EXPECT_EQ(OwnerBySideCode("ph"), nullptr);
    EXPECT_EQ(OwnerBySideCode("P5"), nullptr);
    EXPECT_EQ(OwnerByPaletteText("player 1 owned"), nullptr);
    EXPECT_EQ(OwnerByPaletteText(MapItemsText), nullptr);
    for (int player : {-1, 0, 5})
        EXPECT_EQ(OwnerOfPlayer(player), nullptr) << player;
}
