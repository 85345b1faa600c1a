/*
 * Converts a level's setup (keepers, alliances, level values), its story (action points, hero
 * parties) and its script (node chains, flag and timer names) to and from bracketed sections of
 * "key = value" lines, headed by a version line. SectionReader walks the lines once, holding the
 * current section, the action point, party or chain being built, and sets of section and key names
 * for duplicate checks. It throws SetupError at the first line it cannot take, and a caller must
 * call finish() after read() so the last section is stored. The writers emit CRLF-ended lines and
 * mostly leave out values still at their defaults; the reader fills those from fresh objects or
 * the starting setup. The starting setup is itself parsed once from built-in text with the same
 * reader.
 */
#include "SetupText.h"

#include "CellCodes.h"
#include "Owners.h"
#include "StartingSetupText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <stdexcept>

namespace qm {

namespace {

// Every written line ends in CR LF; SplitLines also accepts lines ending in a bare LF.
constexpr const char* LineEnd = "\r\n";
// Only the opening of the version line; IsSetupVersionLine also needs a number and a closing "]"
// after it, as in "[Quarrymark 1]".
constexpr std::string_view VersionTag = "[Quarrymark ";

// The kinds a keeper's availability lines name, with their words.
constexpr std::pair<ContentKind, std::string_view> AvailabilityKinds[] = {{ContentKind::Room, "Room"},
                                                                          {ContentKind::Creature, "Creature"},
                                                                          {ContentKind::KeeperSpell, "Spell"},
                                                                          {ContentKind::Door, "Door"},
                                                                          {ContentKind::Trap, "Trap"}};

// Strips spaces only, not tabs or other whitespace: "  a b  " becomes "a b".
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Reverses unescaped(): a backslash, LF or CR becomes a two-character escape, so each text stays
// on one line. "a\nb" is written as a, backslash, n, b.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Falls back to "Room" for a kind outside AvailabilityKinds, so the written line always has a word
// the reader knows.
std::string_view KindWord(ContentKind kind) {
    for (const auto& [k, word] : AvailabilityKinds)
        if (k == kind)
            return word;
    return "Room";
}

std::string YesNo(bool yes) {
    return yes ? "yes" : "no";
}

// A Choice value outside the choices list, including a negative one, is written as its number.
// fieldValue reads a choice only by its word, so that number would not read back.
std::string FieldText(const ComputerField& field, std::int32_t value) {
    switch (field.kind) {
    case ComputerField::Kind::YesNo:
        return YesNo(value != 0);
    case ComputerField::Kind::Choice:
        if (value >= 0 && static_cast<std::size_t>(value) < field.choices.size())
            return std::string(field.choices[static_cast<std::size_t>(value)]);
        break;
    case ComputerField::Kind::Number:
        break;
    }
    return std::to_string(value);
}

// Adds one line and its CR LF ending.
void Append(std::string& out, const std::string& line) {
    out += line;
    out += LineEnd;
}

// A chain's start in a section header, after "Script ".
struct ChainStartWords {
    ScriptStart start;
    std::string_view words;
    int largest;
};
// The chain reader tries these entries in order and takes the first prefix that matches.
constexpr ChainStartWords ChainStarts[] = {{ScriptStart::Player, "player", SetupKeepers},
                                           {ScriptStart::ActionPoint, "action point", MaxActionPointId},
                                           {ScriptStart::Party, "party", MaxActionPointId},
                                           {ScriptStart::Thing, "thing", 1 << 30}};

// ChainWords(ScriptStart::ActionPoint, 3) gives "action point 3". A start missing from ChainStarts
// gives "level" and drops the ref, matching the reader's bare "level" header.
std::string ChainWords(ScriptStart start, int ref) {
    for (const ChainStartWords& words : ChainStarts)
        if (words.start == start)
            return std::string(words.words) + " " + std::to_string(ref);
    return "level";
}

// Set, and any value outside the three, gives "set". The reader maps the words back by trying the
// values 0 to 2 through this same function.
std::string_view FlagChangeKey(ScriptFlagChange change) {
    switch (change) {
    case ScriptFlagChange::Add:
        return "add";
    case ScriptFlagChange::Subtract:
        return "subtract";
    case ScriptFlagChange::Set:
        break;
    }
    return "set";
}

// Carries the whole message, already starting with "Line N: ". The entry points catch it and turn
// it into an error string or a logic_error.
struct SetupError {
    std::string text;
};

// Reads the sections line by line, the way the text map's reader reads the rest of the file: the first
// thing it cannot take ends the reading with the line named.
class SectionReader {
  public:
    // firstLine is the file line number of lines[0], so messages name the line in the whole file
    // and not in this block.
    SectionReader(int firstLine, LevelSetup& setup, Story& story, Script& script)
        : m_firstLine(firstLine), m_setup(setup), m_story(story), m_script(script) {}

    // The first line must be the version line. After that, blank lines are skipped, a line
    // starting with "[" opens a section, and anything else is a setting of the current section.
    void read(const std::vector<std::string_view>& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            m_line = m_firstLine + static_cast<int>(i);
            // Only the leading blanks go: a text's trailing blanks are its own.
            std::string_view line = lines[i];
            // Leading blanks are removed here. Trailing blanks stay on a setting line so a text
            // value keeps them; headers and the version line are trimmed where they are read.
            while (!line.empty() && line.front() == ' ')
                line.remove_prefix(1);
            if (i == 0)
                readVersion(Trimmed(line));
            else if (Trimmed(line).empty())
                continue;
            else if (line.front() == '[')
                startSection(Trimmed(line));
            else
                readSetting(line);
        }
    }

  private:
    // The section the next settings belong to. None, before any header or after a failure to start
    // one, makes every setting an error.
    enum class Section { None, Keeper, Alliances, Level, ActionPoint, Party, ScriptChain, ScriptNames };

  public:
    // Whether any of the setup's own sections (keepers, alliances, level) was read.
    bool readSetup() const { return m_anySetup; }

  private:
    // Never returns. Callers put it in branches with no return value, and control never runs past
    // it.
    [[noreturn]] void fail(const std::string& why) const {
        throw SetupError{"Line " + std::to_string(m_line) + ": " + why};
    }

