/*
 * Reads the block catalogue and answers look-ups on it. SplitFields turns the text into one flat
 * list of fields with the line breaks dropped. LoadColorRefs walks that list as a stream of
 * KEY=value settings: LET, REF, METHOD and the BASE colour numbers set carried-over state, and
 * each PIC commits one entry built from it. find matches keys, and ColorLookup maps a cell code to
 * an index, with CatalogueCount() meaning not found. entryOrEmpty turns that index into the empty
 * entry, which MiniMapColour falls back on.
 */
#include "Catalogue.h"

#include "CellCodes.h"
#include "Owners.h"

#include <algorithm>
#include <map>

namespace qm {

std::vector<std::string> SplitFields(std::istream& in) {
    std::vector<std::string> fields;
    std::string line;
    while (std::getline(in, line)) {
        // A trailing carriage return is dropped, so text with CRLF line ends splits the same as
        // text with LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t i = 0;
        bool lineDone = false;
        // Each pass reads one field; an empty line still gives one empty field, which
        // LoadColorRefs skips.
        while (!lineDone) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            std::string field;
            if (i < line.size() && line[i] == '"') {
                const size_t close = line.find('"', i + 1);
                // An unclosed quote takes the rest of the line, commas included.
                field = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
                i = close == std::string::npos ? line.size() : close + 1;
                // Whatever follows the closing quote up to the next comma belongs to no field.
                const size_t comma = line.find(',', i);
                i = comma == std::string::npos ? line.size() : comma;
            } else {
                const size_t comma = line.find(',', i);
                field = line.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
                i = comma == std::string::npos ? line.size() : comma;
            }
            fields.push_back(field);
            if (i < line.size() && line[i] == ',')
                ++i; // a comma at the end of a line still ends the line's last field
            else
                lineDone = true;
        }
    }
    return fields;
}

namespace {

// A colour component: the leading number, taken as a 16-bit integer rounded half to even, capped at 255.
int ColourComponent(const std::string& value) {
    // Example: "127.5" rounds to 128 and "128.5" to 128, "300" caps at 255, "-4" becomes 0, and
    // text that does not start with a number gives 0.
    const int number = RoundHalfEven(std::clamp(LeadingNumber(value), -32768.0, 32767.0));
    return std::clamp(number, 0, 255);
}

Colour MakeColour(int red, int green, int blue) {
    // Example: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
    return static_cast<Colour>(red + 256 * green + 65536 * blue);
}

} // namespace

void Catalogue::LoadColorRefs(std::istream& in) {
    bool inCreatureSection = false;
    // Once a BASER1 field has been read this stays set for the rest of the file, so every later
    // entry is owner-coloured.
    bool ownerColoursSeen = false;
    bool paint = false;
    // These values and the colour numbers are not reset when an entry is committed, so each entry
    // inherits any setting the file does not repeat.
    std::string let, ref, lastValue;
    std::map<std::string, int> numbers; // current colour numbers by key; a number never given counts 0

    for (const std::string& field : SplitFields(in)) {
        if (field.empty())
            continue;
        std::string key = field;
        const size_t eq = field.find('=');
        // A field without "=" is a bare key and keeps the previous value, so a bare PIC uses the
        // last value read.
        if (eq != std::string::npos) {
            key = field.substr(0, eq);
            lastValue = field.substr(eq + 1);
        }
        const std::string upper = ToUpper(key);
        if (upper == "[CREATURES]") {
            inCreatureSection = true;
        } else if (upper == "[EOC]") {
            inCreatureSection = false;
        } else if (upper == "METHOD") {
            paint = ToUpper(lastValue) == "PAINT";
        } else if (upper == "LET") {
            let = lastValue;
        } else if (upper == "REF") {
            ref = lastValue;
        } else if (upper.rfind("BASE", 0) == 0 && upper.size() >= 5 && upper.size() <= 6 &&
                   std::string("RGB").find(upper[4]) != std::string::npos &&
                   (upper.size() == 5 || OwnerByLetter(upper[5]))) {
            if (upper == "BASER1")
                ownerColoursSeen = true;
            numbers[upper] = ColourComponent(lastValue);
        } else if (upper == "PIC") {
            CatalogueEntry entry;
            entry.Key = let;
            entry.Paintable = paint;
            entry.Ref = ref;
            // Reads without inserting, so a number never given counts 0 and the map is left
            // unchanged.
            auto n = [&](const std::string& name) { return numbers.count(name) ? numbers[name] : 0; };
            if (ownerColoursSeen) {
                entry.OwnerColoured = true;
                for (const Owner& owner : Owners) {
                    const std::string suffix(1, owner.letter);
                    // Each owner's colour is built from the numbers carrying its letter as suffix;
                    // an owner with none of them gets 0, black.
                    entry.OwnerColours[static_cast<size_t>(OwnerIndex(owner))] =
                        MakeColour(n("BASER" + suffix), n("BASEG" + suffix), n("BASEB" + suffix));
                }
            } else {
                // Without owner colours, the unsuffixed numbers give the one base colour.
                entry.BaseColour = MakeColour(n("BASER"), n("BASEG"), n("BASEB"));
            }
            entry.Pic = lastValue;
            m_entries.push_back(entry);
        } else if (inCreatureSection && !key.empty()) {
            m_creatures.push_back(key); // a field such as "=5" names nobody
        }
    }
}

int Catalogue::find(const std::string& key, KeyMatch match) const {
    int found = -1;
    // IgnoreCase and Exact stop at the first match; ExactLast scans to the end and keeps the last.
    // With keys "?A", "?a", "?A", a search for "?A" gives 0, 0 and 2 under the three rules.
    for (int i = 0; i < CatalogueCount(); ++i) {
        const std::string& entryKey = m_entries[static_cast<size_t>(i)].Key;
        if (match == KeyMatch::IgnoreCase ? !EqualsIgnoreCase(entryKey, key) : entryKey != key)
            continue;
        found = i;
        if (match != KeyMatch::ExactLast)
            break;
    }
    return found;
}

int Catalogue::ColorLookup(const std::string& XType) const {
    const int index = find(CatalogueKeyOf(XType));
    // Not found gives CatalogueCount(), one past the end, rather than -1, so the caller can pass
    // it straight to entryOrEmpty.
    return index < 0 ? CatalogueCount() : index;
}

const CatalogueEntry& Catalogue::entryOrEmpty(int index) const {
    if (index < 0 || index >= CatalogueCount())
        return m_empty;
    return m_entries[static_cast<size_t>(index)];
}

Colour Catalogue::MiniMapColour(const std::string& code, Colour previous, bool& found) const {
    const int index = ColorLookup(code);
    // An index past the end means ColorLookup found nothing.
    found = index < CatalogueCount();
    const CatalogueEntry& e = entryOrEmpty(index);
    // The empty entry is not owner-coloured, so an unknown code gives its BaseColour of 0, black.
    if (!e.OwnerColoured)
        return e.BaseColour;
    // The owner letter is the code's first character, upper-cased, so a lower-case owner letter
    // matches too.
    const char letter = code.empty() ? '\0' : ToUpper(code.substr(0, 1))[0];
    if (const Owner* owner = OwnerByLetter(letter))
        return e.OwnerColours[static_cast<size_t>(OwnerIndex(*owner))];
    // A first letter that names no owner keeps the caller's colour.
    return previous;
}

std::string Catalogue::RefOf(const std::string& code) const {
    const int index = ColorLookup(code);
    return index < CatalogueCount() ? m_entries[static_cast<size_t>(index)].Ref : std::string();
}

} // namespace qm
