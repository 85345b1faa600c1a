// The compiler's reader of the game's files, its data files and its text helpers, on bytes and texts.
#include "compiler/CompilerData.h"
#include "compiler/GameFile.h"
#include "compiler/Text.h"
#include "model/Catalogue.h"
#include "model/LevelSetup.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <tuple>

using namespace qm::compiler;

namespace {

// Reads a golden fixture whole into a std::string. The conversion from QByteArray keeps the full
// size, so zero bytes inside a game file stay in the result.
std::string Fixture(const char* name) {
    QFile file(QStringLiteral(QM_FIXTURE_DIR "/golden/") + name);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// Writes `value` little-endian over four bytes starting at `at`, lowest byte first, so 875 (0x36B)
// becomes 6B 03 00 00. operator[] checks nothing, so `at + 3` must lie inside `bytes`.
void PutU32(std::string& bytes, size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

} // namespace

// Each listed file must first read whole, so every later refusal is caused by the cut alone. Then
// every prefix, from the empty one up to one byte short, must be refused, and each refusal must
// carry a message.
TEST(GameFilesTest, EveryCutOfAFileIsRefusedWithoutReadingPastIt) {
    for (const char* name : {"Send.Kwd", "SendMap.Kld", "SendPlayers.Kld", "SendThings.Kld",
                             "SendTriggers.Kld", "SendVariables.Kld"}) {
        SCOPED_TRACE(name);
        const std::string bytes = Fixture(name);
        ASSERT_TRUE(ReadGameFile(bytes).ok);
        for (size_t length = 0; length < bytes.size(); ++length) {
            // A copy of exactly `length` bytes, so a read past its end is a read past the allocation.
            const std::unique_ptr<char[]> cut(new char[length + 1]);
            std::memcpy(cut.get(), bytes.data(), length);
            // A view into `bytes` itself would let an overrun read on into the rest of the file
            // unnoticed. The heap copy has nothing after its last byte.
            const GameFileResult read = ReadGameFile(std::string_view(cut.get(), length));
            // Streaming `length` names the cut that was wrongly accepted.
            ASSERT_FALSE(read.ok) << length;
            ASSERT_FALSE(read.error.empty());
        }
    }
}

// Each case overwrites one u32 of the players file. The first four cases break the framing and
// must be refused with the phrase in `error`. The last three leave a readable file whose first
// section notes the disagreement as its first problem.
TEST(GameFilesTest, DamagedFieldsAreRefusedOrNoted) {
    const std::string players = Fixture("SendPlayers.Kld");
    struct Case {
        const char* name;
        size_t at;
        std::uint32_t value;
        bool readable;
        const char* said;
    };
    // Offsets used: width at 4, size field at 8, header tag at 12 (181 expected), record count at
    // 20, creation date at 28, data tag at 48 and data length at 52. The date case puts 2023 in
    // the low u16, 0 in byte 30 and 13 in byte 31. Under the timestamp layout that is day 0 and
    // month 13.
    const Case cases[] = {
        {"size field width", 4, 3, false, "width is 3"},
        {"header tag", 12, 999, false, "header tag is 999, not 181"},
        {"data tag", 48, 7, false, "data tag is 7"},
        {"data length past the end", 52, 0xFFFFFFF0u, false, "ends inside the data"},
        {"size field", 8, 875, true, "size field says 875, the section holds 876"},
        {"record count", 20, 5, true, "counts 5 records, the data holds 4"},
        {"creation date", 28, 2023 | (0u << 16) | (13u << 24), true, "created is not a possible date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case, so one case's damage never carries into the next.
        std::string bytes = players;
        PutU32(bytes, c.at, c.value);
        const GameFileResult read = ReadGameFile(bytes);
        ASSERT_EQ(read.ok, c.readable) << read.error;
        // For a readable file the phrase is searched in section 0's first problem, or in an empty
        // string if there is none. A case that noted nothing therefore fails the search.
        const std::string said =
            read.ok ? (read.file.sections[0].problems.empty() ? "" : read.file.sections[0].problems[0])
                    : read.error;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }

    // A thing whose length disagrees with its kind is noted, and the next record is still found.
    std::string things = Fixture("SendThings.Kld");
    // The data begins at offset 56, and the first object's length field is four bytes into it.
    PutU32(things, 56 + 4, 23); // the first object says 23 bytes instead of 24
    const GameFileResult read = ReadGameFile(things);
    ASSERT_TRUE(read.ok);
    EXPECT_FALSE(read.file.sections[0].problems.empty());
    // The record keeps the length as written, 23, not the length its kind implies.
    EXPECT_EQ(read.file.sections[0].records[0].number("length"), 23);
}

// The cases cover the epoch, the leap day of a century year, an ordinary instant and the last
// second of 2099. That last value exceeds a 32-bit signed count, so it needs the int64 argument.
TEST(GameFilesTest, TimestampsFollowTheCalendarInUtc) {
    struct Case {
        std::int64_t seconds;
        Timestamp expected;
    };
    const Case cases[] = {{0, {1970, 1, 1, 0, 0, 0}},
                          {951782400, {2000, 2, 29, 0, 0, 0}},
                          {1700000000, {2023, 11, 14, 22, 13, 20}},
                          {4102444799, {2099, 12, 31, 23, 59, 59}}};
    for (const Case& c : cases) {
        const Timestamp t = TimestampOf(c.seconds);
        // std::tie compares all six fields as one tuple, and the streamed seconds value names the
        // case that failed.
        EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second),
                  std::tie(c.expected.year, c.expected.month, c.expected.day, c.expected.hour,
                           c.expected.minute, c.expected.second))
            << c.seconds;
    }
    // u16 year, day, month, the spare u16, hour, minute, second, the spare byte.
    EXPECT_EQ(TimestampBytes({2023, 11, 14, 22, 13, 20}),
              std::string("\xe7\x07\x0e\x0b\0\0\x16\x0d\x14\0", 10));
    // The two extra fields fill the spare u16 and the spare byte. The u16 0x455C is written low
    // byte first, as 5C 45.
    EXPECT_EQ(TimestampBytes({2023, 11, 14, 22, 13, 20, 0x455C, 0x6F}),
              std::string("\xe7\x07\x0e\x0b\x5c\x45\x16\x0d\x14\x6f", 10));
}

// SectionBytes for a level takes the 28 header bytes, the 25683-byte block and the 72 path bytes,
// and adds 36 bytes of framing around them. That is 25819 in all, and the size field at offset 8
// holds it little-endian as DB 64 00 00.
TEST(GameFilesTest, LevelSectionCarriesItsPathListUnderItsOwnTags) {
    const std::string paths(72, 'p');
    const std::string bytes =
        SectionBytes(LevelType, std::string(28, '\0'), std::string(25683, '\0'), &paths);
    ASSERT_EQ(bytes.size(), 28u + 28 + 25683 + 8 + 72);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "\xdb\x64\0\0", 4), 0) << "size: the whole section, 25819";
    EXPECT_EQ(std::memcmp(bytes.data() + 12, "\xdd\0\0\0", 4), 0) << "221";
    // Tag 223 comes before the block, and the offset 56 + 25683 puts tag 222 right after the
    // block's last byte.
    EXPECT_EQ(std::memcmp(bytes.data() + 48, "\xdf\0\0\0", 4), 0) << "223 before the block";
    EXPECT_EQ(std::memcmp(bytes.data() + 56 + 25683, "\xde\0\0\0", 4), 0) << "222 before the paths";
}

