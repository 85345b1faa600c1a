/*
 * Looks for the game's install folder by building a list of base folders and checking one or two
 * levels below each for DkII.exe. SearchGame tries the registry values first: it returns at once
 * on a game folder and queues any Steam folders. It then adds, from each home, the Wine prefixes'
 * program folders and Steam's libraries, and, from each drive, the program folders and Steam
 * installations. Bases keep their first-found order without duplicates and sub-folders are sorted,
 * so the same folder wins on every run. The registry list is parsed once from text built into the
 * program.
 */
#include "GameFolder.h"

#include "GameFoldersText.h"
#include "Paths.h"

#include "model/DataFields.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

#ifdef _WIN32
#include <windows.h>
#endif

namespace qm::os {

namespace fs = std::filesystem;

namespace {

// Folder names looked for at the root of a drive or of a Wine prefix's drive_c, in this order.
constexpr const char* ProgramFolders[] = {"Program Files", "Program Files (x86)", "GOG Games"};

bool IsFolder(const fs::path& path) {
    std::error_code error;
    // The error_code overload keeps a missing or unreadable path from throwing; it just counts as
    // no folder.
    return !path.empty() && fs::is_directory(path, error);
}

// `relative` below `folder`, matched without regard to case; empty when it is not a folder there.
fs::path FolderIgnoringCase(const fs::path& folder, std::string_view relative) {
    const fs::path path = ResolveIgnoringCase(folder, relative);
    return IsFolder(path) ? path : fs::path();
}

// The sub-folders of `folder`, sorted by name so the search is the same on every run.
std::vector<fs::path> SubFolders(const fs::path& folder) {
    std::vector<fs::path> folders;
    std::error_code error;
    // Iteration stops at the first error, so an unreadable folder gives the sub-folders found so
    // far, possibly none.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (IsFolder(it->path()))
            folders.push_back(it->path());
    std::sort(folders.begin(), folders.end());
    return folders;
}

void AddOnce(std::vector<fs::path>& list, const fs::path& path) {
    // The IgnoringCase helpers return empty for "not found", and those results are dropped here,
    // so callers pass lookups straight in.
    if (!path.empty() && std::find(list.begin(), list.end(), path) == list.end())
        list.push_back(path);
}

void AddProgramFolders(const fs::path& driveC, std::vector<fs::path>& bases) {
    for (const char* name : ProgramFolders)
        AddOnce(bases, FolderIgnoringCase(driveC, name));
}

// Steam libraries: the installation's own and those its libraryfolders.vdf lists ("path" "...").
void AddSteamLibraries(const fs::path& steam, std::vector<fs::path>& bases) {
    std::vector<fs::path> libraries{steam};
    // Without a readable vdf, only the installation's own library is searched.
    std::ifstream vdf(ResolveIgnoringCase(steam, "steamapps/libraryfolders.vdf"), std::ios::binary);
    if (vdf) {
        const std::string text{std::istreambuf_iterator<char>(vdf), std::istreambuf_iterator<char>()};
        // Captures the text between the quotes that follow a "path" key; built once because it is
        // static.
        static const std::regex path("\"path\"\\s*\"([^\"]*)\"", std::regex::icase);
        for (std::sregex_iterator it(text.begin(), text.end(), path), end; it != end; ++it) {
            std::string library = (*it)[1];
            // The file escapes backslashes: "D:\\SteamLibrary".
            for (size_t at = library.find("\\\\"); at != std::string::npos; at = library.find("\\\\", at + 1))
                library.erase(at, 1);
            libraries.push_back(PathFromUtf8(library));
        }
    }
    for (const fs::path& library : libraries)
        AddOnce(bases, FolderIgnoringCase(library, "steamapps/common"));
}

std::vector<fs::path> HomePlaces(const fs::path& home) {
    std::vector<fs::path> bases;
    // Wine prefixes: the default one, those of prefix managers and game launchers, Proton's.
    std::vector<fs::path> prefixes{FolderIgnoringCase(home, ".wine")};
    for (const char* holder : {".local/share/wineprefixes", "Games", ".PlayOnLinux/wineprefix"})
        if (const fs::path folder = FolderIgnoringCase(home, holder); !folder.empty())
            for (const fs::path& prefix : SubFolders(folder))
                prefixes.push_back(prefix);
    // ~/.steam/steam is usually a link to ~/.local/share/Steam: each installation is read once, under the
    // first of its paths found.
    std::vector<fs::path> steams, steamsSeen;
    for (const char* place :
         {".steam/steam", ".local/share/Steam", ".var/app/com.valvesoftware.Steam/.local/share/Steam"})
        if (const fs::path steam = FolderIgnoringCase(home, place); !steam.empty()) {
            std::error_code error;
            // canonical resolves links, so two paths to one installation compare equal. On error
            // it returns empty, so all unresolvable paths share one entry and only the first of
            // them is kept.
            const fs::path canonical = fs::canonical(steam, error);
            if (std::find(steamsSeen.begin(), steamsSeen.end(), canonical) == steamsSeen.end()) {
                steamsSeen.push_back(canonical);
                // The path as found, not its canonical form, is the one searched.
                steams.push_back(steam);
            }
        }
    for (const fs::path& steam : steams)
        if (const fs::path data = FolderIgnoringCase(steam, "steamapps/compatdata"); !data.empty())
            for (const fs::path& game : SubFolders(data))
                prefixes.push_back(FolderIgnoringCase(game, "pfx"));
    for (const fs::path& prefix : prefixes)
        if (const fs::path driveC = prefix.empty() ? fs::path() : FolderIgnoringCase(prefix, "drive_c");
            !driveC.empty())
            AddProgramFolders(driveC, bases);
    // Steam libraries come after every prefix's program folders, so those program folders are
    // searched first.
    for (const fs::path& steam : steams)
        AddSteamLibraries(steam, bases);
    return bases;
}

// The game sits in a folder of its own, sometimes below a publisher's folder.
fs::path GameBelow(const fs::path& base) {
    // Each sub-folder is tried before its own sub-folders: with base/Publisher/Game, Publisher is
    // checked, then Game.
    for (const fs::path& folder : SubFolders(base)) {
        if (HoldsGame(folder))
            return folder;
        for (const fs::path& inner : SubFolders(folder))
            if (HoldsGame(inner))
                return inner;
    }
    return {};
}

} // namespace

bool HoldsGame(const fs::path& folder) {
    if (!IsFolder(folder))
        return false;
    std::error_code error;
    // FindIgnoringCase gives an empty path when nothing matches; is_regular_file of that is false,
    // and the error code keeps it from throwing.
    return fs::is_regular_file(FindIgnoringCase(folder, "DkII.exe"), error);
}

fs::path ReadRegistryFolder(const RegistryFolder& entry) {
#ifdef _WIN32
    const HKEY root =
        entry.root == RegistryFolder::Root::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    // Key and value are stored as UTF-8 and converted to the wide strings the W function takes.
    const std::wstring key = PathFromUtf8(entry.key).native();
    const std::wstring value = PathFromUtf8(entry.value).native();
    // RRF_RT_REG_SZ takes a REG_EXPAND_SZ value too, with its variables expanded.
    DWORD bytes = 0;
    // The first call passes no buffer and gets the needed size in bytes, terminating null
    // included; a size of 0 counts as nothing found.
    if (RegGetValueW(root, key.c_str(), value.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        bytes == 0)
        return {};
    // One wchar_t more than the reported size, so a terminator still fits.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(root, key.c_str(), value.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &bytes) !=
        ERROR_SUCCESS)
        return {};
    // Cuts the string at its first null, because it was sized from a byte count and may end in
    // nulls.
    text.resize(wcsnlen(text.c_str(), text.size()));
    // Steam writes "c:/program files (x86)/steam"; either separator names the same folder.
    return fs::path(text).make_preferred();
#else
    (void)entry;
    return {};
#endif
}

std::vector<RegistryFolder> ReadRegistryFolders(std::string_view text, std::string& error) {
    std::vector<RegistryFolder> folders;
    int number = 0;
    // number counts every line, including those skipped for having no fields, so an error names
    // the text's own line.
    while (!text.empty()) {
        ++number;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line with no newline takes the rest of the text and ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::vector<std::string> fields = DataFields(line);
        if (fields.empty())
            continue;
        // fail returns an empty list, so one bad line discards every line read before it.
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::vector<RegistryFolder>{};
        };
        if (fields.size() != 6)
            return fail(
                "a value's line has six fields: root | key | value | game or steam | status | source");
        RegistryFolder folder;
        if (fields[0] == "HKLM")
            folder.root = RegistryFolder::Root::LocalMachine;
        else if (fields[0] == "HKCU")
            folder.root = RegistryFolder::Root::CurrentUser;
        else
            return fail("the root is HKLM or HKCU, not \"" + fields[0] + "\"");
        if (fields[1].empty() || fields[2].empty())
            return fail("the key and the value are not empty");
        folder.key = fields[1];
        folder.value = fields[2];
        if (fields[3] == "game")
            folder.holds = RegistryFolder::Holds::Game;
        else if (fields[3] == "steam")
            folder.holds = RegistryFolder::Holds::Steam;
        else
            return fail("what the value names is game or steam, not \"" + fields[3] + "\"");
        // The status is only checked and the source only counted; neither is stored.
        if (fields[4] != "known" && fields[4] != "unverified")
            return fail("the status is known or unverified, not \"" + fields[4] + "\"");
        folders.push_back(std::move(folder));
    }
    return folders;
}

