// The editor's save with the real compiler standing beside the program as it ships: the level is written,
// compiled and installed into a game folder, and the installed files are the game's and read back.
#include "compiler/GameFile.h"
#include "document/LevelDocument.h"
#include "files/LevelFiles.h"
#include "files/LevelFilesHost.h"
#include "files/SaveAs.h"
#include "model/Footprint.h"
#include "model/Level.h"
#include "model/Owners.h"
#include "shell/SoundSystem.h"
#include "support/Controls.h"
#include "support/GameCatalogues.h"
#include "support/LevelOutputs.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"
#include "textmap/TextMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qm;

namespace {

struct Host : LevelFilesHost {
    QString game;
    void Echo(const QString&) override {}
    bool RunLevelCheck(QString&) override { return true; }
    void AfterLevelLoaded() override {}
    void SetLauncherSize(int) override {}
    std::optional<QString> FindGamePath() override { return game; }
};

void Add(Level& level, ThingType type, const std::string& name, int x, int y, int lvl, std::string owner,
         bool locked = false) {
    int onBlock = True16;
    ASSERT_TRUE(
        level.things.AddHero(level.grid, x, y, lvl, locked, onBlock, ThingOwnerFromSide(owner), name, type));
}

// A 30-cell level for two keepers, as the editor would hold it after a user's work: hearts and a portal
// placed, a room and a path painted, a few things added.
Level TwoKeeperLevel() {
    Level level;
    level.grid.MakeGrid(30);
    level.settings.LevelName = "Twin Keeps";
    level.settings.PlayerCount = 2;
    level.settings.StartingGold = {Gold::FromText("20000"), Gold::FromText("12000"), Gold::FromText("10000"),
                                   Gold::FromText("10000")};
    const auto paint = [&](int left, int top, int size, const std::string& code) {
        for (int y = top; y < top + size; ++y)
            for (int x = left; x < left + size; ++x)
                level.grid.SetCode(level.grid.IndexOf(x, y), code);
    };
    ApplyFootprint(level, *HeartFootprint(level.grid, 1, 3, 3));
    ApplyFootprint(level, *HeartFootprint(level.grid, 2, 22, 22));
    ApplyFootprint(level, *PortalFootprint(level.grid, 0, 14, 14));
    paint(10, 3, 2, "1T");
    paint(0, 29, 2, "Ou");
    EXPECT_EQ(level.hearts.HeartCentre,
              (std::array<HeartCell, 4>{CellPosition{5, 5}, CellPosition{24, 24}, HeartCell(), HeartCell()}));
    Add(level, Creature, "Imp", 8, 5, 1, "Player1");
    Add(level, Creature, "Goblin", 21, 24, 3, "Player2");
    Add(level, Door, "Braced Door", 9, 5, 0, "Player1", true);
    Add(level, Trap, "Fear", 20, 20, 0, "Player2");
    Add(level, MagicItem, "Make Happy", 15, 20, 0, "");
    return level;
}

class InstallEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The program folder as it ships: the compiler and its data beside the editor.
        const QString compiler = folder.file(OwnProgramName("compile"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QM_BIN_DIR "/compile"), compiler));
        QFile(compiler).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFileInfo::exists(folder.file("compiler/ids.txt")));
        game.write("DkII.exe", "game");
        QDir(game.path()).mkpath("Data/editor/maps/Thumbnails");
        // The game's catalogues, from which the compiler takes every id.
        ASSERT_TRUE(test::WriteGameCatalogues(game.file("Data/editor")));
        host.game = game.path();
    }
    // The user saves the document's level under `name`.
    bool save(const Level& level, const QString& name) {
        doc.ReplaceLevel(level);
        platform.dialogScripts.push_back([name](QDialog& dialog) {
            auto& window = dynamic_cast<SaveAs&>(dialog);
            NameBox(window)->setText(name);
            OkButton(window)->click();
        });
        return files.mnuSaveAs_Click();
    }
    QString maps() const { return game.file("Data/editor/maps"); }

    test::TestFolder folder; // with the shipped data
    test::TestFolder game{false};
    RecordingPlatform platform{folder.path()};
    SoundSystem sound{platform};
    LevelDocument doc;
    SaveAs window{platform};
    Host host;
    LevelFiles files{doc, platform, sound, window, host};
};

} // namespace

