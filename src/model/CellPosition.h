#pragma once
// A cell of the grid by column and row, and a heart's centre as a level records it.
#include <optional>
#include <ostream>
#include <string>

namespace qm {

struct CellPosition {
    int x = 0; // column
    int y = 0; // row
    bool operator==(const CellPosition&) const = default;
};

// The centre cell of a player's Dungeon Heart: none until the heart is placed. The level keeps the text a
// file gave as written (its column, a blank, its row), so a centre that is no cell is neither lost nor
// changed and the checks can report it.
class HeartCell {
  public:
    HeartCell() = default; // not placed
    HeartCell(CellPosition cell) : m_text(std::to_string(cell.x) + ' ' + std::to_string(cell.y)) {}
    // The centre a file's text gives, kept as written (the file's edge); empty: not placed.
    static HeartCell FromText(std::string text) {
        HeartCell centre;
        centre.m_text = std::move(text);
        return centre;
    }

    bool empty() const { return m_text.empty(); }
    // The cell, when the text is exactly two whole numbers apart from blanks.
    std::optional<CellPosition> Cell() const;
    const std::string& Text() const { return m_text; }

    bool operator==(const HeartCell&) const = default;

  private:
    std::string m_text;
};

inline std::ostream& operator<<(std::ostream& out, const HeartCell& centre) {
    return out << '"' << centre.Text() << '"';
}

} // namespace qm
