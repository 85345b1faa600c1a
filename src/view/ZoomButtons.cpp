/*
 * Builds the four zoom buttons at fixed places on the parent and turns each click into a
 * MapView::ZoomTo call with a new cell count, echoing progress on the status line around it. A
 * connection to the view's viewChanged signal calls ZoomShare after every zoom, whatever caused
 * it, so the enabled state of "+" and "-" follows the view. The destructor cuts that connection.
 */
#include "ZoomButtons.h"

#include "MapView.h"
#include "StatusLine.h"
#include "model/Grid.h"

namespace qm {

ZoomButtons::ZoomButtons(QWidget* parent, MapView& view, const Grid& grid, StatusLine& status)
    : ZoomIn(new QPushButton(QStringLiteral("+"), parent)),
      ZoomOut(new QPushButton(QStringLiteral("-"), parent)),
      ZoomToPics(new QPushButton(QStringLiteral("Normal"), parent)),
      ZoomToBox(new QPushButton(QStringLiteral("Fit to Box"), parent)), m_view(view), m_grid(grid),
      m_status(status) {
    ZoomIn->setAccessibleName(QStringLiteral("Zoom in"));
    ZoomOut->setAccessibleName(QStringLiteral("Zoom out"));
    ZoomIn->setToolTip(QStringLiteral("Zoom in"));
    ZoomOut->setToolTip(QStringLiteral("Zoom out"));
    ZoomIn->setGeometry(640, 480, 33, 33);
    ZoomOut->setGeometry(680, 480, 33, 33);
    ZoomToPics->setGeometry(720, 456, 65, 33);
    ZoomToBox->setGeometry(720, 496, 65, 33);
    ZoomOut->setEnabled(false); // as the window is laid out, until the first zoom
    QObject::connect(ZoomIn, &QPushButton::clicked, [this] { ZoomIn_Click(); });
    QObject::connect(ZoomOut, &QPushButton::clicked, [this] { ZoomOut_Click(); });
    QObject::connect(ZoomToPics, &QPushButton::clicked, [this] { ZoomToPics_Click(); });
    QObject::connect(ZoomToBox, &QPushButton::clicked, [this] { ZoomToBox_Click(); });
    // ZoomIn is the context object, so Qt also drops the connection when that button is destroyed;
    // the handle is kept so the destructor can cut it while the button still lives.
    m_followView = QObject::connect(&m_view, &MapView::viewChanged, ZoomIn, [this] { ZoomShare(); });
}

ZoomButtons::~ZoomButtons() {
    QObject::disconnect(m_followView); // the view may outlive these buttons' owner
}

// ZoomTo runs synchronously between the two echoes, so the line reads "Zooming..." only for the
// call and always ends at "Ready.".
void ZoomButtons::zoomTo(int viewCells) {
    m_status.Echo(QStringLiteral("Zooming..."));
    m_view.ZoomTo(viewCells); // also resizes an armed placement box to the new cells
    m_status.Echo(QStringLiteral("Ready."));
}

void ZoomButtons::ZoomIn_Click() {
    // "+" asks for one cell fewer across, e.g. 15 becomes 14.
    zoomTo(m_view.state().ViewCells - 1);
}
void ZoomButtons::ZoomOut_Click() {
    zoomTo(m_view.state().ViewCells + 1);
}
void ZoomButtons::ZoomToPics_Click() {
    zoomTo(MapView::NormalViewCells);
}
void ZoomButtons::ZoomToBox_Click() {
    zoomTo(50);
}

void ZoomButtons::ZoomShare() {
    // With MapSize 20, "-" stays enabled up to ViewCells 17 and goes off at 18; "+" is still on at
    // 2, whose click asks for 1, after which it goes off.
    ZoomIn->setEnabled(m_view.state().ViewCells >= 2);
    ZoomOut->setEnabled(m_view.state().ViewCells < m_grid.MapSize() - 2);
}

} // namespace qm
