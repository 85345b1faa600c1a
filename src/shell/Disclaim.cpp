/*
 * Builds the start-up disclaimer window and runs its mocking dialogue. The text sits in a
 * scrolling label above three buttons, and a one-second timer counts how long the window has been
 * open. The first accept button answers each press with message boxes chosen by how many presses
 * came before, then hides itself. That uncovers an empty label of the same size, which answers one
 * left click. The second accept button complains if fewer than seven ticks have passed, stores the
 * acceptance and closes. "Exit" closes and asks the platform to end the program. Every message box
 * goes through the Platform given to the constructor.
 */
#include "Disclaim.h"

#include "AppSettings.h"
#include "platform/Platform.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace qm {

// Paragraphs are joined by carriage returns and one line feed. The constructor turns each carriage
// return into a line feed, so a "\r\r" pair shows as a blank line between paragraphs.
QString Disclaim::DisclaimerText() {
    return QStringLiteral("Before you rush and press the 'Accept' button (you know whats comming don't you) "
                          "Please take a "
                          "moment to read this.") +
           QStringLiteral("\r") +
           QStringLiteral(
               "I accept no responcibility for any damage that this softwhere causes although i have no "
               "reason "
               "to suspect that it will cause damage. Maps are made at your own risk and i will not be held "
               "responcible for damn stupid complaints like: 'Whenever i place water on lava the game "
               "crashes'. "
               "I have tried my very best to make sure that the editor limits your ability to do stupid "
               "things "
               "like only having half a dungeon heart etc.") +
           QStringLiteral("\r\r") +
           QStringLiteral("If you accept the above (Basicly that i won't get the blame if anything goes "
                          "wrong) please press "
                          "accept. Otherwise: 'Why did you download this, Blockhead!'. I would also like to "
                          "bring up the "
                          "point that it really does not matter what i write here as the majority of the "
                          "audience will have "
                          "only proccessed the familier two button 'Oh ok then i will accept if it gets me "
                          "in' interface. "
                          "Makes you despair at human nature really.") +
           QStringLiteral("\n") +
           QStringLiteral(
               "I would like to thank everyone mentioned in the credit screen and also my Cat. Thinking that "
               "the "
               "reason i was staring at a box for so long was that i had passed into the other side she "
               "brourght me back to the land of the living by lovingly using my leg as a scratching post.");
}

