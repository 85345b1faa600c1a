/*
 * Captures the thing at `number` as it is when the command is built, plus its replacement. Redo
 * and undo write one or the other at that same number, each time announcing the change.
 */
#include "ChangeThingCommand.h"

namespace qm {

ChangeThingCommand::ChangeThingCommand(LevelDocument& document, int number, Thing after, const QString& text)
    : DocumentCommand(document, text), m_number(number), m_before(level().things.at(number)),
      m_after(std::move(after)) {}

void ChangeThingCommand::redo() {
    level().things.Replace(level().grid, m_number, m_after);
    announceThings();
}

void ChangeThingCommand::undo() {
    level().things.Replace(level().grid, m_number, m_before);
    announceThings();
}

} // namespace qm
