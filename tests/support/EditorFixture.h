#pragma once
// A small working editor for tests: a level document of the given size, a fixture catalogue whose
// pictures are solid colours (so pixel reads tell which picture was drawn), and the editor's parts
// assembled as the main window assembles them, on the recording platform.
#include "app/EditorCore.h"
#include "content/HeartsAndPortals.h"
#include "document/LevelDocument.h"
#include "editing/Inspector.h"
#include "editing/MapTools.h"
#include "editing/Palette.h"
#include "editing/Placement.h"
#include "model/Catalogue.h"
#include "model/Level.h"
#include "render/PictureCache.h"
#include "shell/SoundSystem.h"
#include "support/RecordingPlatform.h"
#include "view/MapView.h"
#include "view/MiniMap.h"
#include "view/StatusLine.h"

#include <QColor>
#include <QStatusBar>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace qm::test {

// Entries: Oc Earth, Oa Impenetrable Rock, Ox Hidden (not paintable), ?G Dungeon Heart,
// ?E Portal, ?L Lair (owner coloured from ?G on).
extern const char* const FixtureCatalogue;
// The solid colour of each fixture picture, by catalogue key.
QColor FixturePictureColour(const std::string& key);

class EditorFixture {
  public:
    explicit EditorFixture(int mapSize = 50, const char* catalogueText = FixtureCatalogue);
    ~EditorFixture();

    // Index of the palette cell whose tag is `key` (0 when none).
    int PaletteIndex(const QString& key) const;
    // Centre of cell (x, y) on the map view, in view pixels.
    QPointF CellCentre(int x, int y) const;
    // Sound names played through the wave player, in order ("mouput", ...).
    std::vector<QString> Sounds() const;
    const Level& level() const { return doc.level(); }
    const std::string& Code(int x, int y) const { return level().grid.cell(level().grid.IndexOf(x, y)).Code; }
    // Sets one cell as a step of the document (test set-up).
    void SetCode(int x, int y, const std::string& code) {
        doc.PaintCells({level().grid.IndexOf(x, y)}, code, {});
    }

    QTemporaryDir folder;
    RecordingPlatform platform;
    SoundSystem sound{platform};
    LevelDocument doc;
    std::unique_ptr<QWidget> host;
    QStatusBar* bar = nullptr;
    std::unique_ptr<EditorCore> core;
    Catalogue& catalogue;
    PictureCache& cache;
    StatusLine* status = nullptr;
    MapView* view = nullptr;
    MiniMap* mini = nullptr;
    Palette* palette = nullptr;
    Inspector* inspector = nullptr;
    Placement* placement = nullptr;
    MapTools* tools = nullptr;
    HeartsAndPortals* hearts = nullptr;
};

} // namespace qm::test
