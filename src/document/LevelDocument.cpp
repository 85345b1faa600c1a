/*
 * Owns the level and its QUndoStack. Editing calls here build commands through push or the generic
 * Replace. The commands call back into announce, which emits the general changed notice and then
 * the notice for the part. Calls that make several steps wrap them in Transaction, and
 * closeTransaction ends the macro only if a step began it. NewLevel, ReplaceLevel and RecoverLevel
 * bypass the history and clear it.
 */
#include "LevelDocument.h"

#include "LevelParts.h"
#include "PaintCellsCommand.h"
#include "ReplacePartCommand.h"

#include <QSignalBlocker>

#include <cassert>

namespace qm {

LevelDocument::LevelDocument(QObject* parent) : QObject(parent) {
    // The stack's clean flag is the inverse of "modified".
    connect(&m_undo, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

LevelDocument::~LevelDocument() = default;

// changed goes out first, then the per-part notice. Action points and hero parties share
// storyChanged.
void LevelDocument::announce(const DocumentChange& change) {
    emit changed(change);
    switch (change.part) {
    case LevelPart::Cells:
        emit cellsChanged(change.ids);
        break;
    case LevelPart::Things:
        emit thingsChanged();
        break;
    case LevelPart::Hearts:
        emit heartsChanged();
        break;
    case LevelPart::Settings:
        emit settingsChanged();
        break;
    case LevelPart::ActionPoints:
    case LevelPart::HeroParties:
        emit storyChanged();
        break;
    case LevelPart::Script:
        emit scriptChanged();
        break;
    case LevelPart::Setup:
        emit setupChanged();
        break;
    }
}

void LevelDocument::openTransaction(const QString& text) {
    assert(!m_transaction && "transactions do not nest");
    m_transaction = text;
    m_transactionBegun = false;
}

bool LevelDocument::closeTransaction() {
    const bool made = m_transactionBegun;
    // With no step made, there is no macro to end and the history is untouched.
    if (made)
        m_undo.endMacro();
    m_transaction.reset();
    m_transactionBegun = false;
    return made;
}

void LevelDocument::startAfresh() {
    m_undo.clear(); // also the clean state
    emit levelReplaced();
    // This is sent even when the stack was already clean and clear() emitted no cleanChanged.
    emit modifiedChanged(false);
}

void LevelDocument::NewLevel(int mapSize) {
    // Only the things, grid and setup are reset; settings and hearts keep their values.
    m_level.things.Clear();
    m_level.grid.MakeGrid(mapSize);
    m_level.setup = StartingSetup();
    startAfresh();
}

void LevelDocument::ReplaceLevel(Level level) {
    m_level = std::move(level);
    startAfresh();
}

void LevelDocument::RecoverLevel(Level level) {
    m_level = std::move(level);
    {
        // No passing notice of a clean level: the autosave would take it for a save and delete the very copy
        // being recovered.
        const QSignalBlocker quiet(m_undo);
        m_undo.clear();
    }
    emit levelReplaced();
    // The blocked clear left the stack clean, so this emits cleanChanged(false), which becomes
    // modifiedChanged(true).
    m_undo.resetClean(); // no step leads back to a saved state: modified from here on
}

void LevelDocument::RenameLevel(const std::string& name) {
    // The name is written directly, with no command and no effect on the modified state, but views
    // still hear a Settings change.
    if (m_level.settings.LevelName == name)
        return;
    m_level.settings.LevelName = name;
    announce(LevelNamePart().Change());
}

bool LevelDocument::PaintCells(const std::vector<int>& cells, const std::string& code, const QString& text,
                               int stroke) {
    // CellChanges drops off-grid cells and cells already holding the code. An invalid code yields
    // no cells.
    CellChanges changes(m_level.grid, cells, code);
    if (changes.empty())
        return false;
    push<PaintCellsCommand>(std::move(changes), text, stroke);
    return true;
}

bool LevelDocument::PlaceFootprint(const Footprint& footprint) {
    // A positive heartPlayer names a heart. "NE" is the unclaimed portal. Any other code names a
    // player's portal by its first character.
    const QString text = footprint.heartPlayer > 0 ? tr("Place Heart %1").arg(footprint.heartPlayer)
                         : footprint.code == "NE"
                             ? tr("Place Unclaimed Portal")
                             : tr("Place Player %1 Portal").arg(footprint.code.substr(0, 1).c_str());
    return Transaction(text, [&] {
        PaintCells(footprint.cells, footprint.code, text);
        // The heart is written only for players 1..MaxPlayers, although the text above accepts any
        // positive number.
        if (footprint.heartPlayer >= 1 && footprint.heartPlayer <= MaxPlayers)
            Replace(HeartPart{footprint.heartPlayer}, {footprint.heartCentre, true}, text);
    });
}

bool LevelDocument::AddThing(const Thing& thing) {
    if (m_level.things.IsFull() || !ThingFits(m_level.grid, thing))
        return false;
    // ThingPart::Of gives a new id the number ThingCount() + 1, so the thing is appended.
    return Replace(ThingPart::Of(m_level, m_level.things.NextId()), thing,
                   tr("Add %1").arg(QString::fromStdString(thing.RefName)));
}

bool LevelDocument::RemoveThing(ThingId id) {
    const Thing* thing = m_level.things.Find(id);
    if (!thing)
        return false;
    // No value means the part is erased.
    return Replace(ThingPart::Of(m_level, id), std::nullopt,
                   tr("Remove %1").arg(QString::fromStdString(thing->RefName)));
}

bool LevelDocument::ChangeThing(ThingId id, const Thing& thing) {
    if (!m_level.things.Find(id) || !ThingFits(m_level.grid, thing))
        return false;
    return Replace(ThingPart::Of(m_level, id), thing,
                   tr("Change %1").arg(QString::fromStdString(thing.RefName)));
}

bool LevelDocument::RemoveThing(int number) {
    // Out-of-range numbers return false before IdAt is reached.
    return number >= 1 && number <= m_level.things.ThingCount() && RemoveThing(m_level.things.IdAt(number));
}

bool LevelDocument::ChangeThing(int number, const Thing& thing) {
    return number >= 1 && number <= m_level.things.ThingCount() &&
           ChangeThing(m_level.things.IdAt(number), thing);
}

bool LevelDocument::ChangeSettings(const LevelSettings& wanted) {
    // A copy: each field's notice refreshes the windows that show the settings, and `wanted` may be theirs.
    const LevelSettings settings = wanted;
    // Each Replace keeps no step for a field that already holds its value. A session that changed
    // only player 2's gold becomes one step holding one replacement, and a session that changed
    // nothing leaves no step.
    return Transaction(tr("Level Options"), [&] {
        const QString text = tr("Level Options");
        Replace(LevelNamePart(), settings.LevelName, text);
        Replace(PlayerCountPart(), settings.PlayerCount, text);
        for (int player = 1; player <= MaxPlayers; ++player)
            Replace(StartingGoldPart{player}, settings.StartingGold[static_cast<size_t>(player - 1)], text);
    });
}

} // namespace qm
