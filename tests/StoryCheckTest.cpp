// The checks of action points and hero parties, each on a small story of a size-10 level, and through the
// one list every problem of a level comes from.
#include "model/StoryCheck.h"
#include "model/PlayabilityCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace qm;

namespace {

// Builds an action point covering the rectangle from its first to its last corner, named AP plus
// its id; the sound level shows that a next waypoint of 0 is not reported as missing.
ActionPoint Point(int id, CellPosition first, CellPosition last, int next = 0) {
    ActionPoint point;
    point.id = id;
    point.name = "AP" + std::to_string(id);
    point.first = first;
    point.last = last;
    point.nextWaypoint = next;
    return point;
}

// Builds a knight member; a target of 0, as the sound level's follower has, draws no
// missing-target error.
PartyMember Member(std::uint8_t flags, int target = 0) {
    PartyMember member;
    member.creature = "Knight";
    member.flags = flags;
    member.targetActionPoint = target;
    return member;
}

// Every party is named Raiders, as the expected messages assume.
HeroParty Party(int id, int actionPoint, std::vector<PartyMember> members) {
    HeroParty party;
    party.id = id;
    party.name = "Raiders";
    party.actionPoint = actionPoint;
    party.members = std::move(members);
    return party;
}

// Two action points on the map, 1 going on to 2, and a party at 1 led by a knight that goes to 2: no
// problems.
Level Sound() {
    Level level;
    level.grid.MakeGrid(10);
    // Cells run 1 to 10 on the size-10 grid: point 2 ends on {10, 10} without a problem, while
    // {11, 10} is off the map.
    level.story.actionPoints = {Point(1, {1, 1}, {2, 2}, 2), Point(2, {6, 6}, {10, 10})};
    level.story.parties = {Party(1, 1, {Member(member_flags::Leader, 2), Member(member_flags::Follower)})};
    return level;
}

// Runs only the story's own checks, with problems appended to an empty list.
std::vector<Problem> StoryProblems(const Level& level) {
    std::vector<Problem> problems;
    CheckStory(level, problems);
    return problems;
}

} // namespace

TEST(StoryCheckTest, ASoundStoryHasNoProblems) {
    EXPECT_EQ(StoryProblems(Sound()), std::vector<Problem>{});
}

