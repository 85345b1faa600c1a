#include "CellCodes.h"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace qm {

std::string GetSide(const std::string& ownerText)
{
    static const std::array<std::pair<const char*, const char*>, 7> table{{
        {"Player 1 Owned", "1"},
        {"Player 2 Owned", "2"},
        {"Player 3 Owned", "3"},
        {"Player 4 Owned", "4"},
        {"Hero Owned", "H"},
        {"Claimable", "N"},
        {"Map Items", "O"},
    }};
    for (const auto& [text, letter] : table)
        if (ownerText == text)
            return letter;
    return {};
}

std::string ConVertToSide(const std::string& sideWord)
{
    static const std::array<std::pair<const char*, const char*>, 6> table{{
        {"PLAYER1", "P1"},
        {"PLAYER2", "P2"},
        {"PLAYER3", "P3"},
        {"PLAYER4", "P4"},
        {"HERO", "PH"},
        {"NEUTRAL", "PN"},
    }};
    const std::string upper = ToUpper(sideWord);
    for (const auto& [word, code] : table)
        if (upper == word)
            return code;
    return {};
}

std::string SwapSpaces(std::string& text)
{
    for (char& c : text)
        if (c == ' ')
            c = '_';
    return text;
}

void RestoreSpaces(std::string& text)
{
    for (char& c : text)
        if (c == '_')
            c = ' ';
}

std::string CatalogueKeyOf(const std::string& code)
{
    if (code.empty())
        return code;
    if (code.front() != 'O')
        return std::string("?") + code.back();
    return code;
}

std::string ToUpper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

double LeadingNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    double sign = 1.0;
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
    return digits ? sign * value : 0.0;
}

int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode rounds half to even
}

} // namespace qm
