/*
 * On redo, appends the thing at number ThingCount() + 1, computed afresh each time. On undo,
 * removes that same number. Both announce the change to the things.
 */
#include "AddThingCommand.h"

namespace qm {

AddThingCommand::AddThingCommand(LevelDocument& document, Thing thing, const QString& text)
    : DocumentCommand(document, text), m_thing(std::move(thing)) {}

void AddThingCommand::redo() {
    m_number = level().things.ThingCount() + 1;
    level().things.Insert(level().grid, m_number, m_thing);
    announceThings();
}

void AddThingCommand::undo() {
    level().things.Remove(m_number);
    announceThings();
}

} // namespace qm
