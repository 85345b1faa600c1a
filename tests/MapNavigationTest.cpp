/*
 * Checks that wheel, key, middle-button and scroll-bar input scroll or zoom the map view, reading
 * the results back from the view's ViewState. Most cases build a fresh Navigation fixture, so no
 * case inherits another's scroll position or zoom. Synthetic Qt events go straight to the view
 * through QApplication::sendEvent. The scroll-bar test wraps the same view in a MapArea and checks
 * that the bars follow the view and that moving a bar moves the view.
 */
#include "view/MapNavigation.h"
#include "support/EditorFixture.h"
#include "view/MapArea.h"
#include "view/ZoomButtons.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

namespace {

// A size-100 level in a view of the starting size at "Normal" (cells of 36 x 31), scrolled to (20, 30).
struct Navigation : EditorFixture {
    // Starting at (20, 30) leaves room to scroll in every direction, so each direction changes the
    // position instead of stopping at an edge.
    Navigation() : EditorFixture(100) { view->ScrollTo(20, 30); }
    void Wheel(QPoint delta, Qt::KeyboardModifiers modifiers = {}, QPointF at = {300, 250}) {
        // The global position comes from mapToGlobal, and the pixel delta is left empty, so only
        // the angle delta (120 per notch in Qt) drives the view.
        QWheelEvent event(at, view->mapToGlobal(at), {}, delta, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(view, &event);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view, &event);
    }
    const ViewState& s() const { return view->state(); }
};

} // namespace

TEST(MapNavigationTest, WheelScrollsRowsShiftOrASidewaysWheelScrollsColumns) {
    // Expected positions scale with the desktop's wheel setting instead of a fixed count, so the
    // cases hold on any machine.
    const int lines = QApplication::wheelScrollLines();
    struct Case {
        const char* name;
        QPoint delta;
        Qt::KeyboardModifiers modifiers;
        double left, top;
    };
    // A positive y delta scrolls up (the top row falls), and a positive x delta moves left.
    const std::vector<Case> cases{
        {"down", {0, -120}, {}, 20, 30.0 + lines},
        {"up two notches", {0, 240}, {}, 20, 30.0 - 2 * lines},
        {"shift: columns", {0, -120}, Qt::ShiftModifier, 20.0 + lines, 30},
        {"sideways wheel", {120, 0}, {}, 20.0 - lines, 30},
        {"half a notch does nothing yet", {0, -60}, {}, 20, 30},
    };
    for (const Case& c : cases) {
        Navigation n;
        n.Wheel(c.delta, c.modifiers);
        EXPECT_DOUBLE_EQ(n.s().ViewLeftCol, c.left) << c.name;
        EXPECT_DOUBLE_EQ(n.s().ViewTopRow, c.top) << c.name;
        // Scrolling with or without Shift leaves the zoom at 15 cells.
        EXPECT_EQ(n.s().ViewCells, 15) << c.name;
    }
    Navigation n; // two half notches make one
    // The -60 remainders add up: -60 + -60 = -120, one full notch.
    n.Wheel({0, -60});
    n.Wheel({0, -60});
    EXPECT_DOUBLE_EQ(n.s().ViewTopRow, 30.0 + lines);
}

TEST(MapNavigationTest, ControlWheelZoomsAboutThePointer) {
    Navigation n;
    const QPointF at(300, 250);
    // The fractional column and row under the pointer are taken from the pixel plus the scroll
    // offset, divided by the cell size.
    const double column = (at.x() + n.s().XPrice) / n.s().CellWidth,
                 row = (at.y() + n.s().YPrice) / n.s().CellHeight;
    // One notch with Control zooms in by one step: 15 cells becomes 14, and cell width goes from
    // 36 to 38.
    n.Wheel({0, 120}, Qt::ControlModifier);
    EXPECT_EQ(n.s().ViewCells, 14);
    EXPECT_EQ(n.s().CellWidth, 38);
    // The same spot of the level stays under the pointer, to within a pixel.
    EXPECT_NEAR(column * n.s().CellWidth - n.s().XPrice, at.x(), 1.0);
    EXPECT_NEAR(row * n.s().CellHeight - n.s().YPrice, at.y(), 1.0);
    // Three notches out from 14 gives 17. "+" is still enabled because 17 is above the limit of 1.
    n.Wheel({0, -360}, Qt::ControlModifier);
    EXPECT_EQ(n.s().ViewCells, 17);
    EXPECT_TRUE(n.core->zoom().ZoomIn->isEnabled());

    // The limits of "+" and "-": 1 and MapSize - 2.
    n.view->ZoomTo(2);
    // From 2, three notches in clamp at 1 instead of reaching -1.
    n.Wheel({0, 360}, Qt::ControlModifier);
    EXPECT_EQ(n.s().ViewCells, 1);
    EXPECT_FALSE(n.core->zoom().ZoomIn->isEnabled()) << "the buttons follow a wheel zoom";
    n.view->ZoomTo(97);
    // From 97, three notches out clamp at 98, MapSize - 2 for a size-100 level.
    n.Wheel({0, -360}, Qt::ControlModifier);
    EXPECT_EQ(n.s().ViewCells, 98);
}

