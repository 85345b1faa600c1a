#pragma once
// A pending heart or portal placement (`BigStuffMode` 1..9) with its preview box, and the click
// that writes the whole footprint. Footprints that would leave the map are refused with a status
// message and the placement stays armed. Reads and writes the level's grid and hearts (not owned).
#include <functional>

namespace qm {

struct Level;
class MapView;
class MiniMap;
class StatusLine;

class Placement {
public:
    Placement(Level& level, MapView& view, MiniMap& miniMap, StatusLine& status);

    // 0 none; 1..4 player n's heart; 5 unclaimed portal; 6..9 player 1..4's portal.
    int BigStuffMode = 0;

    // Arms a placement: the preview box gets the footprint's size, off the view, and is shown.
    void Arm(int mode);
    static int FootprintCells(int mode) { return mode >= 1 && mode <= 4 ? 5 : mode >= 5 && mode <= 9 ? 3 : 0; }

    // Pointer moved to (x, y) in view pixels while armed: box to the cell, yellow, or red near the
    // right or bottom edge (a warning only).
    void Preview(double x, double y);
    // Click at (x, y) while armed: writes the footprint, sets LastAction (1 heart, 2 unclaimed
    // portal, 3 player's portal) and disarms. No cell hit, or a footprint off the map: nothing
    // is written and the placement stays armed. Returns whether something was placed.
    bool Complete(double x, double y, int& LastAction);

    // Called after player n's (1..4) heart is placed, for the Hearts menu's check mark.
    std::function<void(int player)> heartPlaced;

private:
    Level& m_level;
    MapView& m_view;
    MiniMap& m_miniMap;
    StatusLine& m_status;
};

} // namespace qm
