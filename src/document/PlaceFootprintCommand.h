#pragma once
// Writes a heart or portal footprint. A heart's step also sets its centre and its mark, and undoing
// it takes all three away, so the heart can be placed again.
#include "CellChanges.h"
#include "DocumentCommand.h"

namespace qm {

class PlaceFootprintCommand : public DocumentCommand {
  public:
    PlaceFootprintCommand(LevelDocument& document, const Footprint& footprint, const QString& text);

    void redo() override;
    void undo() override;

  private:
    Footprint m_footprint;
    CellChanges m_changes; // the cells it changes, for undo and the notices
    Hearts m_heartsBefore;
};

} // namespace qm
