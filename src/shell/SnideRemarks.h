#pragma once
// The snide remarks: a "Special" sound every 1 to 9 minutes while the user works and the switch
// ("&Snide Remarks") is on. Owns its one-minute timer; plays through the SoundSystem it is given.
#include <QObject>
#include <QTimer>

namespace qm {

class Platform;
class SoundSystem;

class SnideRemarks : public QObject {
    Q_OBJECT
  public:
    SnideRemarks(Platform& platform, SoundSystem& sound, QObject* parent = nullptr);

    // At start-up: a fresh countdown of 0..9 minutes; the timer runs exactly when `on`.
    void Start(bool on);
    // One minute has passed.
    void SnideRemarks_Timer();
    // Switches the remarks over; returns the new check state of the menu item.
    bool mnuOptionsSnide_Click();
    bool running() const { return m_timer.isActive(); }
    QTimer& timer() { return m_timer; }

    int SnideCountdown = 0;

  private:
    void reseed();

    Platform& m_platform;
    SoundSystem& m_sound;
    QTimer m_timer; // "SnideRemarks", one minute
};

} // namespace qm
