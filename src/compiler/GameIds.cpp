/*
 * Reads the installed game's catalogue files into name-to-id tables and resolves the compiler's id
 * entries either from them or from the fallback ids of ids.txt. InstalledCatalogues::Read finds
 * each catalogue below the game folder and passes its bytes to add, which checks the section's
 * record count and record length before it fills byName, terrainByName and ids. Every failure is
 * kept in m_problems, keyed by section type. IdResolver holds a pointer to those tables, or
 * nullptr. It caches each entry's result in m_done, so an entry is resolved and reported once, and
 * its notes and errors pass through m_said so that each distinct text is kept only the first time.
 */
#include "GameIds.h"

#include "GameFile.h"
#include "Text.h"
#include "os/Paths.h"

namespace qm::compiler {

namespace fs = std::filesystem;
using os::FindIgnoringCase;

namespace {

// For a value outside the three enumerators the switch falls through and the result is an empty
// string.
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

// This is the order in which Read tries the files. firstProblem still reports the lowest section
// type first, because m_problems is an ordered map.
constexpr std::uint32_t CatalogueTypes[] = {TerrainType, RoomsType,        CreaturesType, DoorsType,
                                            TrapsType,   KeeperSpellsType, ObjectsType};

} // namespace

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
    case KeeperSpellsType:
        return "KeeperSpells.kwd";
    case ObjectsType:
        return "Objects.kwd";
    // Any other type gets its SectionName instead, such as "map", which is not a file name.
    default:
        return SectionName(type);
    }
}

InstalledCatalogues InstalledCatalogues::Read(const fs::path& gameFolder) {
    InstalledCatalogues catalogues;
    // Both folder names are matched without regard to case. If either folder is absent, editor
    // stays empty and every catalogue is recorded as "is missing".
    fs::path editor = FindIgnoringCase(gameFolder, "Data");
    if (!editor.empty())
        editor = FindIgnoringCase(editor, "editor");
    for (const std::uint32_t type : CatalogueTypes) {
        const fs::path path = editor.empty() ? fs::path() : FindIgnoringCase(editor, CatalogueFileName(type));
        // A file that was found but gives no bytes is recorded as "cannot be read".
        const std::optional<std::string> bytes = path.empty() ? std::nullopt : ReadFileBytes(path);
        if (!bytes) {
            catalogues.m_problems[type] = path.empty() ? "is missing" : "cannot be read";
            continue;
        }
        // A rejected catalogue keeps add's reason. A successful add clears any problem recorded
        // for that type.
        if (const auto problem = catalogues.add(type, *bytes))
            catalogues.m_problems[type] = *problem;
    }
    return catalogues;
}

std::optional<std::string> InstalledCatalogues::add(std::uint32_t type, std::string_view bytes) {
    const GameFileResult read = ReadGameFile(bytes);
    if (!read.ok)
        return "cannot be read (" + read.error + ")";
    const Section* section = read.file.find(type);
    if (!section)
        return "holds no " + std::string(SectionName(type)) + " catalogue";
    const auto count = section->headerNumber("count");
    // A count of zero or less is rejected here, which also keeps the modulo below from dividing by
    // zero.
    if (!count || *count <= 0)
        return "holds no records";
    if (section->data.size() % static_cast<size_t>(*count) != 0)
        return "has no whole number of records (" + std::to_string(section->data.size()) + " bytes for " +
               std::to_string(*count) + ")";
    // For example, a count of 3 with 1500 data bytes gives records of 500 bytes each.
    const size_t length = section->data.size() / static_cast<size_t>(*count);
    const CatalogueLayout layout = CatalogueLayoutOf(type);
    // Creatures of a level's own override file are longer, with the same id offset.
    if (length != layout.recordLength && !(type == CreaturesType && length == 5537))
        return "has records of " + std::to_string(length) + " bytes, not " +
               std::to_string(layout.recordLength);
    // The table is created before any record is taken, so a catalogue whose records all lack an id
    // or a name still counts as read. A second add of the same type merges into the table, and the
    // earlier names win.
    Ids& ids = m_read[type];
    for (const Record& record : section->records) {
        const auto id = record.number("id");
        const std::string key = NameKey(record.text("name"));
        // Records without an id, or whose name gives an empty NameKey, are skipped and cannot be
        // found by name or id.
        if (!id || key.empty())
            continue;
        ids.ids.insert(static_cast<int>(*id));
        ids.byName.emplace(key, static_cast<int>(*id)); // the first record of a name wins
        // Only rooms records carry a terrain field, because DecodeCatalogue adds it for RoomsType
        // alone.
        if (const auto terrain = record.number("terrain"))
            ids.terrainByName.emplace(key, static_cast<int>(*terrain));
    }
    m_problems.erase(type);
    return std::nullopt;
}

std::optional<std::string> InstalledCatalogues::firstProblem() const {
    if (m_problems.empty())
        return std::nullopt;
    // For example, "Creatures.kwd is missing": the file name of the lowest problem type, followed
    // by its reason.
    return CatalogueFileName(m_problems.begin()->first) + " " + m_problems.begin()->second;
}

// Tells apart a recorded failure from a type that was never added, for example a type outside
// CatalogueTypes; the second gives "was not read".
std::optional<std::string> InstalledCatalogues::problem(std::uint32_t type) const {
    if (const auto found = m_problems.find(type); found != m_problems.end())
        return found->second;
    if (!m_read.count(type))
        return "was not read";
    return std::nullopt;
}

