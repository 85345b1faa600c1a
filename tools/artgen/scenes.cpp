// Splash pictures, thumbnails, the program icon and the credits backdrop.
#include "common.h"

#include <QFont>
#include <QFontMetricsF>

namespace {

// Stone blocks filling a rectangle of any size (not tiling).
QImage stoneWall(int w, int h, RGB tint, uint32_t seed, float blockH = 34) {
    // Each pixel's height and albedo come from its own row and column of staggered blocks, so the
    // picture is fitted to w by h rather than tiled.
    Surface s(w, h);
    // Dividing v by the aspect makes one noise unit span w pixels both across and down, so the
    // grain stays square on wide images.
    const float aspect = float(w) / h;
    s.fill([&](float u, float v, float& hh, RGB& a, RGB&, float&) {
        float py = v * h, px = u * w;
        int row = int(py / blockH);
        float fy = py / blockH - row;
        // Every row draws its own block width and horizontal offset from rnd, which keeps the
        // vertical joints of neighbouring rows out of line.
        float bw = blockH * (1.7f + 0.6f * rnd(row, 0, seed));
        float x = px / bw + rnd(row, 1, seed);
        int col = int(std::floor(x));
        float fx = x - col;
        // e is the pixel distance to the nearest joint of the current block, the smaller of the
        // horizontal and vertical margins; it drives both the bevel and the dark mortar.
        float e = std::min(std::min(fx, 1 - fx) * bw, std::min(fy, 1 - fy) * blockH);
        float n = fbm(u, v / aspect, 16, 4, seed + 3);
        float bevel = smooth(1.0f, 5.0f, e);
        hh = bevel * 0.8f + 0.25f * n;
        // Brightness varies per block through rnd(col, row) and within a block through the same
        // noise used for the height.
        a = tint * (0.8f + 0.35f * (rnd(col, row, seed + 9) - 0.5f) + 0.4f * (n - 0.5f));
        // Within a couple of pixels of a joint the albedo is pulled towards near black, which
        // draws the mortar lines.
        a = mix(rgb(8, 6, 6), a, smooth(0.5f, 2.0f, e));
    });
    return s.render(0.8f, 0.35f);
}

// Draws a wall torch in a local frame: bracket from y 0 to 30, cup around y 0, flame up to y -44.
// at and scale place it, and save/restore hands the painter back unchanged. lit above zero scales
// the glow radius and every flame alpha; zero draws an empty socket with a faint grey haze
// instead.
void torch(QPainter& p, QPointF at, float scale, float lit) {
    p.save();
    p.translate(at);
    p.scale(scale, scale);
    QPainterPath bracket;
    bracket.moveTo(-7, 0);
    bracket.lineTo(7, 0);
    bracket.lineTo(4, 30);
    bracket.lineTo(-4, 30);
    bracket.closeSubpath();
    outlineFill(p, bracket, vgrad(0, 30, QColor(110, 80, 50), QColor(40, 25, 15)), 2.5);
    QPainterPath cup;
    cup.addRoundedRect(QRectF(-11, -6, 22, 9), 3, 3);
    outlineFill(p, cup, vgrad(-6, 3, QColor(170, 170, 180), QColor(60, 60, 70)), 2.5);
    if (lit > 0) {
        glowDot(p, {0, -18}, 90 * lit, QColor(255, 150, 50, int(110 * lit)));
        QPainterPath fl;
        fl.moveTo(0, -44);
        fl.cubicTo(12, -26, 14, -10, 0, -6);
        fl.cubicTo(-14, -10, -10, -26, 0, -44);
        QLinearGradient g(0, -44, 0, -6);
        g.setColorAt(0, QColor(255, 90, 20, int(230 * lit)));
        g.setColorAt(0.5, QColor(255, 180, 40, int(255 * lit)));
        g.setColorAt(1, QColor(255, 250, 200, int(255 * lit)));
        outlineFill(p, fl, g, 0);
        QPainterPath core;
        core.moveTo(0, -26);
        core.cubicTo(6, -16, 6, -9, 0, -8);
        core.cubicTo(-6, -9, -6, -16, 0, -26);
        outlineFill(p, core, QColor(255, 255, 230, int(255 * lit)), 0);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 25, 22));
        p.drawEllipse(QPointF(0, -8), 7, 4);
        glowDot(p, {0, -16}, 10, QColor(120, 120, 120, 50));
    }
    p.restore();
}

