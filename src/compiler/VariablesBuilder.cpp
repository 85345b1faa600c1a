// The variables file's builder.
#include "BuildContext.h"

#include "ByteWriter.h"
#include "model/Owners.h"

#include <map>
#include <utility>

namespace qm::compiler {

// The variables in the order of the game's own files: every keeper's creature pool, then each keeper's
// availabilities of rooms, creatures, doors, traps and spells; then the level's own rows (misc values,
// alliances, level rating, ...) as variables.txt lists them.
void BuildVariables(BuildContext& c) {
    std::vector<std::uint32_t> keepers;
    for (int n = 1; n <= c.level.settings.PlayerCount; ++n)
        keepers.push_back(c.ownerByte(OwnerOfPlayer(n)->letter));
    auto& out = c.result.level.variables;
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
    for (const VariableRow& row : c.in.data.variables) {
        if (row.kind == VariableKind::Spell) {
            ids[&row] = c.in.ids.spell(static_cast<int>(row.number), row.line);
        } else if (row.entry >= 0) {
            const IdEntry& entry = c.in.data.ids[static_cast<size_t>(row.entry)];
            const std::optional<int> id = c.in.ids.resolve(entry);
            if (!id && !c.in.ids.usesGame())
                c.result.dataErrors.push_back("variables.txt line " + std::to_string(row.line) + ": the " +
                                              IdKindName(entry.kind) + " \"" + entry.key + "\" " +
                                              *c.noIdReason(entry));
            ids[&row] = id;
        }
    }
    for (const std::uint32_t keeper : keepers)
        for (const VariableRow& row : c.in.data.variables)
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
            for (const VariableRow& row : c.in.data.variables) {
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
    for (const VariableRow& row : c.in.data.variables) {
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

} // namespace qm::compiler
