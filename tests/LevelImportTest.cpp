// Opening a level's game files: levels made here are compiled as the compile program compiles them, read
// back with ImportLevel, and must come back as they were and compile again to the same bytes.
#include "compiler/LevelImport.h"
#include "compiler/CompiledFiles.h"
#include "compiler/CompilerData.h"
#include "compiler/GameFile.h"
#include "compiler/GameFileDump.h"
#include "compiler/GameIds.h"
#include "compiler/LevelBuilder.h"
#include "compiler/LevelWriter.h"
#include "compiler/Text.h"
#include "compiler/TriggerLayout.h"
#include "model/Footprint.h"
#include "model/Owners.h"
#include "model/SetupText.h"
#include "support/GameCatalogues.h"
#include "support/ScriptShape.h"
#include "textmap/TextMap.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace qm;
using namespace qm::compiler;

namespace {

constexpr std::int64_t Epoch = 1700000000;
const std::array<std::string, 6> Names = CompiledFileNames("Send");

// A fixture for the import tests; each test gets its own copy, which loads the compiler data
// before the test body runs.
class LevelImportTest : public ::testing::Test {
  protected:
    LevelImportTest() {
        // On failure the error is printed and `data` is still taken from the result, so later
        // steps fail on their own checks.
        const CompilerDataResult loaded = LoadCompilerData(QM_SOURCE_DATA_DIR "/compiler");
        EXPECT_TRUE(loaded.ok) << loaded.error;
        data = loaded.data;
    }

    // The level as its text map gives it, which is what the compiler reads.
    static Level ThroughTextMap(const Level& level) {
        // Writing the level as text and reading it back gives whatever the text map keeps.
        // Comparing against this, and not the hand-made level, leaves the compiler's own input as
        // the baseline.
        const TextMapReadResult read = ReadTextMapText(WriteTextMapText(level));
        EXPECT_TRUE(read.ok) << read.error;
        return read.level;
    }

    // The records of `level` as the compiler builds them, titled by its name.
    BuiltLevel build(const Level& level, const InstalledCatalogues* installed = nullptr) {
        // Follows the compile program's path: the level goes through its text map first, so
        // `build` sees exactly what the compiler would read.
        TextMapReadResult map = ReadTextMapText(WriteTextMapText(level));
        EXPECT_TRUE(map.ok) << map.error;
        // With a null `installed`, ids resolve through the data's table alone; with catalogues,
        // they resolve through those.
        IdResolver ids(installed);
        std::vector<std::pair<std::uint32_t, std::string>> paths;
        // BuildPathList returns no value when it succeeds, so any error text fails this check.
        EXPECT_EQ(BuildPathList(data.paths, "Send", paths), std::nullopt);
        // The level's name becomes the title in UTF-16, which is the form BuildLevel takes it in.
        const BuildResult built = BuildLevel({map, data, ids, paths, Utf8ToUtf16(level.settings.LevelName)});
        EXPECT_TRUE(built.ok) << (built.errors.empty() ? "" : built.errors.front());
        return built.level;
    }
    // Writes with a fixed timestamp and with the spare date fields and header word read from the
    // compiler data. Two writes of the same built level therefore give the same bytes, which the
    // recompile checks rely on.
    std::array<std::string, 6> write(const BuiltLevel& built) const {
        Timestamp time = TimestampOf(Epoch);
        time.spareWord = static_cast<int>(data.setting("date spare word"));
        time.spareByte = static_cast<int>(data.setting("date spare byte"));
        return WriteLevelFiles(built, time, static_cast<std::uint32_t>(data.setting("header unknown")));
    }
    // The six files of `level`.
    std::array<std::string, 6> compile(const Level& level, const InstalledCatalogues* installed = nullptr) {
        return write(build(level, installed));
    }

    // Opens six files' bytes the way the editor does. The names passed along let errors and
    // problems start with the file they concern.
    ImportResult import(const std::array<std::string, 6>& bytes,
                        const InstalledCatalogues* installed = nullptr) {
        IdResolver ids(installed);
        LevelFileBytes files;
        // Copies as many files as LevelFileBytes holds, one string per file, in the order of
        // `Names`.
        for (size_t i = 0; i < files.size(); ++i)
            files[i] = bytes[i];
        return ImportLevel(files, Names, data, ids);
    }

    // `clean` changed by `damage`, written and opened: it opens, and `problem` is the one thing told.
    ImportResult openDamaged(const BuiltLevel& clean, const std::function<void(BuiltLevel&)>& damage,
                             const std::string& problem) {
        // Damages a copy, so `clean` stays whole for the next case.
        BuiltLevel damaged = clean;
        damage(damaged);
        // The damaged records are written through `write`, so only the damage differs from a good
        // set of files.
        ImportResult opened = import(write(damaged));
        EXPECT_TRUE(opened.ok) << opened.error;
        // Exactly one problem must be reported, and its text must match word for word.
        EXPECT_EQ(opened.problems, std::vector<std::string>{problem});
        return opened;
    }

