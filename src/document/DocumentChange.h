#pragma once
// What one change to the level touched: which part, and which members of it. Views repaint from this.
#include <cstdint>
#include <vector>

namespace qm {

enum class LevelPart : std::uint8_t {
    Cells,    // ids: grid indices
    Things,   // ids: thing ids (ThingId's value)
    Hearts,   // ids: players 1..4
    Settings, // ids: none; name, players and gold
    Script,   // ids: none; a chain of the script or the flags' and timers' names
    Setup,    // ids: keepers 1..4 for their setups, SetupAlliances, SetupLevelValues

    ActionPoints, // ids: action point ids
    HeroParties,  // ids: hero party ids
};

// The ids of a setup change that are no keeper's.
inline constexpr int SetupAlliances = 5;
inline constexpr int SetupLevelValues = 6;

struct DocumentChange {
    LevelPart part = LevelPart::Cells;
    std::vector<int> ids;

    bool operator==(const DocumentChange&) const = default;
};

} // namespace qm
