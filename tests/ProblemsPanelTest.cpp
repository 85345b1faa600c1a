// The Problems panel on a working editor: it follows edits and undo with one run of the checks per step,
// tells the count to the status line, and a double-click on a row brings its cell into the middle of the
// map view and inspects it. The main window docks it, hidden, behind View > Problems and F2.
#include "editing/ProblemsPanel.h"
#include "app/Application.h"
#include "app/EditorCore.h"
#include "app/Head.h"
#include "document/LevelParts.h"
#include "document/ReplacePartCommand.h"
#include "document/StoryParts.h"
#include "editing/ActionPointTool.h"
#include "model/Owners.h"
#include "support/EditorFixture.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cmath>

using namespace qm;

namespace {

// Lets the panel's pending run happen, as the event loop would after a step.
void Settle() {
    QCoreApplication::processEvents();
}

int RowOf(const ProblemsPanel& panel, int x, int y) {
    const std::vector<Problem>& problems = panel.problems();
    for (size_t i = 0; i < problems.size(); ++i)
        if (problems[i].cell == CellPosition{x, y})
            return static_cast<int>(i);
    return -1;
}

// What a user's double-click sends: a click, then the second press as a double-click.
void DoubleClick(QTreeView* list, QPoint at) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QString Shown(const ProblemsPanel& panel, int row, int column) {
    return panel.list()->model()->index(row, column).data().toString();
}

struct ProblemsPanelTest : testing::Test {
    void AddCreature(int x, int y, const std::string& name = "Troll") {
        int onBlock = True16;
        std::string owner = "P1";
        ASSERT_TRUE(fix.doc.AddThing(
            MakeThing(fix.level().grid, x, y, 1, false, onBlock, ThingOwnerFromSide(owner), name, Creature)));
    }

    test::EditorFixture fix{50};
    ProblemsPanel& panel = fix.core->problems();
};

} // namespace

TEST_F(ProblemsPanelTest, FollowsEachStepAndItsUndoWithOneRunOfTheChecks) {
    // A fresh level: earth everywhere, one player, no heart.
    ASSERT_TRUE(panel.started());
    ASSERT_EQ(panel.problems().size(), 1u);
    EXPECT_EQ(panel.problems()[0].kind, ProblemKind::MissingHeart);
    EXPECT_EQ(Shown(panel, 0, 0), "Error");
    EXPECT_EQ(Shown(panel, 0, 1), "");
    EXPECT_EQ(fix.status->problemsText(), "1 error");

    // One step: the run waits for the event loop, then the new problem is listed with its cell.
    const int runs = panel.runs();
    fix.SetCode(20, 30, "Oz");
    EXPECT_TRUE(panel.pending());
    EXPECT_EQ(panel.runs(), runs);
    Settle();
    EXPECT_FALSE(panel.pending());
    EXPECT_EQ(panel.runs(), runs + 1);
    const int row = RowOf(panel, 20, 30);
    ASSERT_GE(row, 0);
    EXPECT_EQ(panel.problems()[static_cast<size_t>(row)].kind, ProblemKind::UnknownCode);
    EXPECT_EQ(Shown(panel, row, 0), "Warning");
    EXPECT_EQ(Shown(panel, row, 1), "20,30");
    EXPECT_EQ(Shown(panel, row, 2).toStdString(), panel.problems()[static_cast<size_t>(row)].text);
    EXPECT_EQ(panel.list()->model()->rowCount(), 2);
    EXPECT_EQ(fix.status->problemsText(), "1 error, 1 warning");

    // A burst of steps within one turn of the event loop: one run for all of them.
    fix.SetCode(5, 5, "Oa");
    AddCreature(5, 5); // a troll inside rock
    fix.SetCode(40, 2, "Oy");
    Settle();
    EXPECT_EQ(panel.runs(), runs + 2);
    EXPECT_GE(RowOf(panel, 5, 5), 0);
    EXPECT_GE(RowOf(panel, 40, 2), 0);
    EXPECT_EQ(fix.status->problemsText(), "1 error, 3 warnings");

    // Undo follows the same path: each step taken back shows at once.
    fix.doc.Undo(); // Oy
    Settle();
    EXPECT_EQ(RowOf(panel, 40, 2), -1);
    EXPECT_EQ(fix.status->problemsText(), "1 error, 2 warnings");
    fix.doc.Undo(); // the troll
    fix.doc.Undo(); // the rock
    fix.doc.Undo(); // Oz
    Settle();
    ASSERT_EQ(panel.problems().size(), 1u);
    EXPECT_EQ(panel.problems()[0].kind, ProblemKind::MissingHeart);
    EXPECT_EQ(fix.status->problemsText(), "1 error");
    fix.doc.Redo();
    Settle();
    EXPECT_GE(RowOf(panel, 20, 30), 0);

    // A new level replaces everything the list showed.
    fix.doc.NewLevel(20);
    Settle();
    EXPECT_EQ(RowOf(panel, 20, 30), -1);
    EXPECT_EQ(panel.problems().size(), 1u);
}

