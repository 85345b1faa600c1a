#pragma once
// Where each script node type keeps its arguments in a trigger record's 8 data bytes: the one table the
// compiler writes records with and the level reader reads them back with.
#include "model/Script.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qm::compiler {

// One argument's place: its first byte and its width (1 and 2 unsigned, 4 a signed 32-bit number).
struct TriggerField {
    std::uint8_t at = 0;
    std::uint8_t width = 1;
};

struct TriggerLayout {
    ScriptNodeKind kind;
    int gameType;
    std::vector<TriggerField> arguments; // one per parameter of the node type, in its order
    std::vector<std::pair<std::uint8_t, std::uint8_t>> constants; // byte, value: what the type always holds
    int variantAt = -1; // the byte telling apart node types of one game type (the kind made available)
};

// The layout of a node type's records, or nullptr for a type without one.
const TriggerLayout* FindTriggerLayout(ScriptNodeKind kind, int gameType);

using TriggerData = std::array<std::uint8_t, 8>;

// The data bytes of a node of `type` whose arguments, as the game stores them, are `values`.
TriggerData WriteTriggerData(const ScriptNodeType& type, const std::vector<std::int32_t>& values);

// The node type a record of `kind` and `gameType` with these data bytes is, or nullptr when the editor
// offers none.
const ScriptNodeType* TriggerNodeType(ScriptNodeKind kind, int gameType, const TriggerData& data);
// The arguments of a record of `type`, as the game stores them.
std::vector<std::int32_t> ReadTriggerData(const ScriptNodeType& type, const TriggerData& data);

// A flag action's byte 1: the value is a number (0x02), and what is done with it.
std::uint8_t FlagChangeBits(ScriptFlagChange change);
// The change of a flag action's byte 1, or nullopt when the editor offers none for it.
std::optional<ScriptFlagChange> FlagChangeOfBits(std::int32_t bits);

} // namespace qm::compiler
