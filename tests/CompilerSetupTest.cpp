// A level's setup and story through the map compiler: the golden level with a setup made here, built as the
// compile program builds it, written, and read back by the compiler's own reader, whose lines --dump prints.
#include "compiler/CompilerData.h"
#include "compiler/GameFile.h"
#include "compiler/GameFileDump.h"
#include "compiler/GameIds.h"
#include "compiler/LevelBuilder.h"
#include "compiler/LevelWriter.h"
#include "compiler/Text.h"
#include "model/SetupText.h"
#include "support/GameCatalogues.h"
#include "textmap/TextMap.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <sstream>

using namespace qm;
using namespace qm::compiler;

namespace {

// The golden fixture folder: Golden.map and the game files expected from its starting setup.
const QString Golden = QStringLiteral(QM_FIXTURE_DIR "/golden");

// The sections a level with `setup` and nothing else of its own writes.
std::string SetupOnly(const LevelSetup& setup) {
    Level level;
    level.setup = setup;
    return WriteLevelSections(level);
}
// A fixed time, so the written files are the same on every run and can be compared with the golden
// bytes.
constexpr std::int64_t Epoch = 1700000000;

// An open failure is reported, and the empty result then fails the comparison that follows.
std::string ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// Indices into Compiled's arrays. The code relies on WriteLevelFiles returning the six files in
// this order: bytes[VariablesFile] is compared with SendVariables.Kld.
enum File { LevelFile, MapFile, PlayersFile, ThingsFile, TriggersFile, VariablesFile };

// The build result, the bytes written for each file, and each file read back. When the build fails
// the arrays are never filled, so callers check build.ok first.
struct Compiled {
    BuildResult build;
    std::array<std::string, 6> bytes;
    std::array<GameFile, 6> files;

    // at(0) throws std::out_of_range if the file read back has no section.
    const Section& section(File file) const { return files[file].sections.at(0); }
    const std::vector<Record>& records(File file) const { return section(file).records; }
    // The records as --dump prints them, one a line without its indent.
    std::vector<std::string> lines(File file) const {
        std::ostringstream out;
        PrintGameFile(out, files[file]);
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("  ", 0) == 0 && line.rfind("  header:", 0) != 0)
                lines.push_back(line.substr(2));
        return lines;
    }
    // Whether a note or error (of either kind) holds `text`.
    static bool said(const std::vector<std::string>& list, const std::string& text) {
        return std::any_of(list.begin(), list.end(),
                           [&](const std::string& s) { return s.find(text) != std::string::npos; });
    }
};

// A missing field fails the check and gives -1, so the test goes on to report other fields.
std::int64_t Num(const Record& record, std::string_view name) {
    const auto value = record.number(name);
    EXPECT_TRUE(value.has_value()) << record.kind << " has no " << name;
    return value.value_or(-1);
}

class CompilerSetupTest : public ::testing::Test {
  protected:
    // Every test starts from the golden map and the compiler data in the source tree. A failure to
    // load either is reported, but the test is still built.
    CompilerSetupTest() : map(ReadTextMapText(ReadAll(Golden + "/Golden.map"))) {
        const CompilerDataResult loaded = LoadCompilerData(QM_SOURCE_DATA_DIR "/compiler");
        EXPECT_TRUE(loaded.ok) << loaded.error;
        data = loaded.data;
        EXPECT_TRUE(map.ok) << map.error;
    }

    // The golden level (two keepers unless `players` says more) with `setup` and `story`, compiled and read
    // back.
    Compiled compile(const LevelSetup& setup, int players = 2, const InstalledCatalogues* installed = nullptr,
                     const Story& story = {}) {
        TextMapReadResult level = map;
        level.level.setup = setup;
        level.level.story = story;
        level.level.settings.PlayerCount = players;
        // With null, no installed game catalogues are used. KeeperSpells tests pass a catalogue
        // read from a game folder.
        IdResolver ids(installed);
        std::vector<std::pair<std::uint32_t, std::string>> paths;
        // The level's paths are built for the raw name "Golden", and "Golden Keep" is the title.
        EXPECT_EQ(BuildPathList(data.paths, "Golden", paths), std::nullopt);
        Compiled out;
        out.build = BuildLevel({level, data, ids, paths, u"Golden Keep"});
        // A failed build returns with no files, which is how the error tests check that nothing
        // was written.
        if (!out.build.ok)
            return out;
        Timestamp time = TimestampOf(Epoch);
        // The spare parts of the date and the header's unknown word come from the data's settings,
        // as the compile program writes them.
        time.spareWord = static_cast<int>(data.setting("date spare word"));
        time.spareByte = static_cast<int>(data.setting("date spare byte"));
        out.bytes = WriteLevelFiles(out.build.level, time,
                                    static_cast<std::uint32_t>(data.setting("header unknown")));
        // Every file must read back with exactly one section and no problems, or the test fails
        // here before any field is compared.
        for (size_t i = 0; i < out.bytes.size(); ++i) {
            GameFileResult read = ReadGameFile(out.bytes[i]);
            EXPECT_TRUE(read.ok) << read.error;
            EXPECT_EQ(read.file.sections.size(), 1u);
            for (const Section& section : read.file.sections)
                EXPECT_TRUE(section.problems.empty()) << section.problems.front();
            out.files[i] = std::move(read.file);
        }
        return out;
    }

    TextMapReadResult map;
    CompilerData data;
};

// What every level gets around the setup's records: 74 first, then the level's values and alliances, then
// 241 and 242.
const std::string Speed = "variable (74): value 340, second 0, third 0";
// The expected --dump line for variable 241, always second to last.
const std::string Rating = "variable (241): value 4096, second 0, third 0";
// The expected --dump line for variable 242, always last.
const std::string Time = "variable (242): value 60, second 0, third 0";

// These helpers rebuild --dump lines exactly as PrintGameFile prints them, since lines are
// compared as whole strings.
std::string Pool(int player, int creature, int count) {
    return "creature pool (1): player " + std::to_string(player) + ", creature " + std::to_string(creature) +
           ", count " + std::to_string(count);
}
std::string AvailabilityLine(int player, int kind, const char* of, int id, int value) {
    return "availability (2): player " + std::to_string(player) + ", kind " + std::to_string(kind) +
           ", of \"" + of + "\", id " + std::to_string(id) + ", value " + std::to_string(value);
}
std::string Allies(int player, int other) {
    return "alliance (66): player " + std::to_string(player) + ", other player " + std::to_string(other) +
           ", unknown 0";
}
std::string Value(int id, int value) {
    return "variable (" + std::to_string(id) + "): value " + std::to_string(value) + ", second 0, third 0";
}

} // namespace

