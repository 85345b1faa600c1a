#pragma once
// A picture of a whole level, drawn cell by cell with the tile painter the map view uses, so the picture
// shows what the editor shows: cell (x, y) covers the square of `cellPixels` pixels whose top-left corner
// is (x * cellPixels, y * cellPixels). Needs no display and no application object.
#include <QColor>
#include <QImage>
#include <QString>

namespace qm {

class Grid;
class ThingList;
class ThingPainter;
class TilePainter;

// The level's side in pixels at `cellPixels` per cell, or -1 when it would not fit an int.
long long LevelPictureSide(const Grid& grid, int cellPixels);

// Draws every cell with `tiles` at a pitch of `cellPixels` (its owner-mark and grid-line options apply),
// and, given `things` and their painter, the things standing on each cell above it as the map view shows
// them. Returns a null image for a pitch below one, an empty grid, or a picture too large to allocate.
QImage DrawLevelPicture(const Grid& grid, TilePainter& tiles, int cellPixels,
                        const ThingList* things = nullptr, ThingPainter* thingPainter = nullptr);

// PNG's zlib level (0 none .. 9 most; -1 Qt's default, 6), chosen by measurement: see bench/RenderBench.cpp
// and the README.
inline constexpr int LevelPicturePngLevel = 1;

// Writes `picture` as PNG to `path` at `zlibLevel`, through a save file, so a failed write never leaves
// half a picture in place of the old one. On failure `error` says why.
bool WritePng(const QImage& picture, const QString& path, QString& error,
              int zlibLevel = LevelPicturePngLevel);

} // namespace qm
