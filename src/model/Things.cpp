#include "Things.h"

#include "Grid.h"

#include <array>
#include <utility>

namespace qm {

namespace {

void SideCodeToOwnerWord(std::string& owner)
{
    static const std::array<std::pair<const char*, const char*>, 6> table{{
        {"P1", "Player1"},
        {"P2", "Player2"},
        {"P3", "Player3"},
        {"P4", "Player4"},
        {"PH", "Hero"},
        {"PN", "Neutral"},
    }};
    for (const auto& [code, word] : table)
        if (owner == code) {
            owner = word;
            return;
        }
}

} // namespace

std::string DescribeThing(const Thing& thing)
{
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
                std::string& XOwner, const std::string& XRefName, std::uint8_t XType)
{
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
                        std::string& XOwner, const std::string& XRefName, std::uint8_t XType)
{
    if (IsFull())
        return false;
    m_things.push_back(MakeThing(grid, XLeft, XTop, XLevel, XLocked, XOnBlock, XOwner, XRefName, XType));
    return true;
}

bool ThingList::Insert(int number, Thing thing)
{
    if (IsFull() || number < 1 || number > ThingCount() + 1)
        return false;
    m_things.insert(m_things.begin() + (number - 1), std::move(thing));
    return true;
}

bool ThingList::Remove(int number)
{
    if (number < 1 || number > ThingCount())
        return false;
    m_things.erase(m_things.begin() + (number - 1));
    return true;
}

bool ThingList::Replace(int number, Thing thing)
{
    if (number < 1 || number > ThingCount())
        return false;
    m_things[static_cast<size_t>(number - 1)] = std::move(thing);
    return true;
}

} // namespace qm
