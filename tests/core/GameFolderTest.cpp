// The game folder search of os/GameFolder.h on a fake home, fake drives and, on Windows, registry values
// written for the test.
#include "os/GameFolder.h"
#include "core/ScratchFolder.h"
#include "os/Paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace qm;
namespace fs = std::filesystem;

namespace {

// The same folder, whatever letter case or separators the search spelt it with (Windows ignores case).
::testing::AssertionResult SameFolder(const fs::path& found, const fs::path& expected) {
    // The error_code overload of fs::equivalent keeps a missing path from throwing; it then yields
    // false, so a folder that does not exist fails the assertion instead of ending the test.
    std::error_code error;
    // An empty result is rejected before equivalent is asked; equivalent compares the files
    // themselves, so a result spelt in another case or with other separators still passes.
    if (!found.empty() && fs::equivalent(found, expected, error))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "found \"" << os::PathToUtf8(found) << "\", expected \"" << os::PathToUtf8(expected) << "\"";
}

} // namespace

TEST(GameFolder, TheProgramIsRecognisedInAnyCaseAndOnlyAsAFile) {
    test::ScratchFolder scratch;
    scratch.write("upper/DKII.EXE", "MZ");
    scratch.write("lower/dkii.exe", "MZ");
    scratch.write("Zo\u00eb \u5730\u56f3/DkII.exe", "MZ");
    // A folder named like the program, holding a file, must not count as the program.
    scratch.write("folder/DkII.exe/inner", "a folder named like the program is no program");
    scratch.write("other/readme.txt", "");
    for (const char* folder : {"upper", "lower", "Zo\u00eb \u5730\u56f3"})
        EXPECT_TRUE(os::HoldsGame(scratch.file(folder))) << folder;
    for (const char* folder : {"folder", "other", "missing"})
        EXPECT_FALSE(os::HoldsGame(scratch.file(folder))) << folder;
    // An empty path is never a game folder.
    EXPECT_FALSE(os::HoldsGame(fs::path()));
}

