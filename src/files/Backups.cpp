#include "Backups.h"

#include "MapFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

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

// The stamp sorts as text from year down to second.
bool Older(const Found& a, const Found& b) {
    return a.stamp != b.stamp ? a.stamp < b.stamp : a.sameSecond < b.sameSecond;
}

QRegularExpression PatternFor(const QString& mapFileName) {
    return QRegularExpression(
        QStringLiteral("^%1 (\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d)(?: \\((\\d+)\\))?\\.map$")
            .arg(QRegularExpression::escape(Stem(mapFileName))));
}

// The backup `name` stands for, when it is one of the map `pattern` was made for.
std::optional<Found> Recognise(const QRegularExpression& pattern, const QString& name) {
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    return Found{name, match.captured(1), match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()};
}

std::vector<Found> FindBackups(const QString& folder, const QString& mapFileName) {
    const QRegularExpression pattern = PatternFor(mapFileName);
    std::vector<Found> found;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        if (std::optional<Found> backup = Recognise(pattern, name))
            found.push_back(std::move(*backup));
    std::sort(found.begin(), found.end(), Older);
    return found;
}

bool SameContent(const QString& a, const QString& b) {
    QFile first(a), second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) ||
        first.size() != second.size())
        return false;
    return first.readAll() == second.readAll();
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
    std::vector<Found> all = FindBackups(m_folder, mapFileName);
    // A map that has not changed since its newest backup is kept already; another copy would only push an
    // older version out.
    if (!all.empty() && SameContent(mapPath, QDir(m_folder).filePath(all.back().name)))
        return true;
    int sameSecond = 0;
    for (const Found& f : all)
        if (f.stamp == stamp)
            sameSecond = std::max(sameSecond, f.sameSecond);
    QString name;
    do
        name = NameFor(mapFileName, time, ++sameSecond);
    while (QFileInfo::exists(QDir(m_folder).filePath(name)) ||
           MapFile::IsLink(QDir(m_folder).filePath(name)));
    QFile source(mapPath);
    if (!source.copy(QDir(m_folder).filePath(name))) {
        error = source.errorString();
        return false;
    }
    // The new copy joins the list as a listing of the folder would now find it.
    if (std::optional<Found> made = Recognise(PatternFor(mapFileName), name))
        all.push_back(std::move(*made));
    std::sort(all.begin(), all.end(), Older);
    for (size_t i = 0; i + Kept < all.size(); ++i)
        QFile::remove(QDir(m_folder).filePath(all[i].name));
    return true;
}

} // namespace qm
