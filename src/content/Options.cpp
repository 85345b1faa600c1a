/*
 * Builds the level options dialog: a name box, a player-count slider with its number beside it,
 * four starting-gold boxes, and Ok and Cancel. Each field's change signal writes straight into
 * m_settings, so settings() follows the fields from the first keystroke. m_checked marks the boxes
 * whose current text has been looked at; Load sets m_refreshing so that text it puts in counts as
 * checked. A gold box the user edits stays unchecked until it is left, or until done() runs as the
 * window closes; then Text1_Change reports a bad number but changes neither the box nor
 * m_settings.
 */
#include "Options.h"

#include "model/Level.h"
#include "model/LevelCheck.h"
#include "platform/Platform.h"
#include "platform/WindowPlacement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace qm {

Options::Options(Platform& platform, QWidget* parent) : QDialog(parent), m_platform(platform) {
    setWindowTitle(QStringLiteral("Level Options..."));
    setObjectName(QStringLiteral("Options"));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);

    // m_text[0] is the name box; m_text[1..4] hold the starting gold of players 1 to 4.
    m_text[0] = new QLineEdit(this);
    form->addRow(QStringLiteral("Name:"), m_text[0]);

    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setRange(1, MaxPlayers);
    Slider1->setPageStep(1);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setTickInterval(1);
    playersValue = new QLabel(this);
    playersValue->setMinimumWidth(16);
    playersValue->setAccessibleDescription(QStringLiteral("Number of players")); // its name is the number
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(Slider1, 1);
    sliderRow->addWidget(playersValue);
    form->addRow(QStringLiteral("Players:"), sliderRow);

    // Gold boxes sit in form rows 2 to 5, after the name (row 0) and the slider (row 1).
    for (int i = 1; i <= 4; ++i) {
        m_text[static_cast<size_t>(i)] = new QLineEdit(this);
        form->addRow(QStringLiteral("Player %1 Starting Gold:").arg(i), m_text[static_cast<size_t>(i)]);
    }
    // The rows' labels are the boxes' buddies, so screen readers name each box.
    for (int row = 0; row < form->rowCount(); ++row)
        if (auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget())) {
            // Row 1 is the slider; the other rows map to boxes by row - 1 past it. For example,
            // row 3 gives m_text[2], player 2's gold, and row 0 gives the name box.
            QWidget* field = row == 1 ? static_cast<QWidget*>(Slider1)
                                      : m_text[static_cast<size_t>(row == 0 ? 0 : row - 1)];
            label->setBuddy(field);
            // chopped(1) drops the label's trailing colon, so "Players:" names the slider
            // "Players".
            field->setAccessibleName(label->text().chopped(1));
        }

    Command1 = new QPushButton(QStringLiteral("Ok"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 14);
    layout->setSpacing(14);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The tab order follows the rows from top to bottom, then Ok and Cancel.
    setTabOrder(m_text[0], Slider1);
    setTabOrder(Slider1, m_text[1]);
    for (int i = 1; i < 4; ++i)
        setTabOrder(m_text[static_cast<size_t>(i)], m_text[static_cast<size_t>(i + 1)]);
    setTabOrder(m_text[4], Command1);
    setTabOrder(Command1, Command2);

    // Fills the fields from the default-constructed m_settings. This runs before the connections
    // below, so these setText calls reach no handler.
    Load(m_settings);

    // Each lambda captures its own index, so one handler serves the name (0) and the four gold
    // boxes.
    for (int i = 0; i < 5; ++i)
        connect(m_text[static_cast<size_t>(i)], &QLineEdit::textChanged, this, [this, i] { textChanged(i); });
    // A gold box is checked when it is left, so a box being typed into is never interrupted.
    for (int i = 1; i <= 4; ++i)
        connect(m_text[static_cast<size_t>(i)], &QLineEdit::editingFinished, this,
                [this, i] { checkGold(i); });
    // The slider needs no check, so it writes PlayerCount and its label directly.
    connect(Slider1, &QSlider::valueChanged, this, [this](int value) {
        m_settings.PlayerCount = value;
        playersValue->setText(QString::number(value));
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // The width is at least 340 and the size is fixed, so the user cannot resize the window.
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

void Options::Load(const LevelSettings& settings) {
    // While this is set, every textChanged marks its box as checked. Loaded values therefore raise
    // no message later.
    m_refreshing = true;
    m_settings = settings;
    m_text[0]->setText(QString::fromStdString(m_settings.LevelName));
    for (int i = 1; i <= 4; ++i)
        m_text[static_cast<size_t>(i)]->setText(
            QString::fromStdString(m_settings.StartingGold[static_cast<size_t>(i - 1)].Text()));
    // setValue clamps to 1..MaxPlayers. When the value changes, valueChanged also rewrites
    // PlayerCount.
    Slider1->setValue(m_settings.PlayerCount);
    // The label is set here as well, because setValue emits nothing when the value equals the
    // slider's current one.
    playersValue->setText(QString::number(Slider1->value()));
    // An out-of-range count read from elsewhere becomes what the slider can show.
    m_settings.PlayerCount = Slider1->value();
    m_refreshing = false;
}

void Options::SetLevelName(const QString& name) {
    // This goes through textChanged(0) like typing would, so m_settings.LevelName follows. The
    // name box is never gold-checked.
    m_text[0]->setText(name);
}

void Options::textChanged(int index) {
    const std::string text = m_text[static_cast<size_t>(index)]->text().toStdString();
    if (index == 0)
        m_settings.LevelName = text;
    else
        m_settings.StartingGold[static_cast<size_t>(index - 1)] = Gold::FromText(text);
    // A user's edit leaves the box unchecked until checkGold or done() sees it.
    m_checked[static_cast<size_t>(index)] = m_refreshing; // settings loaded from the level are not re-checked
}

void Options::checkGold(int index) {
    if (m_checked[static_cast<size_t>(index)])
        return;
    // The box is marked before the message appears. Any editingFinished that arrives while the
    // message is shown then returns above instead of reporting twice.
    m_checked[static_cast<size_t>(index)] = true;
    Text1_Change(index);
}

void Options::done(int result) {
    // However the window closes, a gold box left unchecked is checked once; the window closes anyway.
    for (int i = 1; i <= 4; ++i)
        if (!m_checked[static_cast<size_t>(i)] && !IsGoldNumber(m_text[static_cast<size_t>(i)]->text())) {
            checkGold(i);
            break;
        }
    // Every box counts as checked from here on, so focus leaving a box during the close raises
    // nothing more.
    m_checked.fill(true);
    QDialog::done(result);
}

bool Options::IsGoldNumber(const QString& text) {
    // The static member forwards to the namespace function of the same name.
    return qm::IsGoldNumber(text.toStdString()); // the level check's and the compiler's rule
}

void Options::Text1_Change(int Index) {
    // Box 0 is the name, which takes any text.
    if (Index == 0)
        return;
    QLineEdit* box = m_text[static_cast<size_t>(Index)];
    if (IsGoldNumber(box->text()))
        return;
    // Everything but the first character is selected, ready to be typed over.
    if (!box->text().isEmpty())
        box->setSelection(1, static_cast<int>(box->text().size()));
    // Reports only: the box and m_settings keep the bad text.
    m_platform.messageBox(
        QStringLiteral("Error with variable. This box can ONLY contain a number. Not correcting "
                       "this will probably crash the game"),
        QStringLiteral("Error"), MsgIcon::Critical);
}

void Options::Command1_Click() {
    // accept() and reject() both end in the done() override, so the close-time gold check runs for
    // either button.
    accept();
}

void Options::Command2_Click() {
    reject();
}

void Options::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres against the parent each time the window is shown, after the base class has handled
    // the show.
    CentreOnScreen(*this, parentWidget());
}

} // namespace qm
