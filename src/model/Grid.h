#pragma once
// The level's cells, stored row by row: index = Y * (MapSize + 1) + X.
// Plain standard C++: no Qt, so the model is tested without a display.
#include <string>
#include <vector>

namespace qm {

struct GridCell {
    int X = 0;        // column, 0..MapSize
    int Y = 0;        // row, 0..MapSize
    std::string Code; // owner letter followed by block letter, e.g. "Oc", "1G"

    bool operator==(const GridCell&) const = default;
};

// The launcher's size control bounds; every size in between is supported (201 x 201 cells at most).
constexpr int MinMapSize = 10;
constexpr int MaxMapSize = 200;

class Grid {
  public:
    // Builds the empty level of side `size` (size + 1 cells per side, every cell "Oc").
    // Replaces whatever the grid held.
    void MakeGrid(int size);
    // Empties the grid (the level reset before a file is read).
    void Clear();

    int MapSize() const { return m_mapSize; }
    int GridCount() const { return static_cast<int>(m_cells.size()); }
    const GridCell& cell(int index) const { return m_cells[static_cast<size_t>(index)]; }
    const std::vector<GridCell>& cells() const { return m_cells; }

    // Index of the cell at (x, y), or -1 when the point lies outside the grid.
    int IndexOf(int x, int y) const;
    bool Contains(int x, int y) const { return IndexOf(x, y) >= 0; }

    // The one path for changing a cell. Refuses, changing nothing and returning false, an index off the
    // grid and a code that is not a cell code (two visible characters, see IsCellCode).
    bool SetCode(int index, const std::string& code);

    bool operator==(const Grid&) const = default;

  private:
    int m_mapSize = 0;
    std::vector<GridCell> m_cells;
};

} // namespace qm
