// The Script dock: the tree shows every place a chain starts and each node as a sentence with the level's
// names, indented under its condition; adding and editing ask for values in a dialog of lists; every change
// is one step, and the tree follows undo and redo. The main window docks it behind View > Script, and a
// thing's script opens from the inspector.
#include "editing/ScriptPanel.h"
#include "app/Head.h"
#include "document/LevelDocument.h"
#include "document/ScriptEdits.h"
#include "editing/Inspector.h"
#include "editing/ScriptDialogs.h"
#include "model/Owners.h"
#include "model/ScriptCheck.h"
#include "support/EditorFixture.h"
#include "support/EditorOnDisk.h"
#include "support/RecordingPlatform.h"
#include "support/ScriptShape.h"
#include "support/ShippedContent.h"
#include "textmap/TextMap.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace qm;

namespace {

using test::Node;

// Two players, two action points, a party, and on the level's chain:
// timer 1 { win 2, flag 3 { lose 4 } }, reveal 5 (of action point 1).
Level ScriptedLevel() {
    Level level;
    level.grid.MakeGrid(20);
    level.settings.PlayerCount = 2;
    level.story.put(ActionPoint{1, "Gate", {1, 1}, {3, 3}});
    level.story.put(ActionPoint{2, "Vault", {10, 10}, {12, 12}});
    level.story.put(HeroParty{1, "Raiders", 1, {PartyMember{}}});
    ScriptChain chain{ScriptStart::Level, 0, {}};
    ScriptNode timer = Node("timer", 1, {Node("win", 2), Node("flag", 3, {Node("lose", 4)})});
    // Only the timer gets a repeat, shown as "[3 times]". The flag keeps whatever repeat the
    // helper gives it, which the tree shows as "[once]". Actions show no bracket at all.
    timer.repeat = 3;
    chain.nodes.push_back(timer);
    chain.nodes.push_back(Node("reveal action point", 5));
    // Only the level's chain is stored. Even so, the tree lists a start for each of the two
    // players, both action points and the party, each with no nodes under it.
    level.script.chains.push_back(chain);
    return level;
}

// The tree as lines: two blanks of indent per depth, the sentence, and the repeat in brackets.
std::vector<std::string> Lines(QTreeWidget& tree) {
    std::vector<std::string> lines;
    // The iterator walks items depth-first in display order, parents before children, so the lines
    // come out as the tree reads from top to bottom.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        // Depth is the number of ancestors. A start line has none and a top-level node has one, so
        // "Win the game" under the timer gets four blanks.
        std::string line = std::string(static_cast<size_t>(depth) * 2, ' ') + (*it)->text(0).toStdString();
        // Column 1 holds the repeat. It is empty for start lines and actions, so those get no
        // bracket.
        if (!(*it)->text(1).isEmpty())
            line += " [" + (*it)->text(1).toStdString() + "]";
        lines.push_back(line);
    }
    return lines;
}

// The number in a sentence comes from the node's arguments, not its id: node 3 reads "flag 1".
// Here the starts follow the level's chain in the order players, action points, party.
const std::vector<std::string> ScriptedLines{
    "Level",
    "  When timer 1 reaches at least 60 seconds [3 times]",
    "    Win the game",
    "    When flag 1 is at least 1 [once]",
    "      Lose the game",
    "  Reveal action point 1 'Gate'",
    "Player 1",
    "Player 2",
    "Action point 1 'Gate'",
    "Action point 2 'Vault'",
    "Party 1 'Raiders'",
};

using test::Shape;

// The vertical spot on the target line chooses what the drag cases check: before the target, after
// it, or into it.
enum class Edge { Top, Middle, Bottom };

