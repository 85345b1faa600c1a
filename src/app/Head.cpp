#include "Head.h"

#include "content/HeartsAndPortals.h"
#include "content/ItemAdd.h"
#include "content/Options.h"
#include "editing/Inspector.h"
#include "editing/MapTools.h"
#include "editing/Palette.h"
#include "editing/Placement.h"
#include "files/LevelFiles.h"
#include "files/SaveAs.h"
#include "platform/Platform.h"
#include "shell/AppSettings.h"
#include "shell/GameLocation.h"
#include "shell/SnideRemarks.h"
#include "shell/SoundSystem.h"
#include "view/MapView.h"
#include "view/MiniMap.h"
#include "view/PictureCache.h"
#include "view/StatusLine.h"
#include "view/ZoomButtons.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>

#include <sstream>

namespace qm {

Head::Head(Platform& platform, SoundSystem& sound, AppSettings& settings, Level& level, Options& options,
           Links links)
    : m_platform(platform), m_sound(sound), m_settings(settings), m_options(options), m_links(std::move(links)),
      m_level(level)
{
    setWindowTitle(QStringLiteral("Quarrymark"));
    auto* face = new QWidget(this);
    face->setFixedSize(794, 529);
    setCentralWidget(face);

    m_cache = std::make_unique<PictureCache>();
    m_status = std::make_unique<StatusLine>(*statusBar());
    statusBar()->setSizeGripEnabled(false);

    BaseUnit = new MapView(m_level.grid, *m_cache, face);
    m_miniMap = new MiniMap(m_level.grid, m_catalogue, *BaseUnit, *m_status, m_platform, face);
    Frame1 = new Inspector(m_level, m_catalogue, *m_status, face);
    Frame2 = new Palette(*m_status, face);
    m_zoom = std::make_unique<ZoomButtons>(face, *BaseUnit, m_level.grid, *m_status);
    m_placement = std::make_unique<Placement>(m_level, *BaseUnit, *m_miniMap, *m_status);
    m_heartsAndPortals = std::make_unique<HeartsAndPortals>(m_level, *m_placement, m_platform);
    m_tools = std::make_unique<MapTools>(m_level, *BaseUnit, *m_miniMap, *Frame2, *Frame1, *m_placement, m_sound);
    m_saveAs = std::make_unique<SaveAs>(m_platform, m_level.settings, this);
    m_files = std::make_unique<LevelFiles>(m_level, m_platform, m_sound, *m_saveAs, *this);
    m_snide = std::make_unique<SnideRemarks>(m_platform, m_sound, this);
    m_gameLocation = std::make_unique<GameLocation>(m_platform, this);

    m_placement->heartPlaced = [this](int) { SyncHeartChecks(); };
    Frame1->addItemClicked = [this] { Command1_Click(); };

    LayOut();
    BuildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Hidden until the editor starts.
    for (QWidget* w : std::initializer_list<QWidget*>{BaseUnit, Frame2, Frame1, m_miniMap, m_zoom->ZoomIn,
                                                      m_zoom->ZoomOut, m_zoom->ZoomToPics, m_zoom->ZoomToBox})
        w->hide();
}

Head::~Head() = default;

void Head::LayOut()
{
    BaseUnit->setGeometry(0, 0, 625, 529);
    Frame2->setGeometry(632, 0, 161, 129);
    Frame1->setGeometry(632, 136, 161, 153);
    m_miniMap->setGeometry(632, 296, 155, 155);
    m_zoom->ZoomIn->setGeometry(640, 480, 33, 33);
    m_zoom->ZoomOut->setGeometry(680, 480, 33, 33);
    m_zoom->ZoomToPics->setGeometry(720, 456, 65, 33);
    m_zoom->ZoomToBox->setGeometry(720, 496, 65, 33);
    Frame2->raise(); // "More" grows the palette over the frames below it
}

void Head::BuildMenus()
{
    auto action = [this](QMenu* menu, const QString& caption, auto handler) {
        QAction* a = menu->addAction(caption);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFileNew = file->addAction(QStringLiteral("&New"));
    mnuFileNew->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    mnuFileNew->setEnabled(false);
    mnuOpen = action(file, QStringLiteral("&Open"), [this] { mnuOpen_Click(); });
    mnuOpen->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    mnuSaveAs = action(file, QStringLiteral("&Save as"), [this] { mnuSaveAs_Click(); });
    file->addSeparator();
    mnuFileExit = action(file, QStringLiteral("&Quit"), [this] { mnuFileExit_Click(); });

    QMenu* levelMenu = menuBar()->addMenu(QStringLiteral("&Level"));
    mnuLevelOptions = action(levelMenu, QStringLiteral("Options..."), [this] { mnuLevelOptions_Click(); });
    QMenu* hearts = levelMenu->addMenu(QStringLiteral("Hearts"));
    for (int i = 0; i < 4; ++i) {
        mnuHeartPlace[static_cast<size_t>(i)] =
            action(hearts, QStringLiteral("Player%1").arg(i + 1), [this, i] { mnuHeartPlace_Click(i); });
        mnuHeartPlace[static_cast<size_t>(i)]->setCheckable(true); // the mark records a placed heart
    }
    QMenu* portals = levelMenu->addMenu(QStringLiteral("Portals"));
    const QStringList portalCaptions{QStringLiteral("Build Unclaimed"), QStringLiteral("Build Player1 Owned"),
                                     QStringLiteral("Build Player2 Owned"), QStringLiteral("Build Player3 Owned"),
                                     QStringLiteral("Build Player4 Owned")};
    for (int i = 0; i < 5; ++i)
        mnuPortal[static_cast<size_t>(i)] = action(portals, portalCaptions[i], [this, i] { mnuPortal_Click(i); });
    mnuPortal[0]->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    mnuLevelCheck = action(levelMenu, QStringLiteral("&Check"), [this] { mnuLevelCheck_Click(); });
    mnuLevelCheck->setShortcut(QKeySequence(Qt::Key_F1));

    QMenu* editor = menuBar()->addMenu(QStringLiteral("Editor &Options"));
    QMenu* mini = editor->addMenu(QStringLiteral("&Mini Map"));
    const QStringList modes{QStringLiteral("&Force Drawing of MiniMap (not recommended)"),
                            QStringLiteral("&Draw Minimap when i am not busy (default)"),
                            QStringLiteral("D&raw Minimap when i depress the button"),
                            QStringLiteral("Dr&aw Minimap ONLY when i refresh")};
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
    connect(mnuSounds, &QAction::triggered, this, [this] { mnuSounds_Click(); });
    mnuOptionsSnide = editor->addAction(QStringLiteral("&Snide Remarks"));
    mnuOptionsSnide->setCheckable(true);
    mnuOptionsSnide->setChecked(true);
    connect(mnuOptionsSnide, &QAction::triggered, this, [this] { mnuOptionsSnide_Click(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpReadme = action(help, QStringLiteral("Readme File"), [this] { mnuHelpReadme_Click(); });
    mnuAbout = action(help, QStringLiteral("About"), [this] { mnuAbout_Click(); });
}

// ---- start-up and shut-down ----

void Head::StartAll()
{
    if (m_started)
        return;
    m_started = true;
    // Without a catalogue there is nothing to edit with: say so before the window opens.
    if (!ReadCatalogue())
        return;
    show();
    repaint();
    if (m_links.raiseSplash)
        m_links.raiseSplash();

    Frame2->PalChoice = -1;
    if (!m_itemAdd)
        m_itemAdd = std::make_unique<ItemAdd>(this);
    m_itemAdd->FillLists();

    LoadColorRefs();
    if (m_level.grid.GridCount() == 0)
        MakeGrid(); // a level loaded from the launcher is kept
    else
        AfterGridChanged();
    Frame2->Build(m_catalogue, *m_cache);
    Frame2->update();
    DrawAllVisibleGrid();
    for (QWidget* w : std::initializer_list<QWidget*>{BaseUnit, Frame2, Frame1, m_miniMap, m_zoom->ZoomIn,
                                                      m_zoom->ZoomOut, m_zoom->ZoomToPics, m_zoom->ZoomToBox})
        w->show();
    RestoreSettings();
    SyncHeartChecks();
    m_settings.storeProgramFolder(m_platform.programFolder());
    if (m_links.closeSplash)
        m_links.closeSplash();
    activateWindow();
}

bool Head::ReadCatalogue()
{
    const QString path = QDir(m_platform.programFolder()).filePath(QStringLiteral("lookup.dat"));
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    std::istringstream in(bytes.toStdString());
    m_catalogue.LoadColorRefs(in);
    if (m_catalogue.CatalogueCount() > 0)
        return true;
    m_platform.messageBox(QStringLiteral("The block catalogue \"lookup.dat\" is missing or holds no blocks.\n"
                                         "It was looked for here:\n%1\n\nQuarrymark cannot run without it.")
                              .arg(QDir::toNativeSeparators(path)),
                          QStringLiteral("Quarrymark"), MsgIcon::Critical);
    m_platform.endProgram(1);
    return false;
}

void Head::LoadColorRefs()
{
    // The catalogue has been read; its pictures go into the cache once per key, and its creatures
    // into the Add Item window.
    const QString art = QDir(m_platform.programFolder()).filePath(QStringLiteral("art"));
    for (const CatalogueEntry& entry : m_catalogue.entries()) {
        const QString key = QString::fromStdString(entry.Key);
        if (m_cache->GetCacheIndex(key) == -1)
            m_cache->AddToCache(QDir(art).filePath(QString::fromStdString(entry.Pic)), key);
    }
    for (const std::string& name : m_catalogue.creatures())
        m_itemAdd->AddCreatureName(QString::fromStdString(name));
}

void Head::RestoreSettings()
{
    mnuSounds->setChecked(m_settings.sound());
    m_sound.setEnabled(mnuSounds->isChecked());
    mnuOptionsSnide->setChecked(m_settings.snide());
    m_snide->Start(mnuOptionsSnide->isChecked());
    m_miniMap->mnuOptionsMiniMapDraw_Click(m_settings.miniMapDrawMode());
    SyncMiniMapModeChecks();
}

void Head::Form_Unload()
{
    m_settings.storeSound(mnuSounds->isChecked());
    m_settings.storeSnide(mnuOptionsSnide->isChecked());
    for (int i = 0; i < 4; ++i)
        if (mnuOptionsMiniMapDraw[static_cast<size_t>(i)]->isChecked()) {
            m_settings.storeMiniMapDrawMode(i);
            break;
        }
    m_settings.flush();
    m_sound.PlaySoundEffect(QStringLiteral("exit"), 1);
    m_platform.endProgram(0);
}

void Head::mnuFileExit_Click()
{
    Form_Unload();
}

void Head::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

// ---- the facade ----

void Head::MakeGrid()
{
    m_level.grid.MakeGrid(m_links.launcherSize ? m_links.launcherSize() : 50);
    AfterGridChanged();
}

void Head::AfterGridChanged()
{
    const int size = m_level.grid.MapSize();
    BaseUnit->MakeGridScales(size);
    m_miniMap->MakeGridScales(size);
    m_miniMap->DrawMini = true;
    m_miniMap->SendToMiniMap();
}

void Head::PaintBlock(int XNumber)
{
    BaseUnit->PaintBlock(XNumber);
}

void Head::DrawAllVisibleGrid()
{
    BaseUnit->DrawAllVisibleGrid();
}

void Head::SendToMiniMap()
{
    m_miniMap->SendToMiniMap();
}

void Head::Echo(const QString& XStatus)
{
    m_status->Echo(XStatus);
}

bool Head::ToDoGen()
{
    return m_check.ToDoGen(m_level.hearts, m_level.settings.PlayerCount);
}

bool Head::AddHero(int XLeft, int XTop, int XLevel, bool XLocked, int& XOnBlock, std::string& XOwner,
                   const std::string& XRefName, std::uint8_t XType)
{
    if (RefuseWhenFull())
        return false;
    return m_level.things.AddHero(m_level.grid, XLeft, XTop, XLevel, XLocked, XOnBlock, XOwner, XRefName, XType);
}

bool Head::RefuseWhenFull()
{
    if (!m_level.things.IsFull())
        return false;
    m_platform.messageBox(QStringLiteral("This level already holds %1 items, the most it can hold.")
                              .arg(ThingList::Capacity),
                          QStringLiteral("Add Item"), MsgIcon::Exclamation);
    return true;
}

// ---- menu commands ----

void Head::mnuOpen_Click()
{
    m_files->mnuOpen_Click();
}

bool Head::LoadFromLauncher()
{
    return m_files->mnuOpen_Click();
}

void Head::mnuSaveAs_Click()
{
    m_files->mnuSaveAs_Click();
    m_options.RefreshFromSettings(); // the save renames the level
}

void Head::mnuLevelOptions_Click()
{
    m_platform.runModal(m_options);
}

void Head::mnuHeartPlace_Click(int Index)
{
    m_heartsAndPortals->mnuHeartPlace_Click(Index);
    SyncHeartChecks();
}

void Head::mnuPortal_Click(int Index)
{
    m_heartsAndPortals->mnuPortal_Click(Index);
}

void Head::mnuLevelCheck_Click()
{
    if (ToDoGen())
        m_platform.messageBox(QStringLiteral("No problems detected."), QStringLiteral("Status Report"),
                              MsgIcon::Exclamation);
    else
        m_platform.messageBox(QString::fromStdString(m_check.ToDoList) +
                                  QStringLiteral("\nCurrently your file runs the risk of crashing the game"),
                              QStringLiteral("Status Report"), MsgIcon::Exclamation);
}

void Head::mnuOptionsMiniMapDraw_Click(int Index)
{
    m_miniMap->mnuOptionsMiniMapDraw_Click(Index);
    SyncMiniMapModeChecks();
}

void Head::SyncMiniMapModeChecks()
{
    for (int i = 0; i < 4; ++i)
        mnuOptionsMiniMapDraw[static_cast<size_t>(i)]->setChecked(i == m_miniMap->drawMode());
}

void Head::SyncHeartChecks()
{
    for (int i = 0; i < 4; ++i)
        mnuHeartPlace[static_cast<size_t>(i)]->setChecked(m_level.hearts.HeartPlaced[static_cast<size_t>(i)]);
}

void Head::mnuMiniMapRedraw_Click()
{
    m_miniMap->mnuMiniMapRedraw_Click();
}

void Head::mnuSounds_Click()
{
    // The menu item has already toggled its own check mark; the switch follows it.
    m_sound.setEnabled(mnuSounds->isChecked());
}

void Head::mnuOptionsSnide_Click()
{
    mnuOptionsSnide->setChecked(m_snide->mnuOptionsSnide_Click());
}

void Head::mnuHelpReadme_Click()
{
    const QString folder = m_platform.programFolder();
    const QString readme = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("readme.htm")));
#ifdef Q_OS_WIN
    const bool opened =
        m_platform.startProgram(QStringLiteral("explorer.exe"), {readme}, folder, WindowStyle::Normal);
#else
    const bool opened = QFile::exists(readme) && m_platform.openDocument(readme);
#endif
    if (!opened)
        m_platform.messageBox(QStringLiteral("The readme could not be opened:\n%1").arg(readme),
                              QStringLiteral("Readme File"), MsgIcon::Exclamation);
}

void Head::mnuAbout_Click()
{
    if (m_links.showAbout)
        m_links.showAbout();
}

void Head::Command1_Click()
{
    if (RefuseWhenFull())
        return; // before the window opens, so no choice is made in vain
    if (m_platform.runModal(*m_itemAdd) != QDialog::Accepted)
        return; // closed by its frame: nothing is added
    const GridCell& cell = m_level.grid.cell(Frame1->InspectCell);
    int onBlock = True16;
    std::string owner = m_itemAdd->RefOwner.toStdString();
    if (AddHero(cell.X, cell.Y, m_itemAdd->RefLevel, m_itemAdd->RefLocked, onBlock, owner,
                m_itemAdd->RefName.toStdString(), static_cast<std::uint8_t>(m_itemAdd->RefNoNo.toInt())))
        Frame1->AppendItem(QString::fromStdString(m_level.things.at(m_level.things.ThingCount()).Description));
}

// ---- the level files' host ----

bool Head::RunLevelCheck(QString& report)
{
    const bool ok = ToDoGen();
    report = QString::fromStdString(m_check.ToDoList);
    return ok;
}

void Head::AfterLevelLoaded()
{
    m_options.RefreshFromSettings();
    SyncHeartChecks();
    // A cell inspected on a larger level may lie past the new grid's end: "Add Item" would then
    // address a cell that no longer exists.
    if (Frame1->InspectCell >= m_level.grid.GridCount())
        Frame1->InspectCell = 0;
    if (!m_started)
        return; // the editor starts on the loaded level
    BaseUnit->ViewLeftCol = 0;
    BaseUnit->ViewTopRow = 0;
    AfterGridChanged();
    m_miniMap->moveFocusTo(0, 0);
    DrawAllVisibleGrid();
    m_zoom->ZoomShare(); // the zoom is back at "Normal" for a grid of another size
}

void Head::SetLauncherSize(int size)
{
    if (m_links.setLauncherSize)
        m_links.setLauncherSize(size);
}

std::optional<QString> Head::FindGamePath()
{
    return m_gameLocation->FindGamePath();
}

} // namespace qm
