/*
 * Checks the save and load flow of LevelFiles, which ties together the document, the recording
 * platform (dialogs, message boxes, sounds, programs, clock), the sound system, the SaveAs window
 * and a host that shows status, runs the level check and finds the game folder. A save runs the
 * check, asks for a name through the SaveAs dialog, writes the text map into the user folder,
 * compiles it with a fake compiler, installs it into the game's maps folder and keeps a backup of
 * the version it replaces. A load asks for a name through the same dialog and replaces the level
 * only when the file passes every check, then shows count boxes. Tests cover the naming rules,
 * unsafe names, links, outside changes, backups and every rejection keeping the current level.
 */
#include "files/LevelFiles.h"
#include "document/LevelDocument.h"
#include "files/Backups.h"
#include "files/LevelFilesHost.h"
#include "files/SaveAs.h"
#include "model/Level.h"
#include "model/Owners.h"
#include "shell/SoundSystem.h"
#include "support/Controls.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"
#include "textmap/TextMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace qm;

namespace {

// Records what the code under test tells the host, and lets each test decide the check's result,
// its report and the game folder.
struct FakeHost : LevelFilesHost {
    QStringList echoes;
    bool checkPasses = true;
    QString report = "The following problems were detected:\n(1) Your Dungeon Heart needs building\n";
    int afterLoaded = 0;
    std::function<void()> onAfterLoaded;
    std::vector<int> launcherSizes;
    std::optional<QString> gamePath;
    void Echo(const QString& status) override { echoes << status; }
    // Fills the report text whatever the result, so a failed check has text to show.
    bool RunLevelCheck(QString& text) override {
        text = report;
        return checkPasses;
    }
    // onAfterLoaded lets a test look at the state at the moment the host is told a level was
    // loaded.
    void AfterLevelLoaded() override {
        ++afterLoaded;
        if (onAfterLoaded)
            onAfterLoaded();
    }
    void SetLauncherSize(int size) override { launcherSizes.push_back(size); }
    QStringList mapsNamed;
    void MapSavedOrLoaded(const QString& rawName) override { mapsNamed << rawName; }
    std::optional<QString> FindGamePath() override { return gamePath; }
};

// A file that cannot be opened reads as an empty array.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Adds a thing of the given type through AddHero, marked as on its block; owner is a side word
// such as Player1, Hero or an empty string.
void AddThing(Level& level, ThingType type, const std::string& name, int x, int y, int lvl, std::string owner,
              bool locked = false) {
    int onBlock = True16;
    level.things.AddHero(level.grid, x, y, lvl, locked, onBlock, ThingOwnerFromSide(owner), name, type);
}

class LevelFilesTest : public ::testing::Test {
  protected:
    // The art files and the thumbnail folder let install work, and the fake compiler stands in for
    // the real one; the level is size 50, named Castle, with one coded cell and one Imp.
    void SetUp() override {
        folder.write("art/Logo96.Bmp", "96");
        folder.write("art/Logo144.Bmp", "144");
        QDir(game.path()).mkpath("Data/editor/maps/Thumbnails");
        host.gamePath = game.path();
        files.installer().setCompilerProgram(QStringLiteral(QM_BIN_DIR "/fake_compiler"));
        Level level;
        level.grid.MakeGrid(50);
        level.grid.SetCode(level.grid.IndexOf(3, 3), "1G");
        level.settings.LevelName = "Castle";
        AddThing(level, Creature, "Imp", 1, 1, 1, "Player1");
        doc.ReplaceLevel(level);
    }
    // Changes the document's level outside the history, as a test's starting point.
    void edit(const std::function<void(Level&)>& change) {
        Level level = doc.level();
        change(level);
        doc.ReplaceLevel(level);
    }
    // The user types `name` (when given) and presses the button.
    void confirmWith(const std::optional<QString>& name = {}) {
        // The reference cast throws when another kind of dialog comes up, which ends the test.
        platform.dialogScripts.push_back([name](QDialog& dialog) {
            auto& saveAs = dynamic_cast<SaveAs&>(dialog);
            if (name)
                NameBox(saveAs)->setText(*name);
            // The name box is set only when a name is given; otherwise the dialog's own proposal
            // is confirmed.
            OkButton(saveAs)->click();
        });
    }
    // A path under the user folder, or the folder itself when no name is given.
    QString user(const QString& name = {}) const { return folder.file("user/" + name); }
    QStringList userFiles() const { return QDir(user()).entryList(QDir::Files); }

    // Members are built in declaration order: the folder before the platform that uses its path,
    // and files last since it takes all the others.
    test::TestFolder folder{false};
    QTemporaryDir game;
    RecordingPlatform platform{folder.path()};
    SoundSystem sound{platform};
    LevelDocument doc;
    SaveAs window{platform};
    FakeHost host;
    LevelFiles files{doc, platform, sound, window, host};
};

} // namespace

