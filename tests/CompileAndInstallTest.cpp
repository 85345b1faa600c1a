/*
 * Tests MapInstaller::CompileAndInstall end to end, against a RecordingPlatform, a stub host and a
 * temporary game folder. Each test starts from the same setup: two logo bitmaps and a saved map in
 * the test folder, the game's Data/editor/maps/Thumbnails tree with its catalogues, and a fake
 * compiler program. Tests then change the compiler, its extra arguments, a scripted process
 * outcome, the host's game path or the folders, call install(), and check what reached the game's
 * maps folder, the working folder, the platform's messages and the host's echoes. The fake
 * compiler's outputs state their own name and the byte count of the map it read, so a test can
 * tell which input produced each file.
 */
#include "files/LevelFilesHost.h"
#include "files/MapInstaller.h"
#include "support/GameCatalogues.h"
#include "support/LevelOutputs.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qm;

namespace {

// Stub host. It keeps every status passed to Echo, answers FindGamePath with gamePath and counts
// those calls. RunLevelCheck always passes, and the launcher and load hooks do nothing.
struct InstallHost : LevelFilesHost {
    QStringList echoes;
    std::optional<QString> gamePath;
    // Lets a test prove whether the installer looked for the game at all, and how often.
    int findCalls = 0;
    void Echo(const QString& status) override { echoes << status; }
    bool RunLevelCheck(QString&) override { return true; }
    void AfterLevelLoaded() override {}
    void SetLauncherSize(int) override {}
    std::optional<QString> FindGamePath() override {
        ++findCalls;
        return gamePath;
    }
};

// The result of open is not checked, so a missing file reads as an empty array and the comparison
// fails instead of the test stopping.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The six per-map files installed under the raw name "Castle". They are paired by index with
// MapInstaller::OutputFiles(), so this order must follow that list: CastleThings.Kld holds the
// fake compiler's SendThings.Kld.
const QStringList InstalledMaps{"Castle.Kwd",       "CastleMap.Kld",      "CastlePlayers.Kld",
                                "CastleThings.Kld", "CastleTriggers.Kld", "CastleVariables.Kld"};

class CompileAndInstallTest : public ::testing::Test {
  protected:
    // Runs before each test on fresh members, so no file from one test reaches another.
    void SetUp() override {
        folder.write("art/Logo96.Bmp", "logo 96");
        folder.write("art/Logo144.Bmp", "logo 144");
        folder.write("user/Castle.map", "the saved map");
        // The Thumbnails folder must exist: without it the installer keeps retrying and finally
        // reports a compile error.
        QDir(game.path()).mkpath("Data/editor/maps/Thumbnails");
        // The game's catalogues, from which the compiler takes every id.
        ASSERT_TRUE(test::WriteGameCatalogues(QDir(game.path()).filePath("Data/editor")));
        // Without this, FindGamePath returns nothing and the install stops at "Saved, but not
        // installed".
        host.gamePath = game.path();
        // Every test uses the fake compiler unless it sets another program. It is built next to
        // the tests in QM_BIN_DIR.
        installer.setCompilerProgram(QStringLiteral(QM_BIN_DIR "/fake_compiler"));
    }
    QString user() const { return folder.file("user"); }
    // The compiler's working folder, inside the user's map folder, where the saved map is copied
    // as Send.map and the outputs appear.
    QString work() const { return folder.file("user/compile"); }
    // With no name this gives the maps folder itself, which the failure tests list to prove that
    // nothing was installed.
    QString maps(const QString& name = {}) const {
        return QDir(game.path()).filePath("Data/editor/maps/" + name);
    }
    // Defaults to installing user/Castle.map under the raw name "Castle". The order of the
    // arguments is folder, file name, raw name.
    bool install(const QString& raw = "Castle", const QString& file = "Castle.map") {
        return installer.CompileAndInstall(user(), file, raw);
    }

    // Members are built in declaration order, so folder exists before platform takes its path, and
    // platform and host exist before installer keeps references to them.
    test::TestFolder folder{false};
    QTemporaryDir game;
    // The test folder doubles as the platform's program folder, which is where the default
    // compiler is looked for.
    RecordingPlatform platform{folder.path()};
    InstallHost host;
    MapInstaller installer{platform, host};
};

} // namespace

