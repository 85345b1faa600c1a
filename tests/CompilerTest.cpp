// The map compiler, run as the editor runs it ("compile send.map" in the map's folder) and through its
// library, with every output read back by the compiler's own reader of the game's files.
#include "compiler/Compiler.h"
#include "compiler/GameFile.h"
#include "support/GameCatalogues.h"
#include "support/LevelOutputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <tuple>

using namespace qm;
using namespace qm::compiler;
using test::CatalogueBytes;
using test::ReadLevelOutputs;
using test::SendOutputs;

namespace {

// Folder of the reference map and its six reference outputs. SetUp copies Golden.map from here,
// and GoldenLevelGivesTheSameBytes compares each written file byte for byte with its namesake
// here.
const QString Golden = QStringLiteral(QM_FIXTURE_DIR "/golden");
// Data folder handed to the library through CompileOptions::dataFolder; the program started by run
// finds its own data staged beside it instead.
const std::filesystem::path Data = QM_SOURCE_DATA_DIR "/compiler";
// Put into SOURCE_DATE_EPOCH for every run unless a test passes another value. It equals the
// timestamp compile sets, so the program and the library write the same dates.
const QString Epoch = QStringLiteral("1700000000");

// The result of open is not checked, so a path that cannot be opened reads as an empty array. A
// comparison against it then fails rather than stopping the test.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Outcome of one run of the program: exit code, standard error and standard output. status stays
// -1 only if no value is ever assigned.
struct ProgramRun {
    int status = -1;
    QString errors;
    QString output;
};

class CompilerTest : public ::testing::Test {
  protected:
    // Every test starts from a fresh temporary folder holding the golden map under the name
    // Send.map. The runs then ask for "send.map" in lower case, so the program must find the map
    // without regard to letter case.
    void SetUp() override { writeMap(ReadAll(Golden + "/Golden.map")); }

    // Only joins name onto the temporary folder; it does not check that the file exists.
    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // Truncates before writing, so each call replaces the whole map; the default name is the one
    // both run and compile read.
    void writeMap(const QByteArray& content, const QString& name = "Send.map") {
        QFile out(file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    }
    // QByteArray::replace changes every occurrence of from. The expectation makes a case whose
    // search text is absent from the map fail, instead of passing on an unchanged map.
    QByteArray goldenWith(const QByteArray& from, const QByteArray& to) const {
        QByteArray map = ReadAll(Golden + "/Golden.map");
        EXPECT_TRUE(map.contains(from)) << from.toStdString();
        return map.replace(from, to);
    }

    // The program from the build's program folder, where its data is staged beside it.
    ProgramRun run(const QStringList& arguments, const QString& epoch = Epoch) {
        // A new process per call, so nothing carries over between runs except the files in the
        // folder.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The copied system environment is kept whole, and only SOURCE_DATE_EPOCH is overridden. A
        // test can pass a non-number such as "yesterday" to check that the program refuses it with
        // status 1.
        environment.insert("SOURCE_DATE_EPOCH", epoch);
        process.setProcessEnvironment(environment);
        // The working folder is the temporary folder, so the relative "send.map" and the outputs
        // all resolve there.
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(QM_BIN_DIR "/compile"), arguments);
        // Twenty seconds at most. A timeout is recorded as a failure, but the exit code and the
        // streams are still read and returned.
        EXPECT_TRUE(process.waitForFinished(20000));
        // Aggregate order follows ProgramRun: exit code, then standard error, then standard
        // output.
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError()),
                QString::fromLocal8Bit(process.readAllStandardOutput())};
    }

    // The library, on the map in the folder.
    CompileResult compile(const std::string& name = "Golden",
                          std::optional<std::string> title = "Golden Keep") {
        // The library path, with the same map, folder and timestamp as a default program run. The
        // two routes can therefore be checked against the same expectations.
        CompileOptions options;
        // The input is spelled Send.map here, in the case SetUp wrote it, unlike the program runs.
        options.input = dir.path().toStdString() + "/Send.map";
        options.outputFolder = dir.path().toStdString();
        // The name only shapes the level's path list (for example Data\editor\maps\GoldenMap.kld).
        // The files themselves keep the map's stem, Send, which is why outputs still finds them.
        options.name = name;
        // When the title is left empty, the map's own name is used, as the Moat case below shows.
        options.title = std::move(title);
        options.dataFolder = Data;
        options.timestamp = 1700000000;
        return Compile(options);
    }

    // Reads back the six files named by SendOutputs with the compiler's own reader; a reading
    // failure shows up in the returned error text.
    test::LevelOutputs outputs() const { return ReadLevelOutputs(dir.path(), SendOutputs()); }
    // True as soon as any one of the six outputs exists. Failing runs are checked with this to
    // prove they leave no level behind.
    bool anyOutputLeft() const {
        for (const QString& name : SendOutputs())
            if (QFileInfo::exists(file(name)))
                return true;
        return false;
    }

    // Removed with its contents when the fixture is destroyed, so each test begins with an empty
    // folder.
    QTemporaryDir dir;
};

// Returns -1 when the field is absent, after recording which record kind lacked it. A comparison
// then fails, while optional::value would throw instead.
std::int64_t Num(const Record& record, const char* name) {
    const auto value = record.number(name);
    EXPECT_TRUE(value.has_value()) << record.kind << " has no " << name;
    return value.value_or(-1);
}

} // namespace

