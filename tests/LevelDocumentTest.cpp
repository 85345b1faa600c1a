/*
 * Checks the level document's undoable editing: painting cells, placing heart and portal
 * footprints, adding, removing and changing things, and replacing settings or setup parts. Each
 * test starts from a level installed by ReplaceLevel, which leaves no history and no modified
 * flag. A kept step becomes one entry on the undo stack and sends notices both on the general
 * changed signal and on its part's own signal. Levels are compared by equality and by their
 * written text map across do, undo and redo. Further tests cover no-op and invalid steps, stroke
 * merging, the clean state after saves and a new level, and the memory a whole-map paint step
 * holds.
 */
#include "document/LevelDocument.h"
#include "document/LevelParts.h"
#include "document/PaintCellsCommand.h"
#include "document/ReplacePartCommand.h"
#include "model/Footprint.h"
#include "model/Owners.h"
#include "textmap/TextMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <numeric>

using namespace qm;

namespace {

// Builds a level-3, unlocked creature at x, y owned by the side named by owner, which defaults to
// Player1.
Thing MakeCreature(const Grid& grid, int x, int y, const std::string& name,
                   const std::string& owner = "Player1") {
    int onBlock = True16;
    std::string word = owner;
    return MakeThing(grid, x, y, 3, false, onBlock, ThingOwnerFromSide(word), name, qm::Creature);
}

// A level with a little of everything, so each step has something to change and something to keep.
void Furnish(LevelDocument& doc) {
    // A 12-sized grid with four cells coded Oa and two creatures, which get ids 1 (Imp) and 2
    // (Troll).
    Level level;
    level.grid.MakeGrid(12);
    for (int i : {0, 1, 2, 13})
        level.grid.SetCode(i, "Oa");
    level.things.Add(level.grid, MakeCreature(level.grid, 4, 4, "Imp"));
    level.things.Add(level.grid, MakeCreature(level.grid, 5, 5, "Troll", "Hero"));
    doc.ReplaceLevel(level); // a loaded level: no history, nothing modified
}

} // namespace

// Gives the cells of a footprint, or none when there is no footprint, so expected notices can be
// built from the same footprint helpers the steps use.
std::vector<int> FootprintCells(const std::optional<Footprint>& footprint) {
    return footprint ? footprint->cells : std::vector<int>{};
}

