/*
 * Reads and writes the game's sectioned files. Each section is a type, a size-field width, a size,
 * and then tagged blocks: a header block (tag type + 1), a data block (tag type + 2, or
 * LevelDataTag for the level) and, for the level section only, a path list. SectionBytes writes
 * this layout and SectionReader reads it back, checking every tag and length. Any structural error
 * discards the whole file, while a wrong size field is only noted on the section. The file also
 * turns a time since 1970 into the game's date bytes and reads single tiles from a decoded map
 * section.
 */
#include "GameFile.h"

#include "ByteWriter.h"
#include "GameRecords.h"

namespace qm::compiler {

namespace {

// Seven 32-bit fields, 7 × 4 = 28 bytes. An empty header with 10 bytes of data gives a section of
// 38.
constexpr size_t SectionOverhead = 28; // type, width, size, header tag and length, data tag and length

struct ReadError {
    std::string text;
};

// The prefix of every read error, placing it in the file.
std::string At(size_t offset) {
    return "at byte " + std::to_string(offset) + ": ";
}

class SectionReader {
  public:
    explicit SectionReader(std::string_view bytes) : m_bytes(bytes) {}

    // The size field may be 4 or 2 bytes wide and is read at that width. The tags are compared
    // against values derived from the type, and any mismatch ends the read.
    Section next() {
        Section section;
        section.offset = m_at;
        section.type = u32("the section type");
        section.sizeWidth = u32("the size field's width");
        if (section.sizeWidth != 4 && section.sizeWidth != 2)
            throw ReadError{At(m_at - 4) + "the size field's width is " + std::to_string(section.sizeWidth) +
                            ", neither 4 nor 2"};
        section.size = section.sizeWidth == 4 ? u32("the section size") : u16("the section size");
        tag(section.type + 1, "header");
        section.header = std::string(block("the header"));
        tag(section.type == LevelType ? LevelDataTag : section.type + 2, "data");
        section.data = std::string(block("the data"));
        if (section.type == LevelType) {
            tag(LevelPathsTag, "path list");
            section.paths = std::string(block("the path list"));
        }
        // The length counts from the section's own type field, so it covers the same bytes as the
        // size SectionBytes writes.
        section.length = m_at - section.offset;
        // A size that disagrees is recorded as a problem, and reading continues, because the
        // blocks' own lengths already placed the next section.
        if (section.size != section.length)
            section.problems.push_back("the size field says " + std::to_string(section.size) +
                                       ", the section holds " + std::to_string(section.length));
        return section;
    }
    bool done() const { return m_at >= m_bytes.size(); }

  private:
    // m_at never passes the end, because it advances only after this check. The subtraction
    // therefore cannot wrap.
    void need(size_t count, const std::string& what) {
        if (m_bytes.size() - m_at < count)
            throw ReadError{At(m_at) + "the file ends inside " + what};
    }
    std::uint32_t u32(const std::string& what) {
        need(4, what);
        m_at += 4;
        return U32At(m_bytes, m_at - 4);
    }
    std::uint16_t u16(const std::string& what) {
        need(2, what);
        m_at += 2;
        return U16At(m_bytes, m_at - 2);
    }
    void tag(std::uint32_t expected, const std::string& what) {
        const size_t at = m_at;
        const std::uint32_t found = u32("the " + what + " tag");
        if (found != expected)
            throw ReadError{At(at) + "the " + what + " tag is " + std::to_string(found) + ", not " +
                            std::to_string(expected)};
    }
    // The returned view points into the bytes given to the reader. next() copies it into a string.
    std::string_view block(const std::string& what) {
        const std::uint32_t length = u32(what + "'s length");
        need(length, what + " (" + std::to_string(length) + " bytes)");
        m_at += length;
        return m_bytes.substr(m_at - length, length);
    }

