#pragma once
// The level's file commands: save, save as, open (also the launcher's "Load Map" and the recent maps), the
// question about unsaved changes, and compile-and-install. Works on the level document it is given; shows
// its windows and boxes through the platform. A failed save writes nothing and claims nothing; a failed
// load shows why and leaves the current level as it was. A save marks the document unmodified and keeps the
// map it replaces in "user/backups" (unless nothing changed); it never writes through a link, and asks
// before replacing a map another program has changed since. A load replaces the whole level and its history.
#include "MapInstaller.h"
#include "model/Level.h"
#include "platform/Platform.h"

#include <QString>

#include <optional>

namespace qm {

class LevelDocument;
class SoundSystem;
class SaveAs;
class LevelFilesHost;
struct TextMapReadResult;

class LevelFiles {
  public:
    // Everything passed in must outlive this object.
    LevelFiles(LevelDocument& document, Platform& platform, SoundSystem& sound, SaveAs& window,
               LevelFilesHost& host);

    // Before the level is set aside (quit, another map, a new level): when it has unsaved changes, asks
    // "Save changes to <level>?" and saves on Save. True when the caller may go on: nothing to save, saved,
    // or discarded; false on Cancel or when the save did not happen.
    bool SaveChangesFirst();
    // Save as. True when the map was written (whether or not it could be installed in the game).
    bool mnuSaveAs_Click();
    // Save: under the current map's name without asking, or as Save as before there is one. True when the
    // map was written.
    bool mnuSave_Click();
    // The open command and the launcher's "Load Map": SaveChangesFirst, then the window asks for a map, then
    // LoadLevel. True when a level was loaded.
    bool mnuOpen_Click();
    // A recent map: SaveChangesFirst, then loads `rawName` without the window. True when it was loaded.
    bool OpenMap(const QString& rawName);
    // Whether the map `rawName` is a file in the user folder.
    bool MapExists(const QString& rawName) const;
    // Asks for a map in the window as it is set up and loads it. True when a level was loaded.
    bool LoadLevel();
    // The level a read file gives when it replaces the current one: the whole level comes from the file
    // (grid, name, players, things, heart centres and gold); what the file does not name is reset, nothing
    // is kept from the level before.
    static Level LoadedLevel(TextMapReadResult& read);
    // Compiles the saved map `rawName` (completed to its file name) and installs it into the game.
    // True when all eight files were installed.
    bool CompileAndInstall(const QString& rawName);

    // "<program folder>/user", created when missing.
    QString userFolder() const;
    // The raw name completed with ".map" unless it already ends in ".map" (letter case counts).
    static QString FileNameFor(const QString& rawName);
    // The name a loaded level takes: its file's name without ".map" in any letter case ("Cave.MAP": "Cave").
    static QString MapNameOf(const QString& path);
    // Why a raw name cannot be used as a map name, or empty when it can.
    static QString NameProblem(const QString& rawName);

    // The raw name of the map the level was last saved as or loaded from; empty before that. Set directly
    // for a recovered level, which belongs to the map it had (what that map held then is not known, so no
    // change on disk is noticed before its first save).
    QString currentMap() const { return m_currentMap; }
    void setCurrentMap(const QString& rawName);
    // "<user folder>/backups".
    QString backupFolder() const;

    QString LoadError() const { return m_loadError; }
    MapInstaller& installer() { return m_installer; }

  private:
    bool passesCheck();
    // Before `path` is replaced: when it is the map this editor last loaded or saved and another program has
    // changed it since, asks whether to overwrite it, save under another name (SaveAs) or cancel (Cancel,
    // "Not saved" shown). Overwrite when there is nothing to ask.
    MsgAnswer askWhenChangedOnDisk(const QString& path);
    // Asks as above; the outcome of the save when the user took another way (Save as..., or Cancel: false),
    // nothing when this save goes on.
    std::optional<bool> settleChangedOnDisk(const QString& path);
    // Notes what the map at `path` holds as this editor loaded or saved it.
    void remember(const QString& path, const std::string& bytes);
    // Writes the level as `rawName` at `path` (after a backup of what is there), then compiles and installs.
    bool write(const QString& rawName, const QString& path, bool sayWhenSaved);
    bool loadNamed(const QString& rawName);
    QString loadFileNameFor(const QString& rawName) const;
    void rejectLoad(const QString& reason);
    void applyLoaded(TextMapReadResult& read);

    LevelDocument& m_document;
    Platform& m_platform;
    SoundSystem& m_sound;
    SaveAs& m_window;
    LevelFilesHost& m_host;
    MapInstaller m_installer;
    QString m_loadError;
    QString m_currentMap;
    // The map file as this editor last loaded or saved it: its path and a hash of its bytes.
    struct KnownFile {
        QString path;
        QByteArray hash;
    } m_known;
};

} // namespace qm
