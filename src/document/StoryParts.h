#pragma once
// The level's story objects as parts a step replaces whole: one action point or one hero party, by its id.
// No value means the level holds none with that id (before it is made, after it is removed), so making,
// changing and removing are all one kind of step, and undo and redo give each object back its own id.
#include "DocumentChange.h"
#include "model/Level.h"

#include <optional>

namespace qm {

struct ActionPointPart {
    using Value = std::optional<ActionPoint>;
    int id;

    Value Read(const Level& level) const {
        const ActionPoint* point = level.story.actionPoint(id);
        return point ? Value(*point) : std::nullopt;
    }
    void Write(Level& level, const Value& value) const {
        if (value)
            level.story.put(*value);
        else
            level.story.eraseActionPoint(id);
    }
    DocumentChange Change() const { return {LevelPart::ActionPoints, {id}}; }
};

struct HeroPartyPart {
    using Value = std::optional<HeroParty>;
    int id;

    Value Read(const Level& level) const {
        const HeroParty* party = level.story.party(id);
        return party ? Value(*party) : std::nullopt;
    }
    void Write(Level& level, const Value& value) const {
        if (value)
            level.story.put(*value);
        else
            level.story.eraseParty(id);
    }
    DocumentChange Change() const { return {LevelPart::HeroParties, {id}}; }
};

} // namespace qm
