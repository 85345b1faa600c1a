// Reading a level's game files back into the editor's level. Every section comes through ReadGameFile,
// which checks each length; this file only maps the records it decoded back to the editor's words.
#include "LevelImport.h"

#include "GameFile.h"
#include "GameRecords.h"
#include "TriggerLayout.h"

#include "model/CellCodes.h"
#include "model/Footprint.h"
#include "model/Owners.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <span>

namespace qm::compiler {

namespace {

// Indexes into the files, names and m_sections arrays; the order matches the section types listed
// in read().
enum FileIndex { LevelFile, MapFile, PlayersFile, ThingsFile, TriggersFile, VariablesFile };

// Thrown by refuse() and caught only in run(), so the import stops at the first file it cannot
// take and gives no level at all.
struct Refused {
    std::string reason;
};

// The content kind of an availability record's kind.
std::optional<ContentKind> AvailabilityKindOf(std::int64_t kind) {
    switch (kind) {
    case availability::Room:
        return ContentKind::Room;
    case availability::Creature:
        return ContentKind::Creature;
    case availability::Trap:
        return ContentKind::Trap;
    case availability::Door:
        return ContentKind::Door;
    case availability::KeeperSpell:
        return ContentKind::KeeperSpell;
    // Any other kind gives nullopt, which availability() reports and leaves out.
    default:
        return std::nullopt;
    }
}

// "an effect generator": a thing record the editor holds nothing for, named for the user.
std::string UnheldThingName(const Record& r) {
    switch (r.tag) {
    case DeadBodyThing:
        return "a dead body";
    case EffectGeneratorThing:
        return "an effect generator";
    case CameraThing:
        return "a camera";
    default:
        // Other tags are named by the record's own kind text, after the word "a".
        return "a " + r.kind;
    }
}

// A little-endian number of `width` bytes at `at`; signed when the field's range is.
std::int32_t NumberAt(std::string_view bytes, size_t at, int width, bool isSigned) {
    std::uint32_t value = 0;
    // Bytes are folded from the highest address down, so the first byte ends up lowest: the bytes
    // 34 12 with width 2 give 0x1234.
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    // Widths under 4 are sign-extended by hand: one byte 0xFF has its top bit set, the upper 24
    // bits are filled, and the result is -1. A 4-byte value becomes signed through the final cast.
    if (isSigned && width < 4 && (value >> (width * 8 - 1)) != 0)
        value |= ~0u << (width * 8);
    return static_cast<std::int32_t>(value);
}

// Turns the six decoded sections into an editor Level. run() reads and checks every file first,
// then maps them in a fixed order: levelInfo sets the player count that the map, players, things
// and variables test owners against, and every record that starts a script chain is kept for
// script(), which runs last. Problems with single records are collected and the import goes on; a
// file that cannot be taken as a whole throws Refused.
class Importer {
  public:
    Importer(const LevelFileBytes& files, const std::array<std::string, 6>& names, const CompilerData& data,
             IdResolver& ids)
        : m_files(files), m_names(names), m_data(data), m_ids(ids) {}

    // On a refusal only `error` is set: the problems gathered so far and the partial level are
    // dropped, and ok stays false.
    ImportResult run() {
        ImportResult result;
        try {
            for (size_t i = 0; i < m_files.size(); ++i)
                read(i);
            // levelInfo must come first because it sets m_playerCount; script must come last
            // because it needs the action points and parties that things() stores and the chain
            // starts recorded by every step before it.
            levelInfo();
            map();
            players();
            things();
            variables();
            script();
        } catch (const Refused& refused) {
            result.error = refused.reason;
            return result;
        }
        result.ok = true;
        result.problems = std::move(m_problems);
        result.level = std::move(m_level);
        return result;
    }

  private:
    void problem(std::string text) { m_problems.push_back(std::move(text)); }
    // `value` when the editor can hold it (lowest to highest); otherwise a problem ending in `instead`
    // ("left out", "set to 0") and nullopt.
    std::optional<std::int64_t> within(std::int64_t value, std::int64_t lowest, std::int64_t highest,
                                       size_t file, const std::string& what, const std::string& instead) {
        if (value >= lowest && value <= highest)
            return value;
        problem(m_names[file] + ": " + what + " is " + std::to_string(value) + ", not " +
                std::to_string(lowest) + " to " + std::to_string(highest) + ": " + instead);
        return std::nullopt;
    }
    // Declared noreturn: callers such as levelInfo go on after the check as if it passed, relying
    // on the throw.
    [[noreturn]] void refuse(size_t file, const std::string& why) const {
        throw Refused{m_names[file] + ": " + why};
    }

    void read(size_t index) {
        // Indexed by FileIndex: file i must hold a section of types[i].
        static constexpr std::uint32_t types[] = {LevelType,  MapType,      PlayersType,
                                                  ThingsType, TriggersType, VariablesType};
        GameFileResult read = ReadGameFile(m_files[index]);
        if (!read.ok)
            refuse(index, "cannot be read (" + read.error + ")");
        const Section* found = read.file.find(types[index]);
        if (!found)
            refuse(index, std::string("holds no ") + SectionName(types[index]) + " section");
        // The first problem of the section ends the import; any later ones are not reported.
        for (const std::string& p : found->problems)
            refuse(index, "is damaged (" + p + ")");
        // The Section is copied into m_sections; m_nodes later points into these records, so the
        // array must not change once script() has run.
        m_sections[index] = *found;
    }
    const Section* section(size_t index) const { return &m_sections[index]; }

