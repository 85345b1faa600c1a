/*
 * Drives the add-item dialog the way a user would, through a recording platform that plays a
 * queued script while the dialog is modal. The fixture fills the dialog's lists from the shipped
 * content and adds three creature names. Each test then opens the same window one or more times
 * through run, clicks tabs, rows and the Add button, and checks the recorded choice and whether
 * the window closed. Because the window is reused across sessions, the tests also pin down what
 * carries over from one opening to the next: the page, the picks, the recorded choice and the
 * hint.
 */
#include "content/ItemAdd.h"
#include "support/Controls.h"
#include "support/RecordingPlatform.h"
#include "support/ShippedContent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace qm;

namespace {

// Collects every entry's text in list order, so a whole drop-down can be compared in one
// expectation.
QStringList Entries(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// The dialog and its platform live for one test, so several run calls in a test see the same
// window and its state.
class ItemAddTest : public ::testing::Test {
  protected:
    // The lists are filled before the names are added, and the creature list holds only these
    // three, so row 0 is Imp, row 1 Goblin and row 2 Warlock; the tests rely on those rows.
    void SetUp() override {
        window.FillLists(test::ShippedContent());
        for (const char* name : {"Imp", "Goblin", "Warlock"})
            window.AddCreatureName(name);
    }
    // The queued script ignores the dialog it is handed and works on the fixture's window; the
    // value returned is the dialog's result, Accepted or Rejected.
    int run(const std::function<void()>& script) {
        platform.dialogScripts.push_back([script](QDialog&) { script(); });
        return platform.runModal(window);
    }
    // Tab buttons are numbered as the pages: 0 creatures, 1 doors, 2 traps, 3 magic.
    void clickTab(int i) { QTest::mouseClick(window.SelectMode(i), Qt::LeftButton); }
    // Clicks at the centre of the row's rectangle on the viewport, so the selection goes through
    // the list's own mouse handling as a real click would.
    void clickCreature(int row) {
        QTest::mouseClick(CreatureList(window)->viewport(), Qt::LeftButton, {},
                          CreatureList(window)->visualItemRect(CreatureList(window)->item(row)).center());
    }
    // Picks an entry of a drop-down the way a user does: typing its first letters.
    static void pick(QComboBox* combo, const QString& text) {
        // The drop-downs are not editable, so typed letters only select an existing entry; the
        // check fails the test when the letters select a different entry than the one named.
        QTest::keyClicks(combo, text);
        EXPECT_EQ(combo->currentText(), text);
    }
    void add() { QTest::mouseClick(AddButton(window), Qt::LeftButton); }

    // A tab counts as selected only when it both fills its background and has this reddish colour
    // as its window colour.
    bool tabOpaque(int i) const {
        return window.SelectMode(i)->autoFillBackground() &&
               window.SelectMode(i)->palette().color(QPalette::Window) == QColor(255, 128, 128);
    }

    // The platform is declared before the window, so it is built first and destroyed after the
    // dialog it runs.
    RecordingPlatform platform;
    ItemAdd window;
};

} // namespace

TEST_F(ItemAddTest, StartUpLists) {
    EXPECT_EQ(window.windowTitle(), "Add Item...");
    // An equal minimum and maximum size means the window cannot be resized.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    // The three owner drop-downs share the same six entries and all start on Player1.
    const QStringList owners{"Player1", "Player2", "Player3", "Player4", "Hero", "Neutral"};
    for (QComboBox* combo : {CreatureOwner(window), DoorOwner(window), TrapOwner(window)}) {
        EXPECT_EQ(Entries(combo), owners);
        EXPECT_EQ(combo->currentText(), "Player1");
    }
    EXPECT_EQ(Entries(CreatureLevel(window)),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // The level starts on 2, not on the first entry.
    EXPECT_EQ(CreatureLevel(window)->currentText(), "2");
    // The lists come from the content table; a user sees these entries in this order.
    EXPECT_EQ(Entries(DoorType(window)),
              QStringList({"Wooden Door", "Steel Door", "Braced Door", "Magic Door", "Secret Door",
                           "Wood Barricade", "Stone Barricade", "Grated Door"}));
    EXPECT_EQ(DoorType(window)->currentText(), "Wooden Door");
    EXPECT_EQ(Entries(TrapType(window)),
              QStringList({"Gas", "Boulder", "Sentry", "Alarm", "Fireburst", "Lightning", "Freeze", "Fear",
                           "Trigger", "Spike", "Guard Post", "Big Sentry"}));
    EXPECT_EQ(TrapType(window)->currentText(), "Gas");
    EXPECT_EQ(Entries(MagicItemList(window)),
              QStringList({"Raise Level", "Reveal Map", "Build Walls", "Destroy Walls", "Influx Cash",
                           "Influx Mana", "Stun Imps", "Magic Drones", "Make Happy", "Make Sad", "Assasinate",
                           "Restore Health", "Secret Level"}));
    EXPECT_EQ(MagicItemList(window)->currentText(), "Raise Level");
    // No drop-down takes free text, so every value a choice can carry comes from its list.
    for (QComboBox* combo : window.findChildren<QComboBox*>())
        EXPECT_FALSE(combo->isEditable());
    // Creatures start with no current row, so Add on the creature page needs a click first.
    EXPECT_EQ(CreatureList(window)->count(), 3);
    EXPECT_EQ(CreatureList(window)->currentItem(), nullptr);

    // Filling a second time must replace the entries, not append them.
    window.FillLists(test::ShippedContent());
    EXPECT_EQ(CreatureOwner(window)->count(), 6) << "filling again does not double the lists";
    EXPECT_EQ(CreatureList(window)->count(), 3) << "creatures come from the catalogue only";
}

TEST_F(ItemAddTest, PagesAndTabs) {
    const QStringList tabs{"Creature's", "Door's", "Trap's", "Magic"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(window.SelectMode(i)->text(), tabs[i]);
        EXPECT_TRUE(window.SelectMode(i)->font().bold());
        // isHidden is used here because, outside a session, the window is not shown and isVisible
        // would be false for every page.
        EXPECT_EQ(ItemPage(window, i)->isHidden(), i != 0) << i;
        EXPECT_EQ(tabOpaque(i), i == 0) << i;
    }
    EXPECT_EQ(window.GabbleTitle->text(), "Add Creature...");
    EXPECT_EQ(DoorTitle(window)->text(), "Add Door...");
    EXPECT_EQ(TrapTitle(window)->text(), "Add Trap...");
    EXPECT_EQ(MagicTitle(window)->text(), "Magical Items...");
    EXPECT_EQ(DoorLocked(window)->text(), "Locked");
    EXPECT_EQ(AddButton(window)->text(), "Add");

    // Inside a session the window is shown, so visibility can be checked directly.
    run([&] {
        clickTab(2);
        EXPECT_EQ(window.currentPage(), 2);
        EXPECT_TRUE(ItemPage(window, 2)->isVisible());
        EXPECT_FALSE(ItemPage(window, 0)->isVisible());
        EXPECT_TRUE(tabOpaque(2));
        EXPECT_FALSE(tabOpaque(0));
        clickTab(0);
        EXPECT_TRUE(ItemPage(window, 0)->isVisible());
        EXPECT_FALSE(ItemPage(window, 2)->isVisible());
        EXPECT_TRUE(tabOpaque(0));
        // Leaving a tab turns its background fill off, not just its colour.
        EXPECT_FALSE(window.SelectMode(2)->autoFillBackground()) << "the trap tab is transparent again";
        // Space on a tab button switches the page as a click does.
        QTest::keyClick(window.SelectMode(3), Qt::Key_Space);
        EXPECT_EQ(window.currentPage(), 3);
    });
}

TEST_F(ItemAddTest, FirstCreatureOfPlayerOneAtLevelTwo) {
    // Only a row is clicked, so the owner and level are the starting values: Player1 and 2.
    EXPECT_EQ(run([&] {
                  clickCreature(0);
                  add();
              }),
              QDialog::Accepted);
    EXPECT_EQ(window.choice().RefName, "Imp");
    // The owner entry Player1 is recorded as PlayerId::Keeper1.
    EXPECT_EQ(window.choice().RefOwner, PlayerId::Keeper1);
    EXPECT_EQ(window.choice().RefLevel, 2);
    EXPECT_FALSE(window.choice().RefLocked);
    EXPECT_EQ(window.choice().RefKind, Creature);
    // An accepted Add closes the window.
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ItemAddTest, CreatureWithNothingChosenIsRefusedAndTheWindowStaysOpen) {
    // A nameless creature would be written as a line the reader cannot tell from a shifted one.
    const int result = run([&] {
        // The level and owner picked before the refusal must survive it: the final choice is
        // Goblin, Neutral, level 7.
        pick(CreatureLevel(window), "7");
        pick(CreatureOwner(window), "Neutral");
        add();
        EXPECT_TRUE(window.isVisible()) << "the window stays open";
        EXPECT_EQ(window.Hint->text(), "Choose a creature to add");
        // An empty kind means no choice has been recorded yet.
        EXPECT_EQ(window.choice().RefKind, std::nullopt) << "nothing was chosen";
        EXPECT_EQ(window.focusWidget(), CreatureList(window)) << "the list is where to choose";

        clickCreature(1);
        EXPECT_EQ(window.Hint->text(), "") << "choosing answers the hint";
        CreatureList(window)->clearSelection(); // a current row that is not selected is no choice either
        add();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.Hint->text(), "Choose a creature to add");
        // Switching pages clears a hint left by the creature page.
        clickTab(1);
        EXPECT_EQ(window.Hint->text(), "") << "another page has its own choices";
        clickTab(0);
        clickCreature(1);
        add();
    });
    // The third Add, after a fresh click on Goblin, is the one that closes the window.
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(window.choice().RefName, "Goblin");
    EXPECT_EQ(window.choice().RefOwner, PlayerId::Neutral);
    EXPECT_EQ(window.choice().RefLevel, 7);

    // Escape after a refusal adds nothing, and the next opening starts without the old hint.
    CreatureList(window)->clearSelection();
    // Add is refused again because the selection was cleared; Escape then ends the session without
    // a choice.
    EXPECT_EQ(run([&] {
                  add();
                  QTest::keyClick(CreatureList(window), Qt::Key_Escape);
              }),
              QDialog::Rejected);
    // A new session starts without the hint left by the refused Add.
    run([&] {
        EXPECT_EQ(window.Hint->text(), "");
        QTest::keyClick(CreatureList(window), Qt::Key_Escape);
    });
    // A cancelled session leaves the last accepted choice in place.
    EXPECT_EQ(window.choice().RefName, "Goblin");
}

TEST_F(ItemAddTest, EachPageRecordsItsOwnChoice) {
    run([&] {
        clickCreature(2);
        pick(CreatureLevel(window), "5");
        add();
    });
    // Warlock was added at level 5; later pages keep this level.
    EXPECT_EQ(window.choice().RefLevel, 5);

    run([&] {
        clickTab(1);
        pick(DoorType(window), "Steel Door");
        pick(DoorOwner(window), "Hero");
        // Space on the check box toggles Locked, so the door is recorded as locked.
        QTest::keyClick(DoorLocked(window), Qt::Key_Space);
        add();
    });
    EXPECT_EQ(window.choice().RefName, "Steel Door");
    // The owner entry Hero is recorded as PlayerId::Heroes.
    EXPECT_EQ(window.choice().RefOwner, PlayerId::Heroes);
    EXPECT_TRUE(window.choice().RefLocked);
    EXPECT_EQ(window.choice().RefKind, Door);
    EXPECT_EQ(window.choice().RefLevel, 5) << "the level of the last creature stays";

    run([&] {
        clickTab(2);
        pick(TrapType(window), "Big Sentry");
        pick(TrapOwner(window), "Neutral");
        add();
    });
    EXPECT_EQ(window.choice().RefName, "Big Sentry");
    EXPECT_EQ(window.choice().RefOwner, PlayerId::Neutral);
    // The Locked box is still checked from the door page, yet a trap is recorded unlocked.
    EXPECT_FALSE(window.choice().RefLocked) << "only doors are locked, even with the box still checked";
    EXPECT_EQ(window.choice().RefKind, Trap);

    run([&] {
        clickTab(3);
        pick(MagicItemList(window), "Destroy Walls");
        add();
    });
    EXPECT_EQ(window.choice().RefName, "Destroy Walls");
    // A magic item carries no owner.
    EXPECT_TRUE(window.choice().RefOwner.IsNobody());
    EXPECT_EQ(window.choice().RefKind, MagicItem);
    EXPECT_EQ(window.choice().RefLevel, 5);
}

// The next opening shows the page and the picks of the last accepted session.
TEST_F(ItemAddTest, OpensOnTheLastPageAndChoices) {
    run([&] {
        clickTab(1);
        pick(DoorType(window), "Grated Door");
        QTest::keyClick(DoorLocked(window), Qt::Key_Space);
        add();
    });
    run([&] {
        EXPECT_EQ(window.currentPage(), 1);
        EXPECT_TRUE(ItemPage(window, 1)->isVisible());
        EXPECT_EQ(DoorType(window)->currentText(), "Grated Door");
        // The box toggled in the first session is still checked, so Add alone records a locked
        // door.
        EXPECT_TRUE(DoorLocked(window)->isChecked());
        add();
    });
    EXPECT_EQ(window.choice().RefName, "Grated Door");
    EXPECT_TRUE(window.choice().RefLocked);
}

TEST_F(ItemAddTest, EscapeAddsNothingAndKeepsTheWindow) {
    run([&] {
        clickCreature(1);
        add();
    });
    const int result = run([&] {
        clickTab(2);
        // Escape on a drop-down of another page cancels the whole session.
        QTest::keyClick(TrapType(window), Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(window.choice().RefName, "Goblin");
    EXPECT_EQ(window.choice().RefKind, Creature);
    // A cancel neither clears nor refills the lists.
    EXPECT_EQ(TrapType(window)->count(), 12);
    EXPECT_EQ(CreatureList(window)->count(), 3);
    // With no script queued, the recording platform treats the session as closed by its frame.
    EXPECT_EQ(platform.runModal(window), QDialog::Rejected) << "closing by the frame is a cancel too";
}

// Every input must have a label pointing at it as its buddy and a non-empty accessible name.
TEST_F(ItemAddTest, ListsHaveTheirLabelsAsBuddies) {
    for (QWidget* field : std::initializer_list<QWidget*>{
             CreatureList(window), CreatureLevel(window), CreatureOwner(window), DoorType(window),
             DoorOwner(window), TrapType(window), TrapOwner(window), MagicItemList(window)}) {
        bool found = false;
        // Searches all labels of the window, so the label may sit on any page.
        for (const QLabel* label : window.findChildren<QLabel*>())
            found = found || label->buddy() == field;
        EXPECT_TRUE(found) << field->accessibleName().toStdString();
        EXPECT_FALSE(field->accessibleName().isEmpty());
    }
}
