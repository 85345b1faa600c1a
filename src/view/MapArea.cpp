/*
 * Puts the map view and two scroll bars in a grid layout and keeps them in step both ways. The
 * view's viewChanged signal resets the bars from its state, and moving a bar scrolls the view to
 * that pixel offset. The m_syncing flag stops the loop that setValue would otherwise start through
 * valueChanged.
 */
#include "MapArea.h"

#include "MapView.h"

#include <QGridLayout>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace qm {

MapArea::MapArea(MapView& view, QWidget* parent)
    : QWidget(parent), m_view(view), m_horizontal(new QScrollBar(Qt::Horizontal, this)),
      m_vertical(new QScrollBar(Qt::Vertical, this)) {
    m_horizontal->setAccessibleName(QStringLiteral("Map view columns"));
    m_vertical->setAccessibleName(QStringLiteral("Map view rows"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(&m_view, 0, 0);
    grid->addWidget(m_vertical, 0, 1);
    grid->addWidget(m_horizontal, 1, 0);
    m_view.setMinimumSize(1, 1);
    m_view.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(&m_view, &MapView::viewChanged, this, [this] { SyncBars(); });
    connect(m_horizontal, &QScrollBar::valueChanged, this, [this] { barMoved(); });
    connect(m_vertical, &QScrollBar::valueChanged, this, [this] { barMoved(); });
}

void MapArea::SyncBars() {
    // Set while the bars are rewritten, so the valueChanged that setRange and setValue emit is not
    // fed back to the view.
    m_syncing = true;
    const ViewState& v = m_view.state();
    const auto sync = [](QScrollBar* bar, double content, int viewSize, double offset, int step) {
        // The range is how many pixels the content exceeds the view, rounded up: content 1000.4
        // wide in a 600-pixel view gives 401. Zero or less disables the bar.
        const int overflow = static_cast<int>(std::ceil(content - viewSize));
        bar->setEnabled(overflow > 0);
        bar->setRange(0, std::max(0, overflow));
        bar->setPageStep(std::max(1, viewSize));
        bar->setSingleStep(std::max(1, step));
        bar->setValue(static_cast<int>(std::lround(std::max(0.0, offset))));
    };
    sync(m_horizontal, m_view.contentWidth(), m_view.width(), v.XPrice, v.CellWidth + 1);
    sync(m_vertical, m_view.contentHeight(), m_view.height(), v.YPrice, v.CellHeight + 1);
    m_syncing = false;
}

void MapArea::barMoved() {
    if (m_syncing)
        return;
    const ViewState& v = m_view.state();
    // A disabled bar passes the view's own offset instead of its value, so a level that fits in
    // one direction is not moved in it.
    const double x = m_horizontal->isEnabled() ? m_horizontal->value() : v.XPrice;
    const double y = m_vertical->isEnabled() ? m_vertical->value() : v.YPrice;
    m_view.ScrollToPixels(x, y);
}

} // namespace qm
