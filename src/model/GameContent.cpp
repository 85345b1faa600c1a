/*
 * Loads the game's content list, where each non-comment line names a room, creature, door, trap,
 * magic item or keeper spell, and answers look-ups by kind and name. Load splits each line with
 * Fields and checks the kind word against KindWords, then the field count, empty names and
 * duplicates. On the first bad line it clears everything and reports the line number. names and
 * find then read the loaded entries in file order.
 */
#include "GameContent.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace qm {

namespace {

constexpr std::array<std::pair<ContentKind, const char*>, 6> KindWords{{{ContentKind::Room, "room"},
                                                                        {ContentKind::Creature, "creature"},
                                                                        {ContentKind::Door, "door"},
                                                                        {ContentKind::Trap, "trap"},
                                                                        {ContentKind::MagicItem, "magic"},
                                                                        {ContentKind::KeeperSpell, "spell"}}};

std::string Trimmed(std::string_view text) {
    // Only space, tab and carriage return count as blanks here.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t bar = line.find('|', start);
        // At the last field bar is npos, so the length is huge and substr takes the rest of the
        // line.
        fields.push_back(Trimmed(std::string_view(line).substr(start, bar - start)));
        if (bar == std::string::npos)
            return fields;
        start = bar + 1;
    }
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The lengths must match too, so "Imp" and "Imps" differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

const char* ContentKindWord(ContentKind kind) {
    for (const auto& [k, word] : KindWords)
        if (k == kind)
            return word;
    // A kind missing from KindWords gives an empty word.
    return "";
}

bool GameContent::Load(std::istream& in, std::string& error) {
    // Cleared first, so a reload never mixes old and new entries.
    m_entries.clear();
    std::string line;
    int number = 0;
    const auto fail = [&](const std::string& why) {
        error = "content.txt, line " + std::to_string(number) + ": " + why;
        // Partial results are dropped, so a failed load leaves no entries.
        m_entries.clear();
        return false;
    };
    while (std::getline(in, line)) {
        // Every line is counted, blank and comment lines too, so the reported number matches the
        // file.
        ++number;
        const std::string text = Trimmed(line);
        if (text.empty() || text.front() == '#')
            continue;
        // Fields always gives at least one field, so f[0] exists.
        const std::vector<std::string> f = Fields(text);
        // The kind word must match exactly in lower case, so "Room" fails.
        const auto kind = std::find_if(KindWords.begin(), KindWords.end(),
                                       [&](const auto& pair) { return f[0] == pair.second; });
        if (kind == KindWords.end())
            return fail("\"" + f[0] + "\" is none of room, creature, door, trap, magic, spell");
        ContentEntry entry;
        entry.kind = kind->first;
        entry.line = number;
        const bool creature = entry.kind == ContentKind::Creature;
        if (f.size() != (creature ? 5u : 4u))
            return fail(creature ? "a creature's line is: creature | name | picture | catalogue name | side"
                                 : "a line is: kind | name | picture | catalogue name");
        if (f[1].empty() || f[3].empty())
            return fail("the name and the catalogue name cannot be empty");
        // Duplicates are sought among the entries already read, ignoring case, so "Imp" after
        // "imp" of the same kind fails.
        if (find(entry.kind, f[1]))
            return fail("the " + std::string(kind->second) + " \"" + f[1] + "\" is given twice");
        entry.name = f[1];
        // A "-" in the picture field means no picture.
        entry.picture = f[2] == "-" ? std::string() : f[2];
        entry.catalogueName = f[3];
        if (creature) {
            if (f[4] != "keeper" && f[4] != "hero")
                return fail("a creature's side \"" + f[4] + "\" is neither keeper nor hero");
            // Only creatures set a side; other kinds keep the default.
            entry.side = f[4] == "hero" ? CreatureSide::Hero : CreatureSide::Keeper;
        }
        m_entries.push_back(std::move(entry));
    }
    return true;
}

std::vector<std::string> GameContent::names(ContentKind kind) const {
    std::vector<std::string> list;
    for (const ContentEntry& entry : m_entries)
        if (entry.kind == kind)
            list.push_back(entry.name);
    return list;
}

const ContentEntry* GameContent::find(ContentKind kind, std::string_view name) const {
    for (const ContentEntry& entry : m_entries)
        if (entry.kind == kind && SameIgnoringCase(entry.name, name))
            return &entry;
    return nullptr;
}

} // namespace qm
