#include "Owners.h"

#include "CellCodes.h"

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

const Owner* OwnerOfPlayer(int player) {
    if (player < 1)
        return nullptr;
    return FindOwner([&](const Owner& o) { return o.player == player; });
}

} // namespace qm
