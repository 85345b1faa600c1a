// Renders Quarrymark's windows on a sample level into PNG files:
//   quarrymark_screenshots <output folder> [level size, 60 unless given]
// Run it from the program folder's build (it reads lookup.dat, art and wav beside itself), under
// a display or QT_QPA_PLATFORM=offscreen. Nothing is saved and no settings are touched: the
// recording platform stands in for message boxes and the settings store.
#include "app/Application.h"
#include "app/EditorCore.h"
#include "app/Form1.h"
#include "app/Head.h"
#include "compiler/Compiler.h"
#include "content/HeartsAndPortals.h"
#include "content/HeroParties.h"
#include "content/ItemAdd.h"
#include "content/LevelSetupWindow.h"
#include "content/Options.h"
#include "document/LevelDocument.h"
#include "document/ReplacePartCommand.h"
#include "document/ScriptEdits.h"
#include "document/ScriptParts.h"
#include "editing/ActionPointsPanel.h"
#include "editing/Inspector.h"
#include "editing/MapTools.h"
#include "editing/Palette.h"
#include "editing/PaletteCell.h"
#include "editing/Placement.h"
#include "editing/ProblemsPanel.h"
#include "editing/ScriptPanel.h"
#include "editing/ToolChoice.h"
#include "files/GameLevelWindow.h"
#include "files/SaveAs.h"
#include "model/Footprint.h"
#include "model/Things.h"
#include "shell/FindDK2.h"
#include "shell/GameLocation.h"
#include "support/RecordingPlatform.h"
#include "textmap/TextMap.h"
#include "view/MapView.h"
#include "view/MiniMap.h"
#include "view/ZoomButtons.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdio>
#include <fstream>

using namespace qm;

namespace {

QString g_out;

void Save(QWidget& widget, const QString& name) {
    // A resize lays out in steps (the window, then its status bar's labels): let all of them land.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const QString file = QDir(g_out).filePath(name);
    if (!widget.grab().save(file))
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
}

void Fill(Level& level, int x0, int y0, int x1, int y1, const std::string& code) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            level.grid.SetCode(level.grid.IndexOf(x, y), code);
}

// A room with a wall ring and a floor between rooms.
void Room(Level& level, int x0, int y0, int x1, int y1, char owner, char block) {
    Fill(level, x0, y0, x1, y1, std::string(1, owner) + block);
}