// Where the mouse lets go at the end of a drag: node `from` is dropped on the line of `onto`, near its top or
// bottom edge or in its middle.
void Drop(ScriptPanel& panel, const ScriptSelection& from, const ScriptSelection& onto, Edge edge) {
    // The target is selected first only so that its rectangle can be read from currentItem. The
    // dragged node must be the one selected when DropAt runs, so these two selections cannot swap
    // order.
    QTreeWidget& tree = panel.tree();
    ASSERT_TRUE(panel.Select(onto));
    const QRect rect = tree.visualItemRect(tree.currentItem());
    ASSERT_TRUE(panel.Select(from));
    // One pixel inside the top or bottom edge keeps the point on the target's own row rather than
    // on the neighbouring one.
    const QPoint at(rect.center().x(), edge == Edge::Top      ? rect.top() + 1
                                       : edge == Edge::Bottom ? rect.bottom() - 1
                                                              : rect.center().y());
    panel.DropAt(at);
}

// Dialog fields are found by object name, so these tests depend on the names the dialogs give
// them, such as "repeat", "times" and "action point".
template <class Widget> Widget& Field(QDialog& dialog, const char* name) {
    Widget* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
}

// Picks an entry by its shown text, the id and quoted name the panel uses. If the entry is
// missing, the test fails and the list is left as it was.
void Choose(QDialog& dialog, const char* name, const QString& text) {
    QComboBox& list = Field<QComboBox>(dialog, name);
    const int at = list.findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    list.setCurrentIndex(at);
}

struct ScriptPanelTest : testing::Test {
    // Members are built in declaration order, so the panel already exists when the constructor
    // body replaces the level. The tree fills from that change.
    ScriptPanelTest() {
        std::istringstream in(test::FixtureCatalogue);
        catalogue.LoadColorRefs(in);
        doc.ReplaceLevel(ScriptedLevel());
    }
    // Emitting aboutToShow by hand runs what the panel does just before the menu opens. The
    // actions and their enabled states then match the current selection without anything being
    // shown.
    QMenu& TypeMenu(QPushButton* button) {
        QMenu& menu = *button->menu();
        emit menu.aboutToShow();
        return menu;
    }
    QAction* TypeAction(QPushButton* button, const QString& text) {
        for (QAction* a : TypeMenu(button).actions())
            if (a->text() == text)
                return a;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }

    // Each dialog the panel opens runs the next function pushed onto dialogScripts, so a test
    // pushes one before each call that asks for values. Messages to the user are recorded in
    // messages.
    RecordingPlatform platform;
    Catalogue catalogue;
    LevelDocument doc;
    ScriptPanel panel{doc, test::ShippedContent(), catalogue, platform};
};

TEST_F(ScriptPanelTest, TheTreeShowsEveryStartAndEachNodeAsASentenceUnderItsCondition) {
    EXPECT_EQ(Lines(panel.tree()), ScriptedLines);
}

TEST_F(ScriptPanelTest, AddingAsksForTheValuesFromListsAndTheTreeFollowsUndoAndRedo) {
    ASSERT_TRUE(panel.Select({ScriptStart::Level, 0, 3}));
    platform.dialogScripts.push_back([](QDialog& dialog) {
        // The lists hold what the level has, by name; never a raw id to type.
        QComboBox& points = Field<QComboBox>(dialog, "action point");
        // Two entries for the level's two action points, each written as id and quoted name.
        EXPECT_EQ(points.count(), 2);
        EXPECT_EQ(points.itemText(1), "2 'Vault'");
        Choose(dialog, "action point", "2 'Vault'");
        Choose(dialog, "party", "1 'Raiders'");
        dialog.accept();
    });
    ASSERT_TRUE(panel.AddNode(*FindScriptNodeType("create hero party")));
    std::vector<std::string> added = ScriptedLines;
    // Selecting condition 3 and adding makes the new node its last child, after lose 4. That is
    // why the new line goes in at index 5 with six blanks.
    added.insert(added.begin() + 5, "      Create hero party 'Raiders' at action point 2 'Vault'");
    EXPECT_EQ(Lines(panel.tree()), added);
    // Id 6 is one past the highest id in the script, which is 5.
    EXPECT_EQ(panel.selection(), (ScriptSelection{ScriptStart::Level, 0, 6}))
        << "the new node, with the next id";
    doc.Undo();
    EXPECT_EQ(Lines(panel.tree()), ScriptedLines);
    doc.Redo();
    EXPECT_EQ(Lines(panel.tree()), added);

    // After a selected action, at a chain's start, and nothing when the dialog is cancelled.
    ASSERT_TRUE(panel.Select({ScriptStart::Level, 0, 2}));
    platform.dialogScripts.push_back([](QDialog& dialog) { dialog.accept(); });
    ASSERT_TRUE(panel.AddNode(*FindScriptNodeType("lose")));
    EXPECT_EQ(Lines(panel.tree())[3], "    Lose the game");
    // Player 2 has no chain yet, and adding at its start makes one. The new id is 8, not 1: ids 6
    // and 7 are taken in the level's chain, so ids are counted over the whole script.
    ASSERT_TRUE(panel.Select({ScriptStart::Player, 2, 0}));
    platform.dialogScripts.push_back([](QDialog& dialog) { dialog.accept(); });
    ASSERT_TRUE(panel.AddNode(*FindScriptNodeType("player killed")));
    EXPECT_EQ(doc.level().script.chain(ScriptStart::Player, 2)->nodes.at(0).id, 8);
    platform.dialogScripts.push_back([](QDialog& dialog) { dialog.reject(); });
    // A cancelled dialog makes AddNode return false and pushes no step.
    const int steps = doc.undoStack().count();
    EXPECT_FALSE(panel.AddNode(*FindScriptNodeType("win")));
    EXPECT_EQ(doc.undoStack().count(), steps);
}

