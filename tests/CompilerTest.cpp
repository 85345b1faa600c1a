// The map compiler, run as the editor runs it ("compile send.map" in the map's folder) and through its
// library, with every output read back by the compiler's own reader of the game's files.
#include "Compiler.h"
#include "GameFile.h"
#include "support/LevelOutputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <tuple>

using namespace qm;
using namespace qm::compiler;
using test::ReadLevelOutputs;
using test::SendOutputs;

namespace {

const QString Golden = QStringLiteral(QM_FIXTURE_DIR "/golden");
const std::filesystem::path Data = QM_SOURCE_DATA_DIR "/compiler";
const QString Epoch = QStringLiteral("1700000000");

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

struct ProgramRun {
    int status = -1;
    QString errors;
    QString output;
};

class CompilerTest : public ::testing::Test {
  protected:
    void SetUp() override { writeMap(ReadAll(Golden + "/Golden.map")); }

    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void writeMap(const QByteArray& content, const QString& name = "Send.map") {
        QFile out(file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    }
    QByteArray goldenWith(const QByteArray& from, const QByteArray& to) const {
        QByteArray map = ReadAll(Golden + "/Golden.map");
        EXPECT_TRUE(map.contains(from)) << from.toStdString();
        return map.replace(from, to);
    }

    // The program from the build's program folder, where its data is staged beside it.
    ProgramRun run(const QStringList& arguments, const QString& epoch = Epoch) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("SOURCE_DATE_EPOCH", epoch);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(QM_BIN_DIR "/compile"), arguments);
        EXPECT_TRUE(process.waitForFinished(20000));
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError()),
                QString::fromLocal8Bit(process.readAllStandardOutput())};
    }

    // The library, on the map in the folder.
    CompileResult compile(const std::string& name = "Golden",
                          std::optional<std::string> title = "Golden Keep") {
        CompileOptions options;
        options.input = dir.path().toStdString() + "/Send.map";
        options.outputFolder = dir.path().toStdString();
        options.name = name;
        options.title = std::move(title);
        options.dataFolder = Data;
        options.timestamp = 1700000000;
        return Compile(options);
    }

    test::LevelOutputs outputs() const { return ReadLevelOutputs(dir.path(), SendOutputs()); }
    bool anyOutputLeft() const {
        for (const QString& name : SendOutputs())
            if (QFileInfo::exists(file(name)))
                return true;
        return false;
    }

    QTemporaryDir dir;
};

std::int64_t Num(const Record& record, const char* name) {
    const auto value = record.number(name);
    EXPECT_TRUE(value.has_value()) << record.kind << " has no " << name;
    return value.value_or(-1);
}

} // namespace

TEST_F(CompilerTest, SendMapGivesTheSixFilesOfTheGame) {
    const ProgramRun result = run({"send.map", "--name", "Golden", "--title", "Golden Keep"});
    ASSERT_EQ(result.status, 0) << result.errors.toStdString();
    const test::LevelOutputs out = outputs();
    ASSERT_TRUE(out.error.isEmpty()) << out.error.toStdString();

    const std::uint32_t types[] = {LevelType, MapType, PlayersType, ThingsType, TriggersType, VariablesType};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(SendOutputs()[i].toStdString());
        const Section& section = out.section(i);
        EXPECT_EQ(section.type, types[i]);
        EXPECT_EQ(section.size, out.bytes[static_cast<size_t>(i)].size())
            << "the size field is the whole section";
        EXPECT_TRUE(section.problems.empty()) << section.problems.front();
        if (section.type != MapType) {
            EXPECT_EQ(section.headerNumber("unknown"), 1);
            EXPECT_EQ(section.headerText("created"), "2023-11-14 22:13:20");
            EXPECT_EQ(section.headerText("modified"), "2023-11-14 22:13:20");
        }
    }
    // The text map's framed block: a size-10 level is 13 x 13 tiles.
    EXPECT_EQ(out.section(1).headerNumber("width"), 13);
    EXPECT_EQ(out.section(1).headerNumber("height"), 13);
    EXPECT_EQ(out.section(1).size, 36u + 4 * 13 * 13);
    // Heroes, neutral and the two keepers.
    EXPECT_EQ(out.section(2).size, 56u + 205 * 4);
    EXPECT_EQ(out.section(2).headerNumber("count"), 4);
    EXPECT_EQ(out.section(0).data.size(), 25683u);
    EXPECT_EQ(out.section(0).paths.size(), 72u * 15);
    // Two magic items, four creatures, two doors, two traps, two hearts and two portals.
    EXPECT_EQ(out.section(3).headerNumber("count"), 14);
    EXPECT_EQ(out.section(3).records.size(), 14u);
    EXPECT_EQ(out.section(4).size, 60u);
    EXPECT_EQ(out.section(4).headerNumber("count"), 0);
    EXPECT_EQ(out.section(4).headerNumber("second count"), 0);
    EXPECT_EQ(static_cast<size_t>(*out.section(5).headerNumber("count")), out.section(5).records.size());
}

