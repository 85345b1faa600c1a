#pragma once
// The generic step: one part of the level (see LevelParts.h) takes a new value, and undo gives it back the
// value it had when the step was made.
#include "DocumentCommand.h"

#include <utility>

namespace qm {

template <class Part> class ReplacePartCommand final : public DocumentCommand {
  public:
    using Value = typename Part::Value;

    ReplacePartCommand(Key key, LevelDocument& document, Part part, Value after, const QString& text)
        : DocumentCommand(key, document, text), m_part(std::move(part)), m_before(m_part.Read(level())),
          m_after(std::move(after)) {}

    void redo() override { write(m_after); }
    void undo() override { write(m_before); }

  private:
    void write(const Value& value) {
        m_part.Write(level(), value);
        announce(m_part.Change());
    }

    Part m_part;
    Value m_before;
    Value m_after;
};

template <class Command, class... Args> void LevelDocument::push(Args&&... args) {
    if (m_transaction && !m_transactionBegun) {
        m_undo.beginMacro(*m_transaction);
        m_transactionBegun = true;
    }
    m_undo.push(new Command(DocumentCommand::Key(), *this, std::forward<Args>(args)...));
}

template <class Part>
bool LevelDocument::Replace(const Part& part, typename Part::Value value, const QString& text) {
    if (part.Read(m_level) == value)
        return false;
    push<ReplacePartCommand<Part>>(part, std::move(value), text);
    return true;
}

} // namespace qm
