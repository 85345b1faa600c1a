#pragma once
// The picture window: the first screen after start, and the short sequence of loading pictures
// between the launcher and the editor. Borderless, centred, its whole face one picture.
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <array>
#include <functional>

namespace qm {

class Splash : public QLabel {
    Q_OBJECT
  public:
    static constexpr int Width = 480;
    static constexpr int Height = 320;

    // Pictures come from "<programFolder>/art/splash<N>.png"; a missing one is drawn plainly instead.
    explicit Splash(const QString& programFolder);

    // Wiring, set once by the application.
    std::function<void()> openLauncher; // Timer2: the first screen has been shown long enough
    std::function<void()> startAll;     // Timer1: the loading sequence has run

    void LoadScreen();   // first screen, and the 2 s timer to the launcher
    void SplashScreen(); // the loading sequence, nine 75 ms ticks to StartAll
    void Timer1_Timer();
    void Timer2_Timer();

    QTimer Timer1; // 75 ms: steps the loading pictures
    QTimer Timer2; // 2000 ms: opens the launcher
    int counter() const { return m_counter; }
    // Index of the PicDump picture on the window's face, or -1 for the design picture.
    int shownPicture() const { return m_shown; }

  private:
    void ShowPicture(int index);

    std::array<QPixmap, 8> PicDump;
    int m_counter = 0;
    int m_shown = -1;
};

} // namespace qm