    // The number between the tag and the closing bracket must be 1 to 2^30. Only versions above
    // SetupFormatVersion are refused, so older ones are read with today's rules.
    void readVersion(std::string_view line) {
        if (!IsSetupVersionLine(line))
            fail("the setup sections should start with \"[Quarrymark 1]\"");
        // For "[Quarrymark 1]" (14 characters) with a 12-character tag, this takes 14 - 12 - 1 = 1
        // character from position 12, that is "1".
        const std::string_view number = line.substr(VersionTag.size(), line.size() - VersionTag.size() - 1);
        const int version = wholeNumber(number, 1, 1 << 30, "the version of the setup sections");
        if (version > SetupFormatVersion)
            fail("the setup sections are of version " + std::to_string(version) +
                 ", written by a later version of the editor; this one reads version " +
                 std::to_string(SetupFormatVersion));
    }

    // Ends the previous section before the new one resets m_point, m_party or m_chain. If the
    // order were reversed, the previous action point, party or chain would be lost or overwritten.
    void startSection(std::string_view line) {
        if (line.back() != ']')
            fail("a section's header should end with \"]\"");
        finishSection();
        // The header without its brackets and the spaces inside them.
        const std::string_view name = Trimmed(line.substr(1, line.size() - 2));
        // Numbered sections build their key from the parsed number, so "[Keeper 02]" and "[keeper
        // 2]" both become "keeper 2" and count as the same section.
        std::string key = ToLower(name); // the section's identity, numbers as written read as numbers
        // Duplicate keys are checked per section, so the set is cleared at each header.
        m_keys.clear();
        if (EqualsIgnoreCase(name, "Alliances")) {
            m_section = Section::Alliances;
        } else if (EqualsIgnoreCase(name, "Level")) {
            m_section = Section::Level;
        } else if (const auto keeper = numbered(name, "Keeper ", SetupKeepers, "the keeper's number")) {
            m_keeper = *keeper;
            m_section = Section::Keeper;
            key = "keeper " + std::to_string(*keeper);
        } else if (const auto point =
                       numbered(name, "Action point ", MaxActionPointId, "the action point's id")) {
            m_point = ActionPoint{};
            m_point.id = *point;
            m_section = Section::ActionPoint;
            key = "action point " + std::to_string(*point);
        } else if (const auto party = numbered(name, "Hero party ", MaxActionPointId, "the party's id")) {
            m_party = HeroParty{};
            m_party.id = *party;
            m_section = Section::Party;
            key = "hero party " + std::to_string(*party);
        } else if (EqualsIgnoreCase(name, "Script names")) {
            m_section = Section::ScriptNames;
        } else if (name.size() > 7 && EqualsIgnoreCase(name.substr(0, 7), "Script ")) {
            // "Script " with nothing after it is caught by the size test above, and an unknown
            // start fails inside startChain.
            startChain(Trimmed(name.substr(7)));
            // The key uses the parsed start. "[Script Action point 3]" and "[script action point
            // 03]" therefore clash, and there can be at most one chain per start.
            key = "script " + std::string(ChainWords(m_chain.start, m_chain.ref));
        } else {
            fail("there is no setup section [" + std::string(name) + "]");
        }
        // Only these three kinds mark the text as carrying its own setup. ReadLevelSections uses
        // this to choose between the parsed setup and the starting one.
        if (m_section == Section::Keeper || m_section == Section::Alliances || m_section == Section::Level)
            m_anySetup = true;
        // insert reports false when the key is already present, which makes a repeated section an
        // error.
        if (!m_sections.insert(key).second)
            fail("the section [" + std::string(name) + "] is given a second time");
    }

    // "Keeper 2", "Action point 17": the number after `prefix`, or nullopt when `name` does not start so.
    std::optional<int> numbered(std::string_view name, std::string_view prefix, int largest,
                                const char* what) const {
        // The name must be longer than the prefix, so "Keeper " with no number returns nullopt
        // instead of failing on an empty number.
        if (name.size() <= prefix.size() || !EqualsIgnoreCase(name.substr(0, prefix.size()), prefix))
            return std::nullopt;
        // The number after the prefix is trimmed, and must be 1 to largest.
        return wholeNumber(Trimmed(name.substr(prefix.size())), 1, largest, what);
    }

    // Puts the action point, party or chain just read into the level.
    void finishSection() {
        // The action point or party is handed to the story, and the finished chain is moved onto
        // the script's chain list. After that, m_chain is reset only by startChain.
        if (m_section == Section::ActionPoint)
            m_story.put(m_point);
        else if (m_section == Section::Party)
            m_story.put(m_party);
        else if (m_section == Section::ScriptChain)
            m_script.chains.push_back(std::move(m_chain));
        // Clears the section so a stray setting after a failure, or after finish(), is refused as
        // being in no section.
        m_section = Section::None;
    }

    // "level", "player 2", "action point 3", "party 1", "thing 17".
    void startChain(std::string_view start) {
        // m_chainNodes is per chain, so a parent must be in the same chain. m_nodeIds is not
        // cleared here, so node ids must be unique across the whole script.
        m_chain = ScriptChain{};
        m_chainNodes.clear();
        m_section = Section::ScriptChain;
        // "level" keeps the fresh chain's start and ref.
        if (EqualsIgnoreCase(start, "level"))
            return;
        for (const auto& [kind, words, largest] : ChainStarts) {
            // Each table entry is tried as a prefix with a trailing blank; "player 2" matches the
            // first entry and yields Player and ref 2.
            if (const auto ref = numbered(start, std::string(words) + " ", largest, "the chain's start")) {
                m_chain.start = kind;
                m_chain.ref = *ref;
                return;
            }
        }
        fail("a script starts at the level, a player, an action point, a party or a thing, not at \"" +
             std::string(start) + "\"");
    }

