#pragma once
// The four zoom buttons of the map view: "+", "-", "Normal" and "Fit to Box". The buttons are
// children of the widget given (the caller places them); the map view, grid and status line
// are the caller's and must outlive this object.
#include <QPushButton>

namespace qm {

class Grid;
class MapView;
class StatusLine;

class ZoomButtons {
  public:
    ZoomButtons(QWidget* parent, MapView& view, const Grid& grid, StatusLine& status);
    ~ZoomButtons();
    ZoomButtons(const ZoomButtons&) = delete;
    ZoomButtons& operator=(const ZoomButtons&) = delete;

    void ZoomIn_Click();
    void ZoomOut_Click();
    void ZoomToPics_Click();
    void ZoomToBox_Click();
    // Enables "+" while ViewCells >= 2 and "-" while ViewCells < MapSize - 2. Runs whenever the view
    // changes, however it was zoomed (buttons, wheel, a load).
    void ZoomShare();

    QPushButton* ZoomIn;
    QPushButton* ZoomOut;
    QPushButton* ZoomToPics;
    QPushButton* ZoomToBox;

  private:
    void zoomTo(int viewCells);

    MapView& m_view;
    const Grid& m_grid;
    StatusLine& m_status;
    QMetaObject::Connection m_followView;
};

} // namespace qm
