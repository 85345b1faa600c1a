/*
 * Opens a level from the game's own files rather than from a map file. Run fills and shows the
 * chooser window, and Open does the work: it reads the level's file set, then the compiler data,
 * then the game's catalogues when a game folder is known, and imports the level. Any problems are
 * listed for the user to accept. All reading and checking comes before SaveChangesFirst, so a
 * level that is refused or declined never disturbs the level already open. Each failure shows a
 * box through refuse or echoes "Level not opened".
 */
#include "GameLevelOpener.h"

#include "GameLevelWindow.h"
#include "LevelFiles.h"
#include "LevelFilesHost.h"
#include "compiler/CompilerData.h"
#include "compiler/GameIds.h"
#include "compiler/LevelFileSet.h"
#include "compiler/LevelImport.h"
#include "document/LevelDocument.h"
#include "platform/Platform.h"
#include "shell/AppSettings.h"
#include "shell/GameLocation.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace qm {

namespace {

// This title is used for every message box this opener shows.
const QString Title = QStringLiteral("Open Game Level");
// More lines than this make a box taller than a screen; the rest are counted.
constexpr int ProblemsShown = 25;

// With 30 problems, the first 25 are listed and a last line reads "...and 5 more".
QString ProblemsText(const QString& fileName, const std::vector<std::string>& problems) {
    QString text = QStringLiteral("The editor cannot hold everything in %1:\n\n").arg(fileName);
    const int count = static_cast<int>(problems.size());
    for (int i = 0; i < count && i < ProblemsShown; ++i)
        text += QStringLiteral("- ") + QString::fromStdString(problems[static_cast<size_t>(i)]) +
                QStringLiteral("\n");
    if (count > ProblemsShown)
        text += QStringLiteral("...and %1 more\n").arg(count - ProblemsShown);
    return text + QStringLiteral("\nOpen the level without these?");
}

} // namespace

GameLevelOpener::GameLevelOpener(LevelDocument& document, Platform& platform, LevelFiles& files,
                                 LevelFilesHost& host, QWidget* dialogParent)
    : m_document(document), m_platform(platform), m_files(files), m_host(host), m_dialogParent(dialogParent) {
}

GameLevelOpener::~GameLevelOpener() = default;

// The window is created on first use and then kept, so later runs reuse the same dialog.
GameLevelWindow& GameLevelOpener::window() {
    if (!m_window)
        m_window = std::make_unique<GameLevelWindow>(m_platform, m_dialogParent);
    return *m_window;
}

// Only a stored folder that still holds the game: the list never asks for one, Browse... needs none.
QString GameLevelOpener::gameFolder() const {
    // An empty setting, or a folder that no longer holds the game, gives an empty string;
    // mapsFolder passes that on as empty.
    const QString folder = AppSettings(m_platform).gamePath();
    return !folder.isEmpty() && GameLocation::HoldsGame(folder) ? folder : QString();
}

QString GameLevelOpener::mapsFolder() const {
    const QString game = gameFolder();
    return game.isEmpty() ? QString() : ResolvePath(game, QStringLiteral("Data/editor/maps"));
}

bool GameLevelOpener::Run() {
    // The window is filled again on every run, so a game path changed since the last run is picked
    // up.
    window().Fill(mapsFolder());
    // Cancelling, or accepting with nothing chosen, returns false without any echo.
    if (m_platform.runModal(window()) != QDialog::Accepted || window().chosenPath().isEmpty())
        return false;
    return Open(window().chosenPath());
}

// This reports a failure before the document is touched, so the current level stays as it was.
void GameLevelOpener::refuse(const QString& reason) {
    m_platform.messageBox(reason + QStringLiteral("\nThis level cannot be opened."), Title,
                          MsgIcon::Exclamation);
    m_host.Echo(QStringLiteral("Level not opened"));
}

bool GameLevelOpener::Open(const QString& path) {
    m_host.Echo(QStringLiteral("Opening game level..."));
    // When reading fails, failedPath names the file that could not be read.
    const compiler::LevelFileSet set = compiler::ReadLevelFileSet(QFileInfo(path).filesystemFilePath());
    if (!set.ok) {
        refuse(QString::fromStdString(set.failedPath + ": " + set.reason));
        return false;
    }
    const compiler::CompilerDataResult data = compiler::LoadCompilerData(
        QDir(ResolvePath(m_platform.programFolder(), QStringLiteral("compiler"))).filesystemPath());
    if (!data.ok) {
        refuse(QString::fromStdString(data.error));
        return false;
    }
    // The game's catalogues give the ids when all of them can be read; otherwise the compiler's table
    // does, so one level never mixes the two numberings, and the user is told.
    std::optional<compiler::InstalledCatalogues> installed;
    std::optional<std::string> unreadableCatalogue;
    if (const QString game = gameFolder(); !game.isEmpty()) {
        installed = compiler::InstalledCatalogues::Read(QDir(game).filesystemPath());
        // An unreadable catalogue discards every catalogue, which leaves the resolver below
        // without one.
        if ((unreadableCatalogue = installed->firstProblem()))
            installed.reset();
    }
    compiler::IdResolver ids(installed ? &*installed : nullptr);
    compiler::ImportResult result = compiler::ImportLevel(set.views(), set.names, data.data, ids);
    if (!result.ok) {
        refuse(QString::fromStdString(result.error));
        return false;
    }
    // This note goes in first, so it appears within the 25 lines shown.
    if (unreadableCatalogue)
        result.problems.insert(result.problems.begin(),
                               "the game's " + *unreadableCatalogue +
                                   ": the ids are looked up in the editor's own table instead");
    // Any answer other than Yes, including closing the box, cancels the open.
    if (!result.problems.empty() &&
        m_platform.messageBox(ProblemsText(QFileInfo(path).fileName(), result.problems), Title,
                              MsgIcon::Exclamation, MsgButtons::YesNo) != MsgAnswer::Yes) {
        m_host.Echo(QStringLiteral("Level not opened"));
        return false;
    }
    // This is asked only after the import has succeeded. When it returns false, the open level is
    // kept as it was.
    if (!m_files.SaveChangesFirst()) {
        m_host.Echo(QStringLiteral("Level not opened"));
        return false;
    }
    m_host.SetLauncherSize(result.level.grid.MapSize());
    // A level no map file holds: modified until saved, and a save asks for its name.
    m_document.RecoverLevel(std::move(result.level));
    // The empty map name means no file name is carried over from the level that was open before.
    m_files.setCurrentMap({});
    // This runs after both the document and the current map are set, so the host sees the new
    // level.
    m_host.AfterLevelLoaded();
    m_host.Echo(QStringLiteral("Game level opened"));
    return true;
}

} // namespace qm
