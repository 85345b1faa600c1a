#include "LevelBuilder.h"

#include "ByteWriter.h"
#include "Text.h"
#include "model/CellCodes.h"
#include "model/Footprint.h"
#include "model/LevelCheck.h"
#include "model/Owners.h"
#include "textmap/TextMap.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <map>
#include <optional>

namespace qm::compiler {

namespace {

std::string LinePrefix(int line) {
    return line > 0 ? "line " + std::to_string(line) + ": " : std::string();
}

// "1 cell", "3 cells".
std::string Counted(int count, const std::string& word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// A resolved cell code: its block and the tile's terrain and owner bytes. Without a block, `problem` says
// why the code cannot be compiled; it is empty when the installed catalogues cannot give the id (the
// resolver says why, once for the whole level).
struct Block {
    const IdEntry* entry = nullptr;
    std::uint8_t terrain = 0, owner = 0;
    std::string problem;
};

// A cell of the editor's grid with its text map line, for messages.
struct CellAt {
    int x, y, line;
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

class Builder {
  public:
    explicit Builder(const BuildInput& input)
        : m_in(input), m_level(input.map.level), m_size(m_level.grid.MapSize()) {}

    BuildResult run() {
        m_result.level.side = m_size + 3;
        m_result.level.playerCount = m_level.settings.PlayerCount;
        buildTiles();
        buildPlayers();
        buildThings();
        reportAbsentKeepers();
        // Room things follow the placed things: hearts in player order, then portals. They stand on
        // tiles that compiled.
        if (m_result.errors.empty()) {
            for (const auto& [x, y, owner, line] : m_hearts)
                addRoom(x, y, HeartLetter, owner, line);
            buildPortals();
        }
        buildVariables();
        buildLevelInfo();
        for (const std::string& note : m_in.ids.notes())
            m_result.notes.push_back(note);
        for (const std::string& error : m_in.ids.errors())
            m_result.dataErrors.push_back(error);
        m_result.ok = m_result.errors.empty() && m_result.dataErrors.empty();
        if (!m_result.ok)
            m_result.level = {};
        return std::move(m_result);
    }

  private:
    void error(std::string text) { m_result.errors.push_back(std::move(text)); }
    void note(std::string text) { m_result.notes.push_back(std::move(text)); }

    std::uint8_t ownerByte(char letter) const {
        return static_cast<std::uint8_t>(*m_in.data.ownerByte(letter));
    }
    // A keeper "1".."4" beyond the level's players, or null.
    AbsentKeeper* absentKeeper(char letter) {
        const Owner* owner = OwnerByLetter(letter);
        if (!owner || owner->player <= m_level.settings.PlayerCount)
            return nullptr;
        return &m_absent[static_cast<size_t>(owner->player - 1)];
    }
    // Why an entry the level uses has no id, for the place it is used; nullopt when the installed
    // catalogue cannot be read at all (the resolver says so once for the whole level).
    std::optional<std::string> noIdReason(const IdEntry& entry) const {
        const std::string file = CatalogueFileName(entry.catalogue);
        if (!m_in.ids.usesGame())
            return "has no game id: ids.txt line " + std::to_string(entry.line) + " marks it unknown (" +
                   entry.source + ") and only an installed " + file + " can give it (--game)";
        if (m_in.ids.readable(entry.catalogue))
            return "has no game id: the installed " + file + " names no \"" + entry.catalogueName + "\"";
        return std::nullopt;
    }

    const Block& resolveCode(const std::string& code);
    // Cell codes are always two characters (Grid::SetCode takes no other), so a code's two bytes are its
    // slot.
    static size_t SlotOf(const std::string& code) {
        return static_cast<size_t>(static_cast<unsigned char>(code[0])) << 8 |
               static_cast<unsigned char>(code[1]);
    }
    const std::string& codeAt(int x, int y) const {
        return m_level.grid.cell(m_level.grid.IndexOf(x, y)).Code;
    }
    int rowLine(int y) const { return m_in.map.lines.firstMapRow + y; } // of the editor's row y
    void buildTiles();
    void markBridges();
    void buildPlayers();
    void buildThings();
    void reportAbsentKeepers();
    void buildPortals();
    void buildVariables();
    void buildLevelInfo();
    void addRoom(int x, int y, char blockLetter, char ownerLetter, int line);

    const BuildInput& m_in;
    const Level& m_level;
    const int m_size;
    BuildResult m_result;
    std::vector<std::int16_t> m_slots = std::vector<std::int16_t>(1 << 16, -1); // code bytes -> m_resolved
    std::deque<Block> m_resolved; // a deque: a resolved code's reference stays valid
    std::array<AbsentKeeper, 4> m_absent{};
    struct Heart {
        int x, y;
        char owner;
        int line;
    };
    std::vector<Heart> m_hearts;
};

// Every cell asks: each code is resolved once, and then found by its bytes without a search. The
// editor's catalogue decides what a code means: an "O" code is a block nobody owns, listed under the whole
// code; any other is an owner letter and a block listed under "?" and its letter. Nothing else is taken
// for it, so a code the editor calls unknown is never compiled as some other block.
const Block& Builder::resolveCode(const std::string& code) {
    const size_t slot = SlotOf(code);
    if (m_slots[slot] >= 0)
        return m_resolved[static_cast<size_t>(m_slots[slot])];
    Block block;
    const char ownerLetter = code[0], letter = code[1];
    const std::string key = CatalogueKeyOf(code);
    const IdEntry* entry = m_in.data.block(key);
    const Owner* owner = OwnerByLetter(ownerLetter);
    if (!entry) {
        const IdEntry* owned = m_in.data.block(std::string("?") + letter);
        const IdEntry* unowned = m_in.data.block(std::string(1, NoOwnerLetter) + letter);
        if (ownerLetter == NoOwnerLetter && owned)
            block.problem = "is a " + owned->catalogueName +
                            " without owner, which the game does not have: its owner is 1 to 4, H or N";
        else if (owner && unowned)
            block.problem = "gives " + unowned->catalogueName +
                            " an owner, which it cannot have: its code is \"" + unowned->key + "\"";
        else
            block.problem = "names no block of the editor's catalogue";
    } else if (ownerLetter != NoOwnerLetter && !owner) {
        block.problem = "has the owner letter \"" + std::string(1, ownerLetter) +
                        "\": " + entry->catalogueName + " takes the owners 1 to 4, H and N";
    } else if (const std::optional<int> id = m_in.ids.resolve(*entry)) {
        block.entry = entry;
        block.terrain = static_cast<std::uint8_t>(*id);
        block.owner = owner ? static_cast<std::uint8_t>(owner->gamePlayerId) : ownerByte(NoOwnerLetter);
    } else if (const auto why = noIdReason(*entry)) {
        block.problem = "(" + entry->catalogueName + ") " + *why;
    }
    m_slots[slot] = static_cast<std::int16_t>(m_resolved.size());
    m_resolved.push_back(std::move(block));
    return m_resolved.back();
}

void Builder::buildTiles() {
    const int side = m_size + 3;
    const int cells = m_size + 1;
    const auto third = static_cast<std::uint8_t>(m_in.data.setting("tile third byte"));
    m_result.level.tiles.assign(static_cast<size_t>(side) * static_cast<size_t>(side), Tile{});
    // The frame of the text map's block is always "Oa": the reader keeps only the grid inside it.
    const Block frame = resolveCode("Oa");
    if (frame.entry) {
        for (int gy = 0; gy < side; ++gy)
            for (int gx = 0; gx < side; ++gx)
                m_result.level.tiles[static_cast<size_t>(gy * side + gx)] = {frame.terrain, frame.owner,
                                                                             third, 0};
    } else if (!frame.problem.empty()) {
        error(LinePrefix(m_in.map.lines.firstMapRow - 1) + "the map's frame \"Oa\" " + frame.problem);
    }
    // A code that cannot be compiled is told once, with its first cells and how many there are.
    struct Refused {
        std::string code;
        int count = 0;
        std::vector<CellAt> first;
    };
    std::vector<Refused> refused;
    std::map<std::string, size_t> refusedAt;
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            const std::string& code = codeAt(x, y);
            const Block& block = resolveCode(code);
            if (AbsentKeeper* absent = absentKeeper(code[0])) {
                ++absent->cells;
                absent->at(rowLine(y));
            }
            if (block.entry) {
                m_result.level.tiles[static_cast<size_t>((y + 1) * side + x + 1)] = {block.terrain,
                                                                                     block.owner, third, 0};
                continue;
            }
            if (block.problem.empty())
                continue;
            const auto [at, added] = refusedAt.emplace(code, refused.size());
            if (added)
                refused.push_back({code, 0, {}});
            Refused& r = refused[at->second];
            ++r.count;
            if (r.first.size() < 3)
                r.first.push_back({x, y, rowLine(y)});
        }
    for (const Refused& r : refused) {
        std::string cellsText;
        for (const CellAt& c : r.first)
            cellsText += (cellsText.empty() ? "" : "; ") + std::string("column ") + std::to_string(c.x) +
                         ", row " + std::to_string(c.y) + " on line " + std::to_string(c.line);
        error(LinePrefix(r.first.front().line) + "the cell code \"" + r.code + "\" " +
              resolveCode(r.code).problem + " (" + Counted(r.count, "cell") +
              (r.count > static_cast<int>(r.first.size()) ? "; the first: " : ": ") + cellsText + ")");
    }
    if (m_result.errors.empty())
        markBridges();
}

// A bridge lies over what its tiles touch: each 4-connected run of bridge tiles that touches more lava
// than water is a bridge over lava.
void Builder::markBridges() {
    const int side = m_size + 3;
    const auto entryAt = [&](int gx, int gy) -> const IdEntry* {
        if (gx <= 0 || gy <= 0 || gx > m_size + 1 || gy > m_size + 1)
            return nullptr;
        return resolveCode(codeAt(gx - 1, gy - 1)).entry; // resolved by buildTiles
    };
    const auto lavaByte = static_cast<std::uint8_t>(m_in.data.setting("bridge on lava third byte"));
    std::vector<bool> seen(static_cast<size_t>(side * side), false);
    for (int start = 0; start < side * side; ++start) {
        const IdEntry* first = entryAt(start % side, start / side);
        if (seen[static_cast<size_t>(start)] || !first || !first->bridge)
            continue;
        std::vector<int> run{start}, stack{start};
        seen[static_cast<size_t>(start)] = true;
        int lava = 0, water = 0;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % side, y = at / side;
            for (const auto& [dx, dy] :
                 {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const IdEntry* next = entryAt(x + dx, y + dy);
                if (!next)
                    continue;
                lava += next->lava ? 1 : 0;
                water += next->water ? 1 : 0;
                const int index = (y + dy) * side + x + dx;
                if (next->bridge && !seen[static_cast<size_t>(index)]) {
                    seen[static_cast<size_t>(index)] = true;
                    run.push_back(index);
                    stack.push_back(index);
                }
            }
        }
        if (lava > water)
            for (const int index : run)
                m_result.level.tiles[static_cast<size_t>(index)].flags = lavaByte;
    }
}

void Builder::buildPlayers() {
    const int players = m_level.settings.PlayerCount;
    const auto middle = static_cast<std::uint16_t>((m_size + 3) / 2);
    m_result.level.playerFields = m_in.data.playerFields;
    m_result.level.players.push_back({0, ownerByte(HeroOwner.letter), middle, middle, "Heroes"});
    m_result.level.players.push_back({0, ownerByte(NeutralOwner.letter), middle, middle, "Neutral"});
    const IdEntry* heart = m_in.data.block(std::string("?") + HeartLetter);
    for (int n = 1; n <= MaxPlayers; ++n) {
        const size_t slot = static_cast<size_t>(n - 1);
        const char letter = OwnerOfPlayer(n)->letter;
        const std::string& gold = m_level.settings.StartingGold[slot];
        const std::string& centre = m_level.hearts.HeartCentre[slot];
        const int goldLine = m_in.map.lines.gold[slot], heartLine = m_in.map.lines.hearts[slot];
        if (n > players) {
            // The writer leaves these lines out; a hand-edited map may still hold them.
            AbsentKeeper& absent = m_absent[slot];
            absent.gold = goldLine > 0;
            absent.heart = heartLine > 0 && !centre.empty();
            if (absent.gold)
                absent.at(goldLine);
            if (absent.heart)
                absent.at(heartLine);
            continue;
        }
        BuiltPlayer player{0,
                           ownerByte(letter),
                           middle,
                           middle,
                           "Keeper " + std::to_string(n),
                           m_in.data.computerKeepers.count(n) != 0};
        // The gold is a whole number, as the level options window and the level check demand; nothing
        // else is taken for one. It is held at the field's largest instead of wrapping.
        if (!IsGoldNumber(gold)) {
            error(LinePrefix(goldLine) + "the starting gold \"" + gold + "\" of player " + std::to_string(n) +
                  " is not a whole number (Level Options)");
        } else {
            const double value = LeadingNumber(gold);
            constexpr double largest = std::numeric_limits<std::int32_t>::max();
            if (value > largest)
                note(LinePrefix(goldLine) + "the starting gold " + gold + " of player " + std::to_string(n) +
                     " is more than the game's field holds: written as 2147483647");
            player.gold = static_cast<std::int32_t>(std::min(value, largest));
        }

        if (centre.empty()) {
            note(LinePrefix(heartLine) + "keeper " + std::to_string(n) +
                 " has no heart: its camera starts in the middle of the map");
        } else {
            const size_t blank = centre.find(' ');
            const double x = LeadingNumber(centre);
            const double y = blank == std::string::npos ? -1.0 : LeadingNumber(centre.substr(blank));
            if (blank == std::string::npos || x < 0 || y < 0 || x > m_size || y > m_size || x != int(x) ||
                y != int(y)) {
                error(LinePrefix(heartLine) + "the heart centre \"" + centre + "\" of keeper " +
                      std::to_string(n) + " is not a cell of the map (0 to " + std::to_string(m_size) + ")");
            } else if (const std::string& code = codeAt(int(x), int(y));
                       resolveCode(code).entry != heart || code[0] != letter) {
                // The heart room thing and the camera go to the centre: on anything but this keeper's
                // heart they would land on some other block.
                const Block& there = resolveCode(code);
                error(LinePrefix(heartLine) + "the heart centre \"" + centre + "\" of keeper " +
                      std::to_string(n) + " lies on \"" + code + "\"" +
                      (there.entry ? " (" + there.entry->catalogueName + ")" : std::string()) +
                      ", not on that keeper's Dungeon Heart: place the heart again");
            } else {
                player.cameraX = static_cast<std::uint16_t>(x + 1);
                player.cameraY = static_cast<std::uint16_t>(y + 1);
                m_hearts.push_back({int(x), int(y), letter, heartLine});
            }
        }
        m_result.level.players.push_back(player);
    }
}

// A room thing: a heart or portal at the editor cell (x, y), owned by `ownerLetter`.
void Builder::addRoom(int x, int y, char blockLetter, char ownerLetter, int line) {
    const IdEntry* entry = m_in.data.block(std::string("?") + blockLetter);
    const std::optional<int> id = entry ? m_in.ids.resolve(*entry) : std::nullopt;
    if (!id) {
        if (noIdReason(*entry))
            error(LinePrefix(line) + "the block \"?" + blockLetter + "\" has no game id for its room thing");
        return;
    }
    ByteWriter out;
    out.i32(x + 1);
    out.i32(y + 1);
    out.zeros(4 + 2);
    out.u8(0); // direction: north
    out.u8(0);
    out.u16(static_cast<std::uint16_t>(m_in.data.setting("room health")));
    out.u8(static_cast<std::uint8_t>(*id));
    out.u8(ownerByte(ownerLetter));
    m_result.level.things.emplace_back(RoomThing, out.take());
}

void Builder::buildThings() {
    const auto health = static_cast<std::int32_t>(m_in.data.setting("creature health"));
    int index = 0;
    for (const Thing& thing : m_level.things.all()) {
        const size_t slot = static_cast<size_t>(index++);
        const int line = slot < m_in.map.lines.things.size() ? m_in.map.lines.things[slot] : 0;
        static constexpr IdKind kinds[] = {IdKind::Creature, IdKind::Door, IdKind::Trap, IdKind::Magic};
        const IdKind kind = kinds[std::min<size_t>(thing.Type, 3)];
        const IdEntry* entry = m_in.data.thing(kind, thing.RefName);
        if (!entry) {
            error(LinePrefix(line) + "the " + IdKindName(kind) + " \"" + thing.RefName +
                  "\" is in no line of ids.txt");
            continue;
        }
        const std::optional<int> id = m_in.ids.resolve(*entry);
        if (!id) {
            if (const auto why = noIdReason(*entry))
                error(LinePrefix(line) + "the " + IdKindName(kind) + " \"" + thing.RefName + "\" " + *why);
            continue;
        }
        const Owner* known = OwnerByWord(thing.Owner, true); // as the text map writer names sides
        if (kind != IdKind::Magic && !known) {
            error(LinePrefix(line) + "the " + IdKindName(kind) + " \"" + thing.RefName +
                  "\" has no owner the game knows (\"" + thing.Owner + "\"; P1 to P4, PH or PN)");
            continue;
        }
        if (AbsentKeeper* absent = kind == IdKind::Magic ? nullptr : absentKeeper(known->letter)) {
            ++absent->things;
            absent->at(line);
        }
        const char owner = known ? known->letter : NoOwnerLetter;
        if (kind == IdKind::Creature && (thing.Level < 1 || thing.Level > 255)) {
            error(LinePrefix(line) + "the creature level " + std::to_string(thing.Level) +
                  " does not fit its field (1 to 255)");
            continue;
        }
        ByteWriter out;
        out.i32(thing.X + 1);
        out.i32(thing.Y + 1);
        std::uint32_t tag = 0;
        const auto creatureStart = [&] {
            out.i32(0); // z
            out.u16(0); // gold held
            out.u8(static_cast<std::uint8_t>(thing.Level));
            out.u8(0); // flags
        };
        switch (kind) {
        case IdKind::Creature:
            creatureStart();
            if (owner == HeroOwner.letter) {
                tag = HeroCreatureThing;
                out.i32(0); // objective action point
                out.i32(health);
                out.u16(0); // trigger
                out.u8(0);  // objective player
                out.u8(0);  // objective
                out.u8(static_cast<std::uint8_t>(*id));
                out.zeros(2);
                out.u8(0); // second flags
            } else if (owner == NeutralOwner.letter) {
                tag = NeutralCreatureThing;
                out.i32(health);
                out.u16(0);
                out.u8(static_cast<std::uint8_t>(*id));
                out.u8(0);
            } else {
                tag = KeeperCreatureThing;
                out.i32(health);
                out.i32(0); // objective action point
                out.u16(0);
                out.u8(static_cast<std::uint8_t>(*id));
                out.u8(ownerByte(owner));
            }
            break;
        case IdKind::Door:
            tag = DoorThing;
            out.i32(0);
            out.u16(0);
            out.u8(static_cast<std::uint8_t>(*id));
            out.u8(ownerByte(owner));
            out.u8(thing.Locked ? static_cast<std::uint8_t>(m_in.data.setting("door locked flag")) : 0);
            out.zeros(3);
            break;
        case IdKind::Trap:
            tag = TrapThing;
            out.i32(0);
            out.u8(static_cast<std::uint8_t>(m_in.data.setting("trap shots")));
            out.u8(static_cast<std::uint8_t>(*id));
            out.u8(ownerByte(owner));
            out.u8(0);
            break;
        case IdKind::Magic:
        case IdKind::Block: // things are never blocks or rooms
        case IdKind::Room:
            tag = ObjectThing;
            out.zeros(4);
            out.i32(0); // keeper spell
            out.i32(0); // gold
            out.u16(0);
            out.u8(static_cast<std::uint8_t>(*id));
            out.u8(static_cast<std::uint8_t>(m_in.data.setting("magic item owner")));
            break;
        }
        m_result.level.things.emplace_back(tag, out.take());
    }
}

// One portal room thing at the centre of each whole portal footprint (3 x 3 cells of one code), taken row by
// row from the top left; portal cells outside such blocks get none.
void Builder::buildPortals() {
    const int cells = m_size + 1;
    std::vector<bool> used(static_cast<size_t>(cells * cells), false);
    const IdEntry* portal = m_in.data.block(std::string("?") + PortalLetter);
    for (int y = 0; y + PortalSide <= cells; ++y)
        for (int x = 0; x + PortalSide <= cells; ++x) {
            const std::string& code = codeAt(x, y);
            if (resolveCode(code).entry != portal || used[static_cast<size_t>(y * cells + x)])
                continue;
            bool whole = true;
            for (int dy = 0; dy < PortalSide && whole; ++dy)
                for (int dx = 0; dx < PortalSide && whole; ++dx)
                    whole = codeAt(x + dx, y + dy) == code &&
                            !used[static_cast<size_t>((y + dy) * cells + x + dx)];
            if (!whole)
                continue;
            for (int dy = 0; dy < PortalSide; ++dy)
                for (int dx = 0; dx < PortalSide; ++dx)
                    used[static_cast<size_t>((y + dy) * cells + x + dx)] = true;
            addRoom(x + PortalSide / 2, y + PortalSide / 2, PortalLetter, code[0],
                    rowLine(y + PortalSide / 2));
        }
}

// Keepers beyond the level's player count get no player record, and a reader of the game's files then
// gives them no controller: their tiles, things, gold or heart are an error, once for each keeper.
void Builder::reportAbsentKeepers() {
    const int players = m_level.settings.PlayerCount;
    for (int n = players + 1; n <= MaxPlayers; ++n) {
        const AbsentKeeper& a = m_absent[static_cast<size_t>(n - 1)];
        if (!a.seen())
            continue;
        std::vector<std::string> what;
        if (a.cells)
            what.push_back(Counted(a.cells, "cell"));
        if (a.things)
            what.push_back(Counted(a.things, "thing"));
        if (a.gold)
            what.push_back("a starting gold line");
        if (a.heart)
            what.push_back("a heart centre line");
        std::string list;
        for (size_t i = 0; i < what.size(); ++i)
            list += (i == 0 ? "" : i + 1 == what.size() ? " and " : ", ") + what[i];
        error(LinePrefix(a.firstLine) + "player " + std::to_string(n) + " has " + list +
              ", but the level is set for " + Counted(players, "player") +
              ": the game would have no player record for it. Raise the number of "
              "players to " +
              std::to_string(n) + " (Level Options) or remove what belongs to player " + std::to_string(n));
    }
}

// The variables in the order of the game's own files: every keeper's creature pool, then each keeper's
// availabilities of rooms, creatures, doors, traps and spells; then the level's own rows (misc values,
// alliances, level rating, ...) as variables.txt lists them.
void Builder::buildVariables() {
    std::vector<std::uint32_t> keepers;
    for (int n = 1; n <= m_level.settings.PlayerCount; ++n)
        keepers.push_back(ownerByte(OwnerOfPlayer(n)->letter));
    auto& out = m_result.level.variables;
    const auto record = [&](std::uint32_t id, std::int32_t a, std::int32_t b, std::int32_t c) {
        ByteWriter w;
        w.u32(id);
        w.i32(a);
        w.i32(b);
        w.i32(c);
        out.push_back(w.take());
    };
    // The id of a row's entry (or spell), or nullopt with the reason told.
    std::map<const VariableRow*, std::optional<int>> ids;
    for (const VariableRow& row : m_in.data.variables) {
        if (row.kind == VariableKind::Spell) {
            ids[&row] = m_in.ids.spell(static_cast<int>(row.number), row.line);
        } else if (row.entry >= 0) {
            const IdEntry& entry = m_in.data.ids[static_cast<size_t>(row.entry)];
            const std::optional<int> id = m_in.ids.resolve(entry);
            if (!id && !m_in.ids.usesGame())
                m_result.dataErrors.push_back("variables.txt line " + std::to_string(row.line) + ": the " +
                                              IdKindName(entry.kind) + " \"" + entry.key + "\" " +
                                              *noIdReason(entry));
            ids[&row] = id;
        }
    }
    for (const std::uint32_t keeper : keepers)
        for (const VariableRow& row : m_in.data.variables)
            if (row.kind == VariableKind::Pool && ids[&row])
                record(1, *ids[&row], static_cast<std::int32_t>(row.value),
                       static_cast<std::int32_t>(keeper));
    // Availability kinds in the game's order, with the kind number each record carries.
    static constexpr std::pair<VariableKind, std::uint16_t> kinds[] = {{VariableKind::Room, 1},
                                                                       {VariableKind::Creature, 2},
                                                                       {VariableKind::Door, 4},
                                                                       {VariableKind::Trap, 3},
                                                                       {VariableKind::Spell, 5}};
    // Shipped values: 3 available; forbidden 4 for a room, 1 for everything else.
    constexpr std::int32_t available = 3, forbiddenRoom = 4, forbidden = 1;
    for (const std::uint32_t keeper : keepers)
        for (const auto& [kind, number] : kinds)
            for (const VariableRow& row : m_in.data.variables) {
                if (row.kind != kind || !ids[&row])
                    continue;
                ByteWriter w;
                w.u32(2);
                w.u16(number);
                w.u16(static_cast<std::uint16_t>(keeper));
                w.i32(*ids[&row]);
                w.i32(row.available ? available : kind == VariableKind::Room ? forbiddenRoom : forbidden);
                out.push_back(w.take());
            }
    for (const VariableRow& row : m_in.data.variables) {
        if (row.kind == VariableKind::Misc) {
            record(static_cast<std::uint32_t>(row.number), static_cast<std::int32_t>(row.value),
                   static_cast<std::int32_t>(row.second), static_cast<std::int32_t>(row.third));
        } else if (row.kind == VariableKind::Alliance) {
            const bool each = row.firstIsKeeper || row.secondIsKeeper;
            for (size_t k = 0; k < (each ? keepers.size() : 1); ++k)
                record(66, static_cast<std::int32_t>(row.firstIsKeeper ? keepers[k] : row.number),
                       static_cast<std::int32_t>(row.secondIsKeeper ? keepers[k] : row.value), 0);
        }
    }
}

void Builder::buildLevelInfo() {
    std::u16string title = m_in.title;
    // Cut to the field, keeping a terminating zero and never half a surrogate pair.
    if (title.size() > level_block::NameUnits - 1) {
        title.resize(level_block::NameUnits - 1);
        if (title.back() >= 0xD800 && title.back() <= 0xDBFF)
            title.pop_back();
    }
    m_result.level.title = title;
    m_result.level.ticksPerSecond = static_cast<int>(m_in.data.setting("ticks per second"));
    m_result.level.flags = static_cast<int>(m_in.data.setting("level flags"));
    m_result.level.paths = m_in.paths;
}

} // namespace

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

BuildResult BuildLevel(const BuildInput& input) {
    return Builder(input).run();
}

} // namespace qm::compiler
