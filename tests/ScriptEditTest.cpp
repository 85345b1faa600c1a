// Edits of the script's trees as steps of the history: each edit replaces one chain and undo and redo give
// the whole level back as it was; the patterns insert their trees as one step each; the flags' and timers'
// names are a part of their own.
#include "document/LevelDocument.h"
#include "document/ReplacePartCommand.h"
#include "document/ScriptEdits.h"
#include "document/ScriptParts.h"
#include "support/ScriptShape.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qm;

namespace {

using test::Node;

using test::Shape;

// Returns the shape of the chain at start and ref, by default the level's own chain, or (none)
// when no chain starts there. In a shape, ids are listed in order with one dot per level of depth.
std::string ShapeOf(const Level& level, ScriptStart start = ScriptStart::Level, int ref = 0) {
    const ScriptChain* chain = level.script.chain(start, ref);
    return chain ? Shape(chain->nodes) : "(none)";
}

// Two players, two action points, a party of two, and on the level's chain:
// timer 1 { win 2, flag 3 { lose 4 } }, reveal 5.
Level ScriptedLevel() {
    // The chain's shape is 1 .2 .3 ..4 5; the edits below refer to nodes by these ids.
    Level level;
    level.settings.PlayerCount = 2;
    level.story.put(ActionPoint{1, "Gate", {1, 1}, {3, 3}});
    level.story.put(ActionPoint{2, "Vault", {10, 10}, {12, 12}});
    HeroParty party{1, "Raiders", 1, {PartyMember{}, PartyMember{}}};
    level.story.put(party);
    ScriptChain chain{ScriptStart::Level, 0, {}};
    chain.nodes.push_back(Node("timer", 1, {Node("win", 2), Node("flag", 3, {Node("lose", 4)})}));
    chain.nodes.push_back(Node("reveal action point", 5));
    level.script.chains.push_back(chain);
    return level;
}

struct ScriptEditTest : testing::Test {
    // Every test starts from ScriptedLevel loaded with ReplaceLevel, which adds no step to the
    // undo stack, as the counts below show.
    ScriptEditTest() { doc.ReplaceLevel(ScriptedLevel()); }
    LevelDocument doc;
};

// A named edit of one chain and the shape expected after it; an empty shape marks an edit that
// must be refused.
struct EditCase {
    const char* name;
    std::function<bool(ScriptChain&)> edit;
    std::string after; // the level chain's shape after the edit
};

TEST_F(ScriptEditTest, EachEditOfTheTreeIsOneStepThatUndoAndRedoReplayExactly) {
    // The same id 1 as the chain's first node, with a repeat of RepeatAlways and 90 in its third
    // argument. The replace must keep node 1's children.
    ScriptNode changed = Node("timer", 1);
    changed.repeat = RepeatAlways;
    changed.arguments[2].number = 90; // seconds
    const std::vector<EditCase> cases{
        {"add under a condition",
         [](ScriptChain& c) {
             // A place is a parent id and an index among its children: {3, 0} puts the new node
             // first under flag 3, before lose 4.
             return InsertScriptNode(c, {3, 0}, Node("win", 6));
         },
         "1 .2 .3 ..6 ..4 5"},
        {"add at the end of the chain",
         [](ScriptChain& c) {
             // Parent 0 is the chain itself, and index 9 lies past its two nodes, so the node is
             // appended.
             return InsertScriptNode(c, {0, 9}, Node("lose", 6));
         },
         "1 .2 .3 ..4 5 6"},
        {"edit keeps the children", [&](ScriptChain& c) { return ReplaceScriptNode(c, changed); },
         "1 .2 .3 ..4 5"},
        {"remove takes the children along", [](ScriptChain& c) { return RemoveScriptNode(c, 3); }, "1 .2 5"},
        {"move up", [](ScriptChain& c) { return MoveScriptNode(c, 3, -1); }, "1 .3 ..4 .2 5"},
        {"move down", [](ScriptChain& c) { return MoveScriptNode(c, 1, 1); }, "5 1 .2 .3 ..4"},
        {"re-parent under another condition",
         [](ScriptChain& c) {
             // Parent 3 at index 1 puts 5 after lose 4.
             return ReparentScriptNode(c, 5, {3, 1});
         },
         "1 .2 .3 ..4 ..5"},
        {"re-parent out to the chain's start",
         [](ScriptChain& c) {
             // {0, 0} puts 4 at the front of the chain itself.
             return ReparentScriptNode(c, 4, {0, 0});
         },
         "4 1 .2 .3 5"},
        {"re-parent later among its own siblings",
         [](ScriptChain& c) {
             // Index 2 under timer 1, whose children are 2 and 3, lands 2 after 3.
             return ReparentScriptNode(c, 2, {1, 2});
         },
         "1 .3 ..4 .2 5"},
    };
    const Level before = doc.level();
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A true result means the edit was made and recorded as one step under the case's name.
        ASSERT_TRUE(EditScriptChain(doc, ScriptStart::Level, 0, QString::fromLatin1(c.name), c.edit));
        EXPECT_EQ(ShapeOf(doc.level()), c.after);
        const Level after = doc.level();
        // Exactly one step per edit. Undo must give back a level equal to before, and redo one
        // equal to after.
        EXPECT_EQ(doc.undoStack().count(), 1);
        doc.Undo();
        EXPECT_EQ(doc.level(), before);
        doc.Redo();
        EXPECT_EQ(doc.level(), after);
        // The last undo and a fresh ReplaceLevel leave no redo step or changed chain for the next
        // case.
        doc.Undo();
        doc.ReplaceLevel(ScriptedLevel()); // a fresh history for the next case
    }
    // The edit of a node changed its values and kept them through the step.
    ASSERT_TRUE(EditScriptChain(doc, ScriptStart::Level, 0, {},
                                [&](ScriptChain& c) { return ReplaceScriptNode(c, changed); }));
    // nodes[0] is timer 1, now holding the new repeat and seconds while keeping its children.
    const ScriptNode& edited = doc.level().script.chain(ScriptStart::Level, 0)->nodes[0];
    EXPECT_EQ(edited.repeat, RepeatAlways);
    EXPECT_EQ(edited.arguments[2].number, 90);
}

