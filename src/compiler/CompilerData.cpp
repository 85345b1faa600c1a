/*
 * Parses the compiler's three data files, ids.txt, paths.txt and variables.txt, into one
 * CompilerData. Each parser reads through a LineReader, which splits a line into fields, skips
 * lines without any and still counts them. Every problem throws a DataError holding the file name,
 * the line and the reason. ParseCompilerData parses the three texts in that order, and on the
 * first error it clears what was already parsed, so a result either holds all three files or holds
 * nothing. The lookups at the end search the parsed ids by kind and key without regard to letter
 * case.
 */
#include "CompilerData.h"

#include "GameFile.h"
#include "Text.h"
#include "model/CellCodes.h"
#include "model/LevelSetup.h"
#include "model/Owners.h"
#include "os/Paths.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sstream>

namespace qm::compiler {

namespace {

// The one exception the parsers throw. ParseCompilerData and LoadCompilerData catch it and turn
// its text into the result's error.
struct DataError {
    std::string text;
};

// "A", "B", ... the level values' names, for a message.
std::string LevelValueNames() {
    // Each name is quoted and every name after the first gets a comma first, so values A and B
    // give "A", "B".
    std::string names;
    for (const LevelValueInfo& value : LevelValueInfos())
        names += (names.empty() ? "\"" : ", \"") + std::string(value.name) + "\"";
    return names;
}

// The variables file's records that are no misc value: what they hold, or nullptr for a misc id.
const char* RecordKindOfId(long long id) {
    // Both ids.txt variable lines and variables.txt misc lines refuse these three ids, because the
    // level's setup writes those records itself.
    switch (id) {
    case VariableId::CreaturePool:
        return "creature pools";
    case VariableId::Availability:
        return "availabilities";
    case VariableId::Alliance:
        return "alliances";
    default:
        return nullptr;
    }
}

// The setting of the level that a player record's bytes offset..offset+width-1 hold (the starting mana or
// a computer player setting), or empty when none does.
std::string_view SetupFieldAt(size_t offset, size_t width) {
    // A half-open overlap test. Bytes 10 to 13 (offset 10, width 4) overlap a field at 12 of
    // length 2, since 10 < 14 and 12 < 14. Starting mana is tested first, so it wins over a
    // computer field that shares its bytes.
    const auto overlaps = [&](size_t at, size_t length) {
        return offset < at + length && at < offset + width;
    };
    if (overlaps(player_record::StartingMana, 4))
        return "starting mana";
    for (const ComputerField& field : ComputerFields())
        if (overlaps(static_cast<size_t>(field.offset), static_cast<size_t>(field.width)))
            return field.name;
    return {};
}

// Reads a data file's text one line at a time and keeps the line number that fail() and line()
// report.
class LineReader {
  public:
    LineReader(const std::string& text, std::string file) : m_in(text), m_file(std::move(file)) {}
    // The next line that has fields.
    bool next(std::vector<std::string>& fields) {
        std::string line;
        while (std::getline(m_in, line)) {
            // Every line read is counted, including blank lines and lines without fields, so
            // messages give the file's own line numbers.
            ++m_line;
            fields = DataFields(line);
            if (!fields.empty())
                return true;
        }
        return false;
    }
    [[noreturn]] void fail(const std::string& why) const {
        throw DataError{m_file + " line " + std::to_string(m_line) + ": " + why};
    }
    int line() const { return m_line; }
    // A whole number (decimal, or hexadecimal after "0x").
    long long number(const std::string& text, const char* what) const {
        // Only text longer than "0x" takes the hexadecimal path. A bare "0x" goes to WholeNumber.
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            try {
                size_t used = 0;
                const long long value = std::stoll(text.substr(2), &used, 16);
                // std::stoll stops at the first character that is not a hex digit, so the whole
                // remainder must have been used. An out-of-range value throws, is caught here and
                // ends in fail.
                if (used == text.size() - 2)
                    return value;
            } catch (const std::exception&) {
            }
        } else if (const auto value = WholeNumber(text)) {
            return *value;
        }
        // fail never returns, so no value is needed after it.
        fail(std::string(what) + " \"" + text + "\" is not a whole number");
    }

