/*
 * Tests the level options dialog through a RecordingPlatform, which records message boxes instead
 * of showing them and runs the dialog modally with queued scripts. Each keystroke or slider move
 * writes into the dialog's settings straight away, so Cancel, Escape or closing the frame keeps
 * what was entered. A starting-gold box is checked only when it is left or when the dialog closes.
 * A failure reports one critical message, leaves the text as typed and selects all but its first
 * character. Loading settings or setting the name from outside fills the controls without any
 * message.
 */
#include "content/Options.h"
#include "model/Level.h"
#include "support/Controls.h"
#include "support/RecordingPlatform.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace qm;

namespace {

// Compared word for word with the recorded message text, so any change to the dialog's wording
// must be made here too.
const QString GoldMessage = "Error with variable. This box can ONLY contain a number. Not correcting this "
                            "will probably crash the game";

class OptionsTest : public ::testing::Test {
  protected:
    // Queues the script on the platform, ignoring the QDialog it is handed, then runs the dialog
    // modally and returns the result code, e.g. QDialog::Rejected after Cancel.
    int run(const std::function<void()>& script) {
        platform.dialogScripts.push_back([script](QDialog&) { script(); });
        return platform.runModal(options);
    }

    RecordingPlatform platform;
    // Members are built in declaration order, so platform exists before options is given a
    // reference to it, and it is destroyed after options.
    Options options{platform};
};

} // namespace

