/*
 * Builds the script editor's dialogs. ScriptValuesForm turns a node's parameters into form rows, a
 * spin box for numeric kinds and a list for the rest, filled from the level, catalogue and content
 * names in ScriptChoices, and reads the rows back as arguments in parameter order.
 * ScriptNodeDialog wraps that form for an existing node and, for conditions, adds how often its
 * children run. ScriptPatternDialog starts the form from the parameters' defaults.
 * ScriptNamesDialog edits the flag and timer names. Results are read from the widgets only when
 * asked for; nothing passed in is changed.
 */
#include "ScriptDialogs.h"

#include "model/Owners.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qm {

namespace {

using K = ScriptValueKind;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// "3 'Gate'" or "3".
QString Numbered(int number, const std::string& name) {
    return name.empty() ? QString::number(number) : QStringLiteral("%1 '%2'").arg(number).arg(Text(name));
}

// Capitalises the key's first character and adds a colon: the key "flag" gives "Flag:".
QString Label(std::string_view key) {
    QString label = QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
    label[0] = label[0].toUpper();
    return label + QLatin1Char(':');
}

// Maps the four content kinds one to one. Every other kind falls to Creature, and FillList only
// reaches here with Creature itself besides those four.
ContentKind ContentOf(K kind) {
    switch (kind) {
    case K::Room:
        return ContentKind::Room;
    case K::Door:
        return ContentKind::Door;
    case K::Trap:
        return ContentKind::Trap;
    case K::KeeperSpell:
        return ContentKind::KeeperSpell;
    default:
        return ContentKind::Creature;
    }
}

// The items of a list field: its text and the number or name it stands for.
void FillList(QComboBox& list, const ScriptParameter& parameter, const ScriptChoices& choices) {
    const Level& level = choices.level;
    // Each item stores the value it stands for as item data. The form selects the current value by
    // that data, and arguments() reads it back.
    const auto number = [&](const QString& text, int value) { list.addItem(text, value); };
    switch (parameter.kind) {
    case K::Comparison:
        // Comparisons start at 1, so the enum's value 0 is never offered. Each item's data is the
        // enum's integer value.
        for (int c = 1; c <= static_cast<int>(ScriptComparison::NotEqual); ++c)
            number(QString::fromLatin1(ComparisonWords(static_cast<ScriptComparison>(c)).data()), c);
        break;
    case K::AnyPlayer:
        // AnyPlayer adds -1 for any player, then falls through to the same owner list that Player
        // uses.
        number(QStringLiteral("any player"), -1);
        [[fallthrough]];
    case K::Player:
        // Only owners whose player number is within the level's PlayerCount are offered. Owners
        // with player 0 show their game name instead of "Player n". Each item's data is
        // OwnerIndex, not the player number.
        for (const Owner& owner : Owners)
            if (owner.player <= level.settings.PlayerCount)
                number(owner.player != 0 ? QStringLiteral("Player %1").arg(owner.player)
                                         : QString::fromLatin1(owner.gameName.data(),
                                                               static_cast<qsizetype>(owner.gameName.size())),
                       OwnerIndex(owner));
        break;
    case K::ActionPoint:
        for (const ActionPoint& point : level.story.actionPoints)
            number(Numbered(point.id, point.name), point.id);
        break;
    case K::Party:
        for (const HeroParty& party : level.story.parties)
            number(Numbered(party.id, party.name), party.id);
        break;
    case K::Flag:
    case K::Timer: {
        const bool flags = parameter.kind == K::Flag;
        const auto& names = flags ? level.script.flagNames : level.script.timerNames;
        // Every flag or timer from 1 to the count is listed, named or not. For example, timer 2
        // named Wave shows as 2 'Wave' and an unnamed timer 3 as 3.
        for (int i = 1; i <= (flags ? ScriptFlags : ScriptTimers); ++i) {
            const auto found = names.find(i);
            number(Numbered(i, found == names.end() ? std::string() : found->second), i);
        }
        break;
    }
    case K::YesNo:
        // Available is 1 and unavailable is 0, with available listed first.
        number(QStringLiteral("available"), 1);
        number(QStringLiteral("unavailable"), 0);
        break;
    case K::FlagChange:
        // Unlike comparisons, flag changes are listed from 0.
        for (int c = 0; c <= static_cast<int>(ScriptFlagChange::Subtract); ++c)
            number(QString::fromLatin1(FlagChangeWords(static_cast<ScriptFlagChange>(c)).data()), c);
        break;
    case K::Creature:
        if (parameter.anyAllowed)
            list.addItem(QStringLiteral("any creature"), QString());
        [[fallthrough]];
    case K::Room:
    case K::Door:
    case K::Trap:
    case K::KeeperSpell:
        // These kinds list names from the content tables, and each item's data is the name itself.
        for (const std::string& name : choices.content.names(ContentOf(parameter.kind)))
            list.addItem(Text(name), Text(name));
        break;
    case K::Block:
        // Only paintable catalogue entries are offered, shown as "Ref (Key)" and stored by key.
        for (const CatalogueEntry& entry : choices.catalogue.entries())
            if (entry.Paintable)
                list.addItem(QStringLiteral("%1 (%2)").arg(Text(entry.Ref), Text(entry.Key)),
                             Text(entry.Key));
        break;
    // These kinds get a spin box instead, so no list is ever filled for them.
    case K::Number:
    case K::Seconds:
    case K::Column:
    case K::Row:
        break;
    }
}

// These are exactly the kinds FillList leaves empty.
bool IsSpin(K kind) {
    return kind == K::Number || kind == K::Seconds || kind == K::Column || kind == K::Row;
}

} // namespace

