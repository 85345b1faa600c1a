#pragma once
// The map view with its two scroll bars. The bars show which part of the level is in view and move
// the view by pixels; they follow the view whenever it moves or zooms, however that happened. A bar is
// disabled while the whole level fits across (or down) the view.
#include <QWidget>

class QScrollBar;

namespace qm {

class MapView;

class MapArea : public QWidget {
  public:
    // Takes the view into the area (its parent becomes this widget).
    explicit MapArea(MapView& view, QWidget* parent = nullptr);

    QScrollBar* horizontal() const { return m_horizontal; }
    QScrollBar* vertical() const { return m_vertical; }

    // The bars as the view now stands.
    void SyncBars();

  private:
    void barMoved();

    MapView& m_view;
    QScrollBar* m_horizontal;
    QScrollBar* m_vertical;
    bool m_syncing = false;
};

} // namespace qm
