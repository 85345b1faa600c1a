/*
 * Implements the test platform by appending each call to a public log in call order and answering
 * it from the queues and defaults the test set beforehand, so message boxes and modal dialogs
 * never wait for a user. Queued answers, dialog scripts and random values are used front first,
 * one per call, and defaults take over once a queue is empty.
 */
#include "RecordingPlatform.h"

#include <QCoreApplication>
#include <QDialog>

namespace qm {

QStringList RecordingPlatform::messageTexts() const {
    QStringList texts;
    for (const auto& m : messages)
        texts << m.text;
    return texts;
}

// Boxes offering only Ok answer Ok without touching the answers queue, so queued answers line up
// only with boxes that offer a choice.
MsgAnswer RecordingPlatform::messageBox(const QString& text, const QString& title, MsgIcon icon,
                                        MsgButtons buttons) {
    messages.push_back({text, title, icon, buttons});
    // Runs after the record is stored, so the callback already finds this box at the back of
    // messages.
    if (onMessage)
        onMessage(messages.back());
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    if (answers.empty())
        return buttons == MsgButtons::YesNo                   ? defaultYesNo
               : buttons == MsgButtons::SaveDiscardCancel     ? defaultSaveDiscardCancel
               : buttons == MsgButtons::OverwriteSaveAsCancel ? MsgAnswer::Cancel // what Escape answers
                                                              : defaultRecoverDiscard;
    const MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

// The result is reset to 0 before the script runs, and a script that leaves the dialog visible has
// it rejected, so an unscripted dialog returns 0 (QDialog::Rejected).
int RecordingPlatform::runModal(QDialog& dialog) {
    dialogsShown.push_back(dialog.windowTitle());
    DialogScript script;
    if (!dialogScripts.empty()) {
        script = std::move(dialogScripts.front());
        dialogScripts.pop_front();
    } else {
        script = defaultDialogScript;
    }
    dialog.setResult(0);
    dialog.show();
    if (script)
        script(dialog);
    if (dialog.isVisible())
        dialog.reject(); // an unscripted dialog is closed by its frame
    return dialog.result();
}

void RecordingPlatform::playWave(const QString& path, int flags) {
    soundLog.push_back(QStringLiteral("wave:") + path +
                       (flags == 1 ? QString() : QStringLiteral(" flags=%1").arg(flags)));
}

void RecordingPlatform::mciSendString(const QString& command) {
    soundLog.push_back(QStringLiteral("mci:") + command);
}

bool RecordingPlatform::startProgram(const QString& program, const QStringList& arguments,
                                     const QString& folder, WindowStyle style) {
    programs.push_back({program, arguments, folder, style, false});
    return startResult;
}

// Logged with waited set to true; the real process runs only while runProcessesForReal is true,
// otherwise scriptedOutcome is returned.
ProcessOutcome RecordingPlatform::runAndWait(const QString& program, const QStringList& arguments,
                                             const QString& folder, int timeoutMs) {
    programs.push_back({program, arguments, folder, WindowStyle::MinimizedWithFocus, true});
    if (runProcessesForReal)
        return RunProcessAndWait(program, arguments, folder, timeoutMs);
    return scriptedOutcome;
}

bool RecordingPlatform::openDocument(const QString& path) {
    documentsOpened.push_back(path);
    return openResult;
}

QString RecordingPlatform::readSetting(const QString& key, const QString& defaultValue) {
    return settings.value(key, defaultValue);
}

void RecordingPlatform::writeSetting(const QString& key, const QString& value) {
    settings.insert(key, value);
}

// An empty queue yields 0.0 rather than failing.
double RecordingPlatform::random() {
    if (randoms.empty())
        return 0.0;
    const double value = randoms.front();
    randoms.pop_front();
    return value;
}

void RecordingPlatform::processEvents() {
    QCoreApplication::processEvents();
}

void RecordingPlatform::endProgram(int code) {
    ended = true;
    exitCode = code;
}

} // namespace qm