    // "Node 4 = type | parent 1 | repeat 3 | key value | ...": one node of the chain, after its parent.
    void scriptNode(std::string_view key, std::string_view value) {
        // A key that is not "Node N" gives nullopt, and value_or(0) turns that into 0, the same as
        // an id no valid node can have, since numbered() accepts only 1 and up.
        const int id = numbered(key, "Node ", 1 << 30, "the node's id").value_or(0);
        if (id == 0)
            fail("a script's lines are \"Node N = ...\", not \"" + std::string(key) + "\"");
        if (!m_nodeIds.insert(id).second)
            fail("the node id " + std::to_string(id) + " is given a second time");
        // Splits at each "|" and trims each piece. "cond | parent 1 | repeat 3" gives "cond",
        // "parent 1" and "repeat 3"; text with no bar gives a single piece.
        std::vector<std::string_view> fields;
        while (true) {
            const std::size_t bar = value.find('|');
            fields.push_back(Trimmed(value.substr(0, bar)));
            if (bar == std::string_view::npos)
                break;
            value.remove_prefix(bar + 1);
        }
        // The first field names the node type. Its key, not the text as written, is stored, so the
        // node keeps the type's own spelling and case.
        const ScriptNodeType* type = FindScriptNodeType(fields[0]);
        if (!type)
            fail("\"" + std::string(fields[0]) + "\" is no kind of condition or action");
        ScriptNode node;
        node.id = id;
        node.type = std::string(type->key);
        // One argument slot per parameter, in the type's parameter order, which is also the order
        // the writer uses.
        node.arguments.resize(type->parameters.size());
        std::vector<bool> given(type->parameters.size(), false);
        int parent = 0;
        // Fields after the first may come in any order; "parent" and "repeat" are picked out
        // before the type's parameters.
        for (std::size_t f = 1; f < fields.size(); ++f) {
            const std::string_view field = fields[f];
            // "parent" comes first, so a parameter whose key is "parent" could never be reached.
            if (const auto number = numbered(field, "parent ", 1 << 30, "the parent")) {
                parent = *number;
                continue;
            }
            if (field.size() > 7 && EqualsIgnoreCase(field.substr(0, 7), "repeat ")) {
                if (type->kind != ScriptNodeKind::Condition)
                    fail("only a condition has a repeat count");
                const std::string_view times = Trimmed(field.substr(7));
                // "always" becomes RepeatAlways. Any number must lie below it, so a written number
                // can never be mistaken for "always". 0 is accepted here and left for the script
                // checks.
                node.repeat = EqualsIgnoreCase(times, "always")
                                  ? RepeatAlways
                                  : wholeNumber(times, 0, RepeatAlways - 1, "the repeat count");
                continue;
            }
            // Finds the parameter whose key starts the field and is followed by a blank. "count 5"
            // matches the key "count" but not "counter".
            std::size_t p = 0;
            while (p < type->parameters.size() &&
                   !(field.size() > type->parameters[p].key.size() &&
                     EqualsIgnoreCase(field.substr(0, type->parameters[p].key.size()),
                                      type->parameters[p].key) &&
                     field[type->parameters[p].key.size()] == ' '))
                ++p;
            if (p == type->parameters.size())
                fail("\"" + std::string(field) + "\" is no field of \"" + std::string(type->key) + "\"");
            if (given[p])
                fail("\"" + std::string(type->parameters[p].key) + "\" is given a second time");
            given[p] = true;
            node.arguments[p] =
                argument(type->parameters[p], Trimmed(field.substr(type->parameters[p].key.size())));
        }
        // Every parameter must be given. There are no defaults, so a node reads back only in full.
        for (std::size_t p = 0; p < given.size(); ++p)
            if (!given[p])
                fail("the node has no \"" + std::string(type->parameters[p].key) + "\"");
        // Without a parent the node joins the chain's top level. Otherwise it is appended to the
        // children of a node read earlier in this chain, found through its stored path.
        std::vector<ScriptNode>* siblings = &m_chain.nodes;
        if (parent != 0) {
            const auto found = m_chainNodes.find(parent);
            if (found == m_chainNodes.end())
                fail("the parent " + std::to_string(parent) + " is no earlier node of this chain");
            siblings = &NodeAt(m_chain.nodes, found->second)->children;
        }
        // The new node's path is its parent's path plus its index among the siblings. If node 1 is
        // at [0] and already has two children, a new child gets [0, 2].
        std::vector<std::size_t> path = parent != 0 ? m_chainNodes[parent] : std::vector<std::size_t>{};
        path.push_back(siblings->size());
        siblings->push_back(std::move(node));
        // Nodes are only ever appended, so stored index paths stay valid while the chain grows.
        m_chainNodes[id] = path;
    }

    // The node at `path` (indices from the chain's first nodes down).
    static ScriptNode* NodeAt(std::vector<ScriptNode>& nodes, const std::vector<std::size_t>& path) {
        // path is never empty here: every stored path has at least the top-level index.
        ScriptNode* node = &nodes[path[0]];
        for (std::size_t i = 1; i < path.size(); ++i)
            node = &node->children[path[i]];
        return node;
    }

