#pragma once
// Where each id comes from: the installed game's catalogues, read by name, over the fallback of ids.txt.
// Every id that is not confirmed by the game, and every difference between the two, is said in a note,
// so a guessed id is never written silently; an entry with no id from either source has none.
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
    // Reads Data/editor/{Terrain,Rooms,Creatures,Doors,Traps,Objects}.kwd below `gameFolder`, every
    // name matched without regard to case. A catalogue that is missing or cannot be read is left out,
    // with a note saying why.
    static InstalledCatalogues Read(const std::filesystem::path& gameFolder, std::vector<std::string>& notes);
    // Adds one catalogue file's bytes; false (and a note) when they are not a catalogue of `type`.
    bool add(std::uint32_t type, std::string_view bytes, const std::string& fileName,
             std::vector<std::string>& notes);

    bool has(std::uint32_t type) const { return m_ids.count(type) != 0; }
    // The id of `name` in the catalogue of `type` (for rooms: the room's terrain id).
    std::optional<int> id(std::uint32_t type, std::string_view name) const;

  private:
    std::map<std::uint32_t, std::map<std::string, int>> m_ids;
};

// The catalogue file name of a section type: "Terrain.kwd", ...
std::string CatalogueFileName(std::uint32_t type);

class IdResolver {
  public:
    // `installed` may be nullptr (no game folder given); it must outlive the resolver.
    explicit IdResolver(const InstalledCatalogues* installed);

    // The id to write for `entry`, or nullopt when neither source gives one.
    std::optional<int> resolve(const IdEntry& entry);
    // What the caller should tell the user, each once, in the order they arose.
    const std::vector<std::string>& notes() const { return m_notes; }

  private:
    void note(std::string text);

    const InstalledCatalogues* m_installed;
    std::map<const IdEntry*, std::optional<int>> m_done;
    std::vector<std::string> m_notes;
    std::set<std::string> m_noted;
};

} // namespace qm::compiler