    CompilerData data;
};

// ASSERT in a void helper ends only this helper, not the test, so the test goes on after a bad
// code is reported.
void Paint(Level& level, int x, int y, const std::string& code) {
    ASSERT_TRUE(level.grid.SetCode(level.grid.IndexOf(x, y), code)) << code;
}

// Every thing is added with `onBlock` set to True16. `lvl` is the thing's level and defaults to 0
// for things without one.
void Add(Level& level, ThingType type, const std::string& name, int x, int y, int lvl = 0,
         ThingOwner owner = {}, bool locked = false) {
    int onBlock = True16;
    ASSERT_TRUE(level.things.AddHero(level.grid, x, y, lvl, locked, onBlock, owner, name, type)) << name;
}

// A level of `players` keepers, each with a heart and its centre, on a map of `size`.
Level BaseLevel(int players, int size = 24) {
    Level level;
    level.grid.MakeGrid(size);
    level.settings.LevelName = "Round Trip";
    level.settings.PlayerCount = players;
    for (int n = 1; n <= players; ++n) {
        // A heart's code is its owner's letter followed by HeartLetter.
        const std::string heart = std::string(1, OwnerOfPlayer(n)->letter) + HeartLetter;
        // Hearts stand on the second row from the bottom, five cells apart: on a 24-tile map,
        // keeper 3's heart is at (12, 22).
        const int x = 2 + 5 * (n - 1), y = size - 2;
        Paint(level, x, y, heart);
        level.hearts.HeartCentre[static_cast<size_t>(n - 1)] = HeartCell(CellPosition{x, y});
        level.hearts.HeartPlaced[static_cast<size_t>(n - 1)] = true;
        // Each keeper's gold differs, e.g. keeper 2 gets 2007, so gold read back into the wrong
        // keeper would show.
        level.settings.StartingGold[static_cast<size_t>(n - 1)] = Gold(1000 * n + 7);
    }
    return level;
}

// What the game's files cannot give back: a party's action point, the things' ids, which are the editor's own
// (the files hold the things in list order, so they come back numbered from 1), and a human keeper's computer
// settings, which are kept only while the keeper is not played by the computer and are not written.
Level Normalised(Level level) {
    // Maps each editor id to the thing's place in the list, so script chains that start on a thing
    // can be pointed at the new number.
    std::vector<ThingId> ids;
    std::map<int, int> renumbered;
    for (int n = 1; n <= level.things.ThingCount(); ++n) {
        renumbered[static_cast<int>(level.things.IdAt(n))] = n;
        ids.push_back(static_cast<ThingId>(n));
    }
    // The things are renumbered 1, 2, 3… in list order, matching how the files give them back.
    EXPECT_TRUE(level.things.SetIds(ids));
    // The script's nodes are numbered in the order the editor lists them, and the names of flags and
    // timers are the editor's alone.
    int node = 0;
    // Numbers the nodes depth first, parent before its children, counting on from the shared
    // `node`. The lambda passes itself in as `self` so it can recurse.
    const auto number = [&](const auto& self, std::vector<ScriptNode>& nodes) -> void {
        for (ScriptNode& n : nodes) {
            n.id = ++node;
            self(self, n.children);
        }
    };
    for (ScriptChain& chain : level.script.chains) {
        // Only chains that start on a thing hold a thing id in `ref`; other starts keep their
        // references.
        if (chain.start == ScriptStart::Thing)
            chain.ref = renumbered[chain.ref];
        number(number, chain.nodes);
    }
    level.script.flagNames.clear();
    level.script.timerNames.clear();
    // A party's action point is not written: its members stand at its middle instead.
    for (HeroParty& party : level.story.parties) {
        // A member with no position of its own takes the middle of its party's action point,
        // rounded down. For the gate's corners (4,4) and (6,7), that is (5,5). A member with a
        // position keeps it.
        for (PartyMember& member : party.members)
            if (const ActionPoint* point = level.story.actionPoint(party.actionPoint);
                point && !member.position)
                member.position =
                    CellPosition{(point->first.x + point->last.x) / 2, (point->first.y + point->last.y) / 2};
        // Every party loses its action point, whether or not one was found.
        party.actionPoint = 0;
    }
    // A keeper played by the computer keeps its settings.
    for (KeeperSetup& keeper : level.setup.keepers)
        if (!keeper.computer)
            keeper.ai = ComputerSettings{};
    return level;
}

// A node of `type` whose every argument is away from its default and names what `level` has.
ScriptNode NodeAwayFromDefaults(const ScriptNodeType& type, const std::string& ownedBlock) {
    using K = ScriptValueKind;
    // Each kind's value differs from its default. Action point 9 and party 24 are the ones the
    // script case puts into its level. A kind missing here makes `at` throw std::out_of_range, so
    // a new value kind needs an entry.
    const std::map<K, ScriptArgument> away{
        {K::Comparison, {static_cast<int>(ScriptComparison::LessOrEqual), {}}},
        {K::AnyPlayer, {-1, {}}},
        {K::ActionPoint, {9, {}}},
        {K::Party, {24, {}}},
        {K::Flag, {ScriptFlags, {}}},
        {K::Timer, {ScriptTimers, {}}},
        {K::YesNo, {0, {}}},
        {K::FlagChange, {static_cast<int>(ScriptFlagChange::Subtract), {}}},
        {K::Creature, {0, "Troll"}},
        {K::Room, {0, "Library"}},
        {K::Door, {0, "Steel Door"}},
        {K::Trap, {0, "Boulder"}},
        {K::KeeperSpell, {0, "Keeper spell 3"}},
        {K::Block, {0, ownedBlock}},
        {K::Column, {24, {}}},
        {K::Row, {0, {}}},
    };
    // Builds the node with id 0; the script case numbers the nodes afterwards.
    ScriptNode node = MakeScriptNode(type, 0);
    // Conditions repeat 7 times so the repeat count is tested; actions keep 1.
    node.repeat = type.kind == ScriptNodeKind::Condition ? 7 : 1;
    for (size_t p = 0; p < type.parameters.size(); ++p) {
        const ScriptParameter& parameter = type.parameters[p];
        // Number and seconds arguments take the parameter's maximum, the far end of their range.
        if (parameter.kind == K::Number || parameter.kind == K::Seconds)
            node.arguments[p].number = parameter.maximum;
        else if (parameter.kind == K::Player)
            node.arguments[p].number = OwnerIndex(*OwnerOfPlayer(parameter.key == "other player" ? 1 : 2));
        else if (parameter.kind == K::Creature && parameter.anyAllowed)
            node.arguments[p] = {}; // any creature
        else
            node.arguments[p] = away.at(parameter.kind);
    }
    return node;
}

} // namespace

