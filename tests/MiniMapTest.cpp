#include "support/EditorFixture.h"
#include "view/MapNavigation.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

namespace {
QColor Rgb(int r, int g, int b) {
    return QColor(r, g, b);
}
} // namespace

TEST(MiniMapTest, GeometryForSize50) {
    EditorFixture f(50);
    EXPECT_EQ(f.mini->size(), QSize(155, 155));
    EXPECT_EQ(f.mini->accessibleName(), QStringLiteral("Mini map"));
    EXPECT_NEAR(f.mini->MiniCellWidth, 155.0 / 51, 1e-5);
    EXPECT_EQ(f.mini->MiniCellHeight, 3);
    // The frame covers the 625 x 529 pixels in view: 17.4 x 17.1 cells of 36 x 31.
    EXPECT_NEAR(f.mini->MiniMapFocus.width(), 625.0 / 36 * 155.0 / 51, 1e-3);
    EXPECT_NEAR(f.mini->MiniMapFocus.height(), 529.0 / 31 * 3, 1e-3);
    EXPECT_FALSE(f.mini->needsRedraw());

    // Cell (50, 50) covers (151.96, 150) to (155, 153).
    f.SetCode(50, 50, "1G");
    EXPECT_TRUE(f.mini->needsRedraw());
    f.mini->SendToMiniMap();
    const QImage& s = f.mini->surface();
    EXPECT_EQ(s.pixelColor(153, 151), Rgb(255, 0, 0));
    EXPECT_EQ(s.pixelColor(154, 152), Rgb(255, 0, 0));
    EXPECT_EQ(s.pixelColor(150, 151), Rgb(112, 74, 40)); // cell (49, 50), earth
    EXPECT_EQ(s.pixelColor(153, 149), Rgb(112, 74, 40)); // cell (50, 49)
}

TEST(MiniMapTest, RowsAlwaysFitAndEveryRowCanBeReached) {
    struct Case {
        int size;
        double cellHeight;
    };
    // 155 / 61 = 2.54 would round to 3 and push 28 pixels of rows off the mini map.
    for (const Case c : std::vector<Case>{{50, 3}, {60, 2}, {100, 1}, {120, 1}, {200, 155.0 / 201}}) {
        EditorFixture f(c.size);
        EXPECT_DOUBLE_EQ(f.mini->MiniCellHeight, c.cellHeight) << c.size;
        f.SetCode(c.size, c.size, "2G");
        f.mini->SendToMiniMap();
        const int lastY = std::min(154, static_cast<int>(c.size * c.cellHeight + c.cellHeight / 2));
        EXPECT_EQ(f.mini->surface().pixelColor(154, lastY), Rgb(0, 0, 255)) << c.size;
        f.mini->MiniMap_MouseDown(1, 0, 154, 154);
        EXPECT_NEAR(f.view->VisibleCells().bottom(), c.size + 1, 1e-9) << c.size;
        EXPECT_NEAR(f.view->VisibleCells().right(), c.size + 1, 1e-9) << c.size;
    }
}

TEST(MiniMapTest, NothingButTheLevelIsPaintedBeyondItsLastRowAndColumn) {
    // A level of size 60 fills 122 of the 155 rows (whole rows of 2 pixels). Loaded after a larger level,
    // the rows below it must show neither the larger level's earth nor anything else that looks like cells.
    EditorFixture f(150);
    f.mini->Redraw();
    EXPECT_EQ(f.mini->surface().pixelColor(77, 140), Rgb(112, 74, 40)); // the large level's earth
    Level small;
    small.grid.MakeGrid(60);
    f.doc.ReplaceLevel(small);
    f.mini->SendToMiniMap();
    const QImage& s = f.mini->surface();
    const QColor background = f.mini->palette().color(f.mini->backgroundRole());
    ASSERT_EQ(f.mini->MiniCellHeight, 2);
    EXPECT_EQ(s.pixelColor(77, 121), Rgb(112, 74, 40)) << "the last row is the level's";
    EXPECT_EQ(s.pixelColor(154, 121), Rgb(112, 74, 40)) << "and reaches the right edge";
    for (const QPoint at : {QPoint(0, 122), QPoint(77, 140), QPoint(154, 154)})
        EXPECT_EQ(s.pixelColor(at), background) << at.x() << "," << at.y();
}

