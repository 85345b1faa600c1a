/*
 * Checks the SaveAs dialog on the user folder of a temporary folder. It covers the labels and
 * prompts for saving and loading, which files the list shows and under what names, and the
 * overwrite question when a map is picked while saving. It also checks how the button and keys set
 * the chosen name and the dialog's result. The fixture points the window at user before each test,
 * and Form_Load fills or refills the list.
 */
#include "files/SaveAs.h"
#include "model/Level.h"
#include "support/Controls.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace qm;

namespace {

class SaveAsTest : public ::testing::Test {
  protected:
    void SetUp() override { window.setFolder(folder.file("user")); }
    // Reads the list's item texts in display order.
    QStringList listed() const {
        QStringList names;
        for (int i = 0; i < MapList(window)->count(); ++i)
            names << MapList(window)->item(i)->text();
        return names;
    }

    // Members are built in declaration order: the folder first, then the platform that takes its
    // path, then the window that takes the platform.
    test::TestFolder folder{false};
    RecordingPlatform platform{folder.path()};
    SaveAs window{platform};
};

} // namespace

TEST_F(SaveAsTest, StartsAsTheSaveWindowWithLabelledControls) {
    EXPECT_EQ(window.windowTitle(), "Save...");
    EXPECT_EQ(Prompt(window)->text(), "What do you wan't to call your map?");
    EXPECT_EQ(NameBox(window)->text(), "Untitled");
    EXPECT_EQ(OkButton(window)->text(), "Save");
    EXPECT_EQ(Prompt(window)->buddy(), NameBox(window));
    EXPECT_FALSE(NameBox(window)->accessibleName().isEmpty());
    EXPECT_FALSE(MapList(window)->accessibleName().isEmpty());
}

TEST_F(SaveAsTest, ListsMapFilesOfAnyLetterCaseUnderTheNamesThatLoadThem) {
    // Castle.map is listed as Castle, while Cave.MAP and Keep.Map keep their whole names. Plain
    // files ending in .map in any letter case are listed, so notes.txt, x.mapfile, a.map.bak and
    // the folder Folder.map are left out. The list is in alphabetical order regardless of case.
    for (const char* name : {"Castle.map", "Cave.MAP", "notes.txt", "Keep.Map", "Two.map.map", "x.mapfile",
                             "a.map.bak", "road.maps.map", "a.map.old.map"})
        folder.write(QStringLiteral("user/") + name, "x");
    QDir(folder.file("user")).mkdir("Folder.map");
    window.Form_Load();
    // Each name completes to its own file again: "Two.map" would be the file Two.map, so that one keeps its
    // whole name.
    EXPECT_EQ(listed(),
              (QStringList{"a.map.old", "Castle", "Cave.MAP", "Keep.Map", "road.maps", "Two.map.map"}));

    // Refilling replaces the list.
    QFile::remove(folder.file("user/Castle.map"));
    window.Form_Load();
    EXPECT_EQ(listed(), (QStringList{"a.map.old", "Cave.MAP", "Keep.Map", "road.maps", "Two.map.map"}));

    // A map saved as "Send" is a map like any other; the compiler's working folder is not listed.
    folder.write("user/Send.map", "x");
    // A Send.map inside user/compile must not add a second Send.
    folder.write("user/compile/Send.map", "x");
    window.Form_Load();
    EXPECT_TRUE(listed().contains("Send"));
    EXPECT_EQ(listed().count("Send"), 1);
}

TEST_F(SaveAsTest, SavingAndLoadingEachHaveTheirOwnPrompt) {
    window.SetPurpose(SaveAs::Purpose::Load);
    EXPECT_EQ(window.windowTitle(), "Open...");
    EXPECT_EQ(Prompt(window)->text(), "Which map do you want to load?");
    EXPECT_EQ(OkButton(window)->text(), "Load");
    window.SetPurpose(SaveAs::Purpose::Save);
    EXPECT_EQ(window.windowTitle(), "Save...");
    EXPECT_EQ(Prompt(window)->text(), "What do you wan't to call your map?");
    EXPECT_EQ(OkButton(window)->text(), "Save");
}

TEST_F(SaveAsTest, PickingAMapWhileSavingAsksBeforeOverwriting) {
    folder.write("user/Castle.map", "x");
    window.Form_Load();
    NameBox(window)->setText("Mine");

    // No keeps the typed name; the question names the map without its .map ending and has no icon.
    platform.answers = {MsgAnswer::No};
    window.List1_Click(MapList(window)->item(0));
    EXPECT_EQ(NameBox(window)->text(), "Mine");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Are you sure you wish to overwrite 'Castle'?");
    EXPECT_EQ(platform.messages[0].title, "Overwrite");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(platform.messages[0].buttons, MsgButtons::YesNo);

    platform.answers = {MsgAnswer::Yes};
    window.List1_Click(MapList(window)->item(0));
    EXPECT_EQ(NameBox(window)->text(), "Castle");

    // While loading, a pick is taken without a question.
    OkButton(window)->setText("Load");
    NameBox(window)->setText("Other");
    window.List1_Click(MapList(window)->item(0));
    EXPECT_EQ(NameBox(window)->text(), "Castle");
    EXPECT_EQ(platform.messages.size(), 2u);
}

TEST_F(SaveAsTest, ButtonAndEnterConfirmTheNameEscapeCancels) {
    window.show();
    NameBox(window)->setText("Fortress");
    // The button accepts with the box's text and hides the window.
    OkButton(window)->click();
    EXPECT_EQ(window.chosenName(), "Fortress");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());

    window.show();
    NameBox(window)->setText("Lair");
    // Return in the name box accepts just as the button does.
    QTest::keyClick(NameBox(window), Qt::Key_Return);
    EXPECT_EQ(window.chosenName(), "Lair");
    EXPECT_EQ(window.result(), QDialog::Accepted);

    window.show();
    NameBox(window)->setText("Ignored");
    // Escape rejects, and chosenName keeps the last accepted name, Lair, rather than the box's
    // Ignored.
    QTest::keyClick(NameBox(window), Qt::Key_Escape);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.chosenName(), "Lair");
}