// To renew after a deliberate change of the output or of data/compiler (and a look with --dump):
//   cd tests/fixtures/golden && SOURCE_DATE_EPOCH=1700000000 ../../../build/bin/compile Golden.map \
//       --name Golden --title "Golden Keep"
TEST_F(CompilerTest, GoldenLevelGivesTheSameBytes) {
    const ProgramRun result = run({"send.map", "--name", "Golden", "--title", "Golden Keep"});
    ASSERT_EQ(result.status, 0) << result.errors.toStdString();
    for (const QString& name : SendOutputs())
        EXPECT_EQ(ReadAll(file(name)), ReadAll(Golden + "/" + name)) << name.toStdString();

    // Only SOURCE_DATE_EPOCH moves the dates.
    ASSERT_EQ(run({"send.map", "--name", "Golden", "--title", "Golden Keep"}, "1800000000").status, 0);
    const QByteArray players = ReadAll(file("SendPlayers.Kld")),
                     golden = ReadAll(Golden + "/SendPlayers.Kld");
    EXPECT_NE(players, golden);
    EXPECT_EQ(players.mid(48), golden.mid(48)) << "only the header's two dates differ";
}

TEST_F(CompilerTest, EveryCellIsItsGameTileWithTerrainOwnerAndBridgeByte) {
    ASSERT_TRUE(compile().ok());
    const test::LevelOutputs out = outputs();
    const Section& map = out.section(1);
    struct Case {
        const char* what;
        int x, y; // game tile: editor cell + 1
        int terrain, owner, third;
    };
    const Case cases[] = {
        {"frame, top left", 0, 0, 1, 0, 1},
        {"frame, bottom right", 12, 12, 1, 0, 1},
        {"claimed path of player 1 at cell 0 0", 1, 1, 8, 3, 1},
        {"neutral claimed path", 5, 1, 8, 2, 1},
        {"dirt path", 6, 1, 3, 0, 1},
        {"impenetrable rock inside", 11, 1, 1, 0, 1},
        {"earth", 2, 1, 2, 0, 1},
        {"hero lair", 11, 2, 35, 1, 1},
        {"heart of player 1", 3, 3, 14, 3, 1},
        {"heart of player 2", 9, 9, 14, 4, 1},
        {"neutral portal", 8, 3, 12, 2, 1},
        {"portal of player 1", 2, 10, 12, 3, 1},
        {"lava", 5, 6, 5, 0, 1},
        {"bridge over lava", 6, 6, 17, 3, 2},
        {"water", 9, 6, 4, 0, 1},
        {"bridge over water", 10, 6, 17, 4, 1},
        {"reinforced wall of player 2", 5, 10, 9, 4, 1},
        {"treasury of player 2", 6, 10, 10, 4, 1},
        {"gems", 1, 11, 7, 0, 1},
        {"gold", 11, 11, 6, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto tile = TileAt(map, c.x, c.y);
        ASSERT_TRUE(tile);
        EXPECT_EQ(std::tuple(int(tile->terrain), int(tile->owner), int(tile->flags), int(tile->extra)),
                  std::tuple(c.terrain, c.owner, c.third, 0));
    }
}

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
    ASSERT_EQ(things.size(), std::size(cases));
    for (size_t i = 0; i < things.size(); ++i) {
        SCOPED_TRACE("thing " + std::to_string(i + 1));
        const Case& c = cases[i];
        EXPECT_EQ(things[i].tag, c.tag);
        EXPECT_EQ(Num(things[i], "x"), c.x);
        EXPECT_EQ(Num(things[i], "y"), c.y);
        EXPECT_EQ(Num(things[i], c.idField), c.id);
        if (c.player >= 0)
            EXPECT_EQ(Num(things[i], "player"), c.player);
    }
    // Creatures keep their levels at full health; the locked door is marked locked.
    EXPECT_EQ(Num(things[3], "level"), 10);
    EXPECT_EQ(Num(things[4], "level"), 4);
    EXPECT_EQ(Num(things[5], "level"), 2);
    for (size_t i = 2; i < 6; ++i)
        EXPECT_EQ(Num(things[i], "health"), 100);
    EXPECT_EQ(Num(things[6], "flag"), 1);
    EXPECT_EQ(Num(things[7], "flag"), 0);
    EXPECT_EQ(Num(things[10], "health"), 100);
}