const std::vector<RegistryFolder>& GameRegistryFolders() {
    static const std::vector<RegistryFolder> folders = [] {
        std::string error;
        // The error is dropped; a bad built-in text gives an empty list, and only the registry
        // step of the search is lost.
        return ReadRegistryFolders(GameFoldersText, error); // the tests read it whole
    }();
    return folders;
}

GamePlaces UsualGamePlaces() {
    GamePlaces places;
#ifdef _WIN32
    // The wide environment: the 8-bit one cannot name every user's folder.
    if (const wchar_t* profile = _wgetenv(L"USERPROFILE"); profile && *profile)
        places.homes.push_back(fs::path(profile));
    // Every drive but optical ones, which the game is never run from and which would spin up.
    const DWORD drives = GetLogicalDrives();
    // Bit n of the mask is drive letter 'A' + n: a mask of 0x5 means A: and C:.
    for (int letter = 0; letter < 26; ++letter)
        if (drives & (1u << letter)) {
            const std::wstring root{wchar_t(L'A' + letter), L':', L'\\'};
            const UINT type = GetDriveTypeW(root.c_str());
            // DRIVE_NO_ROOT_DIR is what a letter with no valid root reports.
            if (type != DRIVE_CDROM && type != DRIVE_NO_ROOT_DIR)
                places.drives.push_back(fs::path(root));
        }
    places.registry = GameRegistryFolders();
#else
    // Elsewhere only the home is searched; drives and registry stay empty.
    if (const char* home = std::getenv("HOME"); home && *home)
        places.homes.push_back(PathFromUtf8(home));
#endif
    return places;
}

