// The action point tool on the map, the overlay that shows action points, and the Action Points panel:
// every edit one step that undo and redo take back and give again with the same id.
#include "document/ReplacePartCommand.h"
#include "document/StoryParts.h"
#include "editing/ActionPointTool.h"
#include "editing/ActionPointsPanel.h"
#include "editing/MapTools.h"
#include "editing/ToolChoice.h"
#include "support/EditorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

namespace {

// A size-20 editor at cells of 12 x 10 pixels with nothing scrolled (the view is as large as the level),
// the action point tool chosen.
struct Points : EditorFixture {
    Points() : EditorFixture(20), panel(core->actionPoints()) {
        view->resize(21 * 12, 21 * 10);
        view->ZoomTo(50);
        core->toolChoice().choose(PaintTool::ActionPoints);
    }
    static QPointF Mid(int x, int y) { return {x * 12 + 6.0, y * 10 + 5.0}; }
    void Drag(QPointF from, QPointF to) {
        tools->BaseUnit_MouseDown(1, 0, from.x(), from.y());
        tools->BaseUnit_MouseMove(1, 0, to.x(), to.y());
        tools->BaseUnit_MouseUp(1, 0, to.x(), to.y());
    }
    void Drag(int x0, int y0, int x1, int y1) { Drag(Mid(x0, y0), Mid(x1, y1)); }
    const ActionPoint* Point(int id) const { return level().story.actionPoint(id); }
    QString LastStep() const { return doc.undoStack().text(doc.undoStack().index() - 1); }
    // The middle of a handle of action point `id` as the map shows it.
    QPointF HandleMid(int id, StoryOverlay::Handle handle) const {
        return QRectF(StoryOverlay::HandleRect(StoryOverlay::FrameRect(*Point(id), view->state()), handle))
            .center();
    }

    ActionPointsPanel& panel;
};

ActionPoint Rect(int id, CellPosition first, CellPosition last) {
    ActionPoint point;
    point.id = id;
    point.name = "Action Point " + std::to_string(id);
    point.first = first;
    point.last = last;
    return point;
}

} // namespace

TEST(ActionPointTest, ADragMakesOneWithTheNextFreeIdAndUndoRedoKeepIt) {
    Points t;
    t.Drag(2, 3, 5, 6);
    ASSERT_NE(t.Point(1), nullptr);
    EXPECT_EQ(*t.Point(1), Rect(1, {2, 3}, {5, 6}));
    EXPECT_EQ(t.view->selectedActionPoint(), 1);
    EXPECT_EQ(t.LastStep(), "Add Action Point 1");
    // Dragged up and to the left: the same rectangle from its two corners.
    t.Drag(9, 9, 7, 8);
    EXPECT_EQ(*t.Point(2), Rect(2, {7, 8}, {9, 9}));
    EXPECT_EQ(t.doc.undoStack().count(), 2);

    t.doc.Undo();
    EXPECT_EQ(t.Point(2), nullptr);
    t.doc.Redo();
    EXPECT_EQ(*t.Point(2), Rect(2, {7, 8}, {9, 9}));
    // With 1 gone, the next one made takes its id again; 2 keeps its own.
    ASSERT_TRUE(RemoveActionPoint(t.doc, 1));
    t.view->SelectActionPoint(0);
    t.Drag(12, 2, 12, 2);
    EXPECT_EQ(*t.Point(1), Rect(1, {12, 2}, {12, 2}));
    EXPECT_EQ(*t.Point(2), Rect(2, {7, 8}, {9, 9}));
}

TEST(ActionPointTest, DraggingOneMovesItWholeAndKeepsItOnTheMap) {
    Points t;
    t.Drag(2, 3, 5, 6);
    t.Drag(3, 4, 6, 5); // inside it, three right and one down
    EXPECT_EQ(*t.Point(1), Rect(1, {5, 4}, {8, 7}));
    EXPECT_EQ(t.LastStep(), "Move Action Point 1");
    EXPECT_EQ(t.doc.undoStack().count(), 2);
    t.doc.Undo();
    EXPECT_EQ(*t.Point(1), Rect(1, {2, 3}, {5, 6}));
    t.doc.Redo();
    EXPECT_EQ(*t.Point(1), Rect(1, {5, 4}, {8, 7}));
    // Past the right and bottom edges: it stops against them, size kept.
    t.Drag(Points::Mid(6, 5), QPointF(1000, 1000));
    EXPECT_EQ(*t.Point(1), Rect(1, {17, 17}, {20, 20}));
}

