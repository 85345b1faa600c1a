/*
 * Builds and runs the Add Item dialog: four clickable tab labels sit above a stacked layout of
 * four form pages, with one Add button and a hint label below them. A mouse click or a Space press
 * on a tab reaches eventFilter, which calls SelectMode_Click; that restyles the tabs, switches the
 * page and records it in m_page. FillLists fills the combo boxes from the game content, and
 * AddCreatureName appends to the creature list. ShowThing turns to a thing's page and selects its
 * values. Command1_Click reads the controls of the page in m_page into m_choice and accepts, or,
 * on the creature page with no creature selected, shows a hint and stays open.
 */
#include "ItemAdd.h"

#include "model/GameContent.h"
#include "model/Owners.h"
#include "model/Things.h"
#include "platform/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace qm {

namespace {

// Background of the tab whose page is shown. The other tabs draw no background at all (see
// setTabLook).
const QColor CurrentTab(255, 128, 128);

// The user can only pick an existing entry, so currentText is one of the filled entries, or empty
// when the list is empty.
QComboBox* dropDown(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    return combo;
}

// Clearing first means a second fill replaces the earlier entries instead of appending to them.
void refill(QComboBox* combo, const QStringList& entries, int selected) {
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(selected);
}

// Keeps the content's order, so the combo box lists entries as the content holds them.
QStringList NamesOf(const GameContent& content, ContentKind kind) {
    QStringList names;
    for (const std::string& name : content.names(kind))
        names << QString::fromStdString(name);
    return names;
}

} // namespace

// Built on the first call from the Owners table and kept for the run. All three owner boxes share
// this list, so their entries follow the Owners order, and ThingOwnerFromWord later turns the
// chosen word back into an owner.
const QStringList& ItemAdd::OwnerWords() {
    static const QStringList words = [] {
        QStringList list;
        for (const Owner& owner : Owners)
            list << QString::fromLatin1(owner.word);
        return list;
    }();
    return words;
}

// Each page is a grey panel with a bold title at 1.2 times the normal size. The title label is
// handed back through `title`, which sets the caller's member pointer, and the page is stored in
// m_pages[index] for Picture1 and for the constructor's layout loop. The object name carries the
// index; for example, the trap page is "Picture1_2".
QFrame* ItemAdd::makePage(int index, QLabel*& title, const QString& titleText) {
    auto* page = new QFrame(this);
    page->setObjectName(QStringLiteral("Picture1_%1").arg(index));
    page->setFrameShape(QFrame::StyledPanel);
    page->setAutoFillBackground(true);
    QPalette grey = page->palette();
    grey.setColor(QPalette::Window, QColor(212, 208, 200));
    grey.setColor(QPalette::WindowText, Qt::black);
    page->setPalette(grey);
    title = new QLabel(titleText, page);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    title->setFont(font);
    m_pages[static_cast<size_t>(index)] = page;
    return page;
}

