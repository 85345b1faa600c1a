/*
 * Builds the launcher, a fixed-size dialog with a map-size scroll bar whose label reads "N by N",
 * a name field, and buttons for options, create level, load map, distribute, about and quit. Most
 * buttons only call std::function members that the owner assigns, and each is checked before use,
 * so the window works with any of them left empty. Form_Load plays the greeting and enables
 * Distribute only when "sorter.exe" is in the program folder. The click itself then needs
 * "runner.exe". Closing the window by its frame is the same as Quit.
 */
#include "Form1.h"

#include "WindowAccessibility.h"
#include "platform/Platform.h"
#include "platform/WindowPlacement.h"
#include "shell/SoundSystem.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace qm {

// Qt::Dialog together with the fixed-size hint makes a window without a resize frame.
Form1::Form1(Platform& platform, SoundSystem& sound, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_platform(platform), m_sound(sound) {
    ExposeAsWindow(*this); // before anything asks how to present it
    setWindowTitle(QStringLiteral("Quarrymark"));

    QFont big = Label1.font();
    big.setPointSize(20);
    big.setBold(true);
    Label1.setFont(big);
    Label1.setAlignment(Qt::AlignCenter);
    Label1.setAccessibleDescription(QStringLiteral("Map size")); // its name is what it shows

    // Sizes run from 10 to 200 and start at 50. Arrows move by one and Page Up or Page Down by
    // ten.
    HScroll1.setRange(10, 200);
    HScroll1.setSingleStep(1);
    HScroll1.setPageStep(10);
    HScroll1.setValue(50);
    HScroll1.setAccessibleName(QStringLiteral("Map size"));
    // A scroll bar takes no keyboard focus by default; the size must be choosable without a mouse.
    HScroll1.setFocusPolicy(Qt::StrongFocus);
    // A size control, not a scroller: Right, Up and Page Up make the level bigger.
    HScroll1.setInvertedControls(false);
    Label1.setBuddy(&HScroll1);
    // The label follows the thumb while it is dragged, not only when it is let go.
    connect(&HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    // HScroll1_Change reads sliderPosition rather than value, so while dragging to 120 the label
    // already shows "120 by 120".
    connect(&HScroll1, &QScrollBar::sliderMoved, this, [this] { HScroll1_Change(); });
    // Called once here so the label reads "50 by 50" before any change.
    HScroll1_Change();

    NameLabel.setBuddy(&Text1);
    Text1.setAccessibleName(QStringLiteral("Map Name"));
    connect(&Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });

    // The separator: a grey line over a white one, an engraved look.
    for (int i = 0; i < 2; ++i) {
        // Line1[0] is filled grey and Line1[1] white, each one pixel high; the layout stacks them
        // with no spacing.
        Line1[i].setFrameShape(QFrame::NoFrame);
        Line1[i].setFixedHeight(1);
        Line1[i].setAutoFillBackground(true);
        QPalette colours = Line1[i].palette();
        colours.setColor(QPalette::Window, i == 0 ? QColor(128, 128, 128) : QColor(255, 255, 255));
        Line1[i].setPalette(colours);
    }

    Image1.setPixmap(QPixmap(QDir(platform.programFolder()).filePath(QStringLiteral("art/icon.png")))
                         .scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image1.setAlignment(Qt::AlignCenter);
    Image1.setAccessibleName(QStringLiteral("Quarrymark icon"));
    Image1.setToolTip(QStringLiteral("Click me"));
    Image1.setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter turns a press on the picture into
    // Image1_Click.
    Image1.installEventFilter(this);

    connect(&Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(&Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(&Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(&Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(&Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(&Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // As the default button, Create Level answers Enter.
    Command1.setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->addWidget(&Image1);
    top->addWidget(&Label1, 1);
    layout->addLayout(top);
    layout->addWidget(&HScroll1);
    auto* name = new QHBoxLayout;
    name->addWidget(&NameLabel);
    name->addWidget(&Text1, 1);
    layout->addLayout(name);
    layout->addWidget(&Command4);
    layout->addWidget(&Command1);
    layout->addSpacing(4);
    auto* separator = new QVBoxLayout;
    separator->setSpacing(0);
    separator->addWidget(&Line1[0]);
    separator->addWidget(&Line1[1]);
    layout->addLayout(separator);
    layout->addSpacing(4);
    layout->addWidget(&Command5);
    layout->addWidget(&Command6);
    layout->addWidget(&Command2);
    layout->addWidget(&Command3);
    // The width is fixed at 340 and the height is taken from the layout's size hint, so every
    // control fits and the window cannot be resized.
    setFixedSize(340, sizeHint().height());
    CentreOnScreen(*this);
}

void Form1::Form_Load() {
    m_sound.PlaySoundEffect(QStringLiteral("hello"), 1);
    // The check ignores case, so "Sorter.exe" also enables the button.
    Command6.setEnabled(FileExistsIgnoringCase(m_platform.programFolder(), QStringLiteral("sorter.exe")));
}

void Form1::HScroll1_Change() {
    const QString value = QString::number(HScroll1.sliderPosition());
    Label1.setText(value + QStringLiteral(" by ") + value);
}

void Form1::Text1_Change() {
    if (nameChanged)
        nameChanged(Text1.text());
}

// When mayReplaceLevel refuses, the window stays and no sound plays. Otherwise it says "yes",
// hides, and only then asks for the level.
void Form1::Command1_Click() {
    if (mayReplaceLevel && !mayReplaceLevel())
        return;
    m_sound.PlaySoundEffect(QStringLiteral("yes"), 1);
    hide();
    if (createLevel)
        createLevel();
}

void Form1::Command2_Click() {
    if (showAbout)
        showAbout();
}

// The quitting callback runs before endProgram(0), so its work finishes while the program is still
// running.
void Form1::Command3_Click() {
    m_sound.PlayMciSound(QStringLiteral("exit"));
    if (quitting)
        quitting();
    m_platform.endProgram(0);
}

void Form1::Command4_Click() {
    if (showOptions)
        showOptions();
}

void Form1::Command5_Click() {
    if (loadMap)
        loadMap();
}

void Form1::Command6_Click() {
    const QString folder = m_platform.programFolder();
    // The runner is looked for again at click time. When it is missing, a message names the folder
    // and nothing is started.
    if (!FileExistsIgnoringCase(folder, QStringLiteral("runner.exe"))) {
        m_platform.messageBox(
            QStringLiteral("The distribution program \"runner.exe\" is not in the program folder (%1), "
                           "so a map cannot be distributed from here.")
                .arg(QDir::toNativeSeparators(folder)),
            QStringLiteral("Distribute a map"), MsgIcon::Exclamation);
        return;
    }
    // ResolvePath gives the path under its actual case, and the runner starts in the program
    // folder. A failed start is reported with that path.
    const QString runner = ResolvePath(folder, QStringLiteral("runner.exe"));
    if (!m_platform.startProgram(runner, {}, folder, WindowStyle::Normal))
        m_platform.messageBox(QStringLiteral("The distribution program \"%1\" could not be started.")
                                  .arg(QDir::toNativeSeparators(runner)),
                              QStringLiteral("Distribute a map"), MsgIcon::Exclamation);
}

void Form1::Image1_Click() {
    m_sound.PlayRandomSpecial();
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing by the window frame is "Quit": otherwise the program would run on with no window.
    event->ignore();
    Command3_Click();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // Only a press on the picture is consumed; every other event goes on to the base class.
    if (watched == &Image1 && event->type() == QEvent::MouseButtonPress) {
        Image1_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qm
