#pragma once
// The map view's mouse handlers: paint with the palette's choice using the current tool, complete a
// heart or portal placement, pick a cell's block and owner, inspect cells, and tell the mini map when a
// gesture starts and ends. Every press until its release is one step of the level document's history.
// Installs itself as the map view's mouse and key handler; all collaborators are the caller's.
// Positions are map view pixels; Button is a set (1 left, 2 right, 4 middle); Shift is a set
// (1 Shift: a square rectangle, 2 Control, 4 Alt: pick with any tool).
//
// Tools, for a left press with a block chosen:
//   Pencil     paints the cells under the press (two or four on a line or corner), then every cell on
//              the line from one pointer position to the next, so a fast drag leaves no gaps;
//   Rectangle  shows the rectangle between the press and the pointer, paints it at the release;
//              Escape or the right button cancels it;
//   Fill       paints the region of like cells around the one pressed;
//   Picker     takes the cell's block and owner into the palette;
//   Action Points  makes, selects, moves, resizes and deletes action points (ActionPointTool).
#include "ActionPointTool.h"

#include <QString>

#include <vector>

namespace qm {

class Inspector;
class LevelDocument;
class MapView;
class MiniMap;
class Palette;
class Placement;
class SoundSystem;
class StatusLine;
class ToolChoice;

class MapTools {
  public:
    MapTools(LevelDocument& document, MapView& view, MiniMap& miniMap, Palette& palette, Inspector& inspector,
             Placement& placement, SoundSystem& sound, ToolChoice& toolChoice, StatusLine& status);

    void BaseUnit_MouseDown(int Button, int Shift, double X, double Y);
    void BaseUnit_MouseMove(int Button, int Shift, double X, double Y);
    void BaseUnit_MouseUp(int Button, int Shift, double X, double Y);
    void BaseUnit_KeyDown(int key);

    bool MouseHeld = false;
    // What the last press did, for the release's sound: 0 "mouput", 1 "putheart", 2 "build", 3 "claim".
    int LastAction = 0;

    // Whether a rectangle is being dragged out.
    bool rectangleActive() const { return m_rectangleCorner >= 0; }
    ActionPointTool& actionPoints() { return m_actionPoints; }

  private:
    // Takes the palette's choice and its step text ("Paint " and the block's name) for the painting to come.
    void nameStroke();
    void paint(const std::vector<int>& cells);
    void pick(int index);
    void cancelRectangle();
    void refreshHover();

    LevelDocument& m_document;
    MapView& m_view;
    MiniMap& m_miniMap;
    Palette& m_palette;
    Inspector& m_inspector;
    Placement& m_placement;
    SoundSystem& m_sound;
    ToolChoice& m_tools;
    StatusLine& m_status;
    ActionPointTool m_actionPoints;
    int m_stroke = 0; // the document's stroke of the press being held
    // The text of its steps, looked up once a press rather than on every move, and the palette choice it
    // names (-2 before the first press; a choice is -1 or 1..).
    QString m_strokeText;
    int m_strokeChoice = -2;
    int m_lastCell = -1; // the pencil's last painted cell
    int m_rectangleCorner = -1;
    int m_rectangleOther = -1;
    bool m_rectangleSquare = false;
    int m_hoverCell = -1; // the cell under the pointer, for the hover text after an edit
};

} // namespace qm
