#include "TilePainter.h"

#include "model/Catalogue.h"
#include "model/Owners.h"

#include <QPainter>

#include <algorithm>

namespace qm {

// Magenta, as the mini map draws them: a code the catalogue lacks stands out instead of looking like a hole.
const QColor TilePainter::UnknownColour{255, 0, 255};

TilePainter::TilePainter(PictureCache& cache, const Catalogue& catalogue)
    : m_cache(cache), m_catalogue(catalogue) {}

void TilePainter::setOptions(const TileOptions& options) {
    if (options == m_options)
        return;
    m_options = options;
    forgetTiles();
}

void TilePainter::setPitch(int width, int height) {
    if (width == m_pitchWidth && height == m_pitchHeight)
        return;
    m_pitchWidth = width;
    m_pitchHeight = height;
    forgetTiles();
}

void TilePainter::forgetTiles() {
    m_tiles.clear();
}

bool TilePainter::drawsGridLines() const {
    return m_options.gridLines && std::min(m_pitchWidth, m_pitchHeight) >= MinGridLinePitch;
}

QColor TilePainter::OwnerColour(const std::string& code) const {
    // Keepers and heroes own their cells; claimable cells belong to nobody yet and get no mark.
    const Owner* owner = code.size() < 2 ? nullptr : OwnerByLetter(code[0]);
    if (!owner || owner == &NeutralOwner)
        return {};
    bool found = false;
    const int index = m_catalogue.ColorLookup(code);
    if (!m_catalogue.entryOrEmpty(index).OwnerColoured)
        return {};
    const Colour c = m_catalogue.MiniMapColour(code, 0, found);
    return found ? QColor(Rgb(c)) : QColor();
}

const QImage& TilePainter::Tile(const std::string& code) {
    const auto found = m_tiles.find(code);
    if (found != m_tiles.end())
        return found->second;

    const int gap = drawsGridLines() ? 1 : 0;
    const int w = std::max(0, m_pitchWidth - gap), h = std::max(0, m_pitchHeight - gap);
    QImage tile;
    if (w > 0 && h > 0) {
        const int pic = m_cache.GetCacheIndex(code);
        if (pic < 0) {
            tile = QImage(w, h, QImage::Format_RGB32);
            tile.fill(UnknownColour);
        } else {
            tile = m_cache.scaled(pic, w, h).copy();
        }
        const QColor owner = m_options.ownerMarks ? OwnerColour(code) : QColor();
        if (owner.isValid()) {
            QPainter p(&tile);
            if (std::min(w, h) >= 8) {
                // A frame in the owner's colour with a dark line inside, so it stands out on any picture.
                const int t = std::clamp(std::min(w, h) / 12, 1, 3);
                p.fillRect(0, 0, w, t, owner);
                p.fillRect(0, h - t, w, t, owner);
                p.fillRect(0, 0, t, h, owner);
                p.fillRect(w - t, 0, t, h, owner);
                p.setPen(QColor(0, 0, 0, 140));
                p.drawRect(t, t, w - 2 * t - 1, h - 2 * t - 1);
            } else {
                // Too small for a frame: the top-left corner in the owner's colour.
                const QPoint corner[3] = {{0, 0}, {(w + 1) / 2 + 1, 0}, {0, (h + 1) / 2 + 1}};
                p.setPen(Qt::NoPen);
                p.setBrush(owner);
                p.drawPolygon(corner, 3);
            }
        }
    }
    return m_tiles.emplace(code, std::move(tile)).first->second;
}

void TilePainter::Paint(QPainter& painter, const std::string& code, int x, int y) {
    const QImage& tile = Tile(code);
    if (!tile.isNull())
        painter.drawImage(x, y, tile);
}

} // namespace qm
