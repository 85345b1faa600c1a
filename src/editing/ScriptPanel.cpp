/*
 * Shows the level's script as a tree and turns the panel's buttons, menus, double-clicks and drags
 * into edits of the document. Each start (the level, each player, each action point and party, any
 * things asked for, and any chain whose start the level has lost) gets a bold top line, with its
 * chain's nodes nested beneath it by condition. An edit never touches the tree directly: it goes
 * through EditScriptChain, the document's changed signal rebuilds the whole tree, and the
 * selection is then found again by its (start, ref, node) triple kept in each item's data. Node
 * values come from ScriptNodeDialog, and patterns ask for theirs through ScriptPatternDialog.
 * Every modal dialog is run through the Platform.
 */
#include "ScriptPanel.h"

#include "ScriptDialogs.h"
#include "document/LevelDocument.h"
#include "document/ReplacePartCommand.h"
#include "document/ScriptEdits.h"
#include "document/ScriptParts.h"
#include "model/Catalogue.h"
#include "model/GameContent.h"
#include "model/Owners.h"
#include "platform/Platform.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace qm {

namespace {

// Each item carries its start, ref and node id in column 0 under these roles; node 0 marks a
// start's own line, since AddStart stores 0 there.
constexpr int StartRole = Qt::UserRole;
constexpr int RefRole = Qt::UserRole + 1;
constexpr int NodeRole = Qt::UserRole + 2;

// Reads back the triple stored by AddStart or AddNodes, so the result can be compared with a saved
// selection or passed to the chain edits.
ScriptSelection SelectionOf(const QTreeWidgetItem& item) {
    return {static_cast<ScriptStart>(item.data(0, StartRole).toInt()), item.data(0, RefRole).toInt(),
            item.data(0, NodeRole).toInt()};
}

// Passes the size explicitly, so the string_view need not be null-terminated.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Text for the "Runs" column of a condition: RepeatAlways gives "always", 1 gives "once", and any
// other count such as 3 gives "3 times".
QString RepeatText(int repeat) {
    if (repeat == RepeatAlways)
        return QStringLiteral("always");
    if (repeat == 1)
        return QStringLiteral("once");
    return QStringLiteral("%1 times").arg(repeat);
}

} // namespace

// The tree: a drop moves the dragged node in the level (one step) instead of moving the item; the tree
// is then built again from the level.
class ScriptTree : public QTreeWidget {
  public:
    using QTreeWidget::QTreeWidget;
    // Set by the panel to MoveTo; it reports whether the level changed. While it is unset, DropAt
    // refuses every drop.
    std::function<bool(const ScriptSelection&, const ScriptPlace&)> dropped;

  private:
    enum class Where { Above, On, Below };
    // Where a drop at `at` lands, by the view's own rule for its drop indicator: near the top or bottom edge
    // of a line it goes before or after it, elsewhere onto it (onto a condition only).
    Where WhereOn(QTreeWidgetItem& item, QPoint at) const {
        const QRect rect = visualItemRect(&item);
        // A fifth-and-a-bit of the line's height, kept between 2 and 12 pixels: a 22-pixel line
        // gives 4, an 88-pixel line gives 16 clamped to 12, and an 8-pixel line gives 1 raised to
        // 2.
        const int margin = std::clamp(static_cast<int>(rect.height() / 5.5), 2, 12);
        if (at.y() - rect.top() < margin)
            return Where::Above;
        if (rect.bottom() - at.y() < margin)
            return Where::Below;
        // Only start lines and conditions carry ItemIsDropEnabled, so only they can take a drop
        // onto their middle. An action's middle is split at its centre instead.
        if (item.flags() & Qt::ItemIsDropEnabled)
            return Where::On;
        return at.y() < rect.center().y() ? Where::Above : Where::Below;
    }

