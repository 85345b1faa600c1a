// Where dialogs open: in the middle of the window they were opened from and whole on the screen, except Add
// Item and Level Options, which belong to the whole level and open in the middle of the screen.
#include "platform/WindowPlacement.h"
#include "app/Application.h"
#include "app/Form1.h"
#include "app/Head.h"
#include "shell/About.h"
#include "shell/FindDK2.h"
#include "shell/GameLocation.h"
#include "shell/SoundSystem.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace qm;

namespace {

QRect ScreenArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The frame of `dialog` as it is when a script of the recording platform looks at it (the dialog is up).
struct SeenFrame {
    QRect frame;
    bool seen = false;
    RecordingPlatform::DialogScript script() {
        return [this](QDialog& d) {
            frame = d.frameGeometry();
            seen = true;
        };
    }
};

// Whether `frame` is centred on `target`, or, where the screen does not allow that, pushed against the
// screen's edge on the side of the target.
bool AsNearAsTheScreenAllows(const QRect& frame, const QPoint& target, const QRect& area) {
    const auto axis = [](int centre, int want, int low, int high, int areaLow, int areaHigh) {
        return std::abs(centre - want) <= 2 || (want > centre && high == areaHigh) ||
               (want < centre && low == areaLow);
    };
    return axis(frame.center().x(), target.x(), frame.left(), frame.right(), area.left(), area.right()) &&
           axis(frame.center().y(), target.y(), frame.top(), frame.bottom(), area.top(), area.bottom());
}

void Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

struct WindowPlacementTest : testing::Test {
    test::TestFolder folder; // the catalogue and pictures: the main window starts for real
    RecordingPlatform platform{folder.path()};
};

} // namespace

TEST_F(WindowPlacementTest, TheLaunchersLoadMapAndAboutOpenOverTheLauncher) {
    Application app(platform);
    Form1& launcher = app.launcher();
    launcher.move(ScreenArea().topLeft() +
                  QPoint(20, 10)); // away from the middle, where a centred box would be
    Activate(launcher);
    ASSERT_FALSE(app.head().isVisible()); // the Open window belongs to the main window, not yet shown

    for (const auto& [name, open] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"Load Map", [&] { launcher.Command5_Click(); }},
             {"About", [&] { launcher.Command2_Click(); }}}) {
        SeenFrame seen;
        platform.dialogScripts.push_back(seen.script());
        open();
        ASSERT_TRUE(seen.seen) << name;
        EXPECT_LE((seen.frame.center() - launcher.frameGeometry().center()).manhattanLength(), 4)
            << name << " opened at " << seen.frame.x() << "," << seen.frame.y();
        EXPECT_TRUE(ScreenArea().contains(seen.frame)) << name;
    }
}

TEST_F(WindowPlacementTest, OpenAndTheGameFolderWindowOpenOverTheMainWindowAndStayOnTheScreen) {
    Application app(platform);
    Head& head = app.head();
    head.StartAll();
    const QRect area = ScreenArea();
    head.resize(head.minimumSize());
    FindDK2& findGame = head.gameLocation().window();
    for (const auto& [name, open] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"Open", [&] { head.mnuOpen_Click(); }},
             {"game folder", [&] { platform.runModal(findGame); }}}) {
        // Wherever the main window is, even half off the screen, the dialog opens whole over its middle.
        for (const QPoint& at : {area.topLeft(), area.bottomRight() - QPoint(60, 50)}) {
            head.move(at);
            Activate(head);
            SeenFrame seen;
            platform.dialogScripts.push_back(seen.script());
            open();
            ASSERT_TRUE(seen.seen) << name;
            EXPECT_TRUE(area.contains(seen.frame)) << name;
            EXPECT_TRUE(AsNearAsTheScreenAllows(seen.frame, head.frameGeometry().center(), area))
                << name << " at " << seen.frame.x() << "," << seen.frame.y() << " over a main window at "
                << at.x() << "," << at.y();
        }
    }
}

TEST_F(WindowPlacementTest, AddItemAndLevelOptionsOpenInTheMiddleOfTheScreen) {
    Application app(platform);
    Head& head = app.head();
    head.StartAll();
    head.resize(400, 300);
    head.move(ScreenArea().topLeft() + QPoint(10, 10));
    Activate(head);
    for (const auto& [name, open] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"Add Item", [&] { head.Command1_Click(); }},
             {"Level Options", [&] { head.mnuLevelOptions_Click(); }}}) {
        SeenFrame seen;
        platform.dialogScripts.push_back(seen.script());
        open();
        ASSERT_TRUE(seen.seen) << name;
        EXPECT_LE((seen.frame.center() - ScreenArea().center()).manhattanLength(), 4) << name;
    }
}

TEST(WindowPlacement, AWindowLargerThanTheScreenKeepsItsTitleBarOnIt) {
    const QRect area = ScreenArea();
    QWidget owner;
    owner.setGeometry(area.left() + 10, area.top() + 10, 100, 100);
    Activate(owner);
    QWidget big(&owner, Qt::Dialog);
    big.resize(area.width() + 200, area.height() + 100);
    CentreOnOwner(big);
    EXPECT_EQ(big.pos(), area.topLeft());
    CentreOnScreen(big);
    EXPECT_EQ(big.pos(), area.topLeft());
}
