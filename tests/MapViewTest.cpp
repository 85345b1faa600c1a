#include "view/MapView.h"
#include "model/Catalogue.h"
#include "render/PictureCache.h"
#include "render/TilePainter.h"
#include "support/EditorFixture.h"
#include "view/MapPicture.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

namespace {

// A map view on its own (no mini map hanging on it), over a grid and the fixture's pictures.
struct ViewOnly {
    explicit ViewOnly(int size) {
        grid.MakeGrid(size);
        QImage red(4, 4, QImage::Format_RGB32), blue(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        blue.fill(Qt::blue);
        red.save(dir.filePath("red.png"));
        blue.save(dir.filePath("blue.png"));
        cache.AddToCache(dir.filePath("red.png"), QStringLiteral("?G"));
        cache.AddToCache(dir.filePath("blue.png"), QStringLiteral("Oc"));
        view = std::make_unique<MapView>(grid, tiles);
        view->MakeGridScales(size);
    }
    QTemporaryDir dir;
    Grid grid;
    PictureCache cache;
    Catalogue catalogue; // empty: no owner marks
    TilePainter tiles{cache, catalogue};
    std::unique_ptr<MapView> view;
    int base = 0; // cells painted before the part of a test that counts them
    int painted() const { return view->cellsPainted() - base; }
};

} // namespace

TEST(MapViewTest, CellSizesFollowTheZoomAndALargerViewShowsMoreCells) {
    ViewOnly v(50);
    EXPECT_EQ(v.view->accessibleName(), QStringLiteral("Map view"));
    EXPECT_EQ(v.view->size(), QSize(625, 529));
    EXPECT_EQ(v.view->state().ViewCells, 15);
    EXPECT_EQ(v.view->state().CellWidth, 12);  // 625 / 52 = 12.02
    EXPECT_EQ(v.view->state().CellHeight, 10); // 529 / 52 = 10.17

    // The cell size is what the zoom gives at the window's starting size (625 x 529), whatever the
    // view's size; a larger view shows more cells.
    struct Case {
        QSize size;
        int viewCells;
        int width, height;
    };
    const std::vector<Case> cases{{{625, 529}, 15, 36, 31},
                                  {{621, 621}, 15, 36, 31},
                                  {{1920, 1080}, 15, 36, 31},
                                  {{625, 529}, 1, 205, 173},
                                  {{625, 529}, 50, 12, 10}};
    for (const Case& c : cases) {
        v.view->resize(c.size);
        v.view->ZoomTo(c.viewCells);
        EXPECT_EQ(v.view->state().CellWidth, c.width) << c.viewCells;
        EXPECT_EQ(v.view->state().CellHeight, c.height) << c.viewCells;
        EXPECT_NEAR(v.view->VisibleCells().width(), std::min(51.0, c.size.width() / double(c.width)), 1e-9);
        EXPECT_NEAR(v.view->VisibleCells().height(), std::min(51.0, c.size.height() / double(c.height)),
                    1e-9);
    }
}

TEST(MapViewTest, PaintBlockDrawsTheCellsPictureLeavingTheGridLine) {
    ViewOnly v(50);
    ViewState state = v.view->state();
    state.CellWidth = 12;
    state.CellHeight = 12;
    state.XPrice = 5;
    state.YPrice = 3;
    v.view->SetState(state);
    const int index = v.grid.IndexOf(3, 2);
    v.grid.SetCode(index, "2G");
    v.view->PaintBlock(index);
    const QImage& s = v.view->surface();
    const int left = 36 - 5, top = 24 - 3;
    EXPECT_EQ(s.pixelColor(left, top), QColor(Qt::red));
    EXPECT_EQ(s.pixelColor(left + 10, top + 10), QColor(Qt::red));
    EXPECT_EQ(s.pixelColor(left + 11, top + 5), MapView::Background); // grid line right
    EXPECT_EQ(s.pixelColor(left + 5, top + 11), MapView::Background); // grid line below
    EXPECT_EQ(s.pixelColor(left - 1, top), MapView::Background);

    // A code with no picture is drawn magenta, as on the mini map; an index off the grid is ignored.
    const int unknown = v.grid.IndexOf(5, 5);
    v.grid.SetCode(unknown, "Oz");
    v.base = v.view->cellsPainted();
    v.view->PaintBlock(unknown);
    EXPECT_EQ(s.pixelColor(60 - 5 + 4, 60 - 3 + 4), QColor(255, 0, 255));
    EXPECT_EQ(v.painted(), 1) << "the cell's part of the level's picture is drawn again, nothing else";
    v.view->PaintBlock(v.grid.GridCount());
    EXPECT_EQ(v.painted(), 1);
}

TEST(MapViewTest, FullRedrawCopiesTheLevelsPictureDrawingOnlyWhatWasNeverShown) {
    ViewOnly v(50);
    v.view->resize(621, 621);
    v.view->DrawAllVisibleGrid();
    // Columns 0..17 (px <= 621) and rows 0..20 of cells 36 x 31 are in view; the picture is drawn in
    // chunks of 7 x 7 cells, so the chunks covering them: 21 x 21 cells.
    EXPECT_EQ(v.painted(), 21 * 21);
    v.base = v.view->cellsPainted();
    v.view->DrawAllVisibleGrid();
    EXPECT_EQ(v.painted(), 0) << "a second full redraw only copies";

    // An edit of a column repaints its cells; scrolling to column 10 (XPrice 370, column 10 starts 10
    // pixels left of the edge) then draws only the chunks that come into view.
    std::vector<int> column;
    for (int y = 0; y <= 50; ++y) {
        v.grid.SetCode(v.grid.IndexOf(10, y), "1G");
        column.push_back(v.grid.IndexOf(10, y));
    }
    v.view->RepaintCells(column);
    v.base = v.view->cellsPainted();
    v.view->ScrollTo(10, 0);
    EXPECT_DOUBLE_EQ(v.view->state().XPrice, 370);
    EXPECT_EQ(v.view->state().YPrice, 0);
    EXPECT_EQ(v.painted(), 7 * 21) << "columns 21..27";
    const QImage& s = v.view->surface();
    EXPECT_EQ(s.pixelColor(0, 5), QColor(Qt::red));
    EXPECT_EQ(s.pixelColor(24, 5), QColor(Qt::red));
    EXPECT_EQ(s.pixelColor(25, 5), MapView::Background);
    EXPECT_EQ(s.pixelColor(26, 5), QColor(Qt::blue));

    // A grid changed behind the view's back shows once the picture is forgotten.
    v.grid.SetCode(v.grid.IndexOf(11, 0), "1G");
    v.view->ForgetPicture();
    v.view->DrawAllVisibleGrid();
    EXPECT_EQ(s.pixelColor(30, 5), QColor(Qt::red));
}

TEST(MapViewTest, ScrollingStopsAtTheLevelsEdgesAndASmallLevelIsCentred) {
    ViewOnly v(50); // 51 x 51 cells of 36 x 31 pixels: 1,836 x 1,581
    v.view->ScrollTo(1000, -5);
    const ViewState& s = v.view->state();
    EXPECT_DOUBLE_EQ(s.XPrice, 1836 - 625) << "the last column ends at the view's right edge";
    EXPECT_DOUBLE_EQ(s.YPrice, 0);
    EXPECT_NEAR(v.view->VisibleCells().right(), 51, 1e-9);
    EXPECT_EQ(v.view->surface().pixelColor(622, 100),
              QColor(Qt::blue)); // the last picture, then its grid line
    v.view->ScrollTo(0, 1000);
    EXPECT_DOUBLE_EQ(s.YPrice, 1581 - 529);
    EXPECT_EQ(v.view->surface().pixelColor(100, 526), QColor(Qt::blue));

    // At Fit to Box the 612 x 510 pixels of the level sit in the middle of the 625 x 529 view.
    v.view->ZoomTo(50);
    EXPECT_DOUBLE_EQ(s.XPrice, -7); // (625 - 612) / 2 = 6.5, to whole pixels
    EXPECT_DOUBLE_EQ(s.YPrice, std::round(-(529 - 510) / 2.0));
    EXPECT_EQ(v.view->surface().pixelColor(3, 100), MapView::Background);
    EXPECT_EQ(v.view->surface().pixelColor(8, 100), QColor(Qt::blue));
    EXPECT_EQ(v.view->HitCells(8, 12, true), std::vector<int>{0});
    EXPECT_TRUE(v.view->HitCells(3, 100, true).empty());
}

TEST(MapViewTest, PositionsStayRightOnTheLargestMapAtTheClosestZoom) {
    ViewOnly v(200);
    v.view->ZoomTo(1); // cells of 205 x 173
    ASSERT_EQ(v.view->state().CellWidth, 205);
    v.view->ScrollTo(190, 195);
    EXPECT_DOUBLE_EQ(v.view->state().XPrice, 190 * 205 + 190); // beyond 16 bits
    EXPECT_EQ(v.view->state().YPrice, 195 * 173 + 195);
    const QPointF origin = v.view->CellOrigin(v.grid.IndexOf(191, 196));
    EXPECT_DOUBLE_EQ(origin.x(), 191 * 205 - 39140.0);
    EXPECT_DOUBLE_EQ(origin.y(), 196 * 173 - (195 * 173 + 195.0));
    EXPECT_GT(v.painted(), 0);
    EXPECT_EQ(v.view->surface().pixelColor(100, 100), QColor(Qt::blue));
}

TEST(MapViewTest, HitTestCountsBothEdgesAndMatchesAFullScan) {
    ViewOnly v(20);
    ViewState state = v.view->state();
    state.CellWidth = 12;
    state.CellHeight = 10;
    v.view->SetState(state);
    const auto idx = [&](int x, int y) { return v.grid.IndexOf(x, y); };
    EXPECT_EQ(v.view->HitCells(5, 5), std::vector<int>{idx(0, 0)});
    EXPECT_EQ(v.view->HitCells(12, 5), (std::vector<int>{idx(0, 0), idx(1, 0)}));
    EXPECT_EQ(v.view->HitCells(12, 10), (std::vector<int>{idx(0, 0), idx(1, 0), idx(0, 1), idx(1, 1)}));
    EXPECT_EQ(v.view->HitCells(12, 10, true), std::vector<int>{idx(0, 0)});
    EXPECT_TRUE(v.view->HitCells(-0.5, 5).empty());
    EXPECT_TRUE(v.view->HitCells(21 * 12 + 0.5, 5).empty());

    // The arithmetic hit test gives what a scan of every cell gives, in grid order.
    for (const auto& [xp, yp] : std::vector<std::pair<double, int>>{{0, 0}, {37, 11}, {250, 0}}) {
        state.XPrice = xp;
        state.YPrice = yp;
        v.view->SetState(state);
        for (double x = -13; x <= 260; x += 0.5)
            for (double y = -11; y <= 215; y += 2.5) {
                std::vector<int> scan;
                for (int k = 0; k < v.grid.GridCount(); ++k) {
                    const GridCell& c = v.grid.cell(k);
                    const double left = c.X * 12 - xp, top = c.Y * 10 - yp;
                    if (left <= x && x <= left + 12 && top <= y && y <= top + 10)
                        scan.push_back(k);
                }
                ASSERT_EQ(v.view->HitCells(x, y), scan) << x << "," << y << " offset " << xp;
            }
    }
}

TEST(MapViewTest, MouseEventsReachTheHandlersWithTheirButtonSets) {
    ViewOnly v(20);
    std::vector<std::tuple<char, int, double, double>> seen;
    v.view->setMouseHandlers([&](int b, int, double x, double y) { seen.emplace_back('d', b, x, y); },
                             [&](int b, int, double x, double y) { seen.emplace_back('m', b, x, y); },
                             [&](int b, int, double x, double y) { seen.emplace_back('u', b, x, y); });
    QTest::mousePress(v.view.get(), Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mouseMove(v.view.get(), QPoint(50, 40));
    QTest::mouseRelease(v.view.get(), Qt::LeftButton, {}, QPoint(700, 40)); // released outside
    QTest::mousePress(v.view.get(), Qt::RightButton, {}, QPoint(5, 6));
    QTest::mouseRelease(v.view.get(), Qt::RightButton, {}, QPoint(5, 6));
    QTest::mousePress(v.view.get(), Qt::MiddleButton, {}, QPoint(5, 6));
    QTest::mouseRelease(v.view.get(), Qt::MiddleButton, {}, QPoint(5, 6));
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(seen.front(), std::make_tuple('d', 1, 30.0, 40.0));
    std::vector<std::pair<char, int>> kinds;
    for (const auto& [k, b, x, y] : seen)
        if (k != 'm')
            kinds.emplace_back(k, b);
    EXPECT_EQ(kinds, (std::vector<std::pair<char, int>>{
                         {'d', 1}, {'u', 1}, {'d', 2}, {'u', 2}, {'d', 4}, {'u', 4}}));
    EXPECT_EQ(MapView::ButtonSet(Qt::LeftButton | Qt::RightButton), 3);
    EXPECT_EQ(MapView::ShiftSet(Qt::ShiftModifier | Qt::AltModifier), 5);
}

TEST(MapPictureTest, ChunksOutOfViewAreDroppedPastTheBudgetAndEditsRepaintOnlyHeldChunks) {
    MapPicture picture(MapView::Background);
    picture.setLayout(201, 205, 173); // the largest level at the closest zoom: 41,205 x 34,773 pixels
    int painted = 0;
    const MapPicture::CellPainter paint = [&](QPainter& p, int, int, int x, int y) {
        ++painted;
        p.fillRect(x, y, 204, 172, Qt::red);
    };
    QImage frame(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&frame);
    // Travel the whole level screen by screen: far more than the budget would hold.
    for (int y = 0; y < 34773; y += 1080)
        for (int x = 0; x < 41205; x += 1920)
            picture.Copy(painter, QRect(x, y, 1920, 1080), {0, 0}, paint);
    const long long screen = 12LL * 8 * 205 * 173 * 4; // the chunks one frame may need
    EXPECT_LE(picture.bytesHeld(), MapPicture::BudgetBytes + screen);
    EXPECT_EQ(frame.pixelColor(10, 10), QColor(Qt::red));

    // An edit repaints a cell whose chunk is held, and leaves others to be drawn when first shown.
    painted = 0;
    EXPECT_TRUE(picture.RepaintCell(199, 199, paint));
    EXPECT_FALSE(picture.RepaintCell(0, 0, paint));
    EXPECT_FALSE(picture.RepaintCell(201, 0, paint));
    EXPECT_EQ(painted, 1);
    // A new cell size forgets everything.
    picture.setLayout(201, 36, 31);
    EXPECT_EQ(picture.chunksHeld(), 0);
}
