#pragma once
// The only door to the outside world: message boxes, modal dialogs, sound, processes, documents,
// the settings store, the clock and random numbers. The program uses QtPlatform; tests use
// RecordingPlatform (a test double in tests/support), which logs every call and answers from a script so
// that nothing blocks.
#include <QDateTime>
#include <QString>
#include <QStringList>

class QDialog;

namespace qm {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// SaveDiscardCancel: Enter saves, Escape cancels. RecoverDiscard: Enter and Escape both recover, so only a
// deliberate click throws work away. OverwriteSaveAsCancel: Enter and Escape both cancel, so another
// program's work is replaced only by a deliberate click.
enum class MsgButtons { Ok, YesNo, SaveDiscardCancel, RecoverDiscard, OverwriteSaveAsCancel };
enum class MsgAnswer { Ok, Yes, No, Save, Discard, Cancel, Recover, Overwrite, SaveAs };
enum class WindowStyle { Normal, MinimizedWithFocus };

// How a program started with runAndWait ended.
struct ProcessOutcome {
    enum Kind { NotStarted, Finished, Crashed, TimedOut } kind = NotStarted;
    int exitCode = -1;
    QString error;         // what went wrong, for the user
    QString standardError; // what the program printed on its standard error
};

class Platform {
  public:
    virtual ~Platform() = default;

    // Shows a modal message box and returns the button pressed. An empty title means the application's.
    virtual MsgAnswer messageBox(const QString& text, const QString& title, MsgIcon icon,
                                 MsgButtons buttons = MsgButtons::Ok) = 0;
    // Shows the dialog modally; returns when it is hidden, with its result code.
    virtual int runModal(QDialog& dialog) = 0;

    // The simple wave player: plays the file asynchronously, replacing what it was playing.
    virtual void playWave(const QString& path, int flags) = 0;
    // The multimedia command interface ("open waveaudio!PATH alias sound", "play sound", ...).
    virtual void mciSendString(const QString& command) = 0;

    // Starts a program without waiting for it. False when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments, const QString& folder,
                              WindowStyle style) = 0;
    // Runs a program in `folder` and waits at most timeoutMs for it, keeping the windows painted.
    virtual ProcessOutcome runAndWait(const QString& program, const QStringList& arguments,
                                      const QString& folder, int timeoutMs) = 0;
    // Opens a document with the system's viewer. False when that failed.
    virtual bool openDocument(const QString& path) = 0;

    // The per-user settings store: application "Quarrymark", section "General".
    virtual QString readSetting(const QString& key, const QString& defaultValue) = 0;
    virtual void writeSetting(const QString& key, const QString& value) = 0;
    virtual void flushSettings() = 0;

    // The local date and time (time stamps of backups and autosaves).
    virtual QDateTime now() = 0;
    virtual void seedRandomFromClock() = 0;
    // A random number in [0, 1).
    virtual double random() = 0;

    // Processes the pending window events once.
    virtual void processEvents() = 0;

    // The folder the program runs from (data, "user", "art" and "wav" live there).
    virtual QString programFolder() const = 0;

    // Ends the program at once. The caller returns right after this call: the recording platform
    // only notes it, so that tests can go on.
    virtual void endProgram(int exitCode = 0) = 0;
};

// Case-insensitive path look-ups, as on the game's home platform: every component of `relative`
// below `folder` is matched without regard to case when no exact match exists. Returns the path of
// the existing entry, or folder + relative unchanged where nothing matches.
QString ResolvePath(const QString& folder, const QString& relative);
bool FileExistsIgnoringCase(const QString& folder, const QString& relative);

// On Windows our own programs carry ".exe"; elsewhere they keep their base names.
QString OwnProgramName(const QString& baseName);

} // namespace qm

namespace qm {
// Runs a program for real and waits for it (used by both platforms).
ProcessOutcome RunProcessAndWait(const QString& program, const QStringList& arguments, const QString& folder,
                                 int timeoutMs);
} // namespace qm
