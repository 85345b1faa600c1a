// The things drawn on the map view above their blocks: a framed picture of the first thing's kind in its
// owner's colour with a count, a dot at small cells, the View menu's switch, the tool tip, the highlight of
// the thing selected in Block Statistics, and the Problems panel pointing at a thing.
#include "app/Head.h"
#include "editing/ProblemsPanel.h"
#include "model/Owners.h"
#include "render/LevelPicture.h"
#include "render/ThingPainter.h"
#include "render/TilePainter.h"
#include "support/Controls.h"
#include "support/EditorFixture.h"
#include "support/TestFolder.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QToolTip>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

namespace {

void Add(LevelDocument& doc, int x, int y, const std::string& owner, const std::string& name, ThingType type,
         bool locked = false) {
    int onBlock = True16;
    std::string side = owner;
    ASSERT_TRUE(doc.AddThing(
        MakeThing(doc.level().grid, x, y, 3, locked, onBlock, ThingOwnerFromSide(side), name, type)));
}

// A pixel of cell (x, y) on the map view, (dx, dy) from its top-left corner.
QColor At(const EditorFixture& f, int x, int y, int dx, int dy) {
    const QPointF o = f.view->CellOrigin(f.level().grid.IndexOf(x, y));
    return f.view->surface().pixelColor(static_cast<int>(o.x()) + dx, static_cast<int>(o.y()) + dy);
}

// Where the first thing's mark lies in cell (x, y), in the cell's own pixels.
QRect Mark(const EditorFixture& f) {
    ThingPainter painter;
    painter.setPitch(f.view->state().CellWidth, f.view->state().CellHeight);
    return painter.MarkRect(0, 0, 1);
}

struct ThingLayerTest : testing::Test {
    ThingLayerTest() {
        Add(f.doc, 2, 2, "P2", "Imp", Creature);
        Add(f.doc, 4, 3, "PH", "Steel Door", Door, true);
        Add(f.doc, 4, 3, "P1", "Gas", Trap);
        Add(f.doc, 6, 2, "", "Reveal Map", MagicItem);
    }
    EditorFixture f{50};
};

} // namespace

TEST_F(ThingLayerTest, EachThingIsFramedInItsOwnersColourAtNormalAndADotAtFitToBox) {
    const QColor earth = FixturePictureColour("Oc");
    struct Cell {
        int x, y;
        QColor owner; // invalid: no thing there
    };
    const std::vector<Cell> cells{{2, 2, ThingPainter::OwnerColour(PlayerId::Keeper2)},
                                  {4, 3, ThingPainter::OwnerColour(PlayerId::Heroes)},
                                  {6, 2, ThingPainter::OwnerColour({})},
                                  {3, 3, QColor()}};
    // The owners' colours tell them apart, from each other and from the fixture's blocks.
    EXPECT_NE(cells[0].owner, cells[1].owner);
    EXPECT_NE(cells[1].owner, cells[2].owner);

    f.view->ZoomTo(15); // cells of 36 x 31: pictures
    ASSERT_GE(std::min(f.view->state().CellWidth, f.view->state().CellHeight) - 1,
              ThingPainter::MinPicturePitch);
    QRect mark = Mark(f);
    for (const Cell& c : cells) {
        const QColor frame = At(f, c.x, c.y, mark.left(), mark.top());
        const QColor frameMiddle = At(f, c.x, c.y, mark.center().x(), mark.top());
        const QColor corner = At(f, c.x, c.y, 1, 1);
        EXPECT_EQ(corner, earth) << c.x << "," << c.y << ": the block shows round the mark";
        if (c.owner.isValid()) {
            EXPECT_EQ(frame, c.owner) << c.x << "," << c.y;
            EXPECT_EQ(frameMiddle, c.owner) << c.x << "," << c.y;
            EXPECT_NE(At(f, c.x, c.y, mark.center().x(), mark.center().y()), earth) << "the kind's picture";
        } else {
            EXPECT_EQ(frame, earth);
            EXPECT_EQ(At(f, c.x, c.y, mark.center().x(), mark.center().y()), earth);
        }
    }
    // Two things on 4,3: the first (the hero's door) on top and a dark badge with the count in the corner.
    const int w = f.view->state().CellWidth - 1, h = f.view->state().CellHeight - 1;
    EXPECT_LT(qGray(At(f, 4, 3, w - 1, h - 1).rgb()), 60);
    EXPECT_EQ(At(f, 2, 2, w - 1, h - 1), earth) << "one thing: no count";

    // A locked door and an unlocked one are different pictures.
    ThingPainter painter;
    Thing door;
    door.Type = Door;
    EXPECT_EQ(ThingPainter::KindOf(door), ThingPainter::Kind::Door);
    door.Locked = true;
    EXPECT_EQ(ThingPainter::KindOf(door), ThingPainter::Kind::LockedDoor);

    f.view->ZoomTo(50); // cells of 12 x 10: dots
    ASSERT_LT(std::min(f.view->state().CellWidth, f.view->state().CellHeight) - 1,
              ThingPainter::MinPicturePitch);
    mark = Mark(f);
    for (const Cell& c : cells) {
        const QColor centre = At(f, c.x, c.y, mark.center().x(), mark.center().y());
        EXPECT_EQ(centre, c.owner.isValid() ? c.owner : earth) << c.x << "," << c.y;
        EXPECT_EQ(At(f, c.x, c.y, 0, 0), earth) << c.x << "," << c.y;
    }
}

