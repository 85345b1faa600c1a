// The autosave: when it writes (the 200th edit, the minute timer, only while there are unsaved changes and
// never inside an edit), when it goes, and what it tells about itself.
#include "files/Autosave.h"
#include "document/LevelDocument.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"
#include "textmap/TextMap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace qm;

namespace {

// A file that can't be opened reads as empty rather than failing the test.
std::string ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class AutosaveTest : public testing::Test {
  protected:
    // Every test starts from a fresh size-20 level.
    void SetUp() override { doc.NewLevel(20); }
    // `n` steps, each one cell changed.
    void edit(int n) {
        // m_step carries on across calls, so each paint is a real change: steps 0 to 20 paint
        // cells 0 to 20 "Oo", steps 21 to 41 paint the same cells "Oj", and so on. Each paint is
        // its own undo step.
        for (int i = 0; i < n; ++i, ++m_step)
            doc.PaintCells({m_step % 21}, (m_step / 21) % 2 ? "Oj" : "Oo", {});
    }
    bool onDisk() const { return QFileInfo::exists(autosave.mapPath()); }
    // The event loop runs what was queued, the autosave's thread finishes, and its notices arrive.
    void settle() {
        // The first processEvents starts the queued write, WaitForWrites lets the thread finish,
        // and the second processEvents delivers the signals it posted.
        QCoreApplication::processEvents();
        autosave.WaitForWrites();
        QCoreApplication::processEvents();
    }

    test::TestFolder folder{false};
    RecordingPlatform platform{folder.path()};
    LevelDocument doc;
    Autosave autosave{doc, platform};

  private:
    int m_step = 0;
};

TEST_F(AutosaveTest, TheTwoHundredthEditWritesOnceTheEventIsHandledAndLeavesTheHistoryAlone) {
    // The first editor over a folder writes to autosave.map under user/autosave.
    EXPECT_EQ(autosave.mapPath(), folder.file("user/autosave/autosave.map"));
    QSignalSpy written(&autosave, &Autosave::written);
    edit(199);
    settle();
    EXPECT_FALSE(onDisk());
    EXPECT_EQ(autosave.editsSinceWrite(), 199);
    edit(1);
    EXPECT_FALSE(onDisk()) << "not from inside the edit";
    // The undo state is captured before the write so the test can show the write left it
    // untouched.
    const int index = doc.undoStack().index();
    const int count = doc.undoStack().count();
    const QString undoText = doc.undoStack().undoText();
    settle();
    ASSERT_TRUE(onDisk());
    EXPECT_EQ(written.count(), 1);
    EXPECT_EQ(ReadAll(autosave.mapPath()), WriteTextMapText(doc.level()));
    EXPECT_EQ(doc.undoStack().index(), index);
    EXPECT_EQ(doc.undoStack().count(), count);
    EXPECT_EQ(doc.undoStack().undoText(), undoText);
    // An autosave is not a save: the document stays modified.
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(autosave.editsSinceWrite(), 0);
}

TEST_F(AutosaveTest, UndoRedoAndEachPaintOfAStrokeCountAsEdits) {
    QSignalSpy written(&autosave, &Autosave::written);
    edit(150);
    // 150 edits, 25 undos and 25 redos make 200 edits, hence exactly one write.
    for (int i = 0; i < 25; ++i)
        doc.Undo();
    for (int i = 0; i < 25; ++i)
        doc.Redo();
    settle();
    EXPECT_EQ(written.count(), 1);

    // One stroke is one step, but every cell it paints is an edit.
    const int stroke = doc.NewStroke();
    // EditsPerWrite paints under one stroke id add a single undo step (150 + 1 = 151), yet they
    // reach the threshold again.
    for (int i = 0; i < Autosave::EditsPerWrite; ++i)
        doc.PaintCells({100 + i}, "Oo", {}, stroke);
    ASSERT_EQ(doc.undoStack().count(), 151);
    settle();
    EXPECT_EQ(written.count(), 2);
    EXPECT_EQ(ReadAll(autosave.mapPath()), WriteTextMapText(doc.level()));
}

TEST_F(AutosaveTest, TheMinuteTimerRunsWhileModifiedAndWritesOnlyWhatIsNew) {
    // 60000 ms is the minute; the timer runs only while there are unsaved changes.
    EXPECT_EQ(autosave.timer().interval(), 60000);
    EXPECT_FALSE(autosave.timer().isActive());
    edit(1);
    EXPECT_TRUE(autosave.timer().isActive());

    QSignalSpy written(&autosave, &Autosave::written);
    autosave.timer().setInterval(5); // the minute, shortened
    ASSERT_TRUE(written.wait(5000));
    EXPECT_EQ(ReadAll(autosave.mapPath()), WriteTextMapText(doc.level()));
    // About twelve 5 ms ticks with no change must write nothing more.
    QTest::qWait(60);
    EXPECT_EQ(written.count(), 1) << "ticks without a change write nothing";
    edit(1);
    ASSERT_TRUE(written.wait(5000));
    EXPECT_EQ(ReadAll(autosave.mapPath()), WriteTextMapText(doc.level()));

    // Undoing both edits returns the level to how it was made, which stops the timer.
    doc.Undo();
    doc.Undo();
    EXPECT_FALSE(autosave.timer().isActive()) << "back at the level as it was made";
}

TEST_F(AutosaveTest, TheCopyGoesWhenTheLevelMatchesAFileAgain) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"undone back to it", [&] { doc.Undo(); }},
        {"saved", [&] { doc.MarkSaved(); }},
        {"another level loaded", [&] { doc.ReplaceLevel(Level{}); }},
        {"a new level", [&] { doc.NewLevel(30); }}};
    for (const auto& [what, way] : ways) {
        SCOPED_TRACE(what);
        // Each way starts from a new level with one edit and a written copy.
        doc.NewLevel(20);
        edit(1);
        QString error;
        ASSERT_TRUE(autosave.Write(error)) << error.toStdString();
        ASSERT_TRUE(onDisk());
        way();
        EXPECT_FALSE(onDisk());
        EXPECT_FALSE(QFileInfo::exists(autosave.infoPath()));
        EXPECT_FALSE(autosave.timer().isActive());
        // After the level matches a file again, the copy, its notes and any leftover are gone, and
        // the timer is stopped.
        EXPECT_FALSE(autosave.FindLeftover());
    }
}

