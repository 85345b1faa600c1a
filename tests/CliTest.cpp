// The command line program, run as a user runs it: the built executable beside the staged data.
#include "files/TextMap.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace qm;

namespace {

const QString CliProgram = QStringLiteral(QM_BIN_DIR "/quarrymark-cli");

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

CliRun RunCli(const QStringList& arguments, const QString& program = CliProgram) {
    QProcess process;
    process.start(program, arguments);
    CliRun run;
    if (!process.waitForFinished(20000)) {
        ADD_FAILURE() << "quarrymark-cli did not finish: " << arguments.join(' ').toStdString();
        process.kill();
        process.waitForFinished();
        return run;
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << arguments.join(' ').toStdString();
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

void Paint(Level& level, int x0, int y0, int x1, int y1, const std::string& code) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            level.grid.SetCode(level.grid.IndexOf(x, y), code);
}

void Add(Level& level, std::uint8_t type, const std::string& name, int x, int y, std::string owner = "P1") {
    int onBlock = True16;
    ASSERT_TRUE(level.things.AddHero(level.grid, x, y, 2, true, onBlock, owner, name, type));
}

// A playable level of size 10: player 1's heart at (1..5, 1..5), a claimed corridor down from (3,6) and
// along row 7 to an unclaimed portal at (6..8, 6..8), a door at (3,6) between earth, an imp at (4,7).
Level CleanLevel() {
    Level level;
    level.grid.MakeGrid(10);
    level.settings.PlayerCount = 1;
    Paint(level, 1, 1, 5, 5, "1G");
    level.hearts.HeartCentre[0] = "3 3";
    Paint(level, 3, 6, 3, 7, "1F");
    Paint(level, 4, 7, 5, 7, "1F");
    Paint(level, 6, 6, 8, 8, "NE");
    Add(level, Door, "Wooden Door", 3, 6);
    Add(level, Creature, "Imp", 4, 7);
    return level;
}

class CliTest : public testing::Test {
  protected:
    // Writes a file into the test's folder and returns its path.
    std::string Write(const QString& name, const std::string& content) const {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        return path.toStdString();
    }
    std::string WriteLevel(const QString& name, const Level& level) const {
        return Write(name, WriteTextMapText(level));
    }

    QTemporaryDir m_dir;
};

TEST_F(CliTest, CheckPrintsProblemsAndExitsByTheWorstSeverity) {
    struct Case {
        const char* name;
        std::function<void(Level&)> change;
        int exitCode;
        std::vector<std::string> lines; // after "FILE"
    };
    const std::vector<Case> cases{
        {"clean", [](Level&) {}, 0, {}},
        {"warnings only",
         [](Level& l) {
             Paint(l, 0, 10, 1, 10, "Ox");
             Add(l, Trap, "Gas", 9, 1, "P2");
         },
         1,
         {":9,1: warning: Gas (Player2) is inside Earth",
          ":0,10: warning: Cell code \"Ox\" is not in the catalogue (2 cells, this is the first)"}},
        {"an error and warnings",
         [](Level& l) {
             l.settings.PlayerCount = 2;
             Paint(l, 5, 7, 5, 7, "Ow");
         },
         2,
         {":3: error: Player 2's Dungeon Heart has not been built",
          ":3,3: warning: Player 1's Dungeon Heart has no walkable path to a portal"}},
        {"a recorded heart whose cells are gone",
         [](Level& l) {
             l.settings.PlayerCount = 2;
             l.hearts.HeartCentre[1] = "8 2";
         },
         1,
         {":3: warning: The level is set for 2 players, but only 1 Dungeon Heart is on the map"}},
    };
    for (const Case& c : cases) {
        Level level = CleanLevel();
        c.change(level);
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
        for (const char* command : {"check", "info"}) {
            const CliRun run = RunCli({QString::fromLatin1(command), QString::fromStdString(file)});
            EXPECT_EQ(run.exitCode, 3) << name << " " << command;
            EXPECT_EQ(run.err, file + message + "\n") << name << " " << command;
            EXPECT_EQ(run.out, "") << name << " " << command;
        }
    }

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
    Paint(level, 9, 0, 10, 0, "2F"); // claimed floor of two owners counts as one block
    Paint(level, 10, 10, 10, 10, "Ox");
    Paint(level, 9, 10, 9, 10, "Oy");
    Paint(level, 8, 10, 8, 10, "Ox");
    Add(level, Trap, "Gas", 3, 7);
    Add(level, MagicItem, "Reveal Map", 3, 7, "");
    Add(level, MagicItem, "Heal All", 5, 7, "");
    Add(level, Creature, "Troll", 4, 7, "PH");
    const std::string file = WriteLevel(QStringLiteral("info.map"), level);
    const CliRun run = RunCli({QStringLiteral("info"), QString::fromStdString(file)});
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
    Add(level, Creature, "Imp", 4, 7);
    Add(level, Creature, "Imp", 4, 7);
    const QString file = QString::fromStdString(WriteLevel(QStringLiteral("level.map"), level));
    ASSERT_EQ(RunCli({QStringLiteral("check"), file}).exitCode, 0);

    // A catalogue that knows no claimed floor, and rules allowing two things per cell.
    const std::string catalogue =
        Write(QStringLiteral("small.dat"), "LET=Oc\nREF=Earth\nPIC=earth.png\n"
                                           "LET=?G\nREF=Dungeon Heart\nPIC=heart.png\n"
                                           "LET=?E\nREF=Portal\nPIC=portal.png\n");
    const std::string rules =
        Write(QStringLiteral("rules.dat"), "block ?F floor\nblock Oc dig\nstack 2\nwalls 3\n");
    CliRun run =
        RunCli({QStringLiteral("--catalogue"), QString::fromStdString(catalogue), QStringLiteral("check"),
                file, QStringLiteral("--rules=") + QString::fromStdString(rules)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              file.toStdString() + ":4,7: warning: 3 things share this cell (the limit is 2)\n" +
                  file.toStdString() +
                  ":3,6: warning: Cell code \"1F\" is not in the catalogue (4 cells, this is the first)\n");
    EXPECT_EQ(run.err,
              rules + ": warning: line 4: unknown rule \"walls\" (block, default, crosses or stack)\n");

    const std::string nowhere = m_dir.filePath(QStringLiteral("nowhere.dat")).toStdString();
    run = RunCli(
        {QStringLiteral("check"), file, QStringLiteral("--catalogue"), QString::fromStdString(nowhere)});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, nowhere + ": error: cannot read the block catalogue\n");
    run = RunCli({QStringLiteral("check"), file, QStringLiteral("--rules"), QString::fromStdString(nowhere)});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, nowhere + ": error: the rules file does not exist\n");

    // A copy of the program in a folder of its own: no catalogue there, then one without rules beside it.
    QTemporaryDir programDir;
    const QString copy = QDir(programDir.path()).filePath(QStringLiteral("quarrymark-cli"));
    ASSERT_TRUE(QFile::copy(CliProgram, copy));
    run = RunCli({QStringLiteral("info"), file}, copy);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, QDir(programDir.path()).filePath(QStringLiteral("lookup.dat")).toStdString() +
                           ": error: cannot read the block catalogue (give another with --catalogue FILE)\n");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QM_SOURCE_DATA_DIR "/lookup.dat"),
                            QDir(programDir.path()).filePath(QStringLiteral("lookup.dat"))));
    run = RunCli({QStringLiteral("check"), file}, copy);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err << "the built-in rules apply";
    EXPECT_EQ(run.err, "");
}

} // namespace
