/*
 * Drives heart and portal placement through the editor fixture. A Hearts menu choice arms a
 * placement mode, mouse moves position the preview box, and a mouse-down writes the footprint with
 * the clicked cell as its top-left corner. The sound comes only on mouse-up. A heart is 5 x 5 and
 * records its player's centre and placed flag, while a portal is 3 x 3. A footprint that would
 * leave the map is refused with a status message, and the mode stays armed.
 */
#include "editing/Placement.h"
#include "support/EditorFixture.h"
#include "view/SelBox.h"

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

TEST(PlacementTest, AHeartFillsFiveByFiveAndMarksThePlayer) {
    EditorFixture f(50);
    int heartNotices = 0;
    QObject::connect(&f.doc, &LevelDocument::heartsChanged, [&] { ++heartNotices; });
    f.view->ScrollTo(0, 10); // bring the footprint into view
    // Menu index 1 arms the second player's heart, so the code is "2G" and its marks go to slot 1
    // of HeartCentre and HeartPlaced.
    f.hearts->mnuHeartPlace_Click(1);
    f.platform.soundLog.clear();
    const QPointF at = f.CellCentre(10, 20);
    f.tools->BaseUnit_MouseDown(1, 0, at.x(), at.y());
    // The loop reaches one cell past each side, so it also proves nothing outside the 5 x 5 square
    // changed.
    for (int y = 19; y <= 25; ++y)
        for (int x = 9; x <= 15; ++x) {
            const bool inside = x >= 10 && x <= 14 && y >= 20 && y <= 24;
            EXPECT_EQ(f.Code(x, y), inside ? "2G" : "Oc") << x << "," << y;
        }
    // Clicked at 10,20, the footprint runs over 10..14 and 20..24, so its centre is 12 22.
    EXPECT_EQ(f.level().hearts.HeartCentre[1].Text(), "12 22");
    EXPECT_TRUE(f.level().hearts.HeartPlaced[1]);
    EXPECT_EQ(heartNotices, 1);
    // Placing disarms the tool: mode 0 and the preview box hidden.
    EXPECT_EQ(f.placement->mode(), 0);
    EXPECT_FALSE(f.view->selBox().isVisibleTo(f.view));
    EXPECT_TRUE(f.mini->needsRedraw());
    EXPECT_FALSE(f.tools->MouseHeld);
    EXPECT_TRUE(f.Sounds().empty()); // the click itself is silent
    const QPointF o = f.view->CellOrigin(f.level().grid.IndexOf(12, 22));
    const QPoint middle(f.view->state().CellWidth / 2, f.view->state().CellHeight / 2);
    // The drawn cell shows the fixture picture for "?G", because the owner letter becomes "?" when
    // the picture is looked up.
    EXPECT_EQ(f.view->surface().pixelColor(o.toPoint() + middle), FixturePictureColour("?G"));
    f.tools->BaseUnit_MouseUp(1, 0, at.x(), at.y());
    EXPECT_EQ(f.Sounds(), std::vector<QString>{"putheart"});
}

TEST(PlacementTest, PortalsWithTheirSoundsAnyButtonPlaces) {
    struct Case {
        int menuIndex;
        int button;
        std::string code;
        QString sound;
    };
    // Menu index 0 gives a neutral portal sounding "build", and indexes 3 and 4 give players 3 and
    // 4 sounding "claim". Each case presses a different mouse button.
    for (const Case& c :
         std::vector<Case>{{0, 1, "NE", "build"}, {3, 2, "3E", "claim"}, {4, 4, "4E", "claim"}}) {
        EditorFixture f(50);
        f.SetCode(1, 1, "1G"); // another structure is overwritten
        f.hearts->mnuPortal_Click(c.menuIndex);
        f.platform.soundLog.clear();
        const QPointF at = f.CellCentre(0, 0);
        f.tools->BaseUnit_MouseDown(c.button, 0, at.x(), at.y());
        for (int y = 0; y <= 3; ++y)
            for (int x = 0; x <= 3; ++x)
                EXPECT_EQ(f.Code(x, y), x <= 2 && y <= 2 ? c.code : "Oc") << c.code << " " << x << "," << y;
        EXPECT_EQ(f.inspector->inspectedCell(), 0); // a right click placed, it did not inspect
        f.tools->BaseUnit_MouseUp(c.button, 0, at.x(), at.y());
        EXPECT_EQ(f.Sounds(), std::vector<QString>{c.sound}) << c.code;
        // Overwriting the "1G" cell by painting a portal does not mark player 1's heart as placed.
        EXPECT_FALSE(f.level().hearts.HeartPlaced[0]);
    }
}

