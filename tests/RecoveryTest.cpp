// Recovering an autosave at the next start: the offer before the launcher, Recover and Discard, an
// unreadable copy, and a real crash (an editor killed with SIGKILL in a child process).
#include "app/Application.h"
#include "app/Form1.h"
#include "app/Head.h"
#include "app/Splash.h"
#include "document/LevelDocument.h"
#include "files/Autosave.h"
#include "files/LevelFiles.h"
#include "support/Controls.h"
#include "support/EditorOnDisk.h"
#include "textmap/TextMap.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

using namespace qm;

namespace {

// A first run: the editor on a level saved as "Keep", changed after the save and autosaved; then it dies
// without its shut-down. Returns the changed level's text map.
std::string RunThatDies(test::EditorOnDisk& e) {
    // The level is saved as Keep before the paints, so the autosaved copy belongs to that map and
    // the two paints after the save leave it modified.
    e.make();
    e.start();
    e.saveAs("Keep");
    e.paint(4, 4, "Oo");
    e.paint(5, 4, "Oj");
    QString error;
    // Writes the autosave directly, so the copy on disk matches the text taken on the next line.
    EXPECT_TRUE(e.head().autosave().Write(error)) << error.toStdString();
    const std::string text = WriteTextMapText(e.level());
    // Dropping the application without its shut-down leaves the autosave behind as a crash would.
    // Clearing the recorded messages and dialogs means the next run's checks count only its own.
    e.app.reset();
    e.platform.messages.clear();
    e.platform.dialogsShown.clear();
    return text;
}

TEST(RecoveryTest, RecoverOpensTheAutosavedLevelModifiedAndDiscardRemovesIt) {
    // Each answer gets its own EditorOnDisk and its own dying first run, so one case cannot leave
    // files for the other.
    for (const MsgAnswer answer : {MsgAnswer::Recover, MsgAnswer::Discard}) {
        SCOPED_TRACE(answer == MsgAnswer::Recover ? "Recover" : "Discard");
        test::EditorOnDisk e;
        // A fixed clock makes the time in the offer predictable; it appears in the current
        // locale's short format.
        e.platform.clock = QDateTime(QDate(2024, 5, 17), QTime(14, 30));
        const std::string autosaved = RunThatDies(e);
        const std::string keep = e.read("user/Keep.map");

        Application& app = e.make();
        // The queued answer goes to the first message box, the recovery question.
        e.platform.answers = {answer};
        app.Form_Load();
        ASSERT_EQ(e.platform.messages.size(), 1u);
        EXPECT_EQ(e.platform.messages[0].text.toStdString(),
                  ("Recover the level you were working on (Keep, " +
                   QLocale().toString(e.platform.clock, QLocale::ShortFormat) + ")?")
                      .toStdString());
        EXPECT_EQ(e.platform.messages[0].buttons, MsgButtons::RecoverDiscard);
        // No dialog opens before the question, because it comes ahead of the launcher.
        EXPECT_TRUE(e.platform.dialogsShown.empty());

        if (answer == MsgAnswer::Discard) {
            // Discard removes the leftover and shows the usual first picture with an empty grid,
            // and the saved Keep.map stays as it was.
            EXPECT_FALSE(app.head().autosave().FindLeftover());
            EXPECT_EQ(app.splash().shownPicture(), 6) << "the usual first screen";
            EXPECT_EQ(app.document().level().grid.GridCount(), 0);
            EXPECT_EQ(e.read("user/Keep.map"), keep);
            continue;
        }
        // Straight into the editor, past the launcher.
        EXPECT_TRUE(PictureTimer(app.splash())->isActive());
        EXPECT_FALSE(LauncherTimer(app.splash())->isActive());
        EXPECT_TRUE(app.document().isModified());
        EXPECT_EQ(WriteTextMapText(e.level()), autosaved);
        EXPECT_EQ(e.level().settings.LevelName, "Keep") << "not the \"SEND\" every text map holds";
        EXPECT_EQ(app.launcher().mapSize(), 50);
        EXPECT_TRUE(app.head().autosave().FindLeftover()) << "kept until the work is saved";
        app.StartEditor();
        // The star marks the recovered level as unsaved under its own name, Keep.
        EXPECT_EQ(app.head().windowTitle().toStdString(), "Keep* - Quarrymark");
        EXPECT_FALSE(app.launcher().isVisible());

        // Save goes back to the map the level belongs to, and the copy is no longer needed.
        app.head().mnuSave->trigger();
        // Save writes straight to user/Keep.map without opening Save..., because the recovered
        // level still belongs to that map; then the document is unmodified and the copy is gone.
        EXPECT_EQ(e.read("user/Keep.map"), autosaved);
        EXPECT_FALSE(app.document().isModified());
        EXPECT_FALSE(app.head().autosave().FindLeftover());
        EXPECT_EQ(std::count(e.platform.dialogsShown.begin(), e.platform.dialogsShown.end(), "Save..."), 0);
    }
}

TEST(RecoveryTest, NoLeftoverNoQuestionAndAnUnreadableOneIsExplained) {
    test::EditorOnDisk e;
    e.make().Form_Load();
    // With no autosave file the start asks nothing and shows picture 6.
    EXPECT_TRUE(e.platform.messages.empty());
    EXPECT_EQ(e.app->splash().shownPicture(), 6);

    // A file in the autosave folder counts as leftover work even when it cannot be read. The
    // question is still asked, and Recover leads to a second message explaining the failure.
    e.folder.write("user/autosave/autosave.map", "not a map at all");
    e.make();
    e.platform.answers = {MsgAnswer::Recover};
    e.app->Form_Load();
    ASSERT_EQ(e.platform.messages.size(), 2u);
    EXPECT_TRUE(e.platform.messages[1].text.startsWith("The autosaved level could not be read:\n"));
    EXPECT_EQ(e.app->splash().shownPicture(), 6) << "the usual start goes on";
    EXPECT_EQ(e.app->document().level().grid.GridCount(), 0);
    // Nothing was loaded, so no current map is set.
    EXPECT_TRUE(e.app->head().files().currentMap().isEmpty());
}

TEST(RecoveryTest, AQuitAfterDiscardingTheChangesRemovesTheCopy) {
    test::EditorOnDisk e;
    RunThatDies(e);
    e.make();
    // Recover answers the offer at the start, and Discard answers the exit's question about
    // unsaved changes, after which the copy must be removed.
    e.platform.answers = {MsgAnswer::Recover, MsgAnswer::Discard};
    e.app->Form_Load();
    e.app->StartEditor();
    e.head().mnuFileExit->trigger();
    // The exit completes even though the changes were discarded.
    EXPECT_TRUE(e.platform.ended);
    EXPECT_FALSE(e.head().autosave().FindLeftover());
}

TEST(RecoveryTest, ACleanEndLeavesNothingBehindInTheAutosaveFolder) {
    test::EditorOnDisk e;
    // Joins every file in user/autosave, hidden ones included, into one string, so an empty string
    // means the folder holds nothing.
    const auto leftBehind = [&] {
        return QDir(e.folder.file("user/autosave"))
            .entryList(QDir::Files | QDir::Hidden)
            .join(", ")
            .toStdString();
    };
    // The editor closed after autosaving changes that the user then chose not to keep.
    e.make();
    e.start();
    e.paint(4, 4, "Oo");
    QString error;
    ASSERT_TRUE(e.head().autosave().Write(error)) << error.toStdString();
    ASSERT_NE(leftBehind(), "");
    // Discard answers the exit's question about the unsaved changes.
    e.platform.answers = {MsgAnswer::Discard};
    e.head().mnuFileExit->trigger();
    ASSERT_TRUE(e.platform.ended);
    EXPECT_EQ(leftBehind(), "") << "after File > Exit";

    // Quit on the launcher: the start looked for left-over work and took a slot for it.
    e.platform.ended = false;
    Application& app = e.make();
    app.Form_Load();
    // Firing the splash's second timer by hand brings up the launcher without waiting.
    app.splash().Timer2_Timer();
    ASSERT_TRUE(app.launcher().isVisible());
    // Quitting from the launcher must also release the slot the start took for left-over work.
    app.launcher().Command3_Click();
    ASSERT_TRUE(e.platform.ended);
    EXPECT_EQ(leftBehind(), "") << "after the launcher's Quit";
}

// A real crash: the child edits a level until its autosave is on disk and is then killed without warning.
TEST(CrashRecoveryTest, AKilledEditorsWorkIsOfferedAndRecoveredAsAutosaved) {
    test::EditorOnDisk e;
    // One second back, so a copy written in the same second the child starts still meets the lower
    // bound below.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // The crash_child program comes from QM_BIN_DIR and works in the same folder, which it gets as
    // its one argument.
    child.start(QStringLiteral(QM_BIN_DIR "/crash_child"), {e.folder.path()});
    ASSERT_TRUE(child.waitForStarted(10000)) << child.errorString().toStdString();
    QByteArray out;
    // Reads the child's output until it prints ready, stops running or stays silent for 20
    // seconds; ready means its autosave is on disk.
    while (!out.contains("ready") && child.state() == QProcess::Running && child.waitForReadyRead(20000))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("ready")) << child.readAllStandardError().toStdString();
    const std::string autosaved = e.read("user/autosave/autosave.map");
    ASSERT_FALSE(autosaved.empty());
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    Application& app = e.make();
    // The leftover's time falls between just before the child started and now, so it is the time
    // the child wrote the copy.
    const std::optional<Autosave::Leftover> leftover = app.head().autosave().FindLeftover();
    ASSERT_TRUE(leftover);
    EXPECT_GE(leftover->time, before);
    EXPECT_LE(leftover->time, QDateTime::currentDateTime());
    e.platform.answers = {MsgAnswer::Recover};
    app.Form_Load();
    ASSERT_EQ(e.platform.messages.size(), 1u);
    EXPECT_EQ(e.platform.messages[0].text.toStdString(),
              ("Recover the level you were working on (Crashed Keep, " +
               QLocale().toString(leftover->time, QLocale::ShortFormat) + ")?")
                  .toStdString());

