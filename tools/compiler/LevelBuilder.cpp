/*
 * Turns a parsed text map into the records of a compiled level. Builder::run calls its steps in a
 * fixed order: tiles first, which resolve every cell code and on success mark bridges over lava;
 * then players, which collect heart positions; then placed things, heart rooms, portal rooms,
 * variables and level info. Each cell code is resolved once through a 65536-slot table keyed by
 * its two bytes, so each bad code is reported once. Errors and notes collect in one BuildResult;
 * any error empties the built level. Id notes from the shared IdResolver are added after the
 * builder's own notes.
 */
#include "LevelBuilder.h"

#include "ByteWriter.h"
#include "Text.h"
#include "files/TextMap.h"
#include "model/CellCodes.h"
#include "model/Footprint.h"
#include "model/Owners.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace qm::compiler {

namespace {

std::string LinePrefix(int line) {
    return line > 0 ? "line " + std::to_string(line) + ": " : std::string();
}

// A resolved cell code.
struct Block {
    // The ids.txt entry the code resolved to, kept so bridge marking can read its water, lava and
    // bridge traits.
    const IdEntry* entry = nullptr;
    std::uint8_t terrain = 0, owner = 0;
};

class Builder {
  public:
    explicit Builder(const BuildInput& input)
        : m_in(input), m_level(input.map.level), m_size(m_level.grid.MapSize()) {}

    BuildResult run() {
        // A map of size 84 has 85 x 85 cells and 87 x 87 tiles.
        m_result.level.side = m_size + 3;
        m_result.level.playerCount = m_level.settings.PlayerCount;
        buildTiles();
        buildPlayers();
        buildThings();
        // Room things follow the placed things: hearts in player order, then portals.
        for (const auto& [x, y, owner, line] : m_hearts)
            addRoom(x, y, HeartLetter, owner, line);
        buildPortals();
        buildVariables();
        buildLevelInfo();
        for (const std::string& note : m_in.ids.notes())
            m_result.notes.push_back(note);
        // Errors from every step are gathered before this check, so one build reports all of them,
        // not just the first.
        m_result.ok = m_result.errors.empty();
        if (!m_result.ok)
            m_result.level = {};
        return std::move(m_result);
    }

  private:
    void error(std::string text) { m_result.errors.push_back(std::move(text)); }
    void note(std::string text) { m_result.notes.push_back(std::move(text)); }

    // Dereferences without a check: callers pass only letters that are already known, such as
    // owners checked in resolveCode or those of the owner table.
    std::uint8_t ownerByte(char letter) const {
        return static_cast<std::uint8_t>(*m_in.data.ownerByte(letter));
    }
    // Owner letters "1".."4" beyond the level's players name keepers with no player record.
    bool isAbsentKeeper(char letter) const {
        // Letters with no Owner entry, such as "O", are never absent keepers.
        const Owner* owner = OwnerByLetter(letter);
        return owner && owner->player > m_level.settings.PlayerCount;
    }

    std::optional<Block> resolveCode(const std::string& code, int line);
    // The code's resolution when it has been resolved, or null.
    const std::optional<Block>* resolved(const std::string& code) const {
        // A slot value of -1 means "not yet resolved"; any other value indexes m_resolved, whose
        // element may itself be nullopt for a code that failed.
        const std::int16_t at = m_slots[SlotOf(code)];
        return at < 0 ? nullptr : &m_resolved[static_cast<size_t>(at)];
    }
    // Cell codes are always two characters (Grid::SetCode takes no other), so a code's two bytes are its
    // slot.
    static size_t SlotOf(const std::string& code) {
        return static_cast<size_t>(static_cast<unsigned char>(code[0])) << 8 |
               static_cast<unsigned char>(code[1]);
    }
    void buildTiles();
    void markBridges();
    void buildPlayers();
    void buildThings();
    void buildPortals();
    void buildVariables();
    void buildLevelInfo();
    void addRoom(int x, int y, char blockLetter, char ownerLetter, int line);

