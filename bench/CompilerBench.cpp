// The map compiler on the largest level: size 200 with a full thing list of 2,000 things and a large story
// and script, from the text map on disk to the six files written (target: under 20 ms).
#include "compiler/CompiledFiles.h"
#include "compiler/Compiler.h"
#include "compiler/CompilerData.h"
#include "compiler/GameFile.h"
#include "compiler/GameIds.h"
#include "compiler/LevelImport.h"
#include "model/Footprint.h"
#include "model/Owners.h"
#include "model/Script.h"
#include "model/StoryObjects.h"
#include "textmap/TextMap.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

// Builds the level in memory with no document or history: every cell is drawn from a fixed-seed
// generator, then hearts, portals, the full thing list, the story and the script are added, so
// each run compiles the same map.
qm::Level LargestPlayableLevel() {
    qm::Level level;
    level.grid.MakeGrid(200);
    level.settings.PlayerCount = 4;
    std::mt19937 random(7);
    // "Oc" is listed three times among fourteen codes, so about three cells in fourteen get it;
    // each pick is random() modulo 14.
    const char* ground[] = {"Oc", "Oc", "Oc", "Ou", "Oo", "Oj", "Ow",
                            "Ol", "Oa", "1F", "2R", "3T", "4Z", "NN"};
    for (int i = 0; i < level.grid.GridCount(); ++i)
        level.grid.SetCode(i, ground[random() % std::size(ground)]);
    // The eastern corners sit at x 186, so a portal 20 cells east would be at x 206, past the edge
    // of a size-200 map.
    const int corners[4][2] = {{10, 10}, {186, 10}, {10, 186}, {186, 186}};
    for (int n = 0; n < 4; ++n) {
        qm::ApplyFootprint(level, *qm::HeartFootprint(level.grid, n + 1, corners[n][0], corners[n][1]));
        if (const auto portal = qm::PortalFootprint(level.grid, n + 1, corners[n][0] + 20, corners[n][1]))
            qm::ApplyFootprint(level, *portal); // the eastern keepers' portals lie off the map
    }
    // Twenty neutral portals (owner 0) along row 100, six cells apart from x 40 to x 154; the
    // result is dereferenced unchecked, so each must fit on the map.
    for (int i = 0; i < 20; ++i)
        qm::ApplyFootprint(level, *qm::PortalFootprint(level.grid, 0, 40 + 6 * i, 100));

    const char* names[] = {"Horned Reaper", "Wooden Door", "Gas", "Reveal Map"};
    for (int i = 0; i < qm::ThingList::Capacity; ++i) {
        int onBlock = qm::True16;
        const auto type = static_cast<qm::ThingType>(i % 4);
        // Magic items get a default-built owner; every other type takes the next of the first six
        // owners in turn.
        const qm::ThingOwner owner = type == qm::MagicItem ? qm::ThingOwner() : qm::Owners[i % 6].id;
        // Positions i % 201 and (i * 7) % 201 stay within columns and rows 0 to 200.
        level.things.AddHero(level.grid, i % 201, (i * 7) % 201, i % 10 + 1, i % 3 == 0, onBlock, owner,
                             names[type], type);
    }
    // A story as large as a designer's: 100 action points, every party slot full, and a script of 1,000
    // nodes: 200 timed conditions each sending a party and flashing a point, and 100 creatures' deaths.
    for (int id = 1; id <= 100; ++id)
        level.story.put(qm::ActionPoint{id, "Point " + std::to_string(id), {id, 50}, {id + 2, 52}});
    for (int id = 1; id <= qm::MaxHeroParties; ++id) {
        qm::HeroParty party{id, "Party " + std::to_string(id), id, {}};
        for (int m = 0; m < qm::MaxPartyMembers; ++m) {
            qm::PartyMember member;
            member.creature = "Knight";
            party.members.push_back(member);
        }
        level.story.put(party);
    }
    qm::ScriptChain levelChain{qm::ScriptStart::Level, 0, {}};
    int lastId = 0;
    // Every node gets the next id from 1 upward, one counter shared by all chains, so no two nodes
    // in the script share an id.
    const auto numbered = [&](const char* type) {
        return qm::MakeScriptNode(*qm::FindScriptNodeType(type), ++lastId);
    };
    for (int i = 0; i < 200; ++i) {
        qm::ScriptNode timer = numbered("level time");
        // The timers fire at 60, 120, and so on up to 12,000 for the 200th.
        timer.arguments[1].number = 60 * (i + 1);
        qm::ScriptNode send = numbered("create hero party");
        // The defaults are replaced by two numbers: the party (cycling through every party id) and
        // the action point (1 to 100).
        send.arguments = {{i % qm::MaxHeroParties + 1, {}}, {i % 100 + 1, {}}};
        qm::ScriptNode flash = numbered("flash action point");
        flash.arguments[0].number = i % 100 + 1;
        timer.children = {send, flash};
        levelChain.nodes.push_back(timer);
    }
    level.script.chains.push_back(levelChain);
    for (int n = 1; n <= 100; ++n) {
        qm::ScriptNode killed = numbered("creature killed");
        killed.children = {numbered("win")};
        // Thing chains start at list indices 1, 5, 9, up to 397: one in every four things, 100
        // chains in all.
        level.script.chains.push_back(
            {qm::ScriptStart::Thing, static_cast<int>(level.things.IdAt(4 * n - 3)), {killed}});
    }
    return level;
}

