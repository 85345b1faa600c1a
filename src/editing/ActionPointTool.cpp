/*
 * Creates, moves, resizes and deletes action points on the map with the mouse and keys. Press
 * chooses the drag kind: resize when a handle of the selected point is hit, move when a point lies
 * under the cursor, and make otherwise. It keeps the point as it was in m_original along with the
 * press cell. Move previews Dragged on the view, and Release reads that preview and writes it as
 * one Replace step through the free functions. The level does not change before Release, so cancel
 * only clears the drag and the preview.
 */
#include "ActionPointTool.h"

#include "document/LevelDocument.h"
#include "document/ReplacePartCommand.h"
#include "document/StoryParts.h"
#include "view/MapView.h"
#include "view/StatusLine.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Button values are bit flags, and Press tests the right button with &.
constexpr int LeftButton = 1, RightButton = 2;

QString Named(const char* verb, int id) {
    return QStringLiteral("%1 Action Point %2").arg(QString::fromLatin1(verb)).arg(id);
}

} // namespace

// Takes the first free id and orders the corners so that first is the top-left: a=(5,2) and
// b=(3,7) give first (3,2) and last (5,7). With no free id nothing changes.
std::optional<int> MakeActionPoint(LevelDocument& document, CellPosition a, CellPosition b) {
    const std::optional<int> id = document.level().story.freeActionPointId();
    if (!id)
        return std::nullopt;
    ActionPoint point;
    point.id = *id;
    point.name = "Action Point " + std::to_string(*id);
    point.first = {std::min(a.x, b.x), std::min(a.y, b.y)};
    point.last = {std::max(a.x, b.x), std::max(a.y, b.y)};
    document.Replace(ActionPointPart{*id}, point, Named("Add", *id));
    return id;
}

// Ids the level lacks are refused, so a change never creates a point.
bool ChangeActionPoint(LevelDocument& document, const ActionPoint& changed, const QString& text) {
    if (!document.level().story.actionPoint(changed.id))
        return false;
    return document.Replace(ActionPointPart{changed.id}, changed, text);
}

// Removal is a Replace with no value, so undo brings the point back with its id.
bool RemoveActionPoint(LevelDocument& document, int id) {
    if (!document.level().story.actionPoint(id))
        return false;
    return document.Replace(ActionPointPart{id}, std::nullopt, Named("Delete", id));
}

ActionPointTool::ActionPointTool(LevelDocument& document, MapView& view, StatusLine& status)
    : m_document(document), m_view(view), m_status(status) {}

CellPosition ActionPointTool::CellAt(double x, double y) const {
    const ViewState& v = m_view.state();
    const int last = m_document.level().grid.MapSize();
    // Converts one axis from pixels to a cell: the position plus the view's offset, divided by the
    // pitch (at least 1), floored and clamped to 0..MapSize. For example, pos 35, offset 10 and
    // pitch 16 give cell 2.
    const auto along = [last](double pos, double offset, int pitch) {
        return std::clamp(static_cast<int>(std::floor((pos + offset) / std::max(1, pitch))), 0, last);
    };
    return {along(x, v.XPrice, v.CellWidth), along(y, v.YPrice, v.CellHeight)};
}

ActionPoint ActionPointTool::Dragged(CellPosition cell) const {
    // Starts from m_original, so the id and name carry through every kind of drag.
    ActionPoint point = m_original;
    const int last = m_document.level().grid.MapSize();
    switch (m_drag) {
    case Drag::None:
        break;
    case Drag::Make:
        point.first = {std::min(m_pressCell.x, cell.x), std::min(m_pressCell.y, cell.y)};
        point.last = {std::max(m_pressCell.x, cell.x), std::max(m_pressCell.y, cell.y)};
        break;
    case Drag::Move: {
        // The whole rectangle stays on the map.
        const int dx = std::clamp(cell.x - m_pressCell.x, -m_original.first.x, last - m_original.last.x);
        const int dy = std::clamp(cell.y - m_pressCell.y, -m_original.first.y, last - m_original.last.y);
        point.first = {m_original.first.x + dx, m_original.first.y + dy};
        point.last = {m_original.last.x + dx, m_original.last.y + dy};
        break;
    }
    case Drag::Resize:
        // A side dragged past the opposite one stops there: the rectangle keeps at least one cell.
        if (m_handle.x < 0)
            point.first.x = std::min(cell.x, m_original.last.x);
        if (m_handle.x > 0)
            point.last.x = std::max(cell.x, m_original.first.x);
        if (m_handle.y < 0)
            point.first.y = std::min(cell.y, m_original.last.y);
        if (m_handle.y > 0)
            point.last.y = std::max(cell.y, m_original.first.y);
        break;
    }
    return point;
}

