/*
 * Caches the level's painted cells as square chunks of images keyed by chunk index, painting a
 * chunk through the given CellPainter the first time a copy needs it. Copy draws the requested
 * level pixels from whichever chunks overlap them. RepaintCell redraws one cell inside a chunk
 * already made, and setLayout or Forget drops them all. Each chunk records the copy count that
 * last used it, so when the images exceed BudgetBytes the least recently shown are dropped first.
 */
#include "MapPicture.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace qm {

void MapPicture::setLayout(int cells, int pitchWidth, int pitchHeight) {
    if (cells == m_cells && pitchWidth == m_pitchWidth && pitchHeight == m_pitchHeight)
        return;
    m_cells = cells;
    m_pitchWidth = pitchWidth;
    m_pitchHeight = pitchHeight;
    // A chunk holds as many cells as fit in ChunkPixels along the larger pitch, and at least one
    // even when a pitch is bigger than ChunkPixels.
    m_chunkCells = std::max(1, ChunkPixels / std::max(1, std::max(pitchWidth, pitchHeight)));
    Forget();
}

void MapPicture::Forget() {
    m_chunks.clear();
}

long long MapPicture::bytesHeld() const {
    long long bytes = 0;
    for (const auto& [key, c] : m_chunks)
        bytes += c.image.sizeInBytes();
    return bytes;
}

MapPicture::Chunk& MapPicture::chunk(int cx, int cy, const CellPainter& paint) {
    Chunk& c = m_chunks[cy * chunkCount() + cx];
    if (c.image.isNull()) {
        const int col0 = cx * m_chunkCells, row0 = cy * m_chunkCells;
        // Chunks on the right and bottom edges are cut to the cells left: with 10 cells and 4 per
        // chunk, the third chunk across holds 2 columns.
        const int cols = std::min(m_chunkCells, m_cells - col0),
                  rows = std::min(m_chunkCells, m_cells - row0);
        c.image = QImage(cols * m_pitchWidth, rows * m_pitchHeight, QImage::Format_RGB32);
        c.image.fill(m_background);
        QPainter painter(&c.image);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                paint(painter, col0 + col, row0 + row, col * m_pitchWidth, row * m_pitchHeight);
    }
    c.shown = m_copies;
    return c;
}

void MapPicture::Copy(QPainter& target, const QRect& levelRect, QPoint at, const CellPainter& paint) {
    if (m_cells <= 0 || m_pitchWidth <= 0 || m_pitchHeight <= 0)
        return;
    ++m_copies;
    const QRect level(0, 0, m_cells * m_pitchWidth, m_cells * m_pitchHeight);
    const QRect wanted = levelRect & level;
    if (wanted.isEmpty())
        return;
    const int chunkWidth = m_chunkCells * m_pitchWidth, chunkHeight = m_chunkCells * m_pitchHeight;
    // QRect's right() and bottom() are inclusive, so a rectangle ending exactly on a chunk edge
    // does not reach into the next chunk.
    const int cx0 = wanted.left() / chunkWidth, cx1 = wanted.right() / chunkWidth;
    const int cy0 = wanted.top() / chunkHeight, cy1 = wanted.bottom() / chunkHeight;
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            const Chunk& c = chunk(cx, cy, paint);
            const QPoint origin(cx * chunkWidth, cy * chunkHeight);
            const QRect part = wanted & QRect(origin, c.image.size());
            target.drawImage(at + part.topLeft() - levelRect.topLeft(), c.image, part.translated(-origin));
        }
    dropUnused();
}

bool MapPicture::RepaintCell(int column, int row, const CellPainter& paint) {
    if (column < 0 || row < 0 || column >= m_cells || row >= m_cells)
        return false;
    // A cell whose chunk is not cached needs no repaint, since that chunk paints every cell fresh
    // the first time it is copied.
    const auto found = m_chunks.find(row / m_chunkCells * chunkCount() + column / m_chunkCells);
    if (found == m_chunks.end())
        return false;
    QImage& image = found->second.image;
    const int x = column % m_chunkCells * m_pitchWidth, y = row % m_chunkCells * m_pitchHeight;
    QPainter painter(&image);
    painter.fillRect(x, y, m_pitchWidth, m_pitchHeight, m_background);
    paint(painter, column, row, x, y);
    return true;
}

void MapPicture::dropUnused() {
    long long bytes = bytesHeld();
    if (bytes <= BudgetBytes)
        return;
    std::vector<std::pair<std::uint64_t, int>> byAge;
    for (const auto& [key, c] : m_chunks)
        if (c.shown != m_copies)
            byAge.emplace_back(c.shown, key);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [shown, key] : byAge) {
        if (bytes <= BudgetBytes)
            break;
        bytes -= m_chunks[key].image.sizeInBytes();
        m_chunks.erase(key);
    }
}

} // namespace qm