// The text map is written once before the loop; each iteration compiles it from disk to the output
// files.
void CompileLargestLevel(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "quarrymark-compiler-bench";
    fs::create_directories(folder);
    // The temporary stream is flushed and closed at the end of this statement, before Compile
    // reads the file.
    std::ofstream(folder / "Send.map", std::ios::binary) << qm::WriteTextMapText(LargestPlayableLevel());
    qm::compiler::CompileOptions options;
    options.input = folder / "Send.map";
    options.outputFolder = folder;
    options.name = "Largest";
    options.dataFolder = QM_COMPILER_DATA_DIR;
    for (auto _ : state) {
        const qm::compiler::CompileResult result = qm::compiler::Compile(options);
        // SkipWithError does not end the loop itself, so break stops it after the first failure.
        if (!result.ok()) {
            state.SkipWithError(result.error.c_str());
            break;
        }
    }
    // Reached after a failure as well, so the folder is removed either way.
    fs::remove_all(folder);
}
BENCHMARK(CompileLargestLevel)->Unit(benchmark::kMillisecond);

// The largest level compiled as "Send" into `folder`; false when it does not compile.
bool CompileLargestInto(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "Send.map", std::ios::binary) << qm::WriteTextMapText(LargestPlayableLevel());
    qm::compiler::CompileOptions options;
    options.input = folder / "Send.map";
    options.outputFolder = folder;
    options.dataFolder = QM_COMPILER_DATA_DIR;
    return qm::compiler::Compile(options).ok();
}

void ReadCompiledThings(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "quarrymark-reader-bench";
    // Compiling happens before timing starts; only parsing of the things file is measured.
    if (!CompileLargestInto(folder)) {
        state.SkipWithError("the level does not compile");
        return;
    }
    std::ifstream in(folder / "SendThings.Kld", std::ios::binary);
    // The file is read into memory once, so the loop times parsing alone, not disk reads.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::compiler::ReadGameFile(bytes));
    fs::remove_all(folder);
}
BENCHMARK(ReadCompiledThings)->Unit(benchmark::kMillisecond);

// Opening the largest level's six files without the window: every file read and mapped back to the
// editor's level (target: under 20 ms).
void OpenLargestLevel(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "quarrymark-import-bench";
    // The compiler data is loaded once, outside the timed loop.
    const qm::compiler::CompilerDataResult data = qm::compiler::LoadCompilerData(QM_COMPILER_DATA_DIR);
    if (!CompileLargestInto(folder) || !data.ok) {
        state.SkipWithError("the level does not compile");
        return;
    }
    const std::array<std::string, 6> names = qm::CompiledFileNames("Send");
    std::array<std::string, 6> bytes;
    qm::compiler::LevelFileBytes files;
    for (size_t i = 0; i < names.size(); ++i) {
        std::ifstream in(folder / names[i], std::ios::binary);
        bytes[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        files[i] = bytes[i];
    }
    for (auto _ : state) {
        // A fresh resolver each iteration, so nothing learned in one open carries into the next.
        qm::compiler::IdResolver ids(nullptr);
        const qm::compiler::ImportResult opened = qm::compiler::ImportLevel(files, names, data.data, ids);
        // An open counts as whole only with all 2,000 things and 101 chains: the level chain plus
        // the 100 thing chains.
        if (!opened.ok || opened.level.things.ThingCount() != qm::ThingList::Capacity ||
            opened.level.script.chains.size() != 101) {
            state.SkipWithError("the level does not open whole");
            break;
        }
        benchmark::DoNotOptimize(opened);
    }
    fs::remove_all(folder);
}
BENCHMARK(OpenLargestLevel)->Unit(benchmark::kMillisecond);

} // namespace
