#pragma once
// What the level files (save, load, install) need from the main window. The main window implements it;
// tests implement it with a recording fake.
#include <QString>

#include <optional>

namespace qm {

class LevelFilesHost {
  public:
    virtual ~LevelFilesHost() = default;

    // Shows a progress or hint text on the status line.
    virtual void Echo(const QString& XStatus) = 0;
    // Runs the level check; true when it found no problem. `report` receives the check's report text.
    virtual bool RunLevelCheck(QString& report) = 0;
    // A loaded level has replaced the document's (whose own notices have already redrawn the views), just
    // before the loader's count boxes.
    virtual void AfterLevelLoaded() {}
    // The level was saved as or loaded from the map `rawName` (for the recent maps).
    virtual void MapSavedOrLoaded(const QString& /*rawName*/) {}
    // Sets the launcher's size control (the size a new level is built at).
    virtual void SetLauncherSize(int size) = 0;
    // The game folder, asking the user when none is known; nullopt when the user gave up.
    virtual std::optional<QString> FindGamePath() = 0;
};

} // namespace qm
