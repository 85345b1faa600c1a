// A level's setup in the text map: every setting written and read back, the starting setup that costs a file
// nothing, and damaged sections refused at their line.
#include "model/SetupText.h"
#include "model/Owners.h"
#include "textmap/TextMap.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

using namespace qm;

namespace {

// The smallest level the text map writes and reads: a grid made with size 10 and two players. The
// setup is left as a new level has it, which writes no setup sections.
Level SmallLevel() {
    Level level;
    level.grid.MakeGrid(10);
    level.settings.PlayerCount = 2;
    level.settings.LevelName = "SEND"; // the name line every text map carries
    return level;
}

// A setup with every setting away from both the game's default and the starting setup.
LevelSetup EverySetting() {
    LevelSetup setup;
    const std::span<const ComputerField> fields = ComputerFields();
    for (int n = 1; n <= SetupKeepers; ++n) {
        KeeperSetup& keeper = setup.keeper(n);
        // Mana differs per keeper, 1000 to 4000, so a line mixed up between keepers would not read
        // back equal. Odd keepers are human and even keepers are computer players.
        keeper.startingMana = 1000 * n;
        keeper.computer = n % 2 == 0;
        // Each AI value goes to its maximum, or to its minimum when the maximum is already the
        // default, so none stays at its default. A field whose default and maximum are both 100
        // gets its minimum.
        for (std::size_t i = 0; i < fields.size(); ++i)
            keeper.ai.values[i] =
                fields[i].defaultValue == fields[i].maximum ? fields[i].minimum : fields[i].maximum;
        keeper.setPoolCount("Bile Demon", n);
        // 255 is the top of a pool count; the reader refuses 256.
        keeper.setPoolCount("Horned Reaper", 255);
        keeper.setAvailability({ContentKind::Room, "Library"}, Availability::NotAvailable);
        keeper.setAvailability({ContentKind::Room, "Temple"}, Availability::Available);
        keeper.setAvailability({ContentKind::Creature, "Vampire"}, Availability::NotAvailable);
        keeper.setAvailability({ContentKind::KeeperSpell, "Keeper spell 13"}, Availability::Available);
        keeper.setAvailability({ContentKind::Door, "Magic Door"}, Availability::NotAvailable);
        keeper.setAvailability({ContentKind::Trap, "Big Sentry"}, Availability::Available);
    }
    // The alliances include the neutral player and the heroes, not only keepers.
    setup.setAllied(PlayerId::Keeper1, PlayerId::Keeper2, true);
    setup.setAllied(PlayerId::Neutral, PlayerId::Heroes, true);
    setup.setAllied(PlayerId::Keeper4, PlayerId::Heroes, true);
    // Every level value is set to its maximum. The maximum of "Pay day every" is 36000, which the
    // damaged-line test uses to find that line.
    for (const LevelValueInfo& info : LevelValueInfos())
        setup.level.values[std::string(info.name)] = info.maximum;
    // A newline, a backslash, equal signs and a carriage return inside a value must not break the
    // setting's line. The blanks at either end of the next two values must survive the read.
    setup.level.description = "Two lines\nwith a back\\slash, = signs and\r a carriage return";
    setup.level.author = "  leading blanks stay";
    setup.level.information = "Ends with a blank ";
    setup.level.skirmish = false;
    setup.level.multiplayer = false;
    return setup;
}

// Splits on CRLF only, and text after the last CRLF is dropped, so "a\r\nb" gives just "a".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The text map of `level` with line `number` (1-based) replaced.
std::string WithLine(const std::string& text, int number, const std::string& line) {
    std::vector<std::string> lines = Lines(text);
    lines.at(static_cast<std::size_t>(number - 1)) = line;
    std::string out;
    for (const std::string& l : lines)
        out += l + "\r\n";
    return out;
}

// `good` with one line replaced by something damaged, and what the refusal must say.
struct DamagedLine {
    int line;
    const char* replacement;
    const char* reason;
};

// Each damaged text is refused, naming the replaced line and giving the reason.
void ExpectRefusedAtTheirLines(const std::string& good, std::span<const DamagedLine> cases) {
    for (const DamagedLine& c : cases) {
        const TextMapReadResult read = ReadTextMapText(WithLine(good, c.line, c.replacement));
        EXPECT_FALSE(read.ok) << c.replacement;
        EXPECT_EQ(read.error.rfind("Line " + std::to_string(c.line) + ": ", 0), 0u)
            << c.replacement << " -> " << read.error;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.replacement << " -> " << read.error;
    }
}

// Returns the 1-based number of the first line equal to line, or 0 with a test failure when there
// is none.
int LineOf(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line)
            return static_cast<int>(i) + 1;
    ADD_FAILURE() << "no line " << line;
    return 0;
}

} // namespace

