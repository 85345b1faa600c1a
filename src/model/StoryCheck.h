#pragma once
// The checks of a level's action points and hero parties: what the game cannot place (a rectangle off the
// map or without cells, an id twice), what points at nothing (a next waypoint, a party's or a member's
// action point), what the game has no room for (more than its party or member slots) as errors; waypoints
// that go round in a loop, a party without members or without a leader as warnings.
#include "Level.h"
#include "Problems.h"

#include <vector>

namespace qm {

// Appends the story's problems: action points in list order (each one's rectangle, then its waypoint),
// then the loops, then the parties in list order. A problem points at the action point's first cell (for
// a party, its action point's) when that is on the map.
void CheckStory(const Level& level, std::vector<Problem>& problems);

} // namespace qm
