// The compiler gives the same bytes wherever it runs: the golden level compiles to its golden files from
// a map with either line end, in a folder whose name is outside any 8-bit code page, and found in another
// letter case. On Windows (under Wine) the same test proves the Windows compiler writes what Linux's does.
#include "compiler/CompiledFiles.h"
#include "compiler/Compiler.h"
#include "compiler/Text.h"
#include "core/ScratchFolder.h"
#include "os/Paths.h"
#include "textmap/TextMap.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qm;
using namespace qm::compiler;

namespace {

const std::filesystem::path Golden = std::filesystem::path(QM_FIXTURE_DIR) / "golden";
const std::filesystem::path Data = std::filesystem::path(QM_SOURCE_DATA_DIR) / "compiler";

std::string Bytes(const std::filesystem::path& path) {
    return ReadFileBytes(path).value_or("(cannot be read: " + os::PathToUtf8(path) + ")");
}

std::string WithLineFeedsOnly(std::string text) {
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

} // namespace

TEST(CompiledBytes, TheGoldenLevelGivesItsGoldenFilesFromEveryFolderAndLineEnd) {
    const std::string map = Bytes(Golden / "Golden.map");
    ASSERT_NE(map.find("\r\n"), std::string::npos) << "the golden map is written with CR LF";
    struct Case {
        const char* what;
        std::string folder;  // below the scratch folder, UTF-8
        std::string written; // the map's file name on disk
        std::string given;   // the name the compiler is given
        std::function<std::string(const std::string&)> bytes;
    };
    const auto same = [](const std::string& text) { return text; };
    const std::vector<Case> cases{
        {"as the editor writes it, CR LF", "plain", "Send.map", "Send.map", same},
        {"edited with line feeds only", "lf", "Send.map", "Send.map", WithLineFeedsOnly},
        {"in a folder outside every 8-bit code page", "Zo\u00eb's maps/\u5730\u56f3 \u2014 levels",
         "Send.map", "Send.map", same},
        {"a file name outside the code page", "named", "Ch\u00e2teau \u5730\u56f3.map",
         "Ch\u00e2teau \u5730\u56f3.map", same},
        {"found in another letter case", "case", "SEND.MAP", "send.map", same},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder scratch;
        scratch.write(c.folder + "/" + c.written, c.bytes(map));
        CompileOptions options;
        options.input = scratch.file(c.folder + "/" + c.given);
        options.outputFolder = scratch.file(c.folder);
        options.name = "Golden";
        options.title = "Golden Keep";
        options.dataFolder = Data;
        options.timestamp = 1700000000;
        // Twice: the second run replaces the first one's files in place.
        for (int run = 0; run < 2; ++run) {
            const CompileResult result = Compile(options);
            ASSERT_TRUE(result.ok()) << result.error;
        }
        for (const std::string& name : CompiledFileNames("Send"))
            EXPECT_EQ(Bytes(options.outputFolder / name), Bytes(Golden / name)) << name;
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(options.outputFolder))
            ++entries;
        EXPECT_EQ(entries, 7u) << "the map and the six files, nothing half-written beside them";
    }
}

// The text map is bytes: CR LF line ends and the 8-bit code page's characters (here Latin-1's) are read and
// written back unchanged, from and to a file in a folder with a name outside that code page.
TEST(CompiledBytes, ATextMapWithEightBitTextReadsAndWritesTheSameBytes) {
    std::string map = Bytes(std::filesystem::path(QM_SOURCE_DATA_DIR) / "examples" / "Invasion.map");
    const std::string description = "Description = Hold your heart against a party of heroes.";
    const size_t at = map.find(description);
    ASSERT_NE(at, std::string::npos);
    map.replace(at, description.size(), "Description = Ch\xe2teau d'\xc9t\xe9, \xa9 1999 \xbd");
    test::ScratchFolder scratch;
    const std::filesystem::path file = scratch.write("\u00c9t\u00e9 \u5730\u56f3/Ch\u00e2teau.map", map);

    const TextMapReadResult read = ReadTextMapText(Bytes(file));
    ASSERT_TRUE(read.ok) << read.error;
    const std::string written = WriteTextMapText(read.level);
    EXPECT_EQ(written, map);
    size_t lineFeeds = 0, lineEnds = 0;
    for (size_t i = 0; i < written.size(); ++i)
        if (written[i] == '\n') {
            ++lineFeeds;
            lineEnds += i > 0 && written[i - 1] == '\r';
        }
    EXPECT_GT(lineFeeds, 100u);
    EXPECT_EQ(lineEnds, lineFeeds) << "every line ends with CR LF";
}
