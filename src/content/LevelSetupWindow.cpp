/*
 * Builds the Level Setup window and keeps it in step with the level. It has one tab per keeper, an
 * alliance grid, and a tab of level values and texts. Controls change the level only through
 * LevelDocument: editKeeper, editLevelValues, setGold and setAllied copy the current part, change
 * the copy and Replace the part, with a history text naming the control. The document's changed
 * and levelReplaced signals lead to Refresh, which sets every control from the level while
 * m_refreshing is raised, so the controls' own signals record nothing. The copy and reset buttons
 * group several replacements into one Transaction.
 */
#include "LevelSetupWindow.h"

#include "document/LevelDocument.h"
#include "document/LevelParts.h"
#include "document/ReplacePartCommand.h"
#include "model/Level.h"
#include "model/Owners.h"
#include "model/PlayabilityCheck.h"
#include "model/SetupText.h"
#include "platform/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace qm {

namespace {

// The six owners in the order of the alliance grid's rows and columns. Refresh indexes its shown
// array by a PlayerId's numeric value, so that value must equal the player's position here.
constexpr std::array<PlayerId, 6> AllPlayers{PlayerId::Keeper1, PlayerId::Keeper2, PlayerId::Keeper3,
                                             PlayerId::Keeper4, PlayerId::Heroes,  PlayerId::Neutral};

QString Text(std::string_view text) {
    // Uses the view's size, so the text needs no terminating zero.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "master keeper" shown as "Master keeper".
QString Capitalised(std::string_view word) {
    QString text = Text(word);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString KeeperName(int player) {
    return QStringLiteral("Player %1").arg(player);
}

QString PlayerName(PlayerId player) {
    const Owner& owner = OwnerOf(player);
    // Keepers, whose owner number is above 0, are named by number, such as "Player 2". Any other
    // owner reads "Heroes" or, otherwise, "Neutral".
    if (owner.player > 0)
        return KeeperName(owner.player);
    return player == PlayerId::Heroes ? QStringLiteral("Heroes") : QStringLiteral("Neutral");
}

// The availability choices in the order the boxes list them.
constexpr std::array<Availability, 3> AvailabilityOrder{Availability::Available, Availability::Researchable,
                                                        Availability::NotAvailable};

QString AvailabilityText(Availability availability) {
    // Researchable is handled after the switch, so any value the switch does not return for reads
    // as Researchable.
    switch (availability) {
    case Availability::Available:
        return QStringLiteral("Available from the start");
    case Availability::NotAvailable:
        return QStringLiteral("Not available");
    case Availability::Researchable:
        break;
    }
    return QStringLiteral("Researchable");
}

// The value's position in AvailabilityOrder, which is also its index in an availability combo box.
// A value not in the order gives 3, one past the last entry.
int AvailabilityIndex(Availability availability) {
    return static_cast<int>(std::find(AvailabilityOrder.begin(), AvailabilityOrder.end(), availability) -
                            AvailabilityOrder.begin());
}

// Ties each availability page to its tab title and to the content kind listed on it.
struct PageInfo {
    LevelSetupWindow::KeeperPage page;
    const char* title;
    ContentKind kind; // the availability pages' kind
};
// Gives the order of the availability tabs, which come after Keeper and Creature Pool.
constexpr PageInfo AvailabilityPages[] = {
    {LevelSetupWindow::KeeperPage::Rooms, "Rooms", ContentKind::Room},
    {LevelSetupWindow::KeeperPage::Creatures, "Creatures", ContentKind::Creature},
    {LevelSetupWindow::KeeperPage::Spells, "Keeper Spells", ContentKind::KeeperSpell},
    {LevelSetupWindow::KeeperPage::Doors, "Doors", ContentKind::Door},
    {LevelSetupWindow::KeeperPage::Traps, "Traps", ContentKind::Trap},
};

// Used both for sub-tab titles and for the history texts of copies. A page not found gives an
// empty title.
const char* PageTitle(LevelSetupWindow::KeeperPage page) {
    switch (page) {
    case LevelSetupWindow::KeeperPage::Keeper:
        return "Keeper";
    case LevelSetupWindow::KeeperPage::Pool:
        return "Creature Pool";
    default:
        break;
    }
    for (const PageInfo& info : AvailabilityPages)
        if (info.page == page)
            return info.title;
    return "";
}

// The content a keeper may have of `kind`: for creatures, the keepers' own.
std::vector<const ContentEntry*> KeeperContent(const GameContent& content, ContentKind kind) {
    // Entries keep the content's order and point into its entries. Creatures are limited to the
    // keeper side, so hero creatures get no pool or availability box.
    std::vector<const ContentEntry*> entries;
    for (const ContentEntry& entry : content.entries())
        if (entry.kind == kind && (kind != ContentKind::Creature || entry.side == CreatureSide::Keeper))
            entries.push_back(&entry);
    return entries;
}

QScrollArea* Scrolling(QWidget* body) {
    // The body is resized with the area, so it scrolls only when its contents are larger than the
    // view.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    return scroll;
}

QLabel* DefaultLabel(const QString& text) {
    auto* label = new QLabel(QStringLiteral("Default: %1").arg(text));
    // Greyed out because it is a hint rather than a control.
    label->setEnabled(false); // greyed: a hint, not a control
    return label;
}

QString FieldDefaultText(const ComputerField& field) {
    // For a choice field, the default is an index into its choices; for example, a defaultValue of
    // 1 shows the second word.
    switch (field.kind) {
    case ComputerField::Kind::YesNo:
        return field.defaultValue ? QStringLiteral("yes") : QStringLiteral("no");
    case ComputerField::Kind::Choice:
        return Text(field.choices[static_cast<size_t>(field.defaultValue)]);
    case ComputerField::Kind::Number:
        break;
    }
    return QString::number(field.defaultValue);
}

// A level value's box: its minimum, one below the value's own, stands for "not set", shown as the game's
// default.
void SetLevelValueBox(QSpinBox* box, const LevelSetupValues& values, const LevelValueInfo& info) {
    // Values are looked up by name. A name absent from the map gets the box's minimum, which the
    // box shows as its special "Default (...)" text.
    const auto found = values.values.find(std::string(info.name));
    box->setValue(found == values.values.end() ? box->minimum() : found->second);
}

// Stepping up from "Default" goes to the game's default, where a map maker most likely starts from, rather
// than to the smallest value.
class LevelValueBox : public QSpinBox {
  public:
    explicit LevelValueBox(const LevelValueInfo& info) : m_gameDefault(info.gameDefault) {
        // The range starts one below the game's minimum. That extra lowest value means "not set",
        // and choosing it makes the level tab remove the name from the map.
        setRange(info.minimum - 1, info.maximum);
        // "level 4" reads the other way round from "600 seconds".
        const bool before = info.unit == "level";
        const QString unit = Text(info.unit);
        if (before)
            setPrefix(unit + QLatin1Char(' '));
        else if (!unit.isEmpty())
            setSuffix(QLatin1Char(' ') + unit);
        // The special text puts the unit in the same place as the box does; for example, no unit
        // and a default of 3 show "Default (3)".
        const QString shown = before           ? unit + QLatin1Char(' ') + QString::number(info.gameDefault)
                              : unit.isEmpty() ? QString::number(info.gameDefault)
                                               : QString::number(info.gameDefault) + QLatin1Char(' ') + unit;
        setSpecialValueText(QStringLiteral("Default (%1)").arg(shown));
    }
    // Only an upward step from the unset minimum jumps to the game's default. From any other
    // value, or when stepping down, the normal step applies, so one step down from the game's
    // minimum goes back to Default.
    void stepBy(int steps) override {
        if (value() == minimum() && steps > 0)
            setValue(m_gameDefault);
        else
            QSpinBox::stepBy(steps);
    }

  private:
    int m_gameDefault;
};

// Refresh calls this for every text box, so most calls find the text already equal and leave the
// box untouched.
void SetTextIfDifferent(QLineEdit* box, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    if (box->text() != wanted)
        box->setText(wanted); // an unchanged box keeps its cursor
}

} // namespace

// Tabs 0..SetupKeepers-1 are the keeper tabs in player order, and Refresh hides them by player -
// 1. The alliance and level tabs follow, and resetCurrentTab tells them apart by their stored
// widgets.
LevelSetupWindow::LevelSetupWindow(LevelDocument& document, const GameContent& content, QWidget* parent)
    : QDialog(parent), m_document(document), m_content(content) {
    setWindowTitle(QStringLiteral("Level Setup"));
    setObjectName(QStringLiteral("LevelSetup"));
    setModal(false);

    m_tabs = new QTabWidget(this);
    for (int player = 1; player <= SetupKeepers; ++player)
        m_tabs->addTab(buildKeeperTab(player), KeeperName(player));
    m_alliancesTab = buildAlliancesTab();
    m_tabs->addTab(m_alliancesTab, QStringLiteral("Alliances"));
    m_levelTab = buildLevelTab();
    m_tabs->addTab(m_levelTab, QStringLiteral("Level"));

    m_reset = new QPushButton(QStringLiteral("Reset to Defaults"), this);
    m_reset->setToolTip(QStringLiteral("Puts the settings of the tab shown back to those of a new level"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(m_reset, &QPushButton::clicked, this, [this] { resetCurrentTab(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_reset);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);

    // Only the setup and settings parts lead to a refresh (see followChange), while replacing the
    // whole level always does. The first Refresh fills every control before the window is shown.
    connect(&m_document, &LevelDocument::changed, this, [this](const DocumentChange& c) { followChange(c); });
    connect(&m_document, &LevelDocument::levelReplaced, this, [this] { Refresh(); });
    Refresh();
    resize(760, 620); // fits a 1366 x 768 screen with room to spare; every long list scrolls
}

LevelSetupWindow::~LevelSetupWindow() = default;

// ---- building ----

QWidget* LevelSetupWindow::buildKeeperTab(int player) {
    // Player is 1-based, so player 1's controls are in m_keepers[0]. The builders below fill this
    // record through the reference.
    KeeperWidgets& widgets = m_keepers[static_cast<size_t>(player - 1)];
    widgets.tab = new QWidget;
    widgets.pages = new QTabWidget(widgets.tab);
    widgets.pages->addTab(
        pageWithCopyButton(player, widgets, KeeperPage::Keeper, buildKeeperPage(player, widgets)),
        QString::fromLatin1(PageTitle(KeeperPage::Keeper)));
    widgets.pages->addTab(
        pageWithCopyButton(player, widgets, KeeperPage::Pool, buildPoolPage(player, widgets)),
        QString::fromLatin1(PageTitle(KeeperPage::Pool)));
    for (const PageInfo& info : AvailabilityPages)
        widgets.pages->addTab(
            pageWithCopyButton(player, widgets, info.page, buildAvailabilityPage(player, widgets, info.kind)),
            QString::fromLatin1(info.title));
    auto* layout = new QVBoxLayout(widgets.tab);
    layout->addWidget(widgets.pages);
    return widgets.tab;
}

// The copy button is stored under the page's enum value, which lets copyButton(player, page) find
// it. Player and page are captured by value for the click.
QWidget* LevelSetupWindow::pageWithCopyButton(int player, KeeperWidgets& widgets, KeeperPage page,
                                              QWidget* body) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->addWidget(body, 1);
    auto* copy = new QPushButton(QStringLiteral("Copy to All Keepers"), holder);
    copy->setToolTip(QStringLiteral("Gives every other keeper of the level the settings of this page"));
    connect(copy, &QPushButton::clicked, this, [this, player, page] { CopyToAllKeepers(player, page); });
    widgets.copy[static_cast<size_t>(page)] = copy;
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(copy);
    column->addLayout(row);
    return holder;
}

QWidget* LevelSetupWindow::buildKeeperPage(int player, KeeperWidgets& widgets) {
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    widgets.gold = new QLineEdit;
    widgets.gold->setMinimumWidth(160);
    // Digits only; a gold that came from a file as other text is still shown as written.
    widgets.gold->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+")), widgets.gold));
    widgets.gold->setToolTip(QStringLiteral("The same value as the gold box of Level Options"));
    // Gold is written when editing finishes, on Enter or on leaving the box, not on every key.
    connect(widgets.gold, &QLineEdit::editingFinished, this, [this, player] { setGold(player); });
    widgets.gold->setAccessibleName(QStringLiteral("Starting gold"));
    form->addRow(QStringLiteral("Starting gold:"), widgets.gold);

    widgets.mana = new QSpinBox;
    widgets.mana->setRange(0, 10000000);
    widgets.mana->setMinimumWidth(160);
    // Without keyboard tracking, valueChanged fires once when typing ends. Typing 1500 therefore
    // makes one step instead of four.
    widgets.mana->setKeyboardTracking(false);
    connect(widgets.mana, &QSpinBox::valueChanged, this, [this, player](int value) {
        editKeeper(player, QStringLiteral("Starting Mana"),
                   [value](KeeperSetup& k) { k.startingMana = value; });
    });
    widgets.mana->setAccessibleName(QStringLiteral("Starting mana"));
    form->addRow(QStringLiteral("Starting mana:"), widgets.mana);

    widgets.computer = new QCheckBox(QStringLiteral("Computer player"));
    connect(widgets.computer, &QCheckBox::toggled, this, [this, player](bool on) {
        editKeeper(player, QStringLiteral("Computer Player"), [on](KeeperSetup& k) { k.computer = on; });
    });
    form->addRow(QString(), widgets.computer);

    // The computer player's settings: the main three first, the others below them in their own scrolling
    // list; every one with its default beside it.
    widgets.computerGroup = new QGroupBox(QStringLiteral("Computer player settings"));
    auto* main = new QGridLayout;
    auto* others = new QGridLayout;
    // Field i's control goes into widgets.fields[i] and its value into ai.values[i]. refreshKeeper
    // and computerField rely on that shared index.
    const std::span<const ComputerField> fields = ComputerFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const ComputerField& field = fields[i];
        QWidget* control = nullptr;
        const QString name = Text(field.name);
        const QString what = name;
        switch (field.kind) {
        case ComputerField::Kind::Number: {
            auto* box = new QSpinBox;
            box->setRange(field.minimum, field.maximum);
            box->setKeyboardTracking(false);
            connect(box, &QSpinBox::valueChanged, this, [this, player, i, what](int value) {
                editKeeper(player, what, [i, value](KeeperSetup& k) { k.ai.values[i] = value; });
            });
            control = box;
            break;
        }
        case ComputerField::Kind::YesNo: {
            auto* box = new QCheckBox;
            connect(box, &QCheckBox::toggled, this, [this, player, i, what](bool on) {
                editKeeper(player, what, [i, on](KeeperSetup& k) { k.ai.values[i] = on ? 1 : 0; });
            });
            control = box;
            break;
        }
        case ComputerField::Kind::Choice: {
            auto* box = new QComboBox;
            for (std::string_view word : field.choices)
                box->addItem(Capitalised(word));
            // The chosen index itself is stored as the value, so the order of the field's choices
            // is the stored numbering.
            connect(box, &QComboBox::currentIndexChanged, this, [this, player, i, what](int index) {
                editKeeper(player, what, [i, index](KeeperSetup& k) { k.ai.values[i] = index; });
            });
            control = box;
            break;
        }
        }
        control->setAccessibleName(name);
        auto* label = new QLabel(name + QLatin1Char(':'));
        label->setBuddy(control);
        // The first three fields go into the top grid and the rest into the scrolling one below
        // the line.
        QGridLayout* grid = i < 3 ? main : others;
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        grid->addWidget(DefaultLabel(Capitalised(FieldDefaultText(field).toStdString())), row, 2);
        widgets.fields.push_back(control);
    }
    // An empty stretching column 3 keeps label, control and default at their natural widths.
    main->setColumnStretch(3, 1);
    others->setColumnStretch(3, 1);
    auto* othersBody = new QWidget;
    othersBody->setLayout(others);
    auto* group = new QVBoxLayout(widgets.computerGroup);
    group->addLayout(main);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    group->addWidget(line);
    group->addWidget(Scrolling(othersBody), 1);

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(form);
    column->addWidget(widgets.computerGroup, 1);
    column->addStretch(0);
    return page;
}

QWidget* LevelSetupWindow::buildPoolPage(int player, KeeperWidgets& widgets) {
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    const std::vector<const ContentEntry*> creatures = KeeperContent(m_content, ContentKind::Creature);
    // Two columns, with the first taking the extra entry when the count is odd. For example, 7
    // creatures give 4 rows, so index 4 lands at row 0, grid column 3.
    const int perColumn = static_cast<int>((creatures.size() + 1) / 2);
    for (size_t i = 0; i < creatures.size(); ++i) {
        const std::string name = creatures[i]->name;
        auto* box = new QSpinBox;
        // Value 0 shows as "None" through the special value text.
        box->setRange(0, 255);
        box->setSpecialValueText(QStringLiteral("None"));
        box->setKeyboardTracking(false);
        box->setAccessibleName(QString::fromStdString(name));
        // The name is captured by value for the connection. The inner lambda captures by reference
        // only for the immediate call to editKeeper.
        connect(box, &QSpinBox::valueChanged, this, [this, player, name](int count) {
            editKeeper(player, QStringLiteral("Pool %1").arg(QString::fromStdString(name)),
                       [&](KeeperSetup& k) { k.setPoolCount(name, count); });
        });
        auto* label = new QLabel(QString::fromStdString(name) + QLatin1Char(':'));
        label->setBuddy(box);
        const int row = static_cast<int>(i) % perColumn, column = static_cast<int>(i) / perColumn * 3;
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
        widgets.pool[name] = box;
    }
    // Column 2 is a gap between the two label-box pairs. Column 5 and row perColumn take the spare
    // space, so the grid stays at the top left.
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(perColumn, 1);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        new QLabel(QStringLiteral("How many of each creature the portals may bring (None: not one).")));
    column->addWidget(Scrolling(body), 1);
    return page;
}

QWidget* LevelSetupWindow::buildAvailabilityPage(int player, KeeperWidgets& widgets, ContentKind kind) {
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    const std::vector<const ContentEntry*> entries = KeeperContent(m_content, kind);
    // Uses the same two-column layout as the pool page.
    const int perColumn = static_cast<int>((entries.size() + 1) / 2);
    for (size_t i = 0; i < entries.size(); ++i) {
        const ContentRef item{kind, entries[i]->name};
        auto* box = new QComboBox;
        for (Availability availability : AvailabilityOrder)
            box->addItem(AvailabilityText(availability));
        box->setAccessibleName(QString::fromStdString(item.name));
        // An index of -1, the box with nothing chosen, makes no step. Any other index maps back to
        // a value through AvailabilityOrder.
        connect(box, &QComboBox::currentIndexChanged, this, [this, player, item](int index) {
            if (index < 0)
                return;
            editKeeper(player, QString::fromStdString(item.name), [&](KeeperSetup& k) {
                k.setAvailability(item, AvailabilityOrder[static_cast<size_t>(index)]);
            });
        });
        auto* label = new QLabel(QString::fromStdString(item.name) + QLatin1Char(':'));
        label->setBuddy(box);
        const int row = static_cast<int>(i) % perColumn, column = static_cast<int>(i) / perColumn * 3;
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
        widgets.availability[item] = box;
    }
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(perColumn, 1);
    return Scrolling(body);
}

// Row 0 and column 0 hold the labels, so player i sits at row and column i + 1. The diagonal, a
// player with itself, has no box.
QWidget* LevelSetupWindow::buildAlliancesTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout;
    for (size_t i = 0; i < AllPlayers.size(); ++i) {
        auto* rowLabel = new QLabel(PlayerName(AllPlayers[i]));
        auto* columnLabel = new QLabel(PlayerName(AllPlayers[i]));
        columnLabel->setAlignment(Qt::AlignCenter);
        grid->addWidget(rowLabel, static_cast<int>(i) + 1, 0);
        grid->addWidget(columnLabel, 0, static_cast<int>(i) + 1);
        m_allianceLabels[i] = {rowLabel, columnLabel};
    }
    for (size_t r = 0; r < AllPlayers.size(); ++r)
        for (size_t c = 0; c < AllPlayers.size(); ++c) {
            if (r == c)
                continue;
            const PlayerId a = AllPlayers[r], b = AllPlayers[c];
            auto* box = new QCheckBox;
            box->setAccessibleName(QStringLiteral("%1 allied with %2").arg(PlayerName(a), PlayerName(b)));
            // Each ordered pair has its own box, so both (a, b) and (b, a) exist. Each goes
            // through setAllied, which stores the pair that AllianceOf returns for them.
            connect(box, &QCheckBox::toggled, this, [this, a, b](bool on) { setAllied(a, b, on); });
            grid->addWidget(box, static_cast<int>(r) + 1, static_cast<int>(c) + 1, Qt::AlignCenter);
            m_alliances[{a, b}] = box;
        }
    grid->setColumnStretch(static_cast<int>(AllPlayers.size()) + 1, 1);
    grid->setHorizontalSpacing(18);
    auto* column = new QVBoxLayout(tab);
    column->addWidget(new QLabel(QStringLiteral("Allies do not attack each other. A tick in a row makes "
                                                "that player and the column's player allies, both ways.")));
    column->addLayout(grid);
    column->addStretch(1);
    return tab;
}

QWidget* LevelSetupWindow::buildLevelTab() {
    auto* body = new QWidget;
    auto* form = new QFormLayout(body);
    for (const LevelValueInfo& info : LevelValueInfos()) {
        auto* box = new LevelValueBox(info);
        box->setKeyboardTracking(false);
        box->setAccessibleName(Text(info.name));
        box->setToolTip(QStringLiteral("Down to \"Default\" for the game's own value"));
        const std::string name(info.name);
        // Unset is the box's minimum, one below the game's minimum. Choosing it erases the name
        // from the map; every other value is stored under the name.
        const int unset = box->minimum();
        connect(box, &QSpinBox::valueChanged, this, [this, name, unset](int value) {
            editLevelValues(QString::fromStdString(name), [&](LevelSetupValues& v) {
                if (value == unset)
                    v.values.erase(name);
                else
                    v.values[name] = value;
            });
        });
        form->addRow(Text(info.name) + QLatin1Char(':'), box);
        m_levelValues.emplace(name, box);
    }

    m_description = new QLineEdit;
    m_author = new QLineEdit;
    m_information = new QPlainTextEdit;
    m_information->setTabChangesFocus(true);
    m_information->setMinimumHeight(90);
    m_information->installEventFilter(this); // its text is one step when it loses the focus
    connect(m_description, &QLineEdit::editingFinished, this, [this] {
        const std::string text = m_description->text().toStdString();
        editLevelValues(QStringLiteral("Description"), [&](LevelSetupValues& v) { v.description = text; });
    });
    connect(m_author, &QLineEdit::editingFinished, this, [this] {
        const std::string text = m_author->text().toStdString();
        editLevelValues(QStringLiteral("Author"), [&](LevelSetupValues& v) { v.author = text; });
    });
    m_description->setAccessibleName(QStringLiteral("Description"));
    m_author->setAccessibleName(QStringLiteral("Author"));
    m_information->setAccessibleName(QStringLiteral("Information"));
    form->addRow(QStringLiteral("Description:"), m_description);
    form->addRow(QStringLiteral("Author:"), m_author);
    form->addRow(QStringLiteral("Information:"), m_information);

    m_skirmish = new QCheckBox(QStringLiteral("Skirmish"));
    m_multiplayer = new QCheckBox(QStringLiteral("Multiplayer"));
    connect(m_skirmish, &QCheckBox::toggled, this, [this](bool on) {
        editLevelValues(QStringLiteral("Skirmish"), [on](LevelSetupValues& v) { v.skirmish = on; });
    });
    connect(m_multiplayer, &QCheckBox::toggled, this, [this](bool on) {
        editLevelValues(QStringLiteral("Multiplayer"), [on](LevelSetupValues& v) { v.multiplayer = on; });
    });
    auto* listed = new QHBoxLayout;
    listed->addWidget(m_skirmish);
    listed->addWidget(m_multiplayer);
    listed->addStretch(1);
    form->addRow(QStringLiteral("Listed for:"), listed);
    return Scrolling(body);
}

// ---- following the level ----

void LevelSetupWindow::followChange(const DocumentChange& change) {
    // Other parts of the level do not touch this window's controls, so they leave it as it is.
    if (change.part == LevelPart::Setup || change.part == LevelPart::Settings)
        Refresh();
}

void LevelSetupWindow::Refresh() {
    // m_refreshing stays raised for the whole fill. Setting a control emits its change signal, and
    // the edit methods return at once while the flag is set, so a refresh records no steps.
    m_refreshing = true;
    const Level& level = m_document.level();
    // PlayerCount is clamped to 1..SetupKeepers; for example, a count of 0 still shows Player 1's
    // tab.
    const int players = std::clamp(level.settings.PlayerCount, 1, SetupKeepers);
    for (int player = 1; player <= SetupKeepers; ++player) {
        m_tabs->setTabVisible(player - 1, player <= players);
        refreshKeeper(player);
    }

    // A keeper beyond the level's players stays in the table while the map maker has it allied (the problems
    // list reports that), so the alliance can be taken back here.
    const std::vector<Alliance> beyond = AlliancesBeyondPlayers(level);
    std::array<bool, AllPlayers.size()> shown{};
    for (size_t i = 0; i < AllPlayers.size(); ++i) {
        const PlayerId player = AllPlayers[i];
        const int keeper = OwnerOf(player).player;
        // A player is shown when its owner number is 0 or within the player count, or when it
        // takes part in an alliance beyond the players.
        shown[i] = keeper == 0 || keeper <= players ||
                   std::any_of(beyond.begin(), beyond.end(),
                               [&](const Alliance& a) { return a.first == player || a.second == player; });
        for (QLabel* label : m_allianceLabels[i])
            label->setVisible(shown[i]);
    }
    for (const auto& [pair, box] : m_alliances) {
        box->setChecked(level.setup.allied(pair.first, pair.second));
        // A box shows only when both its row and column players are shown. The PlayerId value
        // serves as the index into shown.
        box->setVisible(shown[static_cast<size_t>(pair.first)] && shown[static_cast<size_t>(pair.second)]);
    }

    const LevelSetupValues& values = level.setup.level;
    for (const LevelValueInfo& info : LevelValueInfos())
        SetLevelValueBox(m_levelValues.find(info.name)->second, values, info);
    SetTextIfDifferent(m_description, values.description);
    SetTextIfDifferent(m_author, values.author);
    // Compared first so that an unchanged text keeps its cursor and scroll position.
    if (m_information->toPlainText().toStdString() != values.information)
        m_information->setPlainText(QString::fromStdString(values.information));
    m_skirmish->setChecked(values.skirmish);
    m_multiplayer->setChecked(values.multiplayer);
    m_refreshing = false;
}

void LevelSetupWindow::refreshKeeper(int player) {
    // Each control is cast back by the kind of field i, which is the kind buildKeeperPage used
    // when it made the control. The computer group is hidden while the keeper is not a computer
    // player.
    const KeeperWidgets& widgets = keeper(player);
    const Level& level = m_document.level();
    const KeeperSetup& setup = level.setup.keeper(player);
    SetTextIfDifferent(widgets.gold, level.settings.StartingGold[static_cast<size_t>(player - 1)].Text());
    widgets.mana->setValue(setup.startingMana);
    widgets.computer->setChecked(setup.computer);
    widgets.computerGroup->setVisible(setup.computer);
    const std::span<const ComputerField> fields = ComputerFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::int32_t value = setup.ai.values[i];
        QWidget* control = widgets.fields[i];
        switch (fields[i].kind) {
        case ComputerField::Kind::Number:
            static_cast<QSpinBox*>(control)->setValue(value);
            break;
        case ComputerField::Kind::YesNo:
            static_cast<QCheckBox*>(control)->setChecked(value != 0);
            break;
        case ComputerField::Kind::Choice:
            static_cast<QComboBox*>(control)->setCurrentIndex(value);
            break;
        }
    }
    // Every listed pool and availability box is set, so an entry the setup does not mention shows
    // whatever poolCount or availabilityOf returns for it.
    for (const auto& [name, box] : widgets.pool)
        box->setValue(setup.poolCount(name));
    for (const auto& [item, box] : widgets.availability)
        box->setCurrentIndex(AvailabilityIndex(setup.availabilityOf(item)));
}

