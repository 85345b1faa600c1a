/*
 * Exercises the Block Statistics inspector on a fixture level. The tests cover the hover text
 * naming a cell's block and its things, and the status bar that text is written to. They also
 * cover how Inspect fills the frame and thing list for a cell, and removing a selected thing with
 * Delete through the history. The last test checks wrapping of long descriptions. Things are added
 * through the document, so the inspector is seen following document changes without a fresh
 * Inspect.
 */
#include "editing/Inspector.h"
#include "model/Owners.h"
#include "support/Controls.h"
#include "support/EditorFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

namespace {

// This adds a creature at (x, y) with the 1 shown as "Level 1" in the descriptions. The creature
// is not locked, has onBlock True16 and is owned by Player1.
void AddThing(LevelDocument& doc, int x, int y, const std::string& name) {
    int onBlock = True16;
    std::string owner = "Player1";
    doc.AddThing(
        MakeThing(doc.level().grid, x, y, 1, false, onBlock, ThingOwnerFromSide(owner), name, Creature));
}

// This collects the text of every row in the inspected cell's thing list, in order.
QStringList Items(const Inspector& inspector) {
    QStringList items;
    for (int i = 0; i < CellThingList(inspector)->count(); ++i)
        items << CellThingList(inspector)->item(i)->text();
    return items;
}

} // namespace

TEST(InspectorTest, HoverTextNamesOwnerBlockAndItems) {
    EditorFixture f;
    const Grid& grid = f.level().grid;
    f.SetCode(1, 1, "NL");
    AddThing(f.doc, 1, 1, "Imp");
    AddThing(f.doc, 1, 1, "Troll");
    f.SetCode(2, 1, "Oa");
    AddThing(f.doc, 2, 1, "Imp");
    f.SetCode(3, 1, "Oq");
    AddThing(f.doc, 3, 1, "Imp");
    f.SetCode(4, 1, "Oz");
    // The lower-case "2g" still names Player 2's heart, since the hover look-up ignores case.
    f.SetCode(5, 1, "2g"); // the look-up ignores case
    f.SetCode(6, 1, "HG");
    f.SetCode(7, 1, "XL");

    // The things are named as Block Statistics lists them; a code the catalogue lacks is named itself.
    const std::vector<std::pair<int, QString>> cases{
        {1, "Claimable Lair with 2 items: Player1, Level 1, Imp; Player1, Level 1, Troll"},
        {2, "Impenetrable Rock with 1 item: Player1, Level 1, Imp"},
        {3, "Unknown block Oq with 1 item: Player1, Level 1, Imp"},
        {4, "Unknown block Oz"},
        {5, "Player 2 owned Dungeon Heart"},
        {6, "Hero owned Dungeon Heart"},
        {7, "Lair"},
        {0, "Earth"}};
    // The count says "1 item" or "2 items". A cell with no things gets no "with" clause, and
    // column 0 was never painted, so it shows "Earth".
    for (const auto& [x, text] : cases)
        EXPECT_EQ(f.inspector->HoverText(grid.IndexOf(x, 1)), text) << x;

    // HoverStatus writes the hover text to the first panel and "x,y" to the coordinates panel.
    f.inspector->HoverStatus(grid.IndexOf(1, 1));
    EXPECT_EQ(f.status->firstPanelText(), f.inspector->HoverText(grid.IndexOf(1, 1)));
    EXPECT_EQ(f.status->coordinatesText(), QStringLiteral("1,1"));
    const int writes = f.status->firstPanelWrites();
    f.inspector->HoverStatus(grid.IndexOf(1, 1));
    // Hovering the same cell again writes nothing to the first panel, so its write count does not
    // change.
    EXPECT_EQ(f.status->firstPanelWrites(), writes);
    f.inspector->HoverStatus(grid.IndexOf(12, 7));
    EXPECT_EQ(f.status->coordinatesText(), QStringLiteral("12,7"));
}

