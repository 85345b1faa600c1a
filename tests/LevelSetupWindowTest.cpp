// The Level Setup window: every change one step of the document that undo and redo take back and forth,
// the window showing the level again after each; copying a page to all keepers and resetting as one step;
// the starting gold shared with the level options; the menu that opens it.
#include "content/LevelSetupWindow.h"
#include "app/Application.h"
#include "app/Head.h"
#include "content/Options.h"
#include "document/LevelDocument.h"
#include "document/LevelParts.h"
#include "document/ReplacePartCommand.h"
#include "files/Autosave.h"
#include "model/SetupText.h"
#include "support/Controls.h"
#include "support/RecordingPlatform.h"
#include "support/ShippedContent.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace qm;

namespace {

// One room and one trap used across the tests: cases set their availability through the rooms and
// traps pages and read it back with availabilityOf on these same refs.
const ContentRef Library{ContentKind::Room, "Library"};
const ContentRef Lightning{ContentKind::Trap, "Lightning"};

// Everything the window's controls show, tab by tab, one line per control: two windows on one level show
// the same text. Within a tab the lines are sorted, since showing a page reorders its widgets.
std::string Shown(const LevelSetupWindow& window) {
    // Each tab adds a header line giving its index and whether it is visible, then its control
    // lines. Comparing two results therefore also compares which keeper tabs are shown.
    QStringList shown;
    for (int i = 0; i < window.tabs()->count(); ++i) {
        QStringList lines;
        // findChildren searches all descendants, so controls nested inside group boxes and tables
        // on a page are listed too.
        for (const QWidget* w : window.tabs()->widget(i)->findChildren<QWidget*>()) {
            // Each line is keyed by the control's accessible name. A spin box named "Speed"
            // showing 93 gives "Speed = 93". The spin box's text is used rather than its value, so
            // "Default (600 seconds)" and "600 seconds" count as different even when the number is
            // the same.
            const QString name = w->accessibleName() + QStringLiteral(" = ");
            // A QSpinBox owns an inner QLineEdit. The QLineEdit branch skips any line edit whose
            // parent is a spin box, so a spin value is not listed twice. A check box also records
            // whether it is hidden, which puts the alliance table's visibility into the
            // comparison.
            if (const auto* spin = qobject_cast<const QSpinBox*>(w))
                lines << name + spin->text();
            else if (const auto* check = qobject_cast<const QCheckBox*>(w))
                lines << name + check->text() + QString::number(check->isChecked()) +
                             (check->isHidden() ? " hidden" : "");
            else if (const auto* combo = qobject_cast<const QComboBox*>(w))
                lines << name + combo->currentText();
            else if (const auto* line = qobject_cast<const QLineEdit*>(w);
                     line && !line->parent()->inherits("QAbstractSpinBox"))
                lines << name + line->text();
            else if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
                lines << name + text->toPlainText();
        }
        // Sorting compares only which lines a tab shows, not their order. Two controls with the
        // same name and text still give two lines.
        lines.sort();
        shown << QStringLiteral("tab %1 %2").arg(i).arg(window.tabs()->isTabVisible(i)) << lines;
    }
    // A single string lets EXPECT_EQ print both windows' whole text when they differ.
    return shown.join(QLatin1Char('\n')).toStdString();
}

// Selecting everything first makes the typed text replace the box's contents instead of being
// inserted into them. The tests expect the document step only after Return is pressed.
void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return); // editingFinished
}

// Sends a synthetic focus-out straight to the widget instead of moving real focus, so no active
// window is needed. The information case relies on this to finish its edit, since a plain text
// edit has no Return to end it.
void LeaveFocus(QWidget* widget) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &out);
}

// Each test starts from a 20-size grid with two players, "Minimum imps" stored as 8, and a window
// on the document. Autosave watches the same document, so its edit count follows every step.
class LevelSetupWindowTest : public testing::Test {
  protected:
    // The loop in the first test calls this again for every case. ReplaceLevel swaps in the level
    // on the same document, and the unique_ptr drops the previous window. Each case asserts
    // exactly one step after its change, so it relies on the stack holding none once this
    // finishes.
    void SetUp() override {
        Level level;
        level.grid.MakeGrid(20);
        level.settings.PlayerCount = 2;
        // A stored value is needed so that the back-to-default case has something to remove. That
        // case expects the box to then read "Default (4 imps)".
        level.setup.level.values["Minimum imps"] = 8;
        doc.ReplaceLevel(level);
        window = std::make_unique<LevelSetupWindow>(doc, test::ShippedContent());
    }

