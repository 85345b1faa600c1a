// Reading a text map. Every check runs before the caller sees the level, and every index is bounded, so a
// damaged or hostile file is refused with a reason instead of corrupting the level in memory.
#include "TextMap.h"

#include "model/CellCodes.h"
#include "model/Owners.h"
#include "model/SetupText.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace qm {

namespace {

constexpr size_t MaxTokens = 21;

// Hands out the file one field at a time: a line with its leading blanks dropped and its line end removed.
class LineCursor {
  public:
    explicit LineCursor(const std::string& bytes) : m_bytes(bytes) {}

    bool next(std::string_view& field) {
        if (m_pos >= m_bytes.size())
            return false;
        size_t end = m_bytes.find('\n', m_pos);
        if (end == std::string::npos)
            end = m_bytes.size();
        std::string_view line(m_bytes.data() + m_pos, end - m_pos);
        m_pos = end + 1;
        ++m_line;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        field = line;
        return true;
    }
    int line() const { return m_line; }

  private:
    const std::string& m_bytes;
    size_t m_pos = 0;
    int m_line = 0;
};

struct ReadError {
    std::string text;
};

std::string LinePrefix(int line) {
    return "Line " + std::to_string(line) + ": ";
}

// Numbers of the level are 16-bit: clamp before rounding so a huge number cannot overflow.
int ReadNumber(std::string_view text) {
    const double value = std::clamp(LeadingNumber(std::string(text)), -32768.0, 32767.0);
    return RoundHalfEven(value);
}

// What a section's entries are called, one and many.
struct SectionNouns {
    const char* one;
    const char* many;
};
constexpr SectionNouns Nouns[] = {
    {"creature", "creatures"}, {"door", "doors"}, {"trap", "traps"}, {"thing", "things"}}; // by ThingType

// The closing block's stand-in for a thing type: its lines are no things.
constexpr std::uint8_t ClosingBlock = 0xFF;

// The lines that start a section, matched without regard to case, and the things each lists.
struct SectionHeader {
    const char* header;
    std::uint8_t type;
};
constexpr SectionHeader Sections[] = {{"THINGS", MagicItem},
                                      {"CREATURES", Creature},
                                      {"DOORS", Door},
                                      {"TRAPS", Trap},
                                      {"HEARTS_AND_GOLD", ClosingBlock}};

// The section `field` starts; nullptr when it is no section header.
const SectionHeader* FindSection(std::string_view field) {
    const std::string upper = ToUpper(std::string(field));
    for (const SectionHeader& section : Sections)
        if (upper == section.header)
            return &section;
    return nullptr;
}

bool IsSectionHeader(std::string_view field) {
    return FindSection(field) != nullptr;
}

bool IsWholeNumber(std::string_view text) {
    const size_t digits = !text.empty() && text.front() == '-' ? 1 : 0;
    return text.size() > digits && std::all_of(text.begin() + static_cast<long>(digits), text.end(),
                                               [](char c) { return c >= '0' && c <= '9'; });
}

// A count, coordinate or creature level: a whole 16-bit number and nothing else, so that "5x", "two" or an
// empty field is refused rather than read as some other number.
std::optional<int> WholeNumber(std::string_view text) {
    if (!IsWholeNumber(text) || text.size() > 7)
        return std::nullopt;
    const int value = std::stoi(std::string(text));
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return value;
}

// An entry written without its name starts with its position, and its next field is no number: reading
// it as usual would take X for the name and shift every field after it.
bool NameMissing(const std::vector<std::string>& tokens) {
    return tokens.size() >= 2 && IsWholeNumber(tokens[0]) && IsWholeNumber(tokens[1]) &&
           (tokens.size() == 2 || !IsWholeNumber(tokens[2]));
}

std::vector<std::string> Tokenise(std::string_view field) {
    std::string line(field);
    if (line.empty() || line.front() != ' ')
        line.insert(line.begin(), ' ');
    if (line.back() != ' ')
        line.push_back(' ');
    std::vector<std::string> tokens;
    size_t blank = 0; // the padded line always starts with a blank
    while (tokens.size() < MaxTokens) {
        const size_t nextBlank = line.find(' ', blank + 1);
        if (nextBlank == std::string::npos)
            break;
        tokens.emplace_back(line.substr(blank + 1, nextBlank - blank - 1));
        blank = nextBlank;
    }
    return tokens;
}

class Reader {
  public:
    explicit Reader(const std::string& bytes) : m_cursor(bytes) {}

