/*
 * Edits script trees on a ScriptChain value and turns each finished edit into one undoable step.
 * SlotOf and ListAt find a node's sibling list and a condition's child list; insert, replace,
 * remove, move and reparent work through them and return false when the target or place is not
 * found. EditScriptChain copies the current chain, runs an edit on the copy and hands the result
 * to LevelDocument::Replace, which pushes a ReplacePartCommand only when the chain differs. The
 * pattern functions build small trees whose ids start above the script's largest and add them
 * through EditScriptChain.
 */
#include "ScriptEdits.h"

#include "LevelDocument.h"
#include "ReplacePartCommand.h"
#include "ScriptParts.h"

#include <algorithm>
#include <set>

namespace qm {

namespace {

// The sibling list that holds node `id`, and its index there.
struct Slot {
    // Points at the vector object that was searched, so it stays usable only until that vector or
    // one of its ancestors is changed.
    std::vector<ScriptNode>* siblings = nullptr;
    size_t index = 0;
    // Id of the condition that owns the list, or 0 for the chain's top-level list.
    int parent = 0;
};

// Depth-first in list order, checking each node before its children; the first match is returned.
std::optional<Slot> SlotOf(std::vector<ScriptNode>& nodes, int id, int parent) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].id == id)
            return Slot{&nodes, i, parent};
        // Children are searched with the current node's id as their parent.
        if (auto found = SlotOf(nodes[i].children, id, nodes[i].id))
            return found;
    }
    return std::nullopt;
}

// The vector passed in is not const, so the node reached through the cast may be written.
ScriptNode* FindMutable(std::vector<ScriptNode>& nodes, int id) {
    return const_cast<ScriptNode*>(FindScriptNode(nodes, id));
}

bool IsCondition(const ScriptNode& node) {
    const ScriptNodeType* type = node.nodeType();
    // A node whose type cannot be found counts as no condition.
    return type && type->kind == ScriptNodeKind::Condition;
}

// The list a node goes into at `parent`: the chain's first nodes, or a condition's children.
std::vector<ScriptNode>* ListAt(ScriptChain& chain, int parent) {
    if (parent == 0)
        return &chain.nodes;
    ScriptNode* node = FindMutable(chain.nodes, parent);
    // A missing parent, or one that is not a condition, yields null, and callers then reject the
    // place.
    return node && IsCondition(*node) ? &node->children : nullptr;
}

void CollectIds(const std::vector<ScriptNode>& nodes, std::set<int>& ids) {
    for (const ScriptNode& node : nodes) {
        ids.insert(node.id);
        CollectIds(node.children, ids);
    }
}

// Collects the argument of each Timer-kind parameter across the whole subtree. Only indexes
// present in both the type's parameters and the node's arguments are read.
void CollectTimers(const std::vector<ScriptNode>& nodes, std::set<int>& timers) {
    for (const ScriptNode& node : nodes) {
        if (const ScriptNodeType* type = node.nodeType())
            for (size_t i = 0; i < type->parameters.size() && i < node.arguments.size(); ++i)
                if (type->parameters[i].kind == ScriptValueKind::Timer)
                    timers.insert(node.arguments[i].number);
        CollectTimers(node.children, timers);
    }
}

// A node of the table's type `key` with the next free id after `after`, its arguments by parameter key.
ScriptNode NodeOf(std::string_view key, int id,
                  std::initializer_list<std::pair<std::string_view, int>> values) {
    // The key must name a known type, because the result is used without a check.
    const ScriptNodeType* type = FindScriptNodeType(key);
    ScriptNode node = MakeScriptNode(*type, id);
    // Each pair sets every parameter with that key. A key that no parameter has is ignored, and
    // unnamed parameters keep what MakeScriptNode gave them.
    for (const auto& [name, value] : values)
        for (size_t i = 0; i < type->parameters.size(); ++i)
            if (type->parameters[i].key == name)
                node.arguments[i].number = value;
    return node;
}

} // namespace

const ScriptNode* FindScriptNode(const std::vector<ScriptNode>& nodes, int id) {
    for (const ScriptNode& node : nodes) {
        if (node.id == id)
            return &node;
        if (const ScriptNode* found = FindScriptNode(node.children, id))
            return found;
    }
    return nullptr;
}

