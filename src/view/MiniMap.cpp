#include "MiniMap.h"

#include "MapView.h"
#include "StatusLine.h"
#include "model/Catalogue.h"
#include "model/CellCodes.h"
#include "model/Grid.h"
#include "platform/Platform.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace qm {

const QColor MiniMap::FocusColour{0, 255, 0};

namespace {

QRgb ToRgb(Colour c)
{
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// Pixel span [from, to) of a cell starting at `start` with size `size`: at least one pixel wide,
// so small cells of large maps still show.
std::pair<int, int> Span(double start, double size)
{
    const int from = static_cast<int>(std::lround(start));
    const int to = std::max(from + 1, static_cast<int>(std::lround(start + size)));
    return {from, to};
}

} // namespace

MiniMap::MiniMap(const Grid& grid, const Catalogue& catalogue, MapView& view, StatusLine& status,
                 Platform& platform, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_catalogue(catalogue), m_view(view), m_status(status),
      m_platform(platform), m_surface(DesignSide, DesignSide, QImage::Format_RGB32)
{
    setAccessibleName(QStringLiteral("Mini map"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(DesignSide, DesignSide);
    setCursor(Qt::PointingHandCursor);
    m_surface.fill(Qt::black);
    m_timer.setInterval(2000);
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { AutoMiniMap_Timer(); });
    // The frame shows how much the view spans, so it follows every zoom, not only edits.
    QObject::connect(&m_view, &MapView::viewChanged, this, [this] { sizeFocusFrame(); });
}

void MiniMap::CellsChanged()
{
    m_drawMini = true;
    if (m_mode == 0)
        SendToMiniMap();
    else if (!m_inGesture)
        editEnded(); // an edit from a menu or key is over as soon as it is made
}

void MiniMap::LevelReplaced(int mapSize)
{
    m_timer.stop();
    MakeGridScales(mapSize);
    m_drawMini = true;
    SendToMiniMap();
    moveFocusTo(0, 0);
}

void MiniMap::GestureStarted()
{
    m_inGesture = true;
    setAutoMiniMapEnabled(false);
}

void MiniMap::GestureEnded()
{
    m_inGesture = false;
    editEnded();
}

void MiniMap::editEnded()
{
    if (m_mode == 1 && m_drawMini)
        setAutoMiniMapEnabled(true);
    if (m_mode == 2)
        SendToMiniMap();
}

void MiniMap::MakeGridScales(int mapSize)
{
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

void MiniMap::sizeFocusFrame()
{
    const int viewCells = m_view.state().ViewCells;
    MiniMapFocus.setWidth(MiniCellWidth * (viewCells + 1) + MiniCellWidth);
    MiniMapFocus.setHeight((viewCells + 1) * MiniCellHeight + MiniCellHeight);
    update();
}

void MiniMap::SendToMiniMap()
{
    if (m_drawMini)
        Redraw();
}

void MiniMap::Redraw()
{
    struct Look {
        bool found;
        bool usesPrevious; // owner-coloured block with an owner letter that has no colour
        Colour colour;
    };
    std::unordered_map<std::string, Look> looks; // one catalogue look-up per distinct code
    bool notFoundShown = false;
    Colour previous = 0;

    const int count = m_grid.GridCount();
    const int w = m_surface.width();
    const int h = m_surface.height();
    for (int k = 0; k < count; ++k) {
        const GridCell& c = m_grid.cell(k);
        auto it = looks.find(c.Code);
        if (it == looks.end()) {
            Look look{};
            look.colour = m_catalogue.MiniMapColour(c.Code, 0, look.found);
            bool again = false;
            look.usesPrevious = m_catalogue.MiniMapColour(c.Code, 0xFFFFFFFF, again) != look.colour;
            it = looks.emplace(c.Code, look).first;
        }
        const Look& look = it->second;
        if (!look.found && !notFoundShown) {
            notFoundShown = true;
            m_platform.messageBox(QStringLiteral("NOT FOUND"), QStringLiteral("Mini Map"), MsgIcon::None,
                                  MsgButtons::Ok);
        }
        const Colour colour = look.usesPrevious ? previous : look.colour;
        previous = colour;
        const QRgb rgb = ToRgb(colour);
        const auto [x0, x1] = Span(c.X * static_cast<double>(MiniCellWidth), MiniCellWidth);
        const auto [y0, y1] = Span(c.Y * MiniCellHeight, MiniCellHeight);
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y) {
            auto* line = reinterpret_cast<QRgb*>(m_surface.scanLine(y));
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
                line[x] = rgb;
        }
    }
    sizeFocusFrame();
    m_drawMini = false;
    ++m_redraws;
    update();
}

void MiniMap::MiniMap_MouseDown(int, int, double X, double Y)
{
    m_status.Echo(QStringLiteral("Moving Screen Image. Please wait..."));
    SendToMiniMap();
    const double fw = MiniMapFocus.width();
    const double fh = MiniMapFocus.height();
    double left = X - fw / 2;
    double top = Y - fh / 2;
    bool atRight = false, atBottom = false;
    if (left < 0)
        left = 0;
    if (left + fw > width()) {
        left = width() - fw - 2;
        atRight = true;
    }
    if (top < 0)
        top = 0;
    if (top + fh > height()) {
        top = height() - fh - 2;
        atBottom = true;
    }
    // A frame wider than the mini map would otherwise push the view before the first column.
    left = std::max(0.0, left);
    top = std::max(0.0, top);
    MiniMapFocus.moveTo(left, top);
    double leftCol = std::floor(left / MiniCellWidth);
    int topRow = static_cast<int>(std::floor(top / MiniCellHeight));
    // The two-pixel margin costs several cells on large maps, which then could never be shown:
    // a click at the edge always brings the last column or row into the view.
    const int lastStart = std::max(0, m_grid.MapSize() - m_view.state().ViewCells - 1);
    if (atRight)
        leftCol = std::max<double>(leftCol, lastStart);
    if (atBottom)
        topRow = std::max(topRow, lastStart);
    m_view.ScrollTo(leftCol, topRow);
    m_status.Echo(QStringLiteral("Ready."));
    update();
}

void MiniMap::moveFocusTo(double left, double top)
{
    MiniMapFocus.moveTo(left, top);
    update();
}

void MiniMap::mnuOptionsMiniMapDraw_Click(int Index)
{
    if (Index >= 0 && Index <= 3)
        m_mode = Index;
}

void MiniMap::setAutoMiniMapEnabled(bool on)
{
    if (!on)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

void MiniMap::AutoMiniMap_Timer()
{
    SendToMiniMap();
    m_timer.stop();
}

void MiniMap::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
    p.setPen(QPen(FocusColour, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(MiniMapFocus.adjusted(0.5, 0.5, -0.5, -0.5));
}

void MiniMap::mousePressEvent(QMouseEvent* event)
{
    MiniMap_MouseDown(MapView::ButtonSet(event->buttons() | event->button()),
                      MapView::ShiftSet(event->modifiers()), event->position().x(), event->position().y());
}

} // namespace qm
