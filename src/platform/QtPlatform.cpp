/*
 * Implements Platform with Qt. Message boxes show text broken by BreakLongRuns but copy and
 * announce the plain text. Sounds play through QSoundEffect objects made on first use. Programs
 * run through QProcess, settings live in a QSettings store and random numbers come from an
 * mt19937. RunProcessAndWait is the waiting loop behind runAndWait. endProgram writes the settings
 * and C streams out, then ends the process without unwinding.
 */
#include "QtPlatform.h"

#include "MessageText.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace qm {

namespace {

// None, and any value not listed, give NoIcon.
QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A message box that shows long names broken over lines but gives the text as it was written to whoever
// reads it otherwise: screen readers, and Copy (Ctrl+C), which takes the plain message.
class PlainTextMessageBox : public QMessageBox {
  public:
    // The box displays the broken text while m_plain keeps the original. The label whose text
    // equals the displayed text gets the plain text as its accessible name.
    PlainTextMessageBox(Icon icon, const QString& title, const QString& text)
        : QMessageBox(icon, title, BreakLongRuns(text)), m_plain(text) {
        setAccessibleDescription(text);
        for (QLabel* label : findChildren<QLabel*>())
            if (label->text() == QMessageBox::text())
                label->setAccessibleName(text);
    }

  protected:
    // Copy is caught before QMessageBox handles it, so the clipboard gets m_plain rather than the
    // line-broken text. Every other key goes to the base class.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(m_plain);
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

  private:
    QString m_plain;
};

} // namespace

ProcessOutcome RunProcessAndWait(const QString& program, const QStringList& arguments, const QString& folder,
                                 int timeoutMs) {
    ProcessOutcome outcome;
    QProcess process;
    process.setWorkingDirectory(folder);
    // Standard error apart: a program's own explanation of a failure is shown to the user.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    // A program not started within 5000 ms is reported as NotStarted with Qt's reason, and
    // exitCode stays -1.
    if (!process.waitForStarted(5000)) {
        outcome.kind = ProcessOutcome::NotStarted;
        outcome.error = process.errorString();
        return outcome;
    }
    QElapsedTimer clock;
    clock.start();
    // Waiting in 25 ms slices lets events run between them. The NotRunning check ends the loop
    // once the process is gone even if waitForFinished returned false.
    while (!process.waitForFinished(25)) {
        if (process.state() == QProcess::NotRunning)
            break;
        // Keep the windows painted while the program works, without taking user input.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The timeout is checked only after a slice, so it can be overrun by about one slice plus
        // event handling. After kill, up to 2000 ms more are allowed before standard error is
        // read. For example, a timeoutMs of 30000 reads "within 30 seconds".
        if (clock.elapsed() > timeoutMs) {
            process.kill();
            process.waitForFinished(2000);
            outcome.standardError = QString::fromLocal8Bit(process.readAllStandardError());
            outcome.kind = ProcessOutcome::TimedOut;
            outcome.error = QStringLiteral("it did not finish within %1 seconds").arg(timeoutMs / 1000);
            return outcome;
        }
    }
    // Standard error is read before the exit status is examined, so a crash still carries it.
    outcome.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    if (process.exitStatus() == QProcess::CrashExit) {
        outcome.kind = ProcessOutcome::Crashed;
        outcome.error = QStringLiteral("it stopped unexpectedly");
        return outcome;
    }
    // Finished covers every exit code, including nonzero ones; the caller judges the code.
    outcome.kind = ProcessOutcome::Finished;
    outcome.exitCode = process.exitCode();
    return outcome;
}

// An empty settingsFile selects the per-user INI store under organisation and application
// "Quarrymark". Otherwise the named file is used in INI format.
QtPlatform::QtPlatform(QString programFolder, const QString& settingsFile)
    : m_programFolder(std::move(programFolder)) {
    if (settingsFile.isEmpty())
        m_settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                 QStringLiteral("Quarrymark"), QStringLiteral("Quarrymark"));
    else
        m_settings = std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
    // The generator is seeded with the millisecond clock cut to unsigned; seedRandomFromClock
    // repeats this.
    m_random.seed(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));
}

QtPlatform::~QtPlatform() = default;

