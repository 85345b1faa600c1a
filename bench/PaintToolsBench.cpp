// The painting tools on the largest level (size 200, 40,401 cells): fill and rectangle of the whole
// level including the document step (no views listening, so before any repaint), and a pencil move
// across 200 cells, with and without the editor's views.
#include "document/LevelDocument.h"
#include "model/CellShapes.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qm;

void BM_FillWholeLevel(benchmark::State& state) {
    LevelDocument doc;
    doc.SetHistoryLimit(8); // keeps the history's memory bounded across iterations
    doc.NewLevel(200);
    const char* codes[] = {"1Z", "Oc"};
    int next = 0;
    for (auto _ : state) {
        const std::vector<int> region = ConnectedRegion(doc.level().grid, 0);
        doc.PaintCells(region, codes[next], "Paint", 0);
        next ^= 1;
    }
}
BENCHMARK(BM_FillWholeLevel)->Unit(benchmark::kMillisecond);

void BM_RectangleWholeLevel(benchmark::State& state) {
    LevelDocument doc;
    doc.SetHistoryLimit(8); // keeps the history's memory bounded across iterations
    doc.NewLevel(200);
    const char* codes[] = {"2T", "Oa"};
    int next = 0;
    for (auto _ : state) {
        const std::vector<int> cells =
            CellRectangle(doc.level().grid, 0, doc.level().grid.GridCount() - 1, false);
        doc.PaintCells(cells, codes[next], "Paint", 0);
        next ^= 1;
    }
}
BENCHMARK(BM_RectangleWholeLevel)->Unit(benchmark::kMillisecond);

void BM_PencilLineOf200Cells(benchmark::State& state) {
    LevelDocument doc;
    doc.SetHistoryLimit(8); // keeps the history's memory bounded across iterations
    doc.NewLevel(200);
    const Grid& grid = doc.level().grid;
    const char* codes[] = {"3F", "Ou"};
    int next = 0, row = 0;
    for (auto _ : state) {
        const int stroke = doc.NewStroke();
        doc.PaintCells(CellLine(grid, grid.IndexOf(0, row), grid.IndexOf(199, row)), codes[next], "Paint",
                       stroke);
        if (++row == 200) { // every row painted: the other block next, so each line changes cells
            row = 0;
            next ^= 1;
        }
    }
}
BENCHMARK(BM_PencilLineOf200Cells)->Unit(benchmark::kMicrosecond);

} // namespace
