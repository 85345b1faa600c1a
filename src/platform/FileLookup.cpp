/*
 * Resolves a relative path below a folder one part at a time. At each step an exact name is
 * preferred, and otherwise the first listed entry whose name matches ignoring case is taken. Once
 * a part finds no match, the remaining parts are appended as written. The file-existence check is
 * built on that result.
 */
#include "Platform.h"

#include <QDir>
#include <QFileInfo>

namespace qm {

QString ResolvePath(const QString& folder, const QString& relative) {
    QString current = folder;
    // Both separators are accepted, and the empty parts that a leading, trailing or doubled
    // separator would give are dropped.
    const QStringList parts = QDir::fromNativeSeparators(relative).split('/', Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString exact = QDir(current).filePath(part);
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        QString match;
        // Hidden and system entries are listed too, so they can be matched. The first match in the
        // listing's order wins.
        const QStringList entries =
            QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : entries)
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                match = entry;
                break;
            }
        // For "Art/WAV/x.wav" with only "art" present, "art" is matched, and the result is
        // folder/art/WAV/x.wav.
        if (match.isEmpty()) {
            // Nothing matches: keep the rest as written.
            QString rest = parts.mid(i).join('/');
            return QDir(current).filePath(rest);
        }
        current = QDir(current).filePath(match);
    }
    return current;
}

bool FileExistsIgnoringCase(const QString& folder, const QString& relative) {
    return QFileInfo(ResolvePath(folder, relative)).isFile();
}

QString OwnProgramName(const QString& baseName) {
#ifdef Q_OS_WIN
    return baseName + ".exe";
#else
    return baseName;
#endif
}

} // namespace qm
