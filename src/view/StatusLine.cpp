/*
 * Adds three labels to a status bar and sets or reads their text; Echo skips a message equal to
 * the last one it showed, so a repeat neither touches the label nor counts as a write.
 */
#include "StatusLine.h"

#include <QLabel>
#include <QStatusBar>

namespace qm {

// The message label gets stretch 1, so it takes whatever width the two permanent labels on the
// right leave; the coordinates label keeps at least 70 pixels.
StatusLine::StatusLine(QStatusBar& bar)
    : m_message(new QLabel(&bar)), m_coordinates(new QLabel(&bar)), m_problems(new QLabel(&bar)) {
    // Their names are what they show; the descriptions say what that is.
    m_message->setAccessibleDescription(QStringLiteral("Status"));
    m_coordinates->setAccessibleDescription(QStringLiteral("Coordinates"));
    m_coordinates->setMinimumWidth(70);
    m_coordinates->setAlignment(Qt::AlignCenter);
    bar.addWidget(m_message, 1);
    bar.addPermanentWidget(m_coordinates);
    m_problems->setAccessibleDescription(QStringLiteral("Problems"));
    m_problems->setToolTip(QStringLiteral("What the playability checks find (F2 shows the list)"));
    bar.addPermanentWidget(m_problems);
}

void StatusLine::Echo(const QString& XStatus) {
    // The check is against LastStatus rather than the label's text, so a repeated message leaves
    // the write count unchanged.
    if (XStatus == LastStatus)
        return;
    LastStatus = XStatus;
    m_message->setText(XStatus);
    ++m_writes;
}

QString StatusLine::firstPanelText() const {
    return m_message->text();
}

void StatusLine::setCoordinates(const QString& text) {
    m_coordinates->setText(text);
}

QString StatusLine::coordinatesText() const {
    return m_coordinates->text();
}

void StatusLine::setProblemsText(const QString& text) {
    m_problems->setText(text);
}

QString StatusLine::problemsText() const {
    return m_problems->text();
}

} // namespace qm
