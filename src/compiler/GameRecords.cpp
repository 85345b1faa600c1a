/*
 * Decodes one section's header and data into the named Fields and Records of GameFile.h.
 * DecodeSection runs DecodeHeader before DecodeData because the data decoders look up header
 * fields by name (count, width, height, paths, extras), and a header of the wrong length leaves
 * those fields absent. DecodeData picks a layout by section type: fixed-length records for players
 * and variables, tag-and-length records for things and triggers, the level block with its path
 * list, a size check for the map, and name entries for every other type. Anything that disagrees
 * is appended to section.problems, and decoding goes on wherever it still can.
 */
#include "GameRecords.h"

#include "ByteWriter.h"
#include "Text.h"
#include "model/LevelSetup.h"

#include <cstdio>
#include <map>

namespace qm::compiler {

namespace {

Field Number(std::string name, std::int64_t value) {
    Field field;
    field.name = std::move(name);
    field.value = value;
    return field;
}

Field Text(std::string name, std::string text) {
    Field field;
    field.name = std::move(name);
    field.text = std::move(text);
    field.isText = true;
    return field;
}

// An 8-bit text field up to its first zero byte.
std::string FixedText(std::string_view bytes, size_t at, size_t width) {
    // When the field holds no zero byte, find gives npos and the whole width is kept. The bytes
    // are taken as Latin-1 and returned as UTF-8.
    const std::string_view field = bytes.substr(at, width);
    return Latin1ToUtf8(field.substr(0, field.find('\0')));
}

// Reads up to `units` 16-bit units and stops at the first zero unit. For example, the 64 units of
// the level name cover 128 bytes.
std::string Utf16Text(std::string_view bytes, size_t at, size_t units) {
    std::u16string text;
    for (size_t i = 0; i < units; ++i) {
        const char16_t unit = U16At(bytes, at + 2 * i);
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return Utf16ToUtf8(text);
}

// A timestamp field, checked as the game's readers check it: a date with a year needs a possible month
// and day.
Field TimeField(std::string name, std::string_view bytes, size_t at, std::vector<std::string>& problems) {
    // The layout is year (u16), day, then month. Bytes 4 to 5 and byte 9 are the spare fields and
    // are not read.
    const int year = U16At(bytes, at), day = U8At(bytes, at + 2), month = U8At(bytes, at + 3);
    const int hour = U8At(bytes, at + 6), minute = U8At(bytes, at + 7), second = U8At(bytes, at + 8);
    // A year of 0 means no date at all, and no check is made.
    if (year == 0)
        return Text(std::move(name), "none");
    // An impossible value is only noted, and the text still shows the numbers as stored.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        problems.push_back(name + " is not a possible date");
    char text[40];
    // Forty characters are enough: the largest values fill 5 + 3 × 5 digits plus 5 separators,
    // which is 25 characters plus the terminator.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return Text(std::move(name), text);
}

void DecodeHeader(Section& section) {
    const std::string_view h = section.header;
    auto& fields = section.headerFields;
    // A header of the wrong length records a problem and adds no fields, so later lookups such as
    // count or width come back empty.
    const auto expect = [&](size_t length) {
        if (h.size() == length)
            return true;
        section.problems.push_back("the header is " + std::to_string(h.size()) + " bytes, not " +
                                   std::to_string(length));
        return false;
    };
    switch (section.type) {
    case MapType:
        if (expect(8)) {
            fields.push_back(Number("width", U32At(h, 0)));
            fields.push_back(Number("height", U32At(h, 4)));
        }
        return;
    case TriggersType:
        // The triggers header is 32 bytes: two counts and an unknown word take 12 bytes, and its
        // two timestamps follow at 12 and 22.
        if (expect(32)) {
            fields.push_back(Number("count", U32At(h, 0)));
            fields.push_back(Number("second count", U32At(h, 4)));
            fields.push_back(Number("unknown", U32At(h, 8)));
            fields.push_back(TimeField("created", h, 12, section.problems));
            fields.push_back(TimeField("modified", h, 22, section.problems));
        }
        return;
    case LevelType:
        if (expect(28)) {
            // The two path-list counts are u16 values. DecodeLevel uses them to size and split the
            // path list.
            fields.push_back(Number("paths", U16At(h, 0)));
            fields.push_back(Number("extras", U16At(h, 2)));
            fields.push_back(Number("unknown", U32At(h, 4)));
            fields.push_back(TimeField("created", h, 8, section.problems));
            fields.push_back(TimeField("modified", h, 18, section.problems));
        }
        return;
    default:
        // Every other type, catalogues, players, things and variables among them, shares this
        // 28-byte header with one count.
        if (expect(28)) {
            fields.push_back(Number("count", U32At(h, 0)));
            fields.push_back(Number("unknown", U32At(h, 4)));
            fields.push_back(TimeField("created", h, 8, section.problems));
            fields.push_back(TimeField("modified", h, 18, section.problems));
        }
        return;
    }
}

// An unsigned field of 1, 2 or 4 bytes.
std::int64_t UnsignedAt(std::string_view bytes, size_t at, int width) {
    // Any width other than 1 or 2 reads 4 bytes.
    return width == 1 ? U8At(bytes, at) : width == 2 ? U16At(bytes, at) : U32At(bytes, at);
}

Record PlayerRecord(std::string_view r) {
    namespace p = player_record;
    Record record{"player", 0, {}};
    // Bytes 8 to 165 are the computer player's settings: the words that shipped records hold constant, by
    // their offsets, the starting mana, and for a computer player every setting by its name.
    record.fields = {
        Number("player", U8At(r, p::Player)),     Number("gold", I32At(r, p::Gold)),
        Number("ai", I32At(r, p::Computer)),      Number("starting mana", U32At(r, p::StartingMana)),
        Number("u32 @66", U32At(r, 66)),          Number("u8 @140", U8At(r, 140)),
        Number("u8 @141", U8At(r, 141)),          Number("trigger", U16At(r, p::Trigger)),
        Number("camera x", U16At(r, p::CameraX)), Number("camera y", U16At(r, p::CameraY)),
        Text("name", FixedText(r, p::Name, 32))};
    // The named computer settings are added only when the computer word is exactly 1, each read at
    // the offset and width given by ComputerFields.
    if (I32At(r, p::Computer) == 1)
        for (const ComputerField& field : ComputerFields())
            record.fields.push_back(Number(std::string(field.name),
                                           UnsignedAt(r, static_cast<size_t>(field.offset), field.width)));
    return record;
}

// The layouts of the thing records the compiler writes; other tags keep their length only.
Record ThingRecord(std::uint32_t tag, std::string_view p, std::vector<std::string>& problems) {
    // The kind stays "thing" for a tag not in the table or a payload of the wrong length.
    Record record{"thing", tag, {}};
    static constexpr struct {
        std::uint32_t tag;
        size_t length;
        const char* kind;
    } known[] = {{ObjectThing, 24, "object"},
                 {TrapThing, 16, "trap"},
                 {DoorThing, 20, "door"},
                 {NeutralCreatureThing, 24, "neutral creature"},
                 {HeroCreatureThing, 32, "hero creature"},
                 {KeeperCreatureThing, 28, "keeper creature"},
                 {RoomThing, 20, "room"},
                 {ActionPointThing, 56, "action point"},
                 {HeroPartyThing, 555, "hero party"}};
    for (const auto& k : known) {
        if (k.tag != tag)
            continue;
        // A known tag with the wrong length is noted, and the break leaves the loop, so the record
        // falls through to the length-only form at the end.
        if (p.size() != k.length) {
            problems.push_back("a " + std::string(k.kind) + " thing of " + std::to_string(p.size()) +
                               " bytes, not " + std::to_string(k.length));
            break;
        }
        record.kind = k.kind;
        auto& f = record.fields;
        // x and y sit at 0 and 4 in every known layout except the hero party, which replaces this
        // list entirely.
        f = {Number("x", I32At(p, 0)), Number("y", I32At(p, 4))};
        switch (tag) {
        case ActionPointThing:
            f.insert(f.end(), {Number("x2", I32At(p, 8)), Number("y2", I32At(p, 12)),
                               Number("wait delay", U16At(p, 16)), Number("flags", U16At(p, 18)),
                               Number("trigger", U16At(p, 20)), Number("id", U8At(p, 22)),
                               Number("next waypoint", U8At(p, 23)), Text("name", FixedText(p, 24, 32))});
            break;
        case HeroPartyThing:
            f = {Text("name", FixedText(p, 0, 32)), Number("trigger", U16At(p, 32)),
                 Number("party", U8At(p, 34))};
            // Each member slot that holds a creature, in the hero creature's layout.
            for (size_t n = 0; n < 16; ++n) {
                const std::string_view m = p.substr(43 + 32 * n, 32);
                // A creature byte of 0 marks an empty slot. Member numbers stay the 1-based slot
                // numbers, so gaps remain visible.
                if (U8At(m, 28) == 0)
                    continue;
                const std::string at = "member " + std::to_string(n + 1) + " ";
                f.insert(f.end(),
                         {Number(at + "creature", U8At(m, 28)), Number(at + "x", I32At(m, 0)),
                          Number(at + "y", I32At(m, 4)), Number(at + "gold", U16At(m, 12)),
                          Number(at + "level", U8At(m, 14)), Number(at + "flags", U8At(m, 15)),
                          Number(at + "objective point", I32At(m, 16)), Number(at + "health", I32At(m, 20)),
                          Number(at + "objective player", U8At(m, 26)), Number(at + "objective", U8At(m, 27)),
                          Number(at + "flags2", U8At(m, 31))});
            }
            break;
        case ObjectThing:
            f.insert(f.end(), {Number("keeper spell", I32At(p, 12)), Number("gold", I32At(p, 16)),
                               Number("trigger", U16At(p, 20)), Number("object", U8At(p, 22)),
                               Number("player", U8At(p, 23))});
            break;
        case TrapThing:
            f.insert(f.end(), {Number("shots", U8At(p, 12)), Number("trap", U8At(p, 13)),
                               Number("player", U8At(p, 14))});
            break;
        case DoorThing:
            f.insert(f.end(), {Number("trigger", U16At(p, 12)), Number("door", U8At(p, 14)),
                               Number("player", U8At(p, 15)), Number("flag", U8At(p, 16))});
            break;
        case NeutralCreatureThing:
            f.insert(f.end(),
                     {Number("z", I32At(p, 8)), Number("gold", U16At(p, 12)), Number("level", U8At(p, 14)),
                      Number("flags", U8At(p, 15)), Number("health", I32At(p, 16)),
                      Number("trigger", U16At(p, 20)), Number("creature", U8At(p, 22))});
            break;
        case HeroCreatureThing:
            f.insert(f.end(),
                     {Number("z", I32At(p, 8)), Number("gold", U16At(p, 12)), Number("level", U8At(p, 14)),
                      Number("flags", U8At(p, 15)), Number("objective point", I32At(p, 16)),
                      Number("health", I32At(p, 20)), Number("trigger", U16At(p, 24)),
                      Number("objective player", U8At(p, 26)), Number("objective", U8At(p, 27)),
                      Number("creature", U8At(p, 28)), Number("flags2", U8At(p, 31))});
            break;
        case KeeperCreatureThing:
            f.insert(f.end(),
                     {Number("z", I32At(p, 8)), Number("gold", U16At(p, 12)), Number("level", U8At(p, 14)),
                      Number("flags", U8At(p, 15)), Number("health", I32At(p, 16)),
                      Number("objective point", I32At(p, 20)), Number("trigger", U16At(p, 24)),
                      Number("creature", U8At(p, 26)), Number("player", U8At(p, 27))});
            break;
        case RoomThing:
            f.insert(f.end(), {Number("direction", U8At(p, 14)), Number("health", U16At(p, 16)),
                               Number("room", U8At(p, 18)), Number("player", U8At(p, 19))});
            break;
        default:
            break;
        }
        return record;
    }
    // Unknown or damaged things keep only their payload length.
    record.fields = {Number("length", static_cast<std::int64_t>(p.size()))};
    return record;
}

// The header's two counts against the records of each kind.
void CheckTriggerCounts(Section& section) {
    std::int64_t conditions = 0, actions = 0;
    for (const Record& record : section.records)
        (record.kind == "condition" ? conditions : actions) += record.kind == "trigger" ? 0 : 1;
    // A header without counts gives nullopt, which never equals a number. That case is reported,
    // with 0 shown for the missing counts.
    if (section.headerNumber("count") != conditions || section.headerNumber("second count") != actions)
        section.problems.push_back(
            "the header counts " + std::to_string(section.headerNumber("count").value_or(0)) +
            " conditions and " + std::to_string(section.headerNumber("second count").value_or(0)) +
            " actions; the data holds " + std::to_string(conditions) + " and " + std::to_string(actions));
}

Record VariableRecord(std::string_view r) {
    // The first u32 decides how the other 12 bytes of the 16-byte record are named.
    const std::uint32_t id = U32At(r, 0);
    switch (id) {
    case 1:
        return {
            "creature pool",
            id,
            {Number("player", I32At(r, 12)), Number("creature", I32At(r, 4)), Number("count", I32At(r, 8))}};
    case 2: {
        static const std::map<int, const char*> kinds{
            {1, "room"}, {2, "creature"}, {3, "trap"}, {4, "door"}, {5, "keeper spell"}};
        const int kind = U16At(r, 4);
        const auto name = kinds.find(kind);
        return {"availability",
                id,
                {Number("player", U16At(r, 6)), Number("kind", kind),
                 Text("of", name == kinds.end() ? "unknown kind" : name->second), Number("id", I32At(r, 8)),
                 Number("value", I32At(r, 12))}};
    }
    case 66:
        return {"alliance",
                id,
                {Number("player", I32At(r, 4)), Number("other player", I32At(r, 8)),
                 Number("unknown", I32At(r, 12))}};
    default:
        // Every other id is a misc value with three signed words.
        return {"variable",
                id,
                {Number("value", I32At(r, 4)), Number("second", I32At(r, 8)), Number("third", I32At(r, 12))}};
    }
}

// The header's count, when the header has one.
std::optional<std::int64_t> Count(const Section& section) {
    return section.headerNumber("count");
}

void CheckCount(Section& section, size_t records) {
    const auto count = Count(section);
    // A section whose header has no count is not checked.
    if (count && static_cast<size_t>(*count) != records)
        section.problems.push_back("the header counts " + std::to_string(*count) +
                                   " records, the data holds " + std::to_string(records));
}

// Fixed-length records: the data must be a whole number of them.
template <typename Decode> void FixedRecords(Section& section, size_t length, Decode decode) {
    const std::string_view d = section.data;
    // A partial record at the end is noted and not decoded, because the loop stops before it. For
    // example, 420 player bytes give 2 records and leave 10 bytes unread.
    if (d.size() % length != 0)
        section.problems.push_back("the data (" + std::to_string(d.size()) +
                                   " bytes) is not a whole number of " + std::to_string(length) +
                                   "-byte records");
    for (size_t at = 0; at + length <= d.size(); at += length)
        section.records.push_back(decode(d.substr(at, length)));
    CheckCount(section, section.records.size());
}

// Tagged records: u32 tag, u32 length, payload.
template <typename Decode> void TaggedRecords(Section& section, Decode decode) {
    const std::string_view d = section.data;
    size_t at = 0;
    // Fewer than 8 remaining bytes cannot hold a tag and a length, and they are reported as stray.
    while (at + 8 <= d.size()) {
        const std::uint32_t tag = U32At(d, at), length = U32At(d, at + 4);
        // Since at + 8 ≤ d.size(), the subtraction cannot wrap. Unlike at + 8 + length, it also
        // cannot overflow when the stored length is huge.
        if (length > d.size() - at - 8) {
            section.problems.push_back("record " + std::to_string(section.records.size() + 1) + " (tag " +
                                       std::to_string(tag) + ") claims " + std::to_string(length) +
                                       " bytes past the end of the data");
            // Jumping to the end stops decoding there and avoids also reporting the rest as stray
            // bytes.
            at = d.size();
            break;
        }
        section.records.push_back(decode(tag, d.substr(at + 8, length)));
        at += 8 + length;
    }
    if (at != d.size())
        section.problems.push_back(std::to_string(d.size() - at) + " stray bytes after the last record");
}

void DecodeLevel(Section& section) {
    const std::string_view b = section.data;
    // A block of the wrong length gives neither the level record nor any path records.
    if (b.size() != LevelBlockLength) {
        section.problems.push_back("the level block is " + std::to_string(b.size()) + " bytes, not " +
                                   std::to_string(LevelBlockLength));
        return;
    }
    section.records.push_back(
        {"level",
         0,
         {Text("title", Utf16Text(b, level_block::Name, level_block::NameUnits)),
          Text("description", Utf16Text(b, level_block::Description, level_block::DescriptionUnits)),
          Text("author", Utf16Text(b, level_block::Author, level_block::AuthorUnits)),
          Text("information", Utf16Text(b, level_block::Information, level_block::InformationUnits)),
          Number("trigger", U16At(b, 4480)),
          Number("ticks per second", U16At(b, level_block::TicksPerSecond)),
          Number("flags", U16At(b, level_block::Flags)),
          Number("skirmish", (U16At(b, level_block::Flags) & level_block::SkirmishFlag) != 0),
          Number("multiplayer", (U16At(b, level_block::Flags) & level_block::MultiplayerFlag) != 0),
          Text("terrain path", FixedText(b, 25571, 32)), Number("players", U8At(b, level_block::PlayerCount)),
          Text("hero name", Utf16Text(b, 25619, 32))}});

    const std::string_view p = section.paths;
    const auto paths = section.headerNumber("paths").value_or(0);
    const auto extras = section.headerNumber("extras").value_or(0);
    // For example, 3 paths and 2 extras need 3 × 72 + 2 × 4 = 224 bytes. Any other size skips both
    // lists.
    if (static_cast<std::int64_t>(p.size()) != paths * PathEntryLength + extras * 4) {
        section.problems.push_back("the path list is " + std::to_string(p.size()) + " bytes, not " +
                                   std::to_string(paths) + " paths and " + std::to_string(extras) +
                                   " extras");
        return;
    }
    for (std::int64_t i = 0; i < paths; ++i) {
        const size_t at = static_cast<size_t>(i) * PathEntryLength;
        section.records.push_back(
            {"path", U32At(p, at), {Number("type", U32At(p, at)), Text("path", FixedText(p, at + 8, 64))}});
    }
    for (std::int64_t i = 0; i < extras; ++i)
        section.records.push_back(
            {"extra", 0, {Number("value", U32At(p, static_cast<size_t>(paths * PathEntryLength + 4 * i)))}});
}

void DecodeCatalogue(Section& section) {
    const auto count = Count(section);
    // A missing or zero count gives no records and no problem. It also keeps the division below
    // from dividing by zero.
    if (!count || *count == 0)
        return;
    const std::string_view d = section.data;
    if (d.size() % static_cast<size_t>(*count) != 0) {
        section.problems.push_back("the data (" + std::to_string(d.size()) + " bytes) does not divide into " +
                                   std::to_string(*count) + " records");
        return;
    }
    const size_t length = d.size() / static_cast<size_t>(*count);
    const CatalogueLayout layout = CatalogueLayoutOf(section.type);
    // A type with no known layout is still split into named entries, but no id is read.
    if (layout.recordLength != 0 && length != layout.recordLength)
        section.problems.push_back("records of " + std::to_string(length) + " bytes, not " +
                                   std::to_string(layout.recordLength));
    for (size_t at = 0; at + length <= d.size(); at += length) {
        const std::string_view r = d.substr(at, length);
        Record record{"entry", 0, {Text("name", FixedText(r, 0, CatalogueNameLength))}};
        // The id and the room's terrain byte are read only when their offset falls inside the
        // record.
        if (layout.recordLength != 0 && layout.idOffset < length)
            record.fields.push_back(Number("id", U8At(r, layout.idOffset)));
        if (section.type == RoomsType && RoomTerrainIdOffset < length)
            record.fields.push_back(Number("terrain", U8At(r, RoomTerrainIdOffset)));
        section.records.push_back(std::move(record));
    }
}

void DecodeData(Section& section) {
    switch (section.type) {
    case MapType: {
        // The map gets no records, only a size check; its tiles are read later through TileAt.
        const auto w = section.headerNumber("width"), h = section.headerNumber("height");
        if (!w || !h)
            return;
        const size_t tiles = section.data.size() / 4;
        // For example, width 3 and height 2 need 24 bytes. A zero width or height requires empty
        // data.
        const bool whole =
            section.data.size() % 4 == 0 &&
            (*w == 0 || *h == 0 ? tiles == 0
                                : tiles % static_cast<size_t>(*w) == 0 &&
                                      tiles / static_cast<size_t>(*w) == static_cast<size_t>(*h));
        if (!whole)
            section.problems.push_back("the data is " + std::to_string(section.data.size()) +
                                       " bytes, not 4 x " + std::to_string(*w) + " x " + std::to_string(*h));
        return;
    }
    case PlayersType:
        FixedRecords(section, PlayerRecordLength, PlayerRecord);
        return;
    case ThingsType:
        TaggedRecords(section, [&](std::uint32_t tag, std::string_view payload) {
            return ThingRecord(tag, payload, section.problems);
        });
        // TaggedRecords does not compare against the header count, so the thing count is checked
        // here.
        CheckCount(section, section.records.size());
        return;
    case TriggersType:
        TaggedRecords(section, [&](std::uint32_t tag, std::string_view p) {
            // A trigger record is decoded only when it has a condition or action tag and exactly
            // 16 bytes.
            const bool known = (tag == ConditionTag || tag == ActionTag) && p.size() == TriggerRecordLength;
            if (!known) {
                section.problems.push_back("a trigger record with tag " + std::to_string(tag) + " of " +
                                           std::to_string(p.size()) + " bytes");
                return Record{"trigger", tag, {Number("length", static_cast<std::int64_t>(p.size()))}};
            }
            // Ids are signed: the game's chain walker takes a negative id for an action.
            const auto signedAt = [&](size_t at) { return static_cast<std::int16_t>(U16At(p, at)); };
            Record record{tag == ConditionTag ? "condition" : "action",
                          tag,
                          {Number("id", signedAt(8)), Number("next", signedAt(10)),
                           Number("child", signedAt(12)), Number("type", U8At(p, 14)),
                           Number("repeat", U8At(p, 15))}};
            // Bytes 0 to 7 are shown one by one as data 0 to 7, and bytes 4 to 7 also as the
            // signed value.
            for (size_t i = 0; i < 8; ++i)
                record.fields.push_back(Number("data " + std::to_string(i), U8At(p, i)));
            record.fields.push_back(Number("value", I32At(p, 4)));
            return record;
        });
        CheckTriggerCounts(section);
        return;
    case VariablesType:
        // Variable records are 16 bytes each.
        FixedRecords(section, 16, VariableRecord);
        return;
    case LevelType:
        DecodeLevel(section);
        return;
    default:
        // Every type not named above is treated as a catalogue, including types without a known
        // layout.
        DecodeCatalogue(section);
        return;
    }
}

} // namespace

// The header must be decoded first, because DecodeData reads its fields by name.
void DecodeSection(Section& section) {
    DecodeHeader(section);
    DecodeData(section);
}

} // namespace qm::compiler
