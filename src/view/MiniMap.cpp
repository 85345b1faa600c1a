#include "MiniMap.h"

#include "MapView.h"
#include "StatusLine.h"
#include "model/Catalogue.h"
#include "model/CellCodes.h"
#include "model/Grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace qm {

const QColor MiniMap::FocusColour{0, 255, 0};
const Colour MiniMap::UnknownColour = 0xFF00FF; // magenta

namespace {

// Pixel span [from, to) of a cell starting at `start` with size `size`: at least one pixel wide,
// so small cells of large maps still show.
std::pair<int, int> Span(double start, double size) {
    const int from = static_cast<int>(std::lround(start));
    const int to = std::max(from + 1, static_cast<int>(std::lround(start + size)));
    return {from, to};
}

} // namespace

MiniMap::MiniMap(const Grid& grid, const Catalogue& catalogue, MapView& view, StatusLine& status,
                 QWidget* parent)
    : QWidget(parent), m_grid(grid), m_catalogue(catalogue), m_view(view), m_status(status),
      m_surface(DesignSide, DesignSide, QImage::Format_RGB32) {
    setAccessibleName(QStringLiteral("Mini map"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(DesignSide, DesignSide);
    setCursor(Qt::PointingHandCursor);
    m_surface.fill(Qt::black);
    m_timer.setInterval(2000);
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { AutoMiniMap_Timer(); });
    m_reportTimer.setSingleShot(true);
    QObject::connect(&m_reportTimer, &QTimer::timeout, [this] {
        if (QThread::currentThread()->loopLevel() > m_reportLoopLevel)
            m_reportTimer.start(50); // a box of that event is still open: look again shortly
        else
            reportUnknownCodes();
    });
    // The frame shows how much the view spans, so it follows every zoom, not only edits.
    QObject::connect(&m_view, &MapView::viewChanged, this, [this] { sizeFocusFrame(); });
}

void MiniMap::CellsChanged() {
    m_drawMini = true;
    if (m_mode == 0)
        SendToMiniMap();
    else if (!m_inGesture)
        editEnded(); // an edit from a menu or key is over as soon as it is made
}

void MiniMap::LevelReplaced(int mapSize) {
    m_timer.stop();
    MakeGridScales(mapSize);
    m_unknownReport.clear(); // a new level is reported even when it holds the same unknown codes
    m_drawMini = true;
    SendToMiniMap();
}

void MiniMap::GestureStarted() {
    m_inGesture = true;
    setAutoMiniMapEnabled(false);
}

void MiniMap::GestureEnded() {
    m_inGesture = false;
    editEnded();
    reportUnknownCodes();
}

void MiniMap::scheduleReport() {
    m_reportLoopLevel = QThread::currentThread()->loopLevel();
    m_reportTimer.start(0);
}

void MiniMap::reportUnknownCodes() {
    if (!m_reportPending)
        return;
    m_reportPending = false;
    m_status.Echo(m_unknownReport);
}

void MiniMap::editEnded() {
    if (m_mode == 1 && m_drawMini)
        setAutoMiniMapEnabled(true);
    if (m_mode == 2)
        SendToMiniMap();
}

void MiniMap::MakeGridScales(int mapSize) {
    const int cells = mapSize + 1;
    MiniCellWidth = static_cast<float>(width()) / static_cast<float>(cells);
    MiniCellHeight = RoundHalfEven(static_cast<double>(height()) / cells);
    // Rounding up can push the last rows off the mini map, and with them the only way to scroll
    // there; then whole rows are rounded down, and fractional rows used where a whole one is too big.
    if (MiniCellHeight * cells > height())
        MiniCellHeight = std::floor(static_cast<double>(height()) / cells);
    if (MiniCellHeight < 1)
        MiniCellHeight = static_cast<double>(height()) / cells;
}

void MiniMap::sizeFocusFrame() {
    // The frame covers what the map view shows, wherever it was scrolled to and however large it is.
    const QRectF cells = m_view.VisibleCells();
    MiniMapFocus = QRectF(cells.left() * MiniCellWidth, cells.top() * MiniCellHeight,
                          cells.width() * MiniCellWidth, cells.height() * MiniCellHeight);
    update();
}

void MiniMap::SendToMiniMap() {
    if (m_drawMini)
        Redraw();
}

void MiniMap::Redraw() {
    struct Look {
        bool found;
        bool usesPrevious; // owner-coloured block with an owner letter that has no colour
        Colour colour;
    };
    std::unordered_map<std::string, Look> looks;        // one catalogue look-up per distinct code
    std::map<std::string, std::pair<int, int>> unknown; // code: cells holding it, the first of them
    Colour previous = 0;

    const int count = m_grid.GridCount();
    const int w = m_surface.width();
    const int h = m_surface.height();
    // Whole rows seldom fill the square: what lies beyond the level's last row or column is the panel's
    // own background, not a left-over of an earlier level or an extra row of nothing.
    const int cells = m_grid.MapSize() + 1;
    const int levelRight = count > 0 ? std::min(w, static_cast<int>(std::lround(cells * MiniCellWidth))) : 0;
    const int levelBottom =
        count > 0 ? std::min(h, static_cast<int>(std::lround(cells * MiniCellHeight))) : 0;
    const QColor outside = palette().color(backgroundRole());
    {
        QPainter p(&m_surface);
        p.fillRect(QRect(levelRight, 0, w - levelRight, h), outside);
        p.fillRect(QRect(0, levelBottom, levelRight, h - levelBottom), outside);
    }
    for (int k = 0; k < count; ++k) {
        const GridCell& c = m_grid.cell(k);
        auto it = looks.find(c.Code);
        if (it == looks.end()) {
            Look look{};
            look.colour = m_catalogue.MiniMapColour(c.Code, 0, look.found);
            bool again = false;
            look.usesPrevious = m_catalogue.MiniMapColour(c.Code, 0xFFFFFFFF, again) != look.colour;
            if (!look.found)
                look.colour = UnknownColour; // stands out instead of looking like an unpainted hole
            it = looks.emplace(c.Code, look).first;
        }
        const Look& look = it->second;
        if (!look.found) {
            auto [entry, added] = unknown.try_emplace(c.Code, 0, k);
            ++entry->second.first;
        }
        const Colour colour = look.usesPrevious ? previous : look.colour;
        previous = colour;
        const QRgb rgb = TilePainter::Rgb(colour);
        const auto [x0, x1] = Span(c.X * static_cast<double>(MiniCellWidth), MiniCellWidth);
        const auto [y0, y1] = Span(c.Y * MiniCellHeight, MiniCellHeight);
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y) {
            auto* line = reinterpret_cast<QRgb*>(m_surface.scanLine(y));
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
                line[x] = rgb;
        }
    }
    sizeFocusFrame();
    QString report;
    if (!unknown.empty()) {
        QStringList codes;
        int first = count;
        for (const auto& [code, seen] : unknown) {
            codes << (seen.first == 1 ? QStringLiteral("\"%1\"").arg(QString::fromStdString(code))
                                      : QStringLiteral("\"%1\" (%2 cells)")
                                            .arg(QString::fromStdString(code))
                                            .arg(seen.first));
            first = std::min(first, seen.second);
        }
        report = QStringLiteral("Codes not in the catalogue: %1; the first is at %2,%3")
                     .arg(codes.join(QStringLiteral(", ")))
                     .arg(m_grid.cell(first).X)
                     .arg(m_grid.cell(first).Y);
    }
    if (report != m_unknownReport) {
        m_unknownReport = report;
        m_reportPending = !report.isEmpty();
    }
    if (!m_inGesture &&
        m_reportPending) // after what the event is doing (a load's own messages), not in its middle
        scheduleReport();
    m_drawMini = false;
    ++m_redraws;
    update();
}

