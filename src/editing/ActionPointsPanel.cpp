/*
 * Keeps a list of the level's action points and a property form in step with the map view's
 * selection, which the view holds. A change of list row calls SelectActionPoint. The view's
 * actionPointSelected signal and the document's storyChanged and levelReplaced signals each lead
 * to Refresh, which rewrites the rows and refills the form while m_filling is set, so the widgets'
 * own signals do not turn the refill into edits. Form edits go through apply, which copies the
 * selected point, overwrites it with every form value and hands it to ChangeActionPoint as one
 * named history step.
 */
#include "ActionPointsPanel.h"

#include "ActionPointTool.h"
#include "document/LevelDocument.h"
#include "view/MapView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qm {

ActionPointsPanel::ActionPointsPanel(LevelDocument& document, MapView& view, QWidget* parent)
    : QWidget(parent), m_document(document), m_view(view), m_list(new QListWidget(this)),
      m_name(new QLineEdit(this)), m_wait(new QSpinBox(this)), m_next(new QComboBox(this)),
      m_heroLair(new QCheckBox(QStringLiteral("Hero lair"), this)),
      m_reveal(new QCheckBox(QStringLiteral("Reveal through fog"), this)),
      m_toolbox(new QCheckBox(QStringLiteral("Toolbox"), this)),
      m_ignoreSolid(new QCheckBox(QStringLiteral("Ignore solid"), this)),
      m_remove(new QPushButton(QStringLiteral("Delete"), this)), m_form(new QWidget(this)) {
    setAccessibleName(QStringLiteral("Action points"));
    m_list->setAccessibleName(QStringLiteral("Action point list"));
    m_name->setAccessibleName(QStringLiteral("Action point name"));
    m_wait->setAccessibleName(QStringLiteral("Wait delay"));
    m_next->setAccessibleName(QStringLiteral("Next waypoint"));
    m_wait->setRange(0, 65535);
    m_wait->setSuffix(QStringLiteral(" s"));
    m_name->setMaxLength(31); // the game keeps 32 bytes with the closing zero

    auto* form = new QFormLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Name"), m_name);
    form->addRow(QStringLiteral("Wait delay"), m_wait);
    form->addRow(QStringLiteral("Next waypoint"), m_next);
    for (QCheckBox* box : {m_heroLair, m_reveal, m_toolbox, m_ignoreSolid})
        form->addRow(box);
    form->addRow(m_remove);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_form);

    // The id comes from the row's UserRole data, which Refresh sets. With no current row (-1) the
    // view is given id 0, the same id the Delete button uses to clear the selection. The m_filling
    // check stops Refresh's own setCurrentItem and setCurrentRow calls from being sent back to the
    // view.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_filling)
            return;
        m_view.SelectActionPoint(row >= 0 ? m_list->item(row)->data(Qt::UserRole).toInt() : 0);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { CentreOn(item->data(Qt::UserRole).toInt()); });
    connect(&m_view, &MapView::actionPointSelected, this, [this] { Refresh(); });
    connect(&m_document, &LevelDocument::storyChanged, this, [this] { Refresh(); });
    connect(&m_document, &LevelDocument::levelReplaced, this, [this] { Refresh(); });

    // editingFinished fires on Enter or loss of focus, so typing each letter makes no step. apply
    // takes all the form's values, not only the name.
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        if (const ActionPoint* point = selected())
            apply(QStringLiteral("Rename Action Point %1").arg(point->id));
    });
    connect(m_wait, &QSpinBox::editingFinished, this, [this] {
        if (const ActionPoint* point = selected())
            apply(QStringLiteral("Change Action Point %1").arg(point->id));
    });
    // QComboBox emits activated only for a user's choice, not for the setCurrentIndex in
    // showSelected.
    connect(m_next, &QComboBox::activated, this, [this] {
        if (const ActionPoint* point = selected())
            apply(QStringLiteral("Change Action Point %1").arg(point->id));
    });
    // toggled also fires for the setChecked calls in showSelected, so a refill is filtered out
    // here by m_filling.
    for (QCheckBox* box : {m_heroLair, m_reveal, m_toolbox, m_ignoreSolid})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (const ActionPoint* point = selected(); point && !m_filling)
                apply(QStringLiteral("Change Action Point %1").arg(point->id));
        });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        // The id is copied before any call, since point refers into the story that these calls
        // change. The selection is cleared before the removal, so the refresh that follows finds
        // no selected point.
        if (const ActionPoint* point = selected()) {
            const int id = point->id;
            m_view.SelectActionPoint(0);
            RemoveActionPoint(m_document, id);
        }
    });
    Refresh();
}

// Null when nothing is selected or when the view's id has no point in the story.
const ActionPoint* ActionPointsPanel::selected() const {
    return m_document.level().story.actionPoint(m_view.selectedActionPoint());
}

