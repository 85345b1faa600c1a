/*
 * Turns the view's own events into scrolling and zooming calls on the view. Wheel deltas add up in
 * m_wheelRest until whole notches are reached. With Ctrl, those notches become zoom steps about
 * the pointer; otherwise each notch scrolls by the system's wheel-scroll lines. A middle-button
 * press records the pointer and the view's pixel offsets, and later moves drag the view relative
 * to them until the release. Mouse events are always passed on, so the view still gets them.
 */
#include "MapNavigation.h"

#include "MapView.h"
#include "model/Grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace qm {

namespace {
constexpr int Notch = 120; // angle delta of one wheel step
} // namespace

MapNavigation::MapNavigation(MapView& view, const Grid& grid) : QObject(&view), m_view(view), m_grid(grid) {
    m_view.installEventFilter(this);
}

// Steps apply only while within bounds: positive steps shrink ViewCells down to 1, and negative
// ones grow it up to MapSize - 2. Steps past a limit are dropped, and when nothing changed
// ZoomAbout is not called.
void MapNavigation::zoomStep(int steps, QPointF anchor) {
    int cells = m_view.state().ViewCells;
    for (int i = 0; i < std::abs(steps); ++i) {
        if (steps > 0 && cells >= 2) // the same limits as "+" and "-"
            --cells;
        else if (steps < 0 && cells < m_grid.MapSize() - 2)
            ++cells;
    }
    if (cells == m_view.state().ViewCells)
        return;
    m_view.ZoomAbout(cells, anchor);
}

void MapNavigation::Wheel(QPoint angleDelta, Qt::KeyboardModifiers modifiers, QPointF position) {
    m_wheelRest += angleDelta;
    // Integer division truncates toward zero, so the remainder keeps its sign: a delta of 200
    // gives one step and leaves 80, and a further -50 gives none and leaves 30.
    const int stepsY = m_wheelRest.y() / Notch, stepsX = m_wheelRest.x() / Notch;
    m_wheelRest -= QPoint(stepsX * Notch, stepsY * Notch);
    if (modifiers & Qt::ControlModifier) {
        zoomStep(stepsY, position);
        return;
    }
    const ViewState& v = m_view.state();
    const int lines = QApplication::wheelScrollLines();
    // The sign is flipped so a forward wheel turn moves toward row 0; with three lines per notch,
    // two notches scroll six rows.
    int columns = -stepsX * lines, rows = -stepsY * lines;
    if (modifiers & Qt::ShiftModifier) { // the upright wheel scrolls sideways
        columns += rows;
        rows = 0;
    }
    if (columns != 0 || rows != 0)
        m_view.ScrollTo(v.ViewLeftCol + columns, v.ViewTopRow + rows);
}

bool MapNavigation::Key(int key, Qt::KeyboardModifiers) {
    const ViewState& v = m_view.state();
    const QRectF inView = m_view.VisibleCells();
    // A page is the whole number of rows in view, and at least 1, so a view of less than a row
    // still moves.
    const double screen = std::max(1.0, std::floor(inView.height()));
    switch (key) {
    case Qt::Key_Left:
        m_view.ScrollTo(v.ViewLeftCol - 1, v.ViewTopRow);
        return true;
    case Qt::Key_Right:
        m_view.ScrollTo(v.ViewLeftCol + 1, v.ViewTopRow);
        return true;
    case Qt::Key_Up:
        m_view.ScrollTo(v.ViewLeftCol, v.ViewTopRow - 1);
        return true;
    case Qt::Key_Down:
        m_view.ScrollTo(v.ViewLeftCol, v.ViewTopRow + 1);
        return true;
    case Qt::Key_PageUp:
        m_view.ScrollTo(v.ViewLeftCol, v.ViewTopRow - screen);
        return true;
    case Qt::Key_PageDown:
        m_view.ScrollTo(v.ViewLeftCol, v.ViewTopRow + screen);
        return true;
    case Qt::Key_Home:
        m_view.ScrollTo(0, 0);
        return true;
    case Qt::Key_End:
        m_view.ScrollTo(m_grid.MapSize() + 1, m_grid.MapSize() + 1);
        return true; // held at the edge
    default:
        return false;
    }
}

bool MapNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_view)
        return false;
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        Wheel(wheel->angleDelta(), wheel->modifiers(), wheel->position());
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        return Key(key->key(), key->modifiers());
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::MiddleButton) {
            m_panning = true;
            m_panStart = mouse->position();
            m_panOffsets = {m_view.state().XPrice, m_view.state().YPrice};
        }
        return false; // the press still inspects the cell
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_panning && (mouse->buttons() & Qt::MiddleButton)) {
            const QPointF moved = mouse->position() - m_panStart;
            // The view moves opposite to the pointer's travel since the press, measured from the
            // offsets saved then, so the map follows the hand.
            m_view.ScrollToPixels(m_panOffsets.x() - moved.x(), m_panOffsets.y() - moved.y());
            m_view.setCursor(Qt::ClosedHandCursor);
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton && m_panning) {
            m_panning = false;
            m_view.setCursor(Qt::CrossCursor);
        }
        return false;
    default:
        return false;
    }
}

} // namespace qm
