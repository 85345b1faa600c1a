#pragma once
// The platform for tests: logs every call in order and answers from a script, so nothing blocks.
#include "platform/Platform.h"

#include <QMap>

#include <deque>
#include <functional>
#include <vector>

namespace qm {

class RecordingPlatform final : public Platform {
  public:
    struct MessageRecord {
        QString text;
        QString title;
        MsgIcon icon;
        MsgButtons buttons;
    };
    struct ProgramRecord {
        QString program;
        QStringList arguments;
        QString folder;
        WindowStyle style = WindowStyle::Normal;
        bool waited = false;
    };
    using DialogScript = std::function<void(QDialog&)>;

    explicit RecordingPlatform(QString programFolder = {}) : m_programFolder(std::move(programFolder)) {}

    // --- script ---
    std::deque<MsgAnswer> answers; // boxes with a choice answer these in order, then:
    MsgAnswer defaultYesNo = MsgAnswer::No;
    MsgAnswer defaultSaveDiscardCancel = MsgAnswer::Cancel; // what Escape answers
    MsgAnswer defaultRecoverDiscard = MsgAnswer::Recover;   // what Escape answers
    std::deque<DialogScript> dialogScripts;                 // run for each modal dialog, in order
    DialogScript defaultDialogScript; // used when dialogScripts is empty; none: the dialog is closed
    std::deque<double> randoms;       // values of random(), in order; then 0
    QDateTime clock{QDate(2024, 5, 17), QTime(14, 30, 0)}; // what now() answers
    bool startResult = true;                               // what startProgram answers
    bool runProcessesForReal = true;                       // runAndWait really runs the program
    ProcessOutcome scriptedOutcome{ProcessOutcome::Finished, 0, {}, {}};
    bool openResult = true;
    QMap<QString, QString> settings;                     // the settings store
    std::function<void(const MessageRecord&)> onMessage; // called as each box is shown

    // --- log ---
    std::vector<MessageRecord> messages;
    std::vector<QString> dialogsShown; // window titles, in order
    std::vector<QString> soundLog;     // "wave:<path>" and "mci:<command>", in order
    std::vector<ProgramRecord> programs;
    std::vector<QString> documentsOpened;
    int seeds = 0;
    int settingsFlushes = 0;
    bool ended = false;
    int exitCode = 0;

    void setProgramFolder(const QString& folder) { m_programFolder = folder; }
    QStringList messageTexts() const;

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
    void flushSettings() override { ++settingsFlushes; }
    QDateTime now() override { return clock; }
    void seedRandomFromClock() override { ++seeds; }
    double random() override;
    void processEvents() override;
    QString programFolder() const override { return m_programFolder; }
    void endProgram(int code) override;

  private:
    QString m_programFolder;
};

} // namespace qm