TEST_F(LevelFilesTest, SaveWritesCompilesInstallsAndReports) {
    confirmWith();
    ASSERT_TRUE(files.mnuSaveAs_Click());
    // Exactly one dialog was shown, the one titled Save....
    EXPECT_EQ(platform.dialogsShown, std::vector<QString>{"Save..."});
    // The saved file is byte for byte the text map of the level.
    EXPECT_EQ(ReadAll(user("Castle.map")), QByteArray::fromStdString(WriteTextMapText(doc.level())));
    EXPECT_EQ(doc.level().settings.LevelName, "Castle");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "File saved\nCastle.map");
    EXPECT_EQ(platform.messages[0].title, "Saved");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(host.echoes, (QStringList{"Saving...", "Saved"}));
    EXPECT_TRUE(std::any_of(platform.soundLog.begin(), platform.soundLog.end(),
                            [](const QString& entry) { return entry.contains("save.wav"); }));
    // Install puts the compiled variables and the 144 thumbnail into the game's maps folder.
    EXPECT_TRUE(QFileInfo::exists(game.path() + "/Data/editor/maps/CastleVariables.Kld"));
    EXPECT_TRUE(QFileInfo::exists(game.path() + "/Data/editor/maps/Thumbnails/Castle144.Bmp"));
}

TEST_F(LevelFilesTest, FileNameFollowsTheMapExtensionRule) {
    struct Case {
        QString typed, file, installedKwd, listed;
    };
    // Only a lowercase .map ending is kept as the extension: Castle.map is saved as Castle.map and
    // listed as Castle, while Castle.MAP is saved as Castle.MAP.map and listed as Castle.MAP.
    const std::vector<Case> cases{{"Castle", "Castle.map", "Castle.Kwd", "Castle"},
                                  {"Castle.map", "Castle.map", "Castle.map.Kwd", "Castle"},
                                  {"Castle.MAP", "Castle.MAP.map", "Castle.MAP.Kwd", "Castle.MAP"},
                                  {"My Level", "My Level.map", "My Level.Kwd", "My Level"},
                                  // Holding ".map" is not ending in it: these are maps of the folder too.
                                  {"road.maps", "road.maps.map", "road.maps.Kwd", "road.maps"},
                                  {"a.map.old", "a.map.old.map", "a.map.old.Kwd", "a.map.old"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each case starts from an empty user folder, so the Open list holds only this case's map.
        QDir(user()).removeRecursively();
        QDir().mkpath(user());
        QDir(game.path() + "/Data").removeRecursively(); // installed names match without regard to case
        QDir(game.path()).mkpath("Data/editor/maps/Thumbnails");
        confirmWith(c.typed);
        ASSERT_TRUE(files.mnuSaveAs_Click());
        EXPECT_TRUE(userFiles().contains(c.file)) << userFiles().join(",").toStdString();
        EXPECT_EQ(doc.level().settings.LevelName, c.typed.toStdString());
        // The installed name is built from the typed name, not the file name: Castle.map installs
        // as Castle.map.Kwd.
        EXPECT_TRUE(QFileInfo::exists(game.path() + "/Data/editor/maps/" + c.installedKwd));
        EXPECT_EQ(platform.messages.back().text, "File saved\n" + c.file);
        // The Open window lists it, and the name listed opens it.
        window.setFolder(user());
        window.Form_Load();
        ASSERT_EQ(MapList(window)->count(), 1);
        EXPECT_EQ(MapList(window)->item(0)->text(), c.listed);
        EXPECT_TRUE(files.OpenMap(c.listed));
        EXPECT_EQ(files.currentMap(), c.listed);
    }
}

TEST_F(LevelFilesTest, FailedCheckRefusesToSave) {
    host.checkPasses = false;
    EXPECT_FALSE(files.mnuSaveAs_Click());
    // A failed check stops the save before the name dialog.
    EXPECT_TRUE(platform.dialogsShown.empty());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              host.report +
                  "\nCurrently your file runs the risk of crashing the game. It is not recommended that you "
                  "do not save until the above problems are fixed");
    EXPECT_EQ(platform.messages[0].title, "Status Report");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(userFiles().isEmpty());
}

TEST_F(LevelFilesTest, ClosingTheWindowSavesNothing) {
    EXPECT_FALSE(files.mnuSaveAs_Click()); // no script: the window is closed by its frame
    EXPECT_TRUE(userFiles().isEmpty());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(doc.level().settings.LevelName, "Castle");
}