// Every kind of step: what it does, its name in the history, and the notices it must send when done (undone,
// they come in reverse order; redone, as when done). A step that forgets a notice leaves a view stale.
TEST(LevelDocumentTest, EachStepDoesUndoesAndRedoesExactlyWithItsNotices) {
    using N = DocumentChange;
    const int troll = 2; // Furnish's things have ids 1 and 2
    // name labels the trace, text is the expected undo text, step returns whether a step was kept,
    // and notices are the notices in the order they are sent.
    struct Case {
        const char* name;
        QString text;
        std::function<bool(LevelDocument&)> step;
        std::vector<DocumentChange> notices;
    };
    // A grid of the same size as Furnish's, so the expected footprint cells are computed without a
    // document.
    Grid grid12;
    grid12.MakeGrid(12);
    const std::vector<Case> cases{
        {"paint",
         "Paint Lair",
         [](LevelDocument& d) {
             // Index 143 is inside the 12-sized grid and is expected to be painted.
             return d.PaintCells({0, 5, 14, 143}, "2Z", "Paint Lair");
         },
         {N{LevelPart::Cells, {0, 5, 14, 143}}}},
        {"heart",
         "Place Heart 2",
         [](LevelDocument& d) { return d.PlaceFootprint(*HeartFootprint(d.level().grid, 2, 6, 6)); },
         {N{LevelPart::Cells, FootprintCells(HeartFootprint(grid12, 2, 6, 6))}, N{LevelPart::Hearts, {2}}}},
        {"portal",
         "Place Player 3 Portal",
         [](LevelDocument& d) { return d.PlaceFootprint(*PortalFootprint(d.level().grid, 3, 0, 0)); },
         {N{LevelPart::Cells, FootprintCells(PortalFootprint(grid12, 3, 0, 0))}}},
        {"unclaimed portal",
         "Place Unclaimed Portal",
         [](LevelDocument& d) { return d.PlaceFootprint(*PortalFootprint(d.level().grid, 0, 9, 9)); },
         {N{LevelPart::Cells, FootprintCells(PortalFootprint(grid12, 0, 9, 9))}}},
        {"add",
         "Add Goblin",
         [](LevelDocument& d) { return d.AddThing(MakeCreature(d.level().grid, 1, 1, "Goblin")); },
         {N{LevelPart::Things, {3}}}},
        {"remove first",
         "Remove Imp",
         [](LevelDocument& d) { return d.RemoveThing(1); },
         {N{LevelPart::Things, {1}}}},
        {"change",
         "Change Dark Elf",
         [](LevelDocument& d) {
             // Replaces thing 2 with a creature of another name and owner at the same place; the
             // step takes the new thing's name.
             return d.ChangeThing(ThingId{troll}, MakeCreature(d.level().grid, 5, 5, "Dark Elf", "Player2"));
         },
         {N{LevelPart::Things, {troll}}}},
        {"options",
         "Level Options",
         [](LevelDocument& d) {
             LevelSettings s = d.level().settings;
             s.LevelName = "Renamed";
             s.PlayerCount = 3;
             s.StartingGold[2] = Gold::FromText("123");
             return d.ChangeSettings(s);
         },
         {N{LevelPart::Settings, {}}, N{LevelPart::Settings, {}}, N{LevelPart::Settings, {}}}},
        {"two parts in one transaction",
         "Heart and Gold",
         [](LevelDocument& d) {
             // Both replacements become one step, named after the transaction, with the hearts
             // notice followed by the settings notice.
             return d.Transaction("Heart and Gold", [&] {
                 d.Replace(HeartPart{4}, {CellPosition{7, 7}, true}, "Heart");
                 d.Replace(StartingGoldPart{4}, Gold(99), "Gold");
             });
         },
         {N{LevelPart::Hearts, {4}}, N{LevelPart::Settings, {}}}},
        {"a keeper's setup",
         "Player 3: Pool",
         [](LevelDocument& d) {
             KeeperSetup keeper = d.level().setup.keeper(3);
             keeper.setPoolCount("Dark Mistress", keeper.poolCount("Dark Mistress") + 4);
             keeper.computer = !keeper.computer;
             // The notice carries the keeper number, 3.
             return d.Replace(KeeperSetupPart{3}, keeper, "Player 3: Pool");
         },
         {N{LevelPart::Setup, {3}}}},
        {"the alliances",
         "Alliances",
         [](LevelDocument& d) {
             std::set<Alliance> alliances = d.level().setup.alliances;
             alliances.insert(*AllianceOf(PlayerId::Keeper2, PlayerId::Keeper1));
             alliances.erase(*AllianceOf(PlayerId::Heroes, PlayerId::Neutral));
             alliances.insert(*AllianceOf(PlayerId::Keeper4, PlayerId::Neutral));
             return d.Replace(AlliancesPart(), alliances, "Alliances");
         },
         {N{LevelPart::Setup, {SetupAlliances}}}},
        {"the level's values",
         "Level: Pay day every",
         [](LevelDocument& d) {
             LevelSetupValues values = d.level().setup.level;
             values.values["Pay day every"] = 123;
             values.information += "\nMore";
             return d.Replace(LevelValuesPart(), values, "Level: Pay day every");
         },
         {N{LevelPart::Setup, {SetupLevelValues}}}},
    };
    // Each case starts from a fresh furnished document, so one case's step cannot affect the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDocument doc;
        Furnish(doc);
        std::vector<DocumentChange> notices;
        std::map<LevelPart, int> perPart;
        // Every notice is collected from the general signal and also counted on its part's own
        // signal.
        QObject::connect(&doc, &LevelDocument::changed,
                         [&](const DocumentChange& n) { notices.push_back(n); });
        QObject::connect(&doc, &LevelDocument::cellsChanged, [&] { ++perPart[LevelPart::Cells]; });
        QObject::connect(&doc, &LevelDocument::thingsChanged, [&] { ++perPart[LevelPart::Things]; });
        QObject::connect(&doc, &LevelDocument::heartsChanged, [&] { ++perPart[LevelPart::Hearts]; });
        QObject::connect(&doc, &LevelDocument::settingsChanged, [&] { ++perPart[LevelPart::Settings]; });
        QObject::connect(&doc, &LevelDocument::setupChanged, [&] { ++perPart[LevelPart::Setup]; });
        // Checks that the per-part counts match the parts of the collected notices, then empties
        // both and hands back the notices, so each phase is judged on its own notices only.
        const auto take = [&] {
            std::map<LevelPart, int> expected;
            for (const DocumentChange& n : notices)
                ++expected[n.part];
            EXPECT_EQ(perPart, expected) << "each notice also on its part's own signal";
            perPart.clear();
            return std::exchange(notices, {});
        };

        // The level is kept both as a value and as written text, so undo must restore the model
        // and its written form.
        const Level before = doc.level();
        const std::string beforeText = WriteTextMapText(doc.level());
        ASSERT_TRUE(c.step(doc));
        EXPECT_EQ(take(), c.notices);
        const Level after = doc.level();
        EXPECT_FALSE(after == before);
        EXPECT_EQ(doc.undoStack().count(), 1);
        EXPECT_EQ(doc.undoStack().undoText(), c.text);
        EXPECT_TRUE(doc.isModified());

        doc.Undo();
        // Undo sends the notices of the step in reverse order.
        EXPECT_EQ(take(), std::vector<DocumentChange>(c.notices.rbegin(), c.notices.rend()));
        EXPECT_TRUE(doc.level() == before);
        EXPECT_EQ(WriteTextMapText(doc.level()), beforeText);
        EXPECT_FALSE(doc.isModified());
        doc.Redo();
        EXPECT_EQ(take(), c.notices);
        EXPECT_TRUE(doc.level() == after);
    }
}

