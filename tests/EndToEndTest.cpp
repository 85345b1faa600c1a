// A user's whole path through real windows on the offscreen platform: first start, disclaimer,
// launcher, a new level painted and furnished, check, save, compile and install, quit, a second
// start, and the level loaded back from the launcher.
#include "app/Application.h"
#include "app/EditorCore.h"
#include "app/Form1.h"
#include "app/Head.h"
#include "app/Splash.h"
#include "compiler/GameFile.h"
#include "content/HeroParties.h"
#include "content/ItemAdd.h"
#include "content/LevelSetupWindow.h"
#include "content/Options.h"
#include "document/ScriptEdits.h"
#include "editing/Inspector.h"
#include "editing/Palette.h"
#include "editing/PaletteCell.h"
#include "editing/ToolChoice.h"
#include "files/SaveAs.h"
#include "model/Owners.h"
#include "shell/Disclaim.h"
#include "shell/FindDK2.h"
#include "support/Controls.h"
#include "support/GameCatalogues.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"
#include "textmap/TextMap.h"
#include "view/MapView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace qm;

namespace {

// The centre of a cell on the map view, in the view's pixels.
QPoint CellCentre(const MapView& view, int x, int y) {
    // Cell index times cell size, minus the scroll offset, plus half a cell; e.g. with CellWidth
    // 16 and XPrice 0, x = 3 gives 48 + 8 = 56. Only the x part is cast to int.
    return QPoint(
        static_cast<int>(x * view.state().CellWidth - view.state().XPrice + view.state().CellWidth / 2),
        y * view.state().CellHeight - view.state().YPrice + view.state().CellHeight / 2);
}

void ChooseBlock(Palette& palette, const QString& key) {
    // Scans cells from index 1, skipping index 0, and clicks the first whose Tag matches;
    // ADD_FAILURE marks the test failed but lets it go on.
    for (size_t k = 1; k < palette.PalSel.size(); ++k)
        if (palette.PalSel[k]->Tag == key) {
            QTest::mouseClick(palette.PalSel[k], Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no palette cell for " << key.toStdString();
}

std::string ReadBytes(const QString& path) {
    QFile file(path);
    // The open result is not checked; reading a file that did not open yields an empty string, so
    // the comparison that follows fails instead of crashing.
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// Drives the splash's first timer directly; the tests use nine ticks to bring up the editor.
void RunTicks(Splash& splash, int ticks) {
    for (int i = 0; i < ticks; ++i)
        splash.Timer1_Timer();
}

// What a save and load must keep: cell codes in grid order, things as comparable tuples, hearts
// and level settings.
struct SavedLevel {
    std::vector<std::string> codes;
    std::vector<std::tuple<std::string, int, int, int, std::string, bool, int>> things;
    Hearts hearts;
    LevelSettings settings;
};

SavedLevel Snapshot(const Level& level) {
    SavedLevel s;
    for (const GridCell& c : level.grid.cells())
        s.codes.push_back(c.Code);
    // Name, position, creature level (0 for any other type, so other types' levels never affect
    // the comparison), owner name, locked flag and type.
    for (const Thing& t : level.things.all())
        s.things.emplace_back(t.RefName, t.X, t.Y, t.Type == Creature ? t.Level : 0, OwnerName(t.Owner),
                              t.Locked, t.Type);
    // The file keeps things by section (magic items, creatures, doors, traps), not in the order added.
    std::sort(s.things.begin(), s.things.end());
    s.hearts = level.hearts;
    s.settings = level.settings;
    return s;
}

} // namespace

TEST(EndToEndTest, AUsersWholePath) {
    // The program's folder; it receives the user map and the copied compiler.
    test::TestFolder folder;
    // The real compiler beside the program, as it ships, and a game folder with the game's catalogues.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QM_BIN_DIR "/compile"), folder.file(OwnProgramName("compile"))));
    QFile(folder.file(OwnProgramName("compile")))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    test::TestFolder game(false);
    game.write("DkII.exe", "game");
    // The thumbnails folder must exist so that installing can write the two thumbnail images
    // checked after saving.
    QDir(game.path()).mkpath("Data/editor/maps/Thumbnails");
    ASSERT_TRUE(test::WriteGameCatalogues(game.file("Data/editor")));

    // The platform outlives both Application objects, so settings written in the first run are
    // seen by the second.
    RecordingPlatform platform(folder.path()); // no settings yet
    SavedLevel saved;
    {
        // The first Application is destroyed at the end of this block, before the second run
        // starts.
        Application app(platform);
        // Thirty ticks are well past the fast-reader limit, so accepting after reading records no
        // remark.
        platform.dialogScripts.push_back([](QDialog& d) {
            auto& disclaimer = static_cast<Disclaim&>(d);
            for (int second = 0; second < 30; ++second)
                disclaimer.Timer1_Timer();
            QTest::mouseClick(AcceptReadButton(disclaimer), Qt::LeftButton);
        });
        // No Disclaimer setting exists yet, so loading shows the disclaimer as the only dialog.
        app.Form_Load();
        ASSERT_EQ(platform.dialogsShown.size(), 1u);
        EXPECT_EQ(platform.dialogsShown[0], "Hang on a mo.");
        EXPECT_EQ(platform.settings.value("Disclaimer"), "yes");

        // The splash's second timer brings up the launcher.
        app.splash().Timer2_Timer();
        Form1& launcher = app.launcher();
        ASSERT_TRUE(launcher.isVisible());
        // The size slider drives both the label and the size of the new map, checked later as 60.
        SizeBar(launcher)->setValue(60);
        EXPECT_EQ(SizeLabel(launcher)->text(), "60 by 60");
        NameBox(launcher)->clear();
        QTest::keyClicks(NameBox(launcher), "Twin Keeps");
        // The player count slider goes to 2, checked after reloading as PlayerCount 2; gold box 1
        // sets StartingGold[0], read back as "15000".
        platform.dialogScripts.push_back([](QDialog& d) {
            auto& options = static_cast<Options&>(d);
            EXPECT_EQ(NameBox(options)->text(), "Twin Keeps");
            options.Slider1->setValue(2);
            GoldBox(options, 1)->clear();
            QTest::keyClicks(GoldBox(options, 1), "15000");
            QTest::mouseClick(OkButton(options), Qt::LeftButton);
        });
        // Options is clicked before Create, so the queued script is consumed by the Options
        // dialog.
        QTest::mouseClick(OptionsButton(launcher), Qt::LeftButton);
        QTest::mouseClick(CreateButton(launcher), Qt::LeftButton);
        RunTicks(app.splash(), 9);

        Head& head = app.head();
        ASSERT_TRUE(head.started());
        ASSERT_EQ(head.MapSize(), 60);
        MapView& view = head.baseUnit();
        Palette& palette = head.palette();

        // Paint: a treasury row for player 2, dragged; then water, a map item.
        ChooseBlock(palette, "?T");
        OwnerList(palette)->setCurrentText("Player 2 Owned");
        // Press at column 3, move through 4 to 6 and release at 6: the four cells 3..6 of row 3
        // are painted in one stroke.
        QTest::mousePress(&view, Qt::LeftButton, {}, CellCentre(view, 3, 3));
        for (int x = 4; x <= 6; ++x)
            QTest::mouseMove(&view, CellCentre(view, x, 3));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, CellCentre(view, 6, 3));
        // Choosing this block switches the owner list to "Map Items" by itself.
        ChooseBlock(palette, "Ow");
        EXPECT_EQ(OwnerList(palette)->currentText(), "Map Items");
        QTest::mouseClick(&view, Qt::LeftButton, {}, CellCentre(view, 8, 8));
        for (int x = 3; x <= 6; ++x)
            EXPECT_EQ(head.level().grid.cell(head.level().grid.IndexOf(x, 3)).Code, "2T");
        EXPECT_EQ(head.level().grid.cell(head.level().grid.IndexOf(8, 8)).Code, "Ow");

        // Two hearts and a portal from the Level menu.
        head.mnuHeartPlace[0]->trigger();
        QTest::mouseClick(&view, Qt::LeftButton, {}, CellCentre(view, 10, 1));
        head.mnuHeartPlace[1]->trigger();
        QTest::mouseClick(&view, Qt::LeftButton, {}, CellCentre(view, 1, 10));
        head.mnuPortal[0]->trigger();
        QTest::mouseClick(&view, Qt::LeftButton, {}, CellCentre(view, 12, 12));
        EXPECT_EQ(head.level().hearts.HeartCentre[0].Text(), "12 3");
        EXPECT_EQ(head.level().hearts.HeartCentre[1].Text(), "3 12");
        EXPECT_TRUE(head.mnuHeartPlace[0]->isChecked());
        EXPECT_TRUE(head.mnuHeartPlace[1]->isChecked());
        EXPECT_EQ(head.level().grid.cell(head.level().grid.IndexOf(14, 14)).Code, "NE");

        // Inspect a cell and add a creature, a locked door, a trap and a magic item to it.
        QTest::mouseClick(&view, Qt::RightButton, {}, CellCentre(view, 7, 6));
        EXPECT_EQ(head.inspector().title(), "Block Statistics: 7,6");
        // Four Add Item scripts are queued and used in order by the four clicks of the inspector's
        // Add button: a creature, then modes 1, 2 and 3 for a door, a trap and a magic item.
        platform.dialogScripts.push_back([](QDialog& d) {
            auto& add = static_cast<ItemAdd&>(d);
            CreatureList(add)->setCurrentRow(2);
            CreatureOwner(add)->setCurrentText("Player2");
            CreatureLevel(add)->setCurrentText("4");
            QTest::mouseClick(AddButton(add), Qt::LeftButton);
        });
        platform.dialogScripts.push_back([](QDialog& d) {
            auto& add = static_cast<ItemAdd&>(d);
            QTest::mouseClick(add.SelectMode(1), Qt::LeftButton);
            DoorType(add)->setCurrentText("Steel Door");
            DoorLocked(add)->setChecked(true);
            QTest::mouseClick(AddButton(add), Qt::LeftButton);
        });
        platform.dialogScripts.push_back([](QDialog& d) {
            auto& add = static_cast<ItemAdd&>(d);
            QTest::mouseClick(add.SelectMode(2), Qt::LeftButton);
            TrapType(add)->setCurrentText("Sentry");
            TrapOwner(add)->setCurrentText("Neutral");
            QTest::mouseClick(AddButton(add), Qt::LeftButton);
        });
        platform.dialogScripts.push_back([](QDialog& d) {
            auto& add = static_cast<ItemAdd&>(d);
            QTest::mouseClick(add.SelectMode(3), Qt::LeftButton);
            MagicItemList(add)->setCurrentText("Reveal Map");
            QTest::mouseClick(AddButton(add), Qt::LeftButton);
        });
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(AddButton(head.inspector()), Qt::LeftButton);
        ASSERT_EQ(head.level().things.ThingCount(), 4);
        EXPECT_EQ(CellThingList(head.inspector())->count(), 4);
        // The door's list entry shows Player1 although its script sets no owner; entries follow
        // the order things were added.
        EXPECT_EQ(CellThingList(head.inspector())->item(1)->text(), "Player1, Steel Door - Locked.");
        EXPECT_EQ(CellThingList(head.inspector())->item(2)->text(), "Neutral Sentry");

        // Options from the Level menu: gold for player 2.
        platform.dialogScripts.push_back([](QDialog& d) {
            auto& options = static_cast<Options&>(d);
            // The player count of 2 set from the launcher is still in effect.
            EXPECT_EQ(options.Slider1->value(), 2);
            GoldBox(options, 2)->clear();
            QTest::keyClicks(GoldBox(options, 2), "7500");
            QTest::keyClick(&d, Qt::Key_Escape); // "Cancel" keeps the change too
        });
        head.mnuLevelOptions->trigger();
        EXPECT_EQ(head.level().settings.StartingGold[1].Text(), "7500");

        // A stray stroke taken back and done again, then taken back for good.
        ChooseBlock(palette, "?Z");
        QTest::mousePress(&view, Qt::LeftButton, {}, CellCentre(view, 2, 8));
        QTest::mouseMove(&view, CellCentre(view, 5, 8));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, CellCentre(view, 5, 8));
        EXPECT_EQ(head.mnuUndo->text(), "&Undo Paint Lair");
        head.mnuUndo->trigger();
        EXPECT_EQ(head.level().grid.cell(head.level().grid.IndexOf(5, 8)).Code, "Oc");
        head.mnuRedo->trigger();
        EXPECT_EQ(head.level().grid.cell(head.level().grid.IndexOf(5, 8)).Code, "2Z");
        head.mnuUndo->trigger();

        // The creature goes; the door becomes an unlocked magic door.
        CellThingList(head.inspector())->setCurrentRow(0);
        QTest::keyClick(CellThingList(head.inspector()), Qt::Key_Delete);
        ASSERT_EQ(head.level().things.ThingCount(), 3);
        // The Add Item dialog opens with the door's current values, and the change replaces that
        // door in place instead of adding a fifth thing.
        platform.dialogScripts.push_back([](QDialog& d) {
            auto& add = static_cast<ItemAdd&>(d);
            EXPECT_EQ(DoorType(add)->currentText(), "Steel Door");
            EXPECT_TRUE(DoorLocked(add)->isChecked());
            DoorType(add)->setCurrentText("Magic Door");
            DoorLocked(add)->setChecked(false);
            QTest::mouseClick(AddButton(add), Qt::LeftButton);
        });
        QListWidget* items = CellThingList(head.inspector());
        // Counting dialogs first proves that the double-click opens exactly one; the press and
        // release before it select the row.
        const size_t shown = platform.dialogsShown.size();
        const QPoint door = items->visualItemRect(items->item(0)).center();
        QTest::mousePress(items->viewport(), Qt::LeftButton, {}, door);
        QTest::mouseRelease(items->viewport(), Qt::LeftButton, {}, door);
        QTest::mouseDClick(items->viewport(), Qt::LeftButton, {}, door);
        ASSERT_EQ(platform.dialogsShown.size(), shown + 1) << "a double-click opens Add Item";
        EXPECT_EQ(items->item(0)->text(), "Player1, Magic Door - Unlocked.");
        EXPECT_EQ(head.level().things.at(1).RefName, "Magic Door");

        // The level check reports its result as the last recorded message.
        head.mnuLevelCheck->trigger();
        EXPECT_EQ(platform.messages.back().text, "No problems detected.");

        // The setup: seventeen Trolls for keeper 1, no Library for keeper 2, the two allied, keeper 2 played
        // by the computer.
        head.mnuLevelSetup->trigger();
        LevelSetupWindow* setup = head.levelSetup();
        ASSERT_NE(setup, nullptr);
        EXPECT_TRUE(setup->isVisible());
        setup->poolBox(1, "Troll")->setValue(17);
        QComboBox* library = setup->availabilityBox(2, {ContentKind::Room, "Library"});
        library->setCurrentIndex(library->findText("Not available"));
        setup->allianceBox(PlayerId::Keeper1, PlayerId::Keeper2)->setChecked(true);
        setup->computerBox(2)->setChecked(true);
        setup->close();

        // Two action points drawn with the action point tool (the tool bar's A): a lair and the place the
        // heroes go.
        QAction* pointTool = head.core().toolChoice().action(PaintTool::ActionPoints);
        EXPECT_EQ(pointTool->shortcut(), QKeySequence(Qt::Key_A));
        pointTool->trigger();
        const auto drawPoint = [&](int x0, int y0, int x1, int y1) {
            QTest::mousePress(&view, Qt::LeftButton, {}, CellCentre(view, x0, y0));
            QTest::mouseMove(&view, CellCentre(view, x1, y1));
            QTest::mouseRelease(&view, Qt::LeftButton, {}, CellCentre(view, x1, y1));
        };
        drawPoint(14, 2, 16, 4);
        drawPoint(14, 8, 16, 10);
        // Action points are numbered from 1 in drawing order, so point 2 starts at the second
        // drag's first corner, 14,8.
        ASSERT_EQ(head.level().story.actionPoints.size(), 2u);
        EXPECT_EQ(head.level().story.actionPoint(2)->first, (CellPosition{14, 8}));

        // A party of three heroes that starts at the first and goes to the second.
        head.mnuHeroParties->trigger();
        HeroParties& parties = head.heroParties();
        // activated is a user-choice signal that setCurrentIndex does not emit, so it is emitted
        // by hand for the handlers that listen to it; a missing entry (-1) fails the assertion.
        const auto pick = [](QComboBox* box, int row) {
            ASSERT_GE(row, 0);
            box->setCurrentIndex(row);
            emit box->activated(row);
        };
        parties.addParty()->click();
        // The party starts at the action point whose data is 1.
        pick(parties.partyActionPoint(), parties.partyActionPoint()->findData(1));
        // Each member is added, then given its creature, the go-to-action-point objective and
        // action point 2 as its target.
        for (const char* hero : {"Knight", "Knight", "Wizard"}) {
            parties.addMember()->click();
            pick(parties.creature(), parties.creature()->findText(hero));
            pick(parties.objective(),
                 parties.objective()->findData(static_cast<int>(PartyObjective::GoToActionPoint)));
            pick(parties.targetActionPoint(), parties.targetActionPoint()->findData(2));
        }
        parties.close();
        ASSERT_EQ(head.level().story.parties.size(), 1u);
        ASSERT_EQ(head.level().story.parties[0].members.size(), 3u);

        // The script, from the Script dock's patterns: the party comes after 60 seconds, and its end wins.
        ASSERT_TRUE(InsertHeroInvasion(head.document(), 60, 1, 1));
        ASSERT_TRUE(InsertWinWhenPartyDestroyed(head.document(), 1));

        // Save: name it, point the editor at the game, compile and install.
        platform.dialogScripts.push_back([](QDialog& d) {
            auto& window = static_cast<SaveAs&>(d);
            EXPECT_EQ(window.windowTitle(), "Save...");
            EXPECT_EQ(NameBox(window)->text(), "Twin Keeps");
            QTest::mouseClick(OkButton(window), Qt::LeftButton);
        });
        const QString gamePath = game.path();
        platform.dialogScripts.push_back([gamePath](QDialog& d) {
            auto& find = static_cast<FindDK2&>(d);
            find.setFolder(gamePath);
            QTest::mouseClick(OkButton(find), Qt::LeftButton);
        });
        head.mnuSaveAs->trigger();
        EXPECT_TRUE(QFile::exists(folder.file("user/Twin Keeps.map")));
        // The user map file must match the text writer's output for the level byte for byte.
        EXPECT_EQ(ReadBytes(folder.file("user/Twin Keeps.map")), WriteTextMapText(head.level()))
            << "the file holds what the editor shows";
        EXPECT_EQ(head.windowTitle(), "Twin Keeps - Quarrymark") << "saved: no modified mark";
        EXPECT_EQ(platform.messages.back().title, "Saved");
        EXPECT_EQ(platform.messages.back().text, "File saved\nTwin Keeps.map");
        // Installing writes the level file, five data files and two thumbnails into the game's
        // maps folder.
        for (const char* name : {"Twin Keeps.Kwd", "Twin KeepsMap.Kld", "Twin KeepsPlayers.Kld",
                                 "Twin KeepsThings.Kld", "Twin KeepsTriggers.Kld", "Twin KeepsVariables.Kld",
                                 "Thumbnails/Twin Keeps96.Bmp", "Thumbnails/Twin Keeps144.Bmp"})
            EXPECT_TRUE(QFile::exists(game.file(QStringLiteral("Data/editor/maps/") + name))) << name;
        EXPECT_EQ(platform.settings.value("DKII_Path"), gamePath);

        // The setup reached the installed files: keeper 1 is the game's player 3, keeper 2 player 4.
        const auto records = [&](const char* name) {
            const compiler::GameFileResult read = compiler::ReadGameFile(
                ReadBytes(game.file(QStringLiteral("Data/editor/maps/Twin Keeps") + name)));
            EXPECT_TRUE(read.ok) << name << ": " << read.error;
            return read.ok ? read.file.sections.at(0).records : std::vector<compiler::Record>{};
        };
        // True when any record of the given kind has every listed field equal; number returns an
        // optional, so an absent field never matches.
        const auto has = [](const std::vector<compiler::Record>& list, const std::string& kind,
                            std::vector<std::pair<std::string, std::int64_t>> fields) {
            return std::any_of(list.begin(), list.end(), [&](const compiler::Record& r) {
                return r.kind == kind && std::all_of(fields.begin(), fields.end(), [&](const auto& f) {
                           return r.number(f.first) == f.second;
                       });
            });
        };
        const auto variables = records("Variables.Kld");
        // Seventeen Trolls for keeper 1 appear under player 3; the Library and the computer
        // setting for keeper 2 appear under player 4.
        EXPECT_TRUE(has(variables, "creature pool", {{"player", 3}, {"creature", 10}, {"count", 17}}));
        EXPECT_TRUE(has(variables, "availability", {{"player", 4}, {"kind", 1}, {"id", 6}, {"value", 4}}));
        EXPECT_TRUE(has(variables, "alliance", {{"player", 4}, {"other player", 3}}));
        const auto players = records("Players.Kld");
        EXPECT_TRUE(has(players, "player", {{"player", 4}, {"ai", 1}}));
        EXPECT_TRUE(has(players, "player", {{"player", 3}, {"ai", 0}}));

        // The action points and the party in the things file, in game tiles (editor cell + 1); the party's
        // members go to action point 2 (objective 23); the party's chain starts at its record.
        const auto things = records("Things.Kld");
        // Point 1 drawn from 14,2 to 16,4 is stored as 15,3 to 17,5: each coordinate plus one.
        EXPECT_TRUE(has(things, "action point", {{"id", 1}, {"x", 15}, {"y", 3}, {"x2", 17}, {"y2", 5}}));
        EXPECT_TRUE(has(things, "action point", {{"id", 2}, {"x", 15}, {"y", 9}, {"x2", 17}, {"y2", 11}}));
        EXPECT_TRUE(has(things, "hero party",
                        {{"party", 0},
                         {"member 1 objective", 23},
                         {"member 1 objective point", 2},
                         {"member 2 objective", 23},
                         {"member 3 objective point", 2}}));
        // Only three members were added, so the party record has no fourth member.
        const auto party = std::find_if(things.begin(), things.end(),
                                        [](const compiler::Record& r) { return r.kind == "hero party"; });
        ASSERT_NE(party, things.end());
        EXPECT_FALSE(party->number("member 4 creature").has_value());

        // The script in the triggers file: the level's chain starts in the level block at a condition whose
        // child starts the timer; the timer's condition creates party 1 (slot 0) at action point 1; the
        // party's own chain wins when its members are killed.
        const auto triggers = records("Triggers.Kld");
        // The level file's record carrying a trigger field starts the level's chain at trigger 1.
        const auto level = records(".Kwd");
        ASSERT_FALSE(level.empty());
        const auto root = std::find_if(level.begin(), level.end(), [](const compiler::Record& r) {
            return r.number("trigger").has_value();
        });
        ASSERT_NE(root, level.end());
        EXPECT_EQ(root->number("trigger"), 1);
        EXPECT_TRUE(has(triggers, "condition", {{"id", 1}, {"type", 34}}));    // level time
        EXPECT_TRUE(has(triggers, "condition", {{"type", 2}, {"value", 60}})); // the timer at 60 s
        EXPECT_TRUE(
            has(triggers, "action", {{"type", 14}, {"data 0", 0}, {"data 4", 1}})); // create the party
        EXPECT_TRUE(has(triggers, "condition", {{"type", 44}, {"value", 3}}));      // all three killed
        EXPECT_TRUE(has(triggers, "action", {{"type", 10}}));                       // win
        EXPECT_NE(party->number("trigger"), 0);

        // Turns sounds off; quitting stores this, and the second run finds it off.
        head.mnuSounds->trigger(); // sounds off, to be found off next time
        // Snapshot taken before quitting, for comparison with the level loaded back.
        saved = Snapshot(head.level());
        head.mnuFileExit->trigger();
        EXPECT_TRUE(platform.ended);
        EXPECT_EQ(platform.settings.value("Sound"), "False");
    }

    // The second run: no disclaimer, settings restored, the level loaded from the launcher.
    platform.ended = false;
    const size_t dialogsBefore = platform.dialogsShown.size();
    Application app(platform);
    // Acceptance is stored now, so loading shows no disclaimer and the dialog count stays the
    // same.
    app.Form_Load();
    EXPECT_EQ(platform.dialogsShown.size(), dialogsBefore);
    app.splash().Timer2_Timer();
    // The open dialog shares the save window's class; clicking the map's row fills the name box
    // before OK.
    platform.dialogScripts.push_back([](QDialog& d) {
        auto& window = static_cast<SaveAs&>(d);
        EXPECT_EQ(window.windowTitle(), "Open...");
        const auto found = MapList(window)->findItems("Twin Keeps", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        MapList(window)->setCurrentItem(found[0]);
        QTest::mouseClick(MapList(window)->viewport(), Qt::LeftButton, {},
                          MapList(window)->visualItemRect(found[0]).center());
        EXPECT_EQ(NameBox(window)->text(), "Twin Keeps");
        QTest::mouseClick(OkButton(window), Qt::LeftButton);
    });
    // Loading hides the launcher; nine splash ticks then bring up the editor with the loaded map.
    QTest::mouseClick(LoadButton(app.launcher()), Qt::LeftButton);
    EXPECT_FALSE(app.launcher().isVisible());
    RunTicks(app.splash(), 9);

    Head& head = app.head();
    ASSERT_TRUE(head.started());
    EXPECT_EQ(head.MapSize(), 60);
    // The launcher's size follows the loaded map, not its slider.
    EXPECT_EQ(app.launcher().mapSize(), 60);
    EXPECT_EQ(head.windowTitle().toStdString(), "Twin Keeps - Quarrymark") << "named after the map loaded";
    const SavedLevel loaded = Snapshot(head.level());
    // Cells, things and heart centres must come back exactly as saved.
    EXPECT_EQ(loaded.codes, saved.codes);
    EXPECT_EQ(loaded.things, saved.things);
    EXPECT_EQ(loaded.hearts.HeartCentre, saved.hearts.HeartCentre);
    EXPECT_TRUE(head.mnuHeartPlace[0]->isChecked());
    EXPECT_TRUE(head.mnuHeartPlace[1]->isChecked());
    EXPECT_EQ(loaded.settings.PlayerCount, 2);
    EXPECT_EQ(loaded.settings.StartingGold, saved.settings.StartingGold);
    // The launcher's gold of 15000 for the first player survives the save and load.
    EXPECT_EQ(loaded.settings.StartingGold[0].Text(), "15000");
    // The sound setting stored by the first run is restored, leaving sounds off.
    EXPECT_FALSE(head.mnuSounds->isChecked());
    EXPECT_FALSE(platform.ended);
}
