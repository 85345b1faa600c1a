/*
 * Keeps a level's placed things in a list numbered from 1, alongside a list of ids that stays
 * aligned with it so each thing keeps its id as others are removed or inserted. Every way of
 * storing a thing (Add, Put, Replace) first checks ThingFits, and a new thing is refused once
 * Capacity is reached. m_nextId only grows, except through SetIds and Clear, so an erased id is
 * not handed out again. MakeThing builds a Thing and its inspector line from loose values, and
 * AddHero appends one through Add.
 */
#include "Things.h"

#include "Grid.h"
#include "Owners.h"

#include <algorithm>
#include <utility>

namespace qm {

bool ThingFits(const Grid& grid, const Thing& thing) {
    // ThingType is unsigned with values 0..3, so this refuses any value of 4 or more read from
    // outside.
    return grid.Contains(thing.X, thing.Y) && !thing.RefName.empty() &&
           thing.RefName.find_first_of("\r\n") == std::string::npos && thing.Type <= MagicItem;
}

std::string DescribeThing(const Thing& thing) {
    const std::string owner = OwnerName(thing.Owner);
    // For example, a level 3 creature reads "<owner>, Level 3, <name>" and a locked door "<owner>,
    // <name> - Locked.".
    switch (thing.Type) {
    case Creature:
        return owner + ", Level " + std::to_string(thing.Level) + ", " + thing.RefName;
    case Door:
        return owner + ", " + thing.RefName + " - " + (thing.Locked ? "Locked." : "Unlocked.");
    case Trap:
        return owner + " " + thing.RefName;
    default:
        return thing.RefName; // a magic item is listed under its own name
    }
}

Thing MakeThing(const Grid& grid, int XLeft, int XTop, int XLevel, bool XLocked, int& XOnBlock,
                const ThingOwner& XOwner, const std::string& XRefName, ThingType XType) {
    // Only True16 (-1) asks for a lookup; any other value, even a real index passed back in, is
    // stored as 0.
    if (XOnBlock == True16) {
        const int index = grid.IndexOf(XLeft, XTop);
        // A negative index from IndexOf is stored as 0, the same as no lookup.
        XOnBlock = index < 0 ? 0 : index;
    } else {
        XOnBlock = 0;
    }
    Thing thing;
    thing.X = XLeft;
    thing.Y = XTop;
    thing.Level = XLevel;
    thing.Locked = XLocked;
    thing.OnBlock = XOnBlock;
    thing.Owner = XOwner;
    thing.RefName = XRefName;
    thing.Type = XType;
    // Description is filled in last, after every field it reads has been set.
    thing.Description = DescribeThing(thing);
    return thing;
}

bool ThingList::AddHero(const Grid& grid, int XLeft, int XTop, int XLevel, bool XLocked, int& XOnBlock,
                        const ThingOwner& XOwner, const std::string& XRefName, ThingType XType) {
    if (IsFull())
        return false; // before MakeThing, so a full list leaves XOnBlock as it came
    // MakeThing has already written XOnBlock, so when Add refuses a thing that does not fit,
    // XOnBlock has changed although the list has not.
    return Add(grid, MakeThing(grid, XLeft, XTop, XLevel, XLocked, XOnBlock, XOwner, XRefName, XType)) !=
           ThingId::None;
}

int ThingList::NumberOf(ThingId id) const {
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    // The index found plus one is the number: an id at index 2 is thing 3.
    return it != m_ids.end() ? static_cast<int>(it - m_ids.begin()) + 1 : 0;
}

const Thing* ThingList::Find(ThingId id) const {
    const int number = NumberOf(id);
    return number == 0 ? nullptr : &at(number);
}

ThingId ThingList::Add(const Grid& grid, Thing thing) {
    if (IsFull() || !ThingFits(grid, thing))
        return ThingId::None;
    const ThingId id = m_nextId;
    // Both vectors grow together, so index i of each belongs to the same thing.
    m_things.push_back(std::move(thing));
    m_ids.push_back(id);
    m_nextId = ThingId{static_cast<std::int32_t>(id) + 1};
    return id;
}

bool ThingList::Put(const Grid& grid, ThingId id, Thing thing, int number) {
    if (id == ThingId::None || !ThingFits(grid, thing))
        return false;
    // An id already held is replaced in place, even in a full list, and `number` is ignored.
    if (const int held = NumberOf(id)) {
        m_things[static_cast<size_t>(held - 1)] = std::move(thing);
        return true;
    }
    if (IsFull())
        return false;
    // With 5 things, a number of 0 inserts first and a number of 9 appends as thing 6.
    const auto at = static_cast<size_t>(std::clamp(number, 1, ThingCount() + 1) - 1);
    m_things.insert(m_things.begin() + static_cast<long>(at), std::move(thing));
    m_ids.insert(m_ids.begin() + static_cast<long>(at), id);
    // Raised past a reinserted id, for example one restored by undo, so it is not handed out
    // again; never lowered here.
    m_nextId = ThingId{std::max(static_cast<std::int32_t>(m_nextId), static_cast<std::int32_t>(id) + 1)};
    return true;
}

bool ThingList::SetIds(const std::vector<ThingId>& ids) {
    if (static_cast<int>(ids.size()) != ThingCount())
        return false;
    std::vector<ThingId> sorted = ids;
    // Sorting puts the smallest id first and any duplicates side by side, so one check covers both
    // rules.
    std::sort(sorted.begin(), sorted.end());
    if (!sorted.empty() &&
        (sorted.front() < ThingId{1} || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()))
        return false;
    m_ids = ids;
    // Ids {3, 7, 5} make the next id 8.
    m_nextId = sorted.empty() ? ThingId{1} : ThingId{static_cast<std::int32_t>(sorted.back()) + 1};
    return true;
}

bool ThingList::Erase(ThingId id) {
    const int number = NumberOf(id);
    return number != 0 && Remove(number);
}

bool ThingList::Remove(int number) {
    if (number < 1 || number > ThingCount())
        return false;
    // Both vectors are erased at the same index to keep them aligned; m_nextId is left as it is,
    // so the id is not reused.
    m_things.erase(m_things.begin() + (number - 1));
    m_ids.erase(m_ids.begin() + (number - 1));
    return true;
}

bool ThingList::Replace(const Grid& grid, int number, Thing thing) {
    if (number < 1 || number > ThingCount() || !ThingFits(grid, thing))
        return false;
    // Only the Thing changes; m_ids is untouched, so the thing keeps its id.
    m_things[static_cast<size_t>(number - 1)] = std::move(thing);
    return true;
}

void ThingList::Clear() {
    m_things.clear();
    m_ids.clear();
    m_nextId = ThingId{1};
}

} // namespace qm
