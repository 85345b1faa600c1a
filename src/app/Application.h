#pragma once
// The whole program's windows and services, wired together: the start-up sequence from the picture
// window through the launcher into the editor. One instance per run (tests make several in turn).
#include <memory>

namespace qm {

class About;
class AppSettings;
class Form1;
class Head;
class LevelDocument;
class Options;
class Platform;
class SoundSystem;
class Splash;

class Application {
  public:
    explicit Application(Platform& platform);
    ~Application();

    // The program's start: the disclaimer when it has not been accepted yet, then the offer to recover an
    // autosave that a crash left, then the first screen (or, on a recovery, the editor).
    void Form_Load();
    // Offers the level an earlier run left unsaved. True when it was recovered and the editor is on its way.
    bool OfferRecovery();

    Platform& platform() { return m_platform; }
    SoundSystem& sound() { return *m_sound; }
    AppSettings& settings() { return *m_settings; }
    Splash& splash() { return *m_splash; }
    Form1& launcher() { return *m_launcher; }
    Head& head() { return *m_head; }
    Options& options() { return *m_options; }
    LevelDocument& document() { return *m_document; }
    About& about();

    // The launcher's "Load Map": on a loaded level the loading sequence leads into the editor.
    void LoadMapFromLauncher();
    // The launcher's "Create Level", once any unsaved changes are dealt with: a level held (and kept or
    // given up on) makes way for a new one, with the settings the launcher shows.
    void CreateLevelFromLauncher();
    // The loading sequence's end: the editor starts (once).
    void StartEditor();

  private:
    Platform& m_platform;
    std::unique_ptr<LevelDocument> m_document;
    std::unique_ptr<SoundSystem> m_sound;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<Options> m_options;
    std::unique_ptr<About> m_about;
    std::unique_ptr<Splash> m_splash;
    std::unique_ptr<Form1> m_launcher;
    std::unique_ptr<Head> m_head;
};

} // namespace qm
