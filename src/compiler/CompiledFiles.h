#pragma once
// The six level files the map compiler writes, named after a stem: "Send" in the compiler's working folder,
// where the editor runs the compiler, and the level's name once they are installed in the game. The
// compiler, the install and the compiler's stand-in in tests all take the names from here. Standard C++
// only.
#include <array>
#include <string>
#include <string_view>

namespace qm {

inline constexpr std::string_view CompilerStem = "Send";

// In install order.
inline constexpr std::array<std::string_view, 6> CompiledFileSuffixes{
    ".Kwd", "Map.Kld", "Players.Kld", "Things.Kld", "Triggers.Kld", "Variables.Kld"};

inline std::array<std::string, 6> CompiledFileNames(std::string_view stem) {
    std::array<std::string, 6> names;
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = std::string(stem) + std::string(CompiledFileSuffixes[i]);
    return names;
}

} // namespace qm