// ---- steps ----

void LevelSetupWindow::editKeeper(int player, const QString& what,
                                  const std::function<void(KeeperSetup&)>& edit) {
    // The edit works on a copy of the keeper's setup, and the whole copy replaces the part. The
    // history text reads, for example, "Player 2: Starting Mana".
    if (m_refreshing)
        return;
    KeeperSetup setup = m_document.level().setup.keeper(player);
    edit(setup);
    m_document.Replace(KeeperSetupPart{player}, std::move(setup),
                       QStringLiteral("%1: %2").arg(KeeperName(player), what));
}

void LevelSetupWindow::editLevelValues(const QString& what,
                                       const std::function<void(LevelSetupValues&)>& edit) {
    // Works like editKeeper, but on the level values; texts read, for example, "Level: Author".
    if (m_refreshing)
        return;
    LevelSetupValues values = m_document.level().setup.level;
    edit(values);
    m_document.Replace(LevelValuesPart(), std::move(values), QStringLiteral("Level: %1").arg(what));
}

void LevelSetupWindow::setGold(int player) {
    if (m_refreshing)
        return;
    // The text goes to Gold::FromText as typed. The validator keeps new typing to digits, while a
    // gold shown from a file may hold other text.
    m_document.Replace(StartingGoldPart{player}, Gold::FromText(keeper(player).gold->text().toStdString()),
                       QStringLiteral("%1: Starting Gold").arg(KeeperName(player)));
}

