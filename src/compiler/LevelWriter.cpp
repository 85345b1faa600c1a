/*
 * Turns a built level into the bytes of its six game files. WriteLevelFiles formats the timestamp
 * once and gives it, with the header word, to one writer per file. Each writer lays out its own
 * header and record data and hands them to SectionBytes under that file's type. The level file
 * also carries a fixed block of UTF-16 texts and little-endian words, followed by its path list;
 * the map header holds no timestamp.
 */
#include "LevelWriter.h"

#include "ByteWriter.h"

namespace qm::compiler {

namespace {

// The common header: count, unknown word, created and modified.
std::string CountHeader(size_t count, std::uint32_t unknown, const std::string& time) {
    // Both stamps take the same bytes, so a written file's created and modified times are always
    // equal.
    ByteWriter out;
    out.u32(static_cast<std::uint32_t>(count));
    out.u32(unknown);
    out.bytes(time);
    out.bytes(time);
    return out.take();
}

std::string LevelBytes(const BuiltLevel& level, const std::string& time, std::uint32_t unknown) {
    ByteWriter header;
    // The path count is narrowed to 16 bits here, unlike the 32-bit counts of the other headers.
    header.u16(static_cast<std::uint16_t>(level.paths.size()));
    header.u16(0); // no extras
    header.u32(unknown);
    header.bytes(time);
    header.bytes(time);

    // The block starts zeroed, so every text unit past a text's end stays zero and ends it; this
    // relies on the texts having been cut to their fields beforehand.
    std::string block(LevelBlockLength, '\0');
    // Little-endian: 0x1234 is stored as 0x34 then 0x12.
    const auto put16 = [&](size_t at, std::uint16_t value) {
        block[at] = static_cast<char>(value & 0xFF);
        block[at + 1] = static_cast<char>(value >> 8);
    };
    const auto putText = [&](size_t at, const std::u16string& text) {
        // Unit i of a text lands at byte at + 2 × i; no length check is made here.
        for (size_t i = 0; i < text.size(); ++i)
            put16(at + 2 * i, text[i]);
    };
    putText(level_block::Name, level.title);
    putText(level_block::Description, level.description);
    putText(level_block::Author, level.author);
    putText(level_block::Information, level.information);
    put16(level_block::Trigger, level.triggerRoot);
    put16(level_block::TicksPerSecond, static_cast<std::uint16_t>(level.ticksPerSecond));
    put16(level_block::Flags, static_cast<std::uint16_t>(level.flags));
    // The player count is kept to its low byte.
    block[level_block::PlayerCount] = static_cast<char>(level.playerCount);

    ByteWriter paths;
    // Each path record is 72 bytes: type, a zero word, and the path in a 64-byte field, which
    // leaves room for a terminating zero after the 63 characters BuildPathList allows.
    for (const auto& [type, path] : level.paths) {
        paths.u32(type);
        paths.u32(0);
        paths.text(path, 64);
    }
    return SectionBytes(LevelType, header.str(), block, &paths.str());
}

std::string MapBytes(const BuiltLevel& level) {
    ByteWriter header;
    // The side is written twice, as width and height; the tile data is side × side records of 4
    // bytes each.
    header.u32(static_cast<std::uint32_t>(level.side));
    header.u32(static_cast<std::uint32_t>(level.side));
    std::string data;
    data.reserve(level.tiles.size() * 4);
    for (const Tile& tile : level.tiles) {
        data.push_back(static_cast<char>(tile.terrain));
        data.push_back(static_cast<char>(tile.owner));
        data.push_back(static_cast<char>(tile.flags));
        data.push_back(static_cast<char>(tile.extra));
    }
    return SectionBytes(MapType, header.str(), data);
}

std::string PlayersBytes(const BuiltLevel& level, const std::string& time, std::uint32_t unknown) {
    ByteWriter data;
    for (const BuiltPlayer& player : level.players) {
        data.i32(player.gold);
        data.i32(player.computer ? 1 : 0);
        // Each field is written little-endian over its width at its offset within the settings
        // span. For example, width 2 and value 0x0102 give bytes 02 01; a field left unset stays
        // zero.
        std::string settings(player_record::SettingsEnd - player_record::Settings, '\0');
        for (const PlayerField& field : player.settings)
            for (int i = 0; i < field.width; ++i)
                settings[field.offset - player_record::Settings + static_cast<size_t>(i)] =
                    static_cast<char>(field.value >> (8 * i) & 0xFF);
        data.bytes(settings);
        data.u16(player.trigger);
        data.u8(player.id);
        data.u16(player.cameraX);
        data.u16(player.cameraY);
        data.text(player.name, 32);
    }
    return SectionBytes(PlayersType, CountHeader(level.players.size(), unknown, time), data.str());
}

std::string ThingsBytes(const BuiltLevel& level, const std::string& time, std::uint32_t unknown) {
    ByteWriter data;
    for (const auto& [tag, payload] : level.things) {
        data.u32(tag);
        data.u32(static_cast<std::uint32_t>(payload.size()));
        data.bytes(payload);
    }
    return SectionBytes(ThingsType, CountHeader(level.things.size(), unknown, time), data.str());
}

// The trigger order is kept as built; only each record's tag says whether it is a condition or an
// action.
std::string TriggersBytes(const BuiltLevel& level, const std::string& time, std::uint32_t unknown) {
    ByteWriter data;
    std::uint32_t conditions = 0;
    for (const BuiltTrigger& trigger : level.triggers) {
        conditions += trigger.condition ? 1 : 0;
        data.u32(trigger.condition ? ConditionTag : ActionTag);
        data.u32(TriggerRecordLength);
        data.bytes(trigger.bytes);
    }
    ByteWriter header;
    header.u32(conditions); // the game keeps the two counts apart
    // With 5 triggers of which 3 are conditions, the header holds 3 and then 2.
    header.u32(static_cast<std::uint32_t>(level.triggers.size()) - conditions);
    header.u32(unknown);
    header.bytes(time);
    header.bytes(time);
    return SectionBytes(TriggersType, header.str(), data.str());
}

std::string VariablesBytes(const BuiltLevel& level, const std::string& time, std::uint32_t unknown) {
    std::string data;
    for (const std::string& record : level.variables)
        data += record;
    return SectionBytes(VariablesType, CountHeader(level.variables.size(), unknown, time), data);
}

} // namespace

std::array<std::string, 6> WriteLevelFiles(const BuiltLevel& level, const Timestamp& time,
                                           std::uint32_t headerUnknown) {
    // The stamp is formatted once, so every header that carries it has identical time bytes.
    const std::string stamp = TimestampBytes(time);
    return {LevelBytes(level, stamp, headerUnknown),    MapBytes(level),
            PlayersBytes(level, stamp, headerUnknown),  ThingsBytes(level, stamp, headerUnknown),
            TriggersBytes(level, stamp, headerUnknown), VariablesBytes(level, stamp, headerUnknown)};
}

} // namespace qm::compiler
