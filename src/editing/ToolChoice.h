#pragma once
// The map tool in use: Pencil (the default), Rectangle, Fill, Picker or Action Points, as five exclusive,
// checkable actions with icons drawn here, names, tool tips and keys (B, R, F, I, A). The main window puts
// them on a tool bar beside the palette; the map tools ask which one is current.
#include <QObject>

#include <array>

class QAction;

namespace qm {

enum class PaintTool { Pencil, Rectangle, Fill, Picker, ActionPoints };

class ToolChoice : public QObject {
    Q_OBJECT
  public:
    explicit ToolChoice(QObject* parent = nullptr);

    PaintTool current() const { return m_current; }
    void choose(PaintTool tool);
    QAction* action(PaintTool tool) const { return m_actions[static_cast<size_t>(tool)]; }
    const std::array<QAction*, 5>& actions() const { return m_actions; }

  private:
    std::array<QAction*, 5> m_actions{};
    PaintTool m_current = PaintTool::Pencil;
};

} // namespace qm
