/*
 * Tests the Form1 launcher over a RecordingPlatform rooted in a test folder: its starting
 * controls, the size label following the size bar, the tab order, the Distribute button and the
 * programs it starts, the sounds played and quitting. The fixture builds the platform, the sound
 * system on that platform and the launcher on both, in that order, and each test drives the
 * launcher directly or through Qt test input and then checks what the platform recorded.
 */
#include "app/Form1.h"
#include "shell/SoundSystem.h"
#include "support/Controls.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace qm;

namespace {

// Members are built in declaration order and each takes the ones above it, so the order must stay
// as it is.
struct Form1Test : testing::Test {
    test::TestFolder folder{false};
    RecordingPlatform platform{folder.path()};
    SoundSystem sound{platform};
    Form1 launcher{platform, sound};
};

} // namespace

TEST_F(Form1Test, ControlsStartAsDesigned) {
    EXPECT_EQ(launcher.windowTitle(), "Quarrymark");
    EXPECT_EQ(SizeLabel(launcher)->text(), "50 by 50");
    EXPECT_EQ(SizeBar(launcher)->value(), 50);
    EXPECT_EQ(SizeBar(launcher)->maximum(), 200);
    EXPECT_EQ(SizeBar(launcher)->minimum(), 10);
    EXPECT_EQ(SizeBar(launcher)->pageStep(), 10);
    EXPECT_EQ(SizeBar(launcher)->singleStep(), 1);
    EXPECT_EQ(NameBox(launcher)->text(), "Untitled");
    EXPECT_EQ(CreateButton(launcher)->text(), "Create Level using above settings");
}

// While the thumb is held down, the label follows the slider's position; afterwards PageUp adds
// the page step of 10 and the arrows add or take 1, so 120 becomes 130, then 131, 129 and 119.
TEST_F(Form1Test, LabelFollowsTheSizeControlAlsoWhileDragging) {
    launcher.setMapSize(80);
    EXPECT_EQ(SizeLabel(launcher)->text(), "80 by 80");
    launcher.show();
    // Drag the thumb: the label follows before the drag ends.
    SizeBar(launcher)->setSliderDown(true);
    SizeBar(launcher)->setSliderPosition(120);
    EXPECT_EQ(SizeLabel(launcher)->text(), "120 by 120");
    SizeBar(launcher)->setSliderDown(false);
    EXPECT_EQ(launcher.mapSize(), 120);
    QTest::keyClick(SizeBar(launcher), Qt::Key_PageUp);
    EXPECT_EQ(SizeLabel(launcher)->text(), "130 by 130");
    QTest::keyClick(SizeBar(launcher), Qt::Key_Right);
    EXPECT_EQ(SizeLabel(launcher)->text(), "131 by 131");
    QTest::keyClick(SizeBar(launcher), Qt::Key_Left);
    QTest::keyClick(SizeBar(launcher), Qt::Key_Left);
    EXPECT_EQ(SizeLabel(launcher)->text(), "129 by 129");
    QTest::keyClick(SizeBar(launcher), Qt::Key_PageDown);
    EXPECT_EQ(SizeLabel(launcher)->text(), "119 by 119");
}

TEST_F(Form1Test, SizeIsReachableFromTheKeyboard) {
    launcher.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&launcher));
    // Tab order, top to bottom: the size control comes first.
    std::vector<QWidget*> order;
    QWidget* w = SizeBar(launcher);
    // Walks the whole focus chain from the size bar back around to it, keeping only the widgets
    // that take focus by Tab.
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            order.push_back(w);
        w = w->nextInFocusChain();
    } while (w != SizeBar(launcher));
    const std::vector<QWidget*> expected{
        SizeBar(launcher),    NameBox(launcher),          OptionsButton(launcher), CreateButton(launcher),
        LoadButton(launcher), DistributeButton(launcher), AboutButton(launcher),   QuitButton(launcher)};
    EXPECT_EQ(order, expected);

    NameBox(launcher)->setFocus();
    // Backtab from the name box has to land on the size bar; End then jumps to the maximum of 200
    // and Home to the minimum of 10.
    QTest::keyClick(NameBox(launcher), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), SizeBar(launcher));
    QTest::keyClick(SizeBar(launcher), Qt::Key_End);
    EXPECT_EQ(launcher.mapSize(), 200);
    EXPECT_EQ(SizeLabel(launcher)->text(), "200 by 200");
    QTest::keyClick(SizeBar(launcher), Qt::Key_Home);
    EXPECT_EQ(SizeLabel(launcher)->text(), "10 by 10");
}

