// The six outputs are replaced all together or not at all, also where Windows refuses to replace a file:
// a read-only output, or one another program holds open. Such a file stays as it was, named in the
// reason; as for any blocked run, no temporary file stays and no other earlier output is left to be taken
// for this run's level.
#include "compiler/CompiledFiles.h"
#include "compiler/Compiler.h"
#include "compiler/Text.h"
#include "core/ScratchFolder.h"
#include "os/FileReplace.h"
#include "os/Paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace qm;
using namespace qm::compiler;
namespace fs = std::filesystem;

namespace {

const fs::path Golden = fs::path(QM_FIXTURE_DIR) / "golden";

class OutputReplaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch.write("Send.map", ReadFileBytes(Golden / "Golden.map").value_or(""));
        options.input = scratch.file("Send.map");
        options.outputFolder = scratch.path();
        options.name = "Golden";
        options.title = "Golden Keep";
        options.dataFolder = fs::path(QM_SOURCE_DATA_DIR) / "compiler";
        options.timestamp = 1700000000;
    }
    // Every entry of the folder, by name.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scratch.path()))
            names.push_back(os::PathToUtf8(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string bytes(const std::string& name) const {
        return ReadFileBytes(scratch.file(name)).value_or("-");
    }

    test::ScratchFolder scratch;
    CompileOptions options;
};

void MakeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

} // namespace

TEST_F(OutputReplaceTest, AnOutputThatCannotBeReplacedStaysAsItWasAndNothingHalfWrittenIsLeft) {
    struct Case {
        const char* what;
        const char* reason; // in the error, after the file's name
        // Makes SendMap.Kld impossible to replace; returns what undoes it.
        std::function<std::function<void()>(const fs::path&)> block;
    };
    std::vector<Case> cases;
#ifdef _WIN32
    cases.push_back({"read-only", "is in the way: it is read-only", [](const fs::path& path) {
                         MakeReadOnly(path);
                         return std::function<void()>([path] {
                             fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
                         });
                     }});
    cases.push_back({"open in another program without delete sharing",
                     "is in the way: it is open in another program", [](const fs::path& path) {
                         const HANDLE held =
                             CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                         EXPECT_NE(held, INVALID_HANDLE_VALUE);
                         return std::function<void()>([held] { CloseHandle(held); });
                     }});
#else
    GTEST_SKIP() << "only Windows keeps read-only and open files from being replaced";
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Compile(options).ok());
        scratch.write("SendMap.Kld", "an earlier level's map");
        const std::function<void()> undo = c.block(scratch.file("SendMap.Kld"));

        const CompileResult result = Compile(options);
        EXPECT_EQ(result.status, CompileStatus::Unwritable);
        EXPECT_NE(result.error.find("SendMap.Kld " + std::string(c.reason)), std::string::npos)
            << result.error;
        EXPECT_EQ(bytes("SendMap.Kld"), "an earlier level's map");
        EXPECT_EQ(entries(), (std::vector<std::string>{"Send.map", "SendMap.Kld"}))
            << "no temporary file, and no other earlier output";

        undo();
        const CompileResult again = Compile(options);
        EXPECT_TRUE(again.ok()) << again.error;
        EXPECT_EQ(bytes("SendMap.Kld"), ReadFileBytes(Golden / "SendMap.Kld").value_or(""));
    }
}

// Linux replaces a read-only file in a folder the user may write, as its own tools do (mv, an editor's
// save); only Windows refuses.
TEST_F(OutputReplaceTest, OnLinuxAReadOnlyOutputIsReplacedAsTheSystemDoes) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows refuses to replace a read-only file";
#else
    ASSERT_TRUE(Compile(options).ok());
    scratch.write("SendMap.Kld", "an earlier level's map");
    MakeReadOnly(scratch.file("SendMap.Kld"));
    const CompileResult result = Compile(options);
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(bytes("SendMap.Kld"), ReadFileBytes(Golden / "SendMap.Kld").value_or(""));
#endif
}

TEST(MoveReplacing, ReplacesAFileInOneStepAndSaysWhyItCannot) {
    test::ScratchFolder scratch;
    const fs::path from = scratch.write("new \u5730\u56f3.txt", "new");
    const fs::path to = scratch.write("old \u5730\u56f3.txt", "old");
    EXPECT_FALSE(os::MoveReplacing(from, to));
    EXPECT_EQ(ReadFileBytes(to), "new");
    EXPECT_FALSE(fs::exists(from));

    const std::error_code missing = os::MoveReplacing(scratch.file("none.txt"), to);
    EXPECT_TRUE(missing);
    EXPECT_EQ(ReadFileBytes(to), "new");
}
