#include "WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace qm {

namespace {

// Puts the window's frame with its middle at `centre`, then slides it into `area`; a window larger than
// the area keeps its top-left corner (title bar and close box) on the screen.
void PlaceAround(QWidget& window, const QPoint& centre, const QRect& area) {
    const QSize size = window.frameGeometry().size();
    QPoint topLeft(centre.x() - size.width() / 2, centre.y() - size.height() / 2);
    topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width())));
    topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height())));
    window.move(topLeft);
}

} // namespace

void CentreOnScreen(QWidget& window, const QWidget* over) {
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    PlaceAround(window, area.center(), area);
}

const QWidget* OwnerWindow(const QWidget& window) {
    const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (parent && parent->isVisible())
        return parent;
    const QWidget* active = QApplication::activeWindow();
    if (active && active != &window && active->isVisible())
        return active;
    return nullptr;
}

void CentreOnOwner(QWidget& window) {
    const QWidget* owner = OwnerWindow(window);
    if (!owner) {
        CentreOnScreen(window, window.parentWidget());
        return;
    }
    const QScreen* screen = owner->screen();
    if (!screen)
        return;
    PlaceAround(window, owner->frameGeometry().center(), screen->availableGeometry());
}

} // namespace qm