    // Turns a parameter's text into the stored argument. Player-like, yes/no, flag-change,
    // comparison and numeric kinds fill number; creature and the name kinds fill name.
    // ArgumentField is its inverse.
    ScriptArgument argument(const ScriptParameter& parameter, std::string_view text) const {
        const std::string what = "\"" + std::string(parameter.key) + "\"";
        ScriptArgument argument;
        switch (parameter.kind) {
        case ScriptValueKind::Comparison:
            // A match sets the number to the comparison's value, 1 to 6. The test after relies on
            // no match leaving the number at 0.
            for (int c = 1; c <= 6; ++c)
                if (text == ComparisonSymbol(static_cast<ScriptComparison>(c)))
                    argument.number = c;
            if (argument.number == 0)
                fail(what + " should be one of < <= = > >= !=, not \"" + std::string(text) + "\"");
            break;
        case ScriptValueKind::Player:
        case ScriptValueKind::AnyPlayer:
            if (parameter.kind == ScriptValueKind::AnyPlayer && EqualsIgnoreCase(text, "any")) {
                // -1 stands for "any" player. ArgumentField writes any number outside the Owners
                // range back as "any".
                argument.number = -1;
            } else if (const Owner* owner = playerOf(text)) {
                argument.number = OwnerIndex(*owner);
            } else {
                fail(what + " should name a player (Player1 to Player4, Hero, Neutral), not \"" +
                     std::string(text) + "\"");
            }
            break;
        case ScriptValueKind::YesNo:
            argument.number = yesNo(text, parameter.key) ? 1 : 0;
            break;
        case ScriptValueKind::FlagChange:
            // Starts at -1 so that a match on value 0 can be told apart from no match.
            argument.number = -1;
            for (int c = 0; c < 3; ++c)
                if (EqualsIgnoreCase(text, FlagChangeKey(static_cast<ScriptFlagChange>(c))))
                    argument.number = c;
            if (argument.number < 0)
                fail(what + " should be set, add or subtract, not \"" + std::string(text) + "\"");
            break;
        case ScriptValueKind::Creature:
            // A creature given as "any", where the parameter allows it, is stored as an empty
            // name; the writer turns an empty name back into "any".
            if (!(parameter.anyAllowed && EqualsIgnoreCase(text, "any")))
                argument.name = std::string(text);
            if (argument.name.empty() && !parameter.anyAllowed)
                fail(what + " names nothing");
            break;
        case ScriptValueKind::Room:
        case ScriptValueKind::Door:
        case ScriptValueKind::Trap:
        case ScriptValueKind::KeeperSpell:
        case ScriptValueKind::Block:
            if (text.empty())
                fail(what + " names nothing");
            argument.name = std::string(text);
            break;
        case ScriptValueKind::Flag:
            // Flag and timer numbers start at 1, as in the script names section, while action
            // point and party references below also take 0.
            argument.number = wholeNumber(text, 1, ScriptFlags, what);
            break;
        case ScriptValueKind::Timer:
            argument.number = wholeNumber(text, 1, ScriptTimers, what);
            break;
        case ScriptValueKind::ActionPoint:
            argument.number = wholeNumber(text, 0, MaxActionPointId, what);
            break;
        case ScriptValueKind::Party:
            argument.number = wholeNumber(text, 0, MaxActionPointId, what);
            break;
        case ScriptValueKind::Column:
        case ScriptValueKind::Row:
            // Coordinates take the full signed 16-bit range.
            argument.number = wholeNumber(text, -32768, 32767, what);
            break;
        case ScriptValueKind::Number:
        case ScriptValueKind::Seconds:
            // The parameter brings its own range, so one case covers every plain number and second
            // count.
            argument.number = wholeNumber(text, parameter.minimum, parameter.maximum, what);
            break;
        }
        return argument;
    }

    void scriptName(std::string_view key, std::string_view value) {
        // The name text is unescaped, so it may hold blanks and escaped line breaks.
        if (const auto flag = numbered(key, "Flag ", ScriptFlags, "the flag"))
            m_script.flagNames[*flag] = unescaped(value);
        else if (const auto timer = numbered(key, "Timer ", ScriptTimers, "the timer"))
            m_script.timerNames[*timer] = unescaped(value);
        else
            fail("the script's names are \"Flag N = name\" and \"Timer N = name\" lines");
    }

  public:
    void finish() { finishSection(); }

  private:
    // Everything before the first "=" is the key and is trimmed. The value keeps everything after
    // one blank following "=", so "Name =  a " gives the value " a ". Each section's reader trims
    // where it needs to.
    void readSetting(std::string_view line) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            fail("a setting should read: name = value");
        const std::string_view key = Trimmed(line.substr(0, equals));
        std::string_view value = line.substr(equals + 1);
        if (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        if (key.empty())
            fail("the setting has no name");
        // A party lists several members with the same field names, so each "Member" line starts a
        // fresh key set for that member's fields.
        if (EqualsIgnoreCase(key, "Member") && m_section == Section::Party)
            m_keys.clear(); // each member has its own fields
        else if (!m_keys.insert(ToLower(key)).second && !EqualsIgnoreCase(key, "Allies"))
            fail("\"" + std::string(key) + "\" is given a second time in the section");
        switch (m_section) {
        case Section::None:
            // fail never returns, so this case does not fall into the next.
            fail("the setting \"" + std::string(key) + "\" is in no section");
        case Section::Keeper:
            // Keeper and alliance values hold no free text, so they are trimmed whole. Level,
            // action point and party sections pass the raw value so that names keep their blanks.
            return keeperSetting(key, Trimmed(value));
        case Section::Alliances:
            return alliance(key, Trimmed(value));
        case Section::Level:
            return levelSetting(key, value);
        case Section::ActionPoint:
            return actionPointSetting(key, value);
        case Section::Party:
            return partySetting(key, value);
        case Section::ScriptChain:
            return scriptNode(key, value);
        case Section::ScriptNames:
            return scriptName(key, value);
        }
    }

    void actionPointSetting(std::string_view key, std::string_view value) {
        ActionPoint& point = m_point;
        if (EqualsIgnoreCase(key, "Name")) {
            point.name = unescaped(value);
        } else if (EqualsIgnoreCase(key, "Area")) {
            // Four numbers: the first cell's column and row, then the last cell's.
            const std::vector<int> numbers = cells(Trimmed(value), 4, "the area");
            point.first = {numbers[0], numbers[1]};
            point.last = {numbers[2], numbers[3]};
        } else if (EqualsIgnoreCase(key, "Wait delay")) {
            point.waitDelay = wholeNumber(Trimmed(value), 0, 65535, "the wait delay");
        } else if (EqualsIgnoreCase(key, "Next waypoint")) {
            point.nextWaypoint = wholeNumber(Trimmed(value), 0, MaxActionPointId, "the next waypoint");
        } else if (EqualsIgnoreCase(key, "Hero lair")) {
            point.heroLair = yesNo(Trimmed(value), key);
        } else if (EqualsIgnoreCase(key, "Reveal through fog")) {
            point.revealThroughFog = yesNo(Trimmed(value), key);
        } else if (EqualsIgnoreCase(key, "Toolbox")) {
            point.toolbox = yesNo(Trimmed(value), key);
        } else if (EqualsIgnoreCase(key, "Ignore solid")) {
            point.ignoreSolid = yesNo(Trimmed(value), key);
        } else {
            fail("an action point has no setting \"" + std::string(key) + "\"");
        }
    }

