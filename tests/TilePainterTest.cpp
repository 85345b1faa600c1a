#include "render/TilePainter.h"
#include "support/EditorFixture.h"

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

namespace {

QColor PixelOfCell(const EditorFixture& f, int x, int y, int dx, int dy) {
    const QPointF o = f.view->CellOrigin(f.level().grid.IndexOf(x, y));
    return f.view->surface().pixelColor(static_cast<int>(o.x()) + dx, static_cast<int>(o.y()) + dy);
}

} // namespace

TEST(TilePainterTest, OwnedCellsCarryAMarkInTheirOwnersColourAtEveryZoom) {
    struct Case {
        std::string code;
        QColor mark; // invalid: no mark
    };
    const std::vector<Case> cases{
        {"1L", QColor(255, 0, 0)},     {"2L", QColor(0, 0, 255)}, {"4L", QColor(255, 255, 0)},
        {"HL", QColor(250, 250, 250)}, {"NL", QColor()},          {"Oa", QColor()}};
    for (const int viewCells : {15, 198}) { // cells of 36 x 30 pixels, then of 3 x 2
        EditorFixture f(200);
        for (size_t k = 0; k < cases.size(); ++k)
            f.SetCode(static_cast<int>(k), 0, cases[k].code);
        f.view->ZoomTo(viewCells);
        const int w = f.view->state().CellWidth;
        for (size_t k = 0; k < cases.size(); ++k) {
            const Case& c = cases[k];
            const QColor picture = FixturePictureColour(c.code[0] == 'O' ? c.code : "?L");
            const QColor expected = c.mark.isValid() ? c.mark : picture;
            EXPECT_EQ(PixelOfCell(f, static_cast<int>(k), 0, 0, 0), expected) << c.code << " at " << w;
            // The picture itself still shows: in the middle of a framed cell, at the far corner of a small
            // one.
            const int h = f.view->state().CellHeight;
            const bool small = w < TilePainter::MinGridLinePitch;
            EXPECT_EQ(PixelOfCell(f, static_cast<int>(k), 0, small ? w - 1 : w / 2, small ? h - 1 : h / 2),
                      picture)
                << c.code << " at " << w;
        }
        f.view->setTileOptions({false, true}); // marks off
        EXPECT_EQ(PixelOfCell(f, 0, 0, 0, 0), FixturePictureColour("?L")) << w;
    }
}

TEST(TilePainterTest, GridLinesOnlyWhereCellsAreLargeEnoughAndWhenSwitchedOn) {
    EditorFixture f(200);
    const QColor earth = FixturePictureColour("Oc");
    // Large cells: a background line right of and below each cell.
    ASSERT_GE(f.view->state().CellWidth, TilePainter::MinGridLinePitch);
    const int w = f.view->state().CellWidth, h = f.view->state().CellHeight;
    EXPECT_EQ(PixelOfCell(f, 3, 3, w - 1, h / 2), MapView::Background);
    EXPECT_EQ(PixelOfCell(f, 3, 3, w / 2, h - 1), MapView::Background);
    f.view->setTileOptions({true, false});
    EXPECT_EQ(PixelOfCell(f, 3, 3, w - 1, h / 2), earth);
    EXPECT_EQ(PixelOfCell(f, 3, 3, w / 2, h - 1), earth);

    // Fit to Box on the largest level: cells of 12 x 10 keep lines; 3 x 2 would be mostly lines, so none.
    f.view->setTileOptions({true, true});
    f.view->ZoomTo(198);
    ASSERT_LT(f.view->state().CellWidth, TilePainter::MinGridLinePitch);
    const QPoint first = f.view->CellOrigin(0).toPoint(); // the small level sits centred in the view
    int background = 0;
    for (int x = first.x(); x < first.x() + 300; ++x)
        background += f.view->surface().pixelColor(x, first.y() + 5) == MapView::Background;
    EXPECT_EQ(background, 0);
}