TEST_F(AutosaveTest, ALeftoverTellsItsNameMapAndTime) {
    EXPECT_FALSE(autosave.FindLeftover());
    LevelSettings settings = doc.level().settings;
    // A level name containing " = " must come back whole from the notes.
    settings.LevelName = "Keep of = Signs";
    doc.ChangeSettings(settings);
    autosave.mapName = [] { return QStringLiteral("Keep"); };
    // The clock is fixed so the leftover's time can be compared exactly.
    platform.clock = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58));
    QString error;
    ASSERT_TRUE(autosave.Write(error));

    std::optional<Autosave::Leftover> leftover = autosave.FindLeftover();
    ASSERT_TRUE(leftover);
    EXPECT_EQ(leftover->levelName, "Keep of = Signs");
    EXPECT_EQ(leftover->mapName, "Keep");
    EXPECT_EQ(leftover->time, platform.clock);

    // Without its notes the copy is still offered, at the time it was written.
    QFile::remove(autosave.infoPath());
    // Without the notes file, the level name is empty and the time falls back to the map file's
    // last change.
    leftover = autosave.FindLeftover();
    ASSERT_TRUE(leftover);
    EXPECT_TRUE(leftover->levelName.isEmpty());
    EXPECT_EQ(leftover->time, QFileInfo(autosave.mapPath()).lastModified());
}

