/*
 * Tests the frameless splash window's two timers. LoadScreen shows picture 6 and starts the
 * 2-second launcher timer, whose tick opens the launcher once and hides the window. SplashScreen
 * starts the 75 ms picture timer, which steps through the loading pictures and calls startAll on
 * its ninth tick.
 */
#include "app/Splash.h"
#include "support/Controls.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace qm;

TEST(SplashTest, TimersHaveTheirIntervalsAndStartStopped) {
    test::TestFolder folder;
    Splash splash(folder.path());
    EXPECT_EQ(LauncherTimer(splash)->interval(), 2000);
    EXPECT_EQ(PictureTimer(splash)->interval(), 75);
    EXPECT_FALSE(PictureTimer(splash)->isActive());
    EXPECT_FALSE(LauncherTimer(splash)->isActive());
    // -1 means no picture has been shown yet.
    EXPECT_EQ(splash.shownPicture(), -1);
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.size(), QSize(Splash::Width, Splash::Height));
}

TEST(SplashTest, FirstScreenOpensTheLauncherOnce) {
    test::TestFolder folder;
    Splash splash(folder.path());
    int launcherOpened = 0;
    splash.openLauncher = [&] { ++launcherOpened; };
    splash.LoadScreen();
    EXPECT_EQ(splash.shownPicture(), 6);
    EXPECT_TRUE(LauncherTimer(splash)->isActive());
    // The tick is called directly rather than after two seconds; it stops its own timer, so the
    // launcher opens only once.
    splash.Timer2_Timer();
    EXPECT_EQ(launcherOpened, 1);
    EXPECT_FALSE(LauncherTimer(splash)->isActive());
    EXPECT_FALSE(splash.isVisible());
}

TEST(SplashTest, LoadingSequenceCallsStartAllOnTheNinthTick) {
    test::TestFolder folder;
    Splash splash(folder.path());
    int started = 0;
    splash.startAll = [&] { ++started; };
    splash.SplashScreen();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(PictureTimer(splash)->isActive());
    // Picture shown after each tick: the loading picture for three ticks, then 1 to 5.
    const std::vector<int> expected{7, 7, 7, 1, 2, 3, 4, 5};
    for (size_t tick = 0; tick < expected.size(); ++tick) {
        splash.Timer1_Timer();
        EXPECT_EQ(splash.shownPicture(), expected[tick]) << "tick " << tick + 1;
        EXPECT_EQ(started, 0);
    }
    // The ninth tick stops the picture timer and leaves the last picture up.
    splash.Timer1_Timer();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(PictureTimer(splash)->isActive());
    EXPECT_EQ(splash.shownPicture(), 5); // stays until the editor is ready
}
