/*
 * Routes the map view's mouse and key events to the editing tools. A press is handled by the first
 * case that applies: a right-button cancel of a rectangle or an action point drag, completing a
 * placement, the action point tool, picking (Alt or the Picker tool), Rectangle and Fill, and last
 * Pencil painting or, for other buttons, inspecting. Each press opens a new document stroke and
 * names it, so every paint up to the release joins one history step. The release paints a pending
 * rectangle, plays the sound for LastAction and resets the stroke, the pencil and the held state.
 */
#include "MapTools.h"

#include "Inspector.h"
#include "Palette.h"
#include "Placement.h"
#include "ToolChoice.h"
#include "document/LevelDocument.h"
#include "model/CellShapes.h"
#include "shell/SoundSystem.h"
#include "view/MapView.h"
#include "view/MiniMap.h"
#include "view/StatusLine.h"

namespace qm {

namespace {
// Bits of the Button and Shift sets passed by the view.
constexpr int LeftButton = 1, RightButton = 2;
constexpr int ShiftKey = 1, AltKey = 4;
} // namespace

MapTools::MapTools(LevelDocument& document, MapView& view, MiniMap& miniMap, Palette& palette,
                   Inspector& inspector, Placement& placement, SoundSystem& sound, ToolChoice& toolChoice,
                   StatusLine& status)
    : m_document(document), m_view(view), m_miniMap(miniMap), m_palette(palette), m_inspector(inspector),
      m_placement(placement), m_sound(sound), m_tools(toolChoice), m_status(status),
      m_actionPoints(document, view, status) {
    // The handlers capture this, so the view must not call them after this object is gone.
    m_view.setMouseHandlers([this](int b, int s, double x, double y) { BaseUnit_MouseDown(b, s, x, y); },
                            [this](int b, int s, double x, double y) { BaseUnit_MouseMove(b, s, x, y); },
                            [this](int b, int s, double x, double y) { BaseUnit_MouseUp(b, s, x, y); });
    m_view.keyPressed = [this](int key) { BaseUnit_KeyDown(key); };
    // What the pointer rests on may have just changed under it.
    QObject::connect(&m_document, &LevelDocument::cellsChanged, &m_view, [this] { refreshHover(); });
    QObject::connect(&m_document, &LevelDocument::thingsChanged, &m_view, [this] { refreshHover(); });
}

void MapTools::nameStroke() {
    m_strokeChoice = m_palette.choice();
    m_strokeText = QStringLiteral("Paint ") + m_palette.choiceName();
}

void MapTools::paint(const std::vector<int>& cells) {
    // If another block is chosen while the button is held, later paints carry the new block's
    // name.
    if (m_palette.choice() != m_strokeChoice) // another block chosen since the press: its own name
        nameStroke();
    // The code is read every time: the owner may change while the button is held.
    m_document.PaintCells(cells, m_palette.PaintCode().toStdString(), m_strokeText, m_stroke);
}

void MapTools::pick(int index) {
    const std::string& code = m_document.level().grid.cell(index).Code;
    // PickCode fails for a code that is not two characters long, an unknown owner or a block with
    // no palette cell. The message then names the hover text, or the raw code if that text is
    // empty.
    if (m_palette.PickCode(code))
        return;
    const QString name = m_inspector.HoverText(index);
    m_status.Echo(QStringLiteral("\"%1\" cannot be painted from the palette")
                      .arg(name.isEmpty() ? QString::fromStdString(code) : name));
}

void MapTools::refreshHover() {
    // Checked against the grid, because an edit may have shrunk it since the pointer last moved.
    if (m_hoverCell >= 0 && m_hoverCell < m_document.level().grid.GridCount())
        m_inspector.HoverStatus(m_hoverCell);
}

void MapTools::cancelRectangle() {
    m_rectangleCorner = m_rectangleOther = -1;
    m_view.HideCellRectangle();
}

void MapTools::BaseUnit_MouseDown(int Button, int Shift, double X, double Y) {
    // No idle redraw of the mini map may run in the middle of a gesture.
    m_miniMap.GestureStarted();
    // Button is a set, so it is tested with &. A right press during a rectangle only cancels it:
    // no stroke is opened and MouseHeld stays as it was.
    if (rectangleActive() && (Button & RightButton)) {
        cancelRectangle();
        return;
    }
    if (m_actionPoints.dragging() && (Button & RightButton)) {
        m_actionPoints.Press(Button, X, Y); // calls the drag off
        return;
    }
    // Every case below paints under this stroke, and nameStroke reads the palette as it is at the
    // press.
    m_stroke = m_document.NewStroke();
    nameStroke();
    if (m_placement.mode() > 0) {
        m_placement.Complete(X, Y, LastAction);
        return;
    }
    const std::vector<int> hits = m_view.HitCells(X, Y);
    const PaintTool tool = m_tools.current();
    // Alt takes precedence: Alt with a left press under the Action Points tool picks instead.
    if (Button == LeftButton && tool == PaintTool::ActionPoints && !(Shift & AltKey)) {
        m_actionPoints.Press(Button, X, Y);
        MouseHeld = true;
        return;
    }
    if (Button == LeftButton && ((Shift & AltKey) || tool == PaintTool::Picker)) {
        if (!hits.empty())
            pick(hits.front());
        MouseHeld = true;
        return;
    }
    // The remaining tools other than Pencil need a palette choice. Without one, the press does
    // nothing and MouseHeld stays false.
    if (Button == LeftButton && tool != PaintTool::Pencil) {
        if (m_palette.choice() < 0)
            return;
        if (!hits.empty()) {
            if (tool == PaintTool::Rectangle) {
                // The rectangle starts as the single pressed cell; Shift held at the press makes
                // it square.
                m_rectangleCorner = m_rectangleOther = hits.front();
                m_rectangleSquare = (Shift & ShiftKey) != 0;
                m_view.ShowCellRectangle(m_rectangleCorner, m_rectangleOther);
            } else {
                m_sound.PlaySoundEffect(QStringLiteral("mouput"), 1);
                paint(ConnectedRegion(m_document.level().grid, hits.front()));
            }
        }
        MouseHeld = true;
        return;
    }
    // A left press paints every hit cell (two or four on a line or corner between cells). Any
    // other button inspects each hit cell, so the last one is shown.
    for (int i : hits) {
        if (Button == LeftButton) {
            if (m_palette.choice() < 0)
                return;
            m_sound.PlaySoundEffect(QStringLiteral("mouput"), 1);
            paint({i});
        } else {
            m_inspector.Inspect(i);
        }
    }
    // The first hit cell is where the pencil's line starts on the next move.
    m_lastCell = hits.empty() ? -1 : hits.front();
    MouseHeld = true;
}

void MapTools::BaseUnit_MouseMove(int Button, int Shift, double X, double Y) {
    if (m_placement.mode() > 0)
        m_placement.Preview(X, Y);
    m_actionPoints.Move(X, Y);
    // Presses other than left alone (right, middle or combinations) stop after the placement
    // preview and the action point move, with no hover update. No button and left alone both go
    // on.
    if (Button > LeftButton)
        return;
    const std::vector<int> hit = m_view.HitCells(X, Y, true);
    if (hit.empty())
        return;
    const int cell = hit.front();
    m_hoverCell = cell;
    m_inspector.HoverStatus(cell);
    // Moves with no button held or no block chosen only update the hover text.
    if (!MouseHeld || m_palette.choice() < 0)
        return;
    if (rectangleActive()) {
        m_rectangleOther = cell;
        m_rectangleSquare = (Shift & ShiftKey) != 0;
        // The box needs only the two corners, not the cells between them.
        m_view.ShowCellRectangle(m_rectangleCorner,
                                 RectangleFarCorner(m_document.level().grid, m_rectangleCorner,
                                                    m_rectangleOther, m_rectangleSquare));
        return;
    }
    // Only the Pencil paints while dragging, and not with Alt held.
    if (m_tools.current() != PaintTool::Pencil || (Shift & AltKey))
        return;
    std::vector<int> line{cell};
    if (m_lastCell >= 0) { // the cells between the last position and this one; the last is painted already
        line = CellLine(m_document.level().grid, m_lastCell, cell);
        if (line.size() > 1)
            line.erase(line.begin());
    }
    // For example, if CellLine from cell 3 to cell 6 gives 3, 4, 5, 6, the 3 is dropped and 4, 5,
    // 6 are painted.
    paint(line);
    m_lastCell = cell;
}

void MapTools::BaseUnit_MouseUp(int, int Shift, double, double) {
    if (rectangleActive()) {
        // Shift at the release decides whether the rectangle is square. It is painted under the
        // press's stroke, so it forms one step.
        m_rectangleSquare = (Shift & ShiftKey) != 0;
        paint(CellRectangle(m_document.level().grid, m_rectangleCorner, m_rectangleOther, m_rectangleSquare));
        cancelRectangle();
    }
    // Called on every release; the tool only acts when a drag of its own is under way.
    m_actionPoints.Release();
    static const char* const sounds[] = {"mouput", "putheart", "build", "claim"};
    // Values outside 0..3 play "mouput". LastAction is reset afterwards, so the next release plays
    // "mouput" unless something sets it again.
    const int action = LastAction >= 0 && LastAction <= 3 ? LastAction : 0;
    m_sound.PlaySoundEffect(QString::fromLatin1(sounds[action]), 1);
    LastAction = 0;
    MouseHeld = false;
    m_stroke = 0;
    m_lastCell = -1;
    m_miniMap.GestureEnded();
}

void MapTools::BaseUnit_KeyDown(int key) {
    // Escape cancels a rectangle first; any other case passes the key on to the action point tool.
    if (key == Qt::Key_Escape && rectangleActive())
        cancelRectangle();
    else
        m_actionPoints.Key(key);
}

} // namespace qm
