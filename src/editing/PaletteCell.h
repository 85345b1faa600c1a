#pragma once
// One palette cell `PalSel`(k): a block's picture, tagged with its catalogue key. A press with any
// button reports the cell's index to the handler.
#include <QImage>
#include <QWidget>

#include <functional>

namespace qm {

class PaletteCell : public QWidget {
  public:
    PaletteCell(int index, QWidget* parent);

    int index() const { return m_index; }
    QString Tag; // the catalogue key the cell paints: "?" + block letter, or a full code
    void setPicture(const QImage& picture);
    std::function<void(int index)> onPressed;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    int m_index;
    QImage m_picture;
};

} // namespace qm