void ActionPointTool::Press(int button, double x, double y) {
    // A press that includes the right button cancels any drag.
    if (button & RightButton) {
        cancel();
        return;
    }
    // Only a left press alone, on a level with grids, starts a drag.
    if (button != LeftButton || m_document.level().grid.GridCount() == 0)
        return;
    const Story& story = m_document.level().story;
    m_pressCell = CellAt(x, y);
    const QPoint point(static_cast<int>(x), static_cast<int>(y));
    // A handle of the selected point is tested before any hit inside a point, so resizing wins
    // where the two overlap.
    if (const ActionPoint* selected = story.actionPoint(m_view.selectedActionPoint()))
        if (const auto handle =
                StoryOverlay::HandleAt(StoryOverlay::FrameRect(*selected, m_view.state()), point)) {
            m_drag = Drag::Resize;
            m_handle = *handle;
            m_original = *selected;
            return;
        }
    // The selected one first, then the one drawn on top (the last in the list).
    const ActionPoint* hit = story.actionPoint(m_view.selectedActionPoint());
    // Preferring the selected point lets a click reach it even where another point is drawn over
    // it.
    if (!hit || !hit->contains(m_pressCell)) {
        hit = nullptr;
        for (auto it = story.actionPoints.rbegin(); it != story.actionPoints.rend() && !hit; ++it)
            if (it->contains(m_pressCell))
                hit = &*it;
    }
    if (hit) {
        m_view.SelectActionPoint(hit->id);
        m_drag = Drag::Move;
        m_original = *hit;
        return;
    }
    // The free id is checked at press time, so a full level never shows a make preview.
    const std::optional<int> id = story.freeActionPointId();
    if (!id) {
        m_status.Echo(
            QStringLiteral("The level holds the most action points it can (%1)").arg(MaxActionPointId));
        return;
    }
    // A click beside the selected one only takes the selection away; a drag makes one.
    m_clickDeselects = m_view.selectedActionPoint() != 0;
    m_view.SelectActionPoint(0);
    m_drag = Drag::Make;
    m_original = ActionPoint{};
    m_original.id = *id;
    m_original.name = "Action Point " + std::to_string(*id);
    // A one-cell preview appears at once, so Release has a shown point even without a move.
    m_view.PreviewActionPoint(Dragged(m_pressCell));
}

void ActionPointTool::Move(double x, double y) {
    if (m_drag == Drag::None)
        return;
    m_view.PreviewActionPoint(Dragged(CellAt(x, y)));
}

void ActionPointTool::Release() {
    if (m_drag == Drag::None)
        return;
    const std::optional<ActionPoint> shown = m_view.overlay().preview();
    const Drag drag = m_drag;
    // The drag state and preview are cleared before writing, so the view then shows the document's
    // point.
    m_drag = Drag::None;
    m_view.PreviewActionPoint(std::nullopt);
    if (!shown)
        return; // pressed and released without a move
    if (drag == Drag::Make) {
        // A one-cell release after deselecting counts as a click and makes nothing.
        if (m_clickDeselects && shown->first == shown->last)
            return;
        if (const std::optional<int> id = MakeActionPoint(m_document, shown->first, shown->last))
            m_view.SelectActionPoint(*id);
    } else {
        // Move and Resize both go through ChangeActionPoint, which pushes nothing when the point
        // ends where it began.
        ChangeActionPoint(m_document, *shown, Named(drag == Drag::Move ? "Move" : "Resize", shown->id));
    }
}

void ActionPointTool::cancel() {
    m_drag = Drag::None;
    m_view.PreviewActionPoint(std::nullopt);
}

bool ActionPointTool::Key(int key) {
    // Escape is taken only during a drag; otherwise the key is reported as unhandled.
    if (key == Qt::Key_Escape && dragging()) {
        cancel();
        return true;
    }
    if (key == Qt::Key_Delete && !dragging() && m_view.selectedActionPoint() != 0) {
        const int id = m_view.selectedActionPoint();
        // The selection is cleared before the removal, so the view never keeps a removed id
        // selected.
        m_view.SelectActionPoint(0);
        return RemoveActionPoint(m_document, id);
    }
    return false;
}

} // namespace qm
