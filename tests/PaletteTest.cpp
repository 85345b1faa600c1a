#include "editing/Palette.h"
#include "editing/PaletteCell.h"
#include "support/Controls.h"
#include "support/EditorFixture.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

TEST(PaletteTest, CellsRunInRowsAndWrapWithThreePixelGaps) {
    EditorFixture f;
    Palette palette(*f.status);
    CellArea(palette)->resize(140, CellArea(palette)->height());
    palette.Build(f.catalogue, f.cache);
    ASSERT_EQ(palette.PalSel.size(), 6u); // the template and five paintable entries ("Ox" is not)
    const std::vector<QPoint> places{{0, 0}, {34, 0}, {68, 0}, {102, 0}, {0, 32}};
    for (size_t k = 1; k < palette.PalSel.size(); ++k) {
        EXPECT_EQ(palette.PalSel[k]->pos(), places[k - 1]) << k;
        EXPECT_EQ(palette.PalSel[k]->size(), QSize(31, 29));
    }
    const std::vector<QString> tags{"Oc", "Oa", "?G", "?E", "?L"};
    for (size_t k = 1; k < palette.PalSel.size(); ++k)
        EXPECT_EQ(palette.PalSel[k]->Tag, tags[k - 1]);
    EXPECT_EQ(palette.PalSel[3]->toolTip(), QStringLiteral("Dungeon Heart"));
    EXPECT_EQ(palette.PalSel[3]->accessibleName(), QStringLiteral("Dungeon Heart"));
    EXPECT_EQ(OwnerList(palette)->accessibleName(), QStringLiteral("Owner"));
    EXPECT_FALSE(OwnerList(palette)->isEditable());
    EXPECT_EQ(OwnerList(palette)->currentText(), QStringLiteral("Map Items"));
    EXPECT_EQ(palette.choice(), -1);
    EXPECT_EQ(palette.PaintCode(), QString());
    EXPECT_FALSE(palette.Shape1->isVisibleTo(&palette));
}

TEST(PaletteTest, ChoosingCellsKeepsTheOwnerAndNamesTheBlock) {
    EditorFixture f;
    Palette& p = *f.palette;
    const int heart = f.PaletteIndex("?G"), lair = f.PaletteIndex("?L"), rock = f.PaletteIndex("Oa");

    // A real press with the right button chooses just as the left one does.
    p.show();
    QTest::mouseClick(p.PalSel[static_cast<size_t>(heart)], Qt::RightButton);
    EXPECT_EQ(p.choice(), heart);
    EXPECT_TRUE(p.Shape1->isVisibleTo(&p));
    EXPECT_EQ(p.Shape1->pos(), p.PalSel[static_cast<size_t>(heart)]->pos());
    EXPECT_EQ(OwnerList(p)->count(), 6);
    EXPECT_EQ(OwnerList(p)->currentText(), QStringLiteral("Player 1 Owned"));
    EXPECT_EQ(f.status->firstPanelText(), QStringLiteral("Build a Player 1 Owned Dungeon Heart"));
    EXPECT_EQ(p.PaintCode(), QStringLiteral("1G"));

    OwnerList(p)->setCurrentIndex(4); // "Hero Owned"
    EXPECT_EQ(p.GetSide(), QStringLiteral("H"));
    p.PalSel_MouseDown(rock);
    EXPECT_EQ(OwnerList(p)->count(), 1);
    EXPECT_EQ(OwnerList(p)->currentText(), QStringLiteral("Map Items"));
    EXPECT_EQ(f.status->firstPanelText(), QStringLiteral("Place Impenetrable Rock"));
    EXPECT_EQ(p.PaintCode(), QStringLiteral("Oa"));
    EXPECT_EQ(p.GetSide(), QStringLiteral("O"));
    p.PalSel_MouseDown(rock);
    EXPECT_EQ(p.SavedOwnerChoice, 4); // not overwritten by the second map item choice

    p.PalSel_MouseDown(lair);
    EXPECT_EQ(OwnerList(p)->currentText(), QStringLiteral("Hero Owned"));
    EXPECT_EQ(f.status->firstPanelText(), QStringLiteral("Build a Hero Owned Lair"));
    OwnerList(p)->setCurrentIndex(5);
    EXPECT_EQ(p.PaintCode(), QStringLiteral("NL")); // the owner is read at the moment of painting
}

