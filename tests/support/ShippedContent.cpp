/*
 * Loads data/content.txt into a function-local static on first call; a missing file or failed Load
 * adds a non-fatal test failure naming the error.
 */
#include "ShippedContent.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qm::test {

const GameContent& ShippedContent() {
    static const GameContent content = [] {
        GameContent table;
        std::ifstream in(QM_SOURCE_DATA_DIR "/content.txt");
        std::string error = "it is missing";
        if (!in || !table.Load(in, error))
            ADD_FAILURE() << "data/content.txt: " << error;
        return table;
    }();
    return content;
}

} // namespace qm::test