std::optional<ScriptPlace> PlaceOfScriptNode(const ScriptChain& chain, int id) {
    // SlotOf takes a mutable vector, but this path only reads through it.
    auto& nodes = const_cast<std::vector<ScriptNode>&>(chain.nodes);
    const std::optional<Slot> slot = SlotOf(nodes, id, 0);
    if (!slot)
        return std::nullopt;
    return ScriptPlace{slot->parent, static_cast<int>(slot->index)};
}

bool InsertScriptNode(ScriptChain& chain, ScriptPlace place, ScriptNode node) {
    std::vector<ScriptNode>* list = ListAt(chain, place.parent);
    if (!list || place.index < 0)
        return false;
    // An index past the end is clamped: index 7 in a three-node list inserts at 3, the end.
    const size_t at = std::min(static_cast<size_t>(place.index), list->size());
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
    return true;
}

bool ReplaceScriptNode(ScriptChain& chain, const ScriptNode& node) {
    ScriptNode* held = FindMutable(chain.nodes, node.id);
    if (!held)
        return false;
    // The children are moved out before the assignment and put back after it, so replacing a
    // condition keeps its subtree whatever the incoming node holds.
    std::vector<ScriptNode> children = std::move(held->children);
    *held = node;
    held->children = std::move(children);
    return true;
}

bool RemoveScriptNode(ScriptChain& chain, int id) {
    const std::optional<Slot> slot = SlotOf(chain.nodes, id, 0);
    if (!slot)
        return false;
    // The node's whole subtree is erased with it.
    slot->siblings->erase(slot->siblings->begin() + static_cast<std::ptrdiff_t>(slot->index));
    return true;
}

bool MoveScriptNode(ScriptChain& chain, int id, int steps) {
    const std::optional<Slot> slot = SlotOf(chain.nodes, id, 0);
    if (!slot)
        return false;
    // For example, the first node with steps -1 gives -1 and is refused. A zero step is refused
    // too, so a move that changes nothing returns false.
    const auto to = static_cast<std::ptrdiff_t>(slot->index) + steps;
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(slot->siblings->size()) || steps == 0)
        return false;
    // The node is moved out, erased, and reinserted at `to` in the shorter list, which is right in
    // both directions: b at 1 in [a,b,c] with +1 gives [a,c,b].
    ScriptNode node = std::move((*slot->siblings)[slot->index]);
    slot->siblings->erase(slot->siblings->begin() + static_cast<std::ptrdiff_t>(slot->index));
    slot->siblings->insert(slot->siblings->begin() + to, std::move(node));
    return true;
}

bool ReparentScriptNode(ScriptChain& chain, int id, ScriptPlace place) {
    const std::optional<Slot> slot = SlotOf(chain.nodes, id, 0);
    if (!slot)
        return false;
    // Not under itself or one of its own children.
    std::set<int> moving;
    // Holds the moving node's id and every id below it, so a target parent anywhere inside the
    // subtree is caught.
    CollectIds({(*slot->siblings)[slot->index]}, moving);
    if (place.parent != 0 && moving.count(place.parent))
        return false;
    // The target list is checked before the erase, so a bad place never drops the node.
    if (!ListAt(chain, place.parent) || place.index < 0)
        return false;
    // In [a,b,c,d], moving b to index 3 becomes index 2 once b leaves, which puts b between c and
    // d.
    if (place.parent == slot->parent && place.index > static_cast<int>(slot->index))
        --place.index; // the node's own place closes up first
    // For a node at 1, both index 1 and index 2 land on 1, so the call reports no move.
    if (place.parent == slot->parent && place.index == static_cast<int>(slot->index))
        return false;
    ScriptNode node = std::move((*slot->siblings)[slot->index]);
    slot->siblings->erase(slot->siblings->begin() + static_cast<std::ptrdiff_t>(slot->index));
    // The target list was found before the erase and lies outside the moved subtree, so this
    // insert finds it again.
    return InsertScriptNode(chain, place, std::move(node));
}

bool FitsScriptStart(const ScriptNodeType& type, ScriptStart start) {
    // A type tied to one context fits only chains that start there; Any fits all of them.
    switch (type.context) {
    case ScriptContext::Any:
        return true;
    case ScriptContext::ActionPoint:
        return start == ScriptStart::ActionPoint;
    case ScriptContext::Party:
        return start == ScriptStart::Party;
    case ScriptContext::Thing:
        return start == ScriptStart::Thing;
    }
    // Reached only for a context value outside the named cases.
    return false;
}

