#pragma once
// The level document: the one owner and the one writer of the level being edited. Every edit is a
// command on its undo stack; after each change it announces what changed, so views repaint only that.
// Everyone else sees the level read-only.
#include "model/Footprint.h"
#include "model/Level.h"

#include <QObject>
#include <QUndoStack>

#include <vector>

namespace qm {

class LevelDocument : public QObject {
    Q_OBJECT
  public:
    explicit LevelDocument(QObject* parent = nullptr);
    ~LevelDocument() override;

    const Level& level() const { return m_level; }
    QUndoStack& undoStack() { return m_undo; }
    const QUndoStack& undoStack() const { return m_undo; }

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

    // Steps. Each returns whether it changed the level; a step that would change nothing is not kept.
    // Paints the cells with `code` (nothing when it is no cell code). Calls with the same non-zero
    // `stroke` (see NewStroke) in a row make one step, however many cells they paint.
    bool PaintCells(const std::vector<int>& cells, const std::string& code, const QString& text,
                    int stroke = 0);
    int NewStroke() { return ++m_lastStroke; }
    // Writes a heart or portal footprint; for a heart, its centre and mark too.
    bool PlaceFootprint(const Footprint& footprint);
    // Appends a thing; false when the level holds as many as it can or the thing does not fit its grid
    // (ThingFits: off the grid, no name).
    bool AddThing(const Thing& thing);
    // Thing `number` (1..ThingCount) removed or replaced; false for a number out of range, and a
    // replacement that does not fit.
    bool RemoveThing(int number);
    bool ChangeThing(int number, const Thing& thing);
    // The level options window's session: one step for whatever it changed.
    bool ChangeSettings(const LevelSettings& settings);

    // Differs from the last save or load.
    bool isModified() const { return !m_undo.isClean(); }
    void MarkSaved() { m_undo.setClean(); }

  signals:
    void cellsChanged(const std::vector<int>& cells); // grid indices, one notice per step
    void thingsChanged();
    void heartsChanged();
    void settingsChanged();
    void levelReplaced(); // a new or loaded level: everything changed, the grid's size too
    void modifiedChanged(bool modified);

  private:
    friend class DocumentCommand;
    void startAfresh();

    Level m_level;
    QUndoStack m_undo;
    int m_lastStroke = 0;
};

} // namespace qm
