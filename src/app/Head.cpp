/*
 * Builds and runs the editor's main window. The constructor creates an EditorCore over the shared
 * LevelDocument, adds the file, autosave, recent-map and remark helpers, places the map view
 * beside a fixed-width side column, docks the problems, action points and script panels, and
 * builds the menus. The editor widgets stay hidden until StartAll reads lookup.dat and
 * content.txt, restores the stored window state and settings, and shows them; the program ends if
 * either file fails. Menu handlers mostly forward to the core's parts and then resync their check
 * marks, while document signals keep the title and heart checks current. Form_Unload, reached from
 * Quit or from closing the window once unsaved changes are settled, writes the settings back and
 * ends the program.
 */
#include "Head.h"

#include "EditorCore.h"
#include "content/HeartsAndPortals.h"
#include "content/HeroParties.h"
#include "content/ItemAdd.h"
#include "content/LevelSetupWindow.h"
#include "content/Options.h"
#include "document/LevelDocument.h"
#include "editing/ActionPointsPanel.h"
#include "editing/Inspector.h"
#include "editing/MapTools.h"
#include "editing/Palette.h"
#include "editing/Placement.h"
#include "editing/ProblemsPanel.h"
#include "editing/ScriptPanel.h"
#include "editing/ToolChoice.h"
#include "files/Autosave.h"
#include "files/GameLevelOpener.h"
#include "files/LevelFiles.h"
#include "files/RecentMaps.h"
#include "files/SaveAs.h"
#include "model/Owners.h"
#include "platform/Platform.h"
#include "render/PictureCache.h"
#include "render/TilePainter.h"
#include "shell/AppSettings.h"
#include "shell/GameLocation.h"
#include "shell/SnideRemarks.h"
#include "shell/SoundSystem.h"
#include "view/MapArea.h"
#include "view/MapView.h"
#include "view/MiniMap.h"
#include "view/StatusLine.h"
#include "view/ZoomButtons.h"

#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <sstream>

namespace qm {

namespace {

// Keeper `player`'s (1..4) owner word, as the Level menu's hearts and portals name the keepers.
QString KeeperWord(int player) {
    return QString::fromLatin1(OwnerOfPlayer(player)->word);
}

} // namespace

// The order of steps matters. m_core must exist before any accessor such as inspector() or
// palette() is used. LayOut must run before the docks take their widgets. All three docks must
// exist before BuildMenus, because the View menu uses their toggle actions.
Head::Head(Platform& platform, SoundSystem& sound, AppSettings& settings, LevelDocument& document,
           Options& options, Links links)
    : m_platform(platform), m_sound(sound), m_settings(settings), m_options(options),
      m_links(std::move(links)), m_document(document) {
    setWindowTitle(QStringLiteral("Quarrymark"));
    auto* face = new QWidget(this);
    face->setMinimumSize(FaceWidth, FaceHeight); // the layout the window starts with
    setCentralWidget(face);

    statusBar()->setSizeGripEnabled(false);
    // The core receives the central face and the status bar, and every accessor below reaches its
    // parts through m_core.
    m_core = std::make_unique<EditorCore>(m_document, m_platform, m_sound, face, *statusBar());
    m_saveAs = std::make_unique<SaveAs>(m_platform, this);
    // The window passes itself to LevelFiles as well; the methods under "the level files' host" at
    // the end are the ones written for that role.
    m_files = std::make_unique<LevelFiles>(m_document, m_platform, m_sound, *m_saveAs, *this);
    m_gameLevels = std::make_unique<GameLevelOpener>(m_document, m_platform, *m_files, *this, this);
    m_recentMaps = std::make_unique<RecentMaps>(m_platform);
    m_autosave = std::make_unique<Autosave>(m_document, m_platform);
    // The map name is asked for on each write through this lambda, so the autosave follows Open
    // and Save As without being told.
    m_autosave->mapName = [this] { return m_files->currentMap(); };
    // A failed autosave is only reported on the status line; editing goes on.
    connect(m_autosave.get(), &Autosave::writeFailed, this,
            [this](const QString& reason) { Echo(QStringLiteral("Autosave failed: ") + reason); });
    m_snide = std::make_unique<SnideRemarks>(m_platform, m_sound, this);
    m_gameLocation = std::make_unique<GameLocation>(m_platform, this);

    // The inspector's add button takes the same path as Command1_Click, including the refusal when
    // the item list is full.
    inspector().addItemClicked = [this] { Command1_Click(); };
    inspector().changeThingRequested = [this](int number) { ChangeThing(number); };
    connect(&m_document, &LevelDocument::heartsChanged, this, [this] { SyncHeartChecks(); });
    // A replaced level (opened or new) can bring other hearts and another name, so both the heart
    // checks and the title are refreshed.
    connect(&m_document, &LevelDocument::levelReplaced, this, [this] {
        SyncHeartChecks();
        ShowTitle();
    });
    connect(&m_document, &LevelDocument::settingsChanged, this, [this] { ShowTitle(); });
    connect(&m_document, &LevelDocument::modifiedChanged, this, [this] { ShowTitle(); });

    // LayOut also hangs the palette's tallChanged on fitPalette, which relies on the side column's
    // layout being built there.
    LayOut();
    // The problems list docks under the map, hidden until asked for (View, Problems or F2).
    problemsDock = new QDockWidget(QStringLiteral("Problems"), this);
    problemsDock->setObjectName(QStringLiteral("Problems"));
    problemsDock->setWidget(&m_core->problems());
    m_core->problems().show(); // it waited hidden on the face; the dock now decides
    addDockWidget(Qt::BottomDockWidgetArea, problemsDock);
    // Hidden for now; restoreState in StartAll shows it again if it was open when the editor last
    // closed.
    problemsDock->hide();
    // Action points dock on the right in the same way and are toggled from the View menu.
    actionPointsDock = new QDockWidget(QStringLiteral("Action Points"), this);
    actionPointsDock->setObjectName(QStringLiteral("ActionPoints"));
    actionPointsDock->setWidget(&m_core->actionPoints());
    m_core->actionPoints().show();
    addDockWidget(Qt::RightDockWidgetArea, actionPointsDock);
    actionPointsDock->hide();
    // The script docks beside the map, hidden until asked for (View, Script or F4).
    scriptPanel = new ScriptPanel(m_document, m_content, m_core->catalogue(), m_platform, this);
    scriptDock = new QDockWidget(QStringLiteral("Script"), this);
    scriptDock->setObjectName(QStringLiteral("Script"));
    scriptDock->setWidget(scriptPanel);
    addDockWidget(Qt::LeftDockWidgetArea, scriptDock);
    scriptDock->hide();
    // A right click on the inspector's list opens the per-thing script menu. The position arrives
    // relative to the list's viewport, so it is mapped to global coordinates for QMenu::exec.
    inspector().List1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(inspector().List1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ThingScriptMenu(inspector().List1->viewport()->mapToGlobal(at)); });
    BuildMenus();
    toolBar = new QToolBar(QStringLiteral("Tools"), this);
    toolBar->setObjectName(QStringLiteral("Tools"));
    toolBar->setAccessibleName(QStringLiteral("Painting tools"));
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(24, 24));
    // The tool buttons are ToolChoice's own actions, so their checked state and handlers stay with
    // the core.
    for (QAction* a : m_core->toolChoice().actions()) {
        toolBar->addAction(a);
        toolBar->widgetForAction(a)->setAccessibleName(a->text()); // the buttons show only their icons
    }
    addToolBar(Qt::RightToolBarArea, toolBar);
    // The window is sized here for the layout just built; StartAll may replace this with the
    // stored geometry.
    resize(sizeHint());

    for (QWidget* w : editorWidgets())
        w->hide(); // until the editor starts
}

