// The command line program, run as a user runs it: the built executable beside the staged data.
#include "model/Footprint.h"
#include "model/Owners.h"
#include "render/ThingPainter.h"
#include "textmap/TextMap.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

using namespace qm;

namespace {

// The program built beside the tests; QM_BIN_DIR comes from the build.
const QString CliProgram = QStringLiteral(QM_BIN_DIR "/quarrymark-cli");

// exitCode stays -1 when the program did not finish in time, so any expected exit code fails.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program with no display to talk to, as on a build server: no platform, no X, no Wayland.
CliRun RunCli(const QStringList& arguments, const QString& program = CliProgram,
              const QStringList& extraEnvironment = {}, const QString& workingDirectory = {}) {
    QProcess process;
    // An empty working directory leaves the child in the test's own.
    process.setWorkingDirectory(workingDirectory);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these removed, the program must run with no display connection at all.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    // Each extra entry is split at its first '=': the part before it is the name, and the rest,
    // further '=' included, is the value.
    for (const QString& entry : extraEnvironment)
        environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    CliRun run;
    // Waits up to 20 seconds. On a timeout it records a failure, kills and reaps the process, and
    // returns the unfinished run.
    if (!process.waitForFinished(20000)) {
        ADD_FAILURE() << "quarrymark-cli did not finish: " << arguments.join(' ').toStdString();
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash is reported here, but the exit code and both outputs are still collected.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << arguments.join(' ').toStdString();
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// Paints the inclusive rectangle: Paint(level, 4, 7, 5, 7, ...) sets the two cells 4,7 and 5,7.
void Paint(Level& level, int x0, int y0, int x1, int y1, const std::string& code) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            level.grid.SetCode(level.grid.IndexOf(x, y), code);
}

// The owner text goes through ThingOwnerFromSide: "P1" by default, and "" for unowned magic items.
// The ASSERT only returns from this helper, so the calling test carries on after a failed add.
void Add(Level& level, ThingType type, const std::string& name, int x, int y, std::string owner = "P1") {
    int onBlock = True16;
    ASSERT_TRUE(
        level.things.AddHero(level.grid, x, y, 2, true, onBlock, ThingOwnerFromSide(owner), name, type));
}

// A playable level of size 10: player 1's heart at (1..5, 1..5), a claimed corridor down from (3,6) and
// along row 7 to an unclaimed portal at (6..8, 6..8), a door at (3,6) between earth, an imp at (4,7).
Level CleanLevel() {
    // MakeGrid(10) gives an 11 by 11 map.
    Level level;
    level.grid.MakeGrid(10);
    level.settings.PlayerCount = 1;
    // HeartFootprint returns something dereferenced here; the CleanLevel case expects it to
    // succeed for player 1 at these coordinates.
    ApplyFootprint(level, *HeartFootprint(level.grid, 1, 1, 1));
    // Four claimed floor cells: 3,6 and 3,7 down, then 4,7 and 5,7 along to the portal's left edge
    // at column 6.
    Paint(level, 3, 6, 3, 7, "1F");
    Paint(level, 4, 7, 5, 7, "1F");
    ApplyFootprint(level, *PortalFootprint(level.grid, 0, 6, 6));
    Add(level, Door, "Wooden Door", 3, 6);
    Add(level, Creature, "Imp", 4, 7);
    return level;
}

class CliTest : public testing::Test {
  protected:
    // Writes a file into the test's folder and returns its path.
    std::string Write(const QString& name, const std::string& content) const {
        // The file goes in the fixture's temporary folder, and the bytes are written unchanged, so
        // \r\n line ends survive.
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        return path.toStdString();
    }
    // Test levels reach the program as text written by WriteTextMapText.
    std::string WriteLevel(const QString& name, const Level& level) const {
        return Write(name, WriteTextMapText(level));
    }

    // QTemporaryDir removes the folder with the fixture, so each test starts with an empty one.
    QTemporaryDir m_dir;
};

TEST_F(CliTest, CheckPrintsProblemsAndExitsByTheWorstSeverity) {
    struct Case {
        const char* name;
        std::function<void(Level&)> change;
        int exitCode;
        std::vector<std::string> lines; // after "FILE"
    };
    // Each case changes a fresh CleanLevel. The exit code is 0 when clean, 1 for warnings only,
    // and 2 once any error is found. Each expected line is the file path followed by the text
    // shown.
    const std::vector<Case> cases{
        {"clean", [](Level&) {}, 0, {}},
        {"warnings only",
         [](Level& l) {
             // Two cells get an unknown code, and the message counts both but points at 0,10, the
             // first. The gas trap belongs to a second player and stands on earth.
             Paint(l, 0, 10, 1, 10, "Ox");
             Add(l, Trap, "Gas", 9, 1, "P2");
         },
         1,
         {":9,1: warning: Gas (Player2) is inside Earth",
          ":0,10: warning: Cell code \"Ox\" is not in the catalogue (2 cells, this is the first)"}},
        {"an error and warnings",
         [](Level& l) {
             // Two players need two hearts. Water at 5,7 also cuts the corridor, so the one heart
             // has no path to the portal.
             l.settings.PlayerCount = 2;
             Paint(l, 5, 7, 5, 7, "Ow");
         },
         2,
         {":3: error: Player 2's Dungeon Heart has not been built",
          ":3,3: warning: Player 1's Dungeon Heart has no walkable path to a portal"}},
        {"a starting gold that is no number",
         [](Level& l) { l.settings.StartingGold[0] = Gold::FromText("10k"); },
         2,
         {": error: Player 1's starting gold \"10k\" is not a whole number of 0 or more (Level Options)"}},
        {"a recorded heart whose cells are gone",
         [](Level& l) {
             l.settings.PlayerCount = 2;
             // A recorded centre with no heart cells on the map gives only a warning, because the
             // heart count comes from the cells.
             l.hearts.HeartCentre[1] = CellPosition{8, 2};
         },
         1,
         {":3: warning: The level is set for 2 players, but only 1 Dungeon Heart is on the map"}},
        {"an action point going on to one the level does not have",
         [](Level& l) {
             ActionPoint gate;
             gate.name = "Gate";
             gate.first = {2, 2};
             gate.last = {3, 3};
             // No action point 4 exists, so this is an error, reported at the point's first cell,
             // 2,2.
             gate.nextWaypoint = 4;
             l.story.put(gate);
         },
         2,
         {":2,2: error: Action point 1 \"Gate\" goes on to action point 4, which the level does not have"}},
        {"a setup the map does not bear out, read from the file's setup sections",
         [](Level& l) {
             // These setup changes are written into the file's setup sections and checked from
             // there.
             l.setup.keeper(1).setAvailability({ContentKind::Room, "Treasury"}, Availability::NotAvailable);
             l.setup.setAllied(PlayerId::Keeper3, PlayerId::Keeper1, true);
         },
         1,
         {": warning: Player 1 can never have a Treasury: it is not available and none of its own is on the "
          "map",
          ": warning: Player 3 is allied with Player 1, but the level is set for 1 player"}},
    };
    for (const Case& c : cases) {
        Level level = CleanLevel();
        c.change(level);
        // Every case overwrites the same file, so the expected path is the same each time.
        const std::string file = WriteLevel(QStringLiteral("level.map"), level);
        const CliRun run = RunCli({QStringLiteral("check"), QString::fromStdString(file)});
        std::string expected;
        for (const std::string& line : c.lines)
            expected += file + line + "\n";
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.out << run.err;
        EXPECT_EQ(run.out, expected) << c.name;
        EXPECT_EQ(run.err, "") << c.name;
    }
}

// The level name is the file's second line, which the editor always writes as "SEND"; a hand-edited
// file can leave it empty, and the warning points at that line.
TEST_F(CliTest, CheckPointsAnEmptyNameAtItsLine) {
    std::string text = WriteTextMapText(CleanLevel());
    // The header line, with its \r\n, is 19 characters, so "SEND" starts at index 19.
    ASSERT_EQ(text.substr(0, 25), "GUI_GENERATED_MAP\r\nSEND\r\n");
    text.replace(19, 4, "");
    const std::string file = Write(QStringLiteral("unnamed.map"), text);
    const CliRun run = RunCli({QStringLiteral("check"), QString::fromStdString(file)});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, file + ":2: warning: The level has no name\n");
}

// Both commands read the map the same way: anything the reader refuses, and a missing file, exit 3 with
// the reader's reason and, where it has one, its line.
TEST_F(CliTest, UnreadableFilesExitThreeWithTheReadersLine) {
    std::string shortRow = WriteTextMapText(CleanLevel());
    // The top border row starts right after this \r\n. Erasing two characters after the first code
    // drops one cell code, leaving 24 characters where 26 belong.
    const size_t row = shortRow.find("\r\nOaOc"); // the end of line 8, the top border
    shortRow.erase(row + 4, 2);

    const std::vector<std::tuple<const char*, std::string, std::string>> cases{
        {"not a text map", "PK\x03\x04 something else\r\n",
         ":1: error: This file was not created by this editor and as such cannot be read"},
        {"ends early", "GUI_GENERATED_MAP\r\nSEND\r\n",
         ":3: error: The file ends before line 3 (the number of players)"},
        {"players out of range", "GUI_GENERATED_MAP\r\nSEND\r\nPLAYERS 7\r\n",
         ":3: error: the number of players must be 1 to 4, not 7"},
        {"a line that must be empty", "GUI_GENERATED_MAP\r\nSEND\r\nPLAYERS 1\r\nMAP\r\n",
         ":4: error: Line 4 should be empty"},
        {"a short map row", shortRow,
         ":9: error: a map row should hold 13 cell codes (26 characters), not 24 characters"},
        {"empty", "", ":1: error: This file was not created by this editor and as such cannot be read"},
    };
    for (const auto& [name, content, message] : cases) {
        const std::string file = Write(QStringLiteral("bad.map"), content);
        // Both commands read through the same reader, so each case is run with each command.
        for (const char* command : {"check", "info"}) {
            const CliRun run = RunCli({QString::fromLatin1(command), QString::fromStdString(file)});
            EXPECT_EQ(run.exitCode, 3) << name << " " << command;
            EXPECT_EQ(run.err, file + message + "\n") << name << " " << command;
            EXPECT_EQ(run.out, "") << name << " " << command;
        }
    }

    // A missing path and a folder path are refused before reading, with no line number.
    const std::string missing = m_dir.filePath(QStringLiteral("missing.map")).toStdString();
    const std::string folder = m_dir.path().toStdString();
    for (const char* command : {"check", "info"}) {
        CliRun run = RunCli({QString::fromLatin1(command), QString::fromStdString(missing)});
        EXPECT_EQ(run.exitCode, 3) << command;
        EXPECT_EQ(run.err, missing + ": error: the file does not exist\n") << command;
        run = RunCli({QString::fromLatin1(command), QString::fromStdString(folder)});
        EXPECT_EQ(run.exitCode, 3) << command;
        EXPECT_EQ(run.err, folder + ": error: this is a folder, not a text map\n") << command;
    }
}

TEST_F(CliTest, InfoCountsBlocksByCatalogueNameAndThingsByKind) {
    Level level = CleanLevel();
    level.settings.PlayerCount = 3;
    Paint(level, 0, 0, 0, 0, "Oa");
    // Cells 9,0 and 10,0 join the four corridor cells, so Claimed Floor counts 6.
    Paint(level, 9, 0, 10, 0, "2F"); // claimed floor of two owners counts as one block
    // "Ox" at 10,10 and 8,10 counts 2, while "Oy" at 9,10 is listed apart with 1.
    Paint(level, 10, 10, 10, 10, "Ox");
    Paint(level, 9, 10, 9, 10, "Oy");
    Paint(level, 8, 10, 8, 10, "Ox");
    // With CleanLevel's door and imp, these four make 6 things. The magic items have no owner, and
    // the troll's owner is "PH".
    Add(level, Trap, "Gas", 3, 7);
    Add(level, MagicItem, "Reveal Map", 3, 7, "");
    Add(level, MagicItem, "Heal All", 5, 7, "");
    Add(level, Creature, "Troll", 4, 7, "PH");
    const std::string file = WriteLevel(QStringLiteral("info.map"), level);
    const CliRun run = RunCli({QStringLiteral("info"), QString::fromStdString(file)});
    // Earth is what is left: 121 minus 25, 9, 6, 1 and 3 gives 77.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // 121 cells: 25 heart, 9 portal, 4 + 2 floor, 1 rock, 3 unknown, 77 earth.
    EXPECT_EQ(run.out, "size: 10 (11 x 11 cells)\n"
                       "players: 3\n"
                       "level name: SEND\n"
                       "blocks:\n"
                       "  Impenetrable Rock: 1\n"
                       "  Earth: 77\n"
                       "  Claimed Floor: 6\n"
                       "  Dungeon Heart: 25\n"
                       "  Portal: 9\n"
                       "  unknown \"Ox\": 2\n"
                       "  unknown \"Oy\": 1\n"
                       "things: 6\n"
                       "  creatures: 2\n"
                       "  doors: 1\n"
                       "  traps: 1\n"
                       "  magic items: 2\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, HelpAndWrongCommandLines) {
    const CliRun help = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(
        help.out.rfind("Usage: quarrymark-cli [--catalogue FILE] [--rules FILE] COMMAND ARGUMENTS\n", 0), 0u);
    EXPECT_NE(help.out.find("\n  check FILE.map "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\n  info FILE.map "), std::string::npos) << help.out;

    // Help works with --help after the command or -h before it. Each command's help starts with
    // its own usage and lists the exit statuses.
    for (const char* command : {"check", "info"})
        for (const QStringList& arguments :
             {QStringList{QString::fromLatin1(command), QStringLiteral("--help")},
              QStringList{QStringLiteral("-h"), QString::fromLatin1(command)}}) {
            const CliRun run = RunCli(arguments);
            EXPECT_EQ(run.exitCode, 0) << command;
            EXPECT_EQ(run.out.rfind(std::string("Usage: quarrymark-cli ") + command + " FILE.map\n\n", 0), 0u)
                << run.out;
            EXPECT_NE(run.out.find("Exit status: 0 "), std::string::npos) << run.out;
        }

    // Every wrong command line exits 4, puts its message at the start of standard error, and
    // prints nothing on standard output. With no arguments at all, the usage is the message.
    const std::vector<std::pair<QStringList, std::string>> wrong{
        {{}, "Usage: quarrymark-cli"},
        {{QStringLiteral("verify"), QStringLiteral("a.map")}, "quarrymark-cli: unknown command \"verify\""},
        {{QStringLiteral("check")},
         "quarrymark-cli check: missing argument\nUsage: quarrymark-cli check FILE.map"},
        {{QStringLiteral("info"), QStringLiteral("a.map"), QStringLiteral("b.map")},
         "quarrymark-cli info: too many arguments"},
        {{QStringLiteral("check"), QStringLiteral("--fast"), QStringLiteral("a.map")},
         "quarrymark-cli check: unknown option --fast"},
        {{QStringLiteral("check"), QStringLiteral("a.map"), QStringLiteral("--catalogue")},
         "quarrymark-cli: --catalogue needs a file name"},
    };
    for (const auto& [arguments, message] : wrong) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 4) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.rfind(message, 0), 0u) << arguments.join(' ').toStdString() << "\n" << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// The catalogue and the rules come from beside the program unless the options name others.
TEST_F(CliTest, CatalogueAndRulesFilesBesideTheProgramOrGiven) {
    Level level = CleanLevel();
    // With CleanLevel's imp, three things share 4,7. The run must still be clean with the built-in
    // rules.
    Add(level, Creature, "Imp", 4, 7);
    Add(level, Creature, "Imp", 4, 7);
    const QString file = QString::fromStdString(WriteLevel(QStringLiteral("level.map"), level));
    ASSERT_EQ(RunCli({QStringLiteral("check"), file}).exitCode, 0);

    // A catalogue that knows no claimed floor, and rules allowing two things per cell.
    const std::string catalogue =
        Write(QStringLiteral("small.dat"), "LET=Oc\nREF=Earth\nPIC=earth.png\n"
                                           "LET=?G\nREF=Dungeon Heart\nPIC=heart.png\n"
                                           "LET=?E\nREF=Portal\nPIC=portal.png\n");
    // This catalogue has no "?F", so the four "1F" cells are unknown. The rule "stack 2" makes
    // three things a warning, and the unknown rule "walls" is only a warning on standard error.
    const std::string rules =
        Write(QStringLiteral("rules.dat"), "block ?F floor\nblock Oc dig\nstack 2\nwalls 3\n");
    // Options may come before the command or after the file, and may take the form --rules=FILE.
    CliRun run =
        RunCli({QStringLiteral("--catalogue"), QString::fromStdString(catalogue), QStringLiteral("check"),
                file, QStringLiteral("--rules=") + QString::fromStdString(rules)});
    EXPECT_EQ(run.exitCode, 1);
    // The stacking warning comes before the catalogue warning, and the catalogue warning counts
    // the four "1F" cells from 3,6.
    EXPECT_EQ(run.out,
              file.toStdString() + ":4,7: warning: 3 things share this cell (the limit is 2)\n" +
                  file.toStdString() +
                  ":3,6: warning: Cell code \"1F\" is not in the catalogue (4 cells, this is the first)\n");
    EXPECT_EQ(run.err,
              rules + ": warning: line 4: unknown rule \"walls\" (block, default, crosses or stack)\n");

    const std::string nowhere = m_dir.filePath(QStringLiteral("nowhere.dat")).toStdString();
    run = RunCli(
        {QStringLiteral("check"), file, QStringLiteral("--catalogue"), QString::fromStdString(nowhere)});
    // A catalogue that cannot be read and a rules file that does not exist each stop the run with
    // exit 3, but with different messages.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, nowhere + ": error: cannot read the block catalogue\n");
    run = RunCli({QStringLiteral("check"), file, QStringLiteral("--rules"), QString::fromStdString(nowhere)});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, nowhere + ": error: the rules file does not exist\n");

    // A copy of the program in a folder of its own: no catalogue there, then one without rules beside it.
    QTemporaryDir programDir;
    // A copy of the program has no lookup.dat beside it. The message names the path it looked for
    // and points to --catalogue.
    const QString copy = QDir(programDir.path()).filePath(QStringLiteral("quarrymark-cli"));
    ASSERT_TRUE(QFile::copy(CliProgram, copy));
    run = RunCli({QStringLiteral("info"), file}, copy);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, QDir(programDir.path()).filePath(QStringLiteral("lookup.dat")).toStdString() +
                           ": error: cannot read the block catalogue (give another with --catalogue FILE)\n");
    // With lookup.dat beside the copy but no rules file, the built-in rules apply and the clean
    // level passes.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QM_SOURCE_DATA_DIR "/lookup.dat"),
                            QDir(programDir.path()).filePath(QStringLiteral("lookup.dat"))));
    run = RunCli({QStringLiteral("check"), file}, copy);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err << "the built-in rules apply";
    EXPECT_EQ(run.err, "");
}

