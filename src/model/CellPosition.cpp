/*
 * Parses a heart centre's text into a cell only when it is two whole numbers and nothing else.
 */
#include "CellPosition.h"

#include <sstream>

namespace qm {

std::optional<CellPosition> HeartCell::Cell() const {
    std::istringstream in(m_text);
    CellPosition position;
    if (!(in >> position.x >> position.y))
        return std::nullopt;
    in >> std::ws;
    // Trailing text after the row, as in "3 4 5", rejects the whole centre.
    if (!in.eof())
        return std::nullopt;
    return position;
}

} // namespace qm
