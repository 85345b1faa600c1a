#pragma once
// The content table shipped in the source tree's data folder, read once.
#include "model/GameContent.h"

namespace qm::test {

// Reports a test failure when the shipped table cannot be read (the table is then empty).
const GameContent& ShippedContent();

} // namespace qm::test
