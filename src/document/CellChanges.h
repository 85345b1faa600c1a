#pragma once
// Cells that all take one new code, with the code each held before: the memory of a paint step.
// Packed for long histories: a cell costs six bytes (its index and a number into a short table of
// the codes it replaced), so a step over all 40,401 cells of the largest level keeps about 240 KB.
#include "model/Grid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class CellChanges {
  public:
    CellChanges() = default;
    // Takes the cells of `indices` that lie on the grid and do not already hold `code`; none when `code` is
    // not a cell code.
    CellChanges(const Grid& grid, const std::vector<int>& indices, std::string code);

    // Adds the cells of a later change to the same code (a stroke growing); the earlier codes win on revert.
    void Append(const CellChanges& later);

    bool empty() const { return m_cells.empty(); }
    const std::vector<int>& cells() const { return m_cells; }
    const std::string& code() const { return m_code; }

    void Apply(Grid& grid) const;  // every cell to the new code
    void Revert(Grid& grid) const; // every cell back to what it held, the latest change first

    // Bytes held for the cells, for the history's memory figures.
    std::size_t MemoryBytes() const;

  private:
    std::uint16_t beforeId(const std::string& code);

    std::string m_code;
    std::vector<int> m_cells;
    std::vector<std::uint16_t> m_before;    // per cell: its entry in m_beforeCodes
    std::vector<std::string> m_beforeCodes; // the distinct codes replaced
};

} // namespace qm