TEST(SetupText, EverySettingComesBackFromTheTextMap) {
    // Both a setup with every setting changed and a default-constructed one must read back equal.
    // Writing the read level again must then give the same text byte for byte.
    for (const LevelSetup& setup : {EverySetting(), LevelSetup{}}) {
        Level level = SmallLevel();
        level.setup = setup;
        const std::string written = WriteTextMapText(level);
        const TextMapReadResult read = ReadTextMapText(written);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.level, level);
        EXPECT_EQ(WriteTextMapText(read.level), written);
        EXPECT_GT(read.lines.setup, 0);
    }
}

TEST(SetupText, SectionsAreNamedLinesAfterTheGoldLines) {
    Level level = SmallLevel();
    level.setup.keeper(2).computer = true;
    // Value 1 of this field is written by name, as "conqueror".
    level.setup.keeper(2).ai.values[0] = 1; // AI type
    level.setup.keeper(1).setPoolCount("Warlock", 0);
    level.setup.level.values["Pay day every"] = 300;
    const std::vector<std::string> lines = Lines(WriteTextMapText(level));
    // LineOf is 1-based, so lines.at(gold) is the line after the gold line. The version section
    // must follow it directly.
    const int gold = LineOf(WriteTextMapText(level), "GOLD2 10000");
    ASSERT_GT(gold, 0);
    EXPECT_EQ(lines.at(static_cast<std::size_t>(gold)), "[Quarrymark 1]");
    // Lines such as the Bile Demon pool of 10 and the Rogue's availability are not set here; they
    // come from the setup the level already had.
    for (const char* expected : {"[Keeper 2]", "Computer player = yes", "AI type = conqueror",
                                 "Pool: Bile Demon = 10", "Creature: Rogue = available", "[Alliances]",
                                 "Allies = Player1, Neutral", "[Level]", "Pay day every = 300"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    // Keeper 1's pool lost its Warlocks: no line says so, none names them.
    const auto keeper1 = std::find(lines.begin(), lines.end(), "[Keeper 1]");
    // Searching only between the two section headers keeps the check to Keeper 1's lines.
    const auto keeper2 = std::find(lines.begin(), lines.end(), "[Keeper 2]");
    EXPECT_EQ(std::find(keeper1, keeper2, "Pool: Warlock = 10"), keeper2);
}

TEST(SetupText, TheStartingSetupCostsTheFileNothingAndIsWhatAMapWithoutSectionsGets) {
    const Level level = SmallLevel();
    const std::string written = WriteTextMapText(level);
    // A level with the starting setup writes no version section and ends at the gold line. Reading
    // such a file gives the starting setup back.
    EXPECT_EQ(written.find("[Quarrymark"), std::string::npos);
    EXPECT_EQ(Lines(written).back(), "GOLD2 10000");
    const TextMapReadResult read = ReadTextMapText(written);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.level.setup, StartingSetup());

    // The pattern of the game's own levels, for every keeper.
    for (int n = 1; n <= SetupKeepers; ++n) {
        const KeeperSetup& keeper = StartingSetup().keeper(n);
        EXPECT_EQ(keeper.pool.size(), 11u);
        EXPECT_EQ(keeper.poolCount("Dark Angel"), 10);
        EXPECT_EQ(keeper.availabilityOf({ContentKind::Room, "Training Room"}), Availability::Available);
        EXPECT_EQ(keeper.availabilityOf({ContentKind::Room, "Library"}), Availability::Researchable);
        EXPECT_FALSE(keeper.computer);
        EXPECT_TRUE(StartingSetup().allied(OwnerOfPlayer(n)->id, PlayerId::Neutral));
    }
    EXPECT_TRUE(StartingSetup().allied(PlayerId::Heroes, PlayerId::Neutral));
    EXPECT_FALSE(StartingSetup().allied(PlayerId::Keeper1, PlayerId::Keeper2));
}

TEST(SetupText, ADamagedSectionIsRefusedAtItsLine) {
    Level level = SmallLevel();
    level.setup = EverySetting();
    const std::string good = WriteTextMapText(level);
    // The damaged lines reuse a few anchor lines. A keeper setting put in place of the mana line
    // stays inside Keeper 1's section, and a level setting put in place of pay day stays inside
    // the level section.
    const int version = LineOf(good, "[Quarrymark 1]");
    const int keeper1 = LineOf(good, "[Keeper 1]");
    const int keeper2 = LineOf(good, "[Keeper 2]");
    const int mana = LineOf(good, "Starting mana = 1000");
    const int alliance = LineOf(good, "Allies = Player1, Player2");
    const int payDay = LineOf(good, "Pay day every = 36000");
    // A duplicate is caught whichever copy is damaged. A second [Keeper 1] replaces [Keeper 2],
    // and the portal setting, which EverySetting has already written, replaces pay day.
    const DamagedLine cases[] = {
        {version, "[Quarrymark 2]", "written by a later version of the editor"},
        {version, "[Quarrymark x]", "whole number"},
        {keeper1, "[Keeper 5]", "the keeper's number should be 1 to 4"},
        {keeper1, "[Keepers]", "no setup section [Keepers]"},
        {keeper2, "[Keeper 1]", "given a second time"},
        {mana, "Starting mana = lots", "should be a whole number, not \"lots\""},
        {mana, "Starting mana = -1", "should be 0 to 2147483647"},
        {mana, "Starting manna = 5", "a keeper has no setting \"Starting manna\""},
        {mana, "Computer player = maybe", "should be yes or no"},
        {mana, "AI type = clever", "not a choice of \"AI type\""},
        {mana, "Speed = 101", "\"Speed\" should be 0 to 100"},
        {mana, "Room: Library = sometimes", "none of \"available\", \"researchable\" and \"not available\""},
        {mana, "Magic: Reveal Map = available", "none of Pool, Room, Creature, Spell, Door and Trap"},
        {mana, "Pool: Imp = 256", "should be 0 to 255"},
        {mana, "Pool: = 3", "names nothing after the colon"},
        {mana, "just words", "name = value"},
        {alliance, "Allies = Player1, Player1", "two different players"},
        {alliance, "Allies = Player1, Player7", "two different players"},
        {alliance, "Enemies = Player1, Player2", "only \"Allies"},
        {payDay, "Pay day every = 0", "should be 1 to 36000"},
        {payDay, "Description = a \\t tab", "\"\\\" before neither"},
        {payDay, "Creatures supported by the first portal = 3", "given a second time"},
        {payDay, "Weather = rain", "the level has no setting \"Weather\""},
    };
    ExpectRefusedAtTheirLines(good, cases);
}

TEST(SetupText, ASettingBeforeAnySectionIsRefused) {
    Level level = SmallLevel();
    level.setup = EverySetting();
    const std::string good = WriteTextMapText(level);
    const int keeper1 = LineOf(good, "[Keeper 1]");
    // With [Keeper 1] replaced by a setting, that setting no longer sits under a section that
    // takes it, and the refusal must name the replaced line.
    const TextMapReadResult read = ReadTextMapText(WithLine(good, keeper1, "Starting mana = 5"));
    EXPECT_EQ(read.error.rfind("Line " + std::to_string(keeper1) + ": ", 0), 0u) << read.error;
}

TEST(SetupText, RandomSetupsComeBackUnchanged) {
    std::mt19937 random(24); // a fixed seed: every run tries the same setups
    // Both bounds are inclusive, so between(0, 1) acts as a coin toss. Most values are changed
    // only some of the time, which makes each setup a mix of defaults and changed values.
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const char* creatures[] = {"Imp", "Goblin", "Warlock", "Dark Angel", "Horned Reaper"};
    const std::pair<ContentKind, const char*> items[] = {
        {ContentKind::Room, "Treasury"},     {ContentKind::Room, "Combat Pit"},
        {ContentKind::Creature, "Skeleton"}, {ContentKind::KeeperSpell, "Keeper spell 4"},
        {ContentKind::Door, "Steel Door"},   {ContentKind::Trap, "Gas"}};
    const std::span<const ComputerField> fields = ComputerFields();
    for (int n = 0; n < 200; ++n) {
        Level level = SmallLevel();
        LevelSetup& setup = level.setup;
        for (KeeperSetup& keeper : setup.keepers) {
            // Mana of at most 1 << 30 stays inside the reader's range of 0 to 2147483647.
            keeper.startingMana = between(0, 1) ? between(0, 1 << 30) : keeper.startingMana;
            keeper.computer = between(0, 1);
            for (std::size_t i = 0; i < fields.size(); ++i)
                if (between(0, 3) == 0)
                    keeper.ai.values[i] = between(fields[i].minimum, std::min(fields[i].maximum, 1 << 20));
            for (const char* creature : creatures)
                keeper.setPoolCount(creature, between(0, 2) ? between(0, 255) : keeper.poolCount(creature));
            for (const auto& [kind, name] : items)
                keeper.setAvailability({kind, name}, static_cast<Availability>(between(0, 2)));
        }
        for (const Owner& a : Owners)
            for (const Owner& b : Owners)
                if (between(0, 4) == 0)
                    setup.setAllied(a.id, b.id, between(0, 1));
        for (const LevelValueInfo& info : LevelValueInfos())
            if (between(0, 2) == 0)
                setup.level.values[std::string(info.name)] = between(info.minimum, info.maximum);
        std::string text;
        // Up to 30 bytes from 1 to 255, never a zero byte, so control characters and bytes above
        // 127 pass through the description's writing and reading.
        for (int i = between(0, 30); i > 0; --i)
            text += static_cast<char>(between(1, 255));
        setup.level.description = text;
        setup.level.skirmish = between(0, 1);

        const std::string written = WriteTextMapText(level);
        const TextMapReadResult read = ReadTextMapText(written);
        // ASSERT stops at the first failing setup and names its number, which the fixed seed makes
        // repeatable.
        ASSERT_TRUE(read.ok) << "setup " << n << ": " << read.error;
        ASSERT_EQ(read.level.setup, level.setup) << "setup " << n;
        ASSERT_EQ(WriteTextMapText(read.level), written) << "setup " << n;
    }
}

namespace {

// Action points and a party with every field away from its default.
Story EveryStoryField() {
    Story story;
    // The corners (1, 2) and (3, 4) are written as "Area = 1 2 3 4". The wait of 65535 and every
    // yes-or-no field set to true move this point off all its defaults.
    ActionPoint lair{.id = 2, .name = "Hero lair", .first = {1, 2}, .last = {3, 4}};
    lair.waitDelay = 65535;
    lair.nextWaypoint = 7;
    lair.heroLair = lair.revealThroughFog = lair.toolbox = lair.ignoreSolid = true;
    story.put(lair);
    // The second point's name carries a newline, a backslash and an equal sign. Its area runs past
    // the grid on both sides, and the round trip still keeps it.
    story.put(ActionPoint{.id = 7, .name = "Bridge = \\ room\n", .first = {-5, 0}, .last = {200, 200}});
    HeroParty party{.id = 24, .name = "Raiders", .actionPoint = 2};
    PartyMember knight;
    knight.creature = "Knight";
    knight.level = 10;
    knight.goldHeld = 65535;
    knight.healthPercent = 1;
    // flags 0xFF and moreFlags 0x0F set 8 and 4 bits, giving the twelve names on the expected
    // Flags line.
    knight.flags = 0xFF;
    knight.moreFlags = 0x0F;
    knight.objective = PartyObjective::GoToActionPoint;
    knight.targetActionPoint = 7;
    knight.targetPlayer = PlayerId::Keeper3;
    knight.position = CellPosition{9, 8};
    // The Wizard keeps flags 0, written as "Flags = " with nothing after it. The Thief keeps every
    // default.
    party.members = {knight, PartyMember{.creature = "Wizard", .flags = 0}, PartyMember{.creature = "Thief"}};
    story.put(party);
    // A party with no members must round-trip too. Because put keeps id order, this party sits
    // before party 24.
    story.put(HeroParty{.id = 1, .name = "Empty"});
    return story;
}

} // namespace

TEST(SetupText, ActionPointsAndPartiesComeBackWithEveryField) {
    for (const LevelSetup& setup : {StartingSetup(), EverySetting()}) {
        Level level = SmallLevel();
        level.setup = setup;
        level.story = EveryStoryField();
        const std::string written = WriteTextMapText(level);
        const TextMapReadResult read = ReadTextMapText(written);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.level, level);
        EXPECT_EQ(WriteTextMapText(read.level), written);
        // The starting setup still costs nothing: the story alone follows the version line.
        EXPECT_EQ(written.find("[Keeper 1]") == std::string::npos, setup == StartingSetup());
    }
    Level level = SmallLevel();
    level.story = EveryStoryField();
    const std::vector<std::string> lines = Lines(WriteTextMapText(level));
    for (const char* expected :
         {"[Action point 2]", "Area = 1 2 3 4", "Hero lair = yes", "[Hero party 24]", "Member = Knight",
          "Flags = leader, follower, will fight, will be attacked, return to hero lair, free friends on jail "
          "break, act as dropped, start as dying, destroy rooms, is a tool, dies instantly, is a mercenary",
          "Objective = go to action point", "Target player = Player3", "Position = 9 8", "Member = Wizard",
          "Flags = "})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}

