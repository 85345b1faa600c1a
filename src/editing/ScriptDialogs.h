#pragma once
// The script's dialogs. A node's values are chosen from lists of what the level has (players, action
// points, parties, flags and timers with their names, the game content's creatures, rooms, doors, traps and
// spells, the catalogue's blocks) or typed as counts and seconds, never as raw ids. The same form serves a
// node's dialog and the patterns' questions; each field's object name is its parameter's key.
#include "model/Catalogue.h"
#include "model/GameContent.h"
#include "model/Level.h"

#include <QDialog>

#include <map>
#include <memory>
#include <span>
#include <vector>

class QComboBox;
class QFormLayout;
class QSpinBox;
class QTableWidget;

namespace qm {

// What the lists offer.
struct ScriptChoices {
    const Level& level;
    const GameContent& content;
    const Catalogue& catalogue;
};

// One field per parameter, filled from `arguments` (a value the lists lack is kept, marked missing).
class ScriptValuesForm {
  public:
    ScriptValuesForm(QFormLayout& layout, const ScriptChoices& choices,
                     std::span<const ScriptParameter> parameters,
                     const std::vector<ScriptArgument>& arguments);
    std::vector<ScriptArgument> arguments() const;

  private:
    struct Field {
        const ScriptParameter* parameter;
        QComboBox* list = nullptr;
        QSpinBox* number = nullptr;
    };
    std::vector<Field> m_fields;
};

// Edits one node: its values and, for a condition, how often it runs (once, N times, always).
class ScriptNodeDialog : public QDialog {
  public:
    ScriptNodeDialog(const ScriptNode& node, const ScriptChoices& choices, QWidget* parent = nullptr);
    ScriptNode node() const;

  private:
    ScriptNode m_node;
    std::unique_ptr<ScriptValuesForm> m_form;
    QComboBox* m_repeat = nullptr; // "repeat": once, times, always
    QSpinBox* m_times = nullptr;   // "times"
};

// Asks for a pattern's values: `parameters` with their defaults.
class ScriptPatternDialog : public QDialog {
  public:
    ScriptPatternDialog(const QString& title, const QString& text,
                        std::span<const ScriptParameter> parameters, const ScriptChoices& choices,
                        QWidget* parent = nullptr);
    std::vector<ScriptArgument> arguments() const { return m_form->arguments(); }

  private:
    std::unique_ptr<ScriptValuesForm> m_form;
};

// Names the level's flags and timers: a table of each ("flags", "timers"), a row per flag or timer.
class ScriptNamesDialog : public QDialog {
  public:
    ScriptNamesDialog(const Script& script, QWidget* parent = nullptr);
    std::map<int, std::string> flagNames() const;
    std::map<int, std::string> timerNames() const;

  private:
    QTableWidget* m_flags;
    QTableWidget* m_timers;
};

} // namespace qm
