// The question about unsaved changes, at every way a level can be set aside: the main window's close box,
// "&Quit", File > Open, and the launcher's "Load Map" and "Create Level" while a level is held.
#include "app/Application.h"
#include "app/Form1.h"
#include "app/Head.h"
#include "app/Splash.h"
#include "content/Options.h"
#include "document/LevelDocument.h"
#include "files/Backups.h"
#include "files/LevelFiles.h"
#include "model/Footprint.h"
#include "platform/QtPlatform.h"
#include "support/Controls.h"
#include "support/EditorOnDisk.h"
#include "textmap/TextMap.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qm;

namespace {

enum class Trigger { CloseBox, Quit, Open, LauncherLoadMap, LauncherCreate };
// Unchanged: the level is as saved, so nothing may be asked.
enum class Reply { Unchanged, Save, Discard, Cancel };

const char* const TriggerNames[] = {"CloseBox", "Quit", "Open", "LauncherLoadMap", "LauncherCreate"};
const char* const ReplyNames[] = {"Unchanged", "Save", "Discard", "Cancel"};
std::string Name(Trigger t) {
    return TriggerNames[static_cast<int>(t)];
}
std::string Name(Reply r) {
    return ReplyNames[static_cast<int>(r)];
}

void PrintTo(Trigger t, std::ostream* out) {
    *out << Name(t);
}
void PrintTo(Reply r, std::ostream* out) {
    *out << Name(r);
}

bool OnLauncher(Trigger t) {
    return t == Trigger::LauncherLoadMap || t == Trigger::LauncherCreate;
}

class GuardTest : public testing::TestWithParam<std::tuple<Trigger, Reply>> {};

TEST_P(GuardTest, AsksOnlyAboutChangesAndGoesOnUnlessCancelled) {
    const auto [trigger, reply] = GetParam();
    test::EditorOnDisk e;
    Application& app = e.make();
    // Every case holds a level saved as "Keep"; on the launcher it is held before the editor has started.
    if (OnLauncher(trigger)) {
        // The level is held before the launcher is shown, so the launcher's buttons meet a level
        // that is already held, as they would before the editor has started.
        e.hold(test::EditorOnDisk::LevelWithHeart(20));
        app.launcher().show();
    } else {
        e.start();
    }
    // Saving as "Keep" gives the level a name, so a later Save writes without opening the Save
    // window, and it clears the modified flag asserted next.
    e.saveAs("Keep");
    ASSERT_FALSE(app.document().isModified());
    // The saved bytes are kept so the checks at the end can tell whether Save rewrote the file or
    // left it alone.
    const std::string saved = e.read("user/Keep.map");
    ASSERT_FALSE(saved.empty());
    // Only a changed level may bring the question, so Unchanged skips the paint and the document
    // stays unmodified.
    if (reply != Reply::Unchanged)
        e.paint(3, 2, "Oo");
    // The edited text serves twice: after Save it must be what is on disk, and after Cancel it
    // must still be the level in memory; sizeBefore likewise shows that Cancel kept the level.
    const std::string edited = WriteTextMapText(e.level());
    const int sizeBefore = e.level().grid.MapSize();
    // A map of size 12 gives Open and Load Map something they can be seen to load: after they go
    // on, the level's size becomes 12.
    e.writeMap("Other.map", 12);
    // Clearing what the platform recorded means the counts below see only what the trigger itself
    // caused.
    e.platform.messages.clear();
    e.platform.dialogsShown.clear();
    // One scripted answer is queued for the one question expected; Unchanged queues none, because
    // no box should appear at all.
    if (reply != Reply::Unchanged)
        e.platform.answers = {reply == Reply::Save      ? MsgAnswer::Save
                              : reply == Reply::Discard ? MsgAnswer::Discard
                                                        : MsgAnswer::Cancel};

    // Open and Load Map name "Other" in the file window first, so that when they go on, the window
    // picks the size-12 map; Create needs no name.
    switch (trigger) {
    case Trigger::CloseBox:
        e.head().close();
        break;
    case Trigger::Quit:
        e.head().mnuFileExit->trigger();
        break;
    case Trigger::Open:
        e.nameInWindow("Other");
        e.head().mnuOpen->trigger();
        break;
    case Trigger::LauncherLoadMap:
        e.nameInWindow("Other");
        LoadButton(app.launcher())->click();
        break;
    case Trigger::LauncherCreate:
        CreateButton(app.launcher())->click();
        break;
    }

    // Unchanged is not asked and goes on, Save and Discard are asked and go on, and Cancel is
    // asked and stops.
    const bool asked = reply != Reply::Unchanged;
    const bool wentOn = reply != Reply::Cancel;
    // ASSERT rather than EXPECT, so that front() below only runs when exactly one box was shown.
    ASSERT_EQ(e.boxesWith(MsgButtons::SaveDiscardCancel), asked ? 1 : 0);
    if (asked) {
        const auto& box = e.platform.messages.front();
        EXPECT_EQ(box.text.toStdString(), "Save changes to Keep?");
        EXPECT_EQ(box.title.toStdString(), "Unsaved changes");
    }
    // Save writes the map (no window: it has a name) and keeps the one it replaces.
    EXPECT_EQ(e.read("user/Keep.map"), reply == Reply::Save ? edited : saved);
    // A Save keeps exactly one backup of the replaced Keep.map; every other reply writes nothing
    // and so backs nothing up.
    EXPECT_EQ(Backups(e.folder.file("user/backups")).Of("Keep.map").size(), reply == Reply::Save ? 1u : 0u);
    // The Save window never opens, because the level already has a name from the earlier saveAs.
    EXPECT_EQ(std::count(e.platform.dialogsShown.begin(), e.platform.dialogsShown.end(), "Save..."), 0);

    // Each trigger has its own sign of having gone on.
    switch (trigger) {
    case Trigger::CloseBox:
    case Trigger::Quit:
        // Close and Quit end the program unless cancelled; after a cancelled close box the window
        // must also still be shown.
        EXPECT_EQ(e.platform.ended, wentOn);
        if (trigger == Trigger::CloseBox) {
            EXPECT_EQ(e.head().isVisible(), !wentOn);
        }
        break;
    case Trigger::Open:
    case Trigger::LauncherLoadMap:
        // Going on loads the size-12 map through one Open window; on Cancel the window never opens
        // and the size is unchanged.
        EXPECT_EQ(e.level().grid.MapSize(), wentOn ? 12 : sizeBefore);
        EXPECT_EQ(std::count(e.platform.dialogsShown.begin(), e.platform.dialogsShown.end(), "Open..."),
                  wentOn ? 1 : 0);
        break;
    case Trigger::LauncherCreate:
        // Create hides the launcher and starts the splash's picture timer; the test then calls
        // StartEditor itself instead of waiting for the timer, and checks that the new level has
        // the launcher's size and that cell (3, 2) no longer holds the painted "Oo".
        EXPECT_EQ(app.launcher().isVisible(), !wentOn);
        EXPECT_EQ(PictureTimer(app.splash())->isActive(), wentOn) << "the loading sequence into the editor";
        if (wentOn) {
            app.StartEditor();
            EXPECT_EQ(e.level().grid.MapSize(), app.launcher().mapSize());
            EXPECT_EQ(e.level().grid.cell(e.level().grid.IndexOf(3, 2)).Code, "Oc") << "a new level";
        }
        break;
    }
    // Whatever the trigger, a Cancel must leave the document modified, the level's text as edited,
    // and the program running.
    if (!wentOn) {
        EXPECT_TRUE(app.document().isModified());
        EXPECT_EQ(WriteTextMapText(e.level()), edited) << "Cancel keeps everything as it was";
        EXPECT_FALSE(e.platform.ended);
    }
}

// The name generator joins both names, so a case reads as, for example, "Open_Cancel".
INSTANTIATE_TEST_SUITE_P(
    EveryTriggerAndReply, GuardTest,
    testing::Combine(testing::Values(Trigger::CloseBox, Trigger::Quit, Trigger::Open,
                                     Trigger::LauncherLoadMap, Trigger::LauncherCreate),
                     testing::Values(Reply::Unchanged, Reply::Save, Reply::Discard, Reply::Cancel)),
    [](const auto& info) { return Name(std::get<0>(info.param)) + "_" + Name(std::get<1>(info.param)); });

// A level that was never saved has no name, so answering Save must first pass the level check and
// then get a name from the Save window; if the save does not happen, the quit must stop.
TEST(GuardSaveTest, AFirstSaveAsksForTheNameAndASaveThatDoesNotHappenStopsTheQuit) {
    struct Case {
        const char* what;
        bool heart;         // without one the level check refuses the save
        bool confirmWindow; // otherwise the Save window is closed
        // Whether the quit goes through, which happens only when the file is actually written.
        bool ends;
    };
    // Named means the file is written and the program ends; a closed window means no file, the
    // level stays modified, and the program runs on; no heart means the check refuses before any
    // window opens.
    const Case cases[] = {{"named in the window", true, true, true},
                          {"window closed", true, false, false},
                          {"refused by the check", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::EditorOnDisk e;
        e.make();
        e.app->StartEditor(); // never saved
        if (c.heart)
            e.app->document().PlaceFootprint(*HeartFootprint(e.level().grid, 1, 10, 10));
        e.paint(1, 1, "Oo");
        if (c.confirmWindow)
            e.nameInWindow("Fresh");
        e.platform.answers = {MsgAnswer::Save};
        // The click handler is called directly, so the scripted Save answer meets the
        // unsaved-changes question.
        e.head().mnuFileExit_Click();

        EXPECT_EQ(e.platform.ended, c.ends);
        EXPECT_EQ(e.app->document().isModified(), !c.ends);
        EXPECT_EQ(!e.read("user/Fresh.map").empty(), c.ends);
        // The count is turned into a bool, so it can be compared with heart: the window appears
        // only when the check has passed.
        const bool windowShown =
            std::count(e.platform.dialogsShown.begin(), e.platform.dialogsShown.end(), "Save...");
        EXPECT_EQ(windowShown, c.heart) << "the check comes before the window";
    }
}

// Changing Map Options on the launcher marks the document modified, yet Create must not ask about
// it, because those options belong to the level about to be made.
TEST(GuardSaveTest, LauncherOptionsBeforeAnyLevelAreNotChangesToAsk) {
    test::EditorOnDisk e;
    Application& app = e.make();
    app.launcher().show();
    // The script types 2500 into the first gold box and confirms; GoldBox index 1 is read back
    // below as StartingGold[0].
    e.platform.dialogScripts.push_back([](QDialog& d) {
        GoldBox(static_cast<Options&>(d), 1)->setText("2500");
        OkButton(static_cast<Options&>(d))->click();
    });
    OptionsButton(app.launcher())->click(); // "Map Options"
    ASSERT_TRUE(app.document().isModified());
    CreateButton(app.launcher())->click();
    EXPECT_EQ(e.boxesWith(MsgButtons::SaveDiscardCancel), 0);
    app.StartEditor();
    // The level is created at the launcher's map size, 50 here, and carries the gold typed before
    // it existed.
    EXPECT_EQ(e.level().grid.MapSize(), 50);
    EXPECT_EQ(e.level().settings.StartingGold[0].Text(), "2500")
        << "the options belong to the level being made";
}

// The real box: Enter answers Save and Escape Cancel; on the recovery box neither key throws work away, and
// on the box about a map changed on disk neither key replaces the other program's version.
TEST(GuardBoxTest, KeysOfTheRealBoxes) {
    struct Case {
        MsgButtons buttons;
        Qt::Key key;
        MsgAnswer expected;
    };
    // Return and Escape give Save and Cancel on the unsaved-changes box; on the recovery box both
    // give Recover, and on the overwrite box both give Cancel.
    const Case cases[] = {{MsgButtons::SaveDiscardCancel, Qt::Key_Return, MsgAnswer::Save},
                          {MsgButtons::SaveDiscardCancel, Qt::Key_Escape, MsgAnswer::Cancel},
                          {MsgButtons::RecoverDiscard, Qt::Key_Return, MsgAnswer::Recover},
                          {MsgButtons::RecoverDiscard, Qt::Key_Escape, MsgAnswer::Recover},
                          {MsgButtons::OverwriteSaveAsCancel, Qt::Key_Return, MsgAnswer::Cancel},
                          {MsgButtons::OverwriteSaveAsCancel, Qt::Key_Escape, MsgAnswer::Cancel}};
    test::TestFolder folder(false);
    // The real Qt platform is used here, not the recording one, so a real modal QMessageBox is
    // shown and real key presses answer it.
    QtPlatform platform(folder.path(), folder.file("settings.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QStringList buttonTexts;
        int waited = 0;
        // messageBox blocks in its own event loop, so a timer that is started before the call
        // polls every 10 ms for the active modal box and presses the key from inside that loop.
        QTimer press;
        press.setInterval(10);
        QObject::connect(&press, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                // 500 empty polls of 10 ms each is about five seconds before the timer gives up.
                if (++waited > 500) // a watchdog: never hang the run
                    press.stop();
                return;
            }
            // The timer is stopped before the key press, so each box gets exactly one key.
            press.stop();
            // The button texts are recorded to check the count below: 2 for Recover and Discard, 3
            // for the other boxes.
            for (QAbstractButton* b : box->buttons())
                buttonTexts << b->text();
            QTest::keyClick(box, c.key);
        });
        press.start();
        EXPECT_EQ(
            platform.messageBox("Save changes to Keep?", "Unsaved changes", MsgIcon::Question, c.buttons),
            c.expected);
        EXPECT_EQ(buttonTexts.size(), c.buttons == MsgButtons::RecoverDiscard ? 2 : 3);
    }
}

} // namespace