TEST(SetupText, ADamagedActionPointOrPartyIsRefusedAtItsLine) {
    Level level = SmallLevel();
    level.story = EveryStoryField();
    const std::string good = WriteTextMapText(level);
    const int point = LineOf(good, "[Action point 2]");
    const int area = LineOf(good, "Area = 1 2 3 4");
    const int member = LineOf(good, "Member = Knight");
    const int objective = LineOf(good, "Objective = go to action point");
    const int otherPoint = LineOf(good, "[Action point 7]");
    // LineOf finds the first exact "Flags = ", which is the Wizard's line; the Knight's line has
    // names after it.
    const int wizardFlags = LineOf(good, "Flags = ");
    // Some cases test order as well as values. "Level = 3" in place of the Knight's Member line
    // comes before any member; in place of his objective, it repeats his own Level line.
    const DamagedLine cases[] = {
        {point, "[Action point 256]", "the action point's id should be 1 to 255"},
        {otherPoint, "[Action point 2]", "given a second time"},
        {area, "Area = 1 2 3", "the area should be 4 whole numbers"},
        {area, "Area = 1 2 3 x", "whole number"},
        {area, "Colour = red", "an action point has no setting \"Colour\""},
        {member, "Level = 3", "comes before the party's first"},
        {objective, "Objective = dance", "\"dance\" is no objective"},
        {wizardFlags, "Flags = leader, brave", "\"brave\" is no member flag"},
        {wizardFlags, "Target player = Player9", "is no player"},
        {wizardFlags, "Level = 11", "should be 1 to 10"},
        {wizardFlags, "Health = 0", "should be 1 to 100"},
        {objective, "Level = 3", "given a second time"},
    };
    ExpectRefusedAtTheirLines(good, cases);

    // A seventeenth member.
    std::string crowded = good;
    // The appended lines join the last section written, the Raiders, who have three members.
    // Filling up to MaxPartyMembers still reads, and one more is refused.
    for (int n = 0; n < MaxPartyMembers - 3; ++n)
        crowded += "Member = Guard\r\n";
    EXPECT_TRUE(ReadTextMapText(crowded).ok) << ReadTextMapText(crowded).error;
    crowded += "Member = Guard\r\n";
    EXPECT_NE(ReadTextMapText(crowded).error.find("at most 16 members"), std::string::npos);
}