    // What a window made afresh on the level shows: what this one must show.
    std::string ShownAfresh() {
        // The fresh window is built from the document alone and then discarded. Matching it shows
        // the long-lived window redrew from the level, not merely from its own widgets.
        const LevelSetupWindow fresh(doc, test::ShippedContent());
        return Shown(fresh);
    }

    // Members are built in declaration order. The platform needs the folder's path and autosave
    // needs the document, so these lines cannot be reordered. The window is declared last and is
    // destroyed first, while the document it watches still exists.
    test::TestFolder folder{false};
    RecordingPlatform platform{folder.path()};
    LevelDocument doc;
    Autosave autosave{doc, platform};
    std::unique_ptr<LevelSetupWindow> window;
};

} // namespace

TEST_F(LevelSetupWindowTest, EachChangeIsOneStepThatUndoAndRedoTakeBackAndForthInTheWindowToo) {
    // made gets both levels, so toggle cases need not know the starting state: they only require
    // that the value changed.
    struct Case {
        const char* name;
        QString text; // the step's name in the history
        std::function<void(LevelSetupWindow&)> change;
        std::function<bool(const Level& before, const Level& after)> made;
    };
    // Fetches player 2's computer-player control by setting name. The static_casts below assume
    // its type: a combo for "AI type", a spin box for "Speed", a check box for "Never attack". The
    // keeper-tabs test checks those types with qobject_cast.
    const auto aiField = [](LevelSetupWindow& w, std::string_view name) { return w.computerField(2, name); };
    const std::vector<Case> cases{
        {"starting gold", "Player 1: Starting Gold", [](LevelSetupWindow& w) { Type(w.goldBox(1), "2500"); },
         [](const Level&, const Level& l) { return l.settings.StartingGold[0].Text() == "2500"; }},
        {"starting mana", "Player 2: Starting Mana",
         [](LevelSetupWindow& w) { w.manaBox(2)->setValue(7777); },
         [](const Level&, const Level& l) { return l.setup.keeper(2).startingMana == 7777; }},
        {"computer player", "Player 2: Computer Player",
         [](LevelSetupWindow& w) { w.computerBox(2)->setChecked(!w.computerBox(2)->isChecked()); },
         [](const Level& b, const Level& l) {
             // Toggling against the current state always makes a change, whatever the setup's
             // default is.
             return l.setup.keeper(2).computer != b.setup.keeper(2).computer;
         }},
        {"AI type", "Player 2: AI type",
         [&](LevelSetupWindow& w) { static_cast<QComboBox*>(aiField(w, "AI type"))->setCurrentIndex(7); },
         [](const Level&, const Level& l) { return l.setup.keeper(2).ai.value("AI type") == 7; }},
        {"a number setting", "Player 2: Speed",
         [&](LevelSetupWindow& w) { static_cast<QSpinBox*>(aiField(w, "Speed"))->setValue(93); },
         [](const Level&, const Level& l) { return l.setup.keeper(2).ai.value("Speed") == 93; }},
        {"a yes/no setting", "Player 2: Never attack",
         [&](LevelSetupWindow& w) {
             auto* box = static_cast<QCheckBox*>(aiField(w, "Never attack"));
             box->setChecked(!box->isChecked());
         },
         [](const Level& b, const Level& l) {
             return l.setup.keeper(2).ai.value("Never attack") != b.setup.keeper(2).ai.value("Never attack");
         }},
        {"the pool", "Player 1: Pool Troll",
         [](LevelSetupWindow& w) { w.poolBox(1, "Troll")->setValue(w.poolBox(1, "Troll")->value() + 6); },
         [](const Level& b, const Level& l) {
             return l.setup.keeper(1).poolCount("Troll") == b.setup.keeper(1).poolCount("Troll") + 6;
         }},
        {"a room forbidden", "Player 2: Library",
         [](LevelSetupWindow& w) {
             // Choosing by label keeps the case independent of the order of the availability
             // choices in the combo.
             QComboBox* box = w.availabilityBox(2, Library);
             box->setCurrentIndex(box->findText("Not available"));
         },
         [](const Level&, const Level& l) {
             return l.setup.keeper(2).availabilityOf(Library) == Availability::NotAvailable;
         }},
        {"a trap from the start", "Player 1: Lightning",
         [](LevelSetupWindow& w) {
             QComboBox* box = w.availabilityBox(1, Lightning);
             box->setCurrentIndex(box->findText("Available from the start"));
         },
         [](const Level&, const Level& l) {
             return l.setup.keeper(1).availabilityOf(Lightning) == Availability::Available;
         }},
        {"an alliance, from the lower half of the table", "Player 2 Allied with Player 1",
         [](LevelSetupWindow& w) { w.allianceBox(PlayerId::Keeper2, PlayerId::Keeper1)->setChecked(true); },
         [](const Level&, const Level& l) { return l.setup.allied(PlayerId::Keeper1, PlayerId::Keeper2); }},
        {"a level value", "Level: Pay day every",
         [](LevelSetupWindow& w) { w.levelValueBox("Pay day every")->setValue(300); },
         [](const Level&, const Level& l) { return l.setup.level.values.at("Pay day every") == 300; }},
        {"a level value stepped up from the default: the game's default", "Level: First pay day after",
         [](LevelSetupWindow& w) {
             // With nothing stored the box shows its default text. One step up stores 600
             // explicitly, so the level changes from absent to 600 even though the game would use
             // 600 either way.
             QSpinBox* box = w.levelValueBox("First pay day after");
             EXPECT_EQ(box->text(), "Default (600 seconds)");
             box->stepBy(1);
             EXPECT_EQ(box->text(), "600 seconds");
         },
         [](const Level&, const Level& l) { return l.setup.level.values.at("First pay day after") == 600; }},
        {"the training room's level", "Level: Highest training room level",
         [](LevelSetupWindow& w) {
             QSpinBox* box = w.levelValueBox("Highest training room level");
             EXPECT_EQ(box->text(), "Default (level 4)");
             box->setValue(6);
             EXPECT_EQ(box->text(), "level 6");
         },
         [](const Level&, const Level& l) {
             return l.setup.level.values.at("Highest training room level") == 6;
         }},
        {"a level value back to the game's default", "Level: Minimum imps",
         [](LevelSetupWindow& w) {
             // Going down to the minimum removes the key (made checks count == 0) instead of
             // storing the minimum. The minimum is the box's "Default" position.
             QSpinBox* box = w.levelValueBox("Minimum imps");
             EXPECT_EQ(box->value(), 8);
             box->setValue(box->minimum());
             EXPECT_EQ(box->text(), "Default (4 imps)");
         },
         [](const Level&, const Level& l) { return l.setup.level.values.count("Minimum imps") == 0; }},
        {"the description", "Level: Description",
         [](LevelSetupWindow& w) { Type(w.descriptionBox(), "Two keeps"); },
         [](const Level&, const Level& l) { return l.setup.level.description == "Two keeps"; }},
        {"the information", "Level: Information",
         [](LevelSetupWindow& w) {
             // setPlainText alone is not expected to make a step; the case counts the step only
             // after the focus leaves.
             w.informationBox()->setPlainText("First line\nSecond line");
             LeaveFocus(w.informationBox());
         },
         [](const Level&, const Level& l) { return l.setup.level.information == "First line\nSecond line"; }},
        {"skirmish", "Level: Skirmish",
         [](LevelSetupWindow& w) { w.skirmishBox()->setChecked(!w.skirmishBox()->isChecked()); },
         [](const Level& b, const Level& l) { return l.setup.level.skirmish != b.setup.level.skirmish; }},
    };
    // For every case: change once, then require exactly one named step, the change itself, the
    // modified mark, one autosave edit, and window text that both changed and matches a fresh
    // window. Undo must then restore the level, the text and the unmodified state, and redo must
    // restore the changed level and text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const Level before = doc.level();
        const std::string shownBefore = Shown(*window);
        // SetUp keeps the same autosave, so its counter carries over from earlier cases; only the
        // increase is checked.
        const int edits = autosave.editsSinceWrite();

        c.change(*window);
        ASSERT_EQ(doc.undoStack().count(), 1);
        EXPECT_EQ(doc.undoStack().undoText(), c.text);
        EXPECT_TRUE(c.made(before, doc.level()));
        EXPECT_TRUE(doc.isModified()) << "the modified mark";
        EXPECT_EQ(autosave.editsSinceWrite(), edits + 1) << "an edit for the autosave";
        const Level after = doc.level();
        const std::string shownAfter = Shown(*window);
        EXPECT_NE(shownAfter, shownBefore);
        EXPECT_EQ(shownAfter, ShownAfresh());

        doc.Undo();
        EXPECT_TRUE(doc.level() == before);
        EXPECT_EQ(Shown(*window), shownBefore) << "the window follows undo";
        // The level set by SetUp is the unmodified state, so undoing the single step clears the
        // mark.
        EXPECT_FALSE(doc.isModified());
        doc.Redo();
        EXPECT_TRUE(doc.level() == after);
        EXPECT_EQ(Shown(*window), shownAfter) << "and redo";
        // Redo refreshes the window's widgets from the level. If those refreshes recorded steps,
        // the count would rise above 1.
        EXPECT_EQ(doc.undoStack().count(), 1) << "showing the level makes no step";
    }
}

