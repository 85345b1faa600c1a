// Event handlers of the map view on the largest level (size 200, 40,401 cells): each must stay
// well under a frame (16 ms). Also the level document's history: undo and redo of a whole-level step.
// Full redraws of a maximised view on a level with things are in MapViewBench.cpp. The view cells 15, 50
// and 198 of the redraws below are "Normal", the Fit to Box button, and the whole level at the starting size.
#include "app/EditorCore.h"
#include "document/LevelDocument.h"
#include "document/PaintCellsCommand.h"
#include "editing/MapTools.h"
#include "editing/Palette.h"
#include "model/Catalogue.h"
#include "render/TilePainter.h"
#include "shell/SoundSystem.h"
#include "support/RecordingPlatform.h"
#include "view/MapNavigation.h"
#include "view/MapView.h"
#include "view/MiniMap.h"

#include <QApplication>
#include <QImage>
#include <QStatusBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <sstream>

namespace {

using namespace qm;

struct Editor {
    Editor() : core(doc, platform, sound, &face, bar) {
        std::istringstream in(
            "METHOD=PAINT\nLET=Oc\nREF=Earth\nBASER=112\nBASEG=74\nBASEB=40\nPIC=earth.png\n"
            "LET=Oa\nREF=Rock\nBASER=34\nBASEG=34\nBASEB=38\nPIC=rock.png\n"
            "LET=?L\nREF=Lair\nBASER1=255\nBASERN=90\nPIC=lair.png\n");
        core.ReadCatalogue(in);
        for (const CatalogueEntry& e : core.catalogue().entries()) {
            QImage img(64, 64, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(static_cast<int>(e.Key.back()) * 7 % 360, 200, 200));
            img.save(dir.filePath(QString::fromStdString(e.Pic)));
        }
        core.LoadPictures(dir.path());
        face.resize(MapView::DesignWidth, MapView::DesignHeight);
        doc.NewLevel(200);
        std::vector<int> rock, lair;
        for (int i = 0; i < doc.level().grid.GridCount(); i += 3)
            (i % 2 ? lair : rock).push_back(i);
        doc.PaintCells(rock, "Oa", "set-up");
        doc.PaintCells(lair, "1L", "set-up");
        core.Start();
        core.palette().PalSel_MouseDown(3);
        sound.setEnabled(false);
        core.view().ScrollTo(150, 150);
        view = &core.view();
        mini = &core.miniMap();
        tools = &core.tools();
    }
    QTemporaryDir dir;
    RecordingPlatform platform;
    SoundSystem sound{platform};
    LevelDocument doc;
    QWidget face;
    QStatusBar bar;
    EditorCore core;
    MapView* view = nullptr;
    MiniMap* mini = nullptr;
    MapTools* tools = nullptr;
};

bool HaveWidgets(benchmark::State& state) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    state.SkipWithError("widgets need a QApplication");
    return false;
}

void BM_MouseDownPaint(benchmark::State& state) {
    if (!HaveWidgets(state))
        return;
    Editor e;
    for (auto _ : state) {
        e.tools->BaseUnit_MouseDown(1, 0, 300, 250);
        e.tools->BaseUnit_MouseUp(1, 0, 300, 250);
    }
}
BENCHMARK(BM_MouseDownPaint)->Unit(benchmark::kMicrosecond);

