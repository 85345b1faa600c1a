#pragma once
// Edits of the script's trees, each made on a chain's value and then written to the level as one step
// (ScriptChainPart): add, change, remove, move among siblings and move under another condition; and the
// ready-made patterns, each a small tree the user then adjusts.
#include "model/Level.h"

#include <QString>

#include <functional>
#include <optional>

namespace qm {

class LevelDocument;

// Where a node stands: its parent condition's id (0: the chain's first nodes) and its place among its
// siblings.
struct ScriptPlace {
    int parent = 0;
    int index = 0;
    bool operator==(const ScriptPlace&) const = default;
};

const ScriptNode* FindScriptNode(const std::vector<ScriptNode>& nodes, int id);
std::optional<ScriptPlace> PlaceOfScriptNode(const ScriptChain& chain, int id);

// Each returns false, leaving the chain as it was, when the edit cannot be made: an unknown id, a parent
// that is no condition, a move beyond the first or last sibling, a node put under itself.
bool InsertScriptNode(ScriptChain& chain, ScriptPlace place, ScriptNode node); // index clamped to the end
bool ReplaceScriptNode(ScriptChain& chain, const ScriptNode& node);            // by id; children kept
bool RemoveScriptNode(ScriptChain& chain, int id);                             // with its children
bool MoveScriptNode(ScriptChain& chain, int id, int steps);                    // -1 up, +1 down
// Puts node `id` (with its children) at `place`; `place.index` counts the siblings there before the move.
bool ReparentScriptNode(ScriptChain& chain, int id, ScriptPlace place);

// Whether a node of `type` may stand on a chain starting at `start`.
bool FitsScriptStart(const ScriptNodeType& type, ScriptStart start);

// The one way the windows change a chain: `edit` works on a copy of the chain at `start` / `ref` (an empty
// one when there is none); when it returns true the result replaces the chain as one step under `text` (a
// chain left without nodes is removed). Returns whether the level changed.
bool EditScriptChain(LevelDocument& document, ScriptStart start, int ref, const QString& text,
                     const std::function<bool(ScriptChain&)>& edit);

// The patterns. Each adds its tree as one step and returns whether it did.
// After `seconds`, party `party` is created at action point `actionPoint`: on the level's chain, a timer
// (the lowest no node uses) is started when the level begins, and when it reaches `seconds` the party comes.
bool InsertHeroInvasion(LevelDocument& document, int seconds, int actionPoint, int party);
// When every member of party `party` is killed, the game is won: on the party's chain.
bool InsertWinWhenPartyDestroyed(LevelDocument& document, int party);
// When a creature of keeper `player` (a Player value) enters action point `actionPoint`, it is revealed: on
// the action point's chain.
bool InsertRevealWhenEntered(LevelDocument& document, int actionPoint, int player);

} // namespace qm
