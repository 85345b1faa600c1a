/*
 * Counts down whole minutes on its own timer and plays a random special sound when the count runs
 * out, then draws a new count. Start sets the first count; the menu click only toggles the timer.
 */
#include "SnideRemarks.h"

#include "SoundSystem.h"
#include "platform/Platform.h"

#include <algorithm>

namespace qm {

SnideRemarks::SnideRemarks(Platform& platform, SoundSystem& sound, QObject* parent)
    : QObject(parent), m_platform(platform), m_sound(sound) {
    m_timer.setObjectName(QStringLiteral("SnideRemarks"));
    m_timer.setInterval(60000);
    connect(&m_timer, &QTimer::timeout, this, [this] { SnideRemarks_Timer(); });
}

void SnideRemarks::reseed() {
    m_platform.seedRandomFromClock();
    // random() is scaled by ten and clamped to 0..9, so 0.57 gives 5.
    SnideCountdown = std::clamp(static_cast<int>(m_platform.random() * 10), 0, 9);
}

void SnideRemarks::Start(bool on) {
    reseed();
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}

void SnideRemarks::SnideRemarks_Timer() {
    if (!running())
        return; // a tick that was already queued when the remarks were switched off
    const int c = SnideCountdown;
    SnideCountdown = c - 1;
    // A count of 0 or 1 fires on this tick. A count of 5 plays on the fifth tick.
    if (c <= 1) {
        reseed();
        m_sound.PlayRandomSpecial();
    }
}

bool SnideRemarks::mnuOptionsSnide_Click() {
    if (running())
        m_timer.stop();
    else
        m_timer.start();
    return running();
}

} // namespace qm
