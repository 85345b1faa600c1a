#pragma once
// What the map view shows: its zoom, cell size and scroll position. A scroll position may fall between
// whole cells (scroll bars and panning move by pixels); int holds every product MapSize x CellWidth.
namespace qm {

struct ViewState {
    int ViewCells = 15; // the view spans ViewCells + 2 cells across and down
    int CellWidth = 1;  // cell pitch in pixels
    int CellHeight = 1;
    double ViewLeftCol = 0; // first column, in cells
    double ViewTopRow = 0;  // first row, in cells
    double XPrice = 0;      // scroll offsets in pixels
    double YPrice = 0;

    bool operator==(const ViewState&) const = default;
};

} // namespace qm
