#include "support/EditorFixture.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

namespace {
QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }
} // namespace

TEST(MiniMapTest, GeometryForSize50)
{
    EditorFixture f(50);
    EXPECT_EQ(f.mini->size(), QSize(155, 155));
    EXPECT_EQ(f.mini->accessibleName(), QStringLiteral("Mini map"));
    EXPECT_NEAR(f.mini->MiniCellWidth, 155.0 / 51, 1e-5);
    EXPECT_EQ(f.mini->MiniCellHeight, 3);
    // ViewCells 15: the frame is 17 cells wide, about 51.7 x 51 pixels.
    EXPECT_NEAR(f.mini->MiniMapFocus.width(), 17 * 155.0 / 51, 1e-3);
    EXPECT_DOUBLE_EQ(f.mini->MiniMapFocus.height(), 51);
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

TEST(MiniMapTest, RowsAlwaysFitAndEveryRowCanBeReached)
{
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
        EXPECT_GE(f.view->state().ViewTopRow + f.view->state().ViewCells + 1, c.size) << c.size;
        EXPECT_GE(f.view->state().ViewLeftCol + f.view->state().ViewCells + 1, c.size) << c.size;
    }
}

TEST(MiniMapTest, ClicksCentreTheFrameWithinTheMap)
{
    EditorFixture f(50);
    const double w = f.mini->MiniMapFocus.width(), h = f.mini->MiniMapFocus.height();
    struct Case {
        double x, y;
        double left, top;
        int col, row;
    };
    const std::vector<Case> cases{
        {2, 2, 0, 0, 0, 0},
        {154, 154, 155 - w - 2, 155 - h - 2, 34, 34}, // the last column and row come into view
        {80, 60, 80 - w / 2, 60 - h / 2, static_cast<int>((80 - w / 2) / (155.0f / 51)), 11},
    };
    for (const Case& c : cases) {
        f.mini->MiniMap_MouseDown(2, 0, c.x, c.y);
        EXPECT_NEAR(f.mini->MiniMapFocus.left(), c.left, 1e-4) << c.x;
        EXPECT_NEAR(f.mini->MiniMapFocus.top(), c.top, 1e-4) << c.x;
        EXPECT_EQ(f.view->state().ViewLeftCol, c.col) << c.x;
        EXPECT_EQ(f.view->state().ViewTopRow, c.row) << c.x;
        EXPECT_DOUBLE_EQ(f.view->state().XPrice, c.col * f.view->state().CellWidth + c.col);
        EXPECT_EQ(f.status->firstPanelText(), QStringLiteral("Ready."));
    }
    // A real press on the widget moves the view too.
    QTest::mouseClick(f.mini, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(f.view->state().ViewLeftCol, 0);

    // A frame wider than the mini map (Fit to Box on size 50) never moves the view before column 0.
    f.view->ZoomTo(50);
    f.mini->MiniMap_MouseDown(1, 0, 150, 150);
    EXPECT_EQ(f.view->state().ViewLeftCol, 0);
    EXPECT_EQ(f.view->state().ViewTopRow, 0);
}

TEST(MiniMapTest, RedrawsOnlyWhenSomethingChanged)
{
    EditorFixture f(50);
    const int redraws = f.mini->redrawCount();
    f.mini->mnuMiniMapRedraw_Click();
    EXPECT_EQ(f.mini->redrawCount(), redraws);
    f.SetCode(0, 0, "Oa");
    f.mini->mnuMiniMapRedraw_Click();
    EXPECT_EQ(f.mini->redrawCount(), redraws + 1);
    EXPECT_FALSE(f.mini->needsRedraw());
}

TEST(MiniMapTest, ColoursByOwnerAndUnknownCodesOnceABox)
{
    EditorFixture f(50);
    f.SetCode(0, 0, "3G");
    f.SetCode(1, 0, "HG");
    f.SetCode(2, 0, "1G");
    f.SetCode(3, 0, "XG"); // no owner colour for "X": the previous cell's colour
    f.SetCode(4, 0, "Oq"); // unknown
    f.SetCode(5, 0, "Oz"); // unknown
    f.SetCode(6, 0, "Oa");
    f.mini->SendToMiniMap();
    const QImage& s = f.mini->surface();
    const auto at = [&](int x) { return s.pixelColor(static_cast<int>(x * 155.0 / 51 + 1.5), 1); };
    EXPECT_EQ(at(0), Rgb(0, 255, 0));
    EXPECT_EQ(at(1), Rgb(250, 250, 250));
    EXPECT_EQ(at(2), Rgb(255, 0, 0));
    EXPECT_EQ(at(3), Rgb(255, 0, 0));
    EXPECT_EQ(at(4), Rgb(0, 0, 0));
    EXPECT_EQ(at(5), Rgb(0, 0, 0));
    EXPECT_EQ(at(6), Rgb(34, 34, 38));
    ASSERT_EQ(f.platform.messages.size(), 1u);
    EXPECT_EQ(f.platform.messages[0].text, QStringLiteral("NOT FOUND"));
    EXPECT_EQ(f.platform.messages[0].title, QStringLiteral("Mini Map"));
    EXPECT_EQ(f.platform.messages[0].buttons, MsgButtons::Ok);
    EXPECT_FALSE(f.mini->needsRedraw()); // the redraw completed
    f.mini->Redraw();
    EXPECT_EQ(f.platform.messages.size(), 2u); // once per redraw
}

TEST(MiniMapTest, ModesAndTheDelayTimer)
{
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
