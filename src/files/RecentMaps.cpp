/*
 * Keeps the recent-map list in memory and mirrors it into the settings keys given by KeyFor. The
 * constructor fills the list once from storage, and Add and Remove change it. Each change goes
 * through store, which rewrites every position and then flushes.
 */
#include "RecentMaps.h"

#include "LevelFiles.h"
#include "platform/Platform.h"

#include <algorithm>

namespace qm {

namespace {

// Two raw names count as the same entry when LevelFiles::FileNameFor turns them into the same file
// name.
bool SameFile(const QString& a, const QString& b) {
    return LevelFiles::FileNameFor(a) == LevelFiles::FileNameFor(b);
}

} // namespace

RecentMaps::RecentMaps(Platform& platform) : m_platform(platform) {
    // Empty positions are skipped. A name naming the same file as one already read is dropped, so
    // the first (newest) stored name wins.
    for (int i = 0; i < Limit; ++i) {
        const QString name = m_platform.readSetting(KeyFor(i), QString());
        const bool known = std::any_of(m_entries.begin(), m_entries.end(),
                                       [&](const QString& e) { return SameFile(e, name); });
        if (!name.isEmpty() && !known)
            m_entries << name;
    }
}

void RecentMaps::Add(const QString& rawName) {
    // Same-file entries are removed before the prepend, so re-adding a map moves it to the front
    // without duplicating it.
    m_entries.removeIf([&](const QString& e) { return SameFile(e, rawName); });
    m_entries.prepend(rawName);
    while (m_entries.size() > Limit)
        m_entries.removeLast();
    store();
}

void RecentMaps::Remove(const QString& rawName) {
    // Matches by exact text only. Settings are rewritten only when something was actually removed.
    if (m_entries.removeAll(rawName) > 0)
        store();
}

void RecentMaps::store() {
    // Positions past the end are emptied, so a shorter list does not come back longer.
    for (int i = 0; i < Limit; ++i)
        m_platform.writeSetting(KeyFor(i), m_entries.value(i));
    // Flushing at once keeps the stored list current even if the program stops.
    m_platform.flushSettings();
}

} // namespace qm
