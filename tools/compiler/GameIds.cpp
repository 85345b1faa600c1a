/*
 * Turns the installed game's catalogue files into name-to-id tables, one per section type, and
 * chooses the id written for each ids.txt entry. InstalledCatalogues::Read finds each file and
 * passes its bytes to add, which checks the file's shape and keeps one id per normalised name.
 * IdResolver::resolve asks those tables first, by the entry's catalogue name and then by its key,
 * and falls back to the entry's ids.txt id. Each result is kept by the entry's address, so an
 * entry is looked up and noted once. Notes are kept once per distinct text, in the order they
 * arose.
 */
#include "GameIds.h"

#include "GameFile.h"
#include "Text.h"

namespace qm::compiler {

namespace fs = std::filesystem;

namespace {

// The status as it appears in notes; a value outside the three gives an empty word.
std::string StatusWord(IdStatus status) {
    switch (status) {
    case IdStatus::Known:
        return "known";
    case IdStatus::Inferred:
        return "inferred";
    case IdStatus::Unknown:
        return "unknown";
    }
    return {};
}

} // namespace

// Section types with no file of their own fall back to the section's name, so a note still names
// something.
std::string CatalogueFileName(std::uint32_t type) {
    switch (type) {
    case TerrainType:
        return "Terrain.kwd";
    case RoomsType:
        return "Rooms.kwd";
    case CreaturesType:
        return "Creatures.kwd";
    case DoorsType:
        return "Doors.kwd";
    case TrapsType:
        return "Traps.kwd";
    case ObjectsType:
        return "Objects.kwd";
    default:
        return SectionName(type);
    }
}

// Data and then editor are each found without regard to case; when either folder is missing, every
// catalogue gets a "no Data/editor/..." note and none is read.
InstalledCatalogues InstalledCatalogues::Read(const fs::path& gameFolder, std::vector<std::string>& notes) {
    InstalledCatalogues catalogues;
    fs::path editor = FindIgnoringCase(gameFolder, "Data");
    if (!editor.empty())
        editor = FindIgnoringCase(editor, "editor");
    // The six types are read in this order, so their notes come out in this order too.
    for (const std::uint32_t type :
         {TerrainType, RoomsType, CreaturesType, DoorsType, TrapsType, ObjectsType}) {
        const std::string name = CatalogueFileName(type);
        const fs::path path = editor.empty() ? fs::path() : FindIgnoringCase(editor, name);
        const std::optional<std::string> bytes = path.empty() ? std::nullopt : ReadFileBytes(path);
        // A file that cannot be found and a file that cannot be read both get the same note;
        // neither stops the other catalogues.
        if (!bytes) {
            notes.push_back("the game folder has no Data/editor/" + name + ": its ids come from ids.txt");
            continue;
        }
        catalogues.add(type, *bytes, name, notes);
    }
    return catalogues;
}

// Each check that fails adds one note and returns false before m_ids is touched, so `has(type)`
// stays false for a rejected file and its ids come from ids.txt.
bool InstalledCatalogues::add(std::uint32_t type, std::string_view bytes, const std::string& fileName,
                              std::vector<std::string>& notes) {
    const auto skip = [&](const std::string& why) {
        notes.push_back(fileName + " " + why + ": its ids come from ids.txt");
        return false;
    };
    const GameFileResult read = ReadGameFile(bytes);
    if (!read.ok)
        return skip("cannot be read (" + read.error + ")");
    const Section* section = read.file.find(type);
    if (!section)
        return skip("holds no " + std::string(SectionName(type)) + " catalogue");
    // The header's count must be positive and must divide the data evenly: 2000 bytes with a count
    // of 8 give records of 250 bytes, while a count of 0 or 7 is rejected.
    const auto count = section->headerNumber("count");
    const CatalogueLayout layout = CatalogueLayoutOf(type);
    if (!count || *count <= 0 || section->data.size() % static_cast<size_t>(*count) != 0)
        return skip("has no whole number of records");
    const size_t length = section->data.size() / static_cast<size_t>(*count);
    // Creatures of a level's own override file are longer, with the same id offset.
    if (length != layout.recordLength && !(type == CreaturesType && length == 5537))
        return skip("has records of " + std::to_string(length) + " bytes, not " +
                    std::to_string(layout.recordLength));
    // The catalogue counts as present once its record length checks out, even if no record below
    // adds a name.
    auto& ids = m_ids[type];
    for (const Record& record : section->records) {
        // Room records give their terrain id, so a room block resolves to the terrain byte its
        // tiles use.
        const auto id = record.number(type == RoomsType ? "terrain" : "id");
        const std::string key = NameKey(record.text("name"));
        // Records with no number or with a name that normalises to nothing are skipped; emplace
        // never overwrites, which is why the first record wins.
        if (id && !key.empty())
            ids.emplace(key, static_cast<int>(*id)); // the first record of a name wins
    }
    return true;
}

// Nullopt both when this type was never added and when the name is absent; the name is normalised
// with NameKey as the stored keys were.
std::optional<int> InstalledCatalogues::id(std::uint32_t type, std::string_view name) const {
    const auto catalogue = m_ids.find(type);
    if (catalogue == m_ids.end())
        return std::nullopt;
    const auto found = catalogue->second.find(NameKey(name));
    if (found == catalogue->second.end())
        return std::nullopt;
    return found->second;
}

IdResolver::IdResolver(const InstalledCatalogues* installed) : m_installed(installed) {}

// Keeps the first of any repeated text, so the same note raised for several entries reaches the
// user once.
void IdResolver::note(std::string text) {
    if (m_noted.insert(text).second)
        m_notes.push_back(std::move(text));
}

// Results, including "no id", are keyed by the entry's address, so entries must stay where they
// are for the resolver's lifetime.
std::optional<int> IdResolver::resolve(const IdEntry& entry) {
    if (const auto done = m_done.find(&entry); done != m_done.end())
        return done->second;
    const std::string what = std::string(IdKindName(entry.kind)) + " \"" + entry.key + "\"" +
                             (entry.kind == IdKind::Block ? " (" + entry.catalogueName + ")" : std::string());
    const std::string table = "ids.txt line " + std::to_string(entry.line);
    std::optional<int> id;
    // The game is asked only for a catalogue it actually loaded; for any other type the ids.txt
    // fallback is used as if no game was given.
    if (m_installed && m_installed->has(entry.catalogue)) {
        id = m_installed->id(entry.catalogue, entry.catalogueName);
        if (!id)
            id = m_installed->id(entry.catalogue, entry.key);
        const std::string file = CatalogueFileName(entry.catalogue);
        // The game's id wins when both sources give one; a mismatch is noted with both numbers and
        // the ids.txt status.
        if (id && entry.fallback && *id != *entry.fallback)
            note("the installed " + file + " gives the " + what + " the id " + std::to_string(*id) + ", " +
                 table + " gives " + std::to_string(*entry.fallback) + " (" + StatusWord(entry.status) +
                 "): using " + std::to_string(*id));
        // Here the game lacks the name, so the fallback taken below is noted once at this point;
        // the inferred note further down is skipped, since the catalogue is present.
        if (!id && entry.fallback)
            note("the installed " + file + " names no \"" + entry.catalogueName + "\": the " + what +
                 " takes the " + StatusWord(entry.status) + " id " + std::to_string(*entry.fallback) +
                 " of " + table);
    }
    // With no fallback this leaves id empty without any note: the caller reports the missing id as
    // an error.
    if (!id && entry.fallback) {
        id = entry.fallback;
        // An inferred id is flagged only when no game catalogue could have confirmed or
        // contradicted it.
        if (entry.status == IdStatus::Inferred && !(m_installed && m_installed->has(entry.catalogue)))
            note("the " + what + " takes the inferred id " + std::to_string(*id) + " of " + table +
                 "; check it with --game");
    }
    m_done.emplace(&entry, id);
    return id;
}

} // namespace qm::compiler
