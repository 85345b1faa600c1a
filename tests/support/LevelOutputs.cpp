/*
 * Reads a level's compiled files by name, in order, and keeps each file's bytes and the compiler
 * reader's result. The first file that is missing or cannot be read stops the loop and sets error.
 * SendOutputs builds its list once and reuses it.
 */
#include "LevelOutputs.h"

#include <QDir>
#include <QFile>

namespace qm::test {

const QStringList& SendOutputs() {
    static const QStringList names = InstalledNames(QStringLiteral("Send"));
    return names;
}

QStringList InstalledNames(const QString& raw) {
    return {raw + ".Kwd",       raw + "Map.Kld",      raw + "Players.Kld",
            raw + "Things.Kld", raw + "Triggers.Kld", raw + "Variables.Kld"};
}

LevelOutputs ReadLevelOutputs(const QString& folder, const QStringList& names) {
    LevelOutputs outputs;
    // At most six files are read; a shorter list leaves the rest empty without an error.
    for (int i = 0; i < 6 && i < names.size(); ++i) {
        QFile file(QDir(folder).filePath(names[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            outputs.error = names[i] + " is missing";
            return outputs;
        }
        outputs.bytes[static_cast<size_t>(i)] = file.readAll().toStdString();
        const compiler::GameFileResult read = compiler::ReadGameFile(outputs.bytes[static_cast<size_t>(i)]);
        // A file holding other than exactly one section counts as unreadable, which keeps
        // section(int)'s sections.at(0) in range.
        if (!read.ok || read.file.sections.size() != 1) {
            outputs.error = names[i] + " cannot be read: " + QString::fromStdString(read.error);
            return outputs;
        }
        outputs.files[static_cast<size_t>(i)] = read.file;
    }
    return outputs;
}

} // namespace qm::test