TEST(ActionPointTest, HandlesResizeTheSelectedOneAndASideStopsAtTheOpposite) {
    Points t;
    t.Drag(4, 4, 6, 6);
    t.Drag(t.HandleMid(1, {1, 1}), Points::Mid(9, 8));
    EXPECT_EQ(*t.Point(1), Rect(1, {4, 4}, {9, 8}));
    EXPECT_EQ(t.LastStep(), "Resize Action Point 1");
    // The left side dragged past the right one: one column wide, at the right side.
    t.Drag(t.HandleMid(1, {-1, 0}), Points::Mid(15, 6));
    EXPECT_EQ(*t.Point(1), Rect(1, {9, 4}, {9, 8}));
    t.doc.Undo();
    EXPECT_EQ(*t.Point(1), Rect(1, {4, 4}, {9, 8}));
    t.doc.Undo();
    EXPECT_EQ(*t.Point(1), Rect(1, {4, 4}, {6, 6}));
    t.doc.Redo();
    t.doc.Redo();
    EXPECT_EQ(*t.Point(1), Rect(1, {9, 4}, {9, 8}));
}

TEST(ActionPointTest, DeleteRemovesTheSelectedOneAndUndoBringsItBackWhole) {
    Points t;
    t.Drag(2, 3, 5, 6);
    ActionPoint changed = *t.Point(1);
    changed.name = "Bridge";
    changed.waitDelay = 30;
    changed.heroLair = true;
    ASSERT_TRUE(ChangeActionPoint(t.doc, changed, "Change"));
    t.view->SelectActionPoint(1);
    t.tools->BaseUnit_KeyDown(Qt::Key_Delete);
    EXPECT_EQ(t.Point(1), nullptr);
    EXPECT_EQ(t.LastStep(), "Delete Action Point 1");
    EXPECT_EQ(t.view->selectedActionPoint(), 0);
    t.doc.Undo();
    ASSERT_NE(t.Point(1), nullptr);
    EXPECT_EQ(*t.Point(1), changed);
    t.doc.Redo();
    EXPECT_EQ(t.Point(1), nullptr);
    // Nothing selected: Delete does nothing.
    const int steps = t.doc.undoStack().count();
    t.tools->BaseUnit_KeyDown(Qt::Key_Delete);
    EXPECT_EQ(t.doc.undoStack().count(), steps);
}

TEST(ActionPointTest, EscapeOrTheRightButtonCallsADragOffAndAClickBesideOnlyDeselects) {
    Points t;
    t.tools->BaseUnit_MouseDown(1, 0, Points::Mid(2, 2).x(), Points::Mid(2, 2).y());
    t.tools->BaseUnit_MouseMove(1, 0, Points::Mid(4, 4).x(), Points::Mid(4, 4).y());
    EXPECT_TRUE(t.view->overlay().preview().has_value());
    t.tools->BaseUnit_KeyDown(Qt::Key_Escape);
    t.tools->BaseUnit_MouseUp(1, 0, Points::Mid(4, 4).x(), Points::Mid(4, 4).y());
    EXPECT_TRUE(t.level().story.actionPoints.empty());
    EXPECT_FALSE(t.view->overlay().preview().has_value());

    t.Drag(2, 2, 4, 4);
    t.tools->BaseUnit_MouseDown(1, 0, Points::Mid(3, 3).x(), Points::Mid(3, 3).y());
    t.tools->BaseUnit_MouseMove(1, 0, Points::Mid(8, 8).x(), Points::Mid(8, 8).y());
    t.tools->BaseUnit_MouseDown(2, 0, Points::Mid(8, 8).x(), Points::Mid(8, 8).y());
    t.tools->BaseUnit_MouseUp(1, 0, Points::Mid(8, 8).x(), Points::Mid(8, 8).y());
    EXPECT_EQ(*t.Point(1), Rect(1, {2, 2}, {4, 4}));
    EXPECT_EQ(t.doc.undoStack().count(), 1);

    t.Drag(10, 10, 10, 10); // a click beside the selected one
    EXPECT_EQ(t.view->selectedActionPoint(), 0);
    EXPECT_EQ(t.level().story.actionPoints.size(), 1u);
    t.Drag(10, 10, 10, 10); // with nothing selected, a click makes one of a cell
    EXPECT_EQ(*t.Point(2), Rect(2, {10, 10}, {10, 10}));
}

