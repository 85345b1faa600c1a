// One autosave of the largest level (size 200, 2,000 things): the text map and its notes, each written
// through a save file. The timer and the 200th edit pay only the window thread's share (the level's text
// taken, the write handed over): the target for that is under 2 ms. The whole write, with the save files
// synced to disk, is measured beside it; it runs on the autosave's own thread.
#include "document/LevelDocument.h"
#include "files/Autosave.h"
#include "model/Owners.h"
#include "support/RecordingPlatform.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

qm::Level FullLevel() {
    qm::Level level;
    level.grid.MakeGrid(200);
    for (int i = 0; i < level.grid.GridCount(); i += 3)
        level.grid.SetCode(i, i % 2 ? "2a" : "Oo");
    for (int i = 0; i < qm::ThingList::Capacity; ++i) {
        int onBlock = qm::True16;
        const qm::PlayerId owner = qm::Owners[i % 6].id;
        level.things.AddHero(level.grid, (i * 13) % 201, (i * 5) % 201, i % 10 + 1, i % 2 == 0, onBlock,
                             owner, "Dark Angel", static_cast<qm::ThingType>(i % 4));
    }
    level.settings.LevelName = "Benchmark Keep";
    level.settings.PlayerCount = 4;
    level.hearts.HeartCentre = {qm::CellPosition{20, 20}, qm::CellPosition{180, 20},
                                qm::CellPosition{20, 180}, qm::CellPosition{180, 180}};
    return level;
}

struct Bench {
    QTemporaryDir folder;
    qm::RecordingPlatform platform{folder.path()};
    qm::LevelDocument document;
    std::unique_ptr<qm::Autosave> autosave;
    Bench() {
        document.ReplaceLevel(FullLevel());
        autosave = std::make_unique<qm::Autosave>(document, platform);
        autosave->mapName = [] { return QStringLiteral("Benchmark Keep"); };
    }
};

// What painting waits for.
void AutosaveOnTheWindowThread(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        b.autosave->WriteInBackground();
        state.PauseTiming();
        b.autosave->WaitForWrites();
        QCoreApplication::processEvents(); // the notices of the writes done
        state.ResumeTiming();
    }
}
BENCHMARK(AutosaveOnTheWindowThread)->Arg(200)->Unit(benchmark::kMillisecond);

// The whole write, as the autosave's thread does it.
void AutosaveWholeWrite(benchmark::State& state) {
    Bench b;
    QString error;
    for (auto _ : state)
        if (!b.autosave->Write(error))
            state.SkipWithError(error.toStdString().c_str());
}
BENCHMARK(AutosaveWholeWrite)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
