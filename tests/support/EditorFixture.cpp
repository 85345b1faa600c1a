/*
 * Builds a working editor for tests. The constructor creates a host widget with a status bar and
 * an EditorCore over the document and recording platform, reads the catalogue text, writes one 8×8
 * solid-colour picture per entry into a temporary art folder and loads them, so a pixel read tells
 * which entry was drawn. It then keeps pointers to the core's parts, places the side panels, makes
 * a new level and starts the core. The helpers find palette cells, turn cells into view pixels and
 * pull wave names out of the platform's sound log.
 */
#include "EditorFixture.h"

#include "editing/PaletteCell.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <sstream>

namespace qm::test {

// Each entry takes the METHOD line last seen before it; ?E and ?L give no BASE colours of their
// own.
const char* const FixtureCatalogue =
    "METHOD=PAINT\nLET=Oc\nREF=Earth\nBASER=112\nBASEG=74\nBASEB=40\nPIC=earth.png\n"
    "LET=Oa\nREF=Impenetrable Rock\nBASER=34\nBASEG=34\nBASEB=38\nPIC=rock.png\n"
    "METHOD=SHOW\nLET=Ox\nREF=Hidden\nBASER=1\nBASEG=2\nBASEB=3\nPIC=hidden.png\n"
    "METHOD=PAINT\nLET=?G\nREF=Dungeon Heart\n"
    "BASER1=255\nBASEG1=0\nBASEB1=0\nBASER2=0\nBASEG2=0\nBASEB2=255\n"
    "BASER3=0\nBASEG3=255\nBASEB3=0\nBASER4=255\nBASEG4=255\nBASEB4=0\n"
    "BASERH=250\nBASEGH=250\nBASEBH=250\nBASERN=90\nBASEGN=80\nBASEBN=70\n"
    "PIC=heart.png\n"
    "LET=?E\nREF=Portal\nPIC=portal.png\n"
    "LET=?L\nREF=Lair\nPIC=lair.png\n";

QColor FixturePictureColour(const std::string& key) {
    // The colours are all different, so a pixel read names exactly one key.
    static const std::map<std::string, QColor> colours{
        {"Oc", QColor(200, 120, 40)}, {"Oa", QColor(60, 60, 70)},  {"Ox", QColor(10, 200, 10)},
        {"?G", QColor(220, 0, 0)},    {"?E", QColor(120, 0, 200)}, {"?L", QColor(0, 160, 220)}};
    const auto it = colours.find(key);
    // A key not in the table gets white, so its picture still draws but cannot be told from
    // another unlisted key.
    return it == colours.end() ? QColor(255, 255, 255) : it->second;
}

namespace {

// Called from core's member initialiser, because catalogue and cache must bind to the core's
// objects. host and bar are declared before core, so they are set by the time it is used. bar has
// host as its Qt parent and is deleted along with host.
std::unique_ptr<EditorCore> MakeCore(LevelDocument& doc, RecordingPlatform& platform, SoundSystem& sound,
                                     std::unique_ptr<QWidget>& host, QStatusBar*& bar) {
    host = std::make_unique<QWidget>();
    host->resize(800, 600);
    bar = new QStatusBar(host.get());
    return std::make_unique<EditorCore>(doc, platform, sound, host.get(), *bar);
}

} // namespace

EditorFixture::EditorFixture(int mapSize, const char* catalogueText)
    : core(MakeCore(doc, platform, sound, host, bar)), catalogue(core->catalogue()), cache(core->cache()) {
    platform.setProgramFolder(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("art"));
    std::istringstream in(catalogueText);
    // The pictures below are named after the entries this reads, so the catalogue must be read
    // first.
    core->ReadCatalogue(in);
    for (const CatalogueEntry& e : catalogue.entries()) {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(FixturePictureColour(e.Key));
        img.save(folder.path() + QStringLiteral("/art/") + QString::fromStdString(e.Pic));
    }
    // Loads from the folder the loop above has just filled, so it must come after that loop.
    core->LoadPictures(folder.path() + QStringLiteral("/art"));

    status = &core->status();
    view = &core->view();
    mini = &core->miniMap();
    // The panels sit at x 632 of the 800×600 host, stacked with the palette at y 0, the inspector
    // at 136 and the mini map at 296.
    mini->move(632, 296);
    palette = &core->palette();
    palette->move(632, 0);
    inspector = &core->inspector();
    inspector->move(632, 136);
    placement = &core->placement();
    tools = &core->tools();
    hearts = &core->heartsAndPortals();

    // The document holds a level of mapSize before the core starts.
    doc.NewLevel(mapSize);
    core->Start();
}

EditorFixture::~EditorFixture() = default;

int EditorFixture::PaletteIndex(const QString& key) const {
    // Matching starts at 1, so cell 0 is never reported and 0 can mean no match.
    for (size_t k = 1; k < palette->PalSel.size(); ++k)
        if (palette->PalSel[k]->Tag == key)
            return static_cast<int>(k);
    return 0;
}

QPointF EditorFixture::CellCentre(int x, int y) const {
    const ViewState& v = view->state();
    // Cell x starts at x·CellWidth − XPrice. With a width of 32 and an XPrice of 64, cell 3 starts
    // at 32 and its centre is at 48.
    return {x * v.CellWidth - v.XPrice + v.CellWidth / 2.0,
            static_cast<double>(y * v.CellHeight - v.YPrice) + v.CellHeight / 2.0};
}

std::vector<QString> EditorFixture::Sounds() const {
    std::vector<QString> names;
    // Only entries starting with "wave:" count. mid(5) drops that prefix and completeBaseName
    // drops the folder and the extension, so "wave:/s/mouput.wav" gives "mouput".
    for (const QString& entry : platform.soundLog)
        if (entry.startsWith(QStringLiteral("wave:")))
            names.push_back(QFileInfo(entry.mid(5)).completeBaseName());
    return names;
}

} // namespace qm::test
