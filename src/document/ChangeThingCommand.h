#pragma once
// Replaces one thing of the level by another at the same place in the list.
#include "DocumentCommand.h"

namespace qm {

class ChangeThingCommand : public DocumentCommand {
  public:
    ChangeThingCommand(LevelDocument& document, int number, Thing after, const QString& text);

    void redo() override;
    void undo() override;

  private:
    int m_number;
    Thing m_before;
    Thing m_after;
};

} // namespace qm
