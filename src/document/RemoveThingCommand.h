#pragma once
// Takes one thing out of the level; undo puts it back at its place in the list.
#include "DocumentCommand.h"

namespace qm {

class RemoveThingCommand : public DocumentCommand {
  public:
    RemoveThingCommand(LevelDocument& document, int number, const QString& text);

    void redo() override;
    void undo() override;

  private:
    int m_number;
    Thing m_thing;
};

} // namespace qm
