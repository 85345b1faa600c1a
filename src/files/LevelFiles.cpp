#include "LevelFiles.h"

#include "Backups.h"
#include "LevelFilesHost.h"
#include "MapFile.h"
#include "SaveAs.h"
#include "document/LevelDocument.h"
#include "platform/Platform.h"
#include "shell/SoundSystem.h"
#include "textmap/TextMap.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

QByteArray ContentHash(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256);
}

// Whether the file at `path` holds exactly `bytes`.
bool Holds(const QString& path, const std::string& bytes) {
    std::string onDisk;
    QString unreadable;
    return MapFile::Read(path, onDisk, unreadable) && onDisk == bytes;
}

} // namespace

LevelFiles::LevelFiles(LevelDocument& document, Platform& platform, SoundSystem& sound, SaveAs& window,
                       LevelFilesHost& host)
    : m_document(document), m_platform(platform), m_sound(sound), m_window(window), m_host(host),
      m_installer(platform, host) {}

QString LevelFiles::userFolder() const {
    return ResolvePath(m_platform.programFolder(), QStringLiteral("user"));
}

QString LevelFiles::FileNameFor(const QString& rawName) {
    // Ends in ".map", not merely holds it: "road.maps" or "a.map.old" must still be a map of the folder.
    return rawName.endsWith(QStringLiteral(".map")) ? rawName : rawName + QStringLiteral(".map");
}

