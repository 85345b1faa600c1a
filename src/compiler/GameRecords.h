#pragma once
// Decodes a section's header and data into named fields and records, by the section's type. Lengths that
// disagree with the layouts become the section's problems; nothing is read outside the section's bytes.
#include "GameFile.h"

namespace qm::compiler {

void DecodeSection(Section& section);

} // namespace qm::compiler
