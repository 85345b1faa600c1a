/*
 * Answers lookups against the Owners table and turns a thing's owner into side codes, owner words
 * and game rows and back. Each lookup scans the six rows in table order and returns the first
 * match, so every pointer points into Owners. Text naming a player becomes that player; other text
 * is kept as written.
 */
#include "Owners.h"

#include "CellCodes.h"

#include <ostream>

namespace qm {

namespace {

template <typename Matches> const Owner* FindOwner(Matches matches) {
    for (const Owner& owner : Owners)
        if (matches(owner))
            return &owner;
    return nullptr;
}

} // namespace

const Owner* OwnerByLetter(char letter) {
    return FindOwner([&](const Owner& o) { return o.letter == letter; });
}

const Owner* OwnerByPaletteText(std::string_view text) {
    return FindOwner([&](const Owner& o) { return o.paletteText == text; });
}

const Owner* OwnerBySideCode(std::string_view code) {
    return FindOwner([&](const Owner& o) { return o.sideCode == code; });
}

const Owner* OwnerByWord(std::string_view word, bool ignoreCase) {
    return FindOwner(
        [&](const Owner& o) { return ignoreCase ? EqualsIgnoreCase(o.word, word) : o.word == word; });
}

// The hero and neutral rows carry player 0, so without this check 0 would find the hero row, the
// first of them.
const Owner* OwnerOfPlayer(int player) {
    if (player < 1)
        return nullptr;
    return FindOwner([&](const Owner& o) { return o.player == player; });
}

ThingOwner ThingOwnerFromSide(std::string_view side) {
    // Side codes are tried before words and both compare exactly, so "P2" and "Player2" give
    // Keeper2 while "player2" is kept as written.
    if (const Owner* owner = OwnerBySideCode(side))
        return owner->id;
    if (const Owner* owner = OwnerByWord(side))
        return owner->id;
    return ThingOwner::AsWritten(std::string(side));
}

const Owner* GameOwnerOf(const ThingOwner& owner) {
    // A player maps straight to its row; written text is matched against owner words in any case,
    // so "hero" gives the hero row.
    if (const std::optional<PlayerId> player = owner.Player())
        return &OwnerOf(*player);
    return OwnerByWord(owner.Written(), true);
}

std::string SideOf(const ThingOwner& owner) {
    const Owner* known = GameOwnerOf(owner);
    return known ? std::string(known->sideCode) : std::string();
}

std::string OwnerName(const ThingOwner& owner) {
    if (const std::optional<PlayerId> player = owner.Player())
        return std::string(OwnerOf(*player).word);
    return owner.Written();
}

ThingOwner ThingOwnerFromWord(std::string_view word) {
    if (const Owner* owner = OwnerByWord(word))
        return owner->id;
    return {};
}

std::ostream& operator<<(std::ostream& out, const ThingOwner& owner) {
    return out << '"' << OwnerName(owner) << '"';
}

std::string SideCodesText() {
    std::string text;
    for (size_t i = 0; i < Owners.size(); ++i)
        text += std::string(i == 0                   ? ""
                            : i + 1 == Owners.size() ? " or "
                                                     : ", ") +
                std::string(Owners[i].sideCode);
    return text;
}

} // namespace qm
