#include "BuildContext.h"

#include "model/CellCodes.h"
#include "model/Owners.h"

namespace qm::compiler {

std::string LinePrefix(int line) {
    return line > 0 ? "line " + std::to_string(line) + ": " : std::string();
}

std::string Counted(int count, const std::string& word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

AbsentKeeper* BuildContext::absentKeeper(char letter) {
    const Owner* owner = OwnerByLetter(letter);
    if (!owner || owner->player <= level.settings.PlayerCount)
        return nullptr;
    return &absent[static_cast<size_t>(owner->player - 1)];
}

std::optional<std::string> BuildContext::noIdReason(const IdEntry& entry) const {
    const std::string file = CatalogueFileName(entry.catalogue);
    if (!in.ids.usesGame())
        return "has no game id: ids.txt line " + std::to_string(entry.line) + " marks it unknown (" +
               entry.source + ") and only an installed " + file + " can give it (--game)";
    if (in.ids.readable(entry.catalogue))
        return "has no game id: the installed " + file + " names no \"" + entry.catalogueName + "\"";
    return std::nullopt;
}

// Every cell asks: each code is resolved once, and then found by its bytes without a search. The
// editor's catalogue decides what a code means: an "O" code is a block nobody owns, listed under the whole
// code; any other is an owner letter and a block listed under "?" and its letter. Nothing else is taken
// for it, so a code the editor calls unknown is never compiled as some other block.
const Block& BuildContext::resolveCode(const std::string& code) {
    const size_t slot = SlotOf(code);
    if (m_slots[slot] >= 0)
        return m_resolved[static_cast<size_t>(m_slots[slot])];
    Block block;
    const char ownerLetter = code[0], letter = code[1];
    const std::string key = CatalogueKeyOf(code);
    const IdEntry* entry = in.data.block(key);
    const Owner* owner = OwnerByLetter(ownerLetter);
    if (!entry) {
        const IdEntry* owned = in.data.block(std::string("?") + letter);
        const IdEntry* unowned = in.data.block(std::string(1, NoOwnerLetter) + letter);
        if (ownerLetter == NoOwnerLetter && owned)
            block.problem = "is a " + owned->catalogueName +
                            " without owner, which the game does not have: its owner is 1 to 4, H or N";
        else if (owner && unowned)
            block.problem = "gives " + unowned->catalogueName +
                            " an owner, which it cannot have: its code is \"" + unowned->key + "\"";
        else
            block.problem = "names no block of the editor's catalogue";
    } else if (ownerLetter != NoOwnerLetter && !owner) {
        block.problem = "has the owner letter \"" + std::string(1, ownerLetter) +
                        "\": " + entry->catalogueName + " takes the owners 1 to 4, H and N";
    } else if (const std::optional<int> id = in.ids.resolve(*entry)) {
        block.entry = entry;
        block.terrain = static_cast<std::uint8_t>(*id);
        block.owner = owner ? static_cast<std::uint8_t>(owner->gamePlayerId) : ownerByte(NoOwnerLetter);
    } else if (const auto why = noIdReason(*entry)) {
        block.problem = "(" + entry->catalogueName + ") " + *why;
    }
    m_slots[slot] = static_cast<std::int16_t>(m_resolved.size());
    m_resolved.push_back(std::move(block));
    return m_resolved.back();
}

} // namespace qm::compiler