// Order matters here. The pages and their forms must exist before the loop that lays them into
// m_stack, and Hint must exist before List1's selection signal is connected to clear it.
ItemAdd::ItemAdd(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Add Item..."));
    setObjectName(QStringLiteral("ItemAdd"));

    const QStringList tabTexts{"Creature's", "Door's", "Trap's", "Magic"};
    auto* tabRow = new QHBoxLayout;
    tabRow->setSpacing(2);
    // The tab labels act as buttons. StrongFocus lets them take the keyboard focus, so a Space
    // press can reach the event filter installed on each of them.
    for (int i = 0; i < 4; ++i) {
        auto* tab = new QLabel(tabTexts[i], this);
        QFont font = tab->font();
        font.setBold(true);
        tab->setFont(font);
        tab->setAlignment(Qt::AlignCenter);
        tab->setMargin(4);
        tab->setFocusPolicy(Qt::StrongFocus);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setAccessibleName(tabTexts[i] + QStringLiteral(" tab"));
        tab->setToolTip(QStringLiteral("Click, or press Space, to show this page"));
        tab->installEventFilter(this);
        m_tabs[static_cast<size_t>(i)] = tab;
        tabRow->addWidget(tab, 1);
    }

    // Page 0: creature.
    QFrame* creature = makePage(0, GabbleTitle, QStringLiteral("Add Creature..."));
    List1 = new QListWidget(creature);
    Combo2 = dropDown(creature);
    Combo1 = dropDown(creature);
    auto* creatureForm = new QFormLayout;
    creatureForm->addRow(QStringLiteral("Creature to add:"), List1);
    creatureForm->addRow(QStringLiteral("Owner \\ Side:"), Combo2);
    creatureForm->addRow(QStringLiteral("Level:"), Combo1);

    // Page 1: door.
    QFrame* door = makePage(1, Label1, QStringLiteral("Add Door..."));
    Combo3 = dropDown(door);
    Combo4 = dropDown(door);
    Check1 = new QCheckBox(QStringLiteral("Locked"), door);
    auto* doorForm = new QFormLayout;
    doorForm->addRow(QStringLiteral("Door type to add:"), Combo3);
    doorForm->addRow(QStringLiteral("Owner:"), Combo4);
    doorForm->addRow(QString(), Check1);

    // Page 2: trap.
    QFrame* trap = makePage(2, Label2, QStringLiteral("Add Trap..."));
    Combo5 = dropDown(trap);
    Combo6 = dropDown(trap);
    auto* trapForm = new QFormLayout;
    trapForm->addRow(QStringLiteral("Trap type to add:"), Combo5);
    trapForm->addRow(QStringLiteral("Owner:"), Combo6);

    // Page 3: magic item.
    QFrame* magic = makePage(3, Label3, QStringLiteral("Magical Items..."));
    Combo7 = dropDown(magic);
    auto* magicForm = new QFormLayout;
    magicForm->addRow(QStringLiteral("Magical Item to add:"), Combo7);

    // Position i in forms, titles and m_pages is page i, and that is also the stack index that
    // SelectMode_Click shows.
    const std::array<QFormLayout*, 4> forms{creatureForm, doorForm, trapForm, magicForm};
    const std::array<QLabel*, 4> titles{GabbleTitle, Label1, Label2, Label3};
    m_stack = new QStackedLayout;
    for (size_t i = 0; i < 4; ++i) {
        QFormLayout* form = forms[i];
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->setVerticalSpacing(8);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        // Each form label becomes the buddy of its field, so its mnemonic reaches the field. The
        // field's accessible name is the label text without its last character, the colon; for
        // example, "Level:" gives "Level". Rows without a label, such as the Locked box, are
        // passed over.
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* labelItem = form->itemAt(row, QFormLayout::LabelRole);
            QLayoutItem* fieldItem = form->itemAt(row, QFormLayout::FieldRole);
            auto* label = labelItem ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
            if (label && fieldItem && fieldItem->widget()) {
                label->setBuddy(fieldItem->widget());
                fieldItem->widget()->setAccessibleName(label->text().chopped(1));
            }
        }
        auto* pageLayout = new QVBoxLayout(m_pages[i]);
        pageLayout->setContentsMargins(14, 12, 14, 14);
        pageLayout->setSpacing(10);
        pageLayout->addWidget(titles[i]);
        pageLayout->addLayout(form);
        pageLayout->addStretch(1);
        m_stack->addWidget(m_pages[i]);
    }

    Command1 = new QPushButton(QStringLiteral("Add"), this);
    // As the default button, Add is pressed by Enter anywhere in the dialog.
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Why "Add" did nothing, beside the button; empty until then.
    Hint = new QLabel(this);
    Hint->setObjectName(QStringLiteral("Hint"));
    Hint->setAccessibleName(QStringLiteral("Hint"));
    QPalette hintPalette = Hint->palette();
    hintPalette.setColor(QPalette::WindowText, QColor(160, 0, 0));
    Hint->setPalette(hintPalette);
    // Picking a creature clears the hint left by a refused Add.
    connect(List1, &QListWidget::itemSelectionChanged, Hint, &QLabel::clear);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Hint, 1);
    buttons->addWidget(Command1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);
    layout->addLayout(tabRow);
    layout->addLayout(m_stack, 1);
    layout->addSpacing(10);
    layout->addLayout(buttons);

    // Only tab 0 starts with the current look, which matches m_page's initial 0 and the stack's
    // first page.
    for (int i = 0; i < 4; ++i)
        setTabLook(i, i == 0);
    m_stack->setCurrentIndex(0);

    setFixedSize(380, 400);
}

// A tab that is no longer current only loses its background fill. Its palette keeps the colour,
// which shows again once the fill is turned back on.
void ItemAdd::setTabLook(int index, bool current) {
    QLabel* tab = m_tabs[static_cast<size_t>(index)];
    tab->setAutoFillBackground(current);
    if (current) {
        QPalette palette = tab->palette();
        palette.setColor(QPalette::Window, CurrentTab);
        tab->setPalette(palette);
    }
}

// Combo1 holds "1".."10", so index 1 selects level "2". The owner boxes start on the first owner
// word and the name lists on their first entry.
void ItemAdd::FillLists(const GameContent& content) {
    QStringList levels;
    for (int level = 1; level <= 10; ++level)
        levels << QString::number(level);
    refill(Combo1, levels, 1);
    refill(Combo2, OwnerWords(), 0);
    refill(Combo3, NamesOf(content, ContentKind::Door), 0);
    refill(Combo4, OwnerWords(), 0);
    refill(Combo5, NamesOf(content, ContentKind::Trap), 0);
    refill(Combo6, OwnerWords(), 0);
    refill(Combo7, NamesOf(content, ContentKind::MagicItem), 0);
}

