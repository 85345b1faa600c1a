#pragma once
// Paints cells with one code. The steps of one stroke merge into the first, so a press, drag and
// release is one step in the history.
#include "CellChanges.h"
#include "DocumentCommand.h"

namespace qm {

class PaintCellsCommand : public DocumentCommand {
  public:
    PaintCellsCommand(Key key, LevelDocument& document, CellChanges changes, const QString& text, int stroke);

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;

    const CellChanges& changes() const { return m_changes; }

  private:
    CellChanges m_changes;
    int m_stroke;
};

} // namespace qm
