#pragma once
// The window that asks where the game is installed. Created once and reused, so it opens on the folder
// the user left it at, in the middle of the window it was opened from. "Its in here" accepts with the
// chosen folder; "Cancel", Escape or the frame reject.
#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace qm {

class FindDK2 : public QDialog {
    Q_OBJECT
  public:
    // Starts in `startFolder` (the current folder when empty). The widgets belong to the dialog.
    explicit FindDK2(const QString& startFolder = {}, QWidget* parent = nullptr);

    // The folder the list shows, and the one that is the answer: the highlighted sub-folder when one
    // is highlighted, otherwise the folder shown.
    QString folder() const { return m_folder; }
    QString chosenFolder() const;
    // Shows `path` in the folder list; a path that is no folder is ignored.
    void setFolder(const QString& path);

    void Drive1_Change();
    void Command1_Click();

    QLabel* Label1 = nullptr;
    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr; // "Cancel"

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void fillDrives();
    void selectDriveOf(const QString& path);
    void enterItem(QListWidgetItem* item);

    QString m_folder;
    QLabel* m_pathLabel = nullptr;
    bool m_fillingDrives = false;
};

} // namespace qm
