/*
 * Drives a heart or portal placement. Arm stores the mode and sizes the view's selection box for
 * it, Preview moves that box onto the hit cell and colours it, and Complete builds the footprint
 * at the clicked corner cell and writes it through the document. disarm clears the shared mode and
 * hides the box.
 */
#include "Placement.h"

#include "document/LevelDocument.h"
#include "model/Footprint.h"
#include "view/MapView.h"
#include "view/SelBox.h"
#include "view/StatusLine.h"

namespace qm {

Placement::Placement(LevelDocument& document, MapView& view, StatusLine& status)
    : m_document(document), m_view(view), m_status(status) {}

int Placement::FootprintCells(int mode) {
    // Modes 1..4 give HeartSide and 5..9 give PortalSide. Any other mode gives 0, which also gives
    // the box zero size in Arm.
    return mode >= 1 && mode <= 4 ? HeartSide : mode >= 5 && mode <= 9 ? PortalSide : 0;
}

void Placement::Arm(int mode) {
    m_mode = mode;
    SelBox& box = m_view.selBox();
    box.footprintCells = FootprintCells(mode);
    // The box is parked off the view, so it shows nowhere until the first Preview moves it onto a
    // cell.
    box.move(-1000, -1000);
    box.resize(box.footprintCells * m_view.state().CellWidth, box.footprintCells * m_view.state().CellHeight);
    box.show();
    box.raise();
}

void Placement::Preview(double x, double y) {
    const std::vector<int> hit = m_view.HitCells(x, y, true);
    if (hit.empty())
        return;
    const Grid& grid = m_document.level().grid;
    const GridCell& c = grid.cell(hit.front());
    // For example, with a MapSize of 85 the limit is 83, so a cell at X or Y 84 turns the box red.
    // The colour does not decide the click; Complete's footprint check does.
    const int limit = grid.MapSize() - 2;
    QColor colour(255, 255, 0);
    if (c.Y > limit)
        colour = QColor(255, 0, 0);
    if (c.X > limit)
        colour = QColor(255, 0, 0);
    SelBox& box = m_view.selBox();
    box.setColours(colour, colour);
    const QPointF origin = m_view.CellOrigin(hit.front());
    box.move(static_cast<int>(origin.x()), static_cast<int>(origin.y()));
}

bool Placement::Complete(double x, double y, int& LastAction) {
    const std::vector<int> hit = m_view.HitCells(x, y, true);
    if (hit.empty())
        return false;
    const bool heart = m_mode >= 1 && m_mode <= 4;
    const bool portal = m_mode >= 5 && m_mode <= 9;
    if (!heart && !portal) {
        disarm();
        return false;
    }
    const Grid& grid = m_document.level().grid;
    const GridCell& corner = grid.cell(hit.front());
    // Portals pass the mode minus 5: 0 for the unclaimed portal and 1..4 for the players' portals.
    const auto footprint = heart ? HeartFootprint(grid, m_mode, corner.X, corner.Y)
                                 : PortalFootprint(grid, m_mode - 5, corner.X, corner.Y);
    if (!footprint) {
        m_status.Echo(
            heart
                ? QStringLiteral("A Dungeon Heart needs %1 x %1 cells: it does not fit here.").arg(HeartSide)
                : QStringLiteral("A portal needs %1 x %1 cells: it does not fit here.").arg(PortalSide));
        return false;
    }
    // Mode 5 gives 2; modes 6..9 give 3.
    LastAction = heart ? 1 : m_mode == 5 ? 2 : 3;
    m_document.PlaceFootprint(*footprint);
    disarm();
    return true;
}

void Placement::disarm() {
    m_mode = 0;
    m_view.selBox().footprintCells = 0;
    m_view.selBox().hide();
}

} // namespace qm
