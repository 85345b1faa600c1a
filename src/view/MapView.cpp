/*
 * Implements the map widget, which draws the level into its own surface image and paints the
 * widget by copying exposed parts of that image. A full redraw (DrawAllVisibleGrid) sets the cell
 * size from the zoom and holds the scroll within the level. It then copies the visible part of the
 * cached level picture onto the surface, and the highlight and story overlay go on top. Edits go
 * through RepaintCells, which redraws only the named cells inside the picture's held chunks and
 * then copies back the small rectangle they cover. Every cell is drawn by paintCellAt: the block
 * through the tile painter, then the things on it, which come from an index rebuilt on each change
 * of the thing list. Mouse and key events are turned into small integer sets and passed to
 * handlers set from outside.
 */
#include "MapView.h"

#include "SelBox.h"
#include "model/CellCodes.h"
#include "model/Grid.h"
#include "render/ThingPainter.h"
#include "render/TilePainter.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace qm {

// Both boxes are child widgets of the view. The surface starts at the design size, filled with the
// background, so a paint event before the first full redraw still has an image to copy.
MapView::MapView(const Grid& grid, TilePainter& tiles, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_tiles(tiles), m_selBox(new SelBox(this)),
      m_rectangleBox(new SelBox(this)) {
    setAccessibleName(QStringLiteral("Map view"));
    setFocusPolicy(Qt::StrongFocus);
    m_rectangleBox->setAccessibleName(QStringLiteral("Rectangle preview"));
    m_rectangleBox->setColours(QColor(255, 255, 255), QColor(255, 255, 255));
    // Every paint event copies its whole rectangle from the surface, so Qt does not need to clear
    // the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    resize(DesignWidth, DesignHeight);
    m_surface = QImage(DesignWidth, DesignHeight, QImage::Format_RGB32);
    m_surface.fill(Background);
}

// For mapSize 63 this gives 625/65 ≈ 9.6 → 10 and 529/65 ≈ 8.1 → 8. Nothing is redrawn here, and
// the next DrawAllVisibleGrid replaces both values through computeCellSize.
void MapView::MakeGridScales(int mapSize) {
    // A new grid: nothing drawn before belongs to it.
    ForgetPicture();
    m_highlighted = 0;
    rebuildThingIndex();
    m_state.ViewCells = NormalViewCells;
    m_state.CellWidth = RoundHalfEven(static_cast<double>(DesignWidth) / (mapSize + 2));
    m_state.CellHeight = RoundHalfEven(static_cast<double>(DesignHeight) / (mapSize + 2));
}

// The scroll position is kept in cells, so the same first column stays at the left edge at the new
// size, as far as HeldFirst allows.
void MapView::ZoomTo(int viewCells) {
    m_state.ViewCells = viewCells;
    DrawAllVisibleGrid();
}

// The new cell size is computed before scrolling so ScrollToPixels divides by the new pitch.
// Example: XPrice 100, width 36, anchor x 50 gives column 4.17. Zooming to 30 cells gives width
// 615/32 → 19, so the target XPrice is 4.17·19 − 50 ≈ 29.2, and the redraw rounds it to 29.
// std::max keeps a zero pitch from dividing by zero.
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

// This is the inverse of DrawAllVisibleGrid's XPrice = first·(pitch + 1), which is why it divides
// by pitch + 1 and not by the pitch.
void MapView::ScrollToPixels(double xPrice, double yPrice) {
    ScrollTo(xPrice / (m_state.CellWidth + 1), yPrice / (m_state.CellHeight + 1));
}

void MapView::CentreOn(double column, double row) {
    // A scrolled column counts one pixel more than the cell pitch (XPrice = first x (pitch + 1)).
    const auto first = [](double cell, int pitch, int viewSize) {
        // Example: column 10, pitch 36, width 625 gives (360 − 312.5)/37 ≈ 1.28 → first column 1,
        // and the redraw then clamps it.
        return pitch <= 0 ? 0.0 : std::round((cell * pitch - viewSize / 2.0) / (pitch + 1));
    };
    ScrollTo(first(column, m_state.CellWidth, width()), first(row, m_state.CellHeight, height()));
}

// Columns and rows run from 0 to MapSize, hence MapSize + 1 cells.
double MapView::contentWidth() const {
    return static_cast<double>(m_grid.MapSize() + 1) * m_state.CellWidth;
}

double MapView::contentHeight() const {
    return static_cast<double>(m_grid.MapSize() + 1) * m_state.CellHeight;
}

// Unlike scrolling, this divides by the plain pitch, matching where cellRect puts cells. Example:
// XPrice 37, width 36, view 625 gives columns 1.03 to 18.39, clamped to [0, MapSize + 1].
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
    // A level narrower than the view gets a negative first column, so XPrice is about −(viewSize −
    // content)/2 and the level sits in the middle.
    if (content <= viewSize)
        return -(viewSize - content) / 2.0 / (pitch + 1);
    // The upper bound puts the level's last pixel at the view's right edge. Example: 64 cells at
    // pitch 36 is 2304 pixels; in a 625-pixel view the first column is at most 1679/37 ≈ 45.4,
    // which makes XPrice 1679.
    return std::clamp(first, 0.0, (content - viewSize) / (pitch + 1));
}

