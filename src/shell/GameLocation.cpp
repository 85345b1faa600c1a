#include "GameLocation.h"

#include "AppSettings.h"
#include "FindDK2.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace qm {

namespace {

const QStringList ProgramFolders{QStringLiteral("Program Files"), QStringLiteral("Program Files (x86)"),
                                 QStringLiteral("GOG Games")};

// The sub-folders of `folder`, sorted so the search is the same on every run.
QStringList SubFolders(const QString& folder) {
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// `relative` below `folder`, matched without regard to case; empty when it is not a folder there.
QString FolderIgnoringCase(const QString& folder, const QString& relative) {
    const QString path = ResolvePath(folder, relative);
    return QFileInfo(path).isDir() ? path : QString();
}

void AddProgramFolders(const QString& driveC, QStringList& bases) {
    for (const QString& name : ProgramFolders)
        if (const QString found = FolderIgnoringCase(driveC, name); !found.isEmpty())
            bases << found;
}

// Steam libraries: the installation's own and those its libraryfolders.vdf lists ("path" "...").
void AddSteamLibraries(const QString& steam, QStringList& bases) {
    QStringList libraries{steam};
    QFile vdf(ResolvePath(steam, QStringLiteral("steamapps/libraryfolders.vdf")));
    if (vdf.open(QIODevice::ReadOnly)) {
        static const QRegularExpression path(QStringLiteral("\"path\"\\s*\"([^\"]*)\""));
        auto matches = path.globalMatch(QString::fromUtf8(vdf.readAll()));
        while (matches.hasNext())
            libraries << matches.next().captured(1).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    }
    for (const QString& library : libraries)
        if (const QString common = FolderIgnoringCase(library, QStringLiteral("steamapps/common"));
            !common.isEmpty())
            if (!bases.contains(common))
                bases << common;
}

QStringList UsualPlaces(const QStringList& homes) {
    QStringList bases;
    for (const QString& home : homes) {
        if (home.isEmpty())
            continue;
        // Wine prefixes: the default one, those of prefix managers and game launchers, Proton's.
        QStringList prefixes{FolderIgnoringCase(home, QStringLiteral(".wine"))};
        for (const QString& holder : {QStringLiteral(".local/share/wineprefixes"), QStringLiteral("Games"),
                                      QStringLiteral(".PlayOnLinux/wineprefix")})
            if (const QString folder = FolderIgnoringCase(home, holder); !folder.isEmpty())
                prefixes << SubFolders(folder);
        // ~/.steam/steam is usually a link to ~/.local/share/Steam: each installation is read once, under the
        // first of its paths found.
        QStringList steams;
        QStringList steamsSeen; // their canonical paths
        for (const QString& place : {QStringLiteral(".steam/steam"), QStringLiteral(".local/share/Steam"),
                                     QStringLiteral(".var/app/com.valvesoftware.Steam/.local/share/Steam")})
            if (const QString steam = FolderIgnoringCase(home, place); !steam.isEmpty()) {
                const QString canonical = QFileInfo(steam).canonicalFilePath();
                if (!steamsSeen.contains(canonical)) {
                    steamsSeen << canonical;
                    steams << steam;
                }
            }
        for (const QString& steam : steams)
            if (const QString data = FolderIgnoringCase(steam, QStringLiteral("steamapps/compatdata"));
                !data.isEmpty())
                for (const QString& game : SubFolders(data))
                    prefixes << FolderIgnoringCase(game, QStringLiteral("pfx"));
        for (const QString& prefix : prefixes)
            if (!prefix.isEmpty())
                if (const QString driveC = FolderIgnoringCase(prefix, QStringLiteral("drive_c"));
                    !driveC.isEmpty())
                    AddProgramFolders(driveC, bases);
        for (const QString& steam : steams)
            AddSteamLibraries(steam, bases);
    }
#ifdef Q_OS_WIN
    for (const QFileInfo& drive : QDir::drives()) {
        AddProgramFolders(drive.absoluteFilePath(), bases);
        for (const QString& steam :
             {QStringLiteral("Program Files (x86)/Steam"), QStringLiteral("Program Files/Steam")})
            if (const QString folder = FolderIgnoringCase(drive.absoluteFilePath(), steam); !folder.isEmpty())
                AddSteamLibraries(folder, bases);
    }
#endif
    return bases;
}

} // namespace

GameLocation::GameLocation(Platform& platform, QWidget* dialogParent)
    : m_platform(platform), m_dialogParent(dialogParent), m_searchHomes{QDir::homePath()} {}

GameLocation::~GameLocation() = default;

bool GameLocation::HoldsGame(const QString& folder) {
    return !folder.isEmpty() && FileExistsIgnoringCase(folder, QStringLiteral("DkII.exe"));
}

QString GameLocation::SearchUsualPlaces(const QStringList& homes) {
    // The game sits in a folder of its own, sometimes below a publisher's folder.
    for (const QString& base : UsualPlaces(homes))
        for (const QString& folder : SubFolders(base)) {
            if (HoldsGame(folder))
                return folder;
            for (const QString& inner : SubFolders(folder))
                if (HoldsGame(inner))
                    return inner;
        }
    return {};
}

FindDK2& GameLocation::window() {
    if (!m_window)
        m_window = std::make_unique<FindDK2>(QString(), m_dialogParent);
    return *m_window;
}

std::optional<QString> GameLocation::FindGamePath() {
    AppSettings settings(m_platform);
    QString folder = settings.gamePath();
    if (folder.isEmpty()) {
        // The user still confirms: a copy found in a usual place may not be the one they play.
        const QString found = SearchUsualPlaces(m_searchHomes);
        if (!found.isEmpty())
            window().setFolder(found);
    }
    while (!HoldsGame(folder)) {
        FindDK2& dialog = window();
        if (m_platform.runModal(dialog) != QDialog::Accepted)
            return std::nullopt;
        folder = dialog.chosenFolder();
        if (!HoldsGame(folder)) // say why the window comes back
            m_platform.messageBox(
                QStringLiteral("The folder\n%1\ndoes not hold the game's program file, \"DkII.exe\".\n"
                               "Please choose the folder Dungeon Keeper II is installed in.")
                    .arg(QDir::toNativeSeparators(folder)),
                QStringLiteral("Looking for DkII..."), MsgIcon::Exclamation);
    }
    settings.storeGamePath(folder);
    return folder;
}

} // namespace qm
