// Full redraws of a maximised map view (1920 x 1080 pixels) on the busiest level the editor makes: size 200
// (40,401 cells) with 2,000 things, the shipped catalogue and pictures, things drawn. Zooms: the whole level
// in view (what Fit to Box means on this level: the smallest cells that still show every column and row),
// "Normal" (15) and the closest (1); and the Fit to Box button's own 50. Every full redraw must stay under
// 1 ms. "first" draws the level's picture from nothing, as after a zoom; the others show it as a redraw does.
#include "BusyLevel.h"
#include "ShippedEditor.h"

#include "app/EditorCore.h"
#include "document/ReplacePartCommand.h"
#include "document/StoryParts.h"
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

// The same full redraws with the most action points a level holds (255, 4 x 4 cells each, spread over the
// level, each with an arrow to the next), drawn above the cells or switched off: the difference is what the
// overlay adds, which must stay under 0.3 ms.
void AddEveryActionPoint(LevelDocument& doc) {
    doc.Transaction(QStringLiteral("Action points"), [&] {
        for (int id = 1; id <= MaxActionPointId; ++id) {
            ActionPoint point;
            point.id = id;
            point.name = "Action Point " + std::to_string(id);
            const int column = (id - 1) % 16, row = (id - 1) / 16;
            point.first = {2 + column * 12, 2 + row * 12};
            point.last = {point.first.x + 3, point.first.y + 3};
            point.nextWaypoint = id < MaxActionPointId ? id + 1 : 0;
            doc.Replace(ActionPointPart{id}, point, QStringLiteral("Action points"));
        }
    });
}

void BM_FullRedrawWithActionPoints1920x1080(benchmark::State& state, Zoom zoom, bool shown) {
    if (!HaveWidgets(state))
        return;
    BusyEditor e;
    AddEveryActionPoint(e.doc);
    e.view->SelectActionPoint(100);
    e.view->setStoryShown(shown);
    ZoomFor(e, zoom);
    e.view->DrawAllVisibleGrid(); // the labels are drawn once and kept
    for (auto _ : state)
        e.view->DrawAllVisibleGrid();
    Describe(state, e);
    state.counters["action_points"] = static_cast<double>(e.doc.level().story.actionPoints.size());
}
BENCHMARK_CAPTURE(BM_FullRedrawWithActionPoints1920x1080, whole_level_shown, Zoom::WholeLevel, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullRedrawWithActionPoints1920x1080, whole_level_hidden, Zoom::WholeLevel, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullRedrawWithActionPoints1920x1080, normal_shown, Zoom::Normal, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullRedrawWithActionPoints1920x1080, normal_hidden, Zoom::Normal, false)
    ->Unit(benchmark::kMicrosecond);

// The overlay alone, drawn onto a 1920 x 1080 picture at the view state of those redraws.
void BM_ActionPointOverlay1920x1080(benchmark::State& state, Zoom zoom) {
    if (!HaveWidgets(state))
        return;
    BusyEditor e;
    AddEveryActionPoint(e.doc);
    ZoomFor(e, zoom);
    StoryOverlay overlay;
    overlay.setStory(&e.doc.level().story);
    overlay.setSelected(100);
    QImage surface(1920, 1080, QImage::Format_RGB32);
    surface.fill(Qt::black);
    for (auto _ : state)
        overlay.Draw(surface, e.view->state(), surface.rect());
}
BENCHMARK_CAPTURE(BM_ActionPointOverlay1920x1080, whole_level, Zoom::WholeLevel)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ActionPointOverlay1920x1080, normal, Zoom::Normal)->Unit(benchmark::kMicrosecond);

} // namespace
