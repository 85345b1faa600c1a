#include "StatusLine.h"

#include <QLabel>
#include <QStatusBar>

namespace qm {

StatusLine::StatusLine(QStatusBar& bar)
    : m_message(new QLabel(&bar)), m_coordinates(new QLabel(&bar))
{
    m_message->setAccessibleName(QStringLiteral("Status"));
    m_coordinates->setAccessibleName(QStringLiteral("Coordinates"));
    m_coordinates->setMinimumWidth(70);
    m_coordinates->setAlignment(Qt::AlignCenter);
    bar.addWidget(m_message, 1);
    bar.addPermanentWidget(m_coordinates);
}

void StatusLine::Echo(const QString& XStatus)
{
    if (XStatus == LastStatus)
        return;
    LastStatus = XStatus;
    m_message->setText(XStatus);
    ++m_writes;
}

QString StatusLine::firstPanelText() const
{
    return m_message->text();
}

void StatusLine::setCoordinates(const QString& text)
{
    m_coordinates->setText(text);
}

QString StatusLine::coordinatesText() const
{
    return m_coordinates->text();
}

} // namespace qm