// Each kind of setting, from an empty setup, gives exactly its records, in the order of the game's own
// files: pools, availabilities (rooms, creatures, doors, traps, spells, each by id), 74, the level's values,
// the alliances, 241, 242.
TEST_F(CompilerSetupTest, EachSettingGivesItsRecordsInTheGamesOrder) {
    // One kind of setting: how to set it, the Variables file's expected lines, and any note the
    // build must give.
    struct Case {
        const char* name;
        std::function<void(LevelSetup&)> set;
        std::vector<std::string> records;
        const char* note = nullptr; // a note the build must give
    };
    const std::vector<Case> cases{
        {"nothing set", [](LevelSetup&) {}, {Speed, Rating, Time}},
        {"pools, by creature id, keeper by keeper",
         [](LevelSetup& s) {
             // Keeper 1's records carry player 3 and keeper 2's player 4, and each keeper's pools
             // are sorted by creature id: bile demon 3, warlock 5, rogue 24.
             s.keeper(1).setPoolCount("Rogue", 1);
             s.keeper(1).setPoolCount("bile demon", 12); // names as any letter case
             s.keeper(1).setPoolCount("Warlock", 5);
             s.keeper(2).setPoolCount("Fire Fly", 25);
             s.keeper(3).setPoolCount("Troll", 4); // beyond the level's two players
         },
         {Pool(3, 3, 12), Pool(3, 5, 5), Pool(3, 24, 1), Pool(4, 12, 25), Speed, Rating, Time}},
        {"every availability kind and value",
         [](LevelSetup& s) {
             // Rooms write 4 for "not available" where the other kinds write 1. "Available" is 3
             // for every kind, as the lines below show: Library (room 6) gives value 4, and Goblin
             // (creature 7) gives 3.
             const auto set = [&](int keeper, ContentKind kind, const char* name, qm::Availability value) {
                 s.keeper(keeper).setAvailability({kind, name}, value);
             };
             using A = qm::Availability;
             set(1, ContentKind::KeeperSpell, "Keeper spell 13", A::NotAvailable);
             set(1, ContentKind::KeeperSpell, "Keeper spell 3", A::Available);
             set(1, ContentKind::Trap, "Boulder", A::NotAvailable);
             set(1, ContentKind::Trap, "Gas", A::Available);
             set(1, ContentKind::Door, "Steel Door", A::Available);
             set(1, ContentKind::Door, "Wooden Door", A::NotAvailable);
             set(1, ContentKind::Creature, "Troll", A::NotAvailable);
             set(1, ContentKind::Creature, "Goblin", A::Available);
             set(1, ContentKind::Room, "Temple", A::Available);
             set(1, ContentKind::Room, "Prison", A::NotAvailable);
             // The game's global variables give these: only "not available" is written.
             set(1, ContentKind::Room, "Library", A::NotAvailable);
             set(1, ContentKind::Room, "Treasury", A::Available);
             set(1, ContentKind::Room, "Portal", A::Available);
             // Researchable is the game's default: nothing, even when the setup holds it.
             s.keeper(1).availability[{ContentKind::Room, "Workshop"}] = A::Researchable;
             set(2, ContentKind::Creature, "Dark Angel", A::NotAvailable);
             set(4, ContentKind::Room, "Casino", A::NotAvailable); // beyond the level's players
         },
         {AvailabilityLine(3, 1, "room", 6, 4), AvailabilityLine(3, 1, "room", 11, 4),
          AvailabilityLine(3, 1, "room", 13, 3), AvailabilityLine(3, 2, "creature", 7, 3),
          AvailabilityLine(3, 2, "creature", 10, 1), AvailabilityLine(3, 4, "door", 1, 1),
          AvailabilityLine(3, 4, "door", 2, 3), AvailabilityLine(3, 3, "trap", 1, 3),
          AvailabilityLine(3, 3, "trap", 2, 1), AvailabilityLine(3, 5, "keeper spell", 3, 3),
          AvailabilityLine(3, 5, "keeper spell", 13, 1), AvailabilityLine(4, 2, "creature", 23, 1), Speed,
          Rating, Time}},
        {"alliances of the players the level has, as (higher, lower) by (lower, higher)",
         [](LevelSetup& s) {
             // Heroes are 1, neutral 2 and keepers 3 and 4, so Keeper1 with Keeper2 gives (4, 3),
             // and the pairs are ordered by their lower number.
             s.setAllied(PlayerId::Keeper1, PlayerId::Keeper2, true);
             s.setAllied(PlayerId::Neutral, PlayerId::Keeper1, true);
             s.setAllied(PlayerId::Keeper2, PlayerId::Heroes, true);
             s.setAllied(PlayerId::Heroes, PlayerId::Neutral, true);
             // Keeper 4 lies beyond the level's two players, so this pair is left out with a note.
             s.setAllied(PlayerId::Keeper2, PlayerId::Keeper4, true); // keeper 4: not in the level
         },
         {Speed, Allies(2, 1), Allies(4, 1), Allies(3, 2), Allies(4, 3), Rating, Time},
         "the alliance of Player2 and Player4 is not written: the level is set for 2 players"},
        {"every level value, by its variable id",
         [](LevelSetup& s) {
             // Every value one above its game default gives one line per variable id, in ascending
             // order, between 74 and 241.
             for (const LevelValueInfo& value : LevelValueInfos())
                 s.level.values[std::string(value.name)] = value.gameDefault + 1;
         },
         {Speed, Value(24, 3001), Value(33, 601), Value(51, 601), Value(73, 16), Value(94, 5), Value(95, 6),
          Value(126, 5), Value(177, 6), Value(222, 200001), Rating, Time}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty setup, so only its own records appear.
        LevelSetup setup;
        c.set(setup);
        const Compiled out = compile(setup);
        ASSERT_TRUE(out.build.ok) << (out.build.errors.empty() ? "" : out.build.errors.front());
        EXPECT_EQ(out.lines(VariablesFile), c.records);
        if (c.note) {
            EXPECT_TRUE(Compiled::said(out.build.notes, c.note)) << c.note;
        }
    }
}

// The starting setup allies every keeper with neutral: a level of fewer keepers leaves those out without a
// note, since the map maker did not choose them.
TEST_F(CompilerSetupTest, TheStartingSetupGivesTheRecordsOfALevelWithoutSetup) {
    // The compiled Variables, Players and level files must match the game's own files for the
    // golden level, byte for byte.
    const Compiled out = compile(StartingSetup());
    ASSERT_TRUE(out.build.ok);
    // Compared as a whole; a difference shows in the dump's lines.
    EXPECT_TRUE(out.bytes[VariablesFile] == ReadAll(Golden + "/SendVariables.Kld"));
    EXPECT_TRUE(out.bytes[PlayersFile] == ReadAll(Golden + "/SendPlayers.Kld"));
    EXPECT_TRUE(out.bytes[LevelFile] == ReadAll(Golden + "/Send.Kwd"));
    EXPECT_FALSE(Compiled::said(out.build.notes, "alliance"));
}

// A computer keeper's record holds every setting of the table at its place, and every keeper its starting
// mana; a human keeper's record keeps the bytes it always had, whatever its (kept) computer settings say.
TEST_F(CompilerSetupTest, ComputerKeepersGetEverySettingAndEveryKeeperItsMana) {
    LevelSetup setup;
    // Keeper 1 stays human, so its mana is written but its filled computer values are not.
    setup.keeper(1).startingMana = 5000;
    setup.keeper(1).ai.values.fill(1); // not a computer player: none of this is written
    KeeperSetup& computer = setup.keeper(2);
    computer.computer = true;
    computer.startingMana = 123456;
    const std::span<const ComputerField> fields = ComputerFields();
    // A value of its own for each field, in its range, not all its default.
    const auto valueOf = [&](size_t i) {
        const ComputerField& f = fields[i];
        return static_cast<std::int32_t>(f.minimum +
                                         static_cast<std::int64_t>(i + 1) % (f.maximum - f.minimum + 1));
    };
    for (size_t i = 0; i < fields.size(); ++i)
        computer.ai.values[i] = valueOf(i);

    const Compiled out = compile(setup);
    ASSERT_TRUE(out.build.ok) << (out.build.errors.empty() ? "" : out.build.errors.front());
    const std::vector<Record>& players = out.records(PlayersFile);
    ASSERT_EQ(players.size(), 4u);
    // Four player records, with keepers 1 and 2 as the last two (players 3 and 4).
    const Record &human = players[2], &ai = players[3];
    EXPECT_EQ(Num(human, "player"), 3);
    EXPECT_EQ(Num(human, "ai"), 0);
    EXPECT_EQ(Num(human, "starting mana"), 5000);
    EXPECT_FALSE(human.number("AI type")) << "a human keeper's record shows no computer settings";
    EXPECT_EQ(Num(ai, "player"), 4);
    EXPECT_EQ(Num(ai, "ai"), 1);
    EXPECT_EQ(Num(ai, "starting mana"), 123456);
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(Num(ai, fields[i].name), valueOf(i)) << fields[i].name;
    for (const Record* player : {&human, &ai}) {
        // The constants at 66, 140 and 141 come from the data's player fields and are the same in
        // every record.
        EXPECT_EQ(Num(*player, "u32 @66"), 115) << "the record constants stay";
        EXPECT_EQ(Num(*player, "u8 @140"), 200);
        EXPECT_EQ(Num(*player, "u8 @141"), 42);
    }

    // Byte for byte: the human keeper's settings are the constants and the mana, and nothing but the
    // table's fields, the constants and the mana is set in the computer keeper's.
    const std::string& bytes = out.section(PlayersFile).data;
    // Cuts one record's settings span out of the Players section. Records are PlayerRecordLength
    // apart.
    const auto settingsOf = [&](size_t record) {
        return bytes.substr(record * PlayerRecordLength + player_record::Settings,
                            player_record::SettingsEnd - player_record::Settings);
    };
    std::string expected(player_record::SettingsEnd - player_record::Settings, '\0');
    // Writes value little-endian into the expected span, at an offset relative to Settings.
    const auto put = [&](size_t offset, int width, std::int64_t value) {
        for (int b = 0; b < width; ++b)
            expected[offset - player_record::Settings + static_cast<size_t>(b)] =
                static_cast<char>(value >> (8 * b) & 0xFF);
    };
    // A human keeper's expected span: zeros apart from the three constants and its mana.
    put(66, 4, 115);
    put(140, 1, 200);
    put(141, 1, 42);
    put(player_record::StartingMana, 4, 5000);
    EXPECT_EQ(settingsOf(2), expected);
    // The same buffer, with the other mana and every computer field added, becomes the computer
    // keeper's expected span.
    put(player_record::StartingMana, 4, 123456);
    for (size_t i = 0; i < fields.size(); ++i)
        put(static_cast<size_t>(fields[i].offset), fields[i].width, valueOf(i));
    EXPECT_EQ(settingsOf(3), expected);
}

// The table's fields lie in the computer player's settings, apart from each other, from the starting
// mana and from the record constants of ids.txt, so writing one never changes another.
TEST_F(CompilerSetupTest, ComputerFieldsFitTheRecordWithoutOverlapping) {
    // The name of the field that claimed each byte, empty while free.
    std::vector<std::string> owner(player_record::SettingsEnd, "");
    // Checks a field against the settings span's bounds and marks its bytes. A failing ASSERT
    // leaves only this lambda, and the next field is still checked.
    const auto claim = [&](size_t offset, int width, const std::string& name) {
        ASSERT_GE(offset, player_record::Settings) << name;
        ASSERT_LE(offset + static_cast<size_t>(width), player_record::SettingsEnd) << name;
        for (size_t b = offset; b < offset + static_cast<size_t>(width); ++b) {
            EXPECT_EQ(owner[b], "") << name << " and " << owner[b] << " share byte " << b;
            owner[b] = name;
        }
    };
    for (const ComputerField& field : ComputerFields()) {
        EXPECT_TRUE(field.width == 1 || field.width == 2 || field.width == 4) << field.name;
        // The maximum must fit the width: 255 for one byte, 65535 for two, INT32_MAX for four.
        EXPECT_LE(field.maximum, field.width == 4 ? INT32_MAX : (1 << (8 * field.width)) - 1) << field.name;
        EXPECT_GE(field.minimum, 0) << field.name;
        claim(static_cast<size_t>(field.offset), field.width, std::string(field.name));
    }
    claim(player_record::StartingMana, 4, "starting mana");
    // The record constants must not share a byte with any computer field or the mana.
    for (const PlayerField& constant : data.playerFields)
        claim(constant.offset, constant.width, "the constant @" + std::to_string(constant.offset));
}

// The texts go to their UTF-16 fields, cut like the title; the listing sets the skirmish and multiplayer
// bits over the other bits of the "level flags" setting.
TEST_F(CompilerSetupTest, TheLevelsTextsAndListingReachTheLevelBlock) {
    // Four UTF-8 bytes that make one code point needing two UTF-16 units.
    const std::string clef = "\xf0\x9d\x84\x9e"; // one character, two UTF-16 units
    struct Case {
        const char* name;
        std::string description, author, information;
        bool skirmish, multiplayer;
        std::string descriptionRead, authorRead;
        int flags;
    };
    // The flags show skirmish as 0x0800 and multiplayer as 0x0400 over the 0x0004 that stays set.
    const std::vector<Case> cases{
        {"listed for both", "Two keepers,\r\none gem seam.", "Ren\xc3\xa9", "Hold the bridge.", true, true,
         "Two keepers,\r\none gem seam.", "Ren\xc3\xa9", 0x0C04},
        {"skirmish only", std::string(2000, 'd'), std::string(70, 'a'), "", true, false,
         std::string(1023, 'd'), std::string(63, 'a'), 0x0804},
        // A character that would be cut in half is left out whole.
        {"multiplayer only", "", std::string(62, 'a') + clef, "", false, true, "", std::string(62, 'a'),
         0x0404},
        {"neither", "", std::string(61, 'a') + clef, "", false, false, "", std::string(61, 'a') + clef,
         0x0004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSetup setup;
        setup.level.description = c.description;
        setup.level.author = c.author;
        setup.level.information = c.information;
        setup.level.skirmish = c.skirmish;
        setup.level.multiplayer = c.multiplayer;
        const Compiled out = compile(setup);
        ASSERT_TRUE(out.build.ok);
        // The texts and flags sit in the level file's first record. Information is checked
        // unchanged in every case.
        const Record& level = out.records(LevelFile).at(0);
        EXPECT_EQ(level.text("title"), "Golden Keep");
        EXPECT_EQ(level.text("description"), c.descriptionRead);
        EXPECT_EQ(level.text("author"), c.authorRead);
        EXPECT_EQ(level.text("information"), c.information);
        EXPECT_EQ(Num(level, "flags"), c.flags);
        EXPECT_EQ(Num(level, "skirmish"), c.skirmish);
        EXPECT_EQ(Num(level, "multiplayer"), c.multiplayer);
    }
}

// A level's value wins over a misc line of variables.txt with the same id; a value the level does not set
// leaves the line as it is.
TEST_F(CompilerSetupTest, ALevelsValueWinsOverTheDataFilesLine) {
    // A misc line for id 33, put first among the data's variables.
    data.variables.insert(data.variables.begin(), VariableRow{VariableRow::Kind::Misc, 33, 1200, 0, 0, 1});
    LevelSetup setup;
    // With no level value, the data's line is written as it is, ahead of 74.
    EXPECT_EQ(compile(setup).lines(VariablesFile),
              (std::vector<std::string>{Value(33, 1200), Speed, Rating, Time}));
    // Once the level sets id 33 ("Pay day every"), the data's line is gone and the level's value
    // takes its place after 74.
    setup.level.values["Pay day every"] = 300;
    EXPECT_EQ(compile(setup).lines(VariablesFile),
              (std::vector<std::string>{Speed, Value(33, 300), Rating, Time}));
}

// What the setup names and the compiler cannot write is an error of the level (nothing is written); a level
// value the data gives no id is the data's.
TEST_F(CompilerSetupTest, WhatTheSetupNamesAndTheIdsLackIsReported) {
    // One thing the compiler cannot write, the text the build must report, and whether the report
    // belongs to the data's errors instead of the level's.
    struct Case {
        const char* name;
        std::function<void(LevelSetup&)> set;
        const char* said;
        bool dataProblem = false;
    };
    const std::vector<Case> cases{
        {"a creature ids.txt does not know", [](LevelSetup& s) { s.keeper(1).setPoolCount("Dragon", 3); },
         "keeper 1's creature pool: the creature \"Dragon\" is in no creature line of ids.txt"},
        {"a room ids.txt does not know",
         [](LevelSetup& s) {
             s.keeper(2).setAvailability({ContentKind::Room, "Throne"}, qm::Availability::Available);
         },
         "keeper 2's availabilities: the room \"Throne\" is in no room line of ids.txt"},
        {"a creature without a public id", [](LevelSetup& s) { s.keeper(1).setPoolCount("Prince Felix", 1); },
         "keeper 1's creature pool: the creature \"Prince Felix\" has no game id"},
        {"a spell that is no keeper spell's id",
         [](LevelSetup& s) {
             s.keeper(1).setAvailability({ContentKind::KeeperSpell, "Lightning"},
                                         qm::Availability::Available);
         },
         "the keeper spell \"Lightning\" is no \"Keeper spell\""},
        {"a magic item",
         [](LevelSetup& s) {
             s.keeper(1).setAvailability({ContentKind::MagicItem, "Reveal Map"},
                                         qm::Availability::NotAvailable);
         },
         "the magic item \"Reveal Map\" has none"},
        {"a level value the editor does not offer", [](LevelSetup& s) { s.level.values["Dragons"] = 3; },
         "the level value \"Dragons\" is none the editor knows"},
        {"a level value beyond its range", [](LevelSetup& s) { s.level.values["Pay day every"] = 0; },
         "the level value \"Pay day every\" is 0, not 1 to 36000"},
        {"a computer setting beyond its range",
         [](LevelSetup& s) {
             s.keeper(2).computer = true;
             // Value index 1 is the "Speed" setting, whose range is 0 to 100.
             s.keeper(2).ai.values[1] = 300;
         },
         "the computer player setting \"Speed\" of keeper 2 is 300, not 0 to 100"},
        {"a level value without its variable line",
         [&](LevelSetup& s) {
             s.level.values["Minimum imps"] = 2;
             // This case changes the fixture's data, so each case restores the shipped copy first.
             data.levelValueIds.erase("Minimum imps");
         },
         "ids.txt has no variable line for the level value \"Minimum imps\"", true},
    };
    // A copy taken before any case changes the data.
    const CompilerData shipped = data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data = shipped;
        LevelSetup setup;
        c.set(setup);
        const Compiled out = compile(setup);
        EXPECT_FALSE(out.build.ok);
        EXPECT_TRUE(Compiled::said(c.dataProblem ? out.build.dataErrors : out.build.errors, c.said))
            << (out.build.errors.empty() ? "" : out.build.errors.front());
        // On any error no variables are built, so nothing half-made can be written.
        EXPECT_TRUE(out.build.level.variables.empty()) << "nothing is built";
    }
}

// Keeper spells are known by id only: with the game folder, its KeeperSpells.kwd must hold each one the
// setup names.
TEST_F(CompilerSetupTest, KeeperSpellsOfTheSetupNeedTheInstalledGamesSpells) {
    // A game folder with catalogues. Its KeeperSpells.kwd is replaced below to test each state.
    QTemporaryDir game;
    const QString editor = game.path() + "/Data/editor";
    ASSERT_TRUE(test::WriteGameCatalogues(editor));
    LevelSetup setup;
    setup.keeper(1).setAvailability({ContentKind::KeeperSpell, "Keeper spell 13"},
                                    qm::Availability::NotAvailable);
    setup.keeper(2).setAvailability({ContentKind::KeeperSpell, "Keeper spell 2"},
                                    qm::Availability::Available);
    // Overwrites KeeperSpells.kwd with the given (name, id) entries.
    const auto writeSpells = [&](const std::vector<test::CatalogueEntry>& spells) {
        QFile out(editor + "/KeeperSpells.kwd");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(test::CatalogueBytes(KeeperSpellsType, spells));
    };

    // The spells hold 2 but not 13, so keeper 1's spell 13 is reported as missing from the data.
    writeSpells({{"Spell A", 2}, {"Spell B", 7}});
    // The catalogues are read again after each change to the file, since a read keeps what it
    // found.
    InstalledCatalogues lacking = InstalledCatalogues::Read(game.path().toStdString());
    const Compiled without = compile(setup, 2, &lacking);
    EXPECT_FALSE(without.build.ok);
    EXPECT_TRUE(
        Compiled::said(without.build.dataErrors,
                       "has no keeper spell of the id 13 (keeper 1's availabilities: Keeper spell 13)"));

    // With the file removed, the error names the missing file.
    QFile::remove(editor + "/KeeperSpells.kwd");
    InstalledCatalogues missing = InstalledCatalogues::Read(game.path().toStdString());
    EXPECT_TRUE(Compiled::said(compile(setup, 2, &missing).build.dataErrors, "KeeperSpells.kwd is missing"));

    // Now both ids are present. Keeper 1's spell 13 is written as not available (1) for player 3,
    // and keeper 2's spell 2 as available (3) for player 4.
    writeSpells({{"Spell A", 2}, {"Spell B", 13}});
    InstalledCatalogues installed = InstalledCatalogues::Read(game.path().toStdString());
    const Compiled out = compile(setup, 2, &installed);
    ASSERT_TRUE(out.build.ok) << (out.build.dataErrors.empty() ? "" : out.build.dataErrors.front());
    EXPECT_EQ(out.lines(VariablesFile),
              (std::vector<std::string>{AvailabilityLine(3, 5, "keeper spell", 13, 1),
                                        AvailabilityLine(4, 5, "keeper spell", 2, 3), Speed, Rating, Time}));
}

// The compile program reads the setup from the text map's sections and writes it; its --dump shows each
// setting readably, one record a line, so a person finds them.
TEST_F(CompilerSetupTest, TheProgramCompilesTheMapsSetupAndDumpShowsIt) {
    // A setup that differs from the starting one in each kind of setting, so the map's own setup
    // must have been read.
    LevelSetup setup;
    setup.keeper(1).setPoolCount("Goblin", 7);
    setup.keeper(1).setAvailability({ContentKind::Room, "Temple"}, qm::Availability::Available);
    setup.keeper(1).setAvailability({ContentKind::Room, "Library"}, qm::Availability::NotAvailable);
    setup.keeper(2).computer = true;
    setup.keeper(2).startingMana = 4000;
    setup.keeper(2).ai.values[0] = 1; // a conqueror
    setup.setAllied(PlayerId::Keeper1, PlayerId::Keeper2, true);
    setup.level.values["Maximum mana"] = 50000;
    setup.level.description = "Two lines\nof text";
    setup.level.author = "A. Keeper";
    setup.level.information = "Hold out";
    setup.level.skirmish = false;
    ASSERT_NE(setup, StartingSetup());

    QTemporaryDir dir;
    QFile map(dir.filePath("Send.map"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    // The golden map text, followed by the setup's sections.
    map.write(QByteArray::fromStdString(ReadAll(Golden + "/Golden.map") + SetupOnly(setup)));
    map.close();
    // Runs the compile program in the temporary folder, waits up to 20 s, and expects exit code 0,
    // showing its error output otherwise.
    const auto run = [&](const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(QM_BIN_DIR "/compile"), arguments);
        EXPECT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput().toStdString();
    };
    // Writes the Send files into the folder, which --dump then reads back.
    run({"Send.map", "--name", "Golden", "--title", "Golden Keep"});
    const std::string dump = run({"--dump", "Send.Kwd", "SendPlayers.Kld", "SendVariables.Kld"});
    // Flags 1028 is 0x0404: skirmish off, multiplayer left on.
    for (const std::string& expected :
         {std::string("description \"Two lines\\nof text\", author \"A. Keeper\", information \"Hold out\""),
          std::string("flags 1028, skirmish 0, multiplayer 1"),
          std::string("player: player 3, gold 15000, ai 0, starting mana 0,"),
          std::string("player: player 4, gold 7500, ai 1, starting mana 4000,"),
          std::string(", AI type 1, Speed 50,"), Pool(3, 7, 7), AvailabilityLine(3, 1, "room", 6, 4),
          AvailabilityLine(3, 1, "room", 13, 3), Allies(4, 3), Value(222, 50000)})
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
    // The reader found nothing wrong in any file.
    EXPECT_EQ(dump.find("problem"), std::string::npos);
    EXPECT_EQ(dump.find("creature pool (1): player 4"), std::string::npos) << "keeper 2's pool is empty";
}

// Action points and hero parties reach the things file with every field, after the level's other things.
TEST_F(CompilerSetupTest, ActionPointsAndPartiesBecomeThingsWithEveryField) {
    // Coordinates are written one higher than the map's: cells 1..4 by 2..6 become x 2, y 3, x2 5,
    // y2 7.
    Story story;
    ActionPoint lair{.id = 3, .name = "Lair", .first = {1, 2}, .last = {4, 6}};
    lair.waitDelay = 30;
    lair.nextWaypoint = 9;
    // These two flags give the point's 0x41. The second point's two flags give 0x30.
    lair.heroLair = lair.ignoreSolid = true;
    story.put(lair);
    story.put(ActionPoint{.id = 9,
                          .name = "Heart",
                          .first = {10, 10},
                          .last = {10, 10},
                          .revealThroughFog = true,
                          .toolbox = true});
    // Members not shown take their defaults: level 1, health 100, as the second member's fields
    // show.
    PartyMember knight{.creature = "Knight", .level = 7, .goldHeld = 500, .healthPercent = 80};
    knight.flags = member_flags::Leader | member_flags::WillFight;
    knight.moreFlags = member_flags::IsMercenary;
    knight.objective = PartyObjective::KillPlayer;
    knight.targetPlayer = PlayerId::Keeper2;
    knight.targetActionPoint = 9;
    // A member with a position of its own is placed there, plus one: {0, 10} gives x 1, y 11.
    PartyMember wizard{.creature = "Wizard", .position = CellPosition{0, 10}};
    story.put(HeroParty{.id = 2, .name = "Raiders", .actionPoint = 3, .members = {knight, wizard}});

    const Compiled out = compile(StartingSetup(), 2, nullptr, story);
    ASSERT_TRUE(out.build.ok) << (out.build.errors.empty() ? "" : out.build.errors.front());
    const std::vector<Record>& things = out.records(ThingsFile);
    ASSERT_GE(things.size(), 3u);
    // The two points and the party are the last three things, in the order they were put.
    const Record& first = things[things.size() - 3];
    const Record& second = things[things.size() - 2];
    const Record& party = things.back();
    ASSERT_EQ(first.kind, "action point");
    const std::vector<std::pair<std::string, std::int64_t>> pointFields{
        {"x", 2},        {"y", 3},       {"x2", 5}, {"y2", 7},           {"wait delay", 30},
        {"flags", 0x41}, {"trigger", 0}, {"id", 3}, {"next waypoint", 9}};
    for (const auto& [name, value] : pointFields)
        EXPECT_EQ(Num(first, name), value) << name;
    EXPECT_EQ(first.text("name"), "Lair");
    EXPECT_EQ(Num(second, "flags"), 0x30);
    EXPECT_EQ(Num(second, "x"), 11);
    EXPECT_EQ(Num(second, "x2"), 11);

    ASSERT_EQ(party.kind, "hero party");
    EXPECT_EQ(party.text("name"), "Raiders");
    // A member with no position stands at the middle of its party's point: x (1 + 4) / 2 + 1 = 3,
    // y (2 + 6) / 2 + 1 = 5.
    const std::vector<std::pair<std::string, std::int64_t>> partyFields{
        {"party", 1}, // the game's slot: the id less one
        {"member 1 creature", 13},
        {"member 1 x", 3},
        {"member 1 y", 5}, // the middle of action point 3
        {"member 1 gold", 500},
        {"member 1 level", 7},
        {"member 1 flags", 0x03},
        {"member 1 objective point", 9},
        {"member 1 health", 80},
        {"member 1 objective player", 4},
        {"member 1 objective", 19},
        {"member 1 flags2", 0x08},
        {"member 2 creature", 16},
        {"member 2 x", 1},
        {"member 2 y", 11},
        {"member 2 level", 1},
        {"member 2 flags", 0x01},
        {"member 2 health", 100}};
    for (const auto& [name, value] : partyFields)
        EXPECT_EQ(Num(party, name), value) << name;
    EXPECT_FALSE(party.number("member 3 creature").has_value()); // empty slots hold no creature
}

// What the game could not place or name is refused, naming the action point or party.
TEST_F(CompilerSetupTest, StoryObjectsTheGameCannotTakeAreRefused) {
    // A story with one action point.
    const auto withPoint = [](ActionPoint point) {
        Story story;
        story.put(point);
        return story;
    };
    // Adds action point 1 before the party, so only the party itself can be at fault.
    const auto withParty = [](HeroParty party) {
        Story story;
        story.put(ActionPoint{.id = 1, .name = "Gate", .first = {0, 0}, .last = {1, 1}});
        story.put(party);
        return story;
    };
    const std::vector<std::pair<Story, std::string>> cases{
        {withPoint({.id = 4, .name = "Off", .first = {5, 5}, .last = {11, 5}}),
         "action point 4 \"Off\": its area"},
        {withPoint({.id = 4, .name = "Back", .first = {5, 5}, .last = {4, 5}}),
         "is not a rectangle of the map"},
        {withPoint({.id = 4, .name = "On", .first = {5, 5}, .last = {5, 5}, .nextWaypoint = 8}),
         "its next waypoint 8 is no action point"},
        {withParty({.id = 25, .name = "Late", .members = {{.creature = "Knight"}}}), "parties 1 to 24"},
        {withParty({.id = 1, .name = "Lost", .actionPoint = 7, .members = {{.creature = "Knight"}}}),
         "its action point 7 is no action point"},
        {withParty({.id = 1, .name = "Odd", .members = {{.creature = "Jester"}}}),
         "member 1 (Jester): the creature is in no line of ids.txt"},
        {withParty({.id = 1, .name = "Aim", .members = {{.creature = "Knight", .targetActionPoint = 5}}}),
         "its target action point 5 is no action point"},
        {withParty(
             {.id = 1, .name = "Far", .members = {{.creature = "Knight", .position = CellPosition{3, 99}}}}),
         "lies outside the map"},
    };
    // Each case must fail, and one of its errors must hold the expected text.
    for (const auto& [story, expected] : cases) {
        const Compiled out = compile(StartingSetup(), 2, nullptr, story);
        EXPECT_FALSE(out.build.ok) << expected;
        EXPECT_TRUE(Compiled::said(out.build.errors, expected))
            << expected << " <- " << (out.build.errors.empty() ? "" : out.build.errors.front());
    }
}

namespace {

// Builds a node of the type with the given key. Numbers fill the arguments in order, and names
// fill them in order too, skipping empty ones: {"", "Goblin"} names only argument 1.
ScriptNode Node(const std::string& key, int id, std::vector<std::int32_t> numbers = {},
                std::vector<std::string> names = {}) {
    ScriptNode node = MakeScriptNode(*FindScriptNodeType(key), id);
    for (size_t i = 0; i < numbers.size(); ++i)
        node.arguments[i].number = numbers[i];
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty())
            node.arguments[i].name = names[i];
    return node;
}

// The record's eight data bytes, data 0 to data 7.
std::vector<std::int64_t> Data(const Record& record) {
    std::vector<std::int64_t> bytes;
    for (int i = 0; i < 8; ++i)
        bytes.push_back(Num(record, "data " + std::to_string(i)));
    return bytes;
}

} // namespace

// The script becomes the game's trigger records: conditions numbered 1, 2, ..., actions -1, -2, ..., linked
// by next and child, each chain's first condition in the record that owns the chain.
TEST_F(CompilerSetupTest, TheScriptBecomesLinkedTriggersWithEachChainsStartInItsOwner) {
    Story story;
    story.put(ActionPoint{.id = 1, .name = "Gate", .first = {1, 1}, .last = {2, 2}});
    story.put(HeroParty{.id = 1, .name = "Raiders", .actionPoint = 1, .members = {{.creature = "Knight"}}});
    TextMapReadResult withScript = map;
    Script& script = withScript.level.script;
    // Level: after 60 seconds create party 1 at action point 1; three levels deep under a second condition.
    ScriptNode timer = Node("level time", 1, {static_cast<int>(ScriptComparison::GreaterOrEqual), 60});
    timer.repeat = 1;
    timer.children = {Node("create hero party", 2, {1, 1})};
    ScriptNode gold = Node("player gold", 3, {static_cast<int>(PlayerId::Keeper2), 5, 2500});
    gold.repeat = RepeatAlways;
    ScriptNode flag = Node("flag", 4, {7, 3, 1});
    flag.children = {Node("win", 5), Node("change flag", 6, {7, 1, 2})};
    gold.children = {flag, Node("lose", 7)};
    ScriptNode killed =
        Node("party members killed", 8, {static_cast<int>(ScriptComparison::GreaterOrEqual), 1});
    killed.children = {Node("win", 9)};
    script.chains = {{ScriptStart::Level, 0, {timer, gold}},
                     {ScriptStart::Party, 1, {killed}},
                     {ScriptStart::Player, 2, {Node("player killed", 10, {-1})}},
                     {ScriptStart::ActionPoint,
                      1,
                      {Node("creatures in action point", 11, {static_cast<int>(PlayerId::Keeper1), 0, 5, 3},
                            {"", "Goblin"})}}};

    // compile() reads the fixture's map, so the script's map is swapped in for this build and put
    // back at once.
    TextMapReadResult saved = map;
    map = withScript;
    const Compiled out = compile(StartingSetup(), 2, nullptr, story);
    map = saved;
    ASSERT_TRUE(out.build.ok) << (out.build.errors.empty() ? "" : out.build.errors.front());

    const Section& triggers = out.section(TriggersFile);
    EXPECT_TRUE(triggers.problems.empty()) << triggers.problems.front();
    // Six conditions and five actions.
    EXPECT_EQ(triggers.headerNumber("count"), 6);
    EXPECT_EQ(triggers.headerNumber("second count"), 5);
    std::map<std::int64_t, const Record*> byId;
    for (const Record& record : triggers.records)
        byId[Num(record, "id")] = &record;
    ASSERT_EQ(byId.size(), 11u);
    // Conditions 1..6 in the tree's order, actions -1..-5.
    const auto links = [&](std::int64_t id) {
        const Record& r = *byId.at(id);
        return std::tuple(r.kind, Num(r, "next"), Num(r, "child"), Num(r, "type"), Num(r, "repeat"));
    };
    using L = std::tuple<std::string, std::int64_t, std::int64_t, std::int64_t, std::int64_t>;
    // A node's next is its sibling and its child is its first child, with 0 for none: timer's
    // sibling is gold and its child the party action.
    EXPECT_EQ(links(1), L("condition", 2, -1, 34, 1));  // level time, then the gold condition
    EXPECT_EQ(links(-1), L("action", 0, 0, 14, 0));     // create hero party
    // RepeatAlways is written as 255.
    EXPECT_EQ(links(2), L("condition", 0, 3, 30, 255)); // player gold: its children the flag and lose
    EXPECT_EQ(links(3), L("condition", -4, -2, 1, 1));  // flag, then lose; its children win and the change
    EXPECT_EQ(links(-2), L("action", -3, 0, 10, 0));    // win, then change flag
    EXPECT_EQ(links(-3), L("action", 0, 0, 7, 0));
    EXPECT_EQ(links(-4), L("action", 0, 0, 11, 0));    // lose
    EXPECT_EQ(links(4), L("condition", 0, -5, 44, 1)); // the party's chain
    EXPECT_EQ(links(5), L("condition", 0, 0, 47, 1));  // player 2's chain
    EXPECT_EQ(links(6), L("condition", 0, 0, 39, 1));  // the action point's chain

    // Data bytes as the game lays them out.
    EXPECT_EQ(Data(*byId.at(1)), (std::vector<std::int64_t>{5, 0, 0, 0, 60, 0, 0, 0}));
    EXPECT_EQ(Data(*byId.at(-1)),
              (std::vector<std::int64_t>{0, 0, 0, 0, 1, 0, 0, 0})); // party slot 0, point 1
    // 2500 is 0x09C4, written little-endian into bytes 4 and 5.
    EXPECT_EQ(Data(*byId.at(2)), (std::vector<std::int64_t>{5, 0, 1, 4, 0xC4, 0x09, 0, 0})); // keeper 2 is 4
    EXPECT_EQ(Data(*byId.at(3)), (std::vector<std::int64_t>{3, 6, 1, 0, 1, 0, 0, 0}));       // flag 7 is 6
    // The add change writes 0x12, then the amount 2.
    EXPECT_EQ(Data(*byId.at(-3)), (std::vector<std::int64_t>{6, 0x12, 0, 0, 2, 0, 0, 0})); // add 2 to flag 7
    EXPECT_EQ(Data(*byId.at(6)), (std::vector<std::int64_t>{5, 3, 7, 3, 3, 0, 0, 0}));     // goblin is 7

    // Each chain starts where the game looks for it.
    const Record* block = nullptr;
    for (const Record& record : out.records(LevelFile))
        if (record.number("trigger"))
            block = &record;
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Num(*block, "trigger"), 1);
    for (const Record& player : out.records(PlayersFile))
        EXPECT_EQ(Num(player, "trigger"), Num(player, "player") == 4 ? 5 : 0);
    for (const Record& thing : out.records(ThingsFile)) {
        if (thing.kind == "action point") {
            EXPECT_EQ(Num(thing, "trigger"), 6);
        } else if (thing.kind == "hero party") {
            EXPECT_EQ(Num(thing, "trigger"), 4);
        }
    }

    // --dump shows the chains as trees.
    const std::vector<std::string> lines = out.lines(TriggersFile);
    const auto has = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(has("chains:"));
    EXPECT_TRUE(has("  condition 2: type 30, repeat 255, data 5 0 1 4 196 9 0 0"));
    EXPECT_TRUE(has("    condition 3: type 1, repeat 1, data 3 6 1 0 1 0 0 0"));
    EXPECT_TRUE(has("      action -2: type 10, data 0 0 0 0 0 0 0 0"));
}