TEST_F(ScriptPanelTest, EditingChangesTheValuesAndTheRepeatAsOneStep) {
    ASSERT_TRUE(panel.Select({ScriptStart::Level, 0, 1}));
    platform.dialogScripts.push_back([](QDialog& dialog) {
        EXPECT_EQ(Field<QComboBox>(dialog, "repeat").currentText(), "A number of times");
        EXPECT_EQ(Field<QSpinBox>(dialog, "times").value(), 3);
        Field<QComboBox>(dialog, "repeat").setCurrentIndex(2); // always
        Field<QSpinBox>(dialog, "seconds").setValue(90);
        Choose(dialog, "comparison", "more than");
        dialog.accept();
    });
    ASSERT_TRUE(panel.EditSelected());
    EXPECT_EQ(Lines(panel.tree())[1], "  When timer 1 reaches more than 90 seconds [always]");
    // Editing a condition changes only its values and repeat; its two children stay under it.
    EXPECT_EQ(doc.level().script.chain(ScriptStart::Level, 0)->nodes[0].children.size(), 2u);
    doc.Undo();
    EXPECT_EQ(Lines(panel.tree()), ScriptedLines);

    // Opened and closed with OK, the dialog changes nothing and makes no step.
    platform.dialogScripts.push_back([](QDialog& dialog) { dialog.accept(); });
    EXPECT_FALSE(panel.EditSelected());
}

TEST_F(ScriptPanelTest, RemoveMoveAndDropAreStepsTheTreeFollows) {
    // Node 5 is the second top-level node. Up puts it above the timer and down puts it back, each
    // as its own step.
    ASSERT_TRUE(panel.Select({ScriptStart::Level, 0, 5}));
    panel.up->click();
    EXPECT_EQ(Lines(panel.tree())[1], "  Reveal action point 1 'Gate'");
    EXPECT_EQ(panel.selection(), (ScriptSelection{ScriptStart::Level, 0, 5}))
        << "the moved node stays selected";
    panel.down->click();
    EXPECT_EQ(Lines(panel.tree()), ScriptedLines);
    // A drop onto a condition makes the node its last child.
    ASSERT_TRUE(panel.MoveTo({ScriptStart::Level, 0, 5}, {3, 1}));
    EXPECT_EQ(Lines(panel.tree())[5], "      Reveal action point 1 'Gate'");
    ASSERT_TRUE(panel.Select({ScriptStart::Level, 0, 3}));
    // Removing condition 3 takes its whole subtree with it: lose 4 and the reveal just moved
    // there.
    panel.remove->click();
    EXPECT_EQ(Lines(panel.tree()),
              (std::vector<std::string>{"Level", "  When timer 1 reaches at least 60 seconds [3 times]",
                                        "    Win the game", "Player 1", "Player 2", "Action point 1 'Gate'",
                                        "Action point 2 'Vault'", "Party 1 'Raiders'"}));
    // Up, down, the move and the remove make four steps. Undoing all four gives back a level equal
    // to the one built, not just the same lines.
    EXPECT_EQ(doc.undoStack().count(), 4);
    for (int i = 0; i < 4; ++i)
        doc.Undo();
    EXPECT_EQ(Lines(panel.tree()), ScriptedLines);
    EXPECT_EQ(doc.level(), ScriptedLevel());
}

