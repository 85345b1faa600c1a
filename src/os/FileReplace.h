#pragma once
// Putting a finished file in place of another, the same on every system. POSIX rename replaces a file
// in one step; on Windows a file that is open in another program, or read-only, cannot be replaced or
// removed, so a caller that must change several files together asks first.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace qm::os {

// Moves `from` onto `to`, replacing a file there in one step (MoveFileExW with MOVEFILE_REPLACE_EXISTING
// on Windows, rename elsewhere). The system's error, or a cleared code.
std::error_code MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Why the existing regular file `path` cannot be replaced or removed now ("it is read-only", "it is open
// in another program"), or nullopt. Only Windows refuses these; elsewhere the folder decides, and this
// is always nullopt.
std::optional<std::string> WhyNotReplaceable(const std::filesystem::path& path);

} // namespace qm::os
