#pragma once
// The compiler's data files, kept in data/compiler/ so a person with the game can correct them without a
// rebuild: ids.txt (the game's id of every block, room and thing name, owner bytes, the constants of the
// files and the players' records), paths.txt (the level's path list) and variables.txt (the variables
// every level gets).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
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

enum class VariableKind { Pool, Room, Creature, Door, Trap, Spell, Alliance, Misc };

// One line of variables.txt.
//   pool | creature | count; room, creature, door, trap | name | available or unavailable: written once
//   for every keeper, the name an entry of ids.txt; spell | keeper spell id | available or unavailable
//   (the spells' names are not public); alliance | player | player ("keeper": every keeper in turn);
//   misc | variable id | value [| second | third].
struct VariableRow {
    VariableKind kind = VariableKind::Misc;
    int entry = -1;                  // pools and availabilities but spells: the index of its ids.txt entry
    long long number = 0;            // spell id, misc variable id, an alliance's first player
    long long value = 0;             // pool count, misc value, an alliance's second player
    long long second = 0, third = 0; // misc: the record's other two numbers
    bool available = false;          // availabilities: available (3), otherwise forbidden (1; rooms 4)
    bool firstIsKeeper = false, secondIsKeeper = false; // alliances
    int line = 0;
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
    std::map<char, int> owners; // owner byte of the letters that are no player of the game ("O")
    std::map<std::string, long long, std::less<>> settings;
    std::vector<PathEntry> paths;
    std::vector<VariableRow> variables;
    std::vector<PlayerField> playerFields;
    std::set<int> computerKeepers; // keepers 1 to 4 marked computer-played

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
