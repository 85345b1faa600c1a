/*
 * Draws the cell's picture, stretched to the cell's size, or solid black until a picture is set.
 * Each mouse press is passed to onPressed, when one is set, with the cell's index.
 */
#include "PaletteCell.h"

#include <QMouseEvent>
#include <QPainter>

namespace qm {

PaletteCell::PaletteCell(int index, QWidget* parent) : QWidget(parent), m_index(index) {
    setCursor(Qt::PointingHandCursor);
}

void PaletteCell::setPicture(const QImage& picture) {
    // The picture is scaled to the size the cell has now. A later resize keeps this image, drawn
    // from the top left.
    m_picture = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void PaletteCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_picture.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawImage(0, 0, m_picture);
}

void PaletteCell::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (onPressed)
        onPressed(m_index);
}

} // namespace qm
