#pragma once
// Draws cells as the map view shows them, onto any QPainter: the block's picture scaled to the cell,
// an owner mark on cells of players 1..4 and heroes (a frame in the owner's colour from the catalogue,
// the mini map's colour for that cell), and a one-pixel grid line right of and below each cell when grid
// lines are on and cells are large enough for them. Needs no display, so pictures of whole levels can be
// drawn without a window. Finished tiles are kept per code for the current cell size.
#include "PictureCache.h"
#include "model/Catalogue.h"

#include <QImage>

#include <string>
#include <unordered_map>

class QPainter;

namespace qm {

class Catalogue;

struct TileOptions {
    bool ownerMarks = true;
    bool gridLines = true;

    bool operator==(const TileOptions&) const = default;
};

class TilePainter {
  public:
    // Below this cell pitch (pixels) the grid lines would darken the whole map, so none are drawn.
    static constexpr int MinGridLinePitch = 8;
    static const QColor UnknownColour; // a code without a picture
    // What shows behind and between cells: the grid lines, and beyond a level smaller than its view.
    static constexpr QColor GapColour{0x10, 0x10, 0x14};
    // A catalogue colour (0x00BBGGRR) as Qt keeps colours.
    static QRgb Rgb(Colour colour) {
        return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                    static_cast<int>((colour >> 16) & 0xFF));
    }

    TilePainter(PictureCache& cache, const Catalogue& catalogue);

    void setOptions(const TileOptions& options);
    const TileOptions& options() const { return m_options; }
    // Cell pitch in pixels: the step from one cell to the next.
    void setPitch(int width, int height);
    // Whether a gap is left right of and below each cell at the current pitch.
    bool drawsGridLines() const;

    // Draws the cell with `code` whose top-left corner is (x, y). Nothing for a pitch below one pixel.
    void Paint(QPainter& painter, const std::string& code, int x, int y);
    // The finished tile of a code at the current pitch (the picture area, without the grid gap).
    const QImage& Tile(const std::string& code);

    // The owner mark's colour for a code, or an invalid colour when it carries none.
    QColor OwnerColour(const std::string& code) const;

  private:
    void forgetTiles();

    PictureCache& m_cache;
    const Catalogue& m_catalogue;
    TileOptions m_options;
    int m_pitchWidth = 0;
    int m_pitchHeight = 0;
    std::unordered_map<std::string, QImage> m_tiles;
};

} // namespace qm
