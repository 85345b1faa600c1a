#pragma once
// Earlier versions of saved maps. Before a save replaces a map, the map as it was is copied into the
// backups folder under its own name and a time stamp ("Castle 2024-05-17 14-30-00.map"); of each map the
// newest Kept copies stay and older ones are deleted. A failed backup never touches the map itself.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qm {

class Backups {
  public:
    static constexpr int Kept = 10;

    // `folder` holds the backups; it is created on the first one.
    explicit Backups(QString folder) : m_folder(std::move(folder)) {}
    QString folder() const { return m_folder; }

    // Copies the existing map `mapPath` into the folder, stamped with `time`, then deletes all but the newest
    // Kept backups of that map. Nothing is copied when the map equals its newest backup. False, with `error`
    // set, when the copy could not be made.
    bool Keep(const QString& mapPath, const QDateTime& time, QString& error) const;
    // File names of the backups of the map file `mapFileName`, oldest first.
    QStringList Of(const QString& mapFileName) const;

    // The backup name of `mapFileName` at `time` ("Castle.map" -> "Castle 2024-05-17 14-30-00.map"); a
    // second backup within the same second is told apart by " (2)", " (3)", ... before ".map".
    static QString NameFor(const QString& mapFileName, const QDateTime& time, int sameSecond = 1);

  private:
    QString m_folder;
};

} // namespace qm