TEST(ActionPointTest, ThePanelRenamesAndSetsPropertiesAsStepsAndFollowsUndo) {
    Points t;
    t.Drag(2, 2, 4, 4);
    t.Drag(8, 8, 9, 9);
    ActionPointsPanel& p = t.panel;
    ASSERT_EQ(p.list()->count(), 2);
    p.list()->setCurrentRow(0);
    EXPECT_EQ(t.view->selectedActionPoint(), 1);
    EXPECT_EQ(p.nameEdit()->text(), "Action Point 1");

    p.nameEdit()->setText("Bridge");
    emit p.nameEdit()->editingFinished();
    EXPECT_EQ(t.Point(1)->name, "Bridge");
    EXPECT_EQ(t.LastStep(), "Rename Action Point 1");
    EXPECT_EQ(p.list()->item(0)->text(), "  1  Bridge");

    // The next waypoint offers the other point only.
    ASSERT_EQ(p.nextWaypoint()->count(), 2);
    EXPECT_EQ(p.nextWaypoint()->itemText(1), "2 Action Point 2");
    p.nextWaypoint()->setCurrentIndex(1);
    emit p.nextWaypoint()->activated(1);
    EXPECT_EQ(t.Point(1)->nextWaypoint, 2);
    p.waitDelay()->setValue(45);
    emit p.waitDelay()->editingFinished();
    EXPECT_EQ(t.Point(1)->waitDelay, 45);
    p.revealThroughFog()->setChecked(true);
    p.ignoreSolid()->setChecked(true);
    EXPECT_TRUE(t.Point(1)->revealThroughFog);
    EXPECT_TRUE(t.Point(1)->ignoreSolid);
    EXPECT_FALSE(t.Point(1)->heroLair);
    EXPECT_FALSE(t.Point(1)->toolbox);
    EXPECT_EQ(t.doc.undoStack().count(), 7);

    t.doc.Undo(); // ignore solid
    t.doc.Undo(); // reveal
    EXPECT_FALSE(p.revealThroughFog()->isChecked());
    t.doc.Undo(); // wait
    EXPECT_EQ(p.waitDelay()->value(), 0);
    t.doc.Undo(); // waypoint
    EXPECT_EQ(p.nextWaypoint()->currentIndex(), 0);
    t.doc.Undo(); // name
    EXPECT_EQ(p.nameEdit()->text(), "Action Point 1");
    EXPECT_EQ(p.list()->item(0)->text(), "  1  Action Point 1");
    EXPECT_EQ(t.doc.undoStack().count(), 7); // the panel's refresh made no step of its own
    for (int n = 0; n < 5; ++n)
        t.doc.Redo();
    EXPECT_EQ(p.nameEdit()->text(), "Bridge");
    EXPECT_TRUE(p.ignoreSolid()->isChecked());
    EXPECT_EQ(p.nextWaypoint()->currentData().toInt(), 2);

    // Undoing the second point's making takes it off the list; the selection on the map follows the list.
    t.view->SelectActionPoint(2);
    EXPECT_EQ(p.list()->currentRow(), 1);
    ASSERT_TRUE(RemoveActionPoint(t.doc, 2));
    EXPECT_EQ(p.list()->count(), 1);
    EXPECT_FALSE(p.nameEdit()->isEnabled() && p.nameEdit()->parentWidget()->isEnabled());
}

TEST(ActionPointTest, ADoubleClickInThePanelCentresTheMapOnIt) {
    EditorFixture t(60);
    t.view->resize(300, 200);
    t.view->ZoomTo(15);
    t.view->ScrollTo(0, 0);
    ASSERT_TRUE(MakeActionPoint(t.doc, {40, 44}, {42, 46}).has_value());
    ActionPointsPanel& panel = t.core->actionPoints();
    emit panel.list()->itemDoubleClicked(panel.list()->item(0));
    EXPECT_EQ(t.view->selectedActionPoint(), 1);
    // The point's middle (41.5, 45.5 cells) is in the middle of the view, within a cell.
    const ViewState& v = t.view->state();
    const double midX = 41.5 * v.CellWidth - v.XPrice, midY = 45.5 * v.CellHeight - v.YPrice;
    EXPECT_NEAR(midX, 150, v.CellWidth);
    EXPECT_NEAR(midY, 100, v.CellHeight);
}

