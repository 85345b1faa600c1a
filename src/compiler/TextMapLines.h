#pragma once
// The text map's line numbers of what the reader took from it (things, heart centres, gold), so the
// compiler can name the line of whatever it cannot compile. The reader itself keeps no lines.
#include <array>
#include <string>
#include <vector>

namespace qm::compiler {

struct TextMapLines {
    std::vector<int> things;     // the line of each thing, in the order the reader added them
    std::array<int, 4> hearts{}; // the KPRn_HEART_CENTER line of players 1..4; 0 when there is none
    std::array<int, 4> gold{};   // the GOLDn line of players 1..4; 0 when there is none
    int firstMapRow = 9;         // the line of grid row 0
};

// Indexes a text map that the reader has accepted, walking its lines as the reader does.
TextMapLines IndexTextMapLines(const std::string& bytes, int mapSize);

} // namespace qm::compiler