// Each Form_Load looks again for the sorter: runner.exe alone leaves Distribute disabled, and
// "Sorter.EXE" turns it on. Distribute then starts runner.exe from the folder without waiting for
// it.
TEST_F(Form1Test, DistributeIsEnabledOnlyWithTheSorter) {
    launcher.Form_Load();
    EXPECT_FALSE(DistributeButton(launcher)->isEnabled());
    folder.write("runner.exe", "x");
    launcher.Form_Load();
    EXPECT_FALSE(DistributeButton(launcher)->isEnabled());
    folder.write("Sorter.EXE", "x"); // found whatever the letter case
    launcher.Form_Load();
    EXPECT_TRUE(DistributeButton(launcher)->isEnabled());
    launcher.Command6_Click();
    ASSERT_EQ(platform.programs.size(), 1u);
    EXPECT_EQ(platform.programs[0].program, folder.file("runner.exe"));
    EXPECT_FALSE(platform.programs[0].waited);
}

// With the sorter but no runner, Distribute starts nothing and shows one message that names
// runner.exe.
TEST_F(Form1Test, DistributeWithoutTheRunnerExplainsInsteadOfFailing) {
    folder.write("sorter.exe", "x");
    launcher.Form_Load();
    launcher.Command6_Click();
    EXPECT_TRUE(platform.programs.empty());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Distribute a map");
    EXPECT_TRUE(platform.messages[0].text.contains("runner.exe"));
}

// Load, Create and Quit each play a sound, and every sound first stops and closes the one before
// it; the first two are played as waves, the last is opened through MCI under the alias "sound"
// and played, and all the paths are lower case.
TEST_F(Form1Test, SoundsAndQuit) {
    sound.setEnabled(true);
    launcher.Form_Load();
    int created = 0;
    launcher.createLevel = [&] { ++created; };
    launcher.show();
    QTest::mouseClick(CreateButton(launcher), Qt::LeftButton);
    // Create calls the createLevel hook once and hides the launcher.
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(launcher.isVisible());
    launcher.Command3_Click();
    EXPECT_TRUE(platform.ended);
    const std::vector<QString> wav = {folder.path().toLower() + "/wav/hello.wav",
                                      folder.path().toLower() + "/wav/yes.wav",
                                      folder.path().toLower() + "/wav/exit.wav"};
    const std::vector<QString> expected{
        "mci:stop sound", "mci:close sound", "wave:" + wav[0],
        "mci:stop sound", "mci:close sound", "wave:" + wav[1],
        "mci:stop sound", "mci:close sound", "mci:open waveaudio!" + wav[2] + " alias sound",
        "mci:play sound"};
    EXPECT_EQ(platform.soundLog, expected);
}

// Closing the window from its frame ends the program, just as Quit does.
TEST_F(Form1Test, ClosingByTheFrameQuits) {
    launcher.show();
    launcher.close();
    EXPECT_TRUE(platform.ended);
}

// nameChanged receives the box's text as it changes, so after typing its last value is the whole
// name.
TEST_F(Form1Test, NameBoxFeedsTheLevelName) {
    QString name;
    launcher.nameChanged = [&](const QString& text) { name = text; };
    NameBox(launcher)->clear();
    QTest::keyClicks(NameBox(launcher), "Dark Keep");
    EXPECT_EQ(name, "Dark Keep");
}