TEST_F(ScriptPanelTest, DraggingALineMovesItWhereItIsDroppedAsOneStep) {
    // The panel is shown and given a size so that visualItemRect returns real rows to aim the
    // drops at.
    panel.resize(600, 500);
    panel.show();
    QApplication::processEvents();
    // Shape writes the level chain as ids in order, with a dot per depth: the built level reads "1
    // .2 .3 ..4 5".
    const auto shape = [this] { return Shape(doc.level().script.chain(ScriptStart::Level, 0)->nodes); };
    struct DropCase {
        const char* name;
        int from;
        ScriptSelection onto;
        Edge edge;
        std::string after;
    };
    // For example, node 2 dropped near the bottom of node 5 leaves the timer and joins the top
    // level after 5. Dropping it on the chain's start line gives the same result.
    const std::vector<DropCase> cases{
        {"onto a condition: its last child", 5, {ScriptStart::Level, 0, 3}, Edge::Middle, "1 .2 .3 ..4 ..5"},
        {"near an action's top: before it", 4, {ScriptStart::Level, 0, 2}, Edge::Top, "1 .4 .2 .3 5"},
        {"near a line's bottom: after it", 2, {ScriptStart::Level, 0, 5}, Edge::Bottom, "1 .3 ..4 5 2"},
        {"onto an action's middle: beside it", 4, {ScriptStart::Level, 0, 5}, Edge::Middle, "1 .2 .3 5 4"},
        {"onto the chain's start: its end", 2, {ScriptStart::Level, 0, 0}, Edge::Middle, "1 .3 ..4 5 2"},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        Drop(panel, {ScriptStart::Level, 0, c.from}, c.onto, c.edge);
        EXPECT_EQ(shape(), c.after);
        // Each case is one step. After its undo, ReplaceLevel starts the next case from a fresh
        // level and an empty undo stack, which the zero count after the loop relies on.
        EXPECT_EQ(doc.undoStack().count(), 1);
        doc.Undo();
        EXPECT_EQ(Lines(panel.tree()), ScriptedLines) << "the tree follows the undo";
        doc.ReplaceLevel(ScriptedLevel());
    }
    // Onto itself, into its own child, or onto another chain: nothing moves and no step is made.
    Drop(panel, {ScriptStart::Level, 0, 1}, {ScriptStart::Level, 0, 3}, Edge::Middle);
    Drop(panel, {ScriptStart::Level, 0, 5}, {ScriptStart::Party, 1, 0}, Edge::Middle);
    Drop(panel, {ScriptStart::Level, 0, 3}, {ScriptStart::Level, 0, 3}, Edge::Middle);
    EXPECT_EQ(doc.undoStack().count(), 0);
    EXPECT_EQ(doc.level(), ScriptedLevel());
}

TEST_F(ScriptPanelTest, TypesForAnotherKindOfChainAreGreyed) {
    // Condition types meant for other kinds of start stay in the menu but are disabled. Condition
    // types and action types live in separate menus, under addCondition and addAction.
    ASSERT_TRUE(panel.Select({ScriptStart::Level, 0, 0}));
    EXPECT_TRUE(TypeAction(panel.addCondition, "Timer...")->isEnabled());
    EXPECT_FALSE(TypeAction(panel.addCondition, "Party created...")->isEnabled());
    EXPECT_FALSE(TypeAction(panel.addCondition, "Creatures in action point...")->isEnabled());
    for (QAction* a : TypeMenu(panel.addCondition).actions())
        EXPECT_NE(a->text(), "Win...") << "conditions and actions apart";
    ASSERT_TRUE(panel.Select({ScriptStart::Party, 1, 0}));
    EXPECT_TRUE(TypeAction(panel.addCondition, "Party created...")->isEnabled());
    EXPECT_TRUE(TypeAction(panel.addAction, "Win...")->isEnabled());
    ASSERT_TRUE(panel.Select({ScriptStart::ActionPoint, 2, 0}));
    EXPECT_TRUE(TypeAction(panel.addCondition, "Creatures in action point...")->isEnabled());
    EXPECT_FALSE(TypeAction(panel.addCondition, "Creature killed...")->isEnabled());
}