TEST(GameFilesTest, TextsConvertBetweenTheCommandLineAndTheGame) {
    // U+1D11E lies outside the 16-bit range, so it becomes a surrogate pair in UTF-16 and four
    // bytes in UTF-8, and it survives the trip both ways.
    EXPECT_EQ(Utf8ToUtf16("Ch\xc3\xa2teau \xe2\x98\x83 \xf0\x9d\x84\x9e"),
              std::u16string(u"Ch\u00e2teau \u2603 \U0001D11E"));
    EXPECT_EQ(Utf16ToUtf8(u"Ch\u00e2teau \U0001D11E"), "Ch\xc3\xa2teau \xf0\x9d\x84\x9e");
    EXPECT_EQ(Utf8ToUtf16("caf\xe9"), std::u16string(u"caf\u00e9")) << "a byte that is no UTF-8 is Latin-1";
    EXPECT_EQ(Utf8ToLatin1("Ch\xc3\xa2teau"), std::optional<std::string>("Ch\xe2teau"));
    // The snowman has no Latin-1 byte, so the conversion gives no value rather than a lossy text.
    EXPECT_EQ(Utf8ToLatin1("\xe2\x98\x83"), std::nullopt);
    // NameKey ignores letter case, spaces, underscores and hyphens, so differently written names
    // share one key.
    EXPECT_EQ(NameKey("Fire Fly"), NameKey("FIREFLY"));
    EXPECT_EQ(NameKey("Lord_of the-Land"), "lordoftheland");
    // DataFields splits on '|', trims each field and drops everything from '#' on, including the
    // text after the comment. A line holding only a comment gives no fields.
    EXPECT_EQ(qm::DataFields(" block | ?T |rooms | Treasury # a comment | not a field"),
              (std::vector<std::string>{"block", "?T", "rooms", "Treasury"}));
    EXPECT_TRUE(qm::DataFields("   # only a comment").empty());
}

