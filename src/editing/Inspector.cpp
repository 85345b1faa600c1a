/*
 * Drives the "Block Statistics" frame and the map's hover status from the level document and the
 * block catalogue. Inspect fills the frame for one grid cell: the block name, the coordinates in
 * the title, and one list row per thing standing on the cell. m_rowThings maps each row to its
 * 1-based thing number. Refresh and CellsChanged run Inspect again for the same cell after an edit
 * and try to keep the row. Selection, double-click, Remove and Delete all go through selectedThing
 * and are reported through the std::function hooks, which may be unset.
 */
#include "Inspector.h"

#include "document/LevelDocument.h"
#include "model/Catalogue.h"
#include "model/CellCodes.h"
#include "model/Owners.h"
#include "view/StatusLine.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace qm {

namespace {

// Gives the owner's cell text and a space, or empty text for an empty code or a first letter that
// names no owner. In those cases the hover text is only the block name.
QString OwnerText(const std::string& code) {
    const Owner* owner = code.empty() ? nullptr : OwnerByLetter(code.front());
    if (!owner)
        return {};
    return QString::fromLatin1(owner->cellText) + QLatin1Char(' ');
}

} // namespace

Inspector::Inspector(LevelDocument& document, const Catalogue& catalogue, StatusLine& status, QWidget* parent)
    : QGroupBox(QStringLiteral("Block Statistics: 0,0"), parent),
      BType(new QLabel(QStringLiteral("Diggable Rock"), this)), List1(new QListWidget(this)),
      Command1(new QPushButton(QStringLiteral("Add Item"), this)),
      Command2(new QPushButton(QStringLiteral("Remove"), this)), m_document(document), m_catalogue(catalogue),
      m_status(status) {
    // All children are placed at fixed pixel positions inside the frame, whose size is fixed as
    // well.
    resize(FrameWidth, FrameHeight);
    BType->setGeometry(8, 18, 145, 16);
    BType->setAccessibleDescription(QStringLiteral("Block type")); // its name is the block shown
    List1->setGeometry(8, 36, 145, 84);
    List1->setAccessibleName(QStringLiteral("Items on this cell"));
    List1->setToolTip(QStringLiteral("Double-click an item to change it; Delete removes it"));
    // Long descriptions wrap onto more lines instead of hiding behind a sideways scroll bar.
    List1->setWordWrap(true);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setTextElideMode(Qt::ElideNone);
    List1->installEventFilter(this);
    BType->setBuddy(List1);
    Command1->setGeometry(8, 124, 88, 23);
    Command2->setGeometry(100, 124, 53, 23);
    Command2->setToolTip(QStringLiteral("Remove the selected item"));
    // Remove stays disabled until the list has a selected row; the selection handler below keeps
    // it in step with selectedThing.
    Command2->setEnabled(false);
    // The hooks are assigned by the owner after construction and may be empty, so each one is
    // tested before the call.
    QObject::connect(Command1, &QPushButton::clicked, [this] {
        if (addItemClicked)
            addItemClicked();
    });
    QObject::connect(Command2, &QPushButton::clicked, [this] { RemoveSelected(); });
    QObject::connect(List1, &QListWidget::itemSelectionChanged, [this] {
        Command2->setEnabled(selectedThing() > 0);
        if (thingSelected)
            thingSelected(selectedThing());
    });
    QObject::connect(List1, &QListWidget::itemDoubleClicked, [this] {
        if (const int number = selectedThing(); number > 0 && changeThingRequested)
            changeThingRequested(number);
    });
}

QString Inspector::HoverText(int i) const {
    const Level& level = m_document.level();
    const GridCell& c = level.grid.cell(i);
    QString text;
    // Unlike Inspect, no KeyMatch is passed here.
    if (const int index = m_catalogue.find(CatalogueKeyOf(c.Code)); index >= 0)
        text = OwnerText(c.Code) + QString::fromStdString(m_catalogue.entry(index).Ref);
    else
        text = QStringLiteral("Unknown block ") + QString::fromStdString(c.Code);
    QStringList items;
    for (const Thing& t : level.things.all())
        if (t.OnBlock == i)
            items << QString::fromStdString(t.Description.empty() ? DescribeThing(t) : t.Description);
    // 0 items adds nothing, 1 adds " with 1 item: " and the name, and 3 add " with 3 items: A; B;
    // C".
    if (items.size() == 1)
        text += QStringLiteral(" with 1 item: ");
    else if (items.size() > 1)
        text += QStringLiteral(" with %1 items: ").arg(items.size());
    return text + items.join(QStringLiteral("; "));
}

