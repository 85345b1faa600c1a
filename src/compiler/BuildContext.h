#pragma once
// What the builders of one level share while they build it, and the builders themselves: one for each of
// the game's level files (the triggers file holds nothing a text map gives, so it needs none). They run in
// BuildLevel's order and add to one result, so every problem of the level is told at once.
#include "CompilerData.h"
#include "GameIds.h"
#include "LevelBuilder.h"
#include "textmap/TextMap.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm::compiler {

// "line 12: ", or nothing for line 0 (no line known).
std::string LinePrefix(int line);
// "1 cell", "3 cells".
std::string Counted(int count, const std::string& word);

// A resolved cell code: its block and the tile's terrain and owner bytes. Without a block, `problem` says
// why the code cannot be compiled; it is empty when the installed catalogues cannot give the id (the
// resolver says why, once for the whole level).
struct Block {
    const IdEntry* entry = nullptr;
    std::uint8_t terrain = 0, owner = 0;
    std::string problem;
};

// Where a keeper beyond the level's player count shows up, for one message naming the first line.
struct AbsentKeeper {
    int firstLine = 0;
    int cells = 0, things = 0;
    bool gold = false, heart = false;
    void at(int line) {
        if (line > 0 && (firstLine == 0 || line < firstLine))
            firstLine = line;
    }
    bool seen() const { return cells || things || gold || heart; }
};

// A keeper's heart centre that compiled: the editor cell, the owner letter and the text map's line.
struct HeartAt {
    int x, y;
    char owner;
    int line;
};

class BuildContext {
  public:
    explicit BuildContext(const BuildInput& input)
        : in(input), level(input.map.level), size(input.map.level.grid.MapSize()) {}

    const BuildInput& in;
    const Level& level;
    const int size; // the editor's map size: cells 0..size in each direction
    BuildResult result;
    std::array<AbsentKeeper, MaxPlayers> absent{}; // keepers 1..4 beyond the level's players
    std::map<int, size_t> thingRecords;            // a placed thing's id -> its record in result.level.things

    void error(std::string text) { result.errors.push_back(std::move(text)); }
    void note(std::string text) { result.notes.push_back(std::move(text)); }

    std::uint8_t ownerByte(char letter) const {
        return static_cast<std::uint8_t>(*in.data.ownerByte(letter));
    }
    // A keeper "1".."4" beyond the level's players, or null.
    AbsentKeeper* absentKeeper(char letter);
    // Why an entry the level uses has no id, for the place it is used; nullopt when the installed
    // catalogue cannot be read at all (the resolver says so once for the whole level).
    std::optional<std::string> noIdReason(const IdEntry& entry) const;
    // The block of a cell code, resolved once for the whole level.
    const Block& resolveCode(const std::string& code);
    const std::string& codeAt(int x, int y) const { return level.grid.cell(level.grid.IndexOf(x, y)).Code; }
    int rowLine(int y) const { return in.map.lines.firstMapRow + y; } // of the editor's row y

  private:
    // Cell codes are always two characters (Grid::SetCode takes no other), so a code's two bytes are its
    // slot.
    static size_t SlotOf(const std::string& code) {
        return static_cast<size_t>(static_cast<unsigned char>(code[0])) << 8 |
               static_cast<unsigned char>(code[1]);
    }
    std::vector<std::int16_t> m_slots = std::vector<std::int16_t>(1 << 16, -1); // code bytes -> m_resolved
    std::deque<Block> m_resolved; // a deque: a resolved code's reference stays valid
};

// The map (Map.Kld): a tile for every cell and the frame, bridges marked over lava.
void BuildTiles(BuildContext& c);
// The players (Players.Kld): heroes, neutral and the level's keepers with their gold and cameras; returns
// the heart centres that compiled, for their room things.
std::vector<HeartAt> BuildPlayers(BuildContext& c);
// The things (Things.Kld): the placed things, then (BuildRoomThings) the room things of the hearts and
// portals.
void BuildThings(BuildContext& c);
void BuildRoomThings(BuildContext& c, const std::vector<HeartAt>& hearts);
// The story's things (Things.Kld): action points and hero parties, after the room things.
void BuildStory(BuildContext& c);
// The script (Triggers.Kld), with each chain's start set in the level block, the players and the things.
void BuildScript(BuildContext& c);
// The variables (Variables.Kld): pools, availabilities and the level's own rows.
void BuildVariables(BuildContext& c);
// The level information (.Kwd): title, speed, flags and paths.
void BuildLevelInfo(BuildContext& c);

} // namespace qm::compiler
