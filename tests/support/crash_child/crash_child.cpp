// An editor that is about to crash, for the crash test. It opens the editor on the program folder given as
// its argument (with the real platform, its settings in "child.ini" there), makes exactly the 200 edits
// below so that the autosave is written, prints "ready" once it is on disk, and then waits to be killed.
// The test knows these edits and checks the recovered level against them.
#include "app/Application.h"
#include "app/Form1.h"
#include "app/Head.h"
#include "document/LevelDocument.h"
#include "files/Autosave.h"
#include "model/Footprint.h"
#include "model/Owners.h"
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: crash_child <program folder>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    qm::QtPlatform platform(folder, QDir(folder).filePath(QStringLiteral("child.ini")));
    platform.writeSetting(QStringLiteral("Sound"), QStringLiteral("False"));
    platform.writeSetting(QStringLiteral("Snide"), QStringLiteral("False"));
    qm::Application editor(platform);
    editor.launcher().setMapSize(30);
    editor.StartEditor();
    qm::Head& head = editor.head();
    qm::LevelDocument& document = editor.document();

    QObject::connect(&head.autosave(), &qm::Autosave::written, [] {
        std::puts("ready");
        std::fflush(stdout);
    });

    // 1: the level options; 2: player 1's heart; 3 and 4: a creature and a door; 5 to 200: cells.
    qm::LevelSettings settings = document.level().settings;
    settings.LevelName = "Crashed Keep";
    settings.PlayerCount = 2;
    settings.StartingGold[1] = qm::Gold::FromText("12345");
    document.ChangeSettings(settings);
    document.PlaceFootprint(*qm::HeartFootprint(document.level().grid, 1, 5, 5));
    int onBlock = qm::True16;
    head.AddHero(20, 21, 3, false, onBlock, qm::PlayerId::Keeper1, "Horned Reaper", qm::Creature);
    onBlock = qm::True16;
    head.AddHero(14, 9, 1, true, onBlock, qm::PlayerId::Keeper2, "Wooden Door", qm::Door);
    for (int i = 0; i < 196; ++i)
        document.PaintCells({document.level().grid.IndexOf(i % 28 + 1, 12 + i / 28)}, i % 2 ? "Oo" : "Oj",
                            {});
    return app.exec();
}