Disclaim::Disclaim(Platform& platform, AppSettings& settings, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_settings(settings) {
    setWindowTitle(QStringLiteral("Hang on a mo."));
    setObjectName(QStringLiteral("Disclaim"));

    // A label breaks lines only at line feeds; the carriage returns are meant as breaks too.
    Label1 = new QLabel(QString(DisclaimerText()).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Label1->setMargin(12);
    Label1->setAccessibleDescription(QStringLiteral("Disclaimer")); // its name is the text itself
    Label1->setStyleSheet(
        QStringLiteral("QLabel { background: #1e1a17; color: #e8dcc0; font-size: 10.5pt; }"));

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(Label1);
    // The label stretches to the scroll area's width, so word wrap follows the window size and
    // only text taller than the area scrolls.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::StyledPanel);
    // The scroll area cannot take the focus, so focus stays among the three buttons.
    scroll->setFocusPolicy(Qt::NoFocus);

    Command3 = new QPushButton(QStringLiteral("Exit"), this);
    Command1 = new QPushButton(QStringLiteral("I Accept the above (although i have not read it)"), this);
    Command2 = new QPushButton(QStringLiteral("I Accept (and i have read the above)"), this);

    // The empty place under the first button, found only once that button has gone.
    Label2 = new QLabel(this);
    Label2->setAccessibleName(QStringLiteral("Empty space"));
    // The label has the first button's size, so the empty space it fills is exactly the area the
    // button leaves when hidden.
    Label2->setFixedSize(Command1->sizeHint());
    // A QLabel has no clicked signal, so its clicks reach Label2_Click through eventFilter.
    Label2->installEventFilter(this);

    auto* middle = new QGridLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    // Label and button share cell (0,0). The button is added second and raised, so it covers the
    // label until it hides on the seventh press.
    middle->addWidget(Label2, 0, 0, Qt::AlignCenter);
    middle->addWidget(Command1, 0, 0, Qt::AlignCenter);
    Command1->raise();

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(Command3);
    // The two stretches keep the first button centred between "Exit" on the left and the second
    // accept button on the right.
    buttons->addStretch(1);
    buttons->addLayout(middle);
    buttons->addStretch(1);
    buttons->addWidget(Command2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(12);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    setTabOrder(Command3, Command1);
    setTabOrder(Command1, Command2);
    // Otherwise "Exit", first in the tab order, would open with the focus, and a stray Enter would end
    // the program. Enter meets the button for those who accept without reading.
    Command1->setDefault(true);
    Command1->setFocus();

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    Timer1 = new QTimer(this);
    // Each tick adds one to m_seconds through Timer1_Timer. Command2_Click reads that count to
    // judge how fast the text was read.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();

    resize(540, 440);
}

void Disclaim::box(const QString& text, const QString& title) {
    // Every remark is an exclamation box with the platform's default buttons. Only firstClick asks
    // the platform for a Yes/No box directly.
    m_platform.messageBox(text, title, MsgIcon::Exclamation);
}

void Disclaim::firstClick() {
    box(QStringLiteral(
            "You people make me sick. You waltz in here expecting some stimulation (although what "
            "stimulation you could get from placing textured-squares is a mystery to me) and don't "
            "even bother to read what I have to say.") +
            QStringLiteral("\n") + QStringLiteral("Well I hope your computer explodes that's all I can say"),
        QString::fromUtf8("#@!$\u00a3# that you are!"));
    box(QStringLiteral("In fact I could do that right now"), QStringLiteral("Threat"));
    // The answer to this question picks the branch below and the word the later box names.
    const bool yes = m_platform.messageBox(QStringLiteral("Would you want me to?"), QStringLiteral("Threat"),
                                           MsgIcon::None, MsgButtons::YesNo) == MsgAnswer::Yes;
    const QString sarcastic = QStringLiteral("Sarcastic Remark");
    if (yes) {
        box(QStringLiteral("You dice with death often do you?"), sarcastic);
        box(QStringLiteral("You thought I wouldn't did you? What type of person do you think I am?"),
            sarcastic);
    } else {
        box(QStringLiteral(
                "What's wrong? You thought I would did you? What kind of person do you think I am?"),
            sarcastic);
    }
    box(QStringLiteral("Well you were right the first time"), sarcastic);
    box(QStringLiteral("Just kidding"), sarcastic);
    box(QStringLiteral("Or was I?..."), sarcastic);
    box(QStringLiteral("Buwhahahaha"), QStringLiteral("Me again!"));
    box(QStringLiteral(
            "Anyway. By law (or at least my say so [and since I can keep making these message boxes "
            "popup anytime I wasn't: My say so IS law]) you are supposed to read that text (or at "
            "least lie that you did).") +
            QStringLiteral("\n\n") + QStringLiteral("SO READ IT!!"),
        QStringLiteral("Another Comment"));
    // Names the answer not given: Yes here gives 'no', No gives 'yes'.
    const QString other = yes ? QStringLiteral("'no'") : QStringLiteral("'yes'");
    box(QStringLiteral("And don't go wondering what will happen if you press this button and answer ") +
            other + QStringLiteral(" this time. I am watching you"),
        QStringLiteral("Buwhahaha"));
    box(QStringLiteral("I am still watching you..."), QStringLiteral("Buwhahaha"));
}

void Disclaim::Command1_Click() {
    const QString snide = QStringLiteral("Snide Remark");
    // m_clicks picks the reply. 0 runs the long first-press dialogue, 1 to 5 give one box each,
    // and 6 hides the button.
    switch (m_clicks) {
    case 0:
        firstClick();
        break;
    case 1:
        box(QStringLiteral(
                "Tell me... Do you normally expect humour from a computer. You people should get out "
                "more."),
            snide);
        break;
    case 2:
        box(QStringLiteral("Nothing else is going to happen."), snide);
        break;
    case 3:
        box(QStringLiteral("Do you wan't me to spell it out or what here?"), snide);
        break;
    case 4:
        box(QStringLiteral("N.O.T.H.I.N.G.I.S.G.O.I.N.G.T.O.H.A.P.P.E.N."), snide);
        break;
    case 5:
        box(QStringLiteral("Right that's it if you click this button again i will have to hide it"),
            QStringLiteral("Tired of people like you"));
        break;
    case 6:
        // Hiding the button uncovers Label2 in the same grid cell, and from then on Label2_Click
        // responds.
        Command1->hide();
        box(QStringLiteral("There. Only two choices now."), snide);
        break;
    default:
        // Returning skips the increment, so once the button is gone m_clicks stays at 7.
        return; // the button is gone
    }
    ++m_clicks;
}

void Disclaim::Command2_Click() {
    // m_seconds counts whole ticks. Pressing after three ticks, for example, shows the box with
    // "3" in it. The acceptance still goes ahead after the box.
    if (m_seconds < 7)
        box(QStringLiteral(
                "Really. You have read it have you? Normaly it takes me a moment. You seem to be a "
                "very fast reader only doing it in ") +
                QString::number(m_seconds) +
                QStringLiteral(
                    ". Is this an X-File? Are you specialy gifted? NOW READ IT. DON'T JUST CLICK THE "
                    "BUTTON!"),
            QStringLiteral("Snide Remark"));
    // The acceptance is stored and the counter frozen before the dialog closes with Accepted.
    m_settings.acceptDisclaimer();
    Timer1->stop();
    accept();
}

void Disclaim::Command3_Click() {
    box(QStringLiteral("Can i just ask why you bothered downloading the software in the first place then?"),
        QStringLiteral("Why?"));
    // Set before reject(), so a caller that sees Rejected can tell "Exit" apart from Escape or the
    // frame, which reject without setting it.
    m_exitChosen = true;
    Timer1->stop();
    reject();
    // Exit code 0 goes to the platform only after the dialog has been rejected.
    m_platform.endProgram(0);
}

void Disclaim::Label2_Click() {
    // Acts at most once, and only after the button has gone. While Command1 is visible it covers
    // the label, and the first handled click hides Label2.
    if (Label2->isHidden() || Command1->isVisibleTo(this))
        return;
    Label2->hide();
    box(QStringLiteral(
            "I cannot believe this. You are clicking at empty space in the vain attempt that somthing "
            "will happen"),
        QStringLiteral("I am still watching you"));
}

void Disclaim::Timer1_Timer() {
    // The count stops at SecondsLimit, 32767, and stays there for as long as the window remains
    // open.
    if (m_seconds < SecondsLimit)
        ++m_seconds;
}

bool Disclaim::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release over Label2 counts as a click, and it is consumed. Every other
    // event goes to the base filter.
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label2_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace qm
