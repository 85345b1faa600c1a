// The triggers file's builder: the level's script as the game's condition and action records, and each
// chain's start in the record that owns it.
#include "BuildContext.h"

#include "ByteWriter.h"
#include "Text.h"
#include "TriggerLayout.h"
#include "model/Owners.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>

namespace qm::compiler {

namespace {

// Every node in the order the file lists them: each chain's tree, parents before children.
struct Numbered {
    const ScriptNode* node;
    // The node type found by nodeType(). It decides condition or action, the parameters and the
    // game type byte.
    const ScriptNodeType* type;
    // The node's count within its kind, times a sign. Actions are counted apart from conditions
    // and are negative when the "action ids" setting is below 0. idOf turns this count into the id
    // written to the file.
    std::int16_t id;
};

// Works in two passes over every chain. number gives each node a per-kind count, then write emits
// one record per node with its own, next-sibling and first-child ids. All numbering must finish
// first, because in one id space an action's id is offset by the final number of conditions.
class ScriptBuilder {
  public:
    explicit ScriptBuilder(BuildContext& c) : m_c(c) {}

    void build() {
        const Script& script = m_c.level.script;
        // The counts run on across chains, so ids are unique in the whole level, not per chain.
        for (const ScriptChain& chain : script.chains)
            number(chain.nodes, chain);
        // One unknown node or an overflow leaves m_ok false, and then no record is written at all;
        // the errors are already reported.
        if (!m_ok)
            return;
        for (const ScriptChain& chain : script.chains) {
            // Top-level nodes are siblings: each record's next id is the following node's id, and
            // 0 after the last.
            for (size_t i = 0; i < chain.nodes.size(); ++i)
                write(chain.nodes[i], i + 1 < chain.nodes.size() ? idOf(chain.nodes[i + 1]) : 0, chain);
            // An empty chain has no start to patch.
            if (!chain.nodes.empty())
                setStart(chain, idOf(chain.nodes.front()));
        }
        // The game finds a record by its id; conditions first, then actions, each in id order.
        std::stable_sort(m_built.begin(), m_built.end(), [](const auto& a, const auto& b) {
            // This is true when a is a condition and b an action, so conditions come first. Within
            // a kind, ids compare by absolute value because action ids may be negative: -1, -2, -3
            // sort in that order.
            return a.first.condition != b.first.condition ? a.first.condition
                                                          : std::abs(a.second) < std::abs(b.second);
        });
        // The ids kept for sorting are dropped here.
        for (auto& [trigger, id] : m_built)
            m_c.result.level.triggers.push_back(std::move(trigger));
    }

  private:
    // Builds the error prefix naming the chain's owner and the node's editor id and type.
    std::string where(const ScriptChain& chain, const ScriptNode& node) const {
        return "the script of " + ScriptStartText(chain.start, chain.ref, {}) + ", node " +
               std::to_string(node.id) + " (" + node.type + ")";
    }

    // Walks depth first: a node takes its count before its children, so a parent's count is always
    // lower than its children's. A node whose type is unknown, or whose argument count differs
    // from its parameters, is reported and its subtree left unnumbered. The walk goes on with its
    // siblings.
    void number(const std::vector<ScriptNode>& nodes, const ScriptChain& chain) {
        for (const ScriptNode& node : nodes) {
            const ScriptNodeType* type = node.nodeType();
            if (!type || node.arguments.size() != type->parameters.size()) {
                m_c.error(where(chain, node) + ": the editor offers no such node");
                m_ok = false;
                continue;
            }
            const bool condition = type->kind == ScriptNodeKind::Condition;
            int& count = condition ? m_conditions : m_actions;
            // A 32768th node of one kind would overflow the int16 id, so the walk of this sibling
            // list stops here.
            if (++count > std::numeric_limits<std::int16_t>::max()) {
                m_c.error(where(chain, node) +
                          ": the game's files hold at most 32767 conditions and as many actions");
                m_ok = false;
                return;
            }
            // Conditions are always positive. An action is negative only when the setting is below
            // 0; the third action then gets -3.
            const int sign = condition || m_c.in.data.setting("action ids") >= 0 ? 1 : -1;
            m_ids[&node] = {&node, type, static_cast<std::int16_t>(sign * count)};
            number(node.children, chain);
        }
    }

