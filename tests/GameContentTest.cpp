/*
 * Tests GameContent, the table of rooms, creatures, doors, traps, magic items and keeper spells
 * read from lines of "|"-separated fields. It also checks that the shipped table agrees with the
 * block catalogue, the compiler's ids, the starting setup and the playability rules. Disagreements
 * gathers one readable line per mismatch, so an empty result means they all agree. The last test
 * edits copies of the shipped content.txt so that each check can be shown to fire.
 */
#include "model/GameContent.h"
#include "compiler/CompilerData.h"
#include "compiler/GameFile.h"
#include "model/Catalogue.h"
#include "model/LevelSetup.h"
#include "model/PlayabilityRules.h"
#include "render/ThingPainter.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

using namespace qm;

namespace {

// A load error counts as a non-fatal test failure showing the message, and the content is returned
// anyway so the caller's own checks still run.
GameContent Load(const std::string& text) {
    std::istringstream in(text);
    GameContent content;
    std::string error;
    EXPECT_TRUE(content.Load(in, error)) << error;
    return content;
}

Catalogue ShippedCatalogue() {
    // QM_SOURCE_DATA_DIR is a string literal that joins the file name at compile time; only the
    // colour references of lookup.dat are loaded.
    std::ifstream in(QM_SOURCE_DATA_DIR "/lookup.dat");
    Catalogue catalogue;
    catalogue.LoadColorRefs(in);
    return catalogue;
}

compiler::CompilerData ShippedCompilerData() {
    // The data is returned even when loading failed, after the failure has been recorded.
    const compiler::CompilerDataResult result = compiler::LoadCompilerData(QM_SOURCE_DATA_DIR "/compiler");
    EXPECT_TRUE(result.ok) << result.error;
    return result.data;
}

// Kinds with no compiler id kind yield nullopt, and Disagreements skips their id checks.
std::optional<compiler::IdKind> IdKindOf(ContentKind kind) {
    switch (kind) {
    case ContentKind::Room:
        return compiler::IdKind::Room;
    case ContentKind::Creature:
        return compiler::IdKind::Creature;
    case ContentKind::Door:
        return compiler::IdKind::Door;
    case ContentKind::Trap:
        return compiler::IdKind::Trap;
    case ContentKind::MagicItem:
        return compiler::IdKind::Magic;
    case ContentKind::KeeperSpell:
        return std::nullopt; // known by id only: the compiler's data names no spell
    }
    // Reached only for a value outside the listed enumerators.
    return std::nullopt;
}

// Only kinds drawn as things on the map view have a picture to compare; rooms and spells yield
// nullopt.
std::optional<ThingPainter::Kind> ThingKindOf(ContentKind kind) {
    switch (kind) {
    case ContentKind::Creature:
        return ThingPainter::Kind::Creature;
    case ContentKind::Door:
        return ThingPainter::Kind::Door;
    case ContentKind::Trap:
        return ThingPainter::Kind::Trap;
    case ContentKind::MagicItem:
        return ThingPainter::Kind::MagicItem;
    default:
        return std::nullopt;
    }
}

PlayabilityRules ShippedPlayabilityRules() {
    const PlayabilityRulesLoad load = LoadPlayabilityRules(QM_SOURCE_DATA_DIR "/playability.dat");
    // Fails unless the rules came from the file and it had no errors; the rules are returned
    // either way.
    EXPECT_TRUE(load.fromFile && load.errors.empty());
    return load.rules;
}

// Where the content table, the block catalogue (lookup.dat) and the compiler's ids (ids.txt) disagree,
// one line each; empty when they agree.
std::vector<std::string> Disagreements(const GameContent& content, const Catalogue& catalogue,
                                       const compiler::CompilerData& data, const PlayabilityRules& rules) {
    std::vector<std::string> found;
    // Every creature the Add Item window offers is in the table.
    for (const std::string& creature : catalogue.creatures())
        if (!content.find(ContentKind::Creature, creature))
            found.push_back("lookup.dat's creature \"" + creature + "\" is not in the table");
    // Every room block of the palette is a table room of the same name, and every table room a block.
    for (const compiler::IdEntry& id : data.ids) {
        // Only blocks in the rooms catalogue are rooms; other ids are handled by the loops below.
        if (id.kind != compiler::IdKind::Block || id.catalogue != compiler::RoomsType)
            continue;
        // The block's key names a room in the catalogue, and the table room of that name must use
        // the same key as its picture; in the tests, giving Casino "?Q" leaves block "?S"
        // unmatched.
        const std::string name = catalogue.RefOf(id.key);
        const ContentEntry* room = content.find(ContentKind::Room, name);
        if (!room || room->picture != id.key)
            found.push_back("the room block " + id.key + " (\"" + name +
                            "\") is no table room with that key");
        else if (room->catalogueName != id.catalogueName)
            found.push_back("the room \"" + name + "\" is \"" + room->catalogueName + "\" in the table, \"" +
                            id.catalogueName + "\" in ids.txt's blocks");
    }
    for (const ContentEntry& entry : content.entries()) {
        const std::string what = std::string(ContentKindWord(entry.kind)) + " \"" + entry.name + "\"";
        // A negative result from find means that no block has exactly this key.
        if (entry.kind == ContentKind::Room && catalogue.find(entry.picture, Catalogue::KeyMatch::Exact) < 0)
            found.push_back("the table's " + what + " has no block " + entry.picture + " in lookup.dat");
        // A thing's picture must be the file the map view draws for its kind; a Gas trap given
        // "thing-item.png" gets a line that also names "thing-trap.png".
        if (const std::optional<ThingPainter::Kind> thing = ThingKindOf(entry.kind);
            thing && entry.picture != ThingPainter::PictureFile(*thing).toStdString())
            found.push_back("the table's " + what + " shows \"" + entry.picture + "\", the map view \"" +
                            ThingPainter::PictureFile(*thing).toStdString() + "\"");
        const std::optional<compiler::IdKind> idKind = IdKindOf(entry.kind);
        if (!idKind)
            continue;
        // The compiler matches a thing's name through ids.txt: the table's name must be there (an unknown
        // id included) under the same catalogue name. Rooms without a room id (hero gate, mana vault) are
        // known to the compiler only as blocks, checked above.
        const compiler::IdEntry* id = data.thing(*idKind, entry.name);
        // A room with no id is not reported here, since the block check above covers rooms.
        if (!id && entry.kind != ContentKind::Room)
            found.push_back("the table's " + what + " is not in ids.txt");
        else if (id && id->catalogueName != entry.catalogueName)
            found.push_back("the table's " + what + " is \"" + entry.catalogueName +
                            "\" in the catalogue, \"" + id->catalogueName + "\" in ids.txt");
    }
    // Every name ids.txt matches is the table's.
    for (const compiler::IdEntry& id : data.ids) {
        // Comparing an optional with an id kind: a kind with no id kind is never equal, so only
        // these five kinds are checked against each id.
        for (ContentKind kind : {ContentKind::Room, ContentKind::Creature, ContentKind::Door,
                                 ContentKind::Trap, ContentKind::MagicItem})
            if (IdKindOf(kind) == id.kind && !content.find(kind, id.key))
                found.push_back("ids.txt's " + std::string(compiler::IdKindName(id.kind)) + " \"" + id.key +
                                "\" is not in the table");
    }
    // The starting setup names the table's entries (which the compiler finds in ids.txt, above).
    for (int keeper = 1; keeper <= SetupKeepers; ++keeper) {
        const KeeperSetup& setup = StartingSetup().keeper(keeper);
        for (const auto& [creature, count] : setup.pool)
            if (!content.find(ContentKind::Creature, creature))
                found.push_back("the starting setup's pool creature \"" + creature +
                                "\" is not in the table");
        // Availability is keyed by kind and name, so each item is looked up under its own kind.
        for (const auto& [item, availability] : setup.availability)
            if (!content.find(item.kind, item.name))
                found.push_back("the starting setup's " + std::string(ContentKindWord(item.kind)) + " \"" +
                                item.name + "\" is not in the table");
    }
    // The playability checks name creatures that cross water or lava.
    for (const std::set<std::string>* names : {&rules.crossesWater, &rules.crossesLava})
        for (const std::string& name : *names)
            if (!content.find(ContentKind::Creature, name))
                found.push_back("the playability rules' creature \"" + name + "\" is not in the table");
    // Lines come in the order of the checks above, which the expected lists in the tests follow.
    return found;
}

} // namespace

