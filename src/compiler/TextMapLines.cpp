/*
 * Finds the 1-based line numbers of a text map's things, heart centres and gold lines. Fields
 * splits the bytes into lines as the reader does. IndexTextMapLines skips the header and grid,
 * then counts the entries after each THINGS, CREATURES, DOORS or TRAPS heading. After
 * HEARTS_AND_GOLD it matches KPRn_HEART_CENTER and GOLDn lines.
 */
#include "TextMapLines.h"

#include "model/CellCodes.h"

#include <algorithm>
#include <string_view>

namespace qm::compiler {

namespace {

// The reader's fields: one line, its line end and leading blanks dropped.
std::vector<std::string_view> Fields(const std::string& bytes) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (at < bytes.size()) {
        // A final newline adds no empty line, because the loop ends once at reaches the end.
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        std::string_view line(bytes.data() + at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        fields.push_back(line);
    }
    return fields;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

TextMapLines IndexTextMapLines(const std::string& bytes, int mapSize) {
    TextMapLines lines;
    const std::vector<std::string_view> fields = Fields(bytes);
    // Lines 1 to 7 are the header, 8 the top border, then the grid rows (line numbers are 1-based).
    size_t next = static_cast<size_t>(8 + mapSize + 1);
    bool closing = false;
    while (next < fields.size()) {
        const std::string upper = ToUpper(std::string(fields[next]));
        ++next;
        if (upper == "THINGS" || upper == "CREATURES" || upper == "DOORS" || upper == "TRAPS") {
            if (next >= fields.size())
                break;
            // The count is clamped to the int16 range and rounded half to even: "2.5" gives 2
            // entries, and a negative count gives none.
            const double count = std::clamp(LeadingNumber(std::string(fields[next])), -32768.0, 32767.0);
            ++next;
            for (int i = 0; i < RoundHalfEven(count) && next < fields.size(); ++i)
                lines.things.push_back(static_cast<int>(++next));
        } else if (upper == "HEARTS_AND_GOLD") {
            closing = true;
        } else if (closing) {
            // next already points past this line, so it is the line's 1-based number.
            const std::string_view field = fields[next - 1];
            for (size_t n = 0; n < 4; ++n) {
                const std::string heart = "KPR" + std::to_string(n + 1) + "_HEART_CENTER";
                const std::string gold = "GOLD" + std::to_string(n + 1);
                if (StartsWith(field, heart)) {
                    lines.hearts[n] = static_cast<int>(next);
                    break;
                }
                // GOLD1 must stand alone or be followed by a blank, so GOLD10 is not taken as
                // GOLD1. Heart lines match by prefix alone.
                if (field == gold || StartsWith(field, gold + ' ')) {
                    lines.gold[n] = static_cast<int>(next);
                    break;
                }
            }
        }
    }
    return lines;
}

} // namespace qm::compiler
