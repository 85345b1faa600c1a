/*
 * Tests the editor's main window through an Application built on a recording platform over a test
 * folder. The window's start-up defaults, the settings restored from the platform and stored back
 * on quit or close, its menus, shortcuts and toolbar, start-up failures, the level check, Add Item
 * and the inspected cell's list, the undo history, the window layout, and zoom are all checked.
 * The fixture's start() builds a fresh Application and calls StartAll. Windows that a call opens
 * are answered by scripts queued in platform.dialogScripts, in the order they will open. Tests
 * that must prepare the launcher or load a level first build the Application themselves.
 */
#include "app/Head.h"
#include "app/Application.h"
#include "app/EditorCore.h"
#include "app/Form1.h"
#include "app/Splash.h"
#include "content/HeroParties.h"
#include "content/ItemAdd.h"
#include "content/Options.h"
#include "document/LevelDocument.h"
#include "editing/Inspector.h"
#include "editing/MapTools.h"
#include "editing/Palette.h"
#include "editing/Placement.h"
#include "editing/ToolChoice.h"
#include "files/SaveAs.h"
#include "model/Owners.h"
#include "render/ThingPainter.h"
#include "render/TilePainter.h"
#include "shell/SnideRemarks.h"
#include "shell/SoundSystem.h"
#include "support/Controls.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"
#include "textmap/TextMap.h"
#include "view/MapArea.h"
#include "view/MapView.h"
#include "view/MiniMap.h"
#include "view/ZoomButtons.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace qm;

namespace {

struct HeadTest : testing::Test {
    void start() {
        // Each start builds a new Application; tests that start twice reset the old one first, so
        // only one exists when the new one reads the settings.
        app = std::make_unique<Application>(platform);
        app->head().StartAll();
    }
    Head& head() { return app->head(); }
    // Reads the check of each mini map mode entry in menu order; the checked index matches the
    // stored "MiniMapDraw" value: 1 by default, 3 when 3 is restored, and 0 after the first entry
    // is triggered.
    std::vector<bool> modeChecks() {
        std::vector<bool> checks;
        for (QAction* a : head().mnuOptionsMiniMapDraw)
            checks.push_back(a->isChecked());
        return checks;
    }

    // The members are declared in this order because platform is built from folder's path; being
    // declared last, app is destroyed first.
    test::TestFolder folder;
    RecordingPlatform platform{folder.path()};
    std::unique_ptr<Application> app;
};

} // namespace

