#pragma once
#include "Platform.h"

#include <QSettings>

#include <memory>
#include <random>

class QSoundEffect;

namespace qm {

// The real platform: Qt message boxes and dialogs, Qt Multimedia sound, QProcess, QSettings.
class QtPlatform final : public Platform {
  public:
    // `programFolder` is the executable's folder. `settingsFile`, when given, replaces the per-user
    // settings store (used to keep tests and screenshots away from the user's own settings).
    explicit QtPlatform(QString programFolder, const QString& settingsFile = {});
    ~QtPlatform() override;

    MsgAnswer messageBox(const QString& text, const QString& title, MsgIcon icon,
                         MsgButtons buttons) override;
    int runModal(QDialog& dialog) override;
    void playWave(const QString& path, int flags) override;
    void mciSendString(const QString& command) override;
    bool startProgram(const QString& program, const QStringList& arguments, const QString& folder,
                      WindowStyle style) override;
    ProcessOutcome runAndWait(const QString& program, const QStringList& arguments, const QString& folder,
                              int timeoutMs) override;
    bool openDocument(const QString& path) override;
    QString readSetting(const QString& key, const QString& defaultValue) override;
    void writeSetting(const QString& key, const QString& value) override;
    void flushSettings() override;
    QDateTime now() override;
    void seedRandomFromClock() override;
    double random() override;
    void processEvents() override;
    QString programFolder() const override { return m_programFolder; }
    void endProgram(int exitCode) override;

  private:
    QSoundEffect* effect(std::unique_ptr<QSoundEffect>& slot);

    QString m_programFolder;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QSoundEffect> m_wavePlayer; // the simple wave player
    std::unique_ptr<QSoundEffect> m_mciSound;   // the device opened under the alias "sound"
    QString m_mciPath;                          // file opened under the alias, empty when closed
    std::mt19937 m_random;
};

} // namespace qm
