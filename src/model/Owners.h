#pragma once
// Who can own a cell or a thing, with every way the editor, its files and the game spell each owner.
// This table is the only place those spellings are written; everything else looks them up here.
#include "PlayerId.h"

#include <array>
#include <string>
#include <string_view>

namespace qm {

struct Owner {
    PlayerId id;
    std::string_view paletteText; // the palette's owner list: "Player 1 Owned" .. "Claimable"
    std::string_view cellText;    // the inspector's words for a cell's owner: "Player 1 owned" .. "Claimable"
    std::string_view word;        // a thing's owner: "Player1" .. "Hero", "Neutral"
    std::string_view sideCode;    // a thing's side in the text map: "P1" .. "PH", "PN"
    char letter;                  // the first character of a cell code: '1' .. '4', 'H', 'N'
    int player;                   // 1..4 for a keeper; 0 for the heroes and the neutral side
    int gamePlayerId;             // the game's player id (heroes 1, neutral 2, keepers from 3), also the
                                  // owner byte of tiles and things in its level files
    std::string_view gameName;    // the player's name in the game's players file
};

// In the order of the palette's owner list, the Add Item window's owner lists and the catalogue's owner
// colours.
inline constexpr std::array<Owner, 6> Owners{{
    {PlayerId::Keeper1, "Player 1 Owned", "Player 1 owned", "Player1", "P1", '1', 1, 3, "Keeper 1"},
    {PlayerId::Keeper2, "Player 2 Owned", "Player 2 owned", "Player2", "P2", '2', 2, 4, "Keeper 2"},
    {PlayerId::Keeper3, "Player 3 Owned", "Player 3 owned", "Player3", "P3", '3', 3, 5, "Keeper 3"},
    {PlayerId::Keeper4, "Player 4 Owned", "Player 4 owned", "Player4", "P4", '4', 4, 6, "Keeper 4"},
    {PlayerId::Heroes, "Hero Owned", "Hero owned", "Hero", "PH", 'H', 0, 1, "Heroes"},
    {PlayerId::Neutral, "Claimable", "Claimable", "Neutral", "PN", 'N', 0, 2, "Neutral"},
}};

// The row of a player: PlayerId follows the table's order.
inline constexpr const Owner& OwnerOf(PlayerId player) {
    return Owners[static_cast<size_t>(player)];
}
static_assert([] {
    for (const Owner& owner : Owners)
        if (&OwnerOf(owner.id) != &owner)
            return false;
    return true;
}());

inline constexpr const Owner& HeroOwner = OwnerOf(PlayerId::Heroes);
inline constexpr const Owner& NeutralOwner = OwnerOf(PlayerId::Neutral);

// Blocks that nobody owns: their codes start with 'O', and the palette's owner list then shows "Map Items".
inline constexpr char NoOwnerLetter = 'O';
// Their tiles' owner byte in the game's files: the game's own maps give natural terrain (rock, earth, path,
// water, lava, gold, gems) the neutral player's byte, and label 0 "unknown".
inline constexpr int NoOwnerGameByte = 2;
inline constexpr std::string_view MapItemsText = "Map Items";

// Look-ups; each gives nullptr when nothing matches. Letters, palette texts and side codes compare exactly;
// owner words ignore letter case when `ignoreCase` is set (the text map writer's rule).
const Owner* OwnerByLetter(char letter);
const Owner* OwnerByPaletteText(std::string_view text);
const Owner* OwnerBySideCode(std::string_view code);
const Owner* OwnerByWord(std::string_view word, bool ignoreCase = false);
// Keeper 1..4; nullptr for any other number.
const Owner* OwnerOfPlayer(int player);
// A thing's owner as the text map's side gives it: a side code ("P1" .. "PN") or an owner word ("Player1" ..
// "Neutral") is that player, empty text nobody, and any other text is kept as written.
ThingOwner ThingOwnerFromSide(std::string_view side);
// The side the text map writes for `owner`: the player's side code; for text kept as written, the side code
// of the owner word it is in any letter case ("hero" is "PH"), otherwise nothing.
std::string SideOf(const ThingOwner& owner);
// The player the game is given for `owner`, by the same rule as SideOf; nullptr when none.
const Owner* GameOwnerOf(const ThingOwner& owner);
// The owner as the editor's windows name it: the player's word ("Player1" .. "Neutral"), the text kept as
// written, or empty for nobody.
std::string OwnerName(const ThingOwner& owner);
// The owner of an owner word from the Add Item window's lists ("Player1" .. "Neutral"); nobody otherwise.
ThingOwner ThingOwnerFromWord(std::string_view word);

// The side codes of every player, for messages: "P1, P2, P3, P4, PH or PN".
std::string SideCodesText();

// The owner's position in `Owners` (0..5).
inline int OwnerIndex(const Owner& owner) {
    return static_cast<int>(&owner - Owners.data());
}

} // namespace qm
