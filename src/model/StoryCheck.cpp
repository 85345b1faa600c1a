/*
 * Checks a level's action points and hero parties, and appends what it finds to the caller's
 * problem list. StoryChecker keeps references to the level's grid and story and to that list, so
 * the level must outlive the check. Run looks at the points one by one, then at waypoint loops
 * across all points, then at the party count, then at each party. Each problem about a point or
 * party carries the point's first corner as its cell when that corner lies on the map, and no cell
 * otherwise.
 */
#include "StoryCheck.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace qm {

namespace {

std::string Named(const ActionPoint& point) {
    return "Action point " + std::to_string(point.id) + " \"" + point.name + "\"";
}

std::string Named(const HeroParty& party) {
    return "Hero party " + std::to_string(party.id) + " \"" + party.name + "\"";
}

class StoryChecker {
  public:
    StoryChecker(const Level& level, std::vector<Problem>& problems)
        : m_grid(level.grid), m_story(level.story), m_problems(problems) {}

    void Run() {
        // Ids are counted before the main loop so the duplicate report can give the full count at
        // the first point with that id; reportedTwice keeps it to one report per id.
        std::map<int, int> idCounts;
        for (const ActionPoint& point : m_story.actionPoints)
            ++idCounts[point.id];
        std::set<int> reportedTwice;
        for (const ActionPoint& point : m_story.actionPoints) {
            // An empty rectangle is reported instead of an off-map one, not as well. For example,
            // first (5,5) and last (3,7) is empty because 5 > 3.
            if (point.first.x > point.last.x || point.first.y > point.last.y)
                add(Severity::Error, ProblemKind::ActionPointEmpty,
                    Named(point) + " has no cells: its first corner lies past its last", point);
            else if (!m_grid.Contains(point.first.x, point.first.y) ||
                     !m_grid.Contains(point.last.x, point.last.y))
                add(Severity::Error, ProblemKind::ActionPointOffMap, Named(point) + " reaches beyond the map",
                    point);
            if (idCounts[point.id] > 1 && reportedTwice.insert(point.id).second)
                add(Severity::Error, ProblemKind::ActionPointIdTwice,
                    std::to_string(idCounts[point.id]) + " action points have the id " +
                        std::to_string(point.id),
                    point);
            // A next waypoint of 0 means none. With duplicate ids, the lookup finds the first
            // point in list order.
            if (point.nextWaypoint != 0 && !m_story.actionPoint(point.nextWaypoint))
                add(Severity::Error, ProblemKind::WaypointMissing,
                    Named(point) + " goes on to action point " + std::to_string(point.nextWaypoint) +
                        ", which the level does not have",
                    point);
        }
        checkLoops();
        // This problem has no cell, because it concerns the whole list.
        if (static_cast<int>(m_story.parties.size()) > MaxHeroParties)
            m_problems.push_back({Severity::Error, ProblemKind::TooManyParties,
                                  "The level has " + std::to_string(m_story.parties.size()) +
                                      " hero parties; the game holds " + std::to_string(MaxHeroParties),
                                  std::nullopt});
        for (const HeroParty& party : m_story.parties)
            checkParty(party);
    }