Head::~Head() = default;

// These are exactly the widgets the constructor hides and StartAll shows. The docks are not among
// them, because their visibility comes from restoreState and their toggle actions.
std::vector<QWidget*> Head::editorWidgets() {
    ZoomButtons& z = zoom();
    return {m_mapArea, &palette(),   &inspector(), &miniMap(), z.ZoomIn,
            z.ZoomOut, z.ZoomToPics, z.ZoomToBox,  toolBar};
}

const Level& Head::level() const {
    return m_document.level();
}
const Catalogue& Head::catalogue() const {
    return m_core->catalogue();
}
// Reads the size from the document's grid, not from the launcher's size control.
int Head::MapSize() const {
    return m_document.level().grid.MapSize();
}
MapView& Head::baseUnit() {
    return m_core->view();
}
MiniMap& Head::miniMap() {
    return m_core->miniMap();
}
Palette& Head::palette() {
    return m_core->palette();
}
Inspector& Head::inspector() {
    return m_core->inspector();
}
MapTools& Head::tools() {
    return m_core->tools();
}
Placement& Head::placement() {
    return m_core->placement();
}
StatusLine& Head::statusLine() {
    return m_core->status();
}
ZoomButtons& Head::zoom() {
    return m_core->zoom();
}

void Head::LayOut() {
    // The map view takes all the room the window grows by; the side panel keeps its width and stacks
    // its parts so none covers another. At the smallest size everything stands where it always did.
    QWidget* face = centralWidget();
    m_mapArea = new MapArea(baseUnit(), face);
    m_mapArea->setMinimumSize(MapView::DesignWidth, MapView::DesignHeight);

    auto* side = new QWidget(face);
    // The side column's width, the gap and the map's design width add up to FaceWidth, so at the
    // smallest window each part sits at its design position.
    side->setFixedWidth(FaceWidth - MapView::DesignWidth - PanelGap);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Reparenting moves the core's widgets out of wherever the core first placed them and into
    // this column.
    palette().setParent(side);
    inspector().setParent(side);
    miniMap().setParent(side);
    column->addWidget(&palette());
    column->addSpacing(7);
    column->addWidget(&inspector());
    column->addSpacing(7);
    // Aligning the mini map left keeps it at its own width instead of stretching it across the
    // column.
    column->addWidget(&miniMap(), 0, Qt::AlignLeft);
    auto* zoomBlock = new QWidget(side);
    // The zoom block has a fixed size and no layout. The two small buttons sit side by side on the
    // left, and the two wide ones are stacked to their right, at fixed coordinates.
    zoomBlock->setFixedSize(Palette::FrameWidth, ZoomBlockHeight);
    ZoomButtons& z = zoom();
    for (QPushButton* button : {z.ZoomIn, z.ZoomOut, z.ZoomToPics, z.ZoomToBox})
        button->setParent(zoomBlock);
    z.ZoomIn->setGeometry(8, 29, 33, 33);
    z.ZoomOut->setGeometry(48, 29, 33, 33);
    z.ZoomToPics->setGeometry(88, 5, 65, 33);
    z.ZoomToBox->setGeometry(88, 45, 65, 33);
    column->addWidget(zoomBlock);
    // This trailing stretch takes the spare height while the palette is short; fitPalette moves
    // that stretch to the palette when it is tall.
    column->addStretch(1);
    inspector().setFixedSize(Inspector::FrameWidth, Inspector::FrameHeight);
    fitPalette(false);
    palette().tallChanged = [this](bool tall) { fitPalette(tall); };

    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(PanelGap);
    // A stretch factor of 1 against 0 gives all extra width to the map area.
    row->addWidget(m_mapArea, 1);
    row->addWidget(side, 0);
}