    void partySetting(std::string_view key, std::string_view value) {
        HeroParty& party = m_party;
        // Party values are all trimmed, so a party's name loses leading and trailing blanks,
        // unlike an action point's.
        value = Trimmed(value);
        if (EqualsIgnoreCase(key, "Name")) {
            party.name = unescaped(value);
            return;
        }
        if (EqualsIgnoreCase(key, "Action point")) {
            party.actionPoint = wholeNumber(value, 0, MaxActionPointId, "the party's action point");
            return;
        }
        if (EqualsIgnoreCase(key, "Member")) {
            // The limit is checked before adding, so at most MaxPartyMembers lines are taken.
            if (party.members.size() >= static_cast<std::size_t>(MaxPartyMembers))
                fail("a party holds at most " + std::to_string(MaxPartyMembers) + " members");
            if (value.empty())
                fail("the member names no creature");
            party.members.push_back(PartyMember{});
            party.members.back().creature = std::string(value);
            return;
        }
        // Every other key sets a field of the last member read, so it needs a member before it.
        if (party.members.empty())
            fail("\"" + std::string(key) + "\" comes before the party's first \"Member = creature\" line");
        PartyMember& member = party.members.back();
        if (EqualsIgnoreCase(key, "Level")) {
            member.level = wholeNumber(value, 1, 10, "the member's level");
        } else if (EqualsIgnoreCase(key, "Gold held")) {
            member.goldHeld = wholeNumber(value, 0, 65535, "the gold held");
        } else if (EqualsIgnoreCase(key, "Health")) {
            member.healthPercent = wholeNumber(value, 1, 100, "the health percent");
        } else if (EqualsIgnoreCase(key, "Flags")) {
            // The list replaces the member's flags and does not add to them. An empty value clears
            // both flag words.
            member.flags = 0;
            member.moreFlags = 0;
            while (!value.empty()) {
                const std::size_t comma = value.find(',');
                const std::string_view word = Trimmed(value.substr(0, comma));
                // Splits at commas; "a, b" gives the words "a" and "b".
                value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
                const auto& all = PartyMemberFlags();
                const auto flag = std::find_if(all.begin(), all.end(), [&](const PartyMemberFlag& f) {
                    return EqualsIgnoreCase(f.words, word);
                });
                if (flag == all.end())
                    fail("\"" + std::string(word) + "\" is no member flag");
                (flag->second ? member.moreFlags : member.flags) |= flag->bit;
            }
        } else if (EqualsIgnoreCase(key, "Objective")) {
            const std::optional<PartyObjective> objective = PartyObjectiveFromWords(value);
            if (!objective)
                fail("\"" + std::string(value) + "\" is no objective");
            member.objective = *objective;
        } else if (EqualsIgnoreCase(key, "Target action point")) {
            member.targetActionPoint = wholeNumber(value, 0, MaxActionPointId, "the target action point");
        } else if (EqualsIgnoreCase(key, "Target player")) {
            const Owner* player = playerOf(value);
            if (!player)
                fail("\"" + std::string(value) + "\" is no player (Player1 to Player4, Hero, Neutral)");
            member.targetPlayer = player->id;
        } else if (EqualsIgnoreCase(key, "Position")) {
            const std::vector<int> numbers = cells(value, 2, "the position");
            member.position = CellPosition{numbers[0], numbers[1]};
        } else {
            fail("a party member has no setting \"" + std::string(key) + "\"");
        }
    }

    // `count` cell coordinates apart from blanks.
    std::vector<int> cells(std::string_view text, std::size_t count, const char* what) const {
        std::vector<int> numbers;
        while (!text.empty()) {
            const std::size_t blank = text.find(' ');
            const std::string_view token = text.substr(0, blank);
            text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
            if (!token.empty())
                numbers.push_back(wholeNumber(token, -32768, 32767, what));
        }
        if (numbers.size() != count)
            fail(std::string(what) + " should be " + std::to_string(count) + " whole numbers");
        return numbers;
    }

    void keeperSetting(std::string_view key, std::string_view value) {
        // m_keeper was set by the section header, 1 to SetupKeepers.
        KeeperSetup& keeper = m_setup.keeper(m_keeper);
        if (EqualsIgnoreCase(key, "Starting mana")) {
            // Accepts 0 to the largest 32-bit signed value; the writer leaves out 0.
            keeper.startingMana = wholeNumber(value, 0, 2147483647, "the starting mana");
            return;
        }
        if (EqualsIgnoreCase(key, "Computer player")) {
            keeper.computer = yesNo(value, key);
            return;
        }
        // The field's index in ComputerFields(), taken by pointer difference, is its index in the
        // keeper's value array. The writer walks the same span with the same index.
        if (const ComputerField* field = FindComputerField(key)) {
            keeper.ai.values[static_cast<std::size_t>(field - ComputerFields().data())] =
                fieldValue(*field, value);
            return;
        }
        // Keys that are not fixed settings take the form "Kind: name", as in "Room: X = available"
        // or "Pool: X = 3". Only the first colon splits.
        const std::size_t colon = key.find(':');
        if (colon == std::string_view::npos)
            fail("a keeper has no setting \"" + std::string(key) + "\"");
        const std::string_view kind = Trimmed(key.substr(0, colon));
        const std::string name(Trimmed(key.substr(colon + 1)));
        if (name.empty())
            fail("\"" + std::string(key) + "\" names nothing after the colon");
        if (EqualsIgnoreCase(kind, "Pool")) {
            keeper.setPoolCount(name, wholeNumber(value, 0, 255, "the pool's count"));
            return;
        }
        for (const auto& [contentKind, word] : AvailabilityKinds) {
            if (!EqualsIgnoreCase(kind, word))
                continue;
            const std::optional<Availability> availability = AvailabilityFromWord(value);
            if (!availability)
                fail("\"" + std::string(value) +
                     "\" is none of \"available\", \"researchable\" and \"not available\"");
            keeper.setAvailability({contentKind, name}, *availability);
            return;
        }
        fail("\"" + std::string(kind) + "\" is none of Pool, Room, Creature, Spell, Door and Trap");
    }

