#pragma once
// The preview box of a heart or portal placement: a rectangle over the map view, in the view's
// pixels. It lets mouse events through to the map view below it.
#include <QColor>
#include <QWidget>

namespace qm {

class SelBox : public QWidget {
  public:
    explicit SelBox(QWidget* mapView);

    void setColours(const QColor& border, const QColor& fill);
    QColor borderColour() const { return m_border; }
    QColor fillColour() const { return m_fill; }

    // Footprint side in cells while a placement is armed (5 or 3), 0 otherwise; the map view
    // resizes the box to it whenever the cell size changes.
    int footprintCells = 0;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor m_border{255, 255, 0};
    QColor m_fill{255, 255, 0};
};

} // namespace qm