void BM_MouseMoveDrag(benchmark::State& state) {
    if (!HaveWidgets(state))
        return;
    Editor e;
    e.tools->BaseUnit_MouseDown(1, 0, 300, 250);
    double x = 0;
    int choice = 3;
    for (auto _ : state) {
        e.tools->BaseUnit_MouseMove(1, 0, x, 250);
        x += 7;
        if (x > 600) { // a new stroke with another block, so every move paints
            state.PauseTiming();
            x = 0;
            e.tools->BaseUnit_MouseUp(1, 0, x, 250);
            choice = choice == 3 ? 1 : 3;
            e.core.palette().PalSel_MouseDown(choice);
            e.tools->BaseUnit_MouseDown(1, 0, x, 250);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MouseMoveDrag)->Unit(benchmark::kMicrosecond);

void BM_DrawAllVisibleGrid(benchmark::State& state) {
    if (!HaveWidgets(state))
        return;
    Editor e;
    e.view->ZoomTo(static_cast<int>(state.range(0)));
    for (auto _ : state)
        e.view->DrawAllVisibleGrid();
}
BENCHMARK(BM_DrawAllVisibleGrid)->Arg(15)->Arg(50)->Arg(198)->Unit(benchmark::kMillisecond);

// The same full redraw without owner marks, for comparison with the marks' cost.
void BM_DrawAllVisibleGridNoMarks(benchmark::State& state) {
    if (!HaveWidgets(state))
        return;
    Editor e;
    e.view->setTileOptions({false, true});
    e.view->ZoomTo(static_cast<int>(state.range(0)));
    for (auto _ : state)
        e.view->DrawAllVisibleGrid();
}
BENCHMARK(BM_DrawAllVisibleGridNoMarks)->Arg(15)->Arg(50)->Arg(198)->Unit(benchmark::kMillisecond);

// One pencil move across a whole row of the largest level with all of it in view (198 view cells at the
// view's starting size): the document step and the repaint of 200 cells.
void BM_PencilMoveAcross200Cells(benchmark::State& state) {
    if (!HaveWidgets(state))
        return;
    Editor e;
    e.view->ScrollTo(0, 0);
    e.view->ZoomTo(198);
    const int pitch = e.view->state().CellWidth;
    int choice = 3;
    for (auto _ : state) {
        state.PauseTiming();
        choice = choice == 3 ? 1 : 3; // another block each time, so every cell changes
        e.core.palette().PalSel_MouseDown(choice);
        e.tools->BaseUnit_MouseDown(1, 0, 1, 1);
        state.ResumeTiming();
        e.tools->BaseUnit_MouseMove(1, 0, 199 * pitch + 1, 1);
        state.PauseTiming();
        e.tools->BaseUnit_MouseUp(1, 0, 199 * pitch + 1, 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PencilMoveAcross200Cells)->Unit(benchmark::kMicrosecond);

void BM_SendToMiniMap(benchmark::State& state) {
    if (!HaveWidgets(state))
        return;
    Editor e;
    for (auto _ : state)
        e.mini->Redraw();
}
BENCHMARK(BM_SendToMiniMap)->Unit(benchmark::kMillisecond);

void BM_MiniMapClick(benchmark::State& state) {
    if (!HaveWidgets(state))
        return;
    Editor e;
    for (auto _ : state)
        e.mini->MiniMap_MouseDown(1, 0, 80, 80);
}
BENCHMARK(BM_MiniMapClick)->Unit(benchmark::kMillisecond);

// One Ctrl+wheel zoom step on that view: the zoom, its redraw and what follows it (mini map frame,
// zoom buttons), alternating in and out.
void BM_WheelZoomStepFullScreen(benchmark::State& state) {
    if (!HaveWidgets(state))
        return;
    Editor e;
    e.view->resize(1920, 1080);
    e.view->ZoomTo(30);
    e.view->ScrollTo(60, 60);
    int direction = 120;
    for (auto _ : state) {
        e.core.navigation().Wheel({0, direction}, Qt::ControlModifier, {960, 540});
        direction = -direction;
    }
}
BENCHMARK(BM_WheelZoomStepFullScreen)->Unit(benchmark::kMillisecond);

// One step that painted every cell, taken back and done again; the mini map redraws each time (mode 0).
void BM_UndoRedoWholeLevel(benchmark::State& state) {
    if (!HaveWidgets(state))
        return;
    Editor e;
    e.mini->mnuOptionsMiniMapDraw_Click(0);
    std::vector<int> all(static_cast<size_t>(e.doc.level().grid.GridCount()));
    std::iota(all.begin(), all.end(), 0);
    e.doc.PaintCells(all, "2L", "Paint Lair");
    const auto* step =
        static_cast<const PaintCellsCommand*>(e.doc.undoStack().command(e.doc.undoStack().count() - 1));
    state.counters["history_bytes"] = static_cast<double>(step->changes().MemoryBytes());
    for (auto _ : state) {
        e.doc.Undo();
        e.doc.Redo();
    }
    state.counters["undo_redo_pairs"] = benchmark::Counter(static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UndoRedoWholeLevel)->Unit(benchmark::kMillisecond);

} // namespace
