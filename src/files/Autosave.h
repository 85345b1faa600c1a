#pragma once
// Keeps a copy of the level being edited on disk while it has unsaved changes, so a crash or a power cut
// costs at most a minute or EditsPerWrite edits. The copy is "<user>/autosave/autosave.map" (a plain text
// map, loadable by hand) beside "autosave.txt" (the level's name, the map it belongs to, the time).
// Each running editor holds its own slot with a lock file: the first "autosave", further ones "autosave-2",
// "autosave-3", ... so two editors open at once never overwrite or remove each other's copy. A slot whose
// lock is free holds the work of an editor that is gone, and is the one offered at the next start.
// Writes start from the event loop (the timer, or a queued call after the last counted edit), never inside
// an edit, and only read the document: the level's text is taken on the window's thread, and the files are
// written on the autosave's own thread, so a slow disk never holds up painting. When the level matches a
// saved file again (a save, a load, undo back to it) the copy goes, so whatever is found at start-up is work
// that was never saved.
#include "model/Level.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QLockFile;

namespace qm {

class LevelDocument;
class Platform;

class Autosave : public QObject {
    Q_OBJECT
  public:
    static constexpr int IntervalMs = 60000;
    static constexpr int EditsPerWrite = 200;
    static constexpr int MostSlots = 16; // editors running at once, each with its own copy

    // What an autosave left behind tells about itself.
    struct Leftover {
        QString levelName;
        QString mapName; // raw name of the map the level was saved or loaded as; empty when none
        QDateTime time;  // when it was written
    };

    // Both must outlive this object. Watches the document from now on.
    Autosave(LevelDocument& document, Platform& platform, QObject* parent = nullptr);
    ~Autosave() override;

    // The raw name of the map the level belongs to, asked at each write.
    std::function<QString()> mapName;

    QString folder() const;
    // The files of this editor's slot; the slot is taken on first use and held until this object goes.
    QString mapPath() const;
    QString infoPath() const;

    // Writes the copy now, on this thread. False, with `error` set, when it could not be written (the
    // previous copy stays).
    bool Write(QString& error);
    // Takes the level's text now and writes the copy on the autosave's thread; `written` or `writeFailed`
    // follow on this thread.
    void WriteInBackground();
    // Returns once every write handed to the autosave's thread is done.
    void WaitForWrites();
    // Deletes the copy (the level matches a saved file again), after any write under way. The slot stays
    // this editor's.
    void Remove();
    // The run ends cleanly: no more writes, the copy goes and the slot is given up, its lock file with it.
    void EndRun();

    // The copy left by a run that did not end cleanly, if any (an editor still running keeps its own).
    std::optional<Leftover> FindLeftover() const;
    // Puts the left-over level into the document as a recovered (modified) level, with the name it had, and
    // keeps the copy on disk. False, with `error` set, when it cannot be read; the document is then
    // unchanged.
    bool RecoverLeftover(QString& error);

    QTimer& timer() { return m_timer; }
    // Edits (steps done, merged into, undone or redone) since the last write.
    int editsSinceWrite() const { return m_edits; }

  signals:
    void written();
    void writeFailed(const QString& reason);

  private:
    struct Copy {
        std::string map;
        std::string info;
    };
    Copy copyNow() const;
    static bool WriteCopy(const QString& folder, const QString& mapPath, const QString& infoPath,
                          const Copy& copy, QString& error);
    void edited();
    void modifiedChanged(bool modified);
    void writeWhenChanged();
    bool readLeftover(Level& level, QString& error) const;
    // "autosave" or "autosave-N": a slot with a left-over copy first, else the first free one.
    const QString& slot() const;

    LevelDocument& m_document;
    Platform& m_platform;
    QTimer m_timer;
    int m_edits = 0;
    bool m_changed = false; // since the last write
    bool m_queued = false;
    QThreadPool m_writer; // one thread: writes land in the order they were taken
    mutable QString m_slot;
    mutable std::unique_ptr<QLockFile> m_slotLock; // held while this editor runs; gone with a crash
};

} // namespace qm