    // Each line makes one pair allied. The value splits at its first comma, and both names must be
    // players and must differ.
    void alliance(std::string_view key, std::string_view value) {
        if (!EqualsIgnoreCase(key, "Allies"))
            fail("the alliances hold only \"Allies = player, player\" lines");
        const std::size_t comma = value.find(',');
        const Owner* first = comma == std::string_view::npos ? nullptr : playerOf(value.substr(0, comma));
        const Owner* second = comma == std::string_view::npos ? nullptr : playerOf(value.substr(comma + 1));
        // A value with no comma leaves both players null, so it fails like an unknown name.
        if (!first || !second || first == second)
            fail("\"" + std::string(value) +
                 "\" should name two different players (Player1 to Player4, Hero, Neutral)");
        m_setup.setAllied(first->id, second->id, true);
    }

    void levelSetting(std::string_view key, std::string_view value) {
        LevelSetupValues& level = m_setup.level;
        // Named numeric level values are looked up first and stored under the table's own name, so
        // the writer finds them again by that name.
        if (const LevelValueInfo* info = FindLevelValue(key)) {
            level.values[std::string(info->name)] = wholeNumber(Trimmed(value), info->minimum, info->maximum,
                                                                "\"" + std::string(info->name) + "\"");
        } else if (EqualsIgnoreCase(key, "Description")) {
            level.description = unescaped(value);
        } else if (EqualsIgnoreCase(key, "Author")) {
            level.author = unescaped(value);
        } else if (EqualsIgnoreCase(key, "Information")) {
            level.information = unescaped(value);
        } else if (EqualsIgnoreCase(key, "Skirmish")) {
            level.skirmish = yesNo(Trimmed(value), key);
        } else if (EqualsIgnoreCase(key, "Multiplayer")) {
            level.multiplayer = yesNo(Trimmed(value), key);
        } else {
            fail("the level has no setting \"" + std::string(key) + "\"");
        }
    }

    // Player names are trimmed before lookup, so "Player1 , Player2" reads like "Player1,Player2".
    const Owner* playerOf(std::string_view word) const { return OwnerByWord(Trimmed(word), true); }

    // Reverses FieldText. Yes/no becomes 1 or 0, a choice becomes its index found by
    // case-insensitive word, and a number must lie in the field's range.
    std::int32_t fieldValue(const ComputerField& field, std::string_view value) const {
        switch (field.kind) {
        case ComputerField::Kind::YesNo:
            return yesNo(value, field.name) ? 1 : 0;
        case ComputerField::Kind::Choice:
            for (std::size_t i = 0; i < field.choices.size(); ++i)
                if (EqualsIgnoreCase(value, field.choices[i]))
                    return static_cast<std::int32_t>(i);
            // fail never returns, so an unmatched choice does not fall through to the number case.
            fail("\"" + std::string(value) + "\" is not a choice of \"" + std::string(field.name) + "\"");
        case ComputerField::Kind::Number:
            break;
        }
        return wholeNumber(value, field.minimum, field.maximum, "\"" + std::string(field.name) + "\"");
    }

    // Case-insensitive; any other word fails, so the function always returns yes or no or throws.
    bool yesNo(std::string_view value, std::string_view key) const {
        if (EqualsIgnoreCase(value, "yes"))
            return true;
        if (EqualsIgnoreCase(value, "no"))
            return false;
        fail("\"" + std::string(key) + "\" should be yes or no, not \"" + std::string(value) + "\"");
    }

    // std::from_chars takes no leading blanks or "+", and the whole text must be used: "12x" and
    // "0x10" fail. The range is checked in 64 bits before narrowing, so a value that is too large
    // is reported and not wrapped.
    std::int32_t wholeNumber(std::string_view text, std::int64_t minimum, std::int64_t maximum,
                             const std::string& what) const {
        std::int64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [at, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ec != std::errc() || at != end)
            fail(what + " should be a whole number, not \"" + std::string(text) + "\"");
        if (value < minimum || value > maximum)
            fail(what + " should be " + std::to_string(minimum) + " to " + std::to_string(maximum) +
                 ", not " + std::string(text));
        return static_cast<std::int32_t>(value);
    }

    // Reverses Escaped(). A backslash before anything other than a backslash, "n" or "r" fails,
    // and so does one at the very end, which reads the following character as "\0".
    std::string unescaped(std::string_view text) const {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\\') {
                out += text[i];
                continue;
            }
            const char next = i + 1 < text.size() ? text[++i] : '\0';
            if (next == '\\')
                out += '\\';
            else if (next == 'n')
                out += '\n';
            else if (next == 'r')
                out += '\r';
            else
                fail("a text holds \"\\\" before neither \"\\\", \"n\" nor \"r\"");
        }
        return out;
    }

    // Used for the case-insensitive duplicate sets. The cast to unsigned char keeps tolower
    // defined for bytes above 127.
    static std::string ToLower(std::string_view text) {
        std::string out(text);
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }

    int m_firstLine;
    LevelSetup& m_setup;
    Story& m_story;
    Script& m_script;
    ScriptChain m_chain;                                  // the chain being read
    // Each value is the index path from the chain's top-level nodes down to that node; the map is
    // cleared at each chain start.
    std::map<int, std::vector<std::size_t>> m_chainNodes; // its nodes' paths by id
    std::set<int> m_nodeIds;                              // every node id of the script
    // Only one of m_point, m_party and m_chain is in use at a time, chosen by m_section.
    ActionPoint m_point;                                  // the action point or party being read
    HeroParty m_party;
    bool m_anySetup = false;
    int m_line = 0;
    Section m_section = Section::None;
    // Starts at 1 and is set by each keeper header before any keeper setting can be read.
    int m_keeper = 1;
    std::set<std::string> m_sections; // lower case
    std::set<std::string> m_keys;     // of the current section, lower case
};

