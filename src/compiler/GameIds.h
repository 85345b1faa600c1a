#pragma once
// Where each id comes from: without a game folder, the table of ids.txt; with one, the installed game's
// catalogues, read by name, and nothing else, so one level never mixes the two. Every id that is not
// confirmed by the game, and every difference between the two, is said in a note; a catalogue the level
// needs that cannot be read, and a name it does not hold, are errors of the compiler's data.
#include "CompilerData.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qm::compiler {

// The ids of the installed game's catalogues, by name (letters and digits, without regard to case).
class InstalledCatalogues {
  public:
    // Reads Data/editor/{Terrain,Rooms,Creatures,Doors,Traps,KeeperSpells,Objects}.kwd below `gameFolder`,
    // every name matched without regard to case. A catalogue that is missing or cannot be read is kept
    // with the reason, which is an error only once a level needs it.
    static InstalledCatalogues Read(const std::filesystem::path& gameFolder);
    // Takes one catalogue file's bytes; the reason they are not a usable catalogue of `type`, or nullopt.
    std::optional<std::string> add(std::uint32_t type, std::string_view bytes);

    // Why the catalogue of `type` cannot be used ("is missing", "has records of 100 bytes, ..."), or
    // nullopt when it was read.
    std::optional<std::string> problem(std::uint32_t type) const;
    // The id of the record named `name` in the catalogue of `type`; `terrain`: the room's terrain id
    // (Rooms.kwd only) instead of its id.
    std::optional<int> id(std::uint32_t type, std::string_view name, bool terrain = false) const;
    // Why some catalogue cannot be used ("Creatures.kwd is missing"), or nullopt when every one was read.
    std::optional<std::string> firstProblem() const;
    // Whether a record of the catalogue has the id.
    bool hasId(std::uint32_t type, int id) const;

  private:
    struct Ids {
        std::map<std::string, int> byName, terrainByName;
        std::set<int> ids;
    };
    std::map<std::uint32_t, Ids> m_read;
    std::map<std::uint32_t, std::string> m_problems;
};

// The catalogue file name of a section type: "Terrain.kwd", ...
std::string CatalogueFileName(std::uint32_t type);

class IdResolver {
  public:
    // `installed` may be nullptr (no game folder given); it must outlive the resolver.
    explicit IdResolver(const InstalledCatalogues* installed);

    bool usesGame() const { return m_installed != nullptr; }
    // With the game: whether its catalogue of `type` could be read (then a missing name is the entry's
    // own fault, worth naming where the level uses it).
    bool readable(std::uint32_t type) const { return m_installed && !m_installed->problem(type); }
    // The id to write for `entry`, or nullopt: without the game, the entry has no fallback (the caller
    // says so); with it, the game cannot give it (an error of errors()).
    std::optional<int> resolve(const IdEntry& entry);
    // A keeper spell's id (spells are known by id only): with the game, nullopt when the installed
    // KeeperSpells.kwd cannot be read or has no such spell (an error of errors()). `usedBy`: what names it,
    // for the error.
    std::optional<int> spell(int id, const std::string& usedBy);
    // The reverse of resolve: the first entry of `kind` in `data` whose id is `id` (blocks: their terrain
    // id), from the same source resolve takes it from; nullptr when none has it. Says nothing.
    const IdEntry* entryOf(const CompilerData& data, IdKind kind, int id) const;

    // What the caller should tell the user, each once, in the order they arose.
    const std::vector<std::string>& notes() const { return m_notes; }
    // Why the installed catalogues cannot give the level's ids: each a reason to stop.
    const std::vector<std::string>& errors() const { return m_errors; }

  private:
    void note(std::string text);
    void error(std::string text);
    bool catalogueReadable(std::uint32_t type);
    // The installed catalogue's id of `entry` (by its catalogue name, then by its key), without a word.
    std::optional<int> installedId(const IdEntry& entry) const;

    const InstalledCatalogues* m_installed;
    std::map<const IdEntry*, std::optional<int>> m_done;
    std::vector<std::string> m_notes, m_errors;
    std::set<std::string> m_said;
};

} // namespace qm::compiler
