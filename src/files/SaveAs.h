#pragma once
// The "Save..." / "Open..." window: asks for a map name and lists the maps saved in the user folder.
// Created once and then shown and hidden, so its fields live for the run. Confirming (Command1 or Enter in
// the name box) accepts with chosenName(); the close box or Escape rejects, and then the caller neither
// writes nor reads anything.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace qm {

class Platform;

class SaveAs : public QDialog {
    Q_OBJECT
  public:
    explicit SaveAs(Platform& platform, QWidget* parent = nullptr);

    // Saving or loading: the window's title, prompt and button say which.
    enum class Purpose { Save, Load };
    void SetPurpose(Purpose purpose);

    // The folder whose maps the list shows (the user folder).
    void setFolder(const QString& folder) { m_folder = folder; }
    QString folder() const { return m_folder; }

    // Refills List1 from the folder: every file whose name ends in ".map" in any letter case, listed under
    // ListName. Only the folder's own files are maps: its sub-folders (backups, autosave, the compiler's
    // working folder) are never listed.
    void Form_Load();
    // Picking a map: asks before overwriting unless the button reads "Load".
    void List1_Click(QListWidgetItem* item);
    // Enter acts as the button. True when the key was handled.
    bool Text1_KeyDown(int key);
    void Command1_Click();
    // The name confirmed last.
    QString chosenName() const { return m_chosen; }

    // The name a listed file is shown under: the raw name that saves to and loads that file.
    static QString ListName(const QString& fileName);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    Platform& m_platform;
    QString m_chosen;
    QString m_folder;
};

} // namespace qm