TEST_F(LevelFilesTest, UnsafeNamesAreRefusedBeforeAnythingIsWritten) {
    const QStringList names{"",        "   ",       "../Escape", "..",    "sub/dir", "back\\slash",
                            "C:drive", "tab\tname", "what?",     "star*", "pipe|",   "<angle>",
                            "quo\"te", "bad..name"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        platform.messages.clear();
        host.Echo("Saved"); // what an earlier save left on the status line
        confirmWith(name);
        EXPECT_FALSE(files.mnuSaveAs_Click());
        // The status line must not keep an earlier Saved after a refused save.
        EXPECT_EQ(host.echoes.last(), "Not saved") << "the status line says the save did not happen";
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].title, "Save map");
        EXPECT_EQ(platform.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_FALSE(platform.messages[0].text.startsWith("File saved"));
        EXPECT_EQ(doc.level().settings.LevelName, "Castle");
    }
    EXPECT_TRUE(userFiles().isEmpty());
    // Nothing may land in the folder's root either, as a name such as ../Escape would aim there.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});
    // No compiler was started.
    EXPECT_TRUE(platform.programs.empty());
}

TEST_F(LevelFilesTest, MissingUserFolderIsCreatedAndUnwritableFileIsReported) {
    QDir(user()).removeRecursively();
    confirmWith();
    ASSERT_TRUE(files.mnuSaveAs_Click());
    EXPECT_TRUE(QFileInfo::exists(user("Castle.map")));

    // A folder in the file's place cannot be replaced by a map.
    QDir(user()).mkdir("Blocked.map");
    platform.messages.clear();
    host.echoes.clear();
    confirmWith("Blocked");
    EXPECT_FALSE(files.mnuSaveAs_Click());
    ASSERT_EQ(platform.messages.size(), 1u);
    // The reason names the file the name would have made.
    EXPECT_TRUE(platform.messages[0].text.startsWith("The map could not be saved as 'Blocked.map'"))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(platform.messages[0].title, "Save map");
    EXPECT_EQ(host.echoes.last(), "Not saved");
    EXPECT_EQ(doc.level().settings.LevelName, "Castle");
}

TEST_F(LevelFilesTest, SaveWithoutAGameFolderStillSaves) {
    host.gamePath.reset();
    confirmWith();
    ASSERT_TRUE(files.mnuSaveAs_Click());
    EXPECT_TRUE(QFileInfo::exists(user("Castle.map")));
    EXPECT_EQ(platform.messages.back().text, "File saved\nCastle.map");
    // Without a game folder the map is still written, and the status line tells that it was not
    // installed.
    EXPECT_EQ(host.echoes.last(), "Saved, but not installed in the game");
}

namespace {

// A level of size 80 with one of each kind of thing, hearts and gold, as a file in the user folder.
Level BigLevel() {
    Level big;
    big.grid.MakeGrid(80);
    // IndexOf(80, 80) is a cell of an 80-sized grid, so the far corner can be painted.
    big.grid.SetCode(big.grid.IndexOf(80, 80), "2d");
    big.grid.SetCode(big.grid.IndexOf(40, 7), "HG");
    big.settings.PlayerCount = 2;
    AddThing(big, Creature, "Dark Elf", 10, 11, 4, "Player2");
    AddThing(big, Creature, "Horned Reaper", 79, 1, 10, "Hero");
    AddThing(big, Creature, "Imp", 0, 0, 1, "Player1");
    AddThing(big, MagicItem, "Reveal Map", 5, 6, 0, "");
    AddThing(big, MagicItem, "Gold", 7, 8, 0, "");
    AddThing(big, Door, "Wooden Door", 14, 9, 0, "Player1", true);
    AddThing(big, Trap, "Fear Trap", 3, 4, 0, "Neutral");
    // Only players 1 and 2 have hearts.
    big.hearts.HeartCentre = {CellPosition{12, 20}, CellPosition{60, 61}, HeartCell(), HeartCell()};
    big.settings.StartingGold = {Gold::FromText("5000"), Gold::FromText("6000"), Gold::FromText("7000"),
                                 Gold::FromText("8000")};
    return big;
}

} // namespace

