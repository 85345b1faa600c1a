/*
 * Tests the FindDK2 folder picker: its texts, the folder list Dir1 that shows subfolders sorted
 * with ".." first, the drive list Drive1, and how clicks, Enter, Escape, OK and Cancel move the
 * listed folder and the chosen one. Modal runs go through RecordingPlatform, where a script pushed
 * onto dialogScripts acts on the dialog while runModal shows it, and runModal returns the dialog's
 * result. SetUp gives each test a Games folder holding three subfolders whose names differ in
 * letter case.
 */
#include "shell/FindDK2.h"
#include "support/Controls.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace qm;

namespace {

// Returns the item texts from top to bottom.
QStringList Entries(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Finds the one entry with exactly this text and clicks the centre of its rectangle on the
// viewport, which is where the list takes mouse input, so the entry is selected just as a user
// click would select it; the ASSERT ends only this helper, not the calling test.
void ClickEntry(FindDK2& window, const QString& text) {
    const auto found = window.Dir1->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    const QRect rect = window.Dir1->visualItemRect(found.first());
    QTest::mouseClick(window.Dir1->viewport(), Qt::LeftButton, {}, rect.center());
}

class FindDK2Test : public ::testing::Test {
  protected:
    void SetUp() override {
        QDir root(folder.path());
        // "another" is lower case and "Zeta" comes last, so the expected order proves that sorting
        // ignores letter case.
        root.mkpath("Games/Dungeon Keeper 2");
        root.mkpath("Games/another");
        root.mkpath("Games/Zeta");
    }
    QString games() const { return folder.file("Games"); }
    test::TestFolder folder{false};
};

} // namespace

TEST_F(FindDK2Test, WindowTexts) {
    FindDK2 window(games());
    EXPECT_EQ(window.windowTitle(), "Looking for DkII...");
    EXPECT_EQ(Prompt(window)->text(), "Araargh! I can't find Dungeon Keeper II on your system. Where is it?");
    EXPECT_EQ(OkButton(window)->text(), "Its in here");
    EXPECT_EQ(CancelButton(window)->text(), "Cancel");
    EXPECT_FALSE(window.Dir1->accessibleName().isEmpty());
}

// A window built with no folder starts in the process's current directory, in cleaned form, and
// before anything is highlighted that folder is also the answer.
TEST_F(FindDK2Test, StartsInTheCurrentFolderWhenGivenNone) {
    FindDK2 window;
    EXPECT_EQ(window.folder(), QDir::cleanPath(QDir::currentPath()));
    EXPECT_EQ(window.chosenFolder(), window.folder());
}

// With nothing highlighted, the answer is the listed folder itself.
TEST_F(FindDK2Test, ListsTheFoldersSortedWithAWayUp) {
    FindDK2 window(games());
    EXPECT_EQ(Entries(window.Dir1), QStringList({"..", "another", "Dungeon Keeper 2", "Zeta"}));
    EXPECT_EQ(window.chosenFolder(), QDir::cleanPath(games()));
}

// Highlighting an entry and pressing OK answers with that subfolder's full path.
TEST_F(FindDK2Test, HighlightedFolderIsTheAnswer) {
    RecordingPlatform platform;
    FindDK2 window(games());
    platform.dialogScripts.push_back([&](QDialog&) {
        ClickEntry(window, "Dungeon Keeper 2");
        QTest::mouseClick(OkButton(window), Qt::LeftButton);
    });
    EXPECT_EQ(platform.runModal(window), QDialog::Accepted);
    EXPECT_EQ(window.chosenFolder(), QDir(games()).filePath("Dungeon Keeper 2"));
}

// Enter on a highlighted entry moves into that folder and leaves the dialog open; Zeta is empty,
// so only ".." is listed, and highlighting ".." leaves the answer at the listed folder.
TEST_F(FindDK2Test, EnterOpensAFolderAndTheWayUpLeadsBack) {
    RecordingPlatform platform;
    FindDK2 window(games());
    platform.dialogScripts.push_back([&](QDialog&) {
        ClickEntry(window, "Zeta");
        QTest::keyClick(window.Dir1, Qt::Key_Return);
        EXPECT_EQ(window.folder(), QDir(games()).filePath("Zeta"));
        EXPECT_TRUE(window.isVisible()) << "Enter in the list must not answer";
        EXPECT_EQ(Entries(window.Dir1), QStringList({".."}));
        EXPECT_EQ(window.chosenFolder(), window.folder());

        ClickEntry(window, "..");
        QTest::keyClick(window.Dir1, Qt::Key_Return);
        EXPECT_EQ(window.folder(), QDir::cleanPath(games()));
        ClickEntry(window, "..");
        EXPECT_EQ(window.chosenFolder(), window.folder()) << "\"..\" is no answer of its own";
        QTest::mouseClick(CancelButton(window), Qt::LeftButton);
    });
    EXPECT_EQ(platform.runModal(window), QDialog::Rejected);
}

// The drive list holds the root path as item data and is not editable, and choosing an entry lists
// that drive; at the root no ".." is offered.
TEST_F(FindDK2Test, DriveListHoldsTheRootAndPointsTheFolderListAtIt) {
    FindDK2 window(games());
    const int root = window.Drive1->findData(QDir::rootPath());
    ASSERT_GE(root, 0);
    EXPECT_GE(window.Drive1->currentIndex(), 0) << "the drive of the start folder is shown";
    EXPECT_FALSE(window.Drive1->isEditable());
    // Moving to another index first makes sure the next call really changes the selection and so
    // fires the change that points the folder list at the root.
    window.Drive1->setCurrentIndex(root == window.Drive1->currentIndex() ? -1 : root);
    window.Drive1->setCurrentIndex(root);
    EXPECT_EQ(window.folder(), QDir::rootPath());
    EXPECT_FALSE(Entries(window.Dir1).contains(".."));
}

TEST_F(FindDK2Test, EscapeCancels) {
    RecordingPlatform platform;
    FindDK2 window(games());
    platform.dialogScripts.push_back([&](QDialog&) { QTest::keyClick(window.Dir1, Qt::Key_Escape); });
    EXPECT_EQ(platform.runModal(window), QDialog::Rejected);
}

// setFolder with the path of a file is ignored, and files are never listed among the folders.
TEST_F(FindDK2Test, AFileIsNoFolder) {
    folder.write("Games/readme.txt", "x");
    FindDK2 window(games());
    window.setFolder(folder.file("Games/readme.txt"));
    EXPECT_EQ(window.folder(), QDir::cleanPath(games()));
    EXPECT_FALSE(Entries(window.Dir1).contains("readme.txt"));
}
