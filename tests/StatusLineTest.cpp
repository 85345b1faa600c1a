/*
 * Tests the status line over a real QStatusBar: Echo writes the first panel only when the text
 * differs from LastStatus, and coordinates go to a separate panel.
 */
#include "view/StatusLine.h"

#include <QStatusBar>

#include <gtest/gtest.h>

using namespace qm;

TEST(StatusLineTest, EchoSendsAChangedTextOnly) {
    QStatusBar bar;
    StatusLine status(bar);
    EXPECT_EQ(status.LastStatus, QString());
    status.Echo(QStringLiteral("Zooming..."));
    status.Echo(QStringLiteral("Zooming..."));
    EXPECT_EQ(status.firstPanelWrites(), 1);
    EXPECT_EQ(status.firstPanelText(), QStringLiteral("Zooming..."));
    status.Echo(QStringLiteral("Ready."));
    status.Echo(QStringLiteral("Zooming..."));
    // Writes so far: the first Zooming, Ready., then Zooming again, since only an unchanged repeat
    // is skipped.
    EXPECT_EQ(status.firstPanelWrites(), 3);
    EXPECT_EQ(status.LastStatus, QStringLiteral("Zooming..."));
    status.Echo(QString()); // the empty text is a text like any other
    EXPECT_EQ(status.firstPanelText(), QString());
    EXPECT_EQ(status.firstPanelWrites(), 4);
}

TEST(StatusLineTest, CoordinatesGoToTheSecondPanel) {
    QStatusBar bar;
    StatusLine status(bar);
    status.Echo(QStringLiteral("Ready."));
    status.setCoordinates(QStringLiteral("12,7"));
    EXPECT_EQ(status.coordinatesText(), QStringLiteral("12,7"));
    // Setting coordinates leaves the first panel's text alone.
    EXPECT_EQ(status.firstPanelText(), QStringLiteral("Ready."));
}
