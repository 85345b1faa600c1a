/*
 * Checks how GameLocation settles on the game's folder. A stored "DKII_Path" setting that holds
 * the program is used without asking; otherwise the FindDK2 window is shown through a
 * RecordingPlatform until the user picks a folder that holds the program or cancels. The platform
 * plays queued dialog scripts in order, one per window shown, and records the titles shown,
 * messages, settings and flushes for the checks. Each test builds a temporary tree with Games/DK2
 * holding the program, an empty Games/Empty and an empty fake home. The static HoldsGame and
 * SearchUsualPlaces are tested directly on fake trees.
 */
#include "shell/GameLocation.h"
#include "shell/FindDK2.h"
#include "support/Controls.h"
#include "support/RecordingPlatform.h"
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
    void SetUp() override {
        // The game's program in another letter case than the one looked for.
        folder.write("Games/DK2/DKII.EXE", "MZ");
        // Games/Empty lacks the program, and serves as both a stale stored folder and a wrong
        // answer.
        QDir(folder.path()).mkpath("Games/Empty");
        // No search of the real home: a fake one, empty unless a test puts a game there.
        QDir(folder.path()).mkpath("home");
        location.setSearchHomes({home()});
    }
    QString home() const { return folder.file("home"); }

    // A script that opens `parent` in the window, highlights `entry` and presses "Its in here".
    RecordingPlatform::DialogScript choose(const QString& entry) {
        // An ASSERT inside the lambda returns from the lambda only, so without an exact match no
        // button is pressed.
        return [this, entry](QDialog& dialog) {
            auto& window = static_cast<FindDK2&>(dialog);
            window.setFolder(folder.file("Games"));
            // MatchExactly keeps the entry from matching longer folder names.
            const auto found = window.Dir1->findItems(entry, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            // Clicking the centre of the item's visible rectangle selects it the way a user would.
            QTest::mouseClick(window.Dir1->viewport(), Qt::LeftButton, {},
                              window.Dir1->visualItemRect(found.first()).center());
            QTest::mouseClick(OkButton(window), Qt::LeftButton);
        };
    }

    // The folder FindGamePath must return and store when the user picks DK2.
    QString game() const { return QDir(folder.file("Games")).filePath("DK2"); }

    test::TestFolder folder{false};
    // `platform` is declared before `location` because `location` is built with a reference to it,
    // and members are constructed in declaration order.
    RecordingPlatform platform;
    GameLocation location{platform};
};

} // namespace

TEST_F(GameLocationTest, StoredGameFolderIsUsedWithoutAsking) {
    platform.settings.insert("DKII_Path", game());
    EXPECT_EQ(location.FindGamePath(), game());
    EXPECT_TRUE(platform.dialogsShown.empty());
}

TEST_F(GameLocationTest, EmptyOrStaleFolderAsksAndStoresTheAnswer) {
    // The three stored values are nothing, a folder without the program, and a folder that does
    // not exist. A fresh platform and location per value, shadowing the fixture's, start each run
    // with empty records.
    for (const QString& stored : {QString(), folder.file("Games/Empty"), folder.file("Gone")}) {
        RecordingPlatform platform;
        GameLocation location(platform);
        location.setSearchHomes({home()});
        if (!stored.isEmpty())
            platform.settings.insert("DKII_Path", stored);
        platform.dialogScripts.push_back(choose("DK2"));
        EXPECT_EQ(location.FindGamePath(), game()) << stored.toStdString();
        // Exactly one window, with this title.
        EXPECT_EQ(platform.dialogsShown, std::vector<QString>{"Looking for DkII..."});
        EXPECT_EQ(platform.settings.value("DKII_Path"), game());
        // At least one flush shows the answer was written out, not only set.
        EXPECT_GE(platform.settingsFlushes, 1);
    }
}

