#pragma once
// The things placed in a level: creatures, doors, traps and magic items, in the order they were added.
#include "PlayerId.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

enum ThingType : std::uint8_t { Creature = 0, Door = 1, Trap = 2, MagicItem = 3 };

struct Thing {
    std::string RefName;
    int X = 0;
    int Y = 0;
    int Level = 0;
    ThingOwner Owner; // nobody for magic items; see ThingOwner for a file's side that names no player
    bool Locked = false;
    int OnBlock = 0; // grid index of the thing's cell when it was looked up, otherwise 0
    std::string Description;
    ThingType Type = Creature;

    bool operator==(const Thing&) const = default;
};

class Grid;

// A thing's identity: given when it is added and never given again in that list, it survives the removal of
// others, undo and redo, and a save and load (the text map gives it back, see ThingIdsKey). None marks no
// thing.
enum class ThingId : std::int32_t { None = 0 };

class ThingList {
  public:
    static constexpr int Capacity = 2000;

    int ThingCount() const { return static_cast<int>(m_things.size()); }
    // Things are numbered from 1 to ThingCount, in the order added.
    const Thing& at(int number) const { return m_things[static_cast<size_t>(number - 1)]; }
    const std::vector<Thing>& all() const { return m_things; }
    bool IsFull() const { return ThingCount() >= Capacity; }

    // The id of thing `number` (1..ThingCount), and back: the number of `id`, 0 when the list has none.
    ThingId IdAt(int number) const { return m_ids[static_cast<size_t>(number - 1)]; }
    int NumberOf(ThingId id) const;
    const Thing* Find(ThingId id) const; // nullptr when the list has no thing `id`
    const std::vector<ThingId>& ids() const { return m_ids; }
    // The id the next added thing gets.
    ThingId NextId() const { return m_nextId; }

    // Appends one thing. XOnBlock is in/out: true (-1) asks for the cell's grid index to be looked up, and
    // on return it holds what was stored. Returns false, changing
    // nothing in the list, when it already holds Capacity things or the thing does not fit the grid
    // (ThingFits).
    bool AddHero(const Grid& grid, int XLeft, int XTop, int XLevel, bool XLocked, int& XOnBlock,
                 const ThingOwner& XOwner, const std::string& XRefName, ThingType XType);

    // Appends `thing` under a new id; None, changing nothing, when the list is full or the thing does not
    // fit `grid`.
    ThingId Add(const Grid& grid, Thing thing);
    // Thing `id` becomes `thing`: replaced where it is, or, when the list has no thing `id`, put in as thing
    // `number` (1..ThingCount + 1; a number past the end appends). False, changing nothing, for None, a full
    // list or a thing that does not fit.
    bool Put(const Grid& grid, ThingId id, Thing thing, int number);
    // Gives the things, in list order, these ids: as many as there are things, each 1 or more, none twice.
    // False, changing nothing, otherwise.
    bool SetIds(const std::vector<ThingId>& ids);
    // Removes thing `id`; false when there is none. The id is not given again.
    bool Erase(ThingId id);

    // Edits by number (1..ThingCount); a number out of range, or a thing that does not fit `grid`,
    // changes nothing and gives false. The thing keeps its id.
    bool Remove(int number);
    bool Replace(const Grid& grid, int number, Thing thing);

    // No things; the ids start again from 1.
    void Clear();

    // Same things in the same order with the same ids.
    bool operator==(const ThingList& other) const {
        return m_things == other.m_things && m_ids == other.m_ids;
    }

  private:
    std::vector<Thing> m_things;
    std::vector<ThingId> m_ids; // one per thing, in list order
    ThingId m_nextId{1};
};

constexpr int True16 = -1; // the level's truth value for "look the cell up"

// The thing AddHero would append, without appending it (and without asking ThingFits). XOnBlock is in/out
// as for AddHero.
Thing MakeThing(const Grid& grid, int XLeft, int XTop, int XLevel, bool XLocked, int& XOnBlock,
                const ThingOwner& XOwner, const std::string& XRefName, ThingType XType);

// Whether `thing` may be part of a level on `grid`: its cell lies on the grid, it has a name without a line
// break, and its type is one of the four. The text map can then always carry it and read it back.
bool ThingFits(const Grid& grid, const Thing& thing);

// The line shown for a thing in the inspector's list.
std::string DescribeThing(const Thing& thing);

} // namespace qm
