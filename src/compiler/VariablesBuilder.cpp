// The variables file's builder.
#include "BuildContext.h"

#include "ByteWriter.h"
#include "GameFile.h"
#include "Text.h"
#include "model/LevelSetup.h"
#include "model/Owners.h"

#include <algorithm>
#include <map>
#include <utility>

namespace qm::compiler {

namespace {

// The availability records' kind numbers, in the order the game's own files list the kinds.
struct AvailabilityKind {
    ContentKind content;
    std::uint16_t number;
};
constexpr AvailabilityKind AvailabilityKinds[] = {{ContentKind::Room, 1},
                                                  {ContentKind::Creature, 2},
                                                  {ContentKind::Door, 4},
                                                  {ContentKind::Trap, 3},
                                                  {ContentKind::KeeperSpell, 5}};

// The values of the game's own files: 3 available; not available 4 for a room, 1 for everything else.
// Whether 2 means "researchable" is not known, so research is never written, only left out.
constexpr std::int32_t AvailableValue = 3, NotAvailableRoomValue = 4, NotAvailableValue = 1;

// A keeper spell's id from its content name, "Keeper spell 3": the spells are known by id only.
std::optional<int> KeeperSpellId(std::string_view name) {
    constexpr std::string_view prefix = "keeper spell ";
    if (name.size() <= prefix.size() || NameKey(name.substr(0, prefix.size())) != NameKey(prefix))
        return std::nullopt;
    const std::optional<long long> id = WholeNumber(name.substr(prefix.size()));
    if (!id || *id < 1 || *id > 255)
        return std::nullopt;
    return static_cast<int>(*id);
}

class VariablesBuilder {
  public:
    explicit VariablesBuilder(BuildContext& c) : c(c) {}

    void build() {
        const int players = c.level.settings.PlayerCount;
        for (int keeper = 1; keeper <= players; ++keeper)
            pool(keeper);
        for (int keeper = 1; keeper <= players; ++keeper)
            availabilities(keeper);
        resolveLevelValues();
        for (const VariableRow& row : c.in.data.variables) {
            switch (row.kind) {
            case VariableRow::Kind::Misc:
                // A value the level sets itself is the level's.
                if (!m_values.count(row.id))
                    record(row.id, row.value, row.second, row.third);
                break;
            case VariableRow::Kind::Alliances:
                alliances();
                break;
            case VariableRow::Kind::LevelValues:
                for (const auto& [id, value] : m_values)
                    record(id, value, 0, 0);
                break;
            }
        }
    }

  private:
    void record(std::uint32_t id, std::int32_t a, std::int32_t b, std::int32_t d) {
        ByteWriter w;
        w.u32(id);
        w.i32(a);
        w.i32(b);
        w.i32(d);
        c.result.level.variables.push_back(w.take());
    }

    static std::int32_t playerOf(int keeper) { return OwnerOfPlayer(keeper)->gamePlayerId; }

    // "keeper 2's creature pool: ", where a setup's problem is said.
    static std::string placeOf(int keeper, const char* where) {
        return "keeper " + std::to_string(keeper) + "'s " + where + ": ";
    }

    // The id of the setup's entry `name` of `kind`, or nullopt with the reason told.
    std::optional<int> idOf(int keeper, IdKind kind, const std::string& name, const char* where) {
        const std::string what = placeOf(keeper, where) + "the " + IdKindName(kind) + " \"" + name + "\" ";
        const IdEntry* entry = c.in.data.thing(kind, name);
        if (!entry) {
            c.error(what + "is in no " + IdKindName(kind) + " line of ids.txt (Level Setup)");
            return std::nullopt;
        }
        const std::optional<int> id = c.in.ids.resolve(*entry);
        if (!id)
            if (const auto why = c.noIdReason(*entry))
                c.error(what + *why);
        return id;
    }

    // The creatures of the keeper's pool, in ascending id order as in the game's own files.
    void pool(int keeper) {
        std::vector<std::pair<int, int>> entries; // id, count
        for (const auto& [creature, count] : c.level.setup.keeper(keeper).pool)
            if (const std::optional<int> id = idOf(keeper, IdKind::Creature, creature, "creature pool"))
                entries.emplace_back(*id, count);
        std::sort(entries.begin(), entries.end());
        for (const auto& [id, count] : entries)
            record(VariableId::CreaturePool, id, count, playerOf(keeper));
    }

