#pragma once
// Small text helpers of the compiler: name matching that forgives blanks and letter case, whole files
// read, and the conversions between the command line's UTF-8 and the game's texts. The data files'
// "a | b | c" lines are read with model/DataFields.h.
#include "model/DataFields.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::compiler {

// A whole decimal number (optional sign), or nullopt.
std::optional<long long> WholeNumber(std::string_view text);

// Lower-case letters and digits only: "Fire Fly", "FIREFLY" and "fire_fly" all give "firefly".
std::string NameKey(std::string_view name);

// Every byte of the file, or nullopt when it cannot be opened or read (a folder, say).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// UTF-8 to UTF-16 code units; a byte that is not valid UTF-8 is taken as Latin-1, so nothing is lost.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// UTF-8 to the game's 8-bit text (Latin-1); nullopt when a character has no 8-bit form.
std::optional<std::string> Utf8ToLatin1(std::string_view text);
std::string Latin1ToUtf8(std::string_view text);

} // namespace qm::compiler
