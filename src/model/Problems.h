#pragma once
// The problems of a level as the playability checks report them: each one an error or a warning, a
// text for the user and, where the problem sits on the map, its cell. Errors are the level check's
// problems (missing hearts, a starting gold that is no number), which alone refuse a save, and the action
// points and hero parties the game cannot take as they are; everything else is a warning, which informs.
#include "CellPosition.h"
#include <optional>
#include <string>
#include <vector>

namespace qm {

enum class Severity { Error, Warning };

// Which check found a problem: lets the command line and the problems list treat kinds alike
// (where to point, which icon) without parsing texts.
enum class ProblemKind {
    MissingHeart,           // a player taking part has no heart placed (the level check's own rule)
    GoldNotANumber,         // a player taking part has a starting gold that is no whole number (level check)
    EmptyLevelName,         // the level's name is empty or only blanks
    GoldTooLarge,           // a starting gold beyond what the game's field holds, written as its largest
    HeartCentreOffMap,      // a recorded heart centre is not a cell of the map
    HeartPaintedOver,       // cells of a heart's 5 x 5 footprint no longer hold that heart
    HeartBeyondPlayers,     // heart cells of a player the level is not set for
    MorePlayersThanHearts,  // players set whose heart is recorded but has no cell left on the map
    NoReachablePortal,      // a keeper's imps reach no portal, not even by digging
    HeartNotConnected,      // a keeper's heart has no path over walkable cells to a portal
    ThingOffMap,            // a thing's position lies outside the grid
    CannotStand,            // a creature, door or trap on a block its kind cannot stand on
    DoorNotBetweenWalls,    // a door with no solid cells on two opposite sides
    ThingsStacked,          // more things on one cell than the rules allow
    UnknownCode,            // a cell code the catalogue does not know (one problem per code)
    EmptyPoolNoPortal,      // a keeper with no creature in its pool, on a map with no portal
    RoomNeverBuilt,         // a keeper may never build a room it needs and has none of it painted
    AllyNotInLevel,         // an alliance with a keeper the level is not set for
    ComputerWithoutHeart,   // a computer keeper whose Dungeon Heart is not on the map
    ScriptMissingReference, // a script names an action point, party, player, flag, timer or thing not there
    ScriptStartsWithAction, // a script chain's first node is an action
    ScriptNeverRuns,        // a condition with a repeat count of 0
    ScriptTooLarge,         // more conditions or actions than the game's ids number
    PartyNeverCreated,      // a hero party no script creates

    // Action points and hero parties (StoryCheck.h).
    ActionPointOffMap,   // an action point's rectangle reaches beyond the grid
    ActionPointEmpty,    // an action point whose first corner lies past its last (no cells)
    ActionPointIdTwice,  // two action points with one id (only a file can hold them)
    WaypointMissing,     // a next waypoint naming no action point
    WaypointLoop,        // next waypoints that lead back round to where they began
    PartyEmpty,          // a hero party without members
    PartyWithoutLeader,  // a hero party none of whose members leads it
    PartyTooLarge,       // a hero party with more members than the game's slots
    PartyStartMissing,   // a party's action point that does not exist
    MemberTargetMissing, // a party member's target action point that does not exist
    TooManyParties,      // more hero parties than the game's slots
};

struct Problem {
    Severity severity = Severity::Warning;
    ProblemKind kind = ProblemKind::MissingHeart;
    std::string text;
    std::optional<CellPosition> cell;
    int thing = 0; // the number (1..ThingCount) of the thing it is about, 0 when it is about none
    bool operator==(const Problem&) const = default;
};

// "error" or "warning", as the command line prints them.
const char* SeverityName(Severity severity);

struct ProblemCounts {
    int errors = 0;
    int warnings = 0;
};
ProblemCounts CountProblems(const std::vector<Problem>& problems);

} // namespace qm
