#include "LevelCheck.h"

#include <algorithm>

namespace qm {

bool LevelCheck::ToDoGen(const Hearts& hearts, const LevelSettings& settings) {
    // Each call starts over, so running the check twice never doubles the list.
    ToDoList = "The following problems were detected:\n";
    ToDoCount = 0;
    Found.clear();
    const int playerCount = settings.PlayerCount;
    if (hearts.HeartCentre[0].empty())
        AddToDo("Your Dungeon Heart needs building");
    // Player 1's heart is always required; a later player's heart only while that player is within
    // PlayerCount, so PlayerCount 2 checks HeartCentre[1] but not [2] or [3].
    for (int player = 2; player <= MaxPlayers; ++player)
        if (playerCount >= player && hearts.HeartCentre[static_cast<size_t>(player - 1)].empty())
            AddToDo("Player " + std::to_string(player) + "'s Dungeon Heart has not been built");
    // The map file takes the gold text as it is, and the compiler refuses anything but a whole number.
    for (int player = 1; player <= std::min(playerCount, MaxPlayers); ++player) {
        // The min above keeps this index within the four-entry array even if PlayerCount is
        // larger.
        const Gold& gold = settings.StartingGold[static_cast<size_t>(player - 1)];
        if (!gold.IsNumber())
            AddToDo("Player " + std::to_string(player) + "'s starting gold \"" + gold.Text() +
                        "\" is not a whole number of 0 or more (Level Options)",
                    ProblemKind::GoldNotANumber);
    }
    return ToDoCount == 0;
}

void LevelCheck::AddToDo(const std::string& XStatus, ProblemKind kind) {
    ++ToDoCount;
    // The count goes up first, so the first problem is written as "(1) ..." below the header line.
    ToDoList += "(" + std::to_string(ToDoCount) + ") " + XStatus + "\n";
    Found.push_back(Problem{Severity::Error, kind, XStatus, std::nullopt});
}

} // namespace qm
