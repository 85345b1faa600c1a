/*
 * Builds, empties and edits the flat row-by-row cell list; IndexOf turns (x, y) into the index
 * that cell and SetCode take.
 */
#include "Grid.h"

#include "CellCodes.h"

namespace qm {

void Grid::MakeGrid(int size) {
    m_mapSize = size;
    m_cells.clear();
    // Both 0 and size are valid coordinates, so size 10 gives 11 cells per side, 121 in all.
    const int side = size + 1;
    m_cells.reserve(static_cast<size_t>(side) * static_cast<size_t>(side));
    for (int y = 0; y <= size; ++y)
        for (int x = 0; x <= size; ++x)
            m_cells.push_back(GridCell{x, y, "Oc"});
}

void Grid::Clear() {
    m_cells.clear();
}

int Grid::IndexOf(int x, int y) const {
    // Clear keeps m_mapSize, so the empty check stops a cleared grid from giving indexes into no
    // cells.
    if (x < 0 || y < 0 || x > m_mapSize || y > m_mapSize || m_cells.empty())
        return -1;
    return y * (m_mapSize + 1) + x;
}

bool Grid::SetCode(int index, const std::string& code) {
    if (index < 0 || index >= GridCount() || !IsCellCode(code))
        return false;
    m_cells[static_cast<size_t>(index)].Code = code;
    return true;
}

} // namespace qm
