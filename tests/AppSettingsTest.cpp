/*
 * Tests AppSettings against the in-memory settings map of a RecordingPlatform, and once against
 * the real INI file of QtPlatform. It covers the first-run defaults, how truth words and the
 * minimap mode are stored and read back, which stores flush at once, how odd stored values are
 * read, and that no two keys are equal. Each case that seeds odd values uses its own platform, so
 * nothing carries over between cases.
 */
#include "shell/AppSettings.h"
#include "platform/QtPlatform.h"
#include "support/RecordingPlatform.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qm;

TEST(AppSettingsTest, FirstRunDefaults) {
    RecordingPlatform platform;
    AppSettings settings(platform);
    EXPECT_EQ(settings.disclaimer(), "no");
    EXPECT_TRUE(settings.sound());
    EXPECT_TRUE(settings.snide());
    EXPECT_EQ(settings.miniMapDrawMode(), 1);
    EXPECT_EQ(settings.gamePath(), "");
    // The defaults come from reading alone: the map must still be empty afterwards.
    EXPECT_TRUE(platform.settings.isEmpty()) << "reading must not write anything";
}

TEST(AppSettingsTest, StoresTruthWordsAndReadsThemBack) {
    RecordingPlatform platform;
    AppSettings settings(platform);
    settings.storeSound(false);
    settings.storeSnide(true);
    settings.storeMiniMapDrawMode(3);
    settings.storeProgramFolder("/opt/Quarrymark");
    // Booleans are stored as the words "True" and "False", not as numbers.
    EXPECT_EQ(platform.settings.value("Sound"), "False");
    EXPECT_EQ(platform.settings.value("Snide"), "True");
    EXPECT_EQ(platform.settings.value("MyPath"), "/opt/Quarrymark");
    EXPECT_FALSE(settings.sound());
    EXPECT_TRUE(settings.snide());
    EXPECT_EQ(settings.miniMapDrawMode(), 3);

    settings.storeSound(true);
    settings.storeSnide(false);
    EXPECT_EQ(platform.settings.value("Sound"), "True");
    EXPECT_TRUE(settings.sound());
    EXPECT_FALSE(settings.snide());
}

TEST(AppSettingsTest, AcceptanceAndGameFolderReachTheStoreAtOnce) {
    RecordingPlatform platform;
    AppSettings settings(platform);
    settings.acceptDisclaimer();
    EXPECT_EQ(platform.settings.value("Disclaimer"), "yes");
    // acceptDisclaimer and storeGamePath each flush once, so the count goes 1 then 2.
    EXPECT_EQ(platform.settingsFlushes, 1);
    settings.storeGamePath("/games/DK2");
    EXPECT_EQ(settings.gamePath(), "/games/DK2");
    EXPECT_EQ(platform.settingsFlushes, 2);
}

TEST(AppSettingsTest, OnlyExactlyNoShowsTheDisclaimer) {
    RecordingPlatform platform;
    platform.settings.insert("Disclaimer", "No");
    // The stored value is returned with its case kept; "No" is not turned into "no".
    EXPECT_EQ(AppSettings(platform).disclaimer(), "No"); // the caller compares with "no" exactly
}

TEST(AppSettingsTest, OddTruthValues) {
    const struct {
        const char* stored;
        bool expected;
    } cases[] = {{"yes", true},  {"", true},     {"0", false},   {"false", false}, {"FALSE", false},
                 {"True", true}, {"tRUE", true}, {"-1", true},   {"1", true},      {" 0 ", false},
                 {"0.0", false}, {"2", true},    {"maybe", true}};
    // Per the table, "0", "false" in any case, " 0 " with spaces and "0.0" read as false; anything
    // else, including empty, "-1", "2" and "maybe", reads as true.
    for (const auto& c : cases) {
        RecordingPlatform platform;
        platform.settings.insert("Sound", c.stored);
        platform.settings.insert("Snide", c.stored);
        AppSettings settings(platform);
        EXPECT_EQ(settings.sound(), c.expected) << "Sound=" << c.stored;
        EXPECT_EQ(settings.snide(), c.expected) << "Snide=" << c.stored;
    }
}

TEST(AppSettingsTest, OddMiniMapModes) {
    const struct {
        const char* stored;
        int expected;
    } cases[] = {{"7", 1}, {"True", 1}, {"x", 1}, {"", 1}, {"-1", 1}, {"4", 1}, {"0", 0}, {"2", 2}, {"3", 3}};
    // Only 0, 2 and 3 are taken as stored; 4, -1, 7, words and empty all give 1, the first-run
    // default.
    for (const auto& c : cases) {
        RecordingPlatform platform;
        platform.settings.insert("MiniMapDraw", c.stored);
        EXPECT_EQ(AppSettings(platform).miniMapDrawMode(), c.expected) << "MiniMapDraw=" << c.stored;
    }
}

TEST(AppSettingsTest, KeysDifferFromEachOther) {
    const QStringList keys{SettingKeys::Disclaimer, SettingKeys::Sound,    SettingKeys::Snide,
                           SettingKeys::MyPath,     SettingKeys::GamePath, SettingKeys::MiniMapDraw};
    // The set is as large as the list only when every key is different.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    // The game path key is fixed as "DKII_Path".
    EXPECT_EQ(SettingKeys::GamePath, "DKII_Path");
}

TEST(AppSettingsTest, SurvivesARestartInTheRealStoreUnderGeneral) {
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    {
        QtPlatform platform(dir.path(), file);
        AppSettings settings(platform);
        settings.storeSound(false);
        settings.storeMiniMapDrawMode(3);
        settings.acceptDisclaimer();
    }
    QtPlatform again(dir.path(), file);
    AppSettings settings(again);
    EXPECT_FALSE(settings.sound());
    // Snide was never stored, so it keeps its default of true.
    EXPECT_TRUE(settings.snide());
    EXPECT_EQ(settings.miniMapDrawMode(), 3);
    EXPECT_EQ(settings.disclaimer(), "yes");

    QFile ini(file);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    // QSettings writes keys outside any group under [General] in an INI file.
    EXPECT_TRUE(text.contains("[General]")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sound=False")) << text.toStdString();
}