TEST(GameContentTest, ReadsEveryKindInFileOrder) {
    const GameContent content = Load("# comment\n"
                                     "\n"
                                     "room | Treasury | ?T | Treasury\n"
                                     "creature | Fire Fly | thing-creature.png | Firefly | keeper\n"
                                     "creature | Dwarf | thing-creature.png | Dwarf | hero\n"
                                     "door | Wood Barricade | thing-door.png | Barricade\n"
                                     "trap | Gas | thing-trap.png | Gas\r\n"
                                     "magic | Assasinate | thing-item.png | Kill Creatures\n"
                                     "spell | Keeper spell 3 | - | #3\n");
    ASSERT_EQ(content.entries().size(), 7u);
    EXPECT_EQ(content.names(ContentKind::Creature), (std::vector<std::string>{"Fire Fly", "Dwarf"}));
    EXPECT_EQ(content.names(ContentKind::Trap), (std::vector<std::string>{"Gas"}));
    // Lookup ignores letter case and is done within one kind, so "Gas" is no door.
    const ContentEntry* fly = content.find(ContentKind::Creature, "fire FLY");
    ASSERT_NE(fly, nullptr) << "names match without regard to letter case";
    EXPECT_EQ(fly->catalogueName, "Firefly");
    EXPECT_EQ(fly->side, CreatureSide::Keeper);
    EXPECT_EQ(fly->line, 4);
    EXPECT_EQ(content.find(ContentKind::Creature, "Dwarf")->side, CreatureSide::Hero);
    EXPECT_EQ(content.find(ContentKind::Room, "Treasury")->picture, "?T");
    EXPECT_EQ(content.find(ContentKind::Room, "Treasury")->side, CreatureSide::None);
    EXPECT_EQ(content.find(ContentKind::Trap, "Gas")->catalogueName, "Gas") << "a line's CR is no part of it";
    EXPECT_EQ(content.find(ContentKind::KeeperSpell, "Keeper spell 3")->picture, "") << "\"-\" is no picture";
    EXPECT_EQ(content.find(ContentKind::Door, "Gas"), nullptr) << "a name belongs to its kind";
}

