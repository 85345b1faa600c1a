/*
 * Checks RecentMaps through a RecordingPlatform whose settings keep what is stored. The list shows
 * the newest name first and holds each file once. It keeps at most eight names and writes them to
 * the settings at every change. A new RecentMaps reads them back and skips blank and repeated
 * entries.
 */
#include "files/RecentMaps.h"
#include "support/RecordingPlatform.h"

#include <gtest/gtest.h>

using namespace qm;

namespace {

TEST(RecentMapsTest, NewestFirstEachFileOnceAndNoMoreThanEight) {
    RecordingPlatform platform;
    RecentMaps recent(platform);
    EXPECT_TRUE(recent.entries().isEmpty());
    for (const char* name : {"A", "B", "C"})
        recent.Add(name);
    EXPECT_EQ(recent.entries(), (QStringList{"C", "B", "A"}));
    // Adding a name already on the list moves it to the front instead of adding a second copy, so
    // C, B, A becomes A, C, B.
    recent.Add("A");
    EXPECT_EQ(recent.entries(), (QStringList{"A", "C", "B"}));
    recent.Add("B.map"); // the same file as "B"
    EXPECT_EQ(recent.entries(), (QStringList{"B.map", "A", "C"}));
    recent.Add("B.MAP"); // another file: "B.MAP.map"
    // The list now holds B.MAP, B.map, A and C, since a name that differs only in letter case is
    // another file.
    EXPECT_EQ(recent.entries().size(), 4);
    // Ten more names push the list past its limit and the oldest drop off, leaving eight: Map 10
    // down to Map 3.
    for (int i = 1; i <= 10; ++i)
        recent.Add(QStringLiteral("Map %1").arg(i));
    EXPECT_EQ(recent.entries(),
              (QStringList{"Map 10", "Map 9", "Map 8", "Map 7", "Map 6", "Map 5", "Map 4", "Map 3"}));
}

TEST(RecentMapsTest, TheListIsStoredAtEveryChangeAndReadBack) {
    RecordingPlatform platform;
    {
        RecentMaps recent(platform);
        for (const char* name : {"A", "B", "C"})
            recent.Add(name);
        recent.Remove("B");
        // Removing B leaves two stored names, and the earlier third slot must come back blank.
        EXPECT_EQ(platform.settings.value("RecentMap1"), "C");
        EXPECT_EQ(platform.settings.value("RecentMap2"), "A");
        EXPECT_EQ(platform.settings.value("RecentMap3"), "") << "the shorter list does not come back longer";
        EXPECT_GE(platform.settingsFlushes, 4);
    }
    EXPECT_EQ(RecentMaps(platform).entries(), (QStringList{"C", "A"}));

    // Gaps and doubles in a hand-edited store are passed over.
    platform.settings = {
        {"RecentMap1", "X"}, {"RecentMap2", ""}, {"RecentMap3", "X.map"}, {"RecentMap4", "Y"}};
    EXPECT_EQ(RecentMaps(platform).entries(), (QStringList{"X", "Y"}));
}

} // namespace