  private:
    // Each loop once, named from its lowest id, in the order of the first point that reaches it.
    void checkLoops() {
        // Keyed by each loop's lowest id. Two starts that lead into the same loop rotate it to the
        // same front, so it is reported only once.
        std::set<int> reported;
        for (const ActionPoint& start : m_story.actionPoints) {
            std::vector<int> path;
            std::optional<int> at = start.id;
            // The walk stops at a repeated id, which means a loop, or at a missing point or a zero
            // waypoint, which sets at to nullopt. A missing id is pushed, but its failed lookup
            // ends the walk.
            while (at && std::find(path.begin(), path.end(), *at) == path.end()) {
                path.push_back(*at);
                const ActionPoint* point = m_story.actionPoint(*at);
                at = point && point->nextWaypoint != 0 ? std::optional<int>(point->nextWaypoint)
                                                       : std::nullopt;
            }
            if (!at)
                continue;
            // The loop is the part of the path from the repeated id's first visit. For example, 4
            // -> 7 -> 2 -> 7 gives path [4,7,2] with at 7, so the loop is [7,2], rotated to [2,7],
            // and the route reads "2 -> 7 -> 2".
            std::vector<int> loop(std::find(path.begin(), path.end(), *at), path.end());
            const auto lowest = std::min_element(loop.begin(), loop.end());
            std::rotate(loop.begin(), lowest, loop.end());
            if (!reported.insert(loop.front()).second)
                continue;
            std::string route;
            for (int id : loop)
                route += std::to_string(id) + " -> ";
            route += std::to_string(loop.front());
            // Every id in the loop had its point found during the walk, since otherwise at would
            // be empty, so this dereference has a point.
            const ActionPoint& first = *m_story.actionPoint(loop.front());
            add(Severity::Warning, ProblemKind::WaypointLoop,
                loop.size() == 1
                    ? Named(first) + " is its own next waypoint: creatures sent there stay on it"
                    : "Next waypoints go round in a loop (" + route + "): creatures never leave it",
                first);
        }
    }

    void checkParty(const HeroParty& party) {
        const ActionPoint* start = m_story.actionPoint(party.actionPoint);
        // The cell comes from the party's starting point, so the party's problems point at its
        // first corner when that corner is on the map.
        const std::optional<CellPosition> cell = start ? cellOf(*start) : std::nullopt;
        // An action point of 0 means the party has none, and that is not reported.
        if (party.actionPoint != 0 && !start)
            m_problems.push_back({Severity::Error, ProblemKind::PartyStartMissing,
                                  Named(party) + " starts at action point " +
                                      std::to_string(party.actionPoint) + ", which the level does not have",
                                  std::nullopt});
        if (party.members.empty()) {
            m_problems.push_back(
                {Severity::Warning, ProblemKind::PartyEmpty, Named(party) + " has no members", cell});
            // An empty party gets no size, leader or member checks.
            return;
        }
        if (static_cast<int>(party.members.size()) > MaxPartyMembers)
            m_problems.push_back({Severity::Error, ProblemKind::PartyTooLarge,
                                  Named(party) + " has " + std::to_string(party.members.size()) +
                                      " members; the game holds " + std::to_string(MaxPartyMembers),
                                  cell});
        // Only one member needs the Leader bit.
        if (std::none_of(party.members.begin(), party.members.end(),
                         [](const PartyMember& m) { return (m.flags & member_flags::Leader) != 0; }))
            m_problems.push_back({Severity::Warning, ProblemKind::PartyWithoutLeader,
                                  Named(party) + " has no leader: its members go their own ways", cell});
        for (size_t n = 0; n < party.members.size(); ++n) {
            const PartyMember& member = party.members[n];
            // Members are numbered from 1 in the text, and 0 means no target.
            if (member.targetActionPoint != 0 && !m_story.actionPoint(member.targetActionPoint))
                m_problems.push_back({Severity::Error, ProblemKind::MemberTargetMissing,
                                      Named(party) + ": member " + std::to_string(n + 1) + " (" +
                                          member.creature + ") heads for action point " +
                                          std::to_string(member.targetActionPoint) +
                                          ", which the level does not have",
                                      cell});
        }
    }

    // Only the first corner is tested, so a rectangle that runs off the map past its last corner
    // still gets a cell.
    std::optional<CellPosition> cellOf(const ActionPoint& point) const {
        if (m_grid.Contains(point.first.x, point.first.y))
            return point.first;
        return std::nullopt;
    }

    void add(Severity severity, ProblemKind kind, std::string text, const ActionPoint& point) {
        m_problems.push_back({severity, kind, std::move(text), cellOf(point)});
    }

    const Grid& m_grid;
    const Story& m_story;
    std::vector<Problem>& m_problems;
};

} // namespace

void CheckStory(const Level& level, std::vector<Problem>& problems) {
    // A temporary checker: its references last only for this call.
    StoryChecker(level, problems).Run();
}

} // namespace qm
