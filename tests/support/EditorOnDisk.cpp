/*
 * Sets the whole program up on temporary folders. The constructor puts the fake compiler into the
 * program folder under the platform's name for "compile" and lets its owner run it. It makes a
 * game folder with DkII.exe and the thumbnails folder, and stores that folder and an accepted
 * disclaimer in the platform settings. make builds the Application. start builds it if needed,
 * opens the editor and places a heart. The other helpers edit the document, queue scripted answers
 * for the Save and Open windows, write text maps into user/ and read files back.
 */
#include "EditorOnDisk.h"

#include "document/LevelDocument.h"
#include "files/LevelFiles.h"
#include "files/SaveAs.h"
#include "model/Footprint.h"
#include "support/Controls.h"
#include "textmap/TextMap.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace qm::test {

EditorOnDisk::EditorOnDisk() {
    QFile::copy(QStringLiteral(QM_BIN_DIR "/fake_compiler"),
                folder.file(OwnProgramName(QStringLiteral("compile"))));
    // Owner read, write and execute are set on the copy so the program can run it as the compiler.
    QFile(folder.file(OwnProgramName(QStringLiteral("compile"))))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    game.write(QStringLiteral("DkII.exe"), "game");
    QDir(game.path()).mkpath(QStringLiteral("Data/editor/maps/Thumbnails"));
    platform.settings.insert(QStringLiteral("DKII_Path"), game.path());
    platform.settings.insert(QStringLiteral("Disclaimer"), QStringLiteral("yes"));
}

Application& EditorOnDisk::make() {
    app = std::make_unique<Application>(platform);
    return *app;
}

Head& EditorOnDisk::start() {
    if (!app)
        make();
    app->StartEditor();
    // Player 1's heart goes at 10,10, so the new level must be large enough to take it there.
    app->document().PlaceFootprint(*HeartFootprint(level().grid, 1, 10, 10));
    app->document().MarkSaved(); // a level as it was made, heart and all
    return head();
}

void EditorOnDisk::hold(const Level& level) {
    app->document().ReplaceLevel(level);
}

void EditorOnDisk::nameInWindow(const QString& name) {
    // The script runs on the next dialog shown. The reference dynamic_cast throws std::bad_cast if
    // that dialog is not a SaveAs.
    platform.dialogScripts.push_back([name](QDialog& dialog) {
        auto& window = dynamic_cast<SaveAs&>(dialog);
        NameBox(window)->setText(name);
        OkButton(window)->click();
    });
}

void EditorOnDisk::saveAs(const QString& name) {
    // The answer must be queued before the click, because the window opens and waits inside
    // mnuSaveAs_Click.
    nameInWindow(name);
    head().files().mnuSaveAs_Click();
}

void EditorOnDisk::paint(int x, int y, const std::string& code) {
    app->document().PaintCells({level().grid.IndexOf(x, y)}, code, {});
}

void EditorOnDisk::writeMap(const QString& name, int size) {
    // The map lands in user/ of the program folder, as the text map writer renders it.
    folder.write(QStringLiteral("user/") + name,
                 QByteArray::fromStdString(WriteTextMapText(LevelWithHeart(size))));
}

std::string EditorOnDisk::read(const QString& relative) const {
    QFile file(folder.file(relative));
    // An unreadable or missing file gives an empty string, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

Level EditorOnDisk::LevelWithHeart(int size) {
    Level level;
    level.grid.MakeGrid(size);
    // The heart is centred: size 50 puts it at 25,25 for player 1.
    ApplyFootprint(level, *HeartFootprint(level.grid, 1, size / 2, size / 2));
    return level;
}

const Level& EditorOnDisk::level() const {
    return app->document().level();
}

int EditorOnDisk::boxesWith(MsgButtons buttons) const {
    // Counts the recorded message boxes whose buttons equal `buttons` exactly.
    return static_cast<int>(std::count_if(platform.messages.begin(), platform.messages.end(),
                                          [buttons](const auto& m) { return m.buttons == buttons; }));
}

} // namespace qm::test
