/*
 * Tests the zoom button row built over an editor fixture's map view, level grid and status bar. A
 * button's handler changes the view's ViewCells, the number of cells across the view, and "+"
 * lowers it. The buttons' enabling then follows the new count and the map's size. The tests check
 * captions and accessible names, the enabling at each limit, the status panel's writes during one
 * zoom, and that an armed placement box and the mini map's frame follow the zoom.
 */
#include "view/ZoomButtons.h"
#include "support/EditorFixture.h"
#include "view/SelBox.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

TEST(ZoomButtonsTest, StartStateCaptionsAndNames) {
    EditorFixture f(50);
    ZoomButtons zoom(f.host.get(), *f.view, f.level().grid, *f.status);
    // At construction "+" is on and "-" is off; the first zoom in turns "-" on.
    EXPECT_TRUE(zoom.ZoomIn->isEnabled());
    EXPECT_FALSE(zoom.ZoomOut->isEnabled());
    EXPECT_EQ(zoom.ZoomIn->text(), QStringLiteral("+"));
    EXPECT_EQ(zoom.ZoomOut->text(), QStringLiteral("-"));
    EXPECT_EQ(zoom.ZoomToPics->text(), QStringLiteral("Normal"));
    EXPECT_EQ(zoom.ZoomToBox->text(), QStringLiteral("Fit to Box"));
    EXPECT_EQ(zoom.ZoomIn->accessibleName(), QStringLiteral("Zoom in"));
    EXPECT_EQ(zoom.ZoomOut->accessibleName(), QStringLiteral("Zoom out"));

    // One real click on "+": 15 to 14, which enables "-" on any map larger than 16.
    const int writes = f.status->firstPanelWrites();
    QTest::mouseClick(zoom.ZoomIn, Qt::LeftButton);
    EXPECT_EQ(f.view->state().ViewCells, 14);
    EXPECT_TRUE(zoom.ZoomOut->isEnabled());
    EXPECT_EQ(f.status->firstPanelText(), QStringLiteral("Ready."));
    EXPECT_EQ(f.status->firstPanelWrites(), writes + 2); // "Zooming..." then "Ready."
    EXPECT_EQ(f.view->state().CellWidth, 38);            // (625 - 10) / 16 = 38.4
}

TEST(ZoomButtonsTest, EnablingFollowsTheLimits) {
    struct Case {
        const char* name;
        int mapSize;
        int startCells;
        // A pointer to one of the button handlers, called directly on each case's buttons rather
        // than through a click.
        void (ZoomButtons::*click)();
        int endCells;
        bool inEnabled, outEnabled;
    };
    // On a 50 map "+" goes off at 1 cell, and "-" goes off at 48 but is still on at 47; Normal
    // gives 15. Fit to Box gives 50 on each map size shown, with "-" off for maps of 50 and 20 and
    // on for 200.
    const std::vector<Case> cases{
        {"in to 1", 50, 2, &ZoomButtons::ZoomIn_Click, 1, false, true},
        {"out to 48", 50, 47, &ZoomButtons::ZoomOut_Click, 48, true, false},
        {"out to 47", 50, 46, &ZoomButtons::ZoomOut_Click, 47, true, true},
        {"normal", 50, 3, &ZoomButtons::ZoomToPics_Click, 15, true, true},
        {"fit on 50", 50, 3, &ZoomButtons::ZoomToBox_Click, 50, true, false},
        {"fit on 200", 200, 3, &ZoomButtons::ZoomToBox_Click, 50, true, true},
        {"fit on 20", 20, 3, &ZoomButtons::ZoomToBox_Click, 50, true, false},
    };
    for (const Case& c : cases) {
        EditorFixture f(c.mapSize);
        ZoomButtons zoom(f.host.get(), *f.view, f.level().grid, *f.status);
        // The start count is set on the view directly, before the one handler under test runs.
        f.view->ZoomTo(c.startCells);
        (zoom.*c.click)();
        EXPECT_EQ(f.view->state().ViewCells, c.endCells) << c.name;
        EXPECT_EQ(zoom.ZoomIn->isEnabled(), c.inEnabled) << c.name;
        EXPECT_EQ(zoom.ZoomOut->isEnabled(), c.outEnabled) << c.name;
    }
}

TEST(ZoomButtonsTest, AnArmedPlacementBoxFollowsTheZoom) {
    EditorFixture f(50);
    ZoomButtons zoom(f.host.get(), *f.view, f.level().grid, *f.status);
    // Arms the heart placement box, 5 by 5 cells, which keeps that span in pixels after the zoom
    // in. The portal box spans 3 by 3 cells, which is 36 by 30 at the Fit to Box cells of 12 by
    // 10.
    f.hearts->mnuHeartPlace_Click(0);
    zoom.ZoomIn_Click();
    EXPECT_EQ(f.view->selBox().size(), QSize(5 * f.view->state().CellWidth, 5 * f.view->state().CellHeight));
    f.hearts->mnuPortal_Click(0);
    zoom.ZoomToBox_Click();
    EXPECT_EQ(f.view->selBox().size(), QSize(3 * 12, 3 * 10));
    // The mini map's frame spans the cells the view now shows: here the whole level.
    EXPECT_NEAR(f.mini->MiniMapFocus.width(), 155, 1e-3);
}