void Head::fitPalette(bool tall) {
    // Short: its own height. Tall: as much of its full height as the window has room for (it scrolls
    // within itself), so the mini map and the zoom buttons always stay in view.
    auto* column = static_cast<QVBoxLayout*>(palette().parentWidget()->layout());
    palette().setFixedWidth(Palette::FrameWidth);
    if (tall) {
        palette().setMinimumHeight(Palette::ShortFrameHeight);
        palette().setMaximumHeight(palette().TallFrameHeight());
    } else {
        palette().setFixedHeight(Palette::ShortFrameHeight);
    }
    palette().setSizePolicy(QSizePolicy::Fixed, tall ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    column->setStretchFactor(&palette(), tall ? 1 : 0);
    // The last item in the column is the stretch from addStretch(1). Tall gives the palette factor
    // 1 and the stretch 0; short gives the palette 0 and the stretch 1.
    column->setStretch(column->count() - 1, tall ? 0 : 1);
}

// Both tile options are read from their menu checks at each call. It runs on either toggle and
// once from RestoreSettings.
void Head::ApplyTileOptions() {
    TileOptions options;
    options.ownerMarks = mnuOwnerMarks->isChecked();
    options.gridLines = mnuGridLines->isChecked();
    baseUnit().setTileOptions(options);
}

void Head::ShowTitle() {
    // For example, a level named "Caves" with unsaved edits gives the title "Caves* - Quarrymark".
    const QString mark = m_document.isModified() ? QStringLiteral("*") : QString();
    setWindowTitle(
        QStringLiteral("%1%2 - Quarrymark").arg(QString::fromStdString(level().settings.LevelName), mark));
}

void Head::BuildMenus() {
    // Adds a menu item and connects its triggered signal with the window as context, so the
    // connection lasts only as long as the window. It returns the action so callers can add
    // shortcuts or checks.
    auto action = [this](QMenu* menu, const QString& caption, auto handler) {
        QAction* a = menu->addAction(caption);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFileNew = file->addAction(QStringLiteral("&New"));
    mnuFileNew->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    // New has no handler connected and stays disabled.
    mnuFileNew->setEnabled(false);
    mnuOpen = action(file, QStringLiteral("&Open"), [this] { mnuOpen_Click(); });
    mnuOpen->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    mnuOpenGameLevel =
        action(file, QStringLiteral("Open &Game Level..."), [this] { mnuOpenGameLevel_Click(); });
    mnuRecentMaps = file->addMenu(QStringLiteral("Recent Maps"));
    FillRecentMaps();
    mnuSave = action(file, QStringLiteral("&Save"), [this] { mnuSave_Click(); });
    mnuSave->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    mnuSaveAs = action(file, QStringLiteral("&Save as"), [this] { mnuSaveAs_Click(); });
    mnuSaveAs->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    file->addSeparator();
    mnuFileExit = action(file, QStringLiteral("&Quit"), [this] { mnuFileExit_Click(); });

    // Undo and Redo name the step they take back or do again ("Undo Paint Lair").
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    // Actions made by QUndoStack enable and disable themselves as steps become available, so
    // nothing here has to track them.
    mnuUndo = m_document.undoStack().createUndoAction(this, QStringLiteral("&Undo"));
    mnuUndo->setShortcuts(QKeySequence::Undo);
    mnuRedo = m_document.undoStack().createRedoAction(this, QStringLiteral("&Redo"));
    mnuRedo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    edit->addAction(mnuUndo);
    edit->addAction(mnuRedo);

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    mnuProblems = problemsDock->toggleViewAction(); // checked while the dock is shown, however it was closed
    mnuProblems->setText(QStringLiteral("&Problems"));
    mnuProblems->setShortcut(QKeySequence(Qt::Key_F2));
    viewMenu->addAction(mnuProblems);
    mnuScript = scriptDock->toggleViewAction();
    mnuScript->setText(QStringLiteral("&Script"));
    mnuScript->setShortcut(QKeySequence(Qt::Key_F4));
    viewMenu->addAction(mnuScript);
    mnuShowThings = viewMenu->addAction(QStringLiteral("Show &Things"));
    mnuShowThings->setCheckable(true);
    mnuShowThings->setChecked(true);
    mnuShowThings->setShortcut(QKeySequence(Qt::Key_F3));
    // Things and action points act on the view directly. Their initial true states are replaced by
    // the stored ones in RestoreSettings.
    connect(mnuShowThings, &QAction::toggled, this, [this](bool on) { baseUnit().setThingsShown(on); });
    mnuShowActionPoints = viewMenu->addAction(QStringLiteral("Show &Action Points"));
    mnuShowActionPoints->setCheckable(true);
    mnuShowActionPoints->setChecked(true);
    mnuShowActionPoints->setShortcut(QKeySequence(Qt::Key_F6));
    connect(mnuShowActionPoints, &QAction::toggled, this, [this](bool on) { baseUnit().setStoryShown(on); });
    mnuActionPointsPanel = actionPointsDock->toggleViewAction();
    mnuActionPointsPanel->setText(QStringLiteral("Action &Points Panel"));
    viewMenu->addAction(mnuActionPointsPanel);

    QMenu* levelMenu = menuBar()->addMenu(QStringLiteral("&Level"));
    mnuLevelOptions = action(levelMenu, QStringLiteral("Options..."), [this] { mnuLevelOptions_Click(); });
    mnuLevelSetup = action(levelMenu, QStringLiteral("Level &Setup..."), [this] { mnuLevelSetup_Click(); });
    QMenu* hearts = levelMenu->addMenu(QStringLiteral("Hearts"));
    // Heart actions take indexes 0 to 3, and their captions come from players 1 to 4, hence i + 1.
    for (int i = 0; i < 4; ++i) {
        mnuHeartPlace[static_cast<size_t>(i)] =
            action(hearts, KeeperWord(i + 1), [this, i] { mnuHeartPlace_Click(i); });
        mnuHeartPlace[static_cast<size_t>(i)]->setCheckable(true); // the mark records a placed heart
    }
    QMenu* portals = levelMenu->addMenu(QStringLiteral("Portals"));
    // Portal index 0 is the unclaimed portal and indexes 1 to 4 are the keepers' portals, which
    // makes five actions; Ctrl+P builds an unclaimed one.
    QStringList portalCaptions{QStringLiteral("Build Unclaimed")};
    for (int player = 1; player <= 4; ++player)
        portalCaptions << QStringLiteral("Build %1 Owned").arg(KeeperWord(player));
    for (int i = 0; i < 5; ++i)
        mnuPortal[static_cast<size_t>(i)] =
            action(portals, portalCaptions[i], [this, i] { mnuPortal_Click(i); });
    mnuPortal[0]->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    mnuHeroParties =
        action(levelMenu, QStringLiteral("&Hero Parties..."), [this] { mnuHeroParties_Click(); });
    mnuLevelCheck = action(levelMenu, QStringLiteral("&Check"), [this] { mnuLevelCheck_Click(); });
    mnuLevelCheck->setShortcut(QKeySequence(Qt::Key_F1));

    QMenu* editor = menuBar()->addMenu(QStringLiteral("Editor &Options"));
    QMenu* mini = editor->addMenu(QStringLiteral("&Mini Map"));
    const QStringList modes{QStringLiteral("&Force Drawing of MiniMap (not recommended)"),
                            QStringLiteral("&Draw Minimap when i am not busy (default)"),
                            QStringLiteral("D&raw Minimap when i depress the button"),
                            QStringLiteral("Dr&aw Minimap ONLY when i refresh")};
    // The four draw modes are checkable but not grouped. Mode 1 starts checked as the default, and
    // SyncMiniMapModeChecks later sets the checks from the mini map's actual mode.
    for (int i = 0; i < 4; ++i) {
        QAction* a = action(mini, modes[i], [this, i] { mnuOptionsMiniMapDraw_Click(i); });
        a->setCheckable(true);
        a->setChecked(i == 1);
        mnuOptionsMiniMapDraw[static_cast<size_t>(i)] = a;
    }
    mini->addSeparator();
    mnuMiniMapRedraw = action(mini, QStringLiteral("Refresh Map NOW!"), [this] { mnuMiniMapRedraw_Click(); });
    mnuMiniMapRedraw->setShortcut(QKeySequence(Qt::Key_F5));
    mnuSounds = editor->addAction(QStringLiteral("&Play Sounds"));
    mnuSounds->setCheckable(true);
    mnuSounds->setChecked(true);
    // This is connected to triggered rather than toggled, so the setChecked in RestoreSettings
    // does not fire it; RestoreSettings switches the sound itself.
    connect(mnuSounds, &QAction::triggered, this, [this] { mnuSounds_Click(); });
    mnuOptionsSnide = editor->addAction(QStringLiteral("&Snide Remarks"));
    mnuOptionsSnide->setCheckable(true);
    mnuOptionsSnide->setChecked(true);
    // The handler replaces the check with whatever state SnideRemarks reports back.
    connect(mnuOptionsSnide, &QAction::triggered, this, [this] { mnuOptionsSnide_Click(); });
    editor->addSeparator();
    mnuOwnerMarks = editor->addAction(QStringLiteral("Show &Owner Marks"));
    mnuGridLines = editor->addAction(QStringLiteral("Show &Grid Lines"));
    for (QAction* a : {mnuOwnerMarks, mnuGridLines}) {
        a->setCheckable(true);
        a->setChecked(true);
        // As with sounds, a programmatic setChecked does not reach ApplyTileOptions, so
        // RestoreSettings calls it explicitly.
        connect(a, &QAction::triggered, this, [this] { ApplyTileOptions(); });
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpReadme = action(help, QStringLiteral("Readme File"), [this] { mnuHelpReadme_Click(); });
    mnuAbout = action(help, QStringLiteral("About"), [this] { mnuAbout_Click(); });
}

// ---- start-up and shut-down ----

void Head::StartAll() {
    // Start-up runs only once. The flag is set before the files are read, so a failed start is not
    // tried again.
    if (m_started)
        return;
    m_started = true;
    // Without a catalogue there is nothing to edit with: say so before the window opens.
    if (!ReadCatalogue() || !ReadContent())
        return;
    // The size and state the window had when the editor last closed (maximised, say).
    const QByteArray geometry = m_settings.windowGeometry();
    // restoreGeometry returns false on data it cannot use, and the window then falls back to its
    // size hint.
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        resize(sizeHint());
    // The Problems panel where it was left, shown if it was (hidden the first time).
    if (const QByteArray layout = m_settings.windowLayout(); !layout.isEmpty())
        restoreState(layout);
    show();
    // Paints the window at once, before the loading below runs, and then the splash is raised
    // above it.
    repaint();
    if (m_links.raiseSplash)
        m_links.raiseSplash();

    palette().ClearChoice();
    // The Add Item window is made only once, and its lists come from the content table read just
    // above.
    if (!m_itemAdd)
        m_itemAdd = std::make_unique<ItemAdd>(this);
    m_itemAdd->FillLists(m_content);

    // This needs m_itemAdd, so it must follow the window's creation.
    LoadColorRefs();
    if (level().grid.GridCount() == 0)
        MakeGrid(); // a level loaded from the launcher is kept
    // The core starts only after the level has a grid, either loaded from the launcher or made by
    // MakeGrid.
    m_core->Start();
    for (QWidget* w : editorWidgets())
        w->show();
    // Stored preferences overwrite the menus' built-in defaults, and the ones whose signals do not
    // fire are applied directly.
    RestoreSettings();
    SyncHeartChecks();
    ShowTitle();
    m_settings.storeProgramFolder(m_platform.programFolder());
    if (m_links.closeSplash)
        m_links.closeSplash();
    activateWindow();
}

// A file that will not open leaves the bytes empty. The core's reader then decides, so a missing
// file and an empty one get the same message. After endProgram(1) this returns false, so StartAll
// stops.
bool Head::ReadCatalogue() {
    const QString path = QDir(m_platform.programFolder()).filePath(QStringLiteral("lookup.dat"));
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    std::istringstream in(bytes.toStdString());
    if (m_core->ReadCatalogue(in))
        return true;
    m_platform.messageBox(QStringLiteral("The block catalogue \"lookup.dat\" is missing or holds no blocks.\n"
                                         "It was looked for here:\n%1\n\nQuarrymark cannot run without it.")
                              .arg(QDir::toNativeSeparators(path)),
                          QStringLiteral("Quarrymark"), MsgIcon::Critical);
    m_platform.endProgram(1);
    return false;
}

bool Head::ReadContent() {
    const QString path = QDir(m_platform.programFolder()).filePath(QStringLiteral("content.txt"));
    QFile file(path);
    // This is the reason shown when the file cannot be opened; if the file opens but loading
    // fails, whatever Load left in error is shown instead.
    std::string error = "it is missing";
    if (file.open(QIODevice::ReadOnly)) {
        std::istringstream in(file.readAll().toStdString());
        if (m_content.Load(in, error))
            return true;
    }
    m_platform.messageBox(QStringLiteral("The game's content table \"content.txt\" cannot be read: %1.\n"
                                         "It was looked for here:\n%2\n\nQuarrymark cannot run without it.")
                              .arg(QString::fromStdString(error), QDir::toNativeSeparators(path)),
                          QStringLiteral("Quarrymark"), MsgIcon::Critical);
    m_platform.endProgram(1);
    return false;
}

void Head::LoadColorRefs() {
    // The catalogue has been read; its pictures go into the cache and the palette, and its creatures
    // into the Add Item window.
    m_core->LoadPictures(QDir(m_platform.programFolder()).filePath(QStringLiteral("art")));
    for (const std::string& name : catalogue().creatures())
        m_itemAdd->AddCreatureName(QString::fromStdString(name));
}

void Head::RestoreSettings() {
    // Each check is set first and then applied from the check, so the menu and the effect cannot
    // disagree.
    mnuSounds->setChecked(m_settings.sound());
    m_sound.setEnabled(mnuSounds->isChecked());
    mnuOptionsSnide->setChecked(m_settings.snide());
    m_snide->Start(mnuOptionsSnide->isChecked());
    // The stored mode goes to the mini map, and the checks are then set from the mode it actually
    // took.
    miniMap().mnuOptionsMiniMapDraw_Click(m_settings.miniMapDrawMode());
    SyncMiniMapModeChecks();
    mnuOwnerMarks->setChecked(m_settings.ownerMarks());
    mnuGridLines->setChecked(m_settings.gridLines());
    ApplyTileOptions();
    mnuShowThings->setChecked(m_settings.things());
    mnuShowActionPoints->setChecked(m_settings.actionPoints());
}

void Head::Form_Unload() {
    m_settings.storeSound(mnuSounds->isChecked());
    m_settings.storeSnide(mnuOptionsSnide->isChecked());
    m_settings.storeOwnerMarks(mnuOwnerMarks->isChecked());
    m_settings.storeGridLines(mnuGridLines->isChecked());
    m_settings.storeThings(mnuShowThings->isChecked());
    m_settings.storeActionPoints(mnuShowActionPoints->isChecked());
    // Geometry and dock layout are saved only after StartAll has run, so a window that never
    // opened does not overwrite the stored ones.
    if (m_started) {
        m_settings.storeWindowGeometry(saveGeometry());
        m_settings.storeWindowLayout(saveState());
    }
    // The first checked draw mode is stored; if none is checked, the stored mode stays as it was.
    for (int i = 0; i < 4; ++i)
        if (mnuOptionsMiniMapDraw[static_cast<size_t>(i)]->isChecked()) {
            m_settings.storeMiniMapDrawMode(i);
            break;
        }
    // Settings are flushed before the program ends, since endProgram follows within a few lines.
    m_settings.flush();
    // A clean end: whatever was not saved was given up on purpose.
    m_autosave->EndRun();
    m_sound.PlaySoundEffect(QStringLiteral("exit"), 1);
    m_platform.endProgram(0);
}

// Quit and the window's close button both go through SaveChangesFirst, so they settle unsaved
// changes the same way.
void Head::mnuFileExit_Click() {
    if (m_files->SaveChangesFirst())
        Form_Unload();
}

void Head::closeEvent(QCloseEvent* event) {
    if (!m_files->SaveChangesFirst()) {
        event->ignore(); // Cancel, or the save did not happen: the editor stays open
        return;
    }
    Form_Unload();
    event->accept();
}

// ---- the facade ----

void Head::MakeGrid() {
    // Without a launcher size link, the new level is 50 in size.
    m_document.NewLevel(m_links.launcherSize ? m_links.launcherSize() : 50);
}

void Head::PaintBlock(int XNumber) {
    baseUnit().PaintBlock(XNumber);
}

void Head::DrawAllVisibleGrid() {
    baseUnit().DrawAllVisibleGrid();
}

void Head::SendToMiniMap() {
    miniMap().SendToMiniMap();
}

void Head::Echo(const QString& XStatus) {
    statusLine().Echo(XStatus);
}

bool Head::ToDoGen() {
    return m_check.ToDoGen(level().hearts, level().settings);
}

bool Head::AddHero(int XLeft, int XTop, int XLevel, bool XLocked, int& XOnBlock, const ThingOwner& XOwner,
                   const std::string& XRefName, ThingType XType) {
    // The capacity check comes first, so a full list shows the message and adds nothing. XOnBlock
    // is handed on to MakeThing as the caller gave it.
    if (RefuseWhenFull())
        return false;
    return m_document.AddThing(
        MakeThing(level().grid, XLeft, XTop, XLevel, XLocked, XOnBlock, XOwner, XRefName, XType));
}

// Returns true when the item was refused, after telling the user the list already holds
// ThingList::Capacity items.
bool Head::RefuseWhenFull() {
    if (!level().things.IsFull())
        return false;
    m_platform.messageBox(
        QStringLiteral("This level already holds %1 items, the most it can hold.").arg(ThingList::Capacity),
        QStringLiteral("Add Item"), MsgIcon::Exclamation);
    return true;
}

// ---- menu commands ----

HeroParties& Head::heroParties() {
    // The window is created on first use and kept afterwards, so it is only raised again on later
    // calls.
    if (!m_heroParties)
        m_heroParties = std::make_unique<HeroParties>(m_document, m_content, this);
    return *m_heroParties;
}

void Head::mnuHeroParties_Click() {
    HeroParties& window = heroParties();
    window.show();
    window.raise();
    window.activateWindow();
}

void Head::mnuOpen_Click() {
    m_files->mnuOpen_Click();
}

void Head::mnuOpenGameLevel_Click() {
    m_gameLevels->Run();
}

bool Head::LoadFromLauncher() {
    // The launcher gets the result of the open, so it can tell whether a level was actually
    // loaded.
    return m_files->mnuOpen_Click();
}

void Head::mnuSave_Click() {
    m_files->mnuSave_Click();
}

void Head::mnuSaveAs_Click() {
    m_files->mnuSaveAs_Click();
}

void Head::FillRecentMaps() {
    mnuRecentMaps->clear();
    const QStringList& entries = m_recentMaps->entries();
    for (int i = 0; i < entries.size(); ++i) {
        QString caption = entries[i];
        // Ampersands are doubled so they show as text instead of marking a shortcut. For example,
        // entry "R&D" in first place becomes "&1 R&&D", which shows "1 R&D" with the 1 as its key.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = mnuRecentMaps->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        const QString path = QDir(m_files->userFolder()).filePath(LevelFiles::FileNameFor(entries[i]));
        a->setStatusTip(QDir::toNativeSeparators(path));
        // Each action captures the index rather than the name, and the handler reads the entry
        // again; the menu is rebuilt whenever the list changes.
        connect(a, &QAction::triggered, this, [this, i] { mnuRecentMap_Click(i); });
    }
    mnuRecentMaps->menuAction()->setEnabled(!entries.isEmpty());
}

void Head::mnuRecentMap_Click(int Index) {
    // An index past the end gives an empty name from value(), which returns at once.
    const QString rawName = m_recentMaps->entries().value(Index);
    if (rawName.isEmpty())
        return;
    // A map that is no longer on disk is taken off the list and the menu is rebuilt, instead of
    // being opened.
    if (!m_files->MapExists(rawName)) {
        m_recentMaps->Remove(rawName);
        FillRecentMaps();
        Echo(QStringLiteral("%1 is no longer in the user folder; it was taken off Recent Maps")
                 .arg(LevelFiles::FileNameFor(rawName)));
        return;
    }
    m_files->OpenMap(rawName);
}

void Head::mnuLevelOptions_Click() {
    m_options.Load(level().settings);
    m_platform.runModal(m_options);
    m_document.ChangeSettings(m_options.settings()); // the whole session is one step
}

void Head::mnuLevelSetup_Click() {
    if (!m_levelSetup) {
        // The window is created once and kept. Sharing the main window's undo actions keeps one
        // undo history.
        m_levelSetup = std::make_unique<LevelSetupWindow>(m_document, m_content, this);
        // Undo and redo by their keys while the window has the focus, as in the main window.
        m_levelSetup->addActions({mnuUndo, mnuRedo});
    }
    m_levelSetup->show();
    m_levelSetup->raise();
    m_levelSetup->activateWindow();
}

void Head::mnuHeartPlace_Click(int Index) {
    m_core->heartsAndPortals().mnuHeartPlace_Click(Index);
    // Placing or removing a heart can change HeartPlaced, so the checks are refreshed from the
    // document.
    SyncHeartChecks();
}

void Head::mnuPortal_Click(int Index) {
    m_core->heartsAndPortals().mnuPortal_Click(Index);
}

void Head::mnuLevelCheck_Click() {
    if (ToDoGen())
        m_platform.messageBox(QStringLiteral("No problems detected."), QStringLiteral("Status Report"),
                              MsgIcon::Exclamation);
    else
        m_platform.messageBox(QString::fromStdString(m_check.ToDoList) +
                                  QStringLiteral("\nCurrently your file runs the risk of crashing the game"),
                              QStringLiteral("Status Report"), MsgIcon::Exclamation);
}

void Head::mnuOptionsMiniMapDraw_Click(int Index) {
    miniMap().mnuOptionsMiniMapDraw_Click(Index);
    // The mini map settles the mode first, and the four checks are then set from it, so only the
    // current mode's check stays marked.
    SyncMiniMapModeChecks();
}

void Head::SyncMiniMapModeChecks() {
    for (int i = 0; i < 4; ++i)
        mnuOptionsMiniMapDraw[static_cast<size_t>(i)]->setChecked(i == miniMap().drawMode());
}

void Head::SyncHeartChecks() {
    for (int i = 0; i < 4; ++i)
        mnuHeartPlace[static_cast<size_t>(i)]->setChecked(level().hearts.HeartPlaced[static_cast<size_t>(i)]);
}

void Head::mnuMiniMapRedraw_Click() {
    miniMap().mnuMiniMapRedraw_Click();
}

void Head::mnuSounds_Click() {
    // The menu item has already toggled its own check mark; the switch follows it.
    m_sound.setEnabled(mnuSounds->isChecked());
}

void Head::mnuOptionsSnide_Click() {
    // SnideRemarks toggles itself and reports its new state, which the check mark then shows.
    mnuOptionsSnide->setChecked(m_snide->mnuOptionsSnide_Click());
}

void Head::mnuHelpReadme_Click() {
    const QString folder = m_platform.programFolder();
    const QString readme = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("readme.htm")));
#ifdef Q_OS_WIN
    // On Windows the readme is handed to explorer.exe with the program folder as working
    // directory. Elsewhere the file's existence is checked first and then it is opened as a
    // document.
    const bool opened =
        m_platform.startProgram(QStringLiteral("explorer.exe"), {readme}, folder, WindowStyle::Normal);
#else
    const bool opened = QFile::exists(readme) && m_platform.openDocument(readme);
#endif
    if (!opened)
        m_platform.messageBox(QStringLiteral("The readme could not be opened:\n%1").arg(readme),
                              QStringLiteral("Readme File"), MsgIcon::Exclamation);
}

void Head::mnuAbout_Click() {
    if (m_links.showAbout)
        m_links.showAbout();
}

void Head::Command1_Click() {
    if (RefuseWhenFull())
        return; // before the window opens, so no choice is made in vain
    if (m_platform.runModal(*m_itemAdd) != QDialog::Accepted)
        return; // closed by its frame: nothing is added
    // The new thing goes on the cell the inspector is showing.
    const GridCell& cell = level().grid.cell(inspector().inspectedCell());
    m_document.AddThing(ChosenThing(cell.X, cell.Y));
}

Thing Head::ChosenThing(int x, int y) const {
    const ItemChoice& choice = m_itemAdd->choice();
    // This value is handed to MakeThing, and the kind falls back to Creature when the choice names
    // none.
    int onBlock = True16;
    return MakeThing(level().grid, x, y, choice.RefLevel, choice.RefLocked, onBlock, choice.RefOwner,
                     choice.RefName.toStdString(), choice.RefKind.value_or(Creature));
}

void Head::ThingScriptMenu(const QPoint& at) {
    const int number = inspector().selectedThing();
    // A number below 1 means no thing is selected, so no menu opens.
    if (number < 1)
        return;
    QMenu menu(this);
    QAction* script = menu.addAction(QStringLiteral("&Script..."));
    // The game runs scripts on creatures, doors and objects; a trap has none.
    script->setEnabled(level().things.at(number).Type != Trap);
    if (menu.exec(at) == script)
        ShowThingScript(number);
}

void Head::ShowThingScript(int number) {
    // This takes numbers from 1 to ThingCount only, and it refuses traps just as the menu does.
    // The script panel is then addressed by the thing's id instead of its list number.
    if (number < 1 || number > level().things.ThingCount() || level().things.at(number).Type == Trap)
        return;
    scriptDock->show();
    scriptDock->raise();
    scriptPanel->ShowThingScript(level().things.IdAt(number));
}

void Head::ChangeThing(int number) {
    // This does nothing before StartAll has made the Add Item window, or when the number is out of
    // range.
    if (number < 1 || number > level().things.ThingCount() || !m_itemAdd)
        return;
    const Thing& before = level().things.at(number);
    m_itemAdd->ShowThing(before);
    // The dialog opens preset to the existing thing; if it is cancelled, the thing stays as it
    // was.
    if (m_platform.runModal(*m_itemAdd) != QDialog::Accepted)
        return;
    Thing after = ChosenThing(before.X, before.Y);
    after.OnBlock = before.OnBlock; // it stays listed on its cell
    m_document.ChangeThing(number, after);
}

// ---- the level files' host ----

bool Head::RunLevelCheck(QString& report) {
    // The report is filled even when the check passes, so callers get the to-do text in both
    // cases.
    const bool ok = ToDoGen();
    report = QString::fromStdString(m_check.ToDoList);
    return ok;
}

void Head::MapSavedOrLoaded(const QString& rawName) {
    // Each save or load moves the map onto the recent list, and the menu is rebuilt from that
    // list.
    m_recentMaps->Add(rawName);
    FillRecentMaps();
}

void Head::SetLauncherSize(int size) {
    // Without a launcher link the size is not passed on.
    if (m_links.setLauncherSize)
        m_links.setLauncherSize(size);
}

std::optional<QString> Head::FindGamePath() {
    return m_gameLocation->FindGamePath();
}

} // namespace qm