    // A node's id in the file. With one id space (the "action ids" setting 1) the actions follow the
    // conditions.
    std::int16_t idOf(const ScriptNode& node) const {
        // A node missing from the map, one that failed numbering, gives 0, the same value used for
        // no next sibling or no child.
        const auto found = m_ids.find(&node);
        if (found == m_ids.end())
            return 0;
        // With 10 conditions in the level, the action counted 3 gets 13. This needs m_conditions
        // at its final total, hence all numbering runs before any write.
        if (found->second.type->kind == ScriptNodeKind::Action && m_c.in.data.setting("action ids") >= 0)
            return static_cast<std::int16_t>(found->second.id + m_conditions);
        return found->second.id;
    }

    void write(const ScriptNode& node, std::int16_t next, const ScriptChain& chain) {
        // at() is used here because write only runs once every node has been numbered.
        const Numbered& numbered = m_ids.at(&node);
        ByteWriter out;
        // A refused argument drops this node and its whole subtree; the reason is already
        // reported.
        if (!data(node, *numbered.type, chain, out))
            return;
        // Children are written before their parent's record is pushed, so m_built is not in id
        // order until build sorts it.
        for (size_t i = 0; i < node.children.size(); ++i)
            write(node.children[i], i + 1 < node.children.size() ? idOf(node.children[i + 1]) : 0, chain);
        const bool condition = numbered.type->kind == ScriptNodeKind::Condition;
        // The record's tail follows the 8 data bytes: own id, next sibling and first child, each
        // in 16 bits. A negative action id goes out in two's complement, so -3 becomes 0xFFFD.
        out.u16(static_cast<std::uint16_t>(idOf(node)));
        out.u16(static_cast<std::uint16_t>(next));
        out.u16(static_cast<std::uint16_t>(node.children.empty() ? 0 : idOf(node.children.front())));
        out.u8(static_cast<std::uint8_t>(numbered.type->gameType));
        // Only conditions carry the repeat byte; actions get 0.
        out.u8(condition ? static_cast<std::uint8_t>(node.repeat) : 0);
        // The id is kept beside the record only for the sort in build.
        m_built.push_back({BuiltTrigger{condition, out.take()}, idOf(node)});
    }

    // The node's 8 data bytes, the game's layout for its type; false when an argument cannot be compiled.
    bool data(const ScriptNode& node, const ScriptNodeType& type, const ScriptChain& chain, ByteWriter& out) {
        std::vector<std::int32_t> values; // each argument as the game stores it
        // Arguments convert in parameter order. The first refused one ends the node, so there is
        // at most one argument error per node.
        for (size_t p = 0; p < type.parameters.size(); ++p) {
            const std::optional<std::int32_t> value =
                gameValue(type.parameters[p], node.arguments[p], chain, node);
            if (!value)
                return false;
            values.push_back(*value);
        }
        // WriteTriggerData packs the values into the type's byte layout.
        for (const std::uint8_t byte : WriteTriggerData(type, values))
            out.u8(byte);
        return true;
    }