TEST_F(LevelFilesTest, LoadReplacesTheLevelWithTheFilesContent) {
    const Level big = BigLevel();
    folder.write("user/Big.map", QByteArray::fromStdString(WriteTextMapText(big)));
    // Player 3's heart and gold on the current level are set so the test can see them dropped by
    // the load.
    edit([](Level& level) {
        level.hearts.HeartCentre[2] = CellPosition{1, 1};
        level.settings.StartingGold[2] = Gold::FromText("999");
    });
    // The views show the new level before the count boxes come up.
    host.onAfterLoaded = [this] {
        // When the host is told about the load, the new level is in place and no count box has
        // been shown yet.
        EXPECT_EQ(host.echoes.last().toStdString(), "Loading level...Refreshing");
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(doc.level().grid.MapSize(), 80);
    };
    confirmWith("Big");
    ASSERT_TRUE(files.mnuOpen_Click());

    EXPECT_EQ(window.windowTitle(), "Open...");
    EXPECT_EQ(OkButton(window)->text(), "Load");
    // The launcher is given the new map's size once.
    EXPECT_EQ(host.launcherSizes, std::vector<int>{80});
    ASSERT_EQ(doc.level().grid.MapSize(), 80);
    for (int i = 0; i < big.grid.GridCount(); ++i)
        ASSERT_EQ(doc.level().grid.cell(i).Code, big.grid.cell(i).Code) << "cell " << i;
    EXPECT_EQ(doc.level().settings.LevelName, "Big") << "named after its file, not its name line";
    EXPECT_EQ(doc.level().settings.PlayerCount, 2);
    ASSERT_EQ(doc.level().things.ThingCount(), 7);
    EXPECT_EQ(doc.level().things.at(3).RefName, "Dark Elf");
    EXPECT_EQ(doc.level().things.at(3).Owner, PlayerId::Keeper2);
    EXPECT_EQ(doc.level().things.at(4).RefName, "Horned Reaper");
    EXPECT_EQ(doc.level().things.at(4).Level, 10);
    EXPECT_EQ(doc.level().things.at(6).Locked, true);
    // Player 3's heart and gold of the level before are gone: the file names only players 1 and 2.
    EXPECT_EQ(
        doc.level().hearts.HeartCentre,
        (std::array<HeartCell, 4>{CellPosition{12, 20}, CellPosition{60, 61}, HeartCell(), HeartCell()}));
    EXPECT_EQ(doc.level().hearts.HeartPlaced, (std::array<bool, 4>{true, true, false, false}));
    // Players 3 and 4 get the starting gold, 10000, not the values the level had before.
    EXPECT_EQ(doc.level().settings.StartingGold, (std::array<Gold, 4>{5000, 6000, 10000, 10000}));
    EXPECT_EQ(host.afterLoaded, 1);
    EXPECT_FALSE(platform.ended);

    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, "There are 2 things");
    EXPECT_EQ(platform.messages[1].text, "There are 3 creatures");
    for (const auto& box : platform.messages) {
        EXPECT_EQ(box.title, "");
        EXPECT_EQ(box.icon, MsgIcon::None);
    }
    // The status line walks through each loading phase, counting creatures one by one out of
    // three.
    EXPECT_EQ(host.echoes, (QStringList{"Loading level...", "Loading level...Checking integrity",
                                        "Loading level...Dumping unused memory", "Loading level...Map",
                                        "Loading level...Refreshing", "Loading level...Things",
                                        "Loading level...Creatures", "Loading level...Creatures (1/3)",
                                        "Loading level...Creatures (2/3)", "Loading level...Creatures (3/3)",
                                        "Level Loaded"}));

    // Saving what was loaded loses nothing the file carried.
    confirmWith("Again");
    ASSERT_TRUE(files.mnuSaveAs_Click());
    // Writing the loaded level again gives the same bytes.
    EXPECT_EQ(ReadAll(user("Again.map")), ReadAll(user("Big.map")));
}

TEST_F(LevelFilesTest, AnEmptyHeartCentreInTheFileIsAHeartNotYetPlaced) {
    // Heart 2 is placed on the current level so the test sees the file's empty centre replace it.
    edit([](Level& level) {
        level.hearts.HeartCentre[1] = CellPosition{5, 5};
        level.hearts.HeartPlaced[1] = true;
    });
    Level file = BigLevel();
    file.hearts.HeartCentre[1] = HeartCell();
    folder.write("user/NoSecond.map", QByteArray::fromStdString(WriteTextMapText(file)));
    confirmWith("NoSecond");
    ASSERT_TRUE(files.mnuOpen_Click());
    EXPECT_EQ(doc.level().settings.PlayerCount, 2);
    EXPECT_EQ(doc.level().hearts.HeartCentre[0].Text(), "12 20");
    EXPECT_EQ(doc.level().hearts.HeartCentre[1].Text(), "");
    EXPECT_FALSE(doc.level().hearts.HeartPlaced[1]) << "the heart is to be built, and the menu offers it";
}

TEST_F(LevelFilesTest, LoadPicksAMapFromTheListWithoutAskingEvenInCapitals) {
    folder.write("user/Cave.MAP", QByteArray::fromStdString(WriteTextMapText(BigLevel())));
    platform.dialogScripts.push_back([](QDialog& dialog) {
        auto& saveAs = dynamic_cast<SaveAs&>(dialog);
        ASSERT_EQ(MapList(saveAs)->count(), 1);
        // Picking from the list fills the name, so Load needs no typing.
        saveAs.List1_Click(MapList(saveAs)->item(0));
        OkButton(saveAs)->click();
    });
    ASSERT_TRUE(files.mnuOpen_Click());
    EXPECT_EQ(doc.level().grid.MapSize(), 80);
    EXPECT_EQ(platform.messages.size(), 2u) << "only the two count boxes, no overwrite question";
}

