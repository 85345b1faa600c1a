/*
 * Gives the story's action points and hero parties their lookup, free-id choice, insert-or-replace
 * and erase, along with the word tables for party objectives and member flags. Insertion keeps
 * each list sorted by id, and the free-id search depends on that order. Lookup and erase scan the
 * whole list, so they do not rely on the order. Each table is built once on first use and handed
 * out by reference.
 */
#include "StoryObjects.h"

#include "CellCodes.h"

#include <algorithm>
#include <cctype>

namespace qm {

namespace {

// lower_bound needs the list sorted by id. An item with an existing id replaces it; otherwise it
// goes in at its sorted place. For example, putting 2 into ids 1,3,4 inserts it before 3.
template <typename List, typename Item> void PutById(List& list, const Item& item) {
    const auto at = std::lower_bound(list.begin(), list.end(), item.id,
                                     [](const Item& held, int id) { return held.id < id; });
    if (at != list.end() && at->id == item.id)
        *at = item;
    else
        list.insert(at, item);
}

template <typename List> auto FindById(const List& list, int id) -> decltype(&list.front()) {
    const auto at = std::find_if(list.begin(), list.end(), [id](const auto& held) { return held.id == id; });
    return at == list.end() ? nullptr : &*at;
}

// Finds the smallest unused id in one pass over the sorted list. For example, ids 1,2,4 move id
// from 1 to 2 to 3, then 4 does not match 3, giving 3. It returns nullopt when that id would
// exceed largest.
template <typename List> std::optional<int> FreeId(const List& list, int largest) {
    int id = 1;
    for (const auto& held : list) // in id order
        if (held.id == id)
            ++id;
    return id <= largest ? std::optional<int>(id) : std::nullopt;
}

} // namespace

const std::vector<PartyObjectiveInfo>& PartyObjectives() {
    static const std::vector<PartyObjectiveInfo> objectives{
        {PartyObjective::None, "none"},
        {PartyObjective::DestroyRooms, "destroy rooms"},
        {PartyObjective::DestroyWalls, "destroy walls"},
        {PartyObjective::StealGold, "steal gold"},
        {PartyObjective::StealSpells, "steal spells"},
        {PartyObjective::StealManufactureCrates, "steal manufacture crates"},
        {PartyObjective::KillCreatures, "kill creatures"},
        {PartyObjective::KillPlayer, "kill player"},
        {PartyObjective::Wait, "wait"},
        {PartyObjective::GoToActionPoint, "go to action point"},
        {PartyObjective::JailBreak, "jail break"},
    };
    return objectives;
}

std::string_view PartyObjectiveWords(PartyObjective objective) {
    for (const PartyObjectiveInfo& info : PartyObjectives())
        if (info.objective == objective)
            return info.words;
    // A value missing from the table is written as "none".
    return "none";
}

// Matching ignores letter case, and unknown words give nullopt.
std::optional<PartyObjective> PartyObjectiveFromWords(std::string_view words) {
    for (const PartyObjectiveInfo& info : PartyObjectives())
        if (EqualsIgnoreCase(info.words, words))
            return info.objective;
    return std::nullopt;
}

const std::vector<PartyMemberFlag>& PartyMemberFlags() {
    using namespace member_flags;
    static const std::vector<PartyMemberFlag> flags{
        {"leader", false, Leader},
        {"follower", false, Follower},
        {"will fight", false, WillFight},
        {"will be attacked", false, WillBeAttacked},
        {"return to hero lair", false, ReturnToHeroLair},
        {"free friends on jail break", false, FreeFriendsOnJailBreak},
        {"act as dropped", false, ActAsDropped},
        {"start as dying", false, StartAsDying},
        {"destroy rooms", true, DestroyRooms},
        {"is a tool", true, IsTool},
        {"dies instantly", true, DiesInstantly},
        {"is a mercenary", true, IsMercenary},
    };
    return flags;
}

const ActionPoint* Story::actionPoint(int id) const {
    return FindById(actionPoints, id);
}

const HeroParty* Story::party(int id) const {
    return FindById(parties, id);
}

std::optional<int> Story::freeActionPointId() const {
    return FreeId(actionPoints, MaxActionPointId);
}

std::optional<int> Story::freePartyId() const {
    return FreeId(parties, MaxHeroParties);
}

void Story::put(const ActionPoint& point) {
    PutById(actionPoints, point);
}

void Story::eraseActionPoint(int id) {
    // Removes every point with this id, duplicates included, and keeps the rest in order.
    // Waypoints and parties that refer to the id are left as they are.
    std::erase_if(actionPoints, [id](const ActionPoint& point) { return point.id == id; });
}

void Story::put(const HeroParty& party) {
    PutById(parties, party);
}

void Story::eraseParty(int id) {
    // Removes every party with this id and keeps the others in order.
    std::erase_if(parties, [id](const HeroParty& party) { return party.id == id; });
}

} // namespace qm
