// Full redraws of a maximised map view (1920 x 1080 pixels) on the busiest level the editor makes: size 200
// (40,401 cells) with 2,000 things, the shipped catalogue and pictures, things drawn. Zooms: the whole level
// in view (what Fit to Box means on this level: the smallest cells that still show every column and row),
// "Normal" (15) and the closest (1); and the Fit to Box button's own 50. Every full redraw must stay under
// 1 ms. "first" draws the level's picture from nothing, as after a zoom; the others show it as a redraw does.
#include "BusyLevel.h"
#include "ShippedEditor.h"

#include "app/EditorCore.h"
#include "shell/SoundSystem.h"
#include "support/RecordingPlatform.h"
#include "view/MapView.h"

#include <QApplication>
#include <QResizeEvent>
#include <QStatusBar>

#include <benchmark/benchmark.h>

namespace {

using namespace qm;

struct BusyEditor {
    BusyEditor() : core(doc, platform, sound, &face, bar) {
        bench::LoadShippedCatalogueAndArt(core);
        bench::BuildBusyLevel(doc);
        core.Start();
        sound.setEnabled(false);
        view = &core.view();
        view->resize(1920, 1080);
        // A hidden widget is told of its new size only when shown: tell it now, so it draws 1920 x 1080.
        QResizeEvent resized(view->size(), QSize(MapView::DesignWidth, MapView::DesignHeight));
        QCoreApplication::sendEvent(view, &resized);
    }
    RecordingPlatform platform;
    SoundSystem sound{platform};
    LevelDocument doc;
    QWidget face;
    QStatusBar bar;
    EditorCore core;
    MapView* view = nullptr;
};

enum class Zoom { WholeLevel, Normal, Closest, FitToBoxButton };

// The view cells at which the whole level fits the view: the least zoomed-out view that shows it all.
int WholeLevelViewCells(MapView& view, int mapSize) {
    for (int cells = MapView::NormalViewCells; cells < mapSize - 2; ++cells) {
        view.ZoomTo(cells);
        if (view.contentWidth() <= view.width() && view.contentHeight() <= view.height())
            return cells;
    }
    return mapSize - 2;
}

void ZoomFor(BusyEditor& e, Zoom zoom) {
    switch (zoom) {
    case Zoom::WholeLevel:
        e.view->ZoomTo(WholeLevelViewCells(*e.view, e.doc.level().grid.MapSize()));
        break;
    case Zoom::Normal:
        e.view->ZoomTo(MapView::NormalViewCells);
        break;
    case Zoom::Closest:
        e.view->ZoomTo(1);
        break;
    case Zoom::FitToBoxButton:
        e.view->ZoomTo(50);
        break;
    }
    e.view->ScrollTo(60, 60); // the middle of the level where it is larger than the view
}

bool HaveWidgets(benchmark::State& state) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    state.SkipWithError("widgets need a QApplication");
    return false;
}

void Describe(benchmark::State& state, const BusyEditor& e) {
    state.counters["view_cells"] = e.view->state().ViewCells;
    state.counters["cell_px"] = e.view->state().CellWidth;
    state.counters["things"] = e.doc.level().things.ThingCount();
}

void BM_FullRedraw1920x1080(benchmark::State& state, Zoom zoom) {
    if (!HaveWidgets(state))
        return;
    BusyEditor e;
    ZoomFor(e, zoom);
    for (auto _ : state)
        e.view->DrawAllVisibleGrid();
    Describe(state, e);
}
BENCHMARK_CAPTURE(BM_FullRedraw1920x1080, whole_level, Zoom::WholeLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullRedraw1920x1080, normal, Zoom::Normal)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullRedraw1920x1080, closest, Zoom::Closest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullRedraw1920x1080, fit_to_box_button_50, Zoom::FitToBoxButton)
    ->Unit(benchmark::kMicrosecond);

// The same redraws with the level's picture drawn from nothing each time: what a zoom step costs.
void BM_FirstRedraw1920x1080(benchmark::State& state, Zoom zoom) {
    if (!HaveWidgets(state))
        return;
    BusyEditor e;
    ZoomFor(e, zoom);
    for (auto _ : state) {
        e.view->ForgetPicture();
        e.view->DrawAllVisibleGrid();
    }
    Describe(state, e);
}
BENCHMARK_CAPTURE(BM_FirstRedraw1920x1080, whole_level, Zoom::WholeLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstRedraw1920x1080, normal, Zoom::Normal)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstRedraw1920x1080, closest, Zoom::Closest)->Unit(benchmark::kMicrosecond);

} // namespace
