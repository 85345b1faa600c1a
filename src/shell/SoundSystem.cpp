/*
 * Turns a sound name into a wave file path under the program folder and plays it through the
 * platform. A sound plays either as a plain wave or through MCI string commands under the alias
 * "sound". Plays and stops do nothing while the switch is off. Each play first stops the MCI
 * sound.
 */
#include "SoundSystem.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>

namespace qm {

QString SoundSystem::SoundPath(const QString& name) const {
    // The whole path is lower-cased, program folder included.
    const QString lower = QDir::toNativeSeparators(m_platform.programFolder() + QStringLiteral("/wav/") +
                                                   name + QStringLiteral(".wav"))
                              .toLower();
    if (QFileInfo::exists(lower))
        return lower;
    // On a case-sensitive file system the lower-cased path misses a program folder with capitals
    // in it; the file the lower-cased name stands for is the one to play.
    const QString resolved = ResolvePath(QDir::rootPath(), QDir::fromNativeSeparators(lower));
    // When resolving finds no file, the lower-cased path is returned and the player skips it.
    return QFileInfo(resolved).isFile() ? QDir::toNativeSeparators(resolved) : lower;
}

void SoundSystem::PlaySoundEffect(const QString& name, int flags) {
    if (!m_enabled)
        return;
    const QString path = SoundPath(name);
    StopMciSound();
    m_platform.playWave(path, flags);
}

void SoundSystem::PlayMciSound(const QString& name) {
    if (!m_enabled)
        return;
    const QString path = SoundPath(name);
    StopMciSound();
    m_platform.mciSendString(QStringLiteral("open waveaudio!") + path + QStringLiteral(" alias sound"));
    m_platform.mciSendString(QStringLiteral("play sound"));
}

void SoundSystem::StopMciSound() {
    if (!m_enabled)
        return;
    m_platform.mciSendString(QStringLiteral("stop sound"));
    m_platform.mciSendString(QStringLiteral("close sound"));
}

void SoundSystem::PlayRandomSpecial() {
    m_platform.seedRandomFromClock();
    // random() is scaled by nine to give 0..8. A value outside that range, such as 9 from 1.0,
    // falls back to 1.
    int n = static_cast<int>(m_platform.random() * 9);
    if (n >= 9 || n < 0)
        n = 1;
    PlaySoundEffect(QString::number(n) + QStringLiteral("Special"), 1);
}

} // namespace qm