void SampleLevel(Level& level) {
    const int s = level.grid.MapSize();
    Fill(level, 0, 0, s, 0, "Oa");
    Fill(level, 0, s, s, s, "Oa");
    Fill(level, 0, 0, 0, s, "Oa");
    Fill(level, s, 0, s, s, "Oa");
    // Player 1's dungeon in the north-west.
    Fill(level, 2, 2, 20, 16, "1R");
    Fill(level, 3, 3, 19, 15, "1F");
    Room(level, 4, 4, 8, 7, '1', 'T');
    Room(level, 10, 4, 13, 7, '1', 'Z');
    Room(level, 4, 10, 7, 14, '1', 'H');
    Room(level, 15, 11, 18, 14, '1', 'B');
    // A river, gold, gems and lava.
    for (int y = 1; y < s; ++y)
        Fill(level, 24 + (y / 7) % 3, y, 25 + (y / 7) % 3, y, "Ow");
    Fill(level, 21, 3, 22, 3, "Oo");
    Fill(level, 22, 4, 23, 5, "Oo");
    Fill(level, 14, 18, 16, 19, "Oo");
    Fill(level, 3, 19, 4, 20, "Oj");
    Fill(level, 8, 22, 12, 25, "Ol");
    Fill(level, 1, 17, 22, 17, "Ou");
    // Player 2 in the east, heroes in the south.
    Fill(level, 32, 4, 48, 16, "2R");
    Fill(level, 33, 5, 47, 15, "2F");
    Room(level, 34, 6, 37, 9, '2', 'D');
    Room(level, 40, 6, 43, 9, '2', 'K');
    Room(level, 34, 11, 37, 14, '2', 'P');
    Fill(level, 20, 40, 30, 50, "HF");
    Room(level, 23, 43, 25, 45, 'H', '5');

    // Creatures in their rooms, doors in the walls, traps and magic items: the map shows them all.
    struct Placed {
        int x, y;
        ThingOwner owner;
        const char* name;
        ThingType type;
        bool locked;
    };
    const Placed things[] = {{5, 5, PlayerId::Keeper1, "Imp", Creature, false},
                             {6, 5, PlayerId::Keeper1, "Imp", Creature, false},
                             {6, 5, PlayerId::Keeper1, "Imp", Creature, false},
                             {11, 6, PlayerId::Keeper1, "Goblin", Creature, false},
                             {5, 12, PlayerId::Keeper1, "Troll", Creature, false},
                             {16, 12, PlayerId::Keeper1, "Dark Elf", Creature, false},
                             {20, 9, PlayerId::Keeper1, "Wooden Door", Door, true},
                             {11, 16, PlayerId::Keeper1, "Braced Door", Door, false},
                             {9, 9, PlayerId::Keeper1, "Sentry", Trap, false},
                             {17, 4, PlayerId::Keeper1, "Gas", Trap, false},
                             {35, 7, PlayerId::Keeper2, "Salamander", Creature, false},
                             {41, 7, PlayerId::Keeper2, "Bile Demon", Creature, false},
                             {36, 12, PlayerId::Keeper2, "Dark Angel", Creature, false},
                             {32, 10, PlayerId::Keeper2, "Steel Door", Door, true},
                             {45, 13, PlayerId::Keeper2, "Fear", Trap, false},
                             {24, 44, PlayerId::Heroes, "Knight", Creature, false},
                             {22, 42, PlayerId::Heroes, "Dwarf", Creature, false},
                             {28, 47, PlayerId::Heroes, "Wizard", Creature, false},
                             {25, 40, PlayerId::Heroes, "Wooden Door", Door, false},
                             {15, 22, {}, "Reveal Map", MagicItem, false},
                             {29, 30, {}, "Increase Level", MagicItem, false}};
    for (const Placed& t : things) {
        int onBlock = True16;
        level.things.AddHero(level.grid, t.x, t.y, 4, t.locked, onBlock, t.owner, t.name, t.type);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarrymark"));
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(g_out);

    RecordingPlatform platform(QApplication::applicationDirPath());
    platform.settings.insert(QStringLiteral("Disclaimer"), QStringLiteral("yes"));
    platform.settings.insert(QStringLiteral("Sound"), QStringLiteral("False"));
    Application quarrymark(platform);
    Form1& launcher = quarrymark.launcher();
    launcher.Text1.setText(QStringLiteral("Twin Keeps"));
    launcher.setMapSize(argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 60);
    launcher.show();
    Save(launcher, QStringLiteral("launcher.png"));
    launcher.hide();

    Head& head = quarrymark.head();
    head.StartAll();
    head.move(0, 0);
    Level level = head.level();
    SampleLevel(level);
    head.document().ReplaceLevel(level);

    // Paint a few squares through the real mouse tools, as a user would.
    Palette& palette = head.palette();
    for (size_t k = 1; k < palette.PalSel.size(); ++k)
        if (palette.PalSel[k]->Tag == QLatin1String("?T")) {
            palette.PalSel_MouseDown(static_cast<int>(k));
            break;
        }
    MapView& view = head.baseUnit();
    head.DrawAllVisibleGrid();

    // Hearts, a portal and a few items.
    head.mnuHeartPlace_Click(0);
    const auto centreOf = [&](int x, int y) {
        return QPointF(x * view.state().CellWidth - view.state().XPrice + view.state().CellWidth / 2.0,
                       y * view.state().CellHeight - view.state().YPrice + view.state().CellHeight / 2.0);
    };
    QPointF p = centreOf(10, 9);
    head.tools().BaseUnit_MouseDown(1, 0, p.x(), p.y());
    head.tools().BaseUnit_MouseUp(1, 0, p.x(), p.y());
    head.mnuPortal_Click(1);
    p = centreOf(15, 4);
    head.tools().BaseUnit_MouseDown(1, 0, p.x(), p.y());
    head.tools().BaseUnit_MouseUp(1, 0, p.x(), p.y());
    p = centreOf(11, 5);
    head.tools().BaseUnit_MouseDown(2, 0, p.x(), p.y());
    head.tools().BaseUnit_MouseUp(2, 0, p.x(), p.y());
    platform.dialogScripts.push_back([](QDialog& d) {
        auto& add = static_cast<ItemAdd&>(d);
        add.SelectMode_Click(0);
        add.List1->setCurrentRow(0);
        add.Command1->click();
    });
    head.Command1_Click();
    platform.dialogScripts.push_back([](QDialog& d) {
        auto& add = static_cast<ItemAdd&>(d);
        add.SelectMode_Click(1);
        add.Check1->setChecked(true);
        add.Command1->click();
    });
    head.Command1_Click();
    head.miniMap().Redraw();
    // The door just added, selected in Block Statistics, is marked on the map; the pointer rests on two imps.
    head.inspector().List1->setCurrentRow(1);
    p = centreOf(6, 5);
    QMouseEvent hover(QEvent::MouseMove, p, view.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &hover);
    // The editor as most users see it: maximised on a 1920 x 1080 screen.
    const QSize startingSize = head.size();
    head.resize(1920, 1080);
    Save(head, QStringLiteral("editor.png"));
    head.resize(startingSize);

    // The rectangle tool half-way through a drag: its preview over the cells it will paint.
    head.core().toolChoice().choose(PaintTool::Rectangle);
    for (size_t k = 1; k < palette.PalSel.size(); ++k)
        if (palette.PalSel[k]->Tag == QLatin1String("?K")) {
            palette.PalSel_MouseDown(static_cast<int>(k));
            break;
        }
    palette.Combo1->setCurrentIndex(1);
    p = centreOf(2, 12);
    head.tools().BaseUnit_MouseDown(1, 0, p.x(), p.y());
    p = centreOf(6, 15);
    head.tools().BaseUnit_MouseMove(1, 0, p.x(), p.y());
    Save(head, QStringLiteral("tools.png"));
    head.tools().BaseUnit_KeyDown(Qt::Key_Escape);
    head.tools().BaseUnit_MouseUp(1, 0, p.x(), p.y());
    head.core().toolChoice().choose(PaintTool::Pencil);

    // The Problems panel open under the map, gone to its first problem that has a cell.
    head.mnuProblems->trigger();
    ProblemsPanel& problems = head.core().problems();
    for (int row = 0; row < problems.list()->model()->rowCount(); ++row)
        if (problems.GoTo(row)) {
            problems.list()->setCurrentIndex(problems.list()->model()->index(row, 0));
            break;
        }
    Save(head, QStringLiteral("problems.png"));
    head.mnuProblems->trigger();

    // Two action points made with their tool, the first going on to the second, the second selected in the
    // Action Points panel; a party of three heroes starts at the first and makes for the second.
    head.core().toolChoice().choose(PaintTool::ActionPoints);
    head.resize(1280, 760);
    head.baseUnit().ScrollTo(0, 0);
    const auto drag = [&](int x0, int y0, int x1, int y1) {
        QPointF at = centreOf(x0, y0);
        head.tools().BaseUnit_MouseDown(1, 0, at.x(), at.y());
        at = centreOf(x1, y1);
        head.tools().BaseUnit_MouseMove(1, 0, at.x(), at.y());
        head.tools().BaseUnit_MouseUp(1, 0, at.x(), at.y());
    };
    drag(3, 3, 6, 5);
    drag(11, 10, 14, 13);
    ActionPointsPanel& points = head.core().actionPoints();
    head.mnuActionPointsPanel->trigger();
    points.list()->setCurrentRow(0);
    points.nameEdit()->setText(QStringLiteral("Hero Lair"));
    emit points.nameEdit()->editingFinished();
    points.heroLair()->setChecked(true);
    points.nextWaypoint()->setCurrentIndex(1);
    emit points.nextWaypoint()->activated(1);
    points.list()->setCurrentRow(1);
    points.nameEdit()->setText(QStringLiteral("Bridge"));
    emit points.nameEdit()->editingFinished();
    HeroParties& parties = head.heroParties();
    parties.addParty()->click();
    parties.partyName()->setText(QStringLiteral("Raiders"));
    emit parties.partyName()->editingFinished();
    parties.partyActionPoint()->setCurrentIndex(1);
    emit parties.partyActionPoint()->activated(1);
    for (const char* hero : {"Knight", "Wizard", "Dwarf"}) {
        parties.addMember()->click();
        parties.creature()->setCurrentIndex(parties.creature()->findText(QString::fromLatin1(hero)));
        emit parties.creature()->activated(parties.creature()->currentIndex());
        const int goTo = parties.objective()->findData(static_cast<int>(PartyObjective::GoToActionPoint));
        parties.objective()->setCurrentIndex(goTo);
        emit parties.objective()->activated(goTo);
        parties.targetActionPoint()->setCurrentIndex(2);
        emit parties.targetActionPoint()->activated(2);
    }
    parties.level()->setValue(4);
    emit parties.level()->editingFinished();
    Save(head, QStringLiteral("actionpoints.png"));
    head.mnuActionPointsPanel->trigger();
    head.resize(startingSize);
    head.core().toolChoice().choose(PaintTool::Pencil);
    parties.resize(parties.sizeHint().expandedTo(QSize(760, 420)));
    parties.show();
    Save(parties, QStringLiteral("heroparties.png"));
    parties.hide();

    head.resize(1920, 1080);
    head.zoom().ZoomToBox_Click();
    Save(head, QStringLiteral("editor-fit.png"));
    head.zoom().ZoomToPics_Click();
    head.resize(startingSize);

    palette.PalMore_Click();
    Save(head, QStringLiteral("palette.png"));
    palette.PalMore_Click();

    head.mnuHeartPlace_Click(1);
    p = centreOf(12, 9);
    head.tools().BaseUnit_MouseMove(0, 0, p.x(), p.y());
    Save(head, QStringLiteral("hearts.png"));

    // The Level Setup window on a two-player level: Player 2 made a computer player, then its rooms with the
    // Library forbidden.
    LevelSettings twoPlayers = head.level().settings;
    twoPlayers.PlayerCount = 2;
    head.document().ChangeSettings(twoPlayers);
    head.mnuLevelSetup_Click();
    LevelSetupWindow& setup = *head.levelSetup();
    setup.tabs()->setCurrentIndex(1);
    setup.computerBox(2)->setChecked(true);
    static_cast<QComboBox*>(setup.computerField(2, "AI type"))->setCurrentIndex(1);
    Save(setup, QStringLiteral("setup.png"));
    setup.keeperPages(2)->setCurrentIndex(static_cast<int>(LevelSetupWindow::KeeperPage::Rooms));
    setup.availabilityBox(2, {ContentKind::Room, "Library"})->setCurrentIndex(2);
    Save(setup, QStringLiteral("setup-rooms.png"));
    setup.tabs()->setCurrentWidget(setup.alliancesTab());
    setup.allianceBox(PlayerId::Keeper1, PlayerId::Keeper2)->setChecked(true);
    Save(setup, QStringLiteral("setup-alliances.png"));
    setup.tabs()->setCurrentWidget(setup.levelTab());
    setup.levelValueBox("Pay day every")->setValue(300);
    setup.descriptionBox()->setText(QStringLiteral("Two keeps, one river"));
    setup.descriptionBox()->editingFinished();
    Save(setup, QStringLiteral("setup-level.png"));
    setup.close();

    // The Script dock on the manual's worked example: two action points, a party of raiders, a hero invasion
    // after a minute, a win when the raiders are all dead, and the vault revealed when a keeper gets there.
    {
        Level story = head.level();
        story.story.put(ActionPoint{1, "Hero Gate", {40, 40}, {43, 43}});
        story.story.put(ActionPoint{2, "Vault", {30, 8}, {34, 11}});
        const auto member = [](const char* creature, int level) {
            PartyMember m;
            m.creature = creature;
            m.level = level;
            return m;
        };
        story.story.put(HeroParty{1, "Raiders", 1, {member("Knight", 4), member("Dwarf", 3)}});
        head.document().ReplaceLevel(story);
        LevelDocument& document = head.document();
        InsertHeroInvasion(document, 60, 1, 1);
        InsertWinWhenPartyDestroyed(document, 1);
        InsertRevealWhenEntered(document, 2, static_cast<int>(PlayerId::Keeper1));
        document.Replace(ScriptNamesPart{ScriptNamesPart::Of::Timers}, {{1, "Invasion"}},
                         QStringLiteral("Name"));
        head.mnuScript->trigger();
        head.resize(1920, 1080);
        ScriptPanel& script = *head.scriptPanel;
        script.Select({ScriptStart::Level, 0, 3});
        Save(head, QStringLiteral("script.png"));
        platform.dialogScripts.push_back([](QDialog& d) { Save(d, QStringLiteral("script-node.png")); });
        script.EditSelected();
        head.mnuScript->trigger();
        head.resize(startingSize);
    }

    // The dialogs, grabbed while they are up.
    platform.dialogScripts.push_back([](QDialog& d) {
        static_cast<ItemAdd&>(d).SelectMode_Click(0);
        static_cast<ItemAdd&>(d).List1->setCurrentRow(4);
        Save(d, QStringLiteral("additem.png"));
    });
    head.Command1_Click();
    platform.dialogScripts.push_back([](QDialog& d) { Save(d, QStringLiteral("options.png")); });
    head.mnuLevelOptions_Click();
    platform.dialogScripts.push_back([](QDialog& d) { Save(d, QStringLiteral("saveas.png")); });
    LevelSettings onePlayer = head.level().settings;
    onePlayer.PlayerCount = 1; // the heart placed above is all the check asks for
    head.document().ChangeSettings(onePlayer);
    head.mnuSaveAs_Click();
    FindDK2& find = head.gameLocation().window();
    find.show();
    Save(find, QStringLiteral("finddk2.png"));
    find.hide();

    // The Open Game Level window on a game folder holding this sample and the shipped example, compiled.
    {
        QDir game(QDir::temp().filePath(QStringLiteral("Dungeon Keeper II"))); // as a player's folder reads
        game.removeRecursively();
        const QString maps = game.filePath(QStringLiteral("Data/editor/maps"));
        QDir().mkpath(maps);
        const QString sample = game.filePath(QStringLiteral("TwinKeeps.map"));
        // The sample has rooms whose game ids only an installed game gives, so a plainer level stands in.
        Level twinKeeps;
        twinKeeps.grid.MakeGrid(48);
        twinKeeps.settings.LevelName = "Twin Keeps";
        twinKeeps.settings.PlayerCount = 2;
        for (int n = 1; n <= 2; ++n)
            ApplyFootprint(twinKeeps, *HeartFootprint(twinKeeps.grid, n, n == 1 ? 8 : 40, 24));
        std::ofstream(sample.toStdString(), std::ios::binary) << WriteTextMapText(twinKeeps);
        const auto install = [&](const QString& map, const char* name, const char* title) {
            compiler::CompileOptions options;
            options.input = map.toStdString();
            options.outputFolder = maps.toStdString();
            options.outputStem = options.name = name;
            options.title = title;
            options.dataFolder =
                compiler::DataFolderBeside(QApplication::applicationFilePath().toStdString());
            if (const compiler::CompileResult result = compiler::Compile(options); !result.ok())
                std::fprintf(stderr, "%s cannot be compiled: %s\n", name, result.error.c_str());
        };
        install(sample, "TwinKeeps", "Twin Keeps");
        install(QApplication::applicationDirPath() + QStringLiteral("/examples/Invasion.map"), "Invasion",
                "The Hero Invasion");
        std::ofstream((maps + QStringLiteral("/Broken.kwd")).toStdString(), std::ios::binary)
            << "not a level";
        GameLevelWindow window(platform);
        window.Fill(maps);
        window.show();
        window.levels()->setCurrentItem(window.levels()->topLevelItem(0));
        Save(window, QStringLiteral("gamelevels.png"));
        game.removeRecursively();
    }
    std::printf("screenshots written to %s\n", qPrintable(g_out));
    return 0;
}
