#include "document/LevelDocument.h"
#include "document/PaintCellsCommand.h"
#include "model/Footprint.h"
#include "textmap/TextMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <type_traits>

using namespace qm;

namespace {

// Only the document writes its level: everyone else is handed a read-only one.
static_assert(std::is_same_v<decltype(std::declval<LevelDocument&>().level()), const Level&>);

Thing MakeCreature(const Grid& grid, int x, int y, const std::string& name,
                   const std::string& owner = "Player1") {
    int onBlock = True16;
    std::string word = owner;
    return MakeThing(grid, x, y, 3, false, onBlock, word, name, qm::Creature);
}

// A level with a little of everything, so each step has something to change and something to keep.
void Furnish(LevelDocument& doc) {
    Level level;
    level.grid.MakeGrid(12);
    for (int i : {0, 1, 2, 13})
        level.grid.SetCode(i, "Oa");
    level.things.Insert(level.grid, 1, MakeCreature(level.grid, 4, 4, "Imp"));
    level.things.Insert(level.grid, 2, MakeCreature(level.grid, 5, 5, "Troll", "Hero"));
    doc.ReplaceLevel(level); // a loaded level: no history, nothing modified
}

} // namespace

TEST(LevelDocumentTest, EachStepDoesUndoesAndRedoesExactly) {
    struct Case {
        const char* name;
        QString text;
        std::function<bool(LevelDocument&)> step;
    };
    const std::vector<Case> cases{
        {"paint", "Paint Lair",
         [](LevelDocument& d) {
             return d.PaintCells({0, 5, 14, 143}, "2Z", "Paint Lair");
         }},
        {"heart", "Place Heart 2",
         [](LevelDocument& d) { return d.PlaceFootprint(*HeartFootprint(d.level().grid, 2, 6, 6)); }},
        {"portal", "Place Player 3 Portal",
         [](LevelDocument& d) { return d.PlaceFootprint(*PortalFootprint(d.level().grid, 3, 0, 0)); }},
        {"unclaimed portal", "Place Unclaimed Portal",
         [](LevelDocument& d) { return d.PlaceFootprint(*PortalFootprint(d.level().grid, 0, 9, 9)); }},
        {"add", "Add Goblin",
         [](LevelDocument& d) { return d.AddThing(MakeCreature(d.level().grid, 1, 1, "Goblin")); }},
        {"remove first", "Remove Imp", [](LevelDocument& d) { return d.RemoveThing(1); }},
        {"change", "Change Dark Elf",
         [](LevelDocument& d) {
             return d.ChangeThing(2, MakeCreature(d.level().grid, 5, 5, "Dark Elf", "Player2"));
         }},
        {"options", "Level Options",
         [](LevelDocument& d) {
             LevelSettings s = d.level().settings;
             s.LevelName = "Renamed";
             s.PlayerCount = 3;
             s.StartingGold[2] = "123";
             return d.ChangeSettings(s);
         }},
    };
    for (const Case& c : cases) {
        LevelDocument doc;
        Furnish(doc);
        const std::string before = WriteTextMapText(doc.level());
        const Hearts heartsBefore = doc.level().hearts;
        ASSERT_TRUE(c.step(doc)) << c.name;
        const std::string after = WriteTextMapText(doc.level());
        const Hearts heartsAfter = doc.level().hearts;
        EXPECT_NE(before, after) << c.name;
        EXPECT_EQ(doc.undoStack().count(), 1) << c.name;
        EXPECT_EQ(doc.undoStack().undoText(), c.text) << c.name;
        EXPECT_TRUE(doc.isModified()) << c.name;

        doc.undoStack().undo();
        EXPECT_EQ(WriteTextMapText(doc.level()), before) << c.name;
        EXPECT_EQ(doc.level().hearts, heartsBefore) << c.name;
        EXPECT_FALSE(doc.isModified()) << c.name;
        doc.undoStack().redo();
        EXPECT_EQ(WriteTextMapText(doc.level()), after) << c.name;
        EXPECT_EQ(doc.level().hearts, heartsAfter) << c.name;
    }
}

