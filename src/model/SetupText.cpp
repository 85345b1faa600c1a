#include "SetupText.h"

#include "Owners.h"
#include "StartingSetupText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <stdexcept>

namespace qm {

namespace {

constexpr const char* LineEnd = "\r\n";
constexpr std::string_view VersionTag = "[Quarrymark ";

// The kinds a keeper's availability lines name, with their words.
constexpr std::pair<ContentKind, std::string_view> AvailabilityKinds[] = {{ContentKind::Room, "Room"},
                                                                          {ContentKind::Creature, "Creature"},
                                                                          {ContentKind::KeeperSpell, "Spell"},
                                                                          {ContentKind::Door, "Door"},
                                                                          {ContentKind::Trap, "Trap"}};

bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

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

std::string_view KindWord(ContentKind kind) {
    for (const auto& [k, word] : AvailabilityKinds)
        if (k == kind)
            return word;
    return "Room";
}

std::string YesNo(bool yes) {
    return yes ? "yes" : "no";
}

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

void Append(std::string& out, const std::string& line) {
    out += line;
    out += LineEnd;
}

struct SetupError {
    std::string text;
};

// Reads the sections line by line, the way the text map's reader reads the rest of the file: the first
// thing it cannot take ends the reading with the line named.
class SectionReader {
  public:
    SectionReader(int firstLine, LevelSetup& setup) : m_firstLine(firstLine), m_setup(setup) {}

    void read(const std::vector<std::string_view>& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            m_line = m_firstLine + static_cast<int>(i);
            // Only the leading blanks go: a text's trailing blanks are its own.
            std::string_view line = lines[i];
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
    enum class Section { None, Keeper, Alliances, Level };

    [[noreturn]] void fail(const std::string& why) const {
        throw SetupError{"Line " + std::to_string(m_line) + ": " + why};
    }

    void readVersion(std::string_view line) {
        if (!IsSetupVersionLine(line))
            fail("the setup sections should start with \"[Quarrymark 1]\"");
        const std::string_view number = line.substr(VersionTag.size(), line.size() - VersionTag.size() - 1);
        const int version = wholeNumber(number, 1, 1 << 30, "the version of the setup sections");
        if (version > SetupFormatVersion)
            fail("the setup sections are of version " + std::to_string(version) +
                 ", written by a later version of the editor; this one reads version " +
                 std::to_string(SetupFormatVersion));
    }

    void startSection(std::string_view line) {
        if (line.back() != ']')
            fail("a section's header should end with \"]\"");
        const std::string_view name = Trimmed(line.substr(1, line.size() - 2));
        if (!m_sections.insert(ToLower(name)).second)
            fail("the section [" + std::string(name) + "] is given a second time");
        m_keys.clear();
        if (SameText(name, "Alliances")) {
            m_section = Section::Alliances;
        } else if (SameText(name, "Level")) {
            m_section = Section::Level;
        } else if (name.size() > 7 && SameText(name.substr(0, 7), "Keeper ")) {
            m_keeper = wholeNumber(Trimmed(name.substr(7)), 1, SetupKeepers, "the keeper's number");
            m_section = Section::Keeper;
        } else {
            fail("there is no setup section [" + std::string(name) + "]");
        }
    }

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
        if (!m_keys.insert(ToLower(key)).second && !SameText(key, "Allies"))
            fail("\"" + std::string(key) + "\" is given a second time in the section");
        switch (m_section) {
        case Section::None:
            fail("the setting \"" + std::string(key) + "\" is in no section");
        case Section::Keeper:
            return keeperSetting(key, Trimmed(value));
        case Section::Alliances:
            return alliance(key, Trimmed(value));
        case Section::Level:
            return levelSetting(key, value);
        }
    }