TEST_F(OptionsTest, StartsFromTheSettings) {
    EXPECT_EQ(options.windowTitle(), "Level Options...");
    EXPECT_EQ(NameBox(options)->text(), "Untitiled");
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(GoldBox(options, i)->text(), "10000") << i;
    EXPECT_EQ(options.Slider1->minimum(), 1);
    EXPECT_EQ(options.Slider1->maximum(), 4);
    EXPECT_EQ(options.Slider1->value(), 1);
    EXPECT_EQ(options.playersValue->text(), "1");
    EXPECT_EQ(OkButton(options)->text(), "Ok");
    EXPECT_EQ(CancelButton(options)->text(), "Cancel");
    EXPECT_EQ(options.minimumSize(), options.maximumSize()) << "fixed size";
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(OptionsTest, CancelKeepsWhatWasTyped) {
    const int result = run([&] {
        GoldBox(options, 2)->selectAll();
        QTest::keyClicks(GoldBox(options, 2), "5000");
        NameBox(options)->selectAll();
        QTest::keyClicks(NameBox(options), "Lava Lake");
        QTest::mouseClick(CancelButton(options), Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // Gold boxes are numbered from 1 while StartingGold is indexed from 0: box 2 is
    // StartingGold[1].
    EXPECT_EQ(options.settings().StartingGold[1].Text(), "5000");
    EXPECT_EQ(options.settings().LevelName, "Lava Lake");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(OptionsTest, EscapeAndTheFrameKeepChangesToo) {
    run([&] {
        QTest::keyClick(options.Slider1, Qt::Key_End);
        QTest::keyClick(GoldBox(options, 4), Qt::Key_Backspace);
        QTest::keyClick(GoldBox(options, 4), Qt::Key_Escape);
    });
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(options.settings().PlayerCount, 4);
    // Backspace at the end of "10000" leaves "1000", and Escape, pressed in the box, still keeps
    // it.
    EXPECT_EQ(options.settings().StartingGold[3].Text(), "1000");
    run([&] { QTest::keyClicks(GoldBox(options, 1), "5"); }); // closed by the frame
    // The script types "5" after the existing "10000" and closes nothing itself, yet the change is
    // kept.
    EXPECT_EQ(options.settings().StartingGold[0].Text(), "100005");
}

TEST_F(OptionsTest, SliderSetsThePlayersWithinOneToFour) {
    run([&] {
        QTest::keyClick(options.Slider1, Qt::Key_Right);
        EXPECT_EQ(options.settings().PlayerCount, 2);
        EXPECT_EQ(options.playersValue->text(), "2");
        // Five more steps right from 2 would reach 7, but the slider stops at its maximum of 4.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(options.Slider1, Qt::Key_Right);
        EXPECT_EQ(options.settings().PlayerCount, 4);
        QTest::keyClick(options.Slider1, Qt::Key_Home);
        EXPECT_EQ(options.settings().PlayerCount, 1);
        QTest::mouseClick(OkButton(options), Qt::LeftButton);
    });
}

TEST_F(OptionsTest, GoldThatIsNoWholeNumberIsReported) {
    // ":" and "/" are the characters just after "9" and just before "0".
    const char* bad[] = {
        "",   "abc", "12a", " 100", "100 ",  "-5", "+5", "1.5", "1e3", "\xef\xbc\x91\xef\xbc\x92",
        ":9", "0/",  "9:",  "/0",   "10:00", "1/2"};
    for (const char* text : bad) {
        platform.messages.clear();
        GoldBox(options, 3)->setText(QString::fromUtf8(text));
        EXPECT_TRUE(platform.messages.empty()) << "nothing while the box is being typed into";
        emit GoldBox(options, 3)->editingFinished(); // the box is left
        // Exactly one message per bad text, and only on editingFinished. setText alone produced
        // none in the check just above.
        ASSERT_EQ(platform.messages.size(), 1u) << text;
        EXPECT_EQ(platform.messages[0].text, GoldMessage);
        EXPECT_EQ(platform.messages[0].title, "Error");
        EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
        EXPECT_EQ(GoldBox(options, 3)->text(), QString::fromUtf8(text)) << "the text is left as it is";
        EXPECT_EQ(options.settings().StartingGold[2].Text(), text) << "and still written";
        // A one-character text leaves nothing after the first character, so there is no selection
        // to check.
        if (QString::fromUtf8(text).size() > 1) { // a single character leaves nothing to select after it
            EXPECT_EQ(GoldBox(options, 3)->selectionStart(), 1) << text;
            EXPECT_EQ(GoldBox(options, 3)->selectedText(), QString::fromUtf8(text).mid(1)) << text;
        }
    }
    platform.messages.clear();
    // Leading zeros and more digits than a 32-bit int holds (99999999999 > 2147483647) pass, so
    // the check is on the characters, not on a numeric range.
    for (const char* good : {"0", "10000", "007", "99999999999"}) {
        GoldBox(options, 1)->setText(good);
        emit GoldBox(options, 1)->editingFinished();
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(OptionsTest, ABadAmountIsReportedWhenTheBoxIsLeftAndNoKeyIsLost) {
    run([&] {
        // Without an active window, Tab would not move focus and the box would never be left, so
        // no check would run.
        QApplication::setActiveWindow(&options); // focus moves, and boxes are left, only in the active window
        GoldBox(options, 1)->setFocus();
        GoldBox(options, 1)->selectAll();
        QTest::keyClicks(GoldBox(options, 1), "-25x7"); // emptied, then a "-": nothing interrupts the typing
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(GoldBox(options, 1)->text(), "-25x7");
        QTest::keyClick(GoldBox(options, 1), Qt::Key_Tab); // left
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(GoldBox(options, 1)->selectedText(), "25x7")
            << "all but the first character, ready to type over";
        // Box 2 was not edited, so leaving it reports nothing and the count stays at 1.
        QTest::keyClick(GoldBox(options, 2), Qt::Key_Tab); // leaving a box that did not change says nothing
        EXPECT_EQ(platform.messages.size(), 1u);
        GoldBox(options, 4)->setText("x");
        QTest::keyClick(&options, Qt::Key_Escape); // closing checks what was not checked, and still closes
    });
    // One message from leaving box 1 by Tab, a second from box 4's "x" being checked when Escape
    // closed the dialog.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, GoldMessage);
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(options.settings().StartingGold[3].Text(), "x");
}

TEST_F(OptionsTest, NameBoxNeverWarns) {
    run([&] {
        QTest::keyClicks(NameBox(options), " #1?!");
        NameBox(options)->clear();
        QTest::mouseClick(OkButton(options), Qt::LeftButton);
    });
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(options.settings().LevelName, "");
}

TEST_F(OptionsTest, RefreshAfterALoadIsSilent) {
    LevelSettings loaded;
    loaded.LevelName = "Loaded";
    loaded.PlayerCount = 3;
    // "abc" and "" would both be reported if typed, yet loading them shows them as they are
    // without a message.
    loaded.StartingGold = {Gold::FromText("1"), Gold::FromText("abc"), Gold::FromText(""),
                           Gold::FromText("4")};
    options.Load(loaded);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(NameBox(options)->text(), "Loaded");
    EXPECT_EQ(GoldBox(options, 2)->text(), "abc");
    EXPECT_EQ(options.Slider1->value(), 3);
    EXPECT_EQ(options.playersValue->text(), "3");
    EXPECT_EQ(options.settings().StartingGold[1].Text(), "abc");
}

TEST_F(OptionsTest, LauncherNameArrives) {
    options.SetLevelName("Deep Pits");
    EXPECT_EQ(NameBox(options)->text(), "Deep Pits");
    EXPECT_EQ(options.settings().LevelName, "Deep Pits");
}

TEST_F(OptionsTest, KeyboardOrderAndLabels) {
    std::vector<QWidget*> order;
    QWidget* w = NameBox(options);
    // Walks the focus chain from the name box around to itself and keeps only widgets that accept
    // Tab. The do-while lets the name box be the first entry without ending the loop at once.
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            order.push_back(w);
        w = w->nextInFocusChain();
    } while (w != NameBox(options));
    const std::vector<QWidget*> expected{NameBox(options),    options.Slider1,      GoldBox(options, 1),
                                         GoldBox(options, 2), GoldBox(options, 3),  GoldBox(options, 4),
                                         OkButton(options),   CancelButton(options)};
    EXPECT_EQ(order, expected);

    const QStringList labels{"Name:",
                             "Players:",
                             "Player 1 Starting Gold:",
                             "Player 2 Starting Gold:",
                             "Player 3 Starting Gold:",
                             "Player 4 Starting Gold:"};
    for (const QString& text : labels) {
        bool found = false;
        // Every matching label must have a buddy, and each listed text must appear on at least one
        // label.
        for (const QLabel* label : options.findChildren<QLabel*>())
            if (label->text() == text) {
                found = true;
                EXPECT_NE(label->buddy(), nullptr) << text.toStdString();
            }
        EXPECT_TRUE(found) << text.toStdString();
    }
    EXPECT_TRUE(OkButton(options)->isDefault());
}

TEST(OptionsGold, OnlyTheTenDigitsMakeAGoldNumber) {
    // Over printable ASCII (0x20 to 0x7e), a single character is accepted only if it is one of '0'
    // to '9'.
    for (char c = 0x20; c < 0x7f; ++c)
        EXPECT_EQ(Options::IsGoldNumber(QString(QChar::fromLatin1(c))), c >= '0' && c <= '9') << c;
    for (const char* text : {"09", "90", "0000"})
        EXPECT_TRUE(Options::IsGoldNumber(text)) << text;
    EXPECT_FALSE(Options::IsGoldNumber(QString()));
}
