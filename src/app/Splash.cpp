/*
 * Loads the eight pictures of the picture window from "art/splash0.png" to "art/splash7.png" under
 * the program folder, and draws a plain shaded caption for any file that fails to load. Two timers
 * then run it. LoadScreen shows picture 6, and after 2000 ms Timer2 calls openLauncher and hides
 * the window. SplashScreen shows picture 7, and Timer1 then steps through the loading pictures
 * every 75 ms until it calls startAll.
 */
#include "Splash.h"

#include "WindowAccessibility.h"
#include "platform/WindowPlacement.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>

namespace qm {

namespace {

QPixmap PlainPicture(const QString& caption) {
    QPixmap picture(Splash::Width, Splash::Height);
    QPainter p(&picture);
    QLinearGradient shade(0, 0, 0, Splash::Height);
    shade.setColorAt(0, QColor(40, 28, 22));
    shade.setColorAt(1, QColor(8, 6, 6));
    p.fillRect(picture.rect(), shade);
    p.setPen(QColor(230, 190, 110));
    QFont font = p.font();
    font.setPointSize(22);
    font.setBold(true);
    p.setFont(font);
    p.drawText(picture.rect(), Qt::AlignCenter, caption);
    return picture;
}

} // namespace

Splash::Splash(const QString& programFolder) {
    ExposeAsWindow(*this); // before anything asks how to present it
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    setWindowTitle(QStringLiteral("Quarrymark"));
    setAccessibleDescription(QStringLiteral("Quarrymark picture"));
    setFixedSize(Width, Height);
    // Picture 6 falls back to the "Quarrymark" caption because it is the first screen, and every
    // other picture falls back to "Loading...".
    for (int i = 0; i < static_cast<int>(PicDump.size()); ++i) {
        const QString file = QDir(programFolder).filePath(QStringLiteral("art/splash%1.png").arg(i));
        QPixmap picture(file);
        PicDump[static_cast<size_t>(i)] =
            picture.isNull()
                ? PlainPicture(i == 6 ? QStringLiteral("Quarrymark") : QStringLiteral("Loading..."))
                : picture.scaled(Width, Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Until a screen is chosen, the face shows a drawn picture that is not in PicDump, so m_shown
    // stays at -1.
    setPixmap(PlainPicture(QStringLiteral("Quarrymark"))); // the design picture
    CentreOnScreen(*this);

    Timer1.setInterval(75);
    Timer2.setInterval(2000);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(&Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

void Splash::ShowPicture(int index) {
    m_shown = index;
    setPixmap(PicDump[static_cast<size_t>(index)]);
}

void Splash::LoadScreen() {
    ShowPicture(6);
    Timer2.start();
}

void Splash::Timer2_Timer() {
    Timer2.stop();
    if (openLauncher)
        openLauncher();
    hide();
}

void Splash::SplashScreen() {
    ShowPicture(7);
    show();
    // Starting at -1, ticks 1 to 3 raise the counter to 2 and show nothing new. Ticks 4 to 8 show
    // pictures 1 to 5, and tick 9 (counter 8) stops the timer and starts the editor.
    m_counter = -1;
    Timer1.start();
}

void Splash::Timer1_Timer() {
    ++m_counter;
    if (m_counter <= 2)
        return;
    if (m_counter <= 7) {
        ShowPicture(m_counter - 2);
        return;
    }
    Timer1.stop();
    if (startAll)
        startAll();
}

} // namespace qm
