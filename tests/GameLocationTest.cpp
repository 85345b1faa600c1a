#include "platform/RecordingPlatform.h"
#include "shell/FindDK2.h"
#include "shell/GameLocation.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace qm;

namespace {

class GameLocationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The game's program in another letter case than the one looked for.
        folder.write("Games/DK2/DKII.EXE", "MZ");
        QDir(folder.path()).mkpath("Games/Empty");
    }

    // A script that opens `parent` in the window, highlights `entry` and presses "Its in here".
    RecordingPlatform::DialogScript choose(const QString& entry)
    {
        return [this, entry](QDialog& dialog) {
            auto& window = static_cast<FindDK2&>(dialog);
            window.setFolder(folder.file("Games"));
            const auto found = window.Dir1->findItems(entry, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            QTest::mouseClick(window.Dir1->viewport(), Qt::LeftButton, {},
                              window.Dir1->visualItemRect(found.first()).center());
            QTest::mouseClick(window.Command1, Qt::LeftButton);
        };
    }

    QString game() const { return QDir(folder.file("Games")).filePath("DK2"); }

    test::TestFolder folder{false};
    RecordingPlatform platform;
    GameLocation location{platform};
};

} // namespace

TEST_F(GameLocationTest, StoredGameFolderIsUsedWithoutAsking)
{
    platform.settings.insert("DKII_Path", game());
    EXPECT_EQ(location.FindGamePath(), game());
    EXPECT_TRUE(platform.dialogsShown.empty());
}

TEST_F(GameLocationTest, EmptyOrStaleFolderAsksAndStoresTheAnswer)
{
    for (const QString& stored : {QString(), folder.file("Games/Empty"), folder.file("Gone")}) {
        RecordingPlatform platform;
        GameLocation location(platform);
        if (!stored.isEmpty())
            platform.settings.insert("DKII_Path", stored);
        platform.dialogScripts.push_back(choose("DK2"));
        EXPECT_EQ(location.FindGamePath(), game()) << stored.toStdString();
        EXPECT_EQ(platform.dialogsShown, std::vector<QString>{"Looking for DkII..."});
        EXPECT_EQ(platform.settings.value("DKII_Path"), game());
        EXPECT_GE(platform.settingsFlushes, 1);
    }
}

TEST_F(GameLocationTest, AsksAgainUntilTheFolderHoldsTheGame)
{
    platform.dialogScripts.push_back(choose("Empty"));
    platform.dialogScripts.push_back(choose("DK2"));
    EXPECT_EQ(location.FindGamePath(), game());
    EXPECT_EQ(platform.dialogsShown.size(), 2u);
    EXPECT_EQ(platform.settings.value("DKII_Path"), game());

    // Later installs do not ask.
    EXPECT_EQ(location.FindGamePath(), game());
    EXPECT_EQ(platform.dialogsShown.size(), 2u);
}

TEST_F(GameLocationTest, CancelGivesNoFolderAndStoresNothing)
{
    platform.settings.insert("DKII_Path", folder.file("Games/Empty"));
    platform.dialogScripts.push_back(choose("Empty"));
    platform.dialogScripts.push_back([](QDialog& dialog) {
        QTest::mouseClick(static_cast<FindDK2&>(dialog).Command2, Qt::LeftButton);
    });
    EXPECT_EQ(location.FindGamePath(), std::nullopt);
    EXPECT_EQ(platform.dialogsShown.size(), 2u);
    EXPECT_EQ(platform.settings.value("DKII_Path"), folder.file("Games/Empty"));
}

TEST_F(GameLocationTest, ClosingTheWindowIsACancel)
{
    // No script: the recording platform closes the window by its frame.
    EXPECT_EQ(location.FindGamePath(), std::nullopt);
    EXPECT_FALSE(platform.settings.contains("DKII_Path"));
}

TEST_F(GameLocationTest, TheWindowIsKeptBetweenAsks)
{
    platform.dialogScripts.push_back([](QDialog&) {}); // closed by the frame
    EXPECT_EQ(location.FindGamePath(), std::nullopt);
    location.window().setFolder(folder.file("Games/Empty"));
    platform.dialogScripts.push_back([this](QDialog& dialog) {
        EXPECT_EQ(&dialog, &location.window());
        EXPECT_EQ(static_cast<FindDK2&>(dialog).folder(), QDir::cleanPath(folder.file("Games/Empty")));
    });
    EXPECT_EQ(location.FindGamePath(), std::nullopt);
}

TEST_F(GameLocationTest, GameProgramIsRecognisedInAnyCase)
{
    EXPECT_TRUE(GameLocation::HoldsGame(game()));
    EXPECT_FALSE(GameLocation::HoldsGame(folder.file("Games/Empty")));
    EXPECT_FALSE(GameLocation::HoldsGame(QString()));
    folder.write("Games/Odd/DkII.exe/inner", "a folder named like the program is no program");
    EXPECT_FALSE(GameLocation::HoldsGame(folder.file("Games/Odd")));
}