// The eight files are the six map files plus the 96 and 144 thumbnails. The compiler runs once,
// waited on, from the working folder.
TEST_F(CompileAndInstallTest, InstallsTheEightFilesUnderTheRawName) {
    ASSERT_TRUE(install());
    EXPECT_TRUE(platform.messages.empty()) << platform.messageTexts().join(" | ").toStdString();
    // Whatever the saved map's name, its working copy is always Send.map.
    EXPECT_EQ(ReadAll(folder.file("user/compile/Send.map")), "the saved map");
    ASSERT_EQ(platform.programs.size(), 1u);
    // The name the files are installed under, the level's name in the game, and the game folder.
    EXPECT_EQ(platform.programs[0].arguments,
              (QStringList{"Send.map", "--name", "Castle", "--title", "Castle", "--game",
                           QDir::toNativeSeparators(game.path())}));
    EXPECT_EQ(QDir(platform.programs[0].folder), QDir(work()));
    EXPECT_TRUE(platform.programs[0].waited);
    const QStringList outputs = MapInstaller::OutputFiles();
    // Each installed file carries the fake compiler's output name and 13, the length of "the saved
    // map", so it came from this save.
    for (int i = 0; i < InstalledMaps.size(); ++i)
        EXPECT_EQ(ReadAll(maps(InstalledMaps[i])), "fake " + outputs[i].toLatin1() + " of 13 bytes\n")
            << InstalledMaps[i].toStdString();
    EXPECT_EQ(ReadAll(maps("Thumbnails/Castle96.Bmp")), "logo 96");
    EXPECT_EQ(ReadAll(maps("Thumbnails/Castle144.Bmp")), "logo 144");
    // One attempt is made when the first one succeeds. The game path found through the host is
    // kept for later use.
    EXPECT_EQ(installer.attemptsMade(), 1);
    EXPECT_EQ(installer.GamePath(), game.path());
}

// A raw name is used as given, extension and all: "Castle.map" becomes Castle.map.Kwd and
// Castle.mapVariables.Kld.
TEST_F(CompileAndInstallTest, NameWithExtensionNamesTheInstalledFiles) {
    ASSERT_TRUE(install("Castle.map", "Castle.map"));
    EXPECT_TRUE(QFileInfo::exists(maps("Castle.map.Kwd")));
    EXPECT_TRUE(QFileInfo::exists(maps("Castle.mapVariables.Kld")));
    EXPECT_TRUE(QFileInfo::exists(maps("Thumbnails/Castle.map144.Bmp")));
}

// A second save must overwrite every installed file and thumbnail rather than leave the first
// run's copies.
TEST_F(CompileAndInstallTest, SecondInstallReplacesEveryFile) {
    ASSERT_TRUE(install());
    folder.write("user/Castle.map", "a longer saved map");
    folder.write("art/Logo96.Bmp", "new 96");
    folder.write("art/Logo144.Bmp", "new 144");
    ASSERT_TRUE(install());
    // 18 is the length of "a longer saved map", so this output came from the second save.
    EXPECT_EQ(ReadAll(maps("CastleThings.Kld")), "fake SendThings.Kld of 18 bytes\n");
    EXPECT_EQ(ReadAll(maps("Thumbnails/Castle96.Bmp")), "new 96");
    EXPECT_EQ(ReadAll(maps("Thumbnails/Castle144.Bmp")), "new 144");
}

// The game tree and the art folder are recreated under other letter cases, and the installer must
// write into the folders that exist rather than create Data/editor/maps.
TEST_F(CompileAndInstallTest, GameFoldersAreFoundWithoutRegardToCase) {
    QDir(game.path()).removeRecursively();
    QDir().mkpath(game.path() + "/data/EDITOR/Maps/thumbnails");
    QDir().rename(folder.file("art"), folder.file("ART"));
    ASSERT_TRUE(install());
    EXPECT_TRUE(QFileInfo::exists(game.path() + "/data/EDITOR/Maps/CastleMap.Kld"));
    EXPECT_TRUE(QFileInfo::exists(game.path() + "/data/EDITOR/Maps/thumbnails/Castle96.Bmp"));
}