std::optional<int> InstalledCatalogues::id(std::uint32_t type, std::string_view name, bool terrain) const {
    const auto catalogue = m_read.find(type);
    if (catalogue == m_read.end())
        return std::nullopt;
    const auto& names = terrain ? catalogue->second.terrainByName : catalogue->second.byName;
    // The name is normalised with NameKey exactly as the keys were in add, so case and punctuation
    // do not matter.
    const auto found = names.find(NameKey(name));
    if (found == names.end())
        return std::nullopt;
    return found->second;
}

bool InstalledCatalogues::hasId(std::uint32_t type, int id) const {
    const auto catalogue = m_read.find(type);
    return catalogue != m_read.end() && catalogue->second.ids.count(id) != 0;
}

IdResolver::IdResolver(const InstalledCatalogues* installed) : m_installed(installed) {}

// Notes and errors share m_said, so a text already said as a note is dropped if it is later raised
// as an error, and the reverse.
void IdResolver::note(std::string text) {
    if (m_said.insert(text).second)
        m_notes.push_back(std::move(text));
}

void IdResolver::error(std::string text) {
    if (m_said.insert(text).second)
        m_errors.push_back(std::move(text));
}

// Expects m_installed to be non-null; resolve and spell call this only in that case.
bool IdResolver::catalogueReadable(std::uint32_t type) {
    const auto problem = m_installed->problem(type);
    if (problem)
        error("the game folder's Data/editor/" + CatalogueFileName(type) + " " + *problem +
              ": with --game every id comes from the installed catalogues, so the level needs it");
    return !problem;
}

// Results are cached by the entry's address, so a repeated call for the same entry returns the
// first answer and adds no note or error again. The entry must therefore stay at one address while
// the resolver is in use.
std::optional<int> IdResolver::resolve(const IdEntry& entry) {
    if (const auto done = m_done.find(&entry); done != m_done.end())
        return done->second;
    const std::string what = std::string(IdKindName(entry.kind)) + " \"" + entry.key + "\"" +
                             (entry.kind == IdKind::Block ? " (" + entry.catalogueName + ")" : std::string());
    const std::string table = "ids.txt line " + std::to_string(entry.line);
    std::optional<int> id;
    // With the game, the fallback of ids.txt is never written and serves only to report a
    // difference. Without the game, the fallback is the only source.
    if (m_installed) {
        const std::string file = CatalogueFileName(entry.catalogue);
        if (catalogueReadable(entry.catalogue)) {
            id = installedId(entry);
            if (!id)
                error("the installed " + file + " names no \"" + entry.catalogueName + "\", the " + what +
                      " of " + table + ": correct the name there (compile --dump lists " + file + ")");
            else if (entry.fallback && *id != *entry.fallback)
                note("the installed " + file + " gives the " + what + " the id " + std::to_string(*id) +
                     ", " + table + " gives " + std::to_string(*entry.fallback) + " (" +
                     StatusWord(entry.status) + "): using " + std::to_string(*id));
        }
    } else if (entry.fallback) {
        // A Known fallback is used silently. Only an Inferred one is noted, pointing the user to
        // --game.
        id = entry.fallback;
        if (entry.status == IdStatus::Inferred)
            note("the " + what + " takes the inferred id " + std::to_string(*id) + " of " + table +
                 "; check it with --game");
    }
    // A missing id is cached too, so its error is raised only once.
    m_done.emplace(&entry, id);
    return id;
}

std::optional<int> IdResolver::installedId(const IdEntry& entry) const {
    // Blocks of the rooms catalogue are the rooms' tiles: they take the room's terrain id.
    const bool terrain = entry.kind == IdKind::Block && entry.catalogue == RoomsType;
    // The lookup tries the entry's catalogue name first and its key second. Room blocks are looked
    // up in the terrain table, so they get the room's terrain id.
    std::optional<int> id = m_installed->id(entry.catalogue, entry.catalogueName, terrain);
    return id ? id : m_installed->id(entry.catalogue, entry.key, terrain);
}

// Scans the entries in the order of data.ids and returns the first match. With the game, each
// entry is looked up again in the installed tables on every call.
const IdEntry* IdResolver::entryOf(const CompilerData& data, IdKind kind, int id) const {
    for (const IdEntry& entry : data.ids) {
        if (entry.kind != kind)
            continue;
        // An entry with no id gives nullopt, which never compares equal to an int, so it is never
        // returned.
        const std::optional<int> known = m_installed ? installedId(entry) : entry.fallback;
        if (known == id)
            return &entry;
    }
    return nullptr;
}

std::optional<int> IdResolver::spell(int id, const std::string& usedBy) {
    // Without the game, a spell id passes through unchecked.
    if (!m_installed)
        return id;
    // An unreadable KeeperSpells.kwd has already become an error inside catalogueReadable.
    if (!catalogueReadable(KeeperSpellsType))
        return std::nullopt;
    if (!m_installed->hasId(KeeperSpellsType, id)) {
        error("the installed KeeperSpells.kwd has no keeper spell of the id " + std::to_string(id) + " (" +
              usedBy + ")");
        return std::nullopt;
    }
    return id;
}

} // namespace qm::compiler
