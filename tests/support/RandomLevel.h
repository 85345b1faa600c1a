#pragma once
// Random levels that keep every rule of the model, for the text map's property test: any size the launcher
// allows, any cell code, hearts and portals placed as the editor places them, things of every kind with
// names of visible characters and blanks, owners in any letter case or unknown, 1 to 4 players.
#include "model/Level.h"

#include <random>

namespace qm::test {

Level RandomLevel(std::mt19937& random);

} // namespace qm::test