TEST_F(LevelSetupWindowTest, TheAllianceTableIsSymmetricAndShowsTheLevelsKeepersAndAnyAlly) {
    // Both boxes stand for the one alliance between keeper 1 and the heroes, entered from either
    // side of the table.
    QCheckBox* oneWithHeroes = window->allianceBox(PlayerId::Keeper1, PlayerId::Heroes);
    QCheckBox* heroesWithOne = window->allianceBox(PlayerId::Heroes, PlayerId::Keeper1);
    const bool was = oneWithHeroes->isChecked();
    heroesWithOne->setChecked(!was);
    EXPECT_EQ(oneWithHeroes->isChecked(), !was) << "the mirrored box follows";
    EXPECT_EQ(doc.level().setup.allied(PlayerId::Heroes, PlayerId::Keeper1), !was);
    // The diagonal of the table has no box.
    EXPECT_EQ(window->allianceBox(PlayerId::Keeper1, PlayerId::Keeper1), nullptr) << "no box with oneself";

    // Two players: keepers 3 and 4 are not in the table, until one of them has an ally (which the problems
    // list reports, and which can then be taken back here).
    const auto inTable = [&](PlayerId a, PlayerId b) { return !window->allianceBox(a, b)->isHidden(); };
    // Keepers 1 and 2 and the other sides are shown; keepers 3 and 4 are outside the level's two
    // players.
    EXPECT_TRUE(inTable(PlayerId::Keeper2, PlayerId::Neutral));
    EXPECT_FALSE(inTable(PlayerId::Keeper3, PlayerId::Keeper1));
    EXPECT_FALSE(inTable(PlayerId::Keeper4, PlayerId::Heroes));
    std::set<Alliance> alliances = doc.level().setup.alliances;
    // The alliance is added through the document rather than the window, the way a loaded level
    // could carry it. The window must still bring keeper 3's row into the table.
    alliances.insert(*AllianceOf(PlayerId::Keeper3, PlayerId::Keeper1));
    doc.Replace(AlliancesPart(), alliances, "Alliances");
    EXPECT_TRUE(inTable(PlayerId::Keeper3, PlayerId::Keeper1));
    EXPECT_TRUE(window->allianceBox(PlayerId::Keeper1, PlayerId::Keeper3)->isChecked());
    // A box shows only when both of its players are in the table. Keeper 4 still has no ally, so
    // its pairing with keeper 3 stays hidden.
    EXPECT_FALSE(inTable(PlayerId::Keeper4, PlayerId::Keeper3));
    window->allianceBox(PlayerId::Keeper1, PlayerId::Keeper3)->setChecked(false);
    EXPECT_FALSE(doc.level().setup.allied(PlayerId::Keeper1, PlayerId::Keeper3));
    // Unchecking leaves keeper 3 with no ally, so its row drops out of the table again.
    EXPECT_FALSE(inTable(PlayerId::Keeper3, PlayerId::Keeper1));
}