    TextMapReadResult run();

  private:
    std::string_view require(const char* what) {
        std::string_view field;
        if (!m_cursor.next(field))
            throw ReadError{"The file ends before line " + std::to_string(m_cursor.line() + 1) + " (" + what +
                            ")"};
        return field;
    }
    void requireExactly(std::string_view expected, const char* what) {
        if (require(what) != expected) {
            const std::string shown =
                expected.empty() ? "be empty" : "read \"" + std::string(expected) + "\"";
            throw ReadError{"Line " + std::to_string(m_cursor.line()) + " should " + shown};
        }
    }
    // `text` as a whole number, or a refusal naming the current line and `what` it should be.
    int wholeNumber(std::string_view text, const std::string& what) const {
        if (const std::optional<int> value = WholeNumber(text))
            return *value;
        throw ReadError{LinePrefix(m_cursor.line()) + what + " should be a whole number, not \"" +
                        std::string(text) + "\""};
    }
    void readHeader();
    void readMap();
    void readThingIds(std::string_view field);
    void applyThingIds();
    void readSection(std::uint8_t type, const char* header);
    void readClosingLine(std::string_view field);
    void readSetupSections(std::string_view versionLine);
    void addThing(std::uint8_t type, const std::vector<std::string>& tokens);

    LineCursor m_cursor;
    TextMapReadResult m_result;
    std::vector<ThingId> m_thingIds; // from the THING_IDS line, in the sections' order
    int m_thingIdsLine = 0;          // that line's number; 0 when the file has none
};

void Reader::readHeader() {
    std::string_view field;
    if (!m_cursor.next(field) || field != "GUI_GENERATED_MAP")
        throw ReadError{LinePrefix(1) + NotOurFileError};

    m_result.level.settings.LevelName = std::string(require("the level name"));

    const std::string_view players = require("the number of players");
    const size_t blank = players.find(' ');
    if (blank == std::string_view::npos)
        throw ReadError{LinePrefix(3) + "the players line has no blank before the number of players"};
    const int playerCount = ReadNumber(players.substr(blank));
    if (playerCount < 1 || playerCount > MaxPlayers)
        throw ReadError{LinePrefix(3) + "the number of players must be 1 to 4, not " +
                        std::to_string(playerCount)};
    m_result.level.settings.PlayerCount = playerCount;

    requireExactly("", "an empty line");
    requireExactly("MAP", "\"MAP\"");

    const std::string_view sizeLine = require("the size line");
    const size_t sizeBlank = sizeLine.find(' ');
    if (sizeBlank == std::string_view::npos)
        throw ReadError{LinePrefix(6) + "the size line has no blank after the first number"};
    const int size = ReadNumber(sizeLine.substr(0, sizeBlank)) - 3;
    if (size < MinMapSize || size > MaxMapSize)
        throw ReadError{LinePrefix(6) + "the map size must be " + std::to_string(MinMapSize) + " to " +
                        std::to_string(MaxMapSize) + ", not " + std::to_string(size)};
    m_result.LoadedSize = size;
    m_result.level.grid.MakeGrid(size);

    requireExactly("", "an empty line");
}

void Reader::readMap() {
    const int size = m_result.LoadedSize;
    const size_t expected = 2 * static_cast<size_t>(size + 3);
    require("the top border row");
    Grid& grid = m_result.level.grid;
    std::string code(2, ' ');
    for (int row = 0; row <= size; ++row) {
        const std::string_view line = require("a map row");
        if (row == 0)
            m_result.lines.firstMapRow = m_cursor.line();
        if (line.size() != expected)
            throw ReadError{LinePrefix(m_cursor.line()) + "a map row should hold " +
                            std::to_string(size + 3) + " cell codes (" + std::to_string(expected) +
                            " characters), not " + std::to_string(line.size()) + " characters"};
        const int first = row * (size + 1);
        for (int k = 0; k <= size; ++k) {
            code[0] = line[static_cast<size_t>(2 + 2 * k)];
            code[1] = line[static_cast<size_t>(3 + 2 * k)];
            if (!grid.SetCode(first + k, code))
                throw ReadError{LinePrefix(m_cursor.line()) + "the cell code of column " + std::to_string(k) +
                                " is not two visible characters"};
        }
    }
}

void Reader::addThing(std::uint8_t type, const std::vector<std::string>& tokens) {
    const int line = m_cursor.line();
    static constexpr size_t needed[] = {4, 5, 3, 3}; // creature, door, trap, magic item
    static constexpr const char* layout[] = {"a name, X, Y and level", "a name, X, Y, side and L or U",
                                             "a name, X and Y", "a name, X and Y"};
    if (NameMissing(tokens))
        throw ReadError{LinePrefix(line) + "the " + Nouns[type].one +
                        " has no name: the line starts with its position"};
    if (tokens.size() < needed[type])
        throw ReadError{LinePrefix(line) + "the entry needs " + layout[type] + ", separated by blanks"};
    if (tokens[0].find('\r') != std::string::npos)
        throw ReadError{LinePrefix(line) + "the name holds a carriage return"};

    std::string name = tokens[0];
    RestoreSpaces(name);
    const int x = wholeNumber(tokens[1], std::string("the ") + Nouns[type].one + "'s column");
    const int y = wholeNumber(tokens[2], std::string("the ") + Nouns[type].one + "'s row");
    if (!m_result.level.grid.Contains(x, y))
        throw ReadError{LinePrefix(line) + "the position " + std::to_string(x) + " " + std::to_string(y) +
                        " lies outside the map"};
    int level = 0;
    ThingOwner owner;
    bool locked = false;
    switch (type) {
    case Creature:
        if (tokens[3].empty() || (tokens[3].front() != 'L' && tokens[3].front() != 'l'))
            throw ReadError{LinePrefix(line) +
                            "the creature's level should read L and a whole number, not \"" + tokens[3] +
                            "\""};
        level = wholeNumber(std::string_view(tokens[3]).substr(1), "the creature's level");
        if (tokens.size() > 4)
            owner = ThingOwnerFromSide(tokens[4]);
        break;
    case Door:
        owner = ThingOwnerFromSide(tokens[3]);
        locked = EqualsIgnoreCase(tokens[4], "L");
        break;
    case Trap:
        if (tokens.size() > 3)
            owner = ThingOwnerFromSide(tokens[3]);
        break;
    default:
        break;
    }
    if (m_result.level.things.IsFull())
        throw ReadError{LinePrefix(line) + "the level holds more than " +
                        std::to_string(ThingList::Capacity) + " things"};
    int onBlock = True16;
    if (!m_result.level.things.AddHero(m_result.level.grid, x, y, level, locked, onBlock, owner, name,
                                       static_cast<ThingType>(type)))
        throw ReadError{LinePrefix(line) + "the entry cannot be part of the level"};
    m_result.lines.things.push_back(line);
}

void Reader::readSection(std::uint8_t type, const char* header) {
    std::string_view countLine = require("the count of the section");
    while (!countLine.empty() && countLine.back() == ' ')
        countLine.remove_suffix(1);
    const int countLineNumber = m_cursor.line();
    const int count = wholeNumber(countLine, std::string("the ") + header + " count");
    if (count < 0)
        throw ReadError{LinePrefix(countLineNumber) + "the " + header + " count is negative"};
    if (type == MagicItem)
        m_result.thingsCountLine = std::string(countLine);
    if (type == Creature)
        m_result.creatureCount = count;
    for (int i = 1; i <= count; ++i) {
        // The entries end at an empty line, the next section or the end of the file; fewer than the count
        // promised is the count line's fault.
        std::string_view field;
        if (!m_cursor.next(field) || field.empty() || IsSectionHeader(field)) {
            const int found = i - 1;
            throw ReadError{LinePrefix(countLineNumber) + "the count says " + std::to_string(count) + " " +
                            (count == 1 ? Nouns[type].one : Nouns[type].many) + ", but " +
                            (found == 0 ? std::string("none follow")
                                        : std::to_string(found) + (found == 1 ? " follows" : " follow"))};
        }
        addThing(type, Tokenise(field));
    }
}

// "THING_IDS" and one id per thing, in the sections' order.
void Reader::readThingIds(std::string_view field) {
    m_thingIdsLine = m_cursor.line();
    std::string_view rest = field.substr(std::string_view(ThingIdsKey).size());
    while (!rest.empty()) {
        const size_t blank = rest.find(' ');
        const std::string_view token = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        if (token.empty())
            continue;
        const int id = wholeNumber(token, "a thing's id");
        if (id < 1)
            throw ReadError{LinePrefix(m_thingIdsLine) + "a thing's id should be 1 or more, not " +
                            std::string(token)};
        m_thingIds.push_back(ThingId{id});
    }
}

// Gives the things read, in the sections' order, the ids of the THING_IDS line.
void Reader::applyThingIds() {
    if (m_thingIdsLine == 0)
        return;
    ThingList& things = m_result.level.things;
    if (static_cast<int>(m_thingIds.size()) != things.ThingCount())
        throw ReadError{LinePrefix(m_thingIdsLine) + "the line gives " + std::to_string(m_thingIds.size()) +
                        " ids for " + std::to_string(things.ThingCount()) + " things"};
    if (!things.SetIds(m_thingIds))
        throw ReadError{LinePrefix(m_thingIdsLine) + "an id is given to two things"};
}

// The closing block's "KPRn_HEART_CENTER  centre" and "GOLDn gold" lines and the things' ids; anything else
// is passed over.
void Reader::readClosingLine(std::string_view field) {
    if (field.substr(0, std::string_view(ThingIdsKey).size()) == ThingIdsKey &&
        (field.size() == std::string_view(ThingIdsKey).size() ||
         field[std::string_view(ThingIdsKey).size()] == ' ')) {
        if (m_thingIdsLine != 0)
            throw ReadError{LinePrefix(m_cursor.line()) + "the things' ids are given a second time"};
        readThingIds(field);
        return;
    }
    for (int n = 1; n <= MaxPlayers; ++n) {
        const size_t slot = static_cast<size_t>(n - 1);
        const std::string heartKey = "KPR" + std::to_string(n) + "_HEART_CENTER";
        if (field.substr(0, heartKey.size()) == heartKey) {
            std::string_view centre = field.substr(heartKey.size());
            while (!centre.empty() && centre.front() == ' ')
                centre.remove_prefix(1);
            m_result.heartCentres[slot] = std::string(centre);
            m_result.level.hearts.HeartCentre[slot] = HeartCell::FromText(std::string(centre));
            m_result.level.hearts.HeartPlaced[slot] = !centre.empty();
            m_result.lines.hearts[slot] = m_cursor.line();
            return;
        }
        const std::string goldKey = "GOLD" + std::to_string(n);
        if (field == goldKey || field.substr(0, goldKey.size() + 1) == goldKey + ' ') {
            const std::string gold(field.substr(std::min(field.size(), goldKey.size() + 1)));
            m_result.gold[slot] = gold;
            m_result.level.settings.StartingGold[slot] = Gold::FromText(gold);
            m_result.lines.gold[slot] = m_cursor.line();
            return;
        }
    }
}

// The setup sections run from their version line to the end of the file.
void Reader::readSetupSections(std::string_view versionLine) {
    const int first = m_cursor.line();
    m_result.lines.setup = first;
    std::vector<std::string_view> lines{versionLine};
    std::string_view field;
    while (m_cursor.next(field))
        lines.push_back(field);
    std::string error;
    if (!ReadLevelSections(lines, first, m_result.level, error))
        throw ReadError{error};
}

TextMapReadResult Reader::run() {
    readHeader();
    readMap();
    // The section whose entries have been read; until the next header only empty lines may follow, so an
    // entry beyond the count is refused instead of being left out of the level.
    const SectionHeader* current = nullptr;
    std::vector<const SectionHeader*> seen;
    std::string_view field;
    while (m_cursor.next(field)) {
        if (const SectionHeader* section = FindSection(field)) {
            if (std::find(seen.begin(), seen.end(), section) != seen.end())
                throw ReadError{LinePrefix(m_cursor.line()) + "the " + section->header +
                                " section appears a second time"};
            seen.push_back(section);
            m_result.lines.sections[section->header] = m_cursor.line();
            current = section;
            if (section->type != ClosingBlock)
                readSection(section->type, section->header);
        } else if (current && current->type == ClosingBlock && IsSetupVersionLine(field)) {
            readSetupSections(field);
        } else if (current && current->type == ClosingBlock) {
            readClosingLine(field);
        } else if (current && !field.empty()) {
            throw ReadError{LinePrefix(m_cursor.line()) + "the " + current->header +
                            " section holds more entries than its count says"};
        }
    }
    applyThingIds();
    m_result.ok = true;
    return std::move(m_result);
}

} // namespace

TextMapReadResult ReadTextMapText(const std::string& bytes) {
    try {
        return Reader(bytes).run();
    } catch (const ReadError& error) {
        TextMapReadResult failed;
        failed.error = error.text;
        return failed;
    }
}

} // namespace qm