void ActionPointsPanel::Refresh() {
    m_filling = true;
    const Story& story = m_document.level().story;
    const int chosen = m_view.selectedActionPoint();
    // Rows are kept where the list is the same, so its scroll position and current row stay.
    const auto rowText = [](const ActionPoint& point) {
        return QStringLiteral("%1  %2").arg(point.id, 3).arg(QString::fromStdString(point.name));
    };
    // Rows are rebuilt only when the count differs. With an equal count each row is rewritten in
    // place: a rename of one of 5 points keeps 5 rows, while a removal (4 against 5) clears the
    // list and adds every row anew.
    if (m_list->count() != static_cast<int>(story.actionPoints.size()))
        m_list->clear();
    for (size_t n = 0; n < story.actionPoints.size(); ++n) {
        const ActionPoint& point = story.actionPoints[n];
        QListWidgetItem* item = m_list->item(static_cast<int>(n));
        if (!item) {
            item = new QListWidgetItem(m_list);
        }
        item->setText(rowText(point));
        item->setData(Qt::UserRole, point.id);
        // Only the chosen point's row is made current; an id that is not chosen changes no row.
        if (point.id == chosen)
            m_list->setCurrentItem(item);
    }
    // When the chosen id is 0 or was removed, no row stays current.
    if (!story.actionPoint(chosen))
        m_list->setCurrentRow(-1);
    showSelected();
    m_filling = false;
}

void ActionPointsPanel::showSelected() {
    const ActionPoint* point = selected();
    m_form->setEnabled(point != nullptr);
    // The next-waypoint list is rebuilt on each call: "None" with data 0, then every other point,
    // leaving out the point itself.
    m_next->clear();
    m_next->addItem(QStringLiteral("None"), 0);
    if (!point) {
        m_name->clear();
        m_wait->setValue(0);
        for (QCheckBox* box : {m_heroLair, m_reveal, m_toolbox, m_ignoreSolid})
            box->setChecked(false);
        return;
    }
    for (const ActionPoint& other : m_document.level().story.actionPoints)
        if (other.id != point->id)
            m_next->addItem(QStringLiteral("%1 %2").arg(other.id).arg(QString::fromStdString(other.name)),
                            other.id);
    // A nextWaypoint of 12 with no point 12 adds "12 (missing)" with data 12 and selects it, so
    // apply writes 12 back unchanged.
    int nextRow = m_next->findData(point->nextWaypoint);
    if (nextRow < 0) { // a waypoint the level does not have: shown as it is, so no edit loses it
        m_next->addItem(QStringLiteral("%1 (missing)").arg(point->nextWaypoint), point->nextWaypoint);
        nextRow = m_next->count() - 1;
    }
    m_next->setCurrentIndex(nextRow);
    // A focused field that already shows the stored name is left alone, because setText would
    // reset its cursor and undo history. Any other case is overwritten, including a focused field
    // that holds unsaved typing.
    if (!m_name->hasFocus() || m_name->text() != QString::fromStdString(point->name))
        m_name->setText(QString::fromStdString(point->name));
    m_wait->setValue(point->waitDelay);
    m_heroLair->setChecked(point->heroLair);
    m_reveal->setChecked(point->revealThroughFog);
    m_toolbox->setChecked(point->toolbox);
    m_ignoreSolid->setChecked(point->ignoreSolid);
}

void ActionPointsPanel::apply(const QString& text) {
    if (m_filling)
        return;
    // Dereferences selected() without a check: every caller checks selected() before it calls
    // apply.
    ActionPoint point = *selected();
    point.name = m_name->text().toStdString();
    point.waitDelay = m_wait->value();
    // Each combo item carries a point id as its data; "None" gives 0.
    point.nextWaypoint = m_next->currentData().toInt();
    point.heroLair = m_heroLair->isChecked();
    point.revealThroughFog = m_reveal->isChecked();
    point.toolbox = m_toolbox->isChecked();
    point.ignoreSolid = m_ignoreSolid->isChecked();
    ChangeActionPoint(m_document, point, text);
}

// Unknown ids do nothing. Selecting the point first makes the view's signal refresh the list, so
// the point's row becomes current.
void ActionPointsPanel::CentreOn(int id) {
    const ActionPoint* point = m_document.level().story.actionPoint(id);
    if (!point)
        return;
    m_view.SelectActionPoint(id);
    // Cells first..last are inclusive, so the far edge is last+1. For x 4..6 the centre is
    // (4+6+1)/2 = 5.5, the middle of cell 5.
    m_view.CentreOn((point->first.x + point->last.x + 1) / 2.0, (point->first.y + point->last.y + 1) / 2.0);
}

} // namespace qm
