#pragma once
// Reads a level's six game files back into the editor's level: the reverse of the compiler, through the
// same id table (and the installed catalogues when the game folder is known). What the editor cannot
// hold is listed as problems and left out; a level it cannot represent at all is refused with the reason.
#include "CompilerData.h"
#include "GameIds.h"

#include "model/Level.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qm::compiler {

// The six files' bytes, in the order of CompiledFileSuffixes: level (.kwd), map, players, things,
// triggers, variables.
using LevelFileBytes = std::array<std::string_view, 6>;

struct ImportResult {
    bool ok = false;
    std::string error;                 // when !ok: why the level cannot be opened, naming the file
    std::vector<std::string> problems; // what was left out or changed, one readable line each
    Level level;
};

// `ids` resolves the game's ids back to the table's entries (with or without installed catalogues).
// `names`: the six files' names for messages, in the order of `files`.
ImportResult ImportLevel(const LevelFileBytes& files, const std::array<std::string, 6>& names,
                         const CompilerData& data, IdResolver& ids);

} // namespace qm::compiler