TEST_F(CompilerTest, PlayersAreHeroesNeutralAndEveryKeeperWithGoldAndCamera) {
    // Gold beyond its field is held at the largest the field takes, never wrapped.
    writeMap(goldenWith("GOLD2 7500", "GOLD2 99999999999999"));
    ASSERT_TRUE(compile().ok());
    const test::LevelOutputs out = outputs();
    const std::vector<Record>& players = out.section(2).records;
    ASSERT_EQ(players.size(), 4u);
    struct Case {
        int player;
        std::int64_t gold;
        int cameraX, cameraY;
        const char* name;
    };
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
    }
}

TEST_F(CompilerTest, GoldIsReadUpToTheFirstCharacterThatIsNoDigit) {
    // ":" follows "9" and "/" comes before "0": neither may pass for a digit.
    const std::pair<QByteArray, std::int64_t> cases[] = {
        {"GOLD2 9:00", 9}, {"GOLD2 90/0", 90}, {"GOLD2 :900", 0}, {"GOLD2 /900", 0}, {"GOLD2 0", 0}};
    for (const auto& [line, gold] : cases) {
        SCOPED_TRACE(line.toStdString());
        writeMap(goldenWith("GOLD2 7500", line));
        ASSERT_TRUE(compile().ok());
        const test::LevelOutputs out = outputs();
        EXPECT_EQ(Num(out.section(2).records[3], "gold"), gold);
    }
}

TEST_F(CompilerTest, LevelInformationAndPathListNameTheInstalledFiles) {
    ASSERT_TRUE(compile("Castle", "Château de Keeper").ok());
    const test::LevelOutputs out = outputs();
    const Section& level = out.section(0);
    ASSERT_FALSE(level.records.empty());
    const Record& info = level.records[0];
    EXPECT_EQ(info.text("title"), "Château de Keeper");
    EXPECT_EQ(Num(info, "ticks per second"), 4);
    EXPECT_EQ(Num(info, "flags"), 0x0004 | 0x0400 | 0x0800);
    EXPECT_EQ(Num(info, "players"), 2);

    std::vector<std::pair<std::int64_t, std::string>> paths;
    for (const Record& record : level.records)
        if (record.kind == "path")
            paths.emplace_back(Num(record, "type"), record.text("path"));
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
    EXPECT_EQ(level.headerNumber("paths"), 15);

    // Without --name and --title: the map's own name, for both.
    writeMap(ReadAll(Golden + "/Golden.map"), "Moat.map");
    CompileOptions options;
    options.input = file("moat.map").toStdString(); // matched without regard to case
    options.outputFolder = dir.path().toStdString();
    options.dataFolder = Data;
    ASSERT_TRUE(Compile(options).ok());
    const test::LevelOutputs moat = outputs();
    const Section& plain = moat.section(0);
    EXPECT_EQ(plain.records[0].text("title"), "Moat");
    EXPECT_EQ(plain.records[11].text("path"), "Data\\editor\\maps\\MoatMap.kld");

    // A title longer than its field is cut to 63 characters, leaving its terminator.
    ASSERT_TRUE(compile("Castle", std::string(70, 'x') + "tail").ok());
    EXPECT_EQ(outputs().section(0).records[0].text("title"), std::string(63, 'x'));
}

