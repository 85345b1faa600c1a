#pragma once
// Where a player has the game: the usual install folders on Linux (Wine prefixes, Steam and Proton) and
// on Windows (every drive's program folders, Steam's libraries, the GOG and Steam registry keys). Plain
// C++, so the editor, the command line and their tests all search the same way.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm::os {

// True when `folder` holds "DkII.exe", in any letter case.
bool HoldsGame(const std::filesystem::path& folder);

// A registry value that names a folder (read on Windows only).
struct RegistryFolder {
    enum class Root { LocalMachine, CurrentUser };
    enum class Holds { Game, Steam }; // the game's own folder, or a Steam installation's
    Root root;
    std::string key;   // below the root: "SOFTWARE\\Valve\\Steam"
    std::string value; // "path"
    Holds holds;
};

// The registry values of `text` (data/game-folders.txt's lines: root | key | value | game or steam | status
// | source; # starts a comment). On a line it cannot read, `error` says which and why and the list is empty.
std::vector<RegistryFolder> ReadRegistryFolders(std::string_view text, std::string& error);
// The values of data/game-folders.txt, built into the program.
const std::vector<RegistryFolder>& GameRegistryFolders();

struct GamePlaces {
    std::vector<std::filesystem::path> homes;  // the user's home: Wine prefixes and Steam below it
    std::vector<std::filesystem::path> drives; // roots whose program folders and Steam are searched
    std::vector<RegistryFolder> registry;      // values that name the game's or Steam's folder
};

// The places of this user on this system: the home folder; on Windows also every drive and the registry
// values of GameRegistryFolders().
GamePlaces UsualGamePlaces();

// The first folder that holds the game: a registry value's game folder, then one or two levels below the
// usual places: in each home the Wine prefixes' drive_c "Program Files", "Program Files (x86)" and "GOG
// Games" folders and the Steam libraries' steamapps/common (also those Steam's libraryfolders.vdf lists);
// those folders on each drive, and Steam's libraries named by the registry. Names match without regard to
// case. Empty when none holds it.
std::filesystem::path SearchGame(const GamePlaces& places);

// The folder a registry value names, or empty (always empty but on Windows).
std::filesystem::path ReadRegistryFolder(const RegistryFolder& entry);

} // namespace qm::os
