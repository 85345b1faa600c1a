/*
 * Keeps the settings from before and after a session; the before copy is taken when the command is
 * built. Redo and undo write only the fields where the two differ, from m_after or m_before, then
 * announce the settings change. Fields the session left alone keep whatever the level holds at
 * that moment.
 */
#include "LevelOptionsCommand.h"

namespace qm {

LevelOptionsCommand::LevelOptionsCommand(LevelDocument& document, const LevelSettings& after,
                                         const QString& text)
    : DocumentCommand(document, text), m_before(level().settings), m_after(after) {}

void LevelOptionsCommand::write(const LevelSettings& values) {
    LevelSettings& settings = level().settings;
    if (m_before.LevelName != m_after.LevelName)
        settings.LevelName = values.LevelName;
    if (m_before.PlayerCount != m_after.PlayerCount)
        settings.PlayerCount = values.PlayerCount;
    for (size_t n = 0; n < settings.StartingGold.size(); ++n)
        if (m_before.StartingGold[n] != m_after.StartingGold[n])
            settings.StartingGold[n] = values.StartingGold[n];
    announceSettings();
}

void LevelOptionsCommand::redo() {
    write(m_after);
}

void LevelOptionsCommand::undo() {
    write(m_before);
}

} // namespace qm
