#pragma once
// A level options session: name, players and starting gold. Only the fields the session changed are
// written either way, so a rename by a later save survives undoing an earlier session.
#include "DocumentCommand.h"

namespace qm {

class LevelOptionsCommand : public DocumentCommand {
  public:
    LevelOptionsCommand(LevelDocument& document, const LevelSettings& after, const QString& text);

    void redo() override;
    void undo() override;

  private:
    void write(const LevelSettings& values);

    LevelSettings m_before;
    LevelSettings m_after;
};

} // namespace qm