// Each level compiles, opens as itself with nothing reported, and compiles again to the same bytes.
TEST_F(LevelImportTest, ACompiledLevelOpensAsItselfAndCompilesToTheSameBytes) {
    // A named maker of a level. The lambda builds it fresh, and some cases read the fixture's data
    // through `this`.
    struct Case {
        const char* name;
        std::function<Level()> make;
    };
    const std::vector<Case> cases{
        {"the starting setup, one keeper", [] { return BaseLevel(1); }},
        {"every block with a public id, with every owner it can have",
         [this] {
             // A 40-tile map for four keepers gives room for every block in every owner's colour.
             Level level = BaseLevel(4, 40);
             int at = 0;
             for (const IdEntry& entry : data.ids) {
                 // Only block entries with a fallback id are painted.
                 if (entry.kind != IdKind::Block || !entry.fallback)
                     continue;
                 // A key whose first letter is not NoOwnerLetter names an owned block. Such a
                 // block is painted once per owner, with that owner's letter before the key's
                 // second letter. An unowned block is painted once as its key stands.
                 const bool owned = entry.key[0] != NoOwnerLetter;
                 for (const Owner& owner : Owners) {
                     // Fills rows of 39 cells from (1,1). For example, the 40th block, `at` = 39,
                     // lands at (1,2).
                     Paint(level, at % 39 + 1, at / 39 + 1,
                           owned ? std::string(1, owner.letter) + entry.key[1] : entry.key);
                     ++at;
                     if (!owned)
                         break;
                 }
             }
             // A bridge over lava gets the lava mark, which is read again from its neighbours.
             Paint(level, 30, 30, "Ol");
             Paint(level, 31, 30, "1N");
             Paint(level, 32, 30, "Ol");
             // A whole portal has a room thing, which is no thing of the editor.
             for (int dy = 0; dy < PortalSide; ++dy)
                 for (int dx = 0; dx < PortalSide; ++dx)
                     Paint(level, 20 + dx, 20 + dy, std::string("N") + PortalLetter);
             return level;
         }},
        {"every thing kind and owner",
         [] {
             Level level = BaseLevel(3);
             // Covers each owner, and several creature levels from 1 to 255.
             Add(level, Creature, "Imp", 3, 3, 1, PlayerId::Keeper1);
             Add(level, Creature, "Troll", 4, 3, 10, PlayerId::Keeper2);
             Add(level, Creature, "Goblin", 5, 3, 255, PlayerId::Keeper3);
             Add(level, Creature, "Knight", 6, 3, 4, PlayerId::Heroes);
             Add(level, Creature, "Fairy", 7, 3, 2, PlayerId::Neutral);
             // One locked and one unlocked door, so the lock flag is checked both ways.
             Add(level, Door, "Wooden Door", 3, 5, 0, PlayerId::Keeper1, true);
             Add(level, Door, "Steel Door", 4, 5, 0, PlayerId::Heroes, false);
             Add(level, Trap, "Gas", 3, 7, 0, PlayerId::Keeper2);
             Add(level, Trap, "Boulder", 4, 7, 0, PlayerId::Neutral);
             Add(level, MagicItem, "Reveal Map", 3, 9);
             Add(level, MagicItem, "Raise Level", 4, 9);
             return level;
         }},
        {"a setup away from the defaults",
         [] {
             Level level = BaseLevel(3);
             LevelSetup& s = level.setup;
             s.keeper(1).setPoolCount("Warlock", 5);
             s.keeper(1).setPoolCount("Bile Demon", 12);
             // Keeper 2's pool is emptied first, so it holds only Fire Fly.
             s.keeper(2).pool.clear();
             s.keeper(2).setPoolCount("Fire Fly", 25);
             using A = Availability;
             s.keeper(1).setAvailability({ContentKind::KeeperSpell, "Keeper spell 13"}, A::NotAvailable);
             s.keeper(1).setAvailability({ContentKind::KeeperSpell, "Keeper spell 3"}, A::Available);
             s.keeper(1).setAvailability({ContentKind::Trap, "Boulder"}, A::NotAvailable);
             s.keeper(1).setAvailability({ContentKind::Door, "Steel Door"}, A::Available);
             s.keeper(2).setAvailability({ContentKind::Creature, "Troll"}, A::NotAvailable);
             s.keeper(2).setAvailability({ContentKind::Room, "Library"}, A::NotAvailable);
             s.keeper(3).setAvailability({ContentKind::Room, "Workshop"}, A::Available);
             // Alliances are set both on and off, including pairs with heroes and neutral.
             s.setAllied(PlayerId::Keeper1, PlayerId::Keeper3, true);
             s.setAllied(PlayerId::Heroes, PlayerId::Keeper2, true);
             s.setAllied(PlayerId::Neutral, PlayerId::Heroes, false);
             s.keeper(1).startingMana = 250000;
             // A computer keeper at every setting's largest, another at every smallest.
             s.keeper(2).computer = true;
             s.keeper(3).computer = true;
             // Every computer field is set to its bounds, so range limits on both ends are read
             // back.
             const auto fields = ComputerFields();
             for (size_t i = 0; i < fields.size(); ++i) {
                 s.keeper(2).ai.values[i] = fields[i].maximum;
                 s.keeper(3).ai.values[i] = fields[i].minimum;
             }
             for (const LevelValueInfo& info : LevelValueInfos())
                 s.level.values[std::string(info.name)] = info.minimum + (info.maximum - info.minimum) / 3;
             // The text holds a line break and a non-ASCII dash, so both must survive the files.
             s.level.description = "Three keepers meet.\nOne leaves — with the gold.";
             s.level.author = "A. Maker";
             s.level.information = "Read me first.";
             s.level.skirmish = false;
             s.level.multiplayer = true;
             return level;
         }},
        {"action points and hero parties",
         [] {
             Level level = BaseLevel(2);
             // Action point 3 spans (4,4) to (6,7); the party below stands on it.
             ActionPoint gate{3, "Gate", {4, 4}, {6, 7}, 30, 9, true, false, true, false};
             // Action point 9 is a single cell at (1,20). The script case and the fairy's target
             // use id 9.
             ActionPoint inside{9, "Heart", {1, 20}, {1, 20}, 0, 0, false, true, false, true};
             level.story.put(gate);
             level.story.put(inside);
             // Party 2 is placed at action point 3.
             HeroParty raiders{2, "Raiders", 3, {}};
             PartyMember knight;
             knight.creature = "Knight";
             knight.level = 10;
             knight.goldHeld = 500;
             knight.healthPercent = 80;
             knight.flags = member_flags::Leader | member_flags::WillFight;
             knight.moreFlags = member_flags::IsMercenary;
             knight.objective = PartyObjective::KillPlayer;
             knight.targetPlayer = PlayerId::Keeper1;
             raiders.members.push_back(knight); // stands at the action point's middle
             PartyMember fairy;
             fairy.creature = "Fairy";
             fairy.objective = PartyObjective::GoToActionPoint;
             // Points at the second action point, so the member's target refers to a real one.
             fairy.targetActionPoint = 9;
             fairy.position = CellPosition{10, 11};
             raiders.members.push_back(fairy);
             level.story.put(raiders);
             HeroParty lone{24, "Lone", 0, {fairy}}; // the game's last slot, no action point
             // The copy of the fairy would keep (10,11) from above; resetting it leaves a member
             // with no position and a party with no action point.
             lone.members.front().position.reset();
             level.story.put(lone);
             return level;
         }},
        {"a script on every start, with every node the editor offers",
         [this] {
             Level level = BaseLevel(2);
             // These two are things 1 and 2, which the thing chains below start on.
             Add(level, Creature, "Knight", 6, 3, 4, PlayerId::Heroes);
             Add(level, Door, "Wooden Door", 3, 5, 0, PlayerId::Keeper1);
             level.story.put(ActionPoint{9, "Gate", {4, 4}, {6, 7}, 0, 0, false, false, false, false});
             level.story.put(HeroParty{24, "Raiders", 0, {}});
             // The first fallback block whose key carries an owner letter, given to block
             // arguments.
             std::string ownedBlock;
             for (const IdEntry& entry : data.ids)
                 if (ownedBlock.empty() && entry.kind == IdKind::Block && entry.fallback &&
                     entry.key[0] != NoOwnerLetter)
                     ownedBlock = entry.key;
             // The level's chain: each condition that may stand anywhere, the first running every action
             // and a condition of its own (nested), the last repeating always.
             std::map<ScriptContext, std::vector<ScriptNode>> conditions;
             std::vector<ScriptNode> actions;
             // Conditions are grouped by where they may stand; all actions go into one list, in
             // the editor's order.
             for (const ScriptNodeType& type : ScriptNodeTypes())
                 (type.kind == ScriptNodeKind::Condition ? conditions[type.context] : actions)
                     .push_back(NodeAwayFromDefaults(type, ownedBlock));
             std::vector<ScriptNode>& anywhere = conditions[ScriptContext::Any];
             // The first anywhere-condition runs every action and then a copy of the last
             // condition, which itself runs the first action. That gives one nested condition.
             anywhere.front().children = actions;
             // The copy is taken before the repeat below is set, so the nested copy keeps its
             // repeat of 7.
             anywhere.front().children.push_back(anywhere.back());
             anywhere.front().children.back().children = {actions.front()};
             anywhere.back().repeat = RepeatAlways;
             Script& script = level.script;
             // One chain per start: the level, player 2, action point 9 and party 24 match what
             // the level holds.
             script.chains.push_back({ScriptStart::Level, 0, anywhere});
             // Player 2's chain holds a copy of the last condition, which by now repeats always.
             script.chains.push_back({ScriptStart::Player, 2, {anywhere.back()}});
             script.chains.push_back({ScriptStart::ActionPoint, 9, conditions[ScriptContext::ActionPoint]});
             script.chains.push_back({ScriptStart::Party, 24, conditions[ScriptContext::Party]});
             // Each thing condition runs the last action, so thing chains also carry an action.
             for (ScriptNode& killed : conditions[ScriptContext::Thing])
                 killed.children = {actions.back()};
             // Thing chains refer to things by their editor ids. Normalised turns these into list
             // places.
             for (int thing : {1, 2})
                 script.chains.push_back({ScriptStart::Thing, static_cast<int>(level.things.IdAt(thing)),
                                          conditions[ScriptContext::Thing]});
             int id = 1000; // any ids: the files number the nodes afresh
             const auto number = [&](const auto& self, std::vector<ScriptNode>& nodes) -> void {
                 for (ScriptNode& node : nodes) {
                     // Counts down from 1000, unlike Normalised's count up from 1. Matching after
                     // import shows the nodes were numbered afresh.
                     node.id = id--;
                     self(self, node.children);
                 }
             };
             for (ScriptChain& chain : script.chains)
                 number(number, chain.nodes);
             // Only a name is set. Normalised clears the names, since the files do not keep them.
             script.flagNames[ScriptFlags] = "Gate open";
             return level;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared against the text map's version, since that is what the compiler reads.
        const Level original = ThroughTextMap(c.make());
        const std::array<std::string, 6> bytes = compile(original);
        // An empty first file means the compile failed, and nothing after it could be checked.
        ASSERT_FALSE(bytes[0].empty());
        const ImportResult opened = import(bytes);
        ASSERT_TRUE(opened.ok) << opened.error;
        EXPECT_EQ(opened.problems, std::vector<std::string>{});
        // Grid, hearts and settings are compared with the level as made, since normalising leaves
        // them alone. Each part is checked on its own first, so a failure names the part before
        // the whole-level check below.
        EXPECT_EQ(opened.level.grid, original.grid);
        EXPECT_EQ(opened.level.things, Normalised(original).things);
        EXPECT_EQ(opened.level.hearts, original.hearts);
        EXPECT_EQ(opened.level.settings, original.settings);
        EXPECT_EQ(WriteLevelSections(opened.level), WriteLevelSections(Normalised(original))); // readable
        EXPECT_EQ(opened.level.setup, Normalised(original).setup);
        EXPECT_EQ(opened.level.story, Normalised(original).story);
        EXPECT_EQ(opened.level.script, Normalised(original).script);
        EXPECT_TRUE(opened.level == Normalised(original));
        // Compiling the opened level must give byte for byte what was opened.
        EXPECT_EQ(compile(opened.level), bytes);
    }
}

// What the editor cannot hold is left out and listed, naming the file, and the rest opens.
TEST_F(LevelImportTest, WhatTheEditorCannotHoldIsListedAndTheRestOpens) {
    // Two keepers on the default 24-tile map, so keeper 1's heart is at (2,22).
    const Level original = ThroughTextMap(BaseLevel(2));
    const BuiltLevel clean = build(original);
    // The built map's side, taken from the build so the tile index below matches it.
    const int side = clean.side;
    const auto tile = [&](BuiltLevel& built, int x, int y) -> Tile& {
        // The built tiles have a one-tile border round the cells, so cell (x,y) is at row y+1,
        // column x+1. For example, cell (5,5) is at index 6·side+6.
        return built.tiles[static_cast<size_t>((y + 1) * side + x + 1)];
    };
    struct Case {
        const char* name;
        std::function<void(BuiltLevel&)> damage;
        std::string problem;
    };
    const std::vector<Case> cases{
        {"a terrain id no block has", [&](BuiltLevel& b) { tile(b, 5, 5).terrain = 250; },
         "SendMap.Kld: the terrain id 250, which no block has, on 1 tile: left as earth"},
        {"an owned block of a keeper beyond the players",
         [&](BuiltLevel& b) {
             // Copies keeper 1's heart tile to two cells, then gives them keeper 4 on a two-player
             // level. That produces one problem naming the 2 tiles.
             tile(b, 5, 5) = tile(b, 2, 22); // keeper 1's heart
             tile(b, 5, 5).owner = static_cast<std::uint8_t>(OwnerOfPlayer(4)->gamePlayerId);
             tile(b, 6, 5) = tile(b, 5, 5);
         },
         "SendMap.Kld: Dungeon Heart of the owner 6, which is no player of the level, on 2 tiles: left as "
         "earth"},
        {"a creature id the editor does not have",
         [&](BuiltLevel& b) {
             // A 28-byte record. The expected problem names the creature id 250, set at byte 26;
             // byte 27 holds keeper 1's game id.
             std::string payload(28, '\0');
             payload[0] = payload[4] = 4;
             payload[26] = static_cast<char>(250);
             payload[27] = static_cast<char>(OwnerOfPlayer(1)->gamePlayerId);
             // Put first, so the unknown creature comes before the things the level has.
             b.things.insert(b.things.begin(), {KeeperCreatureThing, payload});
         },
         "SendThings.Kld: the creature id 250, which the editor does not have: left out"},
        {"two effect generators",
         [&](BuiltLevel& b) {
             // Two alike records give one problem line with the count of 2.
             for (int i = 0; i < 2; ++i)
                 b.things.push_back({EffectGeneratorThing, std::string(36, '\0')});
         },
         "SendThings.Kld: an effect generator (203), which the editor does not hold (2): left out"},
        {"a pool the editor cannot hold",
         [&](BuiltLevel& b) {
             std::string record(16, '\0');
             // Four words: the pool variable, a creature id, a count of 300 and keeper 1's game
             // id. The expected problem shows the import reading the id as Troll.
             const std::int32_t words[] = {static_cast<std::int32_t>(VariableId::CreaturePool), 10, 300,
                                           OwnerOfPlayer(1)->gamePlayerId};
             // Each word is written low byte first, byte i of word w at w·4+i.
             for (size_t w = 0; w < 4; ++w)
                 for (size_t i = 0; i < 4; ++i)
                     record[w * 4 + i] = static_cast<char>(words[w] >> (8 * i));
             b.variables.push_back(record);
         },
         "SendVariables.Kld: keeper 1's pool of Troll is 300, not 0 to 255: left out"},
        {"a negative gold", [&](BuiltLevel& b) { b.players.at(2).gold = -5; }, // heroes, neutral, keeper 1
         "SendPlayers.Kld: Keeper 1's gold is -5, not 0 to 2147483647: set to 0"},
        {"a keeper without its record", [&](BuiltLevel& b) { b.players.pop_back(); },
         "SendPlayers.Kld: Keeper 2 has no record: its gold, mana and computer player are the editor's "
         "defaults"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult opened = openDamaged(clean, c.damage, c.problem);
        // A failed open is already reported by openDamaged; the checks below would only add noise.
        if (!opened.ok)
            continue;
        // Everything else is the level as it was: the cells changed come back as earth.
        EXPECT_EQ(opened.level.things, Normalised(original).things);
        EXPECT_EQ(opened.level.setup, Normalised(original).setup);
        EXPECT_EQ(opened.level.grid.cell(opened.level.grid.IndexOf(5, 5)).Code, "Oc");
    }
}

// A level the editor cannot represent, or damaged files, are refused with a reason naming the file.
TEST_F(LevelImportTest, DamagedFilesAndLevelsTheEditorCannotHoldAreRefusedNamingTheFile) {
    // Damage here is applied to the written bytes, not to the built records.
    const BuiltLevel clean = build(BaseLevel(2));
    const std::array<std::string, 6> good = write(clean);
    // Builds a map section with the given width and height. They are written low byte first into
    // the first eight bytes of the good map's first section header, with four bytes set to 1 for
    // each tile.
    const auto mapOf = [&](std::uint32_t width, std::uint32_t height) {
        const GameFileResult read = ReadGameFile(good[1]);
        std::string header = read.file.sections.at(0).header;
        for (int i = 0; i < 4; ++i) {
            header[static_cast<size_t>(i)] = static_cast<char>(width >> (8 * i));
            header[static_cast<size_t>(4 + i)] = static_cast<char>(height >> (8 * i));
        }
        return SectionBytes(MapType, header, std::string(size_t{4} * width * height, '\1'));
    };
    struct Case {
        std::string name;
        size_t file;
        std::string bytes;
        std::string reason; // the start of the error after the file's name
    };
    std::vector<Case> cases;
    for (size_t i = 0; i < good.size(); ++i) {
        // Every file is tried cut to half its length and empty. The reason ": " only requires the
        // error to start with that file's name.
        cases.push_back({"cut short", i, good[i].substr(0, good[i].size() / 2), ": "});
        cases.push_back({"missing", i, std::string(), ": "});
    }
    cases.push_back({"not square", 1, mapOf(30, 31), ": holds a map of 30 by 31 tiles"});
    // The expected text shows MaxMapSize + 4 as 204 tiles, and MinMapSize + 2 as 12.
    cases.push_back({"larger than the editor's largest", 1, mapOf(MaxMapSize + 4, MaxMapSize + 4),
                     ": holds a map of 204 tiles a side"});
    cases.push_back({"smaller than the editor's smallest", 1, mapOf(MinMapSize + 2, MinMapSize + 2),
                     ": holds a map of 12 tiles a side"});
    std::string wrongCount = good[3];
    wrongCount[20] = static_cast<char>(wrongCount[20] + 1); // the things' count, first word of the header
    cases.push_back({"a count of one more thing", 3, wrongCount, ": is damaged"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + Names[c.file]);
        // Only the one file differs from the good set.
        std::array<std::string, 6> bytes = good;
        bytes[c.file] = c.bytes;
        const ImportResult opened = import(bytes);
        EXPECT_FALSE(opened.ok);
        // rfind from position 0 returns 0 only when the error starts with the file name and
        // reason.
        EXPECT_EQ(opened.error.rfind(Names[c.file] + c.reason, 0), 0u) << opened.error;
    }
}

// With the game folder, ids map back through its catalogues, not the table: a game whose Imp and Troll
// swap ids opens its own level as it was, and the same files read by the table alone swap the two.
TEST_F(LevelImportTest, WithTheGameFolderIdsMapBackThroughItsCatalogues) {
    // The folder and what is written in it are removed when `game` goes out of scope.
    QTemporaryDir game;
    const QString editor = game.path() + "/Data/editor";
    // Writes the game's catalogues; the creature catalogue is then written over with swapped ids.
    ASSERT_TRUE(test::WriteGameCatalogues(editor));
    std::vector<test::CatalogueEntry> creatures;
    // Each creature keeps its fallback id except Imp, which gets 10, and Troll, which gets 1.
    for (const IdEntry& entry : data.ids)
        if (entry.kind == IdKind::Creature && entry.fallback)
            creatures.push_back({entry.catalogueName, entry.key == "Imp"     ? 10
                                                      : entry.key == "Troll" ? 1
                                                                             : *entry.fallback});
    QFile out(editor + "/Creatures.kwd");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(test::CatalogueBytes(CreaturesType, creatures));
    out.close();
    // Catalogues read from this folder take the place of the table in build and import.
    const InstalledCatalogues installed = InstalledCatalogues::Read(game.path().toStdString());

    Level level = BaseLevel(2);
    Add(level, Creature, "Imp", 3, 3, 1, PlayerId::Keeper1);
    Add(level, Creature, "Troll", 4, 3, 2, PlayerId::Keeper2);
    // The pool holds only Imp, so the table's misreading shows in the pool as well as in the
    // things.
    level.setup.keeper(1).pool.clear();
    level.setup.keeper(1).setPoolCount("Imp", 4);
    const Level original = ThroughTextMap(level);
    // Compiled with the game's catalogues, so Imp is written as 10 and Troll as 1.
    const std::array<std::string, 6> bytes = compile(original, &installed);
    ASSERT_FALSE(bytes[0].empty());

    const ImportResult opened = import(bytes, &installed);
    ASSERT_TRUE(opened.ok) << opened.error;
    EXPECT_EQ(opened.problems, std::vector<std::string>{});
    EXPECT_TRUE(opened.level == Normalised(original));
    EXPECT_EQ(compile(opened.level, &installed), bytes);

    // The table alone reads 10 as Troll and 1 as Imp, so both the things and the pool come back
    // swapped.
    const ImportResult byTable = import(bytes);
    ASSERT_TRUE(byTable.ok) << byTable.error;
    ASSERT_EQ(byTable.level.things.ThingCount(), 2);
    EXPECT_EQ(byTable.level.things.at(1).RefName, "Troll");
    EXPECT_EQ(byTable.level.things.at(2).RefName, "Imp");
    EXPECT_EQ(byTable.level.setup.keeper(1).pool, (std::map<std::string, int>{{"Troll", 4}}));
}

// A script the editor cannot hold in full opens with what it can, and each thing left out is told once.
TEST_F(LevelImportTest, WhatTheScriptCannotGiveIsListedAndTheRestOfItOpens) {
    Level level = BaseLevel(2);
    // One level chain: a timer with id 1, running a win with id 2.
    level.script.chains.push_back({ScriptStart::Level, 0, {test::Node("timer", 1, {test::Node("win", 2)})}});
    const BuiltLevel clean = build(ThroughTextMap(level));
    ASSERT_EQ(clean.triggers.size(), 2u); // the timer (id 1), then the win (id -1)

    // Writes a 16-bit value low byte first at `at`.
    const auto set16 = [](BuiltTrigger& t, size_t at, int value) {
        t.bytes[at] = static_cast<char>(value & 0xFF);
        t.bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    // A condition record with its id, its next node and its child at bytes 8, 10 and 12. Bytes 14
    // and 15 are set as in the deep-nesting test.
    const auto condition = [&](int id, int next, int child) { // "level time", at its defaults
        BuiltTrigger t{true, std::string(TriggerRecordLength, '\0')};
        t.bytes[0] = static_cast<char>(ScriptComparison::GreaterOrEqual);
        set16(t, 8, id), set16(t, 10, next), set16(t, 12, child);
        t.bytes[14] = 34, t.bytes[15] = 1;
        return t;
    };
    struct Case {
        const char* name;
        std::function<void(BuiltLevel&)> damage;
        std::string problem;
        std::vector<std::string> kept; // the level chain's node types, parents before children
    };
    // The start of every chain problem below, which names the level's chain.
    const std::string file = "SendTriggers.Kld: the script of Level";
    const std::vector<Case> cases{
        {"a condition type the editor does not offer",
         [](BuiltLevel& b) { b.triggers[0].bytes[14] = 99; },
         file +
             ", condition 1 is of the type 99, which the editor does not offer: left out with what it runs",
         {}},
        {"an action point the level does not have",
         [](BuiltLevel& b) { b.triggers[1].bytes[14] = 3, b.triggers[1].bytes[4] = 77; },
         file + ", action -1 (send to action point): the level has no action point 77: left out with what "
                "it runs",
         {"timer"}},
        {"a chain that comes back to itself",
         [&](BuiltLevel& b) { set16(b.triggers[1], 10, 1); },
         file + " comes back to the node 1: the chain ends there",
         {"timer", "win"}},
        {"a node the file does not hold",
         [&](BuiltLevel& b) { set16(b.triggers[1], 10, 55); },
         file + " leads to the node 55, which the file does not hold: the chain ends there",
         {"timer", "win"}},
        {"a node nothing leads to",
         [&](BuiltLevel& b) { b.triggers.insert(b.triggers.begin() + 1, condition(2, 0, 0)); },
         "SendTriggers.Kld: 1 node of the script belongs to nothing the editor keeps: left out",
         {"timer", "win"}},
        {"conditions nested deeper than any person writes",
         [&](BuiltLevel& b) {
             // The timer's child: 300 conditions, each the child of the last, and the win under them.
             set16(b.triggers[0], 12, 2);
             // Inserted at index id−1, which keeps the records in id order after the timer. Node
             // 301's child, −1, is the win.
             for (int id = 2; id <= 301; ++id)
                 b.triggers.insert(b.triggers.begin() + id - 1, condition(id, 0, id < 301 ? id + 1 : -1));
         },
         file + " nests deeper than 200 conditions: the rest is left out",
         [] {
             // The timer plus 199 level-time conditions makes 200 conditions; the deeper ones and
             // the win are left out.
             std::vector<std::string> kept{"timer"};
             kept.insert(kept.end(), 199, "level time");
             return kept;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult opened = openDamaged(clean, c.damage, c.problem);
        if (!opened.ok)
            continue;
        std::vector<std::string> kept;
        // Lists node types depth first, parent before children, in the same order as the cases'
        // `kept`.
        const auto walk = [&](const auto& self, const std::vector<ScriptNode>& nodes) -> void {
            for (const ScriptNode& n : nodes) {
                kept.push_back(n.type);
                self(self, n.children);
            }
        };
        // A chain left out entirely gives no chain, and then `kept` stays empty.
        if (const ScriptChain* chain = opened.level.script.chain(ScriptStart::Level, 0))
            walk(walk, chain->nodes);
        EXPECT_EQ(kept, c.kept);
        // Compared with the level as made, since only the script was damaged.
        EXPECT_EQ(opened.level.grid, level.grid); // the rest of the level opens as it was
    }
}

// A script nested as deep as the file's ids allow opens, and --dump prints it, without running out of stack.
TEST_F(LevelImportTest, AScriptNestedAsDeepAsTheIdsAllowOpensAndDumps) {
    BuiltLevel deep = build(ThroughTextMap(BaseLevel(2)));
    // The largest id a signed 16-bit field holds, so this is as deep as a chain of distinct ids
    // can go.
    constexpr int Nodes = 32767;
    for (int id = 1; id <= Nodes; ++id) { // "level time", each the only child of the one before
        BuiltTrigger t{true, std::string(TriggerRecordLength, '\0')};
        t.bytes[0] = static_cast<char>(ScriptComparison::GreaterOrEqual);
        // The last node's child is 0, which ends the chain.
        const int child = id < Nodes ? id + 1 : 0;
        t.bytes[8] = static_cast<char>(id & 0xFF), t.bytes[9] = static_cast<char>(id >> 8);
        t.bytes[12] = static_cast<char>(child & 0xFF), t.bytes[13] = static_cast<char>(child >> 8);
        t.bytes[14] = 34, t.bytes[15] = 1;
        deep.triggers.push_back(t);
    }
    // The chain starts at node 1.
    deep.triggerRoot = 1;
    const std::array<std::string, 6> bytes = write(deep);
    const ImportResult opened = import(bytes);
    ASSERT_TRUE(opened.ok) << opened.error;
    // Only the depth limit is reported; the rest of the chain reads without a problem.
    EXPECT_EQ(opened.problems.size(), 1u); // nested deeper than the editor reads
    std::ostringstream dumped;
    // Dumps the fifth file, which holds the triggers, and must print the depth note instead of
    // recursing to the end.
    EXPECT_TRUE(DumpGameFile(dumped, bytes[4]));
    EXPECT_NE(dumped.str().find("(nested deeper than 200: not shown)"), std::string::npos);
}

// Every node type the editor offers has one place in a record for each of its arguments, and a record
// written from a node's values reads back as that node type with those values.
TEST(TriggerLayoutTest, EveryNodeTypeReadsBackAsItselfWithItsValues) {
    for (const ScriptNodeType& type : ScriptNodeTypes()) {
        SCOPED_TRACE(std::string(type.key));
        // Every node type must have a record layout, and that layout must have one place per
        // parameter.
        const TriggerLayout* layout = FindTriggerLayout(type.kind, type.gameType);
        ASSERT_NE(layout, nullptr);
        ASSERT_EQ(layout->arguments.size(), type.parameters.size());
        std::vector<std::int32_t> values;
        // Values fill as much of each place as it has, and differ by index. For example, the third
        // argument in a 2-byte place gets 40002.
        for (size_t p = 0; p < type.parameters.size(); ++p) // distinct, and as wide as each place allows
            values.push_back(layout->arguments[p].width == 4   ? -1000000 - static_cast<int>(p)
                             : layout->arguments[p].width == 2 ? 40000 + static_cast<int>(p)
                                                               : 200 + static_cast<int>(p));
        const TriggerData data = WriteTriggerData(type, values);
        // Reading the type back from the record must find this very entry, not only one equal to
        // it.
        EXPECT_EQ(TriggerNodeType(type.kind, type.gameType, data), &type);
        // Every value must come back from its own place unchanged.
        EXPECT_EQ(ReadTriggerData(type, data), values);
    }
}