TEST_F(LevelSetupWindowTest, KeeperTabsFollowThePlayerCountAndTheComputerSettingsTheComputerCheck) {
    const auto visibleTabs = [&] {
        std::vector<bool> visible;
        // The first SetupKeepers tabs are the keeper pages, one for each player in order.
        for (int i = 0; i < SetupKeepers; ++i)
            visible.push_back(window->tabs()->isTabVisible(i));
        return visible;
    };
    EXPECT_EQ(visibleTabs(), (std::vector<bool>{true, true, false, false}));
    LevelSettings settings = doc.level().settings;
    settings.PlayerCount = 4;
    // A settings change made outside the window shows or hides the tabs, and undoing it hides them
    // again.
    doc.ChangeSettings(settings);
    EXPECT_EQ(visibleTabs(), (std::vector<bool>{true, true, true, true}));
    doc.Undo();
    EXPECT_EQ(visibleTabs(), (std::vector<bool>{true, true, false, false}));

    // The computer player's settings show only for a computer player, the main three first.
    doc.Replace(
        KeeperSetupPart{1},
        [&] {
            // Keeper 1 is made human through a document step, so the window hides the computer
            // group in response to the level, not to a click.
            KeeperSetup k = doc.level().setup.keeper(1);
            k.computer = false;
            return k;
        }(),
        "Human");
    EXPECT_TRUE(window->computerGroup(1)->isHidden());
    window->computerBox(1)->setChecked(true);
    EXPECT_FALSE(window->computerGroup(1)->isHidden());
    // qobject_cast makes a wrong widget type fail the assert instead of being cast blindly.
    const auto* type = qobject_cast<QComboBox*>(window->computerField(1, "AI type"));
    ASSERT_NE(type, nullptr);
    QStringList types;
    for (int i = 0; i < type->count(); ++i)
        types << type->itemText(i);
    EXPECT_EQ(types, (QStringList{"Master keeper", "Conqueror", "Psychotic", "Stalwart", "Greyman", "Idiot",
                                  "Guardian", "Thick skinned", "Paranoid"}));
    const auto* speed = qobject_cast<QSpinBox*>(window->computerField(1, "Speed"));
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->minimum(), 0);
    EXPECT_EQ(speed->maximum(), 100);
    EXPECT_NE(qobject_cast<QCheckBox*>(window->computerField(1, "Keep creatures fed")), nullptr);
    // Every entry of ComputerFields has a control on the page.
    for (const ComputerField& field : ComputerFields())
        EXPECT_NE(window->computerField(1, field.name), nullptr) << field.name;
}