// The map files are installed before the thumbnails fail, and then only one message is shown after
// MaxAttempts tries.
TEST_F(CompileAndInstallTest, MissingThumbnailsFolderFailsAfterTenAttempts) {
    QDir(maps("Thumbnails")).removeRecursively();
    EXPECT_FALSE(install());
    EXPECT_EQ(installer.attemptsMade(), MapInstaller::MaxAttempts);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "There was an error compiling the map");
    EXPECT_EQ(platform.messages[0].title, "Save map");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Exclamation);
    for (const QString& name : InstalledMaps)
        EXPECT_TRUE(QFileInfo::exists(maps(name))) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(maps("Thumbnails/Castle96.Bmp")));
}

// Outputs left by an earlier run are in place before a run whose compiler is given "silent". They
// must be neither installed nor left behind.
TEST_F(CompileAndInstallTest, StaleOutputsAreNeverInstalled) {
    for (const QString& output : MapInstaller::OutputFiles())
        folder.write("user/compile/" + output, "stale from an earlier run");
    // The extra argument is passed to the fake compiler together with the usual ones.
    installer.setCompilerProgram(QStringLiteral(QM_BIN_DIR "/fake_compiler"), {"silent"});
    EXPECT_FALSE(install());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "There was an error compiling the map");
    // Nothing, not even one file, reaches the maps folder.
    EXPECT_EQ(QDir(maps()).entryList(QDir::Files), QStringList{});
    for (const QString& output : MapInstaller::OutputFiles())
        EXPECT_FALSE(QFileInfo::exists(folder.file("user/compile/" + output))) << output.toStdString();
}