// With no stored settings, sounds and remarks are on and mini map mode 1 is checked.
TEST_F(HeadTest, FirstStartWithoutSettings) {
    start();
    Head& h = head();
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(h.windowTitle(), "Untitiled - Quarrymark");
    EXPECT_TRUE(h.mnuSounds->isChecked());
    EXPECT_TRUE(h.mnuOptionsSnide->isChecked());
    EXPECT_TRUE(h.snide().running());
    EXPECT_EQ(modeChecks(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(OwnerList(h.palette())->currentText(), "Map Items");
    EXPECT_EQ(h.palette().choice(), -1);
    EXPECT_EQ(CreatureLevel(h.itemAdd())->currentText(), "2");
    EXPECT_EQ(MagicItemList(h.itemAdd())->currentText(), "Raise Level");
    // The first countdown for a remark falls within 0 to 9.
    EXPECT_GE(h.snide().SnideCountdown, 0);
    EXPECT_LE(h.snide().SnideCountdown, 9);
    EXPECT_EQ(platform.settings.value("MyPath"), folder.path());
    // A size-50 map has 51 rows of 51 cells, so 51 × 51 = 2601; the same 51-wide rows give cell (x
    // 7, y 3) the index 3 × 51 + 7 used below.
    EXPECT_EQ(h.MapSize(), 50);
    EXPECT_EQ(h.level().grid.GridCount(), 2601);
    EXPECT_GT(h.catalogue().CatalogueCount(), 20);
    EXPECT_GT(CreatureList(h.itemAdd())->count(), 10); // the catalogue's creatures
    EXPECT_FALSE(h.mnuFileNew->isEnabled());
    EXPECT_EQ(h.mnuOpen->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(h.mnuPortal[0]->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_EQ(h.mnuLevelCheck->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(h.mnuMiniMapRedraw->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_FALSE(app->splash().isVisible());
}

// "false" in lower case is still read as off, and it is stored back as "False".
TEST_F(HeadTest, StoredSettingsAreRestoredAndStoredAgainOnQuit) {
    platform.settings = {
        {"Sound", "False"}, {"Snide", "false"}, {"MiniMapDraw", "3"}, {"GridLines", "False"}};
    start();
    Head& h = head();
    EXPECT_FALSE(h.mnuGridLines->isChecked());
    EXPECT_TRUE(h.mnuOwnerMarks->isChecked());
    EXPECT_FALSE(h.core().tiles().options().gridLines);
    EXPECT_FALSE(h.mnuSounds->isChecked());
    EXPECT_FALSE(app->sound().enabled());
    EXPECT_FALSE(h.mnuOptionsSnide->isChecked());
    EXPECT_FALSE(h.snide().running());
    EXPECT_EQ(modeChecks(), (std::vector<bool>{false, false, false, true}));

    // Clearing the settings before quitting proves that every value below was written by the quit,
    // not left over from before.
    platform.settings.clear();
    h.mnuFileExit_Click();
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(platform.settings.value("Sound"), "False");
    EXPECT_EQ(platform.settings.value("Snide"), "False");
    EXPECT_EQ(platform.settings.value("MiniMapDraw"), "3");
    EXPECT_EQ(platform.settings.value("GridLines"), "False");
    EXPECT_EQ(platform.settings.value("OwnerMarks"), "True");
    EXPECT_GE(platform.settingsFlushes, 1);
    EXPECT_TRUE(platform.soundLog.empty()); // sounds are off: not even "exit"
}

// Changes made through the menus are stored when the close box is used, just as they are by Quit.
TEST_F(HeadTest, MenuChangesAreStoredWhenTheWindowCloses) {
    start();
    Head& h = head();
    h.mnuSounds->trigger();
    EXPECT_FALSE(app->sound().enabled());
    h.mnuOptionsSnide->trigger();
    EXPECT_FALSE(h.snide().running());
    h.mnuOptionsMiniMapDraw[0]->trigger();
    EXPECT_EQ(modeChecks(), (std::vector<bool>{true, false, false, false}));
    h.mnuOwnerMarks->trigger();
    EXPECT_FALSE(h.core().tiles().options().ownerMarks);
    h.close();
    EXPECT_EQ(platform.settings.value("OwnerMarks"), "False");
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(platform.settings.value("Sound"), "False");
    EXPECT_EQ(platform.settings.value("Snide"), "False");
    EXPECT_EQ(platform.settings.value("MiniMapDraw"), "0");
}

TEST_F(HeadTest, TheThingsLayerIsSwitchedInTheViewMenuAndKeptInTheSettings) {
    platform.settings = {{"ShowThings", "False"}};
    start();
    Head& h = head();
    EXPECT_EQ(h.mnuShowThings->text(), "Show &Things");
    EXPECT_EQ(h.mnuShowThings->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_FALSE(h.mnuShowThings->isChecked());
    EXPECT_FALSE(h.baseUnit().thingsShown());

    // Adds a hero owned by "P4" at (3, 2); the check below expects its frame to be drawn in
    // Keeper4's colour.
    int onBlock = True16;
    std::string owner = "P4";
    ASSERT_TRUE(h.AddHero(3, 2, 1, false, onBlock, ThingOwnerFromSide(owner), "Imp", Creature));
    MapView& view = h.baseUnit();
    // At the Normal zoom, a painter given the view's cell pitch computes where the hero's owner
    // frame is drawn, and its top-left pixel takes player 4's colour only when the things layer is
    // shown.
    view.ZoomTo(MapView::NormalViewCells);
    ThingPainter painter;
    painter.setPitch(view.state().CellWidth, view.state().CellHeight);
    const QPointF origin = view.CellOrigin(h.level().grid.IndexOf(3, 2));
    const QPoint frame =
        painter.MarkRect(static_cast<int>(origin.x()), static_cast<int>(origin.y()), 1).topLeft();
    const QColor player4 = ThingPainter::OwnerColour(PlayerId::Keeper4);
    EXPECT_NE(view.surface().pixelColor(frame), player4);

    h.mnuShowThings->trigger();
    EXPECT_TRUE(view.thingsShown());
    EXPECT_EQ(view.surface().pixelColor(frame), player4);
    // Form_Unload alone is enough to store the switch's new state.
    h.Form_Unload();
    EXPECT_EQ(platform.settings.value("ShowThings"), "True");
}

// The action points' overlay has its own switch and setting; the Action Points panel docks at the right
// and the Level menu opens the Hero Parties window on the level being edited.
TEST_F(HeadTest, ActionPointsAndPartiesHaveTheirMenuEntries) {
    platform.settings = {{"ShowActionPoints", "False"}};
    start();
    Head& h = head();
    EXPECT_EQ(h.mnuShowActionPoints->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_FALSE(h.mnuShowActionPoints->isChecked());
    EXPECT_FALSE(h.baseUnit().storyShown());
    h.mnuShowActionPoints->trigger();
    EXPECT_TRUE(h.baseUnit().storyShown());

    EXPECT_FALSE(h.actionPointsDock->isVisible());
    h.mnuActionPointsPanel->trigger();
    EXPECT_TRUE(h.actionPointsDock->isVisible());
    EXPECT_EQ(h.dockWidgetArea(h.actionPointsDock), Qt::RightDockWidgetArea);

    // A party added in the Hero Parties window lands in the edited level's story.
    h.mnuHeroParties->trigger();
    EXPECT_TRUE(h.heroParties().isVisible());
    h.heroParties().addParty()->click();
    EXPECT_EQ(h.level().story.parties.size(), 1u);
    h.Form_Unload();
    EXPECT_EQ(platform.settings.value("ShowActionPoints"), "True");
}

// The Level menu names the keepers by their owner words, which the owner table now gives.
TEST_F(HeadTest, HeartAndPortalMenusNameTheKeepers) {
    start();
    Head& h = head();
    const QStringList hearts{"Player1", "Player2", "Player3", "Player4"};
    const QStringList portals{"Build Unclaimed", "Build Player1 Owned", "Build Player2 Owned",
                              "Build Player3 Owned", "Build Player4 Owned"};
    // Heart entry i is for Player i+1; portal entry 0 builds unclaimed, and entries 1 to 4 build
    // for Players 1 to 4.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(h.mnuHeartPlace[static_cast<size_t>(i)]->text(), hearts[i]);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(h.mnuPortal[static_cast<size_t>(i)]->text(), portals[i]);
}

// With sounds on, quitting plays the exit sound last from a file that exists, and it stores the
// default settings Sound "True" and MiniMapDraw "1".
TEST_F(HeadTest, QuitPlaysExitWithSoundsOn) {
    start();
    head().mnuFileExit_Click();
    ASSERT_FALSE(platform.soundLog.empty());
    EXPECT_EQ(platform.soundLog.back(), "wave:" + app->sound().SoundPath("exit"));
    EXPECT_TRUE(QFile::exists(app->sound().SoundPath("exit")));
    EXPECT_EQ(platform.settings.value("Sound"), "True");
    EXPECT_EQ(platform.settings.value("MiniMapDraw"), "1");
}

// Without lookup.dat the program ends with one message naming the file and the folder it looked
// in, and the window never opens.
TEST_F(HeadTest, MissingCatalogueEndsTheProgramWithAClearMessage) {
    QFile::remove(folder.file("lookup.dat"));
    start();
    EXPECT_TRUE(platform.ended);
    EXPECT_FALSE(head().isVisible()); // told before the window opens
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains("lookup.dat"));
    EXPECT_TRUE(platform.messages[0].text.contains(folder.path()));
}

TEST_F(HeadTest, AMissingOrBrokenContentTableEndsTheProgramWithAClearMessage) {
    struct Case {
        const char* name;
        std::optional<QByteArray> content; // none: the file is missing
        const char* says;
    };
    // A missing content.txt and a content.txt whose second line has an unknown kind each give one
    // message; the bad line is named by its file and its line number.
    const Case cases[] = {{"missing", std::nullopt, "it is missing"},
                          {"bad line",
                           QByteArray("door | Wooden Door | thing-door.png | Wooden\nchair | x | - | y\n"),
                           "content.txt, line 2: \"chair\" is none of"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folder.file("content.txt"));
        if (c.content)
            folder.write("content.txt", *c.content);
        // Each case needs a fresh Application, with the previous messages and end flag cleared, so
        // that the counts below see only this start.
        app.reset();
        platform.messages.clear();
        platform.ended = false;
        start();
        EXPECT_TRUE(platform.ended);
        EXPECT_FALSE(head().isVisible());
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(platform.messages[0].text.contains(c.says)) << platform.messages[0].text.toStdString();
        EXPECT_TRUE(platform.messages[0].text.contains(folder.path()));
    }
}

// A new level with one player and no heart reports one numbered problem; once a heart is placed,
// the second report finds none.
TEST_F(HeadTest, LevelCheckReports) {
    start();
    Head& h = head();
    ASSERT_EQ(h.level().settings.PlayerCount, 1);
    h.mnuLevelCheck->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "The following problems were detected:\n"
                                         "(1) Your Dungeon Heart needs building\n\n"
                                         "Currently your file runs the risk of crashing the game");
    EXPECT_EQ(platform.messages[0].title, "Status Report");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Exclamation);
    h.document().PlaceFootprint(*HeartFootprint(h.level().grid, 1, 10, 18));
    h.mnuLevelCheck_Click();
    EXPECT_EQ(platform.messages[1].text, "No problems detected.");
}

TEST_F(HeadTest, AddItemGoesToTheInspectedCellAndIsListed) {
    start();
    Head& h = head();
    // Cell 3 × 51 + 7 is x 7, y 3, which is where the added things must appear.
    h.inspector().Inspect(3 * 51 + 7);
    // Two scripted windows add the first creature; the third window is rejected, so it adds
    // nothing and exactly 2 things are counted.
    for (int i = 0; i < 2; ++i)
        platform.dialogScripts.push_back([](QDialog& d) {
            auto& add = static_cast<ItemAdd&>(d);
            CreatureList(add)->setCurrentRow(0);
            AddButton(add)->click();
        });
    h.Command1_Click();
    h.Command1_Click();
    platform.dialogScripts.push_back([](QDialog& d) { d.reject(); }); // closed by its frame
    h.Command1_Click();
    ASSERT_EQ(h.level().things.ThingCount(), 2);
    // Things are numbered from 1, and each one carries both the coordinates and the cell index it
    // was added at.
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(h.level().things.at(k).X, 7);
        EXPECT_EQ(h.level().things.at(k).Y, 3);
        EXPECT_EQ(h.level().things.at(k).OnBlock, 3 * 51 + 7);
    }
    const QString first = CreatureList(h.itemAdd())->item(0)->text();
    EXPECT_EQ(CellThingList(h.inspector())->count(), 2);
    // Each listed entry starts with its owner and creature level: Player1 and the default level 2.
    EXPECT_EQ(CellThingList(h.inspector())->item(1)->text(), "Player1, Level 2, " + first);
}

TEST_F(HeadTest, AddItemIsRefusedWhenTheLevelIsFull) {
    start();
    Head& h = head();
    Level full = h.level();
    // A copy of the level is filled to ThingList::Capacity (the message gives 2000) and swapped
    // in, so Add Item refuses with a message instead of opening its window.
    for (int i = 0; i < ThingList::Capacity; ++i) {
        int onBlock = 0;
        std::string owner = "P1";
        ASSERT_TRUE(full.things.AddHero(full.grid, 1, 1, 1, false, onBlock, ThingOwnerFromSide(owner), "Imp",
                                        Creature));
    }
    h.document().ReplaceLevel(full);
    h.Command1_Click();
    EXPECT_TRUE(platform.dialogsShown.empty());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "This level already holds 2000 items, the most it can hold.");
    EXPECT_EQ(platform.messages[0].title, "Add Item");
    EXPECT_EQ(h.level().things.ThingCount(), ThingList::Capacity);
}

// An existing readme is handed to the platform to open; once the readme is removed, the same click
// gives a message titled "Readme File" instead.
TEST_F(HeadTest, ReadmeOpensWithTheSystemViewer) {
    start();
    folder.write("readme.htm", "<html></html>");
    head().mnuHelpReadme_Click();
    ASSERT_EQ(platform.documentsOpened.size(), 1u);
    EXPECT_EQ(platform.documentsOpened[0], folder.file("readme.htm"));
    QFile::remove(folder.file("readme.htm"));
    head().mnuHelpReadme_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Readme File");
}

TEST_F(HeadTest, DisclaimerComesFirstUntilAccepted) {
    app = std::make_unique<Application>(platform);
    // Rejecting the disclaimer leaves the splash showing picture 6 and stores no "Disclaimer"
    // setting, so the disclaimer would come first again.
    platform.dialogScripts.push_back([](QDialog& d) { d.reject(); }); // closed by its frame
    app->Form_Load();
    ASSERT_EQ(platform.dialogsShown.size(), 1u);
    EXPECT_EQ(platform.dialogsShown[0], "Hang on a mo.");
    EXPECT_TRUE(app->splash().isVisible());
    EXPECT_EQ(app->splash().shownPicture(), 6);
    EXPECT_FALSE(platform.settings.contains("Disclaimer"));

    platform.settings.insert("Disclaimer", "No"); // only exactly "no" shows it
    // With the setting "No" stored, a second Application's Form_Load shows no further window, and
    // the count stays at one.
    Application second(platform);
    second.Form_Load();
    EXPECT_EQ(platform.dialogsShown.size(), 1u);
}

TEST_F(HeadTest, LoadingASmallerLevelResetsTheInspectedCellAndTheZoom) {
    app = std::make_unique<Application>(platform);
    // A size-80 map is 81 cells wide, so the last cell is 81 × 81 − 1 = 6560; zooming in 14 times
    // reaches the limit, where ZoomIn is disabled.
    app->launcher().setMapSize(80);
    head().StartAll();
    head().inspector().Inspect(81 * 81 - 1);
    for (int i = 0; i < 14; ++i)
        head().zoom().ZoomIn_Click();
    ASSERT_FALSE(head().zoom().ZoomIn->isEnabled());
    // Load a size-10 level, then add an item: it goes to cell 0 instead of past the grid's end.
    Level small;
    small.grid.MakeGrid(10);
    folder.write("user/Small.map", QByteArray::fromStdString(WriteTextMapText(small)));
    // The Open window is answered with the name "Small", which picks the size-10 map written
    // above.
    platform.dialogScripts.push_back([](QDialog& d) {
        auto& window = static_cast<SaveAs&>(d);
        NameBox(window)->setText("Small");
        OkButton(window)->click();
    });
    head().mnuOpen_Click();
    // A size-10 grid has only 11 × 11 = 121 cells, so the inspected cell goes back to 0 and the
    // view returns to 15 cells, with the zoom buttons enabled to match.
    ASSERT_EQ(head().MapSize(), 10);
    EXPECT_EQ(app->launcher().mapSize(), 10);
    EXPECT_EQ(head().inspector().inspectedCell(), 0);
    EXPECT_EQ(head().baseUnit().state().ViewCells, 15); // back at "Normal", and the buttons know it
    EXPECT_TRUE(head().zoom().ZoomIn->isEnabled());
    EXPECT_FALSE(head().zoom().ZoomOut->isEnabled());
    // Page 2 is chosen and added at once; the new thing lands on cell 0.
    platform.dialogScripts.push_back([](QDialog& d) {
        auto& add = static_cast<ItemAdd&>(d);
        add.SelectMode_Click(2);
        AddButton(add)->click();
    });
    head().Command1_Click();
    ASSERT_EQ(head().level().things.ThingCount(), 1);
    EXPECT_EQ(head().level().things.at(1).OnBlock, 0);
}

// The toolbar is docked at the right, with five tools in order, each with a single-letter key, a
// tooltip and an accessible name; triggering the third selects Fill and unchecks Pencil.
TEST_F(HeadTest, ToolBarOffersTheFiveToolsByNameAndKey) {
    start();
    Head& h = head();
    ASSERT_TRUE(h.toolBar->isVisible());
    EXPECT_EQ(h.toolBarArea(h.toolBar), Qt::RightToolBarArea);
    QStringList names, keys;
    for (QAction* a : h.toolBar->actions()) {
        names << a->text();
        keys << a->shortcut().toString();
        EXPECT_FALSE(a->toolTip().isEmpty());
        EXPECT_EQ(h.toolBar->widgetForAction(a)->accessibleName(), a->text());
    }
    EXPECT_EQ(names, (QStringList{"Pencil", "Rectangle", "Fill", "Picker", "Action Points"}));
    EXPECT_EQ(keys, (QStringList{"B", "R", "F", "I", "A"}));
    h.toolBar->actions()[2]->trigger();
    EXPECT_EQ(h.core().toolChoice().current(), PaintTool::Fill);
    EXPECT_FALSE(h.toolBar->actions()[0]->isChecked());
}

TEST_F(HeadTest, EditMenuNamesEachStepAndUndoingAHeartFreesItsMenuEntry) {
    start();
    Head& h = head();
    // A drag across the map with the first palette choice becomes one step named after that
    // choice, and the title gains "*".
    h.palette().PalSel_MouseDown(1);
    const QString first = h.palette().choiceName();
    const QPointF at(40, 40);
    h.tools().BaseUnit_MouseDown(1, 0, at.x(), at.y());
    h.tools().BaseUnit_MouseMove(1, 0, at.x() + 100, at.y());
    h.tools().BaseUnit_MouseUp(1, 0, at.x() + 100, at.y());
    EXPECT_EQ(h.mnuUndo->text(), "&Undo Paint " + first);
    EXPECT_EQ(h.windowTitle(), "Untitiled* - Quarrymark");

    // Entry 1 is Heart 2; undoing its placement unchecks the entry and clears HeartPlaced[1], so
    // choosing it again gives no "already on the map" box.
    h.mnuHeartPlace_Click(1);
    h.tools().BaseUnit_MouseDown(1, 0, 200, 200);
    h.tools().BaseUnit_MouseUp(1, 0, 200, 200);
    EXPECT_TRUE(h.mnuHeartPlace[1]->isChecked());
    EXPECT_EQ(h.mnuUndo->text(), "&Undo Place Heart 2");
    h.mnuUndo->trigger();
    EXPECT_FALSE(h.mnuHeartPlace[1]->isChecked());
    EXPECT_FALSE(h.level().hearts.HeartPlaced[1]);
    EXPECT_EQ(h.mnuRedo->text(), "&Redo Place Heart 2");
    h.mnuHeartPlace_Click(1); // free again: no "already on the map" box
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(h.placement().mode(), 2);

    // Undoing the paint as well empties the history, so Undo is disabled and the title loses its
    // "*".
    h.mnuUndo->trigger();
    EXPECT_FALSE(h.mnuUndo->isEnabled());
    EXPECT_EQ(h.windowTitle(), "Untitiled - Quarrymark") << "back at the level as it was made";
}

TEST_F(HeadTest, AnOptionsSessionIsOneStepAndALoadClearsTheHistory) {
    start();
    Head& h = head();
    // Edits made during one Options session, even one left by Cancel, become a single undo step;
    // undoing it restores the name and the gold shown in the window.
    platform.dialogScripts.push_back([](QDialog& d) {
        auto& options = static_cast<Options&>(d);
        NameBox(options)->setText("Cavern");
        GoldBox(options, 1)->setText("2500");
        CancelButton(options)->click(); // Cancel keeps what was typed, as every way out does
    });
    h.mnuLevelOptions_Click();
    EXPECT_EQ(h.level().settings.LevelName, "Cavern");
    EXPECT_EQ(h.level().settings.StartingGold[0].Text(), "2500");
    EXPECT_EQ(h.document().undoStack().count(), 1);
    EXPECT_EQ(h.mnuUndo->text(), "&Undo Level Options");
    EXPECT_EQ(h.windowTitle(), "Cavern* - Quarrymark");
    h.mnuUndo->trigger();
    EXPECT_EQ(h.level().settings.LevelName, "Untitiled");
    EXPECT_EQ(GoldBox(app->options(), 1)->text(), "10000") << "the window shows the level's settings again";

    Level small;
    small.grid.MakeGrid(12);
    small.settings.LevelName = "Small";
    folder.write("user/Small.map", QByteArray::fromStdString(WriteTextMapText(small)));
    platform.dialogScripts.push_back([](QDialog& d) {
        NameBox(static_cast<SaveAs&>(d))->setText("Small");
        OkButton(static_cast<SaveAs&>(d))->click();
    });
    // Opening a level clears the whole history, and the title is named after its file.
    h.mnuOpen_Click();
    EXPECT_EQ(h.document().undoStack().count(), 0);
    EXPECT_FALSE(h.mnuUndo->isEnabled());
    EXPECT_FALSE(h.mnuRedo->isEnabled());
    EXPECT_EQ(h.windowTitle(), "Small - Quarrymark"); // named after its file
}

TEST_F(HeadTest, AListedThingIsRemovedOrChangedAsOneStep) {
    start();
    Head& h = head();
    const int cell = 2 * 51 + 4;
    h.inspector().Inspect(cell);
    // Page 0 adds a creature and page 1 a door, so the cell lists two things, the door in row 1.
    for (int page : {0, 1}) // a creature, then a door
        platform.dialogScripts.push_back([page](QDialog& d) {
            auto& add = static_cast<ItemAdd&>(d);
            add.SelectMode_Click(page);
            CreatureList(add)->setCurrentRow(0);
            AddButton(add)->click();
        });
    h.Command1_Click();
    h.Command1_Click();
    ASSERT_EQ(CellThingList(h.inspector())->count(), 2);
    const QString creature = CellThingList(h.inspector())->item(0)->text();

    // Double-clicking the door opens Add Item on it; a steel, locked door replaces it.
    platform.dialogScripts.push_back([](QDialog& d) {
        auto& add = static_cast<ItemAdd&>(d);
        EXPECT_EQ(add.currentPage(), 1);
        EXPECT_EQ(DoorType(add)->currentText(), "Wooden Door");
        DoorType(add)->setCurrentText("Steel Door");
        DoorLocked(add)->setChecked(true);
        AddButton(add)->click();
    });
    CellThingList(h.inspector())->setCurrentRow(1);
    emit CellThingList(h.inspector())->itemDoubleClicked(CellThingList(h.inspector())->item(1));
    ASSERT_EQ(h.level().things.ThingCount(), 2);
    EXPECT_EQ(h.level().things.at(2).RefName, "Steel Door");
    EXPECT_TRUE(h.level().things.at(2).Locked);
    EXPECT_EQ(h.level().things.at(2).OnBlock, cell);
    EXPECT_EQ(CellThingList(h.inspector())->item(1)->text(), "Player1, Steel Door - Locked.");
    EXPECT_EQ(h.mnuUndo->text(), "&Undo Change Steel Door");

    // Removing row 0 takes the creature away; the first undo puts it back in row 0, and the second
    // undoes the door change.
    CellThingList(h.inspector())->setCurrentRow(0);
    RemoveButton(h.inspector())->click(); // "Remove"
    ASSERT_EQ(h.level().things.ThingCount(), 1);
    EXPECT_EQ(CellThingList(h.inspector())->count(), 1);
    EXPECT_EQ(h.inspector().HoverText(cell), "Earth with 1 item: Player1, Steel Door - Locked.");
    h.mnuUndo->trigger();
    EXPECT_EQ(CellThingList(h.inspector())->item(0)->text(), creature) << "back in its place";
    h.mnuUndo->trigger();
    EXPECT_EQ(h.level().things.at(2).RefName, "Wooden Door");
}

TEST_F(HeadTest, TheWindowGrowsAndItsPartsNeverOverlap) {
    start();
    Head& h = head();
    QWidget* face = h.centralWidget();
    // rectOf maps a part into the central widget's coordinates; noOverlaps checks that every part
    // lies inside that widget and that no two parts intersect.
    const auto rectOf = [face](QWidget* w) { return QRect(w->mapTo(face, QPoint(0, 0)), w->size()); };
    ZoomButtons& z = h.zoom();
    const std::vector<std::pair<const char*, QWidget*>> parts{
        {"map", &h.mapArea()},      {"palette", &h.palette()}, {"statistics", &h.inspector()},
        {"mini map", &h.miniMap()}, {"+", z.ZoomIn},           {"-", z.ZoomOut},
        {"Normal", z.ZoomToPics},   {"Fit", z.ZoomToBox}};
    const auto noOverlaps = [&](const char* when) {
        for (size_t a = 0; a < parts.size(); ++a) {
            EXPECT_TRUE(face->rect().contains(rectOf(parts[a].second))) << parts[a].first << " " << when;
            for (size_t b = a + 1; b < parts.size(); ++b)
                EXPECT_FALSE(rectOf(parts[a].second).intersects(rectOf(parts[b].second)))
                    << parts[a].first << " and " << parts[b].first << " " << when;
        }
    };

    // The smallest window is the layout the editor always had.
    h.resize(h.minimumSize());
    QApplication::processEvents();
    EXPECT_EQ(face->size(), QSize(Head::FaceWidth, Head::FaceHeight));
    EXPECT_EQ(rectOf(&h.mapArea()), QRect(0, 0, 625, 529));
    EXPECT_EQ(rectOf(&h.palette()), QRect(632, 0, 161, 129));
    EXPECT_EQ(rectOf(&h.inspector()), QRect(632, 136, 161, 153));
    EXPECT_EQ(rectOf(&h.miniMap()), QRect(632, 296, 155, 155));
    EXPECT_EQ(rectOf(z.ZoomIn), QRect(640, 480, 33, 33));
    EXPECT_EQ(rectOf(z.ZoomToBox), QRect(720, 496, 65, 33));
    noOverlaps("at the smallest size");
    h.palette().PalMore_Click(); // the tall palette scrolls within the room it has
    QApplication::processEvents();
    noOverlaps("with More at the smallest size");
    EXPECT_EQ(rectOf(&h.miniMap()), QRect(632, 296, 155, 155));

    // On a 1920 x 1080 screen the map view takes the room; the side panel keeps its width.
    h.resize(1920, 1080);
    QApplication::processEvents();
    noOverlaps("at 1920 x 1080 with More");
    EXPECT_GT(h.palette().height(), Palette::ShortFrameHeight);
    // Laid out to its width, every picture shows, with no empty dark block below the last row.
    EXPECT_EQ(h.palette().height(), h.palette().TallFrameHeight());
    EXPECT_EQ(h.palette().PictureArea->height(), CellArea(h.palette())->height());
    EXPECT_EQ(h.palette().width(), Palette::FrameWidth);
    EXPECT_GT(h.baseUnit().width(), 1500);
    EXPECT_GT(h.baseUnit().height(), 900);
    // The visible cell count is the view's width divided by 36, so a wider view shows more cells
    // without changing the zoom.
    EXPECT_NEAR(h.baseUnit().VisibleCells().width(), h.baseUnit().width() / 36.0, 1e-9)
        << "more cells, same zoom";
    h.palette().PalMore_Click();
    QApplication::processEvents();
    noOverlaps("at 1920 x 1080");
}

// The window's size and the Problems panel's visibility are stored on quit; giving the stored
// settings to a new Application brings both back.
TEST_F(HeadTest, TheWindowsSizeAndStateComeBackAtTheNextStart) {
    start();
    EXPECT_FALSE(head().problemsDock->isVisible()) << "hidden the first time";
    head().resize(1400, 900);
    head().mnuProblems->trigger();
    QApplication::processEvents();
    head().mnuFileExit_Click();
    ASSERT_FALSE(platform.settings.value("WindowGeometry").isEmpty());
    const auto stored = platform.settings;
    app.reset();
    platform.settings = stored;
    start();
    EXPECT_EQ(head().size(), QSize(1400, 900));
    EXPECT_TRUE(head().problemsDock->isVisible()) << "the Problems panel stays as it was left";
    EXPECT_TRUE(head().mnuProblems->isChecked());

    // Hidden again, it starts hidden.
    head().mnuProblems->trigger();
    head().mnuFileExit_Click();
    const auto storedAgain = platform.settings;
    app.reset();
    platform.settings = storedAgain;
    start();
    EXPECT_FALSE(head().problemsDock->isVisible());
}

// A size-20 level must leave the zoom buttons in the same states whether it came from the launcher
// or from the editor's Open; showing 15 of its 20 cells leaves room to zoom out.
TEST_F(HeadTest, ZoomButtonsFollowOneRuleWhereverALevelWasLoadedFrom) {
    Level small;
    small.grid.MakeGrid(20);
    folder.write("user/Twenty.map", QByteArray::fromStdString(WriteTextMapText(small)));
    // Each load queues one script that names "Twenty" in the Open window, so the call after it
    // picks the size-20 map.
    const auto load = [this] {
        platform.dialogScripts.push_back([](QDialog& d) {
            NameBox(static_cast<SaveAs&>(d))->setText("Twenty");
            OkButton(static_cast<SaveAs&>(d))->click();
        });
    };
    // From the launcher, before the editor starts.
    app = std::make_unique<Application>(platform);
    load();
    app->LoadMapFromLauncher();
    app->StartEditor();
    ASSERT_EQ(head().MapSize(), 20);
    const bool inFromLauncher = head().zoom().ZoomIn->isEnabled(),
               outFromLauncher = head().zoom().ZoomOut->isEnabled();
    // From the editor's own Open.
    load();
    head().mnuOpen_Click();
    EXPECT_EQ(head().zoom().ZoomIn->isEnabled(), inFromLauncher);
    EXPECT_EQ(head().zoom().ZoomOut->isEnabled(), outFromLauncher);
    EXPECT_TRUE(outFromLauncher) << "15 cells of 20 leave room to zoom out";
}