    void levelInfo() {
        const Section& s = m_sections[LevelFile];
        // Only the first record with a "players" number is taken as the level block; other records
        // of the section are not read here.
        const auto block = std::find_if(s.records.begin(), s.records.end(),
                                        [](const Record& r) { return r.number("players").has_value(); });
        if (block == s.records.end())
            refuse(LevelFile, "has no level block");
        m_playerCount = static_cast<int>(*block->number("players"));
        // Every later owner check compares against this count, so its range is enforced before
        // anything else uses it.
        if (m_playerCount < 1 || m_playerCount > MaxPlayers)
            refuse(LevelFile, "is set for " + std::to_string(m_playerCount) +
                                  " keepers; the editor holds levels of 1 to " + std::to_string(MaxPlayers));
        m_level.settings.PlayerCount = m_playerCount;
        // The level itself has a single chain, with ref 0.
        startsChain(*block, ScriptStart::Level, 0);
        // The files hold nothing of keepers beyond the level's players: they get the starting setup, as
        // in a new level, and the level's keepers only what the files say.
        m_level.setup = StartingSetup();
        // For a 2-player level, keepers 1 and 2 are emptied so that only the players and variables
        // files fill them, while keeper 3 onward keeps the starting setup.
        for (int keeper = 1; keeper <= m_playerCount; ++keeper)
            m_level.setup.keeper(keeper) = KeeperSetup{};
        // A starting alliance between two of the level's own players is erased, since the
        // variables file's alliance records are set for them; one touching a keeper beyond the
        // count stays. With 2 players an alliance of 1 and 2 is erased and one of 2 and 3 is kept.
        for (const Alliance& alliance : StartingSetup().alliances)
            if (std::max(OwnerOf(alliance.first).player, OwnerOf(alliance.second).player) <= m_playerCount)
                m_level.setup.alliances.erase(alliance);
        m_level.setup.level = LevelSetupValues{};
        // The text map holds the name on one line; a level without a title is named after its file.
        std::string title = block->text("title");
        // Each line break becomes one blank, so the title keeps its length.
        if (title.find_first_of("\r\n") != std::string::npos) {
            std::replace_if(
                title.begin(), title.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
            problem(m_names[LevelFile] + ": the title's line breaks are blanks in the editor");
        }
        // An empty title or one of blanks only falls back to the file name without its extension:
        // "Castle.kwd" gives "Castle"; a name without a dot has rfind give npos, and substr keeps
        // it whole.
        if (title.find_first_not_of(' ') == std::string::npos)
            title = m_names[LevelFile].substr(0, m_names[LevelFile].rfind('.'));
        m_level.settings.LevelName = title;
        LevelSetupValues& values = m_level.setup.level;
        values.description = block->text("description");
        values.author = block->text("author");
        values.information = block->text("information");
        // Any non-zero number counts as set; a missing field counts as 0.
        values.skirmish = block->number("skirmish").value_or(0) != 0;
        values.multiplayer = block->number("multiplayer").value_or(0) != 0;
    }

    // The map section is the whole framed block: side = size + 3 tiles, the frame included.
    void map() {
        const Section& s = m_sections[MapFile];
        // A missing dimension reads as 0; with both missing, width equals height and the size of
        // -3 is refused below.
        const std::int64_t width = s.headerNumber("width").value_or(0);
        const std::int64_t height = s.headerNumber("height").value_or(0);
        if (width != height)
            refuse(MapFile, "holds a map of " + std::to_string(width) + " by " + std::to_string(height) +
                                " tiles; the editor holds square maps only");
        // Width 45 gives size 42, which must lie within MinMapSize to MaxMapSize.
        const std::int64_t size = width - 3;
        if (size < MinMapSize || size > MaxMapSize)
            refuse(MapFile, "holds a map of " + std::to_string(width) + " tiles a side; the editor holds " +
                                std::to_string(MinMapSize + 3) + " to " + std::to_string(MaxMapSize + 3));
        // Four bytes per tile: a 45 by 45 map needs at least 8100 bytes of data.
        if (s.data.size() < static_cast<size_t>(width * height * 4))
            refuse(MapFile, "is shorter than its " + std::to_string(width) + " by " + std::to_string(height) +
                                " tiles");
        // The editor's cells 0 to size, size + 1 of them on each axis, are game tiles 1 to size +
        // 1; game tile 0 and tile size + 2 on each side form the frame and are not read. For size
        // 42, tiles 1 to 43 of 0 to 44 are used.
        m_level.grid.MakeGrid(static_cast<int>(size));
        std::map<std::string, int> unknown; // what cannot be held, and how many tiles
        for (int y = 0; y <= size; ++y)
            for (int x = 0; x <= size; ++x) {
                const Tile tile = *TileAt(s, x + 1, y + 1);
                // A tile whose code cannot be made is left unset in the grid and counted under its
                // reason.
                if (const std::optional<std::string> code = cellCode(tile, unknown))
                    m_level.grid.SetCode(m_level.grid.IndexOf(x, y), *code);
            }
        // std::map gives one problem per reason, in the order of its text, with its tile count.
        for (const auto& [what, count] : unknown)
            problem(m_names[MapFile] + ": " + what + ", on " + std::to_string(count) +
                    (count == 1 ? " tile" : " tiles") + ": left as earth");
    }

    std::optional<std::string> cellCode(const Tile& tile, std::map<std::string, int>& unknown) const {
        // The terrain byte is resolved to a block entry whose key holds an owner letter first and
        // the block's letter second.
        const IdEntry* entry = m_ids.entryOf(m_data, IdKind::Block, tile.terrain);
        if (!entry) {
            ++unknown["the terrain id " + std::to_string(tile.terrain) + ", which no block has"];
            return std::nullopt;
        }
        if (entry->key[0] == NoOwnerLetter)
            return entry->key; // nobody owns it, whatever the byte says
        const Owner* owner = OwnerByGamePlayerId(tile.owner);
        // An owner id the game does not have, or a keeper beyond the level's players, leaves the
        // tile unset; heroes and neutral, player 0, pass this test.
        if (!owner || (owner->player > m_playerCount)) {
            ++unknown[entry->catalogueName + " of the owner " + std::to_string(tile.owner) +
                      ", which is no player of the level"];
            return std::nullopt;
        }
        // The entry's owner letter is replaced by the tile owner's letter, and the block letter is
        // kept.
        return std::string(1, owner->letter) + entry->key[1];
    }

    void players() {
        const Section& s = m_sections[PlayersFile];
        // The computer player's fields in their order: field f is read into ai.values[f].
        const std::span<const ComputerField> fields = ComputerFields();
        // Marks the players that have a record, so each one without a record is reported after the
        // loop.
        std::array<bool, MaxPlayers> seen{};
        for (size_t i = 0; i < s.records.size(); ++i) {
            const Record& record = s.records[i];
            // A record without a player number is looked up as game id 0.
            const Owner* owner = OwnerByGamePlayerId(static_cast<int>(record.number("player").value_or(0)));
            if (!owner || owner->player == 0)
                continue; // heroes and neutral hold nothing the editor keeps
            if (owner->player > m_playerCount) {
                problem(m_names[PlayersFile] + ": " + std::string(owner->gameName) +
                        " is beyond the level's players and is left out");
                continue;
            }
            // Only players 1 to m_playerCount reach here, so the slot is player - 1; a second
            // record for the same player overwrites what the first set.
            const size_t slot = static_cast<size_t>(owner->player - 1);
            seen[slot] = true;
            startsChain(record, ScriptStart::Player, owner->player);
            // A negative gold becomes 0 with a problem; the upper limit is the int32 maximum.
            m_level.settings.StartingGold[slot] =
                Gold(within(record.number("gold").value_or(0), 0, std::numeric_limits<std::int32_t>::max(),
                            PlayersFile, std::string(owner->gameName) + "'s gold", "set to 0")
                         .value_or(0));
            KeeperSetup& keeper = m_level.setup.keeper(owner->player);
            keeper.startingMana = static_cast<std::int32_t>(
                within(record.number("starting mana").value_or(0), 0,
                       std::numeric_limits<std::int32_t>::max(), PlayersFile,
                       std::string(owner->gameName) + "'s starting mana", "set to 0")
                    .value_or(0));
            // A human player keeps the default AI values; the record's computer bytes are read
            // only for a computer player.
            keeper.computer = record.number("ai").value_or(0) != 0;
            if (!keeper.computer)
                continue;
            // Records lie back to back at PlayerRecordLength bytes each, so record i's raw bytes
            // start at i * PlayerRecordLength, and each field offset is counted within that
            // record.
            const std::string_view bytes =
                std::string_view(s.data).substr(i * PlayerRecordLength, PlayerRecordLength);
            for (size_t f = 0; f < fields.size(); ++f) {
                const ComputerField& field = fields[f];
                // Signedness follows the field's range: a field with a negative minimum is
                // sign-extended, so the byte 0xFF reads -1 instead of 255. A value outside the
                // range becomes the field's default with a problem.
                keeper.ai.values[f] = static_cast<std::int32_t>(
                    within(NumberAt(bytes, static_cast<size_t>(field.offset), field.width, field.minimum < 0),
                           field.minimum, field.maximum, PlayersFile,
                           std::string(owner->gameName) + "'s \"" + std::string(field.name) + "\"",
                           "set to " + std::to_string(field.defaultValue))
                        .value_or(field.defaultValue));
            }
        }
        // Only the level's own players are checked for a missing record.
        for (int n = 1; n <= m_playerCount; ++n)
            if (!seen[static_cast<size_t>(n - 1)])
                problem(m_names[PlayersFile] + ": " + std::string(OwnerOfPlayer(n)->gameName) +
                        " has no record: its gold, mana and computer player are the editor's defaults");
    }

    void things() {
        const Section& s = m_sections[ThingsFile];
        // The heart and portal block entries, compared by pointer with the block each room thing
        // resolves to.
        const IdEntry* heart = m_data.block(std::string("?") + HeartLetter);
        const IdEntry* portal = m_data.block(std::string("?") + PortalLetter);
        std::map<std::string, int> left; // what cannot be held, and how many
        for (const Record& r : s.records) {
            // Game tile 1 is editor cell 0 because the frame is tile 0; a missing coordinate reads
            // 0 and gives -1, which is off the map.
            const int x = static_cast<int>(r.number("x").value_or(0)) - 1;
            const int y = static_cast<int>(r.number("y").value_or(0)) - 1;
            const auto owner = [&](const char* field) {
                return OwnerByGamePlayerId(static_cast<int>(r.number(field).value_or(-1)));
            };
            switch (r.tag) {
            case KeeperCreatureThing:
            case HeroCreatureThing:
            case NeutralCreatureThing: {
                // Hero and neutral creatures take their side from the tag; only keeper creatures
                // read the "player" field.
                const Owner* side = r.tag == HeroCreatureThing      ? &HeroOwner
                                    : r.tag == NeutralCreatureThing ? &NeutralOwner
                                                                    : owner("player");
                add(r, IdKind::Creature, "creature", x, y, side, left);
                break;
            }
            case DoorThing:
                add(r, IdKind::Door, "door", x, y, owner("player"), left);
                break;
            case TrapThing:
                add(r, IdKind::Trap, "trap", x, y, owner("player"), left);
                break;
            case ObjectThing:
                // Objects carry no owner: add() skips its owner check for IdKind::Magic.
                add(r, IdKind::Magic, "object", x, y, nullptr, left);
                break;
            case RoomThing: {
                const IdEntry* room =
                    m_ids.entryOf(m_data, IdKind::Block, static_cast<int>(r.number("room").value_or(-1)));
                const Owner* keeper = owner("player");
                // Only a heart of a player of the level that lies on the map sets that player's
                // heart centre; a second heart for the same player replaces the first.
                if (room && room == heart && keeper && keeper->player >= 1 &&
                    keeper->player <= m_playerCount && m_level.grid.Contains(x, y)) {
                    const size_t slot = static_cast<size_t>(keeper->player - 1);
                    m_level.hearts.HeartCentre[slot] = HeartCell(CellPosition{x, y});
                    m_level.hearts.HeartPlaced[slot] = true;
                } else if (room != portal) { // portals are their tiles
                    ++left["a room thing the editor does not keep"];
                }
                break;
            }
            case ActionPointThing:
                actionPoint(r, left);
                break;
            case HeroPartyThing:
                party(r, left);
                break;
            default:
                // The tag goes into the reason, so unknown tags with the same kind text are
                // counted apart.
                ++left[UnheldThingName(r) + " (" + std::to_string(r.tag) +
                       "), which the editor does not hold"];
                break;
            }
        }
        // Each reason is told once; its count appears only when above one, as " (2)" before ":
        // left out".
        for (const auto& [what, count] : left)
            problem(m_names[ThingsFile] + ": " + what +
                    (count > 1 ? " (" + std::to_string(count) + ")" : "") + ": left out");
    }

    // Action points and parties carry their own ids; the file's order is the compiler's, by id.
    void actionPoint(const Record& r, std::map<std::string, int>& left) {
        ActionPoint point;
        // A missing id reads 0, which fails the id test below.
        point.id = static_cast<int>(r.number("id").value_or(0));
        point.name = r.text("name");
        point.first = {static_cast<int>(r.number("x").value_or(0)) - 1,
                       static_cast<int>(r.number("y").value_or(0)) - 1};
        point.last = {static_cast<int>(r.number("x2").value_or(0)) - 1,
                      static_cast<int>(r.number("y2").value_or(0)) - 1};
        point.waitDelay = static_cast<int>(r.number("wait delay").value_or(0));
        point.nextWaypoint = static_cast<int>(r.number("next waypoint").value_or(0));
        const auto flags = r.number("flags").value_or(0);
        namespace flag = action_point_flags;
        point.heroLair = (flags & flag::HeroLair) != 0;
        point.revealThroughFog = (flags & flag::Reveal) != 0;
        point.toolbox = (flags & flag::Toolbox) != 0;
        point.ignoreSolid = (flags & flag::IgnoreSolid) != 0;
        // An id below 1 is left out, and so is a later point reusing an id already taken: the
        // first one read keeps it.
        if (point.id < 1 || m_level.story.actionPoint(point.id)) {
            ++left["an action point without an id of its own"];
            return;
        }
        // Both corners must lie on the map, with first no greater than last on each axis; a single
        // tile has first equal to last.
        if (!m_level.grid.Contains(point.first.x, point.first.y) ||
            !m_level.grid.Contains(point.last.x, point.last.y) || point.first.x > point.last.x ||
            point.first.y > point.last.y) {
            ++left["an action point whose area is no rectangle of the map"];
            return;
        }
        // Stored before startsChain, and only when kept: a point left out starts no chain, so its
        // nodes count as unreached in script().
        m_level.story.put(point);
        startsChain(r, ScriptStart::ActionPoint, point.id);
    }

    void party(const Record& r, std::map<std::string, int>& left) {
        HeroParty party;
        // Game slot 0 is editor party 1; a missing party number reads -1 and gives id 0, which is
        // left out.
        party.id = static_cast<int>(r.number("party").value_or(-1)) + 1; // the game counts slots from 0
        party.name = r.text("name");
        if (party.id < 1 || party.id > MaxHeroParties || m_level.story.party(party.id)) {
            ++left["a hero party without a slot of its own"];
            return;
        }
        // Fields are named per member from 1, as "member 1 creature"; a member without a creature
        // field is skipped, and the members after it are still read.
        for (int n = 1; n <= MaxPartyMembers; ++n) {
            const std::string at = "member " + std::to_string(n) + " ";
            const std::optional<std::int64_t> creature = r.number(at + "creature");
            if (!creature)
                continue; // an empty slot
            const IdEntry* entry = m_ids.entryOf(m_data, IdKind::Creature, static_cast<int>(*creature));
            if (!entry) {
                ++left["a party member of the creature id " + std::to_string(*creature) +
                       ", which the editor does not have"];
                continue;
            }
            PartyMember member;
            // An unresolved creature drops only that member; the party itself is still kept.
            member.creature = entry->key;
            const std::string who =
                party.name + ", member " + std::to_string(n) + " (" + member.creature + ")";
            // A value outside what the editor offers becomes the editor's own, with a word.
            const auto number = [&](const char* field, const char* what, int lowest, int highest,
                                    int fallback) {
                return static_cast<int>(within(r.number(at + field).value_or(fallback), lowest, highest,
                                               ThingsFile, who + ": the " + what,
                                               "set to " + std::to_string(fallback))
                                            .value_or(fallback));
            };
            // The member's own default is the fallback for level and health, so a missing or
            // out-of-range value keeps the editor's default instead of 0.
            member.level = number("level", "level", 1, 10, member.level);
            member.goldHeld = number("gold", "gold held", 0, 65535, 0);
            member.healthPercent = number("health", "health percent", 1, 100, member.healthPercent);
            // The first flag byte is kept whole; only the second is filtered to bits with a name.
            member.flags = static_cast<std::uint8_t>(r.number(at + "flags").value_or(0));
            std::uint8_t named = 0; // the second flags the editor offers
            // `named` gathers the bit of every PartyMemberFlag whose `second` is set; with named
            // 0x05 and a byte of 0x07, 0x05 is kept and the flags 2 are reported.
            for (const PartyMemberFlag& flag : PartyMemberFlags())
                named |= flag.second ? flag.bit : 0;
            const auto moreFlags = static_cast<std::uint8_t>(r.number(at + "flags2").value_or(0));
            member.moreFlags = moreFlags & named;
            if (member.moreFlags != moreFlags)
                problem(m_names[ThingsFile] + ": " + who + ": the flags " +
                        std::to_string(moreFlags & ~named) +
                        " of its second flag byte have no name in the editor: left out");
            const std::int64_t objective = r.number(at + "objective").value_or(0);
            const auto& known = PartyObjectives();
            // An objective is kept only when some PartyObjectiveInfo has that number; 0 leaves the
            // member's default without a problem.
            if (std::any_of(known.begin(), known.end(),
                            [&](const PartyObjectiveInfo& info) { return int(info.objective) == objective; }))
                member.objective = static_cast<PartyObjective>(objective);
            else if (objective != 0)
                problem(m_names[ThingsFile] + ": " + who + ": the objective " + std::to_string(objective) +
                        " is none the editor offers: set to none");
            // Only the range 0 to MaxActionPointId is checked; the id is not compared with the
            // level's action points here.
            member.targetActionPoint =
                number("objective point", "target action point", 0, MaxActionPointId, 0);
            // An unknown owner id leaves targetPlayer at its default without a problem.
            if (const Owner* target =
                    OwnerByGamePlayerId(static_cast<int>(r.number(at + "objective player").value_or(0))))
                member.targetPlayer = target->id;
            // Tile 0 0 is the frame: the compiler writes it for a member with no place of its own.
            const int x = static_cast<int>(r.number(at + "x").value_or(0)) - 1;
            const int y = static_cast<int>(r.number(at + "y").value_or(0)) - 1;
            // A frame tile such as 0 0 gives the cell -1 -1, outside the grid, so the position
            // stays at its default.
            if (m_level.grid.Contains(x, y))
                member.position = CellPosition{x, y};
            party.members.push_back(std::move(member));
        }
        // Stored before startsChain, so every chain start belongs to a party that was kept.
        m_level.story.put(party);
        startsChain(r, ScriptStart::Party, party.id);
    }

    // The checks run in order: a known id, a place on the map, an owner of the level (except for
    // objects), and room in the thing list. The first one that fails counts its reason once and
    // drops the thing.
    void add(const Record& r, IdKind kind, const char* idField, int x, int y, const Owner* owner,
             std::map<std::string, int>& left) {
        const int id = static_cast<int>(r.number(idField).value_or(-1));
        const IdEntry* entry = m_ids.entryOf(m_data, kind, id);
        if (!entry) {
            ++left["the " + std::string(IdKindName(kind)) + " id " + std::to_string(id) +
                   ", which the editor does not have"];
            return;
        }
        if (!m_level.grid.Contains(x, y)) {
            ++left["a " + std::string(IdKindName(kind)) + " off the map"];
            return;
        }
        // Heroes and neutral, player 0, pass this test; only a missing owner or one beyond the
        // player count fails.
        if (kind != IdKind::Magic && (!owner || owner->player > m_playerCount)) {
            ++left["a " + std::string(IdKindName(kind)) + " of no player of the level"];
            return;
        }
        if (m_level.things.IsFull()) {
            ++left["a thing beyond the editor's " + std::to_string(ThingList::Capacity)];
            return;
        }
        const ThingType type = kind == IdKind::Creature ? Creature
                               : kind == IdKind::Door   ? Door
                               : kind == IdKind::Trap   ? Trap
                                                        : MagicItem;
        const int level = kind == IdKind::Creature ? static_cast<int>(r.number("level").value_or(1)) : 0;
        // A door is locked when its "flag" field equals the data's "door locked flag" setting; a
        // missing flag reads 0.
        const bool locked =
            kind == IdKind::Door && r.number("flag").value_or(0) == m_data.setting("door locked flag");
        int onBlock = True16;
        // Only a thing that AddHero accepts starts a chain, with the id the list gives at its new
        // count as ref.
        if (m_level.things.AddHero(m_level.grid, x, y, level, locked, onBlock,
                                   owner ? ThingOwner(owner->id) : ThingOwner(), entry->key, type))
            startsChain(r, ScriptStart::Thing,
                        static_cast<int>(m_level.things.IdAt(m_level.things.ThingCount())));
    }

    void variables() {
        const Section& s = m_sections[VariablesFile];
        // Level value names by game variable id, the inverse of levelValueIds; when two names
        // share an id, the later one in the map's order is kept.
        std::map<std::uint32_t, std::string> valueNames;
        for (const auto& [name, id] : m_data.levelValueIds)
            valueNames[id.id] = name;
        // The misc variable rows by id, so a record's value can be compared with the row's.
        std::map<std::uint32_t, const VariableRow*> misc;
        for (const VariableRow& row : m_data.variables)
            if (row.kind == VariableRow::Kind::Misc)
                misc[row.id] = &row;
        // Gives 0 for anything that is no player of the level: heroes, neutral, unknown ids and
        // players beyond the count, which callers then leave out.
        const auto keeperOf = [&](const Record& r, const char* field) -> int {
            const Owner* owner = OwnerByGamePlayerId(static_cast<int>(r.number(field).value_or(-1)));
            return owner && owner->player >= 1 && owner->player <= m_playerCount ? owner->player : 0;
        };
        std::set<int> globalRoomsForbidden[MaxPlayers];
        for (const Record& r : s.records) {
            switch (r.tag) {
            case VariableId::CreaturePool: {
                const int keeper = keeperOf(r, "player");
                const IdEntry* creature = m_ids.entryOf(m_data, IdKind::Creature,
                                                        static_cast<int>(r.number("creature").value_or(-1)));
                // Both the keeper and the creature must resolve; either failing gives the same
                // problem.
                if (!keeper || !creature) {
                    problem(m_names[VariablesFile] + ": a creature pool entry of no player or creature the "
                                                     "editor has: left out");
                    continue;
                }
                // Counts from 0 to 255 are kept; any other count is reported and the entry left
                // out.
                if (const auto count = within(
                        r.number("count").value_or(0), 0, 255, VariablesFile,
                        "keeper " + std::to_string(keeper) + "'s pool of " + creature->key, "left out"))
                    m_level.setup.keeper(keeper).setPoolCount(creature->key, static_cast<int>(*count));
                break;
            }
            case VariableId::Availability:
                availability(r, keeperOf(r, "player"));
                break;
            case VariableId::Alliance: {
                const Owner* a = OwnerByGamePlayerId(static_cast<int>(r.number("player").value_or(-1)));
                const Owner* b = OwnerByGamePlayerId(static_cast<int>(r.number("other player").value_or(-1)));
                // Any two distinct owners the game knows can be allied, heroes and neutral
                // included; a missing side or the same owner twice is reported.
                if (a && b && a != b)
                    m_level.setup.setAllied(a->id, b->id, true);
                else
                    problem(m_names[VariablesFile] + ": an alliance of no two players: left out");
                break;
            }
            default: {
                const std::int32_t value = static_cast<std::int32_t>(r.number("value").value_or(0));
                const auto name = valueNames.find(r.tag);
                const auto row = misc.find(r.tag);
                // A level value equal to what every level gets there is the level not setting it.
                if (name != valueNames.end() && (row == misc.end() || row->second->value != value)) {
                    const LevelValueInfo* info = FindLevelValue(name->second);
                    // A name without a LevelValueInfo is dropped without a problem; a value out of
                    // range is reported by within.
                    if (info && within(value, info->minimum, info->maximum, VariablesFile,
                                       "the level value \"" + name->second + "\"", "left out"))
                        m_level.setup.level.values[name->second] = value;
                } else if (row == misc.end())
                    problem(m_names[VariablesFile] + ": the game variable " + std::to_string(r.tag) +
                            " (value " + std::to_string(value) + ") is none the editor offers: left out");
                break;
            }
            }
        }
    }

    void availability(const Record& r, int keeper) {
        const std::optional<ContentKind> kind = AvailabilityKindOf(r.number("kind").value_or(0));
        const int id = static_cast<int>(r.number("id").value_or(-1));
        const std::int64_t value = r.number("value").value_or(0);
        // keeper is 0 for no player of the level, as keeperOf gives it.
        if (!keeper || !kind) {
            problem(m_names[VariablesFile] +
                    ": an availability of no player or kind the editor has: left out");
            return;
        }
        std::string name;
        if (*kind == ContentKind::KeeperSpell) {
            // Keeper spells are named by number and not resolved through the catalogue: id 3 gives
            // "Keeper spell 3".
            name = "Keeper spell " + std::to_string(id);
        } else {
            static const std::map<ContentKind, IdKind> kinds{{ContentKind::Room, IdKind::Room},
                                                             {ContentKind::Creature, IdKind::Creature},
                                                             {ContentKind::Door, IdKind::Door},
                                                             {ContentKind::Trap, IdKind::Trap}};
            // Each kind AvailabilityKindOf gives, other than KeeperSpell, is a key of `kinds`, so
            // at() finds it.
            const IdEntry* entry = m_ids.entryOf(m_data, kinds.at(*kind), id);
            if (!entry) {
                problem(m_names[VariablesFile] + ": an availability of the " + IdKindName(kinds.at(*kind)) +
                        " id " + std::to_string(id) + ", which the editor does not have: left out");
                return;
            }
            name = entry->key;
        }
        // Research is the game's default, which is never written.
        const Availability given =
            value == availability::Available ? Availability::Available
            : value == availability::NotAvailable || value == availability::NotAvailableRoom
                ? Availability::NotAvailable
                : Availability::Researchable;
        if (given == Availability::Researchable)
            problem(m_names[VariablesFile] + ": the availability value " + std::to_string(value) + " of \"" +
                    name + "\" is none the editor offers: left researchable");
        m_level.setup.keeper(keeper).setAvailability({*kind, name}, given);
    }

    // A record that names the first node of a chain: kept to be read once the triggers file is.
    void startsChain(const Record& r, ScriptStart start, int ref) {
        // A trigger of 0 means no chain, and a missing field reads 0.
        if (const std::int64_t first = r.number("trigger").value_or(0); first != 0)
            m_chainStarts.push_back({start, ref, first});
    }

    // The chains, from the records that start them, in the order the editor lists them. What cannot be
    // held is left out with what it runs; nodes no kept record leads to are counted once.
    void script() {
        const Section& s = m_sections[TriggersFile];
        // Records without an id are not indexed. One duplicated id stops the script import before
        // any chain is built, so the level gets no chains and no unreached count.
        for (const Record& r : s.records)
            if (const auto id = r.number("id"); id && !m_nodes.emplace(*id, &r).second) {
                problem(m_names[TriggersFile] + ": two of the script's nodes have the id " +
                        std::to_string(*id) + ": the whole script is left out");
                return;
            }
        // Stable, so chains with the same start and ref keep their file order; they are ordered by
        // ScriptStart first and by ref second.
        std::stable_sort(m_chainStarts.begin(), m_chainStarts.end(),
                         [](const ChainStart& a, const ChainStart& b) {
                             return std::pair(a.start, a.ref) < std::pair(b.start, b.ref);
                         });
        for (const ChainStart& start : m_chainStarts) {
            ScriptChain chain{start.start, start.ref, {}};
            // Depth starts at 0 for a chain's top nodes; the chain's text names it in every
            // problem about it.
            chain.nodes = nodesFrom(start.first, 0, ScriptStartText(start.start, start.ref, {}));
            // A chain whose every node was left out adds nothing, though its nodes are still
            // marked reached.
            if (!chain.nodes.empty())
                m_level.script.chains.push_back(std::move(chain));
        }
        // Every node that nodesFrom or passOver visits is in m_reached, and only ids found in
        // m_nodes go in, so the difference is the nodes no kept start leads to: 10 nodes with 7
        // reached report 3.
        if (const size_t unreached = m_nodes.size() - m_reached.size(); unreached > 0)
            problem(m_names[TriggersFile] + ": " + std::to_string(unreached) +
                    (unreached == 1 ? " node of the script belongs" : " nodes of the script belong") +
                    " to nothing the editor keeps: left out");
    }

    // The node `id` and the siblings that follow it, each with its children.
    std::vector<ScriptNode> nodesFrom(std::int64_t id, int depth, const std::string& chain) {
        std::vector<ScriptNode> nodes;
        // Walks the sibling list through "next" and recurses into a condition's "child" list at
        // depth + 1; an id of 0 ends a list.
        for (; id != 0;) {
            const auto found = m_nodes.find(id);
            if (found == m_nodes.end()) {
                problem(m_names[TriggersFile] + ": the script of " + chain + " leads to the node " +
                        std::to_string(id) + ", which the file does not hold: the chain ends there");
                break;
            }
            const Record& r = *found->second;
            // Marking before the type check means each node is taken once across all chains: a
            // node shared by two chains, or met again in a loop, ends the later walk.
            if (!m_reached.insert(id).second) {
                problem(m_names[TriggersFile] + ": the script of " + chain + " comes back to the node " +
                        std::to_string(id) + ": the chain ends there");
                break;
            }
            // The node at the limit is unmarked so that passOver, which skips marked nodes, marks
            // it together with its later siblings and all they run.
            if (depth >= MaxScriptDepth) {
                problem(m_names[TriggersFile] + ": the script of " + chain + " nests deeper than " +
                        std::to_string(MaxScriptDepth) + " conditions: the rest is left out");
                m_reached.erase(id);
                passOver(id);
                break;
            }
            // A kept condition takes its child list as children; a condition left out passes over
            // its children so they are not counted again as unreached. An action left out has
            // nothing below it, and the walk goes on with its next sibling.
            if (std::optional<ScriptNode> node = nodeOf(r, chain)) {
                if (r.kind == "condition")
                    node->children = nodesFrom(r.number("child").value_or(0), depth + 1, chain);
                nodes.push_back(std::move(*node));
            } else if (r.kind == "condition") {
                passOver(r.number("child").value_or(0));
            }
            id = r.number("next").value_or(0);
        }
        return nodes;
    }

    // What a node left out runs is left out with it, and told with it.
    void passOver(std::int64_t first) {
        // Uses an explicit stack, so depth does not matter here; ids of 0, unknown ids and ids
        // already reached are skipped, which also ends any loop.
        std::vector<std::int64_t> ids{first};
        while (!ids.empty()) {
            const std::int64_t id = ids.back();
            ids.pop_back();
            const auto found = m_nodes.find(id);
            if (id == 0 || found == m_nodes.end() || !m_reached.insert(id).second)
                continue;
            ids.push_back(found->second->number("next").value_or(0));
            ids.push_back(found->second->number("child").value_or(0));
        }
    }

    // A record as the editor's node, numbered in the order the editor lists them; nullopt with the reason
    // told when the editor cannot hold it.
    std::optional<ScriptNode> nodeOf(const Record& r, const std::string& chain) {
        // Any kind text other than "condition" is read as an action.
        const ScriptNodeKind kind =
            r.kind == "condition" ? ScriptNodeKind::Condition : ScriptNodeKind::Action;
        const int gameType = static_cast<int>(r.number("type").value_or(0));
        TriggerData data{};
        // The data bytes come from the fields "data 0", "data 1" and so on, each cut to 8 bits;
        // missing ones are 0.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>(r.number("data " + std::to_string(i)).value_or(0));
        const std::string what = m_names[TriggersFile] + ": the script of " + chain + ", " + r.kind + " " +
                                 std::to_string(r.number("id").value_or(0));
        const ScriptNodeType* type = TriggerNodeType(kind, gameType, data);
        if (!type) {
            problem(what + " is of the type " + std::to_string(gameType) +
                    ", which the editor does not offer: left out with what it runs");
            return std::nullopt;
        }
        ScriptNode node;
        node.type = std::string(type->key);
        if (kind == ScriptNodeKind::Condition)
            node.repeat = static_cast<int>(r.number("repeat").value_or(1));
        const std::vector<std::int32_t> values = ReadTriggerData(*type, data);
        for (size_t p = 0; p < type->parameters.size(); ++p) {
            std::string why;
            // The first parameter the editor cannot hold drops the whole node.
            std::optional<ScriptArgument> argument = editorValue(type->parameters[p], values[p], why);
            if (!argument) {
                problem(what + " (" + std::string(type->key) + "): " + why + ": left out with what it runs");
                return std::nullopt;
            }
            node.arguments.push_back(std::move(*argument));
        }
        // Only kept nodes are numbered, so the editor's ids run 1, 2, 3 without gaps, in walk
        // order: a parent before its children, and the children before the parent's next sibling.
        node.id = ++m_lastNodeId;
        return node;
    }

    // The reverse of the compiler's argument values; nullopt and `why` when the editor cannot hold it.
    std::optional<ScriptArgument> editorValue(const ScriptParameter& parameter, std::int32_t value,
                                              std::string& why) const {
        const std::string key(parameter.key);
        const auto number = [](std::int32_t n) { return ScriptArgument{n, {}}; };
        const auto name = [](std::string text) { return ScriptArgument{0, std::move(text)}; };
        const auto none = [&](std::string text) -> std::optional<ScriptArgument> {
            why = std::move(text);
            return std::nullopt;
        };
        const auto between = [&](std::int32_t n, std::int32_t lowest,
                                 std::int32_t highest) -> std::optional<ScriptArgument> {
            if (n >= lowest && n <= highest)
                return number(n);
            return none("its " + key + " is " + std::to_string(n) + ", not " + std::to_string(lowest) +
                        " to " + std::to_string(highest));
        };
        const auto content = [&](IdKind kind) -> std::optional<ScriptArgument> {
            if (const IdEntry* entry = m_ids.entryOf(m_data, kind, value))
                return name(entry->key);
            return none("its " + key + " has the id " + std::to_string(value) +
                        ", which the editor does not have");
        };
        switch (parameter.kind) {
        case ScriptValueKind::AnyPlayer:
            // For AnyPlayer the game's 0 means any player and is kept as -1; any other value is
            // read as a player, like Player.
            if (value == 0)
                return number(-1);
            [[fallthrough]];
        case ScriptValueKind::Player: {
            const Owner* owner = OwnerByGamePlayerId(value);
            if (!owner || owner->player > m_playerCount)
                return none("its " + key + " " + std::to_string(value) + " is no player of the level");
            // Kept as the owner's index, not its game id.
            return number(OwnerIndex(*owner));
        }
        case ScriptValueKind::ActionPoint:
            if (!m_level.story.actionPoint(value))
                return none("the level has no action point " + std::to_string(value));
            return number(value);
        case ScriptValueKind::Party:
            // The game's party slot 0 is editor party 1, as in party().
            if (!m_level.story.party(value + 1)) // the game counts its party slots from 0
                return none("the level has no hero party in the slot " + std::to_string(value));
            return number(value + 1);
        case ScriptValueKind::Flag:
            // Game flags count from 0: game flag 0 is editor flag 1, so game values 0 to
            // ScriptFlags - 1 are accepted; timers work the same way.
            return between(value + 1, 1, ScriptFlags);
        case ScriptValueKind::Timer:
            return between(value + 1, 1, ScriptTimers);
        case ScriptValueKind::Column:
        case ScriptValueKind::Row:
            // Game tile 1 becomes cell 0, and the frame tile 0 gives -1, which is refused.
            return between(value - 1, 0, m_level.grid.MapSize()); // game tile x is editor cell x + 1
        case ScriptValueKind::Comparison:
            return between(value, static_cast<int>(ScriptComparison::Less),
                           static_cast<int>(ScriptComparison::NotEqual));
        case ScriptValueKind::YesNo:
            return between(value, 0, 1);
        case ScriptValueKind::FlagChange:
            // A value FlagChangeOfBits cannot map to an editor change is refused.
            if (const std::optional<ScriptFlagChange> change = FlagChangeOfBits(value))
                return number(static_cast<std::int32_t>(*change));
            return none("its change of the flag is " + std::to_string(value) +
                        ", which the editor does not offer");
        case ScriptValueKind::Number:
        case ScriptValueKind::Seconds:
            return between(value, parameter.minimum, parameter.maximum);
        case ScriptValueKind::Creature:
            // A creature of 0 means any creature only where the parameter allows it, kept as an
            // empty name; otherwise 0 is resolved like any other id.
            if (value == 0 && parameter.anyAllowed)
                return name("");
            return content(IdKind::Creature);
        case ScriptValueKind::Room:
            return content(IdKind::Room);
        case ScriptValueKind::Door:
            return content(IdKind::Door);
        case ScriptValueKind::Trap:
            return content(IdKind::Trap);
        case ScriptValueKind::Block:
            return content(IdKind::Block);
        case ScriptValueKind::KeeperSpell:
            // Keeper spells are not resolved: any number is kept.
            return name("Keeper spell " + std::to_string(value));
        }
        // Reached only for a kind the switch does not list.
        return none("its " + key + " is of no kind the editor knows");
    }

    // One record's chain: its start kind and ref, and the id of its first node.
    struct ChainStart {
        ScriptStart start;
        int ref;
        std::int64_t first;
    };
    // Deeper than any script a person writes, and shallow enough for the reader's own stack.
    static constexpr int MaxScriptDepth = 200;

    // References to the caller's arrays, which must outlive the Importer; ImportLevel keeps it to
    // one call.
    const LevelFileBytes& m_files;
    const std::array<std::string, 6>& m_names;
    const CompilerData& m_data;
    IdResolver& m_ids;
    // The checked sections, copied by read(); m_nodes holds pointers into the triggers file's
    // records here.
    std::array<Section, 6> m_sections;
    int m_playerCount = 0;
    Level m_level;
    std::vector<std::string> m_problems;
    // Filled by startsChain from levelInfo, players and things, and read by script().
    std::vector<ChainStart> m_chainStarts;
    std::map<std::int64_t, const Record*> m_nodes; // the triggers file's records by id
    // Ids of every node visited in any chain or passed over; a node is taken at most once.
    std::set<std::int64_t> m_reached;
    // The last editor node id that nodeOf gave; the first kept node gets 1.
    int m_lastNodeId = 0;
};

} // namespace

// The Importer lives only for this call; `names` supplies the file name at the head of every
// problem and error.
ImportResult ImportLevel(const LevelFileBytes& files, const std::array<std::string, 6>& names,
                         const CompilerData& data, IdResolver& ids) {
    return Importer(files, names, data, ids).run();
}

} // namespace qm::compiler