// A script the game could not run as written is refused, naming the chain and the node.
TEST_F(CompilerSetupTest, AScriptTheGameCannotRunIsRefused) {
    // Builds a map with just this chain, restores the map, and expects the build to fail with the
    // given text among its errors.
    const auto refused = [&](ScriptChain chain, const std::string& expected) {
        TextMapReadResult saved = map;
        map.level.script.chains = {std::move(chain)};
        const Compiled out = compile(StartingSetup(), 2);
        map = saved;
        EXPECT_FALSE(out.build.ok) << expected;
        EXPECT_TRUE(Compiled::said(out.build.errors, expected))
            << expected << " <- " << (out.build.errors.empty() ? "" : out.build.errors.front());
    };
    // A chain must start with a condition.
    refused({ScriptStart::Level, 0, {Node("win", 1)}}, "it starts with an action");
    refused({ScriptStart::Player, 3, {Node("level time", 1)}}, "the level has no keeper 3");
    refused({ScriptStart::ActionPoint, 4, {Node("level time", 1)}}, "the level has no such action point");
    refused({ScriptStart::Level, 0, {Node("player gold", 1, {static_cast<int>(PlayerId::Keeper3)})}},
            "it names keeper 3, which the level does not have");
    refused({ScriptStart::Level, 0, {Node("level time", 1), Node("create hero party", 2, {5, 1})}},
            "party 5 is no hero party of the level");
    refused({ScriptStart::Level, 0, {Node("player rooms", 1, {0}, {"", "Ballroom"})}},
            "the room \"Ballroom\" is in no line of ids.txt");
    refused({ScriptStart::Level, 0, {Node("level time", 1), Node("collapse hero gate", 2, {3, 99})}},
            "the cell 99 lies outside the map");
}