void MapView::computeCellSize() {
    // The size comes from the design size, not the widget size, so a larger window shows more
    // cells at the same pitch. With ViewCells 15 this gives 615/17 ≈ 36.2 → 36 and 519/17 ≈ 30.5 →
    // 31.
    m_state.CellWidth = RoundHalfEven(static_cast<double>(DesignWidth - 10) / (m_state.ViewCells + 2));
    m_state.CellHeight = RoundHalfEven(static_cast<double>(DesignHeight - 10) / (m_state.ViewCells + 2));
}

// Neither the surface nor the picture is touched here; only listeners hear of the change.
void MapView::SetState(const ViewState& state) {
    m_state = state;
    emit viewChanged();
}

// The offsets are used as stored. They are whole numbers after a full redraw, so this agrees with
// cellRect, which truncates them.
QPointF MapView::CellOrigin(int index) const {
    const GridCell& c = m_grid.cell(index);
    return {c.X * static_cast<double>(m_state.CellWidth) - m_state.XPrice,
            static_cast<double>(c.Y * m_state.CellHeight - m_state.YPrice)};
}

void MapView::paintCellAt(QPainter& painter, int index, int x, int y, int front) {
    // This counts blocks drawn into the picture and highlight redraws alike.
    ++m_cellsPainted;
    // The pitch is set before every cell so the painter draws at this view's current size.
    m_tiles.setPitch(m_state.CellWidth, m_state.CellHeight);
    m_tiles.Paint(painter, m_grid.cell(index).Code, x, y);
    if (!m_thingsShown || !m_thingPainter)
        return;
    const auto found = m_thingsByCell.find(index);
    if (found == m_thingsByCell.end())
        return;
    std::vector<const Thing*> things;
    things.reserve(found->second.size());
    // Things are numbered from 1 by their place in m_shownThings, hence the − 1.
    for (int number : found->second)
        things.push_back(&m_shownThings[static_cast<size_t>(number - 1)]);
    if (front > 0) {
        const auto at = std::find(found->second.begin(), found->second.end(), front);
        // The rotation moves the front thing to the start and keeps the others in order. Example:
        // numbers {3, 5, 8} with front 8 become {8, 3, 5}.
        if (at != found->second.end())
            std::rotate(things.begin(), things.begin() + (at - found->second.begin()),
                        things.begin() + (at - found->second.begin()) + 1);
    }
    m_thingPainter->setPitch(m_state.CellWidth, m_state.CellHeight);
    m_thingPainter->Paint(painter, things, x, y, m_tiles.drawsGridLines() ? 1 : 0);
}

// The picture calls this with column and row, and it turns them into a grid index. It passes no
// front thing, so the highlight is never stored in the picture.
MapPicture::CellPainter MapView::cellPainter() {
    return [this](QPainter& painter, int column, int row, int x, int y) {
        paintCellAt(painter, m_grid.IndexOf(column, row), x, y);
    };
}