TEST_F(LevelFilesTest, EveryRejectionKeepsTheCurrentLevelAndTheProgram) {
    const std::string good = WriteTextMapText(BigLevel());
    std::string wrongSize = good;
    // The size line is replaced by one outside the allowed range.
    wrongSize.replace(wrongSize.find("83 X 82"), 7, "300 X 299");
    std::string overCount = good; // three creatures under a count of two
    // The creature count in the file drops to two while three entries follow.
    overCount.replace(overCount.find("CREATURES\r\n3\r\n"), 14, "CREATURES\r\n2\r\n");
    struct Case {
        const char* name;
        QString typed;
        std::optional<std::string> content; // written as <typed>.map; none: no file
        QString reason;
    };
    const std::vector<Case> cases{
        {"not our file", "Other", std::string("hello\r\n"),
         "Line 1: This file was not created by this editor and as such cannot be read"},
        {"tag in lower case", "Lower", "gui_generated_map" + good.substr(17),
         "Line 1: This file was not created by this editor and as such cannot be read"},
        {"empty", "Empty", std::string(), "Line 1: This file was not created by this editor"},
        {"entries beyond the count", "Beyond", overCount,
         "Line 102: the CREATURES section holds more entries than its count says"},
        {"size out of range", "Huge", wrongSize, "Line 6: the map size must be 10 to 200, not 297"},
        {"cut short", "Short", good.substr(0, good.size() / 2), ""},
        {"missing file", "Nowhere", std::nullopt, "There is no map file called 'Nowhere.map'"},
        {"unsafe name", "../Castle", std::nullopt, "The name '../Castle' cannot be used"},
    };
    const Level before = doc.level();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.messages.clear();
        // Cases without content write nothing, so the missing-file and unsafe-name cases reach the
        // loader with no file.
        if (c.content)
            folder.write("user/" + c.typed + ".map", QByteArray::fromStdString(*c.content));
        confirmWith(c.typed);
        EXPECT_FALSE(files.mnuOpen_Click());
        ASSERT_EQ(platform.messages.size(), 1u);
        // The box text is the loader's error followed by a fixed sentence.
        EXPECT_EQ(platform.messages[0].text, files.LoadError() + "\nThis map cannot be loaded");
        // The cut-short case has an empty expected prefix, so for it only the next check, a
        // non-empty error, has force.
        EXPECT_TRUE(files.LoadError().startsWith(c.reason)) << files.LoadError().toStdString();
        EXPECT_FALSE(files.LoadError().isEmpty());
        EXPECT_EQ(platform.messages[0].title, "Load Level");
        EXPECT_EQ(platform.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_FALSE(platform.ended);
        EXPECT_EQ(host.afterLoaded, 0);
        EXPECT_TRUE(host.launcherSizes.empty());
        // The size, the coded cell, the single thing, the name and the player count from SetUp all
        // survive the rejection.
        EXPECT_EQ(doc.level().grid.MapSize(), 50);
        EXPECT_EQ(doc.level().grid.cell(doc.level().grid.IndexOf(3, 3)).Code, "1G");
        EXPECT_EQ(doc.level().things.ThingCount(), 1);
        EXPECT_EQ(doc.level().settings.LevelName, before.settings.LevelName);
        EXPECT_EQ(doc.level().settings.PlayerCount, before.settings.PlayerCount);
        EXPECT_EQ(host.echoes.last(), "Level not loaded");
    }
}

TEST_F(LevelFilesTest, ClosingTheOpenWindowLoadsNothing) {
    EXPECT_FALSE(files.mnuOpen_Click());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(doc.level().grid.MapSize(), 50);
    EXPECT_EQ(host.afterLoaded, 0);
}

