#include "content/ItemAdd.h"
#include "support/RecordingPlatform.h"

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

QStringList Entries(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

class ItemAddTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.FillLists();
        for (const char* name : {"Imp", "Goblin", "Warlock"})
            window.AddCreatureName(name);
    }
    int run(const std::function<void()>& script) {
        platform.dialogScripts.push_back([script](QDialog&) { script(); });
        return platform.runModal(window);
    }
    void clickTab(int i) { QTest::mouseClick(window.SelectMode(i), Qt::LeftButton); }
    void clickCreature(int row) {
        QTest::mouseClick(window.List1->viewport(), Qt::LeftButton, {},
                          window.List1->visualItemRect(window.List1->item(row)).center());
    }
    // Picks an entry of a drop-down the way a user does: typing its first letters.
    static void pick(QComboBox* combo, const QString& text) {
        QTest::keyClicks(combo, text);
        EXPECT_EQ(combo->currentText(), text);
    }
    void add() { QTest::mouseClick(window.Command1, Qt::LeftButton); }

    bool tabOpaque(int i) const {
        return window.SelectMode(i)->autoFillBackground() &&
               window.SelectMode(i)->palette().color(QPalette::Window) == QColor(255, 128, 128);
    }

    RecordingPlatform platform;
    ItemAdd window;
};

} // namespace