TEST(StoryObjects, IdsAreTheLowestFreeAndPutKeepsTheListInIdOrder) {
    Story story;
    EXPECT_EQ(story.freeActionPointId(), 1);
    story.put(ActionPoint{.id = 3});
    story.put(ActionPoint{.id = 1});
    EXPECT_EQ(story.freeActionPointId(), 2);
    // Putting id 2 a second time replaces the first one in place, so three points stay. The list
    // stays sorted: index 1 holds id 2 even though it was put last.
    story.put(ActionPoint{.id = 2, .name = "first"});
    story.put(ActionPoint{.id = 2, .name = "replaced"});
    ASSERT_EQ(story.actionPoints.size(), 3u);
    EXPECT_EQ(story.actionPoints[1].name, "replaced");
    EXPECT_EQ(story.freeActionPointId(), 4);
    // Erasing id 1 frees it again, so the lowest free id goes back to 1.
    story.eraseActionPoint(1);
    EXPECT_EQ(story.freeActionPointId(), 1);
    EXPECT_EQ(story.actionPoint(3)->id, 3);
    EXPECT_EQ(story.actionPoint(1), nullptr);
    // With every party id from 1 to MaxHeroParties taken, there is no free id, shown as nullopt.
    for (int id = 1; id <= MaxHeroParties; ++id)
        story.put(HeroParty{.id = id});
    EXPECT_EQ(story.freePartyId(), std::nullopt);
}

