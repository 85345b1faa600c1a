// The compiler's reader of the game's files, its data files and its text helpers, on bytes and texts.
#include "compiler/CompilerData.h"
#include "compiler/GameFile.h"
#include "compiler/Text.h"
#include "model/Catalogue.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>

using namespace qm::compiler;

namespace {

std::string Fixture(const char* name) {
    QFile file(QStringLiteral(QM_FIXTURE_DIR "/golden/") + name);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

void PutU32(std::string& bytes, size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

} // namespace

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
            const GameFileResult read = ReadGameFile(std::string_view(cut.get(), length));
            ASSERT_FALSE(read.ok) << length;
            ASSERT_FALSE(read.error.empty());
        }
    }
}

TEST(GameFilesTest, DamagedFieldsAreRefusedOrNoted) {
    const std::string players = Fixture("SendPlayers.Kld");
    struct Case {
        const char* name;
        size_t at;
        std::uint32_t value;
        bool readable;
        const char* said;
    };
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
        std::string bytes = players;
        PutU32(bytes, c.at, c.value);
        const GameFileResult read = ReadGameFile(bytes);
        ASSERT_EQ(read.ok, c.readable) << read.error;
        const std::string said =
            read.ok ? (read.file.sections[0].problems.empty() ? "" : read.file.sections[0].problems[0])
                    : read.error;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }

    // A thing whose length disagrees with its kind is noted, and the next record is still found.
    std::string things = Fixture("SendThings.Kld");
    PutU32(things, 56 + 4, 23); // the first object says 23 bytes instead of 24
    const GameFileResult read = ReadGameFile(things);
    ASSERT_TRUE(read.ok);
    EXPECT_FALSE(read.file.sections[0].problems.empty());
    EXPECT_EQ(read.file.sections[0].records[0].number("length"), 23);
}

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
        EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second),
                  std::tie(c.expected.year, c.expected.month, c.expected.day, c.expected.hour,
                           c.expected.minute, c.expected.second))
            << c.seconds;
    }
    // u16 year, day, month, the spare u16, hour, minute, second, the spare byte.
    EXPECT_EQ(TimestampBytes({2023, 11, 14, 22, 13, 20}),
              std::string("\xe7\x07\x0e\x0b\0\0\x16\x0d\x14\0", 10));
    EXPECT_EQ(TimestampBytes({2023, 11, 14, 22, 13, 20, 0x455C, 0x6F}),
              std::string("\xe7\x07\x0e\x0b\x5c\x45\x16\x0d\x14\x6f", 10));
}

TEST(GameFilesTest, LevelSectionCarriesItsPathListUnderItsOwnTags) {
    const std::string paths(72, 'p');
    const std::string bytes =
        SectionBytes(LevelType, std::string(28, '\0'), std::string(25683, '\0'), &paths);
    ASSERT_EQ(bytes.size(), 28u + 28 + 25683 + 8 + 72);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "\xdb\x64\0\0", 4), 0) << "size: the whole section, 25819";
    EXPECT_EQ(std::memcmp(bytes.data() + 12, "\xdd\0\0\0", 4), 0) << "221";
    EXPECT_EQ(std::memcmp(bytes.data() + 48, "\xdf\0\0\0", 4), 0) << "223 before the block";
    EXPECT_EQ(std::memcmp(bytes.data() + 56 + 25683, "\xde\0\0\0", 4), 0) << "222 before the paths";
}

TEST(GameFilesTest, TextsConvertBetweenTheCommandLineAndTheGame) {
    EXPECT_EQ(Utf8ToUtf16("Ch\xc3\xa2teau \xe2\x98\x83 \xf0\x9d\x84\x9e"),
              std::u16string(u"Ch\u00e2teau \u2603 \U0001D11E"));
    EXPECT_EQ(Utf16ToUtf8(u"Ch\u00e2teau \U0001D11E"), "Ch\xc3\xa2teau \xf0\x9d\x84\x9e");
    EXPECT_EQ(Utf8ToUtf16("caf\xe9"), std::u16string(u"caf\u00e9")) << "a byte that is no UTF-8 is Latin-1";
    EXPECT_EQ(Utf8ToLatin1("Ch\xc3\xa2teau"), std::optional<std::string>("Ch\xe2teau"));
    EXPECT_EQ(Utf8ToLatin1("\xe2\x98\x83"), std::nullopt);
    EXPECT_EQ(NameKey("Fire Fly"), NameKey("FIREFLY"));
    EXPECT_EQ(NameKey("Lord_of the-Land"), "lordoftheland");
    EXPECT_EQ(DataFields(" block | ?T |rooms | Treasury # a comment | not a field"),
              (std::vector<std::string>{"block", "?T", "rooms", "Treasury"}));
    EXPECT_TRUE(DataFields("   # only a comment").empty());
}

