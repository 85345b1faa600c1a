// The things file's records of the level's story: its action points and hero parties.
#include "BuildContext.h"

#include "ByteWriter.h"
#include "GameFile.h"
#include "model/Owners.h"

namespace qm::compiler {

namespace {

constexpr size_t ActionPointNameBytes = 32, PartyNameBytes = 32;

// Action point flags and the party record's layout (the community's readers of the game's files).
constexpr std::uint16_t HeroLairFlag = 0x01, RevealFlag = 0x10, ToolboxFlag = 0x20, IgnoreSolidFlag = 0x40;

std::string Named(const std::string& what, int id, const std::string& name) {
    return what + " " + std::to_string(id) + " \"" + name + "\"";
}

// A name in its fixed field, cut to leave the terminating zero, with a note when it had to be cut.
void NameField(BuildContext& c, ByteWriter& out, const std::string& name, size_t width,
               const std::string& what) {
    if (name.size() > width - 1)
        c.note(what + ": the name is cut to its field's " + std::to_string(width - 1) + " characters");
    out.text(std::string_view(name).substr(0, width - 1), width);
}

bool InsideMap(const BuildContext& c, CellPosition cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x <= c.size && cell.y <= c.size;
}

void BuildActionPoint(BuildContext& c, const ActionPoint& point) {
    const std::string what = Named("action point", point.id, point.name);
    if (!InsideMap(c, point.first) || !InsideMap(c, point.last) || point.first.x > point.last.x ||
        point.first.y > point.last.y) {
        c.error(what + ": its area " + std::to_string(point.first.x) + " " + std::to_string(point.first.y) +
                " to " + std::to_string(point.last.x) + " " + std::to_string(point.last.y) +
                " is not a rectangle of the map (0 to " + std::to_string(c.size) + ")");
        return;
    }
    if (point.nextWaypoint != 0 && !c.level.story.actionPoint(point.nextWaypoint)) {
        c.error(what + ": its next waypoint " + std::to_string(point.nextWaypoint) + " is no action point");
        return;
    }
    ByteWriter out;
    out.i32(point.first.x + 1); // editor cell x is game tile x + 1, as for every thing
    out.i32(point.first.y + 1);
    out.i32(point.last.x + 1);
    out.i32(point.last.y + 1);
    out.u16(static_cast<std::uint16_t>(point.waitDelay));
    out.u16(static_cast<std::uint16_t>(
        (point.heroLair ? HeroLairFlag : 0) | (point.revealThroughFog ? RevealFlag : 0) |
        (point.toolbox ? ToolboxFlag : 0) | (point.ignoreSolid ? IgnoreSolidFlag : 0)));
    out.u16(0); // trigger: the script's
    out.u8(static_cast<std::uint8_t>(point.id));
    out.u8(static_cast<std::uint8_t>(point.nextWaypoint));
    NameField(c, out, point.name, ActionPointNameBytes, what);
    c.result.level.things.emplace_back(ActionPointThing, out.take());
}

// A member's 32 bytes in the hero creature's layout; false when it cannot be compiled (the reason told).
bool BuildMember(BuildContext& c, const HeroParty& party, const PartyMember& member, size_t number,
                 ByteWriter& out) {
    const std::string what = Named("hero party", party.id, party.name) + ", member " +
                             std::to_string(number) + " (" + member.creature + ")";
    const IdEntry* entry = c.in.data.thing(IdKind::Creature, member.creature);
    if (!entry) {
        c.error(what + ": the creature is in no line of ids.txt");
        return false;
    }
    const std::optional<int> id = c.in.ids.resolve(*entry);
    if (!id) {
        if (const auto why = c.noIdReason(*entry))
            c.error(what + ": the creature " + *why);
        return false;
    }
    if (member.targetActionPoint != 0 && !c.level.story.actionPoint(member.targetActionPoint)) {
        c.error(what + ": its target action point " + std::to_string(member.targetActionPoint) +
                " is no action point");
        return false;
    }
    // Where it starts: its own cell, else the middle of the party's action point (the game places a created
    // party there in any case), else nowhere in particular.
    std::optional<CellPosition> at = member.position;
    if (!at)
        if (const ActionPoint* point = c.level.story.actionPoint(party.actionPoint))
            at = CellPosition{(point->first.x + point->last.x) / 2, (point->first.y + point->last.y) / 2};
    if (at && !InsideMap(c, *at)) {
        c.error(what + ": its position " + std::to_string(at->x) + " " + std::to_string(at->y) +
                " lies outside the map");
        return false;
    }
    out.i32(at ? at->x + 1 : 0);
    out.i32(at ? at->y + 1 : 0);
    out.i32(0); // z
    out.u16(static_cast<std::uint16_t>(member.goldHeld));
    out.u8(static_cast<std::uint8_t>(member.level));
    out.u8(member.flags);
    out.i32(member.targetActionPoint);
    out.i32(member.healthPercent);
    out.u16(0); // trigger: the script's
    out.u8(member.targetPlayer ? static_cast<std::uint8_t>(OwnerOf(*member.targetPlayer).gamePlayerId) : 0);
    out.u8(static_cast<std::uint8_t>(member.objective));
    out.u8(static_cast<std::uint8_t>(*id));
    out.zeros(2);
    out.u8(member.moreFlags);
    return true;
}

void BuildParty(BuildContext& c, const HeroParty& party) {
    const std::string what = Named("hero party", party.id, party.name);
    if (party.id < 1 || party.id > MaxHeroParties) {
        c.error(what + ": the game holds parties 1 to " + std::to_string(MaxHeroParties));
        return;
    }
    if (party.actionPoint != 0 && !c.level.story.actionPoint(party.actionPoint)) {
        c.error(what + ": its action point " + std::to_string(party.actionPoint) + " is no action point");
        return;
    }
    ByteWriter out;
    NameField(c, out, party.name, PartyNameBytes, what);
    out.u16(0);                                      // trigger: the script's
    out.u8(static_cast<std::uint8_t>(party.id - 1)); // the game counts its party slots from 0
    out.i32(0);
    out.i32(0);
    bool whole = true;
    for (size_t n = 0; n < static_cast<size_t>(MaxPartyMembers); ++n) {
        if (n < party.members.size())
            whole = BuildMember(c, party, party.members[n], n + 1, out) && whole;
        else
            out.zeros(32); // an empty slot: creature id 0
        if (!whole)
            return;
    }
    c.result.level.things.emplace_back(HeroPartyThing, out.take());
}

} // namespace

void BuildStory(BuildContext& c) {
    for (const ActionPoint& point : c.level.story.actionPoints)
        BuildActionPoint(c, point);
    for (const HeroParty& party : c.level.story.parties)
        BuildParty(c, party);
}

} // namespace qm::compiler
