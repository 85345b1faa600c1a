// quarrymark-cli render's work on the largest level: drawing a size-200 level at 32 pixels a cell (6,432 x
// 6,432 pixels) with the shipped pictures, and writing it as PNG at each zlib level Qt's writer offers, to
// choose the level the command uses. The counter "bytes" is the file's size.
#include "BusyLevel.h"

#include "model/Catalogue.h"
#include "render/LevelPicture.h"
#include "render/PictureCache.h"
#include "render/TilePainter.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

namespace {

using namespace qm;

constexpr int CellPixels = 32;

// The shipped catalogue and pictures, and the busy level; built once for all the benchmarks below.
struct Scene {
    Scene() {
        std::ifstream in(bench::SourceData() / "lookup.dat");
        catalogue.LoadColorRefs(in);
        cache.LoadCataloguePictures(catalogue,
                                    QString::fromStdString((bench::SourceData() / "art").string()));
        bench::BuildBusyLevel(doc);
    }
    Catalogue catalogue;
    PictureCache cache;
    LevelDocument doc;
};

Scene& TheScene() {
    static Scene scene; // no widgets in it, so it may outlive the benchmarks
    return scene;
}

const QImage& ThePicture() {
    static const QImage picture = [] {
        TilePainter tiles(TheScene().cache, TheScene().catalogue);
        return DrawLevelPicture(TheScene().doc.level().grid, tiles, CellPixels);
    }();
    return picture;
}

// Drawing alone; arg 1 with owner marks and grid lines, as --owners --grid.
void BM_DrawLevelPicture(benchmark::State& state) {
    Scene& scene = TheScene();
    if (scene.catalogue.CatalogueCount() == 0 || !scene.cache.failedLoads().isEmpty())
        state.SkipWithError("the shipped catalogue or pictures were not found");
    TileOptions options;
    options.ownerMarks = options.gridLines = state.range(0) != 0;
    for (auto _ : state) {
        TilePainter tiles(scene.cache, scene.catalogue); // fresh tiles each time, as each run of the command
        tiles.setOptions(options);
        const QImage picture = DrawLevelPicture(scene.doc.level().grid, tiles, CellPixels);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_DrawLevelPicture)->ArgName("marks")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Writing the drawn picture; the argument is zlib's level, -1 Qt's default.
void BM_WritePng(benchmark::State& state) {
    const QImage& picture = ThePicture();
    if (picture.size() != QSize(6432, 6432))
        state.SkipWithError("the picture was not drawn");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("level.png"));
    QString error;
    for (auto _ : state)
        if (!WritePng(picture, path, error, static_cast<int>(state.range(0))))
            state.SkipWithError(error.toStdString().c_str());
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_WritePng)->ArgName("level")->DenseRange(-1, 9)->Iterations(3)->Unit(benchmark::kMillisecond);

// The whole command after reading its files: draw and write at the chosen level.
void BM_RenderAndWrite(benchmark::State& state) {
    Scene& scene = TheScene();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("level.png"));
    QString error;
    for (auto _ : state) {
        TilePainter tiles(scene.cache, scene.catalogue);
        tiles.setOptions({false, false});
        if (!WritePng(DrawLevelPicture(scene.doc.level().grid, tiles, CellPixels), path, error))
            state.SkipWithError(error.toStdString().c_str());
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
    state.counters["level"] = LevelPicturePngLevel;
}
BENCHMARK(BM_RenderAndWrite)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
