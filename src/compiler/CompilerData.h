#pragma once
// The compiler's data files, kept in data/compiler/ so a person with the game can correct them without a
// rebuild: ids.txt (the game's id of every block, room and thing name and level value, owner bytes, the
// constants of the files and the players' records), paths.txt (the level's path list) and variables.txt
// (the variables every level gets, and where the level's own go among them).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::compiler {

enum class IdStatus { Known, Inferred, Unknown };
// Blocks take their terrain id (rooms: the room's terrain id), rooms their room id (for the variables).
enum class IdKind { Block, Room, Creature, Door, Trap, Magic };

const char* IdKindName(IdKind kind); // "block", "room", "creature", ...

struct IdEntry {
    IdKind kind = IdKind::Block;
    std::string key;             // a block's catalogue key ("Oa", "?T") or a thing's name ("Imp")
    std::uint32_t catalogue = 0; // section type of the installed catalogue that names it
    std::string catalogueName;
    std::optional<int> fallback; // the id when no installed catalogue gives one; none when unknown
    IdStatus status = IdStatus::Unknown;
    std::string source;
    bool water = false, lava = false, bridge = false; // block traits
    bool global = false; // room trait: the game's global variables give it; a level lists it only forbidden
    int line = 0;        // in ids.txt
};

struct PathEntry {
    std::uint32_t type = 0;
    std::string pattern; // "{name}" stands for the name the level is installed under
};

// One line of variables.txt, the variables every level gets, in the order they are written after the
// level's pools and availabilities:
//   misc | variable id | value [| second | third]   a record of its own
//   alliances                                       the level's alliances go here
//   level values                                    the level's values (its setup) go here
struct VariableRow {
    enum class Kind { Misc, Alliances, LevelValues };
    Kind kind = Kind::Misc;
    std::uint32_t id = 0;                          // misc: the variable id
    std::int32_t value = 0, second = 0, third = 0; // misc: the record's three numbers
    int line = 0;
};

// A level value of the setup (its LevelValueInfos() name) and the game variable that holds it.
struct LevelValueId {
    std::uint32_t id = 0;
    int line = 0; // in ids.txt
};

// A constant of every player record: `width` bytes (1, 2 or 4) at `offset` of the computer player's
// settings (bytes 8 to 165).
struct PlayerField {
    size_t offset = 0;
    int width = 4;
    long long value = 0;
};

struct CompilerData {
    std::vector<IdEntry> ids;
    std::map<std::string, long long, std::less<>> settings;
    std::vector<PathEntry> paths;
    std::vector<VariableRow> variables;
    std::vector<PlayerField> playerFields;
    // The game variable of each level value, by its name as LevelValueInfos() spells it.
    std::map<std::string, LevelValueId, std::less<>> levelValueIds;

    // Block keys and thing names match without regard to letter case, as the editor's catalogue does.
    const IdEntry* block(std::string_view key) const;
    const IdEntry* thing(IdKind kind, std::string_view name) const;
    // A setting that loading made sure exists.
    long long setting(std::string_view name) const;
    // The owner byte of a cell code's owner letter (either case), from the owner table (model/Owners.h);
    // nullopt for a letter it does not know.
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