// Builds a closed heart from four cubic curves: from the bottom tip 0.9 s below c, round the left
// lobe to the notch 0.42 s above c, then mirrored round the right lobe back to the tip.
QPainterPath heartPath(QPointF c, float s) {
    QPainterPath h;
    h.moveTo(c.x(), c.y() + 0.9f * s);
    h.cubicTo(c.x() - 0.55f * s, c.y() + 0.5f * s, c.x() - 0.9f * s, c.y() + 0.1f * s, c.x() - 0.82f * s,
              c.y() - 0.3f * s);
    h.cubicTo(c.x() - 0.72f * s, c.y() - 0.8f * s, c.x() - 0.15f * s, c.y() - 0.85f * s, c.x(),
              c.y() - 0.42f * s);
    h.cubicTo(c.x() + 0.15f * s, c.y() - 0.85f * s, c.x() + 0.72f * s, c.y() - 0.8f * s, c.x() + 0.82f * s,
              c.y() - 0.3f * s);
    h.cubicTo(c.x() + 0.9f * s, c.y() + 0.1f * s, c.x() + 0.55f * s, c.y() + 0.5f * s, c.x(),
              c.y() + 0.9f * s);
    return h;
}

// The two soft glows are laid first so the heart covers their centres, and glow scales only their
// alpha. The gradient's focus sits up and left of the centre, matching the highlight ellipse drawn
// last.
void glowingHeart(QPainter& p, QPointF c, float s, float glow) {
    glowDot(p, c, s * 2.6f, QColor(255, 30, 20, int(150 * glow)));
    glowDot(p, c, s * 1.5f, QColor(255, 80, 40, int(170 * glow)));
    outlineFill(p, heartPath(c, s),
                rgrad(c + QPointF(-0.3 * s, -0.35 * s), 1.6f * s, QColor(255, 110, 90), QColor(120, 0, 10)),
                s * 0.08f, QColor(40, 0, 0));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 220, 150));
    p.drawEllipse(c + QPointF(-0.45 * s, -0.45 * s), 0.18 * s, 0.11 * s);
    p.restore();
}

// A pickaxe, head up, handle pointing down to the lower left.
void pickaxe(QPainter& p, QPointF c, float s, float angle) {
    // The tool is drawn in a 100-unit frame: scaling by s/100 makes s its drawn size in pixels,
    // and angle rotates the whole tool about c.
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.scale(s / 100.0, s / 100.0);
    QPainterPath handle;
    handle.addRoundedRect(QRectF(-6, -40, 12, 110), 5, 5);
    QLinearGradient hg(-6, 0, 6, 0);
    hg.setColorAt(0, QColor(170, 110, 55));
    hg.setColorAt(1, QColor(80, 45, 20));
    outlineFill(p, handle, hg, 6, QColor(15, 8, 4));
    p.setPen(QPen(QColor(60, 30, 15), 3));
    for (float y : {40.0f, 50.0f, 60.0f})
        p.drawLine(QPointF(-6, y), QPointF(6, y - 4));
    QPainterPath head;
    head.moveTo(-62, -6);
    head.cubicTo(-40, -42, 40, -42, 62, -6);
    head.cubicTo(40, -28, -40, -28, -62, -6);
    head.closeSubpath();
    head.addRoundedRect(QRectF(-11, -44, 22, 22), 4, 4);
    QLinearGradient g(0, -44, 0, -6);
    g.setColorAt(0, QColor(235, 238, 245));
    g.setColorAt(1, QColor(95, 100, 115));
    // The head is a crescent plus an overlapping socket square; simplified() merges them so the
    // thick outline runs round their union instead of crossing the socket.
    outlineFill(p, head.simplified(), g, 6, QColor(15, 8, 4));
    p.restore();
}

// s is the emblem radius, and the optional ring fills 0.95 s. The pickaxe is painted after the
// heart, so it crosses in front of it.
void emblem(QPainter& p, QPointF c, float s, bool ring) {
    if (ring) {
        p.save();
        p.setPen(QPen(QColor(15, 10, 8), s * 0.1f));
        p.setBrush(rgrad(c, s, QColor(70, 55, 50), QColor(25, 18, 18)));
        p.drawEllipse(c, s * 0.95f, s * 0.95f);
        p.setPen(QPen(QColor(200, 160, 70), s * 0.04f));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, s * 0.88f, s * 0.88f);
        p.restore();
    }
    glowingHeart(p, c + QPointF(0, s * 0.12f), s * 0.5f, 1.0f);
    pickaxe(p, c + QPointF(0, -s * 0.02f), s * 1.05f, -35);
}

