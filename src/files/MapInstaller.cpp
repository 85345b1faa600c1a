#include "MapInstaller.h"

#include "LevelFilesHost.h"
#include "MapFile.h"
#include "compiler/CompiledFiles.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qm {

MapInstaller::MapInstaller(Platform& platform, LevelFilesHost& host) : m_platform(platform), m_host(host) {}

void MapInstaller::setCompilerProgram(const QString& program, const QStringList& extraArguments) {
    m_compilerProgram = program;
    m_extraArguments = extraArguments;
}

QString MapInstaller::compilerProgram() const {
    if (!m_compilerProgram.isEmpty())
        return m_compilerProgram;
    return m_platform.programFolder() + QLatin1Char('/') + OwnProgramName(QStringLiteral("compile"));
}

const QStringList& MapInstaller::OutputFiles() {
    static const QStringList files = [] {
        QStringList names;
        for (const std::string& name : CompiledFileNames(CompilerStem))
            names << QString::fromStdString(name);
        return names;
    }();
    return files;
}

void MapInstaller::fail(const QString& text) {
    m_platform.messageBox(text, SaveMapTitle, MsgIcon::Exclamation);
}

bool MapInstaller::CompileAndInstall(const QString& userFolder, const QString& fileName,
                                     const QString& rawName, const QString& title) {
    m_attempts = 0;
    if (!prepareCompilerInput(userFolder, fileName))
        return false;

    const std::optional<QString> game = m_host.FindGamePath();
    if (!game) {
        m_host.Echo(QStringLiteral("Saved, but not installed in the game: no game folder was chosen"));
        return false;
    }
    m_gamePath = *game;

    if (!runCompiler(userFolder, rawName, title.isEmpty() ? rawName : title))
        return false;

    // The compiler has finished; the bounded retry still covers copies that fail for a moment.
    while (m_attempts < MaxAttempts) {
        ++m_attempts;
        m_platform.processEvents();
        if (installOnce(userFolder, rawName))
            return true;
    }
    fail(QStringLiteral("There was an error compiling the map"));
    return false;
}

QString MapInstaller::WorkFolder(const QString& userFolder) {
    return QDir(userFolder).filePath(QStringLiteral("compile"));
}

QString MapInstaller::WorkingCopyName() {
    return QString::fromLatin1(CompilerStem.data(), static_cast<qsizetype>(CompilerStem.size())) +
           QStringLiteral(".map");
}

// Gives the compiler this level under the fixed name in its own working folder, and clears everything an
// earlier run left there under the names the compiler reads or writes, in any letter case: the compiler can
// only ever read this copy, and only this run's files can ever be installed. A map name cannot hold "/",
// and the Save and Open window lists only the user folder's own files, so the working copy is never one of
// the user's maps, whatever they are called.
bool MapInstaller::prepareCompilerInput(const QString& userFolder, const QString& fileName) {
    const QString work = WorkFolder(userFolder);
    // The folder is the editor's own: a link put in its place is removed, never followed.
    if (MapFile::IsLink(work) && !QFile::remove(work)) {
        fail(QStringLiteral("The link ") + QDir::toNativeSeparators(work) +
             QStringLiteral(" is in the place of the compiler's working folder and could not be removed, so "
                            "the map was not compiled."));
        return false;
    }
    QString error;
    if (!MapFile::MakeFolder(work, error) || !QFileInfo(work).isDir()) {
        fail(QStringLiteral("The compiler's working folder could not be made (") +
             (error.isEmpty() ? QDir::toNativeSeparators(work) : error) +
             QStringLiteral("), so the map was not compiled."));
        return false;
    }
    const QStringList owned = QStringList{WorkingCopyName()} + OutputFiles();
    const QFileInfoList entries =
        QDir(work).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!owned.contains(entry.fileName(), Qt::CaseInsensitive))
            continue;
        if (!QFile::remove(entry.filePath())) { // a link goes as a link, its target untouched
            fail(QStringLiteral("The old compiler file ") + QDir::toNativeSeparators(entry.filePath()) +
                 QStringLiteral(" could not be removed, so the map was not compiled."));
            return false;
        }
    }
    if (!MapFile::CopyReplacing(QDir(userFolder).filePath(fileName), QDir(work).filePath(WorkingCopyName()),
                                error)) {
        fail(QStringLiteral("The map could not be copied to the compiler's working folder: ") + error);
        return false;
    }
    return true;
}