TEST_F(LevelSetupWindowTest, CopyToAllKeepersCopiesOnePageToTheLevelsOtherKeepersInOneStep) {
    LevelSettings settings = doc.level().settings;
    settings.PlayerCount = 3;
    // Three players, so keeper 4 lies outside the level and must be left alone by the copies.
    doc.ChangeSettings(settings);
    window->poolBox(1, "Troll")->setValue(7);
    window->poolBox(1, "Goblin")->setValue(0);
    window->availabilityBox(1, Library)
        ->setCurrentIndex(window->availabilityBox(1, Library)->findText("Not available"));
    // Keeper 3's Temple is changed too, so the rooms copy has a real difference to overwrite.
    window->availabilityBox(3, {ContentKind::Room, "Temple"})->setCurrentIndex(0);
    // MarkSaved makes this the clean state, so after the six undos at the end the document reads
    // as unmodified.
    doc.MarkSaved();
    const Level before = doc.level();
    const int steps = doc.undoStack().count();

    // The copy replaces keepers 2 and 3's pools in one step, leaving their other pages untouched.
    window->copyButton(1, LevelSetupWindow::KeeperPage::Pool)->click();
    EXPECT_EQ(doc.undoStack().count(), steps + 1);
    EXPECT_EQ(doc.undoStack().undoText(), "Copy Player 1's Creature Pool to All Keepers");
    for (int player : {2, 3}) {
        EXPECT_EQ(doc.level().setup.keeper(player).pool, before.setup.keeper(1).pool) << player;
        EXPECT_EQ(doc.level().setup.keeper(player).availability, before.setup.keeper(player).availability)
            << "only the pool page";
        EXPECT_EQ(window->poolBox(player, "Troll")->value(), 7);
    }
    EXPECT_EQ(doc.level().setup.keeper(4).pool, before.setup.keeper(4).pool) << "not a keeper of the level";

    window->copyButton(1, LevelSetupWindow::KeeperPage::Rooms)->click();
    EXPECT_EQ(doc.undoStack().count(), steps + 2);
    for (int player : {2, 3}) {
        for (const ContentEntry& entry : test::ShippedContent().entries())
            if (entry.kind == ContentKind::Room) {
                const ContentRef room{ContentKind::Room, entry.name};
                EXPECT_EQ(doc.level().setup.keeper(player).availabilityOf(room),
                          before.setup.keeper(1).availabilityOf(room))
                    << player << " " << entry.name;
            }
        EXPECT_EQ(doc.level().setup.keeper(player).availabilityOf(Lightning),
                  before.setup.keeper(player).availabilityOf(Lightning))
            << "the traps are another page";
    }

    window->manaBox(1)->setValue(4321);
    window->computerBox(1)->setChecked(true);
    Type(window->goldBox(1), "777");
    window->copyButton(1, LevelSetupWindow::KeeperPage::Keeper)->click();
    // Step count: two copies, then the mana, computer and gold edits make five, and this copy
    // makes six. The keeper page copy also carries starting gold, which lives in the settings,
    // within its one step.
    EXPECT_EQ(doc.undoStack().count(), steps + 6);
    for (int player : {2, 3}) {
        EXPECT_EQ(doc.level().setup.keeper(player).startingMana, 4321);
        EXPECT_TRUE(doc.level().setup.keeper(player).computer);
        EXPECT_EQ(doc.level().settings.StartingGold[static_cast<size_t>(player - 1)].Text(), "777");
        EXPECT_EQ(window->goldBox(player)->text(), "777");
    }

    // Exactly the six steps since the snapshot, so the level matches it again.
    for (int i = 0; i < 6; ++i)
        doc.Undo();
    EXPECT_TRUE(doc.level() == before);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(Shown(*window), ShownAfresh());
}

