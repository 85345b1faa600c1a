/*
 * Tests the disclaimer dialog against a recording platform that captures every message box,
 * replays queued answers, runs queued scripts while a modal dialog is up, and holds the stored
 * settings. Each test builds a platform, settings and window, drives buttons, timer ticks or
 * handlers, and compares the captured boxes, click count, settings and end state with what is
 * expected. The clicks on the accept-unread button are counted, and the count picks the remark
 * each click shows until the button hides itself. The seconds counted by the timer decide whether
 * accepting after reading draws a remark. Exit ends the program, and both accepting and closing
 * leave the window in distinct states.
 */
#include "shell/Disclaim.h"
#include "shell/AppSettings.h"
#include "support/Controls.h"
#include "support/RecordingPlatform.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qm;

namespace {

// The part of a recorded message the tests compare; the defaulted == lets EXPECT_EQ compare whole
// vectors of them field by field.
struct Box {
    QString text;
    QString title;
    MsgIcon icon;
    MsgButtons buttons;
    bool operator==(const Box&) const = default;
};

// Projects each record in platform.messages, in the order shown, into a Box, so a test checks both
// the sequence and the content of the boxes.
std::vector<Box> Boxes(const RecordingPlatform& platform) {
    std::vector<Box> boxes;
    for (const auto& m : platform.messages)
        boxes.push_back({m.text, m.title, m.icon, m.buttons});
    return boxes;
}

// gtest finds this overload by argument-dependent lookup and uses it in failure output; only text
// and title are printed, so a mismatch in icon or buttons prints two identical-looking values.
void PrintTo(const Box& box, std::ostream* out) {
    *out << '"' << box.text.toStdString() << "\" / \"" << box.title.toStdString() << '"';
}

// The most common box here: exclamation icon with a single Ok button.
Box Warn(const QString& text, const QString& title) {
    return {text, title, MsgIcon::Exclamation, MsgButtons::Ok};
}

class DisclaimTest : public ::testing::Test {
  protected:
    // Runs the window modally; `script` acts on it while it is shown.
    int run(const std::function<void()>& script) {
        // The dialog argument is ignored; the script is copied into the lambda, which the platform
        // runs once the window is shown.
        platform.dialogScripts.push_back([script](QDialog&) { script(); });
        // Returns the dialog's result code, e.g. QDialog::Rejected when nothing accepted the
        // window.
        return platform.runModal(window);
    }
    // Clicks the accept-without-reading button, the one whose clicks the window counts.
    void clickFirst() { QTest::mouseClick(AcceptUnreadButton(window), Qt::LeftButton); }

    // Members are built in declaration order, so platform exists before settings and settings
    // before window; both later members take references to the earlier ones.
    RecordingPlatform platform;
    AppSettings settings{platform};
    Disclaim window{platform, settings};
};

} // namespace

// Checks the captions, and that the one-second timer is already running from construction, before
// any modal run.
TEST_F(DisclaimTest, WindowAndText) {
    EXPECT_EQ(window.windowTitle(), "Hang on a mo.");
    EXPECT_EQ(AcceptUnreadButton(window)->text(), "I Accept the above (although i have not read it)");
    EXPECT_EQ(AcceptReadButton(window)->text(), "I Accept (and i have read the above)");
    EXPECT_EQ(ExitButton(window)->text(), "Exit");
    EXPECT_EQ(SecondsTimer(window)->interval(), 1000);
    EXPECT_TRUE(SecondsTimer(window)->isActive());

    const QString text = Disclaim::DisclaimerText();
    // The label shows the text with each carriage return turned into a line feed, so every break
    // in the stored text is visible.
    EXPECT_EQ(DisclaimerLabel(window)->text(), QString(text).replace('\r', '\n')) << "every break shows";
    EXPECT_TRUE(DisclaimerLabel(window)->wordWrap());
    // Three carriage returns give four parts; part 2 is empty because two returns are adjacent,
    // giving a blank line, and the last part holds one line feed splitting two paragraphs.
    const QStringList parts = text.split('\r');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_TRUE(parts[0].startsWith("Before you rush and press the 'Accept' button (you know whats comming"));
    EXPECT_TRUE(parts[0].endsWith("Please take a moment to read this."));
    EXPECT_TRUE(parts[1].startsWith("I accept no responcibility for any damage that this softwhere causes"));
    EXPECT_TRUE(parts[1].endsWith("like only having half a dungeon heart etc."));
    EXPECT_EQ(parts[2], "");
    const QStringList tail = parts[3].split('\n');
    ASSERT_EQ(tail.size(), 2);
    EXPECT_TRUE(tail[0].startsWith("If you accept the above (Basicly that i won't get the blame"));
    EXPECT_TRUE(tail[0].endsWith("Makes you despair at human nature really."));
    EXPECT_TRUE(
        tail[1].startsWith("I would like to thank everyone mentioned in the credit screen and also my Cat."));
    EXPECT_TRUE(tail[1].endsWith("by lovingly using my leg as a scratching post."));
}

