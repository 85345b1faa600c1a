/*
 * Records a paint step as the list of cells changing to one code. Each cell has a 16-bit index
 * into a table of the distinct codes they held. Apply writes the new code everywhere; Revert walks
 * the cells backwards, so a cell listed twice after Append ends on its earliest code.
 */
#include "CellChanges.h"

#include "model/CellCodes.h"

#include <algorithm>

namespace qm {

CellChanges::CellChanges(const Grid& grid, const std::vector<int>& indices, std::string code)
    : m_code(std::move(code)) {
    if (!IsCellCode(m_code))
        return; // the grid would refuse it: nothing to change
    m_cells.reserve(indices.size());
    m_before.reserve(indices.size());
    for (int index : indices) {
        // Indices off the grid, and cells that already hold the code, are dropped, so empty()
        // means painting would change nothing.
        if (index < 0 || index >= grid.GridCount())
            continue;
        const std::string& before = grid.cell(index).Code;
        if (before == m_code)
            continue;
        m_cells.push_back(index);
        m_before.push_back(beforeId(before));
    }
}

std::uint16_t CellChanges::beforeId(const std::string& code) {
    // A step replaces few distinct codes; a linear look-up beats hashing here.
    const auto it = std::find(m_beforeCodes.begin(), m_beforeCodes.end(), code);
    if (it != m_beforeCodes.end())
        return static_cast<std::uint16_t>(it - m_beforeCodes.begin());
    m_beforeCodes.push_back(code);
    return static_cast<std::uint16_t>(m_beforeCodes.size() - 1);
}

void CellChanges::Append(const CellChanges& later) {
    m_cells.reserve(m_cells.size() + later.m_cells.size());
    m_before.reserve(m_before.size() + later.m_before.size());
    for (size_t k = 0; k < later.m_cells.size(); ++k) {
        m_cells.push_back(later.m_cells[k]);
        // The later change's ids point into its own table, so each code is looked up again in this
        // one.
        m_before.push_back(beforeId(later.m_beforeCodes[later.m_before[k]]));
    }
}

void CellChanges::Apply(Grid& grid) const {
    for (int index : m_cells)
        grid.SetCode(index, m_code);
}

void CellChanges::Revert(Grid& grid) const {
    // Reverse order makes the first-recorded code of a repeated cell the last one written.
    for (size_t k = m_cells.size(); k-- > 0;)
        grid.SetCode(m_cells[k], m_beforeCodes[m_before[k]]);
}

std::size_t CellChanges::MemoryBytes() const {
    // Capacity, not size, is counted, so reserved but unused space shows up too.
    std::size_t bytes = m_cells.capacity() * sizeof(int) + m_before.capacity() * sizeof(std::uint16_t);
    for (const std::string& code : m_beforeCodes)
        bytes += sizeof(std::string) + code.capacity();
    return bytes;
}

} // namespace qm