void ItemAdd::AddCreatureName(const QString& name) {
    List1->addItem(name);
}

// Indices outside 0..3 are ignored. The old tab is restyled before m_page moves on, so only the
// new tab keeps the current look. The hint is cleared because it belonged to the page being left.
void ItemAdd::SelectMode_Click(int Index) {
    if (Index < 0 || Index > 3)
        return;
    setTabLook(m_page, false);
    Hint->clear();
    m_stack->setCurrentIndex(Index);
    setTabLook(Index, true);
    m_page = Index;
}

void ItemAdd::Command1_Click() {
    const QListWidgetItem* creature = List1->currentItem();
    // The creature must be both current and selected. A current item that the user deselected
    // counts as no choice.
    if (m_page == 0 && !(creature && creature->isSelected())) {
        // A creature without a name cannot be written into the level's file: ask for one instead.
        Hint->setText(QStringLiteral("Choose a creature to add"));
        List1->setFocus();
        return;
    }
    // RefLocked is reset first so that only the door page can set it. Fields a page does not write
    // keep the values of an earlier Add; for example, RefLevel stays from the last creature after
    // a door is added.
    ItemChoice& c = m_choice;
    c.RefLocked = false;
    switch (m_page) {
    case 0:
        c.RefName = creature->text();
        c.RefOwner = ThingOwnerFromWord(Combo2->currentText().toStdString());
        // Parses the level text "1".."10" back into its number.
        c.RefLevel = Combo1->currentText().toInt();
        break;
    case 1:
        c.RefName = Combo3->currentText();
        c.RefOwner = ThingOwnerFromWord(Combo4->currentText().toStdString());
        c.RefLocked = Check1->isChecked();
        break;
    case 2:
        c.RefName = Combo5->currentText();
        c.RefOwner = ThingOwnerFromWord(Combo6->currentText().toStdString());
        break;
    default:
        c.RefName = Combo7->currentText();
        // A magic item has no owner, so it gets the value-initialised owner.
        c.RefOwner = {};
        break;
    }
    // The page index is cast directly to ThingType, so the pages must stay in the order of
    // ThingType's values. ShowThing relies on the same mapping in reverse.
    c.RefKind = static_cast<ThingType>(m_page);
    accept();
}

// Types above MagicItem fall back to the creature page. Each value is chosen only when its text is
// found in its list. A name, owner or level that is missing leaves that control as it was; for
// example, a level 12 creature keeps whatever level was shown before.
void ItemAdd::ShowThing(const Thing& thing) {
    const int page = thing.Type <= MagicItem ? thing.Type : 0;
    SelectMode_Click(page);
    const QString name = QString::fromStdString(thing.RefName);
    const QString owner = QString::fromStdString(OwnerName(thing.Owner));
    auto choose = [](QComboBox* combo, const QString& text) {
        if (const int at = combo->findText(text); at >= 0)
            combo->setCurrentIndex(at);
    };
    switch (page) {
    case 0: {
        // Needs an exact text match. The first match is made current and scrolled into view.
        const QList<QListWidgetItem*> found = List1->findItems(name, Qt::MatchExactly);
        if (!found.isEmpty()) {
            List1->setCurrentItem(found.front());
            List1->scrollToItem(found.front());
        }
        choose(Combo2, owner);
        choose(Combo1, QString::number(thing.Level));
        break;
    }
    case 1:
        choose(Combo3, name);
        choose(Combo4, owner);
        Check1->setChecked(thing.Locked);
        break;
    case 2:
        choose(Combo5, name);
        choose(Combo6, owner);
        break;
    default:
        choose(Combo7, name);
        break;
    }
}

// Only a left mouse press or a Space key press on one of the four tab labels turns the page, and
// that event is consumed. Every other event, including other events on the tabs, goes on to
// QDialog.
bool ItemAdd::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 4; ++i) {
        if (watched != m_tabs[static_cast<size_t>(i)])
            continue;
        const bool clicked = event->type() == QEvent::MouseButtonPress &&
                             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool keyed =
            event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
        if (clicked || keyed) {
            SelectMode_Click(i);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs on every show, so a hint never outlives the use that caused it, and the window is centred
// again each time.
void ItemAdd::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Hint->clear(); // a refusal belongs to the use that met it
    CentreOnScreen(*this, parentWidget());
}

} // namespace qm