TEST(InspectorTest, InspectFillsTheFrameForTheCell) {
    EditorFixture f;
    const Grid& grid = f.level().grid;
    // Before any Inspect call, the frame describes cell 0,0.
    EXPECT_EQ(f.inspector->title(), QStringLiteral("Block Statistics: 0,0"));
    EXPECT_EQ(f.inspector->BType->text(), QStringLiteral("Diggable Rock"));
    EXPECT_EQ(AddButton(*f.inspector)->text(), QStringLiteral("Add Item"));

    f.SetCode(3, 4, "2L");
    AddThing(f.doc, 3, 4, "Imp");
    AddThing(f.doc, 9, 9, "Troll");
    AddThing(f.doc, 3, 4, "Goblin");
    f.inspector->Inspect(grid.IndexOf(3, 4));
    EXPECT_EQ(f.inspector->inspectedCell(), grid.IndexOf(3, 4));
    EXPECT_EQ(f.inspector->title(), QStringLiteral("Block Statistics: 3,4"));
    EXPECT_EQ(f.inspector->BType->text(), QStringLiteral("Lair"));
    // Things are numbered from 1 in the order added. Thing 2, the Troll at 9,9, is left out
    // because only things on the inspected cell are listed.
    const QStringList expected{QString::fromStdString(f.level().things.at(1).Description),
                               QString::fromStdString(f.level().things.at(3).Description)};
    EXPECT_EQ(Items(*f.inspector), expected);

    // An exact-case look-up: "2l" names nothing, so the label keeps "Lair"; the list is emptied.
    f.SetCode(5, 5, "2l");
    f.inspector->Inspect(grid.IndexOf(5, 5));
    EXPECT_EQ(f.inspector->BType->text(), QStringLiteral("Lair"));
    EXPECT_EQ(f.inspector->title(), QStringLiteral("Block Statistics: 5,5"));
    EXPECT_TRUE(Items(*f.inspector).isEmpty());
    AddThing(f.doc, 5, 5, "Imp"); // an item added to the inspected cell is listed at once
    // The new Imp is thing 4, and it shows up without another Inspect.
    EXPECT_EQ(Items(*f.inspector), QStringList{QString::fromStdString(f.level().things.at(4).Description)});

    int requests = 0;
    // addItemClicked is called once for each click on the Add Item button.
    f.inspector->addItemClicked = [&] { ++requests; };
    AddButton(*f.inspector)->click();
    EXPECT_EQ(requests, 1);
}

TEST(InspectorTest, DeleteRemovesTheSelectedItemAndTheCountsFollow) {
    EditorFixture f;
    const int cell = f.level().grid.IndexOf(2, 2);
    AddThing(f.doc, 2, 2, "Imp");
    AddThing(f.doc, 9, 9, "Troll");
    AddThing(f.doc, 2, 2, "Goblin");
    f.inspector->Inspect(cell);
    // With no row selected, Remove is disabled and Delete removes nothing, so all three things
    // remain.
    EXPECT_FALSE(RemoveButton(*f.inspector)->isEnabled()) << "nothing selected yet";
    QTest::keyClick(CellThingList(*f.inspector), Qt::Key_Delete);
    EXPECT_EQ(f.level().things.ThingCount(), 3);

    CellThingList(*f.inspector)->setCurrentRow(1);
    EXPECT_TRUE(RemoveButton(*f.inspector)->isEnabled());
    // Row 1 is the Goblin, thing 3, the second thing on cell 2,2.
    EXPECT_EQ(f.inspector->selectedThing(), 3);
    QTest::keyClick(CellThingList(*f.inspector), Qt::Key_Delete);
    ASSERT_EQ(f.level().things.ThingCount(), 2);
    // The remaining things keep their numbers, so the Troll is still thing 2.
    EXPECT_EQ(f.level().things.at(2).RefName, "Troll");
    EXPECT_EQ(Items(*f.inspector).size(), 1);
    EXPECT_EQ(f.inspector->HoverText(cell), "Earth with 1 item: Player1, Level 1, Imp");
    // The removal is one history step, named after the thing removed.
    EXPECT_EQ(f.doc.undoStack().undoText(), "Remove Goblin");
}

TEST(InspectorTest, LongDescriptionsWrapAndShowWholeInATip) {
    EditorFixture f;
    const std::string name = "A creature with a name far too long for the narrow Block Statistics frame";
    AddThing(f.doc, 2, 2, name);
    // The list is shown so that layout sets row heights and scroll-bar visibility.
    f.inspector->show();
    f.inspector->Inspect(f.level().grid.IndexOf(2, 2));
    ASSERT_EQ(CellThingList(*f.inspector)->count(), 1);
    QListWidgetItem* item = CellThingList(*f.inspector)->item(0);
    // The tooltip holds the same full text as the row, so a cut-off row can still be read whole.
    EXPECT_EQ(item->toolTip(), item->text());
    EXPECT_TRUE(item->text().endsWith(QString::fromStdString(name)));
    EXPECT_TRUE(CellThingList(*f.inspector)->wordWrap());
    EXPECT_FALSE(CellThingList(*f.inspector)->horizontalScrollBar()->isVisible());
    // The row must be taller than two lines of the list's font, which shows the description
    // wrapped rather than scrolled sideways.
    EXPECT_GT(CellThingList(*f.inspector)->visualItemRect(item).height(),
              CellThingList(*f.inspector)->fontMetrics().height() * 2)
        << "the text runs over several lines";
}