// A starting gold that is no number, as Level Options keeps it, is an error where the user can mend it.
TEST_F(ProblemsPanelTest, ListsStartingGoldThatIsNoNumberAsAnError) {
    LevelSettings settings = fix.level().settings;
    settings.StartingGold[0] = Gold::FromText("abc");
    ASSERT_TRUE(fix.doc.ChangeSettings(settings));
    Settle();
    ASSERT_EQ(panel.problems().size(), 2u);
    EXPECT_EQ(panel.problems()[1].kind, ProblemKind::GoldNotANumber);
    EXPECT_EQ(Shown(panel, 1, 0), "Error");
    EXPECT_EQ(Shown(panel, 1, 2),
              "Player 1's starting gold \"abc\" is not a whole number of 0 or more (Level Options)");
    EXPECT_EQ(fix.status->problemsText(), "2 errors");

    fix.doc.Undo();
    Settle();
    ASSERT_EQ(panel.problems().size(), 1u);
    EXPECT_EQ(panel.problems()[0].kind, ProblemKind::MissingHeart);
}

// A step of the level's setup is checked like any other: a forbidden treasury none of which is painted.
TEST_F(ProblemsPanelTest, FollowsSetupSteps) {
    KeeperSetup keeper = fix.level().setup.keeper(1);
    keeper.setAvailability({ContentKind::Room, "Treasury"}, Availability::NotAvailable);
    ASSERT_TRUE(fix.doc.Replace(KeeperSetupPart{1}, keeper, "No Treasury"));
    EXPECT_TRUE(panel.pending());
    Settle();
    ASSERT_EQ(panel.problems().size(), 2u);
    EXPECT_EQ(panel.problems()[1].kind, ProblemKind::RoomNeverBuilt);
    EXPECT_EQ(Shown(panel, 1, 0), "Warning");
    EXPECT_EQ(fix.status->problemsText(), "1 error, 1 warning");

    fix.doc.Undo();
    Settle();
    ASSERT_EQ(panel.problems().size(), 1u);
    EXPECT_EQ(panel.problems()[0].kind, ProblemKind::MissingHeart);
}

// Action points and parties are checked after their steps too: a party's action point deleted from the map
// leaves the party pointing at nothing until undo brings it back.
TEST_F(ProblemsPanelTest, FollowsActionPointAndPartySteps) {
    // The row of the first problem of a kind; -1 when none is listed.
    const auto rowOf = [this](ProblemKind kind) {
        const std::vector<Problem>& list = panel.problems();
        for (size_t row = 0; row < list.size(); ++row)
            if (list[row].kind == kind)
                return static_cast<int>(row);
        return -1;
    };
    const std::optional<int> point = MakeActionPoint(fix.doc, {4, 4}, {6, 6});
    ASSERT_TRUE(point.has_value());
    HeroParty party;
    party.name = "Raiders";
    party.actionPoint = *point;
    ASSERT_TRUE(fix.doc.Replace(HeroPartyPart{1}, party, "Add Party 1"));
    EXPECT_TRUE(panel.pending());
    Settle();
    ASSERT_GE(rowOf(ProblemKind::PartyEmpty), 0);
    EXPECT_EQ(panel.problems()[static_cast<size_t>(rowOf(ProblemKind::PartyEmpty))].cell,
              (CellPosition{4, 4}));
    EXPECT_EQ(rowOf(ProblemKind::PartyStartMissing), -1);

    ASSERT_TRUE(RemoveActionPoint(fix.doc, *point));
    Settle();
    ASSERT_GE(rowOf(ProblemKind::PartyStartMissing), 0);
    EXPECT_EQ(Shown(panel, rowOf(ProblemKind::PartyStartMissing), 0), "Error");
    fix.doc.Undo();
    Settle();
    EXPECT_EQ(rowOf(ProblemKind::PartyStartMissing), -1);
    EXPECT_GE(rowOf(ProblemKind::PartyEmpty), 0);
}