void LevelSetupWindow::setAllied(PlayerId a, PlayerId b, bool allied) {
    if (m_refreshing)
        return;
    // The whole alliance set is copied and replaced as one step. When AllianceOf gives no pair,
    // the set is stored unchanged.
    std::set<Alliance> alliances = m_document.level().setup.alliances;
    if (const std::optional<Alliance> pair = AllianceOf(a, b)) {
        if (allied)
            alliances.insert(*pair);
        else
            alliances.erase(*pair);
    }
    m_document.Replace(
        AlliancesPart(), std::move(alliances),
        QStringLiteral("%1 %2 %3")
            .arg(PlayerName(a),
                 allied ? QStringLiteral("Allied with") : QStringLiteral("No Longer Allied with"),
                 PlayerName(b)));
}

void LevelSetupWindow::commitInformation() {
    // Called when the text loses focus and when the window hides, both times through
    // editLevelValues, which does nothing during a refresh.
    const std::string text = m_information->toPlainText().toStdString();
    editLevelValues(QStringLiteral("Information"), [&](LevelSetupValues& v) { v.information = text; });
}

// Reads the source keeper and its gold once, then for each other keeper up to the clamped player
// count copies only this page's settings. All replacements share one Transaction, so a single undo
// takes back the whole copy. Keepers beyond the player count are left unchanged.
void LevelSetupWindow::CopyToAllKeepers(int player, KeeperPage page) {
    const Level& level = m_document.level();
    const KeeperSetup from = level.setup.keeper(player);
    const Gold gold = level.settings.StartingGold[static_cast<size_t>(player - 1)];
    const int players = std::clamp(level.settings.PlayerCount, 1, SetupKeepers);
    const QString text = QStringLiteral("Copy %1's %2 to All Keepers")
                             .arg(KeeperName(player), QString::fromLatin1(PageTitle(page)));
    m_document.Transaction(text, [&] {
        for (int other = 1; other <= players; ++other) {
            if (other == player)
                continue;
            // Each target starts from its own setup, so the pages that are not copied keep their
            // values.
            KeeperSetup to = m_document.level().setup.keeper(other);
            switch (page) {
            case KeeperPage::Keeper:
                // The Keeper page also copies starting gold, which is kept in the level settings
                // and not in the keeper setup, so it needs its own replacement.
                m_document.Replace(StartingGoldPart{other}, gold, text);
                to.startingMana = from.startingMana;
                to.computer = from.computer;
                to.ai = from.ai;
                break;
            case KeeperPage::Pool:
                to.pool = from.pool;
                break;
            default:
                // Only the items of this page's content kind are copied, one by one, so the other
                // availability pages stay untouched.
                for (const PageInfo& info : AvailabilityPages)
                    if (info.page == page)
                        for (const ContentEntry* entry : KeeperContent(m_content, info.kind)) {
                            const ContentRef item{info.kind, entry->name};
                            to.setAvailability(item, from.availabilityOf(item));
                        }
                break;
            }
            m_document.Replace(KeeperSetupPart{other}, std::move(to), text);
        }
    });
}

