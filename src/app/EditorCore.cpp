/*
 * Builds the editor's parts in the order they depend on each other: the catalogue, picture cache
 * and painters first, then the widgets as children of face, then the helpers that take references
 * to them. The views follow the document only through the connections at the end of the
 * constructor, and these do nothing until Start sets m_started. Callers therefore read the
 * catalogue, then load the pictures, then call Start. The problems panel's counted signal is the
 * status line's source for the problems text.
 */
#include "EditorCore.h"

#include "content/HeartsAndPortals.h"
#include "document/LevelDocument.h"
#include "editing/ActionPointsPanel.h"
#include "editing/Inspector.h"
#include "editing/MapTools.h"
#include "editing/Palette.h"
#include "editing/Placement.h"
#include "editing/ProblemsPanel.h"
#include "editing/ToolChoice.h"
#include "model/Catalogue.h"
#include "platform/Platform.h"
#include "render/PictureCache.h"
#include "render/ThingPainter.h"
#include "render/TilePainter.h"
#include "view/MapNavigation.h"
#include "view/MapView.h"
#include "view/MiniMap.h"
#include "view/StatusLine.h"
#include "view/ZoomButtons.h"

#include <QDir>

namespace qm {

EditorCore::EditorCore(LevelDocument& document, Platform& platform, SoundSystem& sound, QWidget* face,
                       QStatusBar& bar)
    : m_document(document), m_platform(platform), m_catalogue(std::make_unique<Catalogue>()),
      m_cache(std::make_unique<PictureCache>()),
      m_tiles(std::make_unique<TilePainter>(*m_cache, *m_catalogue)),
      m_thingPainter(std::make_unique<ThingPainter>()), m_toolChoice(std::make_unique<ToolChoice>()),
      m_status(std::make_unique<StatusLine>(bar)) {
    const Grid& grid = document.level().grid;
    m_view = new MapView(grid, *m_tiles, face);
    m_view->setThings(&document.level().things, m_thingPainter.get());
    m_view->setStory(&document.level().story);
    m_miniMap = new MiniMap(grid, *m_catalogue, *m_view, *m_status, face);
    m_inspector = new Inspector(document, *m_catalogue, *m_status, face);
    m_palette = new Palette(*m_status, face);
    m_problems = new ProblemsPanel(document, *m_catalogue, *m_view, *m_inspector, face);
    // Both panels start hidden, so they take no room in the face until a window shows or docks
    // them.
    m_problems->hide();
    m_actionPoints = new ActionPointsPanel(document, *m_view, face);
    m_actionPoints->hide();
    // With the panel as context object, this connection ends when the panel is destroyed.
    QObject::connect(m_problems, &ProblemsPanel::counted, m_problems,
                     [this](const QString& text) { m_status->setProblemsText(text); });
    m_zoom = std::make_unique<ZoomButtons>(face, *m_view, grid, *m_status);
    m_placement = std::make_unique<Placement>(document, *m_view, *m_status);
    m_heartsAndPortals = std::make_unique<HeartsAndPortals>(document.level(), *m_placement, platform);
    m_tools = std::make_unique<MapTools>(document, *m_view, *m_miniMap, *m_palette, *m_inspector,
                                         *m_placement, sound, *m_toolChoice, *m_status);
    m_navigation = new MapNavigation(*m_view, grid); // owned by the view

    // The one path from an edit to the screen: the document says what changed, the views follow.
    QObject::connect(&document, &LevelDocument::cellsChanged, m_view, [this](const std::vector<int>& cells) {
        // Before Start, edits and loads reach no view, so a level can be changed while nothing can
        // be drawn yet.
        if (!m_started)
            return;
        // The map repaints only the changed cells, while the mini map is only told that cells
        // changed; the inspector gets the list so it can check whether its cell is among them.
        m_view->RepaintCells(cells);
        m_miniMap->CellsChanged();
        m_inspector->CellsChanged(cells);
    });
    QObject::connect(&document, &LevelDocument::thingsChanged, m_view, [this] {
        if (!m_started)
            return;
        m_view->ThingsChanged();
        m_inspector->Refresh();
    });
    QObject::connect(&document, &LevelDocument::storyChanged, m_view, [this] {
        if (m_started)
            m_view->StoryChanged();
    });
    // The thing picked in Block Statistics is marked on the map.
    m_inspector->thingSelected = [this](int number) { m_view->HighlightThing(number); };
    // A replaced level clears the chosen action point, rebuilds the scales for the new size and
    // scrolls to the origin. Then the inspector is pointed at cell 0.
    QObject::connect(&document, &LevelDocument::levelReplaced, m_view, [this] {
        if (!m_started)
            return;
        m_view->SelectActionPoint(0);
        showWholeLevel();
        m_inspector->Inspect(0); // nothing of the level before stays in the frame
    });
}

EditorCore::~EditorCore() = default;

// The result depends only on whether at least one block was read afterwards, not on anything
// LoadColorRefs reports.
bool EditorCore::ReadCatalogue(std::istream& in) {
    m_catalogue->LoadColorRefs(in);
    return m_catalogue->CatalogueCount() > 0;
}

// The palette is built from the cache, so the cache must be filled first; the thing pictures come
// from the same folder.
void EditorCore::LoadPictures(const QString& artFolder) {
    m_cache->LoadCataloguePictures(*m_catalogue, artFolder);
    m_thingPainter->LoadPictures(artFolder);
    m_palette->Build(*m_catalogue, *m_cache);
}

void EditorCore::Start() {
    // Set before anything else in Start, so that signals raised by the steps below already reach
    // the views.
    m_started = true;
    showWholeLevel();
    // Each error becomes a note of the form "file name: error", and the panel starts with whatever
    // rules the load produced along with those notes.
    const PlayabilityRulesLoad rules =
        LoadPlayabilityRules(QDir(m_platform.programFolder()).filesystemPath() / PlayabilityRulesFileName);
    QStringList notes;
    for (const std::string& error : rules.errors)
        notes << QStringLiteral("%1: %2").arg(QString::fromLatin1(PlayabilityRulesFileName),
                                              QString::fromStdString(error));
    m_problems->Start(rules.rules, notes);
}

// Shared by Start and the level-replaced handler: scales are rebuilt for the current size, the
// view goes to the top-left corner, and the mini map is told the size.
void EditorCore::showWholeLevel() {
    const int size = m_document.level().grid.MapSize();
    m_view->MakeGridScales(size);
    m_view->ScrollTo(0, 0);
    m_miniMap->LevelReplaced(size);
}

} // namespace qm