  private:
    std::istringstream m_in;
    std::string m_file;
    int m_line = 0;
};

// Maps the catalogue column of an id line to the section type of the installed catalogue. The map
// is built once, on first use.
const std::map<std::string, std::uint32_t, std::less<>>& Catalogues() {
    static const std::map<std::string, std::uint32_t, std::less<>> names{
        {"terrain", TerrainType}, {"rooms", RoomsType}, {"creatures", CreaturesType},
        {"doors", DoorsType},     {"traps", TrapsType}, {"objects", ObjectsType}};
    return names;
}

void ParseIds(const std::string& text, CompilerData& data) {
    static const std::map<std::string, IdKind, std::less<>> kinds{
        {"block", IdKind::Block}, {"room", IdKind::Room}, {"creature", IdKind::Creature},
        {"door", IdKind::Door},   {"trap", IdKind::Trap}, {"magic", IdKind::Magic}};
    LineReader in(text, "ids.txt");
    std::vector<std::string> f;
    while (in.next(f)) {
        // Owner bytes come only from the owner table through ownerByte, so an owner line is
        // refused instead of ignored.
        if (f[0] == "owner")
            in.fail("the owner bytes of tiles and things are the ones the editor's owner table gives");
        if (f[0] == "setting") {
            if (f.size() < 3 || f[1].empty())
                in.fail("a setting line is: setting | name | value | status | source");
            // A later setting line with the same name silently replaces the earlier value.
            data.settings[f[1]] = in.number(f[2], "the setting");
            continue;
        }
        if (f[0] == "player") {
            if (f.size() < 4)
                in.fail("a player line is: player | offset | u8, u16 or u32 | value | status | source");
            static const std::map<std::string, int, std::less<>> widths{{"u8", 1}, {"u16", 2}, {"u32", 4}};
            const auto width = widths.find(f[2]);
            if (width == widths.end())
                in.fail("the width \"" + f[2] + "\" is none of u8, u16, u32");
            const long long offset = in.number(f[1], "the offset");
            // Only the computer player's settings: the other fields of the record are the compiler's.
            if (offset < 8 || offset + width->second > 0xA6)
                in.fail("the offset " + f[1] + " is outside the computer player's settings (8 to 165)");
            const long long value = in.number(f[3], "the value");
            // A value must be non-negative and below 2 to the power of 8 × width. For u16 that is
            // 0 to 65535.
            if (value < 0 || value >= (1LL << (8 * width->second)))
                in.fail("the value " + f[3] + " does not fit " + f[2]);
            // The level's own settings have their bytes; a constant over them would be overwritten.
            if (const std::string_view owner =
                    SetupFieldAt(static_cast<size_t>(offset), static_cast<size_t>(width->second));
                !owner.empty())
                in.fail("the bytes " + f[1] + " to " + std::to_string(offset + width->second - 1) +
                        " are the level's \"" + std::string(owner) + "\"");
            data.playerFields.push_back({static_cast<size_t>(offset), width->second, value});
            continue;
        }
        if (f[0] == "variable") {
            if (f.size() < 3)
                in.fail("a variable line is: variable | level value | variable id | status | source");
            const LevelValueInfo* value = FindLevelValue(f[1]);
            if (!value)
                in.fail("\"" + f[1] + "\" is no level value the editor offers (" + LevelValueNames() + ")");
            const long long id = in.number(f[2], "the variable id");
            // The variable id is stored as 32 bits unsigned, so 0 to 0xFFFFFFFF is accepted.
            if (id < 0 || id > 0xFFFFFFFFLL)
                in.fail("the variable id " + f[2] + " does not fit its field");
            if (const char* kind = RecordKindOfId(id))
                in.fail("the variable id " + f[2] + " is the game's record of " + kind + ", no level value");
            // The status column is optional here. When it is given, only known or inferred is
            // accepted.
            if (f.size() > 3 && f[3] != "known" && f[3] != "inferred")
                in.fail("the status \"" + f[3] + "\" is none of known, inferred");
            // emplace keeps the first entry for a name, so a duplicate is refused with the line
            // number of that first entry.
            const auto [at, added] = data.levelValueIds.emplace(
                std::string(value->name), LevelValueId{static_cast<std::uint32_t>(id), in.line()});
            if (!added)
                in.fail("\"" + std::string(value->name) + "\" is listed already on line " +
                        std::to_string(at->second.line));
            continue;
        }
        // Any first field that is not owner, setting, player or variable must name an id kind.
        const auto kind = kinds.find(f[0]);
        if (kind == kinds.end())
            in.fail("\"" + f[0] +
                    "\" is none of block, room, creature, door, trap, magic, setting, player, variable");
        // Six fields are required: kind, key, catalogue, catalogue name, fallback and status.
        // Source and traits may be left off.
        if (f.size() < 6)
            in.fail("an id line is: kind | key | catalogue | name in the catalogue | fallback id | status | "
                    "source | traits");
        IdEntry entry;
        entry.kind = kind->second;
        entry.key = f[1];
        entry.line = in.line();
        const auto catalogue = Catalogues().find(f[2]);
        if (catalogue == Catalogues().end())
            in.fail("the catalogue \"" + f[2] +
                    "\" is none of terrain, rooms, creatures, doors, traps, objects");
        entry.catalogue = catalogue->second;
        entry.catalogueName = f[3];
        if (f[5] == "known")
            entry.status = IdStatus::Known;
        else if (f[5] == "inferred")
            entry.status = IdStatus::Inferred;
        else if (f[5] == "unknown")
            entry.status = IdStatus::Unknown;
        else
            in.fail("the status \"" + f[5] + "\" is none of known, inferred, unknown");
        // "-" means no fallback id. Any other text must be a number from 0 to 255.
        if (f[4] != "-") {
            const long long id = in.number(f[4], "the fallback id");
            if (id < 0 || id > 255)
                in.fail("the fallback id " + f[4] + " does not fit its byte");
            entry.fallback = static_cast<int>(id);
        }
        // Unknown status and a missing fallback must go together. "known" with "-" fails, and
        // "unknown" with 12 fails.
        if ((entry.status == IdStatus::Unknown) != !entry.fallback)
            in.fail("an unknown id has no fallback (\"-\"), and only an unknown one");
        entry.source = f.size() > 6 ? f[6] : std::string();
        if (f.size() > 7) {
            // The traits field holds words separated by spaces. Any word outside the four traits
            // stops the parse.
            std::istringstream traits(f[7]);
            std::string trait;
            while (traits >> trait) {
                if (trait == "water")
                    entry.water = true;
                else if (trait == "lava")
                    entry.lava = true;
                else if (trait == "bridge")
                    entry.bridge = true;
                else if (trait == "global")
                    entry.global = true;
                else
                    in.fail("the trait \"" + trait + "\" is none of water, lava, bridge, global");
            }
        }
        // Duplicates are checked only within the same kind and without regard to case. A block and
        // a room may share a key, but "imp" after "Imp" among creatures is refused.
        const IdEntry* twin =
            entry.kind == IdKind::Block ? data.block(entry.key) : data.thing(entry.kind, entry.key);
        if (twin)
            in.fail("\"" + entry.key + "\" is listed already on line " + std::to_string(twin->line));
        data.ids.push_back(std::move(entry));
    }
    // Checked after every line has been read, so this error names no line.
    for (const std::string& name : RequiredSettings)
        if (!data.settings.count(name))
            throw DataError{"ids.txt: no setting line for \"" + name + "\""};
}

void ParsePaths(const std::string& text, CompilerData& data) {
    LineReader in(text, "paths.txt");
    std::vector<std::string> f;
    while (in.next(f)) {
        // A path line has exactly two fields, and its pattern may not be empty. The lines are kept
        // in file order.
        if (f.size() != 2 || f[1].empty())
            in.fail("a path line is: type | path");
        const long long type = in.number(f[0], "the path type");
        if (type < 0 || type > 0xFFFFFFFFLL)
            in.fail("the path type does not fit its field");
        data.paths.push_back({static_cast<std::uint32_t>(type), f[1]});
    }
    if (data.paths.empty())
        throw DataError{"paths.txt: no paths"};
}

void ParseVariables(const std::string& text, CompilerData& data) {
    LineReader in(text, "variables.txt");
    std::vector<std::string> f;
    // Reads a number and refuses anything outside the signed 32-bit range of the record's fields.
    const auto int32 = [&](const std::string& field, const char* what) {
        const long long v = in.number(field, what);
        if (v < INT32_MIN || v > INT32_MAX)
            in.fail("a value does not fit its 32-bit field");
        return static_cast<std::int32_t>(v);
    };
    // These count the marker lines, so each marker can be required exactly once.
    int alliances = 0, levelValues = 0;
    while (in.next(f)) {
        VariableRow row;
        row.line = in.line();
        if (f[0] == "misc") {
            // A misc line has either one number or three. With one number, second and third stay
            // 0.
            if (f.size() != 3 && f.size() != 5)
                in.fail("a misc line is: misc | variable id | value [| second | third]");
            const long long id = in.number(f[1], "the variable id");
            if (id < 0 || id > 0xFFFFFFFFLL)
                in.fail("the variable id " + f[1] + " does not fit its field");
            if (const char* kind = RecordKindOfId(id))
                in.fail("the variable id " + f[1] + " is the game's record of " + kind +
                        ": the level's setup gives those");
            row.id = static_cast<std::uint32_t>(id);
            row.value = int32(f[2], "the value");
            if (f.size() == 5) {
                row.second = int32(f[3], "the second number");
                row.third = int32(f[4], "the third number");
            }
        } else if (f[0] == "alliances" && f.size() == 1) {
            row.kind = VariableRow::Kind::Alliances;
            // The post-increment is zero only the first time, so only a second marker fails.
            if (alliances++)
                in.fail("the level's alliances are placed once");
        } else if (f[0] == "level values" && f.size() == 1) {
            row.kind = VariableRow::Kind::LevelValues;
            if (levelValues++)
                in.fail("the level's values are placed once");
        } else if (f[0] == "pool" || f[0] == "room" || f[0] == "creature" || f[0] == "door" ||
                   f[0] == "trap" || f[0] == "spell" || f[0] == "alliance") {
            in.fail(
                "pools, availabilities and alliances are each level's own now (its setup: the Level Setup "
                "window, data/setup.txt for a new level): remove the line");
        } else {
            in.fail("\"" + f[0] + "\" is none of misc, alliances, level values");
        }
        // Rows are kept in file order, including the two markers, because that order decides where
        // the level's alliances and values are written among the variables.
        data.variables.push_back(row);
    }
    if (!alliances)
        throw DataError{"variables.txt: no \"alliances\" line places the level's alliances"};
    if (!levelValues)
        throw DataError{"variables.txt: no \"level values\" line places the level's values"};
}

// Any read failure becomes a DataError that names the path.
std::string ReadText(const std::filesystem::path& path) {
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes)
        throw DataError{"cannot read " + os::PathToUtf8(path)};
    return std::move(*bytes);
}

} // namespace

