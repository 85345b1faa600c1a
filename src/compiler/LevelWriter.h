#pragma once
// The six files of a built level, byte for byte: the level (.kwd) and its map, players, things,
// triggers and variables (.kld).
#include "GameFile.h"
#include "LevelBuilder.h"

#include <array>
#include <string>

namespace qm::compiler {

// `headerUnknown`: the word every header holds after its count.
std::array<std::string, 6> WriteLevelFiles(const BuiltLevel& level, const Timestamp& time,
                                           std::uint32_t headerUnknown);

} // namespace qm::compiler
