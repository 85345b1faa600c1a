#pragma once
// File names as the core's strings hold them: UTF-8 on every system. Windows names files in UTF-16, and
// std::filesystem::path's own std::string conversions there use the local 8-bit code page, which loses
// (or throws on) every character outside it; so every path made from a string, and every path printed or
// compared as text, goes through these.
#include <filesystem>
#include <string>
#include <string_view>

namespace qm::os {

// The path a UTF-8 name stands for ("C:\\Users\\Zoë\\maps", "/home/zoë/maps"). Invalid UTF-8 on Windows
// becomes U+FFFD, as the system itself converts.
std::filesystem::path PathFromUtf8(std::string_view utf8);

// The path's name in UTF-8, with the system's own separators.
std::string PathToUtf8(const std::filesystem::path& path);

// The entry of `folder` named `name` (UTF-8) in any letter case, as the game's home platform finds it: an
// exact name first, otherwise the first entry in the folder's order. Empty when there is none.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& folder, std::string_view name);

// `relative` ("steamapps/common", either separator) followed below `folder` one part at a time, each
// part in any letter case. Empty when a part is missing.
std::filesystem::path ResolveIgnoringCase(const std::filesystem::path& folder, std::string_view relative);

} // namespace qm::os
