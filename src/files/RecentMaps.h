#pragma once
// The maps saved or loaded last, newest first, at most Limit of them. Entries are raw map names (as typed
// or picked in the Save or Open window); two names of the same file count as one. The list lives in the
// settings store under "RecentMap1" to "RecentMap8" and is written at every change, so a crash keeps it.
#include <QString>
#include <QStringList>

namespace qm {

class Platform;

class RecentMaps {
  public:
    static constexpr int Limit = 8;

    // Reads the stored list.
    explicit RecentMaps(Platform& platform);

    const QStringList& entries() const { return m_entries; }
    // `rawName` goes to the front; an older entry for the same file leaves, and the oldest beyond Limit.
    void Add(const QString& rawName);
    void Remove(const QString& rawName);

    static QString KeyFor(int position) { return QStringLiteral("RecentMap%1").arg(position + 1); }

  private:
    void store();

    Platform& m_platform;
    QStringList m_entries;
};

} // namespace qm
