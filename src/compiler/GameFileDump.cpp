#include "GameFileDump.h"

#include <algorithm>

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

void PrintFields(std::ostream& out, const std::vector<Field>& fields) {
    bool first = true;
    for (const Field& field : fields) {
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
    const auto width = map.headerNumber("width"), height = map.headerNumber("height");
    if (!width || !height || *width <= 0)
        return;
    // Only the rows the data holds: a damaged header may claim billions.
    const std::int64_t rows =
        std::min<std::int64_t>(*height, static_cast<std::int64_t>(map.data.size() / 4) / *width);
    for (int y = 0; y < rows; ++y) {
        out << "  row " << y << ':';
        for (int x = 0; x < *width; ++x) {
            const auto tile = TileAt(map, x, y);
            if (!tile)
                return;
            out << ' ' << int(tile->terrain) << '/' << int(tile->owner) << '/' << int(tile->flags) << '/'
                << int(tile->extra);
        }
        out << '\n';
    }
}

} // namespace

void PrintGameFile(std::ostream& out, const GameFile& file) {
    for (const Section& section : file.sections) {
        out << SectionName(section.type) << " section (type " << section.type << ") at byte "
            << section.offset << ": size " << section.size << ", header " << section.header.size()
            << " bytes, data " << section.data.size() << " bytes";
        if (section.type == LevelType)
            out << ", path list " << section.paths.size() << " bytes";
        out << '\n';
        if (!section.headerFields.empty()) {
            out << "  header: ";
            PrintFields(out, section.headerFields);
            out << '\n';
        }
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
        for (const std::string& problem : section.problems)
            out << "  problem: " << problem << '\n';
    }
}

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