void textWithGlow(QImage& img, const QString& text, const QFont& font, QPointF centre, QColor top,
                  QColor bottom, QColor glowCol, float glowStrength) {
    QPainterPath path;
    // The text becomes a path centred on centre: horizontally by its advance width, vertically by
    // moving the baseline half the ascent down and half the descent up.
    QFontMetricsF fm(font);
    float w = fm.horizontalAdvance(text);
    path.addText(centre.x() - w / 2, centre.y() + fm.ascent() / 2 - fm.descent() / 2, font, text);
    QImage glow(img.size(), QImage::Format_ARGB32_Premultiplied);
    glow.fill(Qt::transparent);
    {
        QPainter g(&glow);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(glowCol, font.pixelSize() * 0.18));
        g.setBrush(glowCol);
        g.drawPath(path);
    }
    glow = blurred(glow, 6);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(glowStrength);
    p.drawImage(0, 0, glow);
    p.setOpacity(1);
    // Below 28 px the shadow offset is fixed at 1.5 px and no outline is drawn; larger text is
    // offset by 5% of its size, so 58 px gives 2.9 px right and about 3.8 px down.
    const bool small = font.pixelSize() < 28;
    const float off = small ? 1.5f : font.pixelSize() * 0.05f;
    p.translate(off, off * 1.3f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 220));
    p.drawPath(path);
    p.translate(-off, -off * 1.3f);
    QRectF br = path.boundingRect();
    if (small)
        p.setPen(Qt::NoPen);
    else
        p.setPen(QPen(QColor(25, 12, 5), font.pixelSize() * 0.04));
    // The face gradient spans the path's own bounding box, so the top and bottom colours land on
    // the letters wherever they are placed.
    p.setBrush(vgrad(br.top(), br.bottom(), top, bottom));
    p.drawPath(path);
}

