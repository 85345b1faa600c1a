// The script's checks, each on a small level that shows the fault, and through the one entry point the
// Problems panel and the command line share.
#include "model/ScriptCheck.h"
#include "model/PlayabilityCheck.h"
#include "support/ScriptShape.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qm;

namespace {

using test::Node;

// Sets the argument at the same index as the type's parameter with that key. A key that matches no
// parameter leaves the node unchanged. The node is taken and returned by value, so calls can be
// nested to set several parameters.
ScriptNode With(ScriptNode node, std::string_view parameter, int value) {
    const ScriptNodeType& type = *node.nodeType();
    for (size_t i = 0; i < type.parameters.size(); ++i)
        if (type.parameters[i].key == parameter)
            node.arguments[i].number = value;
    return node;
}

// Two players, action point 1, party 1 which the level's chain creates there after a minute: no problem.
Level Sound() {
    // The chain is timer condition 1 holding action 2, which creates party 1. Every fault case
    // below spoils one thing in this level, so any problem found comes from that one change.
    Level level;
    level.settings.PlayerCount = 2;
    level.story.put(ActionPoint{1, "Gate", {1, 1}, {3, 3}});
    level.story.put(HeroParty{1, "Raiders", 1, {PartyMember{}}});
    ScriptChain chain{ScriptStart::Level, 0, {}};
    chain.nodes.push_back(Node("timer", 1, {With(Node("create hero party", 2), "party", 1)}));
    level.script.chains.push_back(chain);
    return level;
}

// Appends a chain with the given start and reference.
void AddChain(Level& level, ScriptStart start, int ref, std::vector<ScriptNode> nodes) {
    level.script.chains.push_back(ScriptChain{start, ref, std::move(nodes)});
}

// Runs CheckScript on an empty vector, so the result holds only the script's problems.
std::vector<Problem> Check(const Level& level) {
    std::vector<Problem> problems;
    CheckScript(level, problems);
    return problems;
}

// spoil changes a sound level in place, and the check must then give exactly one problem with this
// severity, kind and text.
struct CheckCase {
    const char* name;
    std::function<void(Level&)> spoil;
    Severity severity;
    ProblemKind kind;
    std::string text;
};

TEST(ScriptCheck, ASoundScriptHasNoProblem) {
    EXPECT_TRUE(Check(Sound()).empty());
}

TEST(ScriptCheck, EachFaultIsReportedOnce) {
    // Adds the node under the first node of the first chain, the timer in Sound.
    const auto onLevel = [](Level& level, ScriptNode node) {
        level.script.chains[0].nodes[0].children.push_back(node);
    };
    const std::vector<CheckCase> cases{
        {"an action point the level lacks",
         [&](Level& l) { onLevel(l, With(Node("reveal action point", 3), "action point", 7)); },
         Severity::Error, ProblemKind::ScriptMissingReference,
         "The script at Level: \"Reveal action point 7\" names action point 7, which the level does not "
         "have"},
        {"a party the level lacks",
         [&](Level& l) {
             // Party 4 is missing but action point 1 exists, so only the party is reported.
             onLevel(l, With(With(Node("create hero party", 3), "party", 4), "action point", 1));
         },
         Severity::Error, ProblemKind::ScriptMissingReference,
         "The script at Level: \"Create hero party 4 at action point 1 'Gate'\" names hero party 4, which "
         "the level "
         "does not have"},
        {"a player beyond the player count",
         [&](Level& l) {
             // Keeper3 names Player 3, beyond the two players Sound sets.
             onLevel(l, With(Node("player gold", 3), "player", static_cast<int>(PlayerId::Keeper3)));
         },
         Severity::Error, ProblemKind::ScriptMissingReference,
         "The script at Level: \"When Player 3 has at least 10000 gold\" names Player 3, which the level "
         "does not have"},
        {"a flag beyond 128", [&](Level& l) { onLevel(l, With(Node("change flag", 3), "flag", 129)); },
         Severity::Error, ProblemKind::ScriptMissingReference,
         "The script at Level: \"Flag 129 set to 1\" names flag 129, which the level does not have"},
        {"timer 0", [&](Level& l) { onLevel(l, With(Node("start timer", 3), "timer", 0)); }, Severity::Error,
         ProblemKind::ScriptMissingReference,
         "The script at Level: \"Start timer 0 at 0 seconds\" names timer 0, which the level does not have"},
        {"a chain at a player the level is not set for",
         [](Level& l) { AddChain(l, ScriptStart::Player, 3, {Node("player killed", 3)}); }, Severity::Error,
         ProblemKind::ScriptMissingReference,
         "A script starts at Player 3, but the level is set for 2 players"},
        {"a chain at a removed thing",
         [](Level& l) { AddChain(l, ScriptStart::Thing, 12, {Node("creature killed", 3)}); }, Severity::Error,
         ProblemKind::ScriptMissingReference, "A script starts at thing 12, which the level no longer has"},
        {"a chain that starts with an action",
         [](Level& l) { AddChain(l, ScriptStart::Player, 1, {Node("win", 3)}); }, Severity::Error,
         ProblemKind::ScriptStartsWithAction,
         "The script at Player 1 starts with the action \"Win the game\": the game reads a script's start as "
         "a "
         "condition"},
        {"a repeat of 0",
         [](Level& l) {
             // The repeat of 0 is on the chain's first condition. The chain starts at action point
             // 1, which exists, so only the never-runs error appears.
             ScriptNode never = Node("level time", 3);
             never.repeat = 0;
             AddChain(l, ScriptStart::ActionPoint, 1, {never});
         },
         Severity::Error, ProblemKind::ScriptNeverRuns,
         "The script at Action point 1 'Gate': \"When the level has run at least 60 seconds\" has a repeat "
         "count of 0 "
         "and never runs"},
        {"a party no script creates",
         [](Level& l) {
             // A party with no creating script gives a warning, unlike the errors above.
             l.story.put(HeroParty{2, "Reserve", 0, {}});
         },
         Severity::Warning, ProblemKind::PartyNeverCreated,
         "Hero party 2 'Reserve' is never created: no script has \"Create hero party\" for it"},
    };
    // Each case starts from a fresh Sound level, so no fault carries into the next.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        Level level = Sound();
        c.spoil(level);
        const std::vector<Problem> problems = Check(level);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].severity, c.severity);
        EXPECT_EQ(problems[0].kind, c.kind);
        EXPECT_EQ(problems[0].text, c.text);
    }
}

