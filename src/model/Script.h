#pragma once
// The level's script: trees of conditions and actions the game runs. A chain starts at the level, at a
// player, at an action point, at a hero party or at a placed thing; a condition that comes true runs its
// children in order (more conditions and actions), as many times as its repeat count allows.
//
// Every kind of node the editor offers is a row of ScriptNodeTypes(): the game's type number, the words the
// text map and the windows use, the sentence shown for it, and its parameters. A node holds one argument per
// parameter, in the table's order, so the windows, the text map and the compiler all work from that one
// table.
#include "PlayerId.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct Level;

enum class ScriptNodeKind : std::uint8_t { Condition, Action };

// What a parameter holds, and so how it is chosen: from a list of what the level has, never as a raw id.
enum class ScriptValueKind : std::uint8_t {
    Number,      // a whole number, minimum..maximum
    Seconds,     // a time in seconds
    Comparison,  // ScriptComparison
    Player,      // a PlayerId, as its number in the owner table (0..5)
    AnyPlayer,   // as Player, or -1 for any player
    ActionPoint, // an action point's id
    Party,       // a hero party's id
    Flag,        // 1..128
    Timer,       // 1..16
    YesNo,       // 0 or 1
    FlagChange,  // ScriptFlagChange
    Creature,    // a creature of the game content table, by name; empty for any creature where allowed
    Room,        // a room, by name
    Door,
    Trap,
    KeeperSpell,
    Block,  // a block's catalogue key ("?T", "Oc"): the terrain a tile becomes
    Column, // a cell's column and row
    Row,
};

enum class ScriptComparison : std::uint8_t {
    Less = 1,
    LessOrEqual,
    Equal,
    Greater,
    GreaterOrEqual,
    NotEqual
};
std::string_view ComparisonWords(ScriptComparison comparison);  // "less than", "at least", ...
std::string_view ComparisonSymbol(ScriptComparison comparison); // "<", ">=", ...

enum class ScriptFlagChange : std::uint8_t { Set, Add, Subtract };
std::string_view FlagChangeWords(ScriptFlagChange change); // "set to", "increased by", "decreased by"

inline constexpr int ScriptFlags = 128;
inline constexpr int ScriptTimers = 16;
inline constexpr int RepeatAlways = 255; // a condition's repeat count meaning "every time it comes true"

struct ScriptParameter {
    std::string_view key; // its name in the text map and its placeholder in the sentence ("{seconds}")
    ScriptValueKind kind;
    std::int32_t minimum = 0, maximum = 0; // Number and Seconds
    std::int32_t defaultValue = 0;
    bool anyAllowed = false; // Creature: empty means any creature
};

// Where a node type may stand. Most conditions and actions work on every chain; some only make sense on
// the chain of an action point, a party or a thing (a creature's "killed").
enum class ScriptContext : std::uint8_t { Any, ActionPoint, Party, Thing };

struct ScriptNodeType {
    ScriptNodeKind kind;
    int gameType;              // the game's condition or action type
    std::string_view key;      // the text map's and the lists' words: "timer", "create hero party", ...
    std::string_view sentence; // with {key} placeholders: "When timer {timer} reaches {seconds} seconds"
    std::vector<ScriptParameter> parameters;
    ScriptContext context = ScriptContext::Any;
    int variant = 0; // for types the game tells apart by a value (make available: the kind; alliance: break)
};

// Every node type the editor offers, conditions first.
std::span<const ScriptNodeType> ScriptNodeTypes();
// The type of `key` (letter case ignored), or nullptr.
const ScriptNodeType* FindScriptNodeType(std::string_view key);

// One argument: `number` for every kind but the content and block kinds, which use `name`.
struct ScriptArgument {
    std::int32_t number = 0;
    std::string name;
    bool operator==(const ScriptArgument&) const = default;
};
bool UsesName(ScriptValueKind kind);

struct ScriptNode {
    int id = 0;                            // unique in the level's script, kept through edits, undo and saves
    std::string type;                      // its ScriptNodeType's key
    int repeat = 1;                        // conditions: how often it may come true, 1..254 or RepeatAlways
    std::vector<ScriptArgument> arguments; // one per parameter of the type, in its order
    std::vector<ScriptNode> children;      // run in order when a condition comes true

    const ScriptNodeType* nodeType() const { return FindScriptNodeType(type); }
    bool operator==(const ScriptNode&) const = default;
};

// A node of `type` with every argument at its parameter's default.
ScriptNode MakeScriptNode(const ScriptNodeType& type, int id);

enum class ScriptStart : std::uint8_t { Level, Player, ActionPoint, Party, Thing };

struct ScriptChain {
    ScriptStart start = ScriptStart::Level;
    int ref = 0; // the player 1..4, the action point's id, the party's id or the thing's id; 0 for the level
    std::vector<ScriptNode> nodes; // the chain's first nodes, in order
    bool operator==(const ScriptChain&) const = default;
};

struct Script {
    std::vector<ScriptChain> chains;       // at most one per start, in the order they were made
    std::map<int, std::string> flagNames;  // flag 1..128 -> its name in this level
    std::map<int, std::string> timerNames; // timer 1..16 -> its name

    const ScriptChain* chain(ScriptStart start, int ref) const;
    // The highest node id in use, so a new node gets the next.
    int largestNodeId() const;
    bool empty() const { return chains.empty() && flagNames.empty() && timerNames.empty(); }
    bool operator==(const Script&) const = default;
};

// What the level has that a sentence names: its action points' and parties' names.
struct ScriptNames {
    std::map<int, std::string> actionPoints;
    std::map<int, std::string> parties;
    std::map<int, std::string> flags;
    std::map<int, std::string> timers;
};

// The node as a sentence: "When Player 1 has at least 5 creatures", "Create hero party 'Raiders' at action
// point 2 'Gate'", "Win the game".
std::string ScriptSentence(const ScriptNode& node, const ScriptNames& names);
// The names the sentences use, as `level` has them now.
ScriptNames ScriptNamesOf(const Level& level);

// A chain's start as the tree shows it: "Level", "Player 1", "Action point 3 'Gate'", "Party 2 'Raiders'".
std::string ScriptStartText(ScriptStart start, int ref, const ScriptNames& names);

} // namespace qm
