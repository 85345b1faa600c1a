#pragma once
// The level check: which required Dungeon Hearts are missing, and which starting gold is no number.
// These are the problems that refuse a save.
#include "Level.h"
#include "Problems.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct LevelCheck {
    std::string ToDoList; // header line, then "(n) problem" lines, each ended by a line feed
    int ToDoCount = 0;
    std::vector<Problem> Found; // the same problems, in the same order, as errors with their kinds

    // Rebuilds the report; true when no problem was found.
    bool ToDoGen(const Hearts& hearts, const LevelSettings& settings);
    void AddToDo(const std::string& XStatus, ProblemKind kind = ProblemKind::MissingHeart);
};

} // namespace qm