void MiniMap::MiniMap_MouseDown(int, int, double X, double Y) {
    m_status.Echo(QStringLiteral("Moving Screen Image. Please wait..."));
    SendToMiniMap();
    // The view is centred on the cell clicked; it holds itself within the level, so a click near an
    // edge brings the last column or row into view.
    const QRectF inView = m_view.VisibleCells();
    const double column = X / MiniCellWidth - inView.width() / 2;
    const double row = Y / MiniCellHeight - inView.height() / 2;
    const ViewState& v = m_view.state();
    m_view.ScrollToPixels(std::round(column) * v.CellWidth, std::round(row) * v.CellHeight);
    m_status.Echo(QStringLiteral("Ready."));
    update();
}

void MiniMap::mnuOptionsMiniMapDraw_Click(int Index) {
    if (Index >= 0 && Index <= 3)
        m_mode = Index;
}

void MiniMap::setAutoMiniMapEnabled(bool on) {
    if (!on)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

void MiniMap::AutoMiniMap_Timer() {
    SendToMiniMap();
    m_timer.stop();
}

void MiniMap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
    p.setPen(QPen(FocusColour, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(MiniMapFocus.adjusted(0.5, 0.5, -0.5, -0.5));
}

void MiniMap::mousePressEvent(QMouseEvent* event) {
    MiniMap_MouseDown(MapView::ButtonSet(event->buttons() | event->button()),
                      MapView::ShiftSet(event->modifiers()), event->position().x(), event->position().y());
}

} // namespace qm