TEST_F(LevelFilesTest, HeartsAndGoldOfTheLevelBeforeNeverReachTheNextMap) {
    // A three-player level with hearts 2 and 3, saved.
    edit([](Level& level) {
        // Three players with hearts 1 to 3 placed and gold for all four, saved as Three.
        level.settings.PlayerCount = 3;
        level.hearts.HeartCentre = {CellPosition{3, 3}, CellPosition{20, 20}, CellPosition{30, 30},
                                    HeartCell()};
        level.hearts.HeartPlaced = {true, true, true, false};
        level.settings.StartingGold = {Gold::FromText("1"), Gold::FromText("2"), Gold::FromText("3"),
                                       Gold::FromText("4")};
    });
    confirmWith("Three");
    ASSERT_TRUE(files.mnuSaveAs_Click());
    // A one-player map with only heart 1, opened, set to three players and saved.
    Level lone;
    lone.grid.MakeGrid(20);
    lone.grid.SetCode(lone.grid.IndexOf(5, 5), "1G");
    lone.hearts.HeartCentre[0] = CellPosition{5, 5};
    lone.hearts.HeartPlaced[0] = true;
    folder.write("user/Lone.map", QByteArray::fromStdString(WriteTextMapText(lone)));
    confirmWith("Lone");
    ASSERT_TRUE(files.mnuOpen_Click());
    // The loaded level has only Lone's heart; the previous level's hearts 2 and 3 are gone.
    EXPECT_EQ(doc.level().hearts, lone.hearts);
    EXPECT_EQ(doc.level().settings.StartingGold, LevelSettings{}.StartingGold);
    LevelSettings three = doc.level().settings;
    three.PlayerCount = 3;
    // Raising the player count afterwards must not bring back heart or gold values from the level
    // before.
    ASSERT_TRUE(doc.ChangeSettings(three));
    ASSERT_TRUE(files.mnuSave_Click());
    const QByteArray saved = ReadAll(user("Lone.map"));
    // Hearts 2 and 3 are written as empty centres.
    EXPECT_TRUE(saved.contains("KPR1_HEART_CENTER  5 5\r\nKPR2_HEART_CENTER  \r\nKPR3_HEART_CENTER  \r\n"))
        << saved.toStdString();
    // Players 1 to 3 are written with the starting gold, 10000.
    EXPECT_TRUE(saved.endsWith("GOLD1 10000\r\nGOLD2 10000\r\nGOLD3 10000\r\n")) << saved.toStdString();
}

TEST_F(LevelFilesTest, SaveGoesToTheCurrentMapWithoutAskingAndKeepsTheVersionItReplaces) {
    // Before any save, Save is Save as.
    confirmWith();
    // With no current map, Save shows the name dialog as Save As does.
    ASSERT_TRUE(files.mnuSave_Click());
    EXPECT_EQ(platform.dialogsShown, std::vector<QString>{"Save..."});
    EXPECT_EQ(files.currentMap(), "Castle");
    const QByteArray first = ReadAll(user("Castle.map"));

    doc.PaintCells({doc.level().grid.IndexOf(7, 7)}, "Oo", {});
    platform.messages.clear();
    platform.dialogsShown.clear();
    host.echoes.clear();
    // The installed file is removed so the next save must install it again.
    QFile::remove(game.path() + "/Data/editor/maps/CastleVariables.Kld");
    // The clock moves on, so the backup's name is built from a later time than the first save.
    platform.clock = platform.clock.addSecs(90);
    ASSERT_TRUE(files.mnuSave_Click());
    EXPECT_TRUE(platform.dialogsShown.empty());
    EXPECT_TRUE(platform.messages.empty()) << "no box for a plain Save";
    EXPECT_EQ(host.echoes, (QStringList{"Saving...", "Saved"}));
    EXPECT_EQ(ReadAll(user("Castle.map")), QByteArray::fromStdString(WriteTextMapText(doc.level())));
    EXPECT_FALSE(doc.isModified());
    EXPECT_TRUE(QFileInfo::exists(game.path() + "/Data/editor/maps/CastleVariables.Kld"))
        << "compiled and installed";
    const Backups backups(files.backupFolder());
    // One backup, named for the current clock, holding the bytes of the first save.
    ASSERT_EQ(backups.Of("Castle.map"), QStringList{Backups::NameFor("Castle.map", platform.clock)});
    EXPECT_EQ(ReadAll(backups.folder() + "/" + backups.Of("Castle.map")[0]), first);
    // The host is told the map's name once per save.
    EXPECT_EQ(host.mapsNamed, (QStringList{"Castle", "Castle"}));
}

TEST_F(LevelFilesTest, SaveAfterALoadWritesBackToTheFileItCameFrom) {
    folder.write("user/Cave.MAP", QByteArray::fromStdString(WriteTextMapText(BigLevel())));
    confirmWith("Cave.MAP");
    ASSERT_TRUE(files.mnuOpen_Click());
    // The current map keeps the file's name with its capital extension.
    EXPECT_EQ(files.currentMap(), "Cave.MAP");
    doc.PaintCells({doc.level().grid.IndexOf(7, 7)}, "Oo", {});
    ASSERT_TRUE(files.mnuSave_Click());
    // Save writes back to Cave.MAP instead of adding .map to the name.
    EXPECT_FALSE(QFileInfo::exists(user("Cave.MAP.map")));
    EXPECT_EQ(ReadAll(user("Cave.MAP")), QByteArray::fromStdString(WriteTextMapText(doc.level())));
    EXPECT_EQ(Backups(files.backupFolder()).Of("Cave.MAP").size(), 1);
    EXPECT_EQ(host.mapsNamed, (QStringList{"Cave.MAP", "Cave.MAP"}));
}

