#pragma once
// The whole program on a throw-away program folder, ready to save for real: the shipped data, the stand-in
// compiler as "compile", a game folder the settings point at, and the disclaimer already accepted.
#include "app/Application.h"
#include "app/Head.h"
#include "model/Level.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include <memory>

namespace qm::test {

struct EditorOnDisk {
    EditorOnDisk();

    // A new Application (the launcher not shown yet).
    Application& make();
    // The editor started on a new level whose heart is placed, so that saves pass the check.
    Head& start();
    // Puts `level` into the document as a load does (before or after the editor started).
    void hold(const Level& level);
    // The next Save or Open window gets `name` typed and is confirmed.
    void nameInWindow(const QString& name);
    // Save as `name` through the Save window; the level is then unmodified.
    void saveAs(const QString& name);
    // One step of the document: cell (x, y) becomes `code`.
    void paint(int x, int y, const std::string& code);
    // Writes a map of size `size` into the user folder.
    void writeMap(const QString& name, int size);
    std::string read(const QString& relative) const;
    // A level of `size` with player 1's heart, as every saved level here has.
    static Level LevelWithHeart(int size);

    Head& head() { return app->head(); }
    const Level& level() const;
    int boxesWith(MsgButtons buttons) const;

    TestFolder folder;
    TestFolder game{false};
    RecordingPlatform platform{folder.path()};
    std::unique_ptr<Application> app;
};

} // namespace qm::test
