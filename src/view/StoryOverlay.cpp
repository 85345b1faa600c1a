#include "StoryOverlay.h"

#include "model/CellShapes.h"

#include <QFont>
#include <QFontMetrics>
#include <QLine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>

namespace qm {

namespace {

constexpr int FillAlpha = 40;
constexpr int FrameAlpha = 210;

// Where the line from `from` towards the centre of `to` leaves (enters) the rectangle around that centre
// with half sizes `half`.
QPointF EdgePoint(QPointF centre, QPointF half, QPointF towards) {
    const QPointF d = towards - centre;
    const double sx = d.x() != 0 ? half.x() / std::abs(d.x()) : 1e9;
    const double sy = d.y() != 0 ? half.y() / std::abs(d.y()) : 1e9;
    const double s = std::min({sx, sy, 1.0});
    return centre + d * s;
}

// The shaft and the two strokes of the head of an arrow from one frame to another, ending at the edges;
// none when the frames share a centre or touch.
void AddArrow(std::vector<QLine>& lines, const QRect& from, const QRect& to) {
    const QPointF a = QRectF(from).center(), b = QRectF(to).center();
    if (a == b)
        return;
    const QPointF start = EdgePoint(a, QPointF(from.width(), from.height()) / 2, b);
    const QPointF end = EdgePoint(b, QPointF(to.width(), to.height()) / 2, a);
    const QPointF d = end - start;
    const double length = std::hypot(d.x(), d.y());
    if (length < 2)
        return;
    const QPointF unit = d / length, normal(-unit.y(), unit.x());
    const double head = std::min(8.0, length / 2);
    lines.emplace_back(start.toPoint(), end.toPoint());
    lines.emplace_back(end.toPoint(), (end - unit * head + normal * head / 2).toPoint());
    lines.emplace_back(end.toPoint(), (end - unit * head - normal * head / 2).toPoint());
}

// Drawing straight into the surface's pixels: with hundreds of points a painter's cost per call is more
// than the pixels' (and the surface is always 32-bit RGB). Every write stays inside `clip`.
class Pixels {
  public:
    Pixels(QImage& image, const QRect& clip)
        : m_bits(reinterpret_cast<QRgb*>(image.bits())), m_stride(image.bytesPerLine() / 4),
          m_clip(clip & image.rect()), m_left(m_clip.left()), m_right(m_clip.right()), m_top(m_clip.top()),
          m_bottom(m_clip.bottom()) {}

    // `colour` laid over the rectangle at `alpha` (255: covering it).
    void Fill(const QRect& rect, QColor colour, int alpha = 255) {
        const QRect r = rect & m_clip;
        const QRgb top = colour.rgb();
        // Red and blue, then green, each mixed in one multiplication (weights out of 256).
        const std::uint32_t weight = static_cast<std::uint32_t>(alpha + (alpha >> 7)), rest = 256 - weight;
        const std::uint32_t topRB = (top & 0xff00ffu) * weight, topG = (top & 0x00ff00u) * weight;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QRgb* row = m_bits + static_cast<qsizetype>(y) * m_stride;
            if (alpha == 255) {
                std::fill(row + r.left(), row + r.right() + 1, top);
                continue;
            }
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb under = row[x];
                row[x] = 0xff000000u | (((topRB + (under & 0xff00ffu) * rest) >> 8) & 0xff00ffu) |
                         (((topG + (under & 0x00ff00u) * rest) >> 8) & 0x00ff00u);
            }
        }
    }
    // The four sides of a frame, `width` pixels thick, inside it.
    void Frame(const QRect& r, int width, QColor colour, int alpha = 255) {
        Fill(QRect(r.left(), r.top(), r.width(), width), colour, alpha);
        Fill(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour, alpha);
        Fill(QRect(r.left(), r.top() + width, width, r.height() - 2 * width), colour, alpha);
        Fill(QRect(r.right() - width + 1, r.top() + width, width, r.height() - 2 * width), colour, alpha);
    }
    // A one-pixel line from end to end.
    void Line(const QLine& line, QColor colour) {
        const QRgb ink = colour.rgb();
        // A line with both ends inside the clip lies wholly inside it: no pixel needs a look.
        const bool inside = m_clip.contains(line.p1()) && m_clip.contains(line.p2());
        WalkLine(line.x1(), line.y1(), line.x2(), line.y2(), [&](int x, int y) {
            if (inside || (x >= m_left && x <= m_right && y >= m_top && y <= m_bottom))
                m_bits[static_cast<qsizetype>(y) * m_stride + x] = ink;
        });
    }
    // A picture of the same format, row by row.
    void Copy(const QImage& image, QPoint at) {
        const QRect r = QRect(at, image.size()) & m_clip;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(m_bits + static_cast<qsizetype>(y) * m_stride + r.left(),
                        image.constScanLine(y - at.y()) + static_cast<qsizetype>(r.left() - at.x()) * 4,
                        static_cast<size_t>(r.width()) * 4);
    }

  private:
    QRgb* m_bits;
    qsizetype m_stride;
    QRect m_clip;
    int m_left, m_right, m_top, m_bottom;
};

} // namespace

QRect StoryOverlay::FrameRect(const ActionPoint& point, const ViewState& view) {
    const int left = point.first.x * view.CellWidth - static_cast<int>(view.XPrice);
    const int top = point.first.y * view.CellHeight - static_cast<int>(view.YPrice);
    return {left, top, (point.last.x - point.first.x + 1) * view.CellWidth,
            (point.last.y - point.first.y + 1) * view.CellHeight};
}