// Default gold comes from a fresh LevelSettings and the keeper from StartingSetup. Both
// replacements share one transaction, so one undo restores them together.
void LevelSetupWindow::ResetKeeper(int player) {
    const QString text = QStringLiteral("Reset %1 to Defaults").arg(KeeperName(player));
    m_document.Transaction(text, [&] {
        m_document.Replace(StartingGoldPart{player},
                           LevelSettings().StartingGold[static_cast<size_t>(player - 1)], text);
        m_document.Replace(KeeperSetupPart{player}, StartingSetup().keeper(player), text);
    });
}

void LevelSetupWindow::ResetAlliances() {
    m_document.Replace(AlliancesPart(), StartingSetup().alliances,
                       QStringLiteral("Reset Alliances to Defaults"));
}

void LevelSetupWindow::ResetLevelValues() {
    m_document.Replace(LevelValuesPart(), StartingSetup().level,
                       QStringLiteral("Reset Level Values to Defaults"));
}

// Keeper tabs are found by comparing the shown widget with each keeper's stored tab. A hidden
// keeper's tab cannot be shown, so it is never reset this way.
void LevelSetupWindow::resetCurrentTab() {
    QWidget* current = m_tabs->currentWidget();
    if (current == m_alliancesTab)
        ResetAlliances();
    else if (current == m_levelTab)
        ResetLevelValues();
    else
        for (int player = 1; player <= SetupKeepers; ++player)
            if (current == keeper(player).tab)
                ResetKeeper(player);
}

