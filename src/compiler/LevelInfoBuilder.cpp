// The level information's builder (the .Kwd file), and the level's path list it carries.
#include "BuildContext.h"

#include "GameFile.h"
#include "Text.h"

namespace qm::compiler {

namespace {

// A text cut to a field of `units` UTF-16 units, keeping a terminating zero and never half a surrogate pair.
std::u16string CutToField(std::u16string text, size_t units) {
    if (text.size() > units - 1) {
        text.resize(units - 1);
        if (text.back() >= 0xD800 && text.back() <= 0xDBFF)
            text.pop_back();
    }
    return text;
}

} // namespace

void BuildLevelInfo(BuildContext& c) {
    const LevelSetupValues& setup = c.level.setup.level;
    BuiltLevel& out = c.result.level;
    out.title = CutToField(c.in.title, level_block::NameUnits);
    out.description = CutToField(Utf8ToUtf16(setup.description), level_block::DescriptionUnits);
    out.author = CutToField(Utf8ToUtf16(setup.author), level_block::AuthorUnits);
    out.information = CutToField(Utf8ToUtf16(setup.information), level_block::InformationUnits);
    out.ticksPerSecond = static_cast<int>(c.in.data.setting("ticks per second"));
    // The setting's other bits, and where the level is listed from its setup.
    constexpr int listed = level_block::SkirmishFlag | level_block::MultiplayerFlag;
    out.flags = (static_cast<int>(c.in.data.setting("level flags")) & ~listed) |
                (setup.skirmish ? level_block::SkirmishFlag : 0) |
                (setup.multiplayer ? level_block::MultiplayerFlag : 0);
    out.paths = c.in.paths;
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
