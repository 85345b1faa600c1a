#include "MapView.h"

#include "SelBox.h"
#include "TilePainter.h"
#include "model/CellCodes.h"
#include "model/Grid.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qm {

MapView::MapView(const Grid& grid, TilePainter& tiles, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_tiles(tiles), m_selBox(new SelBox(this)),
      m_rectangleBox(new SelBox(this)) {
    setAccessibleName(QStringLiteral("Map view"));
    setFocusPolicy(Qt::StrongFocus);
    m_rectangleBox->setAccessibleName(QStringLiteral("Rectangle preview"));
    m_rectangleBox->setColours(QColor(255, 255, 255), QColor(255, 255, 255));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    resize(DesignWidth, DesignHeight);
    m_surface = QImage(DesignWidth, DesignHeight, QImage::Format_RGB32);
    m_surface.fill(Background);
}

void MapView::MakeGridScales(int mapSize) {
    m_state.ViewCells = NormalViewCells;
    m_state.CellWidth = RoundHalfEven(static_cast<double>(DesignWidth) / (mapSize + 2));
    m_state.CellHeight = RoundHalfEven(static_cast<double>(DesignHeight) / (mapSize + 2));
}

void MapView::ZoomTo(int viewCells) {
    m_state.ViewCells = viewCells;
    DrawAllVisibleGrid();
}

void MapView::ZoomAbout(int viewCells, QPointF anchor) {
    // The spot of the level under the anchor, in cells, is kept under it at the new cell size.
    const double column = (anchor.x() + m_state.XPrice) / std::max(1, m_state.CellWidth);
    const double row = (anchor.y() + m_state.YPrice) / std::max(1, m_state.CellHeight);
    m_state.ViewCells = viewCells;
    computeCellSize();
    ScrollToPixels(column * m_state.CellWidth - anchor.x(), row * m_state.CellHeight - anchor.y());
}

void MapView::ScrollTo(double leftCol, double topRow) {
    m_state.ViewLeftCol = leftCol;
    m_state.ViewTopRow = topRow;
    DrawAllVisibleGrid();
}

void MapView::ScrollToPixels(double xPrice, double yPrice) {
    ScrollTo(xPrice / (m_state.CellWidth + 1), yPrice / (m_state.CellHeight + 1));
}

double MapView::contentWidth() const {
    return static_cast<double>(m_grid.MapSize() + 1) * m_state.CellWidth;
}

double MapView::contentHeight() const {
    return static_cast<double>(m_grid.MapSize() + 1) * m_state.CellHeight;
}

QRectF MapView::VisibleCells() const {
    const double cw = std::max(1, m_state.CellWidth), ch = std::max(1, m_state.CellHeight);
    const double last = m_grid.MapSize() + 1;
    const double left = std::clamp(m_state.XPrice / cw, 0.0, last),
                 top = std::clamp(m_state.YPrice / ch, 0.0, last);
    const double right = std::clamp((m_state.XPrice + width()) / cw, 0.0, last);
    const double bottom = std::clamp((m_state.YPrice + height()) / ch, 0.0, last);
    return {left, top, right - left, bottom - top};
}

double MapView::HeldFirst(double first, int pitch, int cells, int viewSize) {
    // A scrolled column counts one pixel more than the cell pitch (XPrice = first x (pitch + 1)).
    const double content = static_cast<double>(cells) * pitch;
    if (content <= viewSize)
        return -(viewSize - content) / 2.0 / (pitch + 1);
    return std::clamp(first, 0.0, (content - viewSize) / (pitch + 1));
}

void MapView::computeCellSize() {
    m_state.CellWidth = RoundHalfEven(static_cast<double>(DesignWidth - 10) / (m_state.ViewCells + 2));
    m_state.CellHeight = RoundHalfEven(static_cast<double>(DesignHeight - 10) / (m_state.ViewCells + 2));
}

void MapView::SetState(const ViewState& state) {
    m_state = state;
    emit viewChanged();
}

QPointF MapView::CellOrigin(int index) const {
    const GridCell& c = m_grid.cell(index);
    return {c.X * static_cast<double>(m_state.CellWidth) - m_state.XPrice,
            static_cast<double>(c.Y * m_state.CellHeight - m_state.YPrice)};
}

void MapView::paintCell(QPainter& painter, int index) {
    const GridCell& c = m_grid.cell(index);
    const int px = c.X * m_state.CellWidth - static_cast<int>(m_state.XPrice);
    const int py = c.Y * m_state.CellHeight - static_cast<int>(m_state.YPrice);
    ++m_cellsPainted;
    m_tiles.setPitch(m_state.CellWidth, m_state.CellHeight);
    m_tiles.Paint(painter, c.Code, px, py);
}

void MapView::setTileOptions(const TileOptions& options) {
    if (options == m_tiles.options())
        return;
    m_tiles.setOptions(options);
    DrawAllVisibleGrid();
}

void MapView::PaintBlock(int XNumber) {
    RepaintCells({XNumber});
}

void MapView::RepaintCells(const std::vector<int>& cells) {
    // Past a screenful of cells one pass over the visible ones is cheaper than a look at each.
    const QRectF inView = VisibleCells();
    const double visible = (inView.width() + 1) * (inView.height() + 1);
    if (static_cast<int>(cells.size()) > visible) {
        DrawAllVisibleGrid();
        return;
    }
    QPainter painter(&m_surface);
    QRect dirty;
    for (int index : cells) {
        if (index < 0 || index >= m_grid.GridCount())
            continue;
        paintCell(painter, index);
        const QPointF o = CellOrigin(index);
        dirty |=
            QRect(static_cast<int>(o.x()), static_cast<int>(o.y()), m_state.CellWidth, m_state.CellHeight);
    }
    if (!dirty.isEmpty())
        update(dirty);
}

void MapView::DrawAllVisibleGrid() {
    ViewState& v = m_state;
    computeCellSize();
    const int cells = m_grid.MapSize() + 1;
    v.ViewLeftCol = HeldFirst(v.ViewLeftCol, v.CellWidth, cells, ScaleWidth());
    v.ViewTopRow = HeldFirst(v.ViewTopRow, v.CellHeight, cells, ScaleHeight());
    // Whole pixels, so what is drawn and what the pointer hits agree.
    v.XPrice = std::round(v.ViewLeftCol * v.CellWidth + v.ViewLeftCol);
    v.YPrice = std::round(v.ViewTopRow * v.CellHeight + v.ViewTopRow);

    m_surface.fill(Background);
    if (m_grid.GridCount() > 0 && v.CellWidth > 0 && v.CellHeight > 0) {
        // Only the rows and columns in view are visited, so a large view of a large level stays quick.
        const auto range = [&](double offset, int pitch, int size) {
            const int first = std::max(0, static_cast<int>(std::floor(offset / pitch)));
            const int last = std::min(cells - 1, static_cast<int>(std::floor((offset + size) / pitch)));
            return std::make_pair(first, last);
        };
        const auto [col0, col1] = range(v.XPrice, v.CellWidth, ScaleWidth());
        const auto [row0, row1] = range(v.YPrice, v.CellHeight, ScaleHeight());
        QPainter painter(&m_surface);
        for (int y = row0; y <= row1; ++y)
            for (int x = col0; x <= col1; ++x)
                paintCell(painter, m_grid.IndexOf(x, y));
    }
    update();
    FitSelBox();
    placeRectangleBox();
    emit viewChanged();
}

void MapView::ShowCellRectangle(int firstIndex, int lastIndex) {
    m_rectangleFirst = firstIndex;
    m_rectangleLast = lastIndex;
    placeRectangleBox();
}

void MapView::HideCellRectangle() {
    m_rectangleFirst = m_rectangleLast = -1;
    m_rectangleBox->hide();
}

void MapView::placeRectangleBox() {
    if (m_rectangleFirst < 0 || m_rectangleLast < 0 || m_rectangleFirst >= m_grid.GridCount() ||
        m_rectangleLast >= m_grid.GridCount()) {
        m_rectangleBox->hide();
        return;
    }
    const GridCell& a = m_grid.cell(m_rectangleFirst);
    const GridCell& b = m_grid.cell(m_rectangleLast);
    const QPointF topLeft = CellOrigin(m_grid.IndexOf(std::min(a.X, b.X), std::min(a.Y, b.Y)));
    const int columns = std::abs(a.X - b.X) + 1, rows = std::abs(a.Y - b.Y) + 1;
    m_rectangleBox->setGeometry(static_cast<int>(topLeft.x()), static_cast<int>(topLeft.y()),
                                columns * m_state.CellWidth, rows * m_state.CellHeight);
    m_rectangleBox->show();
    m_rectangleBox->raise();
}

void MapView::FitSelBox() {
    if (m_selBox->footprintCells > 0)
        m_selBox->resize(m_selBox->footprintCells * m_state.CellWidth,
                         m_selBox->footprintCells * m_state.CellHeight);
}

std::vector<int> MapView::hitRange(double pos, double offset, int pitch, int last) const {
    // The same comparisons as a scan of every column (or row), made only for the two or three
    // candidates around the point: a point hits at most two neighbours.
    int from = 0, to = last;
    if (pitch > 0) {
        const double guess = std::floor(std::clamp((pos + offset) / pitch, -2.0, last + 2.0));
        from = std::max(0, static_cast<int>(guess) - 1);
        to = std::min(last, static_cast<int>(guess) + 1);
    }
    std::vector<int> hits;
    for (int n = from; n <= to; ++n) {
        const double lo = n * static_cast<double>(pitch) - offset;
        if (lo <= pos && pos <= lo + pitch)
            hits.push_back(n);
    }
    return hits;
}

std::vector<int> MapView::HitCells(double x, double y, bool firstOnly) const {
    std::vector<int> hits;
    if (m_grid.GridCount() == 0)
        return hits;
    const int last = m_grid.MapSize();
    const std::vector<int> cols = hitRange(x, m_state.XPrice, m_state.CellWidth, last);
    if (cols.empty())
        return hits;
    const std::vector<int> rows = hitRange(y, m_state.YPrice, m_state.CellHeight, last);
    for (int row : rows)
        for (int col : cols) {
            const int index = m_grid.IndexOf(col, row);
            if (index < 0)
                continue;
            hits.push_back(index);
            if (firstOnly)
                return hits;
        }
    return hits;
}

void MapView::setMouseHandlers(MouseHandler down, MouseHandler move, MouseHandler up) {
    m_down = std::move(down);
    m_move = std::move(move);
    m_up = std::move(up);
}

int MapView::ButtonSet(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int MapView::ShiftSet(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

void MapView::keyPressEvent(QKeyEvent* event) {
    if (keyPressed)
        keyPressed(event->key());
    QWidget::keyPressEvent(event);
}

void MapView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect(), m_surface, event->rect());
}

void MapView::resizeEvent(QResizeEvent*) {
    if (m_surface.size() == size())
        return;
    m_surface = QImage(size(), QImage::Format_RGB32);
    m_surface.fill(Background);
    if (m_grid.GridCount() > 0)
        DrawAllVisibleGrid(); // more (or fewer) cells fit now
}

void MapView::mousePressEvent(QMouseEvent* event) {
    // Qt grabs the pointer for the widget that took the press, so the release comes back here.
    if (m_down)
        m_down(ButtonSet(event->buttons() | event->button()), ShiftSet(event->modifiers()),
               event->position().x(), event->position().y());
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (m_move)
        m_move(ButtonSet(event->buttons()), ShiftSet(event->modifiers()), event->position().x(),
               event->position().y());
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_up)
        m_up(ButtonSet(event->button()), ShiftSet(event->modifiers()), event->position().x(),
             event->position().y());
}

} // namespace qm