TEST(GameContentTest, RefusesABadLineNamingIt) {
    struct Case {
        const char* name;
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"unknown kind", "object | Chicken | - | Chicken", "\"object\" is none of"},
        {"too few fields", "door | Wooden Door | thing-door.png", "a line is"},
        {"creature without a side", "creature | Imp | thing-creature.png | Imp", "a creature's line is"},
        {"side of no kind", "creature | Imp | thing-creature.png | Imp | neutral", "neither keeper nor hero"},
        {"empty name", "trap |  | thing-trap.png | Gas", "cannot be empty"},
        {"a name twice", "trap | GAS | thing-trap.png | Gas", "\"GAS\" is given twice"},
    };
    for (const Case& c : cases) {
        std::istringstream in(std::string("trap | Gas | thing-trap.png | Gas\n") + c.line + "\n");
        GameContent content;
        std::string error;
        EXPECT_FALSE(content.Load(in, error)) << c.name;
        EXPECT_NE(error.find("content.txt, line 2: "), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(content.entries().empty()) << c.name;
    }
}

// The same table must agree with both the rules from playability.dat and the built-in rules; every
// kind must have entries, and the creatures must have sides and follow the catalogue's order.
TEST(GameContentTest, ShippedTableAgreesWithTheCatalogueAndTheCompilersIds) {
    const GameContent& content = test::ShippedContent();
    ASSERT_FALSE(content.entries().empty());
    EXPECT_EQ(Disagreements(content, ShippedCatalogue(), ShippedCompilerData(), ShippedPlayabilityRules()),
              std::vector<std::string>{});
    EXPECT_EQ(Disagreements(content, ShippedCatalogue(), ShippedCompilerData(), BuiltInPlayabilityRules()),
              std::vector<std::string>{})
        << "the rules built in for a missing playability.dat";
    for (ContentKind kind : {ContentKind::Room, ContentKind::Creature, ContentKind::Door, ContentKind::Trap,
                             ContentKind::MagicItem, ContentKind::KeeperSpell})
        EXPECT_FALSE(content.names(kind).empty()) << ContentKindWord(kind);
    // Every creature has a side, and the table's creatures are the editor's, in its order.
    std::vector<std::string> sideless;
    for (const ContentEntry& e : content.entries())
        if (e.kind == ContentKind::Creature && e.side == CreatureSide::None)
            sideless.push_back(e.name);
    EXPECT_EQ(sideless, std::vector<std::string>{});
    EXPECT_EQ(content.names(ContentKind::Creature), ShippedCatalogue().creatures());
}