    app.StartEditor();
    const Level& level = e.level();
    // The recovered level, written back as text, must equal the file the child left behind.
    EXPECT_EQ(WriteTextMapText(level), autosaved);
    EXPECT_TRUE(app.document().isModified());
    // The child's edits, one by one.
    EXPECT_EQ(level.grid.MapSize(), 30);
    EXPECT_EQ(level.settings.LevelName, "Crashed Keep");
    EXPECT_EQ(level.settings.PlayerCount, 2);
    EXPECT_EQ(level.settings.StartingGold[1].Text(), "12345");
    EXPECT_TRUE(level.hearts.HeartPlaced[0]);
    EXPECT_EQ(level.grid.cell(level.grid.IndexOf(5, 5)).Code, "1G");
    ASSERT_EQ(level.things.ThingCount(), 2);
    EXPECT_EQ(level.things.at(1).RefName, "Horned Reaper");
    EXPECT_EQ(level.things.at(2).RefName, "Wooden Door");
    EXPECT_TRUE(level.things.at(2).Locked);
    // 196 cells form seven rows of 28 from column 1, row 12, and alternate Oj and Oo. For example,
    // i=0 is (1,12) Oj, i=1 is (2,12) Oo and i=28 is (1,13) Oj.
    for (int i = 0; i < 196; ++i)
        ASSERT_EQ(level.grid.cell(level.grid.IndexOf(i % 28 + 1, 12 + i / 28)).Code, i % 2 ? "Oo" : "Oj")
            << i;
    EXPECT_EQ(e.head().windowTitle().toStdString(), "Crashed Keep* - Quarrymark");
}

} // namespace
