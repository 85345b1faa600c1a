#include "TriggerLayout.h"

#include <algorithm>

namespace qm::compiler {

namespace {

using C = ScriptNodeKind;

constexpr TriggerField Byte(std::uint8_t at) {
    return {at, 1};
}
constexpr TriggerField Word(std::uint8_t at) {
    return {at, 2};
}
constexpr TriggerField Number(std::uint8_t at) {
    return {at, 4};
}

// A condition's byte 2 says "compare with the value"; byte 3 of a congregation says what it counts
// (creatures); flashing sets byte 1 ("on"); the time limit is the last timer's.
constexpr std::pair<std::uint8_t, std::uint8_t> CompareWithValue{2, 1};
constexpr std::pair<std::uint8_t, std::uint8_t> CountCreatures{3, 3};
constexpr std::pair<std::uint8_t, std::uint8_t> FlashOn{1, 1};
constexpr std::pair<std::uint8_t, std::uint8_t> TimeLimitTimer{0, ScriptTimers - 1};

const std::vector<TriggerLayout>& Layouts() {
    static const std::vector<TriggerLayout> layouts{
        // Conditions: the comparison at byte 0, the value at bytes 4..7.
        {C::Condition, 1, {Byte(1), Byte(0), Number(4)}, {CompareWithValue}}, // flag, comparison, value
        {C::Condition, 2, {Byte(1), Byte(0), Number(4)}, {CompareWithValue}}, // timer
        {C::Condition, 34, {Byte(0), Number(4)}, {}},                         // level time
        {C::Condition, 19, {Byte(3), Byte(1), Byte(0), Number(4)}, {CompareWithValue}}, // player creatures
        {C::Condition, 25, {Byte(3), Byte(1), Byte(0), Number(4)}, {CompareWithValue}}, // player rooms
        {C::Condition, 26, {Byte(3), Byte(1), Byte(0), Number(4)}, {CompareWithValue}}, // room size
        {C::Condition, 30, {Byte(3), Byte(0), Number(4)}, {CompareWithValue}},          // player gold
        {C::Condition, 47, {Byte(0)}, {}},                                              // player killed
        {C::Condition, 4, {}, {}},                                                      // creature killed
        {C::Condition, 39, {Byte(1), Byte(2), Byte(0), Number(4)}, {CountCreatures}},   // in action point
        {C::Condition, 40, {Byte(1)}, {}},            // claims part of an action point
        {C::Condition, 41, {Byte(1)}, {}},            // claims all of it
        {C::Condition, 43, {}, {}},                   // party created
        {C::Condition, 44, {Byte(0), Number(4)}, {}}, // party members killed
        // Actions.
        {C::Action, 10, {}, {}},                                           // win
        {C::Action, 11, {}, {}},                                           // lose
        {C::Action, 14, {Byte(0), Byte(4)}, {}},                           // create hero party
        {C::Action, 3, {Byte(4)}, {}},                                     // send to action point
        {C::Action, 17, {Byte(0)}, {}, 1},                                 // reveal or conceal
        {C::Action, 16, {Byte(0), Number(4)}, {FlashOn}},                  // flash an action point
        {C::Action, 26, {Byte(0)}, {}},                                    // zoom to an action point
        {C::Action, 7, {Byte(0), Byte(1), Number(4)}, {}},                 // change a flag
        {C::Action, 8, {Byte(0), Number(4)}, {}},                          // start a timer
        {C::Action, 23, {Number(4)}, {TimeLimitTimer}},                    // set the time limit
        {C::Action, 6, {Byte(0), Byte(2), Byte(3)}, {}, 1},                // make available
        {C::Action, 18, {Byte(0), Byte(1)}, {}, 2},                        // make or break an alliance
        {C::Action, 1, {Byte(0), Byte(1), Byte(2), Word(4), Word(6)}, {}}, // create a creature
        {C::Action, 22, {Byte(0), Byte(1), Word(4), Word(6)}, {}},         // change a tile's terrain
        {C::Action, 32, {Word(4), Word(6)}, {}},                           // collapse a hero gate
    };
    return layouts;
}

constexpr std::uint8_t FlagUsesValue = 0x02;
constexpr std::uint8_t FlagChanges[] = {0x08, 0x10, 0x20}; // set, add, subtract

} // namespace

std::uint8_t FlagChangeBits(ScriptFlagChange change) {
    return FlagUsesValue | FlagChanges[std::clamp(static_cast<int>(change), 0, 2)];
}

std::optional<ScriptFlagChange> FlagChangeOfBits(std::int32_t bits) {
    for (int change = 0; change < 3; ++change)
        if (bits == (FlagUsesValue | FlagChanges[change]))
            return static_cast<ScriptFlagChange>(change);
    return std::nullopt;
}

const TriggerLayout* FindTriggerLayout(ScriptNodeKind kind, int gameType) {
    const auto& layouts = Layouts();
    const auto found = std::find_if(layouts.begin(), layouts.end(), [&](const TriggerLayout& layout) {
        return layout.kind == kind && layout.gameType == gameType;
    });
    return found == layouts.end() ? nullptr : &*found;
}

TriggerData WriteTriggerData(const ScriptNodeType& type, const std::vector<std::int32_t>& values) {
    TriggerData data{};
    const TriggerLayout* layout = FindTriggerLayout(type.kind, type.gameType);
    if (!layout)
        return data;
    for (const auto& [at, value] : layout->constants)
        data[at] = value;
    if (layout->variantAt >= 0)
        data[static_cast<size_t>(layout->variantAt)] = static_cast<std::uint8_t>(type.variant);
    for (size_t i = 0; i < layout->arguments.size() && i < values.size(); ++i) {
        const auto value = static_cast<std::uint32_t>(values[i]);
        for (std::uint8_t b = 0; b < layout->arguments[i].width; ++b)
            data[layout->arguments[i].at + b] = static_cast<std::uint8_t>(value >> (8 * b));
    }
    return data;
}

const ScriptNodeType* TriggerNodeType(ScriptNodeKind kind, int gameType, const TriggerData& data) {
    const TriggerLayout* layout = FindTriggerLayout(kind, gameType);
    if (!layout)
        return nullptr;
    for (const ScriptNodeType& type : ScriptNodeTypes())
        if (type.kind == kind && type.gameType == gameType &&
            (layout->variantAt < 0 || data[static_cast<size_t>(layout->variantAt)] == type.variant))
            return &type;
    return nullptr;
}

std::vector<std::int32_t> ReadTriggerData(const ScriptNodeType& type, const TriggerData& data) {
    std::vector<std::int32_t> values;
    const TriggerLayout* layout = FindTriggerLayout(type.kind, type.gameType);
    if (!layout)
        return values;
    for (const TriggerField& field : layout->arguments) {
        std::uint32_t value = 0;
        for (std::uint8_t b = 0; b < field.width; ++b)
            value |= static_cast<std::uint32_t>(data[field.at + b]) << (8 * b);
        values.push_back(static_cast<std::int32_t>(value));
    }
    return values;
}

} // namespace qm::compiler
