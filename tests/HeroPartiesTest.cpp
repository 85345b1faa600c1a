// The Hero Parties window: parties and their members made, changed and removed, each as one step of the
// history, and the window showing whatever undo and redo leave.
#include "content/HeroParties.h"
#include "document/LevelDocument.h"
#include "document/ReplacePartCommand.h"
#include "document/StoryParts.h"
#include "support/ShippedContent.h"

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

// Window builds a 30-cell level with two action points, 1 "Lair" and 4 "Bridge", through
// doc.Replace, and gives the HeroParties window that document.
struct Window {
    Window() {
        doc.NewLevel(30);
        ActionPoint lair;
        lair.id = 1;
        lair.name = "Lair";
        lair.last = {2, 2};
        // bridge copies every field of lair, including last {2, 2}, and then takes its own id and
        // name.
        ActionPoint bridge = lair;
        bridge.id = 4;
        bridge.name = "Bridge";
        doc.Replace(ActionPointPart{1}, lair, "Set up");
        doc.Replace(ActionPointPart{4}, bridge, "Set up");
        // steps records how many history entries the set-up left.
        steps = doc.undoStack().count();
    }
    // Party dereferences the pointer that party(id) returns, so it is called only for ids the test
    // has made or asserted.
    const HeroParty& Party(int id) const { return *doc.level().story.party(id); }
    // This reads the text of the entry just below the stack's index, which is the step Undo would
    // reverse next.
    QString LastStep() const { return doc.undoStack().text(doc.undoStack().index() - 1); }
    // Picks row `row` of a list box as a person does.
    static void Pick(QComboBox* box, int row) {
        box->setCurrentIndex(row);
        // QComboBox::activated is emitted only for a user's choice, not for setCurrentIndex, so it
        // is emitted here by hand.
        emit box->activated(row);
    }
    static void Enter(QSpinBox* box, int value) {
        box->setValue(value);
        // setValue does not emit editingFinished, and the window is expected to act on that
        // signal.
        emit box->editingFinished();
    }
    // This returns the checkbox at the same position as the flag whose words match in
    // PartyMemberFlags(), or nullptr when no flag has those words.
    QCheckBox* Flag(std::string_view words) const {
        const std::vector<PartyMemberFlag>& flags = PartyMemberFlags();
        for (size_t n = 0; n < flags.size(); ++n)
            if (flags[n].words == words)
                return w.flags()[n];
        return nullptr;
    }

    LevelDocument doc;
    // w is declared after doc, so doc is built before the window that is handed it and is
    // destroyed after it.
    HeroParties w{doc, ShippedContent()};
    int steps = 0;
};

} // namespace

TEST(HeroPartiesTest, APartyIsAddedRenamedPlacedAndRemovedStepByStep) {
    Window t;
    EXPECT_FALSE(t.w.removeParty()->isEnabled());
    t.w.addParty()->click();
    ASSERT_NE(t.doc.level().story.party(1), nullptr);
    EXPECT_EQ(t.Party(1).name, "Party 1");
    EXPECT_EQ(t.LastStep(), "Add Party 1");
    EXPECT_EQ(t.w.currentParty(), 1);
    // The row text is the id, the name and the member count, e.g. " 1  Party 1 (0 members)".
    EXPECT_EQ(t.w.parties()->item(0)->text(), " 1  Party 1 (0 members)");

    t.w.partyName()->setText("Raiders");
    emit t.w.partyName()->editingFinished();
    EXPECT_EQ(t.Party(1).name, "Raiders");
    EXPECT_EQ(t.LastStep(), "Rename Party 1");
    // The party's action point: none, then the level's two.
    ASSERT_EQ(t.w.partyActionPoint()->count(), 3);
    EXPECT_EQ(t.w.partyActionPoint()->itemText(2), "4 Bridge");
    Window::Pick(t.w.partyActionPoint(), 2);
    EXPECT_EQ(t.Party(1).actionPoint, 4);

    // The first Undo reverses the action-point pick, putting the box back on entry 0. The second
    // Undo reverses the rename.
    t.doc.Undo();
    EXPECT_EQ(t.w.partyActionPoint()->currentIndex(), 0);
    t.doc.Undo();
    EXPECT_EQ(t.w.partyName()->text(), "Party 1");
    t.doc.Redo();
    t.doc.Redo();
    EXPECT_EQ(t.w.partyName()->text(), "Raiders");
    EXPECT_EQ(t.w.partyActionPoint()->currentData().toInt(), 4);

    t.w.removeParty()->click();
    EXPECT_TRUE(t.doc.level().story.parties.empty());
    EXPECT_EQ(t.LastStep(), "Remove Party 1");
    EXPECT_EQ(t.w.parties()->count(), 0);
    // With no party left, members cannot be added.
    EXPECT_FALSE(t.w.addMember()->isEnabled());
    t.doc.Undo();
    EXPECT_EQ(t.w.parties()->count(), 1);
    // Undoing the removal brings the party back and the window selects it again.
    EXPECT_EQ(t.w.currentParty(), 1);
    EXPECT_EQ(t.w.partyName()->text(), "Raiders");
}