TEST_F(CompilerTest, VariablesGiveEveryKeeperPoolsAvailabilitiesAndAlliances) {
    ASSERT_TRUE(compile().ok());
    const test::LevelOutputs out = outputs();
    const std::vector<Record>& variables = out.section(5).records;
    std::map<std::int64_t, int> pools, rooms;
    std::set<std::pair<std::int64_t, std::int64_t>> alliances;
    std::map<std::uint32_t, std::int64_t> misc;
    for (const Record& v : variables) {
        if (v.kind == "creature pool")
            ++pools[Num(v, "player")];
        else if (v.kind == "availability" && Num(v, "kind") == 1)
            ++rooms[Num(v, "player")];
        else if (v.kind == "alliance")
            alliances.emplace(Num(v, "player"), Num(v, "other player"));
        else if (v.kind == "variable")
            misc[v.tag] = Num(v, "value");
    }
    EXPECT_EQ(pools, (std::map<std::int64_t, int>{{3, 11}, {4, 11}}));
    EXPECT_EQ(rooms, (std::map<std::int64_t, int>{{3, 16}, {4, 16}}));
    EXPECT_EQ(alliances, (std::set<std::pair<std::int64_t, std::int64_t>>{{2, 1}, {3, 2}, {4, 2}}));
    EXPECT_EQ(misc[74], 340);
    EXPECT_TRUE(misc.count(241) && misc.count(242));

    // The treasury is available to keeper 2 from the start, the workshop must be researched.
    const auto availability = [&](std::int64_t player, std::int64_t room) {
        for (const Record& v : variables)
            if (v.kind == "availability" && Num(v, "kind") == 1 && Num(v, "player") == player &&
                Num(v, "id") == room)
                return Num(v, "value");
        return std::int64_t(-1);
    };
    EXPECT_EQ(availability(4, 1), 3);
    EXPECT_EQ(availability(4, 10), 2);
}