TEST_F(ItemAddTest, StartUpLists) {
    EXPECT_EQ(window.windowTitle(), "Add Item...");
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const QStringList owners{"Player1", "Player2", "Player3", "Player4", "Hero", "Neutral"};
    for (QComboBox* combo : {window.Combo2, window.Combo4, window.Combo6}) {
        EXPECT_EQ(Entries(combo), owners);
        EXPECT_EQ(combo->currentText(), "Player1");
    }
    EXPECT_EQ(Entries(window.Combo1), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(window.Combo1->currentText(), "2");
    EXPECT_EQ(Entries(window.Combo3).size(), 8);
    EXPECT_EQ(window.Combo3->currentText(), "Wooden Door");
    EXPECT_EQ(Entries(window.Combo5).size(), 12);
    EXPECT_EQ(window.Combo5->currentText(), "Gas");
    EXPECT_EQ(Entries(window.Combo7).size(), 13);
    EXPECT_EQ(window.Combo7->currentText(), "Raise Level");
    EXPECT_TRUE(Entries(window.Combo7).contains("Assasinate"));
    for (QComboBox* combo : window.findChildren<QComboBox*>())
        EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(window.List1->count(), 3);
    EXPECT_EQ(window.List1->currentItem(), nullptr);

    window.FillLists();
    EXPECT_EQ(window.Combo2->count(), 6) << "filling again does not double the lists";
    EXPECT_EQ(window.List1->count(), 3) << "creatures come from the catalogue only";
}

TEST_F(ItemAddTest, PagesAndTabs) {
    const QStringList tabs{"Creature's", "Door's", "Trap's", "Magic"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(window.SelectMode(i)->text(), tabs[i]);
        EXPECT_TRUE(window.SelectMode(i)->font().bold());
        EXPECT_EQ(window.Picture1(i)->isHidden(), i != 0) << i;
        EXPECT_EQ(tabOpaque(i), i == 0) << i;
    }
    EXPECT_EQ(window.GabbleTitle->text(), "Add Creature...");
    EXPECT_EQ(window.Label1->text(), "Add Door...");
    EXPECT_EQ(window.Label2->text(), "Add Trap...");
    EXPECT_EQ(window.Label3->text(), "Magical Items...");
    EXPECT_EQ(window.Check1->text(), "Locked");
    EXPECT_EQ(window.Command1->text(), "Add");

    run([&] {
        clickTab(2);
        EXPECT_EQ(window.currentPage(), 2);
        EXPECT_TRUE(window.Picture1(2)->isVisible());
        EXPECT_FALSE(window.Picture1(0)->isVisible());
        EXPECT_TRUE(tabOpaque(2));
        EXPECT_FALSE(tabOpaque(0));
        clickTab(0);
        EXPECT_TRUE(window.Picture1(0)->isVisible());
        EXPECT_FALSE(window.Picture1(2)->isVisible());
        EXPECT_TRUE(tabOpaque(0));
        EXPECT_FALSE(window.SelectMode(2)->autoFillBackground()) << "the trap tab is transparent again";
        QTest::keyClick(window.SelectMode(3), Qt::Key_Space);
        EXPECT_EQ(window.currentPage(), 3);
    });
}

TEST_F(ItemAddTest, FirstCreatureOfPlayerOneAtLevelTwo) {
    EXPECT_EQ(run([&] {
                  clickCreature(0);
                  add();
              }),
              QDialog::Accepted);
    EXPECT_EQ(window.choice().RefName, "Imp");
    EXPECT_EQ(window.choice().RefOwner, "Player1");
    EXPECT_EQ(window.choice().RefLevel, 2);
    EXPECT_FALSE(window.choice().RefLocked);
    EXPECT_EQ(window.choice().RefNoNo, "0");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ItemAddTest, CreatureWithNothingChosenIsRefusedAndTheWindowStaysOpen) {
    // A nameless creature would be written as a line the reader cannot tell from a shifted one.
    const int result = run([&] {
        pick(window.Combo1, "7");
        pick(window.Combo2, "Neutral");
        add();
        EXPECT_TRUE(window.isVisible()) << "the window stays open";
        EXPECT_EQ(window.Hint->text(), "Choose a creature to add");
        EXPECT_EQ(window.choice().RefNoNo, "") << "nothing was chosen";
        EXPECT_EQ(window.focusWidget(), window.List1) << "the list is where to choose";

        clickCreature(1);
        EXPECT_EQ(window.Hint->text(), "") << "choosing answers the hint";
        window.List1->clearSelection(); // a current row that is not selected is no choice either
        add();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.Hint->text(), "Choose a creature to add");
        clickTab(1);
        EXPECT_EQ(window.Hint->text(), "") << "another page has its own choices";
        clickTab(0);
        clickCreature(1);
        add();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(window.choice().RefName, "Goblin");
    EXPECT_EQ(window.choice().RefOwner, "Neutral");
    EXPECT_EQ(window.choice().RefLevel, 7);

    // Escape after a refusal adds nothing, and the next opening starts without the old hint.
    window.List1->clearSelection();
    EXPECT_EQ(run([&] {
                  add();
                  QTest::keyClick(window.List1, Qt::Key_Escape);
              }),
              QDialog::Rejected);
    run([&] {
        EXPECT_EQ(window.Hint->text(), "");
        QTest::keyClick(window.List1, Qt::Key_Escape);
    });
    EXPECT_EQ(window.choice().RefName, "Goblin");
}

TEST_F(ItemAddTest, EachPageRecordsItsOwnChoice) {
    run([&] {
        clickCreature(2);
        pick(window.Combo1, "5");
        add();
    });
    EXPECT_EQ(window.choice().RefLevel, 5);

    run([&] {
        clickTab(1);
        pick(window.Combo3, "Steel Door");
        pick(window.Combo4, "Hero");
        QTest::keyClick(window.Check1, Qt::Key_Space);
        add();
    });
    EXPECT_EQ(window.choice().RefName, "Steel Door");
    EXPECT_EQ(window.choice().RefOwner, "Hero");
    EXPECT_TRUE(window.choice().RefLocked);
    EXPECT_EQ(window.choice().RefNoNo, "1");
    EXPECT_EQ(window.choice().RefLevel, 5) << "the level of the last creature stays";

    run([&] {
        clickTab(2);
        pick(window.Combo5, "Big Sentry");
        pick(window.Combo6, "Neutral");
        add();
    });
    EXPECT_EQ(window.choice().RefName, "Big Sentry");
    EXPECT_EQ(window.choice().RefOwner, "Neutral");
    EXPECT_FALSE(window.choice().RefLocked) << "only doors are locked, even with the box still checked";
    EXPECT_EQ(window.choice().RefNoNo, "2");

    run([&] {
        clickTab(3);
        pick(window.Combo7, "Destroy Walls");
        add();
    });
    EXPECT_EQ(window.choice().RefName, "Destroy Walls");
    EXPECT_EQ(window.choice().RefOwner, "");
    EXPECT_EQ(window.choice().RefNoNo, "3");
    EXPECT_EQ(window.choice().RefLevel, 5);
}

TEST_F(ItemAddTest, OpensOnTheLastPageAndChoices) {
    run([&] {
        clickTab(1);
        pick(window.Combo3, "Grated Door");
        QTest::keyClick(window.Check1, Qt::Key_Space);
        add();
    });
    run([&] {
        EXPECT_EQ(window.currentPage(), 1);
        EXPECT_TRUE(window.Picture1(1)->isVisible());
        EXPECT_EQ(window.Combo3->currentText(), "Grated Door");
        EXPECT_TRUE(window.Check1->isChecked());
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
        QTest::keyClick(window.Combo5, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(window.choice().RefName, "Goblin");
    EXPECT_EQ(window.choice().RefNoNo, "0");
    EXPECT_EQ(window.Combo5->count(), 12);
    EXPECT_EQ(window.List1->count(), 3);
    EXPECT_EQ(platform.runModal(window), QDialog::Rejected) << "closing by the frame is a cancel too";
}

TEST_F(ItemAddTest, ListsHaveTheirLabelsAsBuddies) {
    for (QWidget* field :
         std::initializer_list<QWidget*>{window.List1, window.Combo1, window.Combo2, window.Combo3,
                                         window.Combo4, window.Combo5, window.Combo6, window.Combo7}) {
        bool found = false;
        for (const QLabel* label : window.findChildren<QLabel*>())
            found = found || label->buddy() == field;
        EXPECT_TRUE(found) << field->accessibleName().toStdString();
        EXPECT_FALSE(field->accessibleName().isEmpty());
    }
}
