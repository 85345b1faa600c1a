#include "editing/MapTools.h"
#include "support/EditorFixture.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

namespace {

// A size-20 editor at cells of 12 x 10 pixels with nothing scrolled, so cell edges are easy to name.
struct Tools : EditorFixture {
    Tools() : EditorFixture(20)
    {
        view->ZoomTo(50);
        platform.soundLog.clear();
    }
    void Choose(const QString& key, int owner = -1)
    {
        palette->PalSel_MouseDown(PaletteIndex(key));
        if (owner >= 0)
            palette->Combo1->setCurrentIndex(owner);
    }
};

} // namespace

TEST(MapToolsTest, LeftClickPaintsEveryHitCellWithASoundEach)
{
    struct Case {
        const char* name;
        double x, y;
        std::vector<std::pair<int, int>> painted;
    };
    const std::vector<Case> cases{
        {"inside", 30, 25, {{2, 2}}},
        {"on a line", 24, 25, {{1, 2}, {2, 2}}},
        {"on a corner", 24, 20, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
    };
    for (const Case& c : cases) {
        Tools t;
        t.Choose("Oa");
        ASSERT_FALSE(t.mini->needsRedraw());
        t.tools->BaseUnit_MouseDown(1, 0, c.x, c.y);
        int rock = 0;
        for (const GridCell& cell : t.level().grid.cells())
            rock += cell.Code == "Oa";
        EXPECT_EQ(rock, static_cast<int>(c.painted.size())) << c.name;
        for (const auto& [x, y] : c.painted) {
            EXPECT_EQ(t.Code(x, y), "Oa") << c.name;
            const QPointF o = t.view->CellOrigin(t.level().grid.IndexOf(x, y));
            EXPECT_EQ(t.view->surface().pixelColor(o.toPoint() + QPoint(3, 3)), FixturePictureColour("Oa"));
        }
        EXPECT_EQ(t.Sounds(), std::vector<QString>(c.painted.size(), "mouput")) << c.name;
        EXPECT_TRUE(t.tools->MouseHeld);
        EXPECT_TRUE(t.mini->needsRedraw());
        EXPECT_FALSE(t.mini->autoMiniMapEnabled()) << "no redraw in the middle of a gesture";
        t.tools->BaseUnit_MouseUp(1, 0, c.x, c.y);
        EXPECT_EQ(t.Sounds().back(), QStringLiteral("mouput"));
        EXPECT_FALSE(t.tools->MouseHeld);
    }
}

TEST(MapToolsTest, NothingChosenPaintsNothing)
{
    Tools t;
    t.tools->BaseUnit_MouseDown(1, 0, 30, 25);
    EXPECT_TRUE(t.Sounds().empty());
    EXPECT_FALSE(t.tools->MouseHeld);
    t.tools->BaseUnit_MouseMove(1, 0, 42, 25);
    t.tools->BaseUnit_MouseUp(1, 0, 42, 25);
    EXPECT_EQ(t.Sounds(), std::vector<QString>{"mouput"});
    for (const GridCell& cell : t.level().grid.cells())
        ASSERT_EQ(cell.Code, "Oc");
}

TEST(MapToolsTest, LeftDragPaintsOneCellPerMoveWithTheOwnerOfTheMoment)
{
    Tools t;
    t.Choose("?L", 5); // "Claimable"
    t.tools->BaseUnit_MouseDown(1, 0, 6, 5);
    for (double x : {18.0, 30.0, 42.0, 55.0})
        t.tools->BaseUnit_MouseMove(1, 0, x, 5);
    t.palette->Combo1->setCurrentIndex(2);
    t.tools->BaseUnit_MouseMove(1, 0, 66, 5);
    t.tools->BaseUnit_MouseMove(1, 0, 72, 5); // on the line of columns 5 and 6: the first only
    for (int x = 0; x <= 4; ++x)
        EXPECT_EQ(t.Code(x, 0), "NL") << x;
    EXPECT_EQ(t.Code(5, 0), "3L");
    EXPECT_EQ(t.Code(6, 0), "Oc");
    EXPECT_EQ(t.Sounds(), std::vector<QString>{"mouput"}); // moves paint silently
    EXPECT_EQ(t.status->coordinatesText(), QStringLiteral("5,0"));
}

TEST(MapToolsTest, RightDragInspectsThePressPointOnly)
{
    Tools t;
    t.Choose("Oa");
    t.tools->BaseUnit_MouseDown(2, 0, 24, 25); // the line between (1,2) and (2,2)
    EXPECT_EQ(t.inspector->inspectedCell(), t.level().grid.IndexOf(2, 2));
    EXPECT_EQ(t.inspector->title(), QStringLiteral("Block Statistics: 2,2"));
    EXPECT_TRUE(t.tools->MouseHeld);
    t.tools->BaseUnit_MouseMove(2, 0, 60, 25);
    EXPECT_EQ(t.Code(5, 2), "Oc");
    EXPECT_EQ(t.inspector->inspectedCell(), t.level().grid.IndexOf(2, 2));
    t.tools->BaseUnit_MouseDown(3, 0, 66, 25); // left with right held inspects too
    EXPECT_EQ(t.inspector->inspectedCell(), t.level().grid.IndexOf(5, 2));
    t.tools->BaseUnit_MouseDown(4, 0, 90, 45);
    EXPECT_EQ(t.inspector->title(), QStringLiteral("Block Statistics: 7,4"));
    EXPECT_EQ(t.Code(5, 2), "Oc");
    EXPECT_TRUE(t.Sounds().empty());
}

TEST(MapToolsTest, TheReleaseRedrawsTheMiniMapByMode)
{
    for (int mode = 0; mode <= 3; ++mode) {
        Tools t;
        t.mini->mnuOptionsMiniMapDraw_Click(mode);
        t.Choose("?G", 1);
        const int before = t.mini->redrawCount();
        t.tools->BaseUnit_MouseDown(1, 0, 30, 25);
        t.tools->BaseUnit_MouseUp(1, 0, 30, 25);
        EXPECT_EQ(t.mini->autoMiniMapEnabled(), mode == 1) << mode;
        const int expected = mode == 0 || mode == 2 ? 1 : 0;
        EXPECT_EQ(t.mini->redrawCount() - before, expected) << mode;
        EXPECT_EQ(t.mini->needsRedraw(), mode == 1 || mode == 3) << mode;
    }
}

TEST(MapToolsTest, ModeOneWaitsForTheLastStroke)
{
    Tools t;
    t.Choose("Oa");
    const int before = t.mini->redrawCount();
    t.tools->BaseUnit_MouseDown(1, 0, 30, 25);
    t.tools->BaseUnit_MouseUp(1, 0, 30, 25);
    EXPECT_TRUE(t.mini->autoMiniMapEnabled());
    t.tools->BaseUnit_MouseDown(1, 0, 42, 25); // a second stroke stops the countdown
    EXPECT_FALSE(t.mini->autoMiniMapEnabled());
    t.tools->BaseUnit_MouseUp(1, 0, 42, 25);
    EXPECT_TRUE(t.mini->autoMiniMapEnabled());
    t.mini->AutoMiniMap_Timer();
    EXPECT_EQ(t.mini->redrawCount(), before + 1);
    EXPECT_FALSE(t.mini->autoMiniMapEnabled());
    // A right click changes nothing, so its release starts no countdown.
    t.tools->BaseUnit_MouseDown(2, 0, 42, 25);
    t.tools->BaseUnit_MouseUp(2, 0, 42, 25);
    EXPECT_FALSE(t.mini->autoMiniMapEnabled());
}

TEST(MapToolsTest, RealMouseEventsOnTheViewPaint)
{
    Tools t;
    t.Choose("Oa");
    t.view->show();
    QTest::mousePress(t.view, Qt::LeftButton, {}, QPoint(30, 25));
    QTest::mouseMove(t.view, QPoint(42, 25));
    QTest::mouseRelease(t.view, Qt::LeftButton, {}, QPoint(42, 25));
    EXPECT_EQ(t.Code(2, 2), "Oa");
    EXPECT_EQ(t.Code(3, 2), "Oa");
    EXPECT_FALSE(t.tools->MouseHeld);
    EXPECT_EQ(t.Sounds(), (std::vector<QString>{"mouput", "mouput"}));
}

TEST(MapToolsTest, APressDragAndReleaseIsOneStepOfTheHistory)
{
    Tools t;
    t.Choose("?L", 0);
    t.tools->BaseUnit_MouseDown(1, 0, 30, 25);
    for (double x = 30; x <= 150; x += 12)
        t.tools->BaseUnit_MouseMove(1, 0, x, 25);
    t.tools->BaseUnit_MouseUp(1, 0, 150, 25);
    t.tools->BaseUnit_MouseDown(1, 0, 30, 65); // the next press is a step of its own
    t.tools->BaseUnit_MouseUp(1, 0, 30, 65);
    EXPECT_EQ(t.doc.undoStack().count(), 2);
    EXPECT_EQ(t.doc.undoStack().undoText(), "Paint Lair");
    t.doc.undoStack().undo();
    EXPECT_EQ(t.Code(2, 6), "Oc");
    EXPECT_EQ(t.Code(12, 2), "1L");
    t.doc.undoStack().undo();
    for (int x = 0; x <= 20; ++x)
        EXPECT_EQ(t.Code(x, 2), "Oc") << x;
    const QPointF o = t.view->CellOrigin(t.level().grid.IndexOf(12, 2));
    EXPECT_EQ(t.view->surface().pixelColor(o.toPoint() + QPoint(3, 3)), FixturePictureColour("Oc"))
        << "the view shows what undo restored";
}
