#pragma once
// The level check: which required Dungeon Hearts are missing.
#include "Level.h"

#include <string>

namespace qm {

struct LevelCheck {
    std::string ToDoList; // header line, then "(n) problem" lines, each ended by a line feed
    int ToDoCount = 0;

    // Rebuilds the report; true when no problem was found.
    bool ToDoGen(const Hearts& hearts, int playerCount);
    void AddToDo(const std::string& XStatus);
};

} // namespace qm
