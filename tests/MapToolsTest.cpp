/*
 * Checks how MapTools turns mouse and key input into edits, inspection and feedback: pencil
 * painting of every hit cell, drags, right-button inspection, the rectangle, fill and picker
 * tools, undo grouping, mini-map redraw modes, and status text. Most cases call the
 * BaseUnit_Mouse* handlers directly with a button number, a shift state and view pixel
 * coordinates. They then check the grid's codes, the sound log, the undo stack and the mini-map's
 * flags. The fixture makes cell (x, y) span pixels x*12 to x*12+12 across and y*10 to y*10+10
 * down, so a coordinate such as 24 or 20 lands exactly on a line between cells.
 */
#include "editing/MapTools.h"
#include "editing/ToolChoice.h"
#include "model/CellShapes.h"
#include "support/Controls.h"
#include "support/EditorFixture.h"
#include "view/SelBox.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

namespace {

// A size-20 editor at cells of 12 x 10 pixels with nothing scrolled, so cell edges are easy to name:
// the view is exactly as large as the level, which then is not centred in it.
struct Tools : EditorFixture {
    // ZoomTo(50) gives the 12 x 10 pixel cells that every coordinate in these tests assumes.
    Tools() : EditorFixture(20) {
        // 21 cells at 12 x 10 pixels makes the view exactly as large as the level.
        view->resize(21 * 12, 21 * 10);
        view->ZoomTo(50);
        // Clearing the log means Sounds() holds only what each test itself triggers.
        platform.soundLog.clear();
    }
    void Choose(const QString& key, int owner = -1) {
        // The block is chosen through the palette's own mouse-down, as a click would choose it. An
        // owner of -1 leaves the owner list as it is.
        palette->PalSel_MouseDown(PaletteIndex(key));
        if (owner >= 0)
            OwnerList(*palette)->setCurrentIndex(owner);
    }
    // The middle of cell (x, y) in view pixels (cells of 12 x 10).
    static QPointF Mid(int x, int y) { return {x * 12 + 6.0, y * 10 + 5.0}; }
    void Press(int x, int y, int button = 1, int shift = 0) {
        tools->BaseUnit_MouseDown(button, shift, Mid(x, y).x(), Mid(x, y).y());
    }
    void Move(int x, int y, int shift = 0) {
        tools->BaseUnit_MouseMove(1, shift, Mid(x, y).x(), Mid(x, y).y());
    }
    void Release(int x, int y, int shift = 0) {
        tools->BaseUnit_MouseUp(1, shift, Mid(x, y).x(), Mid(x, y).y());
    }
    // Counts cells whose code matches exactly, so "1L" and "2L" are counted apart.
    int CountOf(const std::string& code) const {
        int n = 0;
        for (const GridCell& c : level().grid.cells())
            n += c.Code == code;
        return n;
    }
};

} // namespace