TEST_F(ThingLayerTest, AddingAndRemovingAThingRepaintsItsCellOnly) {
    f.view->ZoomTo(15);
    const QRect mark = Mark(f);
    const int before = f.view->cellsPainted();
    Add(f.doc, 8, 5, "P3", "Troll", Creature);
    EXPECT_EQ(At(f, 8, 5, mark.left(), mark.top()), ThingPainter::OwnerColour(PlayerId::Keeper3));
    EXPECT_EQ(f.view->cellsPainted() - before, 1);
    f.doc.RemoveThing(5);
    EXPECT_EQ(At(f, 8, 5, mark.left(), mark.top()), FixturePictureColour("Oc"));
    // Undo puts it back; the layer follows the document's every step.
    f.doc.Undo();
    EXPECT_EQ(At(f, 8, 5, mark.left(), mark.top()), ThingPainter::OwnerColour(PlayerId::Keeper3));
}

TEST_F(ThingLayerTest, TheToolTipAndTheHoverStatusNameTheThingsUnderThePointer) {
    const int cell = f.level().grid.IndexOf(4, 3);
    EXPECT_EQ(f.view->ThingsToolTip(cell), "Hero, Steel Door - Locked.\nPlayer1 Gas");
    EXPECT_EQ(f.view->ThingsToolTip(f.level().grid.IndexOf(6, 2)), "Reveal Map");
    EXPECT_EQ(f.view->ThingsToolTip(f.level().grid.IndexOf(3, 3)), "");
    // The view answers a tool tip request over the cell with those lines.
    f.host->show();
    const QPointF centre = f.CellCentre(4, 3);
    QHelpEvent help(QEvent::ToolTip, centre.toPoint(), f.view->mapToGlobal(centre.toPoint()));
    QCoreApplication::sendEvent(f.view, &help);
    EXPECT_EQ(QToolTip::text(), "Hero, Steel Door - Locked.\nPlayer1 Gas");
    QToolTip::hideText();
    EXPECT_EQ(f.inspector->HoverText(cell), "Earth with 2 items: Hero, Steel Door - Locked.; Player1 Gas");
    EXPECT_EQ(f.inspector->HoverText(f.level().grid.IndexOf(2, 2)),
              "Earth with 1 item: Player2, Level 3, Imp");
}

TEST_F(ThingLayerTest, SelectingAThingInBlockStatisticsHighlightsItOnTheMap) {
    f.view->ZoomTo(15);
    const int cell = f.level().grid.IndexOf(4, 3);
    f.inspector->Inspect(cell);
    ASSERT_EQ(CellThingList(*f.inspector)->count(), 2);
    EXPECT_EQ(f.view->highlightedThing(), 0);
    EXPECT_EQ(At(f, 4, 3, 0, 0), FixturePictureColour("Oc"));

    // The second thing (player 1's trap) comes on top, ringed.
    CellThingList(*f.inspector)->setCurrentRow(1);
    EXPECT_EQ(f.view->highlightedThing(), 3);
    const QRect mark = Mark(f);
    EXPECT_EQ(At(f, 4, 3, 0, 0), MapView::HighlightColour);
    EXPECT_EQ(At(f, 4, 3, mark.left(), mark.top()), ThingPainter::OwnerColour(PlayerId::Keeper1));

    // Selecting the other moves the mark; inspecting another cell clears it.
    CellThingList(*f.inspector)->setCurrentRow(0);
    EXPECT_EQ(f.view->highlightedThing(), 2);
    EXPECT_EQ(At(f, 4, 3, mark.left(), mark.top()), ThingPainter::OwnerColour(PlayerId::Heroes));
    f.inspector->Inspect(f.level().grid.IndexOf(2, 2));
    EXPECT_EQ(f.view->highlightedThing(), 0);
    EXPECT_EQ(At(f, 4, 3, 0, 0), FixturePictureColour("Oc"));
    EXPECT_EQ(At(f, 4, 3, mark.left(), mark.top()), ThingPainter::OwnerColour(PlayerId::Heroes));
}

TEST_F(ThingLayerTest, TheProblemsPanelSelectsTheThingAProblemIsAbout) {
    f.SetCode(6, 6, "Oa"); // rock: a creature cannot stand inside it
    Add(f.doc, 6, 6, "P1", "Imp", Creature);
    Add(f.doc, 6, 6, "P2", "Troll", Creature);
    ProblemsPanel& panel = f.core->problems();
    panel.Refresh();
    int row = -1;
    for (size_t i = 0; i < panel.problems().size(); ++i)
        if (panel.problems()[i].text.rfind("Troll", 0) == 0)
            row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    EXPECT_EQ(panel.problems()[static_cast<size_t>(row)].thing, 6);
    ASSERT_TRUE(panel.GoTo(row));
    EXPECT_EQ(f.inspector->inspectedCell(), f.level().grid.IndexOf(6, 6));
    EXPECT_EQ(f.inspector->selectedThing(), 6);
    EXPECT_EQ(f.view->highlightedThing(), 6);
}

TEST_F(ThingLayerTest, TheLevelsPictureDrawsThingsToo) {
    TilePainter tiles(f.cache, f.catalogue);
    tiles.setOptions({false, true});
    ThingPainter things;
    const QImage bare = DrawLevelPicture(f.level().grid, tiles, 32);
    const QImage drawn = DrawLevelPicture(f.level().grid, tiles, 32, &f.level().things, &things);
    things.setPitch(32, 32);
    const QRect mark = things.MarkRect(2 * 32, 2 * 32, 1);
    EXPECT_EQ(bare.pixelColor(mark.topLeft()), FixturePictureColour("Oc"));
    EXPECT_EQ(drawn.pixelColor(mark.topLeft()), ThingPainter::OwnerColour(PlayerId::Keeper2));
    EXPECT_EQ(drawn.pixelColor(3 * 32 + 5, 3 * 32 + 5), FixturePictureColour("Oc")) << "no thing on 3,3";
}