    // An argument as the game stores it, or nullopt with the reason told.
    std::optional<std::int32_t> gameValue(const ScriptParameter& parameter, const ScriptArgument& argument,
                                          const ScriptChain& chain, const ScriptNode& node) {
        // Reports the reason with the node's place and yields nullopt, so each case can return it
        // directly.
        const auto refuse = [&](const std::string& why) -> std::optional<std::int32_t> {
            m_c.error(where(chain, node) + ": " + why);
            return std::nullopt;
        };
        switch (parameter.kind) {
        case ScriptValueKind::Player:
        case ScriptValueKind::AnyPlayer: {
            // A negative number means any player. Otherwise the number indexes Owners, and that
            // owner's keeper number must not exceed the level's PlayerCount.
            if (argument.number < 0)
                return 0; // any player
            if (argument.number >= static_cast<std::int32_t>(Owners.size()))
                return refuse("it names no player");
            const Owner& owner = Owners[static_cast<size_t>(argument.number)];
            if (owner.player > m_c.level.settings.PlayerCount)
                return refuse("it names keeper " + std::to_string(owner.player) +
                              ", which the level does not have");
            return owner.gamePlayerId;
        }
        case ScriptValueKind::ActionPoint:
            // The point is checked against the level's story, then stored as its own number.
            if (!m_c.level.story.actionPoint(argument.number))
                return refuse("action point " + std::to_string(argument.number) +
                              " is no action point of the level");
            return argument.number;
        case ScriptValueKind::Party:
            if (!m_c.level.story.party(argument.number))
                return refuse("party " + std::to_string(argument.number) + " is no hero party of the level");
            return argument.number - 1; // the game counts its party slots from 0
        // No range is checked for flags and timers.
        case ScriptValueKind::Flag:
        case ScriptValueKind::Timer:
            return argument.number - 1; // the game counts flags and timers from 0
        case ScriptValueKind::Column:
        case ScriptValueKind::Row:
            // Editor cells run from 0 to size inclusive, so a map of size 64 accepts 0 to 64.
            if (argument.number < 0 || argument.number > m_c.size)
                return refuse("the cell " + std::to_string(argument.number) + " lies outside the map");
            return argument.number + 1; // editor cell x is game tile x + 1
        case ScriptValueKind::Creature:
            if (argument.name.empty())
                return 0; // any creature
            return contentId(IdKind::Creature, argument.name, refuse);
        case ScriptValueKind::Room:
            return contentId(IdKind::Room, argument.name, refuse);
        case ScriptValueKind::Door:
            return contentId(IdKind::Door, argument.name, refuse);
        case ScriptValueKind::Trap:
            return contentId(IdKind::Trap, argument.name, refuse);
        case ScriptValueKind::KeeperSpell: {
            // The name must start with exactly "Keeper spell " and the rest must be a whole
            // number. "Keeper spell 4" gives 4; any other name is refused.
            constexpr std::string_view prefix = "Keeper spell ";
            const auto number = argument.name.rfind(prefix, 0) == 0
                                    ? WholeNumber(std::string_view(argument.name).substr(prefix.size()))
                                    : std::nullopt;
            if (!number)
                return refuse("\"" + argument.name + "\" is no keeper spell");
            return static_cast<std::int32_t>(*number);
        }
        case ScriptValueKind::Block: {
            // A block is looked up by name. A missing entry and an unresolved id give the same
            // message.
            const IdEntry* entry = m_c.in.data.block(argument.name);
            const std::optional<int> id = entry ? m_c.in.ids.resolve(*entry) : std::nullopt;
            if (!id)
                return refuse("the block \"" + argument.name + "\" has no terrain id");
            return *id;
        }
        case ScriptValueKind::FlagChange:
            // FlagChangeBits turns the editor's choice into the game's bits.
            return FlagChangeBits(static_cast<ScriptFlagChange>(argument.number));
        case ScriptValueKind::Number:
        case ScriptValueKind::Seconds: // the game keeps these times in seconds and counts them in ticks
                                       // itself
        case ScriptValueKind::Comparison:
        case ScriptValueKind::YesNo:
            // These kinds pass the editor's number through unchanged.
            break;
        }
        return argument.number;
    }

    template <typename Refuse>
    std::optional<std::int32_t> contentId(IdKind kind, const std::string& name, const Refuse& refuse) {
        // This lookup is shared by creatures, rooms, doors and traps. A name absent from the data
        // is refused. An unresolved id is refused only when noIdReason gives a reason; otherwise
        // it yields nullopt with no message here.
        const IdEntry* entry = m_c.in.data.thing(kind, name);
        if (!entry)
            return refuse("the " + std::string(IdKindName(kind)) + " \"" + name +
                          "\" is in no line of ids.txt");
        const std::optional<int> id = m_c.in.ids.resolve(*entry);
        if (!id) {
            if (const auto why = m_c.noIdReason(*entry))
                return refuse("the " + std::string(IdKindName(kind)) + " \"" + name + "\" " + *why);
            return std::nullopt;
        }
        return *id;
    }