  public:
    // A drop of the current line at `at` (viewport coordinates).
    bool DropAt(QPoint at) {
        // The dragged item is taken to be the current item, because the tree is single-selection
        // and a drag starts from the pressed line.
        QTreeWidgetItem* dragged = currentItem();
        QTreeWidgetItem* target = itemAt(at);
        if (!dragged || !target || !dropped)
            return false;
        const ScriptSelection from = SelectionOf(*dragged);
        const ScriptSelection onto = SelectionOf(*target);
        // A start line (node 0) cannot be moved. Matching start and ref keeps the dragged node and
        // the target in the same chain.
        if (from.node == 0 || from.start != onto.start || from.ref != onto.ref)
            return false; // a node moves within its own chain
        ScriptPlace place;
        const Where where = WhereOn(*target, at);
        // Dropping anywhere on a start line, or onto a condition's middle, appends the node to
        // that line's children. For example, a drop onto condition 7 with two children gives
        // parent 7, index 2.
        if (onto.node == 0 || where == Where::On) {
            place.parent = onto.node; // the end of the chain, or a condition's last child
            place.index = target->childCount();
        } else {
            // Otherwise the node goes beside the target among its siblings. A top-level node's
            // parent item is the start line, whose node 0 means the chain's top level. For
            // example, Below the third child of condition 7 gives parent 7, index 3.
            QTreeWidgetItem* parent = target->parent();
            place.parent = parent ? SelectionOf(*parent).node : 0;
            place.index = parent ? parent->indexOfChild(target) : 0;
            if (where == Where::Below)
                ++place.index;
        }
        return dropped(from, place);
    }

  protected:
    // Ignoring the action while accepting the event stops QTreeWidget from moving or deleting
    // items itself. The rebuild that follows the document edit redraws the result instead.
    void dropEvent(QDropEvent* event) override {
        // The level moves the node; the tree is then built again from it, so the view moves no item itself.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        // The drop position is in viewport coordinates, which is what itemAt and visualItemRect
        // expect.
        DropAt(event->position().toPoint());
    }
};

