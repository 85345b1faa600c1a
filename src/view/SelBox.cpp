#include "SelBox.h"

#include <QPainter>

namespace qm {

SelBox::SelBox(QWidget* mapView) : QWidget(mapView) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Placement preview"));
    hide();
}

void SelBox::setColours(const QColor& border, const QColor& fill) {
    m_border = border;
    m_fill = fill;
    update();
}

void SelBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A see-through fill keeps the cells below readable while the border marks the footprint.
    QColor fill = m_fill;
    fill.setAlpha(70);
    p.fillRect(rect(), fill);
    p.setPen(QPen(m_border, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

} // namespace qm
