#include "Owners.h"

#include <cctype>

namespace qm {

namespace {

template <typename Matches> const Owner* FindOwner(Matches matches) {
    for (const Owner& owner : Owners)
        if (matches(owner))
            return &owner;
    return nullptr;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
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
        [&](const Owner& o) { return ignoreCase ? SameIgnoringCase(o.word, word) : o.word == word; });
}

const Owner* OwnerOfPlayer(int player) {
    if (player < 1)
        return nullptr;
    return FindOwner([&](const Owner& o) { return o.player == player; });
}

} // namespace qm
