#pragma once
// Turns a text map the reader accepted into the game's records: tiles, players, things, variables and
// the level information. Everything the game needs an id for is resolved here; whatever cannot be
// compiled is an error naming the text map's line, and nothing is built then.
#include "CompilerData.h"
#include "GameFile.h"
#include "GameIds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {
struct TextMapReadResult;
}

namespace qm::compiler {

struct BuiltPlayer {
    std::int32_t gold = 0;
    std::uint8_t id = 0;
    std::uint16_t cameraX = 0, cameraY = 0;
    std::string name;
    bool computer = false; // played by the computer
    // What the computer player's settings (bytes 8 to 165) hold; every other byte there is 0: the record
    // constants of ids.txt, the starting mana and, for a computer player, its settings.
    std::vector<PlayerField> settings;
    std::uint16_t trigger = 0; // the first node of the player's script chain; 0 for none
};

// A node of the triggers file: its 16 bytes.
struct BuiltTrigger {
    bool condition = true;
    std::string bytes; // 8 data bytes, id, next, child, type, repeat
};

struct BuiltLevel {
    int side = 0;            // the map is side x side tiles: the text map's framed block
    std::vector<Tile> tiles; // row by row
    std::vector<BuiltPlayer> players;
    std::vector<std::pair<std::uint32_t, std::string>> things; // tag and payload
    std::vector<std::string> variables;                        // 16-byte records
    std::vector<BuiltTrigger> triggers;                        // conditions and actions, in id order
    std::uint16_t triggerRoot = 0;                             // the level's script chain; 0 for none
    std::u16string title, description, author, information;    // each cut to its field
    int playerCount = 0;
    int ticksPerSecond = 0;
    int flags = 0;
    std::vector<std::pair<std::uint32_t, std::string>> paths; // type and path (8-bit)
};

struct BuildInput {
    const TextMapReadResult& map;
    const CompilerData& data;
    IdResolver& ids;
    std::vector<std::pair<std::uint32_t, std::string>> paths; // from BuildPathList
    std::u16string title;                                     // the level's name as the game shows it
};

struct BuildResult {
    bool ok = false;
    std::vector<std::string> errors;     // each naming the text map's line where there is one
    std::vector<std::string> dataErrors; // the compiler's data or the installed catalogues cannot give
                                         // what the level needs (each naming its file)
    std::vector<std::string> notes;
    BuiltLevel level;
};

BuildResult BuildLevel(const BuildInput& input);

// The level's path list for the installed name `name` (8-bit), or why the name does not fit it.
std::optional<std::string> BuildPathList(const std::vector<PathEntry>& entries, const std::string& name,
                                         std::vector<std::pair<std::uint32_t, std::string>>& paths);

} // namespace qm::compiler