TEST(LevelDocumentTest, StepsThatChangeNothingAreNotKept) {
    LevelDocument doc;
    Furnish(doc);
    EXPECT_FALSE(doc.PaintCells({0, 1}, "Oa", "Paint Rock")); // already rock
    EXPECT_FALSE(doc.PaintCells({-1, 5000}, "Oa", "Paint Rock"));
    EXPECT_FALSE(doc.RemoveThing(3));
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
    EXPECT_FALSE(doc.AddThing(MakeCreature(doc.level().grid, 13, 1, "Imp")));
    EXPECT_FALSE(doc.ChangeThing(1, MakeCreature(doc.level().grid, 4, 4, "")));
    EXPECT_FALSE(doc.ChangeThing(1, MakeCreature(doc.level().grid, 4, -1, "Imp")));
    EXPECT_EQ(doc.undoStack().count(), 0);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(WriteTextMapText(doc.level()), before);
}

TEST(LevelDocumentTest, AStrokeIsOneStepAndTheNextStrokeAnother) {
    LevelDocument doc;
    Furnish(doc);
    const std::string before = WriteTextMapText(doc.level());
    int notices = 0;
    QObject::connect(&doc, &LevelDocument::cellsChanged, [&](const std::vector<int>&) { ++notices; });
    const int stroke = doc.NewStroke();
    for (int i = 20; i < 30; ++i)
        doc.PaintCells({i}, "1Z", "Paint Lair", stroke);
    doc.PaintCells({25}, "1Z", "Paint Lair", stroke); // crossing its own path
    EXPECT_EQ(doc.undoStack().count(), 1);
    EXPECT_EQ(notices, 10) << "each move is shown as it is made";
    const std::string painted = WriteTextMapText(doc.level());

    const int next = doc.NewStroke();
    doc.PaintCells({40}, "1Z", "Paint Lair", next);
    EXPECT_EQ(doc.undoStack().count(), 2);
    doc.undoStack().undo();
    EXPECT_EQ(WriteTextMapText(doc.level()), painted);
    doc.undoStack().undo();
    EXPECT_EQ(WriteTextMapText(doc.level()), before);
    EXPECT_EQ(notices, 13) << "one notice per step undone";
}

TEST(LevelDocumentTest, CleanStateFollowsSaveUndoAndANewLevel) {
    LevelDocument doc;
    Furnish(doc);
    std::vector<bool> modified;
    QObject::connect(&doc, &LevelDocument::modifiedChanged, [&](bool m) { modified.push_back(m); });
    doc.PaintCells({3}, "Ow", "Paint Water");
    doc.MarkSaved();
    EXPECT_FALSE(doc.isModified());
    doc.PaintCells({4}, "Ow", "Paint Water");
    EXPECT_TRUE(doc.isModified());
    doc.undoStack().undo(); // back at what was saved
    EXPECT_FALSE(doc.isModified());
    doc.undoStack().undo(); // before the save
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(modified, (std::vector<bool>{true, false, true, false, true}));

    doc.RenameLevel("Saved Under A New Name"); // a save's rename is no step of its own
    EXPECT_EQ(doc.undoStack().count(), 2);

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
    EXPECT_EQ(doc.level().hearts.HeartCentre[0], "4 4");
    doc.undoStack().undo();
    EXPECT_FALSE(doc.level().hearts.HeartPlaced[0]);
    EXPECT_EQ(doc.level().hearts.HeartCentre[0], "");

    LevelSettings gold = doc.level().settings;
    gold.StartingGold[0] = "500";
    doc.ChangeSettings(gold);
    doc.RenameLevel("Saved");
    doc.undoStack().undo();
    EXPECT_EQ(doc.level().settings.StartingGold[0], "10000");
    EXPECT_EQ(doc.level().settings.LevelName, "Saved") << "the session did not touch the name";
}

TEST(LevelDocumentTest, AWholeLevelStepIsStoredCompactly) {
    LevelDocument doc;
    doc.NewLevel(MaxMapSize);
    std::vector<int> all(static_cast<size_t>(doc.level().grid.GridCount()));
    std::iota(all.begin(), all.end(), 0);
    doc.PaintCells(all, "1Z", "Paint Lair");
    const auto* step = static_cast<const PaintCellsCommand*>(doc.undoStack().command(0));
    EXPECT_EQ(step->changes().cells().size(), 40401u);
    EXPECT_LT(step->changes().MemoryBytes(), 1u << 20);
}
