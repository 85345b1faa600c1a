#pragma once
// The compiler's data files, kept in data/compiler/ so a person with the game can correct them without a
// rebuild: ids.txt (the game's id of every block and thing name, owner bytes and the inferred constants),
// paths.txt (the level's path list) and variables.txt (the variables every level gets).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::compiler {

enum class IdStatus { Known, Inferred, Unknown };
enum class IdKind { Block, Creature, Door, Trap, Magic };

const char* IdKindName(IdKind kind); // "block", "creature", ...

struct IdEntry {
    IdKind kind = IdKind::Block;
    std::string key;             // a block's catalogue key ("Oa", "?T") or a thing's name ("Imp")
    std::uint32_t catalogue = 0; // section type of the installed catalogue that names it
    std::string catalogueName;
    std::optional<int> fallback; // the id when no installed catalogue gives one; none when unknown
    IdStatus status = IdStatus::Unknown;
    std::string source;
    bool water = false, lava = false, bridge = false; // block traits
    int line = 0;                                     // in ids.txt
};

struct PathEntry {
    std::uint32_t type = 0;
    std::string pattern; // "{name}" stands for the name the level is installed under
};

// One line of variables.txt. `kind`: pool, room, creature, trap, door, spell, alliance or misc.
// A value of "keeper" (first or second) stands for each keeper's player id in turn.
struct VariableRow {
    std::string kind;
    long long first = 0, second = 0;
    bool firstIsKeeper = false, secondIsKeeper = false;
    bool perKeeper = false; // pools and availabilities: written once for every keeper
    int line = 0;
};

struct CompilerData {
    std::vector<IdEntry> ids;
    std::map<char, int> owners; // owner byte of the letters that are no player of the game ("O")
    std::map<std::string, long long, std::less<>> settings;
    std::vector<PathEntry> paths;
    std::vector<VariableRow> variables;

    // Block keys and thing names match without regard to letter case, as the editor's catalogue does.
    const IdEntry* block(std::string_view key) const;
    const IdEntry* thing(IdKind kind, std::string_view name) const;
    // A setting that loading made sure exists.
    long long setting(std::string_view name) const;
    // The owner byte of a cell code's owner letter (either case): a player's id from the owner table
    // (model/Owners.h), otherwise what ids.txt gives; nullopt for a letter neither knows.
    std::optional<int> ownerByte(char letter) const;
};

struct CompilerDataResult {
    bool ok = false;
    std::string error; // names the file and line
    CompilerData data;
};

// Reads the three files from `folder`.
CompilerDataResult LoadCompilerData(const std::filesystem::path& folder);
// The same from the files' texts.
CompilerDataResult ParseCompilerData(const std::string& ids, const std::string& paths,
                                     const std::string& variables);

// The settings ids.txt must give.
extern const std::vector<std::string> RequiredSettings;

} // namespace qm::compiler