TEST(GameFolder, UsualPlacesOfWineSteamAndWindowsDrivesAreSearchedWithoutRegardToCase) {
    struct Case {
        const char* where;
        bool drive;          // below a fake drive instead of the home
        std::string program; // below the home or drive
        std::string game;    // the folder expected
    };
    const std::vector<Case> cases{
        {"default prefix, below a publisher", false,
         ".wine/drive_c/Program Files/Bullfrog/Dungeon Keeper II/DKII.EXE",
         ".wine/drive_c/Program Files/Bullfrog/Dungeon Keeper II"},
        {"named prefix, 32-bit programs", false,
         ".local/share/wineprefixes/dk2/drive_c/Program Files (x86)/DK2/DkII.exe",
         ".local/share/wineprefixes/dk2/drive_c/Program Files (x86)/DK2"},
        {"launcher prefix, other case", false, "Games/dungeon-keeper/DRIVE_C/gog games/DK2/DkII.exe",
         "Games/dungeon-keeper/DRIVE_C/gog games/DK2"},
        {"Steam elsewhere, other case", false, ".local/share/Steam/SteamApps/Common/DK2/DkII.exe",
         ".local/share/Steam/SteamApps/Common/DK2"},
        {"a Proton prefix", false,
         ".steam/steam/steamapps/compatdata/4711/pfx/drive_c/Program Files/DK2/DkII.exe",
         ".steam/steam/steamapps/compatdata/4711/pfx/drive_c/Program Files/DK2"},
        {"a drive's GOG Games", true, "GOG Games/Dungeon Keeper 2/dkii.exe", "GOG Games/Dungeon Keeper 2"},
        {"a drive's Program Files, non-ASCII", true, "Program Files/\u5730\u56f3 Keeper/DkII.exe",
         "Program Files/\u5730\u56f3 Keeper"},
        {"Steam on a drive", true, "Program Files (x86)/Steam/steamapps/common/Dungeon Keeper 2/DKII.exe",
         "Program Files (x86)/Steam/steamapps/common/Dungeon Keeper 2"},
    };
    // Each case gets its own fresh home and drive, so one case's program cannot be found in
    // another's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        test::ScratchFolder home, drive;
        (c.drive ? drive : home).write(c.program, "MZ");
        // Decoy folders of another program sit in the usual places, so the search must pick the
        // folder that holds the program and not merely the first folder it meets.
        home.write(".wine/drive_c/Program Files/Other/readme.txt", "another program");
        drive.write("Program Files/Other/readme.txt", "another program");
        // The first list holds homes, the second drives, the third registry entries, left empty
        // here.
        const fs::path found = os::SearchGame({{home.path()}, {drive.path()}, {}});
        EXPECT_TRUE(SameFolder(found, (c.drive ? drive : home).file(c.game)));
    }

    // A library Steam keeps on another drive, listed in its library file with the file's doubled
    // backslashes on Windows.
    test::ScratchFolder home, drive;
    drive.write("SteamLibrary/steamapps/common/Dungeon Keeper 2/DKII.exe", "MZ");
    std::string library = os::PathToUtf8(drive.file("SteamLibrary"));
    // Each backslash gets a second one, and the search resumes two places later, past the pair;
    // for example "D:\S" becomes "D:\\S". A Linux path has no backslashes, so the loop leaves it
    // unchanged.
    for (size_t at = library.find('\\'); at != std::string::npos; at = library.find('\\', at + 2))
        library.insert(at, 1, '\\');
    home.write(".steam/steam/steamapps/libraryfolders.vdf",
               "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + library + "\"\n\t}\n}\n");
    // Only the home is given, so the drive's folder can be reached only through the library file.
    EXPECT_TRUE(SameFolder(os::SearchGame({{home.path()}, {}, {}}),
                           drive.file("SteamLibrary/steamapps/common/Dungeon Keeper 2")));

    // Too deep, a folder named like the program, or nothing at all: not found.
    test::ScratchFolder none;
    // The program three folders below Program Files is deeper than the search looks.
    none.write(".wine/drive_c/Program Files/A/B/C/DkII.exe", "MZ");
    none.write(".wine/drive_c/GOG Games/Odd/DkII.exe/inner", "a folder");
    none.write("Program Files/A/B/C/DkII.exe", "MZ");
    // The same folder serves as home and drive, so neither kind of search finds anything.
    EXPECT_EQ(os::SearchGame({{none.path()}, {none.path()}, {}}), fs::path());
    // With no places at all, the result is the empty path.
    EXPECT_EQ(os::SearchGame({}), fs::path());
}

#ifdef _WIN32
namespace {

// A key of the current user's registry for one test, removed with everything below it at the end.
class TestKey {
  public:
    // Deleting the key first also clears what an aborted earlier run left behind, so each test
    // starts from no values.
    TestKey() { RegDeleteTreeW(HKEY_CURRENT_USER, Path); }
    ~TestKey() { RegDeleteTreeW(HKEY_CURRENT_USER, Path); }
    void set(const std::string& subkey, const std::string& value, const fs::path& folder) const {
        const std::wstring key = std::wstring(Path) + L"\\" + os::PathFromUtf8(subkey).native();
        const std::wstring name = os::PathFromUtf8(value).native();
        const std::wstring& text = folder.native();
        // REG_SZ data is measured in bytes and includes the terminating null: a 10-character
        // folder gives 22 bytes.
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), REG_SZ, text.c_str(),
                                  static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    // The entries below name this same key, relative to the current user's root.
    static constexpr const wchar_t* Path = L"Software\\Quarrymark tests";
};

} // namespace
#endif

