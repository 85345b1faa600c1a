/*
 * Holds the fixed tables behind a level's setup (computer player fields, level values, choice
 * words) and the small rules for its maps and sets. Name lookups ignore letter case and return
 * pointers into static tables that live as long as the program. The setters never store a value
 * that means the game's default: Researchable, a pool of zero or less, or no alliance, so two
 * setups meaning the same thing hold the same entries and compare equal. An alliance is kept once
 * per pair of different players, the smaller PlayerId first.
 */
#include "LevelSetup.h"

#include "CellCodes.h"

#include <algorithm>
#include <cassert>
#include <cctype>

namespace qm {

namespace {

// A Choice field's value indexes its word list: the AI type's range 0..8 matches these nine words,
// so value 3 is "stalwart".
constexpr std::string_view AiTypes[] = {"master keeper", "conqueror", "psychotic",     "stalwart", "greyman",
                                        "idiot",         "guardian",  "thick skinned", "paranoid"};
// Corridor style values 0..2 index these three words.
constexpr std::string_view CorridorStyles[] = {"any", "45 and 90 degrees", "90 degrees"};
// Disposal value 0 is "sack", 1 is "sacrifice".
constexpr std::string_view Disposals[] = {"sack", "sacrifice"};
// Fate of prisoners' range 0..3 covers these four words.
constexpr std::string_view PrisonerFates[] = {"torture", "leave to die", "pit", "sacrifice"};

using K = ComputerField::Kind;

// Where each field sits in the player record is public (the community's readers of the game's files); what
// the game does with a value, and what it ships, mostly is not. The defaults are the editor's own choice: a
// middling computer keeper that builds, defends and attacks. Bytes 66 and 140-141 are left to the
// compiler's constants (ids.txt), the build order and build area to the game.
constexpr ComputerField Fields[] = {
    {"AI type", K::Choice, 8, 1, 0, 0, 8, AiTypes},
    {"Speed", K::Number, 9, 1, 50, 0, 100, {}},
    {"Openness", K::Number, 10, 1, 50, 0, 100, {}},
    {"Remove call to arms below creatures", K::Number, 11, 1, 3, 0, 255, {}},
    {"Rebuild lost room after seconds", K::Number, 12, 1, 30, 0, 255, {}},
    {"Create empty areas when idle", K::YesNo, 16, 4, 1, 0, 1, {}},
    {"Bigger lair after portal", K::YesNo, 20, 4, 1, 0, 1, {}},
    {"Sell captured rooms", K::YesNo, 24, 4, 1, 0, 1, {}},
    {"Seconds before placing a researched room", K::Number, 28, 1, 10, 0, 255, {}},
    {"Default room size", K::Number, 29, 1, 5, 1, 255, {}},
    {"Tiles between rooms", K::Number, 30, 1, 1, 0, 255, {}},
    {"Distance policy", K::Number, 31, 1, 0, 0, 255, {}},
    {"Corridor style", K::Choice, 32, 1, 0, 0, 2, CorridorStyles},
    {"Expand policy", K::Number, 33, 1, 0, 0, 255, {}},
    {"Dig to neutral rooms within tiles of heart", K::Number, 34, 1, 15, 0, 255, {}},
    {"Flexibility", K::Number, 50, 1, 50, 0, 100, {}},
    {"Remove call to arms after seconds", K::Number, 52, 2, 30, 0, 65535, {}},
    {"Use boulder traps in corridors", K::YesNo, 54, 4, 1, 0, 1, {}},
    {"Use boulder traps at the heart", K::YesNo, 58, 4, 0, 0, 1, {}},
    {"Trap style", K::Number, 62, 1, 0, 0, 255, {}},
    {"Door or trap preference", K::Number, 63, 1, 50, 0, 100, {}},
    {"Door usage", K::Number, 64, 1, 50, 0, 100, {}},
    {"Chance of using traps and doors", K::Number, 65, 1, 50, 0, 100, {}},
    {"Attack only above threat of enemy", K::YesNo, 70, 4, 0, 0, 1, {}},
    {"Attack only with all rooms", K::YesNo, 74, 4, 0, 0, 1, {}},
    {"Attack only with all spells", K::YesNo, 78, 4, 0, 0, 1, {}},
    {"Only attack attackers", K::YesNo, 82, 4, 0, 0, 1, {}},
    {"Never attack", K::YesNo, 86, 4, 0, 0, 1, {}},
    {"Minimum creature level to attack", K::Number, 90, 1, 1, 0, 10, {}},
    {"Threat to attack", K::Number, 91, 1, 1, 0, 255, {}},
    {"First breach room policy", K::Number, 92, 1, 0, 0, 255, {}},
    {"First dig-to point", K::Number, 93, 1, 0, 0, 255, {}},
    {"Breach points at once", K::Number, 94, 1, 1, 0, 255, {}},
    {"Percent of creatures in the first fight", K::Number, 95, 1, 50, 0, 100, {}},
    {"Mana value", K::Number, 96, 2, 0, 0, 65535, {}},
    {"Call to arms threat", K::Number, 98, 2, 0, 0, 65535, {}},
    {"Call to arms removal", K::Number, 100, 1, 0, 0, 255, {}},
    {"Call to arms removal after", K::Number, 101, 1, 0, 0, 255, {}},
    {"Pull out when outnumbered", K::YesNo, 102, 4, 1, 0, 1, {}},
    {"Dropped threat percent", K::Number, 106, 1, 50, 0, 100, {}},
    {"Spell style", K::Number, 107, 1, 0, 0, 255, {}},
    {"Imprison percent", K::Number, 108, 1, 50, 0, 100, {}},
    {"Retreat at health percent", K::Number, 109, 1, 25, 0, 100, {}},
    {"Gold value", K::Number, 110, 2, 0, 0, 65535, {}},
    {"Keep creatures happy", K::YesNo, 112, 4, 1, 0, 1, {}},
    {"Keep creatures fed", K::YesNo, 116, 4, 1, 0, 1, {}},
    {"Dispose of angry creatures", K::YesNo, 120, 4, 0, 0, 1, {}},
    {"Dispose of useless creatures", K::YesNo, 124, 4, 0, 0, 1, {}},
    {"Disposal", K::Choice, 128, 1, 0, 0, 1, Disposals},
    {"Maximum imps", K::Number, 129, 1, 16, 0, 255, {}},
    {"Slaps creatures", K::YesNo, 130, 1, 1, 0, 1, {}},
    {"Attack when creatures at least", K::Number, 131, 1, 10, 0, 255, {}},
    {"Casts lightning in water", K::YesNo, 132, 4, 1, 0, 1, {}},
    {"Sight of evil policy", K::Number, 136, 1, 0, 0, 255, {}},
    {"Spells in battle", K::Number, 137, 1, 1, 0, 255, {}},
    {"Spell power preference", K::Number, 138, 1, 1, 0, 255, {}},
    {"Call to arms policy", K::Number, 139, 1, 1, 0, 255, {}},
    {"Mine gold until more than", K::Number, 142, 2, 20000, 0, 65535, {}},
    {"Seconds between attacks", K::Number, 144, 2, 300, 0, 65535, {}},
    {"Tiles to explore", K::Number, 150, 2, 20, 0, 65535, {}},
    {"Tiles per imp", K::Number, 152, 2, 10, 0, 65535, {}},
    {"Moves creatures to the library", K::YesNo, 162, 1, 1, 0, 1, {}},
    {"Fate of prisoners", K::Choice, 165, 1, 0, 0, 3, PrisonerFates},
};
// ComputerSettings sizes its array by ComputerFieldCount and indexes it by row position, so adding
// a row without raising the count fails the build here.
static_assert(std::size(Fields) == ComputerFieldCount);

// Names and defaults of the game's global variables (the community's readers of GlobalVariables).
constexpr LevelValueInfo Values[] = {
    {"Creatures supported by the first portal", 15, 0, 255, "creatures"},
    {"Creatures supported by each further portal", 5, 0, 255, "creatures"},
    {"Pay day every", 600, 1, 36000, "seconds"},
    {"First pay day after", 600, 1, 36000, "seconds"},
    {"Gold per treasury tile", 3000, 1, 1000000, "gold"},
    {"Minimum imps", 4, 0, 255, "imps"},
    {"Free imp time", 5, 0, 36000, "seconds"},
    {"Maximum mana", 200000, 0, 10000000, "mana"},
    {"Highest training room level", 4, 1, 10, "level"},
};

} // namespace

// Researchable, and any value outside the three named ones, reaches the final return.
std::string_view AvailabilityWord(Availability availability) {
    switch (availability) {
    case Availability::Available:
        return "available";
    case Availability::NotAvailable:
        return "not available";
    case Availability::Researchable:
        break;
    }
    return "researchable";
}

std::optional<Availability> AvailabilityFromWord(std::string_view word) {
    // Tries the three words with letter case ignored, so "Not Available" gives NotAvailable; a
    // word matching none gives nullopt.
    for (Availability a : {Availability::Researchable, Availability::Available, Availability::NotAvailable})
        if (EqualsIgnoreCase(word, AvailabilityWord(a)))
            return a;
    return std::nullopt;
}

std::span<const ComputerField> ComputerFields() {
    // The span views the static table, so its rows stay valid and in record order.
    return Fields;
}

// The pointer returned points into Fields, which value() relies on to turn it back into a row
// position.
const ComputerField* FindComputerField(std::string_view name) {
    for (const ComputerField& field : Fields)
        if (EqualsIgnoreCase(field.name, name))
            return &field;
    return nullptr;
}

// Defaults are copied by position, so values[i] belongs to ComputerFields()[i]; the AI type starts
// at 0, "master keeper".
ComputerSettings::ComputerSettings() {
    for (std::size_t i = 0; i < ComputerFieldCount; ++i)
        values[i] = Fields[i].defaultValue;
}

std::int32_t ComputerSettings::value(std::string_view name) const {
    const ComputerField* field = FindComputerField(name);
    // The name must be one of the table's; the assert checks this only where assertions are
    // compiled in.
    assert(field);
    // Pointer difference gives the row: "speed" finds row 1, so the result is values[1], default
    // 50.
    return values[static_cast<std::size_t>(field - Fields)];
}

Availability KeeperSetup::availabilityOf(const ContentRef& item) const {
    const auto found = availability.find(item);
    // A missing entry means Researchable, the value setAvailability never stores.
    return found == availability.end() ? Availability::Researchable : found->second;
}

void KeeperSetup::setAvailability(const ContentRef& item, Availability value) {
    // Setting a room Available and then Researchable leaves the map as it was, so the setup still
    // compares equal to the one before.
    if (value == Availability::Researchable)
        availability.erase(item);
    else
        availability[item] = value;
}

int KeeperSetup::poolCount(const std::string& creature) const {
    const auto found = pool.find(creature);
    // A creature not in the pool has count 0.
    return found == pool.end() ? 0 : found->second;
}

void KeeperSetup::setPoolCount(const std::string& creature, int count) {
    // Zero and negative counts both erase, so setting -3 reads back as 0.
    if (count <= 0)
        pool.erase(creature);
    else
        pool[creature] = count;
}

// Orders by PlayerId, so (Keeper3, Keeper1) and (Keeper1, Keeper3) become the same Alliance and
// the set holds it once.
std::optional<Alliance> AllianceOf(PlayerId a, PlayerId b) {
    if (a == b)
        return std::nullopt;
    return a < b ? Alliance{a, b} : Alliance{b, a};
}

bool LevelSetup::allied(PlayerId a, PlayerId b) const {
    const std::optional<Alliance> pair = AllianceOf(a, b);
    // A player paired with itself gives nullopt and reads as not allied.
    return pair && alliances.count(*pair) != 0;
}

void LevelSetup::setAllied(PlayerId a, PlayerId b, bool allied) {
    const std::optional<Alliance> pair = AllianceOf(a, b);
    // Allying a player with itself changes nothing; inserting a pair twice still keeps one entry.
    if (!pair)
        return;
    if (allied)
        alliances.insert(*pair);
    else
        alliances.erase(*pair);
}

// The nine level values, in table order.
std::span<const LevelValueInfo> LevelValueInfos() {
    return Values;
}

// The same case-ignoring scan as FindComputerField, over the level values.
const LevelValueInfo* FindLevelValue(std::string_view name) {
    for (const LevelValueInfo& info : Values)
        if (EqualsIgnoreCase(info.name, name))
            return &info;
    return nullptr;
}

} // namespace qm