void Inspector::HoverStatus(int i) {
    const Grid& grid = m_document.level().grid;
    // Indices outside the grid are ignored and leave the status line as it was.
    if (i < 0 || i >= grid.GridCount())
        return;
    const QString text = HoverText(i);
    // Moves within one cell come often; the text is echoed only when it changes.
    if (m_status.firstPanelText() != text)
        m_status.Echo(text);
    const GridCell& c = grid.cell(i);
    m_status.setCoordinates(QStringLiteral("%1,%2").arg(c.X).arg(c.Y));
}

void Inspector::Inspect(int i) {
    const Level& level = m_document.level();
    if (i < 0 || i >= level.grid.GridCount())
        return;
    m_cell = i;
    const GridCell& c = level.grid.cell(i);
    // An exact look-up: a code the catalogue knows only in another letter case leaves the label as it was.
    if (const int index = m_catalogue.find(CatalogueKeyOf(c.Code), Catalogue::KeyMatch::Exact); index >= 0)
        BType->setText(QString::fromStdString(m_catalogue.entry(index).Ref));
    setTitle(QStringLiteral("Block Statistics: %1,%2").arg(c.X).arg(c.Y));
    List1->clear();
    m_rowThings.clear();
    const std::vector<Thing>& things = level.things.all();
    // Row order follows the level's thing order. Things at indices 2 and 5 on this cell give two
    // rows and m_rowThings {3, 6}, since thing numbers are 1-based.
    for (size_t n = 0; n < things.size(); ++n)
        if (things[n].OnBlock == i) {
            const QString description = QString::fromStdString(things[n].Description);
            List1->addItem(description);
            List1->item(List1->count() - 1)->setToolTip(description);
            m_rowThings.push_back(static_cast<int>(n) + 1);
        }
    // The list was just cleared, so no row is selected and Remove has nothing to act on.
    Command2->setEnabled(false);
    if (thingSelected)
        thingSelected(0); // emptying the list selects nothing and tells nobody
}

void Inspector::Refresh() {
    const int row = List1->currentRow();
    // If the grid has shrunk so that m_cell is out of range, cell 0 is shown instead.
    Inspect(m_cell < m_document.level().grid.GridCount() ? m_cell : 0);
    // The old row is restored but held to the new count: row 4 in a list that now has 3 rows
    // becomes row 2.
    if (row >= 0 && List1->count() > 0)
        List1->setCurrentRow(std::min(row, List1->count() - 1));
}

void Inspector::CellsChanged(const std::vector<int>& cells) {
    // Edits to any other cells leave the frame as it is.
    if (std::find(cells.begin(), cells.end(), m_cell) != cells.end())
        Refresh();
}

int Inspector::selectedThing() const {
    const int row = List1->currentRow();
    // A current row that is not selected counts as none, just as a row beyond m_rowThings does.
    if (row < 0 || row >= static_cast<int>(m_rowThings.size()) || !List1->item(row)->isSelected())
        return 0;
    return m_rowThings[static_cast<size_t>(row)];
}

bool Inspector::SelectThing(int number) {
    const ThingList& things = m_document.level().things;
    // Thing numbers run from 1 to ThingCount; 0 and larger numbers are rejected before any change.
    if (number < 1 || number > things.ThingCount())
        return false;
    Inspect(things.at(number).OnBlock);
    const auto row = std::find(m_rowThings.begin(), m_rowThings.end(), number);
    // Also false when the list has no row for it, for example for a thing whose cell is outside
    // the grid, which Inspect ignores.
    if (row == m_rowThings.end())
        return false;
    List1->setCurrentRow(static_cast<int>(row - m_rowThings.begin()));
    return true;
}

void Inspector::RemoveSelected() {
    if (const int number = selectedThing(); number > 0)
        m_document.RemoveThing(number);
}

bool Inspector::eventFilter(QObject* watched, QEvent* event) {
    // Delete in the list removes the selected thing and is consumed, so the list never sees it.
    // Every other event goes to the base class.
    if (watched == List1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RemoveSelected();
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace qm