// Splits at LF and drops one CR before it. "a\r\nb\n" gives "a" and "b", with no empty line after
// the final newline.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Parses the built-in starting setup. Its text must hold only setup sections: the story and script
// read here are dropped, and finish() is never called for them.
LevelSetup ParseStartingSetup() {
    // The data file may hold comments ('#') before its version line and among its settings.
    std::vector<std::string_view> lines;
    // first becomes the file line number of the version line, which the reader counts from.
    int first = 0;
    int number = 0;
    for (std::string_view line : SplitLines(StartingSetupText)) {
        ++number;
        const bool comment = Trimmed(line).starts_with('#');
        // Blank and comment lines before the version line are dropped entirely, since the reader
        // takes its first line as the version.
        if (lines.empty() && (comment || Trimmed(line).empty()))
            continue;
        if (lines.empty())
            first = number;
        // Later comment lines become empty lines. The reader skips them but still counts them, so
        // line numbers in errors match the file.
        lines.push_back(comment ? std::string_view() : line); // kept as blank lines, so errors name the line
    }
    LevelSetup setup;
    Story story;
    Script script;
    try {
        SectionReader reader(first, setup, story, script);
        reader.read(lines);
    } catch (const SetupError& failure) {
        // A build with a broken file must not pass its tests.
        throw std::logic_error("data/setup.txt: " + failure.text);
    }
    return setup;
}

} // namespace

// The static is built on first call, once and thread-safely under C++11 rules; later calls return
// the same object.
const LevelSetup& StartingSetup() {
    static const LevelSetup setup = ParseStartingSetup();
    return setup;
}

// Accepts "[Quarrymark " in any case followed by at least one character and a closing bracket.
// readVersion then checks that what is between them is a number.
bool IsSetupVersionLine(std::string_view line) {
    line = Trimmed(line);
    return line.size() > VersionTag.size() &&
           EqualsIgnoreCase(line.substr(0, VersionTag.size()), VersionTag) && line.back() == ']';
}

namespace {

// Writes every keeper's section and the two other sections, even when empty, so the reader sees
// setup sections and does not fall back to the starting setup. Values at their defaults are left
// out.
void AppendSetup(std::string& out, const LevelSetup& setup) {
    for (int n = 1; n <= SetupKeepers; ++n) {
        const KeeperSetup& keeper = setup.keeper(n);
        Append(out, "[Keeper " + std::to_string(n) + "]");
        if (keeper.startingMana != 0)
            Append(out, "Starting mana = " + std::to_string(keeper.startingMana));
        if (keeper.computer)
            Append(out, "Computer player = yes");
        const std::span<const ComputerField> fields = ComputerFields();
        // Indexes fields and keeper.ai.values together, matching the index keeperSetting stores
        // through.
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (keeper.ai.values[i] != fields[i].defaultValue)
                Append(out, std::string(fields[i].name) + " = " + FieldText(fields[i], keeper.ai.values[i]));
        for (const auto& [creature, count] : keeper.pool)
            Append(out, "Pool: " + creature + " = " + std::to_string(count));
        for (const auto& [item, availability] : keeper.availability)
            Append(out, std::string(KindWord(item.kind)) + ": " + item.name + " = " +
                            std::string(AvailabilityWord(availability)));
    }
    Append(out, "[Alliances]");
    for (const Alliance& alliance : setup.alliances)
        Append(out, "Allies = " + std::string(OwnerOf(alliance.first).word) + ", " +
                        std::string(OwnerOf(alliance.second).word));
    Append(out, "[Level]");
    const LevelSetupValues& level = setup.level;
    for (const LevelValueInfo& info : LevelValueInfos())
        if (const auto value = level.values.find(std::string(info.name)); value != level.values.end())
            Append(out, std::string(info.name) + " = " + std::to_string(value->second));
    if (!level.description.empty())
        Append(out, "Description = " + Escaped(level.description));
    if (!level.author.empty())
        Append(out, "Author = " + Escaped(level.author));
    if (!level.information.empty())
        Append(out, "Information = " + Escaped(level.information));
    // Skirmish and multiplayer are written only when "no", so a missing line is read back as the
    // value the reader's fresh LevelSetup holds.
    if (!level.skirmish)
        Append(out, "Skirmish = no");
    if (!level.multiplayer)
        Append(out, "Multiplayer = no");
}

// Joins the words of each set flag with ", ", the form partySetting splits at commas.
std::string Flags(const PartyMember& member) {
    std::string words;
    for (const PartyMemberFlag& flag : PartyMemberFlags())
        if (((flag.second ? member.moreFlags : member.flags) & flag.bit) != 0)
            words += (words.empty() ? "" : ", ") + std::string(flag.words);
    return words;
}

// Writes each action point and then each party. Name and Area are always written; other fields
// appear only when they differ from zero, false or a freshly built member.
void AppendStory(std::string& out, const Story& story) {
    for (const ActionPoint& point : story.actionPoints) {
        Append(out, "[Action point " + std::to_string(point.id) + "]");
        Append(out, "Name = " + Escaped(point.name));
        Append(out, "Area = " + std::to_string(point.first.x) + ' ' + std::to_string(point.first.y) + ' ' +
                        std::to_string(point.last.x) + ' ' + std::to_string(point.last.y));
        if (point.waitDelay != 0)
            Append(out, "Wait delay = " + std::to_string(point.waitDelay));
        if (point.nextWaypoint != 0)
            Append(out, "Next waypoint = " + std::to_string(point.nextWaypoint));
        for (const auto& [flag, words] : {std::pair{point.heroLair, "Hero lair"},
                                          {point.revealThroughFog, "Reveal through fog"},
                                          {point.toolbox, "Toolbox"},
                                          {point.ignoreSolid, "Ignore solid"}})
            if (flag)
                Append(out, std::string(words) + " = yes");
    }
    // A default-built member gives the defaults that the member fields are compared against.
    const PartyMember fresh;
    for (const HeroParty& party : story.parties) {
        Append(out, "[Hero party " + std::to_string(party.id) + "]");
        Append(out, "Name = " + Escaped(party.name));
        if (party.actionPoint != 0)
            Append(out, "Action point = " + std::to_string(party.actionPoint));
        for (const PartyMember& member : party.members) {
            // "Member" comes first, so the reader starts a new member and clears the duplicate key
            // set before that member's fields.
            Append(out, "Member = " + member.creature);
            if (member.level != fresh.level)
                Append(out, "Level = " + std::to_string(member.level));
            if (member.goldHeld != fresh.goldHeld)
                Append(out, "Gold held = " + std::to_string(member.goldHeld));
            if (member.healthPercent != fresh.healthPercent)
                Append(out, "Health = " + std::to_string(member.healthPercent));
            if (member.flags != fresh.flags || member.moreFlags != fresh.moreFlags)
                Append(out, "Flags = " + Flags(member));
            if (member.objective != fresh.objective)
                Append(out, "Objective = " + std::string(PartyObjectiveWords(member.objective)));
            if (member.targetActionPoint != 0)
                Append(out, "Target action point = " + std::to_string(member.targetActionPoint));
            if (member.targetPlayer)
                Append(out, "Target player = " + std::string(OwnerOf(*member.targetPlayer).word));
            if (member.position)
                Append(out, "Position = " + std::to_string(member.position->x) + ' ' +
                                std::to_string(member.position->y));
        }
    }
}

} // namespace