// Each failure of the compiler gives one message, installs nothing, removes old outputs and never
// starts installing.
TEST_F(CompileAndInstallTest, CompilerProblemsAreReportedAndNothingIsInstalled) {
    struct Case {
        const char* name;
        QString program;
        QStringList extra;
        // When true, the platform returns outcome instead of running the program.
        bool scripted;
        // The fields are the outcome kind, the exit code, the error text shown after "could not be
        // started:", and the compiler's output.
        ProcessOutcome outcome;
        QString message;
    };
    const std::vector<Case> cases{
        {"missing", folder.file("no_such_compiler"), {}, false, {}, "The map compiler could not be found"},
        {"fails", QM_BIN_DIR "/fake_compiler", {"fail"}, false, {}, "The map compiler failed (exit code 3)"},
        {"not started",
         QM_BIN_DIR "/fake_compiler",
         {},
         true,
         {ProcessOutcome::NotStarted, -1, "no rights", {}},
         "The map compiler could not be started: no rights"},
        {"times out",
         QM_BIN_DIR "/fake_compiler",
         {},
         true,
         {ProcessOutcome::TimedOut, -1, {}, {}},
         "The map compiler did not finish within 30 seconds"},
        {"crashes",
         QM_BIN_DIR "/fake_compiler",
         {},
         true,
         {ProcessOutcome::Crashed, -1, {}, {}},
         "The map compiler stopped unexpectedly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for each case, so each case must remove it itself.
        folder.write("user/compile/Send.Kwd", "stale");
        // Messages build up across cases, so the count checked below is per case.
        platform.messages.clear();
        // The first two cases run real programs: a path that does not exist, and the fake compiler
        // told to fail with exit code 3.
        platform.runProcessesForReal = !c.scripted;
        platform.scriptedOutcome = c.outcome;
        installer.setCompilerProgram(c.program, c.extra);
        EXPECT_FALSE(install());
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(platform.messages[0].text.startsWith(c.message))
            << platform.messages[0].text.toStdString();
        EXPECT_TRUE(platform.messages[0].text.contains("so the map was not installed in the game."));
        EXPECT_EQ(platform.messages[0].title, "Save map");
        EXPECT_EQ(platform.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(QDir(maps()).entryList(QDir::Files), QStringList{});
        EXPECT_FALSE(QFileInfo::exists(folder.file("user/compile/Send.Kwd")));
        // A failed compile never reaches the install attempts.
        EXPECT_EQ(installer.attemptsMade(), 0);
    }
}

// The real program is told to hang, and only the timeout set here ends the wait.
TEST_F(CompileAndInstallTest, AHangingCompilerIsStoppedAtTheTimeLimit) {
    EXPECT_EQ(installer.compilerTimeout(), MapInstaller::CompilerTimeoutMs);
    EXPECT_EQ(MapInstaller::CompilerTimeoutMs, 30000);
    folder.write("user/compile/Send.Kwd", "stale");
    installer.setCompilerProgram(QStringLiteral(QM_BIN_DIR "/fake_compiler"), {"hang"}); // sleeps a minute
    // 500 ms is shown in the message as "0.5 seconds".
    installer.setCompilerTimeout(500);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(install());
    // Stopped at the limit given: the 30 s default (or no limit) would take far longer than this.
    EXPECT_LT(clock.elapsed(), 15000);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(
        platform.messages[0].text,
        "The map compiler did not finish within 0.5 seconds, so the map was not installed in the game.");
    EXPECT_EQ(platform.messages[0].title, "Save map");
    EXPECT_EQ(installer.attemptsMade(), 0);
    EXPECT_EQ(QDir(maps()).entryList(QDir::Files), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(folder.file("user/compile/Send.Kwd")));
}

// With no game folder the map stays saved and nothing is compiled or reported in a box. The status
// line alone tells the user.
TEST_F(CompileAndInstallTest, NoGameFolderMeansSavedButNotInstalled) {
    host.gamePath.reset();
    EXPECT_FALSE(install());
    // Asked once, with no retry.
    EXPECT_EQ(host.findCalls, 1);
    EXPECT_TRUE(platform.programs.empty());
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_FALSE(host.echoes.isEmpty());
    EXPECT_TRUE(host.echoes.last().startsWith("Saved, but not installed"))
        << host.echoes.last().toStdString();
}

// Copying the saved map is the first step: it fails before the game is looked for or the compiler
// is started.
TEST_F(CompileAndInstallTest, MissingSavedMapCannotBeHandedToTheCompiler) {
    EXPECT_FALSE(install("Lost", "Lost.map"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith("The map could not be copied to the compiler's working "
                                                     "folder"));
    EXPECT_EQ(platform.messages[0].title, "Save map");
    EXPECT_EQ(host.findCalls, 0);
    EXPECT_TRUE(platform.programs.empty());
}

// When the compiler fails, its own output is added after the fixed sentence and "The compiler
// said:".
TEST_F(CompileAndInstallTest, TheCompilersOwnWordsAreShownWhenItFails) {
    installer.setCompilerProgram(QStringLiteral(QM_BIN_DIR "/fake_compiler"), {"fail"});
    EXPECT_FALSE(install());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "The map compiler failed (exit code 3), so the map was not installed in "
              "the game.\n\nThe compiler said:\ncompile: send.map: line 7: the fake "
              "compiler was told to fail");

    // A flood of words is cut to a screenful.
    platform.messages.clear();
    platform.runProcessesForReal = false;
    // A scripted finish with exit code 3 and 5000 characters of output, more than the message may
    // hold.
    platform.scriptedOutcome = {ProcessOutcome::Finished, 3, {}, QString(5000, 'w')};
    EXPECT_FALSE(install());
    ASSERT_EQ(platform.messages.size(), 1u);
    // The output is cut to MaxCompilerMessage characters and then marked with "\n...".
    EXPECT_TRUE(platform.messages[0].text.endsWith(QString(MapInstaller::MaxCompilerMessage, 'w') + "\n..."));
}

// Uses the real compile program on the golden map. The title argument ("The Old Keep") is kept
// apart from the raw name used in paths.
TEST_F(CompileAndInstallTest, OurOwnCompilerWritesTheGamesFilesForTheInstalledName) {
    QFile::copy(QStringLiteral(QM_FIXTURE_DIR "/golden/Golden.map"), folder.file("user/Keep.map"));
    installer.setCompilerProgram(QStringLiteral(QM_BIN_DIR "/compile"));
    ASSERT_TRUE(installer.CompileAndInstall(user(), "Keep.map", "Keep", "The Old Keep"))
        << platform.messageTexts().join(" | ").toStdString();
    const test::LevelOutputs installed = test::ReadLevelOutputs(maps(), test::InstalledNames("Keep"));
    ASSERT_TRUE(installed.error.isEmpty()) << installed.error.toStdString();
    const compiler::Section& level = installed.section(0);
    EXPECT_EQ(level.records[0].text("title"), "The Old Keep");
    // The level block's paths name the raw name's files in the game's form: backslashes and a
    // lower-case .kld.
    EXPECT_EQ(level.records[11].text("path"), "Data\\editor\\maps\\KeepMap.kld");
    EXPECT_EQ(level.records[15].text("path"), "Data\\editor\\maps\\KeepVariables.kld");
}

// A MapInstaller that is never given a program uses the compile program next to the running one.
TEST_F(CompileAndInstallTest, TheDefaultCompilerLivesInTheProgramFolder) {
    MapInstaller plain(platform, host);
    EXPECT_EQ(plain.compilerProgram(), folder.path() + "/" + OwnProgramName("compile"));
}

TEST_F(CompileAndInstallTest, TheCompilerReadsTheLevelBeingSavedWhateverElseTheFoldersHold) {
    // Maps the user saved as "send" and "Send", and working copies an earlier run left under other letter
    // cases: the compiler, which takes an exact name first, must still read Castle.
    folder.write("user/send.map", "the user's send level");
    folder.write("user/Send.map", "the user's Send level");
    folder.write("user/compile/send.map", "an old working copy");
    folder.write("user/compile/SEND.MAP", "another old working copy");
    folder.write("user/compile/sendmap.kld", "old output");
    ASSERT_TRUE(install()) << platform.messageTexts().join(" | ").toStdString();
    const QString madeFromCastle = "fake SendMap.Kld of 13 bytes\n"; // "the saved map" is 13 bytes
    EXPECT_EQ(ReadAll(maps("CastleMap.Kld")), madeFromCastle);
    // The user's maps are neither read nor replaced.
    EXPECT_EQ(ReadAll(folder.file("user/send.map")), "the user's send level");
    EXPECT_EQ(ReadAll(folder.file("user/Send.map")), "the user's Send level");
    // Afterwards the working folder holds exactly the fresh copy and this run's outputs. The other
    // letter-case copies and the old output are gone.
    QStringList expected = QStringList{"Send.map"} + MapInstaller::OutputFiles();
    expected.sort();
    EXPECT_EQ(QDir(work()).entryList(QDir::Files, QDir::Name), expected);

    // Saving "Send" itself is saving a map like any other.
    ASSERT_TRUE(install("Send", "Send.map"));
    // 21 is the length of "the user's Send level": saving Send reads the user's own Send.map.
    EXPECT_EQ(ReadAll(maps("SendMap.Kld")), "fake SendMap.Kld of 21 bytes\n");
    EXPECT_EQ(ReadAll(folder.file("user/Send.map")), "the user's Send level");
}

// Links placed in the working folder must be replaced by real files and folders, and nothing they
// point to may be written or removed.
TEST_F(CompileAndInstallTest, LinksInTheWorkingFolderAreReplacedNeverFollowed) {
    test::TestFolder outside(false);
    outside.write("Send.map", "outside");
    outside.write("kept.Kld", "outside");
    // The working folder itself a link.
    ASSERT_TRUE(QFile::link(outside.path(), work()));
    ASSERT_TRUE(install()) << platform.messageTexts().join(" | ").toStdString();
    // The link to the outside folder was replaced by a real working folder.
    EXPECT_FALSE(QFileInfo(work()).isSymLink());
    // The outside folder keeps exactly its two files and their contents.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files, QDir::Name), (QStringList{"Send.map", "kept.Kld"}));
    EXPECT_EQ(ReadAll(outside.file("Send.map")), "outside");

    // The working copy and an output as links.
    QFile::remove(QDir(work()).filePath("Send.map"));
    QFile::remove(QDir(work()).filePath("SendMap.Kld"));
    ASSERT_TRUE(QFile::link(outside.file("Send.map"), QDir(work()).filePath("Send.map")));
    ASSERT_TRUE(QFile::link(outside.file("kept.Kld"), QDir(work()).filePath("SendMap.Kld")));
    // The install succeeds, the outside files keep their contents, and the installed map still
    // comes from Castle's 13 bytes.
    ASSERT_TRUE(install()) << platform.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(ReadAll(outside.file("Send.map")), "outside");
    EXPECT_EQ(ReadAll(outside.file("kept.Kld")), "outside");
    EXPECT_EQ(ReadAll(maps("CastleMap.Kld")), "fake SendMap.Kld of 13 bytes\n");
}
