#pragma once
// A level's setup as text: the text map's setup sections, and the editor's starting setup (data/setup.txt)
// in the same form. The text map writes them after its closing block's gold lines (and its THING_IDS line);
// a reader that follows the old format passes over lines it does not know there, so it still reads the rest
// of the level.
//
// The sections begin with a line naming the version of their format; each section begins with a header in
// square brackets and holds one named setting per line, so a person can read two levels side by side and
// compare them with diff:
//
//     [Quarrymark 1]
//     [Keeper 1]
//     Starting mana = 5000
//     Computer player = yes
//     AI type = conqueror
//     Pool: Bile Demon = 10
//     Room: Library = not available
//     Spell: Keeper spell 3 = available
//     [Alliances]
//     Allies = Player1, Player2
//     [Level]
//     Pay day every = 300
//     Description = Two lines\nof text
//     Skirmish = no
//
// Keys are the names of LevelSetup.h's tables and of the settings below, matched without regard to letter
// case; a setting at its default is not written. The availability lines' kinds are "Room", "Creature",
// "Spell", "Door" and "Trap"; players are the owner table's words. Texts escape a backslash as "\\", a line
// break as "\n" and a carriage return as "\r". Later issues add their own sections under the same version
// line: action points and hero parties follow the setup,
//
//     [Action point 2]
//     Name = Bridge room
//     Area = 4 5 9 7
//     Next waypoint = 3
//     [Hero party 1]
//     Name = Raiders
//     Action point = 2
//     Member = Knight
//     Level = 4
//     Flags = leader, will fight
//     Objective = go to action point
//     Target action point = 3
//     Member = Wizard
//
// where each "Member = creature" line starts a member and the lines after it give its fields. The script
// follows, a section per chain and a line per node, in the tree's order (a parent before its children):
//
//     [Script level]
//     Node 1 = timer | repeat always | timer 1 | comparison >= | seconds 60
//     Node 2 = create hero party | parent 1 | party 1 | action point 2
//     [Script party 1]
//     [Script names]
//     Flag 3 = Gate opened
//
// A node's fields are its type, its parent (none for a chain's first nodes), its repeat count (conditions;
// 1 is not written) and every parameter of its type by name. Chains start at "level", "player N",
// "action point N", "party N" and "thing N" (a placed thing's id).
#include "Level.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr int SetupFormatVersion = 1;

// The sections for a level's setup, story and script, every line ended by CR LF. The setup's own sections are
// left out when it is the starting setup, and nothing at all is written when the story is empty too, so such
// a level's file has exactly the lines of a file written before setups existed.
std::string WriteLevelSections(const Level& level);

// Reads the sections from their version line on. `lines` are the file's lines without their line ends,
// `firstLine` the 1-based number of lines[0]. When any of the setup's own sections is given, the setup
// starts from the game's defaults (the writer writes the whole setup whenever it writes any); otherwise it
// is the starting setup. On a damaged line returns false with `error` naming it ("Line 12: ...") and
// changes nothing.
bool ReadLevelSections(const std::vector<std::string_view>& lines, int firstLine, Level& level,
                       std::string& error);

// Whether a closing-block line starts the sections: "[Quarrymark " and a version.
bool IsSetupVersionLine(std::string_view line);

} // namespace qm
