#pragma once
// The Action Points panel (a dock of the main window): the level's action points listed by id and name,
// and the properties of the one selected: name, wait delay, next waypoint (one of the others, or none) and
// the four flags. Selecting a row selects the point on the map (and the other way round); a double-click
// centres the map on it. Every change is one step of the history, and the panel follows undo and redo.
#include "model/StoryObjects.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qm {

class LevelDocument;
class MapView;

class ActionPointsPanel : public QWidget {
    Q_OBJECT
  public:
    ActionPointsPanel(LevelDocument& document, MapView& view, QWidget* parent = nullptr);

    // Fills the list and the properties from the level again; after every change of the story.
    void Refresh();
    // The row of action point `id` made current, and the map centred on it.
    void CentreOn(int id);

    QListWidget* list() const { return m_list; }
    QLineEdit* nameEdit() const { return m_name; }
    QSpinBox* waitDelay() const { return m_wait; }
    QComboBox* nextWaypoint() const { return m_next; }
    QCheckBox* heroLair() const { return m_heroLair; }
    QCheckBox* revealThroughFog() const { return m_reveal; }
    QCheckBox* toolbox() const { return m_toolbox; }
    QCheckBox* ignoreSolid() const { return m_ignoreSolid; }
    QPushButton* removeButton() const { return m_remove; }

  private:
    const ActionPoint* selected() const;
    void showSelected();
    // Takes the form's values into the selected point as one step named `text`.
    void apply(const QString& text);

    LevelDocument& m_document;
    MapView& m_view;
    bool m_filling = false; // the form is being filled from the level, not edited
    QListWidget* m_list;
    QLineEdit* m_name;
    QSpinBox* m_wait;
    QComboBox* m_next;
    QCheckBox* m_heroLair;
    QCheckBox* m_reveal;
    QCheckBox* m_toolbox;
    QCheckBox* m_ignoreSolid;
    QPushButton* m_remove;
    QWidget* m_form;
};

} // namespace qm
