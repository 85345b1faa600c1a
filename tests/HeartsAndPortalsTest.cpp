/*
 * Checks that the heart and portal menu commands arm a placement mode and park a cell-sized
 * selection box off the view. It also checks that asking for a heart already on the map brings up
 * one message and leaves the earlier armed mode in place. Placing and painting go through the
 * fixture's tools and grid, so the refusal is tested against the level's HeartPlaced state.
 */
#include "content/HeartsAndPortals.h"
#include "support/EditorFixture.h"
#include "view/SelBox.h"

#include <gtest/gtest.h>

using namespace qm;
using namespace qm::test;

TEST(HeartsAndPortalsTest, CommandsArmWithTheBoxOffTheView) {
    EditorFixture f(50);
    const QSize cell(f.view->state().CellWidth, f.view->state().CellHeight);
    struct Case {
        bool heart;
        int index;
        int mode;
        int side;
    };
    // Heart index n arms mode n+1 with a 5-cell box, and portal index n arms mode n+5 with a
    // 3-cell box. For example, portal 4 gives mode 9.
    for (const Case& c :
         std::vector<Case>{{true, 2, 3, 5}, {false, 0, 5, 3}, {false, 4, 9, 3}, {true, 0, 1, 5}}) {
        c.heart ? f.hearts->mnuHeartPlace_Click(c.index) : f.hearts->mnuPortal_Click(c.index);
        EXPECT_EQ(f.placement->mode(), c.mode);
        // Once armed, the box sits at (-1000, -1000), outside the view, yet it is still visible to
        // the view.
        EXPECT_EQ(f.view->selBox().pos(), QPoint(-1000, -1000));
        EXPECT_EQ(f.view->selBox().size(), QSize(c.side * cell.width(), c.side * cell.height()));
        EXPECT_TRUE(f.view->selBox().isVisibleTo(f.view));
    }
    // The last command wins.
    f.hearts->mnuHeartPlace_Click(0);
    f.hearts->mnuPortal_Click(2);
    EXPECT_EQ(f.placement->mode(), 7);
    EXPECT_EQ(f.view->selBox().size(), QSize(3 * cell.width(), 3 * cell.height()));
    EXPECT_TRUE(f.platform.messages.empty());
}

TEST(HeartsAndPortalsTest, ASecondHeartIsRefused) {
    EditorFixture f(50);
    f.hearts->mnuHeartPlace_Click(2);
    const QPointF at = f.CellCentre(3, 3);
    f.tools->BaseUnit_MouseDown(1, 0, at.x(), at.y());
    f.tools->BaseUnit_MouseUp(1, 0, at.x(), at.y());
    ASSERT_TRUE(f.level().hearts.HeartPlaced[2]);

    // Mode 5 and the 3-cell portal box from this command must survive the refused heart command
    // below.
    f.hearts->mnuPortal_Click(0); // armed before the refusal: stays armed
    f.hearts->mnuHeartPlace_Click(2);
    ASSERT_EQ(f.platform.messages.size(), 1u);
    const auto& box = f.platform.messages[0];
    EXPECT_EQ(box.text, QStringLiteral("This heart is already on the map, You cannot place two"));
    EXPECT_EQ(box.title, QStringLiteral("Heart Placement"));
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(f.placement->mode(), 5);
    EXPECT_EQ(f.view->selBox().size(), QSize(3 * f.view->state().CellWidth, 3 * f.view->state().CellHeight));

    // Painting over the heart does not lift the refusal.
    f.SetCode(5, 5, "Oc");
    // HeartPlaced[2] stays set after the paint, so the same refusal adds a second message.
    f.hearts->mnuHeartPlace_Click(2);
    EXPECT_EQ(f.platform.messages.size(), 2u);
    f.hearts->mnuHeartPlace_Click(3); // another player is fine
    EXPECT_EQ(f.placement->mode(), 4);
}