// ---- controls ----

QWidget* LevelSetupWindow::computerField(int player, std::string_view name) const {
    // The field's position in ComputerFields(), found by pointer difference, is its index in
    // widgets.fields. An unknown name gives nullptr.
    const ComputerField* field = FindComputerField(name);
    if (!field)
        return nullptr;
    return keeper(player).fields[static_cast<size_t>(field - ComputerFields().data())];
}

QSpinBox* LevelSetupWindow::poolBox(int player, const std::string& creature) const {
    const auto found = keeper(player).pool.find(creature);
    return found == keeper(player).pool.end() ? nullptr : found->second;
}

QComboBox* LevelSetupWindow::availabilityBox(int player, const ContentRef& item) const {
    const auto found = keeper(player).availability.find(item);
    return found == keeper(player).availability.end() ? nullptr : found->second;
}

QPushButton* LevelSetupWindow::copyButton(int player, KeeperPage page) const {
    return keeper(player).copy[static_cast<size_t>(page)];
}

QCheckBox* LevelSetupWindow::allianceBox(PlayerId row, PlayerId column) const {
    const auto found = m_alliances.find({row, column});
    return found == m_alliances.end() ? nullptr : found->second;
}

QSpinBox* LevelSetupWindow::levelValueBox(std::string_view name) const {
    // Goes through FindLevelValue, so the key is the info's own name. An unknown name gives
    // nullptr.
    const LevelValueInfo* info = FindLevelValue(name);
    if (!info)
        return nullptr;
    const auto found = m_levelValues.find(info->name);
    return found == m_levelValues.end() ? nullptr : found->second;
}

bool LevelSetupWindow::eventFilter(QObject* watched, QEvent* event) {
    // The Information text is committed when it loses the focus, and the event still goes on to
    // QDialog.
    if (watched == m_information && event->type() == QEvent::FocusOut)
        commitInformation();
    return QDialog::eventFilter(watched, event);
}

void LevelSetupWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // std::exchange returns the old flag, so the window is centred only on its first show and
    // keeps its place after that.
    if (!std::exchange(m_placed, true))
        CentreOnScreen(*this, parentWidget()); // it belongs to the whole level, as Level Options does
}

void LevelSetupWindow::hideEvent(QHideEvent* event) {
    commitInformation(); // closing with the text still being typed keeps it
    QDialog::hideEvent(event);
}

} // namespace qm