TEST_F(LevelFilesTest, ALoadedLevelIsNamedAfterItsFileWhereverItsNameShows) {
    for (const auto& [file, name] : std::vector<std::pair<QString, std::string>>{
             {"Cave.MAP", "Cave"}, {"Twin Keeps.map", "Twin Keeps"}, {"my.keep.map", "my.keep"}}) {
        SCOPED_TRACE(file.toStdString());
        folder.write("user/" + file, QByteArray::fromStdString(WriteTextMapText(BigLevel())));
        confirmWith(file);
        ASSERT_TRUE(files.mnuOpen_Click());
        // The level takes its file's name without the extension.
        EXPECT_EQ(doc.level().settings.LevelName, name);

        // The guard asks about the level by that name, and the game is given it as the level's title.
        doc.PaintCells({doc.level().grid.IndexOf(7, 7)}, "Oo", {});
        platform.messages.clear();
        // The guard's question is answered with Save, which saves and runs a program.
        platform.answers = {MsgAnswer::Save};
        platform.programs.clear();
        ASSERT_TRUE(files.SaveChangesFirst());
        ASSERT_FALSE(platform.messages.empty());
        EXPECT_EQ(platform.messages[0].text.toStdString(), "Save changes to " + name + "?");
        ASSERT_EQ(platform.programs.size(), 1u);
        const QStringList& arguments = platform.programs[0].arguments;
        // The level's name must follow a --title argument.
        const qsizetype title = arguments.indexOf("--title");
        ASSERT_GE(title, 0);
        ASSERT_LT(title + 1, arguments.size());
        EXPECT_EQ(arguments[title + 1].toStdString(), name);
        // The file's own name line stays what every text map holds.
        EXPECT_EQ(ReadAll(user(file)).split('\n').value(1).trimmed(), "SEND");
    }
}

TEST_F(LevelFilesTest, SaveIsRefusedByTheCheckAndAMissingBackupDoesNotStopIt) {
    confirmWith();
    ASSERT_TRUE(files.mnuSaveAs_Click());
    const QByteArray saved = ReadAll(user("Castle.map"));
    doc.PaintCells({doc.level().grid.IndexOf(7, 7)}, "Oo", {});

    host.checkPasses = false;
    platform.messages.clear();
    // A failed check leaves the saved file, the modified flag and the backup folder untouched.
    EXPECT_FALSE(files.mnuSave_Click());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Status Report");
    EXPECT_EQ(ReadAll(user("Castle.map")), saved);
    EXPECT_TRUE(doc.isModified());
    EXPECT_FALSE(QFileInfo::exists(files.backupFolder()));

    // A backup that cannot be made is told, and the save still happens.
    host.checkPasses = true;
    // A plain file where the backups folder would go, so the backup cannot be made.
    folder.write("user/backups", "a file where the folder belongs");
    host.echoes.clear();
    ASSERT_TRUE(files.mnuSave_Click());
    EXPECT_EQ(ReadAll(user("Castle.map")), QByteArray::fromStdString(WriteTextMapText(doc.level())));
    EXPECT_TRUE(host.echoes.last().startsWith("Saved (the previous version could not be kept: "))
        << host.echoes.last().toStdString();
}

TEST_F(LevelFilesTest, NothingIsEverWrittenThroughALink) {
    // Each case puts a link to a file or folder outside the user folder where the save path writes.
    struct Case {
        const char* name;
        QString link; // below the user folder
        bool toFolder;
        bool saved;
    };
    const std::vector<Case> cases{
        {"the map itself", "Castle.map", false, false},
        {"a map called Send", "Send.map", false, true},
        {"the backups folder", "backups", true, true},
        {"the compiler's working folder", "compile", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestFolder outside(false);
        outside.write("precious.map", "precious");
        // With no current map, each case goes through the name dialog.
        files.setCurrentMap({}); // each case starts as a level never saved
        QDir(user()).removeRecursively();
        QDir().mkpath(user());
        // An earlier Castle.map makes a backup due, except where Castle.map is itself the link.
        if (c.link != "Castle.map")
            folder.write("user/Castle.map", "the version before"); // so that a backup is due
        // The link points at the outside folder or at its one file, as the case says.
        ASSERT_TRUE(QFile::link(c.toFolder ? outside.path() : outside.file("precious.map"), user(c.link)));
        platform.messages.clear();
        confirmWith("Castle");
        EXPECT_EQ(files.mnuSaveAs_Click(), c.saved);
        // Whatever the outcome, the outside folder still holds only its one file, with its old
        // content.
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{"precious.map"});
        EXPECT_EQ(ReadAll(outside.file("precious.map")), "precious");
        if (c.saved) {
            EXPECT_EQ(ReadAll(user("Castle.map")), QByteArray::fromStdString(WriteTextMapText(doc.level())));
        } else {
            ASSERT_FALSE(platform.messages.empty());
            // A refused save names the link in its message, and the link is left in place.
            EXPECT_TRUE(platform.messages[0].text.contains("link"))
                << platform.messages[0].text.toStdString();
            EXPECT_TRUE(QFileInfo(user(c.link)).isSymLink());
            EXPECT_EQ(host.echoes.last(), "Not saved");
        }
    }
}

