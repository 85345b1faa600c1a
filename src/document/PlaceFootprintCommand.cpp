#include "PlaceFootprintCommand.h"

namespace qm {

PlaceFootprintCommand::PlaceFootprintCommand(LevelDocument& document, const Footprint& footprint,
                                             const QString& text)
    : DocumentCommand(document, text), m_changes(level().grid, footprint.cells, footprint.code),
      m_heartSlot(footprint.heartPlayer - 1), m_centre(footprint.heartCentre), m_heartsBefore(level().hearts)
{
}

void PlaceFootprintCommand::redo()
{
    m_changes.Apply(level().grid);
    announceCells(m_changes.cells());
    if (m_heartSlot >= 0) {
        const auto slot = static_cast<size_t>(m_heartSlot);
        level().hearts.HeartCentre[slot] = m_centre;
        level().hearts.HeartPlaced[slot] = true;
        announceHearts();
    }
}

void PlaceFootprintCommand::undo()
{
    m_changes.Revert(level().grid);
    announceCells(m_changes.cells());
    if (m_heartSlot >= 0) {
        level().hearts = m_heartsBefore;
        announceHearts();
    }
}

} // namespace qm
