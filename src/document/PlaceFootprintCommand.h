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
    CellChanges m_changes;
    int m_heartSlot = -1; // 0..3 for a heart
    std::string m_centre;
    Hearts m_heartsBefore;
};

} // namespace qm