QRect StoryOverlay::HandleRect(const QRect& frame, Handle handle) {
    const int x = handle.x < 0 ? frame.left() : handle.x > 0 ? frame.right() : frame.center().x();
    const int y = handle.y < 0 ? frame.top() : handle.y > 0 ? frame.bottom() : frame.center().y();
    return {x - HandleSize / 2, y - HandleSize / 2, HandleSize, HandleSize};
}

std::optional<StoryOverlay::Handle> StoryOverlay::HandleAt(const QRect& frame, QPoint point) {
    // Corners before edges: on a small frame they overlap, and a corner moves both sides.
    for (const Handle handle : {Handle{-1, -1}, Handle{1, -1}, Handle{-1, 1}, Handle{1, 1}, Handle{0, -1},
                                Handle{0, 1}, Handle{-1, 0}, Handle{1, 0}})
        if (HandleRect(frame, handle).adjusted(-1, -1, 1, 1).contains(point))
            return handle;
    return std::nullopt;
}

const QImage& StoryOverlay::label(const ActionPoint& point, bool selected) {
    Label& held = m_labels[point.id];
    if (!held.image.isNull() && held.name == point.name && held.selected == selected)
        return held.image;
    QFont font;
    font.setPixelSize(10);
    const QString text = QStringLiteral("%1 %2").arg(point.id).arg(QString::fromStdString(point.name));
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 4, metrics.height());
    // Opaque, so drawing it is a copy rather than a blend of every pixel.
    held.image = QImage(size, QImage::Format_RGB32);
    held.image.fill(selected ? SelectedColour : LabelColour);
    QPainter p(&held.image);
    p.setFont(font);
    p.setPen(selected ? QColor(0, 0, 0) : QColor(255, 255, 255));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    held.name = point.name;
    held.selected = selected;
    return held.image;
}

void StoryOverlay::Draw(QImage& surface, const ViewState& view, const QRect& clip) {
    if (!m_story || view.CellWidth <= 0 || view.CellHeight <= 0 || surface.depth() != 32)
        return;
    std::vector<const ActionPoint*> points;
    points.reserve(m_story->actionPoints.size() + 1);
    bool previewHeld = false;
    for (const ActionPoint& point : m_story->actionPoints) {
        const bool previewed = m_preview && m_preview->id == point.id;
        previewHeld = previewHeld || previewed;
        points.push_back(previewed ? &*m_preview : &point);
    }
    if (m_preview && !previewHeld)
        points.push_back(&*m_preview);
    if (points.empty())
        return;
    // Each shown point by id, for the waypoints: one look-up each instead of a search of the list.
    m_byId.fill(nullptr);
    for (const ActionPoint* point : points)
        if (point->id >= 1 && point->id <= MaxActionPointId)
            m_byId[static_cast<size_t>(point->id)] = point;
    const auto byId = [this](int id) {
        return id >= 1 && id <= MaxActionPointId ? m_byId[static_cast<size_t>(id)] : nullptr;
    };
    if (m_labels.size() > 2 * points.size() + 8) // labels of points long gone
        m_labels.clear();
    std::unordered_set<int> partyPoints;
    for (const HeroParty& party : m_story->parties)
        partyPoints.insert(party.actionPoint);

    Pixels pixels(surface, clip);
    // The arrows first, under every frame and label.
    m_lines.clear();
    for (const ActionPoint* point : points)
        if (point->nextWaypoint != 0 && point->nextWaypoint != point->id)
            if (const ActionPoint* next = byId(point->nextWaypoint)) {
                const QRect r = FrameRect(*point, view), n = FrameRect(*next, view);
                if ((r | n).intersects(clip))
                    AddArrow(m_lines, r, n);
            }
    for (const QLine& line : m_lines)
        pixels.Line(line, ArrowColour);

    // On small cells a frame of one pixel, so it hides less of them.
    const int thickness = std::min(view.CellWidth, view.CellHeight) < 10 ? 1 : 2;
    const ActionPoint* selected = nullptr;
    for (const ActionPoint* point : points) {
        if (point->id == m_selected) {
            selected = point;
            continue; // drawn last, above the others
        }
        const QRect r = FrameRect(*point, view);
        const QImage& text = label(*point, false);
        if (!(r | QRect(r.topLeft() + QPoint(2, 2), text.size())).intersects(clip))
            continue;
        pixels.Frame(r, thickness, FrameColour, FrameAlpha);
        pixels.Copy(text, r.topLeft() + QPoint(2, 2));
        if (partyPoints.count(point->id))
            pixels.Fill(QRect(r.right() - 7, r.top() + 2, 6, 6), PartyMarkColour);
    }
    if (selected) {
        const QRect r = FrameRect(*selected, view);
        pixels.Fill(r.adjusted(2, 2, -2, -2), SelectedColour, FillAlpha);
        pixels.Frame(r, 2, SelectedColour);
        pixels.Copy(label(*selected, true), r.topLeft() + QPoint(2, 2));
        if (partyPoints.count(selected->id))
            pixels.Fill(QRect(r.right() - 7, r.top() + 2, 6, 6), PartyMarkColour);
        for (const Handle handle : {Handle{-1, -1}, Handle{0, -1}, Handle{1, -1}, Handle{-1, 0}, Handle{1, 0},
                                    Handle{-1, 1}, Handle{0, 1}, Handle{1, 1}}) {
            const QRect box = HandleRect(r, handle);
            pixels.Fill(box, QColor(0, 0, 0));
            pixels.Fill(box.adjusted(1, 1, -1, -1), SelectedColour);
        }
    }
}

} // namespace qm
