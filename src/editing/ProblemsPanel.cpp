#include "ProblemsPanel.h"

#include "Inspector.h"
#include "document/LevelDocument.h"
#include "model/PlayabilityCheck.h"
#include "view/MapView.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

enum Column { SeverityColumn, CellColumn, TextColumn, ColumnCount };

// The first column (or row) that puts `cell` in the middle of a view `viewSize` pixels wide, in whole
// cells, as the mini map scrolls. A scrolled column counts one pixel more than the pitch (XPrice = first x
// (pitch + 1)). Not held within the level here: MapView::ScrollTo does that, so near an edge of the level
// the view stops at that edge.
double CentredFirst(int cell, int pitch, int viewSize) {
    if (pitch <= 0)
        return 0;
    return std::round((cell * pitch + pitch / 2.0 - viewSize / 2.0) / (pitch + 1));
}

} // namespace

// The rows of the list: a copy of the last run's problems. Views ask only for the rows they show, so a
// long list costs nothing until it is scrolled.
class ProblemsModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    const std::vector<Problem>& problems() const { return m_problems; }

    void Replace(std::vector<Problem> problems) {
        beginResetModel();
        m_problems = std::move(problems);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_problems.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const Problem& problem = m_problems[static_cast<size_t>(index.row())];
        const bool error = problem.severity == Severity::Error;
        switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
            case SeverityColumn:
                return error ? QStringLiteral("Error") : QStringLiteral("Warning");
            case CellColumn:
                return problem.cell ? QStringLiteral("%1,%2").arg(problem.cell->x).arg(problem.cell->y)
                                    : QString();
            default:
                return QString::fromStdString(problem.text);
            }
        case Qt::DecorationRole:
            if (index.column() == SeverityColumn)
                return QApplication::style()->standardIcon(error ? QStyle::SP_MessageBoxCritical
                                                                 : QStyle::SP_MessageBoxWarning);
            return {};
        case Qt::ToolTipRole:
            if (index.column() == TextColumn)
                return QString::fromStdString(problem.text) +
                       (problem.cell ? QStringLiteral("\nDouble-click to go to the cell") : QString());
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case SeverityColumn:
            return QStringLiteral("Severity");
        case CellColumn:
            return QStringLiteral("Cell");
        default:
            return QStringLiteral("Problem");
        }
    }

  private:
    std::vector<Problem> m_problems;
};

ProblemsPanel::ProblemsPanel(LevelDocument& document, const Catalogue& catalogue, MapView& view,
                             Inspector& inspector, QWidget* parent)
    : QWidget(parent), m_document(document), m_catalogue(catalogue), m_view(view), m_inspector(inspector),
      m_model(new ProblemsModel(this)), m_list(new QTreeView(this)), m_ruleNotes(new QLabel(this)) {
    setAccessibleName(QStringLiteral("Problems"));
    m_ruleNotes->setWordWrap(true);
    m_ruleNotes->setAccessibleName(QStringLiteral("Playability rules file"));
    m_ruleNotes->hide();
    m_list->setModel(m_model);
    m_list->setAccessibleName(QStringLiteral("Problems list"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true); // the view then measures one row, not thousands
    m_list->setAlternatingRowColors(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setToolTip(QStringLiteral("Double-click a problem, or press Enter, to go to its cell"));
    const QFontMetrics metrics(font());
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(SeverityColumn, metrics.horizontalAdvance(QStringLiteral("Warning")) + 40);
    m_list->setColumnWidth(CellColumn, metrics.horizontalAdvance(QStringLiteral("200,200")) + 16);
    connect(m_list, &QTreeView::activated, this, [this](const QModelIndex& index) { GoTo(index.row()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_ruleNotes);
    layout->addWidget(m_list);

    // A zero-interval single shot: a burst of notices (a stroke's cells, then its things) runs the checks
    // once, after the step is complete.
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { Refresh(); });
    for (auto notice :
         {&LevelDocument::thingsChanged, &LevelDocument::heartsChanged, &LevelDocument::settingsChanged,
          &LevelDocument::setupChanged, &LevelDocument::storyChanged, &LevelDocument::levelReplaced})
        connect(&document, notice, this, [this] { schedule(); });
    connect(&document, &LevelDocument::cellsChanged, this, [this] { schedule(); });
}

ProblemsPanel::~ProblemsPanel() = default;

void ProblemsPanel::Start(const PlayabilityRules& rules, const QStringList& ruleNotes) {
    m_checker = std::make_unique<PlayabilityChecker>(m_catalogue, rules);
    m_ruleNotes->setText(ruleNotes.join(QLatin1Char('\n')));
    m_ruleNotes->setVisible(!ruleNotes.isEmpty());
    Refresh();
}

void ProblemsPanel::schedule() {
    if (m_checker && !m_timer.isActive())
        m_timer.start();
}

const std::vector<Problem>& ProblemsPanel::problems() const {
    return m_model->problems();
}

void ProblemsPanel::Refresh() {
    m_timer.stop();
    if (!m_checker)
        return;
    ++m_runs;
    std::vector<Problem> found = m_checker->Run(m_document.level());
    emit counted(CountText(CountProblems(found)));
    if (found == m_model->problems())
        return; // the list, its selection and its scroll position stay as they are

    // The row the user was on stays current when its problem is still found.
    const QModelIndex current = m_list->currentIndex();
    std::optional<Problem> kept;
    if (current.isValid())
        kept = m_model->problems()[static_cast<size_t>(current.row())];
    m_model->Replace(std::move(found));
    if (!kept)
        return;
    const std::vector<Problem>& now = m_model->problems();
    const auto again = std::find(now.begin(), now.end(), *kept);
    if (again != now.end())
        m_list->selectionModel()->setCurrentIndex(m_model->index(static_cast<int>(again - now.begin()), 0),
                                                  QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
}

bool ProblemsPanel::GoTo(int row) {
    const std::vector<Problem>& list = problems();
    if (row < 0 || row >= static_cast<int>(list.size()) || !list[static_cast<size_t>(row)].cell)
        return false;
    const CellPosition cell = *list[static_cast<size_t>(row)].cell;
    const Grid& grid = m_document.level().grid;
    if (!grid.Contains(cell.x, cell.y))
        return false;
    const ViewState& v = m_view.state();
    m_view.ScrollTo(CentredFirst(cell.x, v.CellWidth, m_view.ScaleWidth()),
                    static_cast<int>(CentredFirst(cell.y, v.CellHeight, m_view.ScaleHeight())));
    // A problem about one thing selects it in Block Statistics, which marks it on the map.
    const int thing = list[static_cast<size_t>(row)].thing;
    if (thing <= 0 || !m_inspector.SelectThing(thing))
        m_inspector.Inspect(grid.IndexOf(cell.x, cell.y));
    return true;
}

QString ProblemsPanel::CountText(const ProblemCounts& counts) {
    const auto counted = [](int n, const QString& word) {
        return QStringLiteral("%1 %2%3").arg(n).arg(word, n == 1 ? QString() : QStringLiteral("s"));
    };
    if (counts.errors == 0 && counts.warnings == 0)
        return QStringLiteral("No problems");
    QStringList parts;
    if (counts.errors > 0)
        parts << counted(counts.errors, QStringLiteral("error"));
    if (counts.warnings > 0)
        parts << counted(counts.warnings, QStringLiteral("warning"));
    return parts.join(QStringLiteral(", "));
}

} // namespace qm
