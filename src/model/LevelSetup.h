#pragma once
// A level's setup: what each keeper starts with and may use, who is allied with whom, the computer players'
// settings and the level's own values and texts. The game reads all of it from the level's players and
// variables files; the text map keeps it in sections after its closing block (model/SetupText.h).
//
// Every setting has a "default" that means "nothing is written, the game decides": an empty pool entry, a
// researchable room, a level value that is not set. A new level does not start from those but from the
// editor's starting setup (data/setup.txt, see StartingSetup below).
#include "GameContent.h"
#include "PlayerId.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace qm {

inline constexpr int SetupKeepers = 4; // keepers 1 to 4, as the level's players

// Whether a keeper has a room, creature, keeper spell, door or trap.
enum class Availability : std::uint8_t {
    Researchable, // the game's default: nothing is written
    Available,    // available from the start
    NotAvailable, // never, not even by research
};

// The words the window and the text map use: "researchable", "available", "not available".
std::string_view AvailabilityWord(Availability availability);
std::optional<Availability> AvailabilityFromWord(std::string_view word);

// One setting of a computer player: a number (whole, minimum..maximum), a yes/no, or a choice among words
// (the value is the word's index). `offset` and `width` say where the game's player record keeps it.
struct ComputerField {
    enum class Kind : std::uint8_t { Number, YesNo, Choice };
    std::string_view name; // the window's label and the text map's key
    Kind kind;
    int offset; // in the game's 205-byte player record
    int width;  // 1, 2 or 4 bytes
    std::int32_t defaultValue;
    std::int32_t minimum, maximum;
    std::span<const std::string_view> choices; // Choice only
};

// Every computer player setting the editor offers, in the order of the record. The first three (type,
// speed, openness) are the main ones the window shows first.
std::span<const ComputerField> ComputerFields();
// The field named `name` (letter case ignored), or nullptr.
const ComputerField* FindComputerField(std::string_view name);
inline constexpr std::size_t ComputerFieldCount = 63;

// The computer player's settings, one value per entry of ComputerFields(), in that order.
struct ComputerSettings {
    ComputerSettings(); // every field at its default
    std::array<std::int32_t, ComputerFieldCount> values{};
    std::int32_t value(std::string_view name) const; // a field by name; asserts that it exists
    bool operator==(const ComputerSettings&) const = default;
};

// An entry of the game content table a keeper may or may not have: its kind and its name as content.txt
// spells it (the text map and the compiler find it by that name).
struct ContentRef {
    ContentKind kind = ContentKind::Room;
    std::string name;
    auto operator<=>(const ContentRef&) const = default;
};

struct KeeperSetup {
    std::int32_t startingMana = 0;
    bool computer = false; // played by the computer
    ComputerSettings ai;   // kept while the keeper is not a computer player, so switching back loses nothing
    // Keeper creatures by name and how many the portal may bring; a creature not listed has none.
    std::map<std::string, int> pool;
    // Rooms, creatures, keeper spells, doors and traps that are not researchable; a thing not listed is.
    std::map<ContentRef, Availability> availability;

    Availability availabilityOf(const ContentRef& item) const;
    void setAvailability(const ContentRef& item, Availability value); // Researchable erases the entry
    int poolCount(const std::string& creature) const;
    void setPoolCount(const std::string& creature, int count); // 0 erases the entry

    bool operator==(const KeeperSetup&) const = default;
};

// Two players that are allies, in the owner table's order (first < second), so a pair is written once.
struct Alliance {
    PlayerId first, second;
    auto operator<=>(const Alliance&) const = default;
};
// The alliance of two different players, ordered; nullopt when a == b.
std::optional<Alliance> AllianceOf(PlayerId a, PlayerId b);

// The level values map makers change most, each one of the game's variables. `gameDefault` is what the
// game uses when the level does not set it (shown in the window); the compiler finds the variable's id by
// `name` in its data.
struct LevelValueInfo {
    std::string_view name; // the window's label and the text map's key
    std::int32_t gameDefault;
    std::int32_t minimum, maximum;
    std::string_view unit; // "seconds", "gold", ... or empty
};
std::span<const LevelValueInfo> LevelValueInfos();
const LevelValueInfo* FindLevelValue(std::string_view name); // letter case ignored; nullptr when unknown

struct LevelSetupValues {
    // The values the level sets, by their LevelValueInfo name; a value not listed is the game's default.
    std::map<std::string, std::int32_t> values;
    std::string description;
    std::string author;
    std::string information;
    bool skirmish = true;    // listed among the skirmish levels
    bool multiplayer = true; // and the multiplayer ones

    bool operator==(const LevelSetupValues&) const = default;
};

struct LevelSetup;
// The setup every level starts from (Level::setup's initial value), and so the setup of a text map without
// setup sections: the editor's data/setup.txt (in the sections' own format, SetupText.h), built into the
// program so that the editor, the command line and the compiler always agree on it.
const LevelSetup& StartingSetup();

struct LevelSetup {
    std::array<KeeperSetup, SetupKeepers> keepers;
    std::set<Alliance> alliances;
    LevelSetupValues level;

    KeeperSetup& keeper(int player) { return keepers[static_cast<std::size_t>(player - 1)]; }
    const KeeperSetup& keeper(int player) const { return keepers[static_cast<std::size_t>(player - 1)]; }
    bool allied(PlayerId a, PlayerId b) const;
    void setAllied(PlayerId a, PlayerId b, bool allied);

    bool operator==(const LevelSetup&) const = default;
};

} // namespace qm