bool MapInstaller::runCompiler(const QString& userFolder, const QString& rawName, const QString& title) {
    const QString program = compilerProgram();
    if (!QFileInfo(program).isFile()) {
        fail(QStringLiteral("The map compiler could not be found (") + QDir::toNativeSeparators(program) +
             QStringLiteral("), so the map was not installed in the game."));
        return false;
    }
    // The level's path list names the files as installed, so the compiler needs the name they get.
    // The working copy's own name: in its folder nothing else matches it in any letter case.
    const QStringList arguments{WorkingCopyName(),
                                QStringLiteral("--name"),
                                rawName,
                                QStringLiteral("--title"),
                                title,
                                QStringLiteral("--game"),
                                QDir::toNativeSeparators(m_gamePath)};
    const ProcessOutcome outcome = m_platform.runAndWait(program, arguments + m_extraArguments,
                                                         WorkFolder(userFolder), m_compilerTimeoutMs);
    QString problem;
    switch (outcome.kind) {
    case ProcessOutcome::NotStarted:
        problem = QStringLiteral("The map compiler could not be started: ") + outcome.error;
        break;
    case ProcessOutcome::TimedOut:
        problem = QStringLiteral("The map compiler did not finish within %1 seconds")
                      .arg(QString::number(m_compilerTimeoutMs / 1000.0));
        break;
    case ProcessOutcome::Crashed:
        problem = QStringLiteral("The map compiler stopped unexpectedly");
        break;
    case ProcessOutcome::Finished:
        if (outcome.exitCode != 0)
            problem = QStringLiteral("The map compiler failed (exit code %1)").arg(outcome.exitCode);
        break;
    }
    if (problem.isEmpty())
        return true;
    QString text = problem + QStringLiteral(", so the map was not installed in the game.");
    // The compiler's own words say what to fix (with the map's line); a screenful is enough.
    QString said = outcome.standardError.trimmed();
    if (said.size() > MaxCompilerMessage)
        said = said.left(MaxCompilerMessage) + QStringLiteral("\n...");
    if (!said.isEmpty())
        text += QStringLiteral("\n\nThe compiler said:\n") + said;
    fail(text);
    return false;
}

// One attempt at the eight copies, in order; stops at the first that fails.
bool MapInstaller::installOnce(const QString& userFolder, const QString& rawName) {
    const QString maps = ResolvePath(m_gamePath, QStringLiteral("Data/editor/maps"));
    const QString thumbnails = ResolvePath(maps, QStringLiteral("Thumbnails"));
    const QString art = ResolvePath(m_platform.programFolder(), QStringLiteral("Art"));
    struct Copy {
        QString from, to;
    };
    QList<Copy> copies;
    for (size_t i = 0; i < CompiledFileSuffixes.size(); ++i)
        copies.append(
            {QDir(WorkFolder(userFolder)).filePath(OutputFiles()[static_cast<qsizetype>(i)]),
             ResolvePath(maps, rawName + QString::fromStdString(std::string(CompiledFileSuffixes[i])))});
    copies.append({ResolvePath(art, QStringLiteral("Logo96.Bmp")),
                   ResolvePath(thumbnails, rawName + QStringLiteral("96.Bmp"))});
    copies.append({ResolvePath(art, QStringLiteral("Logo144.Bmp")),
                   ResolvePath(thumbnails, rawName + QStringLiteral("144.Bmp"))});

    for (const Copy& copy : copies) {
        QString error;
        if (!QFileInfo(copy.from).isFile() || !QFileInfo(QFileInfo(copy.to).path()).isDir() ||
            !MapFile::CopyReplacing(copy.from, copy.to, error))
            return false;
    }
    return true;
}

} // namespace qm
