#pragma once
// All of the editor's sounds: named wave files in the program's "wav" folder, played while the
// "&Play Sounds" switch is on. The switch starts on (the menu item's design state) until the main
// window restores it from the settings.
#include <QString>

namespace qm {

class Platform;

class SoundSystem {
  public:
    explicit SoundSystem(Platform& platform) : m_platform(platform) {}

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    void mnuSounds_Click() { m_enabled = !m_enabled; }

    // Plays "<program folder>/wav/<name>.wav" (the whole path lower-cased) on the simple wave player.
    // A missing file is silent (the player skips it).
    void PlaySoundEffect(const QString& name, int flags = 1);
    // Plays the sound through the multimedia command interface under the alias "sound".
    void PlayMciSound(const QString& name);
    void StopMciSound();
    // One of the nine "0Special" .. "8Special" sounds, at random.
    void PlayRandomSpecial();

    // The whole path in lower case; where only a differently cased path exists (a program folder
    // with capitals on a case-sensitive file system), that existing path.
    QString SoundPath(const QString& name) const;

  private:
    Platform& m_platform;
    bool m_enabled = true;
};

} // namespace qm
