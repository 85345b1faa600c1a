#pragma once
// Conversions between the ways owners are named (their table is Owners.h) and the cell-code helpers.
#include <string>
#include <string_view>

namespace qm {

// The owner letter of an owner list text (the owner table's palette texts, or "Map Items" for 'O'); empty
// when the text is none of those.
std::string GetSide(const std::string& ownerText);

// An owner word of the owner table (any letter case) to its side code; anything else gives "".
std::string ConVertToSide(const std::string& sideWord);

// A cell code is exactly two visible ASCII characters (no blank): owner letter, block letter.
bool IsCellCode(const std::string& code);

// Replaces every blank by an underscore, in the caller's string too; returns the result.
std::string SwapSpaces(std::string& text);
// Replaces every underscore by a blank, in place.
void RestoreSpaces(std::string& text);

// Catalogue key of a cell code: the code itself when it starts with "O" (a block without owner),
// otherwise "?" followed by the code's last character.
std::string CatalogueKeyOf(const std::string& code);

// ASCII case helpers used by the case-insensitive lookups.
std::string ToUpper(std::string text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The number at the start of `text` (leading blanks skipped, optional sign, digits, optional fraction);
// 0 when it does not begin with a number.
double LeadingNumber(const std::string& text);
// Rounds half to even, as the level's 16-bit conversions do.
int RoundHalfEven(double value);

} // namespace qm
