#include "ThingPainter.h"

#include "model/Owners.h"
#include "model/Things.h"

#include <QDir>
#include <QFont>
#include <QPainter>

#include <algorithm>

namespace qm {

namespace {

// A plain badge with the kind's letter, for a picture the art folder lacks.
QImage LetterBadge(ThingPainter::Kind kind) {
    static const char letters[ThingPainter::KindCount] = {'C', 'D', 'L', 'T', 'M'};
    QImage badge(32, 32, QImage::Format_ARGB32_Premultiplied);
    badge.fill(QColor(40, 36, 44));
    QPainter p(&badge);
    QFont font;
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(240, 232, 214));
    p.drawText(badge.rect(), Qt::AlignCenter, QString(QLatin1Char(letters[static_cast<int>(kind)])));
    return badge;
}

} // namespace

QString ThingPainter::PictureFile(Kind kind) {
    switch (kind) {
    case Kind::Creature:
        return QStringLiteral("thing-creature.png");
    case Kind::Door:
        return QStringLiteral("thing-door.png");
    case Kind::LockedDoor:
        return QStringLiteral("thing-door-locked.png");
    case Kind::Trap:
        return QStringLiteral("thing-trap.png");
    case Kind::MagicItem:
        break;
    }
    return QStringLiteral("thing-item.png");
}

ThingPainter::Kind ThingPainter::KindOf(const Thing& thing) {
    switch (thing.Type) {
    case Creature:
        return Kind::Creature;
    case Door:
        return thing.Locked ? Kind::LockedDoor : Kind::Door;
    case Trap:
        return Kind::Trap;
    default:
        return Kind::MagicItem;
    }
}

QColor ThingPainter::OwnerColour(const ThingOwner& owner) {
    // The keepers' colours as the game shows them; heroes white, the neutral side grey.
    static const QColor colours[Owners.size()] = {{222, 44, 36},  {46, 104, 232},  {44, 178, 64},
                                                  {236, 204, 40}, {244, 244, 240}, {150, 150, 156}};
    if (const std::optional<PlayerId> player = owner.Player())
        return colours[OwnerIndex(OwnerOf(*player))];
    return {196, 120, 255}; // nobody's: magic items, and a side a file gave that names no player
}

void ThingPainter::LoadPictures(const QString& artFolder) {
    const QDir dir(artFolder);
    for (int k = 0; k < KindCount; ++k) {
        const Kind kind = static_cast<Kind>(k);
        QImage picture(dir.filePath(PictureFile(kind)));
        m_pictures[static_cast<size_t>(k)] =
            picture.isNull() ? LetterBadge(kind)
                             : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    m_scaled.clear();
}

void ThingPainter::setPitch(int width, int height) {
    if (width == m_pitchWidth && height == m_pitchHeight)
        return;
    m_pitchWidth = width;
    m_pitchHeight = height;
    m_scaled.clear();
}

const QImage& ThingPainter::scaledPicture(Kind kind, int side) const {
    const auto key = std::make_pair(static_cast<int>(kind), side);
    if (const auto found = m_scaled.find(key); found != m_scaled.end())
        return found->second;
    QImage source = m_pictures[static_cast<size_t>(kind)];
    if (source.isNull())
        source = LetterBadge(kind);
    return m_scaled.emplace(key, source.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
        .first->second;
}

QRect ThingPainter::MarkRect(int x, int y, int gap) const {
    const int w = m_pitchWidth - gap, h = m_pitchHeight - gap;
    const int side = std::min(w, h);
    if (side < MinPicturePitch) {
        const int dot = std::max(1, (side + 1) / 2);
        return {x + (w - dot) / 2, y + (h - dot) / 2, dot, dot};
    }
    // The frame takes about three quarters of the cell, a little up and left, so the block still shows
    // around it and the count fits below and right.
    const int mark = std::max(8, side * 3 / 4);
    return {x + (w - mark) / 3, y + (h - mark) / 3, mark, mark};
}

void ThingPainter::Paint(QPainter& painter, const std::vector<const Thing*>& things, int x, int y,
                         int gap) const {
    if (things.empty() || m_pitchWidth - gap < 1 || m_pitchHeight - gap < 1)
        return;
    const Thing& first = *things.front();
    const QColor owner = OwnerColour(first.Owner);
    const QRect mark = MarkRect(x, y, gap);
    const int side = std::min(m_pitchWidth, m_pitchHeight) - gap;
    painter.save();
    if (side < MinPicturePitch) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (mark.width() >= 3) {
            painter.setPen(QColor(0, 0, 0, 200));
            painter.setBrush(owner);
            painter.drawRect(mark.adjusted(0, 0, -1, -1));
        } else {
            painter.fillRect(mark, owner);
        }
        painter.restore();
        return;
    }
    // Owner frame, a dark line inside it so it reads on any block, and the kind's picture.
    const int frame = std::clamp(mark.width() / 10, 1, 3);
    // A dark line round the frame keeps it apart from an owned block's own frame in the same colour.
    painter.fillRect(mark.adjusted(-1, -1, 1, 1), QColor(16, 14, 18));
    painter.fillRect(mark, owner);
    painter.fillRect(mark.adjusted(frame, frame, -frame, -frame), QColor(16, 14, 18));
    const QRect inner = mark.adjusted(frame + 1, frame + 1, -frame - 1, -frame - 1);
    if (inner.width() > 0)
        painter.drawImage(inner.topLeft(), scaledPicture(KindOf(first), inner.width()));

    if (things.size() > 1) {
        const int w = m_pitchWidth - gap, h = m_pitchHeight - gap;
        if (side >= MinCountPitch) {
            QFont font = painter.font();
            font.setPixelSize(std::clamp(side / 3, 8, 20));
            font.setBold(true);
            painter.setFont(font);
            const QString count = QString::number(things.size());
            const int textWidth = painter.fontMetrics().horizontalAdvance(count) + 4;
            const int textHeight = font.pixelSize() + 2;
            const QRect badge(x + w - textWidth, y + h - textHeight, textWidth, textHeight);
            painter.fillRect(badge, QColor(16, 14, 18, 220));
            painter.setPen(QColor(255, 255, 255));
            painter.drawText(badge, Qt::AlignCenter, count);
        } else {
            // No room for a number: a white corner says "more than one".
            const int c = std::max(3, side / 4);
            const QPoint corner[3] = {{x + w, y + h - c}, {x + w, y + h}, {x + w - c, y + h}};
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255));
            painter.drawPolygon(corner, 3);
        }
    }
    painter.restore();
}

} // namespace qm
