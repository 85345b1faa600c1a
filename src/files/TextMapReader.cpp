// Reading a text map. Every check runs before the caller sees the level, and every index is bounded, so a
// damaged or hostile file is refused with a reason instead of corrupting the level in memory.
#include "TextMap.h"

#include "model/CellCodes.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace qm {

namespace {

// Tokenise stops after this many tokens, and any further fields on the line are ignored.
constexpr size_t MaxTokens = 21;

// Hands out the file one field at a time: a line with its leading blanks dropped and its line end removed.
class LineCursor {
  public:
    // Holds a reference only, so the bytes must outlive the cursor.
    explicit LineCursor(const std::string& bytes) : m_bytes(bytes) {}

    // Each call returns one line, splitting on LF and dropping a trailing CR and leading spaces
    // (not tabs). For "A\r\n  B" it returns "A", then "B". A file that ends in LF gives no extra
    // empty field, because the position then passes the end.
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
    // The number of the line last returned, counting from 1; it is 0 before the first call.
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
    // Clamping first bounds the value, so "40000" becomes 32767 before it reaches RoundHalfEven.
    const double value = std::clamp(LeadingNumber(std::string(text)), -32768.0, 32767.0);
    return RoundHalfEven(value);
}

// Padding puts a blank before and after every token, so each token lies between two blanks. " Imp
// 3 4 " yields "Imp", "3" and "4". Two blanks in a row give an empty token, and an empty field
// gives no tokens.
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
    // On end of file, the error names the line that would have come next.
    std::string_view require(const char* what) {
        std::string_view field;
        if (!m_cursor.next(field))
            throw ReadError{"The file ends before line " + std::to_string(m_cursor.line() + 1) + " (" + what +
                            ")"};
        return field;
    }
    // The field must match exactly after leading spaces are dropped; the error names the line just
    // read.
    void requireExactly(std::string_view expected, const char* what) {
        if (require(what) != expected) {
            const std::string shown =
                expected.empty() ? "be empty" : "read \"" + std::string(expected) + "\"";
            throw ReadError{"Line " + std::to_string(m_cursor.line()) + " should " + shown};
        }
    }
    void readHeader();
    void readMap();
    void readSection(std::uint8_t type, const char* header);
    void readClosingLine(std::string_view field);
    void addThing(std::uint8_t type, const std::vector<std::string>& tokens);

    LineCursor m_cursor;
    TextMapReadResult m_result;
};

void Reader::readHeader() {
    std::string_view field;
    // The marker must be the whole first line, so anything else is refused as a foreign file.
    if (!m_cursor.next(field) || field != "GUI_GENERATED_MAP")
        throw ReadError{NotOurFileError};

    m_result.level.settings.LevelName = std::string(require("the level name"));

    const std::string_view players = require("the number of players");
    const size_t blank = players.find(' ');
    if (blank == std::string_view::npos)
        throw ReadError{LinePrefix(3) + "the players line has no blank before the number of players"};
    // The number is read from the first blank onward; "PLAYERS 2" reads " 2", which gives 2.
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
    // The first number minus 3 is the size. "67 67" gives 64, and map rows must then hold 134
    // characters.
    const int size = ReadNumber(sizeLine.substr(0, sizeBlank)) - 3;
    if (size < MinMapSize || size > MaxMapSize)
        throw ReadError{LinePrefix(6) + "the map size must be " + std::to_string(MinMapSize) + " to " +
                        std::to_string(MaxMapSize) + ", not " + std::to_string(size)};
    m_result.LoadedSize = size;
    // The grid is made here, because readMap writes cells using LoadedSize.
    m_result.level.grid.MakeGrid(size);

    requireExactly("", "an empty line");
}

void Reader::readMap() {
    const int size = m_result.LoadedSize;
    const size_t expected = 2 * static_cast<size_t>(size + 3);
    require("the top border row");
    Grid& grid = m_result.level.grid;
    std::string code(2, ' ');
    // After the top border line come size+1 rows. Each row gives size+1 two-character codes
    // starting at character 2, and the final pair is never read. With size 64, characters 2 to 131
    // are used, and the cell index row*(size+1)+k stays within (size+1)² cells.
    for (int row = 0; row <= size; ++row) {
        const std::string_view line = require("a map row");
        if (line.size() != expected)
            throw ReadError{LinePrefix(m_cursor.line()) + "a map row should hold " +
                            std::to_string(size + 3) + " cell codes (" + std::to_string(expected) +
                            " characters), not " + std::to_string(line.size()) + " characters"};
        const int first = row * (size + 1);
        for (int k = 0; k <= size; ++k) {
            code[0] = line[static_cast<size_t>(2 + 2 * k)];
            code[1] = line[static_cast<size_t>(3 + 2 * k)];
            grid.SetCode(first + k, code);
        }
    }
}