TEST_F(InstallEndToEndTest, SavedLevelIsInstalledAsTheGamesOwnFiles) {
    ASSERT_TRUE(save(TwoKeeperLevel(), "Twin Keeps"));
    EXPECT_EQ(platform.messageTexts(), QStringList{"File saved\nTwin Keeps.map"});

    const test::LevelOutputs installed = test::ReadLevelOutputs(maps(), test::InstalledNames("Twin Keeps"));
    ASSERT_TRUE(installed.error.isEmpty()) << installed.error.toStdString();
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(installed.section(i).problems.empty())
            << i << ": " << installed.section(i).problems.front();
    EXPECT_TRUE(QFileInfo::exists(maps() + "/Thumbnails/Twin Keeps96.Bmp"));
    EXPECT_TRUE(QFileInfo::exists(maps() + "/Thumbnails/Twin Keeps144.Bmp"));

    // The level names its installed files and shows the level's name.
    const compiler::Section& info = installed.section(0);
    EXPECT_EQ(info.records[0].text("title"), "Twin Keeps");
    EXPECT_EQ(info.records[0].number("players"), 2);
    QStringList paths;
    for (const compiler::Record& record : info.records)
        if (record.kind == "path")
            paths << QString::fromStdString(record.text("path")).replace('\\', '/');
    for (const QString& name : test::InstalledNames("Twin Keeps").mid(1))
        EXPECT_TRUE(paths.contains("Data/editor/maps/" + name, Qt::CaseInsensitive)) << name.toStdString();

    // Map: 33 x 33 tiles, each editor cell one tile right and down.
    const compiler::Section& map = installed.section(1);
    EXPECT_EQ(map.headerNumber("width"), 33);
    EXPECT_EQ(compiler::TileAt(map, 6, 6)->terrain, 14);
    EXPECT_EQ(compiler::TileAt(map, 6, 6)->owner, 3);
    EXPECT_EQ(compiler::TileAt(map, 11, 4)->terrain, 10);
    EXPECT_EQ(compiler::TileAt(map, 1, 30)->terrain, 3);

    // Players: heroes, neutral, two keepers with their gold and cameras on their hearts.
    const std::vector<compiler::Record>& players = installed.section(2).records;
    ASSERT_EQ(players.size(), 4u);
    EXPECT_EQ(players[2].number("gold"), 20000);
    EXPECT_EQ(players[3].number("gold"), 12000);
    EXPECT_EQ(players[3].number("camera x"), 25);
    EXPECT_EQ(players[3].number("camera y"), 25);

    // Things: the five placed, two hearts, one portal.
    const std::vector<compiler::Record>& things = installed.section(3).records;
    ASSERT_EQ(things.size(), 8u);
    std::map<std::uint32_t, int> kinds;
    for (const compiler::Record& thing : things)
        ++kinds[thing.tag];
    EXPECT_EQ(kinds, (std::map<std::uint32_t, int>{{compiler::ObjectThing, 1},
                                                   {compiler::TrapThing, 1},
                                                   {compiler::DoorThing, 1},
                                                   {compiler::KeeperCreatureThing, 2},
                                                   {compiler::RoomThing, 3}}));
    EXPECT_EQ(installed.section(4).headerNumber("count"), 0);
    EXPECT_GT(installed.section(5).records.size(), 0u);
}

TEST_F(InstallEndToEndTest, LevelTheGameCannotTakeShowsTheCompilersReasonAndInstallsNothing) {
    Level level = TwoKeeperLevel();
    Add(level, Creature, "Maiden of the Nest", 12, 12, 2, "Player1");
    EXPECT_TRUE(save(level, "Nest")) << "the map itself is saved";
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].title, "Save map");
    EXPECT_EQ(platform.messages[1].text, "File saved\nNest.map");
    const QString& text = platform.messages[0].text;
    // The game's Creatures.kwd does not name it: the compiler's data and the game disagree (5).
    EXPECT_TRUE(text.startsWith("The map compiler failed (exit code 5)")) << text.toStdString();
    EXPECT_TRUE(text.contains("the installed Creatures.kwd names no \"Maiden of the Nest\""))
        << text.toStdString();
    // Its line in the text map the editor wrote.
    const QStringList lines = QString::fromStdString(WriteTextMapText(level)).split("\r\n");
    const int line = static_cast<int>(lines.indexOf("Maiden_of_the_Nest 12 12 L2 P1")) + 1;
    EXPECT_TRUE(text.contains(QStringLiteral("line %1:").arg(line))) << text.toStdString();
    EXPECT_EQ(QDir(maps()).entryList(QDir::Files), QStringList{});
    for (const QString& name : test::SendOutputs())
        EXPECT_FALSE(QFileInfo::exists(folder.file("user/" + name))) << name.toStdString();
}
