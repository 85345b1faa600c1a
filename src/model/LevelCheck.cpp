#include "LevelCheck.h"

namespace qm {

bool LevelCheck::ToDoGen(const Hearts& hearts, int playerCount) {
    ToDoList = "The following problems were detected:\n";
    ToDoCount = 0;
    if (hearts.HeartCentre[0].empty())
        AddToDo("Your Dungeon Heart needs building");
    for (int player = 2; player <= MaxPlayers; ++player)
        if (playerCount >= player && hearts.HeartCentre[static_cast<size_t>(player - 1)].empty())
            AddToDo("Player " + std::to_string(player) + "'s Dungeon Heart has not been built");
    return ToDoCount == 0;
}

void LevelCheck::AddToDo(const std::string& XStatus) {
    ++ToDoCount;
    ToDoList += "(" + std::to_string(ToDoCount) + ") " + XStatus + "\n";
}

} // namespace qm
