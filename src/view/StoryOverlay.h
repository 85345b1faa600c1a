#pragma once
// The level's action points drawn above the cells: each a translucent frame with its id and name, an arrow
// to its next waypoint, a mark when a hero party starts there, and the selected one tinted and highlighted
// with its eight resize handles. Only the selected one's inside is tinted: blending whole rectangles of
// hundreds of points would cost more than the rest of the redraw. Positions are view pixels for the view
// state given; the labels are drawn once per name and kept, so a redraw of hundreds of points costs little
// more than their frames.
#include "ViewState.h"
#include "model/StoryObjects.h"

#include <QColor>
#include <QImage>
#include <QLine>
#include <QRect>

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

class StoryOverlay {
  public:
    static constexpr QColor FrameColour{70, 200, 255};
    static constexpr QColor SelectedColour{255, 255, 64};
    static constexpr QColor PartyMarkColour{235, 70, 50};
    static constexpr QColor LabelColour{24, 28, 36}; // behind the id and name
    static constexpr QColor ArrowColour{255, 255, 255};
    static constexpr int HandleSize = 7; // a resize handle's side in pixels

    // The story drawn (owned by the level); none draws nothing.
    void setStory(const Story* story) { m_story = story; }
    const Story* story() const { return m_story; }
    void setSelected(int id) { m_selected = id; }
    int selected() const { return m_selected; }
    // Drawn in place of the action point with its id (or as one more while it is being made).
    void setPreview(std::optional<ActionPoint> preview) { m_preview = std::move(preview); }
    const std::optional<ActionPoint>& preview() const { return m_preview; }

    // Draws everything that falls into `clip` onto a 32-bit surface (the map view's).
    void Draw(QImage& surface, const ViewState& view, const QRect& clip);

    // The frame of an action point on the view.
    static QRect FrameRect(const ActionPoint& point, const ViewState& view);
    // The resize handle under a view point of the frame `frame`, as the sides it moves: x and y each -1
    // (left, top), 1 (right, bottom) or 0 (neither); nullopt when none is there.
    struct Handle {
        int x = 0, y = 0;
    };
    static std::optional<Handle> HandleAt(const QRect& frame, QPoint point);
    static QRect HandleRect(const QRect& frame, Handle handle);

  private:
    const QImage& label(const ActionPoint& point, bool selected);

    const Story* m_story = nullptr;
    int m_selected = 0;
    std::optional<ActionPoint> m_preview;
    struct Label {
        std::string name;
        bool selected = false;
        QImage image;
    };
    std::unordered_map<int, Label> m_labels; // by action point id
    // What one draw collects, kept so a redraw allocates nothing.
    std::vector<QLine> m_lines;
    std::array<const ActionPoint*, MaxActionPointId + 1> m_byId{};
};

} // namespace qm
