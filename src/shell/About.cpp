/*
 * Shows the credits dialog: a fixed-size picture with fourteen credit lines and a dedication as
 * child labels, and a "Go Away" button that closes it. The constructor stacks the labels top to
 * bottom and records each top edge as a double in m_top. On the first showing, Form_Load moves
 * every label down by the picture's height, so all start below the bottom edge, plays a sound and
 * starts the timer. Each tick of Timer1_Timer subtracts Step from every top and moves the labels
 * to the rounded values.
 */
#include "About.h"

#include "SoundSystem.h"
#include "platform/Platform.h"
#include "platform/WindowPlacement.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace qm {

namespace {

constexpr int PictureWidth = 360;
constexpr int PictureHeight = 260;

// The picture the credits scroll over.
class CreditsPicture : public QWidget {
  public:
    // Without a backdrop file the pixmap is null and paintEvent draws the gradient instead.
    CreditsPicture(const QString& backdropFile, QWidget* parent) : QWidget(parent), m_backdrop(backdropFile) {
        setFixedSize(PictureWidth, PictureHeight);
        setAccessibleName(QStringLiteral("Credits"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!m_backdrop.isNull()) {
            painter.drawPixmap(rect(), m_backdrop);
            return;
        }
        QLinearGradient dark(0, 0, 0, height());
        dark.setColorAt(0.0, QColor(20, 14, 14));
        dark.setColorAt(0.5, QColor(58, 30, 24));
        dark.setColorAt(1.0, QColor(16, 12, 12));
        painter.fillRect(rect(), dark);
    }

  private:
    QPixmap m_backdrop;
};

struct CreditLine {
    const char* text;
    bool heading;
};

// Lines 0..13; 13 is the lowest.
constexpr CreditLine Credits[14] = {
    {"Programming", true},
    {"The Quarrymark team", false},
    {"Qt 6", false},
    {"Art  and Sound", true},
    {"The Quarrymark team", false},
    {"espeak-ng and SoX", false},
    {"Testing", true},
    {"The Quarrymark team", false},
    {"GoogleTest", false},
    {"Google Benchmark", false},
    {"Special Thanks to", true},
    {"Everyone who shares their levels", false},
    {"The imps, who never complain", false},
    {"And you, Keeper", false},
};

} // namespace

About::About(Platform& platform, SoundSystem& sound, QWidget* parent) : QDialog(parent), m_sound(sound) {
    setWindowTitle(QStringLiteral("About The nice people who made this"));
    setObjectName(QStringLiteral("About"));

    // The labels are children of the picture, so they are clipped to it while they scroll through.
    Picture1 =
        new CreditsPicture(QDir(platform.programFolder()).filePath(QStringLiteral("art/credits.png")), this);

    // Design positions inside the picture: headings open a group with some air above them.
    double y = 8;
    // Labels 0..13 take their text from Credits; label 14 is the dedication and never reads
    // Credits, which has only 14 entries.
    for (int i = 0; i < LabelCount; ++i) {
        const bool dedication = i == LabelCount - 1;
        auto* label = new QLabel(dedication ? QStringLiteral("This program is devoted to a safer future for "
                                                             "Chickens everywhere")
                                            : QString::fromLatin1(Credits[i].text),
                                 Picture1);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        QFont font = label->font();
        const bool heading = !dedication && Credits[i].heading;
        font.setBold(heading || dedication);
        font.setItalic(dedication);
        if (heading)
            font.setPointSizeF(font.pointSizeF() * 1.25);
        label->setFont(font);
        label->setStyleSheet(heading ? QStringLiteral("color: #ffb070;") : QStringLiteral("color: #f0e6d2;"));
        label->setFixedWidth(PictureWidth - 20);
        // The fixed height comes from the wrapped text at the label's width, so a long line gets
        // two rows and pushes the next label down.
        label->setFixedHeight(label->heightForWidth(PictureWidth - 20));
        // Each heading after the first gets 14 extra pixels above it, and the dedication gets 30,
        // setting it apart from the last credit. Each label then adds its own height plus 2 to y.
        if (heading && i > 0)
            y += 14;
        if (dedication)
            y += 30;
        m_top[static_cast<size_t>(i)] = y;
        y += label->height() + 2;
        m_labels[static_cast<size_t>(i)] = label;
        place(i);
    }

    Command1 = new QPushButton(QStringLiteral("Go Away"), this);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(Picture1, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
}

void About::place(int i) {
    const size_t k = static_cast<size_t>(i);
    // The label is 20 pixels narrower than the picture, so x = 10 centres it. The top is rounded
    // to the nearest pixel because the tops move by a fraction of a pixel each tick.
    m_labels[k]->move(10, static_cast<int>(std::lround(m_top[k])));
}

void About::Form_Load() {
    m_loaded = true;
    for (int i = 0; i < LabelCount; ++i) {
        // Moving every top down by the picture's height (260) puts the first label, designed at y
        // = 8, at 268, just out of sight.
        m_top[static_cast<size_t>(i)] += Picture1->height();
        place(i);
    }
    m_sound.PlayRandomSpecial();
    Timer1->start();
}

void About::Timer1_Timer() {
    for (int i = 0; i < LabelCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        // With a 260-pixel picture, the dedication holds once its top is below 130, so it stops
        // near the middle while the other lines keep moving.
        if (i == 14 && m_top[k] < Picture1->height() / 2.0)
            continue; // the dedication comes to rest in the middle
        // The timer stops only after the last credit's bottom edge has passed above the picture.
        // The loop still finishes this tick, so that line moves one more step.
        if (i == 13 && m_top[k] + m_labels[k]->height() < 0)
            Timer1->stop();
        m_top[k] -= Step;
        place(i);
    }
}

void About::Command1_Click() {
    accept();
}

void About::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is centred on its owner each time it is shown, but only the first showing calls
    // Form_Load.
    CentreOnOwner(*this);
    if (!m_loaded)
        Form_Load();
}

} // namespace qm
