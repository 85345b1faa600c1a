#pragma once
// The action point tool: on the map view, a left drag over empty ground makes an action point of the
// rectangle dragged (the next free id, named "Action Point N"); a press inside one selects it and a drag
// moves it; a drag on one of the selected one's handles resizes it; Delete removes the selected one.
// What is dragged shows at once and becomes one step of the history at the release; the right button or
// Escape calls a drag off. The selection is the map view's, shared with the Action Points panel.
#include "model/CellPosition.h"
#include "model/StoryObjects.h"
#include "view/StoryOverlay.h"

#include <optional>

namespace qm {

class LevelDocument;
class MapView;
class StatusLine;

class ActionPointTool {
  public:
    ActionPointTool(LevelDocument& document, MapView& view, StatusLine& status);

    // Map view positions in pixels; `button` 1 left, 2 right.
    void Press(int button, double x, double y);
    void Move(double x, double y);
    void Release();
    // Delete and Escape; whether the key was used.
    bool Key(int key);
    bool dragging() const { return m_drag != Drag::None; }

  private:
    enum class Drag { None, Make, Move, Resize };
    // The cell under a view point, held to the map.
    CellPosition CellAt(double x, double y) const;
    // The dragged action point as it would be with the pointer on `cell`.
    ActionPoint Dragged(CellPosition cell) const;
    void cancel();

    LevelDocument& m_document;
    MapView& m_view;
    StatusLine& m_status;
    Drag m_drag = Drag::None;
    CellPosition m_pressCell;
    ActionPoint m_original; // the one moved or resized as it was at the press; the made one's id
    StoryOverlay::Handle m_handle;
    bool m_clickDeselects = false;
};

// The steps of action points, each one step of the history (false when it changes nothing).
// Makes one over the rectangle between two corners (any order); its id, or nullopt when all are taken.
std::optional<int> MakeActionPoint(LevelDocument& document, CellPosition a, CellPosition b);
bool ChangeActionPoint(LevelDocument& document, const ActionPoint& changed, const QString& text);
bool RemoveActionPoint(LevelDocument& document, int id);

} // namespace qm
