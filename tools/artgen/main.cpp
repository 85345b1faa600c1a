// artgen: writes the catalogue, pictures and synthesised sounds that ship
// beside the editor.  Usage: artgen <data folder>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

void writeCatalogue(const QString& path);
void writeBlockArt(const QString& dir);
void writeBlockSheetList(QTextStream& out);
void writeScenes(const QString& dir);
void writeThingArt(const QString& dir);
void writeSounds(const QString& dir);

int main(int argc, char** argv) {
    // All drawing here goes into QImage, so the offscreen platform lets artgen run without a
    // display; a platform the caller already chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: artgen <data folder> [--list]\n");
        return 2;
    }
    // --list may appear anywhere after the program name; it prints the block sheet list to
    // standard output and writes no files.
    if (args.contains("--list")) {
        QTextStream out(stdout);
        writeBlockSheetList(out);
        return 0;
    }
    const QString root = args.at(1);
    // The subfolders are created before the writers run, because each writer saves straight into
    // them.
    QDir().mkpath(root + "/art");
    QDir().mkpath(root + "/wav");
    writeCatalogue(root + "/lookup.dat");
    writeBlockArt(root + "/art");
    writeScenes(root + "/art");
    writeThingArt(root + "/art");
    writeSounds(root + "/wav");
    std::printf("written to %s\n", qPrintable(root));
    return 0;
}
