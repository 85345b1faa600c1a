/*
 * Tests the About dialog's scrolling credits: the fixed text and order of its lines, where they
 * start on the first modal opening, how far each tick moves them, where the scroll stops, that a
 * second opening keeps their places, and the backdrop picture. The fixture ties the dialog to a
 * RecordingPlatform over a TestFolder, which scripts random values and modal runs and logs each
 * sound played. Tests call Timer1_Timer directly rather than waiting on the timer.
 */
#include "shell/About.h"
#include "shell/SoundSystem.h"
#include "support/Controls.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qm;

namespace {

class AboutTest : public ::testing::Test {
  protected:
    // Ticks until the timer stops itself; false when it never does.
    bool runToEnd(int limit = 5000) {
        // The limit bounds the loop, so a timer that never stops gives false instead of hanging
        // the test.
        for (int i = 0; i < limit && ScrollTimer(about)->isActive(); ++i)
            about.Timer1_Timer();
        return !ScrollTimer(about)->isActive();
    }
    // Label positions are measured against the credit picture's height in pixels.
    double height() const { return CreditPicture(about)->height(); }

    test::TestFolder folder{false};
    RecordingPlatform platform{folder.path()};
    SoundSystem sound{platform};
    // Members are built in declaration order: the platform needs the folder's path, the sound
    // system the platform, and the dialog both.
    About about{platform, sound};
};

} // namespace

TEST_F(AboutTest, CreditLines) {
    EXPECT_EQ(about.windowTitle(), "About The nice people who made this");
    EXPECT_EQ(CloseButton(about)->text(), "Go Away");
    QStringList texts;
    for (int i = 0; i < About::LabelCount; ++i)
        texts << CreditLine(about, i)->text();
    for (const char* heading : {"Programming", "Art  and Sound", "Testing", "Special Thanks to"})
        EXPECT_TRUE(texts.mid(0, 14).contains(heading)) << heading;
    for (const char* credit :
         {"Qt 6", "GoogleTest", "Google Benchmark", "espeak-ng and SoX", "The Quarrymark team"})
        EXPECT_TRUE(texts.mid(0, 14).contains(credit)) << credit;
    EXPECT_EQ(texts[14], "This program is devoted to a safer future for Chickens everywhere");
    for (int i = 0; i < 13; ++i)
        EXPECT_LT(about.labelTop(i), about.labelTop(i + 1)) << i;
    EXPECT_FALSE(ScrollTimer(about)->isActive());
    EXPECT_EQ(ScrollTimer(about)->interval(), 100);
}

TEST_F(AboutTest, FirstOpeningStartsBelowThePicture) {
    std::vector<double> design;
    for (int i = 0; i < About::LabelCount; ++i)
        design.push_back(about.labelTop(i));
    // Hands the platform a random value to return while the dialog loads.
    platform.randoms = {0.5};
    platform.runModal(about);
    EXPECT_TRUE(about.loaded());
    for (int i = 0; i < About::LabelCount; ++i) {
        // Every line is moved down by exactly the picture's height from its design place.
        EXPECT_DOUBLE_EQ(about.labelTop(i), design[static_cast<size_t>(i)] + height()) << i;
        EXPECT_GE(CreditLine(about, i)->y(), CreditPicture(about)->height()) << i;
    }
    EXPECT_EQ(platform.soundLog.size(), 3u); // stop, close, then the special
    EXPECT_TRUE(platform.soundLog.back().endsWith("4special.wav"));
    EXPECT_TRUE(ScrollTimer(about)->isActive());
}

TEST_F(AboutTest, EachTickMovesTwentyTwips) {
    platform.runModal(about);
    const double before = about.labelTop(5);
    for (int i = 0; i < 3; ++i)
        about.Timer1_Timer();
    // Each tick moves 20 twips at 15 twips per pixel, so three ticks move 60 / 15 = 4 pixels; y()
    // is that double position rounded.
    EXPECT_DOUBLE_EQ(about.labelTop(5), before - 3 * 20.0 / 15.0);
    EXPECT_EQ(CreditLine(about, 5)->y(), qRound(before - 4.0));
}

TEST_F(AboutTest, DedicationRestsInTheMiddleAndTheTimerStopsWhenTheLastLineHasGone) {
    platform.runModal(about);
    ASSERT_TRUE(runToEnd());
    // The dedication stops within one Step above the picture's middle.
    EXPECT_LT(about.labelTop(14), height() / 2);
    EXPECT_GE(about.labelTop(14), height() / 2 - About::Step);
    const double bottom13 = about.labelTop(13) + CreditLine(about, 13)->height();
    EXPECT_LT(bottom13, 0);
    EXPECT_GE(bottom13, -2 * About::Step) << "stopped at the tick it left, not later";
    const double rest = about.labelTop(14);
    // A tick after the stop must leave the lines where they are.
    about.Timer1_Timer();
    EXPECT_DOUBLE_EQ(about.labelTop(14), rest);
}

TEST_F(AboutTest, SecondOpeningFindsTheLinesWhereTheyStopped) {
    // The script runs while the dialog is modal: 40 ticks, then Close hides it.
    platform.dialogScripts.push_back([this](QDialog&) {
        for (int i = 0; i < 40; ++i)
            about.Timer1_Timer();
        QTest::mouseClick(CloseButton(about), Qt::LeftButton);
        EXPECT_FALSE(about.isVisible());
    });
    platform.runModal(about);
    // The animation goes on while the window is hidden.
    EXPECT_TRUE(ScrollTimer(about)->isActive());
    about.Timer1_Timer();
    const double top = about.labelTop(3);
    const size_t sounds = platform.soundLog.size();
    platform.runModal(about);
    EXPECT_DOUBLE_EQ(about.labelTop(3), top);
    EXPECT_EQ(platform.soundLog.size(), sounds) << "no second Form_Load";
}

TEST_F(AboutTest, BackdropFromTheArtFolderOrADarkGradient) {
    // With no art file, the backdrop is dark: the pixel at (2, 2) has lightness below 60.
    const QImage fallback = CreditPicture(about)->grab().toImage();
    const QColor dark = fallback.pixelColor(2, 2);
    EXPECT_LT(dark.lightness(), 60);

    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    folder.write("art/credits.png", {});
    ASSERT_TRUE(red.save(folder.file("art/credits.png")));
    // A second dialog is built after the red file exists; its corner pixel must be exactly red.
    About withPicture(platform, sound);
    const QColor corner = CreditPicture(withPicture)->grab().toImage().pixelColor(2, 2);
    EXPECT_EQ(corner, QColor(Qt::red));
}