TEST_F(CompilerTest, WhatCannotBeCompiledNamesItsLineAndLeavesNoLevelBehind) {
    struct Case {
        const char* name;
        QByteArray from, to;
        QStringList extra;
        int status;
        QStringList said;
    };
    const QStringList golden{"--name", "Golden"};
    const std::vector<Case> cases{
        {"not a text map", "GUI_GENERATED_MAP", "gui_generated_map", {}, 3, {"not created by this editor"}},
        {"cut short", "OaOjOcOc", "", {}, 3, {"Line 19"}},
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
        {"owner letter of no one", "2R2T", "XR2T", {}, 3, {"line 18", "\"XR\""}},
        {"creature of no side", "L4 PH", "L4 PX", {}, 3, {"line 32", "owner"}},
        {"heart centre off the map", "KPR2_HEART_CENTER  8 8", "KPR2_HEART_CENTER  8 99", {}, 3, {"line 50"}},
        {"name too long for the path list", "", "", {"--name", QString(40, 'x')}, 1, {"too long"}},
        {"name with a folder", "", "", {"--name", "sub/dir"}, 1, {"sub/dir"}},
        {"data folder without data", "", "", {"--name", "Golden", "--data", "nowhere"}, 5, {"ids.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier level's files are in the folder: a caller must never mistake them for this one's.
        writeMap(ReadAll(Golden + "/Golden.map"));
        ASSERT_EQ(run({"send.map", "--name", "Golden"}).status, 0);
        ASSERT_TRUE(anyOutputLeft());
        if (!c.from.isEmpty() || !c.to.isEmpty())
            writeMap(goldenWith(c.from, c.to));
        const ProgramRun result = run(QStringList{"send.map"} + (c.extra.isEmpty() ? golden : c.extra));
        EXPECT_EQ(result.status, c.status) << result.errors.toStdString();
        for (const QString& fragment : c.said)
            EXPECT_TRUE(result.errors.contains(fragment)) << result.errors.toStdString();
        EXPECT_FALSE(anyOutputLeft());
        EXPECT_TRUE(QFileInfo::exists(file("Send.map")));
    }

    // Without a map to read, nothing is left either.
    ASSERT_EQ(run({"send.map"}).status, 0);
    QFile::remove(file("Send.map"));
    EXPECT_EQ(run({"send.map"}).status, 2);
    EXPECT_FALSE(anyOutputLeft());
}

TEST_F(CompilerTest, NothingButItsOwnFilesIsEverRemoved) {
    ASSERT_EQ(run({"send.map"}).status, 0);
    // A folder where the map file should go, with something in it, and a link where the things go.
    QFile::remove(file("SendMap.Kld"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("SendMap.Kld"));
    QFile inside(file("SendMap.Kld/mine.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("the user's");
    inside.close();
    QFile::remove(file("SendThings.Kld"));
    QFile target(file("elsewhere.txt"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("not the compiler's");
    target.close();
    ASSERT_TRUE(QFile::link(file("elsewhere.txt"), file("SendThings.Kld")));

    const ProgramRun result = run({"send.map"});
    EXPECT_EQ(result.status, 4);
    EXPECT_TRUE(result.errors.contains("SendMap.Kld")) << result.errors.toStdString();
    EXPECT_TRUE(QFileInfo(file("SendMap.Kld")).isDir());
    EXPECT_EQ(ReadAll(file("SendMap.Kld/mine.txt")), "the user's");
    EXPECT_TRUE(QFileInfo(file("SendThings.Kld")).isSymLink());
    EXPECT_EQ(ReadAll(file("elsewhere.txt")), "not the compiler's");
    // The earlier run's own files are gone, and no half-written file stays.
    for (const QString& name : {"Send.Kwd", "SendPlayers.Kld", "SendTriggers.Kld", "SendVariables.Kld"})
        EXPECT_FALSE(QFileInfo::exists(file(name))) << name.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({"*.part*"}, QDir::AllEntries), QStringList{});
}

TEST_F(CompilerTest, TheLibraryRefusesAnOutputNameThatIsNoPlainFileName) {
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
    EXPECT_FALSE(QFileInfo::exists(file("../up.Kwd")));
}

TEST_F(CompilerTest, DumpPrintsEveryFileOfTheContainerAndRefusesOthers) {
    QStringList files;
    for (const QString& name : SendOutputs())
        files << Golden + "/" + name;
    const ProgramRun result = run(QStringList{"--dump"} + files);
    ASSERT_EQ(result.status, 0) << result.errors.toStdString();
    for (const char* expected :
         {"level section (type 220)", "title \"Golden Keep\"",
          "path (100): type 100, path \"Data\\editor\\maps\\GoldenMap.kld\"", "map section (type 100)",
          "row 12: 1/0/1/0", "player: gold 15000", "keeper creature (200): x 1, y 2", "room (204): x 8, y 3",
          "triggers section (type 210)", "alliance (66): player 2, other player 1"})
        EXPECT_TRUE(result.output.contains(expected)) << expected;
    EXPECT_FALSE(result.output.contains("problem"));

    writeMap("GUI_GENERATED_MAP\r\n", "notes.txt");
    const ProgramRun refused = run({"--dump", "notes.txt"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.output.contains("cannot be read")) << refused.output.toStdString();

    const ProgramRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--name", "--title", "--game", "--data", "--dump", "SOURCE_DATE_EPOCH"})
        EXPECT_TRUE(help.output.contains(option)) << option;
    EXPECT_EQ(run({}).status, 1);
    EXPECT_EQ(run({"send.map", "--bogus"}).status, 1);
    EXPECT_EQ(run({"send.map"}, "yesterday").status, 1);
}

namespace {

struct Entry {
    std::string name;
    int id;
    int terrain = 0; // rooms only
};

// A catalogue file as the game keeps them: one section of fixed-length records, the name first.
QByteArray CatalogueBytes(std::uint32_t type, const std::vector<Entry>& entries, size_t length = 0) {
    const CatalogueLayout layout = CatalogueLayoutOf(type);
    length = length ? length : layout.recordLength;
    std::string header(28, '\0'), data;
    header[0] = static_cast<char>(entries.size());
    for (const Entry& entry : entries) {
        std::string record(length, '\0');
        record.replace(0, entry.name.size(), entry.name);
        if (layout.idOffset < length)
            record[layout.idOffset] = static_cast<char>(entry.id);
        if (type == RoomsType)
            record[RoomTerrainIdOffset] = static_cast<char>(entry.terrain);
        data += record;
    }
    return QByteArray::fromStdString(SectionBytes(type, header, data));
}

} // namespace

TEST_F(CompilerTest, InstalledCataloguesGiveTheIdsOverTheTable) {
    // A prison: its terrain id is not public, so only the installed game can give it.
    writeMap(goldenWith("2R2T", "2P2T"));
    QTemporaryDir game;
    const QString editor = game.path() + "/data/EDITOR"; // found without regard to case
    ASSERT_TRUE(QDir().mkpath(editor));
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile out(editor + "/" + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    put("creatures.KWD", CatalogueBytes(CreaturesType, {{"Imp", 42}, {"Firefly", 12}, {"Knight", 13}}));
    put("Rooms.kwd", CatalogueBytes(RoomsType, {{"Treasury", 1, 10},
                                                {"Portal", 3, 12},
                                                {"Dungeon Heart", 5, 14},
                                                {"Prison", 11, 23},
                                                {"Wooden Bridge", 8, 17}}));
    put("Doors.kwd", CatalogueBytes(DoorsType, {{"Wooden", 7}, {"Steel", 2}}));
    put("Terrain.kwd", CatalogueBytes(TerrainType, {{"Rock", 99}}, 100)); // not the game's record length
    // No Traps.kwd or Objects.kwd: those ids come from the table.

    const ProgramRun result = run({"send.map", "--name", "Golden", "--game", game.path()});
    ASSERT_EQ(result.status, 0) << result.errors.toStdString();
    const test::LevelOutputs out = outputs();
    ASSERT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    EXPECT_EQ(TileAt(out.section(1), 5, 10)->terrain, 23) << "the prison's terrain from Rooms.kwd";
    EXPECT_EQ(TileAt(out.section(1), 2, 1)->terrain, 2) << "earth from the table: Terrain.kwd is refused";
    const std::vector<Record>& things = out.section(3).records;
    EXPECT_EQ(things[2].number("creature"), 42) << "the imp from Creatures.kwd";
    EXPECT_EQ(things[5].number("creature"), 10)
        << "the troll, which Creatures.kwd does not name, from the table";
    EXPECT_EQ(things[6].number("door"), 7);
    EXPECT_EQ(things[8].number("trap"), 2);
    for (const char* said : {"the installed Creatures.kwd gives the creature \"Imp\" the id 42",
                             "Creatures.kwd names no \"Troll\"", "Data/editor/Traps.kwd",
                             "Terrain.kwd has records of 100 bytes"})
        EXPECT_TRUE(result.errors.contains(said)) << said << "\n" << result.errors.toStdString();
    EXPECT_FALSE(result.errors.contains("door \"Wooden Door\" takes the inferred id"))
        << "the game confirmed it";
    EXPECT_TRUE(result.errors.contains("trap \"Gas\" takes the inferred id 1"))
        << "no Traps.kwd confirmed it";

    // Without the game, the prison has no id at all.
    EXPECT_EQ(run({"send.map", "--name", "Golden"}).status, 3);
}

// The compiler shares the editor's reader, so a damaged map is refused with its line rather than compiled
// with entries left out.
TEST_F(CompilerTest, ADamagedMapIsRefusedWithItsLineNotCompiledWithEntriesMissing) {
    writeMap(goldenWith("CREATURES\r\n4\r\n", "CREATURES\r\n3\r\n"));
    const ProgramRun result = run({"send.map", "--name", "Golden"});
    EXPECT_EQ(result.status, static_cast<int>(CompileStatus::Invalid));
    EXPECT_TRUE(
        result.errors.contains("Line 33: the CREATURES section holds more entries than its count says"))
        << result.errors.toStdString();
    EXPECT_FALSE(anyOutputLeft());
}