// The setting lines are built from RequiredSettings, so each failing case lacks only what it
// names. `good` holds one line of each accepted kind.
TEST(GameFilesTest, DataFilesRefuseWhatTheCompilerCannotUse) {
    std::string settings;
    for (const std::string& name : RequiredSettings)
        settings += "setting | " + name + " | 1\n";
    const std::string paths = "100 | Data\\editor\\maps\\{name}Map.kld\n";
    // "level values" and "alliances" are markers that place those records among the misc rows. As
    // the expected rows below show, numbers left out read as 0.
    const std::string variables = "misc | 74 | 340\nlevel values\nalliances\nmisc | 241 | 4096 | 1 | 2\n";
    const std::string good = "block | ?T | rooms | Treasury | 10 | known | KK\n"
                             "room | Treasury | rooms | Treasury | 1 | known | Flame | global\n"
                             "room | Training Room | rooms | Training Room | 7 | known | Flame\n"
                             "creature | Bile Demon | creatures | Bile Demon | 3 | known | Flame\n"
                             "player | 66 | u32 | 115 | unverified | UF\n"
                             "variable | pay day EVERY | 33 | known | OK\n" +
                             settings;
    const CompilerDataResult parsed = ParseCompilerData(good, paths, variables);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // "?T" is listed and "?t" finds it.
    ASSERT_NE(parsed.data.block("?t"), nullptr) << "keys match without regard to case";
    EXPECT_EQ(parsed.data.block("?t")->fallback, 10);
    EXPECT_EQ(parsed.data.thing(IdKind::Room, "Treasury")->fallback, 1)
        << "a room's id beside its tiles' one";
    using Kind = VariableRow::Kind;
    std::vector<std::tuple<Kind, std::uint32_t, std::int32_t, std::int32_t, std::int32_t>> rows;
    for (const VariableRow& row : parsed.data.variables)
        rows.emplace_back(row.kind, row.id, row.value, row.second, row.third);
    EXPECT_EQ(rows, (decltype(rows){{Kind::Misc, 74, 340, 0, 0},
                                    {Kind::LevelValues, 0, 0, 0, 0},
                                    {Kind::Alliances, 0, 0, 0, 0},
                                    {Kind::Misc, 241, 4096, 1, 2}}));
    ASSERT_EQ(parsed.data.playerFields.size(), 1u);
    EXPECT_EQ(parsed.data.playerFields[0].value, 115);
    // A level value is found by the window's name, in any letter case, and kept under it.
    ASSERT_EQ(parsed.data.levelValueIds.size(), 1u);
    // The key is the window's spelling "Pay day every", not the "pay day EVERY" written in the
    // line.
    EXPECT_EQ(parsed.data.levelValueIds.begin()->first, "Pay day every");
    EXPECT_EQ(parsed.data.levelValueIds.begin()->second.id, 33u);

    struct Case {
        const char* name;
        std::string ids, paths, variables, said;
    };
    const std::vector<Case> cases{
        {"unknown kind", "hall | ?T | rooms | T | 1 | known\n" + settings, paths, variables,
         "ids.txt line 1"},
        {"unknown catalogue", "block | ?T | halls | T | 1 | known\n" + settings, paths, variables, "halls"},
        {"id beyond a byte", "block | ?T | rooms | T | 300 | known\n" + settings, paths, variables, "300"},
        {"unknown with an id", "block | ?T | rooms | T | 3 | unknown\n" + settings, paths, variables,
         "unknown id has no fallback"},
        {"known without one", "block | ?T | rooms | T | - | known\n" + settings, paths, variables,
         "unknown id has no fallback"},
        {"listed twice", good + "block | ?t | rooms | T | 1 | known\n", paths, variables,
         "listed already on line 1"},
        // Every owner byte is the owner table's.
        {"an owner line", good + "owner | O | 2\n", paths, variables, "the editor's owner table gives"},
        {"a setting missing", good.substr(0, good.rfind("setting")), paths, variables, "no setting line"},
        {"no paths", good, "# none\n", variables, "paths.txt: no paths"},
        {"path without type", good, "x | Data\n", variables, "paths.txt line 1"},
        {"unknown variable", good, paths, "spells | 1 | 2\n" + variables, "variables.txt line 1"},
        {"value beyond 32 bits", good, paths, "misc | 75 | 99999999999\n" + variables, "32-bit"},
        // Pools, availabilities and alliances are each level's own: an old line says where they went.
        {"a pool line", good, paths, variables + "pool | Bile Demon | 10\n", "each level's own now"},
        {"a room line", good, paths, variables + "room | Training Room | available\n",
         "each level's own now"},
        {"an alliance line", good, paths, variables + "alliance | keeper | 2\n", "each level's own now"},
        {"a pool as a misc value", good, paths, variables + "misc | 1 | 3\n", "record of creature pools"},
        {"an alliance as a misc value", good, paths, variables + "misc | 66 | 2\n", "record of alliances"},
        {"no place for the alliances", good, paths, "misc | 74 | 340\nlevel values\n",
         "no \"alliances\" line"},
        {"no place for the level values", good, paths, "misc | 74 | 340\nalliances\n",
         "no \"level values\" line"},
        {"the alliances placed twice", good, paths, variables + "alliances\n", "placed once"},
        {"a player field outside the settings", good + "player | 4 | u32 | 1\n", paths, variables,
         "outside the computer player's settings"},
        {"a player value beyond its width", good + "player | 140 | u8 | 256\n", paths, variables,
         "does not fit u8"},
        // The level's settings own their bytes of the record: a constant there would be overwritten.
        {"a player field over a computer setting", good + "player | 8 | u16 | 1\n", paths, variables,
         "the bytes 8 to 9 are the level's \"AI type\""},
        {"a player field over the mana", good + "player | 144 | u32 | 1\n", paths, variables,
         "the bytes 144 to 147 are the level's \"starting mana\""},
        {"a player field inside the mana", good + "player | 148 | u8 | 1\n", paths, variables,
         "the level's \"starting mana\""},
        {"a level value the editor lacks", good + "variable | Dragons | 99 | known\n", paths, variables,
         "\"Dragons\" is no level value"},
        {"a level value twice", good + "variable | Pay day every | 34 | known\n", paths, variables,
         "listed already on line 6"},
        {"a level value on the alliances' id", good + "variable | Minimum imps | 66 | known\n", paths,
         variables, "record of alliances"},
        {"a level value of unknown status", good + "variable | Minimum imps | 94 | guessed\n", paths,
         variables, "none of known, inferred"},
        {"the old computer line", good + "computer | 2\n", paths, variables, "\"computer\" is none of"},
    };
    // EXPECT rather than ASSERT lets every case run even after one passes wrongly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompilerDataResult result = ParseCompilerData(c.ids, c.paths, c.variables);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.said), std::string::npos) << result.error;
    }

    // The shipped data loads, and gives every level value the editor offers its game variable.
    const CompilerDataResult shipped = LoadCompilerData(QM_SOURCE_DATA_DIR "/compiler");
    EXPECT_TRUE(shipped.ok) << shipped.error;
    // Each of the editor's level value names must be a key exactly once, spelled as the editor
    // spells it.
    for (const qm::LevelValueInfo& value : qm::LevelValueInfos())
        EXPECT_EQ(shipped.data.levelValueIds.count(value.name), 1u) << value.name;
}

// The compiler knows a cell code exactly when the editor's catalogue does: ids.txt lists every block key
// of lookup.dat and nothing more, so a code the editor calls unknown is never compiled as some block.
TEST(GameFilesTest, TheIdTableHasEveryBlockOfTheEditorsCatalogueAndNoOther) {
    // Stops before comparing against a load that failed.
    const CompilerDataResult shipped = LoadCompilerData(QM_SOURCE_DATA_DIR "/compiler");
    ASSERT_TRUE(shipped.ok) << shipped.error;
    std::ifstream lookup(QM_SOURCE_DATA_DIR "/lookup.dat");
    ASSERT_TRUE(lookup);
    qm::Catalogue catalogue;
    catalogue.LoadColorRefs(lookup);
    std::set<std::string> editor, compiler;
    for (const qm::CatalogueEntry& entry : catalogue.entries())
        editor.insert(entry.Key);
    // Only Block entries count, because rooms, creatures and the other kinds carry keys of their
    // own.
    for (const IdEntry& entry : shipped.data.ids)
        if (entry.kind == IdKind::Block)
            compiler.insert(entry.key);
    // Comparing std::sets ignores order and duplicates, but compares keys exactly as written,
    // letter case included.
    EXPECT_EQ(compiler, editor);
}
