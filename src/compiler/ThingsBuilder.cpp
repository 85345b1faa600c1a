// The things file's builder: the level's placed things, then the room things of its hearts and portals.
#include "BuildContext.h"

#include "ByteWriter.h"
#include "model/CellCodes.h"
#include "model/Footprint.h"
#include "model/Owners.h"

#include <algorithm>

namespace qm::compiler {

namespace {

// A room thing: a heart or portal at the editor cell (x, y), owned by `ownerLetter`.
void AddRoom(BuildContext& c, int x, int y, char blockLetter, char ownerLetter, int line) {
    // The room's block is named "?" plus its letter. When its id cannot be resolved the room is
    // dropped, with an error only when noIdReason gives a reason.
    const IdEntry* entry = c.in.data.block(std::string("?") + blockLetter);
    const std::optional<int> id = entry ? c.in.ids.resolve(*entry) : std::nullopt;
    if (!id) {
        if (c.noIdReason(*entry))
            c.error(LinePrefix(line) + "the block \"?" + blockLetter +
                    "\" has no game id for its room thing");
        return;
    }
    // The record holds tile x and y (cell + 1), six zero bytes, a direction, a zero byte, health
    // from the "room health" setting, the room id byte and the owner byte.
    ByteWriter out;
    out.i32(x + 1);
    out.i32(y + 1);
    out.zeros(4 + 2);
    out.u8(0); // direction: north
    out.u8(0);
    out.u16(static_cast<std::uint16_t>(c.in.data.setting("room health")));
    out.u8(static_cast<std::uint8_t>(*id));
    out.u8(c.ownerByte(ownerLetter));
    c.result.level.things.emplace_back(RoomThing, out.take());
}

// One portal room thing at the centre of each whole portal footprint (3 x 3 cells of one code), taken row by
// row from the top left; portal cells outside such blocks get none.
void BuildPortals(BuildContext& c) {
    const int cells = c.size + 1;
    // The grid holds size + 1 cells a side. used marks cells already taken by a portal, so blocks
    // never overlap.
    std::vector<bool> used(static_cast<size_t>(cells * cells), false);
    const IdEntry* portal = c.in.data.block(std::string("?") + PortalLetter);
    for (int y = 0; y + PortalSide <= cells; ++y)
        for (int x = 0; x + PortalSide <= cells; ++x) {
            const std::string& code = c.codeAt(x, y);
            // The top-left cell must resolve to the portal block and still be free.
            if (c.resolveCode(code).entry != portal || used[static_cast<size_t>(y * cells + x)])
                continue;
            // All nine cells must carry the same code string, not just any portal code. A 3 x 3
            // area whose codes differ in owner letter gets no room.
            bool whole = true;
            for (int dy = 0; dy < PortalSide && whole; ++dy)
                for (int dx = 0; dx < PortalSide && whole; ++dx)
                    whole = c.codeAt(x + dx, y + dy) == code &&
                            !used[static_cast<size_t>((y + dy) * cells + x + dx)];
            if (!whole)
                continue;
            for (int dy = 0; dy < PortalSide; ++dy)
                for (int dx = 0; dx < PortalSide; ++dx)
                    used[static_cast<size_t>((y + dy) * cells + x + dx)] = true;
            // The room goes at the centre cell, with its owner taken from the code's first
            // character. A portal area 6 wide and 3 high gives two rooms, at x + 1 and x + 4; one
            // 4 wide gives one room, with its last column left over.
            AddRoom(c, x + PortalSide / 2, y + PortalSide / 2, PortalLetter, code[0],
                    c.rowLine(y + PortalSide / 2));
        }
}

} // namespace

void BuildThings(BuildContext& c) {
    // The "creature health" setting goes into every placed creature record.
    const auto health = static_cast<std::int32_t>(c.in.data.setting("creature health"));
    int index = 0;
    for (const Thing& thing : c.level.things.all()) {
        const size_t slot = static_cast<size_t>(index++);
        const ThingId thingId = c.level.things.IdAt(index);
        // The thing's text map line, used in messages; it is 0 when the map lines hold fewer
        // entries.
        const int line = slot < c.in.map.lines.things.size() ? c.in.map.lines.things[slot] : 0;
        static constexpr IdKind kinds[] = {IdKind::Creature, IdKind::Door, IdKind::Trap, IdKind::Magic};
        // Type 0 is a creature, 1 a door, 2 a trap, and 3 or above is magic.
        const IdKind kind = kinds[std::min<size_t>(thing.Type, 3)];
        const IdEntry* entry = c.in.data.thing(kind, thing.RefName);
        if (!entry) {
            c.error(LinePrefix(line) + "the " + IdKindName(kind) + " \"" + thing.RefName +
                    "\" is in no line of ids.txt");
            continue;
        }
        const std::optional<int> id = c.in.ids.resolve(*entry);
        if (!id) {
            if (const auto why = c.noIdReason(*entry))
                c.error(LinePrefix(line) + "the " + IdKindName(kind) + " \"" + thing.RefName + "\" " + *why);
            continue;
        }
        const Owner* known = GameOwnerOf(thing.Owner); // as the text map writer names sides
        // Every kind but magic needs an owner the game knows.
        if (kind != IdKind::Magic && !known) {
            c.error(LinePrefix(line) + "the " + IdKindName(kind) + " \"" + thing.RefName +
                    "\" has no owner the game knows (\"" + OwnerName(thing.Owner) + "\"; " + SideCodesText() +
                    ")");
            continue;
        }
        // A thing of a keeper the level lacks is still built, but it is counted and its line noted
        // on that keeper.
        if (AbsentKeeper* absent = kind == IdKind::Magic ? nullptr : c.absentKeeper(known->letter)) {
            ++absent->things;
            absent->at(line);
        }
        // Magic with no known owner gets NoOwnerLetter; its owner byte comes from a setting
        // anyway.
        const char owner = known ? known->letter : NoOwnerLetter;
        // The creature level must fit a single byte field.
        if (kind == IdKind::Creature && (thing.Level < 1 || thing.Level > 255)) {
            c.error(LinePrefix(line) + "the creature level " + std::to_string(thing.Level) +
                    " does not fit its field (1 to 255)");
            continue;
        }
        ByteWriter out;
        // Every record starts with tile x and y, which are the editor cell + 1.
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
            // Creature layouts differ by owner. The trigger field that ScriptBuilder patches sits
            // at byte 24 for heroes and keepers and at 20 for neutrals.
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
                out.u8(c.ownerByte(owner));
            }
            break;
        case IdKind::Door:
            tag = DoorThing;
            out.i32(0);
            out.u16(0);
            out.u8(static_cast<std::uint8_t>(*id));
            out.u8(c.ownerByte(owner));
            // A locked door takes its flag value from the "door locked flag" setting.
            out.u8(thing.Locked ? static_cast<std::uint8_t>(c.in.data.setting("door locked flag")) : 0);
            out.zeros(3);
            break;
        case IdKind::Trap:
            tag = TrapThing;
            out.i32(0);
            // A trap's shot count comes from the "trap shots" setting.
            out.u8(static_cast<std::uint8_t>(c.in.data.setting("trap shots")));
            out.u8(static_cast<std::uint8_t>(*id));
            out.u8(c.ownerByte(owner));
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
            out.u8(static_cast<std::uint8_t>(c.in.data.setting("magic item owner")));
            break;
        }
        // The index is stored before the record is added, so size() is that index. ScriptBuilder
        // finds a thing's record through it to patch the chain start.
        c.thingRecords[static_cast<int>(thingId)] = c.result.level.things.size();
        c.result.level.things.emplace_back(tag, out.take());
    }
}

// Room things follow the placed things: hearts in player order, then portals.
void BuildRoomThings(BuildContext& c, const std::vector<HeartAt>& hearts) {
    // Each heart becomes a room thing at its given cell and owner, in the order given.
    for (const auto& [x, y, owner, line] : hearts)
        AddRoom(c, x, y, HeartLetter, owner, line);
    BuildPortals(c);
}

} // namespace qm::compiler