QRect MapView::cellRect(int index) const {
    const GridCell& c = m_grid.cell(index);
    return {c.X * m_state.CellWidth - static_cast<int>(m_state.XPrice),
            c.Y * m_state.CellHeight - static_cast<int>(m_state.YPrice), m_state.CellWidth,
            m_state.CellHeight};
}

// Chunks drawn with the old options would look wrong, so any real change forgets them before the
// redraw.
void MapView::setTileOptions(const TileOptions& options) {
    if (options == m_tiles.options())
        return;
    m_tiles.setOptions(options);
    ForgetPicture();
    DrawAllVisibleGrid();
}

void MapView::ForgetPicture() {
    m_picture.Forget();
}

// A single cell is never past the screenful limit, so this always takes RepaintCells' per-cell
// path.
void MapView::PaintBlock(int XNumber) {
    RepaintCells({XNumber});
}

void MapView::showFromPicture(const QRect& viewRect) {
    const ViewState& v = m_state;
    QPainter painter(&m_surface);
    // The offset turns view pixels into level pixels, and the level's rectangle in view pixels
    // starts at −offset.
    const QPoint offset(static_cast<int>(v.XPrice), static_cast<int>(v.YPrice));
    const int cells = m_grid.MapSize() + 1;
    const QRect level(-offset, QSize(cells * v.CellWidth, cells * v.CellHeight));
    // Only what lies beyond the level is cleared; the level's picture covers the rest.
    const QRegion beyond = m_grid.GridCount() == 0 ? QRegion(viewRect) : QRegion(viewRect).subtracted(level);
    for (const QRect& r : beyond)
        painter.fillRect(r, Background);
    if (m_grid.GridCount() > 0 && v.CellWidth > 0 && v.CellHeight > 0) {
        // As MapPicture describes, a layout different from the last one forgets every chunk, so a
        // new cell size drops the old picture here.
        m_picture.setLayout(cells, v.CellWidth, v.CellHeight);
        m_picture.Copy(painter, viewRect.translated(offset), viewRect.topLeft(), cellPainter());
    }
    // The highlight is drawn on every call, whether or not `viewRect` covers its cell.
    drawHighlight(painter);
    // The painter is ended first so the overlay can draw on the same image.
    painter.end();
    if (m_storyShown)
        m_overlay.Draw(m_surface, m_state, viewRect);
}

void MapView::setStory(const Story* story) {
    // The selection is cleared, and the surface is not redrawn until something else calls for it.
    m_overlay.setStory(story);
    m_overlay.setSelected(0);
}

void MapView::setStoryShown(bool shown) {
    if (shown == m_storyShown)
        return;
    m_storyShown = shown;
    StoryChanged();
}

void MapView::StoryChanged() {
    // A copy of the whole surface from the picture wipes the old overlay before the new one is
    // drawn.
    showFromPicture(m_surface.rect());
    update();
}

void MapView::SelectActionPoint(int id) {
    if (id == m_overlay.selected())
        return;
    m_overlay.setSelected(id);
    StoryChanged();
    // The signal is sent only when the id actually changes, because of the early return.
    emit actionPointSelected(id);
}

void MapView::PreviewActionPoint(std::optional<ActionPoint> preview) {
    if (preview == m_overlay.preview())
        return;
    m_overlay.setPreview(std::move(preview));
    StoryChanged();
}