    const BuildInput& m_in;
    const Level& m_level;
    const int m_size;
    BuildResult m_result;
    // One slot per possible pair of code bytes, filled lazily by resolveCode.
    std::vector<std::int16_t> m_slots = std::vector<std::int16_t>(1 << 16, -1); // code bytes -> m_resolved
    std::vector<std::optional<Block>> m_resolved;
    // Searched linearly; there are only a few owner letters.
    std::vector<char> m_noted; // owner letters already noted as keepers without a player
    struct Heart {
        int x, y;
        char owner;
        int line;
    };
    std::vector<Heart> m_hearts;
};

// Every path that ends resolution goes through finish, so failures are cached as nullopt as well
// and their error is not repeated for the code's other cells.
std::optional<Block> Builder::resolveCode(const std::string& code, int line) {
    // Every cell asks: each code is resolved once, so its error is told once, and then found by its bytes
    // without a search.
    if (const std::optional<Block>* done = resolved(code))
        return *done;
    std::optional<Block> block;
    const auto finish = [&]() {
        m_slots[SlotOf(code)] = static_cast<std::int16_t>(m_resolved.size());
        m_resolved.push_back(block);
        return block;
    };
    const char owner = code[0], letter = code[1];
    // The owner letter is checked first because ownerByte dereferences its result later.
    if (!m_in.data.ownerByte(owner)) {
        error(LinePrefix(line) + "the cell code \"" + code + "\" has the owner letter \"" + owner +
              "\", none of O, H, N, 1 to 4");
        return finish();
    }
    // A block without owner is listed under its whole code, an ownable one under "?" and its letter; a
    // block painted with another owner than it is listed with keeps that owner.
    const IdEntry* entry = m_in.data.block(CatalogueKeyOf(code));
    if (!entry)
        entry = m_in.data.block(std::string(owner == 'O' ? "?" : "O") + letter);
    if (!entry) {
        error(LinePrefix(line) + "the block \"" + code + "\" is in no line of ids.txt");
        return finish();
    }
    const std::optional<int> id = m_in.ids.resolve(*entry);
    if (!id) {
        error(LinePrefix(line) + "the block \"" + code + "\" (" + entry->catalogueName +
              ") has no game id: ids.txt line " + std::to_string(entry->line) + " marks it unknown (" +
              entry->source + ") and no installed " + CatalogueFileName(entry->catalogue) + " names it");
        return finish();
    }
    // The resolved id goes into the terrain byte, so it must fit in eight bits.
    block = Block{entry, static_cast<std::uint8_t>(*id), ownerByte(owner)};
    // The absent-keeper note is made at most once per owner letter, however many codes use it.
    if (isAbsentKeeper(owner) && std::find(m_noted.begin(), m_noted.end(), owner) == m_noted.end()) {
        m_noted.push_back(owner);
        note(LinePrefix(line) + "cells of player " + owner + " in a level of " +
             std::to_string(m_level.settings.PlayerCount) + " players: that keeper has no player record");
    }
    return finish();
}

void Builder::buildTiles() {
    const int side = m_size + 3;
    // The same third byte goes into every tile that resolved.
    const auto third = static_cast<std::uint8_t>(m_in.data.setting("tile third byte"));
    m_result.level.tiles.assign(static_cast<size_t>(side) * static_cast<size_t>(side), Tile{});
    // The frame of the text map's block is always "Oa": the reader keeps only the grid inside it.
    const std::optional<Block> frame = resolveCode("Oa", m_in.lines.firstMapRow - 1);
    for (int gy = 0; gy < side; ++gy) {
        // Tile row gy maps to text line firstMapRow + gy - 1, so grid row y (gy = y + 1) lands on
        // firstMapRow + y.
        const int line = m_in.lines.firstMapRow + gy - 1;
        for (int gx = 0; gx < side; ++gx) {
            // Inside means tile coordinates 1 to size + 1 on both axes; row and column 0 and size
            // + 2 are frame. With size 2 the side is 5 and the inside is 1 to 3.
            const bool inside = gx > 0 && gy > 0 && gx <= m_size + 1 && gy <= m_size + 1;
            const std::optional<Block> block =
                inside ? resolveCode(m_level.grid.cell(m_level.grid.IndexOf(gx - 1, gy - 1)).Code, line)
                       : frame;
            // A code that failed to resolve leaves its tile as Tile{}; the error has already been
            // recorded.
            if (block)
                m_result.level.tiles[static_cast<size_t>(gy * side + gx)] = {block->terrain, block->owner,
                                                                             third, 0};
        }
    }
    // Marking is skipped once any error exists, because the level will be discarded anyway.
    if (m_result.errors.empty())
        markBridges();
}

// A bridge lies over what its tiles touch: each 4-connected run of bridge tiles that touches more lava
// than water is a bridge over lava.
void Builder::markBridges() {
    const int side = m_size + 3;
    const auto entryAt = [&](int gx, int gy) -> const IdEntry* {
        // Frame tiles give no entry, so they never join a run or count as lava or water.
        if (gx <= 0 || gy <= 0 || gx > m_size + 1 || gy > m_size + 1)
            return nullptr;
        // Every cell inside was resolved by buildTiles.
        const std::optional<Block>* block =
            resolved(m_level.grid.cell(m_level.grid.IndexOf(gx - 1, gy - 1)).Code);
        return block && *block ? (*block)->entry : nullptr;
    };
    const auto lavaByte = static_cast<std::uint8_t>(m_in.data.setting("bridge on lava third byte"));
    std::vector<bool> seen(static_cast<size_t>(side * side), false);
    // Scans every tile and starts a depth-first fill at each bridge tile not yet seen; `seen`
    // ensures each tile joins only one run.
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
                // Neighbours are counted once per bridge tile that touches them, so a lava tile
                // beside two bridge tiles counts twice, and bridge neighbours count too if they
                // carry a trait.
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
        // A tie is not lava: a run touching 3 lava and 3 water counts keeps the flags of
        // buildTiles. With 3 lava and 2 water, every tile of the run takes the lavaByte setting.
        if (lava > water)
            for (const int index : run)
                m_result.level.tiles[static_cast<size_t>(index)].flags = lavaByte;
    }
}

