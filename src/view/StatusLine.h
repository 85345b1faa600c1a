#pragma once
// The status bar's two text panels: the first carries messages (Echo), the second the coordinates
// of the hovered cell. Adds its two labels to the given status bar, which the caller owns.
#include <QString>

class QLabel;
class QStatusBar;

namespace qm {

class StatusLine {
public:
    explicit StatusLine(QStatusBar& bar);

    // Shows the text in the first panel unless it is the text last sent (exact comparison).
    void Echo(const QString& XStatus);
    QString firstPanelText() const;
    void setCoordinates(const QString& text);
    QString coordinatesText() const;

    QString LastStatus;
    // How many times the first panel's text was set; repaints of the bar follow each one.
    int firstPanelWrites() const { return m_writes; }

private:
    QLabel* m_message;
    QLabel* m_coordinates;
    int m_writes = 0;
};

} // namespace qm
