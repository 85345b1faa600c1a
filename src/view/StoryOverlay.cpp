#include "StoryOverlay.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace qm {

namespace {

constexpr int FillAlpha = 40;
constexpr int FrameAlpha = 210;

QColor WithAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

// Where the line from `from` towards the centre of `to` leaves (enters) the rectangle around that centre
// with half sizes `half`.
QPointF EdgePoint(QPointF centre, QPointF half, QPointF towards) {
    const QPointF d = towards - centre;
    const double sx = d.x() != 0 ? half.x() / std::abs(d.x()) : 1e9;
    const double sy = d.y() != 0 ? half.y() / std::abs(d.y()) : 1e9;
    const double s = std::min({sx, sy, 1.0});
    return centre + d * s;
}

void DrawArrow(QPainter& painter, const QRect& from, const QRect& to, const QColor& colour) {
    const QPointF a = QRectF(from).center(), b = QRectF(to).center();
    if (a == b)
        return;
    const QPointF start = EdgePoint(a, QPointF(from.width(), from.height()) / 2, b);
    const QPointF end = EdgePoint(b, QPointF(to.width(), to.height()) / 2, a);
    const QPointF d = end - start;
    const double length = std::hypot(d.x(), d.y());
    if (length < 2)
        return;
    painter.setPen(QPen(colour, 1.5));
    painter.drawLine(start, end);
    const QPointF unit = d / length, normal(-unit.y(), unit.x());
    const double head = std::min(8.0, length / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(
        QPolygonF{end, end - unit * head + normal * head / 2, end - unit * head - normal * head / 2});
    painter.setBrush(Qt::NoBrush);
}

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

const ActionPoint* StoryOverlay::shownPoint(int id) const {
    if (m_preview && m_preview->id == id)
        return &*m_preview;
    return m_story ? m_story->actionPoint(id) : nullptr;
}

const QImage& StoryOverlay::label(const ActionPoint& point, bool selected) {
    Label& held = m_labels[point.id];
    if (!held.image.isNull() && held.name == point.name && held.selected == selected)
        return held.image;
    QFont font;
    font.setPixelSize(11);
    const QString text = QStringLiteral("%1 %2").arg(point.id).arg(QString::fromStdString(point.name));
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
    held.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    held.image.fill(selected ? WithAlpha(SelectedColour, 230) : QColor(0, 0, 0, 160));
    QPainter p(&held.image);
    p.setFont(font);
    p.setPen(selected ? QColor(0, 0, 0) : QColor(255, 255, 255));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    held.name = point.name;
    held.selected = selected;
    return held.image;
}

void StoryOverlay::Draw(QPainter& painter, const ViewState& view, const QRect& clip) {
    if (!m_story || view.CellWidth <= 0 || view.CellHeight <= 0)
        return;
    std::vector<const ActionPoint*> points;
    points.reserve(m_story->actionPoints.size() + 1);
    for (const ActionPoint& point : m_story->actionPoints)
        points.push_back(shownPoint(point.id));
    if (m_preview && !m_story->actionPoint(m_preview->id))
        points.push_back(&*m_preview);
    if (points.empty())
        return;
    if (m_labels.size() > 2 * points.size() + 8) // labels of points long gone
        m_labels.clear();

    std::unordered_set<int> partyPoints;
    for (const HeroParty& party : m_story->parties)
        partyPoints.insert(party.actionPoint);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor fill = WithAlpha(FrameColour, FillAlpha), frame = WithAlpha(FrameColour, FrameAlpha);
    const QColor arrow = WithAlpha(QColor(255, 255, 255), 200);
    const ActionPoint* selected = nullptr;
    for (const ActionPoint* point : points) {
        const QRect r = FrameRect(*point, view);
        if (point->nextWaypoint != 0 && point->nextWaypoint != point->id)
            if (const ActionPoint* next = shownPoint(point->nextWaypoint)) {
                const QRect n = FrameRect(*next, view);
                if ((r | n).intersects(clip))
                    DrawArrow(painter, r, n, arrow);
            }
        if (point->id == m_selected) {
            selected = point;
            continue; // drawn last, above the others
        }
        const QImage& text = label(*point, false);
        if (!(r | QRect(r.topLeft(), text.size())).intersects(clip))
            continue;
        painter.fillRect(r, fill);
        painter.fillRect(r.left(), r.top(), r.width(), 2, frame);
        painter.fillRect(r.left(), r.bottom() - 1, r.width(), 2, frame);
        painter.fillRect(r.left(), r.top() + 2, 2, r.height() - 4, frame);
        painter.fillRect(r.right() - 1, r.top() + 2, 2, r.height() - 4, frame);
        painter.drawImage(r.topLeft() + QPoint(2, 2), text);
        if (partyPoints.count(point->id))
            painter.fillRect(QRect(r.right() - 8, r.top() + 2, 6, 6), PartyMarkColour);
    }
    if (selected) {
        const QRect r = FrameRect(*selected, view);
        painter.fillRect(r, WithAlpha(SelectedColour, FillAlpha));
        painter.setPen(QPen(SelectedColour, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(1, 1, -1, -1));
        painter.drawImage(r.topLeft() + QPoint(2, 2), label(*selected, true));
        if (partyPoints.count(selected->id))
            painter.fillRect(QRect(r.right() - 8, r.top() + 2, 6, 6), PartyMarkColour);
        painter.setPen(QColor(0, 0, 0));
        painter.setBrush(SelectedColour);
        for (const Handle handle : {Handle{-1, -1}, Handle{0, -1}, Handle{1, -1}, Handle{-1, 0}, Handle{1, 0},
                                    Handle{-1, 1}, Handle{0, 1}, Handle{1, 1}})
            painter.drawRect(HandleRect(r, handle).adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

} // namespace qm
