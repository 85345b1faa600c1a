#pragma once
// The places and actors a level's story uses: action points (named rectangles of the map that the script
// watches and sends creatures to) and hero parties (groups of heroes with objectives, which the script
// creates at an action point). Each has an id the game's files and the script refer to: it is given once
// and kept through moves, renames, undo, redo, save and load.
#include "CellPosition.h"
#include "PlayerId.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr int MaxActionPointId = 255; // the game's action point ids are one byte, 0 meaning none
inline constexpr int MaxHeroParties = 24;    // the game's party slots
inline constexpr int MaxPartyMembers = 16;

struct ActionPoint {
    int id = 1;                   // 1..MaxActionPointId, unique in the level
    std::string name{};           // "Action Point 3" when made
    CellPosition first{}, last{}; // the rectangle's corners in editor cells, inclusive, first <= last
    int waitDelay = 0;            // seconds, 0..65535
    int nextWaypoint = 0;         // the id of the action point creatures go on to; 0 for none
    bool heroLair = false;        // heroes come out of it
    bool revealThroughFog = false;
    bool toolbox = false;
    bool ignoreSolid = false;

    bool contains(CellPosition cell) const {
        return cell.x >= first.x && cell.x <= last.x && cell.y >= first.y && cell.y <= last.y;
    }
    bool operator==(const ActionPoint&) const = default;
};

// What a party member sets out to do; the values are the game's.
enum class PartyObjective : std::uint8_t {
    None = 0,
    DestroyRooms = 11,
    DestroyWalls = 12,
    StealGold = 13,
    StealSpells = 14,
    StealManufactureCrates = 17,
    KillCreatures = 18,
    KillPlayer = 19,
    Wait = 22,
    GoToActionPoint = 23,
    JailBreak = 27,
};
struct PartyObjectiveInfo {
    PartyObjective objective;
    std::string_view words; // the window's and the text map's: "destroy rooms", "go to action point", ...
};
// Every objective, in the order the window lists them.
const std::vector<PartyObjectiveInfo>& PartyObjectives();
std::string_view PartyObjectiveWords(PartyObjective objective);
std::optional<PartyObjective> PartyObjectiveFromWords(std::string_view words); // letter case ignored

// A member's flags, the game's bits: `flags` of the first byte, `moreFlags` of the second.
struct PartyMemberFlag {
    std::string_view words; // "leader", "will fight", ...
    bool second;            // in moreFlags
    std::uint8_t bit;
};
const std::vector<PartyMemberFlag>& PartyMemberFlags();

namespace member_flags {
inline constexpr std::uint8_t WillFight = 0x01, Leader = 0x02, Follower = 0x04, WillBeAttacked = 0x08,
                              ReturnToHeroLair = 0x10, FreeFriendsOnJailBreak = 0x20, ActAsDropped = 0x40,
                              StartAsDying = 0x80;
inline constexpr std::uint8_t DestroyRooms = 0x01, IsTool = 0x02, DiesInstantly = 0x04, IsMercenary = 0x08;
} // namespace member_flags

struct PartyMember {
    std::string creature{};  // a hero creature of the game content table, by its name
    int level = 1;           // 1..10
    int goldHeld = 0;        // 0..65535
    int healthPercent = 100; // 1..100
    std::uint8_t flags = member_flags::WillFight;
    std::uint8_t moreFlags = 0;
    PartyObjective objective = PartyObjective::None;
    int targetActionPoint = 0; // an action point's id; 0 for none
    std::optional<PlayerId> targetPlayer{};
    std::optional<CellPosition> position{}; // where it starts; none: at the party's action point

    bool operator==(const PartyMember&) const = default;
};

struct HeroParty {
    int id = 1;                         // 1..MaxHeroParties, unique in the level (the game's slot is id - 1)
    std::string name{};                 // "Party 1" when made
    int actionPoint = 0;                // where its members start when the script creates it; 0 for none
    std::vector<PartyMember> members{}; // at most MaxPartyMembers

    bool operator==(const HeroParty&) const = default;
};

// The level's action points and parties, each list in id order.
struct Story {
    std::vector<ActionPoint> actionPoints;
    std::vector<HeroParty> parties;

    const ActionPoint* actionPoint(int id) const;
    const HeroParty* party(int id) const;
    // The lowest id no action point (party) has; nullopt when all are taken.
    std::optional<int> freeActionPointId() const;
    std::optional<int> freePartyId() const;
    // Puts `point` in the list in its id's place, replacing one with the same id; erases by id.
    void put(const ActionPoint& point);
    void eraseActionPoint(int id);
    void put(const HeroParty& party);
    void eraseParty(int id);

    bool empty() const { return actionPoints.empty() && parties.empty(); }
    bool operator==(const Story&) const = default;
};

} // namespace qm
