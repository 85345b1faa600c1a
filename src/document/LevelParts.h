#pragma once
// The parts of a level a step can replace as a whole, each with how it is read, written and announced.
// A part is a small value naming what it covers (a thing's id, a player); ReplacePartCommand swaps its value.
#include "DocumentChange.h"
#include "model/Level.h"

#include <optional>
#include <set>
#include <string>

namespace qm {

// One thing, by id; no value when the level has no such thing (before it is added, after it is removed).
struct ThingPart {
    using Value = std::optional<Thing>;
    ThingId id;
    int number = 0; // where the thing goes when it comes (back) into the list: its number there

    // The part of thing `id` as the level holds it now (a new id: appended).
    static ThingPart Of(const Level& level, ThingId id) {
        const int held = level.things.NumberOf(id);
        return {id, held != 0 ? held : level.things.ThingCount() + 1};
    }

    Value Read(const Level& level) const {
        const Thing* thing = level.things.Find(id);
        return thing ? Value(*thing) : std::nullopt;
    }
    void Write(Level& level, const Value& value) const {
        if (value)
            level.things.Put(level.grid, id, *value, number);
        else
            level.things.Erase(id);
    }
    DocumentChange Change() const { return {LevelPart::Things, {static_cast<int>(id)}}; }
};

// A player's heart: where its centre is and whether it is on the map.
struct HeartPart {
    struct Value {
        HeartCell centre;
        bool placed = false;
        bool operator==(const Value&) const = default;
    };
    int player; // 1..MaxPlayers

    Value Read(const Level& level) const {
        const auto slot = static_cast<size_t>(player - 1);
        return {level.hearts.HeartCentre[slot], level.hearts.HeartPlaced[slot]};
    }
    void Write(Level& level, const Value& value) const {
        const auto slot = static_cast<size_t>(player - 1);
        level.hearts.HeartCentre[slot] = value.centre;
        level.hearts.HeartPlaced[slot] = value.placed;
    }
    DocumentChange Change() const { return {LevelPart::Hearts, {player}}; }
};

// The level settings, one field each, so undoing one session's change leaves a later change to another
// field alone.
struct LevelNamePart {
    using Value = std::string;
    Value Read(const Level& level) const { return level.settings.LevelName; }
    void Write(Level& level, const Value& value) const { level.settings.LevelName = value; }
    DocumentChange Change() const { return {LevelPart::Settings, {}}; }
};

struct PlayerCountPart {
    using Value = int;
    Value Read(const Level& level) const { return level.settings.PlayerCount; }
    void Write(Level& level, const Value& value) const { level.settings.PlayerCount = value; }
    DocumentChange Change() const { return {LevelPart::Settings, {}}; }
};

struct StartingGoldPart {
    using Value = Gold;
    int player; // 1..MaxPlayers

    Value Read(const Level& level) const {
        return level.settings.StartingGold[static_cast<size_t>(player - 1)];
    }
    void Write(Level& level, const Value& value) const {
        level.settings.StartingGold[static_cast<size_t>(player - 1)] = value;
    }
    DocumentChange Change() const { return {LevelPart::Settings, {}}; }
};

// A keeper's setup: mana, computer player, pool and availabilities. Its starting gold is StartingGoldPart's,
// shared with the level options.
struct KeeperSetupPart {
    using Value = KeeperSetup;
    int player; // 1..SetupKeepers

    Value Read(const Level& level) const { return level.setup.keeper(player); }
    void Write(Level& level, const Value& value) const { level.setup.keeper(player) = value; }
    DocumentChange Change() const { return {LevelPart::Setup, {player}}; }
};

// Who is allied with whom.
struct AlliancesPart {
    using Value = std::set<Alliance>;
    Value Read(const Level& level) const { return level.setup.alliances; }
    void Write(Level& level, const Value& value) const { level.setup.alliances = value; }
    DocumentChange Change() const { return {LevelPart::Setup, {SetupAlliances}}; }
};

// The level's values, texts and listing.
struct LevelValuesPart {
    using Value = LevelSetupValues;
    Value Read(const Level& level) const { return level.setup.level; }
    void Write(Level& level, const Value& value) const { level.setup.level = value; }
    DocumentChange Change() const { return {LevelPart::Setup, {SetupLevelValues}}; }
};

} // namespace qm
