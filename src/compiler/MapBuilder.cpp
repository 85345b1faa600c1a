// The map file's builder: one tile for every cell of the editor's grid and for the frame around it.
#include "BuildContext.h"

#include <map>
#include <utility>
#include <vector>

namespace qm::compiler {

namespace {

// A cell of the editor's grid with its text map line, for messages.
struct CellAt {
    int x, y, line;
};

// A bridge lies over what its tiles touch: each 4-connected run of bridge tiles that touches more lava
// than water is a bridge over lava.
void MarkBridges(BuildContext& c) {
    const int side = c.size + 3;
    const auto entryAt = [&](int gx, int gy) -> const IdEntry* {
        if (gx <= 0 || gy <= 0 || gx > c.size + 1 || gy > c.size + 1)
            return nullptr;
        return c.resolveCode(c.codeAt(gx - 1, gy - 1)).entry; // resolved by buildTiles
    };
    const auto lavaByte = static_cast<std::uint8_t>(c.in.data.setting("bridge on lava third byte"));
    std::vector<bool> seen(static_cast<size_t>(side * side), false);
    for (int start = 0; start < side * side; ++start) {
        const IdEntry* first = entryAt(start % side, start / side);
        if (seen[static_cast<size_t>(start)] || !first || !first->bridge)
            continue;
        std::vector<int> run{start}, stack{start};
        seen[static_cast<size_t>(start)] = true;
        int lava = 0, water = 0;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % side, y = at / side;
            for (const auto& [dx, dy] :
                 {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const IdEntry* next = entryAt(x + dx, y + dy);
                if (!next)
                    continue;
                lava += next->lava ? 1 : 0;
                water += next->water ? 1 : 0;
                const int index = (y + dy) * side + x + dx;
                if (next->bridge && !seen[static_cast<size_t>(index)]) {
                    seen[static_cast<size_t>(index)] = true;
                    run.push_back(index);
                    stack.push_back(index);
                }
            }
        }
        if (lava > water)
            for (const int index : run)
                c.result.level.tiles[static_cast<size_t>(index)].flags = lavaByte;
    }
}

} // namespace

void BuildTiles(BuildContext& c) {
    const int side = c.size + 3;
    const int cells = c.size + 1;
    const auto third = static_cast<std::uint8_t>(c.in.data.setting("tile third byte"));
    c.result.level.tiles.assign(static_cast<size_t>(side) * static_cast<size_t>(side), Tile{});
    // The frame of the text map's block is always "Oa": the reader keeps only the grid inside it.
    const Block frame = c.resolveCode("Oa");
    if (frame.entry) {
        for (int gy = 0; gy < side; ++gy)
            for (int gx = 0; gx < side; ++gx)
                c.result.level.tiles[static_cast<size_t>(gy * side + gx)] = {frame.terrain, frame.owner,
                                                                             third, 0};
    } else if (!frame.problem.empty()) {
        c.error(LinePrefix(c.in.map.lines.firstMapRow - 1) + "the map's frame \"Oa\" " + frame.problem);
    }
    // A code that cannot be compiled is told once, with its first cells and how many there are.
    struct Refused {
        std::string code;
        int count = 0;
        std::vector<CellAt> first;
    };
    std::vector<Refused> refused;
    std::map<std::string, size_t> refusedAt;
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            const std::string& code = c.codeAt(x, y);
            const Block& block = c.resolveCode(code);
            if (AbsentKeeper* absent = c.absentKeeper(code[0])) {
                ++absent->cells;
                absent->at(c.rowLine(y));
            }
            if (block.entry) {
                c.result.level.tiles[static_cast<size_t>((y + 1) * side + x + 1)] = {block.terrain,
                                                                                     block.owner, third, 0};
                continue;
            }
            if (block.problem.empty())
                continue;
            const auto [at, added] = refusedAt.emplace(code, refused.size());
            if (added)
                refused.push_back({code, 0, {}});
            Refused& r = refused[at->second];
            ++r.count;
            if (r.first.size() < 3)
                r.first.push_back({x, y, c.rowLine(y)});
        }
    for (const Refused& r : refused) {
        std::string cellsText;
        for (const CellAt& c : r.first)
            cellsText += (cellsText.empty() ? "" : "; ") + std::string("column ") + std::to_string(c.x) +
                         ", row " + std::to_string(c.y) + " on line " + std::to_string(c.line);
        c.error(LinePrefix(r.first.front().line) + "the cell code \"" + r.code + "\" " +
                c.resolveCode(r.code).problem + " (" + Counted(r.count, "cell") +
                (r.count > static_cast<int>(r.first.size()) ? "; the first: " : ": ") + cellsText + ")");
    }
    if (c.result.errors.empty())
        MarkBridges(c);
}

} // namespace qm::compiler
