/*
 * Tests a backup store for map files. NameFor builds a backup's file name from the map's name, a
 * save time and an optional counter. Keep copies a map into the backups folder and reports a
 * failure through its error string. Of lists one map's backups, oldest first. Each test writes
 * maps into a temporary folder, calls Keep with chosen times, then checks the names, contents and
 * counts. Together they show that Keep trims each map to Backups::Kept copies, skips a copy equal
 * to the newest backup, and refuses a folder that is a file or a link.
 */
#include "files/Backups.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qm;

namespace {

// A fixed save time, so the expected backup names can be built from it with NameFor.
const QDateTime Noon(QDate(2024, 5, 17), QTime(12, 0, 0));

// Returns an empty string when the file cannot be opened, so a missing backup never equals the
// non-empty contents the tests expect.
std::string ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(BackupsTest, NamesCarryTheMapAndTheTime) {
    struct Case {
        QString map, backup;
    };
    // Only a lower-case ".map" is dropped before the time goes in. "Cave.MAP" keeps its suffix in
    // the base name, "Castle.map.map" loses only its last one, and every backup name ends in
    // ".map".
    const Case cases[] = {{"Castle.map", "Castle 2024-05-17 12-00-00.map"},
                          {"My Level.map", "My Level 2024-05-17 12-00-00.map"},
                          {"Cave.MAP", "Cave.MAP 2024-05-17 12-00-00.map"}, // not "Cave"'s
                          {"Castle.map.map", "Castle.map 2024-05-17 12-00-00.map"}};
    for (const Case& c : cases)
        EXPECT_EQ(Backups::NameFor(c.map, Noon), c.backup);
    // A counter, when given, goes in parentheses after the time and before the suffix.
    EXPECT_EQ(Backups::NameFor("Castle.map", Noon, 3), "Castle 2024-05-17 12-00-00 (3).map");
}

TEST(BackupsTest, TheNewestTenOfEachMapStay) {
    test::TestFolder folder(false);
    const Backups backups(folder.file("user/backups"));
    // These names differ from Castle.map only by a space, by letter case or by an extra suffix.
    // Each must keep its own single backup, and none may be counted or trimmed with Castle's.
    for (const QString& other : QStringList{"Castle 2.map", "Cave.MAP", "Castle.MAP.map"}) {
        folder.write("user/" + other, "another map");
        QString error;
        ASSERT_TRUE(backups.Keep(folder.file("user/" + other), Noon, error));
    }
    // Twelve saves of Castle, an hour apart, each replacing the version before; the hours run past midnight
    // and past a ten o'clock, where a sort by number of characters would go wrong.
    QStringList expected;
    for (int save = 1; save <= 12; ++save) {
        folder.write("user/Castle.map", QByteArray("version ") + QByteArray::number(save));
        // Saves are three hours apart: save 1 lands at 15-00-00, and save 4 at midnight the next
        // day.
        const QDateTime time = Noon.addSecs(3600 * 3 * save);
        QString error;
        ASSERT_TRUE(backups.Keep(folder.file("user/Castle.map"), time, error)) << error.toStdString();
        expected << Backups::NameFor("Castle.map", time);
    }
    // Twelve saves with ten kept: the two oldest, versions 1 and 2, are dropped.
    expected = expected.mid(2);
    EXPECT_EQ(backups.Of("Castle.map"), expected);
    EXPECT_EQ(ReadAll(backups.folder() + "/" + expected.first()), "version 3");
    EXPECT_EQ(ReadAll(backups.folder() + "/" + expected.last()), "version 12");
    for (const QString& other : QStringList{"Castle 2.map", "Cave.MAP", "Castle.MAP.map"})
        EXPECT_EQ(backups.Of(other).size(), 1) << other.toStdString();
    // Ten Castle backups plus one for each of the three other maps make 13 files.
    EXPECT_EQ(QDir(backups.folder()).entryList(QDir::Files).size(), 13);
}

TEST(BackupsTest, SavesWithinOneSecondKeepEveryVersionInOrder) {
    test::TestFolder folder(false);
    // All twelve saves share one time, so their names collide and Keep must tell them apart with a
    // counter.
    const Backups backups(folder.file("backups"));
    for (int save = 1; save <= 12; ++save) {
        folder.write("Castle.map", QByteArray("version ") + QByteArray::number(save));
        QString error;
        ASSERT_TRUE(backups.Keep(folder.file("Castle.map"), Noon, error));
    }
    const QStringList kept = backups.Of("Castle.map");
    ASSERT_EQ(kept.size(), Backups::Kept);
    // Saves 1 and 2 are trimmed; the kept list runs from counter 3 to counter 12, in numeric
    // order, so 10, 11 and 12 follow 9.
    EXPECT_EQ(kept.first(), Backups::NameFor("Castle.map", Noon, 3));
    EXPECT_EQ(kept.last(), Backups::NameFor("Castle.map", Noon, 12));
    for (int i = 0; i < Backups::Kept; ++i)
        EXPECT_EQ(ReadAll(backups.folder() + "/" + kept[i]), "version " + std::to_string(i + 3));
}

TEST(BackupsTest, AFolderThatCannotBeMadeIsReported) {
    test::TestFolder folder(false);
    // A plain file stands where the backups folder must go, so the folder cannot be made. Keep
    // must return false with a message and leave the map unchanged.
    folder.write("backups", "a file where the folder belongs");
    folder.write("Castle.map", "map");
    QString error;
    EXPECT_FALSE(Backups(folder.file("backups")).Keep(folder.file("Castle.map"), Noon, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(folder.file("Castle.map")), "map");
}

TEST(BackupsTest, AMapThatEqualsItsNewestBackupIsNotCopiedAgain) {
    test::TestFolder folder(false);
    const Backups backups(folder.file("backups"));
    // Backs up Castle.map at Noon plus the given minutes. Keep must report success even when it
    // makes no copy.
    const auto keepAt = [&](int minute) {
        QString error;
        EXPECT_TRUE(backups.Keep(folder.file("Castle.map"), Noon.addSecs(60 * minute), error));
    };
    folder.write("Castle.map", "version 1");
    keepAt(1);
    folder.write("Castle.map", "version 2");
    keepAt(2);
    // Many saves of an unchanged map: the older version stays.
    for (int minute = 3; minute < 3 + 2 * Backups::Kept; ++minute)
        keepAt(minute);
    // Only the first two versions were copied; the unchanged saves after them made no copies, so
    // nothing was trimmed.
    EXPECT_EQ(backups.Of("Castle.map"), (QStringList{Backups::NameFor("Castle.map", Noon.addSecs(60)),
                                                     Backups::NameFor("Castle.map", Noon.addSecs(120))}));
    // Back to an older version: it differs from the newest backup, so it is kept again.
    folder.write("Castle.map", "version 1");
    // Only the newest backup is compared. Version 1 equals the older backup but differs from
    // version 2, so a third backup appears.
    keepAt(100);
    EXPECT_EQ(backups.Of("Castle.map").size(), 3);
}

TEST(BackupsTest, ABackupsFolderThatIsALinkIsNeverWrittenThrough) {
    test::TestFolder folder(false);
    QTemporaryDir elsewhere;
    // The backups path is a symbolic link to another temporary folder. Keep must refuse it, say
    // "link" in its message, and write nothing into the link's target.
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder.file("backups")));
    folder.write("Castle.map", "map");
    QString error;
    EXPECT_FALSE(Backups(folder.file("backups")).Keep(folder.file("Castle.map"), Noon, error));
    EXPECT_TRUE(error.contains("link")) << error.toStdString();
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{});
}

} // namespace