// The first answer, Empty, is refused and the window reopens; the second answer, DK2, is accepted.
TEST_F(GameLocationTest, AsksAgainUntilTheFolderHoldsTheGame) {
    platform.dialogScripts.push_back(choose("Empty"));
    platform.dialogScripts.push_back(choose("DK2"));
    EXPECT_EQ(location.FindGamePath(), game());
    EXPECT_EQ(platform.dialogsShown.size(), 2u);
    EXPECT_EQ(platform.settings.value("DKII_Path"), game());
    // The window came back with a reason, naming the folder and what it lacks.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains("does not hold the game's program file"))
        << platform.messages[0].text.toStdString();
    EXPECT_TRUE(platform.messages[0].text.contains("DkII.exe"));
    EXPECT_TRUE(platform.messages[0].text.contains("Empty"));

    // Later installs do not ask.
    EXPECT_EQ(location.FindGamePath(), game());
    // Still two windows, because the stored folder now holds the game.
    EXPECT_EQ(platform.dialogsShown.size(), 2u);
}

// The stale stored folder opens the window, and the refused Empty answer reopens it. Cancel then
// ends with no folder and leaves the old setting untouched.
TEST_F(GameLocationTest, CancelGivesNoFolderAndStoresNothing) {
    platform.settings.insert("DKII_Path", folder.file("Games/Empty"));
    platform.dialogScripts.push_back(choose("Empty"));
    platform.dialogScripts.push_back([](QDialog& dialog) {
        QTest::mouseClick(CancelButton(static_cast<FindDK2&>(dialog)), Qt::LeftButton);
    });
    EXPECT_EQ(location.FindGamePath(), std::nullopt);
    EXPECT_EQ(platform.dialogsShown.size(), 2u);
    EXPECT_EQ(platform.settings.value("DKII_Path"), folder.file("Games/Empty"));
}

TEST_F(GameLocationTest, ClosingTheWindowIsACancel) {
    // No script: the recording platform closes the window by its frame.
    EXPECT_EQ(location.FindGamePath(), std::nullopt);
    // Nothing at all is stored, not even an empty value.
    EXPECT_FALSE(platform.settings.contains("DKII_Path"));
}

// The first ask is closed without a choice, and the folder is then set on `location.window()`. The
// second ask must show that same dialog object, and its folder() reports the cleaned path.
TEST_F(GameLocationTest, TheWindowIsKeptBetweenAsks) {
    platform.dialogScripts.push_back([](QDialog&) {}); // closed by the frame
    EXPECT_EQ(location.FindGamePath(), std::nullopt);
    location.window().setFolder(folder.file("Games/Empty"));
    platform.dialogScripts.push_back([this](QDialog& dialog) {
        EXPECT_EQ(&dialog, &location.window());
        EXPECT_EQ(static_cast<FindDK2&>(dialog).folder(), QDir::cleanPath(folder.file("Games/Empty")));
    });
    EXPECT_EQ(location.FindGamePath(), std::nullopt);
}

// The program is found in any letter case. An empty path holds nothing, and a directory named like
// the program does not count.
TEST_F(GameLocationTest, GameProgramIsRecognisedInAnyCase) {
    EXPECT_TRUE(GameLocation::HoldsGame(game()));
    EXPECT_FALSE(GameLocation::HoldsGame(folder.file("Games/Empty")));
    EXPECT_FALSE(GameLocation::HoldsGame(QString()));
    folder.write("Games/Odd/DkII.exe/inner", "a folder named like the program is no program");
    EXPECT_FALSE(GameLocation::HoldsGame(folder.file("Games/Odd")));
}