// The ids a later script points at: removing a thing from the middle keeps every other thing's id, and undo
// and redo give the removed one back its own.
TEST(LevelDocumentTest, RemovingFromTheMiddleKeepsEveryOtherThingsId) {
    LevelDocument doc;
    Furnish(doc);
    // These three are added after ids 1 and 2, so they get ids 3, 4 and 5.
    for (const char* name : {"Goblin", "Warlock", "Dark Elf"})
        ASSERT_TRUE(doc.AddThing(MakeCreature(doc.level().grid, 2, 2, name)));
    const std::vector<ThingId> ids = doc.level().things.ids();
    ASSERT_EQ(ids.size(), 5u);
    std::map<ThingId, std::string> names;
    for (ThingId id : ids)
        names[id] = doc.level().things.Find(id)->RefName;
    const auto expectNamesKept = [&](const char* when, const LevelDocument& in) {
        for (ThingId id : in.level().things.ids())
            EXPECT_EQ(in.level().things.Find(id)->RefName, names[id]) << when;
    };

    // ids[2] is the first added Goblin, id 3.
    const ThingId middle = ids[2];
    ASSERT_TRUE(doc.RemoveThing(middle));
    EXPECT_EQ(doc.level().things.ids(), (std::vector<ThingId>{ids[0], ids[1], ids[3], ids[4]}));
    expectNamesKept("removed", doc);
    doc.Undo();
    EXPECT_EQ(doc.level().things.ids(), ids);
    // NumberOf counts from one: the third thing in the list is at 3.
    EXPECT_EQ(doc.level().things.NumberOf(middle), 3) << "back in its place";
    expectNamesKept("undone", doc);
    doc.Redo();
    EXPECT_EQ(doc.level().things.Find(middle), nullptr);
    expectNamesKept("redone", doc);
    ASSERT_TRUE(doc.AddThing(MakeCreature(doc.level().grid, 2, 2, "Imp")));
    // Id 3 was removed, so the next id is 6, not 3.
    EXPECT_EQ(doc.level().things.ids().back(), ThingId{6}) << "the removed id is not given again";
    names[ThingId{6}] = "Imp";

    // Saved and loaded, every thing keeps its id, and the list its order.
    const TextMapReadResult loaded = ReadTextMapText(WriteTextMapText(doc.level()));
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(loaded.level.things.ids(), doc.level().things.ids());
    EXPECT_TRUE(loaded.level.things == doc.level().things);
    LevelDocument reopened;
    reopened.ReplaceLevel(loaded.level);
    expectNamesKept("loaded", reopened);
}

