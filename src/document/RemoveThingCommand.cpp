/*
 * Removes the thing at a list index. The constructor copies it first, so undo can insert it back
 * at that same index.
 */
#include "RemoveThingCommand.h"

namespace qm {

RemoveThingCommand::RemoveThingCommand(LevelDocument& document, int number, const QString& text)
    : DocumentCommand(document, text), m_number(number), m_thing(level().things.at(number)) {}

void RemoveThingCommand::redo() {
    level().things.Remove(m_number);
    announceThings();
}

void RemoveThingCommand::undo() {
    level().things.Insert(level().grid, m_number, m_thing);
    announceThings();
}

} // namespace qm
