#pragma once
// The text map file: the editor's own line-oriented level format (".map").
// Standard C++ on the level model only, so the format is tested on plain data and shared with the compiler.
#include "model/Level.h"

#include <string>

namespace qm {

// The whole file for `level`, every line ended by CR LF.
std::string WriteTextMapText(const Level& level);

} // namespace qm