void Builder::buildPlayers() {
    const int players = m_level.settings.PlayerCount;
    // Cameras with no heart start here; on an 87-tile side that is tile 43.
    const auto middle = static_cast<std::uint16_t>((m_size + 3) / 2);
    // Heroes and Neutral always come first, before the keepers, whatever the player count.
    m_result.level.players.push_back({0, ownerByte(HeroOwner.letter), middle, middle, "Heroes"});
    m_result.level.players.push_back({0, ownerByte(NeutralOwner.letter), middle, middle, "Neutral"});
    for (int n = 1; n <= players; ++n) {
        const size_t slot = static_cast<size_t>(n - 1);
        const char letter = OwnerOfPlayer(n)->letter;
        BuiltPlayer player{0, ownerByte(letter), middle, middle, "Keeper " + std::to_string(n)};
        // Gold is held at the field's largest instead of wrapping; what is not a number is none.
        const double gold = LeadingNumber(m_level.settings.StartingGold[slot]);
        player.gold = static_cast<std::int32_t>(
            std::clamp(gold, 0.0, double(std::numeric_limits<std::int32_t>::max())));

        const std::string& centre = m_level.hearts.HeartCentre[slot];
        const int line = m_in.lines.hearts[slot];
        if (centre.empty()) {
            note(LinePrefix(line) + "keeper " + std::to_string(n) +
                 " has no heart: its camera starts in the middle of the map");
        } else {
            // The centre is "X Y": x is read from the start, y from the first blank on; with no
            // blank y becomes -1, which the check below rejects.
            const size_t blank = centre.find(' ');
            const double x = LeadingNumber(centre);
            const double y = blank == std::string::npos ? -1.0 : LeadingNumber(centre.substr(blank));
            // Both coordinates must be whole and within 0 to size; "12.5 3" or "90 3" on a size-84
            // map is an error, and the player keeps the middle camera.
            if (blank == std::string::npos || x < 0 || y < 0 || x > m_size || y > m_size || x != int(x) ||
                y != int(y)) {
                error(LinePrefix(line) + "the heart centre \"" + centre + "\" of keeper " +
                      std::to_string(n) + " is not a cell of the map (0 to " + std::to_string(m_size) + ")");
            } else {
                // The +1 turns a cell coordinate into a tile coordinate, past the frame.
                player.cameraX = static_cast<std::uint16_t>(x + 1);
                player.cameraY = static_cast<std::uint16_t>(y + 1);
                m_hearts.push_back({int(x), int(y), letter, line});
            }
        }
        // A player is pushed even after a heart error, so player slots stay in order.
        m_result.level.players.push_back(player);
    }
}

