#pragma once
// The level's picture at the current cell size, kept in square chunks of cells that are drawn when first
// shown and then only copied: a full redraw of the map view is one copy per chunk in view, and an edit
// repaints just the cells it names in the chunks already drawn. Chunks out of view are dropped, least
// recently shown first, once they hold more than the memory budget. Positions are level pixels: cell
// (x, y) starts at (x * pitchWidth, y * pitchHeight).
#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <unordered_map>

class QPainter;

namespace qm {

class MapPicture {
  public:
    // Draws cell (column, row) with its top-left corner at (x, y) of `painter`, on a cleared background.
    using CellPainter = std::function<void(QPainter& painter, int column, int row, int x, int y)>;

    static constexpr int ChunkPixels = 256;              // about this wide and high
    static constexpr long long BudgetBytes = 96ll << 20; // what chunks out of view may keep

    explicit MapPicture(QColor background) : m_background(background) {}

    // A level of `cells` x `cells` at this pitch; a change forgets every chunk.
    void setLayout(int cells, int pitchWidth, int pitchHeight);
    // Forgets every chunk: the next copy draws them again.
    void Forget();
    // Copies the level's pixels of `levelRect` onto `target` with that rectangle's top-left at `at`,
    // drawing the chunks not held yet. Pixels beyond the level are left as they are.
    void Copy(QPainter& target, const QRect& levelRect, QPoint at, const CellPainter& paint);
    // Draws cell (column, row) again in its chunk when that chunk is held; false when it is not.
    bool RepaintCell(int column, int row, const CellPainter& paint);

    int chunksHeld() const { return static_cast<int>(m_chunks.size()); }
    long long bytesHeld() const;

  private:
    struct Chunk {
        QImage image;
        std::uint64_t shown = 0; // the copy that last used it
    };
    int chunkCount() const { return (m_cells + m_chunkCells - 1) / m_chunkCells; }
    Chunk& chunk(int cx, int cy, const CellPainter& paint);
    void dropUnused();

    QColor m_background;
    int m_cells = 0, m_pitchWidth = 0, m_pitchHeight = 0;
    int m_chunkCells = 1; // cells across and down a chunk
    std::uint64_t m_copies = 0;
    std::unordered_map<int, Chunk> m_chunks; // by cy * chunkCount() + cx
};

} // namespace qm
