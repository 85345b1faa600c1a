#pragma once
// Puts the six level files into a folder all together or not at all. They are written beside their
// targets under temporary names and moved into place only when all six are written; a failure removes
// this run's files and any earlier run's outputs, so a caller that only looks for the files can never
// pick up an old or half-written level. An output's name matches in any letter case ("sendmap.kld" is
// SendMap.Kld's place, as the game's home platform sees it). Only regular files are ever removed, and
// links are never followed: a folder, a link or anything else in an output's place is an error and stays
// as it is; so is, on Windows, a read-only output or one another program holds open, which cannot be
// removed there.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace qm::compiler {

// Stem.Kwd, StemMap.Kld, ... StemVariables.Kld, as CompiledFileNames (compiler/CompiledFiles.h) gives them.
using OutputNames = std::array<std::string, 6>;

// Why the outputs cannot be written (something other than a regular file holds an output's name in
// some letter case, or on Windows a file that cannot be replaced now), or nullopt.
std::optional<std::string> OutputsBlocked(const std::filesystem::path& folder, const OutputNames& names);

// Removes the regular files that hold an output's name in any letter case; never anything else.
void RemoveOutputs(const std::filesystem::path& folder, const OutputNames& names);

// Writes `contents` under `names`, all or none. The reason when it failed, or nullopt.
std::optional<std::string> WriteOutputs(const std::filesystem::path& folder, const OutputNames& names,
                                        const std::array<std::string, 6>& contents);

} // namespace qm::compiler
