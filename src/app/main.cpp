// Quarrymark: a level editor for Dungeon Keeper II.
#include "app/Application.h"
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarrymark"));
    QApplication::setOrganizationName(QStringLiteral("Quarrymark"));

    // The program folder is the executable's: data, "art", "wav" and "user" live beside it.
    const QString programFolder = QApplication::applicationDirPath();
    QDir(programFolder).mkpath(QStringLiteral("user"));
    QApplication::setWindowIcon(QIcon(QDir(programFolder).filePath(QStringLiteral("art/icon.png"))));

    // QUARRYMARK_SETTINGS points the settings at a file of its own (screenshots, demos).
    qm::QtPlatform platform(programFolder, qEnvironmentVariable("QUARRYMARK_SETTINGS"));
    qm::Application quarrymark(platform);
    quarrymark.Form_Load();
    return app.exec();
}