void MapView::drawHighlight(QPainter& painter) {
    if (m_highlighted <= 0 || m_highlighted > static_cast<int>(m_shownThings.size()) || !m_thingsShown ||
        !m_thingPainter)
        return;
    // OnBlock can be out of range for a thing that is not on the grid, which the next check
    // catches.
    const int index = m_shownThings[static_cast<size_t>(m_highlighted - 1)].OnBlock;
    if (index < 0 || index >= m_grid.GridCount())
        return;
    const QRect r = cellRect(index);
    if (!r.intersects(m_surface.rect()))
        return;
    // The highlighted thing on top of its cell's things, and a ring round the cell.
    painter.fillRect(r, Background);
    paintCellAt(painter, index, r.x(), r.y(), m_highlighted);
    const int gap = m_tiles.drawsGridLines() ? 1 : 0;
    const QRect area = r.adjusted(0, 0, -gap, -gap);
    // The ring is one or two pixels thick. A 36×31 cell with grid lines leaves 35×30, and 30/12
    // gives 2; an 8-pixel cell gives 0, which is raised to 1.
    const int ring = std::clamp(std::min(area.width(), area.height()) / 12, 1, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < ring; ++i) {
        const QRect line = area.adjusted(i, i, -i, -i);
        painter.fillRect(line.left(), line.top(), line.width(), 1, HighlightColour);
        painter.fillRect(line.left(), line.bottom(), line.width(), 1, HighlightColour);
        painter.fillRect(line.left(), line.top(), 1, line.height(), HighlightColour);
        painter.fillRect(line.right(), line.top(), 1, line.height(), HighlightColour);
    }
}

void MapView::RepaintCells(const std::vector<int>& cells) {
    // Past a screenful of cells the level's picture is drawn again from scratch as it comes into view.
    const QRectF inView = VisibleCells();
    // Example: 17.4 × 16.9 cells in view allows about 18.4 · 17.9 ≈ 329 cells. More than that
    // forgets the whole picture.
    const double visible = (inView.width() + 1) * (inView.height() + 1);
    if (static_cast<int>(cells.size()) > visible) {
        ForgetPicture();
        DrawAllVisibleGrid();
        return;
    }
    const ViewState& v = m_state;
    // This may forget the picture if the cell size changed. In that case RepaintCell finds no
    // chunk, and the cells are drawn fresh when their chunks next appear.
    m_picture.setLayout(m_grid.MapSize() + 1, v.CellWidth, v.CellHeight);
    const MapPicture::CellPainter paint = cellPainter();
    QRect dirty;
    for (int index : cells) {
        if (index < 0 || index >= m_grid.GridCount())
            continue;
        const GridCell& c = m_grid.cell(index);
        // Cells in chunks that are held but out of view are also updated, so they are correct when
        // scrolled back. Duplicate indices are simply drawn twice.
        m_picture.RepaintCell(c.X, c.Y, paint);
        dirty |= cellRect(index);
    }
    dirty &= m_surface.rect();
    if (dirty.isEmpty())
        return;
    // The dirty rectangle is the bounding box of all the cells, so it may include untouched cells
    // between them; those are just copied unchanged.
    showFromPicture(dirty);
    update(dirty);
}

void MapView::DrawAllVisibleGrid() {
    // The new image is not filled, because showFromPicture below covers every pixel of its
    // rectangle: the level from the picture and the rest with the background.
    if (m_surface.size() != size()) // a hidden view hears of its new size only when shown
        m_surface = QImage(size(), QImage::Format_RGB32);
    ViewState& v = m_state;
    computeCellSize();
    const int cells = m_grid.MapSize() + 1;
    // The clamp needs the pitch just computed and the current widget size.
    v.ViewLeftCol = HeldFirst(v.ViewLeftCol, v.CellWidth, cells, ScaleWidth());
    v.ViewTopRow = HeldFirst(v.ViewTopRow, v.CellHeight, cells, ScaleHeight());
    // Whole pixels, so what is drawn and what the pointer hits agree.
    v.XPrice = std::round(v.ViewLeftCol * v.CellWidth + v.ViewLeftCol);
    v.YPrice = std::round(v.ViewTopRow * v.CellHeight + v.ViewTopRow);

    showFromPicture(m_surface.rect());
    update();
    // The boxes are placed after the offsets and pitch are final, since their geometry depends on
    // them.
    FitSelBox();
    placeRectangleBox();
    emit viewChanged();
}

void MapView::setThings(const ThingList* things, ThingPainter* painter) {
    m_things = things;
    m_thingPainter = painter;
    m_highlighted = 0;
    rebuildThingIndex();
    // Nothing is redrawn here; the next copy draws the chunks again with or without things.
    ForgetPicture();
}

void MapView::setThingsShown(bool shown) {
    if (shown == m_thingsShown)
        return;
    m_thingsShown = shown;
    ForgetPicture();
    DrawAllVisibleGrid();
}

