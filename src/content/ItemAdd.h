#pragma once
// The Add Item window: four pages (creature, door, trap, magic item) behind four tabs and one "Add"
// button, which records the choice (choice()) and accepts; on the creature page with no creature chosen it
// says "Choose a creature to add" instead and the window stays open. Escape or the frame reject and leave the
// choice as it was, so callers add only when the dialog was accepted. Created once; its lists and last
// choices last for the run. ShowThing opens it on an existing thing, for changing it.
#include "model/Things.h"

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedLayout;

namespace qm {

class GameContent;
struct Thing;

// What "Add" chose: the name, the owner word (empty for a magic item), the kind of thing (its page; none
// before anything was chosen), the creature level and a door's lock.
struct ItemChoice {
    QString RefName;
    ThingOwner RefOwner; // nobody for a magic item
    std::optional<ThingType> RefKind;
    int RefLevel = 0;
    bool RefLocked = false;
};

class ItemAdd : public QDialog {
    Q_OBJECT
  public:
    explicit ItemAdd(QWidget* parent = nullptr);

    static const QStringList& OwnerWords();

    // The start-up fill of every list but the creatures: levels "1".."10" with "2" selected, owners, and
    // the doors, traps and magic items of `content` in its order, each with its first entry selected.
    // Filling again starts the lists afresh.
    void FillLists(const GameContent& content);
    // Appends a creature name from the catalogue's creature section.
    void AddCreatureName(const QString& name);

    void SelectMode_Click(int Index);
    void Command1_Click();
    int currentPage() const { return m_page; }

    // The result of the last "Add".
    const ItemChoice& choice() const { return m_choice; }
    // Turns to the thing's page with its values chosen (its name, owner, level, lock).
    void ShowThing(const Thing& thing);

    QLabel* SelectMode(int i) const { return m_tabs[static_cast<size_t>(i)]; }
    QFrame* Picture1(int i) const { return m_pages[static_cast<size_t>(i)]; }
    QLabel* GabbleTitle = nullptr;
    QListWidget* List1 = nullptr;
    QComboBox* Combo1 = nullptr; // creature level
    QComboBox* Combo2 = nullptr; // creature owner
    QLabel* Label1 = nullptr;
    QComboBox* Combo3 = nullptr; // door type
    QComboBox* Combo4 = nullptr; // door owner
    QCheckBox* Check1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Combo5 = nullptr; // trap type
    QComboBox* Combo6 = nullptr; // trap owner
    QLabel* Label3 = nullptr;
    QComboBox* Combo7 = nullptr; // magic item
    QPushButton* Command1 = nullptr;
    QLabel* Hint = nullptr; // why "Add" did nothing

    static inline const QColor* TabColour = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QFrame* makePage(int index, QLabel*& title, const QString& titleText);
    void setTabLook(int index, bool current);

    ItemChoice m_choice;
    std::array<QLabel*, 4> m_tabs{};
    std::array<QFrame*, 4> m_pages{};
    QStackedLayout* m_stack = nullptr;
    int m_page = 0;
};

} // namespace qm