fs::path SearchGame(const GamePlaces& places) {
    std::vector<fs::path> bases;
    std::vector<fs::path> steams;
    // A game folder from the registry ends the search before any disk walk; a Steam folder is only
    // queued so its libraries join the bases.
    for (const RegistryFolder& entry : places.registry) {
        const fs::path folder = ReadRegistryFolder(entry);
        if (entry.holds == RegistryFolder::Holds::Game && HoldsGame(folder))
            return folder;
        if (entry.holds == RegistryFolder::Holds::Steam && IsFolder(folder))
            AddOnce(steams, folder);
    }
    for (const fs::path& home : places.homes)
        if (IsFolder(home))
            for (const fs::path& base : HomePlaces(home))
                AddOnce(bases, base);
    for (const fs::path& drive : places.drives) {
        AddProgramFolders(drive, bases);
        for (const char* steam : {"Program Files (x86)/Steam", "Program Files/Steam"})
            AddOnce(steams, FolderIgnoringCase(drive, steam));
    }
    // Registry-named Steam folders are first in `steams`, so their libraries are added before
    // those of Steam folders found on drives.
    for (const fs::path& steam : steams)
        AddSteamLibraries(steam, bases);
    // Bases are searched in the order they were added; the first one with the game below it ends
    // the search.
    for (const fs::path& base : bases)
        if (const fs::path found = GameBelow(base); !found.empty())
            return found;
    return {};
}

} // namespace qm::os