TEST(GameFilesTest, DataFilesRefuseWhatTheCompilerCannotUse) {
    const std::string owners = "owner | O | 0\n"; // the players' bytes are their ids in the owner table
    std::string settings;
    for (const std::string& name : RequiredSettings)
        settings += "setting | " + name + " | 1\n";
    const std::string paths = "100 | Data\\editor\\maps\\{name}Map.kld\n";
    const std::string variables = "pool | bile demon | 10\nroom | Training Room | available\n"
                                  "alliance | keeper | 2\nmisc | 74 | 340\nspell | 13 | unavailable\n";
    const std::string good = "block | ?T | rooms | Treasury | 10 | known | KK\n"
                             "room | Treasury | rooms | Treasury | 1 | known | Flame | global\n"
                             "room | Training Room | rooms | Training Room | 7 | known | Flame\n"
                             "creature | Bile Demon | creatures | Bile Demon | 3 | known | Flame\n"
                             "player | 66 | u32 | 115 | unverified | UF\ncomputer | 2\n" +
                             owners + settings;
    const CompilerDataResult parsed = ParseCompilerData(good, paths, variables);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_NE(parsed.data.block("?t"), nullptr) << "keys match without regard to case";
    EXPECT_EQ(parsed.data.block("?t")->fallback, 10);
    EXPECT_EQ(parsed.data.thing(IdKind::Room, "Treasury")->fallback, 1)
        << "a room's id beside its tiles' one";
    const std::vector<VariableRow>& rows = parsed.data.variables;
    EXPECT_EQ(parsed.data.ids[static_cast<size_t>(rows[0].entry)].key, "Bile Demon");
    EXPECT_TRUE(rows[1].available);
    EXPECT_TRUE(rows[2].firstIsKeeper);
    EXPECT_EQ(rows[4].number, 13);
    EXPECT_FALSE(rows[4].available);
    ASSERT_EQ(parsed.data.playerFields.size(), 1u);
    EXPECT_EQ(parsed.data.playerFields[0].value, 115);
    EXPECT_EQ(parsed.data.computerKeepers, std::set<int>{2});

    struct Case {
        const char* name;
        std::string ids, paths, variables, said;
    };
    const std::vector<Case> cases{
        {"unknown kind", "hall | ?T | rooms | T | 1 | known\n" + owners + settings, paths, variables,
         "ids.txt line 1"},
        {"unknown catalogue", "block | ?T | halls | T | 1 | known\n" + owners + settings, paths, variables,
         "halls"},
        {"id beyond a byte", "block | ?T | rooms | T | 300 | known\n" + owners + settings, paths, variables,
         "300"},
        {"unknown with an id", "block | ?T | rooms | T | 3 | unknown\n" + owners + settings, paths, variables,
         "unknown id has no fallback"},
        {"known without one", "block | ?T | rooms | T | - | known\n" + owners + settings, paths, variables,
         "unknown id has no fallback"},
        {"listed twice", good + "block | ?t | rooms | T | 1 | known\n", paths, variables,
         "listed already on line 1"},
        {"an owner missing", "block | ?T | rooms | T | 1 | known\n" + settings, paths, variables,
         "owner letter O"},
        {"a player's byte given again", good + "owner | h | 1\n", paths, variables,
         "\"h\" is one of the game's players"},
        {"a setting missing", good.substr(0, good.rfind("setting")), paths, variables, "no setting line"},
        {"no paths", good, "# none\n", variables, "paths.txt: no paths"},
        {"path without type", good, "x | Data\n", variables, "paths.txt line 1"},
        {"unknown variable", good, paths, "spells | 1 | 2\n", "variables.txt line 1"},
        {"value beyond 32 bits", good, paths, "misc | 74 | 99999999999\n", "32-bit"},
        // The game's own files never write "researchable": what a level leaves out is researched.
        {"researchable", good, paths, "room | Training Room | researchable\n", "leave the line out"},
        {"a value by number", good, paths, "room | Training Room | 2\n", "none of available, unavailable"},
        {"a global room made available", good, paths, "room | Treasury | available\n",
         "comes from the game's global variables"},
        {"a room of no ids.txt line", good, paths, "room | Throne | unavailable\n", "no room \"Throne\""},
        {"a pool of a block's name", good, paths, "pool | Treasury | 3\n", "no creature \"Treasury\""},
        {"an empty pool", good, paths, "pool | Bile Demon | 0\n", "1 creature or more"},
        {"a player field outside the settings", good + "player | 4 | u32 | 1\n", paths, variables,
         "outside the computer player's settings"},
        {"a player value beyond its width", good + "player | 140 | u8 | 256\n", paths, variables,
         "does not fit u8"},
        {"a computer keeper beyond 4", good + "computer | 5\n", paths, variables, "computer | keeper 1 to 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompilerDataResult result = ParseCompilerData(c.ids, c.paths, c.variables);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.said), std::string::npos) << result.error;
    }

    // The shipped data loads.
    const CompilerDataResult shipped = LoadCompilerData(QM_SOURCE_DATA_DIR "/compiler");
    EXPECT_TRUE(shipped.ok) << shipped.error;
}

// The compiler knows a cell code exactly when the editor's catalogue does: ids.txt lists every block key
// of lookup.dat and nothing more, so a code the editor calls unknown is never compiled as some block.
TEST(GameFilesTest, TheIdTableHasEveryBlockOfTheEditorsCatalogueAndNoOther) {
    const CompilerDataResult shipped = LoadCompilerData(QM_SOURCE_DATA_DIR "/compiler");
    ASSERT_TRUE(shipped.ok) << shipped.error;
    std::ifstream lookup(QM_SOURCE_DATA_DIR "/lookup.dat");
    ASSERT_TRUE(lookup);
    qm::Catalogue catalogue;
    catalogue.LoadColorRefs(lookup);
    std::set<std::string> editor, compiler;
    for (const qm::CatalogueEntry& entry : catalogue.entries())
        editor.insert(entry.Key);
    for (const IdEntry& entry : shipped.data.ids)
        if (entry.kind == IdKind::Block)
            compiler.insert(entry.key);
    EXPECT_EQ(compiler, editor);
}
