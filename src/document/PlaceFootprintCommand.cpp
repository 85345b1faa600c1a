/*
 * Places a footprint as one undoable step. The constructor records the cells as they were and the
 * hearts before the step; redo writes the footprint and undo restores those cells.
 */
#include "PlaceFootprintCommand.h"

namespace qm {

PlaceFootprintCommand::PlaceFootprintCommand(LevelDocument& document, const Footprint& footprint,
                                             const QString& text)
    : DocumentCommand(document, text), m_footprint(footprint),
      m_changes(level().grid, footprint.cells, footprint.code), m_heartsBefore(level().hearts) {}

void PlaceFootprintCommand::redo() {
    ApplyFootprint(level(), m_footprint);
    announceCells(m_changes.cells());
    if (m_footprint.heartPlayer > 0)
        announceHearts();
}

void PlaceFootprintCommand::undo() {
    m_changes.Revert(level().grid);
    announceCells(m_changes.cells());
    // Hearts are written back only for a footprint with a heart player, matching the check in
    // redo.
    if (m_footprint.heartPlayer > 0) {
        level().hearts = m_heartsBefore;
        announceHearts();
    }
}

} // namespace qm