TEST_F(AutosaveTest, EditorsRunningAtOnceKeepTheirOwnCopies) {
    QString error;
    edit(1);
    ASSERT_TRUE(autosave.Write(error)) << error.toStdString();
    EXPECT_EQ(autosave.mapPath(), folder.file("user/autosave/autosave.map"));

    // A second editor over the same folder: the first one's copy is not its leftover, and it writes its own.
    auto secondDoc = std::make_unique<LevelDocument>();
    secondDoc->NewLevel(30);
    auto second = std::make_unique<Autosave>(*secondDoc, platform);
    // The second editor is not offered the first one's copy while the first still runs.
    EXPECT_FALSE(second->FindLeftover()) << "the first editor is still running";
    secondDoc->PaintCells({0}, "Ow", {});
    ASSERT_TRUE(second->Write(error)) << error.toStdString();
    // The second editor writes autosave-2.map beside the first one's file.
    EXPECT_EQ(second->mapPath(), folder.file("user/autosave/autosave-2.map"));
    EXPECT_EQ(ReadAll(autosave.mapPath()), WriteTextMapText(doc.level()));
    EXPECT_EQ(ReadAll(second->mapPath()), WriteTextMapText(secondDoc->level()));

    // The first one's work saved: only its own copy goes.
    doc.MarkSaved();
    // Marking the first document saved removes only the first copy.
    EXPECT_FALSE(onDisk());
    EXPECT_EQ(ReadAll(second->mapPath()), WriteTextMapText(secondDoc->level()));

    // The second editor goes without cleaning up (a crash): the next editor to start is offered its work.
    const QString lostWork = second->mapPath();
    second.reset();
    secondDoc.reset();
    LevelDocument thirdDoc;
    Autosave third(thirdDoc, platform);
    ASSERT_TRUE(third.FindLeftover());
    // The third editor takes over the lost copy's path as its own.
    EXPECT_EQ(third.mapPath(), lostWork);
    ASSERT_TRUE(third.RecoverLeftover(error)) << error.toStdString();
    EXPECT_EQ(thirdDoc.level().grid.MapSize(), 30);
    // The recovered document has the second editor's size 30 and its painted cell.
    EXPECT_EQ(thirdDoc.level().grid.cell(0).Code, "Ow");
}

TEST_F(AutosaveTest, RecoveringLeavesTheCopyAsItWasFound) {
    // An editor that wrote its copy at nine and then went without cleaning up.
    auto lostDoc = std::make_unique<LevelDocument>();
    lostDoc->NewLevel(25);
    lostDoc->PaintCells({0, 1, 2}, "Ol", {});
    auto lost = std::make_unique<Autosave>(*lostDoc, platform);
    platform.clock = QDateTime(QDate(2024, 3, 1), QTime(9, 0, 0));
    QString error;
    ASSERT_TRUE(lost->Write(error)) << error.toStdString();
    const std::string level = WriteTextMapText(lostDoc->level());
    const std::string copy = ReadAll(lost->mapPath());
    const std::string notes = ReadAll(lost->infoPath());
    lost.reset();
    lostDoc.reset();

    // The next start, an hour later: the copy is recovered, never deleted or written anew on the way.
    platform.clock = platform.clock.addSecs(3600);
    QSignalSpy written(&autosave, &Autosave::written);
    // Recovery an hour later must load the level, leave it modified, emit no written signal, and
    // leave the map and the notes byte for byte as they were found.
    ASSERT_TRUE(autosave.RecoverLeftover(error)) << error.toStdString();
    settle();
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(WriteTextMapText(doc.level()), level);
    EXPECT_EQ(written.count(), 0);
    EXPECT_EQ(ReadAll(autosave.mapPath()), copy);
    EXPECT_EQ(ReadAll(autosave.infoPath()), notes);
}

TEST_F(AutosaveTest, AFailedWriteIsReportedOncePerTurnNotAtEveryEdit) {
    // A plain file where the autosave folder belongs makes every write fail.
    folder.write("user/autosave", "a file where the folder belongs");
    QSignalSpy failed(&autosave, &Autosave::writeFailed);
    edit(Autosave::EditsPerWrite);
    settle();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_FALSE(failed[0][0].toString().isEmpty());
    edit(1);
    settle();
    // A failure resets the count like a write does: the one extra edit reports nothing, and 199
    // more (200 since the failure) report again.
    EXPECT_EQ(failed.count(), 1);
    edit(Autosave::EditsPerWrite - 1);
    settle();
    EXPECT_EQ(failed.count(), 2);
}

} // namespace

TEST_F(AutosaveTest, ALinkInPlaceOfTheAutosaveFolderIsNeverWrittenThrough) {
    test::TestFolder outside(false);
    ASSERT_TRUE(QDir().mkpath(folder.file("user")));
    // Puts a link to another folder where the autosave folder belongs.
    ASSERT_TRUE(QFile::link(outside.path(), autosave.folder()));
    edit(1);
    QString error;
    EXPECT_FALSE(autosave.Write(error));
    EXPECT_TRUE(error.contains("link")) << error.toStdString();
    // Write must refuse, naming the link in its error, and nothing may appear in the outside
    // folder, hidden files included.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}
