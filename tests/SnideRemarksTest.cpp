/*
 * Tests the timed snide remarks against a recording platform. Start seeds the generator, draws a
 * countdown and sets a one-minute timer running or stopped. Each tick counts down, and when the
 * count runs out it draws a new countdown and plays a random special sound. Draws are fed by
 * filling platform.randoms before the call that uses them.
 */
#include "shell/SnideRemarks.h"
#include "shell/SoundSystem.h"
#include "support/RecordingPlatform.h"

#include <gtest/gtest.h>

using namespace qm;

namespace {

class SnideRemarksTest : public ::testing::Test {
  protected:
    RecordingPlatform platform{"/prog"};
    SoundSystem sound{platform};
    SnideRemarks snide{platform, sound};
};

} // namespace

TEST_F(SnideRemarksTest, StartSeedsACountdownAndFollowsTheSwitch) {
    const struct {
        double random;
        int countdown;
    } cases[] = {{0.0, 0}, {0.55, 5}, {0.999, 9}};
    for (const auto& c : cases) {
        for (const bool on : {true, false}) {
            // Fresh objects per case shadow the fixture's, so the seed count starts from zero; the
            // seeding and countdown draw happen even when switched off.
            RecordingPlatform platform;
            SoundSystem sound(platform);
            SnideRemarks snide(platform, sound);
            platform.randoms = {c.random};
            snide.Start(on);
            EXPECT_EQ(platform.seeds, 1);
            EXPECT_EQ(snide.SnideCountdown, c.countdown) << c.random;
            EXPECT_EQ(snide.running(), on);
            EXPECT_EQ(snide.timer().interval(), 60000);
        }
    }
}

TEST_F(SnideRemarksTest, RemarkWhenTheCountdownRunsOut) {
    platform.randoms = {0.2};
    snide.Start(true);
    ASSERT_EQ(snide.SnideCountdown, 2);

    // A countdown of 2 gives no remark on the first tick, only a drop to 1.
    snide.SnideRemarks_Timer();
    EXPECT_EQ(snide.SnideCountdown, 1);
    EXPECT_TRUE(platform.soundLog.empty());

    platform.randoms = {0.95, 0.5}; // the new countdown, then the sound
    snide.SnideRemarks_Timer();
    EXPECT_EQ(snide.SnideCountdown, 9);
    ASSERT_FALSE(platform.soundLog.empty());
    // The draw 0.5 picks 4special, the same mapping PlayRandomSpecial uses.
    EXPECT_EQ(platform.soundLog.back(), "wave:/prog/wav/4special.wav");
    EXPECT_EQ(platform.seeds, 3); // start, reseed, the sound's own draw
}

TEST_F(SnideRemarksTest, CountdownOfZeroRemarksAtTheFirstMinute) {
    platform.randoms = {0.0, 0.3, 0.0};
    snide.Start(true);
    snide.SnideRemarks_Timer();
    EXPECT_EQ(snide.SnideCountdown, 3);
    ASSERT_FALSE(platform.soundLog.empty());
    EXPECT_EQ(platform.soundLog.back(), "wave:/prog/wav/0special.wav");
}

TEST_F(SnideRemarksTest, SwitchedOffNothingPlays) {
    platform.randoms = {0.0};
    snide.Start(false);
    for (int minute = 0; minute < 20; ++minute)
        snide.SnideRemarks_Timer();
    EXPECT_TRUE(platform.soundLog.empty());
    // Ticks while stopped leave the countdown untouched.
    EXPECT_EQ(snide.SnideCountdown, 0);
}

TEST_F(SnideRemarksTest, SoundsOffKeepsTheRemarksQuiet) {
    sound.setEnabled(false);
    platform.randoms = {0.0};
    snide.Start(true);
    snide.SnideRemarks_Timer();
    EXPECT_TRUE(platform.soundLog.empty());
}

TEST_F(SnideRemarksTest, MenuItemTogglesTheTimer) {
    snide.Start(true);
    // The click returns the new running state.
    EXPECT_FALSE(snide.mnuOptionsSnide_Click());
    EXPECT_FALSE(snide.running());
    EXPECT_TRUE(snide.mnuOptionsSnide_Click());
    EXPECT_TRUE(snide.running());
}
