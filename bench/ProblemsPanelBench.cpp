// The Problems panel on the largest level (size 200, 2,000 things, the shipped catalogue and rules): after
// one stroke, the time until the panel and the status line are current, the checks included, must stay
// under a frame (16 ms). The panel is shown, so its list repaints as a user would see it.
#include "BusyLevel.h"
#include "ShippedEditor.h"

#include "app/EditorCore.h"
#include "editing/ProblemsPanel.h"
#include "shell/SoundSystem.h"
#include "support/RecordingPlatform.h"

#include <QApplication>
#include <QStatusBar>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

using namespace qm;

struct Editor {
    Editor()
        : platform(QString::fromStdString(bench::SourceData().string())),
          core(doc, platform, sound, &face, bar) {
        bench::LoadShippedCatalogueAndArt(core);
        sound.setEnabled(false);
        bench::BuildBusyLevel(doc);
        core.Start(); // the rules from the data folder, as from the program folder
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&core.problems());
        core.problems().show();
        window.resize(800, 240);
        window.show();
        QCoreApplication::processEvents();
    }
    RecordingPlatform platform;
    SoundSystem sound{platform};
    LevelDocument doc;
    QWidget face;
    QStatusBar bar;
    EditorCore core;
    QWidget window; // holds the panel as the dock does; gone before the core
};

// A stroke of twelve cells across a keeper's rooms and a creature in them, alternately walled in and opened
// again, so every step changes what the checks find (a creature inside rock, then on floor again).
void BM_StrokeUntilProblemsCurrent(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("widgets need a QApplication");
        return;
    }
    Editor editor;
    ProblemsPanel& panel = editor.core.problems();
    const Grid& grid = editor.doc.level().grid;
    // Through the first creature standing in player 1's rooms, below the heart.
    int row = 20, from = 8;
    for (const Thing& thing : editor.doc.level().things.all())
        if (thing.Type == Creature && thing.X >= 10 && thing.X <= 40 && thing.Y >= 20 && thing.Y <= 40) {
            row = thing.Y;
            from = thing.X - 6;
            break;
        }
    std::vector<int> stroke;
    for (int x = from; x < from + 12; ++x)
        stroke.push_back(grid.IndexOf(x, row));
    const int runsBefore = panel.runs();

    size_t shortest = panel.problems().size(), longest = shortest;
    int step = 0;
    for (auto _ : state) {
        editor.doc.PaintCells(stroke, ++step % 2 ? "Oa" : "1F", QStringLiteral("stroke"),
                              editor.doc.NewStroke());
        QCoreApplication::processEvents(); // the panel's run, the list's and the map's repaints
        shortest = std::min(shortest, panel.problems().size());
        longest = std::max(longest, panel.problems().size());
    }
    if (panel.runs() - runsBefore != step || panel.pending())
        state.SkipWithError("the panel did not run once per stroke");
    if (shortest == longest)
        state.SkipWithError("the strokes did not change the problems");
    state.counters["problems"] = static_cast<double>(longest);
}
BENCHMARK(BM_StrokeUntilProblemsCurrent)->Unit(benchmark::kMillisecond);

} // namespace