// Each case gets a fresh fake home with the program in one usual place, plus an unrelated program
// folder that must not be taken. The result is the folder holding the program, in the letter case
// used on disk.
TEST_F(GameLocationTest, UsualPlacesOfWineAndSteamAreSearchedWithoutRegardToCase) {
    struct Case {
        const char* where;
        QString program; // below the home
        QString game;    // the folder expected, below the home
    };
    const std::vector<Case> cases{
        {"default prefix, below a publisher",
         ".wine/drive_c/Program Files/Bullfrog/Dungeon Keeper II/DKII.EXE",
         ".wine/drive_c/Program Files/Bullfrog/Dungeon Keeper II"},
        {"default prefix, GOG", ".wine/drive_c/GOG Games/Dungeon Keeper 2/dkii.exe",
         ".wine/drive_c/GOG Games/Dungeon Keeper 2"},
        {"named prefix, 32-bit programs",
         ".local/share/wineprefixes/dk2/drive_c/Program Files (x86)/DK2/DkII.exe",
         ".local/share/wineprefixes/dk2/drive_c/Program Files (x86)/DK2"},
        {"launcher prefix, other case", "Games/dungeon-keeper/DRIVE_C/gog games/DK2/DkII.exe",
         "Games/dungeon-keeper/DRIVE_C/gog games/DK2"},
        {"Steam's own library", ".steam/steam/steamapps/common/Dungeon Keeper 2/DKII.exe",
         ".steam/steam/steamapps/common/Dungeon Keeper 2"},
        {"Steam elsewhere, other case", ".local/share/Steam/SteamApps/Common/DK2/DkII.exe",
         ".local/share/Steam/SteamApps/Common/DK2"},
        {"a Proton prefix", ".steam/steam/steamapps/compatdata/4711/pfx/drive_c/Program Files/DK2/DkII.exe",
         ".steam/steam/steamapps/compatdata/4711/pfx/drive_c/Program Files/DK2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        test::TestFolder fake(false);
        fake.write(c.program, "MZ");
        fake.write(".wine/drive_c/Program Files/Other/readme.txt", "another program");
        EXPECT_EQ(GameLocation::SearchUsualPlaces({fake.path()}), fake.file(c.game));
    }

    // A library Steam keeps outside the home, listed in its library file.
    test::TestFolder fake(false), drive(false);
    drive.write("SteamLibrary/steamapps/common/Dungeon Keeper 2/DKII.exe", "MZ");
    // The library file names a path outside the home, and the game is found under that library's
    // steamapps/common.
    fake.write(".steam/steam/steamapps/libraryfolders.vdf",
               "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" +
                   drive.file("SteamLibrary").toUtf8() + "\"\n\t}\n}\n");
    EXPECT_EQ(GameLocation::SearchUsualPlaces({fake.path()}),
              drive.file("SteamLibrary/steamapps/common/Dungeon Keeper 2"));

    // Too deep, a folder named like the program, or nothing at all: not found.
    test::TestFolder none(false);
    // Three folders below Program Files is beyond the search's depth, and a directory named
    // DkII.exe is no program. Nothing found gives an empty QString, and so does an empty list of
    // homes.
    none.write(".wine/drive_c/Program Files/A/B/C/DkII.exe", "MZ");
    none.write(".wine/drive_c/GOG Games/Odd/DkII.exe/inner", "a folder");
    EXPECT_EQ(GameLocation::SearchUsualPlaces({none.path()}), QString());
    EXPECT_EQ(GameLocation::SearchUsualPlaces({}), QString());
}

// Nothing is stored and a wine prefix in the home holds the game, so the first window opens there.
// OK confirms it, and the folder is stored. cleanPath matches the form folder() reports.
TEST_F(GameLocationTest, FirstAskOpensTheWindowWhereTheGameWasFound) {
    folder.write("home/.wine/drive_c/GOG Games/Dungeon Keeper 2/DKII.EXE", "MZ");
    const QString found = QDir::cleanPath(folder.file("home/.wine/drive_c/GOG Games/Dungeon Keeper 2"));
    platform.dialogScripts.push_back([&](QDialog& dialog) {
        auto& window = static_cast<FindDK2&>(dialog);
        EXPECT_EQ(window.folder(), found);
        QTest::mouseClick(OkButton(window), Qt::LeftButton); // the user confirms
    });
    EXPECT_EQ(location.FindGamePath(), found);
    EXPECT_EQ(platform.dialogsShown.size(), 1u);
    EXPECT_EQ(platform.settings.value("DKII_Path"), found);
}

TEST_F(GameLocationTest, AStoredFolderIsAskedAboutWithoutSearching) {
    // The user chose a folder once; when it no longer holds the game, the window opens where they left it.
    folder.write("home/.wine/drive_c/GOG Games/Dungeon Keeper 2/DKII.EXE", "MZ");
    platform.settings.insert("DKII_Path", folder.file("Games/Empty"));
    // The window's folder is set before the ask. The script checks that the window opens there
    // rather than at the game found in the home, then closes it without choosing.
    location.window().setFolder(folder.file("Games"));
    platform.dialogScripts.push_back([&](QDialog& dialog) {
        EXPECT_EQ(static_cast<FindDK2&>(dialog).folder(), QDir::cleanPath(folder.file("Games")));
    });
    EXPECT_EQ(location.FindGamePath(), std::nullopt);
}
