// Event handlers of the map view on the largest level (size 200, 40,401 cells): each must stay
// well under a frame (16 ms).
#include "content/HeartsAndPortals.h"
#include "editing/Inspector.h"
#include "editing/MapTools.h"
#include "editing/Palette.h"
#include "editing/PaletteCell.h"
#include "editing/Placement.h"
#include "model/Catalogue.h"
#include "model/Level.h"
#include "platform/RecordingPlatform.h"
#include "shell/SoundSystem.h"
#include "view/MapView.h"
#include "view/MiniMap.h"
#include "view/PictureCache.h"
#include "view/StatusLine.h"

#include <QApplication>
#include <QImage>
#include <QStatusBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

namespace {

using namespace qm;

struct Editor {
    Editor()
    {
        std::istringstream in("METHOD=PAINT\nLET=Oc\nREF=Earth\nBASER=112\nBASEG=74\nBASEB=40\nPIC=earth.png\n"
                              "LET=Oa\nREF=Rock\nBASER=34\nBASEG=34\nBASEB=38\nPIC=rock.png\n"
                              "LET=?L\nREF=Lair\nBASER1=255\nBASERN=90\nPIC=lair.png\n");
        catalogue.LoadColorRefs(in);
        for (const CatalogueEntry& e : catalogue.entries()) {
            QImage img(64, 64, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(static_cast<int>(e.Key.back()) * 7 % 360, 200, 200));
            const QString path = dir.filePath(QString::fromStdString(e.Pic));
            img.save(path);
            cache.AddToCache(path, QString::fromStdString(e.Key));
        }
        status = std::make_unique<StatusLine>(bar);
        view = std::make_unique<MapView>(level.grid, cache);
        mini = std::make_unique<MiniMap>(level.grid, catalogue, *view, *status, platform);
        palette = std::make_unique<Palette>(*status);
        inspector = std::make_unique<Inspector>(level, catalogue, *status);
        placement = std::make_unique<Placement>(level, *view, *mini, *status);
        tools = std::make_unique<MapTools>(level, *view, *mini, *palette, *inspector, *placement, sound);
        level.grid.MakeGrid(200);
        for (int i = 0; i < level.grid.GridCount(); i += 3)
            level.grid.SetCode(i, i % 2 ? "1L" : "Oa");
        view->MakeGridScales(200);
        mini->MakeGridScales(200);
        palette->Build(catalogue, cache);
        palette->PalSel_MouseDown(3);
        sound.setEnabled(false);
        view->ViewLeftCol = 150;
        view->ViewTopRow = 150;
        view->DrawAllVisibleGrid();
    }
    QTemporaryDir dir;
    RecordingPlatform platform;
    SoundSystem sound{platform};
    Level level;
    Catalogue catalogue;
    PictureCache cache;
    QStatusBar bar;
    std::unique_ptr<StatusLine> status;
    std::unique_ptr<MapView> view;
    std::unique_ptr<MiniMap> mini;
    std::unique_ptr<Palette> palette;
    std::unique_ptr<Inspector> inspector;
    std::unique_ptr<Placement> placement;
    std::unique_ptr<MapTools> tools;
};

bool HaveWidgets(benchmark::State& state)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    state.SkipWithError("widgets need a QApplication");
    return false;
}

void BM_MouseDownPaint(benchmark::State& state)
{
    if (!HaveWidgets(state))
        return;
    Editor e;
    for (auto _ : state) {
        e.tools->BaseUnit_MouseDown(1, 0, 300, 250);
        e.tools->BaseUnit_MouseUp(1, 0, 300, 250);
    }
}
BENCHMARK(BM_MouseDownPaint)->Unit(benchmark::kMicrosecond);

void BM_MouseMoveDrag(benchmark::State& state)
{
    if (!HaveWidgets(state))
        return;
    Editor e;
    e.tools->BaseUnit_MouseDown(1, 0, 300, 250);
    double x = 0;
    for (auto _ : state) {
        e.tools->BaseUnit_MouseMove(1, 0, x, 250);
        x = x > 600 ? 0 : x + 7;
    }
}
BENCHMARK(BM_MouseMoveDrag)->Unit(benchmark::kMicrosecond);

void BM_DrawAllVisibleGrid(benchmark::State& state)
{
    if (!HaveWidgets(state))
        return;
    Editor e;
    e.view->ViewCells = static_cast<int>(state.range(0));
    e.view->DrawAllVisibleGrid();
    for (auto _ : state)
        e.view->DrawAllVisibleGrid();
}
BENCHMARK(BM_DrawAllVisibleGrid)->Arg(15)->Arg(50)->Arg(198)->Unit(benchmark::kMillisecond);

void BM_SendToMiniMap(benchmark::State& state)
{
    if (!HaveWidgets(state))
        return;
    Editor e;
    for (auto _ : state) {
        e.mini->DrawMini = true;
        e.mini->SendToMiniMap();
    }
}
BENCHMARK(BM_SendToMiniMap)->Unit(benchmark::kMillisecond);

void BM_MiniMapClick(benchmark::State& state)
{
    if (!HaveWidgets(state))
        return;
    Editor e;
    for (auto _ : state)
        e.mini->MiniMap_MouseDown(1, 0, 80, 80);
}
BENCHMARK(BM_MiniMapClick)->Unit(benchmark::kMillisecond);

} // namespace
