#pragma once
// The script's parts a step replaces: one chain (by where it starts) and the flags' and timers' names.
// Every edit of a chain's tree replaces the whole chain, so one step undoes it whatever it moved.
#include "DocumentChange.h"
#include "model/Level.h"

#include <map>
#include <optional>
#include <string>

namespace qm {

// The chain that starts at `start` / `ref`; no value when the level has none there (a chain whose last
// node is removed goes with it).
struct ScriptChainPart {
    using Value = std::optional<ScriptChain>;
    ScriptStart start = ScriptStart::Level;
    int ref = 0;

    Value Read(const Level& level) const {
        const ScriptChain* chain = level.script.chain(start, ref);
        return chain ? Value(*chain) : std::nullopt;
    }
    void Write(Level& level, const Value& value) const {
        std::vector<ScriptChain>& chains = level.script.chains;
        for (auto it = chains.begin(); it != chains.end(); ++it)
            if (it->start == start && it->ref == ref) {
                if (value)
                    *it = *value;
                else
                    chains.erase(it);
                return;
            }
        if (value)
            chains.push_back(*value);
    }
    DocumentChange Change() const { return {LevelPart::Script, {}}; }
};

// The names of the level's flags (1..128) or of its timers (1..16).
struct ScriptNamesPart {
    using Value = std::map<int, std::string>;
    enum class Of { Flags, Timers } of = Of::Flags;

    Value Read(const Level& level) const {
        return of == Of::Flags ? level.script.flagNames : level.script.timerNames;
    }
    void Write(Level& level, const Value& value) const {
        (of == Of::Flags ? level.script.flagNames : level.script.timerNames) = value;
    }
    DocumentChange Change() const { return {LevelPart::Script, {}}; }
};

} // namespace qm