// Program run with the same arguments as the golden renewal. Every section is then checked for its
// type, its size field, its reader problems and its date header.
TEST_F(CompilerTest, SendMapGivesTheSixFilesOfTheGame) {
    const ProgramRun result = run({"send.map", "--name", "Golden", "--title", "Golden Keep"});
    ASSERT_EQ(result.status, 0) << result.errors.toStdString();
    const test::LevelOutputs out = outputs();
    ASSERT_TRUE(out.error.isEmpty()) << out.error.toStdString();

    // Listed in the order of SendOutputs, so index i pairs a file with its expected section type.
    const std::uint32_t types[] = {LevelType, MapType, PlayersType, ThingsType, TriggersType, VariablesType};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(SendOutputs()[i].toStdString());
        const Section& section = out.section(i);
        EXPECT_EQ(section.type, types[i]);
        // The section's own size field must equal the number of bytes in its file.
        EXPECT_EQ(section.size, out.bytes[static_cast<size_t>(i)].size())
            << "the size field is the whole section";
        // gtest evaluates the streamed message only on failure, so front() is reached only when
        // problems is non-empty.
        EXPECT_TRUE(section.problems.empty()) << section.problems.front();
        // The map section has no dated header; the other five carry the same dated layout.
        if (section.type != MapType) {
            EXPECT_EQ(section.headerNumber("unknown"), 1);
            // 1700000000 seconds renders as 2023-11-14 22:13:20, the date both header fields must
            // show.
            EXPECT_EQ(section.headerText("created"), "2023-11-14 22:13:20");
            EXPECT_EQ(section.headerText("modified"), "2023-11-14 22:13:20");
            // Both dates alike, with the spare bytes the game's own files hold.
            const size_t created = section.header.size() - 20;
            EXPECT_EQ(section.header.substr(created, 10), section.header.substr(created + 10));
            // Fixed bytes inside each date field, checked on the created field; the comparison
            // above carries them to the modified field.
            EXPECT_EQ(section.header.substr(created + 4, 2), "\x5c\x45");
            EXPECT_EQ(section.header[created + 9], '\x6f');
        }
    }
    // The text map's framed block: a size-10 level is 13 x 13 tiles.
    EXPECT_EQ(out.section(1).headerNumber("width"), 13);
    // Width and height both 13; the frame row and column are the game tiles 0 and 12.
    EXPECT_EQ(out.section(1).headerNumber("height"), 13);
    // A 36-byte fixed part plus 4 bytes per tile: 36 + 4 × 169 = 712. The four bytes match the
    // terrain, owner, flags and extra that TileAt reads.
    EXPECT_EQ(out.section(1).size, 36u + 4 * 13 * 13);
    // Heroes, neutral and the two keepers.
    EXPECT_EQ(out.section(2).size, 56u + 205 * 4);
    EXPECT_EQ(out.section(2).headerNumber("count"), 4);
    // Pinned to the reference level, so any change to the level section's data shows up here.
    EXPECT_EQ(out.section(0).data.size(), 25683u);
    // 72 bytes per path entry for the 15 entries the path list test lists: 1080 bytes.
    EXPECT_EQ(out.section(0).paths.size(), 72u * 15);
    // Two magic items, four creatures, two doors, two traps, two hearts and two portals.
    EXPECT_EQ(out.section(3).headerNumber("count"), 14);
    // The header's count and the records actually read must agree.
    EXPECT_EQ(out.section(3).records.size(), 14u);
    // No triggers are written: a 60-byte section with both counts zero.
    EXPECT_EQ(out.section(4).size, 60u);
    EXPECT_EQ(out.section(4).headerNumber("count"), 0);
    EXPECT_EQ(out.section(4).headerNumber("second count"), 0);
    // Whatever the number of variables, the header count must match the records read.
    EXPECT_EQ(static_cast<size_t>(*out.section(5).headerNumber("count")), out.section(5).records.size());
}

// To renew after a deliberate change of the output or of data/compiler (and a look with --dump):
//   cd tests/fixtures/golden
//   SOURCE_DATE_EPOCH=1700000000 ../../../build/bin/compile Golden.map --name Golden --title "Golden Keep"
TEST_F(CompilerTest, GoldenLevelGivesTheSameBytes) {
    const ProgramRun result = run({"send.map", "--name", "Golden", "--title", "Golden Keep"});
    ASSERT_EQ(result.status, 0) << result.errors.toStdString();
    // Each output must equal its reference file exactly, dates included, since both were made with
    // the same epoch.
    for (const QString& name : SendOutputs())
        EXPECT_EQ(ReadAll(file(name)), ReadAll(Golden + "/" + name)) << name.toStdString();

    // Only SOURCE_DATE_EPOCH moves the dates.
    ASSERT_EQ(run({"send.map", "--name", "Golden", "--title", "Golden Keep"}, "1800000000").status, 0);
    const QByteArray players = ReadAll(file("SendPlayers.Kld")),
                     golden = ReadAll(Golden + "/SendPlayers.Kld");
    // The files must differ, which proves the epoch reaches the file at all.
    EXPECT_NE(players, golden);
    // Everything from byte 48 on is identical, so the dates lie wholly within the first 48 bytes
    // of the players file.
    EXPECT_EQ(players.mid(48), golden.mid(48)) << "only the header's two dates differ";
}

