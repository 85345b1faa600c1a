#pragma once
// The Problems panel: what the playability checks find in the level being edited, one row per problem
// (severity, cell, text), kept current as the level changes. The document's notices are gathered and the
// checks run once, on the event loop's next turn, however many notices a step sends. Activating a row
// (double-click or Enter) that has a cell scrolls the map view so the cell is about centred and inspects
// it; a problem about one thing also selects that thing. Each run also tells the count in words
// ("No problems", "1 error, 3 warnings") for the status line.
// The main window puts the panel into its Problems dock; it reads the level and never changes it.
#include "model/PlayabilityRules.h"
#include "model/Problems.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QTreeView;

namespace qm {

class Catalogue;
class Inspector;
class LevelDocument;
class MapView;
class PlayabilityChecker;
class ProblemsModel;

class ProblemsPanel : public QWidget {
    Q_OBJECT
  public:
    ProblemsPanel(LevelDocument& document, const Catalogue& catalogue, MapView& view, Inspector& inspector,
                  QWidget* parent = nullptr);
    ~ProblemsPanel() override;

    // From now on the panel follows the document with these rules (read the catalogue first); the checks
    // run at once. `ruleNotes` (lines of the rules file that were rejected) are shown above the list.
    void Start(const PlayabilityRules& rules, const QStringList& ruleNotes = {});
    bool started() const { return m_checker != nullptr; }

    // Runs the checks now and shows the result; a pending run is then no longer needed.
    void Refresh();
    // A run is waiting for the event loop.
    bool pending() const { return m_timer.isActive(); }
    // How many times the checks have run, for tests and measurements.
    int runs() const { return m_runs; }

    const std::vector<Problem>& problems() const;
    QTreeView* list() const { return m_list; }
    QLabel* ruleNotes() const { return m_ruleNotes; }

    // Scrolls to and inspects the cell of problem `row`, selecting the thing it is about if any; false (and
    // nothing moves) when it has no cell.
    bool GoTo(int row);

    // The words for a count: errors and warnings apart, since only errors stop a save.
    static QString CountText(const ProblemCounts& counts);

  signals:
    // After every run, with the count in words (CountText).
    void counted(const QString& text);

  private:
    void schedule();

    LevelDocument& m_document;
    const Catalogue& m_catalogue;
    MapView& m_view;
    Inspector& m_inspector;
    std::unique_ptr<PlayabilityChecker> m_checker;
    ProblemsModel* m_model; // owned by the panel
    QTreeView* m_list;
    QLabel* m_ruleNotes;
    QTimer m_timer;
    int m_runs = 0;
};

} // namespace qm
