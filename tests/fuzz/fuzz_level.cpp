// Opening a game level from any bytes: six u32 lengths, then the six files (level, map, players, things,
// triggers, variables) one after the other, the last taking what is left. Opening must never read outside
// the bytes, and a level it opens must be one the text map can carry and give back unchanged.
#include "compiler/CompiledFiles.h"
#include "compiler/CompilerData.h"
#include "compiler/GameIds.h"
#include "compiler/LevelImport.h"
#include "textmap/TextMap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

const qm::compiler::CompilerData& Data() {
    static const qm::compiler::CompilerData data = [] {
        qm::compiler::CompilerDataResult loaded =
            qm::compiler::LoadCompilerData(QM_SOURCE_DATA_DIR "/compiler");
        if (!loaded.ok) {
            std::fprintf(stderr, "the compiler's data cannot be read: %s\n", loaded.error.c_str());
            std::abort();
        }
        return loaded.data;
    }();
    return data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    qm::compiler::LevelFileBytes files;
    constexpr size_t lengths = 6 * 4;
    if (bytes.size() < lengths)
        return 0;
    size_t at = lengths;
    for (size_t i = 0; i < files.size(); ++i) {
        std::uint32_t length = 0;
        for (int b = 3; b >= 0; --b)
            length = length << 8 | data[i * 4 + static_cast<size_t>(b)];
        const size_t take =
            i + 1 == files.size() ? bytes.size() - at : std::min<size_t>(length, bytes.size() - at);
        files[i] = bytes.substr(at, take);
        at += take;
    }
    qm::compiler::IdResolver ids(nullptr);
    const qm::compiler::ImportResult opened =
        qm::compiler::ImportLevel(files, qm::CompiledFileNames("Send"), Data(), ids);
    if (!opened.ok)
        return 0;
    qm::TextMapReadResult again = qm::ReadTextMapText(qm::WriteTextMapText(opened.level));
    if (!again.ok) {
        std::fprintf(stderr, "an opened level's text map cannot be read: %s\n", again.error.c_str());
        std::abort();
    }
    // The text map names every level alike; the editor names it after its file.
    again.level.settings.LevelName = opened.level.settings.LevelName;
    if (!(again.level == opened.level)) {
        std::fprintf(stderr, "an opened level's text map gives another level\n");
        std::abort();
    }
    return 0;
}