void Reader::addThing(std::uint8_t type, const std::vector<std::string>& tokens) {
    const int line = m_cursor.line();
    // Both tables are indexed by the thing type, in the order creature, door, trap, magic item,
    // and are checked before any token is indexed.
    static constexpr size_t needed[] = {4, 5, 3, 3}; // creature, door, trap, magic item
    static constexpr const char* layout[] = {"a name, X, Y and level", "a name, X, Y, side and L or U",
                                             "a name, X and Y", "a name, X and Y"};
    if (tokens.size() < needed[type])
        throw ReadError{LinePrefix(line) + "the entry needs " + layout[type] + ", separated by blanks"};

    std::string name = tokens[0];
    // The name goes through RestoreSpaces, because a blank always ends a token.
    RestoreSpaces(name);
    const int x = ReadNumber(tokens[1]);
    const int y = ReadNumber(tokens[2]);
    // Positions are checked against the grid before anything is added.
    if (!m_result.level.grid.Contains(x, y))
        throw ReadError{LinePrefix(line) + "the position " + std::to_string(x) + " " + std::to_string(y) +
                        " lies outside the map"};
    int level = 0;
    std::string owner;
    bool locked = false;
    switch (type) {
    case Creature:
        // Drops the token's first character before reading the number. An empty token is read as
        // it stands.
        level = ReadNumber(std::string_view(tokens[3]).substr(tokens[3].empty() ? 0 : 1));
        if (tokens.size() > 4)
            owner = tokens[4];
        break;
    case Door:
        owner = tokens[3];
        // Five tokens are guaranteed for a door. Only "L" in any case locks it; anything else
        // leaves it unlocked.
        locked = EqualsIgnoreCase(tokens[4], "L");
        break;
    case Trap:
        if (tokens.size() > 3)
            owner = tokens[3];
        break;
    default:
        break;
    }
    int onBlock = True16;
    // A false return from AddHero is reported as the thing list being full.
    if (!m_result.level.things.AddHero(m_result.level.grid, x, y, level, locked, onBlock, owner, name, type))
        throw ReadError{LinePrefix(line) + "the level holds more than " +
                        std::to_string(ThingList::Capacity) + " things"};
}

void Reader::readSection(std::uint8_t type, const char* header) {
    const std::string_view countLine = require("the count of the section");
    // The count line's number is taken before the entries move the cursor, so a short-file error
    // points at the count.
    const int countLineNumber = m_cursor.line();
    const int count = ReadNumber(countLine);
    if (count < 0)
        throw ReadError{LinePrefix(countLineNumber) + "the " + header + " count is negative"};
    // For the THINGS section, the count line's raw text is kept alongside the parsed count.
    if (type == MagicItem)
        m_result.thingsCountLine = std::string(countLine);
    if (type == Creature)
        m_result.creatureCount = count;
    // Each entry takes exactly one line; blank or short lines fail in addThing rather than being
    // skipped.
    for (int i = 1; i <= count; ++i) {
        std::string_view field;
        if (!m_cursor.next(field))
            throw ReadError{LinePrefix(countLineNumber) + "the " + header + " section promises " +
                            std::to_string(count) + " entries, but the file ends after " +
                            std::to_string(i - 1)};
        addThing(type, Tokenise(field));
    }
}

// The closing block's "KPRn_HEART_CENTER  centre" and "GOLDn gold" lines; anything else is passed over.
void Reader::readClosingLine(std::string_view field) {
    for (int n = 1; n <= MaxPlayers; ++n) {
        const size_t slot = static_cast<size_t>(n - 1);
        const std::string heartKey = "KPR" + std::to_string(n) + "_HEART_CENTER";
        // Prefix match: the rest, with its leading blanks dropped, is the centre. An empty rest
        // marks the heart as not placed.
        if (field.substr(0, heartKey.size()) == heartKey) {
            std::string_view centre = field.substr(heartKey.size());
            while (!centre.empty() && centre.front() == ' ')
                centre.remove_prefix(1);
            m_result.heartCentres[slot] = std::string(centre);
            m_result.level.hearts.HeartCentre[slot] = std::string(centre);
            m_result.level.hearts.HeartPlaced[slot] = !centre.empty();
            return;
        }
        const std::string goldKey = "GOLD" + std::to_string(n);
        // Requiring an exact match or a following blank keeps "GOLD10" from matching GOLD1. "GOLD2
        // 3000" stores "3000" in slot 1, and a bare "GOLD2" stores an empty string.
        if (field == goldKey || field.substr(0, goldKey.size() + 1) == goldKey + ' ') {
            const std::string gold(field.substr(std::min(field.size(), goldKey.size() + 1)));
            m_result.gold[slot] = gold;
            m_result.level.settings.StartingGold[slot] = gold;
            return;
        }
    }
}

TextMapReadResult Reader::run() {
    readHeader();
    readMap();
    bool closing = false;
    std::string_view field;
    while (m_cursor.next(field)) {
        // Section names match in any letter case. Other lines before HEARTS_AND_GOLD are ignored,
        // and after it they go to readClosingLine, although section names are still recognised
        // there.
        const std::string upper = ToUpper(std::string(field));
        if (upper == "THINGS")
            readSection(MagicItem, "THINGS");
        else if (upper == "CREATURES")
            readSection(Creature, "CREATURES");
        else if (upper == "DOORS")
            readSection(Door, "DOORS");
        else if (upper == "TRAPS")
            readSection(Trap, "TRAPS");
        else if (upper == "HEARTS_AND_GOLD")
            closing = true;
        else if (closing)
            readClosingLine(field);
    }
    // Reached only when every check has passed, because any failure throws before this point.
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