TEST_F(ScriptEditTest, AnEditThatCannotBeMadeLeavesNoStep) {
    const std::vector<EditCase> cases{
        {"under itself",
         [](ScriptChain& c) {
             // Timer 1 cannot go under flag 3, which lies inside it.
             return ReparentScriptNode(c, 1, {3, 0});
         },
         ""},
        {"under an action",
         [](ScriptChain& c) {
             // Win 2 is an action and takes no children.
             return ReparentScriptNode(c, 5, {2, 0});
         },
         ""},
        {"insert under an action",
         [](ScriptChain& c) {
             return InsertScriptNode(c, {4, 0}, Node("win", 6));
         },
         ""},
        {"the first up", [](ScriptChain& c) { return MoveScriptNode(c, 1, -1); }, ""},
        {"the last down", [](ScriptChain& c) { return MoveScriptNode(c, 4, 1); }, ""},
        {"to where it is",
         [](ScriptChain& c) {
             // Moving 2 to the place it already has, first under timer 1, changes nothing and is
             // refused.
             return ReparentScriptNode(c, 2, {1, 0});
         },
         ""},
        {"an unknown node", [](ScriptChain& c) { return RemoveScriptNode(c, 42); }, ""},
    };
    const Level before = doc.level();
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused edit returns false, leaves the level equal to before and pushes no step.
        EXPECT_FALSE(EditScriptChain(doc, ScriptStart::Level, 0, {}, c.edit));
        EXPECT_EQ(doc.level(), before);
        EXPECT_EQ(doc.undoStack().count(), 0);
    }
}

TEST_F(ScriptEditTest, AChainComesWithItsFirstNodeAndGoesWithItsLast) {
    // No chain starts at party 1 yet; inserting into it creates the chain, and removing its only
    // node removes the chain again.
    ASSERT_TRUE(EditScriptChain(doc, ScriptStart::Party, 1, {}, [](ScriptChain& c) {
        return InsertScriptNode(c, {0, 0}, Node("party created", 6));
    }));
    ASSERT_NE(doc.level().script.chain(ScriptStart::Party, 1), nullptr);
    EXPECT_EQ(doc.level().script.chains.size(), 2u);
    ASSERT_TRUE(EditScriptChain(doc, ScriptStart::Party, 1, {},
                                [](ScriptChain& c) { return RemoveScriptNode(c, 6); }));
    EXPECT_EQ(doc.level().script.chain(ScriptStart::Party, 1), nullptr);
    // The first undo brings back the chain with its one node, and the second removes it, leaving
    // the level as built.
    doc.Undo();
    EXPECT_EQ(ShapeOf(doc.level(), ScriptStart::Party, 1), "6");
    doc.Undo();
    EXPECT_EQ(doc.level(), ScriptedLevel());
}

TEST_F(ScriptEditTest, EveryChangeOfTheScriptIsAnnounced) {
    int notices = 0;
    // A chain edit, a change of timer names and an undo each send scriptChanged and a changed
    // notice naming LevelPart::Script.
    QObject::connect(&doc, &LevelDocument::scriptChanged, [&] { ++notices; });
    std::vector<DocumentChange> changes;
    QObject::connect(&doc, &LevelDocument::changed, [&](const DocumentChange& c) { changes.push_back(c); });
    EditScriptChain(doc, ScriptStart::Level, 0, {}, [](ScriptChain& c) { return RemoveScriptNode(c, 5); });
    // Timer names are replaced as their own part, from a map of timer numbers to names.
    doc.Replace(ScriptNamesPart{ScriptNamesPart::Of::Timers}, {{1, "Countdown"}}, {});
    doc.Undo();
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(changes, std::vector<DocumentChange>(3, DocumentChange{LevelPart::Script, {}}));
}