namespace {

// Whether `seen` is `over` with `colour` laid on it at `alpha`, give or take rounding.
bool Blended(QColor seen, QColor colour, int alpha, QColor over) {
    const auto mix = [alpha](int top, int under) { return (top * alpha + under * (255 - alpha)) / 255; };
    return std::abs(seen.red() - mix(colour.red(), over.red())) <= 2 &&
           std::abs(seen.green() - mix(colour.green(), over.green())) <= 2 &&
           std::abs(seen.blue() - mix(colour.blue(), over.blue())) <= 2;
}

} // namespace

// At three zooms: the frame, the party mark, the arrow to the next waypoint and
// the selected one's colour sit where the cells are, and the View menu's switch takes them all away.
TEST(ActionPointTest, TheOverlayIsDrawnAboveTheCellsAtEveryZoom) {
    for (const int zoom : {50, 15, 8}) {
        Points t;
        t.view->resize(1000, 600);
        t.view->setTileOptions({true, false}); // no grid lines where the pixels are read
        t.view->ZoomTo(zoom);
        ActionPoint a = Rect(1, {3, 3}, {5, 5}), b = Rect(2, {12, 3}, {14, 5});
        a.nextWaypoint = 2;
        ASSERT_TRUE(t.doc.Transaction("Set up", [&] {
            t.doc.Replace(ActionPointPart{1}, a, "Set up");
            t.doc.Replace(ActionPointPart{2}, b, "Set up");
            HeroParty party;
            party.name = "Raiders";
            party.actionPoint = 2;
            t.doc.Replace(HeroPartyPart{1}, party, "Set up");
        }));
        t.view->CentreOn(9, 4);
        const QImage& surface = t.view->surface();
        const QColor earth = FixturePictureColour("Oc");
        const QRect ra = StoryOverlay::FrameRect(a, t.view->state());
        const QRect rb = StoryOverlay::FrameRect(b, t.view->state());
        // The frame starts where the view draws its first cell.
        const QPointF origin = t.view->CellOrigin(t.level().grid.IndexOf(3, 3));
        EXPECT_EQ(ra.topLeft(), origin.toPoint()) << zoom;
        const QPoint leftEdge(ra.left(), ra.top() + ra.height() * 3 / 4);
        const QPoint inside(ra.center().x(), ra.top() + ra.height() * 3 / 4);
        const QPoint beside(ra.left() - 2, ra.top() + ra.height() * 3 / 4);
        // The arrow runs level from middle to middle (the frames share their rows).
        const QPoint arrow((ra.right() + rb.left()) / 2, qRound(QRectF(ra).center().y()));
        const QPoint mark(rb.right() - 5, rb.top() + 5);
        for (const QPoint& p : {leftEdge, inside, beside, arrow, mark})
            ASSERT_TRUE(surface.rect().contains(p)) << zoom << " " << p.x() << "," << p.y();
        EXPECT_TRUE(Blended(surface.pixelColor(leftEdge), StoryOverlay::FrameColour, 210, earth)) << zoom;
        EXPECT_EQ(surface.pixelColor(inside), earth) << zoom;
        EXPECT_EQ(surface.pixelColor(beside), earth) << zoom;
        EXPECT_EQ(surface.pixelColor(arrow), StoryOverlay::ArrowColour) << zoom;
        EXPECT_EQ(surface.pixelColor(mark), StoryOverlay::PartyMarkColour) << zoom;

        t.view->SelectActionPoint(1); // its frame yellow, its inside tinted
        EXPECT_EQ(surface.pixelColor(leftEdge + QPoint(1, 0)), StoryOverlay::SelectedColour) << zoom;
        EXPECT_TRUE(Blended(surface.pixelColor(inside), StoryOverlay::SelectedColour, 40, earth)) << zoom;

        // Undoing the set-up takes the drawing away with the points.
        t.doc.Undo();
        EXPECT_EQ(surface.pixelColor(leftEdge), earth) << zoom;
        EXPECT_EQ(surface.pixelColor(arrow), earth) << zoom;
        t.doc.Redo();
        EXPECT_NE(surface.pixelColor(leftEdge), earth) << zoom;
        t.view->setStoryShown(false);
        for (const QPoint& p : {leftEdge, inside, arrow, mark})
            EXPECT_EQ(surface.pixelColor(p), earth) << zoom;
    }
}
