#pragma once
// The script's checks: what the game would run wrongly or never. References to action points, parties,
// players, flags, timers or things the level does not have; a chain whose first node is an action (the
// game reads a chain's start as a condition); a repeat count of 0 (the condition never runs); more
// conditions or actions than the game's signed 16-bit ids number; and, as a warning, a hero party no
// script creates.
#include "Level.h"
#include "Problems.h"

#include <vector>

namespace qm {

inline constexpr int MaxScriptRecords = 32767; // of each kind: conditions 1..32767, actions -1..-32767

// Appends the script's problems to `problems`, by chain in the script's order, then the parties.
void CheckScript(const Level& level, std::vector<Problem>& problems);

} // namespace qm
