#pragma once
// The base of every step on the level document's undo stack: the one way to the level's mutators,
// and to the document's notices of what changed.
#include "LevelDocument.h"

#include <QUndoCommand>

namespace qm {

class DocumentCommand : public QUndoCommand {
  public:
    DocumentCommand(LevelDocument& document, const QString& text)
        : QUndoCommand(text), m_document(document) {}

  protected:
    Level& level() { return m_document.m_level; }
    const Level& level() const { return m_document.m_level; }
    void announceCells(const std::vector<int>& cells) { emit m_document.cellsChanged(cells); }
    void announceThings() { emit m_document.thingsChanged(); }
    void announceHearts() { emit m_document.heartsChanged(); }
    void announceSettings() { emit m_document.settingsChanged(); }

  private:
    LevelDocument& m_document;
};

} // namespace qm