// A room thing: a heart or portal at the editor cell (x, y), owned by `ownerLetter`.
void Builder::addRoom(int x, int y, char blockLetter, char ownerLetter, int line) {
    // Room things look up their block as "?" and its letter, as ownable blocks are listed in
    // ids.txt.
    const IdEntry* entry = m_in.data.block(std::string("?") + blockLetter);
    const std::optional<int> id = entry ? m_in.ids.resolve(*entry) : std::nullopt;
    if (!id) {
        error(LinePrefix(line) + "the block \"?" + blockLetter + "\" has no game id for its room thing");
        return;
    }
    ByteWriter out;
    // As with cameras, the room's position is stored in tile coordinates.
    out.i32(x + 1);
    out.i32(y + 1);
    out.zeros(4 + 2);
    out.u8(0); // direction: north
    out.u8(0);
    out.u16(static_cast<std::uint16_t>(m_in.data.setting("room health")));
    // Only the low eight bits of the id are stored.
    out.u8(static_cast<std::uint8_t>(*id));
    out.u8(ownerByte(ownerLetter));
    m_result.level.things.emplace_back(RoomThing, out.take());
}

void Builder::buildThings() {
    const auto health = static_cast<std::int32_t>(m_in.data.setting("creature health"));
    int index = 0;
    for (const Thing& thing : m_level.things.all()) {
        const size_t slot = static_cast<size_t>(index++);
        const int line = slot < m_in.lines.things.size() ? m_in.lines.things[slot] : 0;
        static constexpr IdKind kinds[] = {IdKind::Creature, IdKind::Door, IdKind::Trap, IdKind::Magic};
        // Type values above 3 are treated as magic items.
        const IdKind kind = kinds[std::min<size_t>(thing.Type, 3)];
        const IdEntry* entry = m_in.data.thing(kind, thing.RefName);
        if (!entry) {
            error(LinePrefix(line) + "the " + IdKindName(kind) + " \"" + thing.RefName +
                  "\" is in no line of ids.txt");
            continue;
        }
        const std::optional<int> id = m_in.ids.resolve(*entry);
        if (!id) {
            error(LinePrefix(line) + "the " + IdKindName(kind) + " \"" + thing.RefName +
                  "\" has no game id: ids.txt line " + std::to_string(entry->line) + " marks it unknown (" +
                  entry->source + ") and no installed " + CatalogueFileName(entry->catalogue) + " names it");
            continue;
        }
        // Owners are matched in the form the text map writer uses for sides; a miss is an error
        // for every kind but magic.
        const Owner* known = OwnerByWord(thing.Owner, true); // as the text map writer names sides
        char owner = known ? known->letter : NoOwnerLetter;
        if (kind != IdKind::Magic && !known) {
            error(LinePrefix(line) + "the " + IdKindName(kind) + " \"" + thing.RefName +
                  "\" has no owner the game knows (\"" + thing.Owner + "\"; P1 to P4, PH or PN)");
            continue;
        }
        if (kind != IdKind::Magic && isAbsentKeeper(owner))
            note(LinePrefix(line) + "the " + std::string(IdKindName(kind)) + " \"" + thing.RefName +
                 "\" belongs to player " + owner + " of a level of " +
                 std::to_string(m_level.settings.PlayerCount) + " players");
        // A magic item's owner is dropped even when one is given.
        if (kind == IdKind::Magic)
            owner = NoOwnerLetter;
        // The level goes into one byte, so anything outside 1 to 255 stops this thing only.
        if (kind == IdKind::Creature && (thing.Level < 1 || thing.Level > 255)) {
            error(LinePrefix(line) + "the creature level " + std::to_string(thing.Level) +
                  " does not fit its field (1 to 255)");
            continue;
        }
        ByteWriter out;
        // Each thing's position moves past the frame, as cameras and rooms do.
        out.i32(thing.X + 1);
        out.i32(thing.Y + 1);
        std::uint32_t tag = 0;
        // The first fields shared by all three creature layouts, written after the position.
        const auto creatureStart = [&] {
            out.i32(0); // z
            out.u16(0); // gold held
            out.u8(static_cast<std::uint8_t>(thing.Level));
            out.u8(0); // flags
        };
        switch (kind) {
        case IdKind::Creature:
            creatureStart();
            // Heroes, neutrals and keepers each have their own tag and record layout; only keeper
            // creatures store the owner byte.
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
            // A locked door stores the "door locked flag" setting, an unlocked door 0.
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
        // Block cannot come from `kinds`; it shares the object layout only so the switch covers
        // every IdKind.
        case IdKind::Block:
            tag = ObjectThing;
            out.zeros(4);
            out.i32(0); // keeper spell
            out.i32(0); // gold
            out.u16(0);
            out.u8(static_cast<std::uint8_t>(*id));
            out.u8(ownerByte(owner));
            break;
        }
        m_result.level.things.emplace_back(tag, out.take());
    }
}