// Library compile, then one cell of each kind the golden map holds, read back from the map
// section.
TEST_F(CompilerTest, EveryCellIsItsGameTileWithTerrainOwnerAndBridgeByte) {
    ASSERT_TRUE(compile().ok());
    const test::LevelOutputs out = outputs();
    const Section& map = out.section(1);
    struct Case {
        const char* what;
        // Game coordinates: editor cell plus one for the frame, so editor cell 0 0 is tile 1 1.
        int x, y; // game tile: editor cell + 1
        // third is the tile's flags byte. It is 1 in every case except the bridge over lava, where
        // it is 2.
        int terrain, owner, third;
    };
    const Case cases[] = {
        // Natural terrain belongs to neutral (2), as in the game's own maps.
        {"frame, top left", 0, 0, 1, 2, 1},
        {"frame, bottom right", 12, 12, 1, 2, 1},
        {"claimed path of player 1 at cell 0 0", 1, 1, 8, 3, 1},
        {"neutral claimed path", 5, 1, 8, 2, 1},
        {"dirt path", 6, 1, 3, 2, 1},
        {"impenetrable rock inside", 11, 1, 1, 2, 1},
        {"earth", 2, 1, 2, 2, 1},
        {"hero lair", 11, 2, 35, 1, 1},
        {"heart of player 1", 3, 3, 14, 3, 1},
        {"heart of player 2", 9, 9, 14, 4, 1},
        {"neutral portal", 8, 3, 12, 2, 1},
        {"portal of player 1", 2, 10, 12, 3, 1},
        {"lava", 5, 6, 5, 2, 1},
        {"bridge over lava", 6, 6, 17, 3, 2},
        {"water", 9, 6, 4, 2, 1},
        {"bridge over water", 10, 6, 17, 4, 1},
        {"reinforced wall of player 2", 5, 10, 9, 4, 1},
        {"treasury of player 2", 6, 10, 10, 4, 1},
        {"gems", 1, 11, 7, 2, 1},
        {"gold", 11, 11, 6, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ASSERT_TRUE guards the dereference below against coordinates outside the map.
        const auto tile = TileAt(map, c.x, c.y);
        ASSERT_TRUE(tile);
        // All four bytes are compared as one tuple. The extra byte must be 0 for every listed
        // cell.
        EXPECT_EQ(std::tuple(int(tile->terrain), int(tile->owner), int(tile->flags), int(tile->extra)),
                  std::tuple(c.terrain, c.owner, c.third, 0));
    }
}

// Things are read in written order and matched case by case, so the order itself is under test.
TEST_F(CompilerTest, EveryThingStandsOnItsTileWithItsIdAndOwner) {
    ASSERT_TRUE(compile().ok());
    const test::LevelOutputs out = outputs();
    const std::vector<Record>& things = out.section(3).records;
    struct Case {
        std::uint32_t tag;
        int x, y;
        const char* idField;
        int id, player;
    };
    // In the text map's order (magic items, creatures, doors, traps), then hearts and portals; positions
    // are the editor's cells plus one, for the frame.
    const Case cases[] = {
        {ObjectThing, 5, 5, "object", 118, 0},            // Reveal Map, no owner
        {ObjectThing, 7, 7, "object", 121, 0},            // Influx Cash
        {KeeperCreatureThing, 1, 2, "creature", 1, 3},    // Imp of player 1
        {KeeperCreatureThing, 5, 8, "creature", 12, 4},   // Fire Fly of player 2
        {HeroCreatureThing, 11, 4, "creature", 13, -1},   // Knight of the heroes
        {NeutralCreatureThing, 7, 9, "creature", 10, -1}, // neutral Troll
        {DoorThing, 5, 3, "door", 1, 3},
        {DoorThing, 7, 10, "door", 2, 4},
        {TrapThing, 10, 1, "trap", 2, 4},
        {TrapThing, 1, 5, "trap", 1, 1},
        {RoomThing, 3, 3, "room", 14, 3}, // heart centres
        {RoomThing, 9, 9, "room", 14, 4},
        {RoomThing, 8, 3, "room", 12, 2}, // centres of the 3 x 3 portals
        {RoomThing, 3, 9, "room", 12, 3},
    };
    // Equal counts let the index i pair each written thing with its expected case.
    ASSERT_EQ(things.size(), std::size(cases));
    for (size_t i = 0; i < things.size(); ++i) {
        SCOPED_TRACE("thing " + std::to_string(i + 1));
        const Case& c = cases[i];
        EXPECT_EQ(things[i].tag, c.tag);
        // x and y are game tiles: for example, the Imp at editor cell 0 1 is written at 1 2.
        EXPECT_EQ(Num(things[i], "x"), c.x);
        EXPECT_EQ(Num(things[i], "y"), c.y);
        EXPECT_EQ(Num(things[i], c.idField), c.id);
        // Hero and neutral creatures have player -1 in the table, and their player field is not
        // checked.
        if (c.player >= 0) {
            EXPECT_EQ(Num(things[i], "player"), c.player);
        }
    }
    // Creatures keep their levels at full health; the locked door is marked locked.
    EXPECT_EQ(Num(things[3], "level"), 10);
    EXPECT_EQ(Num(things[4], "level"), 4);
    EXPECT_EQ(Num(things[5], "level"), 2);
    for (size_t i = 2; i < 6; ++i)
        EXPECT_EQ(Num(things[i], "health"), 100);
    // The first door (things[6]) is the locked one; the second carries flag 0.
    EXPECT_EQ(Num(things[6], "flag"), 1);
    EXPECT_EQ(Num(things[7], "flag"), 0);
    // things[10] is keeper 1's heart centre room.
    EXPECT_EQ(Num(things[10], "health"), 100);
}

// Also checks the starting gold clamp through the library, whose notes report it without failing
// the compile.
TEST_F(CompilerTest, PlayersAreHeroesNeutralAndEveryKeeperWithGoldAndCamera) {
    // Gold beyond its field is held at the largest the field takes, never wrapped, and said.
    writeMap(goldenWith("GOLD2 7500", "GOLD2 99999999999999"));
    const CompileResult result = compile();
    ASSERT_TRUE(result.ok());
    // One note must begin with the place of the GOLD2 line in the map, so the clamp is reported
    // rather than silent.
    EXPECT_NE(std::find_if(result.notes.begin(), result.notes.end(),
                           [](const std::string& note) { return note.find("line 52") == 0; }),
              result.notes.end());
    const test::LevelOutputs out = outputs();
    const std::vector<Record>& players = out.section(2).records;
    ASSERT_EQ(players.size(), 4u);
    struct Case {
        int player;
        std::int64_t gold;
        int cameraX, cameraY;
        const char* name;
    };
    // Player numbers are fixed: 1 for the heroes, 2 for neutral, and keeper n as player n + 2.
    const Case cases[] = {{1, 0, 6, 6, "Heroes"},
                          {2, 0, 6, 6, "Neutral"},
                          {3, 15000, 3, 3, "Keeper 1"}, // heart centre 2 2
                          {4, std::numeric_limits<std::int32_t>::max(), 9, 9, "Keeper 2"}};
    for (size_t i = 0; i < players.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(Num(players[i], "player"), cases[i].player);
        EXPECT_EQ(Num(players[i], "gold"), cases[i].gold);
        EXPECT_EQ(Num(players[i], "camera x"), cases[i].cameraX);
        EXPECT_EQ(Num(players[i], "camera y"), cases[i].cameraY);
        EXPECT_EQ(players[i].text("name"), cases[i].name);
        // Not computer-played; the constants shipped records hold in the computer player's settings.
        EXPECT_EQ(Num(players[i], "ai"), 0);
        EXPECT_EQ(Num(players[i], "u32 @66"), 115);
        EXPECT_EQ(Num(players[i], "u8 @140"), 200);
        EXPECT_EQ(Num(players[i], "u8 @141"), 42);
    }
}

// A gold the level options window warns about is kept and written unchanged; the compiler never takes
// it for a number, not even for its leading digits.
TEST_F(CompilerTest, StartingGoldThatIsNoWholeNumberIsRefusedWithItsLine) {
    // Letters, a colon, a slash, a doubled space, a sign and a missing value. Each must be refused
    // whole, even where it starts with digits.
    for (const QByteArray line :
         {"GOLD2 abc", "GOLD2 9:00", "GOLD2 90/0", "GOLD2  500", "GOLD2 -5", "GOLD2"}) {
        SCOPED_TRACE(line.toStdString());
        // A successful run first leaves a full set of outputs, so the failing run must be seen to
        // remove them.
        writeMap(ReadAll(Golden + "/Golden.map"));
        ASSERT_EQ(run({"send.map"}).status, 0);
        writeMap(goldenWith("GOLD2 7500", line));
        const ProgramRun result = run({"send.map"});
        // Status 3 is the code for a map that reads but cannot be compiled, as in the error cases
        // below.
        EXPECT_EQ(result.status, 3) << result.errors.toStdString();
        EXPECT_TRUE(result.errors.contains("line 52: the starting gold")) << result.errors.toStdString();
        EXPECT_TRUE(result.errors.contains("of player 2 is not a whole number of 0 or more"))
            << result.errors.toStdString();
        // The earlier run's outputs must be gone too, so no stale level stays beside a refused
        // map.
        EXPECT_FALSE(anyOutputLeft());
    }
    // Zero is a whole number of 0 or more and is accepted.
    writeMap(goldenWith("GOLD2 7500", "GOLD2 0"));
    ASSERT_TRUE(compile().ok());
    // records[3] is keeper 2, player 4.
    EXPECT_EQ(Num(outputs().section(2).records[3], "gold"), 0);
}

TEST_F(CompilerTest, LevelInformationAndPathListNameTheInstalledFiles) {
    // A non-ASCII title must come back unchanged.
    ASSERT_TRUE(compile("Castle", "Château de Keeper").ok());
    const test::LevelOutputs out = outputs();
    const Section& level = out.section(0);
    ASSERT_FALSE(level.records.empty());
    const Record& info = level.records[0];
    EXPECT_EQ(info.text("title"), "Château de Keeper");
    EXPECT_EQ(Num(info, "ticks per second"), 4);
    // The flags are pinned to this exact combination of three bits.
    EXPECT_EQ(Num(info, "flags"), 0x0004 | 0x0400 | 0x0800);
    // Two players, as the golden map's PLAYERS line says.
    EXPECT_EQ(Num(info, "players"), 2);

    std::vector<std::pair<std::int64_t, std::string>> paths;
    // Collects the path records in written order, so the expected list checks order as well as
    // content.
    for (const Record& record : level.records)
        if (record.kind == "path")
            paths.emplace_back(Num(record, "type"), record.text("path"));
    // The ten catalogues first, then the five level files named from --name. Type 230 appears
    // twice, once for the global variables and once for the level's variables.
    const std::vector<std::pair<std::int64_t, std::string>> expected{
        {110, "Data\\editor\\Terrain.kwd"},
        {120, "Data\\editor\\Rooms.kwd"},
        {130, "Data\\editor\\Traps.kwd"},
        {140, "Data\\editor\\Doors.kwd"},
        {150, "Data\\editor\\KeeperSpells.kwd"},
        {160, "Data\\editor\\CreatureSpells.kwd"},
        {170, "Data\\editor\\Creatures.kwd"},
        {240, "Data\\editor\\Objects.kwd"},
        {260, "Data\\editor\\Shots.kwd"},
        {230, "Data\\editor\\GlobalVariables.kwd"},
        {100, "Data\\editor\\maps\\CastleMap.kld"},
        {180, "Data\\editor\\maps\\CastlePlayers.kld"},
        {190, "Data\\editor\\maps\\CastleThings.kld"},
        {210, "Data\\editor\\maps\\CastleTriggers.kld"},
        {230, "Data\\editor\\maps\\CastleVariables.kld"}};
    EXPECT_EQ(paths, expected);
    // The header's path count agrees with the 15 entries above.
    EXPECT_EQ(level.headerNumber("paths"), 15);

    // Without --name and --title: the map's own name, for both.
    writeMap(ReadAll(Golden + "/Golden.map"), "Moat.map");
    CompileOptions options;
    // Lower case while the file is Moat.map. No name or title is set, so both come from the map's
    // name.
    options.input = file("moat.map").toStdString(); // matched without regard to case
    options.outputFolder = dir.path().toStdString();
    options.dataFolder = Data;
    ASSERT_TRUE(Compile(options).ok());
    const test::LevelOutputs moat = outputs();
    const Section& plain = moat.section(0);
    EXPECT_EQ(plain.records[0].text("title"), "Moat");
    // records[0] is the level information, so records[11] is the eleventh path: the map file
    // entry, type 100, named from the stem Moat.
    EXPECT_EQ(plain.records[11].text("path"), "Data\\editor\\maps\\MoatMap.kld");

    // A title longer than its field is cut to 63 characters, leaving its terminator.
    ASSERT_TRUE(compile("Castle", std::string(70, 'x') + "tail").ok());
    EXPECT_EQ(outputs().section(0).records[0].text("title"), std::string(63, 'x'));
}

// The written variables of the default level follow the game's own Variables.kld: what they hold, with
// which values, and in which order.
TEST_F(CompilerTest, DefaultVariablesFollowTheShippedPattern) {
    ASSERT_TRUE(compile().ok());
    const test::LevelOutputs out = outputs();
    const std::vector<Record>& variables = out.section(5).records;
    ASSERT_FALSE(variables.empty());

    // Each record's place in the shipped order: pools; then per keeper rooms, creatures, doors, traps,
    // spells; then the misc values, the alliances, 241 and 242.
    const auto rank = [&](const Record& v) -> std::tuple<int, std::int64_t, int> {
        if (v.kind == "creature pool")
            return {0, 0, 0};
        if (v.kind == "availability") {
            // Kinds 1 and 2 come first, then 4 before 3, then 5. at() throws on any other kind,
            // which fails the test.
            static const std::map<std::int64_t, int> kindOrder{{1, 0}, {2, 1}, {4, 2}, {3, 3}, {5, 4}};
            return {1, Num(v, "player"), kindOrder.at(Num(v, "kind"))};
        }
        if (v.kind == "alliance")
            return {3, 0, 0};
        // Tags 241 and 242 close the list, with 241 before 242.
        if (v.tag == 241 || v.tag == 242)
            return {4, v.tag, 0};
        // Every other record is one of the misc values, ranked between the availabilities and the
        // alliances.
        return {2, 0, 0};
    };
    // Only adjacent pairs are compared; non-decreasing ranks along the list imply the whole order.
    for (size_t i = 1; i < variables.size(); ++i)
        EXPECT_LE(rank(variables[i - 1]), rank(variables[i])) << "record " << i + 1 << " is out of order";

    std::map<std::int64_t, int> pools;
    std::set<std::pair<std::int64_t, std::int64_t>> alliances;
    std::map<std::uint32_t, std::int64_t> misc;
    int availabilities = 0;
    for (const Record& v : variables) {
        if (v.kind == "creature pool") {
            ++pools[Num(v, "player")];
            const std::int64_t creature = Num(v, "creature"), count = Num(v, "count");
            // Only these creature ids may appear in a pool.
            EXPECT_TRUE((creature >= 3 && creature <= 7) || (creature >= 10 && creature <= 12) ||
                        (creature >= 22 && creature <= 24))
                << "a creature no shipped pool holds: " << creature;
            EXPECT_TRUE(count >= 1 && count <= 25) << count;
        } else if (v.kind == "availability") {
            ++availabilities;
            const std::int64_t kind = Num(v, "kind"), id = Num(v, "id"), value = Num(v, "value");
            SCOPED_TRACE("kind " + std::to_string(kind) + ", id " + std::to_string(id));
            // 1, 3 or 4, and never 2, for any kind. The branches below narrow this further.
            EXPECT_TRUE(value == 1 || value == 3 || value == 4) << "never 2: " << value;
            if (kind == 1) {
                EXPECT_TRUE(value == 3 || value == 4);
                EXPECT_FALSE(id == 1 || id == 2 || id == 4 || id == 5 || id == 6)
                    << "the basic rooms come from the global variables";
                // A portal availability, room id 3, may only carry the value 4.
                EXPECT_TRUE(id != 3 || value == 4) << "the portal appears only forbidden";
            } else if (kind == 2) {
                EXPECT_EQ(value, 3);
            } else {
                EXPECT_TRUE(value == 3 || value == 1);
            }
        } else if (v.kind == "alliance") {
            alliances.emplace(Num(v, "player"), Num(v, "other player"));
        } else {
            // Keyed by tag; a repeated tag keeps its last value.
            misc[v.tag] = Num(v, "value");
        }
    }
    // Eleven pool records for each keeper, players 3 and 4; heroes and neutral have none.
    EXPECT_EQ(pools, (std::map<std::int64_t, int>{{3, 11}, {4, 11}}));
    EXPECT_EQ(availabilities, 2 * 12) << "per keeper: the training room and eleven creatures";
    // Neutral with the heroes, and each keeper with neutral, as player / other player pairs.
    EXPECT_EQ(alliances, (std::set<std::pair<std::int64_t, std::int64_t>>{{2, 1}, {3, 2}, {4, 2}}));
    EXPECT_EQ(misc[74], 340);
    // Any value from 4096 to 5120 shifts right by 12 to 1 (5120 / 4096 = 1.25). The third check
    // pins the rating itself.
    EXPECT_GE(misc[241], 4096) << "the level rating, read as value >> 12";
    EXPECT_LE(misc[241], 5120);
    EXPECT_EQ(misc[241] >> 12, 1);
    // The value of tag 242 must lie between 25 and 180.
    EXPECT_GE(misc[242], 25);
    EXPECT_LE(misc[242], 180);
}

// Each case edits the golden map or the arguments and then checks the exit code, the error text
// and that no output remains. Codes: 1 for bad arguments, 2 for a map that cannot be read, 3 for
// one that cannot be compiled, 5 for missing or unusable data.
TEST_F(CompilerTest, WhatCannotBeCompiledNamesItsLineAndLeavesNoLevelBehind) {
    // from is replaced by to in the golden map; extra, when non-empty, replaces the default
    // arguments; said lists fragments that must all appear in standard error.
    struct Case {
        const char* name;
        QByteArray from, to;
        QStringList extra;
        int status;
        QStringList said;
    };
    // Default arguments after "send.map" for every case without its own.
    const QStringList golden{"--name", "Golden"};
    const std::vector<Case> cases{
        {"not a text map", "GUI_GENERATED_MAP", "gui_generated_map", {}, 2, {"not created by this editor"}},
        {"cut short", "OaOjOcOc", "", {}, 2, {"Line 19"}},
        {"level beyond its byte", "Imp 0 1 L1 P1", "Imp 0 1 L300 P1", {}, 3, {"line 30", "level 300"}},
        {"creature not in the table", "Troll 6 8", "Dragon 6 8", {}, 3, {"line 33", "\"Dragon\"", "ids.txt"}},
        {"creature with no public id",
         "Troll 6 8",
         "Maiden_of_the_Nest 6 8",
         {},
         3,
         {"line 33", "Maiden of the Nest"}},
        {"door with no public id", "Steel_Door", "Grated_Door", {}, 3, {"line 39", "Grated Door"}},
        {"block with no public id", "2R2T", "2P2T", {}, 3, {"line 18", "\"2P\"", "Prison"}},
        {"owner letter of no one", "2R2T", "XR2T", {}, 3, {"line 18", "\"XR\"", "owner letter \"X\""}},
        {"creature of no side", "L4 PH", "L4 PX", {}, 3, {"line 32", "owner"}},
        {"heart centre off the map", "KPR2_HEART_CENTER  8 8", "KPR2_HEART_CENTER  8 99", {}, 3, {"line 50"}},
        // Codes the editor calls unknown, or owners their block cannot have: one error for each code, with
        // its count and first cells, never some other block in their place.
        {"heart without owner",
         "Oc",
         "Og",
         {},
         3,
         {"line 9: the cell code \"Og\" is a Dungeon Heart without owner",
          "(68 cells; the first: column 1, row 0 on line 9; column 2, row 0 on line 9; column 3, row 0 on "
          "line 9)"}},
        {"portal without owner",
         "Ou",
         "Oe",
         {},
         3,
         {"line 9: the cell code \"Oe\" is a Portal without owner", "(1 cell: column 5, row 0 on line 9)"}},
        {"treasury without owner",
         "Ow",
         "Ot",
         {},
         3,
         {"line 14: the cell code \"Ot\" is a Treasury without owner",
          "(2 cells: column 8, row 5 on line 14; column 10, row 5"}},
        {"owned rock",
         "Oj",
         "1a",
         {},
         3,
         {"line 19: the cell code \"1a\" gives Impenetrable Rock an owner", "its code is \"Oa\""}},
        {"owned water",
         "Ol",
         "1w",
         {},
         3,
         {"line 13: the cell code \"1w\" gives Water an owner", "(4 cells;"}},
        {"no block at all",
         "Oo",
         "O9",
         {},
         3,
         {"line 19: the cell code \"O9\" names no block of the editor's catalogue", "column 10, row 10"}},
        {"owner letter in lower case",
         "NENENE",
         "nENENE",
         {},
         3,
         {"line 10: the cell code \"nE\" has the owner letter \"n\"",
          "(3 cells: column 6, row 1 on line 10;"}},
        // A heart centre must lie on that keeper's heart: the room thing and the camera go there.
        {"heart centre on a neutral portal",
         "KPR1_HEART_CENTER  2 2",
         "KPR1_HEART_CENTER  7 2",
         {},
         3,
         {"line 49: the heart centre \"7 2\" of keeper 1 lies on \"NE\" (Portal), not on that keeper's "
          "Dungeon Heart"}},
        // Exactly two whole numbers: a damaged centre is never read as the cell its digits begin with.
        {"heart centre with a letter in its column",
         "KPR1_HEART_CENTER  2 2",
         "KPR1_HEART_CENTER  2x 2",
         {},
         3,
         {"line 49: the heart centre \"2x 2\" of keeper 1 is not a cell of the map"}},
        {"heart centre with a letter in its row",
         "KPR1_HEART_CENTER  2 2",
         "KPR1_HEART_CENTER  2 2x",
         {},
         3,
         {"line 49: the heart centre \"2 2x\" of keeper 1 is not a cell of the map"}},
        {"heart centre of three numbers",
         "KPR1_HEART_CENTER  2 2",
         "KPR1_HEART_CENTER  2 2 2",
         {},
         3,
         {"line 49:", "is not a cell of the map"}},
        {"heart centre on another keeper's heart",
         "KPR2_HEART_CENTER  8 8",
         "KPR2_HEART_CENTER  2 2",
         {},
         3,
         {"line 50:", "lies on \"1G\""}},
        // Keepers beyond the player count would have no player record.
        {"keeper beyond the player count",
         "PLAYERS 2",
         "PLAYERS 1",
         {},
         3,
         {"line 14: player 2 has 12 cells, 3 things, a starting gold line and a heart centre "
          "line, but the level is set for 1 player",
          "Raise the number of players to 2"}},
        {"gold of a keeper beyond the player count",
         "GOLD2 7500",
         "GOLD2 7500\r\nGOLD3 100",
         {},
         3,
         {"line 53: player 3 has a starting gold line, but the level is set for 2 players"}},
        {"name too long for the path list", "", "", {"--name", QString(40, 'x')}, 1, {"too long"}},
        {"name with a folder", "", "", {"--name", "sub/dir"}, 1, {"sub/dir"}},
        {"data folder without data", "", "", {"--name", "Golden", "--data", "nowhere"}, 5, {"ids.txt"}},
    };
    // Each case starts from a fresh successful run and edits a newly read golden map, so cases
    // never build on one another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier level's files are in the folder: a caller must never mistake them for this one's.
        writeMap(ReadAll(Golden + "/Golden.map"));
        ASSERT_EQ(run({"send.map", "--name", "Golden"}).status, 0);
        ASSERT_TRUE(anyOutputLeft());
        // The argument-only cases leave the golden map unchanged.
        if (!c.from.isEmpty() || !c.to.isEmpty())
            writeMap(goldenWith(c.from, c.to));
        // extra replaces the default arguments rather than adding to them. That is why the data
        // folder case passes --name Golden itself.
        const ProgramRun result = run(QStringList{"send.map"} + (c.extra.isEmpty() ? golden : c.extra));
        EXPECT_EQ(result.status, c.status) << result.errors.toStdString();
        for (const QString& fragment : c.said)
            EXPECT_TRUE(result.errors.contains(fragment)) << result.errors.toStdString();
        // Whatever the failure, the earlier run's six files must be gone.
        EXPECT_FALSE(anyOutputLeft());
        // The map itself is never removed.
        EXPECT_TRUE(QFileInfo::exists(file("Send.map")));
    }

    // Without a map to read, nothing is left either: a missing map, a folder in its place and a file
    // the reader refuses cannot be read alike.
    ASSERT_EQ(run({"send.map"}).status, 0);
    QFile::remove(file("Send.map"));
    // No map at all gives the unreadable status, 2, and removes the earlier outputs.
    EXPECT_EQ(run({"send.map"}).status, 2);
    EXPECT_FALSE(anyOutputLeft());
    // A folder with the map's name is refused with the same status.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Send.map"));
    EXPECT_EQ(run({"send.map"}).status, 2);
}

