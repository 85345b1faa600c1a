#pragma once
// One level: its grid, things, hearts, settings, setup, story and script. There is one level at a time, owned
// by the main window.
#include "CellPosition.h"
#include "Gold.h"
#include "Grid.h"
#include "LevelSetup.h"
#include "Script.h"
#include "StoryObjects.h"
#include "Things.h"

#include <array>
#include <string>

namespace qm {

constexpr int MaxPlayers = 4;

struct LevelSettings {
    std::string LevelName = "Untitiled";
    int PlayerCount = 1; // 1..4
    std::array<Gold, MaxPlayers> StartingGold{10000, 10000, 10000, 10000};

    bool operator==(const LevelSettings&) const = default;
};

struct Hearts {
    // Each player's heart centre; empty until that heart is placed.
    std::array<HeartCell, MaxPlayers> HeartCentre;
    // The player's heart is on the map; only undoing its placement clears it.
    std::array<bool, MaxPlayers> HeartPlaced{false, false, false, false};

    bool operator==(const Hearts&) const = default;
};

struct Level {
    Grid grid;
    ThingList things;
    Hearts hearts;
    LevelSettings settings;
    LevelSetup setup = StartingSetup();
    Story story; // action points and hero parties
    Script script;

    // Same cells, things (with their ids), hearts, settings, setup, story and script.
    bool operator==(const Level&) const = default;
};

} // namespace qm