// One portal room thing at the centre of each whole portal footprint (3 x 3 cells of one code), taken row by
// row from the top left; portal cells outside such blocks get none.
void Builder::buildPortals() {
    // Works in editor cells, not tiles; only top-left corners from which a whole footprint fits
    // are tried.
    const int cells = m_size + 1;
    std::vector<bool> used(static_cast<size_t>(cells * cells), false);
    const auto codeAt = [&](int x, int y) -> const std::string& {
        return m_level.grid.cell(m_level.grid.IndexOf(x, y)).Code;
    };
    for (int y = 0; y + PortalSide <= cells; ++y)
        for (int x = 0; x + PortalSide <= cells; ++x) {
            const std::string& code = codeAt(x, y);
            // A corner already claimed by an earlier footprint is skipped, so overlapping portal
            // areas give one room per non-overlapping block.
            if (code.size() != 2 || code[1] != PortalLetter || used[static_cast<size_t>(y * cells + x)])
                continue;
            bool whole = true;
            // The footprint must be one code, so the owner must match too; any cell that differs
            // or is already used rejects this corner.
            for (int dy = 0; dy < PortalSide && whole; ++dy)
                for (int dx = 0; dx < PortalSide && whole; ++dx)
                    whole = codeAt(x + dx, y + dy) == code &&
                            !used[static_cast<size_t>((y + dy) * cells + x + dx)];
            if (!whole)
                continue;
            for (int dy = 0; dy < PortalSide; ++dy)
                for (int dx = 0; dx < PortalSide; ++dx)
                    used[static_cast<size_t>((y + dy) * cells + x + dx)] = true;
            // The room goes at the footprint's centre cell, owned by the code's owner letter, with
            // the text line of the centre row.
            addRoom(x + PortalSide / 2, y + PortalSide / 2, PortalLetter, code[0],
                    m_in.lines.firstMapRow + y + 1);
        }
}

