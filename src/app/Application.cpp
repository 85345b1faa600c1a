/*
 * Builds the program's windows and services and links them by callbacks rather than by the parts
 * knowing each other. The document, sound, settings, options window, splash and launcher come
 * first. Head is made last, in the body, with links into the launcher and splash; declared last,
 * it is also destroyed first, before the parts it refers to. The start runs Form_Load, then the
 * disclaimer, then OfferRecovery, then the splash. The splash's openLauncher shows the launcher,
 * whose buttons call back here, and its startAll starts the editor through Head once.
 */
#include "Application.h"

#include "app/Form1.h"
#include "app/Head.h"
#include "app/Splash.h"
#include "content/Options.h"
#include "document/LevelDocument.h"
#include "files/Autosave.h"
#include "files/LevelFiles.h"
#include "platform/Platform.h"
#include "shell/About.h"
#include "shell/AppSettings.h"
#include "shell/Disclaim.h"
#include "shell/SoundSystem.h"

#include <QLocale>

namespace qm {

Application::Application(Platform& platform)
    : m_platform(platform), m_document(std::make_unique<LevelDocument>()),
      m_sound(std::make_unique<SoundSystem>(platform)), m_settings(std::make_unique<AppSettings>(platform)),
      m_options(std::make_unique<Options>(platform)),
      m_splash(std::make_unique<Splash>(platform.programFolder())),
      m_launcher(std::make_unique<Form1>(platform, *m_sound)) {
    // Head reaches the launcher, the splash and the About window only through these lambdas, so it
    // needs no pointer to either window.
    Head::Links links;
    links.launcherSize = [this] { return m_launcher->mapSize(); };
    links.setLauncherSize = [this](int size) { m_launcher->setMapSize(size); };
    links.raiseSplash = [this] {
        m_splash->raise();
        m_splash->repaint();
    };
    links.closeSplash = [this] { m_splash->hide(); };
    links.showAbout = [this] { m_platform.runModal(about()); };
    m_head = std::make_unique<Head>(platform, *m_sound, *m_settings, *m_document, *m_options, links);

    // The options window shows the level's settings whenever they change outside it (a load, a save's
    // new name, undo).
    auto refreshOptions = [this] {
        // While the options window is open it is not reloaded, so values being edited there are
        // not overwritten by a load or an undo.
        if (!m_options->isVisible())
            m_options->Load(m_document->level().settings);
    };
    QObject::connect(m_document.get(), &LevelDocument::settingsChanged, m_options.get(), refreshOptions);
    QObject::connect(m_document.get(), &LevelDocument::levelReplaced, m_options.get(), refreshOptions);

    // The splash's first screen leads to the launcher: the launcher's Form_Load plays its greeting
    // and sets the Distribute button before it is shown.
    m_splash->openLauncher = [this] {
        m_launcher->Form_Load();
        m_launcher->show();
    };
    m_splash->startAll = [this] { StartEditor(); };

    m_launcher->nameChanged = [this](const QString& name) { m_document->RenameLevel(name.toStdString()); };
    m_launcher->showOptions = [this] { m_head->mnuLevelOptions_Click(); };
    // Command1 returns without creating a level when this yields false, that is when Head's files
    // did not get past the unsaved changes.
    m_launcher->mayReplaceLevel = [this] { return m_head->files().SaveChangesFirst(); };
    m_launcher->createLevel = [this] { CreateLevelFromLauncher(); };
    m_launcher->loadMap = [this] { LoadMapFromLauncher(); };
    m_launcher->showAbout = [this] { m_platform.runModal(about()); };
    // The start looked for a left-over copy and so holds a slot; quitting gives it up.
    m_launcher->quitting = [this] { m_head->autosave().EndRun(); };
}

Application::~Application() = default;

// Made on first request, then shared by Head's link and the launcher's button.
About& Application::about() {
    if (!m_about)
        m_about = std::make_unique<About>(m_platform, *m_sound);
    return *m_about;
}

void Application::Form_Load() {
    // The disclaimer runs only while the setting reads "no". Its own handling of Exit ends the
    // program, so returning here is enough.
    if (m_settings->disclaimer() == QLatin1String("no")) {
        Disclaim disclaimer(m_platform, *m_settings);
        m_platform.runModal(disclaimer);
        if (disclaimer.exitChosen())
            return; // "Exit" has ended the program
    }
    // After a recovery the splash runs SplashScreen instead of LoadScreen, which leads into the
    // editor rather than the first screen.
    if (OfferRecovery())
        return;
    m_splash->LoadScreen();
    m_splash->show();
}

bool Application::OfferRecovery() {
    Autosave& autosave = m_head->autosave();
    const std::optional<Autosave::Leftover> leftover = autosave.FindLeftover();
    if (!leftover)
        return false;
    // The question names the level, or "an unnamed level" when its name is empty, and the
    // autosave's time in the locale's short format.
    const QString name =
        leftover->levelName.isEmpty() ? QStringLiteral("an unnamed level") : leftover->levelName;
    const QString text = QStringLiteral("Recover the level you were working on (%1, %2)?")
                             .arg(name, QLocale().toString(leftover->time, QLocale::ShortFormat));
    const MsgAnswer answer =
        m_platform.messageBox(text, QStringLiteral("Recover"), MsgIcon::Question, MsgButtons::RecoverDiscard);
    // Discard deletes the leftover and the normal start goes on; any other answer recovers.
    if (answer == MsgAnswer::Discard) {
        autosave.Remove();
        return false;
    }
    // The recovered level belongs to the map it was saved as or loaded from, so Save goes there.
    LevelFiles& files = m_head->files();
    // The map name is kept only when NameProblem finds nothing wrong with it (an empty text);
    // otherwise no current map is set.
    files.setCurrentMap(LevelFiles::NameProblem(leftover->mapName).isEmpty() ? leftover->mapName : QString());
    QString error;
    if (!autosave.RecoverLeftover(error)) {
        // The map set above is undone, so a failed recovery leaves the start as if nothing had
        // been left over.
        files.setCurrentMap({});
        m_platform.messageBox(QStringLiteral("The autosaved level could not be read:\n%1").arg(error),
                              QStringLiteral("Recover"), MsgIcon::Exclamation);
        return false;
    }
    m_launcher->setMapSize(m_document->level().grid.MapSize()); // the size control stays the level's size
    m_splash->SplashScreen();
    return true;
}

void Application::LoadMapFromLauncher() {
    if (!m_head->LoadFromLauncher())
        return; // cancelled or refused: the launcher stays
    m_launcher->hide();
    m_splash->SplashScreen();
}

void Application::CreateLevelFromLauncher() {
    // Only a level that has cells is replaced, by a fresh Level carrying the current settings.
    // With no grid yet, the level held goes on as it is.
    if (m_document->level().grid.GridCount() > 0) {
        Level fresh;
        fresh.settings = m_document->level().settings;
        m_document->ReplaceLevel(std::move(fresh)); // the editor's start builds the new grid
    }
    m_splash->SplashScreen();
}

// StartAll runs at most once; later calls through the splash do nothing.
void Application::StartEditor() {
    if (!m_head->started())
        m_head->StartAll();
}

} // namespace qm
