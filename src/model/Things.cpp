#include "Things.h"

#include "Grid.h"
#include "Owners.h"

#include <utility>

namespace qm {

namespace {

void SideCodeToOwnerWord(std::string& owner) {
    if (const Owner* known = OwnerBySideCode(owner))
        owner = known->word;
}

} // namespace

bool ThingFits(const Grid& grid, const Thing& thing) {
    return grid.Contains(thing.X, thing.Y) && !thing.RefName.empty() &&
           thing.RefName.find_first_of("\r\n") == std::string::npos && thing.Type <= MagicItem;
}

std::string DescribeThing(const Thing& thing) {
    switch (thing.Type) {
    case Creature:
        return thing.Owner + ", Level " + std::to_string(thing.Level) + ", " + thing.RefName;
    case Door:
        return thing.Owner + ", " + thing.RefName + " - " + (thing.Locked ? "Locked." : "Unlocked.");
    case Trap:
        return thing.Owner + " " + thing.RefName;
    default:
        return thing.RefName; // a magic item is listed under its own name
    }
}

Thing MakeThing(const Grid& grid, int XLeft, int XTop, int XLevel, bool XLocked, int& XOnBlock,
                std::string& XOwner, const std::string& XRefName, std::uint8_t XType) {
    SideCodeToOwnerWord(XOwner);
    if (XOnBlock == True16) {
        const int index = grid.IndexOf(XLeft, XTop);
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
    thing.Description = DescribeThing(thing);
    return thing;
}

bool ThingList::AddHero(const Grid& grid, int XLeft, int XTop, int XLevel, bool XLocked, int& XOnBlock,
                        std::string& XOwner, const std::string& XRefName, std::uint8_t XType) {
    if (IsFull())
        return false; // before MakeThing, so a full list leaves XOnBlock and XOwner as they came
    return Insert(grid, ThingCount() + 1,
                  MakeThing(grid, XLeft, XTop, XLevel, XLocked, XOnBlock, XOwner, XRefName, XType));
}

bool ThingList::Insert(const Grid& grid, int number, Thing thing) {
    if (IsFull() || number < 1 || number > ThingCount() + 1 || !ThingFits(grid, thing))
        return false;
    m_things.insert(m_things.begin() + (number - 1), std::move(thing));
    return true;
}

bool ThingList::Remove(int number) {
    if (number < 1 || number > ThingCount())
        return false;
    m_things.erase(m_things.begin() + (number - 1));
    return true;
}

bool ThingList::Replace(const Grid& grid, int number, Thing thing) {
    if (number < 1 || number > ThingCount() || !ThingFits(grid, thing))
        return false;
    m_things[static_cast<size_t>(number - 1)] = std::move(thing);
    return true;
}

} // namespace qm
