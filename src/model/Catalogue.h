#pragma once
// The block catalogue read from "lookup.dat": every block's name, picture, palette flag and mini map
// colours, plus the creature names offered by the Add Item window.
#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace qm {

using Colour = std::uint32_t; // 0x00BBGGRR: red + 256 * green + 65536 * blue

struct CatalogueEntry {
    std::string Ref; // display name
    std::string Key; // "?" + block letter for an ownable block, the full "O" code otherwise
    std::string Pic; // picture file name inside "art"
    Colour BaseColour = 0;
    std::array<Colour, 6> OwnerColours{}; // in the order of Owners (Owners.h)
    bool Paintable = false;
    bool OwnerColoured = false;
};

// Splits text into fields the way comma-separated text is read: a field ends at a comma or a line end,
// leading blanks are skipped, and a field in double quotes is taken without them (commas included).
std::vector<std::string> SplitFields(std::istream& in);

class Catalogue {
  public:
    // Reads the catalogue; every committed entry is appended in file order, creature names too.
    // The reader's carried-over values persist across entries as the file's rules require.
    void LoadColorRefs(std::istream& in);

    int CatalogueCount() const { return static_cast<int>(m_entries.size()); }
    const std::vector<CatalogueEntry>& entries() const { return m_entries; }
    const CatalogueEntry& entry(int index) const { return m_entries[static_cast<size_t>(index)]; }
    const std::vector<std::string>& creatures() const { return m_creatures; }

    // How a look-up compares keys. The catalogue's rule ignores letter case and takes the first entry with
    // the key; the inspector's block label compares exactly, and the palette names an ownable block after
    // the last entry whose key is exactly its tag.
    enum class KeyMatch { IgnoreCase, Exact, ExactLast };
    // Index of the entry whose key is `key` under `match`, or -1 when none is.
    int find(const std::string& key, KeyMatch match = KeyMatch::IgnoreCase) const;

    // Index of the entry for a cell code's key (find's rule), or CatalogueCount() (the black, not
    // owner-coloured empty entry) when none is.
    int ColorLookup(const std::string& XType) const;
    // Entry for an index from ColorLookup; the index just past the end gives the empty entry.
    const CatalogueEntry& entryOrEmpty(int index) const;

    // Mini map colour of a cell code; `found` tells whether the catalogue knows it.
    // `previous` is the colour used for an owner letter that has no owner colour.
    Colour MiniMapColour(const std::string& code, Colour previous, bool& found) const;

    // Display name for a cell code's key (find's rule); empty when unknown.
    std::string RefOf(const std::string& code) const;

  private:
    std::vector<CatalogueEntry> m_entries;
    std::vector<std::string> m_creatures;
    CatalogueEntry m_empty;
};

} // namespace qm