ScriptValuesForm::ScriptValuesForm(QFormLayout& layout, const ScriptChoices& choices,
                                   std::span<const ScriptParameter> parameters,
                                   const std::vector<ScriptArgument>& arguments) {
    for (size_t i = 0; i < parameters.size(); ++i) {
        const ScriptParameter& parameter = parameters[i];
        // When there are fewer arguments than parameters, the remaining fields start from a
        // default-constructed argument.
        const ScriptArgument argument = i < arguments.size() ? arguments[i] : ScriptArgument{};
        Field field{&parameter};
        QWidget* widget = nullptr;
        if (IsSpin(parameter.kind)) {
            field.number = new QSpinBox(layout.parentWidget());
            // Column and Row run from 0 to the map size instead of the parameter's own minimum and
            // maximum.
            if (parameter.kind == K::Column || parameter.kind == K::Row)
                field.number->setRange(0, choices.level.grid.MapSize());
            else
                field.number->setRange(parameter.minimum, parameter.maximum);
            if (parameter.kind == K::Seconds)
                field.number->setSuffix(QStringLiteral(" seconds"));
            field.number->setValue(argument.number);
            widget = field.number;
        } else {
            field.list = new QComboBox(layout.parentWidget());
            FillList(*field.list, parameter, choices);
            // Name kinds look up their item by the name string; the others look it up by number.
            const QVariant value =
                UsesName(parameter.kind) ? QVariant(Text(argument.name)) : QVariant(argument.number);
            int at = field.list->findData(value);
            // An empty name that matches no item is not kept as missing. at stays -1, and the max
            // below selects item 0.
            if (at < 0 && !(UsesName(parameter.kind) && argument.name.empty())) {
                // A value the level no longer has: kept, so opening and closing the dialog changes nothing.
                field.list->addItem(QStringLiteral("%1 (missing)").arg(value.toString()), value);
                at = field.list->count() - 1;
            }
            field.list->setCurrentIndex(std::max(at, 0));
            widget = field.list;
        }
        // The parameter key becomes the widget's object name, so a field can be found by its key
        // among the dialog's children.
        widget->setObjectName(
            QString::fromLatin1(parameter.key.data(), static_cast<qsizetype>(parameter.key.size())));
        layout.addRow(Label(parameter.key), widget);
        m_fields.push_back(field);
    }
}

