#pragma once
// A level's six game files as they lie on disk: the .kwd, and the five .kld beside it named after it in any
// letter case. Only read, never written. Standard C++ only.
#include "LevelImport.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace qm::compiler {

struct LevelFileSet {
    bool ok = false;
    std::string failedPath;           // when !ok: the file that is missing or unreadable
    std::string reason;               // when !ok: "is missing" or "cannot be read"
    std::array<std::string, 6> bytes; // in the order of CompiledFileSuffixes
    std::array<std::string, 6> names; // the files' names as found
    LevelFileBytes views() const;
};

// Reads the level whose .kwd is at `level`.
LevelFileSet ReadLevelFileSet(const std::filesystem::path& level);

// What a level list shows without opening the whole level: the title and player count of the .kwd's level
// block and the map size of the map file. nullopt when either file cannot be read that far.
struct LevelSummary {
    std::string title;
    int players = 0;
    int mapSize = 0;
};
std::optional<LevelSummary> SummarizeLevel(const std::filesystem::path& level);

} // namespace qm::compiler