// ---- render ----

// A catalogue of solid-colour pictures: earth and rock without owners, then lairs coloured per owner
// (player 1 red, player 2 blue), so every pixel of a rendered cell says which picture and mark drew it.
constexpr const char* RenderCatalogue = "LET=Oc\nREF=Earth\nPIC=earth.png\n"
                                        "LET=Oa\nREF=Rock\nPIC=rock.png\n"
                                        "LET=?L\nREF=Lair\nBASER1=255\nBASEG1=0\nBASEB1=0\n"
                                        "BASER2=0\nBASEG2=0\nBASEB2=255\nPIC=lair.png\n";
// These picture colours differ from each other and from the owner colours red and blue, so one
// pixel shows what drew it.
const QColor EarthColour(200, 120, 40), RockColour(60, 60, 70), LairColour(0, 160, 220);
// Grid lines appear as this colour showing between the cells.
const QColor GapColour(0x10, 0x10, 0x14); // the map view's background

class CliRenderTest : public CliTest {
  protected:
    // Writes the catalogue, a solid 20 by 20 picture for each entry, and a size-10 map. The map
    // has rock at 3,4, lairs of players 1 and 2 at 5,5 and 7,2, and an unknown code at 9,9; the
    // other cells are expected to draw as earth.
    void SetUp() override {
        m_catalogue = QString::fromStdString(Write(QStringLiteral("render.dat"), RenderCatalogue));
        QDir(m_dir.path()).mkdir(QStringLiteral("art"));
        m_art = m_dir.filePath(QStringLiteral("art"));
        const std::pair<const char*, QColor> pictures[] = {
            {"earth.png", EarthColour}, {"rock.png", RockColour}, {"lair.png", LairColour}};
        for (const auto& [name, colour] : pictures) {
            QImage picture(20, 20, QImage::Format_RGB32);
            picture.fill(colour);
            ASSERT_TRUE(picture.save(QDir(m_art).filePath(QString::fromLatin1(name))));
        }
        Level level;
        level.grid.MakeGrid(10);
        Paint(level, 3, 4, 3, 4, "Oa");
        Paint(level, 5, 5, 5, 5, "1L");
        Paint(level, 7, 2, 7, 2, "2L");
        Paint(level, 9, 9, 9, 9, "Oz"); // not in the catalogue: magenta, as the editor draws it
        m_map = QString::fromStdString(WriteLevel(QStringLiteral("render.map"), level));
    }

