/*
 * Makes the game's .kwd catalogue files for tests. CatalogueBytes writes each entry as a
 * fixed-length record after a 28-byte header and wraps the result as a section of the given type.
 * WriteGameCatalogues takes every table id that has a fallback and merges a room's two entries, by
 * name, into one record. It adds keeper spells 1 to 13 and writes seven files from those lists.
 */
#include "GameCatalogues.h"

#include "compiler/CompilerData.h"
#include "compiler/GameFile.h"

#include <QDir>
#include <QFile>

#include <map>

namespace qm::test {

using namespace qm::compiler;

QByteArray CatalogueBytes(std::uint32_t type, const std::vector<CatalogueEntry>& entries, size_t length) {
    const CatalogueLayout layout = CatalogueLayoutOf(type);
    // A length of 0 stands for the layout's own record length.
    length = length ? length : layout.recordLength;
    std::string header(28, '\0'), data;
    // The count is stored low byte first in bytes 0 and 1, with the rest of the header zero: 300
    // entries give 0x2C, 0x01.
    header[0] = static_cast<char>(entries.size() & 0xFF);
    header[1] = static_cast<char>(entries.size() >> 8);
    for (const CatalogueEntry& entry : entries) {
        std::string record(length, '\0');
        // The name is cut at the record length; shorter names leave zero bytes after them.
        record.replace(0, std::min(entry.name.size(), length), entry.name.substr(0, length));
        // Each id is stored as a single byte, and only when its offset fits inside the record.
        if (layout.idOffset < length)
            record[layout.idOffset] = static_cast<char>(entry.id);
        if (type == RoomsType && RoomTerrainIdOffset < length)
            record[RoomTerrainIdOffset] = static_cast<char>(entry.terrain);
        data += record;
    }
    return QByteArray::fromStdString(SectionBytes(type, header, data));
}

bool WriteGameCatalogues(const QString& editorFolder) {
    const CompilerDataResult table = LoadCompilerData(QM_SOURCE_DATA_DIR "/compiler");
    if (!table.ok || !QDir().mkpath(editorFolder))
        return false;
    std::map<std::uint32_t, std::vector<CatalogueEntry>> catalogues;
    std::map<std::string, CatalogueEntry> rooms; // by name: the room's id and its tiles' terrain id
    for (const IdEntry& entry : table.data.ids) {
        if (!entry.fallback)
            continue;
        if (entry.catalogue == RoomsType) {
            CatalogueEntry& room = rooms[entry.catalogueName];
            room.name = entry.catalogueName;
            (entry.kind == IdKind::Room ? room.id : room.terrain) = *entry.fallback;
        } else {
            catalogues[entry.catalogue].push_back({entry.catalogueName, *entry.fallback});
        }
    }
    // std::map keeps rooms ordered by name, so the rooms are written in that order.
    for (const auto& [name, room] : rooms)
        catalogues[RoomsType].push_back(room);
    for (int spell = 1; spell <= 13; ++spell)
        catalogues[KeeperSpellsType].push_back({"Spell " + std::to_string(spell), spell});
    const std::map<std::uint32_t, const char*> files{
        {TerrainType, "Terrain.kwd"}, {RoomsType, "Rooms.kwd"}, {CreaturesType, "Creatures.kwd"},
        {DoorsType, "Doors.kwd"},     {TrapsType, "Traps.kwd"}, {KeeperSpellsType, "KeeperSpells.kwd"},
        {ObjectsType, "Objects.kwd"}};
    for (const auto& [type, name] : files) {
        QFile out(QDir(editorFolder).filePath(QString::fromLatin1(name)));
        // Indexing catalogues[type] makes an empty list for a type with no entries, so that file
        // is still written with a count of 0. The first failure returns at once and leaves any
        // files already written.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(CatalogueBytes(type, catalogues[type])) < 0)
            return false;
    }
    return true;
}

} // namespace qm::test
