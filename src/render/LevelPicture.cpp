/*
 * Draws a whole level into an RGB32 image. The image is first filled with the gap colour, then
 * each cell's tile is painted at the chosen pitch. Things are then grouped by the cell they stand
 * on and painted over those cells. WritePng stores an image through QSaveFile, translating a zlib
 * level into Qt's compression scale.
 */
#include "LevelPicture.h"

#include "ThingPainter.h"
#include "TilePainter.h"
#include "model/Grid.h"
#include "model/Things.h"

#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <climits>
#include <map>
#include <vector>

namespace qm {

long long LevelPictureSide(const Grid& grid, int cellPixels) {
    // A side has MapSize() + 1 cells, so MapSize 63 at 32 pixels gives 2048. Working in long long
    // lets an oversized side be reported as -1 instead of wrapping.
    const long long side = static_cast<long long>(grid.MapSize() + 1) * cellPixels;
    return side > INT_MAX ? -1 : side;
}

QImage DrawLevelPicture(const Grid& grid, TilePainter& tiles, int cellPixels, const ThingList* things,
                        ThingPainter* thingPainter) {
    const long long side = LevelPictureSide(grid, cellPixels);
    if (cellPixels < 1 || grid.GridCount() == 0 || side <= 0)
        return {};
    QImage picture(static_cast<int>(side), static_cast<int>(side), QImage::Format_RGB32);
    if (picture.isNull())
        return {}; // not enough memory: the caller says so
    // Filling first leaves the gap colour wherever no tile is painted.
    picture.fill(TilePainter::GapColour);
    tiles.setPitch(cellPixels, cellPixels);
    QPainter painter(&picture);
    for (int i = 0; i < grid.GridCount(); ++i) {
        const GridCell& cell = grid.cell(i);
        tiles.Paint(painter, cell.Code, cell.X * cellPixels, cell.Y * cellPixels);
    }
    if (things && thingPainter) {
        // The map visits cells in ascending index. Things whose OnBlock lies outside the grid are
        // skipped.
        std::map<int, std::vector<const Thing*>> byCell; // in list order on each cell
        for (const Thing& thing : things->all())
            if (thing.OnBlock >= 0 && thing.OnBlock < grid.GridCount())
                byCell[thing.OnBlock].push_back(&thing);
        thingPainter->setPitch(cellPixels, cellPixels);
        // With grid lines drawn, things are placed one pixel in from the line.
        const int gap = tiles.drawsGridLines() ? 1 : 0;
        for (const auto& [index, onCell] : byCell) {
            const GridCell& cell = grid.cell(index);
            thingPainter->Paint(painter, onCell, cell.X * cellPixels, cell.Y * cellPixels, gap);
        }
    }
    return picture;
}

bool WritePng(const QImage& picture, const QString& path, QString& error, int zlibLevel) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "png");
    // Qt's PNG writer takes a compression of 0..100 and hands zlib compression * 9 / 91.
    if (zlibLevel >= 0)
        writer.setCompression(zlibLevel == 0 ? 0 : zlibLevel * 10 + 1);
    if (!writer.write(picture)) {
        error = writer.errorString();
        // Cancelling makes sure the old file is never replaced by a partial one.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace qm
