// The level information's builder (the .Kwd file), and the level's path list it carries.
#include "BuildContext.h"

#include "GameFile.h"
#include "Text.h"

namespace qm::compiler {

void BuildLevelInfo(BuildContext& c) {
    std::u16string title = c.in.title;
    // Cut to the field, keeping a terminating zero and never half a surrogate pair.
    if (title.size() > level_block::NameUnits - 1) {
        title.resize(level_block::NameUnits - 1);
        if (title.back() >= 0xD800 && title.back() <= 0xDBFF)
            title.pop_back();
    }
    c.result.level.title = title;
    c.result.level.ticksPerSecond = static_cast<int>(c.in.data.setting("ticks per second"));
    c.result.level.flags = static_cast<int>(c.in.data.setting("level flags"));
    c.result.level.paths = c.in.paths;
}

std::optional<std::string> BuildPathList(const std::vector<PathEntry>& entries, const std::string& name,
                                         std::vector<std::pair<std::uint32_t, std::string>>& paths) {
    for (const PathEntry& entry : entries) {
        std::string path = entry.pattern;
        for (size_t at = path.find("{name}"); at != std::string::npos;
             at = path.find("{name}", at + name.size()))
            path.replace(at, 6, name);
        if (path.size() > 63)
            return "the name \"" + Latin1ToUtf8(name) + "\" is too long for the level's path list: \"" +
                   Latin1ToUtf8(path) + "\" has " + std::to_string(path.size()) +
                   " characters, the field holds 63";
        paths.emplace_back(entry.type, path);
    }
    return std::nullopt;
}

} // namespace qm::compiler
