#pragma once
// Appends one thing to the level.
#include "DocumentCommand.h"

namespace qm {

class AddThingCommand : public DocumentCommand {
  public:
    AddThingCommand(LevelDocument& document, Thing thing, const QString& text);

    void redo() override;
    void undo() override;

  private:
    Thing m_thing;
    int m_number = 0; // where it went
};

} // namespace qm