TEST(PlacementTest, PreviewWarnsNearTheRightAndBottomEdges) {
    EditorFixture f(50);
    f.hearts->mnuHeartPlace_Click(0);
    SelBox& box = f.view->selBox();
    const QColor yellow(255, 255, 0), red(255, 0, 0);
    f.view->ScrollTo(35, 35);
    // A start column or row of 48 gives yellow, and 49 or beyond gives red, on either axis.
    for (const auto& [x, y, colour] : std::vector<std::tuple<int, int, QColor>>{
             {48, 40, yellow}, {49, 40, red}, {40, 49, red}, {50, 50, red}, {48, 48, yellow}}) {
        const QPointF at = f.CellCentre(x, y);
        f.tools->BaseUnit_MouseMove(0, 0, at.x(), at.y());
        EXPECT_EQ(box.borderColour(), colour) << x << "," << y;
        EXPECT_EQ(box.fillColour(), colour) << x << "," << y;
        EXPECT_EQ(box.pos(), f.view->CellOrigin(f.level().grid.IndexOf(x, y)).toPoint());
    }
    EXPECT_EQ(box.size(), QSize(5 * f.view->state().CellWidth, 5 * f.view->state().CellHeight));
    const QPoint before = box.pos();
    f.tools->BaseUnit_MouseMove(0, 0, 5000, 5000); // beyond the last cell: the box stays
    EXPECT_EQ(box.pos(), before);
}

TEST(PlacementTest, FootprintsOffTheMapAreRefusedAndStayArmed) {
    struct Case {
        bool heart;
        int x, y;
        QString message;
    };
    const QString heartMsg = QStringLiteral("A Dungeon Heart needs 5 x 5 cells: it does not fit here.");
    const QString portalMsg = QStringLiteral("A portal needs 3 x 3 cells: it does not fit here.");
    // Each case starts one cell past the last that fits: a heart at 47 would reach 51, and a
    // portal at column 49 or row 50 would pass the last cell, 50.
    for (const Case& c : std::vector<Case>{{true, 47, 10, heartMsg},
                                           {true, 10, 47, heartMsg},
                                           {false, 49, 0, portalMsg},
                                           {false, 0, 50, portalMsg}}) {
        EditorFixture f(50);
        f.view->ScrollTo(35, 35);
        c.heart ? f.hearts->mnuHeartPlace_Click(2) : f.hearts->mnuPortal_Click(1);
        const int mode = f.placement->mode();
        const QPointF at = f.CellCentre(c.x, c.y);
        f.tools->BaseUnit_MouseDown(1, 0, at.x(), at.y());
        // A refusal keeps the same mode and leaves the box shown, so the user can click again. No
        // cell changes.
        EXPECT_EQ(f.placement->mode(), mode);
        EXPECT_TRUE(f.view->selBox().isVisibleTo(f.view));
        EXPECT_EQ(f.status->firstPanelText(), c.message);
        for (const GridCell& cell : f.level().grid.cells())
            ASSERT_EQ(cell.Code, "Oc");
        EXPECT_FALSE(f.level().hearts.HeartPlaced[2]);
        f.tools->BaseUnit_MouseUp(1, 0, at.x(), at.y());
        // The mouse-up after a refusal still plays a sound, "mouput".
        EXPECT_EQ(f.Sounds().back(), QStringLiteral("mouput"));
    }
    // The last cells that fit are accepted.
    EditorFixture f(50);
    f.view->ScrollTo(35, 35);
    f.hearts->mnuHeartPlace_Click(0);
    // At 46,46 the heart covers 46..50, ending on the last cell, so its centre is 48 48.
    const QPointF at = f.CellCentre(46, 46);
    f.tools->BaseUnit_MouseDown(1, 0, at.x(), at.y());
    EXPECT_EQ(f.Code(50, 50), "1G");
    EXPECT_EQ(f.level().hearts.HeartCentre[0].Text(), "48 48");
}

TEST(PlacementTest, PaintingOverAHeartKeepsItsMarks) {
    EditorFixture f(50);
    f.hearts->mnuHeartPlace_Click(0);
    QPointF at = f.CellCentre(2, 2);
    f.tools->BaseUnit_MouseDown(1, 0, at.x(), at.y());
    f.tools->BaseUnit_MouseUp(1, 0, at.x(), at.y());
    f.hearts->mnuPortal_Click(0);
    at = f.CellCentre(4, 4);
    f.tools->BaseUnit_MouseDown(1, 0, at.x(), at.y());
    // The portal at 4,4 covers 4..6 inside the heart's 2..6. Cells outside it, such as 3,3, keep
    // "1G", and the heart's centre and placed flag stay as they were.
    EXPECT_EQ(f.Code(4, 4), "NE");
    EXPECT_EQ(f.Code(6, 6), "NE");
    EXPECT_EQ(f.Code(3, 3), "1G");
    EXPECT_TRUE(f.level().hearts.HeartPlaced[0]);
    EXPECT_EQ(f.level().hearts.HeartCentre[0].Text(), "4 4");
}