TEST_F(LevelSetupWindowTest, ResetToDefaultsPutsTheTabShownBackToTheStartingSetupInOneStep) {
    window->manaBox(2)->setValue(1);
    // Adding 9 to the starting pool count guarantees the value differs from the default that the
    // reset must restore.
    window->poolBox(2, "Troll")->setValue(StartingSetup().keeper(2).poolCount("Troll") + 9);
    window->computerBox(2)->setChecked(!StartingSetup().keeper(2).computer);
    window->availabilityBox(2, Library)
        ->setCurrentIndex(window->availabilityBox(2, Library)->findText("Not available"));
    Type(window->goldBox(2), "5");
    window->allianceBox(PlayerId::Keeper1, PlayerId::Keeper2)->setChecked(true);
    window->levelValueBox("Pay day every")->setValue(60);
    const Level changed = doc.level();
    const int steps = doc.undoStack().count();

    // Index 1 is player 2's page, so the reset acts on keeper 2.
    window->tabs()->setCurrentIndex(1);
    window->resetButton()->click();
    EXPECT_EQ(doc.undoStack().count(), steps + 1);
    EXPECT_EQ(doc.undoStack().undoText(), "Reset Player 2 to Defaults");
    EXPECT_EQ(doc.level().setup.keeper(2), StartingSetup().keeper(2));
    // Starting gold is reset from a default-built LevelSettings, not from the setup defaults.
    EXPECT_EQ(doc.level().settings.StartingGold[1], LevelSettings().StartingGold[1]);
    EXPECT_EQ(doc.level().setup.alliances, changed.setup.alliances) << "only the tab shown";
    EXPECT_EQ(window->manaBox(2)->value(), StartingSetup().keeper(2).startingMana);

    // Each of the alliance and level tabs resets only its own part, one step each, making three in
    // total with the keeper reset.
    window->tabs()->setCurrentWidget(window->alliancesTab());
    window->resetButton()->click();
    EXPECT_EQ(doc.level().setup.alliances, StartingSetup().alliances);
    window->tabs()->setCurrentWidget(window->levelTab());
    window->resetButton()->click();
    EXPECT_EQ(doc.level().setup.level, StartingSetup().level);
    EXPECT_EQ(doc.undoStack().count(), steps + 3);

    // Three undos take back the three resets, leaving the edits made before them.
    doc.Undo();
    doc.Undo();
    doc.Undo();
    EXPECT_TRUE(doc.level() == changed);
    EXPECT_EQ(Shown(*window), ShownAfresh());
}

