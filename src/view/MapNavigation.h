#pragma once
// Moves the map view from the mouse and the keyboard. The wheel scrolls rows (Shift+wheel, and a
// sideways wheel, scroll columns); Ctrl+wheel zooms in and out about the spot under the pointer, within
// the zoom buttons' limits; the middle button drags the map. With the view focused, the arrow keys scroll
// one cell, Page Up and Page Down a screen, Home and End go to the top-left and bottom-right corners.
// Watches the view's events without taking the presses the editing tools need.
#include <QObject>
#include <QPointF>

namespace qm {

class Grid;
class MapView;

class MapNavigation : public QObject {
  public:
    MapNavigation(MapView& view, const Grid& grid);

    // The inputs, callable without events (what the event filter does for each).
    void Wheel(QPoint angleDelta, Qt::KeyboardModifiers modifiers, QPointF position);
    bool Key(int key, Qt::KeyboardModifiers modifiers); // false for keys it does not use

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void zoomStep(int steps, QPointF anchor);

    MapView& m_view;
    const Grid& m_grid;
    QPoint m_wheelRest; // wheel movement below one notch, kept for the next event
    bool m_panning = false;
    QPointF m_panStart;   // pointer at the press, view pixels
    QPointF m_panOffsets; // XPrice and YPrice at the press
};

} // namespace qm
