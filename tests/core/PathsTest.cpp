// File names in UTF-8 on every system: a name made from the core's strings, written, listed back and
// printed stays the same name, whatever its characters; separators and drive letters as the system has
// them; the game's names found in any letter case.
#include "os/Paths.h"
#include "compiler/Text.h"
#include "core/ScratchFolder.h"

#include <gtest/gtest.h>

using namespace qm;
namespace fs = std::filesystem;

TEST(Utf8Paths, NamesOutsideEveryCodePageAreWrittenListedAndPrintedUnchanged) {
    const std::vector<std::string> names{
        "plain.map",
        "Zo\u00eb's \u00e9t\u00e9.map",         // Latin-1's own letters
        "\u5730\u56f3 \u2014 \u0434\u0430.map", // no 8-bit code page holds these
        "emoji \U0001F409.map",                 // beyond UTF-16's first plane: a surrogate pair there
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        test::ScratchFolder scratch;
        const fs::path folder = scratch.file("\u00c9t\u00e9 \u5730\u56f3");
        fs::create_directories(folder);
        const fs::path file = folder / os::PathFromUtf8(name);
        EXPECT_EQ(file, scratch.file("\u00c9t\u00e9 \u5730\u56f3/" + name))
            << "the standard's char8_t conversion";
        { std::ofstream(file, std::ios::binary) << "bytes"; }
        EXPECT_EQ(compiler::ReadFileBytes(file), "bytes");
        std::vector<std::string> listed;
        for (const auto& entry : fs::directory_iterator(folder))
            listed.push_back(os::PathToUtf8(entry.path().filename()));
        EXPECT_EQ(listed, std::vector<std::string>{name});
        EXPECT_EQ(os::PathToUtf8(os::PathFromUtf8(os::PathToUtf8(file))), os::PathToUtf8(file));
        EXPECT_EQ(os::PathToUtf8(file.parent_path().filename()), "\u00c9t\u00e9 \u5730\u56f3");
    }
    EXPECT_EQ(os::PathFromUtf8(""), fs::path());
    EXPECT_EQ(os::PathToUtf8(fs::path()), "");
}

TEST(Utf8Paths, SeparatorsAndDriveLettersAreTheSystemsOwn) {
    const fs::path mixed = os::PathFromUtf8("maps/sub\\Send.map");
#ifdef _WIN32
    // Either separator parts a Windows path; a drive letter makes it absolute.
    EXPECT_EQ(os::PathToUtf8(mixed.filename()), "Send.map");
    EXPECT_EQ(os::PathToUtf8(fs::path(mixed).make_preferred()), "maps\\sub\\Send.map");
    const fs::path drive = os::PathFromUtf8("C:\\Games\\Dungeon Keeper 2\\DkII.exe");
    EXPECT_TRUE(drive.is_absolute());
    EXPECT_EQ(os::PathToUtf8(drive.root_name()), "C:");
    EXPECT_EQ(os::PathToUtf8(drive.parent_path().filename()), "Dungeon Keeper 2");
    EXPECT_FALSE(os::PathFromUtf8("C:Send.map").is_absolute()) << "relative to the drive's current folder";
#else
    // A backslash is an ordinary character of a Linux name.
    EXPECT_EQ(os::PathToUtf8(mixed.filename()), "sub\\Send.map");
    EXPECT_FALSE(os::PathFromUtf8("C:\\Games").is_absolute());
#endif
}

TEST(Utf8Paths, TheGamesNamesAreFoundInAnyLetterCaseAlongEitherSeparator) {
    test::ScratchFolder scratch;
    scratch.write("\u5730\u56f3/Data/Editor/Maps/SendMap.Kld", "map");
    const fs::path base = scratch.file("\u5730\u56f3");
    struct Case {
        const char* relative;
        const char* found; // below `base`; empty: not found
    };
    const std::vector<Case> cases{
        {"data/editor/maps/sendmap.kld", "Data/Editor/Maps/SendMap.Kld"},
        {"DATA\\EDITOR\\MAPS\\SENDMAP.KLD", "Data/Editor/Maps/SendMap.Kld"},
        {"Data//Editor/", "Data/Editor"},
        {"data/editor/maps/sendthings.kld", ""},
        {"data/missing/maps", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        const fs::path found = os::ResolveIgnoringCase(base, c.relative);
        if (!*c.found) {
            EXPECT_EQ(found, fs::path());
            continue;
        }
        std::error_code error;
        EXPECT_TRUE(fs::equivalent(found, base / os::PathFromUtf8(c.found), error)) << os::PathToUtf8(found);
        // On Linux the name comes back spelt as on disk; Windows finds it as asked.
        if (!fs::exists(base / os::PathFromUtf8(c.relative), error)) {
            EXPECT_EQ(os::PathToUtf8(found.filename()), os::PathToUtf8(os::PathFromUtf8(c.found).filename()));
        }
    }
    std::error_code error;
    EXPECT_TRUE(
        fs::equivalent(os::FindIgnoringCase(base / "Data", "EDITOR"), base / "Data" / "Editor", error));
    EXPECT_EQ(os::FindIgnoringCase(base / "Data", "none"), fs::path());
}