bool EditScriptChain(LevelDocument& document, ScriptStart start, int ref, const QString& text,
                     const std::function<bool(ScriptChain&)>& edit) {
    const ScriptChainPart part{start, ref};
    // With no chain at start/ref, the edit begins on an empty chain, which lets a pattern create
    // the chain.
    ScriptChain chain = part.Read(document.level()).value_or(ScriptChain{start, ref, {}});
    // When the edit returns false, nothing is pushed.
    if (!edit(chain))
        return false;
    ScriptChainPart::Value after;
    // An emptied chain stays without a value, which ScriptChainPart::Write turns into erasing the
    // chain.
    if (!chain.nodes.empty())
        after = std::move(chain);
    // Replace pushes a step only when the value differs from the level's, so this result tells
    // whether the level changed.
    return document.Replace(part, std::move(after), text);
}

bool InsertHeroInvasion(LevelDocument& document, int seconds, int actionPoint, int party) {
    const Script& script = document.level().script;
    std::set<int> used;
    for (const ScriptChain& chain : script.chains)
        CollectTimers(chain.nodes, used);
    // Picks the lowest timer from 1 that no node uses: with 1 and 2 in use it gives 3. If every
    // timer up to ScriptTimers is used, the loop stops at ScriptTimers and uses that one.
    int timer = 1;
    while (used.count(timer) && timer < ScriptTimers)
        ++timer;
    // The four new nodes take ids id to id + 3, all above the script's largest id.
    const int id = script.largestNodeId() + 1;
    const int atLeast = static_cast<int>(ScriptComparison::GreaterOrEqual);
    // Level time of at least 0 holds from the start, so its child starts the chosen timer when the
    // level begins.
    ScriptNode begins = NodeOf("level time", id, {{"comparison", atLeast}, {"seconds", 0}});
    begins.children.push_back(NodeOf("start timer", id + 1, {{"timer", timer}, {"seconds", 0}}));
    // A second top-level condition fires once the timer reaches `seconds`, and its child creates
    // the party at the action point.
    ScriptNode invasion =
        NodeOf("timer", id + 2, {{"timer", timer}, {"comparison", atLeast}, {"seconds", seconds}});
    invasion.children.push_back(
        NodeOf("create hero party", id + 3, {{"party", party}, {"action point", actionPoint}}));
    return EditScriptChain(document, ScriptStart::Level, 0, QStringLiteral("Insert Hero Invasion"),
                           [&](ScriptChain& chain) {
                               chain.nodes.push_back(std::move(begins));
                               chain.nodes.push_back(std::move(invasion));
                               return true;
                           });
}

bool InsertWinWhenPartyDestroyed(LevelDocument& document, int party) {
    const HeroParty* held = document.level().story.party(party);
    // The kill count is the party's member count, at least 1; an unknown or empty party asks for
    // one kill.
    const int members = held ? std::max<int>(1, static_cast<int>(held->members.size())) : 1;
    const int id = document.level().script.largestNodeId() + 1;
    ScriptNode killed =
        NodeOf("party members killed", id,
               {{"comparison", static_cast<int>(ScriptComparison::GreaterOrEqual)}, {"count", members}});
    killed.children.push_back(NodeOf("win", id + 1, {}));
    return EditScriptChain(document, ScriptStart::Party, party,
                           QStringLiteral("Insert Win When Party Destroyed"), [&](ScriptChain& chain) {
                               chain.nodes.push_back(std::move(killed));
                               return true;
                           });
}

bool InsertRevealWhenEntered(LevelDocument& document, int actionPoint, int player) {
    const int id = document.level().script.largestNodeId() + 1;
    // The condition holds once at least one creature of `player` is in the action point.
    ScriptNode enters = NodeOf("creatures in action point", id,
                               {{"player", player},
                                {"comparison", static_cast<int>(ScriptComparison::GreaterOrEqual)},
                                {"count", 1}});
    enters.children.push_back(NodeOf("reveal action point", id + 1, {{"action point", actionPoint}}));
    return EditScriptChain(document, ScriptStart::ActionPoint, actionPoint,
                           QStringLiteral("Insert Reveal When Entered"), [&](ScriptChain& chain) {
                               chain.nodes.push_back(std::move(enters));
                               return true;
                           });
}

} // namespace qm
