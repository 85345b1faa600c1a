#include "LevelDocument.h"

#include "AddThingCommand.h"
#include "ChangeThingCommand.h"
#include "LevelOptionsCommand.h"
#include "PaintCellsCommand.h"
#include "PlaceFootprintCommand.h"
#include "RemoveThingCommand.h"

#include <QSignalBlocker>

namespace qm {

LevelDocument::LevelDocument(QObject* parent) : QObject(parent) {
    connect(&m_undo, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

LevelDocument::~LevelDocument() = default;

void LevelDocument::startAfresh() {
    m_undo.clear(); // also the clean state
    emit levelReplaced();
    emit modifiedChanged(false);
}

void LevelDocument::NewLevel(int mapSize) {
    m_level.things.Clear();
    m_level.grid.MakeGrid(mapSize);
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
    m_undo.resetClean(); // no step leads back to a saved state: modified from here on
}

void LevelDocument::RenameLevel(const std::string& name) {
    if (m_level.settings.LevelName == name)
        return;
    m_level.settings.LevelName = name;
    emit settingsChanged();
}

bool LevelDocument::PaintCells(const std::vector<int>& cells, const std::string& code, const QString& text,
                               int stroke) {
    CellChanges changes(m_level.grid, cells, code);
    if (changes.empty())
        return false;
    m_undo.push(new PaintCellsCommand(*this, std::move(changes), text, stroke));
    return true;
}

bool LevelDocument::PlaceFootprint(const Footprint& footprint) {
    const QString text = footprint.heartPlayer > 0 ? tr("Place Heart %1").arg(footprint.heartPlayer)
                         : footprint.code == "NE"
                             ? tr("Place Unclaimed Portal")
                             : tr("Place Player %1 Portal").arg(footprint.code.substr(0, 1).c_str());
    m_undo.push(new PlaceFootprintCommand(*this, footprint, text));
    return true;
}

bool LevelDocument::AddThing(const Thing& thing) {
    if (m_level.things.IsFull() || !ThingFits(m_level.grid, thing))
        return false;
    m_undo.push(new AddThingCommand(*this, thing, tr("Add %1").arg(QString::fromStdString(thing.RefName))));
    return true;
}

bool LevelDocument::RemoveThing(int number) {
    if (number < 1 || number > m_level.things.ThingCount())
        return false;
    const QString name = QString::fromStdString(m_level.things.at(number).RefName);
    m_undo.push(new RemoveThingCommand(*this, number, tr("Remove %1").arg(name)));
    return true;
}

bool LevelDocument::ChangeThing(int number, const Thing& thing) {
    if (number < 1 || number > m_level.things.ThingCount())
        return false;
    if (m_level.things.at(number) == thing || !ThingFits(m_level.grid, thing))
        return false;
    m_undo.push(new ChangeThingCommand(*this, number, thing,
                                       tr("Change %1").arg(QString::fromStdString(thing.RefName))));
    return true;
}

bool LevelDocument::ChangeSettings(const LevelSettings& settings) {
    if (m_level.settings == settings)
        return false;
    m_undo.push(new LevelOptionsCommand(*this, settings, tr("Level Options")));
    return true;
}

} // namespace qm