TEST_F(LevelFilesTest, AMapChangedByAnotherProgramIsReplacedOnlyWhenTheUserSaysSo) {
    struct Case {
        MsgAnswer answer;
        bool saved;
        QString savedAs; // the map this level is saved as, when it is
    };
    const std::vector<Case> cases{{MsgAnswer::Cancel, false, {}},
                                  {MsgAnswer::Overwrite, true, "Castle"},
                                  {MsgAnswer::SaveAs, true, "Castle mine"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        QDir(user()).removeRecursively();
        // Each case starts from an empty user folder with a fresh save of Castle, made current.
        confirmWith("Castle");
        ASSERT_TRUE(files.mnuSaveAs_Click());
        doc.PaintCells({doc.level().grid.IndexOf(7, 7)}, "Oo", {});
        // Another editor saves its own version of the map meanwhile.
        const QByteArray theirs = QByteArray::fromStdString(WriteTextMapText(BigLevel()));
        // Another program writes the map between our save and our next one.
        folder.write("user/Castle.map", theirs);
        platform.messages.clear();
        platform.dialogsShown.clear();
        // The platform answers the question with this case's button.
        platform.answers = {c.answer};
        // Save As also needs a name dialog script.
        if (c.answer == MsgAnswer::SaveAs)
            confirmWith(c.savedAs);
        EXPECT_EQ(files.mnuSave_Click(), c.saved);
        ASSERT_FALSE(platform.messages.empty());
        EXPECT_EQ(platform.messages[0].buttons, MsgButtons::OverwriteSaveAsCancel);
        EXPECT_TRUE(platform.messages[0].text.startsWith("'Castle.map' has been changed by another program"))
            << platform.messages[0].text.toStdString();
        const QByteArray ours = QByteArray::fromStdString(WriteTextMapText(doc.level()));
        // Only Overwrite replaces the other program's version; Cancel and Save As leave it in
        // place.
        EXPECT_EQ(ReadAll(user("Castle.map")), c.answer == MsgAnswer::Overwrite ? ours : theirs);
        // The level stays modified only when nothing was saved.
        EXPECT_EQ(doc.isModified(), !c.saved);
        if (c.answer == MsgAnswer::Overwrite) { // the other editor's version is not lost
            const Backups backups(files.backupFolder());
            ASSERT_FALSE(backups.Of("Castle.map").isEmpty());
            EXPECT_EQ(ReadAll(backups.folder() + "/" + backups.Of("Castle.map").last()), theirs);
        }
        if (c.answer == MsgAnswer::SaveAs) {
            EXPECT_EQ(platform.dialogsShown, std::vector<QString>{"Save..."});
            EXPECT_EQ(ReadAll(user(c.savedAs + ".map")), ours);
        }
        // A saved level's current map becomes the map it was saved as.
        if (c.saved)
            EXPECT_EQ(files.currentMap(), c.savedAs);
        else
            EXPECT_EQ(host.echoes.last(), "Not saved");
    }

    // A map nobody else touched is saved without a question.
    doc.PaintCells({doc.level().grid.IndexOf(8, 8)}, "Oo", {});
    platform.messages.clear();
    ASSERT_TRUE(files.mnuSave_Click());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(LevelFilesTest, SavesThatChangeNothingKeepTheOlderBackups) {
    confirmWith();
    ASSERT_TRUE(files.mnuSaveAs_Click());
    // Three edited versions, each saved a minute apart: each replaced version is kept.
    for (int version = 1; version <= 3; ++version) {
        doc.PaintCells({doc.level().grid.IndexOf(version, 9)}, "Oo", {});
        platform.clock = platform.clock.addSecs(60);
        ASSERT_TRUE(files.mnuSave_Click());
    }
    const Backups backups(files.backupFolder());
    const QStringList before = backups.Of("Castle.map");
    ASSERT_EQ(before.size(), 3);
    // Ctrl+S pressed again and again without an edit.
    for (int press = 0; press < 2 * Backups::Kept; ++press) {
        platform.clock = platform.clock.addSecs(1);
        ASSERT_TRUE(files.mnuSave_Click());
    }
    EXPECT_EQ(backups.Of("Castle.map"), before);
}
