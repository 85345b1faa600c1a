#pragma once
// Prints a game file as readable text: each section with its sizes and header fields, then its records
// one a line (the map row by row), then anything that disagrees.
#include "GameFile.h"

#include <ostream>
#include <string_view>

namespace qm::compiler {

void PrintGameFile(std::ostream& out, const GameFile& file);

// Reads `bytes` and prints them, or the reason they cannot be read. True when they could be read.
bool DumpGameFile(std::ostream& out, std::string_view bytes);

} // namespace qm::compiler
