/*
 * Undoable painting of grid cells: redo applies the held cell changes to the grid and undo reverts
 * them, and each announces the touched cells. A nonzero stroke gives the command the PaintStroke
 * id, so the undo stack offers later steps of that stroke to mergeWith.
 */
#include "PaintCellsCommand.h"

namespace qm {

PaintCellsCommand::PaintCellsCommand(Key key, LevelDocument& document, CellChanges changes,
                                     const QString& text, int stroke)
    : DocumentCommand(key, document, text, stroke != 0 ? CommandId::PaintStroke : CommandId::None),
      m_changes(std::move(changes)), m_stroke(stroke) {}

void PaintCellsCommand::redo() {
    m_changes.Apply(level().grid);
    announce({LevelPart::Cells, m_changes.cells()});
}

void PaintCellsCommand::undo() {
    m_changes.Revert(level().grid);
    announce({LevelPart::Cells, m_changes.cells()});
}

// Qt offers a merge only between commands of the same id, which makes the cast hold. A later step
// joins only when its stroke number and code match this one's, and then its changes are appended
// here.
bool PaintCellsCommand::mergeWith(const QUndoCommand* other) {
    const auto* later = static_cast<const PaintCellsCommand*>(other);
    if (later->m_stroke != m_stroke || later->m_changes.code() != m_changes.code())
        return false;
    m_changes.Append(later->m_changes);
    return true;
}

} // namespace qm