// Fresh platform, settings and window are built inside the loop and shadow the fixture's, so each
// answer starts at a click count of zero; the queued answer replies to the one Yes/No box.
TEST_F(DisclaimTest, FirstClickSequenceByAnswer) {
    for (const bool yes : {true, false}) {
        RecordingPlatform platform;
        AppSettings settings(platform);
        Disclaim window(platform, settings);
        platform.answers = {yes ? MsgAnswer::Yes : MsgAnswer::No};
        platform.dialogScripts.push_back(
            [&](QDialog&) { QTest::mouseClick(AcceptUnreadButton(window), Qt::LeftButton); });
        platform.runModal(window);

        const QString sarcastic = "Sarcastic Remark";
        std::vector<Box> expected{
            Warn("You people make me sick. You waltz in here expecting some stimulation (although what "
                 "stimulation "
                 "you could get from placing textured-squares is a mystery to me) and don't even bother to "
                 "read "
                 "what I have to say.\nWell I hope your computer explodes that's all I can say",
                 QString::fromUtf8("#@!$\xc2\xa3# that you are!")),
            Warn("In fact I could do that right now", "Threat"),
            Box{"Would you want me to?", "Threat", MsgIcon::None, MsgButtons::YesNo},
        };
        // Yes draws two remarks and No one; after that both answers share the same tail of boxes.
        if (yes) {
            expected.push_back(Warn("You dice with death often do you?", sarcastic));
            expected.push_back(
                Warn("You thought I wouldn't did you? What type of person do you think I am?", sarcastic));
        } else {
            expected.push_back(
                Warn("What's wrong? You thought I would did you? What kind of person do you think I am?",
                     sarcastic));
        }
        expected.push_back(Warn("Well you were right the first time", sarcastic));
        expected.push_back(Warn("Just kidding", sarcastic));
        expected.push_back(Warn("Or was I?...", sarcastic));
        expected.push_back(Warn("Buwhahahaha", "Me again!"));
        expected.push_back(
            Warn("Anyway. By law (or at least my say so [and since I can keep making these message "
                 "boxes popup anytime I wasn't: My say so IS law]) you are supposed to read that text "
                 "(or at least lie that you did).\n\nSO READ IT!!",
                 "Another Comment"));
        // The closing remark names the opposite of the answer given: Yes gives 'no', No gives
        // 'yes'.
        expected.push_back(
            Warn(QString("And don't go wondering what will happen if you press this button and answer "
                         "%1 this time. I am watching you")
                     .arg(yes ? "'no'" : "'yes'"),
                 "Buwhahaha"));
        expected.push_back(Warn("I am still watching you...", "Buwhahaha"));
        EXPECT_EQ(Boxes(platform), expected) << (yes ? "Yes" : "No");
        EXPECT_EQ(window.clickCount(), 1);
        // The first click never accepts, so no Disclaimer setting is written.
        EXPECT_FALSE(platform.settings.contains("Disclaimer")) << "this button never accepts";
    }
}

TEST_F(DisclaimTest, LaterClicksMockThenTheButtonHides) {
    const std::vector<Box> expected{
        Warn("Tell me... Do you normally expect humour from a computer. You people should get out more.",
             "Snide Remark"),
        Warn("Nothing else is going to happen.", "Snide Remark"),
        Warn("Do you wan't me to spell it out or what here?", "Snide Remark"),
        Warn("N.O.T.H.I.N.G.I.S.G.O.I.N.G.T.O.H.A.P.P.E.N.", "Snide Remark"),
        Warn("Right that's it if you click this button again i will have to hide it",
             "Tired of people like you"),
        Warn("There. Only two choices now.", "Snide Remark"),
    };
    bool hiddenWhenLastBoxShown = false;
    const int result = run([&] {
        clickFirst();
        // Drops the first click's long sequence so that only later remarks are compared.
        platform.messages.clear();
        // Clicks two to six each add one remark and leave the button showing; the count is click +
        // 1 because the first click was already counted.
        for (int click = 1; click <= 5; ++click) {
            clickFirst();
            EXPECT_EQ(window.clickCount(), click + 1);
            EXPECT_TRUE(AcceptUnreadButton(window)->isVisible()) << click;
        }
        // The hook runs as each box is recorded, so it samples the button's visibility at the
        // moment the last remark appears.
        platform.onMessage = [&](const RecordingPlatform::MessageRecord&) {
            hiddenWhenLastBoxShown = !AcceptUnreadButton(window)->isVisible();
        };
        clickFirst();
        platform.onMessage = nullptr;
        EXPECT_TRUE(window.isVisible()) << "this button never closes the window";
    });
    EXPECT_EQ(Boxes(platform), expected);
    EXPECT_TRUE(hiddenWhenLastBoxShown) << "the button hides before its last remark";
    // isVisibleTo checks the button's own hidden state, unaffected by whether the window itself is
    // still shown after the run.
    EXPECT_FALSE(AcceptUnreadButton(window)->isVisibleTo(&window));
    EXPECT_EQ(window.clickCount(), 7);
    // Nothing accepted the window, so the modal run ends Rejected.
    EXPECT_EQ(result, QDialog::Rejected);

    // Calling the handler of the hidden button directly adds no box: the count of boxes stays at
    // six.
    window.Command1_Click();
    EXPECT_EQ(platform.messages.size(), expected.size()) << "a hidden button says nothing more";
}