namespace {

// A node of `key` whose every argument is away from its default: the last choice of a list, the largest
// number, a content name.
ScriptNode FullNode(const std::string& key, int id) {
    const ScriptNodeType* type = FindScriptNodeType(key);
    EXPECT_NE(type, nullptr) << key;
    ScriptNode node = MakeScriptNode(*type, id);
    for (std::size_t p = 0; p < type->parameters.size(); ++p) {
        const ScriptParameter& parameter = type->parameters[p];
        // Arguments line up with parameters by index, as MakeScriptNode laid them out.
        ScriptArgument& argument = node.arguments[p];
        switch (parameter.kind) {
        case ScriptValueKind::Comparison:
            argument.number = static_cast<int>(ScriptComparison::NotEqual);
            break;
        case ScriptValueKind::Player:
            argument.number = static_cast<int>(PlayerId::Neutral);
            break;
        case ScriptValueKind::AnyPlayer:
            argument.number = -1;
            break;
        case ScriptValueKind::FlagChange:
            argument.number = static_cast<int>(ScriptFlagChange::Subtract);
            break;
        case ScriptValueKind::Flag:
            argument.number = ScriptFlags;
            break;
        case ScriptValueKind::Timer:
            argument.number = ScriptTimers;
            break;
        case ScriptValueKind::YesNo:
            argument.number = 1 - parameter.defaultValue;
            break;
        case ScriptValueKind::Column:
        case ScriptValueKind::Row:
            // Column, row, action point and party numbers need not exist in the level; the round
            // trip keeps them as written.
            argument.number = 17;
            break;
        case ScriptValueKind::ActionPoint:
        case ScriptValueKind::Party:
            argument.number = 9;
            break;
        case ScriptValueKind::Number:
        case ScriptValueKind::Seconds:
            argument.number = parameter.maximum;
            break;
        default:
            // Content-name arguments get "Dark Angel", except where the parameter allows any, when
            // they get an empty name.
            argument.name = parameter.anyAllowed ? "" : "Dark Angel";
            break;
        }
    }
    // Only conditions carry a repeat: always for odd ids, 7 for even ids.
    if (type->kind == ScriptNodeKind::Condition)
        node.repeat = id % 2 ? RepeatAlways : 7;
    return node;
}

} // namespace

