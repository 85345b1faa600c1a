// All playability checks on the largest level: size 200 (40,401 cells) with a full list of 2,000 things.
// The live problems list reruns them after every edit step, so the whole run must stay well inside a frame.
#include "model/Footprint.h"
#include "model/Owners.h"
#include "model/PlayabilityCheck.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

// The shipped catalogue, found from this file's place in the source tree.
qm::Catalogue ShippedCatalogue(bool& found) {
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "lookup.dat";
    std::ifstream in(file);
    found = in.good();
    qm::Catalogue catalogue;
    catalogue.LoadColorRefs(in);
    return catalogue;
}

void Paint(qm::Level& level, int x0, int y0, int x1, int y1, const std::string& code) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            level.grid.SetCode(level.grid.IndexOf(x, y), code);
}

// Four keepers in the corners, each with a claimed room, a corridor and a portal; water, lava, rock and
// gold scattered over the earth; 2,000 things of all kinds spread over the map, many on floor, some not.
// `open` makes every earth cell floor, so that the walking search spans the whole map.
qm::Level LargestLevel(bool open) {
    qm::Level level;
    level.grid.MakeGrid(200);
    level.settings.LevelName = "Bench";
    level.settings.PlayerCount = 4;
    const int count = level.grid.GridCount();
    const char* scatter[] = {"Ow", "Ol", "Oa", "Oo", "Oj", "Ox"};
    for (int i = 0; i < count; i += 13)
        level.grid.SetCode(i, scatter[(i / 13) % 6]);
    if (open)
        for (int i = 0; i < count; ++i)
            if (level.grid.cell(i).Code == "Oc")
                level.grid.SetCode(i, "NF");
    const int corners[4][2] = {{10, 10}, {170, 10}, {10, 170}, {170, 170}};
    for (int p = 0; p < 4; ++p) {
        const int x = corners[p][0], y = corners[p][1];
        const std::string owner = std::to_string(p + 1);
        Paint(level, x - 5, y - 5, x + 25, y + 25, owner + "F");
        qm::ApplyFootprint(level, *qm::HeartFootprint(level.grid, p + 1, x, y));
        Paint(level, x + 30, y + 10, x + 60, y + 12, owner + "F");
        if (const auto portal = qm::PortalFootprint(level.grid, p % 2 ? 0 : p + 1, x + 61, y + 10))
            qm::ApplyFootprint(level, *portal); // the eastern keepers' portals lie off the map
    }
    const char* names[][2] = {
        {"Imp", "Troll"}, {"Wooden Door", "Steel Door"}, {"Gas", "Sentry"}, {"Reveal Map", "Increase Level"}};
    for (int i = 0; i < qm::ThingList::Capacity; ++i) {
        int onBlock = qm::True16;
        const qm::PlayerId owner = qm::Owners[i % 6].id;
        const int type = i % 4;
        level.things.AddHero(level.grid, (i * 37) % 201, (i * 11) % 201, i % 10 + 1, false, onBlock, owner,
                             names[type][i % 2], static_cast<qm::ThingType>(type));
    }
    return level;
}

// A fresh run, as the command line does it: nothing learned beforehand.
void CheckPlayabilityOnce(benchmark::State& state) {
    bool found = false;
    const qm::Catalogue catalogue = ShippedCatalogue(found);
    if (!found)
        state.SkipWithError("data/lookup.dat not found");
    const qm::PlayabilityRules rules = qm::BuiltInPlayabilityRules();
    const qm::Level level = LargestLevel(state.range(0) != 0);
    size_t problems = 0;
    for (auto _ : state) {
        const std::vector<qm::Problem> list = qm::CheckPlayability(level, catalogue, rules);
        problems = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(CheckPlayabilityOnce)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A checker kept between runs, as a live problems list keeps it, after one edit each time.
void CheckPlayabilityAgain(benchmark::State& state) {
    bool found = false;
    const qm::Catalogue catalogue = ShippedCatalogue(found);
    if (!found)
        state.SkipWithError("data/lookup.dat not found");
    qm::PlayabilityChecker checker(catalogue, qm::BuiltInPlayabilityRules());
    qm::Level level = LargestLevel(state.range(0) != 0);
    int step = 0;
    for (auto _ : state) {
        ++step;
        level.grid.SetCode((step * 101) % level.grid.GridCount(), step % 2 ? "1F" : "Oc");
        benchmark::DoNotOptimize(checker.Run(level).data());
    }
}
BENCHMARK(CheckPlayabilityAgain)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
