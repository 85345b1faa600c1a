// The File menu's Save and Recent Maps in the running editor.
#include "app/Application.h"
#include "app/Head.h"
#include "document/LevelDocument.h"
#include "files/LevelFiles.h"
#include "files/RecentMaps.h"
#include "model/Owners.h"
#include "support/EditorOnDisk.h"
#include "support/RecordingPlatform.h"
#include "textmap/TextMap.h"
#include "view/StatusLine.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qm;

namespace {

// Collects each action's caption in menu order so a whole list can be compared at once; captions
// come back as set, so "&1" keeps its mnemonic marker and a literal ampersand in a map name
// appears doubled as "&&".
QStringList Captions(const QMenu& menu) {
    QStringList captions;
    for (const QAction* a : menu.actions())
        captions << a->text();
    return captions;
}

// Ctrl+S writes the current map under its own name with no dialog and leaves the title alone,
// while Ctrl+Shift+S goes through a "Save..." dialog, writes under the name given there and makes
// that the current map.
TEST(FileMenuTest, SaveAndSaveAsHaveTheirKeysAndCtrlSSavesUnderTheCurrentName) {
    test::EditorOnDisk e;
    Head& head = e.start();
    EXPECT_EQ(head.mnuSave->text(), "&Save");
    EXPECT_EQ(head.mnuSave->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(head.mnuSaveAs->text(), "&Save as");
    EXPECT_EQ(head.mnuSaveAs->shortcut(), QKeySequence("Ctrl+Shift+S"));

    // The keys before any window has been shown: a dialog takes the activation away for good offscreen.
    head.files().setCurrentMap("Keep");
    // The level is changed before each save so that the file on disk can be checked against the
    // level as it stands after the change.
    e.paint(6, 6, "Oo");
    // Key clicks are delivered to the active window, so the test waits for the editor to become
    // active before sending Ctrl+S.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&head));
    QTest::keyClick(&head, Qt::Key_S, Qt::ControlModifier);
    // Comparing the file with a fresh text rendering of the level checks the whole map, not just
    // that a file appeared.
    EXPECT_TRUE(e.read("user/Keep.map") == WriteTextMapText(e.level()));
    EXPECT_TRUE(e.platform.dialogsShown.empty());
    EXPECT_EQ(head.windowTitle().toStdString(), "Untitiled - Quarrymark")
        << "saved, and Save renames nothing";

    e.paint(7, 6, "Oo");
    // Sets the name that the next file dialog will be answered with, here the one opened by
    // Ctrl+Shift+S.
    e.nameInWindow("Copy");
    QTest::keyClick(&head, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(e.platform.dialogsShown, std::vector<QString>{"Save..."});
    EXPECT_TRUE(e.read("user/Copy.map") == WriteTextMapText(e.level()));
    EXPECT_EQ(head.files().currentMap().toStdString(), "Copy");
}

// A map holding a code missing from the catalogue shows count boxes while loading and then leaves
// a report in the status line; the report must still be there after the boxes' own event loops
// have let queued work run, both on a first open and on reopening the same map.
TEST(FileMenuTest, OpenKeepsTheReportOfUnknownCodesAfterTheCountBoxes) {
    test::EditorOnDisk e;
    Head& head = e.start();
    e.saveAs("First"); // nothing to ask about before the load
    // The map is built in memory with a heart, the code "Og" at 3,3 and one hero thing, then
    // written as text so the load must read all of it back.
    Level level = test::EditorOnDisk::LevelWithHeart(20);
    level.grid.SetCode(level.grid.IndexOf(3, 3), "Og");
    int onBlock = True16;
    std::string owner = "P1";
    ASSERT_TRUE(level.things.AddHero(level.grid, 5, 5, 2, false, onBlock, ThingOwnerFromSide(owner), "Imp",
                                     Creature));
    e.folder.write("user/Odd.map", QByteArray::fromStdString(WriteTextMapText(level)));

    // A real message box runs an event loop of its own while it is open; so does this one.
    int boxes = 0;
    // Each box spins a nested event loop for 20 ms, so timers and queued events run while the box
    // is "open", as they would under a real modal box.
    e.platform.onMessage = [&](const RecordingPlatform::MessageRecord&) {
        ++boxes;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    };
    const QString report = "Codes not in the catalogue: \"Og\"; the first is at 3,3";
    // Opened once, then again over itself: the second level has the same codes and is still a new level.
    for (const char* time : {"first open", "the same map again"}) {
        SCOPED_TRACE(time);
        e.nameInWindow("Odd");
        head.mnuOpen_Click();
        EXPECT_GE(boxes, 1) << "the count boxes were shown";
        // The report may arrive after mnuOpen_Click returns, so the test polls every 10 ms for up
        // to 2000 ms before the final check.
        QElapsedTimer waited;
        waited.start();
        while (head.statusLine().firstPanelText() != report && waited.elapsed() < 2000)
            QTest::qWait(10);
        EXPECT_EQ(head.statusLine().firstPanelText().toStdString(), report.toStdString())
            << "not replaced by \"Level Loaded\"";
    }
    // The hook captures the local counter by reference, and that counter is destroyed before e;
    // clearing the hook keeps any later message from touching it.
    e.platform.onMessage = nullptr;
}

// Saves and opens both put a map at the top of Recent Maps, numbered from &1, and the list is kept
// across a new run of the editor.
TEST(FileMenuTest, RecentMapsListsSavesAndLoadsNewestFirstAndSurvivesARestart) {
    test::EditorOnDisk e;
    Head& head = e.start();
    EXPECT_FALSE(head.mnuRecentMaps->menuAction()->isEnabled()) << "nothing to list yet";
    e.writeMap("Old & Cold.map", 15);
    e.saveAs("First");
    e.nameInWindow("Old & Cold");
    head.mnuOpen_Click();
    e.saveAs("Second");
    EXPECT_TRUE(head.mnuRecentMaps->menuAction()->isEnabled());
    // "Old & Cold" is shown as "Old && Cold" because a single ampersand in a caption would mark a
    // mnemonic.
    EXPECT_EQ(Captions(*head.mnuRecentMaps), (QStringList{"&1 Second", "&2 Old && Cold", "&3 First"}));

    // Choosing an entry loads it and moves it to the top.
    head.mnuRecentMaps->actions()[1]->trigger();
    EXPECT_EQ(e.level().grid.MapSize(), 15);
    EXPECT_EQ(head.files().currentMap(), "Old & Cold");
    EXPECT_EQ(Captions(*head.mnuRecentMaps), (QStringList{"&1 Old && Cold", "&2 Second", "&3 First"}));

    e.make(); // the next run
    // The fresh editor shows the same three captions in the same order, so the list was stored and
    // read back rather than rebuilt from the saves.
    EXPECT_EQ(Captions(*e.head().mnuRecentMaps), (QStringList{"&1 Old && Cold", "&2 Second", "&3 First"}));
    EXPECT_EQ(RecentMaps::Limit, 8);
}

// After Gone.map is deleted from disk, choosing its entry drops it from both the menu and the
// stored entries and says so in the status line, with no extra message box; the level that was
// loaded stays as it was.
TEST(FileMenuTest, AMissingMapIsTakenOffTheListWithAWord) {
    test::EditorOnDisk e;
    Head& head = e.start();
    e.saveAs("Gone");
    e.saveAs("Here");
    QFile::remove(e.folder.file("user/Gone.map"));
    // The level's text before the failed choice; the last check compares against it to show that
    // nothing was loaded.
    const std::string before = WriteTextMapText(e.level());
    head.mnuRecentMaps->actions()[1]->trigger();
    EXPECT_EQ(Captions(*head.mnuRecentMaps), QStringList{"&1 Here"});
    EXPECT_EQ(head.recentMaps().entries(), QStringList{"Here"});
    EXPECT_EQ(head.statusLine().firstPanelText().toStdString(),
              "Gone.map is no longer in the user folder; it was taken off Recent Maps");
    EXPECT_EQ(e.platform.messages.size(), 2u) << "only the two \"File saved\" boxes";
    EXPECT_EQ(WriteTextMapText(e.level()), before);
}

// A recent map asks about unsaved changes first: Cancel keeps the edited 50-square level, and
// Discard on the second try loads the 12-square "Other".
TEST(FileMenuTest, ARecentMapGoesThroughTheQuestionAboutChanges) {
    test::EditorOnDisk e;
    Head& head = e.start();
    e.writeMap("Other.map", 12);
    e.nameInWindow("Other");
    head.mnuOpen_Click();
    e.hold(test::EditorOnDisk::LevelWithHeart(50));
    e.saveAs("Keep");
    e.paint(2, 2, "Oo");
    // Earlier boxes, such as the "File saved" one, are cleared so that the count covers only the
    // question asked here.
    e.platform.messages.clear();
    // The answers are consumed in order: Cancel for the first question, Discard for the second.
    e.platform.answers = {MsgAnswer::Cancel, MsgAnswer::Discard};
    // "Keep" was saved after "Other" was opened, so it sits at &1 and "Other" is the second entry.
    head.mnuRecentMaps->actions()[1]->trigger(); // "Other"
    ASSERT_EQ(e.platform.messages.size(), 1u);
    EXPECT_EQ(e.platform.messages[0].text.toStdString(), "Save changes to Keep?");
    EXPECT_EQ(e.level().grid.MapSize(), 50);
    head.mnuRecentMaps->actions()[1]->trigger();
    EXPECT_EQ(e.level().grid.MapSize(), 12);
}

} // namespace