TEST_F(ScriptEditTest, FlagAndTimerNamesAreStepsAndShowInTheSentences) {
    ASSERT_TRUE(doc.Replace(ScriptNamesPart{ScriptNamesPart::Of::Flags}, {{1, "Alarm"}}, {}));
    ASSERT_TRUE(doc.Replace(ScriptNamesPart{ScriptNamesPart::Of::Timers}, {{1, "Countdown"}}, {}));
    const ScriptChain& chain = *doc.level().script.chain(ScriptStart::Level, 0);
    const ScriptNames names = ScriptNamesOf(doc.level());
    // Once set, a name appears in quotes after its number in the sentence.
    EXPECT_EQ(ScriptSentence(chain.nodes[0], names), "When timer 1 'Countdown' reaches at least 60 seconds");
    EXPECT_EQ(ScriptSentence(chain.nodes[0].children[1], names), "When flag 1 'Alarm' is at least 1");
    // Undo takes back only the last step, the timer names; the flag name stays.
    doc.Undo();
    EXPECT_TRUE(doc.level().script.timerNames.empty());
    EXPECT_EQ(doc.level().script.flagNames.at(1), "Alarm");
}

TEST_F(ScriptEditTest, TheHeroInvasionStartsAFreeTimerAndCreatesThePartyWhenItRunsOut) {
    // A second timer condition, id 6, is appended so that the invasion has to look past timer 2.
    ASSERT_TRUE(EditScriptChain(doc, ScriptStart::Level, 0, {}, [](ScriptChain& c) {
        ScriptNode second = Node("timer", 6);
        second.arguments[0].number = 2; // timers 1 and 2 are in use
        return InsertScriptNode(c, {0, 9}, second);
    }));
    // The arguments are 120 seconds, action point 2 and party 1, as the sentences below read.
    ASSERT_TRUE(InsertHeroInvasion(doc, 120, 2, 1));
    const ScriptChain& chain = *doc.level().script.chain(ScriptStart::Level, 0);
    // The pattern appends two trees, 7 .8 and 9 .10: condition 7 starts timer 3 at the level's
    // start, and condition 9 creates the party when timer 3 reaches 120.
    EXPECT_EQ(Shape(chain.nodes), "1 .2 .3 ..4 5 6 7 .8 9 .10");
    const ScriptNames names = ScriptNamesOf(doc.level());
    const std::vector<std::string> sentences{
        ScriptSentence(chain.nodes[3], names), ScriptSentence(chain.nodes[3].children[0], names),
        ScriptSentence(chain.nodes[4], names), ScriptSentence(chain.nodes[4].children[0], names)};
    EXPECT_EQ(sentences, (std::vector<std::string>{"When the level has run at least 0 seconds",
                                                   "Start timer 3 at 0 seconds",
                                                   "When timer 3 reaches at least 120 seconds",
                                                   "Create hero party 'Raiders' at action point 2 'Vault'"}));
    // The whole pattern is one step, so there are two in all, and one undo removes both of its
    // trees.
    EXPECT_EQ(doc.undoStack().count(), 2);
    doc.Undo();
    EXPECT_EQ(ShapeOf(doc.level()), "1 .2 .3 ..4 5 6");
}

TEST_F(ScriptEditTest, TheOtherPatternsGoOnTheChainOfTheirPartyOrActionPoint) {
    // Each pattern goes on the chain of its party or action point and creates that chain; node ids
    // go on from 6.
    ASSERT_TRUE(InsertWinWhenPartyDestroyed(doc, 1));
    ASSERT_TRUE(InsertRevealWhenEntered(doc, 2, static_cast<int>(PlayerId::Keeper2)));
    const ScriptNames names = ScriptNamesOf(doc.level());
    const ScriptChain& party = *doc.level().script.chain(ScriptStart::Party, 1);
    EXPECT_EQ(Shape(party.nodes), "6 .7");
    // The count 2 matches the two members of party 1.
    EXPECT_EQ(ScriptSentence(party.nodes[0], names), "When at least 2 of this party's members are killed");
    EXPECT_EQ(ScriptSentence(party.nodes[0].children[0], names), "Win the game");
    const ScriptChain& point = *doc.level().script.chain(ScriptStart::ActionPoint, 2);
    EXPECT_EQ(Shape(point.nodes), "8 .9");
    // Keeper2 appears in the sentence as Player 2.
    EXPECT_EQ(ScriptSentence(point.nodes[0], names),
              "When Player 2 has at least 1 creatures in this action point");
    EXPECT_EQ(ScriptSentence(point.nodes[0].children[0], names), "Reveal action point 2 'Vault'");
    // Two undos, one per pattern, give back the level as built.
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(doc.level(), ScriptedLevel());
}

} // namespace