TEST(SetupText, EveryKindOfScriptNodeComesBackInItsTree) {
    Level level = SmallLevel();
    ScriptChain chain{ScriptStart::Level, 0, {}};
    int id = 100;
    // Each node type appears once, with ids counting down from 100, so a reader that sorted nodes
    // by id would change their order.
    for (const ScriptNodeType& type : ScriptNodeTypes())
        chain.nodes.push_back(FullNode(std::string(type.key), id--));
    // A three-level tree, with the ids out of order.
    ScriptNode timer = FullNode("timer", 1);
    ScriptNode flag = FullNode("flag", 3);
    // Win 2 under flag 3 gives a child a lower id than its parent. The written parent field links
    // them, not the order of the ids.
    flag.children = {FullNode("win", 2), FullNode("change flag", 7)};
    timer.children = {FullNode("create hero party", 5), flag, FullNode("lose", 4)};
    // A party chain with no nodes must come back, and so must a chain for a thing the level does
    // not have.
    level.script.chains = {chain,
                           {ScriptStart::Player, 2, {timer}},
                           {ScriptStart::ActionPoint, 9, {FullNode("creatures in action point", 200)}},
                           {ScriptStart::Party, 3, {}},
                           {ScriptStart::Thing, 41, {FullNode("creature killed", 201)}}};
    // Names are given to the first and last flag and the last timer. The backslash in the timer
    // name is written doubled.
    level.script.flagNames = {{1, "Gate opened"}, {128, "Score"}};
    level.script.timerNames = {{16, "Time \\ limit"}};

    const std::string written = WriteTextMapText(level);
    const TextMapReadResult read = ReadTextMapText(written);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.level.script, level.script);
    EXPECT_EQ(WriteTextMapText(read.level), written);
    const std::vector<std::string> lines = Lines(written);
    // Node 1 has an odd id, so its repeat is always, and its arguments sit at their maximum: timer
    // 16, seconds 86400. Each child names its parent, as in "Node 2 = win | parent 3".
    for (const char* expected :
         {"[Script player 2]", "Node 1 = timer | repeat always | timer 16 | comparison != | seconds 86400",
          "Node 3 = flag | parent 1 | repeat always | flag 128 | comparison != | value 1000000",
          "Node 2 = win | parent 3", "[Script thing 41]", "[Script names]", "Timer 16 = Time \\\\ limit"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}

TEST(SetupText, ADamagedScriptLineIsRefusedAtItsLine) {
    Level level = SmallLevel();
    ScriptNode timer = FullNode("timer", 1);
    timer.children = {FullNode("win", 2)};
    level.script.chains = {{ScriptStart::Level, 0, {timer}}};
    const std::string good = WriteTextMapText(level);
    // Only the header line and node 2's line are replaced. Node 1 stays, so a second "Node 1"
    // counts as a duplicate and parent 9 names no earlier node.
    const int header = LineOf(good, "[Script level]");
    const int win = LineOf(good, "Node 2 = win | parent 1");
    const DamagedLine cases[] = {
        {header, "[Script castle 3]", "a script starts at the level, a player"},
        {header, "[Script player 5]", "should be 1 to 4"},
        {win, "Node 1 = win", "\"Node 1\" is given a second time"},
        {win, "Node 2 = dance", "\"dance\" is no kind of condition or action"},
        {win, "Node 2 = win | parent 9", "the parent 9 is no earlier node of this chain"},
        {win, "Node 2 = win | repeat 2", "only a condition has a repeat count"},
        {win, "Node 2 = timer | timer 1 | comparison >=", "the node has no \"seconds\""},
        {win, "Node 2 = timer | timer 1 | timer 2 | comparison >= | seconds 5", "given a second time"},
        {win, "Node 2 = timer | timer 17 | comparison >= | seconds 5", "should be 1 to 16"},
        {win, "Node 2 = timer | timer 1 | comparison => | seconds 5", "should be one of < <= = > >= !="},
        {win, "Node 2 = timer | repeat 300 | timer 1 | comparison >= | seconds 5", "should be 0 to 254"},
        {win, "Node 2 = win | colour red", "\"colour red\" is no field of \"win\""},
        {win, "Node 2 = player killed | player Player7", "should name a player"},
        {win, "Wait = 3", "a script's lines are \"Node N = ...\""},
    };
    ExpectRefusedAtTheirLines(good, cases);
}
