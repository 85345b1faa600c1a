#pragma once
// The lines of the program's own data files (the compiler's tables, the registry values of the game's
// folder): fields split at "|", each trimmed, and "#" starting a comment.
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// `text` without blanks at either end.
std::string_view Trim(std::string_view text);

// The fields of one data-file line: the text before any "#" split at "|", each field trimmed.
// An empty or comment-only line gives no fields.
std::vector<std::string> DataFields(std::string_view line);

} // namespace qm
