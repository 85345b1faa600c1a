// A picture of a whole level is drawn with the editor's own tile painter and pictures, so it shows what
// the map view shows: the same pictures, the same owner marks, and grid gaps in the view's background.
#include "render/LevelPicture.h"
#include "render/TilePainter.h"
#include "support/EditorFixture.h"

#include <gtest/gtest.h>

using namespace qm;

TEST(LevelPicture, CellsAreTheEditorsTilesWithTheMapViewsGaps) {
    test::EditorFixture fix(10);
    fix.SetCode(4, 6, "Oa");
    fix.SetCode(7, 1, "2L");
    TilePainter tiles(fix.cache, fix.catalogue);
    tiles.setOptions({true, true});
    const int n = 12;
    const QImage picture = DrawLevelPicture(fix.level().grid, tiles, n);
    ASSERT_EQ(picture.size(), QSize(11 * n, 11 * n));

    // Each cell is the painter's tile for its code, placed at (x, y) x n; the gap right of and below it
    // is the map view's background, so a picture and a screenshot of the editor agree.
    for (const auto& [x, y, code] : std::vector<std::tuple<int, int, std::string>>{
             {0, 0, "Oc"}, {4, 6, "Oa"}, {7, 1, "2L"}, {10, 10, "Oc"}}) {
        const QImage& tile = tiles.Tile(code);
        ASSERT_EQ(tile.size(), QSize(n - 1, n - 1));
        EXPECT_EQ(picture.copy(x * n, y * n, n - 1, n - 1), tile) << code;
        EXPECT_EQ(picture.pixelColor(x * n + n - 1, y * n + 3), MapView::Background) << code;
        EXPECT_EQ(picture.pixelColor(x * n + 3, y * n + n - 1), MapView::Background) << code;
    }
    EXPECT_EQ(picture.pixelColor(4 * n + n / 2, 6 * n + n / 2), test::FixturePictureColour("Oa"));

    EXPECT_TRUE(DrawLevelPicture(fix.level().grid, tiles, 0).isNull());
}