TEST(HeroPartiesTest, MembersTakeEveryFieldAsAStepAndFollowUndo) {
    Window t;
    t.w.addParty()->click();
    // The creature list holds the content table's heroes only.
    EXPECT_GE(t.w.creature()->findText("Knight"), 0);
    EXPECT_GE(t.w.creature()->findText("Wizard"), 0);
    EXPECT_LT(t.w.creature()->findText("Imp"), 0);

    t.w.addMember()->click();
    t.w.addMember()->click();
    ASSERT_EQ(t.Party(1).members.size(), 2u);
    // The first member leads, the second follows.
    EXPECT_TRUE(t.Party(1).members[0].flags & member_flags::Leader);
    EXPECT_TRUE(t.Party(1).members[1].flags & member_flags::Follower);
    EXPECT_FALSE(t.Party(1).members[1].flags & member_flags::Leader);
    EXPECT_EQ(t.w.currentMember(), 1);
    EXPECT_EQ(t.LastStep(), "Add Member to Party 1");

    const int before = t.doc.undoStack().count();
    Window::Pick(t.w.creature(), t.w.creature()->findText("Wizard"));
    Window::Enter(t.w.level(), 7);
    Window::Enter(t.w.goldHeld(), 1500);
    Window::Enter(t.w.health(), 60);
    Window::Pick(t.w.objective(),
                 t.w.objective()->findData(static_cast<int>(PartyObjective::GoToActionPoint)));
    Window::Pick(t.w.targetActionPoint(), t.w.targetActionPoint()->findData(4));
    Window::Pick(t.w.targetPlayer(), t.w.targetPlayer()->findData(static_cast<int>(PlayerId::Keeper2)));
    t.w.hasPosition()->setChecked(true);
    Window::Enter(t.w.positionX(), 12);
    Window::Enter(t.w.positionY(), 9);
    t.Flag("return to hero lair")->setChecked(true);
    t.Flag("is a mercenary")->setChecked(true);
    // Seven single-field edits, three for the position (box, X, Y) and two flags come to 12 steps.
    EXPECT_EQ(t.doc.undoStack().count(), before + 12); // the position's box and both cells are three

    PartyMember expected;
    expected.creature = "Wizard";
    expected.level = 7;
    expected.goldHeld = 1500;
    expected.healthPercent = 60;
    expected.objective = PartyObjective::GoToActionPoint;
    expected.targetActionPoint = 4;
    expected.targetPlayer = PlayerId::Keeper2;
    expected.position = CellPosition{12, 9};
    // WillFight | Follower are the second member's starting flags, and ReturnToHeroLair is added
    // to them. IsMercenary is kept apart, in moreFlags.
    expected.flags = member_flags::WillFight | member_flags::Follower | member_flags::ReturnToHeroLair;
    expected.moreFlags = member_flags::IsMercenary;
    EXPECT_EQ(t.Party(1).members[1], expected);
    EXPECT_EQ(t.w.members()->item(1)->text(), "2. Wizard, level 7");
    EXPECT_EQ(t.LastStep(), "Change Member of Party 1");

    // Undo, one field at a time, and the window shows each state.
    t.doc.Undo();
    EXPECT_FALSE(t.Flag("is a mercenary")->isChecked());
    EXPECT_TRUE(t.Flag("return to hero lair")->isChecked());
    // Step 12 is already undone. These four undo steps 11 back to 8 (the lair flag, Y, X and the
    // position box), leaving the target player from step 7.
    for (int n = 0; n < 4; ++n)
        t.doc.Undo();
    EXPECT_FALSE(t.w.hasPosition()->isChecked());
    EXPECT_EQ(t.w.targetPlayer()->currentData().toInt(), static_cast<int>(PlayerId::Keeper2));
    // Seven more undo steps 7 back to 1, returning the member to its defaults as added.
    for (int n = 0; n < 7; ++n)
        t.doc.Undo();
    EXPECT_EQ(t.w.creature()->currentText(), "Dwarf");
    EXPECT_EQ(t.w.level()->value(), 1);
    EXPECT_EQ(t.Party(1).members[1],
              (PartyMember{"Dwarf", 1, 0, 100, member_flags::WillFight | member_flags::Follower}));
    // Twelve redoes replay every edit in order.
    for (int n = 0; n < 12; ++n)
        t.doc.Redo();
    EXPECT_EQ(t.Party(1).members[1], expected);
    EXPECT_EQ(t.w.creature()->currentText(), "Wizard");
    EXPECT_EQ(t.w.positionX()->value(), 12);
    EXPECT_TRUE(t.Flag("is a mercenary")->isChecked());

    // Removing the first member shows the one after it.
    t.w.showMember(0);
    t.w.removeMember()->click();
    ASSERT_EQ(t.Party(1).members.size(), 1u);
    EXPECT_EQ(t.Party(1).members[0], expected);
    EXPECT_EQ(t.LastStep(), "Remove Member from Party 1");
    EXPECT_EQ(t.w.creature()->currentText(), "Wizard");
}

