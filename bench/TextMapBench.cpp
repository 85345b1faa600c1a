// The text map on the largest level: size 200 and a full thing list of 2,000 things.
#include "model/Owners.h"
#include "textmap/TextMap.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the level once per call: a size-200 grid with every seventh cell set, alternating "1a"
// and "Hd" by the index's parity, and the thing list filled to its capacity.
qm::Level LargestLevel() {
    qm::Level level;
    level.grid.MakeGrid(200);
    for (int i = 0; i < level.grid.GridCount(); i += 7)
        level.grid.SetCode(i, i % 2 ? "1a" : "Hd");
    // The coordinates are i % 201 and (i * 7) % 201, so thing 30 gets 30 and 9. The owner cycles
    // through the first six entries of Owners, the type through four values, and every third thing
    // gets true for the fourth argument.
    for (int i = 0; i < qm::ThingList::Capacity; ++i) {
        int onBlock = qm::True16;
        const qm::PlayerId owner = qm::Owners[i % 6].id;
        level.things.AddHero(level.grid, i % 201, (i * 7) % 201, i % 10 + 1, i % 3 == 0, onBlock, owner,
                             "Horned Reaper", static_cast<qm::ThingType>(i % 4));
    }
    level.settings.PlayerCount = 4;
    level.hearts.HeartCentre = {qm::CellPosition{10, 10}, qm::CellPosition{190, 10},
                                qm::CellPosition{10, 190}, qm::CellPosition{190, 190}};
    return level;
}

// The level is built before the timed loop, so only the writing is measured.
void WriteTextMap(benchmark::State& state) {
    const qm::Level level = LargestLevel();
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::WriteTextMapText(level));
}
BENCHMARK(WriteTextMap)->Arg(200)->Unit(benchmark::kMillisecond);

// The text is written once. Each iteration reads it back, and a failed read skips the run with the
// reader's error.
void ReadTextMap(benchmark::State& state) {
    const std::string file = qm::WriteTextMapText(LargestLevel());
    for (auto _ : state) {
        qm::TextMapReadResult read = qm::ReadTextMapText(file);
        if (!read.ok)
            state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(ReadTextMap)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