// Sizes are in pixels, so the pictures do not depend on screen resolution; the family is a request
// that Qt's font matching may replace.
QFont serif(int px, bool bold = true) {
    QFont f("DejaVu Serif");
    f.setPixelSize(px);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont sans(int px, bool bold = false) {
    QFont f("DejaVu Sans");
    f.setPixelSize(px);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// A dungeon hall: stone wall, a great arch with darkness behind it, a floor, torches.
QImage hall(int w, int h, RGB wallTint, float archDark, uint32_t seed) {
    // The arch scales with the image: at 480 by 320 the opening is about 202 px wide starting at x
    // 139, its round top begins at y 38, and its sides end at the floor line, y 275.
    QImage img = stoneWall(w, h, wallTint, seed);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // darkness through the arch
    float aw = w * 0.42f, ax = (w - aw) / 2, atop = h * 0.12f, abot = h * 0.86f;
    QPainterPath opening;
    opening.moveTo(ax, abot);
    opening.lineTo(ax, atop + aw / 2);
    // From the left spring point the arc sweeps from 180 to 0 degrees inside the square of side
    // aw, giving a half circle over the opening.
    opening.arcTo(QRectF(ax, atop, aw, aw), 180, -180);
    opening.lineTo(ax + aw, abot);
    opening.closeSubpath();
    QRadialGradient dark(QPointF(w / 2.0, abot - aw * 0.3), aw * 0.9);
    // The centre alpha follows archDark while the rim is opaque, so lower values let the stone
    // wall show through the middle of the opening.
    dark.setColorAt(0, QColor(60, 20, 15, int(255 * archDark)));
    dark.setColorAt(1, QColor(5, 3, 4, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawPath(opening);
    // voussoirs
    const int stones = 11;
    float r0 = aw / 2, r1 = aw / 2 + 26;
    QPointF ac(w / 2.0, atop + aw / 2);
    // Eleven wedge stones cover the half circle between radius aw/2 and aw/2 + 26; the sine is
    // negated because screen y grows downward.
    for (int i = 0; i < stones; ++i) {
        float a0 = kPi * i / stones, a1 = kPi * (i + 1) / stones;
        QPainterPath v;
        v.moveTo(ac + QPointF(r0 * std::cos(a0), -r0 * std::sin(a0)));
        v.lineTo(ac + QPointF(r1 * std::cos(a0), -r1 * std::sin(a0)));
        v.lineTo(ac + QPointF(r1 * std::cos(a1), -r1 * std::sin(a1)));
        v.lineTo(ac + QPointF(r0 * std::cos(a1), -r0 * std::sin(a1)));
        v.closeSubpath();
        // Each stone's colour is the wall tint times 1.25 times its own factor from rnd, so
        // neighbouring voussoirs differ.
        float k = 0.85f + 0.3f * rnd(i, 0, seed);
        QColor sc = (wallTint * (1.25f * k)).q();
        outlineFill(p, v, rgrad(ac, r1 * 1.2f, sc.lighter(115), sc.darker(160)), 2.5, QColor(10, 8, 8));
    }
    // Side pillars 26 px wide run from the spring line to the floor and are darker on their outer
    // edge; three joints split each one into four courses.
    for (float side : {-1.0f, 1.0f}) {
        QPainterPath jamb;
        float x0 = side < 0 ? ax - 26 : ax + aw;
        jamb.addRect(QRectF(x0, atop + aw / 2, 26, abot - atop - aw / 2));
        QColor sc = (wallTint * 1.15f).q();
        QLinearGradient jg(x0, 0, x0 + 26, 0);
        jg.setColorAt(side < 0 ? 0 : 1, sc.darker(170));
        jg.setColorAt(side < 0 ? 1 : 0, sc.lighter(110));
        outlineFill(p, jamb, jg, 2.5, QColor(10, 8, 8));
        for (int k = 1; k < 4; ++k) {
            float y = atop + aw / 2 + k * (abot - atop - aw / 2) / 4;
            p.setPen(QPen(QColor(10, 8, 8), 2));
            p.drawLine(QPointF(x0, y), QPointF(x0 + 26, y));
        }
    }
    // floor
    QLinearGradient fg(0, abot, 0, h);
    fg.setColorAt(0, QColor(45, 35, 30));
    fg.setColorAt(1, QColor(15, 10, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(fg);
    p.drawRect(QRectF(0, abot, w, h - abot));
    p.setPen(QPen(QColor(0, 0, 0, 140), 1.5));
    // Seventeen floor lines fan out from 18 px spacing at the floor line to 70 px at the bottom
    // edge, giving a simple perspective.
    for (int i = -8; i <= 8; ++i)
        p.drawLine(QPointF(w / 2.0 + i * 18, abot), QPointF(w / 2.0 + i * 70, h));
    return img;
}

void finish(QImage& img, float vig = 0.85f) {
    vignette(img, vig, 0.35f);
}

// spare selects the second variant: a cooler wall tint and seed, a smaller and dimmer heart, forty
// bluish motes, and a blue title glow instead of orange.
QImage titleScreen(bool spare) {
    const int w = 480, h = 320;
    QImage img = hall(w, h, spare ? rgb(70, 74, 92) : rgb(92, 82, 74), 1.0f, spare ? 202 : 201);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        glowingHeart(p, {w / 2.0, h * 0.55}, spare ? 30 : 36, spare ? 0.8f : 1.0f);
        torch(p, {82, 150}, 1.2f, 1.0f);
        torch(p, {w - 82.0, 150}, 1.2f, 1.0f);
        if (spare) {
            for (int i = 0; i < 40; ++i)
                glowDot(p, {rnd(i, 0, 7) * w, rnd(i, 1, 7) * h * 0.9}, 2 + 3 * rnd(i, 2, 7),
                        QColor(180, 200, 255, 90));
        }
    }
    // The vignette comes before the top and bottom bands and the text, so the titles are not
    // darkened by it.
    finish(img);
    // shade the top band for the title
    {
        QPainter p(&img);
        p.setPen(Qt::NoPen);
        p.setBrush(vgrad(0, 110, QColor(0, 0, 0, 190), QColor(0, 0, 0, 0)));
        p.drawRect(0, 0, w, 110);
        p.setBrush(vgrad(h - 80, h, QColor(0, 0, 0, 0), QColor(0, 0, 0, 220)));
        p.drawRect(0, h - 80, w, 80);
    }
    textWithGlow(img, "Quarrymark", serif(58), {w / 2.0, 52}, QColor(255, 236, 160), QColor(200, 120, 30),
                 spare ? QColor(120, 160, 255) : QColor(255, 120, 30), 0.9f);
    textWithGlow(img, "Level editor for Dungeon Keeper II", serif(20, false), {w / 2.0, 292},
                 QColor(245, 235, 215), QColor(215, 195, 165), QColor(0, 0, 0), 0.8f);
    return img;
}

// step indexes fracs and captions, so it must lie between 0 and 5. Arch darkness rises from 0.6 to
// 1.0, torch i lights once step exceeds i, and the heart grows from 15 px with glow 0.44 at step 1
// to 27 px with glow 1.0 at step 5.
QImage loadingFrame(int step) // 0: first loading picture, 1..5 the following ones
{
    const int w = 480, h = 320;
    QImage img = hall(w, h, rgb(60, 55, 52), 0.6f + 0.08f * step, 210);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // a row of torches that light one by one
        for (int i = 0; i < 5; ++i) {
            float x = 70 + i * 85;
            torch(p, {x, 200}, 0.8f, step > i ? 1.0f : 0.0f);
        }
        if (step > 0)
            glowingHeart(p, {w / 2.0, 112}, 12 + step * 3, 0.3f + 0.14f * step);
    }
    finish(img, 0.9f);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The first picture gets a heavier veil, alpha 120 against 60.
        p.setBrush(QColor(0, 0, 0, step == 0 ? 120 : 60));
        p.drawRect(0, 0, w, h);
        // progress bar: an iron frame with a glowing lava fill
        const float fracs[6] = {0.0f, 0.18f, 0.38f, 0.58f, 0.78f, 0.96f};
        QRectF bar(70, 256, 340, 18);
        p.setBrush(QColor(15, 10, 10));
        p.setPen(QPen(QColor(120, 110, 100), 3));
        p.drawRoundedRect(bar, 6, 6);
        // The lava fill sits inside a 4 px margin, so its full width is 332 px; at step 3 it is
        // 0.58 × 332 ≈ 193 px, with a glow at its right end.
        if (fracs[step] > 0) {
            QRectF fill = bar.adjusted(4, 4, -4, -4);
            fill.setWidth(fill.width() * fracs[step]);
            QLinearGradient g(fill.topLeft(), fill.bottomLeft());
            g.setColorAt(0, QColor(255, 220, 90));
            g.setColorAt(0.5, QColor(240, 110, 20));
            g.setColorAt(1, QColor(140, 30, 5));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRoundedRect(fill, 3, 3);
            glowDot(p, {fill.right(), fill.center().y()}, 18, QColor(255, 200, 80, 200));
        }
        // a small imp with a pickaxe working at the leading edge of the bar
        if (step > 0) {
            // The imp stands on the bar at the same leading edge, for example x = 74 + 332 × 0.18
            // ≈ 134 at step 1, drawn at 1.4 times its local size.
            float x = bar.left() + 4 + (bar.width() - 8) * fracs[step];
            p.save();
            p.translate(x + 6, bar.top() - 2);
            p.scale(1.4, 1.4);
            QPointF base(0, 0);
            QPainterPath body;
            body.addEllipse(QRectF(base.x() - 8, base.y() - 26, 16, 20));
            body.addEllipse(QRectF(base.x() - 7, base.y() - 40, 14, 14));
            QPainterPath ears;
            ears.moveTo(base.x() - 6, base.y() - 36);
            ears.lineTo(base.x() - 14, base.y() - 44);
            ears.lineTo(base.x() - 3, base.y() - 39);
            ears.moveTo(base.x() + 6, base.y() - 36);
            ears.lineTo(base.x() + 14, base.y() - 44);
            ears.lineTo(base.x() + 3, base.y() - 39);
            outlineFill(p, body.united(ears), QColor(120, 70, 40), 2.5);
            p.setPen(QPen(QColor(15, 8, 4), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(base + QPointF(-4, -7), base + QPointF(-5, 2));
            p.drawLine(base + QPointF(4, -7), base + QPointF(5, 2));
            p.setBrush(QColor(255, 220, 60));
            p.setPen(Qt::NoPen);
            p.drawEllipse(base + QPointF(-3, -34), 1.6, 1.6);
            p.drawEllipse(base + QPointF(3, -34), 1.6, 1.6);
            // The pickaxe angle alternates between -70 on odd steps and -30 on even ones, so
            // successive frames show a swing.
            pickaxe(p, base + QPointF(-14, -30), 28, step % 2 ? -70.0f : -30.0f);
            p.restore();
        }
    }
    // Entry 0 is never shown, because step 0 prints the editor subtitle instead of a caption.
    static const char* captions[6] = {"",
                                      "Digging out the dungeon",
                                      "Laying the flagstones",
                                      "Reinforcing the walls",
                                      "Summoning the imps",
                                      "Lighting the last torch"};
    // On step 0 the heading is larger and sits mid-picture at y 112; later steps move it to the
    // top at y 40.
    textWithGlow(img, "Loading...", serif(step == 0 ? 50 : 34), {w / 2.0, step == 0 ? 112.0 : 40.0},
                 QColor(255, 236, 170), QColor(210, 130, 40), QColor(255, 110, 20), 0.8f);
    if (step > 0)
        textWithGlow(img, captions[step], sans(15, true), {w / 2.0, 296}, QColor(240, 230, 210),
                     QColor(210, 190, 160), QColor(0, 0, 0), 0.9f);
    else
        textWithGlow(img, "Level editor for Dungeon Keeper II", serif(17, false), {w / 2.0, 158},
                     QColor(230, 220, 205), QColor(190, 175, 160), QColor(0, 0, 0), 0.8f);
    return img;
}

QImage thumbnail(int size) {
    // The block height is a fifth of the size, so both thumbnails show five courses of stone.
    QImage img = stoneWall(size, size, rgb(62, 56, 54), 301, size / 5.0f);
    vignette(img, 0.8f, 0.2f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    emblem(p, {size / 2.0, size / 2.0}, size * 0.42f, true);
    return img;
}

} // namespace

void writeScenes(const QString& dir) {
    // Any failed write stops the program through qFatal; a null format lets QImage pick the format
    // from the file suffix.
    auto save = [&](const QImage& img, const QString& name, const char* fmt = nullptr) {
        if (!img.save(dir + "/" + name, fmt))
            qFatal("cannot write %s", qPrintable(name));
    };
    // Splash pictures are flattened to RGB32 without alpha. The file numbers do not follow the
    // drawing order: the plain title is splash6, the spare one splash0, the first loading picture
    // splash7, and steps 1 to 5 become splash1 to splash5.
    save(titleScreen(false).convertToFormat(QImage::Format_RGB32), "splash6.png");
    save(titleScreen(true).convertToFormat(QImage::Format_RGB32), "splash0.png");
    save(loadingFrame(0).convertToFormat(QImage::Format_RGB32), "splash7.png");
    for (int i = 1; i <= 5; ++i)
        save(loadingFrame(i).convertToFormat(QImage::Format_RGB32), QString("splash%1.png").arg(i));

    // Thumbnails are written as 24-bit BMP, with the format named explicitly.
    save(thumbnail(96).convertToFormat(QImage::Format_RGB888), "Logo96.Bmp", "BMP");
    save(thumbnail(144).convertToFormat(QImage::Format_RGB888), "Logo144.Bmp", "BMP");

    // The icon keeps its alpha: only the ring and emblem are painted over a transparent
    // background.
    QImage icon(256, 256, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        emblem(p, {128, 128}, 118, true);
    }
    save(icon, "icon.png");

    // The credits backdrop is a darkened wall with the emblem at 22% opacity and two torches at
    // lit 0.7; its painter closes before the vignette is applied.
    QImage credits = stoneWall(360, 260, rgb(46, 40, 40), 401, 30);
    {
        QPainter p(&credits);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 120));
        p.drawRect(0, 0, 360, 260);
        p.setOpacity(0.22);
        emblem(p, {180, 130}, 100, false);
        p.setOpacity(1);
        torch(p, {26, 150}, 0.7f, 0.7f);
        torch(p, {334, 150}, 0.7f, 0.7f);
    }
    vignette(credits, 0.9f, 0.3f);
    save(credits.convertToFormat(QImage::Format_RGB32), "credits.png");
}