TEST(PaletteTest, UnnamedTagsStillChoose) {
    // A map item whose key differs only in case is still named; a building tag with no exact key is not.
    EditorFixture f(20, "METHOD=PAINT\nLET=OC\nREF=Earth\nPIC=e.png\nLET=?g\nREF=Heart\nPIC=h.png\n");
    Palette& p = *f.palette;
    p.PalSel[1]->Tag = QStringLiteral("Oc");
    p.PalSel_MouseDown(1);
    EXPECT_EQ(f.status->firstPanelText(), QStringLiteral("Place Earth"));
    p.PalSel[2]->Tag = QStringLiteral("?G");
    p.PalSel_MouseDown(2);
    EXPECT_EQ(f.status->firstPanelText(), QStringLiteral("Build a Player 1 Owned "));
    EXPECT_EQ(p.choice(), 2);
}

TEST(PaletteTest, MoreAndLessResizeTheFrame) {
    EditorFixture f;
    Palette& p = *f.palette;
    EXPECT_EQ(p.size(), QSize(161, 129));
    EXPECT_EQ(CellArea(p)->height(), 81);
    EXPECT_EQ(p.PalMore->y(), 104);
    p.PalMore_Click();
    EXPECT_EQ(p.PalMore->text(), QStringLiteral("Less"));
    EXPECT_EQ(CellArea(p)->height(), 32 + 29 + 2); // bottom of the last cell + 2
    // Two rows need less than the short frame: the frame stays, the pictures show no dark strip below.
    EXPECT_EQ(p.height(), 129);
    EXPECT_EQ(p.PalMore->y(), 104);
    EXPECT_EQ(p.PictureArea->height(), CellArea(p)->height());
    p.PalMore_Click();
    EXPECT_EQ(p.PalMore->text(), QStringLiteral("More"));
    EXPECT_EQ(p.height(), 129);
    EXPECT_EQ(p.PalMore->y(), 104);
    EXPECT_EQ(CellArea(p)->height(), 81);

    // Twenty cells make five rows at the palette's width: the full frame is just as tall as they are.
    std::string many = "METHOD=PAINT\n";
    for (int i = 0; i < 20; ++i)
        many += "LET=O" + std::string(1, static_cast<char>('a' + i)) + "\nREF=Block " + std::to_string(i) +
                "\nPIC=b.png\n";
    EditorFixture tall(20, many.c_str());
    Palette& t = *tall.palette;
    ASSERT_EQ(t.PalSel.size(), 21u);
    t.PalMore_Click();
    const int pictures = 4 * 32 + 29 + 2;
    EXPECT_EQ(CellArea(t)->height(), pictures);
    EXPECT_EQ(t.TallFrameHeight(), 18 + pictures + 2 + 25);
    EXPECT_EQ(t.height(), t.TallFrameHeight());
    EXPECT_EQ(t.PictureArea->geometry(), QRect(12, 18, 137, pictures)) << "every picture, and only them";
    EXPECT_EQ(t.PalMore->y(), 18 + pictures + 2);

    // No paintable entries: "More" sizes the area from the template.
    EditorFixture empty(20, "METHOD=SHOW\nLET=Oc\nREF=Earth\nPIC=e.png\n");
    ASSERT_EQ(empty.palette->PalSel.size(), 1u);
    empty.palette->PalMore_Click();
    EXPECT_EQ(CellArea(*empty.palette)->height(), 29 + 2);
}