namespace {

// Writes one "key value" field for a node, using the value words argument() reads back.
// Name-carrying kinds write the name and the rest write the number.
std::string ArgumentField(const ScriptParameter& parameter, const ScriptArgument& argument) {
    std::string value;
    switch (parameter.kind) {
    case ScriptValueKind::Comparison:
        value = ComparisonSymbol(static_cast<ScriptComparison>(argument.number));
        break;
    case ScriptValueKind::Player:
    case ScriptValueKind::AnyPlayer:
        value = argument.number >= 0 && argument.number < static_cast<int>(Owners.size())
                    ? std::string(Owners[static_cast<std::size_t>(argument.number)].word)
                    : "any";
        break;
    case ScriptValueKind::YesNo:
        value = YesNo(argument.number != 0);
        break;
    case ScriptValueKind::FlagChange:
        value = FlagChangeKey(static_cast<ScriptFlagChange>(argument.number));
        break;
    case ScriptValueKind::Creature:
        value = argument.name.empty() ? "any" : argument.name;
        break;
    default:
        value = UsesName(parameter.kind) ? argument.name : std::to_string(argument.number);
        break;
    }
    return std::string(parameter.key) + " " + value;
}

// Writes each node and then, recursively, its children, so a parent's line always comes before its
// children's. The reader needs this, because a parent must be an earlier node. Top-level nodes,
// passed a parent of 0, get no parent field.
void AppendNodes(std::string& out, const std::vector<ScriptNode>& nodes, int parent) {
    for (const ScriptNode& node : nodes) {
        std::string line = "Node " + std::to_string(node.id) + " = " + node.type;
        if (parent != 0)
            line += " | parent " + std::to_string(parent);
        const ScriptNodeType* type = node.nodeType();
        // A repeat of 1 is left out, so reading the line back needs a fresh node's repeat to be 1.
        // Actions never get a repeat field, which the reader refuses for them.
        if (type && type->kind == ScriptNodeKind::Condition && node.repeat != 1)
            line += " | repeat " +
                    (node.repeat == RepeatAlways ? std::string("always") : std::to_string(node.repeat));
        // A node whose type cannot be found is written with its type name only. Missing arguments
        // are written from an empty ScriptArgument, so every parameter is still present.
        for (std::size_t p = 0; type && p < type->parameters.size(); ++p)
            line += " | " + ArgumentField(type->parameters[p],
                                          p < node.arguments.size() ? node.arguments[p] : ScriptArgument{});
        Append(out, line);
        AppendNodes(out, node.children, node.id);
    }
}

// The names section is written only when some flag or timer has a name.
void AppendScript(std::string& out, const Script& script) {
    for (const ScriptChain& chain : script.chains) {
        Append(out, "[Script " + ChainWords(chain.start, chain.ref) + "]");
        AppendNodes(out, chain.nodes, 0);
    }
    if (script.flagNames.empty() && script.timerNames.empty())
        return;
    Append(out, "[Script names]");
    for (const auto& [flag, name] : script.flagNames)
        Append(out, "Flag " + std::to_string(flag) + " = " + Escaped(name));
    for (const auto& [timer, name] : script.timerNames)
        Append(out, "Timer " + std::to_string(timer) + " = " + Escaped(name));
}

} // namespace

// Gives an empty string when the level has nothing beyond the starting setup. It leaves out the
// setup sections when the setup is unchanged, and ReadLevelSections fills in the starting setup
// when it finds none of them.
std::string WriteLevelSections(const Level& level) {
    const bool startingSetup = level.setup == StartingSetup();
    if (startingSetup && level.story.empty() && level.script.empty())
        return {};
    std::string out;
    Append(out, "[Quarrymark " + std::to_string(SetupFormatVersion) + "]");
    if (!startingSetup)
        AppendSetup(out, level.setup);
    AppendStory(out, level.story);
    AppendScript(out, level.script);
    return out;
}

// Parses into local objects and moves them into the level only after the whole read has succeeded.
// On failure the level is untouched, error holds "Line N: ..." and the result is false.
bool ReadLevelSections(const std::vector<std::string_view>& lines, int firstLine, Level& level,
                       std::string& error) {
    // LevelSetup, Story and Script start fresh here, so any value the text leaves out keeps its
    // default.
    LevelSetup setup; // every setting at the game's default
    Story story;
    Script script;
    try {
        SectionReader reader(firstLine, setup, story, script);
        reader.read(lines);
        // Stores the last action point, party or chain, which no later header would end.
        reader.finish();
        // Without any of the setup's own sections the level has the starting setup: the writer left them
        // out for that reason.
        if (!reader.readSetup())
            setup = StartingSetup();
    } catch (const SetupError& failure) {
        error = failure.text;
        return false;
    }
    level.setup = std::move(setup);
    level.story = std::move(story);
    level.script = std::move(script);
    return true;
}

} // namespace qm
