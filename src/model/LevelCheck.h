#pragma once
// The level check: which required Dungeon Hearts are missing, and which starting gold is no number.
// These are the problems that refuse a save.
#include "Level.h"
#include "Problems.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// A starting gold the game can take: one or more digits 0 to 9 and nothing else. The level options window,
// the level check and the map compiler all hold the gold to this rule.
bool IsGoldNumber(std::string_view text);

struct LevelCheck {
    std::string ToDoList; // header line, then "(n) problem" lines, each ended by a line feed
    int ToDoCount = 0;
    std::vector<Problem> Found; // the same problems, in the same order, as errors with their kinds

    // Rebuilds the report; true when no problem was found.
    bool ToDoGen(const Hearts& hearts, const LevelSettings& settings);
    void AddToDo(const std::string& XStatus, ProblemKind kind = ProblemKind::MissingHeart);
};

} // namespace qm
