#pragma once
// The mini map: a 155 x 155 pixel picture surface with one small rectangle per cell and the green
// frame `MiniMapFocus` marking what the map view shows. It learns of edits through CellsChanged and
// is redrawn only when an edit left it behind, at moments chosen by one of four drawing modes (0 at
// once after every edit, 1 two seconds after a gesture or edit ends, 2 when a gesture ends, 3 only on
// request). Reads the grid and catalogue (the level's and the main window's). Codes the catalogue
// lacks are drawn magenta and named once in the status line, with the first cell holding one, never in
// the middle of a gesture.
#include "model/Catalogue.h"

#include <QImage>
#include <QRectF>
#include <QTimer>
#include <QWidget>

namespace qm {

class Grid;
class MapView;
class StatusLine;

class MiniMap : public QWidget {
  public:
    MiniMap(const Grid& grid, const Catalogue& catalogue, MapView& view, StatusLine& status,
            QWidget* parent = nullptr);

    static constexpr int DesignSide = 155;
    static const QColor FocusColour;
    static const Colour UnknownColour;

    // Cell size on the mini map in pixels: columns at fractional positions; rows at whole ones
    // (rounded half to even) unless whole rows would not fit, see MakeGridScales.
    float MiniCellWidth = 1;
    double MiniCellHeight = 1;

    void MakeGridScales(int mapSize);
    // Redraws every cell and resizes the focus frame when an edit left the picture behind.
    void SendToMiniMap();
    // Redraws every cell and resizes the focus frame now.
    void Redraw();
    // Whether the picture is behind the level (the flag DrawMini).
    bool needsRedraw() const { return m_drawMini; }

    // The level's cells changed.
    void CellsChanged();
    // A new grid: scales for its size, picture redrawn.
    void LevelReplaced(int mapSize);
    // A gesture on the map view: no delayed redraw may run in its middle; its end may redraw.
    void GestureStarted();
    void GestureEnded();
    // Moves the map view so that it is centred on the cell at the point (any button).
    void MiniMap_MouseDown(int Button, int Shift, double X, double Y);

    int drawMode() const { return m_mode; }
    void mnuOptionsMiniMapDraw_Click(int Index);
    void mnuMiniMapRedraw_Click() { SendToMiniMap(); }

    // The one-shot delay timer of mode 1: "enabled" means it is counting down.
    bool autoMiniMapEnabled() const { return m_timer.isActive(); }
    void setAutoMiniMapEnabled(bool on);
    void AutoMiniMap_Timer();

    QRectF MiniMapFocus; // in the mini map's pixels; follows the map view

    const QImage& surface() const { return m_surface; }
    int redrawCount() const { return m_redraws; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void sizeFocusFrame();
    void editEnded();
    void reportUnknownCodes(); // the status line names codes the catalogue lacks, once

    const Grid& m_grid;
    const Catalogue& m_catalogue;
    MapView& m_view;
    StatusLine& m_status;
    QImage m_surface;
    QTimer m_timer;
    int m_mode = 1;
    int m_redraws = 0;
    bool m_drawMini = false;
    bool m_inGesture = false;
    QString m_unknownReport; // the last report of unknown codes; empty when there were none
    bool m_reportPending = false;
    // Shows the report once the event that redrew the mini map has ended. A message box of that event
    // runs a loop of its own, deeper than the one the report was scheduled from: it waits until that
    // loop has ended, so the event's last message ("Level Loaded") does not replace the report.
    QTimer m_reportTimer;
    int m_reportLoopLevel = 0;
    void scheduleReport();
};

} // namespace qm
