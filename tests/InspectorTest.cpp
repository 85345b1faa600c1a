#include "editing/Inspector.h"
#include "support/EditorFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

namespace {

void AddThing(Level& level, int x, int y, const std::string& name)
{
    int onBlock = True16;
    std::string owner = "Player1";
    level.things.AddHero(level.grid, x, y, 1, false, onBlock, owner, name, Creature);
}

QStringList Items(const Inspector& inspector)
{
    QStringList items;
    for (int i = 0; i < inspector.List1->count(); ++i)
        items << inspector.List1->item(i)->text();
    return items;
}

} // namespace

TEST(InspectorTest, HoverTextNamesOwnerBlockAndItems)
{
    EditorFixture f;
    auto& grid = f.level.grid;
    grid.SetCode(grid.IndexOf(1, 1), "NL");
    AddThing(f.level, 1, 1, "Imp");
    AddThing(f.level, 1, 1, "Troll");
    grid.SetCode(grid.IndexOf(2, 1), "Oa");
    AddThing(f.level, 2, 1, "Imp");
    grid.SetCode(grid.IndexOf(3, 1), "Oq");
    AddThing(f.level, 3, 1, "Imp");
    grid.SetCode(grid.IndexOf(4, 1), "Oz");
    grid.SetCode(grid.IndexOf(5, 1), "2g"); // the look-up ignores case
    grid.SetCode(grid.IndexOf(6, 1), "HG");
    grid.SetCode(grid.IndexOf(7, 1), "XL");

    const std::vector<std::pair<int, QString>> cases{
        {1, "Claimable Lair with 2 items"}, {2, "Impenetrable Rock with 1 item"}, {3, " with 1 item"},
        {4, ""}, {5, "Player 2 owned Dungeon Heart"}, {6, "Hero owned Dungeon Heart"}, {7, "Lair"},
        {0, "Earth"}};
    for (const auto& [x, text] : cases)
        EXPECT_EQ(f.inspector->HoverText(grid.IndexOf(x, 1)), text) << x;

    f.inspector->HoverStatus(grid.IndexOf(1, 1));
    EXPECT_EQ(f.status->firstPanelText(), QStringLiteral("Claimable Lair with 2 items"));
    EXPECT_EQ(f.status->coordinatesText(), QStringLiteral("1,1"));
    const int writes = f.status->firstPanelWrites();
    f.inspector->HoverStatus(grid.IndexOf(1, 1));
    EXPECT_EQ(f.status->firstPanelWrites(), writes);
    f.inspector->HoverStatus(grid.IndexOf(12, 7));
    EXPECT_EQ(f.status->coordinatesText(), QStringLiteral("12,7"));
}

TEST(InspectorTest, InspectFillsTheFrameForTheCell)
{
    EditorFixture f;
    auto& grid = f.level.grid;
    EXPECT_EQ(f.inspector->title(), QStringLiteral("Block Statistics: 0,0"));
    EXPECT_EQ(f.inspector->BType->text(), QStringLiteral("Diggable Rock"));
    EXPECT_EQ(f.inspector->Command1->text(), QStringLiteral("Add Item"));

    grid.SetCode(grid.IndexOf(3, 4), "2L");
    AddThing(f.level, 3, 4, "Imp");
    AddThing(f.level, 9, 9, "Troll");
    AddThing(f.level, 3, 4, "Goblin");
    f.inspector->Inspect(grid.IndexOf(3, 4));
    EXPECT_EQ(f.inspector->InspectCell, grid.IndexOf(3, 4));
    EXPECT_EQ(f.inspector->title(), QStringLiteral("Block Statistics: 3,4"));
    EXPECT_EQ(f.inspector->BType->text(), QStringLiteral("Lair"));
    const QStringList expected{QString::fromStdString(f.level.things.at(1).Description),
                               QString::fromStdString(f.level.things.at(3).Description)};
    EXPECT_EQ(Items(*f.inspector), expected);

    // An exact-case look-up: "2l" names nothing, so the label keeps "Lair"; the list is emptied.
    grid.SetCode(grid.IndexOf(5, 5), "2l");
    f.inspector->Inspect(grid.IndexOf(5, 5));
    EXPECT_EQ(f.inspector->BType->text(), QStringLiteral("Lair"));
    EXPECT_EQ(f.inspector->title(), QStringLiteral("Block Statistics: 5,5"));
    EXPECT_TRUE(Items(*f.inspector).isEmpty());
    f.inspector->AppendItem(QStringLiteral("Imp"));
    EXPECT_EQ(Items(*f.inspector), QStringList{QStringLiteral("Imp")});

    int requests = 0;
    f.inspector->addItemClicked = [&] { ++requests; };
    f.inspector->Command1->click();
    EXPECT_EQ(requests, 1);
}