TEST(MapToolsTest, LeftClickPaintsEveryHitCellWithASoundEach) {
    struct Case {
        const char* name;
        double x, y;
        std::vector<std::pair<int, int>> painted;
    };
    // Cell (2,2) spans x 24 to 36 and y 20 to 30. So (30,25) lies inside it, x 24 is the line with
    // column 1, and (24,20) is the corner shared by four cells.
    const std::vector<Case> cases{
        {"inside", 30, 25, {{2, 2}}},
        {"on a line", 24, 25, {{1, 2}, {2, 2}}},
        {"on a corner", 24, 20, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
    };
    for (const Case& c : cases) {
        Tools t;
        t.Choose("Oa");
        // The mini-map starts clean, so a dirty flag afterwards can only come from this paint.
        ASSERT_FALSE(t.mini->needsRedraw());
        t.tools->BaseUnit_MouseDown(1, 0, c.x, c.y);
        int rock = 0;
        for (const GridCell& cell : t.level().grid.cells())
            rock += cell.Code == "Oa";
        EXPECT_EQ(rock, static_cast<int>(c.painted.size())) << c.name;
        for (const auto& [x, y] : c.painted) {
            EXPECT_EQ(t.Code(x, y), "Oa") << c.name;
            const QPointF o = t.view->CellOrigin(t.level().grid.IndexOf(x, y));
            // A pixel 3 in from the cell origin already shows the block's picture, so the surface
            // is updated during the press itself.
            EXPECT_EQ(t.view->surface().pixelColor(o.toPoint() + QPoint(3, 3)), FixturePictureColour("Oa"));
        }
        // The press plays one "mouput" for each painted cell: one, two or four.
        EXPECT_EQ(t.Sounds(), std::vector<QString>(c.painted.size(), "mouput")) << c.name;
        EXPECT_TRUE(t.tools->MouseHeld);
        EXPECT_TRUE(t.mini->needsRedraw());
        EXPECT_FALSE(t.mini->autoMiniMapEnabled()) << "no redraw in the middle of a gesture";
        t.tools->BaseUnit_MouseUp(1, 0, c.x, c.y);
        // The release plays "mouput" again.
        EXPECT_EQ(t.Sounds().back(), QStringLiteral("mouput"));
        EXPECT_FALSE(t.tools->MouseHeld);
    }
}

TEST(MapToolsTest, NothingChosenPaintsNothing) {
    Tools t;
    // With no block chosen, the press plays no sound and does not hold the mouse.
    t.tools->BaseUnit_MouseDown(1, 0, 30, 25);
    EXPECT_TRUE(t.Sounds().empty());
    EXPECT_FALSE(t.tools->MouseHeld);
    t.tools->BaseUnit_MouseMove(1, 0, 42, 25);
    t.tools->BaseUnit_MouseUp(1, 0, 42, 25);
    // The release still plays "mouput" once.
    EXPECT_EQ(t.Sounds(), std::vector<QString>{"mouput"});
    for (const GridCell& cell : t.level().grid.cells())
        ASSERT_EQ(cell.Code, "Oc");
}

TEST(MapToolsTest, LeftDragPaintsOneCellPerMoveWithTheOwnerOfTheMoment) {
    Tools t;
    // The "?" in "?L" takes the owner's letter: owner 5 gives "NL", and owner 2, chosen below,
    // gives "3L".
    t.Choose("?L", 5); // "Claimable"
    // x 6 is the middle of column 0. The moves at 18, 30, 42 and 55 land in columns 1 to 4.
    t.tools->BaseUnit_MouseDown(1, 0, 6, 5);
    for (double x : {18.0, 30.0, 42.0, 55.0})
        t.tools->BaseUnit_MouseMove(1, 0, x, 5);
    OwnerList(*t.palette)->setCurrentIndex(2);
    t.tools->BaseUnit_MouseMove(1, 0, 66, 5);
    // x 72 is the line between columns 5 and 6. A move there paints only column 5, unlike a press
    // on a line, which paints both cells.
    t.tools->BaseUnit_MouseMove(1, 0, 72, 5); // on the line of columns 5 and 6: the first only
    for (int x = 0; x <= 4; ++x)
        EXPECT_EQ(t.Code(x, 0), "NL") << x;
    EXPECT_EQ(t.Code(5, 0), "3L");
    EXPECT_EQ(t.Code(6, 0), "Oc");
    EXPECT_EQ(t.Sounds(), std::vector<QString>{"mouput"}); // moves paint silently
    // The status shows the coordinates of the cell painted last, 5,0.
    EXPECT_EQ(t.status->coordinatesText(), QStringLiteral("5,0"));
}

TEST(MapToolsTest, RightDragInspectsThePressPointOnly) {
    Tools t;
    t.Choose("Oa");
    // Unlike painting, the right button on the line inspects one cell only, the one to the right.
    t.tools->BaseUnit_MouseDown(2, 0, 24, 25); // the line between (1,2) and (2,2)
    EXPECT_EQ(t.inspector->inspectedCell(), t.level().grid.IndexOf(2, 2));
    EXPECT_EQ(t.inspector->title(), QStringLiteral("Block Statistics: 2,2"));
    EXPECT_TRUE(t.tools->MouseHeld);
    // Dragging with the right button paints nothing and keeps the inspected cell.
    t.tools->BaseUnit_MouseMove(2, 0, 60, 25);
    EXPECT_EQ(t.Code(5, 2), "Oc");
    EXPECT_EQ(t.inspector->inspectedCell(), t.level().grid.IndexOf(2, 2));
    t.tools->BaseUnit_MouseDown(3, 0, 66, 25); // left with right held inspects too
    EXPECT_EQ(t.inspector->inspectedCell(), t.level().grid.IndexOf(5, 2));
    // x 90 falls in column 7 (84 to 96) and y 45 in row 4 (40 to 50).
    t.tools->BaseUnit_MouseDown(4, 0, 90, 45);
    EXPECT_EQ(t.inspector->title(), QStringLiteral("Block Statistics: 7,4"));
    EXPECT_EQ(t.Code(5, 2), "Oc");
    // Inspection plays no sound.
    EXPECT_TRUE(t.Sounds().empty());
}

TEST(MapToolsTest, TheReleaseRedrawsTheMiniMapByMode) {
    // Modes 0 and 2 redraw at once on release. Mode 1 starts the countdown and leaves the map
    // dirty. Mode 3 only leaves it dirty.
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

TEST(MapToolsTest, ModeOneWaitsForTheLastStroke) {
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
    // One timer tick redraws the mini-map once and stops the countdown.
    t.mini->AutoMiniMap_Timer();
    EXPECT_EQ(t.mini->redrawCount(), before + 1);
    EXPECT_FALSE(t.mini->autoMiniMapEnabled());
    // A right click changes nothing, so its release starts no countdown.
    t.tools->BaseUnit_MouseDown(2, 0, 42, 25);
    t.tools->BaseUnit_MouseUp(2, 0, 42, 25);
    EXPECT_FALSE(t.mini->autoMiniMapEnabled());
}

TEST(MapToolsTest, RealMouseEventsOnTheViewPaint) {
    Tools t;
    t.Choose("Oa");
    t.view->show();
    // The press paints (2,2) and the move paints (3,2). The two sounds come from the press and the
    // release, since moves are silent.
    QTest::mousePress(t.view, Qt::LeftButton, {}, QPoint(30, 25));
    QTest::mouseMove(t.view, QPoint(42, 25));
    QTest::mouseRelease(t.view, Qt::LeftButton, {}, QPoint(42, 25));
    EXPECT_EQ(t.Code(2, 2), "Oa");
    EXPECT_EQ(t.Code(3, 2), "Oa");
    EXPECT_FALSE(t.tools->MouseHeld);
    EXPECT_EQ(t.Sounds(), (std::vector<QString>{"mouput", "mouput"}));
}

TEST(MapToolsTest, APressDragAndReleaseIsOneStepOfTheHistory) {
    Tools t;
    t.Choose("?L", 0);
    t.tools->BaseUnit_MouseDown(1, 0, 30, 25);
    // The moves run through the middles of columns 2 to 12 (x 30 to 150), all in one stroke.
    for (double x = 30; x <= 150; x += 12)
        t.tools->BaseUnit_MouseMove(1, 0, x, 25);
    t.tools->BaseUnit_MouseUp(1, 0, 150, 25);
    t.tools->BaseUnit_MouseDown(1, 0, 30, 65); // the next press is a step of its own
    t.tools->BaseUnit_MouseUp(1, 0, 30, 65);
    // The whole drag is one step and the separate press is another, so there are two steps.
    EXPECT_EQ(t.doc.undoStack().count(), 2);
    EXPECT_EQ(t.doc.undoStack().undoText(), "Paint Lair");
    t.doc.Undo();
    // The first undo removes only the second press, at row 6.
    EXPECT_EQ(t.Code(2, 6), "Oc");
    EXPECT_EQ(t.Code(12, 2), "1L");
    t.doc.Undo();
    // The second undo clears the whole dragged row, including the press cell.
    for (int x = 0; x <= 20; ++x)
        EXPECT_EQ(t.Code(x, 2), "Oc") << x;
    const QPointF o = t.view->CellOrigin(t.level().grid.IndexOf(12, 2));
    EXPECT_EQ(t.view->surface().pixelColor(o.toPoint() + QPoint(3, 3)), FixturePictureColour("Oc"))
        << "the view shows what undo restored";
}

TEST(MapToolsTest, AFastPencilDragPaintsTheWholeLineInEveryDirection) {
    struct Case {
        int x0, y0, x1, y1;
    };
    // The lines run in all four straight directions, both diagonals, and two shallow slopes.
    for (const Case c : std::vector<Case>{{2, 2, 15, 2},
                                          {15, 9, 2, 9},
                                          {4, 1, 4, 18},
                                          {6, 18, 6, 0},
                                          {0, 0, 18, 18},
                                          {18, 1, 1, 17},
                                          {3, 5, 17, 8},
                                          {16, 16, 5, 2}}) {
        Tools t;
        t.Choose("Oa");
        t.Press(c.x0, c.y0);
        // A single move event spans the whole distance. The tool fills every cell on CellLine
        // between the two points, so no gaps remain.
        t.Move(c.x1, c.y1); // one event across the whole way
        t.Release(c.x1, c.y1);
        const std::vector<int> line =
            CellLine(t.level().grid, t.level().grid.IndexOf(c.x0, c.y0), t.level().grid.IndexOf(c.x1, c.y1));
        for (int i : line)
            EXPECT_EQ(t.level().grid.cell(i).Code, "Oa")
                << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
        // The count equals the line's length, so nothing is painted off the line.
        EXPECT_EQ(t.CountOf("Oa"), static_cast<int>(line.size()));
        EXPECT_EQ(t.doc.undoStack().count(), 1);
    }
}

TEST(MapToolsTest, RectangleShowsWhileDraggedPaintsAtTheReleaseAndCanBeCalledOff) {
    Tools t;
    t.core->toolChoice().choose(PaintTool::Rectangle);
    t.Choose("?L", 1); // Player 2
    t.Press(9, 8);
    t.Move(4, 3); // up and left
    EXPECT_EQ(t.CountOf("2L"), 0) << "nothing is painted before the release";
    ASSERT_TRUE(t.view->rectangleBox().isVisibleTo(t.view));
    // The box covers cells 4 to 9 across and 3 to 8 down, 6 cells each way: 72 x 60 pixels at (48,
    // 30).
    EXPECT_EQ(t.view->rectangleBox().geometry(), QRect(4 * 12, 3 * 10, 6 * 12, 6 * 10));
    t.Release(4, 3);
    EXPECT_FALSE(t.view->rectangleBox().isVisibleTo(t.view));
    // 6 x 6 = 36 cells, painted at the release as one step.
    EXPECT_EQ(t.CountOf("2L"), 36);
    EXPECT_EQ(t.Code(4, 3), "2L");
    EXPECT_EQ(t.Code(9, 8), "2L");
    EXPECT_EQ(t.doc.undoStack().count(), 1);
    EXPECT_EQ(t.Sounds().back(), QStringLiteral("mouput"));

    // Shift makes a square: the drag's longer side wins.
    t.Press(12, 2, 1, 1);
    t.Move(14, 9, 1);
    t.Release(14, 9, 1);
    EXPECT_EQ(t.CountOf("2L"), 36 + 8 * 8);

    // Escape, and the right button, call it off.
    t.Press(0, 12);
    t.Move(3, 15);
    // Escape hides the box, and the release that follows paints nothing.
    t.tools->BaseUnit_KeyDown(Qt::Key_Escape);
    EXPECT_FALSE(t.view->rectangleBox().isVisibleTo(t.view));
    t.Release(3, 15);
    t.Press(0, 12);
    t.Move(3, 15);
    // Pressing button 3 during the drag cancels it too.
    t.tools->BaseUnit_MouseDown(3, 0, t.Mid(3, 15).x(), t.Mid(3, 15).y());
    t.Release(3, 15);
    // 100 = 36 + 64: neither cancelled rectangle added any cells or undo steps.
    EXPECT_EQ(t.CountOf("2L"), 100);
    EXPECT_EQ(t.doc.undoStack().count(), 2);
}

TEST(MapToolsTest, FillPaintsTheLikeRegionAsOneStep) {
    Tools t;
    // Column 10 filled with rock on every row splits the level into a left part and a right part.
    for (int y = 0; y <= 20; ++y)
        t.SetCode(10, y, "Oa"); // a wall down the middle
    // The step count is taken after the wall is built, so only the fill is measured.
    const int steps = t.doc.undoStack().count();
    t.core->toolChoice().choose(PaintTool::Fill);
    t.Choose("?L", 0);
    t.Press(3, 3);
    t.Release(3, 3);
    // The fill stops at the wall: columns 0 to 9 on all 21 rows, 210 cells.
    EXPECT_EQ(t.CountOf("1L"), 10 * 21);
    EXPECT_EQ(t.Code(11, 0), "Oc");
    EXPECT_EQ(t.doc.undoStack().count(), steps + 1);
    // Filling on the wall replaces its 21 rock cells, bringing "1L" to 11 x 21 = 231.
    t.Press(10, 4); // the wall itself
    t.Release(10, 4);
    EXPECT_EQ(t.CountOf("Oa"), 0);
    EXPECT_EQ(t.CountOf("1L"), 11 * 21);
    t.doc.Undo();
    EXPECT_EQ(t.CountOf("Oa"), 21);
}

TEST(MapToolsTest, PickerAndAltClickTakeBlockAndOwner) {
    Tools t;
    t.SetCode(4, 4, "3L");
    t.SetCode(5, 5, "Oa");
    t.SetCode(6, 6, "HL");
    t.core->toolChoice().choose(PaintTool::Picker);
    t.Press(4, 4);
    t.Release(4, 4);
    EXPECT_EQ(t.palette->PaintCode(), "3L");
    // Picking "3L" sets both the block and the owner list.
    EXPECT_EQ(OwnerList(*t.palette)->currentText(), "Player 3 Owned");
    EXPECT_EQ(t.Code(4, 4), "3L") << "picking paints nothing";

    t.core->toolChoice().choose(PaintTool::Pencil);
    // Shift state 4 is Alt: with the pencil it picks instead of painting.
    t.Press(5, 5, 1, 4); // Alt+click
    t.Release(5, 5);
    EXPECT_EQ(t.palette->PaintCode(), "Oa");
    EXPECT_EQ(OwnerList(*t.palette)->currentText(), "Map Items");
    t.Press(6, 6, 1, 4);
    t.Release(6, 6);
    EXPECT_EQ(t.palette->PaintCode(), "HL");
    EXPECT_EQ(t.Code(5, 5), "Oa");

    t.SetCode(7, 7, "Ox"); // a block the palette does not offer
    // Picking a block the palette does not offer leaves the chosen block unchanged and writes a
    // warning to the status.
    t.Press(7, 7, 1, 4);
    EXPECT_EQ(t.palette->PaintCode(), "HL");
    EXPECT_TRUE(t.status->firstPanelText().contains("cannot be painted"))
        << t.status->firstPanelText().toStdString();
}

TEST(MapToolsTest, TheHoverTextFollowsAPaintedCellWithoutAMove) {
    Tools t;
    t.Choose("Oa");
    t.Move(3, 3); // hover: no button
    // A move with button 0 is a plain hover, which sets the status to the name of the block under
    // the pointer.
    t.tools->BaseUnit_MouseMove(0, 0, Tools::Mid(3, 3).x(), Tools::Mid(3, 3).y());
    EXPECT_EQ(t.status->firstPanelText(), "Earth");
    t.Press(3, 3);
    t.Release(3, 3);
    // Painting refreshes the hover text even though the pointer did not move.
    EXPECT_EQ(t.status->firstPanelText(), "Impenetrable Rock") << "the cell under the pointer changed";
    t.doc.Undo();
    // Undo refreshes it back to the restored block.
    EXPECT_EQ(t.status->firstPanelText(), "Earth");
}
