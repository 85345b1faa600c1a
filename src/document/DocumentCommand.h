#pragma once
// The base of every step on the level document's undo stack: the one way to the level's mutators, and to
// the document's notices of what changed. Only the document makes commands: each constructor takes a Key,
// and only LevelDocument can make one, so a command built anywhere else does not compile.
#include "DocumentChange.h"
#include "LevelDocument.h"

#include <QUndoCommand>

namespace qm {

// Merge ids of the commands that merge with the next one of their kind (QUndoCommand::id); one list, so two
// kinds never share a number.
enum class CommandId : int {
    None = -1, // never merges
    PaintStroke = 1,
};

class DocumentCommand : public QUndoCommand {
  public:
    class Key {
        friend class LevelDocument;
        Key() = default;
    };

    DocumentCommand(Key, LevelDocument& document, const QString& text, CommandId id = CommandId::None)
        : QUndoCommand(text), m_document(document), m_id(id) {}

    int id() const final { return static_cast<int>(m_id); }

  protected:
    Level& level() { return m_document.m_level; }
    const Level& level() const { return m_document.m_level; }
    void announce(const DocumentChange& change) { m_document.announce(change); }

  private:
    LevelDocument& m_document;
    CommandId m_id;
};

} // namespace qm