MsgAnswer QtPlatform::messageBox(const QString& text, const QString& title, MsgIcon icon,
                                 MsgButtons buttons) {
    PlainTextMessageBox box(ToQtIcon(icon), title.isEmpty() ? QApplication::applicationName() : title, text);
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MsgAnswer::Ok;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Any answer but Yes, including closing the box, gives No.
        return box.exec() == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
    case MsgButtons::SaveDiscardCancel: {
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        // Escape and closing map to Cancel, as does any result that is neither Save nor Discard.
        const int answer = box.exec();
        return answer == QMessageBox::Save      ? MsgAnswer::Save
               : answer == QMessageBox::Discard ? MsgAnswer::Discard
                                                : MsgAnswer::Cancel;
    }
    case MsgButtons::RecoverDiscard: {
        QPushButton* recover = box.addButton(QStringLiteral("&Recover"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Discard);
        box.setDefaultButton(recover);
        box.setEscapeButton(recover); // closing the box must not throw the work away
        box.exec();
        // Since Recover is both default and escape, only a click on Discard yields Discard.
        const bool discard = box.clickedButton() == box.button(QMessageBox::Discard);
        return discard ? MsgAnswer::Discard : MsgAnswer::Recover;
    }
    case MsgButtons::OverwriteSaveAsCancel: {
        QPushButton* overwrite = box.addButton(QStringLiteral("&Overwrite"), QMessageBox::DestructiveRole);
        QPushButton* saveAs = box.addButton(QStringLiteral("Save &as..."), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        // Only clicks on the two added buttons give Overwrite or SaveAs; Enter, Escape and closing
        // all give Cancel.
        box.exec();
        return box.clickedButton() == overwrite ? MsgAnswer::Overwrite
               : box.clickedButton() == saveAs  ? MsgAnswer::SaveAs
                                                : MsgAnswer::Cancel;
    }
    }
    // Reached only for a value outside MsgButtons.
    return MsgAnswer::Ok;
}

int QtPlatform::runModal(QDialog& dialog) {
    return dialog.exec();
}

// The player is made on first use and then kept in its slot, so no QSoundEffect exists before the
// first sound.
QSoundEffect* QtPlatform::effect(std::unique_ptr<QSoundEffect>& slot) {
    if (!slot)
        slot = std::make_unique<QSoundEffect>();
    return slot.get();
}

void QtPlatform::playWave(const QString& path, int /*flags: always asynchronous here*/) {
    if (!QFileInfo::exists(path))
        return; // a missing sound is silent
    QSoundEffect* player = effect(m_wavePlayer);
    // Stopping before the source changes makes a new wave replace the one playing.
    player->stop();
    player->setSource(QUrl::fromLocalFile(path));
    player->play();
}

void QtPlatform::mciSendString(const QString& command) {
    static const QString openPrefix = QStringLiteral("open waveaudio!");
    static const QString aliasSuffix = QStringLiteral(" alias sound");
    if (command.startsWith(openPrefix) && command.endsWith(aliasSuffix)) {
        // The path is the text between the prefix and the suffix. For example, "open
        // waveaudio!C:/a.wav alias sound" gives "C:/a.wav". A missing file leaves the path empty,
        // so a later "play sound" does nothing.
        m_mciPath = command.mid(openPrefix.size(), command.size() - openPrefix.size() - aliasSuffix.size());
        if (QFileInfo::exists(m_mciPath))
            effect(m_mciSound)->setSource(QUrl::fromLocalFile(m_mciPath));
        else
            m_mciPath.clear();
    } else if (command == QLatin1String("play sound")) {
        if (!m_mciPath.isEmpty())
            effect(m_mciSound)->play();
    } else if (command == QLatin1String("stop sound")) {
        // Nothing has been made yet when no sound was ever opened.
        if (m_mciSound)
            m_mciSound->stop();
    } else if (command == QLatin1String("close sound")) {
        // Only the path is cleared, and the effect keeps its source. "play sound" is then ignored
        // until the next open.
        m_mciPath.clear();
    }
    // Anything else is refused silently, as the multimedia interface does.
}

bool QtPlatform::startProgram(const QString& program, const QStringList& arguments, const QString& folder,
                              WindowStyle /*style: the window manager decides on this platform*/) {
    // The process is detached and its window style is ignored, so only success in starting is
    // reported.
    return QProcess::startDetached(program, arguments, folder);
}

ProcessOutcome QtPlatform::runAndWait(const QString& program, const QStringList& arguments,
                                      const QString& folder, int timeoutMs) {
    return RunProcessAndWait(program, arguments, folder, timeoutMs);
}

bool QtPlatform::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString QtPlatform::readSetting(const QString& key, const QString& defaultValue) {
    return m_settings->value(key, defaultValue).toString();
}

void QtPlatform::writeSetting(const QString& key, const QString& value) {
    m_settings->setValue(key, value);
}

void QtPlatform::flushSettings() {
    m_settings->sync();
}

QDateTime QtPlatform::now() {
    return QDateTime::currentDateTime();
}

void QtPlatform::seedRandomFromClock() {
    m_random.seed(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));
}

double QtPlatform::random() {
    // A fresh distribution over [0, 1) is built for each call from the shared generator.
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
}

void QtPlatform::processEvents() {
    QCoreApplication::processEvents();
}

void QtPlatform::endProgram(int exitCode) {
    // At once, from wherever we are (even inside a modal dialog or before the event loop runs);
    // the settings are on disk first, and a sound still playing cannot hold the exit up.
    m_settings->sync();
    std::fflush(nullptr);
    // _Exit runs no destructors and no atexit handlers, which is why the settings and C streams
    // are written out just above.
    std::_Exit(exitCode);
}

} // namespace qm