TEST(ScriptCheck, MoreConditionsThanTheGameNumbersAreReported) {
    Level level = Sound();
    std::vector<ScriptNode> many;
    // MaxScriptRecords conditions plus the timer on the level's chain make one condition more than
    // the game takes. The expected text shows that count as 32768 against a limit of 32767; the
    // create hero party action is not counted.
    for (int id = 3; id < 3 + MaxScriptRecords; ++id)
        many.push_back(Node("party created", id));
    AddChain(level, ScriptStart::Party, 1, many); // with the level's timer: one condition too many
    std::vector<Problem> problems = Check(level);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, ProblemKind::ScriptTooLarge);
    EXPECT_EQ(problems[0].text, "The script has 32768 conditions; the game takes 32767 at most");
    // Dropping one node brings the count to the limit, which is accepted.
    level.script.chains.back().nodes.pop_back();
    EXPECT_TRUE(Check(level).empty());
}

TEST(ScriptCheck, TheProblemsPanelAndTheCommandLineSeeTheScriptsProblems) {
    Level level = Sound();
    // Action point 9 is not in Sound, so one missing reference is expected.
    level.script.chains[0].nodes[0].children.push_back(
        With(Node("zoom to action point", 3), "action point", 9));
    Catalogue catalogue;
    // CheckPlayability with the built-in rules and an empty catalogue must report the script's
    // problem exactly once.
    const std::vector<Problem> problems = CheckPlayability(level, catalogue, BuiltInPlayabilityRules());
    EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                            [](const Problem& p) { return p.kind == ProblemKind::ScriptMissingReference; }),
              1);
}

} // namespace
