#include "Placement.h"

#include "model/Level.h"
#include "view/MapView.h"
#include "view/MiniMap.h"
#include "view/SelBox.h"
#include "view/StatusLine.h"

namespace qm {

Placement::Placement(Level& level, MapView& view, MiniMap& miniMap, StatusLine& status)
    : m_level(level), m_view(view), m_miniMap(miniMap), m_status(status)
{
}

void Placement::Arm(int mode)
{
    BigStuffMode = mode;
    SelBox& box = m_view.selBox();
    box.footprintCells = FootprintCells(mode);
    box.move(-1000, -1000);
    box.resize(box.footprintCells * m_view.CellWidth, box.footprintCells * m_view.CellHeight);
    box.show();
    box.raise();
}

void Placement::Preview(double x, double y)
{
    const std::vector<int> hit = m_view.HitCells(x, y, true);
    if (hit.empty())
        return;
    const GridCell& c = m_level.grid.cell(hit.front());
    const int limit = m_level.grid.MapSize() - 2;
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

bool Placement::Complete(double x, double y, int& LastAction)
{
    const std::vector<int> hit = m_view.HitCells(x, y, true);
    if (hit.empty())
        return false;
    const int mode = BigStuffMode;
    const int side = FootprintCells(mode);
    Grid& grid = m_level.grid;
    const GridCell& corner = grid.cell(hit.front());
    if (side > 0) {
        const int limit = grid.MapSize() - (side - 1);
        if (corner.X > limit || corner.Y > limit) {
            m_status.Echo(mode <= 4 ? QStringLiteral("A Dungeon Heart needs 5 x 5 cells: it does not fit here.")
                                    : QStringLiteral("A portal needs 3 x 3 cells: it does not fit here."));
            return false;
        }
        const int cx = corner.X, cy = corner.Y;
        std::string code;
        if (mode <= 4) {
            LastAction = 1;
            code = std::to_string(mode) + "G";
        } else {
            LastAction = mode == 5 ? 2 : 3;
            code = mode == 5 ? std::string("NE") : std::to_string(mode - 5) + "E";
        }
        std::vector<int> cells;
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
                cells.push_back(grid.IndexOf(cx + c, cy + r));
        for (int i : cells)
            grid.SetCode(i, code);
        for (int i : cells)
            m_view.PaintBlock(i);
        m_miniMap.DrawMini = true;
        if (mode <= 4) {
            m_level.hearts.HeartCentre[static_cast<size_t>(mode - 1)] =
                std::to_string(cx + 2) + " " + std::to_string(cy + 2);
            m_level.hearts.HeartPlaced[static_cast<size_t>(mode - 1)] = true;
            if (heartPlaced)
                heartPlaced(mode);
        }
    }
    BigStuffMode = 0;
    m_view.selBox().footprintCells = 0;
    m_view.selBox().hide();
    return side > 0;
}

} // namespace qm
