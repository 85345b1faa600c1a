#pragma once
// The game's catalogue files as a game folder holds them, for the tests of the compiler and of the
// install: hand-made records, or a whole set whose ids are those of the compiler's table.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace qm::test {

struct CatalogueEntry {
    std::string name;
    int id;
    int terrain = 0; // rooms only: the room's terrain id
};

// One catalogue section of `type`: fixed-length records (the game's length, or `length`), the name first.
QByteArray CatalogueBytes(std::uint32_t type, const std::vector<CatalogueEntry>& entries, size_t length = 0);

// Writes Terrain, Rooms, Creatures, Doors, Traps, KeeperSpells and Objects.kwd into `editorFolder` (the
// game's Data/editor), naming every entry of the shipped ids.txt that has an id with that id, and keeper
// spells 1 to 13: a game whose ids agree with the table. False when a file cannot be written.
bool WriteGameCatalogues(const QString& editorFolder);

} // namespace qm::test