TEST(HeroPartiesTest, TheGamesLimitsStopAddingAt24PartiesAnd16Members) {
    Window t;
    for (int n = 0; n < MaxHeroParties; ++n)
        t.w.addParty()->click();
    // MaxHeroParties is 24 here and MaxPartyMembers is 16.
    EXPECT_EQ(t.doc.level().story.parties.size(), 24u);
    EXPECT_FALSE(t.w.addParty()->isEnabled());
    t.w.addParty()->click(); // a disabled button does nothing
    EXPECT_EQ(t.doc.level().story.parties.size(), 24u);
    // The members go to party 24, the one added last and shown.
    for (int n = 0; n < MaxPartyMembers; ++n)
        t.w.addMember()->click();
    EXPECT_EQ(t.Party(24).members.size(), 16u);
    EXPECT_FALSE(t.w.addMember()->isEnabled());
    // Freeing a slot lets one more in, under the freed id.
    t.w.showParty(7);
    t.w.removeParty()->click();
    EXPECT_TRUE(t.w.addParty()->isEnabled());
    t.w.addParty()->click();
    // The new party takes the freed id 7 and its default name, not id 25.
    EXPECT_EQ(t.Party(7).name, "Party 7");
}

// A member heading for an action point the level lost (a file, a deleted point) keeps it through an edit of
// another field, and the list shows it as missing rather than as none.
TEST(HeroPartiesTest, AMissingTargetIsShownAndKept) {
    Window t;
    HeroParty party;
    party.name = "Lost";
    PartyMember member;
    member.creature = "Knight";
    member.targetActionPoint = 9;
    party.members = {member};
    // The member targets action point 9, while the level has only points 1 and 4.
    t.doc.Replace(HeroPartyPart{1}, party, "Set up");
    t.w.showParty(1);
    EXPECT_EQ(t.w.targetActionPoint()->currentText(), "9 (missing)");
    Window::Enter(t.w.level(), 3);
    EXPECT_EQ(t.Party(1).members[0].level, 3);
    // Editing the level field writes the whole member back with the unknown target 9 still in it.
    EXPECT_EQ(t.Party(1).members[0].targetActionPoint, 9);
}
