#pragma once
// The game's level and catalogue files: a run of sections, each a type tag, a size, a header and data
// (the level's .kwd adds its path list). This file writes sections and reads any file of that container
// back into named fields, for the compiler's catalogue look-ups, the --dump printer and the tests.
// Reading trusts no length in the bytes: damaged input gives an error or a noted problem, never a read
// outside the bytes given.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::compiler {

enum SectionType : std::uint32_t {
    MapType = 100,
    TerrainType = 110,
    RoomsType = 120,
    TrapsType = 130,
    DoorsType = 140,
    KeeperSpellsType = 150,
    CreatureSpellsType = 160,
    CreaturesType = 170,
    PlayersType = 180,
    ThingsType = 190,
    TriggersType = 210,
    LevelType = 220,
    VariablesType = 230,
    ObjectsType = 240,
    EffectElementsType = 250,
    ShotsType = 260,
    EffectsType = 270,
};

// The level section's data and path-list tags, and its fixed block length.
constexpr std::uint32_t LevelDataTag = 223;
constexpr std::uint32_t LevelPathsTag = 222;
constexpr std::uint32_t LevelBlockLength = 25683;
constexpr std::uint32_t PlayerRecordLength = 205;
constexpr std::uint32_t PathEntryLength = 72;

// Trigger record tags.
constexpr std::uint32_t ConditionTag = 213, ActionTag = 214;
constexpr std::uint32_t TriggerRecordLength = 16;

// Thing record tags.
enum ThingTag : std::uint32_t {
    ObjectThing = 194,
    TrapThing = 195,
    DoorThing = 196,
    ActionPointThing = 197,
    NeutralCreatureThing = 198,
    HeroCreatureThing = 199,
    KeeperCreatureThing = 200,
    HeroPartyThing = 201,
    DeadBodyThing = 202,
    EffectGeneratorThing = 203,
    RoomThing = 204,
    CameraThing = 205,
};

// The variables file's record ids that are no misc value; every other id is one.
namespace VariableId {
constexpr std::uint32_t CreaturePool = 1; // creature, count, player
constexpr std::uint32_t Availability = 2; // u16 kind, u16 player, id, value
constexpr std::uint32_t Alliance = 66;    // player, player, 0
} // namespace VariableId

// Level block offsets used by the compiler; texts are UTF-16 fields of a fixed number of units.
namespace level_block {
constexpr size_t Name = 0;
constexpr size_t NameUnits = 64;
constexpr size_t Description = 128;
constexpr size_t DescriptionUnits = 1024;
constexpr size_t Author = 2176;
constexpr size_t AuthorUnits = 64;
constexpr size_t Information = 2432;
constexpr size_t InformationUnits = 1024;
constexpr size_t Trigger = 4480;        // u16: the level's script chain
constexpr size_t TicksPerSecond = 4482; // u16
constexpr size_t Flags = 25484;         // u16
constexpr size_t PlayerCount = 25604;   // u8
// Flag bits: the level is listed among the multiplayer levels, among the skirmish levels.
constexpr int MultiplayerFlag = 0x0400;
constexpr int SkirmishFlag = 0x0800;
} // namespace level_block

// Player record offsets used by the compiler. Bytes Settings to SettingsEnd are the computer player's
// settings (the starting mana sits among them).
namespace player_record {
constexpr size_t Gold = 0;           // i32
constexpr size_t Computer = 4;       // i32: 1 played by the computer
constexpr size_t Settings = 8;       // first byte of the computer player's settings
constexpr size_t StartingMana = 146; // u32
constexpr size_t SettingsEnd = 0xA6; // one past the last byte of the settings; the trigger id follows
constexpr size_t Trigger = 0xA6;     // u16
constexpr size_t Player = 0xA8;      // u8
constexpr size_t CameraX = 0xA9;     // u16
constexpr size_t CameraY = 0xAB;     // u16
constexpr size_t Name = 0xAD;        // char[32]
} // namespace player_record

// "map", "players", ... or "section" for a type this program does not know.
const char* SectionName(std::uint32_t type);

// A header timestamp: 10 bytes (u16 year, u8 day, u8 month, u16 spare, u8 hour, minute, second, u8 spare).
struct Timestamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int spareWord = 0, spareByte = 0; // the game's own files hold constant values there
};
// The UTC calendar time of `secondsSinceEpoch` (0 or more).
Timestamp TimestampOf(std::int64_t secondsSinceEpoch);
std::string TimestampBytes(const Timestamp& time);

// One whole section: tags, size field (28 + header + data, and the path list's 8 + length when there is
// one) and the parts. The level section (220) takes its data tag 223 and path-list tag 222.
std::string SectionBytes(std::uint32_t type, std::string_view header, std::string_view data,
                         const std::string* paths = nullptr);

// A named value of a header or record: a number, or a text (names, paths, titles, dates as UTF-8).
struct Field {
    std::string name;
    std::int64_t value = 0;
    std::string text;
    bool isText = false;
};

struct Record {
    std::string kind;      // "keeper creature", "player", "availability", "path", "entry", ...
    std::uint32_t tag = 0; // thing or trigger tag, variable id, path type; 0 where records have none
    std::vector<Field> fields;

    std::optional<std::int64_t> number(std::string_view name) const;
    std::string text(std::string_view name) const;
};

struct Section {
    std::uint32_t type = 0;
    size_t offset = 0; // of the section in the file
    size_t length = 0; // bytes the section takes in the file
    std::uint32_t sizeWidth = 4;
    std::uint32_t size = 0; // the size field as written
    std::string header;
    std::string data;
    std::string paths; // the level section's path list
    std::vector<Field> headerFields;
    std::vector<Record> records;       // the data as records (the map's tiles are read with TileAt instead)
    std::vector<std::string> problems; // what disagrees without making the section unreadable

    std::optional<std::int64_t> headerNumber(std::string_view name) const;
    std::string headerText(std::string_view name) const;
};

struct GameFile {
    std::vector<Section> sections;
    // The first section of `type`, or nullptr.
    const Section* find(std::uint32_t type) const;
};

struct GameFileResult {
    bool ok = false;
    std::string error; // when !ok: what is wrong and at which offset
    GameFile file;
};

// Reads every section of a file's bytes.
GameFileResult ReadGameFile(std::string_view bytes);

struct Tile {
    std::uint8_t terrain = 0, owner = 0, flags = 0, extra = 0;
};
// The tile at 0-based (x, y) of a map section; nullopt outside the map or when the section is short.
std::optional<Tile> TileAt(const Section& map, int x, int y);

// Catalogue record layouts: record length and where the id byte sits (rooms: room id; their terrain id is
// RoomTerrainIdOffset). Zero length: no layout known.
struct CatalogueLayout {
    size_t recordLength = 0;
    size_t idOffset = 0;
};
CatalogueLayout CatalogueLayoutOf(std::uint32_t type);
constexpr size_t RoomTerrainIdOffset = 916;
constexpr size_t CatalogueNameLength = 32;

} // namespace qm::compiler