QString LevelFiles::MapNameOf(const QString& path) {
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QStringLiteral(".map"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

QString LevelFiles::NameProblem(const QString& rawName) {
    if (rawName.trimmed().isEmpty())
        return QStringLiteral("Please type a name for your map.");
    for (const QChar c : rawName)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("A map name cannot hold control characters such as tabs or line breaks.");
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    for (const QChar c : rawName)
        if (forbidden.contains(c))
            return QStringLiteral(
                       "The name '%1' cannot be used: a map name cannot hold any of the characters "
                       "< > : \" / \\ | ? *")
                .arg(rawName);
    if (rawName.contains(QStringLiteral("..")))
        return QStringLiteral("The name '%1' cannot be used: a map name cannot hold \"..\"").arg(rawName);
    return {};
}

bool LevelFiles::SaveChangesFirst() {
    // Before a level exists (the launcher's options change the settings of the level to come) there is
    // nothing to lose.
    if (!m_document.isModified() || m_document.level().grid.GridCount() == 0)
        return true;
    const QString name = QString::fromStdString(m_document.level().settings.LevelName);
    switch (m_platform.messageBox(QStringLiteral("Save changes to %1?").arg(name),
                                  QStringLiteral("Unsaved changes"), MsgIcon::Question,
                                  MsgButtons::SaveDiscardCancel)) {
    case MsgAnswer::Save:
        return mnuSave_Click();
    case MsgAnswer::Discard:
        return true;
    default:
        return false;
    }
}

bool LevelFiles::passesCheck() {
    QString report;
    if (m_host.RunLevelCheck(report))
        return true;
    m_platform.messageBox(
        report + QStringLiteral("\n") +
            QStringLiteral("Currently your file runs the risk of crashing the game. It is not "
                           "recommended that you do not save until the above problems are fixed"),
        QStringLiteral("Status Report"), MsgIcon::Exclamation);
    return false;
}

bool LevelFiles::mnuSaveAs_Click() {
    if (!passesCheck())
        return false;

    const std::string previousName = m_document.level().settings.LevelName;
    m_window.Text1->setText(QString::fromStdString(previousName));
    m_window.setFolder(userFolder());
    m_window.Form_Load();
    m_window.SetPurpose(SaveAs::Purpose::Save);
    if (m_platform.runModal(m_window) != QDialog::Accepted)
        return false; // closed without confirming: nothing is written

    const QString rawName = m_window.Text1->text();
    const QString problem = NameProblem(rawName);
    if (!problem.isEmpty()) {
        m_platform.messageBox(problem, MapInstaller::SaveMapTitle, MsgIcon::Exclamation);
        m_host.Echo(QStringLiteral("Not saved")); // no earlier save's "Saved" may stay standing
        return false;
    }
    const QString path = ResolvePath(userFolder(), FileNameFor(rawName));
    if (const std::optional<bool> settled = settleChangedOnDisk(path))
        return *settled;
    m_document.RenameLevel(rawName.toStdString()); // the level takes the name it is saved under
    if (!write(rawName, path, true)) {
        m_document.RenameLevel(previousName);
        return false;
    }
    return true;
}

bool LevelFiles::mnuSave_Click() {
    if (m_currentMap.isEmpty() || !NameProblem(m_currentMap).isEmpty())
        return mnuSaveAs_Click();
    if (!passesCheck())
        return false;
    const QString path = loadFileNameFor(m_currentMap);
    if (const std::optional<bool> settled = settleChangedOnDisk(path))
        return *settled;
    return write(m_currentMap, path, false);
}

void LevelFiles::setCurrentMap(const QString& rawName) {
    m_currentMap = rawName;
    m_known = {}; // what the file held when this editor last had it is not known
}

void LevelFiles::remember(const QString& path, const std::string& bytes) {
    m_known = {QFileInfo(path).absoluteFilePath(), ContentHash(bytes)};
}

MsgAnswer LevelFiles::askWhenChangedOnDisk(const QString& path) {
    if (m_known.path.isEmpty() || QFileInfo(path).absoluteFilePath() != m_known.path ||
        !QFileInfo(path).isFile())
        return MsgAnswer::Overwrite; // not the map this editor had, or gone: nothing of another's to lose
    std::string onDisk;
    QString unreadable;
    if (!MapFile::Read(path, onDisk, unreadable) || ContentHash(onDisk) == m_known.hash)
        return MsgAnswer::Overwrite; // unchanged, or the save itself will say what is wrong
    const MsgAnswer answer = m_platform.messageBox(
        QStringLiteral("'%1' has been changed by another program since this editor last opened or saved it.\n"
                       "Overwrite it with this level (the other version is kept with the backups), save this "
                       "level under another name, or cancel?")
            .arg(QFileInfo(path).fileName()),
        QStringLiteral("Map changed on disk"), MsgIcon::Exclamation, MsgButtons::OverwriteSaveAsCancel);
    if (answer != MsgAnswer::Overwrite && answer != MsgAnswer::SaveAs) {
        m_host.Echo(QStringLiteral("Not saved"));
        return MsgAnswer::Cancel;
    }
    return answer;
}

std::optional<bool> LevelFiles::settleChangedOnDisk(const QString& path) {
    switch (askWhenChangedOnDisk(path)) {
    case MsgAnswer::SaveAs:
        return mnuSaveAs_Click();
    case MsgAnswer::Cancel:
        return false;
    default:
        return std::nullopt;
    }
}

QString LevelFiles::backupFolder() const {
    return QDir(userFolder()).filePath(QStringLiteral("backups"));
}

bool LevelFiles::write(const QString& rawName, const QString& path, bool sayWhenSaved) {
    m_host.Echo(QStringLiteral("Saving..."));
    const QString folder = userFolder();
    const QString fileName = QFileInfo(path).fileName();
    const std::string bytes = WriteTextMapText(m_document.level());
    QString error;
    // The user folder may itself be a link to where the maps are kept; nothing inside it is followed.
    bool ready = QFileInfo(folder).isDir() || MapFile::MakeFolder(folder, error);
    if (ready && MapFile::IsLink(path)) {
        error =
            QStringLiteral("it is a link to a file elsewhere, and maps are never saved through links. Save "
                           "under another name, or put the map itself in place of the link.");
        ready = false;
    }
    // The map about to be replaced is kept, unless it already holds this very level; not being able to
    // keep it does not stop the save.
    QString backupNote;
    if (ready && QFileInfo(path).isFile() && !Holds(path, bytes)) {
        QString backupError;
        if (!Backups(backupFolder()).Keep(path, m_platform.now(), backupError))
            backupNote = QStringLiteral(" (the previous version could not be kept: %1)").arg(backupError);
    }
    if (!ready || !MapFile::Write(path, bytes, error)) {
        m_platform.messageBox(QStringLiteral("The map could not be saved as '") + fileName +
                                  QStringLiteral("': ") + error,
                              MapInstaller::SaveMapTitle, MsgIcon::Exclamation);
        m_host.Echo(QStringLiteral("Not saved"));
        return false;
    }
    m_document.MarkSaved();
    remember(path, bytes);
    m_currentMap = rawName;
    m_host.MapSavedOrLoaded(rawName);
    m_sound.PlaySoundEffect(QStringLiteral("save"));

    // The game shows the level under the options window's name, which Save as has just made the raw name.
    const QString title = QString::fromStdString(m_document.level().settings.LevelName);
    const bool installed = m_installer.CompileAndInstall(folder, fileName, rawName, title);
    if (sayWhenSaved)
        m_platform.messageBox(QStringLiteral("File saved") + QStringLiteral("\n") + fileName,
                              QStringLiteral("Saved"), MsgIcon::Information);
    m_host.Echo(
        (installed ? QStringLiteral("Saved") : QStringLiteral("Saved, but not installed in the game")) +
        backupNote);
    return true;
}

bool LevelFiles::CompileAndInstall(const QString& rawName) {
    const QString folder = userFolder();
    const QString fileName = QFileInfo(ResolvePath(folder, FileNameFor(rawName))).fileName();
    return m_installer.CompileAndInstall(folder, fileName, rawName,
                                         QString::fromStdString(m_document.level().settings.LevelName));
}

bool LevelFiles::mnuOpen_Click() {
    if (!SaveChangesFirst())
        return false;
    m_window.SetPurpose(SaveAs::Purpose::Load);
    return LoadLevel();
}

bool LevelFiles::OpenMap(const QString& rawName) {
    if (!SaveChangesFirst())
        return false;
    return loadNamed(rawName);
}

bool LevelFiles::MapExists(const QString& rawName) const {
    return NameProblem(rawName).isEmpty() && QFileInfo(loadFileNameFor(rawName)).isFile();
}

// A name picked from the list may be a file that ends in ".MAP" or another letter case: it is read as it is.
QString LevelFiles::loadFileNameFor(const QString& rawName) const {
    const QString folder = userFolder();
    const QString completed = ResolvePath(folder, FileNameFor(rawName));
    if (!QFileInfo(completed).isFile() && rawName.endsWith(QStringLiteral(".map"), Qt::CaseInsensitive)) {
        const QString asIs = ResolvePath(folder, rawName);
        if (QFileInfo(asIs).isFile())
            return asIs;
    }
    return completed;
}

bool LevelFiles::LoadLevel() {
    m_loadError.clear();
    // The list shows what is in the folder now, including a map saved a moment ago.
    m_window.setFolder(userFolder());
    m_window.Form_Load();
    if (m_platform.runModal(m_window) != QDialog::Accepted)
        return false;
    return loadNamed(m_window.Text1->text());
}

bool LevelFiles::loadNamed(const QString& rawName) {
    m_loadError.clear();
    m_host.Echo(QStringLiteral("Loading level..."));
    QString problem = NameProblem(rawName);
    std::string bytes;
    if (problem.isEmpty())
        MapFile::Read(loadFileNameFor(rawName), bytes, problem);
    if (!problem.isEmpty()) {
        rejectLoad(problem);
        return false;
    }

    m_host.Echo(QStringLiteral("Loading level...Checking integrity"));
    TextMapReadResult read = ReadTextMapText(bytes);
    if (!read.ok) {
        rejectLoad(QString::fromStdString(read.error));
        return false;
    }
    m_currentMap = rawName;
    // Every text map's name line reads "SEND": the level takes its file's name instead.
    read.level.settings.LevelName = MapNameOf(loadFileNameFor(rawName)).toStdString();
    remember(loadFileNameFor(rawName), bytes);
    applyLoaded(read);
    m_host.MapSavedOrLoaded(rawName);
    return true;
}

void LevelFiles::rejectLoad(const QString& reason) {
    m_loadError = reason.isEmpty() ? QString::fromLatin1(NotOurFileError) : reason;
    m_platform.messageBox(m_loadError + QStringLiteral("\n") + QStringLiteral("This map cannot be loaded"),
                          QStringLiteral("Load Level"), MsgIcon::Exclamation);
    m_host.Echo(QStringLiteral("Level not loaded"));
}

Level LevelFiles::LoadedLevel(TextMapReadResult& read) {
    // The reader starts from an empty level, so whatever the file does not name (a player's heart, its mark,
    // gold) is the new level's default and never something left over from the level before.
    return std::move(read.level);
}

void LevelFiles::applyLoaded(TextMapReadResult& read) {
    m_host.Echo(QStringLiteral("Loading level...Dumping unused memory"));
    m_host.SetLauncherSize(read.LoadedSize);
    m_host.Echo(QStringLiteral("Loading level...Map"));
    Level next = LoadedLevel(read);
    m_host.Echo(QStringLiteral("Loading level...Refreshing"));
    m_document.ReplaceLevel(std::move(next));
    // The new level is on screen before the count boxes are shown.
    m_host.AfterLevelLoaded();

    if (read.thingsCountLine) {
        m_host.Echo(QStringLiteral("Loading level...Things"));
        m_platform.messageBox(QStringLiteral("There are ") + QString::fromStdString(*read.thingsCountLine) +
                                  QStringLiteral(" things"),
                              QString(), MsgIcon::None);
    }
    if (read.creatureCount) {
        const int count = *read.creatureCount;
        m_host.Echo(QStringLiteral("Loading level...Creatures"));
        m_platform.messageBox(QStringLiteral("There are %1 creatures").arg(count), QString(), MsgIcon::None);
        for (int i = 1; i <= count; ++i)
            m_host.Echo(QStringLiteral("Loading level...Creatures (%1/%2)").arg(i).arg(count));
    }
    m_host.Echo(QStringLiteral("Level Loaded"));
}

} // namespace qm