    std::string_view m_bytes;
    size_t m_at = 0;
};

// The first field named `name` that is a text (or a number), or null.
const Field* FindField(const std::vector<Field>& fields, std::string_view name, bool isText) {
    for (const Field& field : fields)
        if (field.name == name && field.isText == isText)
            return &field;
    return nullptr;
}

} // namespace

const char* SectionName(std::uint32_t type) {
    switch (type) {
    case MapType:
        return "map";
    case TerrainType:
        return "terrain";
    case RoomsType:
        return "rooms";
    case TrapsType:
        return "traps";
    case DoorsType:
        return "doors";
    case KeeperSpellsType:
        return "keeper spells";
    case CreatureSpellsType:
        return "creature spells";
    case CreaturesType:
        return "creatures";
    case PlayersType:
        return "players";
    case ThingsType:
        return "things";
    case TriggersType:
        return "triggers";
    case LevelType:
        return "level";
    case VariablesType:
        return "variables";
    case ObjectsType:
        return "objects";
    case EffectElementsType:
        return "effect elements";
    case ShotsType:
        return "shots";
    case EffectsType:
        return "effects";
    default:
        // Any other type gets the generic word.
        return "section";
    }
}

Timestamp TimestampOf(std::int64_t secondsSinceEpoch) {
    // Civil date from days since 1970-01-01 (proleptic Gregorian), without the C library's time zones.
    const std::int64_t days = secondsSinceEpoch / 86400, rest = secondsSinceEpoch % 86400;
    const std::int64_t z = days + 719468, era = z / 146097, doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    Timestamp t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so its values 10 and 11 are January and February. Those two
    // months belong to the next year, which the line below adds.
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string TimestampBytes(const Timestamp& time) {
    // Ten bytes in this order: a 16-bit year, then day before month, then the spare word, hour,
    // minute, second and the spare byte.
    ByteWriter out;
    out.u16(static_cast<std::uint16_t>(time.year));
    out.u8(static_cast<std::uint8_t>(time.day));
    out.u8(static_cast<std::uint8_t>(time.month));
    out.u16(static_cast<std::uint16_t>(time.spareWord));
    out.u8(static_cast<std::uint8_t>(time.hour));
    out.u8(static_cast<std::uint8_t>(time.minute));
    out.u8(static_cast<std::uint8_t>(time.second));
    out.u8(static_cast<std::uint8_t>(time.spareByte));
    return out.take();
}

std::string SectionBytes(std::uint32_t type, std::string_view header, std::string_view data,
                         const std::string* paths) {
    // The size covers the whole section, from the type field to the last byte. The path list adds
    // its tag, its length and its bytes.
    const size_t size = SectionOverhead + header.size() + data.size() + (paths ? 8 + paths->size() : 0);
    ByteWriter out;
    out.u32(type);
    // Writing always uses a 4-byte size field, although reading also accepts 2.
    out.u32(4);
    out.u32(static_cast<std::uint32_t>(size));
    out.u32(type + 1);
    out.u32(static_cast<std::uint32_t>(header.size()));
    out.bytes(header);
    out.u32(type == LevelType ? LevelDataTag : type + 2);
    out.u32(static_cast<std::uint32_t>(data.size()));
    out.bytes(data);
    if (paths) {
        out.u32(LevelPathsTag);
        out.u32(static_cast<std::uint32_t>(paths->size()));
        out.bytes(*paths);
    }
    return out.take();
}

std::optional<std::int64_t> Record::number(std::string_view name) const {
    const Field* field = FindField(fields, name, false);
    return field ? std::optional(field->value) : std::nullopt;
}

std::string Record::text(std::string_view name) const {
    const Field* field = FindField(fields, name, true);
    return field ? field->text : std::string();
}

std::optional<std::int64_t> Section::headerNumber(std::string_view name) const {
    const Field* field = FindField(headerFields, name, false);
    return field ? std::optional(field->value) : std::nullopt;
}

std::string Section::headerText(std::string_view name) const {
    const Field* field = FindField(headerFields, name, true);
    return field ? field->text : std::string();
}

// Returns the first section of that type when the file holds several.
const Section* GameFile::find(std::uint32_t type) const {
    for (const Section& section : sections)
        if (section.type == type)
            return &section;
    return nullptr;
}

GameFileResult ReadGameFile(std::string_view bytes) {
    GameFileResult result;
    // An empty input is refused here, because a reader on zero bytes is done at once and would
    // report success with no sections.
    if (bytes.empty()) {
        result.error = "the file is empty";
        return result;
    }
    try {
        SectionReader reader(bytes);
        while (!reader.done()) {
            Section section = reader.next();
            // Each section passes through DecodeSection before it is stored.
            DecodeSection(section);
            result.file.sections.push_back(std::move(section));
        }
    } catch (const ReadError& error) {
        result.error = error.text;
        // Sections read before the error are dropped, so a failed result never holds part of a
        // file.
        result.file.sections.clear();
        return result;
    }
    result.ok = true;
    return result;
}

std::optional<Tile> TileAt(const Section& map, int x, int y) {
    const auto w = map.headerNumber("width"), h = map.headerNumber("height");
    // Without a width and height in the header, no tile can be placed.
    if (!w || !h || x < 0 || y < 0 || x >= *w || y >= *h)
        return std::nullopt;
    const size_t index = static_cast<size_t>(y) * static_cast<size_t>(*w) + static_cast<size_t>(x);
    // Guards against data shorter than width × height tiles. At 4 bytes a tile, width 10 puts x 3,
    // y 2 at index 23, bytes 92 to 95.
    if (index >= map.data.size() / 4)
        return std::nullopt;
    const size_t at = 4 * index;
    return Tile{U8At(map.data, at), U8At(map.data, at + 1), U8At(map.data, at + 2), U8At(map.data, at + 3)};
}

CatalogueLayout CatalogueLayoutOf(std::uint32_t type) {
    switch (type) {
    case TerrainType:
        return {552, 470};
    case RoomsType:
        return {1055, 914};
    case TrapsType:
        return {579, 524};
    case DoorsType:
        return {616, 580};
    case KeeperSpellsType:
        return {406, 238};
    case CreaturesType:
        return {5449, 3915};
    case ObjectsType:
        return {894, 858};
    default:
        // Any other type gets a value-initialised layout.
        return {};
    }
}

} // namespace qm::compiler