    void keeperSetting(std::string_view key, std::string_view value) {
        KeeperSetup& keeper = m_setup.keeper(m_keeper);
        if (SameText(key, "Starting mana")) {
            keeper.startingMana = wholeNumber(value, 0, 2147483647, "the starting mana");
            return;
        }
        if (SameText(key, "Computer player")) {
            keeper.computer = yesNo(value, key);
            return;
        }
        if (const ComputerField* field = FindComputerField(key)) {
            keeper.ai.values[static_cast<std::size_t>(field - ComputerFields().data())] =
                fieldValue(*field, value);
            return;
        }
        const std::size_t colon = key.find(':');
        if (colon == std::string_view::npos)
            fail("a keeper has no setting \"" + std::string(key) + "\"");
        const std::string_view kind = Trimmed(key.substr(0, colon));
        const std::string name(Trimmed(key.substr(colon + 1)));
        if (name.empty())
            fail("\"" + std::string(key) + "\" names nothing after the colon");
        if (SameText(kind, "Pool")) {
            keeper.setPoolCount(name, wholeNumber(value, 0, 255, "the pool's count"));
            return;
        }
        for (const auto& [contentKind, word] : AvailabilityKinds) {
            if (!SameText(kind, word))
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

    void alliance(std::string_view key, std::string_view value) {
        if (!SameText(key, "Allies"))
            fail("the alliances hold only \"Allies = player, player\" lines");
        const std::size_t comma = value.find(',');
        const Owner* first = comma == std::string_view::npos ? nullptr : playerOf(value.substr(0, comma));
        const Owner* second = comma == std::string_view::npos ? nullptr : playerOf(value.substr(comma + 1));
        if (!first || !second || first == second)
            fail("\"" + std::string(value) +
                 "\" should name two different players (Player1 to Player4, Hero, Neutral)");
        m_setup.setAllied(first->id, second->id, true);
    }

    void levelSetting(std::string_view key, std::string_view value) {
        LevelSetupValues& level = m_setup.level;
        if (const LevelValueInfo* info = FindLevelValue(key)) {
            level.values[std::string(info->name)] = wholeNumber(Trimmed(value), info->minimum, info->maximum,
                                                                "\"" + std::string(info->name) + "\"");
        } else if (SameText(key, "Description")) {
            level.description = unescaped(value);
        } else if (SameText(key, "Author")) {
            level.author = unescaped(value);
        } else if (SameText(key, "Information")) {
            level.information = unescaped(value);
        } else if (SameText(key, "Skirmish")) {
            level.skirmish = yesNo(Trimmed(value), key);
        } else if (SameText(key, "Multiplayer")) {
            level.multiplayer = yesNo(Trimmed(value), key);
        } else {
            fail("the level has no setting \"" + std::string(key) + "\"");
        }
    }

    const Owner* playerOf(std::string_view word) const { return OwnerByWord(Trimmed(word), true); }

    std::int32_t fieldValue(const ComputerField& field, std::string_view value) const {
        switch (field.kind) {
        case ComputerField::Kind::YesNo:
            return yesNo(value, field.name) ? 1 : 0;
        case ComputerField::Kind::Choice:
            for (std::size_t i = 0; i < field.choices.size(); ++i)
                if (SameText(value, field.choices[i]))
                    return static_cast<std::int32_t>(i);
            fail("\"" + std::string(value) + "\" is not a choice of \"" + std::string(field.name) + "\"");
        case ComputerField::Kind::Number:
            break;
        }
        return wholeNumber(value, field.minimum, field.maximum, "\"" + std::string(field.name) + "\"");
    }

    bool yesNo(std::string_view value, std::string_view key) const {
        if (SameText(value, "yes"))
            return true;
        if (SameText(value, "no"))
            return false;
        fail("\"" + std::string(key) + "\" should be yes or no, not \"" + std::string(value) + "\"");
    }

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

    static std::string ToLower(std::string_view text) {
        std::string out(text);
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }

    int m_firstLine;
    LevelSetup& m_setup;
    int m_line = 0;
    Section m_section = Section::None;
    int m_keeper = 1;
    std::set<std::string> m_sections; // lower case
    std::set<std::string> m_keys;     // of the current section, lower case
};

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

LevelSetup ParseStartingSetup() {
    // The data file may hold comments ('#') before its version line and among its settings.
    std::vector<std::string_view> lines;
    int first = 0;
    int number = 0;
    for (std::string_view line : SplitLines(StartingSetupText)) {
        ++number;
        if (Trimmed(line).starts_with('#') || (lines.empty() && Trimmed(line).empty()))
            continue;
        if (lines.empty())
            first = number;
        lines.push_back(line);
    }
    LevelSetup setup;
    std::string error;
    if (!ReadSetupSections(lines, first, setup, error))
        throw std::logic_error("data/setup.txt: " +
                               error); // a build with a broken file must not pass its tests
    return setup;
}

} // namespace

const LevelSetup& StartingSetup() {
    static const LevelSetup setup = ParseStartingSetup();
    return setup;
}

bool IsSetupVersionLine(std::string_view line) {
    line = Trimmed(line);
    return line.size() > VersionTag.size() && SameText(line.substr(0, VersionTag.size()), VersionTag) &&
           line.back() == ']';
}

std::string WriteSetupSections(const LevelSetup& setup) {
    if (setup == StartingSetup())
        return {};
    std::string out;
    Append(out, "[Quarrymark " + std::to_string(SetupFormatVersion) + "]");
    for (int n = 1; n <= SetupKeepers; ++n) {
        const KeeperSetup& keeper = setup.keeper(n);
        Append(out, "[Keeper " + std::to_string(n) + "]");
        if (keeper.startingMana != 0)
            Append(out, "Starting mana = " + std::to_string(keeper.startingMana));
        if (keeper.computer)
            Append(out, "Computer player = yes");
        const std::span<const ComputerField> fields = ComputerFields();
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
    if (!level.skirmish)
        Append(out, "Skirmish = no");
    if (!level.multiplayer)
        Append(out, "Multiplayer = no");
    return out;
}

bool ReadSetupSections(const std::vector<std::string_view>& lines, int firstLine, LevelSetup& setup,
                       std::string& error) {
    LevelSetup read; // every setting at the game's default
    try {
        SectionReader(firstLine, read).read(lines);
    } catch (const SetupError& failure) {
        error = failure.text;
        return false;
    }
    setup = std::move(read);
    return true;
}

} // namespace qm
