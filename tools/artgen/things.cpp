// Small pictures of the four kinds of things the map view draws above the blocks: a creature (a horned
// head), a door (planks in an arch), the same door with a padlock, a trap (a spiked jaw) and a magic item
// (a glowing orb). Drawn bold and simple, so they still read at 20 pixels.
#include "common.h"

#include <QDir>

namespace {

// Side of every picture in pixels. All coordinates below are written for this 64-pixel square, so
// changing S alone does not rescale the drawings.
constexpr int S = 64;

// A transparent ARGB canvas, so every pixel outside the drawn shapes stays clear in the saved PNG.
QImage blank() {
    QImage img(S, S, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Later shapes cover earlier ones. The horns come first so the head hides their roots, and the
// eyes and grin come last so they sit on the head.
QImage creature() {
    QImage img = blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Horns.
    for (int side : {-1, 1}) {
        // side mirrors each shape about the centre column 32: with side -1 the horn starts at (22,
        // 24), with side 1 at (42, 24).
        QPainterPath horn;
        horn.moveTo(32 + side * 10, 24);
        horn.cubicTo(32 + side * 22, 20, 32 + side * 26, 10, 32 + side * 24, 3);
        horn.cubicTo(32 + side * 20, 12, 32 + side * 16, 16, 32 + side * 4, 20);
        horn.closeSubpath();
        outlineFill(p, horn, vgrad(3, 24, QColor(236, 226, 196), QColor(150, 130, 96)), 2.0f);
    }
    // Head and ears.
    QPainterPath head;
    // Centred at (32, 36) with radii 19 and 21, the head spans x 13 to 51 and y 15 to 57.
    head.addEllipse(QPointF(32, 36), 19, 21);
    for (int side : {-1, 1}) {
        QPainterPath ear;
        ear.moveTo(32 + side * 16, 30);
        ear.lineTo(32 + side * 30, 24);
        ear.lineTo(32 + side * 18, 40);
        ear.closeSubpath();
        // Uniting the ear triangles with the ellipse makes one path, so a single outline runs
        // round head and ears with no seam where they meet.
        head = head.united(ear);
    }
    outlineFill(p, head, rgrad(QPointF(26, 28), 26, QColor(150, 196, 96), QColor(58, 98, 36)), 2.5f);
    // Eyes and grin.
    for (int side : {-1, 1}) {
        // The glow is drawn before the pupil, so the dark pupil sits on top of it; NoPen leaves
        // the pupil without an outline.
        glowDot(p, QPointF(32 + side * 8, 33), 6, QColor(255, 220, 60));
        p.setBrush(QColor(20, 10, 6));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(32 + side * 8, 33), 2.2, 3.2);
    }
    // Two quadratic curves join the same end points (21, 45) and (43, 45). Their control points at
    // y 56 and y 50 enclose a crescent between the two curves.
    QPainterPath grin;
    grin.moveTo(21, 45);
    grin.quadTo(32, 56, 43, 45);
    grin.quadTo(32, 50, 21, 45);
    outlineFill(p, grin, QColor(40, 14, 10), 1.0f);
    return img;
}

// Both doors share the arch, the planks and the bands. An unlocked door gets a ring handle and
// returns early; a locked one gets a padlock instead.
QImage door(bool locked) {
    QImage img = blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arch;
    arch.moveTo(12, 60);
    arch.lineTo(12, 24);
    // The rectangle is centred at (32, 24) with radius 20. Starting at 180 degrees and sweeping
    // -180 runs clockwise from (12, 24) over the top at y 4 to (52, 24), meeting the straight
    // sides without a gap.
    arch.arcTo(QRectF(12, 4, 40, 40), 180, -180);
    arch.lineTo(52, 60);
    arch.closeSubpath();
    outlineFill(p, arch, vgrad(4, 60, QColor(168, 112, 60), QColor(104, 64, 32)), 3.0f);
    p.setPen(QPen(QColor(60, 34, 16), 2));
    // The outer planks start 3 pixels lower because the arch sinks away from the centre: at x 22
    // its edge is near y 6.7, against y 4 at x 32.
    for (int x : {22, 32, 42})
        p.drawLine(QPointF(x, 8 + (x == 32 ? 0 : 3)), QPointF(x, 59));
    // The bands run from x 14 to 50, inside the side walls at x 12 and 52.
    p.setPen(QPen(QColor(70, 70, 78), 4));
    p.drawLine(QPointF(14, 22), QPointF(50, 22));
    p.drawLine(QPointF(14, 48), QPointF(50, 48));
    if (!locked) {
        p.setPen(QPen(QColor(220, 196, 110), 2.5));
        p.setBrush(Qt::NoBrush);
        // NoBrush above leaves the handle an open ring.
        p.drawEllipse(QPointF(44, 36), 4, 4);
        return img;
    }
    // A padlock in front of the door.
    p.setPen(QPen(QColor(30, 26, 20), 3));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(23, 38);
    shackle.lineTo(23, 30);
    // Centre (32, 30) and radius 9: the arc goes from (23, 30) over the top at y 21 to (41, 30).
    shackle.arcTo(QRectF(23, 21, 18, 18), 180, -180);
    shackle.lineTo(41, 38);
    p.drawPath(shackle);
    p.setPen(QPen(QColor(250, 230, 140), 1.5));
    p.drawPath(shackle);
    QPainterPath body;
    body.addRoundedRect(QRectF(18, 36, 28, 22), 4, 4);
    outlineFill(p, body, vgrad(36, 58, QColor(255, 222, 96), QColor(184, 128, 24)), 2.5f);
    // The keyhole is a round hole of radius 3 with a 2-pixel slot below it, down to y 52, drawn
    // without a pen.
    p.setBrush(QColor(40, 24, 8));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(32, 44), 3, 3);
    p.drawRect(QRectF(31, 45, 2, 7));
    return img;
}

QImage trap() {
    QImage img = blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A round jaw of spikes around a trigger plate.
    QPainterPath ring;
    ring.addEllipse(QPointF(32, 34), 24, 24);
    QPainterPath hole;
    hole.addEllipse(QPointF(32, 34), 14, 14);
    // Subtracting the hole leaves a ring between radius 14 and 24; the inside stays open for the
    // spikes and the trigger.
    outlineFill(p, ring.subtracted(hole),
                rgrad(QPointF(26, 28), 30, QColor(190, 190, 200), QColor(74, 74, 86)), 2.5f);
    // Ten spikes, 36 degrees apart. Each base is centred on the ring's inner edge (radius 14) and
    // points in to radius 5, and `side` is at right angles to the spike, making the base 7 pixels
    // wide. For k = 0 the tip is (37, 34) and the base corners are (46, 30.5) and (46, 37.5).
    for (int k = 0; k < 10; ++k) {
        const float a = 2 * kPi * static_cast<float>(k) / 10.0f;
        const QPointF c(32 + 14 * std::cos(a), 34 + 14 * std::sin(a));
        const QPointF tip(32 + 5 * std::cos(a), 34 + 5 * std::sin(a));
        const QPointF side(-std::sin(a) * 3.5, std::cos(a) * 3.5);
        QPainterPath spike;
        spike.moveTo(c + side);
        spike.lineTo(tip);
        spike.lineTo(c - side);
        spike.closeSubpath();
        outlineFill(p, spike, QColor(236, 236, 244), 1.0f);
    }
    // The trigger glow comes after the spikes so it covers their tips.
    glowDot(p, QPointF(32, 34), 6, QColor(255, 70, 40));
    // A skull-red warning pip on top.
    QPainterPath pip;
    pip.moveTo(32, 2);
    pip.lineTo(40, 12);
    pip.lineTo(24, 12);
    pip.closeSubpath();
    outlineFill(p, pip, QColor(230, 60, 40), 1.5f);
    return img;
}

QImage magicItem() {
    QImage img = blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The glow shares the orb's centre and is drawn first, so the stand and the orb cover its
    // middle.
    glowDot(p, QPointF(32, 30), 30, QColor(170, 110, 255));
    QPainterPath stand;
    stand.moveTo(18, 60);
    stand.lineTo(24, 48);
    stand.lineTo(40, 48);
    stand.lineTo(46, 60);
    stand.closeSubpath();
    outlineFill(p, stand, vgrad(48, 60, QColor(200, 160, 80), QColor(110, 76, 30)), 2.0f);
    QPainterPath orb;
    orb.addEllipse(QPointF(32, 30), 18, 18);
    // The gradient's centre sits up and left of the orb's centre, at (26, 24) against (32, 30).
    outlineFill(p, orb, rgrad(QPointF(26, 24), 24, QColor(236, 214, 255), QColor(96, 40, 190)), 2.5f);
    // The sparkles come last so nothing covers them.
    sparkle(p, QPointF(25, 23), 7, QColor(255, 255, 255));
    sparkle(p, QPointF(40, 36), 4, QColor(255, 240, 255));
    return img;
}

} // namespace

// Draws each picture fresh and saves it into dir under a fixed name. QImage::save takes the format
// from the .png suffix. The door is drawn twice, once per state.
void writeThingArt(const QString& dir) {
    creature().save(QDir(dir).filePath("thing-creature.png"));
    door(false).save(QDir(dir).filePath("thing-door.png"));
    door(true).save(QDir(dir).filePath("thing-door-locked.png"));
    trap().save(QDir(dir).filePath("thing-trap.png"));
    magicItem().save(QDir(dir).filePath("thing-item.png"));
}
