#pragma once
// The level document: the one owner and the one writer of the level being edited. Every edit is a
// command on its undo stack; after each change it announces what changed, so views repaint only that.
// Everyone else sees the level, and the history, read-only.
#include "DocumentChange.h"
#include "model/Footprint.h"
#include "model/Level.h"

#include <QObject>
#include <QUndoStack>

#include <optional>
#include <vector>

namespace qm {

class LevelDocument : public QObject {
    Q_OBJECT
  public:
    explicit LevelDocument(QObject* parent = nullptr);
    ~LevelDocument() override;

    const Level& level() const { return m_level; }
    const QUndoStack& undoStack() const { return m_undo; }
    void Undo() { m_undo.undo(); }
    void Redo() { m_undo.redo(); }
    // Keeps at most `steps` steps (0: no limit); only before the first step of a level.
    void SetHistoryLimit(int steps) { m_undo.setUndoLimit(steps); }

    // Whole-level changes outside the history: each clears it, and the level counts as unmodified.
    // A new level of `mapSize` ("Oc" everywhere, no things) keeps the settings and hearts it had.
    void NewLevel(int mapSize);
    // A loaded level replaces the one held.
    void ReplaceLevel(Level level);
    // A level no file holds (a recovered autosave) replaces the one held, with an empty history as a load
    // has, but counts as modified until it is saved.
    void RecoverLevel(Level level);

    // The level's name without a step of its own: the launcher's name box and a save under a new name.
    void RenameLevel(const std::string& name);

    // The generic step: `part` (see LevelParts.h) takes `value`; false, keeping no step, when it already has
    // it. Defined in ReplacePartCommand.h, which callers include.
    template <class Part> bool Replace(const Part& part, typename Part::Value value, const QString& text);
    // Several edits made one step: every step made inside `edits` is undone and redone with the others, under
    // `text`. Returns whether any was made.
    // The history gains the step only when an edit in it changes something.
    template <class Edits> bool Transaction(const QString& text, Edits&& edits) {
        openTransaction(text);
        edits();
        return closeTransaction();
    }

    // Steps. Each returns whether it changed the level; a step that would change nothing is not kept.
    // Paints the cells with `code` (nothing when it is no cell code). Calls with the same non-zero
    // `stroke` (see NewStroke) in a row make one step, however many cells they paint.
    bool PaintCells(const std::vector<int>& cells, const std::string& code, const QString& text,
                    int stroke = 0);
    int NewStroke() { return ++m_lastStroke; }
    // Writes a heart or portal footprint; for a heart, its centre and mark too.
    bool PlaceFootprint(const Footprint& footprint);
    // Appends a thing under a new id; false when the level holds as many as it can or the thing does not fit
    // its grid (ThingFits: off the grid, no name).
    bool AddThing(const Thing& thing);
    // Thing `id` removed or replaced; false for an id the level does not hold, and a replacement that does
    // not fit. The others keep their ids.
    bool RemoveThing(ThingId id);
    bool ChangeThing(ThingId id, const Thing& thing);
    // The same by number (1..ThingCount), as the lists show them.
    bool RemoveThing(int number);
    bool ChangeThing(int number, const Thing& thing);
    // The level options window's session: one step for whatever it changed.
    bool ChangeSettings(const LevelSettings& settings);

    // Differs from the last save or load.
    bool isModified() const { return !m_undo.isClean(); }
    void MarkSaved() { m_undo.setClean(); }

  signals:
    // Every change of a step, done or undone: the part and the ids it touched. The notices below say the
    // same per part, for views that follow one part.
    void changed(const qm::DocumentChange& change);
    void cellsChanged(const std::vector<int>& cells); // grid indices, one notice per step
    void thingsChanged();
    void heartsChanged();
    void settingsChanged();
    void storyChanged(); // action points and hero parties
    void scriptChanged();
    void setupChanged();
    void levelReplaced(); // a new or loaded level: everything changed, the grid's size too
    void modifiedChanged(bool modified);

  private:
    friend class DocumentCommand;
    void startAfresh();
    void announce(const DocumentChange& change);
    void openTransaction(const QString& text);
    bool closeTransaction(); // whether the transaction made a step
    // Pushes a command the document made; the key is the document's to give.
    template <class Command, class... Args> void push(Args&&... args);

    Level m_level;
    QUndoStack m_undo;
    int m_lastStroke = 0;
    // An open transaction's text; its macro begins with its first edit, so one that changes nothing leaves
    // no empty step.
    std::optional<QString> m_transaction;
    bool m_transactionBegun = false;
};

} // namespace qm
