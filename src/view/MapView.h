#pragma once
// The map view `BaseUnit`: a picture surface showing a window onto the grid, 625 x 529 pixels at the
// window's starting size and as large as the window lets it be. The zoom fixes the cell size (as it is at
// the starting size), so a larger view shows more cells. Scrolling stops where the level's last row or
// column meets the view's edge; a level smaller than the view is centred in it.
// The widget owns its surface image and the view state; it reads the grid it is given (owned by
// the level document) and draws cells with the tile painter it is given (the editor's). All positions are in
// pixels of the view unless named in cells. Mouse events are handed on, unchanged in meaning, to the handlers
// set by the editing tools; the press that starts a gesture grabs the pointer, so every release reaches the
// mouse-up handler even outside the view.
// The level is drawn once at the current cell size into a cached picture (blocks, then the things standing on
// them above); a full redraw copies what is in view from it, and an edit repaints only the cells it names.
#include "MapPicture.h"
#include "StoryOverlay.h"
#include "ViewState.h"
#include "model/Things.h"
#include "render/TilePainter.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <unordered_map>
#include <vector>

namespace qm {

class Grid;
class SelBox;
class ThingList;
class ThingPainter;

class MapView : public QWidget {
    Q_OBJECT
  public:
    using MouseHandler = std::function<void(int Button, int Shift, double X, double Y)>;

    MapView(const Grid& grid, TilePainter& tiles, QWidget* parent = nullptr);

    static constexpr int DesignWidth = 625;
    static constexpr int DesignHeight = 529;
    static constexpr int NormalViewCells = 15;
    static constexpr QColor Background = TilePainter::GapColour;

    // What the view shows; viewChanged() follows every change of it.
    const ViewState& state() const { return m_state; }
    // Zoom: at the starting size the view spans `viewCells` + 2 cells; redrawn at once.
    void ZoomTo(int viewCells);
    // Zoom keeping the point `anchor` (view pixels) over the same spot of the level.
    void ZoomAbout(int viewCells, QPointF anchor);
    // The first column and row shown (ViewLeftCol, ViewTopRow), held within the level; redrawn at once.
    void ScrollTo(double leftCol, double topRow);
    // The scroll offsets in pixels (XPrice, YPrice), held within the level; redrawn at once.
    void ScrollToPixels(double xPrice, double yPrice);
    // The level's whole width and height at the current cell size, in pixels.
    double contentWidth() const;
    double contentHeight() const;
    // Scrolls so the point (column, row), in cells, is in the middle of the view, as far as the level lets
    // it.
    void CentreOn(double column, double row);
    // The part of the level in view, in cells (fractions at partly shown edges).
    QRectF VisibleCells() const;
    // Takes a whole view state as it is, without redrawing (the next full redraw recomputes the cell size).
    void SetState(const ViewState& state);
    // How many cells were drawn since the view was made, for tests and measurements.
    int cellsPainted() const { return m_cellsPainted; }

    int ScaleWidth() const { return width(); }
    int ScaleHeight() const { return height(); }

    // The first cell size of a new grid: the starting size / (mapSize + 2), rounded half to even;
    // ViewCells back to 15.
    void MakeGridScales(int mapSize);
    // Draws one cell as the tile painter draws it (picture, owner mark, grid line right and below).
    // A code without a cached picture is drawn magenta. Out-of-range indices are ignored.
    void PaintBlock(int XNumber);
    // Owner marks and grid lines on or off; the view is redrawn.
    void setTileOptions(const TileOptions& options);
    // Recomputes scroll offsets and cell size and shows every visible cell from the level's picture.
    void DrawAllVisibleGrid();
    // Forgets the level's picture, for a grid changed behind the view's back; the next redraw draws it anew.
    void ForgetPicture();

    // The things drawn above the cells: the level's list (owned by the document) and their painter (the
    // editor's). Without them, or with the layer switched off, only blocks are drawn.
    void setThings(const ThingList* things, ThingPainter* painter);
    void setThingsShown(bool shown);
    bool thingsShown() const { return m_thingsShown; }
    // Repaints the cells whose things differ from those drawn; after every change of the list.
    void ThingsChanged();
    // The numbers (1..ThingCount) of the things standing on cell `index`, in list order.
    std::vector<int> ThingsOnCell(int index) const;
    // One line per thing on the cell, as Block Statistics lists them; empty when none.
    QString ThingsToolTip(int index) const;
    // Marks thing `number` on the map (drawn on top of its cell's things, ringed); 0 marks none.
    void HighlightThing(int number);
    int highlightedThing() const { return m_highlighted; }
    // The highlight ring's colour.
    static constexpr QColor HighlightColour{255, 255, 64};