// ParseIds refuses a data set that lacks any of these names, so setting() finds them all after a
// successful load.
const std::vector<std::string> RequiredSettings{
    "header unknown",   "tile third byte",  "bridge on lava third byte",
    "door locked flag", "trap shots",       "creature health",
    "room health",      "ticks per second", "level flags",
    "magic item owner", "date spare word",  "date spare byte",
    "action ids"};

const char* IdKindName(IdKind kind) {
    switch (kind) {
    case IdKind::Block:
        return "block";
    case IdKind::Room:
        return "room";
    case IdKind::Creature:
        return "creature";
    case IdKind::Door:
        return "door";
    case IdKind::Trap:
        return "trap";
    case IdKind::Magic:
        return "magic item";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

const IdEntry* CompilerData::block(std::string_view key) const {
    return thing(IdKind::Block, key);
}

// A linear search that returns the first match. Because ParseIds refuses duplicates within a kind,
// there is at most one match.
const IdEntry* CompilerData::thing(IdKind kind, std::string_view name) const {
    for (const IdEntry& entry : ids)
        if (entry.kind == kind && EqualsIgnoreCase(entry.key, name))
            return &entry;
    return nullptr;
}

long long CompilerData::setting(std::string_view name) const {
    const auto found = settings.find(name);
    // An absent name gives 0. For the required settings that cannot happen after a successful
    // load.
    return found == settings.end() ? 0 : found->second;
}

std::optional<int> CompilerData::ownerByte(char letter) const {
    // The char is cast to unsigned char before toupper, as the C library requires for negative
    // char values. The owner table is searched first, then the no-owner letter.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (const Owner* owner = OwnerByLetter(upper))
        return owner->gamePlayerId;
    if (upper == NoOwnerLetter)
        return NoOwnerGameByte;
    return std::nullopt;
}

CompilerDataResult ParseCompilerData(const std::string& ids, const std::string& paths,
                                     const std::string& variables) {
    CompilerDataResult result;
    // The first DataError stops the remaining files from being parsed.
    try {
        ParseIds(ids, result.data);
        ParsePaths(paths, result.data);
        ParseVariables(variables, result.data);
    } catch (const DataError& error) {
        result.error = error.text;
        // What earlier parsers stored is discarded, so a failed result carries empty data.
        result.data = {};
        return result;
    }
    result.ok = true;
    return result;
}

CompilerDataResult LoadCompilerData(const std::filesystem::path& folder) {
    try {
        // One after the other, so a missing folder is reported by its first file.
        const std::string ids = ReadText(folder / "ids.txt");
        const std::string paths = ReadText(folder / "paths.txt");
        // The third file is read as an argument of the call. A parse error is caught inside
        // ParseCompilerData, so this handler only ever sees read errors.
        return ParseCompilerData(ids, paths, ReadText(folder / "variables.txt"));
    } catch (const DataError& error) {
        CompilerDataResult result;
        result.error = error.text;
        return result;
    }
}

} // namespace qm::compiler