    std::optional<int> availabilityId(int keeper, const ContentRef& item) {
        switch (item.kind) {
        case ContentKind::Room:
            return idOf(keeper, IdKind::Room, item.name, "availabilities");
        case ContentKind::Creature:
            return idOf(keeper, IdKind::Creature, item.name, "availabilities");
        case ContentKind::Door:
            return idOf(keeper, IdKind::Door, item.name, "availabilities");
        case ContentKind::Trap:
            return idOf(keeper, IdKind::Trap, item.name, "availabilities");
        case ContentKind::KeeperSpell:
            if (const std::optional<int> spell = KeeperSpellId(item.name))
                return c.in.ids.spell(*spell, placeOf(keeper, "availabilities") + item.name);
            c.error(placeOf(keeper, "availabilities") + "the keeper spell \"" + item.name +
                    "\" is no \"Keeper spell\" and an id of 1 to 255 (Level Setup)");
            return std::nullopt;
        case ContentKind::MagicItem:
            break;
        }
        return std::nullopt;
    }

    // Per kind in the game's order, each kind's entries in ascending id order. A room the game's global
    // variables give (ids.txt "global") is written only when it is not available.
    void availabilities(int keeper) {
        const KeeperSetup& setup = c.level.setup.keeper(keeper);
        for (const auto& [item, availability] : setup.availability)
            if (item.kind == ContentKind::MagicItem)
                c.error(
                    placeOf(keeper, "availabilities") + "the magic item \"" + item.name +
                    "\" has none: the game's levels give availabilities of rooms, creatures, doors, traps "
                    "and keeper spells (Level Setup)");
        for (const AvailabilityKind& kind : AvailabilityKinds) {
            std::vector<std::pair<int, std::int32_t>> entries; // id, value
            for (const auto& [item, availability] : setup.availability) {
                if (item.kind != kind.content || availability == Availability::Researchable)
                    continue;
                const std::optional<int> id = availabilityId(keeper, item);
                if (!id)
                    continue;
                const bool room = kind.content == ContentKind::Room;
                if (availability == Availability::Available) {
                    const IdEntry* entry = room ? c.in.data.thing(IdKind::Room, item.name) : nullptr;
                    if (!entry || !entry->global)
                        entries.emplace_back(*id, AvailableValue);
                } else {
                    entries.emplace_back(*id, room ? NotAvailableRoomValue : NotAvailableValue);
                }
            }
            std::sort(entries.begin(), entries.end());
            for (const auto& [id, value] : entries) {
                ByteWriter w;
                w.u32(VariableId::Availability);
                w.u16(kind.number);
                w.u16(static_cast<std::uint16_t>(playerOf(keeper)));
                w.i32(id);
                w.i32(value);
                c.result.level.variables.push_back(w.take());
            }
        }
    }

    // Each alliance of two players the level has, as (higher id, lower id, 0) in the order of (lower,
    // higher): the game's own files hold neutral with the heroes as (2, 1), a keeper with neutral as (k, 2).
    void alliances() {
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs; // lower, higher game player id
        for (const Alliance& alliance : c.level.setup.alliances) {
            const Owner &first = OwnerOf(alliance.first), &second = OwnerOf(alliance.second);
            const int beyond = std::max(first.player, second.player);
            if (beyond > c.level.settings.PlayerCount) {
                // The starting setup allies every keeper with neutral; only what the map maker chose is said.
                if (!StartingSetup().alliances.count(alliance))
                    c.note("the alliance of " + std::string(first.word) + " and " + std::string(second.word) +
                           " is not written: the level is set for " +
                           Counted(c.level.settings.PlayerCount, "player"));
                continue;
            }
            pairs.emplace_back(std::min(first.gamePlayerId, second.gamePlayerId),
                               std::max(first.gamePlayerId, second.gamePlayerId));
        }
        std::sort(pairs.begin(), pairs.end());
        for (const auto& [lower, higher] : pairs)
            record(VariableId::Alliance, higher, lower, 0);
    }

    // The level's values by their variable ids; a value without an id is the data's fault.
    void resolveLevelValues() {
        for (const auto& [name, value] : c.level.setup.level.values) {
            const LevelValueInfo* info = FindLevelValue(name);
            if (!info) {
                c.error("the level value \"" + name + "\" is none the editor knows (Level Setup)");
                continue;
            }
            if (value < info->minimum || value > info->maximum)
                c.error("the level value \"" + std::string(info->name) + "\" is " + std::to_string(value) +
                        ", not " + std::to_string(info->minimum) + " to " + std::to_string(info->maximum) +
                        " (Level Setup)");
            const auto id = c.in.data.levelValueIds.find(info->name);
            if (id == c.in.data.levelValueIds.end()) {
                c.result.dataErrors.push_back("ids.txt has no variable line for the level value \"" +
                                              std::string(info->name) + "\", which the level sets");
                continue;
            }
            m_values[id->second.id] = value;
        }
    }

    BuildContext& c;
    std::map<std::uint32_t, std::int32_t> m_values;
};

} // namespace

// The variables in the order of the game's own files: every keeper's creature pool, then each keeper's
// availabilities of rooms, creatures, doors, traps and spells; then variables.txt's rows, which place the
// level's alliances and values among the values every level gets.
void BuildVariables(BuildContext& c) {
    VariablesBuilder(c).build();
}

} // namespace qm::compiler