std::vector<ScriptArgument> ScriptValuesForm::arguments() const {
    std::vector<ScriptArgument> arguments;
    // One argument per field, in the order the fields were added, which is the parameters' order.
    // A "(missing)" item gives back its original value unchanged.
    for (const Field& field : m_fields) {
        ScriptArgument argument;
        if (field.number)
            argument.number = field.number->value();
        else if (UsesName(field.parameter->kind))
            argument.name = field.list->currentData().toString().toStdString();
        else
            argument.number = field.list->currentData().toInt();
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

ScriptNodeDialog::ScriptNodeDialog(const ScriptNode& node, const ScriptChoices& choices, QWidget* parent)
    : QDialog(parent), m_node(node) {
    const ScriptNodeType* type = node.nodeType();
    // A node with no type is shown as an action with an empty heading and no fields.
    const bool condition = type && type->kind == ScriptNodeKind::Condition;
    setWindowTitle(condition ? QStringLiteral("Condition") : QStringLiteral("Action"));
    auto* column = new QVBoxLayout(this);
    // The kind of node, as the Add menus name it; the fields below say the rest.
    QString kind =
        type ? QString::fromLatin1(type->key.data(), static_cast<qsizetype>(type->key.size())) : QString();
    // The first character is capitalised for the heading, and the text is escaped below because
    // the label shows it as rich text.
    if (!kind.isEmpty())
        kind[0] = kind[0].toUpper();
    auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(kind.toHtmlEscaped()), this);
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto* form = new QFormLayout;
    column->addLayout(form);
    m_form = std::make_unique<ScriptValuesForm>(
        *form, choices, type ? type->parameters : std::span<const ScriptParameter>(), node.arguments);
    if (condition) {
        m_repeat = new QComboBox(this);
        m_repeat->setObjectName(QStringLiteral("repeat"));
        m_repeat->addItems(
            {QStringLiteral("Once"), QStringLiteral("A number of times"), QStringLiteral("Always")});
        m_times = new QSpinBox(this);
        m_times->setObjectName(QStringLiteral("times"));
        // The count stops below RepeatAlways, because the Always item stands for that value.
        m_times->setRange(1, RepeatAlways - 1);
        m_times->setSuffix(QStringLiteral(" times"));
        const int repeat = node.repeat;
        // Repeat 1 selects Once, RepeatAlways selects Always, and 5 selects the middle item with a
        // count of 5. Any other value, 0 included, also selects the middle item, with the count
        // shown as 2.
        m_repeat->setCurrentIndex(repeat == RepeatAlways ? 2 : repeat == 1 ? 0 : 1);
        m_times->setValue(repeat > 1 && repeat < RepeatAlways ? repeat : 2);
        // The count can be edited only while the middle item is chosen; the connection below keeps
        // it that way.
        m_times->setEnabled(m_repeat->currentIndex() == 1);
        connect(m_repeat, &QComboBox::currentIndexChanged, m_times,
                [this](int index) { m_times->setEnabled(index == 1); });
        auto* repeatRow = new QHBoxLayout;
        repeatRow->addWidget(m_repeat);
        repeatRow->addWidget(m_times);
        form->addRow(QStringLiteral("Runs its children:"), repeatRow);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

ScriptNode ScriptNodeDialog::node() const {
    // Starts from the node given to the constructor, so fields the dialog does not show are kept.
    // Only the arguments and, for conditions, repeat are replaced.
    ScriptNode node = m_node;
    node.arguments = m_form->arguments();
    // m_repeat is null for actions, so an action's repeat is never changed here.
    if (m_repeat)
        node.repeat = m_repeat->currentIndex() == 0   ? 1
                      : m_repeat->currentIndex() == 2 ? RepeatAlways
                                                      : m_times->value();
    return node;
}

ScriptPatternDialog::ScriptPatternDialog(const QString& title, const QString& text,
                                         std::span<const ScriptParameter> parameters,
                                         const ScriptChoices& choices, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel(text, this);
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto* form = new QFormLayout;
    column->addLayout(form);
    std::vector<ScriptArgument> defaults;
    // One argument per parameter, built from the parameter's default value with the rest left
    // empty, so the form opens on the defaults.
    for (const ScriptParameter& parameter : parameters)
        defaults.push_back({parameter.defaultValue, {}});
    m_form = std::make_unique<ScriptValuesForm>(*form, choices, parameters, defaults);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

namespace {

QTableWidget* NamesTable(int rows, const std::map<int, std::string>& names, const QString& what,
                         QWidget* parent) {
    auto* table = new QTableWidget(rows, 1, parent);
    table->setHorizontalHeaderLabels({QStringLiteral("Name")});
    table->horizontalHeader()->setStretchLastSection(true);
    // Row i-1 holds flag or timer i and is labelled in the vertical header, for example "Flag 1"
    // on row 0. Numbers without a name get an empty cell.
    for (int i = 1; i <= rows; ++i) {
        table->setVerticalHeaderItem(i - 1, new QTableWidgetItem(QStringLiteral("%1 %2").arg(what).arg(i)));
        const auto found = names.find(i);
        table->setItem(i - 1, 0,
                       new QTableWidgetItem(found == names.end() ? QString() : Text(found->second)));
    }
    return table;
}

std::map<int, std::string> NamesOf(const QTableWidget& table) {
    std::map<int, std::string> names;
    // Names are trimmed and blank rows are dropped, so clearing a cell removes that name. Rows map
    // back to numbers from 1.
    for (int row = 0; row < table.rowCount(); ++row)
        if (const QTableWidgetItem* item = table.item(row, 0); item && !item->text().trimmed().isEmpty())
            names[row + 1] = item->text().trimmed().toStdString();
    return names;
}

} // namespace

ScriptNamesDialog::ScriptNamesDialog(const Script& script, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Flags and Timers"));
    auto* column = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    // Both tables are parented to the tab widget and kept so the name accessors can read them.
    m_flags = NamesTable(ScriptFlags, script.flagNames, QStringLiteral("Flag"), tabs);
    m_flags->setObjectName(QStringLiteral("flags"));
    m_timers = NamesTable(ScriptTimers, script.timerNames, QStringLiteral("Timer"), tabs);
    m_timers->setObjectName(QStringLiteral("timers"));
    tabs->addTab(m_flags, QStringLiteral("Flags"));
    tabs->addTab(m_timers, QStringLiteral("Timers"));
    column->addWidget(new QLabel(QStringLiteral("Names given here show in the script's sentences."), this));
    column->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    resize(360, 420);
}

// The table is read when this is called, so the result holds the edits made so far, whether or not
// OK was pressed.
std::map<int, std::string> ScriptNamesDialog::flagNames() const {
    return NamesOf(*m_flags);
}
std::map<int, std::string> ScriptNamesDialog::timerNames() const {
    return NamesOf(*m_timers);
}

} // namespace qm
