#pragma once
// The status bar's text panels: the first carries messages (Echo), the second the coordinates of the
// hovered cell, the last the count of problems the playability checks find. Adds its labels to the
// given status bar, which the caller owns.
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
    // The problems count ("No problems", "1 error, 3 warnings"); empty until the checks first run.
    void setProblemsText(const QString& text);
    QString problemsText() const;

    QString LastStatus;
    // How many times the first panel's text was set; repaints of the bar follow each one.
    int firstPanelWrites() const { return m_writes; }

  private:
    QLabel* m_message;
    QLabel* m_coordinates;
    QLabel* m_problems;
    int m_writes = 0;
};

} // namespace qm