    // The caller's options come after the map, the output, and the art and catalogue options.
    CliRun Render(const QString& out, QStringList options) const {
        return RunCli(QStringList{QStringLiteral("render"), m_map, out, QStringLiteral("--art"), m_art,
                                  QStringLiteral("--catalogue"), m_catalogue} +
                      options);
    }

    QString m_catalogue, m_art, m_map;
};

TEST_F(CliRenderTest, ThingsDrawsTheThingsOnTheirCellsAsTheEditorDoes) {
    Level level;
    level.grid.MakeGrid(10);
    std::string owner = "P2";
    int onBlock = True16;
    ASSERT_TRUE(level.things.AddHero(level.grid, 2, 3, 4, false, onBlock, ThingOwnerFromSide(owner), "Imp",
                                     Creature));
    owner = "P1";
    onBlock = True16;
    ASSERT_TRUE(level.things.AddHero(level.grid, 6, 6, 1, true, onBlock, ThingOwnerFromSide(owner),
                                     "Wooden Door", Door));
    const QString map = QString::fromStdString(WriteLevel(QStringLiteral("things.map"), level));
    // Renders with the test's art and catalogue, expects success, and loads the written picture.
    const auto render = [&](const QString& out, QStringList options) {
        const CliRun run = RunCli(QStringList{QStringLiteral("render"), map, out, QStringLiteral("--art"),
                                              m_art, QStringLiteral("--catalogue"), m_catalogue} +
                                  options);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return QImage(out);
    };
    // At 32 pixels a cell: a frame in the owner's colour; at 8: a dot in it. Without --things: neither.
    for (const int n : {32, 8}) {
        ThingPainter painter;
        painter.setPitch(n, n);
        const QRect imp = painter.MarkRect(2 * n, 3 * n, 0), door = painter.MarkRect(6 * n, 6 * n, 0);
        const QPoint impAt = n >= ThingPainter::MinPicturePitch ? imp.topLeft() : imp.center();
        const QPoint doorAt = n >= ThingPainter::MinPicturePitch ? door.topLeft() : door.center();
        const QStringList cell{QStringLiteral("--cell"), QString::number(n)};
        const QImage with =
            render(m_dir.filePath(QStringLiteral("with.png")), cell + QStringList{"--things"});
        const QImage without = render(m_dir.filePath(QStringLiteral("without.png")), cell);
        EXPECT_EQ(with.pixelColor(impAt), ThingPainter::OwnerColour(PlayerId::Keeper2)) << n;
        EXPECT_EQ(with.pixelColor(doorAt), ThingPainter::OwnerColour(PlayerId::Keeper1)) << n;
        EXPECT_EQ(without.pixelColor(impAt), EarthColour) << n;
        // Cell 4,4 holds no thing, so its corner shows the earth picture even with --things.
        EXPECT_EQ(with.pixelColor(4 * n + 1, 4 * n + 1), EarthColour) << n << ": a cell without things";
    }
}

