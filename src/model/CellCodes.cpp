/*
 * Helpers for cell codes and owner names, plus the small text routines the catalogue reader uses.
 * Owner texts map to letters or side codes through the owner table, and codes map to catalogue
 * keys. LeadingNumber and RoundHalfEven together turn a text value into a rounded integer.
 */
#include "CellCodes.h"

#include "Owners.h"

#include <cctype>
#include <cmath>

namespace qm {

std::string GetSide(const std::string& ownerText) {
    if (const Owner* owner = OwnerByPaletteText(ownerText))
        return std::string(1, owner->letter);
    // Checked only after the owner table's palette texts have failed to match.
    if (ownerText == MapItemsText)
        return std::string(1, NoOwnerLetter);
    return {};
}

std::string ConVertToSide(const std::string& sideWord) {
    const Owner* owner = OwnerByWord(sideWord, true);
    return owner ? std::string(owner->sideCode) : std::string();
}

bool IsCellCode(const std::string& code) {
    // Visible ASCII only, so every code goes into a text map row and comes back unchanged.
    const auto visible = [](char c) { return c > ' ' && c < '\x7f'; };
    // A byte at or above 0x7f fails whether char is signed or not.
    return code.size() == 2 && visible(code[0]) && visible(code[1]);
}

std::string SwapSpaces(std::string& text) {
    for (char& c : text)
        if (c == ' ')
            c = '_';
    // Returns a copy of the changed text.
    return text;
}

void RestoreSpaces(std::string& text) {
    for (char& c : text)
        if (c == '_')
            c = ' ';
}

std::string CatalogueKeyOf(const std::string& code) {
    if (code.empty())
        return code;
    // The test is case-sensitive: "1G" gives "?G" and "OA" stays "OA", but "oA" gives "?A".
    if (code.front() != 'O')
        return std::string("?") + code.back();
    return code;
}

std::string ToUpper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

double LeadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    double sign = 1.0;
    // Only one sign is taken, so "--5" gives 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-')
            sign = -1.0;
        ++i;
    }
    double value = 0.0;
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10.0 + (text[i] - '0');
        digits = true;
        ++i;
    }
    // The fraction needs no leading digits: ".5" gives 0.5, "5." gives 5 and "-.25x" gives -0.25.
    // No exponent is read, so "1e3" gives 1.
    if (i < text.size() && text[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value += (text[i] - '0') * scale;
            scale /= 10.0;
            digits = true;
            ++i;
        }
    }
    // A sign or a point alone, such as "-" or ".", gives 0.
    return digits ? sign * value : 0.0;
}

int RoundHalfEven(double value) {
    // Example: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode rounds half to even
}

} // namespace qm