TEST_F(ScriptPanelTest, NamedFlagsAndTimersShowInTheSentences) {
    platform.dialogScripts.push_back([](QDialog& dialog) {
        // Row 0 of each table is flag 1 and timer 1. The blanks around " Countdown " are dropped
        // in the sentence.
        Field<QTableWidget>(dialog, "flags").item(0, 0)->setText("Alarm");
        Field<QTableWidget>(dialog, "timers").item(0, 0)->setText(" Countdown ");
        dialog.accept();
    });
    ASSERT_TRUE(panel.NameFlagsAndTimers());
    EXPECT_EQ(Lines(panel.tree())[1], "  When timer 1 'Countdown' reaches at least 60 seconds [3 times]");
    EXPECT_EQ(Lines(panel.tree())[3], "    When flag 1 'Alarm' is at least 1 [once]");
    EXPECT_EQ(doc.undoStack().count(), 1) << "flags and timers named in one step";
    doc.Undo();
    EXPECT_EQ(Lines(panel.tree()), ScriptedLines);
    // The dialog's lists name them too.
    doc.Redo();
    ASSERT_TRUE(panel.Select({ScriptStart::Level, 0, 3}));
    platform.dialogScripts.push_back([](QDialog& dialog) {
        // The flag list holds all ScriptFlags flags, named or not, and the node's flag shows with
        // its new name.
        EXPECT_EQ(Field<QComboBox>(dialog, "flag").currentText(), "1 'Alarm'");
        EXPECT_EQ(Field<QComboBox>(dialog, "flag").count(), ScriptFlags);
        dialog.reject();
    });
    EXPECT_FALSE(panel.EditSelected());
}

TEST_F(ScriptPanelTest, ThePatternsAskForTheirValuesAndInsertOneStepEach) {
    // With the chain's start selected, the pattern adds two top-level conditions after the reveal.
    // The first is a level-time condition that starts timer 2. The second fires when timer 2
    // reaches the chosen 45 seconds and creates the party at the chosen action point.
    ASSERT_TRUE(panel.Select({ScriptStart::Level, 0, 0}));
    platform.dialogScripts.push_back([](QDialog& dialog) {
        Field<QSpinBox>(dialog, "seconds").setValue(45);
        Choose(dialog, "action point", "2 'Vault'");
        dialog.accept();
    });
    ASSERT_TRUE(panel.InsertHeroInvasion());
    const std::vector<std::string> lines = Lines(panel.tree());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.begin() + 10),
              (std::vector<std::string>{"  When the level has run at least 0 seconds [once]",
                                        "    Start timer 2 at 0 seconds",
                                        "  When timer 2 reaches at least 45 seconds [once]",
                                        "    Create hero party 'Raiders' at action point 2 'Vault'"}));
    platform.dialogScripts.push_back([](QDialog& dialog) { dialog.accept(); });
    ASSERT_TRUE(panel.InsertWinWhenPartyDestroyed());
    platform.dialogScripts.push_back([](QDialog& dialog) {
        Choose(dialog, "player", "Player 2");
        dialog.accept();
    });
    ASSERT_TRUE(panel.InsertRevealWhenEntered());
    // The reveal pattern writes its node into action point 1's chain, and the chosen "Player 2" is
    // stored as the number of Keeper2.
    EXPECT_EQ(doc.level().script.chain(ScriptStart::ActionPoint, 1)->nodes.at(0).arguments.at(0).number,
              static_cast<int>(PlayerId::Keeper2));
    // Three patterns make three steps, even though the invasion alone added four nodes.
    EXPECT_EQ(doc.undoStack().count(), 3);

    // Without parties there is no invasion to make: the user hears why.
    Level bare;
    bare.grid.MakeGrid(20);
    doc.ReplaceLevel(bare);
    EXPECT_FALSE(panel.InsertHeroInvasion());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains("action point"));
}

