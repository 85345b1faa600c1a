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

// A thing's owner as the text map's side gives it, and back: a player for its side code or owner word, and
// any other text kept as written, which the writer and the compiler read as the owner word it is in any
// letter case (as they always have) and otherwise as no side.
TEST(OwnersTest, ThingOwnersFromAndToTheTextMapsSide) {
    struct Case {
        std::string_view side;
        ThingOwner owner;
        std::string_view written, name;
        const Owner* game;
    };
    const Case cases[] = {
        {"P1", PlayerId::Keeper1, "P1", "Player1", &Owners[0]},
        {"P4", PlayerId::Keeper4, "P4", "Player4", &Owners[3]},
        {"Player2", PlayerId::Keeper2, "P2", "Player2", &Owners[1]},
        {"PH", PlayerId::Heroes, "PH", "Hero", &HeroOwner},
        {"Neutral", PlayerId::Neutral, "PN", "Neutral", &NeutralOwner},
        {"", ThingOwner(), "", "", nullptr},
        {"ph", ThingOwner::AsWritten("ph"), "", "ph", nullptr},
        {"P5", ThingOwner::AsWritten("P5"), "", "P5", nullptr},
        {"hero", ThingOwner::AsWritten("hero"), "PH", "hero", &HeroOwner},
        {"PLAYER3", ThingOwner::AsWritten("PLAYER3"), "P3", "PLAYER3", &Owners[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side));
        const ThingOwner owner = ThingOwnerFromSide(c.side);
        EXPECT_EQ(owner, c.owner);
        EXPECT_EQ(SideOf(owner), c.written);
        EXPECT_EQ(OwnerName(owner), c.name);
        EXPECT_EQ(GameOwnerOf(owner), c.game);
        EXPECT_EQ(owner.IsNobody(), c.side.empty());
    }
    for (const Owner& row : Owners) {
        EXPECT_EQ(ThingOwnerFromWord(row.word), row.id);
        EXPECT_EQ(ThingOwner(row.id).Player(), row.id);
        EXPECT_EQ(&OwnerOf(row.id), &row);
    }
    EXPECT_TRUE(ThingOwnerFromWord("P1").IsNobody()) << "the Add Item lists hold owner words only";
    EXPECT_TRUE(ThingOwnerFromWord("").IsNobody());
}
