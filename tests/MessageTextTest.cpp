// Long names in message boxes: broken over lines for the eye, plain for screen readers and for copying.
#include "platform/MessageText.h"
#include "platform/QtPlatform.h"
#include "support/TestFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qm;

namespace {

const QString LongPath =
    "/home/keeper/.wine/drive_c/Program Files/Bullfrog/Dungeon Keeper II/Data/editor/maps/"
    "AVeryLongMapNameThatGoesOnAndOnWithoutAnyBlankInItAtAll.map";
const QString LongMessage = "The map could not be saved as '" + LongPath + "': the disk is full";

// Counts the longest stretch of characters with no whitespace between them. A '\n' counts as
// whitespace, so on broken text this gives the widest piece: "ab\ncde" gives 3.
int LongestRun(const QString& text) {
    int run = 0, longest = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

TEST(MessageTextTest, LongRunsAreBrokenOverLinesAndNothingElseChanges) {
    const QString broken = BreakLongRuns(LongMessage);
    EXPECT_FALSE(broken.contains(QChar(0x200B))) << "no invisible characters";
    // Removing every newline must give back the original exactly. LongMessage has no newline of
    // its own, so any difference would mean something other than a line break was inserted.
    EXPECT_EQ(QString(broken).remove(QLatin1Char('\n')), LongMessage) << "only line breaks were added";
    EXPECT_LE(LongestRun(broken), 40);
    EXPECT_TRUE(broken.contains("/editor/maps/\nAVeryLongMapName")) << "a path breaks after a separator";
    EXPECT_EQ(BreakLongRuns("Short words stay as they are."), "Short words stay as they are.");
    EXPECT_EQ(BreakLongRuns("The folder averyverylongfoldername/"), "The folder averyverylongfoldername/")
        << "a separator ending the run breaks nothing";

    // A label that wraps at blanks fits the broken text into a message box's width, and not the plain one.
    QLabel plain(LongMessage), shown(broken);
    for (QLabel* label : {&plain, &shown})
        label->setWordWrap(true);
    // Guards the next two checks: the path alone is wider than 400 pixels, so a label fitting in
    // 400 can only be due to the inserted breaks.
    EXPECT_GT(QFontMetrics(shown.font()).horizontalAdvance(LongPath), 400);
    EXPECT_LE(shown.minimumSizeHint().width(), 400) << "no piece is wider than the box";
    EXPECT_GT(plain.minimumSizeHint().width(), 400) << "without the breaks the name cannot wrap";
}

TEST(MessageTextTest, TheBoxShowsTheBrokenTextAndGivesThePlainOneToReadersAndToCopy) {
    test::TestFolder folder;
    QtPlatform platform(folder.path(), folder.file("settings.ini"));
    QString shownText, readerText, copied;
    bool seen = false;
    // messageBox blocks in the box's own event loop, so this zero-delay timer runs inside that
    // loop while the box is open. It finds the box as the active modal widget and returns without
    // setting seen if there is none.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text().contains("disk is full")) {
                shownText = label->text();
                // queryAccessibleInterface can return null. In that case readerText stays empty
                // and the later comparison with LongMessage fails.
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
                readerText = face ? face->text(QAccessible::Name) : QString();
            }
        // Clearing first means any text found afterwards can only have come from the box's Copy
        // shortcut.
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(box, QKeySequence::Copy);
        copied = QGuiApplication::clipboard()->text();
        box->accept();
    });
    // If the box is never found or never accepted, this closes whatever modal widget is still open
    // after ten seconds. The test then fails on seen instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* stuck = QApplication::activeModalWidget())
            stuck->close();
    });
    watchdog.start(10000);
    static_cast<Platform&>(platform).messageBox(LongMessage, "Save map", MsgIcon::Exclamation);
    ASSERT_TRUE(seen);
    EXPECT_EQ(shownText, BreakLongRuns(LongMessage));
    EXPECT_EQ(readerText, LongMessage);
    EXPECT_EQ(copied, LongMessage);
}