// Builds two rows of buttons, the two-column tree and the hint, then wires the document's signals.
// The closing Rebuild fills the tree and sets the buttons' enabled state.
ScriptPanel::ScriptPanel(LevelDocument& document, const GameContent& content, const Catalogue& catalogue,
                         Platform& platform, QWidget* parent)
    : QWidget(parent), m_document(document), m_content(content), m_catalogue(catalogue),
      m_platform(platform) {
    setAccessibleName(QStringLiteral("Script"));
    setMinimumWidth(460); // room for a sentence beside the map
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);

    // Every button is parented to the panel, which therefore owns it.
    const auto button = [this](const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setToolTip(tip);
        return b;
    };
    addCondition =
        button(QStringLiteral("Add &Condition"), QStringLiteral("Add a condition at the selection"));
    addAction = button(QStringLiteral("Add &Action"), QStringLiteral("Add an action at the selection"));
    edit = button(QStringLiteral("&Edit..."), QStringLiteral("Change the selected node's values"));
    remove = button(QStringLiteral("&Remove"), QStringLiteral("Remove the selected node and its children"));
    up = button(QStringLiteral("Up"), QStringLiteral("Move the selected node before the one above it"));
    down = button(QStringLiteral("Down"), QStringLiteral("Move the selected node after the one below it"));
    patterns = button(QStringLiteral("&Patterns"), QStringLiteral("Insert a ready-made script to adjust"));
    names = button(QStringLiteral("&Names..."), QStringLiteral("Name the level's flags and timers"));

    // The two type menus are refilled each time they open, so their greyed entries follow the
    // current selection.
    auto* conditionMenu = new QMenu(addCondition);
    auto* actionMenu = new QMenu(addAction);
    addCondition->setMenu(conditionMenu);
    addAction->setMenu(actionMenu);
    connect(conditionMenu, &QMenu::aboutToShow, this,
            [this, conditionMenu] { FillTypeMenu(*conditionMenu, ScriptNodeKind::Condition); });
    connect(actionMenu, &QMenu::aboutToShow, this,
            [this, actionMenu] { FillTypeMenu(*actionMenu, ScriptNodeKind::Action); });
    // The pattern entries do not depend on the selection, so they are built once.
    auto* patternMenu = new QMenu(patterns);
    patternMenu->addAction(QStringLiteral("A hero invasion after some seconds..."), this,
                           [this] { InsertHeroInvasion(); });
    patternMenu->addAction(QStringLiteral("Win when a party is destroyed..."), this,
                           [this] { InsertWinWhenPartyDestroyed(); });
    patternMenu->addAction(QStringLiteral("Reveal an area when a keeper's creature enters it..."), this,
                           [this] { InsertRevealWhenEntered(); });
    patterns->setMenu(patternMenu);
    connect(edit, &QPushButton::clicked, this, [this] { EditSelected(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(up, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(names, &QPushButton::clicked, this, [this] { NameFlagsAndTimers(); });

    auto* rowOne = new QHBoxLayout;
    for (QPushButton* b : {addCondition, addAction, edit, remove})
        rowOne->addWidget(b);
    auto* rowTwo = new QHBoxLayout;
    for (QPushButton* b : {up, down, patterns, names})
        rowTwo->addWidget(b);
    column->addLayout(rowOne);
    column->addLayout(rowTwo);

    m_tree = new ScriptTree(this);
    m_tree->setAccessibleName(QStringLiteral("Script tree"));
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({QStringLiteral("Script"), QStringLiteral("Runs")});
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // InternalMove lets lines be dragged within the tree; ScriptTree::dropEvent handles every drop
    // itself.
    m_tree->setDragDropMode(QAbstractItemView::InternalMove);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->dropped = [this](const ScriptSelection& node, const ScriptPlace& place) {
        return MoveTo(node, place);
    };
    // A new selection can change which edits apply, so the buttons are synced on every change.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { SyncButtons(); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelected(); });
    column->addWidget(m_tree, 1);

    m_hint =
        new QLabel(QStringLiteral("A condition's indented children run in order each time it comes true, "
                                  "as often as \"Runs\" says. Drag a node onto a condition to put it there."),
                   this);
    m_hint->setWordWrap(true);
    column->addWidget(m_hint);

    connect(&m_document, &LevelDocument::changed, this, [this](const DocumentChange& change) {
        if (change.part != LevelPart::Cells)
            Rebuild(); // the script, or the names, players and things its sentences show
    });
    // Thing refs belong to the old level's things, so the thing starts shown so far are forgotten
    // before the rebuild.
    connect(&m_document, &LevelDocument::levelReplaced, this, [this] {
        m_thingStarts.clear();
        Rebuild();
    });
    Rebuild();
}

QTreeWidget& ScriptPanel::tree() {
    return *m_tree;
}

// Things are looked up by id and shown by name and position. A thing that has been removed keeps
// its number, so its chain can still be found.
QString ScriptPanel::StartText(ScriptStart start, int ref, const ScriptNames& names) const {
    if (start != ScriptStart::Thing)
        return Text(ScriptStartText(start, ref, names));
    const Thing* thing = m_document.level().things.Find(static_cast<ThingId>(ref));
    if (!thing)
        return QStringLiteral("Thing %1 (no longer in the level)").arg(ref);
    return QStringLiteral("%1 at %2, %3").arg(Text(thing->RefName)).arg(thing->X).arg(thing->Y);
}

// A start line takes drops but cannot be dragged. It appears even when it has no chain yet, so
// nodes can be added to it.
QTreeWidgetItem* ScriptPanel::AddStart(ScriptStart start, int ref, const ScriptNames& names) {
    auto* item = new QTreeWidgetItem(m_tree, {StartText(start, ref, names)});
    item->setData(0, StartRole, static_cast<int>(start));
    item->setData(0, RefRole, ref);
    item->setData(0, NodeRole, 0);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    if (const ScriptChain* chain = m_document.level().script.chain(start, ref))
        AddNodes(*item, start, ref, chain->nodes, names);
    return item;
}

// Recurses through children depth first, so the tree's nesting matches the chain's. A node whose
// type is unknown (nodeType null) is shown like an action: it gets no "Runs" text and takes no
// drops.
void ScriptPanel::AddNodes(QTreeWidgetItem& parent, ScriptStart start, int ref,
                           const std::vector<ScriptNode>& nodes, const ScriptNames& names) {
    for (const ScriptNode& node : nodes) {
        const ScriptNodeType* type = node.nodeType();
        const bool condition = type && type->kind == ScriptNodeKind::Condition;
        auto* item = new QTreeWidgetItem(
            &parent, {Text(ScriptSentence(node, names)), condition ? RepeatText(node.repeat) : QString()});
        item->setData(0, StartRole, static_cast<int>(start));
        item->setData(0, RefRole, ref);
        item->setData(0, NodeRole, node.id);
        item->setToolTip(0, condition ? QStringLiteral("Condition: its children run when it comes true")
                                      : QStringLiteral("Action"));
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
        if (condition)
            flags |= Qt::ItemIsDropEnabled;
        item->setFlags(flags);
        if (condition)
            item->setForeground(0, QColor(0x1f, 0x3f, 0x8f));
        AddNodes(*item, start, ref, node.children, names);
    }
}

// The selection is read before clear() destroys the items it points to.
void ScriptPanel::Rebuild() {
    const std::optional<ScriptSelection> selected = selection();
    const Level& level = m_document.level();
    const ScriptNames names = ScriptNamesOf(level);
    m_tree->clear();
    // `shown` drops duplicates, so a start is listed once and in the order of its first
    // appearance. A chain for player 5 when PlayerCount is 4 is only reached by the final loop, so
    // it is added at the end.
    std::set<std::pair<ScriptStart, int>> shown;
    const auto start = [&](ScriptStart s, int ref) {
        if (shown.insert({s, ref}).second)
            AddStart(s, ref, names);
    };
    start(ScriptStart::Level, 0);
    for (int player = 1; player <= level.settings.PlayerCount; ++player)
        start(ScriptStart::Player, player);
    for (const ActionPoint& point : level.story.actionPoints)
        start(ScriptStart::ActionPoint, point.id);
    for (const HeroParty& party : level.story.parties)
        start(ScriptStart::Party, party.id);
    for (int thing : m_thingStarts)
        start(ScriptStart::Thing, thing);
    // Chains whose start the level no longer has stay in view, so they can be mended or removed.
    for (const ScriptChain& chain : level.script.chains)
        start(chain.start, chain.ref);
    m_tree->expandAll();
    // When nothing was selected, or the old node is gone, Select has not synced the buttons, and
    // clear() has emptied the selection, so they are synced here.
    if (!selected || !Select(*selected))
        SyncButtons();
}

// Single selection mode means the first selected item is the only one.
std::optional<ScriptSelection> ScriptPanel::selection() const {
    const QList<QTreeWidgetItem*> items = m_tree->selectedItems();
    if (items.isEmpty())
        return std::nullopt;
    return SelectionOf(*items.front());
}

// Walks every item depth first and selects the first whose full triple matches. It returns false
// when that start or node is no longer in the tree.
bool ScriptPanel::Select(const ScriptSelection& wanted) {
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (SelectionOf(**it) == wanted) {
            m_tree->setCurrentItem(*it);
            (*it)->setSelected(true);
            m_tree->scrollToItem(*it);
            SyncButtons();
            return true;
        }
    return false;
}

// Adding only needs some line selected, including a start line. Edit, Remove, Up and Down need a
// real node.
void ScriptPanel::SyncButtons() {
    const std::optional<ScriptSelection> selected = selection();
    const bool node = selected && selected->node != 0;
    addCondition->setEnabled(selected.has_value());
    addAction->setEnabled(selected.has_value());
    for (QPushButton* b : {edit, remove, up, down})
        b->setEnabled(node);
}

// Lists every node type of the given kind in ScriptNodeTypes order, with its key's first letter
// capitalised.
void ScriptPanel::FillTypeMenu(QMenu& menu, ScriptNodeKind kind) {
    menu.clear();
    const std::optional<ScriptSelection> selected = selection();
    for (const ScriptNodeType& type : ScriptNodeTypes()) {
        if (type.kind != kind)
            continue;
        QString words = Text(type.key);
        words[0] = words[0].toUpper();
        QAction* a = menu.addAction(words + QStringLiteral("..."));
        // A type for another kind of chain is shown greyed, so the user learns where it belongs.
        a->setEnabled(selected && FitsScriptStart(type, selected->start));
        // The menu is cleared and refilled on every opening, so these actions and their
        // connections do not pile up.
        connect(a, &QAction::triggered, this, [this, &type] { AddNode(type); });
    }
}

// Inserts at the end of the chain's top level when a start line is selected or no chain exists. On
// a condition it appends as that condition's last child, and on an action it inserts right after
// it: an action at index 1 under condition 4 gives parent 4, index 2.
bool ScriptPanel::AddNode(const ScriptNodeType& type) {
    const std::optional<ScriptSelection> selected = selection();
    if (!selected || !FitsScriptStart(type, selected->start))
        return false;
    const ScriptChain* chain = m_document.level().script.chain(selected->start, selected->ref);
    ScriptPlace place{0, chain ? static_cast<int>(chain->nodes.size()) : 0};
    if (selected->node != 0 && chain) {
        const ScriptNode* at = FindScriptNode(chain->nodes, selected->node);
        if (at && at->nodeType() && at->nodeType()->kind == ScriptNodeKind::Condition) {
            place = {at->id, static_cast<int>(at->children.size())}; // its last child
        } else if (const std::optional<ScriptPlace> after = PlaceOfScriptNode(*chain, selected->node)) {
            place = {after->parent, after->index + 1};
        }
    }
    // The new id is one more than the largest id in the whole script, so it cannot collide with
    // any chain's nodes.
    const ScriptNode fresh = MakeScriptNode(type, m_document.level().script.largestNodeId() + 1);
    ScriptNodeDialog dialog(fresh, {m_document.level(), m_content, m_catalogue}, this);
    if (m_platform.runModal(dialog) != QDialog::Accepted)
        return false;
    // The place was worked out before the modal dialog ran, from the chain as it stood then.
    const ScriptNode node = dialog.node();
    const QString text = type.kind == ScriptNodeKind::Condition ? QStringLiteral("Add Condition")
                                                                : QStringLiteral("Add Action");
    if (!EditScriptChain(m_document, selected->start, selected->ref, text,
                         [&](ScriptChain& edited) { return InsertScriptNode(edited, place, node); }))
        return false;
    // The changed signal has already rebuilt the tree by this point, so the new node's line exists
    // to be selected.
    Select({selected->start, selected->ref, node.id});
    return true;
}

// Only a node with a known type can be edited, because the dialog's fields come from its type.
bool ScriptPanel::EditSelected() {
    const std::optional<ScriptSelection> selected = selection();
    if (!selected || selected->node == 0)
        return false;
    const ScriptChain* chain = m_document.level().script.chain(selected->start, selected->ref);
    const ScriptNode* node = chain ? FindScriptNode(chain->nodes, selected->node) : nullptr;
    if (!node || !node->nodeType())
        return false;
    ScriptNodeDialog dialog(*node, {m_document.level(), m_content, m_catalogue}, this);
    if (m_platform.runModal(dialog) != QDialog::Accepted)
        return false;
    const ScriptNode changed = dialog.node();
    return EditScriptChain(m_document, selected->start, selected->ref, QStringLiteral("Edit Script"),
                           [&](ScriptChain& edited) { return ReplaceScriptNode(edited, changed); });
}

// The node is removed by id together with its children, as the button's tip says.
bool ScriptPanel::RemoveSelected() {
    const std::optional<ScriptSelection> selected = selection();
    if (!selected || selected->node == 0)
        return false;
    return EditScriptChain(m_document, selected->start, selected->ref, QStringLiteral("Remove From Script"),
                           [&](ScriptChain& edited) { return RemoveScriptNode(edited, selected->node); });
}

// `steps` is -1 for Up and 1 for Down. The node is selected again after the rebuild, whether or
// not it moved.
bool ScriptPanel::MoveSelected(int steps) {
    const std::optional<ScriptSelection> selected = selection();
    if (!selected || selected->node == 0)
        return false;
    const bool moved =
        EditScriptChain(m_document, selected->start, selected->ref,
                        steps < 0 ? QStringLiteral("Move Up") : QStringLiteral("Move Down"),
                        [&](ScriptChain& edited) { return MoveScriptNode(edited, selected->node, steps); });
    Select(*selected);
    return moved;
}

// Applies a drop from ScriptTree as one undoable step, then selects the moved node again on its
// new line.
bool ScriptPanel::MoveTo(const ScriptSelection& node, const ScriptPlace& place) {
    const bool moved =
        EditScriptChain(m_document, node.start, node.ref, QStringLiteral("Move In Script"),
                        [&](ScriptChain& edited) { return ReparentScriptNode(edited, node.node, place); });
    Select(node);
    return moved;
}

bool ScriptPanel::DropAt(QPoint at) {
    return m_tree->DropAt(at);
}

// A thing's start is listed only after it is asked for here. It stays listed until the level is
// replaced, and its start line is selected.
void ScriptPanel::ShowThingScript(ThingId id) {
    const int ref = static_cast<int>(id);
    m_thingStarts.insert(ref);
    Rebuild();
    Select({ScriptStart::Thing, ref, 0});
}

// Pattern dialogs are run through this one method rather than calling the Platform directly.
int ScriptPanel::RunPatternDialog(QDialog& dialog) {
    return m_platform.runModal(dialog);
}

namespace {

// Fields for the pattern dialogs. Each key becomes its field's object name in the form.
constexpr ScriptParameter PatternSeconds{"seconds", ScriptValueKind::Seconds, 0, 24 * 60 * 60, 300};
constexpr ScriptParameter PatternActionPoint{"action point", ScriptValueKind::ActionPoint, 0, 0, 1};
constexpr ScriptParameter PatternParty{"party", ScriptValueKind::Party, 0, 0, 1};
constexpr ScriptParameter PatternPlayer{"player", ScriptValueKind::Player, 0, 0,
                                        static_cast<int>(PlayerId::Keeper1)};

} // namespace

bool ScriptPanel::InsertHeroInvasion() {
    const Story& story = m_document.level().story;
    // The message names the first missing piece; when both are missing, only the action point is
    // mentioned.
    if (story.actionPoints.empty() || story.parties.empty()) {
        m_platform.messageBox(QStringLiteral("A hero invasion needs an action point and a hero party: "
                                             "the level has no %1 yet.")
                                  .arg(story.actionPoints.empty() ? QStringLiteral("action point")
                                                                  : QStringLiteral("hero party")),
                              QStringLiteral("Script"), MsgIcon::Exclamation);
        return false;
    }
    const ScriptParameter parameters[] = {PatternSeconds, PatternActionPoint, PatternParty};
    ScriptPatternDialog dialog(
        QStringLiteral("Hero Invasion"),
        QStringLiteral("After this many seconds, this party comes at this action point."), parameters,
        {m_document.level(), m_content, m_catalogue}, this);
    if (RunPatternDialog(dialog) != QDialog::Accepted)
        return false;
    // The values come back in the order of `parameters`: seconds, action point, party. Each is
    // read as a number.
    const std::vector<ScriptArgument> values = dialog.arguments();
    return qm::InsertHeroInvasion(m_document, values[0].number, values[1].number, values[2].number);
}

bool ScriptPanel::InsertWinWhenPartyDestroyed() {
    if (m_document.level().story.parties.empty()) {
        m_platform.messageBox(QStringLiteral("The level has no hero party yet."), QStringLiteral("Script"),
                              MsgIcon::Exclamation);
        return false;
    }
    const ScriptParameter parameters[] = {PatternParty};
    ScriptPatternDialog dialog(QStringLiteral("Win When a Party Is Destroyed"),
                               QStringLiteral("When every member of this party is killed, the game is won."),
                               parameters, {m_document.level(), m_content, m_catalogue}, this);
    if (RunPatternDialog(dialog) != QDialog::Accepted)
        return false;
    // The dialog has a single field, the party, so its value is at index 0.
    return qm::InsertWinWhenPartyDestroyed(m_document, dialog.arguments()[0].number);
}

// Asks for an action point and a keeper, then inserts the reveal chain, in the same way as the
// other patterns.
bool ScriptPanel::InsertRevealWhenEntered() {
    if (m_document.level().story.actionPoints.empty()) {
        m_platform.messageBox(QStringLiteral("The level has no action point yet."), QStringLiteral("Script"),
                              MsgIcon::Exclamation);
        return false;
    }
    const ScriptParameter parameters[] = {PatternActionPoint, PatternPlayer};
    ScriptPatternDialog dialog(QStringLiteral("Reveal an Area"),
                               QStringLiteral("When a creature of this keeper enters this action point, "
                                              "the area is revealed."),
                               parameters, {m_document.level(), m_content, m_catalogue}, this);
    if (RunPatternDialog(dialog) != QDialog::Accepted)
        return false;
    const std::vector<ScriptArgument> values = dialog.arguments();
    // The values are in `parameters` order: the action point, then the player.
    return qm::InsertRevealWhenEntered(m_document, values[0].number, values[1].number);
}

// Both tables are replaced inside a single named transaction, and its result is returned.
// Cancelling the dialog leaves the document unchanged.
bool ScriptPanel::NameFlagsAndTimers() {
    ScriptNamesDialog dialog(m_document.level().script, this);
    if (m_platform.runModal(dialog) != QDialog::Accepted)
        return false;
    return m_document.Transaction(QStringLiteral("Name Flags and Timers"), [&] {
        m_document.Replace(ScriptNamesPart{ScriptNamesPart::Of::Flags}, dialog.flagNames(),
                           QStringLiteral("Name Flags and Timers"));
        m_document.Replace(ScriptNamesPart{ScriptNamesPart::Of::Timers}, dialog.timerNames(),
                           QStringLiteral("Name Flags and Timers"));
    });
}

} // namespace qm