TEST(LevelDocumentTest, ATransactionThatChangesNothingLeavesNoStep) {
    LevelDocument doc;
    Furnish(doc);
    EXPECT_FALSE(doc.Transaction("Nothing", [&] {
        // StartingGoldPart numbers players from 1 while the array counts from 0, so part 1 and
        // index 0 are the same player and the value is unchanged.
        doc.Replace(StartingGoldPart{1}, doc.level().settings.StartingGold[0], "Gold");
        doc.PaintCells({0}, "Oa", "Paint Rock");
    }));
    EXPECT_EQ(doc.undoStack().count(), 0);
    // The second call runs only when the first succeeded; it must return false, and one step
    // remains.
    EXPECT_FALSE(doc.PlaceFootprint(*PortalFootprint(doc.level().grid, 0, 0, 0)) &&
                 doc.PlaceFootprint(*PortalFootprint(doc.level().grid, 0, 0, 0)))
        << "the same portal again is no second step";
    EXPECT_EQ(doc.undoStack().count(), 1);
}

TEST(LevelDocumentTest, StepsThatChangeNothingAreNotKept) {
    LevelDocument doc;
    Furnish(doc);
    EXPECT_FALSE(doc.PaintCells({0, 1}, "Oa", "Paint Rock")); // already rock
    // Both indices lie outside the grid, so nothing is painted.
    EXPECT_FALSE(doc.PaintCells({-1, 5000}, "Oa", "Paint Rock"));
    // No thing has id 3 in a furnished level.
    EXPECT_FALSE(doc.RemoveThing(3));
    // Changing a thing to itself is no step.
    EXPECT_FALSE(doc.ChangeThing(1, doc.level().things.at(1)));
    EXPECT_FALSE(doc.ChangeSettings(doc.level().settings));
    EXPECT_EQ(doc.undoStack().count(), 0);
    EXPECT_FALSE(doc.isModified());
}

TEST(LevelDocumentTest, StepsThatWouldBreakTheLevelAreRefused) {
    LevelDocument doc;
    Furnish(doc);
    const std::string before = WriteTextMapText(doc.level());
    int notices = 0;
    QObject::connect(&doc, &LevelDocument::cellsChanged, [&] { ++notices; });
    QObject::connect(&doc, &LevelDocument::thingsChanged, [&] { ++notices; });
    // A code the text map could not carry, a creature without a name, a thing off the grid.
    for (const std::string code : {"", "1", "1GG", "1 ", "\n1"})
        EXPECT_FALSE(doc.PaintCells({3, 4}, code, "Paint")) << code;
    EXPECT_FALSE(doc.AddThing(MakeCreature(doc.level().grid, 1, 1, "")));
    // x = 13 lies beyond the 12-sized grid.
    EXPECT_FALSE(doc.AddThing(MakeCreature(doc.level().grid, 13, 1, "Imp")));
    EXPECT_FALSE(doc.ChangeThing(1, MakeCreature(doc.level().grid, 4, 4, "")));
    EXPECT_FALSE(doc.ChangeThing(1, MakeCreature(doc.level().grid, 4, -1, "Imp")));
    EXPECT_EQ(doc.undoStack().count(), 0);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(WriteTextMapText(doc.level()), before);
}

// Paints sharing a stroke number merge into one step.
TEST(LevelDocumentTest, AStrokeIsOneStepAndTheNextStrokeAnother) {
    LevelDocument doc;
    Furnish(doc);
    const std::string before = WriteTextMapText(doc.level());
    int notices = 0;
    QObject::connect(&doc, &LevelDocument::cellsChanged, [&](const std::vector<int>&) { ++notices; });
    const int stroke = doc.NewStroke();
    for (int i = 20; i < 30; ++i)
        doc.PaintCells({i}, "1Z", "Paint Lair", stroke);
    // Cell 25 already holds this code, so this paint sends no notice; ten notices come from the
    // ten new cells.
    doc.PaintCells({25}, "1Z", "Paint Lair", stroke); // crossing its own path
    EXPECT_EQ(doc.undoStack().count(), 1);
    EXPECT_EQ(notices, 10) << "each move is shown as it is made";
    const std::string painted = WriteTextMapText(doc.level());

    const int next = doc.NewStroke();
    // A new stroke number starts a second step.
    doc.PaintCells({40}, "1Z", "Paint Lair", next);
    EXPECT_EQ(doc.undoStack().count(), 2);
    doc.Undo();
    EXPECT_EQ(WriteTextMapText(doc.level()), painted);
    doc.Undo();
    EXPECT_EQ(WriteTextMapText(doc.level()), before);
    // Ten notices for the first stroke, one for the second, one per undo: 13 in all.
    EXPECT_EQ(notices, 13) << "one notice per step undone";
}