TEST_F(DisclaimTest, EmptySpaceAnswersOnce) {
    run([&] {
        // Before the button hides, the empty space is covered and its handler records nothing.
        window.Label2_Click();
        EXPECT_TRUE(platform.messages.empty()) << "covered by the button";
        for (int i = 0; i < 7; ++i)
            clickFirst();
        platform.messages.clear();
        // ASSERT inside the script only leaves the lambda; seven clicks have hidden the button, so
        // the empty space is showing.
        ASSERT_TRUE(EmptySpace(window)->isVisible());
        // One click on the empty space draws its single remark and hides it; the later handler
        // call adds nothing, so exactly one box is expected.
        QTest::mouseClick(EmptySpace(window), Qt::LeftButton);
        EXPECT_FALSE(EmptySpace(window)->isVisible());
        window.Label2_Click();
    });
    const std::vector<Box> expected{Warn("I cannot believe this. You are clicking at empty space in the vain "
                                         "attempt that somthing will happen",
                                         "I am still watching you")};
    EXPECT_EQ(Boxes(platform), expected);
}

TEST_F(DisclaimTest, FastReaderIsToldOffButAcceptedAnyway) {
    // Ticks before accepting and whether a remark is expected: 6 seconds or fewer draw one, 7 or
    // more do not.
    const struct {
        int seconds;
        bool remark;
    } cases[] = {{0, true}, {3, true}, {6, true}, {7, false}, {10, false}};
    for (const auto& c : cases) {
        RecordingPlatform platform;
        AppSettings settings(platform);
        Disclaim window(platform, settings);
        // Each timer call stands for one second; calling it directly avoids waiting.
        for (int i = 0; i < c.seconds; ++i)
            window.Timer1_Timer();
        platform.dialogScripts.push_back(
            [&](QDialog&) { QTest::mouseClick(AcceptReadButton(window), Qt::LeftButton); });
        // Accepting after reading always succeeds and stores "yes", remark or not.
        EXPECT_EQ(platform.runModal(window), QDialog::Accepted) << c.seconds;
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(platform.settings.value("Disclaimer"), "yes");
        if (c.remark) {
            // The remark quotes the count, e.g. 3 ticks give "only doing it in 3.".
            const std::vector<Box> expected{Warn(
                QString(
                    "Really. You have read it have you? Normaly it takes me a moment. You seem to be a very "
                    "fast reader only doing it in %1. Is this an X-File? Are you specialy gifted? NOW READ "
                    "IT. DON'T JUST CLICK THE BUTTON!")
                    .arg(c.seconds),
                "Snide Remark")};
            EXPECT_EQ(Boxes(platform), expected) << c.seconds;
        } else {
            EXPECT_TRUE(platform.messages.empty()) << c.seconds;
        }
    }
}

// Exit shows one box, ends the program and records the choice, while storing no acceptance.
TEST_F(DisclaimTest, ExitEndsTheProgramWithoutAccepting) {
    run([&] { QTest::mouseClick(ExitButton(window), Qt::LeftButton); });
    const std::vector<Box> expected{
        Warn("Can i just ask why you bothered downloading the software in the first place then?", "Why?")};
    EXPECT_EQ(Boxes(platform), expected);
    EXPECT_TRUE(platform.ended);
    EXPECT_TRUE(window.exitChosen());
    EXPECT_FALSE(platform.settings.contains("Disclaimer"));
}

TEST_F(DisclaimTest, EnterAtTheStartNeverEndsTheProgram) {
    run([&] {
        // Focus starts on the accept-unread button, so Return presses it rather than Exit: one
        // counted click and the first remark's title.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_EQ(QApplication::focusWidget(), AcceptUnreadButton(window));
        QTest::keyClick(AcceptUnreadButton(window), Qt::Key_Return);
    });
    EXPECT_FALSE(platform.ended);
    EXPECT_FALSE(window.exitChosen());
    EXPECT_EQ(window.clickCount(), 1);
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages[0].title, QString::fromUtf8("#@!$\u00a3# that you are!"));
}

TEST_F(DisclaimTest, ClosingByTheFrameStoresNothing) {
    // With no script queued the run ends Rejected; closing stores nothing and neither ends the
    // program nor counts as Exit.
    EXPECT_EQ(platform.runModal(window), QDialog::Rejected);
    EXPECT_FALSE(platform.settings.contains("Disclaimer"));
    EXPECT_FALSE(platform.ended);
    EXPECT_FALSE(window.exitChosen());
}

TEST_F(DisclaimTest, SecondsStopAtTheLimit) {
    // Fifty ticks past 32767 leave the count at 32767, so the counter stops there instead of
    // growing further.
    for (int i = 0; i < 32767 + 50; ++i)
        window.Timer1_Timer();
    EXPECT_EQ(window.seconds(), 32767);
    // At the capped count this handler shows no fast-reader remark, as with any count of 7 or
    // more.
    window.Command2_Click();
    EXPECT_TRUE(platform.messages.empty());
}