TEST(StoryCheckTest, EachFaultIsFoundWithItsSeverityTextAndCell) {
    struct Case {
        const char* name;
        std::function<void(Story&)> change;
        std::vector<Problem> expected;
    };
    using S = Severity;
    using K = ProblemKind;
    const std::vector<Case> cases{
        {"a rectangle past the last column",
         [](Story& s) {
             // The problem points at the rectangle's first corner while that corner lies on the
             // map.
             s.actionPoints[1].last = {11, 10};
         },
         {{S::Error, K::ActionPointOffMap, "Action point 2 \"AP2\" reaches beyond the map",
           CellPosition{6, 6}}}},
        {"a rectangle starting left of the map, so with no cell to point at",
         [](Story& s) {
             // With the first corner off the map there is no cell to give, so the cell is nullopt.
             s.actionPoints[1].first = {-1, 6};
         },
         {{S::Error, K::ActionPointOffMap, "Action point 2 \"AP2\" reaches beyond the map", std::nullopt}}},
        {"first corner past the last",
         [](Story& s) {
             s.actionPoints[0].first = {3, 1};
         },
         {{S::Error, K::ActionPointEmpty,
           "Action point 1 \"AP1\" has no cells: its first corner lies past its last", CellPosition{3, 1}}}},
        {"one id twice, reported once",
         [](Story& s) {
             // With the original point 2 this makes three, reported once at the first one's cell.
             s.actionPoints.push_back(Point(2, {4, 4}, {4, 4}));
             s.actionPoints.push_back(Point(2, {5, 5}, {5, 5}));
         },
         {{S::Error, K::ActionPointIdTwice, "3 action points have the id 2", CellPosition{6, 6}}}},
        {"a next waypoint that is not there",
         [](Story& s) { s.actionPoints[1].nextWaypoint = 9; },
         {{S::Error, K::WaypointMissing,
           "Action point 2 \"AP2\" goes on to action point 9, which the level does not have",
           CellPosition{6, 6}}}},
        {"a loop of two, reported once from its lowest id",
         [](Story& s) { s.actionPoints[1].nextWaypoint = 1; },
         {{S::Warning, K::WaypointLoop,
           "Next waypoints go round in a loop (1 -> 2 -> 1): creatures never leave it", CellPosition{1, 1}}}},
        {"a loop reached from a point outside it",
         [](Story& s) {
             // The chain is 1 -> 2 -> 3 -> 2: point 1 leads into the loop but is left out of the
             // reported cycle, which starts at 2.
             s.actionPoints[0].nextWaypoint = 2;
             s.actionPoints[1].nextWaypoint = 3;
             s.actionPoints.push_back(Point(3, {4, 4}, {4, 4}, 2));
         },
         {{S::Warning, K::WaypointLoop,
           "Next waypoints go round in a loop (2 -> 3 -> 2): creatures never leave it", CellPosition{6, 6}}}},
        {"its own next waypoint",
         [](Story& s) { s.actionPoints[1].nextWaypoint = 2; },
         {{S::Warning, K::WaypointLoop,
           "Action point 2 \"AP2\" is its own next waypoint: creatures sent there stay on it",
           CellPosition{6, 6}}}},
        {"a party with no members",
         [](Story& s) { s.parties[0].members.clear(); },
         {{S::Warning, K::PartyEmpty, "Hero party 1 \"Raiders\" has no members", CellPosition{1, 1}}}},
        {"a party with no leader",
         [](Story& s) { s.parties[0].members[0].flags = member_flags::Follower | member_flags::WillFight; },
         {{S::Warning, K::PartyWithoutLeader,
           "Hero party 1 \"Raiders\" has no leader: its members go their own ways", CellPosition{1, 1}}}},
        {"a member heading for a missing action point",
         [](Story& s) { s.parties[0].members[1].targetActionPoint = 7; },
         {{S::Error, K::MemberTargetMissing,
           "Hero party 1 \"Raiders\": member 2 (Knight) heads for action point 7, which the level does not "
           "have",
           CellPosition{1, 1}}}},
        {"a party starting at a missing action point",
         [](Story& s) { s.parties[0].actionPoint = 5; },
         {{S::Error, K::PartyStartMissing,
           "Hero party 1 \"Raiders\" starts at action point 5, which the level does not have",
           std::nullopt}}},
        {"seventeen members",
         [](Story& s) { s.parties[0].members.resize(17, Member(member_flags::Follower)); },
         {{S::Error, K::PartyTooLarge, "Hero party 1 \"Raiders\" has 17 members; the game holds 16",
           CellPosition{1, 1}}}},
        {"twenty-five parties",
         [](Story& s) {
             // Ids 2 to 25 start at action point 0 and each has a leader, so only the party count
             // is reported; a start of 0 draws no missing-start error.
             for (int id = 2; id <= 25; ++id)
                 s.parties.push_back(Party(id, 0, {Member(member_flags::Leader)}));
         },
         {{S::Error, K::TooManyParties, "The level has 25 hero parties; the game holds 24", std::nullopt}}},
    };
    // Each case changes one thing on a fresh sound level, and the whole list is compared, so
    // exactly the one expected problem may appear. Party problems point at the first corner of the
    // party's start point, {1, 1}, and have no cell when that point is missing.
    for (const Case& c : cases) {
        Level level = Sound();
        c.change(level.story);
        EXPECT_EQ(StoryProblems(level), c.expected) << c.name;
    }
}

// The problems list, the command line and the editor's panel all take the story's problems from the one
// run of every check.
TEST(StoryCheckTest, TheLevelsProblemsHoldTheStorys) {
    // The playability check runs with an empty catalogue and default rules, and the test looks
    // only for the missing waypoint among all the problems it returns.
    Level level = Sound();
    level.story.actionPoints[1].nextWaypoint = 9;
    Catalogue catalogue;
    const std::vector<Problem> all = CheckPlayability(level, catalogue, PlayabilityRules{});
    const auto found = std::find_if(all.begin(), all.end(),
                                    [](const Problem& p) { return p.kind == ProblemKind::WaypointMissing; });
    ASSERT_NE(found, all.end());
    EXPECT_EQ(found->severity, Severity::Error);
    // The severity and cell match what the story check alone gives for this fault.
    EXPECT_EQ(found->cell, (CellPosition{6, 6}));
}
