/*
 * Finds and reads a level's six game files on disk, or takes only a title, a player count and a
 * map size from two of them. Companion locates each file: the .kwd by its exact path, and each
 * other file by the .kwd's stem plus a suffix from CompiledFileSuffixes, matched in any letter
 * case in the same folder. ReadLevelFileSet reads the files in suffix order and stops at the first
 * one that is missing or unreadable, naming it. SummarizeLevel reads only the .kwd and the map
 * file through ReadGameFile and gives nullopt on any failure.
 */
#include "LevelFileSet.h"

#include "CompiledFiles.h"
#include "GameFile.h"
#include "Text.h"
#include "os/Paths.h"

#include <algorithm>

namespace qm::compiler {

namespace fs = std::filesystem;
using os::FindIgnoringCase;
using os::PathToUtf8;

namespace {

// The file that goes with the .kwd at `level` for suffix `index` (0: the .kwd itself); empty when missing.
fs::path Companion(const fs::path& level, size_t index, std::string& wanted) {
    // A bare file name has an empty parent; "." puts both the reported path and the
    // case-insensitive search in the current folder.
    const fs::path folder = level.parent_path().empty() ? fs::path(".") : level.parent_path();
    if (index == 0) {
        wanted = PathToUtf8(folder / level.filename());
        std::error_code ignored;
        // The error_code form makes a failed check count as missing instead of throwing.
        return fs::exists(level, ignored) ? level : fs::path();
    }
    // The companion's name is the .kwd's stem followed by suffix `index`, looked up in the folder
    // in any letter case.
    const std::string name = PathToUtf8(level.stem()) + std::string(CompiledFileSuffixes[index]);
    wanted = PathToUtf8(folder / os::PathFromUtf8(name));
    return FindIgnoringCase(folder, name);
}

} // namespace

LevelFileBytes LevelFileSet::views() const {
    LevelFileBytes files;
    // One entry per file, in the same suffix order as bytes.
    for (size_t i = 0; i < files.size(); ++i)
        files[i] = bytes[i];
    return files;
}

LevelFileSet ReadLevelFileSet(const fs::path& level) {
    LevelFileSet set;
    for (size_t i = 0; i < set.bytes.size(); ++i) {
        std::string wanted;
        const fs::path found = Companion(level, i, wanted);
        // A file that was not found is never read, so both failures leave `read` empty and reach
        // the same branch.
        std::optional<std::string> read = found.empty() ? std::nullopt : ReadFileBytes(found);
        if (!read) {
            // `wanted` is the path that was looked for, so a missing companion is reported under
            // the name it was expected to have.
            set.failedPath = wanted;
            set.reason = found.empty() ? "is missing" : "cannot be read";
            return set;
        }
        set.bytes[i] = std::move(*read);
        set.names[i] = PathToUtf8(found.filename());
    }
    set.ok = true;
    return set;
}

std::optional<LevelSummary> SummarizeLevel(const fs::path& level) {
    // Reads one of the level's files and finds its section of `type`.
    auto section = [&level](size_t index, std::uint32_t type) -> std::optional<Section> {
        std::string wanted;
        const fs::path found = Companion(level, index, wanted);
        const std::optional<std::string> bytes = found.empty() ? std::nullopt : ReadFileBytes(found);
        if (!bytes)
            return std::nullopt;
        const GameFileResult read = ReadGameFile(*bytes);
        const Section* s = read.ok ? read.file.find(type) : nullptr;
        if (!s || !s->problems.empty())
            return std::nullopt;
        return *s;
    };
    const std::optional<Section> info = section(0, LevelType);
    // The map file is read only once the .kwd has given its level section.
    const std::optional<Section> map = info ? section(1, MapType) : std::nullopt;
    if (!map)
        return std::nullopt;
    // The level block is the first record carrying a "players" number, the same test the importer
    // uses.
    const auto block = std::find_if(info->records.begin(), info->records.end(),
                                    [](const Record& r) { return r.number("players").has_value(); });
    const std::int64_t width = map->headerNumber("width").value_or(0);
    // Width counts the frame, 3 tiles more than the map size: a width of 45 gives a map size of
    // 42, and a width of 3 or less would give 0 or below.
    if (block == info->records.end() || width <= 3)
        return std::nullopt;
    return LevelSummary{block->text("title"), static_cast<int>(*block->number("players")),
                        static_cast<int>(width - 3)};
}

} // namespace qm::compiler