// Each case changes the first occurrence of a fragment in a fresh copy of content.txt and expects
// exactly its lines, in order.
TEST(GameContentTest, DisagreementsAreFound) {
    // The agreement check itself: each kind of mismatch in a copy of the shipped data is reported.
    const Catalogue catalogue = ShippedCatalogue();
    const compiler::CompilerData data = ShippedCompilerData();
    const PlayabilityRules rules = ShippedPlayabilityRules();
    std::ifstream in(QM_SOURCE_DATA_DIR "/content.txt");
    std::stringstream shipped;
    shipped << in.rdbuf();
    struct Case {
        const char* name;
        std::string from, to;
        std::vector<std::string> says;
    };
    // The starting setup gives every keeper ten fire flies, available from the start.
    std::vector<std::string> renamedFireFly{"lookup.dat's creature \"Fire Fly\" is not in the table",
                                            "the table's creature \"Firefly\" is not in ids.txt",
                                            "ids.txt's creature \"Fire Fly\" is not in the table"};
    // Per keeper, the fire fly is missed twice, once in the pool and once in availability.
    for (int keeper = 1; keeper <= SetupKeepers; ++keeper)
        renamedFireFly.insert(renamedFireFly.end(),
                              {"the starting setup's pool creature \"Fire Fly\" is not in the table",
                               "the starting setup's creature \"Fire Fly\" is not in the table"});
    // Two copies, one from the rules for water and one for lava, which spell the name "FIRE FLY".
    renamedFireFly.insert(renamedFireFly.end(), 2,
                          "the playability rules' creature \"FIRE FLY\" is not in the table");
    const std::vector<Case> cases{
        {"a creature renamed", "creature | Fire Fly |", "creature | Firefly |", renamedFireFly},
        {"a thing's picture wrong",
         "trap | Gas | thing-trap.png |",
         "trap | Gas | thing-item.png |",
         {"the table's trap \"Gas\" shows \"thing-item.png\", the map view \"thing-trap.png\""}},
        {"a catalogue name changed",
         "door | Steel Door | thing-door.png | Steel",
         "door | Steel Door | thing-door.png | Iron",
         {"the table's door \"Steel Door\" is \"Iron\" in the catalogue, \"Steel\" in ids.txt"}},
        {"a room's block key wrong",
         "room | Casino | ?S |",
         "room | Casino | ?Q |",
         {"the room block ?S (\"Casino\") is no table room with that key"}},
        {"a magic item left out",
         "magic | Make Sad | thing-item.png | Make Unhappy\n",
         "",
         {"ids.txt's magic item \"Make Sad\" is not in the table"}},
    };
    for (const Case& c : cases) {
        std::string text = shipped.str();
        const size_t at = text.find(c.from);
        // The fragment has to be found, or the case would test nothing, so the test stops here if
        // it is missing.
        ASSERT_NE(at, std::string::npos) << c.name;
        text.replace(at, c.from.size(), c.to);
        EXPECT_EQ(Disagreements(Load(text), catalogue, data, rules), c.says) << c.name;
    }
}