TEST(GameFolder, RegistryValuesNameTheGameOrSteamFolder) {
#ifndef _WIN32
    GTEST_SKIP() << "the registry is Windows' own";
#else
    using R = os::RegistryFolder;
    test::ScratchFolder gog, steam;
    gog.write("GOG Games/D\u00fcngeon Keeper 2 \u5730\u56f3/DkII.exe", "MZ");
    steam.write("Steam/steamapps/common/Dungeon Keeper 2/DKII.exe", "MZ");
    TestKey key;
    key.set("GOG.com\\Games\\1207658934", "path", gog.file("GOG Games/D\u00fcngeon Keeper 2 \u5730\u56f3"));
    // Steam writes its path with forward slashes in lower case.
    std::string steamPath = os::PathToUtf8(steam.file("Steam"));
    // Backslashes become forward slashes, so the search must accept Steam's spelling of the path.
    for (char& c : steamPath)
        c = c == '\\' ? '/' : c;
    key.set("Valve\\Steam", "SteamPath", os::PathFromUtf8(steamPath));

    const R gogEntry{R::Root::CurrentUser, "Software\\Quarrymark tests\\GOG.com\\Games\\1207658934", "path",
                     R::Holds::Game};
    const R steamEntry{R::Root::CurrentUser, "Software\\Quarrymark tests\\Valve\\Steam", "SteamPath",
                       R::Holds::Steam};
    // This key is never written, so reading it finds nothing.
    const R missing{R::Root::CurrentUser, "Software\\Quarrymark tests\\None", "path", R::Holds::Game};
    EXPECT_TRUE(SameFolder(os::ReadRegistryFolder(gogEntry),
                           gog.file("GOG Games/D\u00fcngeon Keeper 2 \u5730\u56f3")));
    EXPECT_EQ(os::ReadRegistryFolder(missing), fs::path());

    // The missing entry is passed over, and the game entry, listed before Steam's, names the
    // folder.
    EXPECT_TRUE(SameFolder(os::SearchGame({{}, {}, {missing, gogEntry, steamEntry}}),
                           gog.file("GOG Games/D\u00fcngeon Keeper 2 \u5730\u56f3")));
    // A Steam entry names Steam's own folder; the game is then found below its steamapps/common.
    EXPECT_TRUE(SameFolder(os::SearchGame({{}, {}, {missing, steamEntry}}),
                           steam.file("Steam/steamapps/common/Dungeon Keeper 2")));
    EXPECT_EQ(os::SearchGame({{}, {}, {missing}}), fs::path());

    // A real user's places: the system drive among every drive.
    const os::GamePlaces usual = os::UsualGamePlaces();
    EXPECT_NE(std::find(usual.drives.begin(), usual.drives.end(), fs::path(L"C:\\")), usual.drives.end());
#endif
}

// The registry values come from data/game-folders.txt, built in whole; a line the reader cannot take names
// its line and gives no values at all.
TEST(GameFolder, TheRegistryValuesAreTheDataFilesLines) {
    // The file is read in binary, so its line ends reach the reader exactly as they are written.
    std::ifstream in(QM_SOURCE_DATA_DIR "/game-folders.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const std::vector<os::RegistryFolder> read = os::ReadRegistryFolders(text, error);
    EXPECT_EQ(error, "");
    ASSERT_FALSE(read.empty());
    // The built-in list must match the file entry for entry and in the same order.
    ASSERT_EQ(os::GameRegistryFolders().size(), read.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(os::GameRegistryFolders()[i].key, read[i].key);
        EXPECT_EQ(os::GameRegistryFolders()[i].value, read[i].value);
    }
    // The first and last lines pin down the file's ends: a local-machine key first, a Steam entry
    // last.
    EXPECT_EQ(read.front().root, os::RegistryFolder::Root::LocalMachine);
    EXPECT_EQ(read.back().holds, os::RegistryFolder::Holds::Steam);

    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"HKLM | Software\\A | path | game | known\n", "line 1: a value's line has six fields"},
        {"# a comment\nHKCR | Software\\A | path | game | known | x\n", "line 2: the root is HKLM or HKCU"},
        {"HKCU | Software\\A | path | folder | known | x\n", "line 1: what the value names is game or steam"},
        {"HKCU | | path | game | known | x\n", "line 1: the key and the value are not empty"},
        {"HKCU | Software\\A | path | game | maybe | x\n", "line 1: the status is known or unverified"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        std::string why;
        // A single bad line makes the whole read give no values.
        EXPECT_TRUE(os::ReadRegistryFolders(c.text, why).empty());
        // rfind at position 0 checks that the reason starts with the expected text, line number
        // included.
        EXPECT_EQ(why.rfind(c.error, 0), 0u) << why;
    }
}
