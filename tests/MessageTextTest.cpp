#include "platform/MessageText.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace qm;

TEST(MessageTextTest, LongRunsGetBreakOpportunitiesAndNothingElseChanges) {
    const QString path =
        "/home/keeper/.wine/drive_c/Program Files/Bullfrog/Dungeon Keeper II/Data/editor/maps/"
        "AVeryLongMapNameThatGoesOnAndOnWithoutAnyBlankInItAtAll.map";
    const QString text = "The map could not be saved as '" + path + "': the disk is full";
    const QString wrapped = WrapLongWords(text);
    EXPECT_EQ(QString(wrapped).remove(QChar(0x200B)), text);
    int run = 0, longest = 0;
    for (const QChar c : wrapped) {
        run = c.isSpace() || c == QChar(0x200B) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    EXPECT_LE(longest, 40);
    EXPECT_EQ(WrapLongWords("Short words stay as they are."), "Short words stay as they are.");

    // A label that wraps at word breaks now fits the long name into a message box's width.
    QLabel plain(text), broken(wrapped);
    for (QLabel* label : {&plain, &broken})
        label->setWordWrap(true);
    const QFontMetrics metrics(broken.font());
    EXPECT_GT(metrics.horizontalAdvance(path), 400);
    broken.resize(400, broken.heightForWidth(400));
    EXPECT_LE(broken.minimumSizeHint().width(), 400) << "no piece is wider than the box";
    EXPECT_GT(plain.minimumSizeHint().width(), 400) << "without the breaks the name cannot wrap";
}
