/*
 * Holds the table of script node types and turns nodes, arguments and chain starts into the
 * sentences the script tree and the checks show. Small helpers build each parameter row with its
 * kind, range and default, and Table() builds every row once; lookups, new nodes and sentences all
 * read that one table. A node's arguments are matched to its type's parameters by position. Each
 * argument becomes text according to its parameter's kind, using the level's names that
 * ScriptNamesOf gathers.
 */
#include "Script.h"

#include "CellCodes.h"
#include "Level.h"
#include "Owners.h"
#include "StoryObjects.h"

#include <algorithm>
#include <cctype>

namespace qm {

namespace {

using K = ScriptValueKind;
using C = ScriptNodeKind;

// The upper bound of every Seconds parameter: 24 * 60 * 60 = 86400.
constexpr int LongestTime = 24 * 60 * 60; // a day, in seconds
// The default player argument. Player values are positions in the owner table, so Keeper1 is 0.
constexpr int Keeper1 = static_cast<int>(PlayerId::Keeper1);
// Comparison arguments store the enum's number, so the default "at least" is stored as 5 (Less
// starts at 1).
constexpr int GreaterOrEqual = static_cast<int>(ScriptComparison::GreaterOrEqual);

// Fields follow ScriptParameter's order: key, kind, minimum, maximum, default. The range stays
// 0..0 because only Number and Seconds use it.
ScriptParameter Player(std::string_view key = "player") {
    return {key, K::Player, 0, 0, Keeper1};
}
ScriptParameter Compare() {
    return {"comparison", K::Comparison, 0, 0, GreaterOrEqual};
}
// A Number parameter allowed 0..maximum. For example, Count("count", 1000, 5) accepts 0 to 1000
// and starts new nodes at 5.
ScriptParameter Count(std::string_view key, int maximum, int byDefault) {
    return {key, K::Number, 0, maximum, byDefault};
}
// A Seconds parameter ranging 0..86400, starting at 60 unless a row gives another default, such as
// 10, 0 or 600.
ScriptParameter Seconds(std::string_view key = "seconds", int byDefault = 60) {
    return {key, K::Seconds, 0, LongestTime, byDefault};
}
// A parameter chosen from a list, with a default of 1, so a new node points at flag 1, timer 1,
// action point 1 or party 1. For the name kinds this default is ignored, because MakeScriptNode
// sets 0. `any` marks a Creature that may be left empty to mean any creature.
ScriptParameter Of(std::string_view key, ScriptValueKind kind, bool any = false) {
    return {key, kind, 0, 0, 1, any};
}

// Conditions first, then actions; the game's type numbers are those the community's readers of the game's
// trigger files name.
const std::vector<ScriptNodeType>& Table() {
    // A function-local static, built on the first call and never changed afterwards. Spans and
    // ScriptNodeType pointers handed out stay valid, and the string_view keys and sentences refer
    // to literals. Rows sharing a game number (17, 6, 18) are told apart by their last value, the
    // variant. Keys must differ, because lookups return the first match. Each sentence placeholder
    // must equal a parameter key, or it stays unreplaced.
    static const std::vector<ScriptNodeType> types{
        // Conditions.
        {C::Condition,
         2,
         "timer",
         "When timer {timer} reaches {comparison} {seconds} seconds",
         {Of("timer", K::Timer), Compare(), Seconds()}},
        {C::Condition,
         34,
         "level time",
         "When the level has run {comparison} {seconds} seconds",
         {Compare(), Seconds()}},
        {C::Condition,
         1,
         "flag",
         "When flag {flag} is {comparison} {value}",
         {Of("flag", K::Flag), Compare(), Count("value", 1000000, 1)}},
        {C::Condition,
         19,
         "player creatures",
         "When {player} has {comparison} {count} {creature}",
         {Player(), Of("creature", K::Creature, true), Compare(), Count("count", 1000, 5)}},
        {C::Condition,
         25,
         "player rooms",
         "When {player} has {comparison} {count} rooms of {room}",
         {Player(), Of("room", K::Room), Compare(), Count("count", 1000, 1)}},
        {C::Condition,
         26,
         "player room size",
         "When {player}'s {room} is {comparison} {size} tiles",
         {Player(), Of("room", K::Room), Compare(), Count("size", 10000, 9)}},
        {C::Condition,
         30,
         "player gold",
         "When {player} has {comparison} {gold} gold",
         {Player(), Compare(), Count("gold", 100000000, 10000)}},
        {C::Condition,
         47,
         "player killed",
         "When {player} is killed",
         {{"player", K::AnyPlayer, 0, 0, Keeper1}}},
        {C::Condition, 4, "creature killed", "When this creature is killed", {}, ScriptContext::Thing},
        {C::Condition,
         39,
         "creatures in action point",
         "When {player} has {comparison} {count} {creature} in this action point",
         {Player(), Of("creature", K::Creature, true), Compare(), Count("count", 1000, 1)},
         ScriptContext::ActionPoint},
        {C::Condition,
         40,
         "claims part of action point",
         "When {player} claims part of this action point",
         {Player()},
         ScriptContext::ActionPoint},
        {C::Condition,
         41,
         "claims all of action point",
         "When {player} claims all of this action point",
         {Player()},
         ScriptContext::ActionPoint},
        {C::Condition, 43, "party created", "When this party is created", {}, ScriptContext::Party},
        {C::Condition,
         44,
         "party members killed",
         "When {comparison} {count} of this party's members are killed",
         {Compare(), Count("count", MaxPartyMembers, 1)},
         ScriptContext::Party},
        // Actions.
        {C::Action, 10, "win", "Win the game", {}},
        {C::Action, 11, "lose", "Lose the game", {}},
        {C::Action,
         14,
         "create hero party",
         "Create hero party {party} at action point {action point}",
         {Of("party", K::Party), Of("action point", K::ActionPoint)}},
        {C::Action,
         3,
         "send to action point",
         "Send to action point {action point}",
         {Of("action point", K::ActionPoint)}},
        {C::Action,
         17,
         "reveal action point",
         "Reveal action point {action point}",
         {Of("action point", K::ActionPoint)},
         ScriptContext::Any,
         0},
        {C::Action,
         17,
         "conceal action point",
         "Conceal action point {action point}",
         {Of("action point", K::ActionPoint)},
         ScriptContext::Any,
         1},
        {C::Action,
         16,
         "flash action point",
         "Flash action point {action point} for {seconds} seconds",
         {Of("action point", K::ActionPoint), Seconds("seconds", 10)}},
        {C::Action,
         26,
         "zoom to action point",
         "Zoom to action point {action point}",
         {Of("action point", K::ActionPoint)}},
        {C::Action,
         7,
         "change flag",
         "Flag {flag} {change} {value}",
         {Of("flag", K::Flag), {"change", K::FlagChange, 0, 0, 0}, Count("value", 1000000, 1)}},
        {C::Action,
         8,
         "start timer",
         "Start timer {timer} at {seconds} seconds",
         {Of("timer", K::Timer), Seconds("seconds", 0)}},
        {C::Action, 23, "set time limit", "Set a time limit of {seconds} seconds", {Seconds("seconds", 600)}},
        {C::Action,
         6,
         "make room available",
         "Make {room} {available} for {player}",
         {Player(), Of("room", K::Room), {"available", K::YesNo, 0, 1, 1}},
         ScriptContext::Any,
         1},
        {C::Action,
         6,
         "make creature available",
         "Make {creature} {available} for {player}",
         {Player(), Of("creature", K::Creature), {"available", K::YesNo, 0, 1, 1}},
         ScriptContext::Any,
         2},
        {C::Action,
         6,
         "make trap available",
         "Make {trap} {available} for {player}",
         {Player(), Of("trap", K::Trap), {"available", K::YesNo, 0, 1, 1}},
         ScriptContext::Any,
         4},
        {C::Action,
         6,
         "make door available",
         "Make {door} {available} for {player}",
         {Player(), Of("door", K::Door), {"available", K::YesNo, 0, 1, 1}},
         ScriptContext::Any,
         3},
        {C::Action,
         6,
         "make spell available",
         "Make {spell} {available} for {player}",
         {Player(), Of("spell", K::KeeperSpell), {"available", K::YesNo, 0, 1, 1}},
         ScriptContext::Any,
         5},
        {C::Action,
         18,
         "set alliance",
         "Ally {player} with {other player}",
         {Player(), {"other player", K::Player, 0, 0, Keeper1 + 1}},
         ScriptContext::Any,
         0},
        {C::Action,
         18,
         "break alliance",
         "Break the alliance of {player} and {other player}",
         {Player(), {"other player", K::Player, 0, 0, Keeper1 + 1}},
         ScriptContext::Any,
         1},
        {C::Action,
         1,
         "create creature",
         "Create a level {level} {creature} of {player} at {column} {row}",
         {Of("creature", K::Creature),
          Player(),
          Count("level", 10, 1),
          {"column", K::Column, 0, 0, 0},
          {"row", K::Row, 0, 0, 0}}},
        {C::Action,
         22,
         "change terrain",
         "Change the tile at {column} {row} to {block} of {player}",
         {{"block", K::Block, 0, 0, 0}, Player(), {"column", K::Column, 0, 0, 0}, {"row", K::Row, 0, 0, 0}}},
        {C::Action,
         32,
         "collapse hero gate",
         "Collapse the hero gate at {column} {row}",
         {{"column", K::Column, 0, 0, 0}, {"row", K::Row, 0, 0, 0}}},
    };
    return types;
}

// Owner-table numbers outside the table, including -1 for AnyPlayer, read "any player". An entry
// with a nonzero player reads "Player N"; any other entry shows its game name.
std::string PlayerText(std::int32_t number) {
    if (number < 0 || number >= static_cast<std::int32_t>(Owners.size()))
        return "any player";
    const Owner& owner = Owners[static_cast<size_t>(number)];
    return owner.player != 0 ? "Player " + std::to_string(owner.player) : std::string(owner.gameName);
}

// Adds the quoted name only when the map has a non-empty one. For example, action point 2 named
// Gate gives "2 'Gate'"; an unknown or unnamed id gives just "2".
std::string Named(const std::string& number, const std::map<int, std::string>& names, int id) {
    const auto found = names.find(id);
    return found == names.end() || found->second.empty() ? number : number + " '" + found->second + "'";
}

// The text is chosen by the parameter's kind. Number, Seconds, Column and Row break out of the
// switch and return the plain number. Name kinds return the name as stored, even when it is empty.
std::string ArgumentText(const ScriptParameter& parameter, const ScriptArgument& argument,
                         const ScriptNames& names) {
    const std::string number = std::to_string(argument.number);
    switch (parameter.kind) {
    case K::Comparison:
        // A number outside the comparisons falls to ComparisonWords' default wording, "at least".
        return std::string(ComparisonWords(static_cast<ScriptComparison>(argument.number)));
    case K::Player:
    case K::AnyPlayer:
        return PlayerText(argument.number);
    case K::ActionPoint:
        return Named(number, names.actionPoints, argument.number);
    // Unlike Named, a named party shows only its quoted name, "'Raiders'", without the id; an
    // unknown or unnamed party shows the bare id.
    case K::Party: {
        const auto found = names.parties.find(argument.number);
        return found == names.parties.end() || found->second.empty() ? number : "'" + found->second + "'";
    }
    case K::Flag:
        return Named(number, names.flags, argument.number);
    case K::Timer:
        return Named(number, names.timers, argument.number);
    case K::YesNo:
        // Any nonzero number reads "available", not only 1.
        return argument.number ? "available" : "unavailable";
    case K::FlagChange:
        return std::string(FlagChangeWords(static_cast<ScriptFlagChange>(argument.number)));
    case K::Creature:
        // An empty creature name is the "any creature" case, so MakeScriptNode's empty default
        // reads "creatures".
        return argument.name.empty() ? "creatures" : argument.name;
    case K::Room:
    case K::Door:
    case K::Trap:
    case K::KeeperSpell:
    case K::Block:
        return argument.name;
    case K::Number:
    case K::Seconds:
    case K::Column:
    case K::Row:
        break;
    }
    return number;
}

} // namespace

// The return after the switch covers a cast number outside 1..6, such as 0, and gives it the
// default comparison's words.
std::string_view ComparisonWords(ScriptComparison comparison) {
    switch (comparison) {
    case ScriptComparison::Less:
        return "less than";
    case ScriptComparison::LessOrEqual:
        return "at most";
    case ScriptComparison::Equal:
        return "exactly";
    case ScriptComparison::Greater:
        return "more than";
    case ScriptComparison::GreaterOrEqual:
        return "at least";
    case ScriptComparison::NotEqual:
        return "other than";
    }
    return "at least";
}

// Numbers outside the enum read ">=", matching ComparisonWords' fallback.
std::string_view ComparisonSymbol(ScriptComparison comparison) {
    switch (comparison) {
    case ScriptComparison::Less:
        return "<";
    case ScriptComparison::LessOrEqual:
        return "<=";
    case ScriptComparison::Equal:
        return "=";
    case ScriptComparison::Greater:
        return ">";
    case ScriptComparison::GreaterOrEqual:
        return ">=";
    case ScriptComparison::NotEqual:
        return "!=";
    }
    return ">=";
}

// Numbers outside Set, Add and Subtract read as Set.
std::string_view FlagChangeWords(ScriptFlagChange change) {
    switch (change) {
    case ScriptFlagChange::Set:
        return "set to";
    case ScriptFlagChange::Add:
        return "increased by";
    case ScriptFlagChange::Subtract:
        return "decreased by";
    }
    return "set to";
}

// A view of the static table, so it stays valid after the call returns.
std::span<const ScriptNodeType> ScriptNodeTypes() {
    return Table();
}

// A linear, case-insensitive scan. ScriptNode::nodeType() calls this each time, so every type
// lookup walks the table from the start.
const ScriptNodeType* FindScriptNodeType(std::string_view key) {
    for (const ScriptNodeType& type : Table())
        if (EqualsIgnoreCase(type.key, key))
            return &type;
    return nullptr;
}

// The kinds whose argument lives in `name` rather than `number`. MakeScriptNode uses this to give
// them 0 instead of the parameter's default.
bool UsesName(ScriptValueKind kind) {
    return kind == K::Creature || kind == K::Room || kind == K::Door || kind == K::Trap ||
           kind == K::KeeperSpell || kind == K::Block;
}

// Builds one argument per parameter in table order, which ScriptSentence and the checker rely on
// when indexing arguments by position. Name kinds start with number 0 and an empty name. The
// repeat count stays 1 and there are no children.
ScriptNode MakeScriptNode(const ScriptNodeType& type, int id) {
    ScriptNode node;
    node.id = id;
    node.type = std::string(type.key);
    for (const ScriptParameter& parameter : type.parameters)
        node.arguments.push_back({UsesName(parameter.kind) ? 0 : parameter.defaultValue, {}});
    return node;
}

// Returns the first chain with both this start and this ref, or nullptr. The pointer goes stale
// once `chains` is resized.
const ScriptChain* Script::chain(ScriptStart start, int ref) const {
    for (const ScriptChain& chain : chains)
        if (chain.start == start && chain.ref == ref)
            return &chain;
    return nullptr;
}

// The lambda receives itself as `self` so it can recurse, since a lambda cannot name itself. It
// reaches nodes at every depth of every chain, and gives 0 for a script with no nodes.
int Script::largestNodeId() const {
    int largest = 0;
    const auto visit = [&](const auto& self, const std::vector<ScriptNode>& nodes) -> void {
        for (const ScriptNode& node : nodes) {
            largest = std::max(largest, node.id);
            self(self, node.children);
        }
    };
    for (const ScriptChain& chain : chains)
        visit(visit, chain.nodes);
    return largest;
}

// Replaces each parameter's placeholder with the text of the argument at the same position. An
// argument list that is too short is read as a default argument (number 0, empty name), and a
// placeholder missing from the sentence is skipped. Only the first occurrence of a placeholder is
// replaced. For example, a "flag" node with flag 3 unnamed, comparison 3 and value 10 reads "When
// flag 3 is exactly 10".
std::string ScriptSentence(const ScriptNode& node, const ScriptNames& names) {
    const ScriptNodeType* type = node.nodeType();
    if (!type)
        return "(unknown \"" + node.type + "\")";
    std::string sentence(type->sentence);
    for (size_t i = 0; i < type->parameters.size(); ++i) {
        const std::string placeholder = "{" + std::string(type->parameters[i].key) + "}";
        const size_t at = sentence.find(placeholder);
        if (at == std::string::npos)
            continue;
        const ScriptArgument argument = i < node.arguments.size() ? node.arguments[i] : ScriptArgument{};
        sentence.replace(at, placeholder.size(), ArgumentText(type->parameters[i], argument, names));
    }
    return sentence;
}

// A Player start shows its ref directly as the keeper number, whereas Player arguments go through
// the owner table. Action point and party starts show both the id and the name, e.g. "Party 2
// 'Raiders'".
std::string ScriptStartText(ScriptStart start, int ref, const ScriptNames& names) {
    switch (start) {
    case ScriptStart::Level:
        return "Level";
    case ScriptStart::Player:
        return "Player " + std::to_string(ref);
    case ScriptStart::ActionPoint:
        return Named("Action point " + std::to_string(ref), names.actionPoints, ref);
    case ScriptStart::Party:
        return Named("Party " + std::to_string(ref), names.parties, ref);
    case ScriptStart::Thing:
        return "Thing " + std::to_string(ref);
    }
    // Reached only for a cast value outside the enum.
    return "Level";
}

// A snapshot of the level's current names; a rename later needs a new call. When the story holds
// one id twice, the later entry's name wins.
ScriptNames ScriptNamesOf(const Level& level) {
    ScriptNames names;
    for (const ActionPoint& point : level.story.actionPoints)
        names.actionPoints[point.id] = point.name;
    for (const HeroParty& party : level.story.parties)
        names.parties[party.id] = party.name;
    names.flags = level.script.flagNames;
    names.timers = level.script.timerNames;
    return names;
}

} // namespace qm