void MapView::rebuildThingIndex() {
    // The view keeps its own vector of the list as it is now, so ThingsChanged can compare before
    // and after.
    m_shownThings = m_things ? m_things->all() : std::vector<Thing>{};
    m_thingsByCell.clear();
    for (size_t n = 0; n < m_shownThings.size(); ++n) {
        const int cell = m_shownThings[n].OnBlock;
        // Things whose OnBlock is off the grid are left out of the index and so are never drawn.
        // Each cell's numbers stay in list order.
        if (cell >= 0 && cell < m_grid.GridCount())
            m_thingsByCell[cell].push_back(static_cast<int>(n) + 1);
    }
}

void MapView::ThingsChanged() {
    // The old list and index are moved out so the rebuild can fill the members. The highlighted
    // cell is read from the old list, before the numbers can shift.
    const std::vector<Thing> before = std::move(m_shownThings);
    const std::unordered_map<int, std::vector<int>> beforeByCell = std::move(m_thingsByCell);
    const int highlightedCell = m_highlighted > 0 && m_highlighted <= static_cast<int>(before.size())
                                    ? before[static_cast<size_t>(m_highlighted - 1)].OnBlock
                                    : -1;
    rebuildThingIndex();
    if (m_highlighted > static_cast<int>(m_shownThings.size()))
        m_highlighted = 0;
    // A cell is drawn again when the things standing on it are no longer the same, in the same order.
    const auto sameOn = [&](int cell) {
        const auto was = beforeByCell.find(cell);
        const auto now = m_thingsByCell.find(cell);
        if (was == beforeByCell.end() || now == m_thingsByCell.end())
            return was == beforeByCell.end() && now == m_thingsByCell.end();
        if (was->second.size() != now->second.size())
            return false;
        for (size_t k = 0; k < was->second.size(); ++k)
            if (!(before[static_cast<size_t>(was->second[k] - 1)] ==
                  m_shownThings[static_cast<size_t>(now->second[k] - 1)]))
                return false;
        return true;
    };
    std::vector<int> changed;
    for (const auto& [cell, numbers] : beforeByCell)
        if (!sameOn(cell))
            changed.push_back(cell);
    // Cells that had no things before count as changed; cells that lost all their things were
    // already caught by sameOn.
    for (const auto& [cell, numbers] : m_thingsByCell)
        if (!beforeByCell.count(cell))
            changed.push_back(cell);
    if (highlightedCell >= 0)
        changed.push_back(highlightedCell); // the ring may have moved with the numbers
    // When the layer is hidden, the picture holds no things, so there is nothing to redraw.
    if (m_thingsShown && m_thingPainter && !changed.empty())
        RepaintCells(changed);
}

std::vector<int> MapView::ThingsOnCell(int index) const {
    const auto found = m_thingsByCell.find(index);
    return found == m_thingsByCell.end() ? std::vector<int>{} : found->second;
}

QString MapView::ThingsToolTip(int index) const {
    QStringList lines;
    for (int number : ThingsOnCell(index)) {
        const Thing& thing = m_shownThings[static_cast<size_t>(number - 1)];
        // A thing without its own description gets the text DescribeThing builds for it.
        lines << QString::fromStdString(thing.Description.empty() ? DescribeThing(thing) : thing.Description);
    }
    return lines.join(QLatin1Char('\n'));
}