// A file system entry at an output's name that is not a regular file stops the run with status 4.
// The entry and whatever it points to stay untouched.
TEST_F(CompilerTest, NothingButItsOwnFilesIsEverRemoved) {
    ASSERT_EQ(run({"send.map"}).status, 0);
    // A folder where the map file should go, with something in it, and a link where the things go.
    QFile::remove(file("SendMap.Kld"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("SendMap.Kld"));
    QFile inside(file("SendMap.Kld/mine.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("the user's");
    inside.close();
    // A symbolic link takes the place of the things output, pointing at a file outside the
    // outputs.
    QFile::remove(file("SendThings.Kld"));
    QFile target(file("elsewhere.txt"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("not the compiler's");
    target.close();
    ASSERT_TRUE(QFile::link(file("elsewhere.txt"), file("SendThings.Kld")));

    const ProgramRun result = run({"send.map"});
    EXPECT_EQ(result.status, 4);
    // The error names the entry that is in the way.
    EXPECT_TRUE(result.errors.contains("SendMap.Kld")) << result.errors.toStdString();
    EXPECT_TRUE(QFileInfo(file("SendMap.Kld")).isDir());
    EXPECT_EQ(ReadAll(file("SendMap.Kld/mine.txt")), "the user's");
    EXPECT_TRUE(QFileInfo(file("SendThings.Kld")).isSymLink());
    EXPECT_EQ(ReadAll(file("elsewhere.txt")), "not the compiler's");
    // The earlier run's own files are gone, and no half-written file stays.
    for (const QString name : {"Send.Kwd", "SendPlayers.Kld", "SendTriggers.Kld", "SendVariables.Kld"})
        EXPECT_FALSE(QFileInfo::exists(file(name))) << name.toStdString();
    // Nothing whose name contains ".part" stays in the folder, so no half-written output is left
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.part*"}, QDir::AllEntries), QStringList{});
}

// A Windows game folder, or a copy from one, may hold the outputs in another letter case; the game takes
// them for the level's files. They are replaced on success and removed on failure like the outputs
// themselves, and only regular files are: a link in another case stays, and stops the run.
TEST_F(CompilerTest, OutputsInAnotherLetterCaseAreReplacedOrRemovedAlike) {
    // The ASSERT returns only from the lambda, and the caller continues.
    const auto putFile = [&](const QString& name, const QByteArray& bytes) {
        QFile out(file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    const auto entries = [&] {
        // Sorted names of files and system entries; QDir::System also lists links whose target is
        // gone.
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::System);
        names.sort();
        return names;
    };
    putFile("sendmap.kld", "an older level's map");
    putFile("SEND.KWD", "an older level");
    // Old outputs in other cases are present before a successful run.
    ASSERT_EQ(run({"send.map"}).status, 0);
    // Afterwards, only the canonical names remain: the lower-case and upper-case copies were
    // replaced, not kept beside the new files.
    EXPECT_EQ(entries(), (QStringList{"Send.Kwd", "Send.map", "SendMap.Kld", "SendPlayers.Kld",
                                      "SendThings.Kld", "SendTriggers.Kld", "SendVariables.Kld"}))
        << "one file for each output, this run's";

    putFile("sendvariables.KLD", "an older level's variables");
    // An unknown creature fails the compile with status 3.
    writeMap(goldenWith("Imp 0 1", "Nobody 0 1"));
    ASSERT_EQ(run({"send.map"}).status, 3);
    // The failure removes the canonical outputs and the lower-case variables file alike, leaving
    // only the map.
    EXPECT_EQ(entries(), QStringList{"Send.map"});

    writeMap(ReadAll(Golden + "/Golden.map"));
    putFile("elsewhere.txt", "not the compiler's");
    // A link in another case blocks the run and is reported by its name as it stands.
    ASSERT_TRUE(QFile::link(file("elsewhere.txt"), file("SENDTHINGS.kld")));
    const ProgramRun blocked = run({"send.map"});
    EXPECT_EQ(blocked.status, 4);
    EXPECT_TRUE(blocked.errors.contains("SENDTHINGS.kld is in the way")) << blocked.errors.toStdString();
    EXPECT_TRUE(QFileInfo(file("SENDTHINGS.kld")).isSymLink());
    EXPECT_EQ(ReadAll(file("elsewhere.txt")), "not the compiler's");
}

// The library checks the output stem before touching the folder; each stem below is refused with
// the Usage status.
TEST_F(CompilerTest, TheLibraryRefusesAnOutputNameThatIsNoPlainFileName) {
    // The outputs of a successful run must still be readable after all the refusals.
    ASSERT_TRUE(compile().ok());
    CompileOptions options;
    options.input = file("Send.map").toStdString();
    options.outputFolder = dir.path().toStdString();
    options.dataFolder = Data;
    for (const char* stem : {"", ".", "..", "../up", "sub/Send", "sub\\Send"}) {
        SCOPED_TRACE(stem);
        options.outputStem = stem;
        EXPECT_EQ(Compile(options).status, CompileStatus::Usage);
    }
    EXPECT_TRUE(outputs().error.isEmpty()) << "refused before the earlier run's files are touched";
    // The "../up" stem must not have produced a file above the folder.
    EXPECT_FALSE(QFileInfo::exists(file("../up.Kwd")));
}

// --dump reads any of the six files and prints them. A file that is not a container is refused
// with status 2, and its message goes to standard output.
TEST_F(CompilerTest, DumpPrintsEveryFileOfTheContainerAndRefusesOthers) {
    QStringList files;
    for (const QString& name : SendOutputs())
        files << Golden + "/" + name;
    const ProgramRun result = run(QStringList{"--dump"} + files);
    ASSERT_EQ(result.status, 0) << result.errors.toStdString();
    // "row 12: 1/2/1/0" is the bottom frame row, whose tiles are terrain 1, owner 2, flags 1 and
    // extra 0, as in the cell test.
    for (const char* expected :
         {"level section (type 220)", "title \"Golden Keep\"",
          "path (100): type 100, path \"Data\\editor\\maps\\GoldenMap.kld\"", "map section (type 100)",
          "row 12: 1/2/1/0", "player: player 3, gold 15000, ai 0, starting mana 0",
          "keeper creature (200): x 1, y 2", "room (204): x 8, y 3", "triggers section (type 210)",
          "alliance (66): player 2, other player 1"})
        EXPECT_TRUE(result.output.contains(expected)) << expected;
    // The reference files must print with no reported problem.
    EXPECT_FALSE(result.output.contains("problem"));

    // A file that holds only the text map's first line is not one of the game's files.
    writeMap("GUI_GENERATED_MAP\r\n", "notes.txt");
    const ProgramRun refused = run({"--dump", "notes.txt"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.output.contains("cannot be read")) << refused.output.toStdString();

    const ProgramRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--name", "--title", "--game", "--data", "--dump", "SOURCE_DATE_EPOCH"})
        EXPECT_TRUE(help.output.contains(option)) << option;
    // Status 1 with no arguments, with an unknown option, and with an epoch that is not a number.
    EXPECT_EQ(run({}).status, 1);
    EXPECT_EQ(run({"send.map", "--bogus"}).status, 1);
    EXPECT_EQ(run({"send.map"}, "yesterday").status, 1);
}

// A game folder as the installed game has it (names found without regard to case), whose catalogues give
// some ids that differ from the table: every id of every file comes from them.
class InstalledGameTest : public CompilerTest {
  protected:
    // The map gets a prison, which has no public id. The game folder gets catalogues whose ids
    // differ in places from the built-in table, so every written id can be traced to them.
    void SetUp() override {
        CompilerTest::SetUp();
        // A prison: its terrain id is not public, so only the installed game can give it.
        writeMap(goldenWith("2R2T", "2P2T"));
        // An upper-case folder name and a mixed-case "creatures.KWD" below exercise lookup without
        // regard to case.
        editor = game.path() + "/data/EDITOR";
        ASSERT_TRUE(QDir().mkpath(editor));
        // The Rooms entries carry a room id and then a terrain id: the Prison's 23 is the terrain
        // checked later, and the Training Room's 40 is its room id.
        catalogues = {
            {"Terrain.kwd", CatalogueBytes(TerrainType, {{"Impenetrable Rock", 1},
                                                         {"Rock", 2},
                                                         {"Dirt Path", 3},
                                                         {"Water", 4},
                                                         {"Lava", 5},
                                                         {"Gold", 6},
                                                         {"Gems", 7},
                                                         {"Claimed Path", 8},
                                                         {"Reinforced Wall", 9}})},
            {"Rooms.kwd", CatalogueBytes(RoomsType, {{"Treasury", 1, 10},
                                                     {"Portal", 3, 12},
                                                     {"Dungeon Heart", 5, 14},
                                                     {"Training Room", 40, 16},
                                                     {"Wooden Bridge", 8, 17},
                                                     {"Prison", 11, 23},
                                                     {"Hero Lair", 35, 35}})},
            {"creatures.KWD", CatalogueBytes(CreaturesType, {{"Imp", 42},
                                                             {"Bile Demon", 43},
                                                             {"Mistress", 4},
                                                             {"Warlock", 5},
                                                             {"Dark Elf", 6},
                                                             {"Goblin", 7},
                                                             {"Troll", 10},
                                                             {"Salamander", 11},
                                                             {"Firefly", 12},
                                                             {"Knight", 13},
                                                             {"Black Knight", 22},
                                                             {"Dark Angel", 23},
                                                             {"Rogue", 24}})},
            {"Doors.kwd", CatalogueBytes(DoorsType, {{"Wooden", 7}, {"Steel", 2}})},
            {"Traps.kwd", CatalogueBytes(TrapsType, {{"Gas", 1}, {"Boulder", 2}})},
            {"Objects.kwd", CatalogueBytes(ObjectsType, {{"Reveal Map", 118}, {"Increase Gold", 121}})},
        };
        // No KeeperSpells.kwd: the starting setup lists no spell, so the level does not need it.
        for (const auto& [name, bytes] : catalogues)
            put(name, bytes);
    }
    // Truncates, so a case can overwrite a catalogue and a later case can restore it.
    void put(const QString& name, const QByteArray& bytes) {
        QFile out(editor + "/" + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }
    // Same run as the default one, with --game pointing at the game folder.
    ProgramRun runWithGame() { return run({"send.map", "--name", "Golden", "--game", game.path()}); }

    QTemporaryDir game;
    QString editor;
    // Keyed by file name as written, and kept so each failing case can restore the full set.
    std::map<QString, QByteArray> catalogues;
};

// A successful compile whose ids must all come from the installed catalogues.
TEST_F(InstalledGameTest, EveryIdOfEveryFileComesFromTheInstalledCatalogues) {
    const ProgramRun result = runWithGame();
    ASSERT_EQ(result.status, 0) << result.errors.toStdString();
    const test::LevelOutputs out = outputs();
    ASSERT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    // The prison's tile takes terrain 23 from Rooms.kwd; the arrow relies on TileAt finding the
    // tile.
    EXPECT_EQ(TileAt(out.section(1), 5, 10)->terrain, 23) << "the prison's terrain from Rooms.kwd";
    const std::vector<Record>& things = out.section(3).records;
    // things[2] is the Imp, things[6] the first door, things[8] the second trap.
    EXPECT_EQ(things[2].number("creature"), 42) << "the imp from Creatures.kwd";
    EXPECT_EQ(things[6].number("door"), 7);
    EXPECT_EQ(things[8].number("trap"), 2);

    // The variables too: pools and availabilities take the installed ids, never the table's.
    std::set<std::int64_t> pooled, available;
    std::int64_t trainingRoom = -1;
    for (const Record& v : out.section(5).records) {
        if (v.kind == "creature pool")
            pooled.insert(Num(v, "creature"));
        else if (v.kind == "availability" && Num(v, "kind") == 2)
            available.insert(Num(v, "id"));
        else if (v.kind == "availability" && Num(v, "kind") == 1)
            trainingRoom = Num(v, "id");
    }
    // The eleven pooled creatures with their installed ids; Bile Demon is 43 here.
    const std::set<std::int64_t> installed{43, 4, 5, 6, 7, 10, 11, 12, 22, 23, 24};
    // Pools and creature availabilities must both equal this set, with no id from the table left
    // in.
    EXPECT_EQ(pooled, installed) << "the bile demon is 43 in Creatures.kwd, 3 in the table";
    EXPECT_EQ(available, installed);
    EXPECT_EQ(trainingRoom, 40) << "the training room's room id from Rooms.kwd";

    // Each difference from the table is reported on standard error, even though the run succeeds.
    for (const char* said : {"the installed Creatures.kwd gives the creature \"Imp\" the id 42, ids.txt",
                             "the installed Creatures.kwd gives the creature \"Bile Demon\" the id 43",
                             "the installed Rooms.kwd gives the room \"Training Room\" the id 40"})
        EXPECT_TRUE(result.errors.contains(said)) << said << "\n" << result.errors.toStdString();
    // Every id was confirmed by the catalogues, so none is reported as inferred.
    EXPECT_FALSE(result.errors.contains("inferred id")) << "the game confirmed every id";

    // Without the game, the prison has no id at all.
    EXPECT_EQ(run({"send.map", "--name", "Golden"}).status, 3);
}

// The compiler shares the editor's reader, so a damaged map is refused with its line rather than compiled
// with entries left out.
TEST_F(CompilerTest, ADamagedMapIsRefusedWithItsLineNotCompiledWithEntriesMissing) {
    // The count says 3 while four entries remain, so the reader refuses the map.
    writeMap(goldenWith("CREATURES\r\n4\r\n", "CREATURES\r\n3\r\n"));
    const ProgramRun result = run({"send.map", "--name", "Golden"});
    // The refusal is the library's Unreadable status, and the program returns it as its exit code.
    EXPECT_EQ(result.status, static_cast<int>(CompileStatus::Unreadable));
    EXPECT_TRUE(
        result.errors.contains("Line 33: the CREATURES section holds more entries than its count says"))
        << result.errors.toStdString();
    EXPECT_FALSE(anyOutputLeft());
}

// Mixed ids are never written: a catalogue the level needs that cannot be read, or that lacks a name,
// stops the run, and no level is left.
TEST_F(InstalledGameTest, ACatalogueThatCannotGiveTheLevelsIdsStopsTheRun) {
    // Each case damages one catalogue after a successful run. The run must then stop with status 5
    // and the given message, and leave no level behind.
    struct Case {
        const char* name;
        QString file;
        // A null array means "remove the file". A non-null empty array, as in the "an empty file"
        // case, writes a file of zero bytes.
        QByteArray bytes; // empty: the file is missing
        const char* said;
    };
    // The intact creature catalogue, used to build the truncated case.
    const QByteArray creatures = catalogues.at("creatures.KWD");
    const std::vector<Case> cases{
        {"missing", "Traps.kwd", {}, "Data/editor/Traps.kwd is missing"},
        {"truncated", "creatures.KWD", creatures.left(creatures.size() - 100),
         "Data/editor/Creatures.kwd cannot be read ("},
        {"records of another length", "Doors.kwd",
         CatalogueBytes(DoorsType, {{"Wooden", 7}, {"Steel", 2}}, 100),
         "Data/editor/Doors.kwd has records of 100 bytes, not 616"},
        {"empty", "Terrain.kwd", CatalogueBytes(TerrainType, {}), "Data/editor/Terrain.kwd holds no records"},
        {"an empty file", "Objects.kwd", QByteArray(""), "Data/editor/Objects.kwd cannot be read"},
        {"a name it lacks", "creatures.KWD",
         CatalogueBytes(CreaturesType, {{"Imp", 42}, {"Firefly", 12}, {"Knight", 13}}),
         "the installed Creatures.kwd names no \"Troll\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores every catalogue, undoing the previous case's damage before the next successful
        // run.
        for (const auto& [name, bytes] : catalogues)
            put(name, bytes);
        // This run must succeed, so that the failing run below has outputs to remove.
        ASSERT_EQ(runWithGame().status, 0);
        ASSERT_TRUE(anyOutputLeft());
        if (c.bytes.isNull())
            QFile::remove(editor + "/" + c.file);
        else
            put(c.file, c.bytes);
        const ProgramRun result = runWithGame();
        // Every catalogue failure gives status 5, the same code as a data folder without data.
        EXPECT_EQ(result.status, 5) << result.errors.toStdString();
        EXPECT_TRUE(result.errors.contains(c.said)) << result.errors.toStdString();
        // The hearts still lie on their hearts: ids the catalogues cannot give say nothing about the map.
        EXPECT_FALSE(result.errors.contains("heart centre")) << result.errors.toStdString();
        EXPECT_FALSE(anyOutputLeft());
    }
}
