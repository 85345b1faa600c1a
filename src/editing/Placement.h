#pragma once
// A pending heart or portal placement (mode 1..9, `BigStuffMode`) with its preview box, and the click
// that writes the whole footprint through the level document. Footprints that would leave the map are
// refused with a status message and the placement stays armed.
namespace qm {

class LevelDocument;
class MapView;
class StatusLine;

class Placement {
  public:
    Placement(LevelDocument& document, MapView& view, StatusLine& status);

    // BigStuffMode: 0 none; 1..4 player n's heart; 5 unclaimed portal; 6..9 player 1..4's portal.
    int mode() const { return m_mode; }

    // Arms a placement: the preview box gets the footprint's size, off the view, and is shown.
    void Arm(int mode);
    // The footprint's side in cells: a heart's for modes 1..4, a portal's for 5..9, 0 otherwise.
    static int FootprintCells(int mode);

    // Pointer moved to (x, y) in view pixels while armed: box to the cell, yellow, or red near the
    // right or bottom edge (a warning only).
    void Preview(double x, double y);
    // Click at (x, y) while armed: writes the footprint as one step, sets LastAction (1 heart,
    // 2 unclaimed portal, 3 player's portal) and disarms. No cell hit, or a footprint off the map:
    // nothing is written and the placement stays armed. Returns whether something was placed.
    bool Complete(double x, double y, int& LastAction);

  private:
    void disarm();

    LevelDocument& m_document;
    MapView& m_view;
    StatusLine& m_status;
    int m_mode = 0;
};

} // namespace qm