void MapView::HighlightThing(int number) {
    if (number < 0 || number > static_cast<int>(m_shownThings.size()))
        number = 0;
    if (number == m_highlighted)
        return;
    const auto cellOf = [this](int n) {
        return n > 0 ? m_shownThings[static_cast<size_t>(n - 1)].OnBlock : -1;
    };
    const int before = cellOf(m_highlighted);
    m_highlighted = number;
    // Each cell is copied again from the picture, which never holds the ring, so the old ring
    // disappears. drawHighlight, called from showFromPicture, then draws the current one.
    for (int cell : {before, cellOf(number)}) {
        if (cell < 0 || cell >= m_grid.GridCount())
            continue;
        const QRect r = cellRect(cell) & m_surface.rect();
        if (r.isEmpty())
            continue;
        showFromPicture(r);
        update(r);
    }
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
    // The corners may come in any order. Example: cells (5, 2) and (3, 4) give top-left (3, 2) and
    // 3 columns by 3 rows.
    const QPointF topLeft = CellOrigin(m_grid.IndexOf(std::min(a.X, b.X), std::min(a.Y, b.Y)));
    const int columns = std::abs(a.X - b.X) + 1, rows = std::abs(a.Y - b.Y) + 1;
    m_rectangleBox->setGeometry(static_cast<int>(topLeft.x()), static_cast<int>(topLeft.y()),
                                columns * m_state.CellWidth, rows * m_state.CellHeight);
    m_rectangleBox->show();
    m_rectangleBox->raise();
}

void MapView::FitSelBox() {
    // A footprint of 0 means the box is not armed, and its size is left alone.
    if (m_selBox->footprintCells > 0)
        m_selBox->resize(m_selBox->footprintCells * m_state.CellWidth,
                         m_selBox->footprintCells * m_state.CellHeight);
}

std::vector<int> MapView::hitRange(double pos, double offset, int pitch, int last) const {
    // The same comparisons as a scan of every column (or row), made only for the two or three
    // candidates around the point: a point hits at most two neighbours.
    int from = 0, to = last;
    // With a pitch of 0 or less, no guess is made and every column from 0 to `last` is tested.
    if (pitch > 0) {
        // The clamp keeps the value small enough to convert to int for points far outside the
        // level. Example: pos 100, offset 37, pitch 36 gives 137/36 ≈ 3.8 → 3, so columns 2 to 4
        // are tested.
        const double guess = std::floor(std::clamp((pos + offset) / pitch, -2.0, last + 2.0));
        from = std::max(0, static_cast<int>(guess) - 1);
        to = std::min(last, static_cast<int>(guess) + 1);
    }
    std::vector<int> hits;
    for (int n = from; n <= to; ++n) {
        const double lo = n * static_cast<double>(pitch) - offset;
        // Both ends are inclusive, so a point on the boundary between two cells hits both. With
        // offset 37 and pitch 36, x = 107 hits columns 3 and 4.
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
    // Rows are the outer loop, so with `firstOnly` a point on a corner returns the upper-left of
    // the cells it touches.
    for (int row : rows)
        for (int col : cols) {
            const int index = m_grid.IndexOf(col, row);
            // Positions that IndexOf does not map to a cell are skipped.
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
    // Example: left and middle held gives 1 | 4 = 5.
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
    // The base class still gets the key after the handler has seen it.
    QWidget::keyPressEvent(event);
}

bool MapView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Only the first cell hit is used, even on an edge shared by two cells.
        const std::vector<int> hits = HitCells(help->pos().x(), help->pos().y(), true);
        const QString text = hits.empty() ? QString() : ThingsToolTip(hits.front());
        if (text.isEmpty()) {
            QToolTip::hideText();
            // The event is handled here either way, so QWidget never shows the widget's own tool
            // tip. Passing the cell's rectangle hides the tip once the pointer leaves that cell.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this, cellRect(hits.front()));
        }
        return true;
    }
    return QWidget::event(event);
}

void MapView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Only the exposed rectangle is copied from the surface.
    p.drawImage(event->rect(), m_surface, event->rect());
}

void MapView::resizeEvent(QResizeEvent*) {
    if (m_surface.size() == size())
        return;
    m_surface = QImage(size(), QImage::Format_RGB32);
    // HeldFirst depends on the view's size, so the scroll is clamped again by the redraw. An empty
    // grid just shows the background.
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

// All buttons held during the move are reported.
void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (m_move)
        m_move(ButtonSet(event->buttons()), ShiftSet(event->modifiers()), event->position().x(),
               event->position().y());
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    // At release the button is no longer among those held, so only the released button is
    // reported.
    if (m_up)
        m_up(ButtonSet(event->button()), ShiftSet(event->modifiers()), event->position().x(),
             event->position().y());
}

} // namespace qm
