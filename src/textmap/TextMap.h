#pragma once
// The text map file: the editor's own line-oriented level format (".map").
// Standard C++ on the level model only, so the format is tested on plain data and shared with the compiler.
#include "model/Level.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// The whole file for `level`, every line (the last one too) ended by CR LF.
std::string WriteTextMapText(const Level& level);

// Where the reader found what it took, as 1-based line numbers, so that a later step (the compiler) can name
// the line of whatever it cannot use. 0 where the file has no such line.
struct TextMapLines {
    int firstMapRow = 0;                  // the line of grid row 0; the top border row is the one before
    std::map<std::string, int> sections;  // each section's header line, by the header ("THINGS", ...)
    std::vector<int> things;              // each thing's entry, in the order the things were added
    std::array<int, MaxPlayers> hearts{}; // the KPRn_HEART_CENTER line of players 1..4
    std::array<int, MaxPlayers> gold{};   // the GOLDn line of players 1..4
    int setup = 0;                        // the setup sections' version line
};

// What a text map holds. The reader validates the whole file before it returns, so a caller either gets
// a complete level or an error and never a half-applied file.
struct TextMapReadResult {
    bool ok = false;
    // When !ok: what is wrong, naming the line (1-based) where it applies.
    std::string error;

    // When ok: the file's grid (at the file's size), LevelName, PlayerCount, things (added through
    // AddHero with the cell looked up) and setup (the starting setup when the file has no setup sections).
    // Hearts and gold are set only where the file gives them, see below.
    Level level;
    int LoadedSize = 0;

    // The text of the THINGS count line as written, and the creature count, for the loader's boxes.
    std::optional<std::string> thingsCountLine;
    std::optional<int> creatureCount;

    // Heart centres and starting gold of players 1..4, for those players the closing block names.
    std::array<std::optional<std::string>, MaxPlayers> heartCentres;
    std::array<std::optional<std::string>, MaxPlayers> gold;

    // When ok: the lines of the map, the sections, the things, the heart centres and the gold.
    TextMapLines lines;
};

// Reads a whole text map. Never reads past the end of `bytes` and never writes outside the new grid:
// malformed input gives ok == false with the reason.
TextMapReadResult ReadTextMapText(const std::string& bytes);

// The closing block's line that gives the things their ids, in the order the sections list them, when that
// order alone would not (see ThingId). Files without it number their things 1, 2, 3, ... in that order.
inline constexpr const char* ThingIdsKey = "THING_IDS";

// The reason given, after "Line 1: ", for a file whose first line is not the format tag.
inline constexpr const char* NotOurFileError =
    "This file was not created by this editor and as such cannot be read";

} // namespace qm
