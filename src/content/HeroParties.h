#pragma once
// The Hero Parties window (Level, Hero Parties...): the level's parties, up to the game's 24, each with a
// name, the action point its members start at, and up to 16 members. A member is a hero creature of the
// content table with its level, gold held, health, flags, objective, target (an action point or a player)
// and, if it has one, its own starting cell. Every change is one step of the history; the window follows
// undo and redo, and keeps the party and member it shows while they still exist.
#include "model/StoryObjects.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qm {

class GameContent;
class LevelDocument;

class HeroParties : public QDialog {
    Q_OBJECT
  public:
    HeroParties(LevelDocument& document, const GameContent& content, QWidget* parent = nullptr);

    // Fills every list and field from the level again; after every change of the story.
    void Refresh();
    // The party and member shown (ids and 0-based member row; 0 and -1 for none).
    int currentParty() const;
    int currentMember() const;
    void showParty(int id);
    void showMember(int row);

    // The buttons and fields, for tests.
    QListWidget* parties() const { return m_parties; }
    QPushButton* addParty() const { return m_addParty; }
    QPushButton* removeParty() const { return m_removeParty; }
    QLineEdit* partyName() const { return m_partyName; }
    QComboBox* partyActionPoint() const { return m_partyPoint; }
    QListWidget* members() const { return m_members; }
    QPushButton* addMember() const { return m_addMember; }
    QPushButton* removeMember() const { return m_removeMember; }
    QComboBox* creature() const { return m_creature; }
    QSpinBox* level() const { return m_level; }
    QSpinBox* goldHeld() const { return m_gold; }
    QSpinBox* health() const { return m_health; }
    QComboBox* objective() const { return m_objective; }
    QComboBox* targetActionPoint() const { return m_targetPoint; }
    QComboBox* targetPlayer() const { return m_targetPlayer; }
    QCheckBox* hasPosition() const { return m_hasPosition; }
    QSpinBox* positionX() const { return m_x; }
    QSpinBox* positionY() const { return m_y; }
    // One box per entry of PartyMemberFlags(), in its order.
    const std::vector<QCheckBox*>& flags() const { return m_flags; }

  private:
    const HeroParty* party() const;
    // The action point lists: "None", then every action point (and a missing id as it is).
    void fillActionPoints(QComboBox* box, int chosen);
    void fillMember();
    // One step: the shown party replaced by `changed`.
    void change(const HeroParty& changed, const QString& text);
    // The member form's values into the shown member.
    void applyMember();

    LevelDocument& m_document;
    bool m_filling = false;
    int m_shownParty = 0;
    int m_shownMember = -1;
    QListWidget* m_parties;
    QPushButton* m_addParty;
    QPushButton* m_removeParty;
    QLineEdit* m_partyName;
    QComboBox* m_partyPoint;
    QListWidget* m_members;
    QPushButton* m_addMember;
    QPushButton* m_removeMember;
    QWidget* m_partyForm;
    QWidget* m_memberForm;
    QComboBox* m_creature;
    QSpinBox* m_level;
    QSpinBox* m_gold;
    QSpinBox* m_health;
    QComboBox* m_objective;
    QComboBox* m_targetPoint;
    QComboBox* m_targetPlayer;
    QCheckBox* m_hasPosition;
    QSpinBox* m_x;
    QSpinBox* m_y;
    std::vector<QCheckBox*> m_flags;
};

} // namespace qm