TEST_F(ScriptPanelTest, TheShippedExampleOpensWithItsScriptAndNoScriptProblem) {
    // The example is read as raw bytes so that its line ends reach the reader unchanged.
    std::ifstream file(QM_SOURCE_DATA_DIR "/examples/Invasion.map", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    TextMapReadResult read = ReadTextMapText(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    doc.ReplaceLevel(read.level);
    const std::vector<std::string> lines = Lines(panel.tree());
    const std::vector<std::string> expected{"Level", "  When the level has run at least 60 seconds [once]",
                                            "    Create hero party 'Raiders' at action point 1 'Hero lair'"};
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), expected);
    // The party's start is found by its text because other start lines come before it. Its
    // condition and action must sit right under it.
    const auto party = std::find(lines.begin(), lines.end(), "Party 1 'Raiders'");
    ASSERT_NE(party, lines.end());
    EXPECT_EQ(*(party + 1), "  When at least 3 of this party's members are killed [once]");
    EXPECT_EQ(*(party + 2), "    Win the game");
    std::vector<Problem> problems;
    // CheckScript must report no problem in the shipped script.
    CheckScript(doc.level(), problems);
    EXPECT_TRUE(problems.empty());
}

TEST(ScriptDock, TheMainWindowDocksItAndOpensAThingsScriptFromTheInspector) {
    // EditorOnDisk starts the whole main window, with the dock hidden. F4 shows the dock, and the
    // second trigger hides it again, so ShowThingScript has to show it itself.
    test::EditorOnDisk disk;
    Head& head = disk.start();
    EXPECT_FALSE(head.scriptDock->isVisible()) << "hidden until asked for";
    EXPECT_EQ(head.mnuScript->shortcut(), QKeySequence(Qt::Key_F4));
    head.mnuScript->trigger();
    EXPECT_TRUE(head.scriptDock->isVisible());
    head.mnuScript->trigger();

    int onBlock = True16;
    const std::string side = "P1";
    ASSERT_TRUE(head.document().AddThing(
        MakeThing(head.level().grid, 4, 5, 1, false, onBlock, ThingOwnerFromSide(side), "Goblin", Creature)));
    // ShowThingScript takes the thing's index in the list, while the chain is keyed by the thing's
    // id, read here through IdAt.
    const ThingId id = head.level().things.IdAt(1);
    head.ShowThingScript(1);
    EXPECT_TRUE(head.scriptDock->isVisible());
    ASSERT_EQ(head.scriptPanel->selection(), (ScriptSelection{ScriptStart::Thing, static_cast<int>(id), 0}));
    EXPECT_EQ(head.scriptPanel->tree().currentItem()->text(0), "Goblin at 4, 5");
    disk.platform.dialogScripts.push_back([](QDialog& dialog) { dialog.accept(); });
    // The goblin had no chain, so adding a node creates the chain with that node first.
    ASSERT_TRUE(head.scriptPanel->AddNode(*FindScriptNodeType("creature killed")));
    const ScriptChain* chain = head.level().script.chain(ScriptStart::Thing, static_cast<int>(id));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->nodes.at(0).type, "creature killed");

    // A trap runs no script: nothing opens for it.
    ASSERT_TRUE(head.document().AddThing(
        MakeThing(head.level().grid, 6, 5, 1, false, onBlock, ThingOwnerFromSide(side), "Boulder", Trap)));
    // The trap sits at index 2. The panel keeps its selection, which is now node 1 of the goblin's
    // chain, the node just added.
    head.ShowThingScript(2);
    EXPECT_EQ(head.scriptPanel->selection(), (ScriptSelection{ScriptStart::Thing, static_cast<int>(id), 1}));
}

} // namespace