TEST(LevelDocumentTest, CleanStateFollowsSaveUndoAndANewLevel) {
    LevelDocument doc;
    Furnish(doc);
    std::vector<bool> modified;
    // Records each flip of the modified flag, not each step.
    QObject::connect(&doc, &LevelDocument::modifiedChanged, [&](bool m) { modified.push_back(m); });
    doc.PaintCells({3}, "Ow", "Paint Water");
    doc.MarkSaved();
    EXPECT_FALSE(doc.isModified());
    doc.PaintCells({4}, "Ow", "Paint Water");
    EXPECT_TRUE(doc.isModified());
    doc.Undo(); // back at what was saved
    EXPECT_FALSE(doc.isModified());
    doc.Undo(); // before the save
    EXPECT_TRUE(doc.isModified());
    // Paint, save, paint, undo to the save, undo past it: true, false, true, false, true.
    EXPECT_EQ(modified, (std::vector<bool>{true, false, true, false, true}));

    doc.RenameLevel("Saved Under A New Name"); // a save's rename is no step of its own
    EXPECT_EQ(doc.undoStack().count(), 2);

    // A new level drops the history and the things but keeps the level name.
    doc.NewLevel(20);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.undoStack().count(), 0);
    EXPECT_EQ(doc.level().things.ThingCount(), 0);
    EXPECT_EQ(doc.level().settings.LevelName, "Saved Under A New Name");
}

TEST(LevelDocumentTest, UndoingAHeartFreesItAndUndoingOptionsKeepsALaterRename) {
    LevelDocument doc;
    Furnish(doc);
    doc.PlaceFootprint(*HeartFootprint(doc.level().grid, 1, 2, 2));
    EXPECT_TRUE(doc.level().hearts.HeartPlaced[0]);
    // The heart placed at 2, 2 records its centre as 4 4.
    EXPECT_EQ(doc.level().hearts.HeartCentre[0].Text(), "4 4");
    doc.Undo();
    EXPECT_FALSE(doc.level().hearts.HeartPlaced[0]);
    // Undo both frees the heart and clears its centre.
    EXPECT_EQ(doc.level().hearts.HeartCentre[0].Text(), "");

    LevelSettings gold = doc.level().settings;
    gold.StartingGold[0] = Gold::FromText("500");
    doc.ChangeSettings(gold);
    doc.RenameLevel("Saved");
    doc.Undo();
    // 10000 is the starting gold the level had before the change.
    EXPECT_EQ(doc.level().settings.StartingGold[0].Text(), "10000");
    EXPECT_EQ(doc.level().settings.LevelName, "Saved") << "the session did not touch the name";
}

TEST(LevelDocumentTest, AWholeLevelStepIsStoredCompactly) {
    LevelDocument doc;
    doc.NewLevel(MaxMapSize);
    // Every cell index of the largest grid, from 0 to GridCount minus one.
    std::vector<int> all(static_cast<size_t>(doc.level().grid.GridCount()));
    std::iota(all.begin(), all.end(), 0);
    doc.PaintCells(all, "1Z", "Paint Lair");
    // The first command on the stack is this paint step.
    const auto* step = static_cast<const PaintCellsCommand*>(doc.undoStack().command(0));
    // The largest grid has 40401 cells, each recorded, yet the step must stay under one MiB.
    EXPECT_EQ(step->changes().cells().size(), 40401u);
    EXPECT_LT(step->changes().MemoryBytes(), 1u << 20);
}

TEST(LevelDocumentTest, ANewLevelStartsFromTheStartingSetup) {
    LevelDocument doc;
    Level level;
    level.grid.MakeGrid(20);
    // A loaded level's setup differs from the starting setup, so the test can tell that NewLevel
    // resets it.
    level.setup.keeper(1).computer = true;
    level.setup.keeper(2).setPoolCount("Imp", 5);
    doc.ReplaceLevel(level);
    ASSERT_NE(doc.level().setup, StartingSetup());
    doc.NewLevel(30);
    EXPECT_EQ(doc.level().setup, StartingSetup());
}