// The row the user stands on stays current when an edit elsewhere changes the list.
TEST_F(ProblemsPanelTest, CurrentRowStaysOnItsProblem) {
    fix.SetCode(30, 30, "Oz");
    Settle();
    const int row = RowOf(panel, 30, 30);
    ASSERT_GE(row, 0);
    panel.list()->setCurrentIndex(panel.list()->model()->index(row, 0));
    fix.SetCode(1, 1, "Oq"); // listed before it, row by row
    Settle();
    const int moved = RowOf(panel, 30, 30);
    EXPECT_EQ(moved, row + 1);
    EXPECT_EQ(panel.list()->currentIndex().row(), moved);
}

TEST_F(ProblemsPanelTest, DoubleClickBringsTheCellIntoTheMiddleAndInspectsIt) {
    // Different unknown codes, so each cell is a problem of its own.
    struct Case {
        const char* name;
        int x, y;
        std::string code;
    };
    const std::vector<Case> cases{{"middle", 25, 22, "Oz"},
                                  {"top left corner", 0, 0, "Oq"},
                                  {"bottom right corner", 50, 50, "Or"},
                                  {"left edge, low", 1, 44, "Os"},
                                  {"top edge, right", 47, 2, "Ot"}};
    for (const Case& c : cases)
        fix.SetCode(c.x, c.y, c.code);
    Settle();
    fix.view->ZoomTo(9); // cells large enough that the level is several views wide
    fix.host->show();
    panel.setGeometry(0, 0, 600, 300);
    panel.show();
    panel.raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fix.host.get()));
    QTreeView* list = panel.list();

    const ViewState& v = fix.view->state();
    const double width = fix.view->ScaleWidth(), height = fix.view->ScaleHeight();
    const double levelWidth = 51.0 * v.CellWidth, levelHeight = 51.0 * v.CellHeight;
    for (const Case& c : cases) {
        const int row = RowOf(panel, c.x, c.y);
        ASSERT_GE(row, 0) << c.name;
        fix.view->ScrollTo(10, 10); // somewhere else first
        fix.inspector->Inspect(0);
        const QRect rect = list->visualRect(list->model()->index(row, 2));
        ASSERT_TRUE(list->viewport()->rect().contains(rect.center())) << c.name;
        DoubleClick(list, rect.center());

        EXPECT_EQ(fix.inspector->inspectedCell(), fix.level().grid.IndexOf(c.x, c.y)) << c.name;
        // The whole cell is in view ...
        const double left = c.x * v.CellWidth - v.XPrice, top = c.y * v.CellHeight - v.YPrice;
        EXPECT_GE(left, 0) << c.name;
        EXPECT_GE(top, 0) << c.name;
        EXPECT_LE(left + v.CellWidth, width) << c.name;
        EXPECT_LE(top + v.CellHeight, height) << c.name;
        // ... in the middle, within a cell, unless the view stands at the level's edge on that side.
        const double offX = left + v.CellWidth / 2.0 - width / 2,
                     offY = top + v.CellHeight / 2.0 - height / 2;
        const bool atLeft = v.XPrice <= 0, atTop = v.YPrice <= 0;
        const bool atRight = levelWidth - v.XPrice <= width + v.CellWidth + 1;
        const bool atBottom = levelHeight - v.YPrice <= height + v.CellHeight + 1;
        if (!(offX < 0 ? atLeft : atRight)) {
            EXPECT_LE(std::abs(offX), v.CellWidth + 1) << c.name;
        }
        if (!(offY < 0 ? atTop : atBottom)) {
            EXPECT_LE(std::abs(offY), v.CellHeight + 1) << c.name;
        }
        if (c.x == 25) {
            EXPECT_LE(std::abs(offX), v.CellWidth + 1) << "the middle cell is centred, not at an edge";
        }
        if (c.x == 0) {
            EXPECT_TRUE(atLeft && atTop) << c.name;
        }
        if (c.x == 50) {
            EXPECT_TRUE(atRight && atBottom) << c.name;
        }
    }

    // A problem of the whole level has no cell: nothing moves.
    const int heartRow = 0;
    ASSERT_FALSE(panel.problems()[heartRow].cell);
    fix.view->ScrollTo(10, 10);
    fix.inspector->Inspect(7);
    const ViewState before = fix.view->state();
    DoubleClick(list, list->visualRect(list->model()->index(heartRow, 2)).center());
    EXPECT_EQ(fix.view->state(), before);
    EXPECT_EQ(fix.inspector->inspectedCell(), 7);

    // Enter on the current row goes there too.
    const int row = RowOf(panel, 25, 22);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(fix.inspector->inspectedCell(), fix.level().grid.IndexOf(25, 22));
}