// The starting gold is one value, shown by the setup window and by the level options: a change in either
// shows in the other, one step each.
TEST(LevelSetupInTheEditorTest, TheGoldIsSharedWithLevelOptionsAndTheMenuOpensTheWindow) {
    test::TestFolder folder;
    RecordingPlatform platform{folder.path()};
    Application app(platform);
    Head& head = app.head();
    // StartAll brings up the editor's windows and menus before the menu is used.
    head.StartAll();
    EXPECT_EQ(head.mnuLevelSetup->text(), "Level &Setup...");
    head.mnuLevelSetup->trigger();
    LevelSetupWindow* setup = head.levelSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_FALSE(setup->isModal());
    // The window must fit within 1366 by 768, with a further 60 pixels of height to spare.
    EXPECT_LE(setup->width(), 1366);
    EXPECT_LE(setup->height(), 768 - 60);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred on the primary screen's available area, within 4 pixels of manhattan distance.
    EXPECT_LE((setup->frameGeometry().center() - screen.center()).manhattanLength(), 4) << "in the middle";
    const int steps = head.document().undoStack().count();

    // Typed in the setup window, the gold becomes one document step that the level options also
    // display.
    Type(setup->goldBox(1), "2500");
    EXPECT_EQ(head.level().settings.StartingGold[0].Text(), "2500");
    EXPECT_EQ(head.document().undoStack().count(), steps + 1);
    EXPECT_EQ(GoldBox(app.options(), 1)->text(), "2500") << "the level options show it";
    EXPECT_EQ(head.windowTitle(), "Untitiled* - Quarrymark");

    // The script edits the options dialog that mnuLevelOptions_Click opens, setting keeper 1's
    // gold to 3000 and pressing OK.
    platform.dialogScripts.push_back([](QDialog& d) {
        auto& options = static_cast<Options&>(d);
        GoldBox(options, 1)->setText("3000");
        OkButton(options)->click();
    });
    head.mnuLevelOptions_Click();
    EXPECT_EQ(setup->goldBox(1)->text(), "3000") << "the setup window shows the options' change";
    EXPECT_EQ(head.document().undoStack().count(), steps + 2);
    // The first undo takes back the options' 3000 and leaves 2500. The second takes back the typed
    // value and returns the new level's 10000, which both views show.
    head.mnuUndo->trigger();
    EXPECT_EQ(setup->goldBox(1)->text(), "2500");
    head.mnuUndo->trigger();
    EXPECT_EQ(setup->goldBox(1)->text(), "10000");
    EXPECT_EQ(GoldBox(app.options(), 1)->text(), "10000");

    // The undo and redo keys work while the setup window has the focus.
    setup->manaBox(1)->setValue(1234);
    // The shortcuts are only tested once the setup window is really active, so the key presses
    // reach it rather than the main window.
    setup->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(setup));
    QTest::keyClick(setup, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(head.level().setup.keeper(1).startingMana, StartingSetup().keeper(1).startingMana);
    QTest::keyClick(setup, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(head.level().setup.keeper(1).startingMana, 1234);

    // Triggering the menu again reuses the existing window instead of opening a second one.
    head.mnuLevelSetup->trigger();
    EXPECT_EQ(head.levelSetup(), setup) << "one window, shown again";
}