// The example level the manual walks through opens without a complaint and compiles with its whole story.
TEST_F(CompilerSetupTest, TheShippedExampleLevelOpensAndCompiles) {
    // The example map replaces the fixture for one build, so its own script is compiled too, and
    // the fixture is then restored.
    TextMapReadResult saved = map;
    map = ReadTextMapText(ReadAll(QStringLiteral(QM_SOURCE_DATA_DIR "/examples/Invasion.map")));
    ASSERT_TRUE(map.ok) << map.error;
    const Level example = map.level;
    // The example's own setup, player count and story are used, not the golden level's.
    const Compiled out = compile(example.setup, example.settings.PlayerCount, nullptr, example.story);
    map = saved;
    ASSERT_TRUE(out.build.ok) << (out.build.errors.empty() ? "" : out.build.errors.front());
    EXPECT_EQ(example.story.actionPoints.size(), 2u);
    ASSERT_EQ(example.story.parties.size(), 1u);
    EXPECT_EQ(example.story.parties[0].members.size(), 3u);
    // The example's triggers come to two conditions and two actions.
    EXPECT_EQ(out.section(TriggersFile).headerNumber("count"), 2);
    EXPECT_EQ(out.section(TriggersFile).headerNumber("second count"), 2);
}

// Every kind of condition and action the editor offers compiles to a record of its game type, on a chain it
// fits, and every argument it holds reaches the record's data.
TEST_F(CompilerSetupTest, EveryKindOfNodeCompilesWithItsArguments) {
    Story story;
    story.put(ActionPoint{.id = 1, .name = "Gate", .first = {1, 1}, .last = {2, 2}});
    story.put(HeroParty{.id = 1, .name = "Raiders", .actionPoint = 1, .members = {{.creature = "Knight"}}});
    // For each node type, every parameter gets a value and the value expected in the file.
    for (const ScriptNodeType& type : ScriptNodeTypes()) {
        SCOPED_TRACE(std::string(type.key));
        ScriptNode node = MakeScriptNode(type, 2);
        std::vector<std::int64_t> expected; // what each argument becomes in the file
        for (size_t p = 0; p < type.parameters.size(); ++p) {
            ScriptArgument& a = node.arguments[p];
            switch (type.parameters[p].kind) {
            case ScriptValueKind::Player:
            case ScriptValueKind::AnyPlayer:
                // Keeper 1 is written as 3.
                a.number = static_cast<int>(PlayerId::Keeper1);
                expected.push_back(3);
                break;
            case ScriptValueKind::ActionPoint:
                a.number = 1;
                expected.push_back(1);
                break;
            case ScriptValueKind::Party:
                a.number = 1;
                // Party 1 is written as slot 0.
                expected.push_back(0); // the game's slot
                break;
            case ScriptValueKind::Flag:
                a.number = 9;
                expected.push_back(8); // counted from 0
                break;
            case ScriptValueKind::Timer:
                a.number = 4;
                expected.push_back(3);
                break;
            case ScriptValueKind::Creature:
                a.name = "Goblin";
                expected.push_back(7);
                break;
            case ScriptValueKind::Room:
                a.name = "Library";
                expected.push_back(6);
                break;
            case ScriptValueKind::Door:
                a.name = "Wooden Door";
                expected.push_back(1);
                break;
            case ScriptValueKind::Trap:
                a.name = "Sentry";
                expected.push_back(3);
                break;
            case ScriptValueKind::KeeperSpell:
                a.name = "Keeper spell 2";
                expected.push_back(2);
                break;
            case ScriptValueKind::Block:
                a.name = "Oc";
                expected.push_back(2);
                break;
            case ScriptValueKind::Column:
                a.number = 4;
                // Column 4 is written as 5, and row 5 below as 6.
                expected.push_back(5); // game tiles count the frame
                break;
            case ScriptValueKind::Row:
                a.number = 5;
                expected.push_back(6);
                break;
            case ScriptValueKind::Number:
            case ScriptValueKind::Seconds:
                // Capped at 90 so each value stays within the type's range and also fits a byte of
                // the data.
                a.number = std::min(type.parameters[p].maximum, 90);
                expected.push_back(a.number);
                break;
            case ScriptValueKind::Comparison:
                a.number = static_cast<int>(ScriptComparison::Equal);
                // Equal is written as 3.
                expected.push_back(3);
                break;
            case ScriptValueKind::YesNo:
                a.number = 1;
                expected.push_back(1);
                break;
            case ScriptValueKind::FlagChange:
                a.number = static_cast<int>(ScriptFlagChange::Add);
                expected.push_back(0x12);
                break;
            }
        }
        // A chain the type fits; an action goes under a condition, as a chain starts with one.
        const ScriptStart start = type.context == ScriptContext::ActionPoint ? ScriptStart::ActionPoint
                                  : type.context == ScriptContext::Party     ? ScriptStart::Party
                                  : type.context == ScriptContext::Thing     ? ScriptStart::Thing
                                                                             : ScriptStart::Level;
        // Thing chains use thing 3, the level uses 0, and a point or party chain uses 1, the one
        // the story holds.
        const int ref = start == ScriptStart::Thing   ? 3
                        : start == ScriptStart::Level ? 0
                                                      : 1; // thing 3: an Imp
        ScriptNode first = node;
        // An action is put under a "level time" condition, so it becomes action -1 and a condition
        // type becomes condition 1.
        if (type.kind == ScriptNodeKind::Action) {
            first = MakeScriptNode(*FindScriptNodeType("level time"), 1);
            first.children = {node};
        }
        TextMapReadResult saved = map;
        map.level.script.chains = {{start, ref, {first}}};
        const Compiled out = compile(StartingSetup(), 2, nullptr, story);
        map = saved;
        ASSERT_TRUE(out.build.ok) << (out.build.errors.empty() ? "" : out.build.errors.front());
        const std::vector<Record>& records = out.records(TriggersFile);
        const auto record = std::find_if(records.begin(), records.end(), [&](const Record& r) {
            return Num(r, "id") == (type.kind == ScriptNodeKind::Condition ? 1 : -1);
        });
        ASSERT_NE(record, records.end());
        EXPECT_EQ(record->kind, type.kind == ScriptNodeKind::Condition ? "condition" : "action");
        EXPECT_EQ(Num(*record, "type"), type.gameType);
        const std::vector<std::int64_t> data = Data(*record);
        // Each expected value must appear as a data byte, as the record's value, or as a
        // little-endian word in bytes 4 and 5 or 6 and 7.
        for (const std::int64_t value : expected) {
            const bool asByte = std::find(data.begin(), data.end(), value) != data.end();
            const bool asWord = Num(*record, "value") == value || data[4] + 256 * data[5] == value ||
                                data[6] + 256 * data[7] == value;
            EXPECT_TRUE(asByte || asWord) << "the argument " << value << " is not in the record's data";
        }
    }
}
