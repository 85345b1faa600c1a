/*
 * A window is marked with a property. A factory, installed once, gives each marked widget an
 * accessible interface with the Window role. That interface takes its name from the window title
 * when no accessible name is set.
 */
#include "WindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace qm {

namespace {

const char* const WindowRoleProperty = "qmAccessibleWindow";

class WindowInterface : public QAccessibleWidget {
  public:
    explicit WindowInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}
    QString text(QAccessible::Text kind) const override {
        // An explicit accessible name still wins; otherwise the title (for example "Quarrymark")
        // is spoken.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* WindowFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property(WindowRoleProperty).toBool())
        return new WindowInterface(widget);
    return nullptr;
}

} // namespace

void ExposeAsWindow(QWidget& window) {
    // The static initialiser makes sure the factory is installed only once, however many windows
    // call this function.
    static const bool installed = [] {
        QAccessible::installFactory(WindowFactory);
        return true;
    }();
    (void)installed;
    window.setProperty(WindowRoleProperty, true);
}

} // namespace qm
