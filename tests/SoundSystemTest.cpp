/*
 * Tests how the sound system forms wav paths from the program folder and plays them through the
 * recording platform, whose soundLog holds each multimedia command and wave play in order. It
 * covers lower-casing, the stop and close before each effect, the switch silencing every call, and
 * how a draw picks one of nine special sounds.
 */
#include "shell/SoundSystem.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <set>

using namespace qm;

namespace {

// A program folder with capitals that does not exist: the path is only formed, never resolved.
const QString MixedFolder = QStringLiteral("/NoSuch/Quarry Mark/Prog");

// The whole expected path under MixedFolder is lower case, folder included, with the wav
// subfolder.
QString Lower(const QString& name) {
    return QStringLiteral("/nosuch/quarry mark/prog/wav/") + name;
}

} // namespace

TEST(SoundSystemTest, PathIsLowerCasedWhole) {
    RecordingPlatform platform(MixedFolder);
    SoundSystem sound(platform);
    EXPECT_EQ(sound.SoundPath("Hello"), Lower("hello.wav"));
    // Effect names are lower-cased too, and the log tags wave plays with wave:.
    sound.PlaySoundEffect("3Special", 1);
    ASSERT_FALSE(platform.soundLog.empty());
    EXPECT_EQ(platform.soundLog.back(), "wave:" + Lower("3special.wav"));
}

TEST(SoundSystemTest, ExistingFileInAFolderWithCapitalsIsFound) {
    test::TestFolder folder(false);
    folder.write("Editor Folder/wav/hello.wav", "RIFF");
    RecordingPlatform platform(folder.file("Editor Folder"));
    SoundSystem sound(platform);
    // When the file exists, its path comes back with the folder's real capitals rather than
    // lower-cased.
    const QString path = sound.SoundPath("HELLO");
    EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    EXPECT_EQ(path, folder.file("Editor Folder/wav/hello.wav"));
}

TEST(SoundSystemTest, EffectStopsTheMultimediaSoundFirst) {
    RecordingPlatform platform(MixedFolder);
    SoundSystem sound(platform);
    // PlayMciSound stops and closes the sound alias before opening the new file under it and
    // playing.
    sound.PlayMciSound("exit");
    sound.PlaySoundEffect("save", 1);
    const std::vector<QString> expected{
        "mci:stop sound",
        "mci:close sound",
        "mci:open waveaudio!" + Lower("exit.wav") + " alias sound",
        "mci:play sound",
        "mci:stop sound",
        "mci:close sound",
        "wave:" + Lower("save.wav"),
    };
    EXPECT_EQ(platform.soundLog, expected);
}

TEST(SoundSystemTest, SwitchedOffDoesNothingAtAll) {
    RecordingPlatform platform(MixedFolder);
    SoundSystem sound(platform);
    sound.mnuSounds_Click();
    EXPECT_FALSE(sound.enabled());
    sound.PlaySoundEffect("save", 1);
    sound.PlayMciSound("exit");
    sound.StopMciSound();
    platform.randoms = {0.5};
    sound.PlayRandomSpecial();
    EXPECT_TRUE(platform.soundLog.empty());

    sound.mnuSounds_Click();
    EXPECT_TRUE(sound.enabled());
    sound.PlaySoundEffect("save", 1);
    // Three entries: an effect logs its stop and close even when no multimedia sound is playing,
    // then the wave.
    EXPECT_EQ(platform.soundLog.size(), 3u);
}

TEST(SoundSystemTest, RandomSpecialByDrawnNumber) {
    // The file number is the whole part of nine times the draw: 0.11 gives 0.99, so 0; 0.12 gives
    // 1.08, so 1; 0.888 gives 7.992, so 7.
    const struct {
        double random;
        const char* file;
    } cases[] = {{0.0, "0special.wav"},   {0.11, "0special.wav"},  {0.12, "1special.wav"},
                 {0.5, "4special.wav"},   {0.888, "7special.wav"}, {0.89, "8special.wav"},
                 {0.999, "8special.wav"}, {1.0, "1special.wav"}}; // a generator at its very edge gives 9,
                                                                  // which becomes 1
    for (const auto& c : cases) {
        RecordingPlatform platform(MixedFolder);
        SoundSystem sound(platform);
        platform.randoms = {c.random};
        sound.PlayRandomSpecial();
        // Each random special reseeds the generator once.
        EXPECT_EQ(platform.seeds, 1);
        ASSERT_FALSE(platform.soundLog.empty());
        EXPECT_EQ(platform.soundLog.back(), "wave:" + Lower(c.file)) << c.random;
    }
}

TEST(SoundSystemTest, RandomSpecialPlaysTheNineSoundsAndNothingElse) {
    RecordingPlatform platform(MixedFolder);
    SoundSystem sound(platform);
    for (int i = 0; i < 90; ++i)
        platform.randoms.push_back(i / 90.0);
    std::set<QString> played;
    for (int i = 0; i < 90; ++i) {
        sound.PlayRandomSpecial();
        played.insert(platform.soundLog.back());
    }
    std::set<QString> expected;
    for (int n = 0; n <= 8; ++n)
        expected.insert("wave:" + Lower(QString::number(n) + "special.wav"));
    EXPECT_EQ(played, expected);
}
