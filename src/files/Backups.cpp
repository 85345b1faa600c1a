#include "Backups.h"

#include "MapFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace qm {

namespace {

const QString StampFormat = QStringLiteral("yyyy-MM-dd HH-mm-ss");

// The name without its ".map" (exact case): "Cave.MAP" keeps its own name, so it never shares the
// backups of a "Cave.map".
QString Stem(const QString& mapFileName) {
    return mapFileName.endsWith(QStringLiteral(".map")) ? mapFileName.chopped(4) : mapFileName;
}

struct Found {
    QString name;
    QString stamp;
    int sameSecond;
};

std::vector<Found> FindBackups(const QString& folder, const QString& mapFileName) {
    const QRegularExpression pattern(
        QStringLiteral("^%1 (\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d)(?: \\((\\d+)\\))?\\.map$")
            .arg(QRegularExpression::escape(Stem(mapFileName))));
    std::vector<Found> found;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch())
            found.push_back(
                {name, match.captured(1), match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()});
    }
    // The stamp sorts as text from year down to second.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.sameSecond < b.sameSecond;
    });
    return found;
}

} // namespace

QString Backups::NameFor(const QString& mapFileName, const QDateTime& time, int sameSecond) {
    QString name = Stem(mapFileName) + QLatin1Char(' ') + time.toString(StampFormat);
    if (sameSecond > 1)
        name += QStringLiteral(" (%1)").arg(sameSecond);
    return name + QStringLiteral(".map");
}

QStringList Backups::Of(const QString& mapFileName) const {
    QStringList names;
    for (const Found& f : FindBackups(m_folder, mapFileName))
        names << f.name;
    return names;
}

bool Backups::Keep(const QString& mapPath, const QDateTime& time, QString& error) const {
    if (!MapFile::MakeFolder(m_folder, error))
        return false;
    const QString mapFileName = QFileInfo(mapPath).fileName();
    // Within one second the number goes on from the highest there, even when lower ones have been rotated
    // away, so the newest always sorts last.
    const QString stamp = time.toString(StampFormat);
    int sameSecond = 0;
    for (const Found& f : FindBackups(m_folder, mapFileName))
        if (f.stamp == stamp)
            sameSecond = std::max(sameSecond, f.sameSecond);
    QString target;
    do
        target = QDir(m_folder).filePath(NameFor(mapFileName, time, ++sameSecond));
    while (QFileInfo::exists(target));
    QFile source(mapPath);
    if (!source.copy(target)) {
        error = source.errorString();
        return false;
    }
    const std::vector<Found> all = FindBackups(m_folder, mapFileName);
    for (size_t i = 0; i + Kept < all.size(); ++i)
        QFile::remove(QDir(m_folder).filePath(all[i].name));
    return true;
}

} // namespace qm
