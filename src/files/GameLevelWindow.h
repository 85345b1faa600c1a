#pragma once
// The "Open Game Level" window: the levels installed in the game's Data/editor/maps (title, file name,
// players, size; a level that cannot be read is listed as such) and "Browse..." for a .kwd anywhere else,
// chosen in a file window shown through the platform. Accepting leaves the chosen .kwd in chosenPath().
#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace qm {

class Platform;

class GameLevelWindow : public QDialog {
    Q_OBJECT
  public:
    explicit GameLevelWindow(Platform& platform, QWidget* parent = nullptr);

    enum Column { TitleColumn, FileColumn, PlayersColumn, SizeColumn };
    // Lists every .kwd (any letter case) in `mapsFolder`, by title; an empty folder name means the game
    // folder is not known, which the note says.
    void Fill(const QString& mapsFolder);
    QString chosenPath() const { return m_chosen; }

    QTreeWidget* levels() const { return m_levels; }
    QLabel* note() const { return m_note; }
    QPushButton* openButton() const { return m_open; }
    QPushButton* browseButton() const { return m_browse; }

  private:
    void openSelected();
    void browse();

    Platform& m_platform;
    QTreeWidget* m_levels = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_browse = nullptr;
    QString m_folder;
    QString m_chosen;
};

} // namespace qm