    // The level's action points drawn above the cells and things (StoryOverlay), shown or hidden; the
    // story is the level's (owned by the document).
    void setStory(const Story* story);
    void setStoryShown(bool shown);
    bool storyShown() const { return m_storyShown; }
    // Draws the overlay again, after a change of the story.
    void StoryChanged();
    // The action point shown selected (0: none); actionPointSelected follows every change.
    void SelectActionPoint(int id);
    int selectedActionPoint() const { return m_overlay.selected(); }
    // An action point being dragged, drawn in place of the one with its id (or as a new one).
    void PreviewActionPoint(std::optional<ActionPoint> preview);
    const StoryOverlay& overlay() const { return m_overlay; }

    // Grid indices of the cells the point hits (edges belong to both cells), in grid order.
    // `firstOnly` stops at the first one.
    std::vector<int> HitCells(double x, double y, bool firstOnly = false) const;
    // Top-left corner of a cell on the view, in pixels.
    QPointF CellOrigin(int index) const;

    const QImage& surface() const { return m_surface; }
    SelBox& selBox() { return *m_selBox; }
    // The rectangle tool's preview, in cells: shown over the cells from `first` to `last` (corners,
    // any order), or hidden.
    void ShowCellRectangle(int firstIndex, int lastIndex);
    void HideCellRectangle();
    SelBox& rectangleBox() { return *m_rectangleBox; }
    // Resizes an armed SelBox to its footprint at the current cell size.
    void FitSelBox();

    void setMouseHandlers(MouseHandler down, MouseHandler move, MouseHandler up);
    // Keys pressed while the view has the focus (Escape cancels a rectangle).
    std::function<void(int key)> keyPressed;
    // Repaints the cells an edit changed: one by one when few, the whole view when many.
    void RepaintCells(const std::vector<int>& cells);

    // Button set of Qt buttons: 1 left, 2 right, 4 middle; Shift: 1 shift, 2 control, 4 alt.
    static int ButtonSet(Qt::MouseButtons buttons);
    static int ShiftSet(Qt::KeyboardModifiers modifiers);

  signals:
    // After every full redraw, once the cell size and offsets are known.
    void viewChanged();
    void actionPointSelected(int id);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Draws cell `index` with its top-left at (x, y): block, then its things with `front` first if it is
    // one of them.
    void paintCellAt(QPainter& painter, int index, int x, int y, int front = 0);
    // Copies the part of the level behind `viewRect` onto the surface, then the highlight where it falls.
    void showFromPicture(const QRect& viewRect);
    void drawHighlight(QPainter& painter);
    QRect cellRect(int index) const; // in view pixels
    void rebuildThingIndex();
    MapPicture::CellPainter cellPainter();
    std::vector<int> hitRange(double pos, double offset, int pitch, int last) const;
    // A first column (or row) held so the level fills the view, or centred when it is smaller.
    static double HeldFirst(double first, int pitch, int cells, int viewSize);
    // CellWidth and CellHeight for the zoom, as at the starting size.
    void computeCellSize();

    void placeRectangleBox();

    const Grid& m_grid;
    TilePainter& m_tiles;
    ViewState m_state;
    int m_cellsPainted = 0;
    QImage m_surface;
    SelBox* m_selBox;
    SelBox* m_rectangleBox;
    int m_rectangleFirst = -1, m_rectangleLast = -1;
    MouseHandler m_down, m_move, m_up;
    MapPicture m_picture{Background};
    const ThingList* m_things = nullptr;
    ThingPainter* m_thingPainter = nullptr;
    bool m_thingsShown = true;
    int m_highlighted = 0;
    StoryOverlay m_overlay;
    bool m_storyShown = true;
    std::vector<Thing> m_shownThings;                         // the list as last drawn
    std::unordered_map<int, std::vector<int>> m_thingsByCell; // grid index: thing numbers
};

} // namespace qm
