#include "LevelBuilder.h"

#include "BuildContext.h"

#include <string>
#include <vector>

namespace qm::compiler {

namespace {

// Keepers beyond the level's player count get no player record, and a reader of the game's files then
// gives them no controller: their tiles, things, gold or heart are an error, once for each keeper.
void ReportAbsentKeepers(BuildContext& c) {
    const int players = c.level.settings.PlayerCount;
    for (int n = players + 1; n <= MaxPlayers; ++n) {
        const AbsentKeeper& a = c.absent[static_cast<size_t>(n - 1)];
        if (!a.seen())
            continue;
        std::vector<std::string> what;
        if (a.cells)
            what.push_back(Counted(a.cells, "cell"));
        if (a.things)
            what.push_back(Counted(a.things, "thing"));
        if (a.gold)
            what.push_back("a starting gold line");
        if (a.heart)
            what.push_back("a heart centre line");
        std::string list;
        for (size_t i = 0; i < what.size(); ++i)
            list += (i == 0 ? "" : i + 1 == what.size() ? " and " : ", ") + what[i];
        c.error(LinePrefix(a.firstLine) + "player " + std::to_string(n) + " has " + list +
                ", but the level is set for " + Counted(players, "player") +
                ": the game would have no player record for it. Raise the number of "
                "players to " +
                std::to_string(n) + " (Level Options) or remove what belongs to player " + std::to_string(n));
    }
}

} // namespace

BuildResult BuildLevel(const BuildInput& input) {
    BuildContext c(input);
    c.result.level.side = c.size + 3;
    c.result.level.playerCount = c.level.settings.PlayerCount;
    BuildTiles(c);
    const std::vector<HeartAt> hearts = BuildPlayers(c);
    BuildThings(c);
    ReportAbsentKeepers(c);
    // The room things stand on tiles that compiled.
    if (c.result.errors.empty())
        BuildRoomThings(c, hearts);
    BuildStory(c);
    BuildScript(c);
    BuildVariables(c);
    BuildLevelInfo(c);
    for (const std::string& note : input.ids.notes())
        c.result.notes.push_back(note);
    for (const std::string& error : input.ids.errors())
        c.result.dataErrors.push_back(error);
    c.result.ok = c.result.errors.empty() && c.result.dataErrors.empty();
    if (!c.result.ok)
        c.result.level = {};
    return std::move(c.result);
}

} // namespace qm::compiler