TEST(MapNavigationTest, KeysScrollByCellsScreensAndToTheCorners) {
    struct Case {
        int key;
        double left, top;
    };
    // The 529-pixel view height over 31-pixel rows floors to 17, so a page step moves 17 rows: 30
    // becomes 13 or 47.
    const double screen = std::floor(529.0 / 31); // rows in view
    const std::vector<Case> cases{
        {Qt::Key_Left, 19, 30}, {Qt::Key_Right, 21, 30},           {Qt::Key_Up, 20, 29},
        {Qt::Key_Down, 20, 31}, {Qt::Key_PageUp, 20, 30 - screen}, {Qt::Key_PageDown, 20, 30 + screen},
        {Qt::Key_Home, 0, 0}};
    for (const Case& c : cases) {
        Navigation n;
        n.Key(c.key);
        EXPECT_DOUBLE_EQ(n.s().ViewLeftCol, c.left) << c.key;
        EXPECT_DOUBLE_EQ(n.s().ViewTopRow, c.top) << c.key;
    }
    Navigation n;
    n.Key(Qt::Key_End);
    // End puts the last visible column and row at the far edge, 101.
    EXPECT_NEAR(n.view->VisibleCells().right(), 101, 1e-9);
    EXPECT_NEAR(n.view->VisibleCells().bottom(), 101, 1e-9);
    n.Key(Qt::Key_Right); // the edge holds
    EXPECT_NEAR(n.view->VisibleCells().right(), 101, 1e-9);
    n.Key(Qt::Key_Escape); // not a navigation key: nothing moves
    EXPECT_NEAR(n.view->VisibleCells().right(), 101, 1e-9);
}

TEST(MapNavigationTest, TheMiddleButtonDragsTheMapAndStillInspects) {
    Navigation n;
    const double x0 = n.s().XPrice, y0 = n.s().YPrice;
    QTest::mousePress(n.view, Qt::MiddleButton, {}, QPoint(300, 300));
    // The middle-button press also inspects the first cell hit at the press point.
    EXPECT_EQ(n.inspector->inspectedCell(), n.view->HitCells(300, 300, true).front());
    QTest::mouseMove(n.view, QPoint(250, 280));
    // Moving the pointer 50 left and 20 up raises the offsets by 50 and 20, so the map follows the
    // pointer.
    EXPECT_DOUBLE_EQ(n.s().XPrice, x0 + 50);
    EXPECT_DOUBLE_EQ(n.s().YPrice, y0 + 20);
    QTest::mouseRelease(n.view, Qt::MiddleButton, {}, QPoint(250, 280));
    QTest::mouseMove(n.view, QPoint(100, 100)); // released: moving no longer drags
    EXPECT_DOUBLE_EQ(n.s().XPrice, x0 + 50);
}

TEST(MapNavigationTest, ScrollBarsMatchTheViewAndMoveIt) {
    Navigation n;
    MapArea area(*n.view);
    // The area is 20 pixels larger than the view's starting size in each direction. The test reads
    // the view's actual size afterwards instead of assuming it.
    area.resize(625 + 20, 529 + 20);
    area.show();
    QApplication::processEvents();
    const int w = n.view->width(), h = n.view->height();
    QScrollBar* across = area.horizontal();
    QScrollBar* down = area.vertical();
    // The horizontal range is the level's pixel width (101 columns of 36) minus the view width,
    // and a page is one view width.
    EXPECT_EQ(across->maximum(), 101 * 36 - w);
    EXPECT_EQ(across->pageStep(), w);
    // The bar holds the pixel offset truncated to an int.
    EXPECT_EQ(across->value(), static_cast<int>(n.s().XPrice));
    EXPECT_EQ(down->maximum(), 101 * 31 - h);
    EXPECT_EQ(down->value(), static_cast<int>(n.s().YPrice));

    across->setValue(1000);
    EXPECT_DOUBLE_EQ(n.s().XPrice, 1000);
    // Dragging the vertical bar to its maximum brings the bottom edge, 101, into view.
    down->setValue(down->maximum());
    EXPECT_NEAR(n.view->VisibleCells().bottom(), 101, 1e-9);
    n.view->ScrollTo(3, 4); // and back: the bars follow the view
    EXPECT_EQ(across->value(), 3 * 37);
    EXPECT_EQ(down->value(), 4 * 32);

    // At 99 cells the whole level fits, so both bars are disabled.
    n.view->ZoomTo(99); // the whole level fits: nothing to scroll
    EXPECT_FALSE(across->isEnabled());
    EXPECT_FALSE(down->isEnabled());
}
