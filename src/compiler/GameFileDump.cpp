/*
 * Turns a read game file into text. DumpGameFile reads the bytes with ReadGameFile and, on
 * success, hands the result to PrintGameFile, which walks the sections in file order. For each
 * section it prints a summary line, then its header fields, then the map rows for a map section,
 * then one line per record, then the trigger chains for a triggers section, and last the section's
 * problems. The helpers only write to the stream they are given, and every text goes through
 * PrintText so that a record never spans more than one line.
 */
#include "GameFileDump.h"

#include <algorithm>
#include <map>
#include <set>

namespace qm::compiler {

namespace {

// A text on one line: line breaks, tabs and other control characters as escapes.
void PrintText(std::ostream& out, std::string_view text) {
    out << '"';
    for (const char ch : text) {
        if (ch == '\n')
            out << "\\n";
        else if (ch == '\r')
            out << "\\r";
        else if (ch == '\t')
            out << "\\t";
        else if (static_cast<unsigned char>(ch) < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            out << "\\x" << hex[ch >> 4] << hex[ch & 0xF];
        } else
            out << ch;
    }
    out << '"';
}

// Writes "name value, name value", with texts quoted through PrintText; an empty list writes
// nothing.
void PrintFields(std::ostream& out, const std::vector<Field>& fields) {
    bool first = true;
    for (const Field& field : fields) {
        // Only the first field is written without the ", " separator.
        out << (first ? "" : ", ") << field.name << ' ';
        if (field.isText)
            PrintText(out, field.text);
        else
            out << field.value;
        first = false;
    }
}

// Tiles as terrain/owner/third/fourth, one map row a line.
void PrintMap(std::ostream& out, const Section& map) {
    // Both header fields are absent when the map header was not 8 bytes long, because DecodeHeader
    // adds them only then; in that case nothing is printed.
    const auto width = map.headerNumber("width"), height = map.headerNumber("height");
    // Rejecting a width of 0 or less also keeps the row division below from dividing by zero.
    if (!width || !height || *width <= 0)
        return;
    // Only the rows the data holds: a damaged header may claim billions.
    const std::int64_t rows =
        std::min<std::int64_t>(*height, static_cast<std::int64_t>(map.data.size() / 4) / *width);
    for (int y = 0; y < rows; ++y) {
        out << "  row " << y << ':';
        for (int x = 0; x < *width; ++x) {
            const auto tile = TileAt(map, x, y);
            // TileAt gives nullopt outside the map or past the data, and this ends the whole
            // printout at once, mid-row and without a line break.
            if (!tile)
                return;
            out << ' ' << int(tile->terrain) << '/' << int(tile->owner) << '/' << int(tile->flags) << '/'
                << int(tile->extra);
        }
        out << '\n';
    }
}

// The triggers as trees: every record that no other record names as its next or child starts one; a
// record's children are indented under it, its next follows at its own depth.
void PrintTriggerTrees(std::ostream& out, const Section& triggers) {
    // byId maps each id to its record, and a later record with the same id replaces an earlier
    // one. named collects every id used as a next or a child; a missing link adds 0, which is
    // never a record id here because print treats 0 as the end of a chain.
    std::map<std::int64_t, const Record*> byId;
    std::set<std::int64_t> named;
    for (const Record& record : triggers.records)
        if (const auto id = record.number("id")) {
            byId[*id] = &record;
            named.insert(record.number("next").value_or(0));
            named.insert(record.number("child").value_or(0));
        }
    // A record is printed at most once across all chains, so a cycle stops at the first id it
    // repeats.
    std::set<std::int64_t> printed; // a damaged file may link in circles
    constexpr int Deepest = 200;    // and nest deeper than the printer's stack
    // The lambda receives itself as self so that it can recurse, because a lambda cannot name
    // itself.
    const auto print = [&](const auto& self, std::int64_t id, int depth) -> void {
        // A chain that goes past 200 levels is cut with a single line. For example, at depth 201
        // that line is indented by 4 + 2 × 201 = 406 spaces.
        if (depth > Deepest && id != 0) {
            out << std::string(static_cast<size_t>(4 + 2 * depth), ' ') << "(nested deeper than " << Deepest
                << ": not shown)\n";
            return;
        }
        // Follows the next links at one depth. The loop stops at id 0, at an id no record has, or
        // at an id already printed. Each record's children are printed one level deeper before the
        // loop moves on to its next.
        for (; id != 0 && byId.count(id) && printed.insert(id).second;
             id = byId[id]->number("next").value_or(0)) {
            const Record& record = *byId[id];
            out << std::string(static_cast<size_t>(4 + 2 * depth), ' ') << record.kind << ' ' << id
                << ": type " << record.number("type").value_or(0);
            if (record.kind == "condition")
                out << ", repeat " << record.number("repeat").value_or(0);
            out << ", data";
            for (int i = 0; i < 8; ++i)
                out << ' ' << record.number("data " + std::to_string(i)).value_or(0);
            out << '\n';
            self(self, record.number("child").value_or(0), depth + 1);
        }
    };
    bool any = false;
    // Roots are the ids that no record links to, taken in ascending order from std::map. If every
    // record lies on a cycle there is no root, and not even the "chains:" line is printed.
    for (const auto& [id, record] : byId)
        if (!named.count(id)) {
            if (!any)
                out << "  chains:\n";
            any = true;
            print(print, id, 0);
        }
}

} // namespace

void PrintGameFile(std::ostream& out, const GameFile& file) {
    for (const Section& section : file.sections) {
        out << SectionName(section.type) << " section (type " << section.type << ") at byte "
            << section.offset << ": size " << section.size << ", header " << section.header.size()
            << " bytes, data " << section.data.size() << " bytes";
        // Only the level section carries a path list, so its size is shown only there.
        if (section.type == LevelType)
            out << ", path list " << section.paths.size() << " bytes";
        out << '\n';
        if (!section.headerFields.empty()) {
            out << "  header: ";
            PrintFields(out, section.headerFields);
            out << '\n';
        }
        // Map tiles are not stored as records, so the map gets its own row printer.
        if (section.type == MapType)
            PrintMap(out, section);
        for (const Record& record : section.records) {
            out << "  " << record.kind;
            if (record.tag != 0)
                out << " (" << record.tag << ')';
            out << ": ";
            PrintFields(out, record.fields);
            out << '\n';
        }
        // The chains come after the flat list, so every record line appears even when the same
        // record also shows in a tree.
        if (section.type == TriggersType)
            PrintTriggerTrees(out, section);
        for (const std::string& problem : section.problems)
            out << "  problem: " << problem << '\n';
    }
}

// On failure the reason is printed and nothing else; the return value tells the caller which of
// the two happened.
bool DumpGameFile(std::ostream& out, std::string_view bytes) {
    const GameFileResult read = ReadGameFile(bytes);
    if (!read.ok) {
        out << "cannot be read: " << read.error << '\n';
        return false;
    }
    PrintGameFile(out, read.file);
    return true;
}

} // namespace qm::compiler