TEST_F(ProblemsPanelTest, RulesComeFromTheProgramFolder) {
    // The fixture's program folder has no rules file: the built-in rules allow four things a cell.
    fix.SetCode(10, 10, "Ox"); // a block the rules do not name: floor by default
    for (int i = 0; i < 2; ++i)
        AddCreature(10, 10, "Imp");
    Settle();
    EXPECT_EQ(RowOf(panel, 10, 10), -1);
    EXPECT_TRUE(panel.ruleNotes()->isHidden());

    QFile rules(fix.folder.filePath(QStringLiteral("playability.dat")));
    ASSERT_TRUE(rules.open(QIODevice::WriteOnly));
    rules.write("stack 1\nwalls 3\n");
    rules.close();
    fix.core->Start();
    const int row = RowOf(panel, 10, 10);
    ASSERT_GE(row, 0);
    EXPECT_EQ(panel.problems()[static_cast<size_t>(row)].kind, ProblemKind::ThingsStacked);
    EXPECT_FALSE(panel.ruleNotes()->isHidden());
    EXPECT_TRUE(panel.ruleNotes()->text().startsWith("playability.dat: line 2: "))
        << panel.ruleNotes()->text().toStdString();
}

TEST(ProblemsCount, ErrorsAndWarningsApart) {
    const std::vector<std::pair<ProblemCounts, QString>> cases{
        {{0, 0}, "No problems"}, {{1, 0}, "1 error"},      {{0, 1}, "1 warning"},
        {{2, 0}, "2 errors"},    {{0, 12}, "12 warnings"}, {{1, 3}, "1 error, 3 warnings"}};
    for (const auto& [counts, text] : cases)
        EXPECT_EQ(ProblemsPanel::CountText(counts), text) << text.toStdString();
}

// The whole main window: the dock is hidden at start, View > Problems and F2 show and hide it, and the
// status line carries the count from the start.
TEST(ProblemsDock, HiddenUntilF2) {
    test::TestFolder folder;
    RecordingPlatform platform{folder.path()};
    Application app(platform);
    Head& head = app.head();
    head.StartAll();
    ASSERT_TRUE(head.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&head));

    ASSERT_NE(head.problemsDock, nullptr);
    EXPECT_EQ(head.problemsDock->widget(), &head.core().problems());
    EXPECT_FALSE(head.problemsDock->isVisible());
    EXPECT_EQ(head.mnuProblems->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_FALSE(head.mnuProblems->isChecked());
    QMenu* viewMenu = nullptr;
    for (QAction* menu : head.menuBar()->actions())
        if (menu->text() == "&View")
            viewMenu = menu->menu();
    ASSERT_NE(viewMenu, nullptr);
    EXPECT_TRUE(viewMenu->actions().contains(head.mnuProblems));
    EXPECT_EQ(head.statusLine().problemsText(), "1 error"); // a new level without its heart

    QTest::keyClick(&head, Qt::Key_F2);
    EXPECT_TRUE(head.problemsDock->isVisible());
    EXPECT_TRUE(head.mnuProblems->isChecked());
    EXPECT_TRUE(head.core().problems().list()->isVisible());
    EXPECT_EQ(head.core().problems().list()->model()->rowCount(), 1);
    QTest::keyClick(&head, Qt::Key_F2);
    EXPECT_FALSE(head.problemsDock->isVisible());
    head.mnuProblems->trigger();
    EXPECT_TRUE(head.problemsDock->isVisible());
}