TEST_F(CliRenderTest, DrawsEveryCellWithItsPictureOwnerMarkAndGridLine) {
    struct Cell {
        int x, y;
        QColor picture;
        QColor owner; // invalid: no owner mark
    };
    // 10,10 is the last cell of the 11 by 11 map, which checks that the picture covers the whole
    // grid.
    const std::vector<Cell> cells{{0, 0, EarthColour, {}},
                                  {3, 4, RockColour, {}},
                                  {5, 5, LairColour, QColor(255, 0, 0)},
                                  {7, 2, LairColour, QColor(0, 0, 255)},
                                  {9, 9, QColor(255, 0, 255), {}},
                                  {10, 10, EarthColour, {}}};
    struct Case {
        const char* name;
        QStringList options;
        bool owners, grid;
    };
    const std::vector<Case> cases{
        {"plain", {}, false, false},
        {"owners", {QStringLiteral("--owners")}, true, false},
        {"grid", {QStringLiteral("--grid")}, false, true},
        {"both", {QStringLiteral("--grid"), QStringLiteral("--owners")}, true, true}};
    // At 16 pixels a cell, the picture is 176 by 176.
    const int n = 16;
    for (const Case& c : cases) {
        const QString out = m_dir.filePath(QStringLiteral("out.png"));
        const CliRun run = Render(out, c.options + QStringList{QStringLiteral("--cell"), QString::number(n)});
        ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.err;
        EXPECT_EQ(run.err, "") << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        const QImage picture(out);
        ASSERT_EQ(picture.size(), QSize(11 * n, 11 * n)) << c.name;
        for (const Cell& cell : cells) {
            const int left = cell.x * n, top = cell.y * n;
            const bool marked = c.owners && cell.owner.isValid();
            const auto at = [&](int dx, int dy) { return picture.pixelColor(left + dx, top + dy); };
            const std::string where =
                std::string(c.name) + " cell " + std::to_string(cell.x) + "," + std::to_string(cell.y);
            EXPECT_EQ(at(n / 2, n / 2), cell.picture) << where;
            // The top-left pixel shows the owner's frame only with --owners on an owned lair;
            // otherwise it shows the picture.
            EXPECT_EQ(at(0, 0), marked ? cell.owner : cell.picture) << where;
            // The last column: the grid gap, else the frame's right side, else the picture.
            EXPECT_EQ(at(n - 1, n / 2), c.grid ? GapColour : marked ? cell.owner : cell.picture) << where;
            EXPECT_EQ(at(n / 2, n - 1), c.grid ? GapColour : marked ? cell.owner : cell.picture) << where;
            if (c.grid) { // the frame moves in with the smaller tile
                EXPECT_EQ(at(n - 2, n / 2), marked ? cell.owner : cell.picture) << where;
            }
        }
    }

    // Below eight pixels a cell, grid lines would darken the whole picture: none are drawn.
    const QString small = m_dir.filePath(QStringLiteral("small.png"));
    // At 6 pixels the picture is 66 by 66. Pixel 23,27 is in rock's last column, where a grid line
    // would be, yet it is still rock.
    const CliRun run = Render(small, {QStringLiteral("--grid"), QStringLiteral("--cell=6")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage picture(small);
    ASSERT_EQ(picture.size(), QSize(66, 66));
    EXPECT_EQ(picture.pixelColor(3 * 6 + 5, 4 * 6 + 3), RockColour);
    EXPECT_EQ(picture.pixelColor(0 * 6 + 5, 0 * 6 + 5), EarthColour);

    // Without --cell: 32 pixels a cell.
    const CliRun plain = Render(small, {});
    // This reuses small.png, so the size check reads the newly written file.
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(QImage(small).size(), QSize(11 * 32, 11 * 32));
}

TEST_F(CliRenderTest, UnreadablePicturesArtAndOutputsAreTold) {
    // A picture that cannot be read: named on standard error, its cells a magenta and black checker.
    ASSERT_TRUE(QFile::remove(QDir(m_art).filePath(QStringLiteral("rock.png"))));
    const QString out = m_dir.filePath(QStringLiteral("out.png"));
    CliRun run = Render(out, {QStringLiteral("--cell"), QStringLiteral("16")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              QDir(m_art).filePath(QStringLiteral("rock.png")).toStdString() +
                  ": warning: the picture cannot be read; its cells are drawn as a magenta checker\n");
    const QImage picture(out);
    std::set<QRgb> colours;
    // Collects every pixel of the 16 by 16 rock cell at 3,4, which must hold only magenta and
    // black.
    for (int dy = 0; dy < 16; ++dy)
        for (int dx = 0; dx < 16; ++dx)
            colours.insert(picture.pixel(3 * 16 + dx, 4 * 16 + dy));
    EXPECT_EQ(colours, (std::set<QRgb>{qRgb(255, 0, 255), qRgb(0, 0, 0)}));

    const std::string outText = out.toStdString();
    const QString missingFolder = m_dir.filePath(QStringLiteral("nowhere"));
    struct Case {
        const char* name;
        QStringList arguments; // after "render"
        int exitCode;
        std::string error;
    };
    const std::string map = m_map.toStdString();
    const std::string nowhere = missingFolder.toStdString();
    const std::string missingMap = m_dir.filePath(QStringLiteral("missing.map")).toStdString();
    const std::string badMap = Write(QStringLiteral("bad.map"), "GUI_GENERATED_MAP\r\nSEND\r\nPLAYERS 7\r\n");
    // Exit 3 is for an unreadable map or art folder, 4 for a wrong command line, and 5 for an
    // output that cannot be written. The missing-folder case leaves its error empty because the
    // rock.png warning comes first; its message is checked below.
    const std::vector<Case> cases{
        {"missing map",
         {QString::fromStdString(missingMap), out},
         3,
         missingMap + ": error: the file does not exist\n"},
        {"not a readable map",
         {QString::fromStdString(badMap), out},
         3,
         badMap + ":3: error: the number of players must be 1 to 4, not 7\n"},
        {"no art folder",
         {m_map, out, QStringLiteral("--art"), missingFolder, QStringLiteral("--catalogue"), m_catalogue},
         3,
         nowhere + ": error: the folder of block pictures does not exist\n"},
        {"output folder missing",
         {m_map, missingFolder + QStringLiteral("/out.png"), QStringLiteral("--art"), m_art,
          QStringLiteral("--catalogue"), m_catalogue},
         5,
         ""},
        {"cell size zero",
         {m_map, out, QStringLiteral("--cell"), QStringLiteral("0")},
         4,
         "quarrymark-cli render: --cell needs a whole number of pixels from 1 to 128, not \"0\"\n"},
        {"cell size not a number",
         {m_map, out, QStringLiteral("--cell=big")},
         4,
         "quarrymark-cli render: --cell needs a whole number of pixels from 1 to 128, not \"big\"\n"},
        {"no output named", {m_map}, 4, "quarrymark-cli render: missing argument\n"},
        {"a flag with a value",
         {m_map, out, QStringLiteral("--grid=yes")},
         4,
         "quarrymark-cli render: --grid takes no value\n"},
    };
    for (const Case& c : cases) {
        run = RunCli(QStringList{QStringLiteral("render")} + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.err;
        // Only the start of standard error is compared, but every failure must write something
        // there.
        if (!c.error.empty()) {
            EXPECT_EQ(run.err.substr(0, c.error.size()), c.error) << c.name;
        }
        EXPECT_NE(run.err, "") << c.name;
        EXPECT_EQ(run.out, "") << c.name;
    }
    // The missing output folder names the file it could not write (after the warning about rock.png).
    run = Render(missingFolder + QStringLiteral("/out.png"), {});
    // The write error follows the rock.png warning line, so it is searched for after a newline.
    EXPECT_NE(run.err.find("\n" + nowhere + "/out.png: error: the picture cannot be written: "),
              std::string::npos)
        << run.err;

    // A picture wider than 16,384 pixels: a size-200 level at 82 pixels a cell is 16,482.
    Level large;
    // MakeGrid(200) gives 201 cells a side: 201 times 82 is 16482, while 81 gives 16281, within
    // the limit.
    large.grid.MakeGrid(200);
    const QString largeMap = QString::fromStdString(WriteLevel(QStringLiteral("large.map"), large));
    run = RunCli({QStringLiteral("render"), largeMap, out, QStringLiteral("--cell"), QStringLiteral("82"),
                  QStringLiteral("--art"), m_art, QStringLiteral("--catalogue"), m_catalogue});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.err, "quarrymark-cli render: at 82 pixels per cell the picture would be 16482 pixels wide, "
                       "more than 16384 (use --cell 81 or less)\n");
}

// ---- compile ----

const QString GoldenMap = QStringLiteral(QM_FIXTURE_DIR "/golden/Golden.map");
// Each compiled level is six files, named as the level's name followed by these suffixes.
const QStringList SixSuffixes{QStringLiteral(".Kwd"),         QStringLiteral("Map.Kld"),
                              QStringLiteral("Players.Kld"),  QStringLiteral("Things.Kld"),
                              QStringLiteral("Triggers.Kld"), QStringLiteral("Variables.Kld")};
// SOURCE_DATE_EPOCH fixes the date both programs use, so their files can be compared byte for
// byte.
const QString Epoch = QStringLiteral("SOURCE_DATE_EPOCH=1700000000");

// Returns empty bytes for a missing file, so a missing output fails the isEmpty check.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The same map, the same name and the same date give the same six files as the compile program
// writes, named after the level; DIR is made when it is missing.
TEST_F(CliTest, CompileWritesTheSixFilesTheCompileProgramWrites) {
    const QDir dir(m_dir.path());
    ASSERT_TRUE(QFile::copy(GoldenMap, dir.filePath(QStringLiteral("Golden.map"))));
    // The reference compile program runs in the temporary folder, and its files are expected there
    // under the name "Send".
    const CliRun program =
        RunCli({QStringLiteral("Golden.map"), QStringLiteral("--name"), QStringLiteral("Golden")},
               QStringLiteral(QM_BIN_DIR "/compile"), {Epoch}, dir.path());
    ASSERT_EQ(program.exitCode, 0) << program.err;

    // "levels/new" does not exist yet; compile must create it.
    const QString out = dir.filePath(QStringLiteral("levels/new"));
    CliRun run = RunCli({QStringLiteral("compile"), dir.filePath(QStringLiteral("Golden.map")), out},
                        CliProgram, {Epoch});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    for (const QString& suffix : SixSuffixes) {
        const QByteArray written = Bytes(QDir(out).filePath(QStringLiteral("Golden") + suffix));
        EXPECT_FALSE(written.isEmpty()) << suffix.toStdString();
        EXPECT_EQ(written, Bytes(dir.filePath(QStringLiteral("Send") + suffix))) << suffix.toStdString();
    }
    // Exactly six files, nothing more.
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 6);

    // Another name names the files and the level's path list; a title changes only the title.
    run = RunCli({QStringLiteral("compile"), dir.filePath(QStringLiteral("Golden.map")), out,
                  QStringLiteral("--name"), QStringLiteral("Caverns"), QStringLiteral("--title=The Caverns")},
                 CliProgram, {Epoch});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const QString& suffix : SixSuffixes)
        EXPECT_TRUE(QFile::exists(QDir(out).filePath(QStringLiteral("Caverns") + suffix)))
            << suffix.toStdString();
    // The .Kwd file differs for another name and title, while the map file is the same byte for
    // byte.
    EXPECT_NE(Bytes(QDir(out).filePath(QStringLiteral("Caverns.Kwd"))),
              Bytes(QDir(out).filePath(QStringLiteral("Golden.Kwd"))));
    EXPECT_EQ(Bytes(QDir(out).filePath(QStringLiteral("CavernsMap.Kld"))),
              Bytes(QDir(out).filePath(QStringLiteral("GoldenMap.Kld"))));
}

// Exit statuses as the compile program's: 1 command line, 2 unreadable (missing or refused by the reader),
// 3 not compilable, 4 unwritable;
// nothing is left in DIR by a failure.
TEST_F(CliTest, CompileFailuresExitAsTheCompileProgramDoes) {
    const QDir dir(m_dir.path());
    const QString out = dir.filePath(QStringLiteral("out"));
    Level strange = CleanLevel();
    // The writer keeps an unknown creature name, but the compiler refuses it, which gives exit 3.
    Add(strange, Creature, "Nobody Known", 4, 7);
    const std::string refused = WriteLevel(QStringLiteral("strange.map"), strange);
    const std::string notAMap = Write(QStringLiteral("notamap.map"), "PK\x03\x04 something else\r\n");
    const std::string missing = dir.filePath(QStringLiteral("missing.map")).toStdString();
    const std::string aFile = Write(QStringLiteral("afile"), "in the way");
    const std::string good = WriteLevel(QStringLiteral("good.map"), CleanLevel());
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };

    struct Case {
        const char* name;
        QStringList arguments; // after "compile"
        int exitCode;
        std::string error; // the start of standard error
    };
    // Exit 1 is for the command line, 2 for an unreadable map, 3 for a map that cannot be
    // compiled, and 4 for an unwritable DIR. Each expected error is the start of standard error.
    const std::vector<Case> cases{
        {"missing map", {q(missing), out}, 2, missing + ": error: the file does not exist\n"},
        {"not a text map",
         {q(notAMap), out},
         2,
         notAMap + ":1: error: This file was not created by this editor and as such cannot be read\n"},
        {"a creature the compiler does not know", {q(refused), out}, 3, refused + ":"},
        {"DIR is a file", {q(good), q(aFile)}, 4, aFile + ": error: this is not a folder\n"},
        {"a name with a slash",
         {q(good), out, QStringLiteral("--name"), QStringLiteral("../up")},
         1,
         "quarrymark-cli compile: the level's name \"../up\" must not be empty or hold \\, / or :"},
        {"no DIR", {q(good)}, 1, "quarrymark-cli compile: missing argument\n"},
        {"an unknown option",
         {q(good), out, QStringLiteral("--data"), QStringLiteral("x")},
         1,
         "quarrymark-cli compile: unknown option --data\n"},
        {"a shared option without its value",
         {q(good), out, QStringLiteral("--rules")},
         1,
         "quarrymark-cli: --rules needs a file name\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(QStringList{QStringLiteral("compile")} + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.err;
        EXPECT_EQ(run.err.substr(0, c.error.size()), c.error) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        // entryList gives an empty list for a folder that does not exist, so this passes whether
        // out was never made or was left empty.
        EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty()) << c.name;
    }
    // The compiler's reason keeps the map's line: the thing's line of the file.
    const CliRun run = RunCli({QStringLiteral("compile"), q(refused), out});
    // The compiler's reason names the creature and is placed at the map file, with its line.
    EXPECT_NE(run.err.find("Nobody Known"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(refused + ":"), std::string::npos) << run.err;
}

TEST_F(CliTest, RenderAndCompileHaveTheirOwnHelp) {
    const CliRun help = RunCli({QStringLiteral("--help")});
    EXPECT_NE(
        help.out.find("\n  render FILE.map OUT.png [--cell N] [--owners] [--grid] [--things] [--art DIR]\n"),
        std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("\n  compile FILE.map DIR [--name NAME] [--title TEXT] [--game DIR]\n"),
              std::string::npos)
        << help.out;
    // Each command's help starts with its usage line and a blank line, and contains the start of
    // its exit status text.
    const std::vector<std::tuple<const char*, std::string, std::string>> commands{
        {"render", "FILE.map OUT.png [--cell N] [--owners] [--grid] [--things] [--art DIR]",
         "Exit status: 0 written, 3 "},
        {"compile", "FILE.map DIR [--name NAME] [--title TEXT] [--game DIR]",
         "Exit status, as the compile program's: 0 written, 1 "},
        {"import", "LEVEL.kwd OUT.map [--game DIR]", "Exit status: 0 written, 1 written with what "}};
    for (const auto& [command, usage, exits] : commands) {
        const CliRun run = RunCli({QString::fromLatin1(command), QStringLiteral("--help")});
        EXPECT_EQ(run.exitCode, 0) << command;
        EXPECT_EQ(run.out.rfind(std::string("Usage: quarrymark-cli ") + command + " " + usage + "\n\n", 0),
                  0u)
            << run.out;
        EXPECT_NE(run.out.find(exits), std::string::npos) << run.out;
    }
}

// ---- import ----

// The golden level's six files, as the compiler wrote them, open as the golden text map byte for byte,
// with the .kld files found in any letter case; the level's folder is left as it was.
TEST_F(CliTest, ImportReadsTheGameFilesBackIntoTheTextMap) {
    const QDir dir(m_dir.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("maps")));
    const QDir maps(dir.filePath(QStringLiteral("maps")));
    // The map file is copied under an all-lower-case name, so import must find .kld files in any
    // letter case.
    for (const QString& suffix : SixSuffixes) {
        const QString name = suffix == QStringLiteral("Map.Kld") ? QStringLiteral("sendmap.kld")
                                                                 : QStringLiteral("Send") + suffix;
        ASSERT_TRUE(QFile::copy(QStringLiteral(QM_FIXTURE_DIR "/golden/Send") + suffix, maps.filePath(name)));
    }
    const QString out = dir.filePath(QStringLiteral("Opened.map"));
    const CliRun run = RunCli({QStringLiteral("import"), maps.filePath(QStringLiteral("Send.Kwd")), out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // The level opened from the six files must equal the golden text map byte for byte.
    EXPECT_EQ(Bytes(out), Bytes(GoldenMap));
    // Importing adds nothing to the level's folder.
    EXPECT_EQ(maps.entryList(QDir::Files).size(), 6);
}

// A missing or damaged file is named and nothing is written (3); an OUT that cannot be written is 5; a
// wrong command line 4.
TEST_F(CliTest, ImportFailuresNameTheFileAndWriteNothing) {
    const QDir dir(m_dir.path());
    for (const QString& suffix : SixSuffixes)
        ASSERT_TRUE(QFile::copy(QStringLiteral(QM_FIXTURE_DIR "/golden/Send") + suffix,
                                dir.filePath(QStringLiteral("Send") + suffix)));
    QFile things(dir.filePath(QStringLiteral("SendThings.Kld")));
    // Truncating the things file to 30 bytes damages it.
    ASSERT_TRUE(things.resize(30));
    const QString kwd = dir.filePath(QStringLiteral("Send.Kwd"));
    const QString out = dir.filePath(QStringLiteral("Opened.map"));
    struct Case {
        const char* name;
        QStringList arguments; // after "import"
        int exit;
        std::string error; // in standard error
    };
    // With the damaged file present, the read error comes first, even when OUT's folder is
    // missing. Only the missing OUT is a command-line error, exit 4.
    const std::vector<Case> cases{
        {"a damaged .kld", {kwd, out}, 3, "SendThings.Kld: cannot be read"},
        {"no .kwd", {dir.filePath(QStringLiteral("None.Kwd")), out}, 3, "None.Kwd: error: is missing"},
        {"OUT in no folder",
         {kwd, dir.filePath(QStringLiteral("no/such/Opened.map"))},
         3,
         "SendThings.Kld: cannot be read"},
        {"no OUT", {kwd}, 4, "quarrymark-cli import: missing argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = RunCli(QStringList{QStringLiteral("import")} + c.arguments);
        EXPECT_EQ(run.exitCode, c.exit);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        // No failure may leave the output file behind.
        EXPECT_FALSE(QFile::exists(out));
    }
    // With every file whole, an OUT that cannot be written is 5 and leaves nothing behind.
    ASSERT_TRUE(QFile::remove(things.fileName()));
    // The things file is whole again, so the only fault left is the unwritable OUT.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QM_FIXTURE_DIR "/golden/SendThings.Kld"), things.fileName()));
    const CliRun run =
        RunCli({QStringLiteral("import"), kwd, dir.filePath(QStringLiteral("no/such/Opened.map"))});
    EXPECT_EQ(run.exitCode, 5) << run.err;
    EXPECT_NE(run.err.find("Opened.map: error: cannot be written"), std::string::npos) << run.err;
    // Import does not create OUT's missing folders.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("no"))).exists(), false);
    // A game folder whose catalogues cannot all be read gives no ids: refused (3), nothing written.
    const CliRun noCatalogues =
        RunCli({QStringLiteral("import"), kwd, out, QStringLiteral("--game"), dir.path()});
    // --game points at the temporary folder, which has no game catalogues. Import is refused with
    // 3 and writes nothing.
    EXPECT_EQ(noCatalogues.exitCode, 3);
    EXPECT_NE(noCatalogues.err.find("the game's Terrain.kwd is missing, so its ids cannot be looked up"),
              std::string::npos)
        << noCatalogues.err;
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
