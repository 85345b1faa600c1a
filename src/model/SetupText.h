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
// line (action points, hero parties, the script).
#include "LevelSetup.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr int SetupFormatVersion = 1;

// The setup every level starts from (Level::setup's initial value), and so the setup of a text map without
// setup sections: the editor's data/setup.txt (in the sections' own format), built into the program so that
// the editor, the command line and the compiler always agree on it.
const LevelSetup& StartingSetup();

// The sections for `setup`, every line ended by CR LF. Empty when `setup` is the starting setup, so such a
// level's file has exactly the lines of a file written before setups existed.
std::string WriteSetupSections(const LevelSetup& setup);

// Reads the sections from their version line on. `lines` are the file's lines without their line ends,
// `firstLine` the 1-based number of lines[0]. Sections given start from an empty setup (every setting at
// the game's default), since the writer writes the whole setup whenever it writes any. On a damaged line
// returns false with `error` naming it ("line 12: ...").
bool ReadSetupSections(const std::vector<std::string_view>& lines, int firstLine, LevelSetup& setup,
                       std::string& error);

// Whether a closing-block line starts the sections: "[Quarrymark " and a version.
bool IsSetupVersionLine(std::string_view line);

} // namespace qm