TEST(MiniMapTest, ClicksCentreTheViewAndTheFrameFollowsTheView) {
    EditorFixture f(50); // cells of 36 x 31: 17.4 x 17.1 cells in view; mini cells of 3.04 x 3
    const double mcw = 155.0 / 51, mch = 3;
    struct Case {
        double x, y;
        double firstColumn, firstRow; // in view afterwards, in cells
    };
    const std::vector<Case> cases{
        {2, 2, 0, 0},
        {154, 154, 51 - 625.0 / 36, 51 - 529.0 / 31}, // the last column and row come into view
        {80, 60, std::round(80 / mcw - 625.0 / 36 / 2), std::round(60 / mch - 529.0 / 31 / 2)},
    };
    for (const Case& c : cases) {
        f.mini->MiniMap_MouseDown(2, 0, c.x, c.y);
        const QRectF shown = f.view->VisibleCells();
        EXPECT_NEAR(shown.left(), c.firstColumn, 1.0 / 36) << c.x;
        EXPECT_NEAR(shown.top(), c.firstRow, 1.0 / 31) << c.x;
        EXPECT_NEAR(f.mini->MiniMapFocus.left(), shown.left() * mcw, 1e-4) << c.x;
        EXPECT_NEAR(f.mini->MiniMapFocus.top(), shown.top() * mch, 1e-4) << c.x;
        EXPECT_NEAR(f.mini->MiniMapFocus.width(), shown.width() * mcw, 1e-4) << c.x;
        EXPECT_EQ(f.status->firstPanelText(), QStringLiteral("Ready."));
    }
    // A real press on the widget moves the view too.
    QTest::mouseClick(f.mini, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(f.view->state().ViewLeftCol, 0);

    // The frame follows the view however it moves: here by the keyboard's End.
    f.core->navigation().Key(Qt::Key_End, {});
    EXPECT_NEAR(f.mini->MiniMapFocus.right(), 155, 1e-3);
    EXPECT_NEAR(f.mini->MiniMapFocus.bottom(), 153, 1e-3);

    // When the whole level fits (Fit to Box on size 50), the frame covers the whole mini map.
    f.view->ZoomTo(50);
    f.mini->MiniMap_MouseDown(1, 0, 150, 150);
    EXPECT_NEAR(f.mini->MiniMapFocus.left(), 0, 1e-9);
    EXPECT_NEAR(f.mini->MiniMapFocus.width(), 155, 1e-3);
}

TEST(MiniMapTest, RedrawsOnlyWhenSomethingChanged) {
    EditorFixture f(50);
    const int redraws = f.mini->redrawCount();
    f.mini->mnuMiniMapRedraw_Click();
    EXPECT_EQ(f.mini->redrawCount(), redraws);
    f.SetCode(0, 0, "Oa");
    f.mini->mnuMiniMapRedraw_Click();
    EXPECT_EQ(f.mini->redrawCount(), redraws + 1);
    EXPECT_FALSE(f.mini->needsRedraw());
}

TEST(MiniMapTest, ColoursByOwnerAndUnknownCodesNamedOnceInTheStatusLine) {
    EditorFixture f(50);
    f.SetCode(0, 0, "3G");
    f.SetCode(1, 0, "HG");
    f.SetCode(2, 0, "1G");
    f.SetCode(3, 0, "XG"); // no owner colour for "X": the previous cell's colour
    f.SetCode(4, 0, "Oq"); // unknown
    f.SetCode(5, 0, "Oz"); // unknown
    f.SetCode(6, 0, "Oa");
    f.SetCode(7, 1, "Oq");
    f.mini->SendToMiniMap();
    const QImage& s = f.mini->surface();
    const auto at = [&](int x) { return s.pixelColor(static_cast<int>(x * 155.0 / 51 + 1.5), 1); };
    EXPECT_EQ(at(0), Rgb(0, 255, 0));
    EXPECT_EQ(at(1), Rgb(250, 250, 250));
    EXPECT_EQ(at(2), Rgb(255, 0, 0));
    EXPECT_EQ(at(3), Rgb(255, 0, 0));
    EXPECT_EQ(at(4), Rgb(255, 0, 255)) << "an unknown code stands out";
    EXPECT_EQ(at(5), Rgb(255, 0, 255));
    EXPECT_EQ(at(6), Rgb(34, 34, 38));
    EXPECT_TRUE(f.platform.messages.empty()) << "no box interrupts the work";
    QApplication::processEvents();
    const QString report = "Codes not in the catalogue: \"Oq\" (2 cells), \"Oz\"; the first is at 4,0";
    EXPECT_EQ(f.status->firstPanelText(), report);
    EXPECT_FALSE(f.mini->needsRedraw()); // the redraw completed

    // The same codes again: nothing new is said.
    f.status->Echo("Working");
    f.mini->Redraw();
    QApplication::processEvents();
    EXPECT_EQ(f.status->firstPanelText(), "Working");

    // Painted in the middle of a stroke (mode 0 redraws at once): said when the stroke ends.
    f.mini->mnuOptionsMiniMapDraw_Click(0);
    f.mini->GestureStarted();
    f.SetCode(9, 9, "Ow");
    QApplication::processEvents();
    EXPECT_EQ(f.status->firstPanelText(), "Working");
    f.mini->GestureEnded();
    EXPECT_TRUE(f.status->firstPanelText().contains("\"Ow\"")) << f.status->firstPanelText().toStdString();
}

TEST(MiniMapTest, ModesAndTheDelayTimer) {
    EditorFixture f(50);
    EXPECT_EQ(f.mini->drawMode(), 1);
    f.mini->mnuOptionsMiniMapDraw_Click(3);
    f.mini->mnuOptionsMiniMapDraw_Click(0);
    EXPECT_EQ(f.mini->drawMode(), 0);
    f.mini->mnuOptionsMiniMapDraw_Click(7); // no such entry
    EXPECT_EQ(f.mini->drawMode(), 0);

    // Mode 0: every edit redraws the mini map at once.
    f.SetCode(4, 4, "2G");
    EXPECT_FALSE(f.mini->needsRedraw());
    EXPECT_EQ(f.mini->surface().pixelColor(13, 13), Rgb(0, 0, 255));

    // Mode 1: an edit outside a gesture (a menu's, a key's) starts the delay; the timer fires once.
    f.mini->mnuOptionsMiniMapDraw_Click(1);
    f.SetCode(4, 4, "1G");
    EXPECT_TRUE(f.mini->needsRedraw());
    EXPECT_TRUE(f.mini->autoMiniMapEnabled());
    const int redraws = f.mini->redrawCount();
    f.mini->AutoMiniMap_Timer();
    EXPECT_EQ(f.mini->redrawCount(), redraws + 1);
    EXPECT_FALSE(f.mini->autoMiniMapEnabled());
    EXPECT_FALSE(f.mini->needsRedraw());
}
