// What assistive technology is told about the windows and the labels whose text changes.
#include "app/Application.h"
#include "app/Form1.h"
#include "app/Head.h"
#include "app/Splash.h"
#include "content/Options.h"
#include "editing/Inspector.h"
#include "shell/AppSettings.h"
#include "shell/Disclaim.h"
#include "shell/FindDK2.h"
#include "support/Controls.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"
#include "view/StatusLine.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QStatusBar>

#include <gtest/gtest.h>

using namespace qm;

namespace {

QString NameOf(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<none>");
}

// Searches every descendant label and returns the first whose accessible description matches, or
// null when none does.
QLabel* LabelDescribedAs(QWidget& window, const QString& description) {
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->accessibleDescription() == description)
            return label;
    return nullptr;
}

} // namespace

TEST(AccessibilityTest, TheLauncherAndThePictureWindowAreWindowsNamedByTheirTitles) {
    test::TestFolder folder;
    RecordingPlatform platform(folder.path());
    Application app(platform);
    // Both windows must have the Window role and the name "Quarrymark"; the class name marks which
    // one failed.
    for (QWidget* window : std::initializer_list<QWidget*>{&app.launcher(), &app.splash()}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
        // ASSERT stops the test here, so face is never dereferenced when null.
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Window) << window->metaObject()->className();
        EXPECT_EQ(face->text(QAccessible::Name), "Quarrymark");
    }
}

TEST(AccessibilityTest, ChangingLabelsAreNamedByWhatTheyShow) {
    test::TestFolder folder;
    RecordingPlatform platform(folder.path());
    Application app(platform);
    app.head().StartAll();

    StatusLine& status = app.head().statusLine();
    status.Echo("Zooming...");
    // Each label's accessible name must follow its text right after the change, not stay at the
    // text it was built with.
    EXPECT_EQ(NameOf(LabelDescribedAs(app.head(), "Status")), "Zooming...");
    status.setCoordinates("12,7");
    EXPECT_EQ(NameOf(LabelDescribedAs(app.head(), "Coordinates")), "12,7");

    // Inspecting cell 0 of a new level shows "Earth", and the label's name must match its text.
    app.head().inspector().Inspect(0);
    EXPECT_EQ(NameOf(app.head().inspector().BType), app.head().inspector().BType->text());
    EXPECT_EQ(app.head().inspector().BType->text(), "Earth");

    SizeBar(app.launcher())->setValue(80);
    // The size bar's value 80 must show as "80 by 80".
    EXPECT_EQ(NameOf(SizeLabel(app.launcher())), "80 by 80");

    app.options().Slider1->setValue(3);
    EXPECT_EQ(NameOf(app.options().playersValue), "3");

    AppSettings settings(platform);
    Disclaim disclaimer(platform, settings);
    EXPECT_EQ(NameOf(DisclaimerLabel(disclaimer)), DisclaimerLabel(disclaimer)->text());
    // The length check makes sure the name was compared against the full disclaimer text rather
    // than an empty label.
    EXPECT_TRUE(DisclaimerLabel(disclaimer)->text().size() > 100);

    FindDK2 find(folder.path());
    QLabel* shown = LabelDescribedAs(find, "Folder shown");
    ASSERT_NE(shown, nullptr);
    find.setFolder(QDir::tempPath());
    EXPECT_EQ(NameOf(shown), shown->text());
    // The shown text must contain the folder with native separators, and the label's name must
    // match it.
    EXPECT_TRUE(shown->text().contains(QDir::toNativeSeparators(QDir::tempPath())));
}