    // The chain's first node goes into the record that owns the chain.
    void setStart(const ScriptChain& chain, std::int16_t first) {
        const auto where = [&] { return "the script of " + ScriptStartText(chain.start, chain.ref, {}); };
        // first is 0 for an unnumbered node and negative for an action in two id spaces. The type
        // check also catches an action whose id is positive in one id space.
        if (first <= 0 || m_ids.at(&chain.nodes.front()).type->kind != ScriptNodeKind::Condition) {
            m_c.error(where() + ": it starts with an action; the game starts a chain at a condition");
            return;
        }
        const auto value = static_cast<std::uint16_t>(first);
        auto& things = m_c.result.level.things;
        // patch writes the id little-endian into the record's two bytes, so 0x0102 becomes 0x02
        // then 0x01.
        const auto patch = [&](std::string& payload, size_t at) {
            payload[at] = static_cast<char>(value & 0xFF);
            payload[at + 1] = static_cast<char>(value >> 8);
        };
        switch (chain.start) {
        case ScriptStart::Level:
            m_c.result.level.triggerRoot = value;
            return;
        case ScriptStart::Player:
            // Finds the owner of keeper chain.ref and patches the built player whose game id
            // matches. When nothing matches, an error is reported.
            for (BuiltPlayer& player : m_c.result.level.players)
                if (const Owner* owner = OwnerOfPlayer(chain.ref);
                    owner && player.id == owner->gamePlayerId) {
                    player.trigger = value;
                    return;
                }
            m_c.error(where() + ": the level has no keeper " + std::to_string(chain.ref));
            return;
        case ScriptStart::ActionPoint:
            // Action point records keep their trigger at byte 20 and their id at byte 22, as
            // StoryBuilder writes them. Only the first match is patched.
            for (auto& [tag, payload] : things)
                if (tag == ActionPointThing && U8At(payload, 22) == chain.ref)
                    return patch(payload, 20);
            m_c.error(where() + ": the level has no such action point");
            return;
        case ScriptStart::Party:
            // Party records keep the trigger just after the 32 name bytes. Byte 34 holds the party
            // id minus 1, hence the comparison with chain.ref - 1.
            for (auto& [tag, payload] : things)
                if (tag == HeroPartyThing && U8At(payload, 34) == chain.ref - 1)
                    return patch(payload, 32);
            m_c.error(where() + ": the level has no such hero party");
            return;
        case ScriptStart::Thing: {
            // thingRecords maps a thing id to its index in the things list, and BuildThings fills
            // it, so things must be built before the script.
            const auto found = m_c.thingRecords.find(chain.ref);
            if (found == m_c.thingRecords.end()) {
                m_c.error(where() + ": the level has no such thing");
                return;
            }
            auto& [tag, payload] = things[found->second];
            // Where each kind of thing keeps its chain; a trap keeps none.
            const size_t at = tag == ObjectThing || tag == NeutralCreatureThing        ? 20
                              : tag == DoorThing                                       ? 12
                              : tag == HeroCreatureThing || tag == KeeperCreatureThing ? 24
                                                                                       : 0;
            // The offsets follow BuildThings' layouts: objects and neutral creatures keep the
            // trigger at 20, doors at 12, hero and keeper creatures at 24. Any other tag gives 0.
            if (at == 0) {
                m_c.error(where() + ": a trap has no script in the game's files");
                return;
            }
            patch(payload, at);
            return;
        }
        }
    }

    BuildContext& m_c;
    // Turns false once any node fails numbering; build then writes nothing.
    bool m_ok = true;
    // Running counts in the whole level. After numbering, m_conditions is the offset added to
    // action ids in one id space.
    int m_conditions = 0, m_actions = 0;
    // Keyed by node address, so the script's nodes must stay in place between numbering and
    // writing.
    std::map<const ScriptNode*, Numbered> m_ids;
    // Each built record with its file id, sorted before the records go into the result.
    std::vector<std::pair<BuiltTrigger, std::int16_t>> m_built;
};

} // namespace

// Must run after the things and story records exist: chain starts are patched into them, and a
// missing record is reported as an error.
void BuildScript(BuildContext& c) {
    ScriptBuilder(c).build();
}

} // namespace qm::compiler