void Builder::buildVariables() {
    std::vector<std::uint32_t> keepers;
    // Keeper owner bytes in player order; every per-keeper row below is written once for each.
    for (int n = 1; n <= m_level.settings.PlayerCount; ++n)
        keepers.push_back(ownerByte(OwnerOfPlayer(n)->letter));
    static const std::map<std::string, std::uint16_t> availability{
        {"room", 1}, {"creature", 2}, {"trap", 3}, {"door", 4}, {"spell", 5}};
    auto& out = m_result.level.variables;
    // A record of id and three numbers, used for pools, misc rows and alliances.
    const auto record = [&](std::uint32_t id, std::int32_t a, std::int32_t b, std::int32_t c) {
        ByteWriter w;
        w.u32(id);
        w.i32(a);
        w.i32(b);
        w.i32(c);
        out.push_back(w.take());
    };
    // All per-keeper rows come first, grouped keeper by keeper in file order; the shared rows
    // follow.
    for (const std::uint32_t keeper : keepers)
        for (const VariableRow& row : m_in.data.variables) {
            if (!row.perKeeper)
                continue;
            if (row.kind == "pool") {
                // A pool record: its two numbers, then the keeper's byte.
                record(1, static_cast<std::int32_t>(row.first), static_cast<std::int32_t>(row.second),
                       static_cast<std::int32_t>(keeper));
            } else {
                ByteWriter w;
                w.u32(2);
                // at() throws std::out_of_range for any kind missing from the table, so per-keeper
                // rows other than pools must be room, creature, trap, door or spell.
                w.u16(availability.at(row.kind));
                w.u16(static_cast<std::uint16_t>(keeper));
                w.i32(static_cast<std::int32_t>(row.first));
                w.i32(static_cast<std::int32_t>(row.second));
                out.push_back(w.take());
            }
        }
    for (const VariableRow& row : m_in.data.variables) {
        if (row.kind == "misc") {
            // For a misc row the first number is the record id and the second its value.
            record(static_cast<std::uint32_t>(row.first), static_cast<std::int32_t>(row.second), 0, 0);
        } else if (row.kind == "alliance") {
            // A "keeper" on either side repeats the alliance for every keeper: with two keepers,
            // "keeper 5" gives (k1, 5) and (k2, 5). With no keeper side there is one record, and a
            // level with no keepers gets none for keeper rows.
            const bool each = row.firstIsKeeper || row.secondIsKeeper;
            for (size_t k = 0; k < (each ? keepers.size() : 1); ++k)
                record(66, static_cast<std::int32_t>(row.firstIsKeeper ? keepers[k] : row.first),
                       static_cast<std::int32_t>(row.secondIsKeeper ? keepers[k] : row.second), 0);
        }
    }
}

void Builder::buildLevelInfo() {
    std::u16string title = m_in.title;
    // Cut to the field, keeping a terminating zero and never half a surrogate pair.
    if (title.size() > level_block::NameUnits - 1) {
        title.resize(level_block::NameUnits - 1);
        // If the kept title ends on the first half of a surrogate pair, that half is dropped too;
        // the title may then be one unit shorter.
        if (title.back() >= 0xD800 && title.back() <= 0xDBFF)
            title.pop_back();
    }
    m_result.level.title = title;
    m_result.level.ticksPerSecond = static_cast<int>(m_in.data.setting("ticks per second"));
    m_result.level.flags = static_cast<int>(m_in.data.setting("level flags"));
    // The path list is copied as the caller gave it; BuildPathList builds it beforehand.
    m_result.level.paths = m_in.paths;
}

} // namespace

// Appends one path per entry with every "{name}" replaced; "Levels/{name}.kwd" with "Moor" gives
// "Levels/Moor.kwd". On an error it returns the message at once, and the paths added before then
// stay in `paths`.
std::optional<std::string> BuildPathList(const std::vector<PathEntry>& entries, const std::string& name,
                                         std::vector<std::pair<std::uint32_t, std::string>>& paths) {
    for (const PathEntry& entry : entries) {
        std::string path = entry.pattern;
        // The search resumes after the inserted name, so a name that itself contains "{name}" is
        // not expanded again.
        for (size_t at = path.find("{name}"); at != std::string::npos;
             at = path.find("{name}", at + name.size()))
            path.replace(at, 6, name);
        // Length is counted in bytes of the name as given; messages convert it from Latin-1 to
        // UTF-8 only for display.
        if (path.size() > 63)
            return "the name \"" + Latin1ToUtf8(name) + "\" is too long for the level's path list: \"" +
                   Latin1ToUtf8(path) + "\" has " + std::to_string(path.size()) +
                   " characters, the field holds 63";
        paths.emplace_back(entry.type, path);
    }
    return std::nullopt;
}

BuildResult BuildLevel(const BuildInput& input) {
    // A fresh Builder per call: its code cache and noted letters never carry over between levels.
    return Builder(input).run();
}

} // namespace qm::compiler
