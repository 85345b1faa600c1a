// Block catalogue (lookup.dat) and the block pictures it names.
#include "common.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// Side length of every block picture in pixels; the literal coordinates in the drawing functions
// below, with 64 as the centre and 128 as the far edge, rely on it being 128.
constexpr int N = 128;

// ---------------------------------------------------------------- terrain

QImage rock() {
    Surface s(N, N);
    s.fill([](float u, float v, float& h, RGB& a, RGB&, float& sh) {
        // The sample point is moved by 0.06 times two separate fbm calls before the worley lookup,
        // so crack lines follow the warped point rather than straight cell borders.
        float wu = u + 0.06f * fbm(u, v, 4, 3, 11), wv = v + 0.06f * fbm(u, v, 4, 3, 12);
        Cellular c = worley(wu, wv, 4, 13);
        float crack = c.f2 - c.f1;
        float n = fbm(u, v, 4, 5, 14);
        // facet comes from c.id alone, so every pixel of a cell shares it and the cell is
        // brightened as one face in a below.
        float facet = rnd(c.id, 0, 15);
        h = 0.45f * n + 0.35f * smooth(0.0f, 0.35f, crack) + 0.15f * (1 - c.f1);
        a = rgb(62, 60, 66) * (0.65f + 0.55f * n + 0.2f * facet);
        // Below a crack value of 0.07, a is darkened in proportion: crack 0 scales it by 0.25,
        // crack 0.035 by 0.625, and at 0.07 the factor reaches 1, so the darkening meets the plain
        // colour without a step.
        if (crack < 0.07f)
            a = a * (0.25f + 0.75f * crack / 0.07f);
        sh = 0.15f;
    });
    return s.render(9.0f, 0.3f);
}

QImage earth() {
    Surface s(N, N);
    s.fill([](float u, float v, float& h, RGB& a, RGB&, float&) {
        float wv = v + 0.04f * fbm(u, v, 2, 3, 21);
        // strata combines one vnoise term weighted 0.3 with fbm weighted 0.7, both over the warped
        // wv, and it selects the point between the two browns in the mix below.
        float strata = vnoise(u, wv, 1, 22) * 0.3f + 0.7f * fbm(u * 1.0f, wv, 4, 3, 23);
        // A sine of wv with 10 periods across the tile, bent by fbm and moved from -1..1 into 0..1
        // by the 0.5 + 0.5 form; it feeds both h and the brightness of a.
        float grain = 0.5f + 0.5f * std::sin(2 * kPi * (wv * 10 + 0.8f * fbm(u, v, 3, 3, 24)));
        float n = fbm(u, v, 8, 4, 25);
        Cellular peb = worley(u, v, 9, 26);
        // Only cells whose rnd exceeds 0.7 get a pebble; in the others pebble is 0, which adds
        // nothing to h and leaves a unmixed with the pebble grey.
        float pebble = (rnd(peb.id, 1, 27) > 0.7f) ? smooth(0.32f, 0.22f, peb.f1) : 0.0f;
        h = 0.5f * n + 0.25f * grain + 0.4f * pebble;
        RGB brown = mix(rgb(96, 62, 34), rgb(128, 86, 48), strata);
        a = brown * (0.78f + 0.25f * grain + 0.25f * (n - 0.5f));
        a = mix(a, rgb(120, 104, 88), pebble * 0.8f);
    });
    return s.render(6.0f, 0.35f);
}

QImage goldSeam() {
    Surface s(N, N);
    s.fill([](float u, float v, float& h, RGB& a, RGB& e, float& sh) {
        float n = fbm(u, v, 4, 5, 31);
        // Two ridged layers, each shifted by 0.1·n along a different axis, are merged with max, so
        // a vein from either layer is kept.
        float r = std::max(ridged(u + 0.1f * n, v, 3, 4, 32), ridged(u, v + 0.1f * n, 2, 4, 36));
        float vein = smooth(0.925f, 0.965f, r);
        Cellular nug = worley(u, v, 6, 33);
        float nugget = rnd(nug.id, 2, 34) > 0.6f ? smooth(0.24f, 0.16f, nug.f1) : 0.0f;
        // g, the larger of vein and nugget, drives a, h, sh and e together; e is rgb(70, 45, 0)
        // times g, so bare stone where g is 0 gets no e at all.
        float g = std::max(vein, nugget);
        RGB stone = rgb(70, 56, 44) * (0.7f + 0.6f * n);
        RGB gold = mix(rgb(200, 140, 20), rgb(255, 220, 90), fbm(u, v, 16, 2, 35));
        a = mix(stone, gold, g);
        h = 0.5f * n + 0.45f * g;
        sh = g * 0.9f;
        e = rgb(70, 45, 0) * g;
    });
    // The glints are painted on the rendered QImage after s.render, so they are not part of h and
    // take none of the surface rendering.
    QImage img = s.render(7.0f, 0.35f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF glints[] = {{30, 40}, {92, 26}, {70, 96}, {108, 84}, {18, 104}};
    for (auto c : glints)
        sparkle(p, c, 7, QColor(255, 240, 160));
    return img;
}

// Draws one crystal from base along ang in radians, where 0 points up the image because d = (sin,
// -cos): a five-point outline with shoulders at 72% of len, then a lit half. With ang 0, base (36,
// 60), len 48 and wid 9: d = (0, -1), n = (-1, 0), bl = (45, 60), br = (27, 60), ml = (45, 25.44),
// tip = (36, 12).
void crystal(QPainter& p, QPointF base, float ang, float len, float wid, QColor col) {
    QPointF d(std::sin(ang), -std::cos(ang)), n(d.y(), -d.x());
    QPointF bl = base - n * wid, br = base + n * wid;
    QPointF ml = bl + d * (len * 0.72f), mr = br + d * (len * 0.72f), tip = base + d * len;
    QPointF mid = base + d * (len * 0.72f);
    QPainterPath whole;
    whole.moveTo(bl);
    whole.lineTo(ml);
    whole.lineTo(tip);
    whole.lineTo(mr);
    whole.lineTo(br);
    whole.closeSubpath();
    outlineFill(p, whole, col.darker(150), 3.5f, QColor(10, 5, 20, 230));
    // The light facet runs bl, ml, tip and then back down the centre line through mid to base, so
    // it covers just the bl side of the outline; it is filled after the outline, with 0 as its
    // width argument.
    QPainterPath light;
    light.moveTo(bl);
    light.lineTo(ml);
    light.lineTo(tip);
    light.lineTo(mid);
    light.lineTo(base);
    light.closeSubpath();
    QLinearGradient g(bl, tip);
    g.setColorAt(0, col);
    g.setColorAt(1, col.lighter(160));
    outlineFill(p, light, g, 0);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
    // The highlight starts 0.4·wid toward the bl side and 0.1·len up from the base and ends half a
    // width inward from ml and 4 px back toward the base.
    p.drawLine(base + n * (wid * -0.4f) + d * (len * 0.1f), ml + n * (wid * 0.5f) - d * 4.0f);
}

QImage gems() {
    Surface s(N, N);
    s.fill([](float u, float v, float& h, RGB& a, RGB&, float&) {
        float n = fbm(u, v, 4, 5, 41);
        Cellular c = worley(u, v, 5, 42);
        h = 0.6f * n + 0.3f * smooth(0, 0.3f, c.f2 - c.f1);
        a = rgb(48, 40, 62) * (0.6f + 0.7f * n);
    });
    QImage img = s.render(8.0f, 0.3f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cyan(60, 220, 235), violet(170, 80, 245);
    struct C {
        float x, y;
        QColor col;
        float sc;
    };
    // Each cluster is x, y, colour and a scale sc that multiplies every size in the loop, so the
    // 0.6 cluster at (10, 124) has a centre crystal 28.8 px long.
    const C clusters[] = {{36, 60, cyan, 1.0f},
                          {94, 52, violet, 1.0f},
                          {62, 118, violet, 0.9f},
                          {112, 116, cyan, 0.7f},
                          {10, 124, cyan, 0.6f}};
    // For each cluster: a glow at alpha 90 placed 18·sc above the base, then the two slightly
    // darker side crystals leaning -0.55 and 0.5 rad, and the tallest centre crystal last so it
    // overlaps them.
    for (const auto& cl : clusters) {
        glowDot(p, {cl.x, cl.y - 18 * cl.sc}, 34 * cl.sc,
                QColor(cl.col.red(), cl.col.green(), cl.col.blue(), 90));
        crystal(p, {cl.x - 12 * cl.sc, cl.y}, -0.55f, 34 * cl.sc, 7 * cl.sc, cl.col.darker(115));
        crystal(p, {cl.x + 12 * cl.sc, cl.y}, 0.5f, 30 * cl.sc, 7 * cl.sc, cl.col.darker(110));
        crystal(p, {cl.x, cl.y}, 0.02f, 48 * cl.sc, 9 * cl.sc, cl.col);
    }
    sparkle(p, {40, 22}, 6, QColor(200, 255, 255));
    sparkle(p, {100, 14}, 5, QColor(230, 200, 255));
    return img;
}

QImage water() {
    Surface s(N, N);
    s.fill([](float u, float v, float& h, RGB& a, RGB&, float& sh) {
        float wu = u + 0.05f * fbm(u, v, 3, 3, 51), wv = v + 0.05f * fbm(u, v, 3, 3, 52);
        float ring = 0;
        const float cs[3][2] = {{0.3f, 0.3f}, {0.75f, 0.62f}, {0.2f, 0.85f}};
        // For each of the three ripple centres the distance wraps across the tile: dx = min(dx, 1
        // - dx), so wu 0.95 against centre 0.2 gives 0.25, not 0.75, and the rings carry on over
        // the edge.
        for (auto& c : cs) {
            float dx = std::fabs(wu - c[0]), dy = std::fabs(wv - c[1]);
            dx = std::min(dx, 1 - dx);
            dy = std::min(dy, 1 - dy);
            float d = std::hypot(dx, dy);
            // sin(2π·9·d) gives nine ripple periods per unit of distance, weighted by smooth with
            // bounds 0.45 then 0.05 on d; the three centres add into ring.
            ring += std::sin(2 * kPi * d * 9) * smooth(0.45f, 0.05f, d);
        }
        h = 0.35f * ring + 0.6f * fbm(u, v, 4, 4, 53);
        float depth = fbm(u, v, 2, 3, 54);
        // The colour pick takes depth at weight 0.8 and h remapped by h·0.5 + 0.5 at weight 0.2,
        // so the ripples also shift a slightly.
        a = mix(rgb(14, 44, 120), rgb(40, 110, 185), depth * 0.8f + 0.2f * (h * 0.5f + 0.5f));
        sh = 0.9f;
    });
    return s.render(2.2f, 0.5f);
}

QImage lava() {
    Surface s(N, N);
    s.fill([](float u, float v, float& h, RGB& a, RGB& e, float&) {
        float wu = u + 0.07f * fbm(u, v, 3, 3, 61), wv = v + 0.07f * fbm(u, v, 3, 3, 62);
        Cellular c = worley(wu, wv, 4, 63);
        float crack = c.f2 - c.f1;
        // hot comes from crack through smooth with bounds 0.32 then 0.0, and crust is multiplied
        // by (1 - hot), so wherever hot is 1 the crust is 0.
        float hot = smooth(0.32f, 0.0f, crack);
        float n = fbm(u, v, 8, 4, 64);
        float crust = smooth(0.35f, 0.75f, c.f1 + 0.2f * n) * (1 - hot);
        h = crust * 0.8f + 0.2f * n;
        a = mix(rgb(110, 30, 10), rgb(50, 22, 16), crust);
        RGB glow = mix(rgb(200, 40, 0), rgb(255, 220, 60), hot * hot);
        // e is scaled by (1 - crust), so fully crusted plates get no e, and by 0.5 + 0.6·hot,
        // which is 0.5 at hot 0 and 1.1 at hot 1.
        e = glow * (0.5f + 0.6f * hot) * (1 - crust);
    });
    return s.render(5.0f, 0.4f);
}

QImage dirtPath() {
    Surface s(N, N);
    s.fill([](float u, float v, float& h, RGB& a, RGB&, float&) {
        float n = fbm(u, v, 6, 4, 71);
        Cellular peb = worley(u, v, 12, 72);
        // One pr per pebble cell decides both whether there is a pebble (above 0.55) and its
        // colour (above 0.8 the dark grey, otherwise the pale one), so dark pebbles are a subset:
        // pr 0.9 is dark, 0.7 pale and 0.5 none.
        float pr = rnd(peb.id, 3, 73);
        float pebble = pr > 0.55f ? smooth(0.34f, 0.24f, peb.f1) : 0.0f;
        // A sine with two periods across u, bent by 0.3·fbm; it enters the brightness of a below
        // at weight 0.08.
        float track = 0.5f + 0.5f * std::sin(2 * kPi * (u * 2 + 0.3f * fbm(u, v, 2, 2, 74)));
        h = 0.35f * n + 0.45f * pebble;
        a = rgb(160, 126, 84) * (0.82f + 0.3f * (n - 0.5f) + 0.08f * track);
        a = mix(a, pr > 0.8f ? rgb(95, 85, 76) : rgb(188, 170, 140), pebble * 0.8f);
    });
    return s.render(4.0f, 0.45f);
}

// ---------------------------------------------------------------- floors and walls

// Irregular flagstones laid in rows; returns the distance to the nearest joint.
struct Flag {
    // row·7 plus the stone's column within that row; the ids stay distinct within a tile because a
    // row has at most 3 columns.
    int id;
    // Distance in tile units from the sample to the nearest joint, horizontal or vertical.
    float edge;
};

// Each row gets 2 + hash3 % 2 stones, that is 2 or 3, and its own horizontal offset from rnd, so
// the joints can shift from one row to the next.
Flag flagAt(float u, float v, int rows, uint32_t seed) {
    int row = int(std::floor(v * rows));
    // Worked case: v 0.5 with 3 rows gives v·rows = 1.5, row 1 and fy 0.5, so ey = min(0.5, 0.5)/3
    // ≈ 0.167.
    float fy = v * rows - row;
    // row % rows maps row == rows, which occurs when v is exactly 1, back to row 0, so that row
    // takes the top row's stone count and offset.
    int n = 2 + int(hash3(row % rows, 0, seed) % 2);
    float x = u * n + rnd(row % rows, 1, seed);
    int col = int(std::floor(x));
    float fx = x - col;
    // colw wraps col into 0..n-1 even when col is negative: col -1 with n 3 gives ((-1 % 3) + 3) %
    // 3 = 2. For u from 0 to 1, x runs from the offset to n plus the offset, so the stone cut by
    // the right edge gets col n, colw 0, and the id of the stone it continues at the left edge.
    int colw = ((col % n) + n) % n;
    // Dividing by n and by rows turns the in-stone fractions back into tile units, so edge can be
    // compared across rows and across stone widths.
    float ex = std::min(fx, 1 - fx) / n, ey = std::min(fy, 1 - fy) / rows;
    return {row * 7 + colw, std::min(ex, ey)};
}

QImage flagstones(RGB tint, uint32_t seed, int rows = 3, float variety = 0.3f) {
    Surface s(N, N);
    s.fill([&](float u, float v, float& h, RGB& a, RGB&, float&) {
        // Moves the sample by at most 0.008, using sines with whole periods across v and u, so the
        // joints wobble while the values at opposite tile edges still match.
        float wu = u + 0.008f * std::sin(2 * kPi * v * 3), wv = v + 0.008f * std::sin(2 * kPi * u * 2);
        Flag f = flagAt(wu, wv, rows, seed);
        float n = fbm(u, v, 8, 4, seed + 5);
        float joint = smooth(0.006f, 0.022f, f.edge);
        h = joint * 0.7f + 0.3f * n;
        // With variety 0.3 and an rnd of 0.9, k = 1 + 0.3·0.4 = 1.12, so that stone comes out 12%
        // brighter than one whose rnd is 0.5.
        float k = 1.0f + variety * (rnd(f.id, 9, seed) - 0.5f);
        a = tint * (k * (0.82f + 0.35f * (n - 0.5f)));
        // The third argument to mix toward rgb(18, 14, 12) runs from 0.15 where joint is 0 to 1
        // where joint is 1.
        a = mix(rgb(18, 14, 12), a, 0.15f + 0.85f * joint);
    });
    return s.render(6.0f, 0.45f);
}

QImage claimedFloor() {
    QImage img = flagstones(rgb(128, 118, 104), 81);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // a worn keeper's seal carved into the middle stone
    p.setPen(QPen(QColor(40, 32, 26, 150), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(64, 64), 22, 22);
    p.setPen(QPen(QColor(40, 32, 26, 120), 3));
    QPainterPath star;
    for (int i = 0; i < 5; ++i) {
        // Angles step by 4π/5 (144°) from -π/2, the top of the circle in image coordinates where y
        // grows downward, so the closed path visits every second point of a pentagon: i 0 is (64,
        // 47), i 1 about (74.0, 77.8).
        float an = -kPi / 2 + i * 4 * kPi / 5;
        QPointF pt(64 + 17 * std::cos(an), 64 + 17 * std::sin(an));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
    return img;
}

QImage reinforcedWall() {
    Surface s(N, N);
    s.fill([](float u, float v, float& h, RGB& a, RGB&, float&) {
        const int rows = 4;
        int row = int(v * rows);
        float fy = v * rows - row;
        // Odd rows are shifted by half a block (0.5 in x), so each row holds two blocks; id =
        // row·3 + column parity, which is distinct for the 8 blocks.
        float x = u * 2 + (row % 2) * 0.5f;
        float fx = x - std::floor(x);
        int id = row * 3 + int(std::floor(x)) % 2;
        // Worked case: v 0.3 and u 0.1 give row 1, fy 0.2, x 0.7, ex 0.15 and ey 0.05, so e =
        // 0.05.
        float ex = std::min(fx, 1 - fx) / 2, ey = std::min(fy, 1 - fy) / rows;
        float e = std::min(ex, ey);
        float n = fbm(u, v, 8, 4, 91);
        float bevel = smooth(0.008f, 0.03f, e);
        h = bevel * 0.8f + 0.25f * n;
        a = rgb(150, 148, 156) * (0.85f + 0.3f * (rnd(id, 4, 92) - 0.5f) + 0.3f * (n - 0.5f));
        // The darkening of joints in a uses a tighter band (0.004 to 0.012) than the bevel in h
        // (0.008 to 0.03).
        a = mix(rgb(22, 20, 24), a, smooth(0.004f, 0.012f, e));
    });
    QImage img = s.render(7.0f, 0.4f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // iron rivets that mark the wall as reinforced
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c) {
            // This puts one rivet at the middle of each block: row 0 at x 32 and 96, row 1 at 64
            // and at 0, where the shifted block is split by the tile edge; y is 16, 48, 80, 112,
            // the row centres.
            float x = (c * 64 + (r % 2) * 32 + 32) % 128, y = r * 32 + 16;
            p.setPen(QPen(QColor(15, 12, 12), 1.5));
            p.setBrush(rgrad({x - 1.5, y - 1.5}, 5, QColor(200, 200, 210), QColor(60, 60, 70)));
            p.drawEllipse(QPointF(x, y), 4, 4);
        }
    return img;
}

// ---------------------------------------------------------------- rooms

QImage roomBase(RGB floorTint, QColor rug, QColor rim, uint32_t seed) {
    // Each room picture starts here: 3-row flagstones with variety 0.2, a rounded rug from 9 to
    // 119 px drawn at alpha 215 so some floor texture shows through, an inner line inset 6 px and
    // a faint white glow; the caller then paints its emblem on top.
    QImage img = flagstones(floorTint, seed, 3, 0.2f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r(9, 9, 110, 110);
    p.setPen(QPen(rim, 5));
    QColor fill = rug;
    fill.setAlpha(215);
    p.setBrush(fill);
    p.drawRoundedRect(r, 8, 8);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(6, 6, -6, -6), 5, 5);
    // soft light pooling in the middle
    glowDot(p, {60, 56}, 70, QColor(255, 255, 255, 40));
    return img;
}

// The side shape is 4 px taller than the top ellipse and drawn first, so its rim shows below the
// face; the face is then filled with a gold gradient running left to right and circled by a ring
// inset 5 px at the sides and 2 px at top and bottom.
void coin(QPainter& p, float x, float y, float w = 30, float h = 11) {
    QPainterPath side;
    side.addRoundedRect(QRectF(x - w / 2, y - h / 2, w, h + 4), h / 2, h / 2);
    outlineFill(p, side, QColor(150, 95, 10), 3);
    QPainterPath top;
    top.addEllipse(QRectF(x - w / 2, y - h / 2, w, h));
    QLinearGradient g(x - w / 2, y, x + w / 2, y);
    g.setColorAt(0, QColor(255, 236, 130));
    g.setColorAt(0.6, QColor(240, 190, 40));
    g.setColorAt(1, QColor(190, 130, 20));
    outlineFill(p, top, g, 0);
    p.setPen(QPen(QColor(150, 95, 10), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(x - w / 2 + 5, y - h / 2 + 2, w - 10, h - 4));
}

QImage treasury() {
    QImage img = roomBase(rgb(110, 70, 60), QColor(140, 18, 32), QColor(210, 160, 40), 101);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    glowDot(p, {64, 70}, 56, QColor(255, 200, 60, 90));
    // Each stack is x, bottom y and coin count; coins step 7 px up and are drawn from the bottom,
    // so each one covers the one below. The middle stack of 8 ends at y 86 - 49 = 37.
    const float stacks[3][3] = {{38, 96, 6}, {64, 86, 8}, {90, 98, 5}};
    for (auto& s : stacks)
        for (int i = 0; i < s[2]; ++i)
            coin(p, s[0], s[1] - i * 7);
    coin(p, 30, 108, 26, 10);
    coin(p, 100, 110, 24, 9);
    sparkle(p, {64, 26}, 8, QColor(255, 240, 150));
    sparkle(p, {96, 56}, 6, QColor(255, 240, 150));
    return img;
}

QImage lair() {
    QImage img = roomBase(rgb(110, 80, 56), QColor(88, 52, 28), QColor(150, 110, 60), 102);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // The parts are drawn back to front, frame, headboard, pillow and blanket, so each later fill
    // covers the earlier ones where they overlap.
    frame.addRoundedRect(QRectF(30, 18, 68, 94), 6, 6);
    outlineFill(p, frame, QColor(110, 66, 30), 4);
    QPainterPath head;
    head.addRoundedRect(QRectF(26, 12, 76, 16), 5, 5);
    outlineFill(p, head, vgrad(12, 28, QColor(150, 96, 50), QColor(90, 52, 22)), 3);
    QPainterPath pillow;
    pillow.addRoundedRect(QRectF(38, 30, 52, 20), 9, 9);
    outlineFill(p, pillow, vgrad(30, 50, QColor(250, 248, 235), QColor(190, 185, 170)), 3);
    QPainterPath blanket;
    blanket.moveTo(34, 56);
    blanket.cubicTo(50, 50, 78, 60, 94, 54);
    blanket.lineTo(94, 106);
    blanket.lineTo(34, 106);
    blanket.closeSubpath();
    outlineFill(p, blanket, vgrad(52, 106, QColor(40, 170, 160), QColor(15, 90, 90)), 3);
    p.setPen(QPen(QColor(10, 60, 60), 2));
    p.drawLine(QPointF(40, 72), QPointF(88, 70));
    p.drawLine(QPointF(40, 88), QPointF(88, 86));
    return img;
}

QImage hatchery() {
    QImage img = roomBase(rgb(150, 130, 70), QColor(196, 160, 52), QColor(120, 90, 30), 103);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // straw
    p.setPen(QPen(QColor(230, 200, 100), 2, Qt::SolidLine, Qt::RoundCap));
    // Twenty-two straws, each 10 px long at an angle of rnd·π, starting at 18 plus rnd times 92 in
    // x and in y.
    for (int i = 0; i < 22; ++i) {
        float x = 18 + rnd(i, 0, 5) * 92, y = 18 + rnd(i, 1, 5) * 92, a = rnd(i, 2, 5) * kPi;
        p.drawLine(QPointF(x, y), QPointF(x + 10 * std::cos(a), y + 10 * std::sin(a)));
    }
    QPainterPath legs;
    p.setPen(QPen(QColor(30, 20, 10), 7, Qt::SolidLine, Qt::RoundCap));
    // Each leg is drawn twice, first 7 px dark and then 4 px orange along the same line, which
    // leaves a 1.5 px dark edge on each side.
    p.drawLine(QPointF(54, 92), QPointF(52, 106));
    p.drawLine(QPointF(68, 92), QPointF(70, 106));
    p.setPen(QPen(QColor(240, 150, 30), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(54, 92), QPointF(52, 106));
    p.drawLine(QPointF(68, 92), QPointF(70, 106));
    QPainterPath comb;
    comb.addEllipse(QRectF(78, 22, 10, 12));
    comb.addEllipse(QRectF(85, 20, 10, 12));
    comb.addEllipse(QRectF(91, 25, 9, 10));
    // The comb is filled before the body, so the body is painted over any overlap with it.
    outlineFill(p, comb, QColor(225, 30, 30), 3);
    QPainterPath body;
    body.moveTo(22, 52);
    body.cubicTo(30, 40, 46, 56, 56, 56);
    body.cubicTo(68, 56, 72, 46, 76, 38);
    body.cubicTo(80, 26, 100, 28, 98, 44);
    body.cubicTo(97, 54, 92, 58, 92, 66);
    body.cubicTo(92, 86, 76, 96, 58, 96);
    body.cubicTo(38, 96, 24, 84, 22, 52);
    outlineFill(p, body, rgrad({66, 58}, 50, QColor(255, 255, 250), QColor(200, 195, 180)), 4);
    QPainterPath wing;
    wing.moveTo(40, 66);
    wing.cubicTo(52, 60, 68, 66, 72, 74);
    wing.cubicTo(64, 86, 48, 86, 40, 66);
    outlineFill(p, wing, QColor(225, 220, 205), 2, QColor(120, 110, 90));
    QPainterPath beak;
    beak.moveTo(97, 38);
    beak.lineTo(110, 43);
    beak.lineTo(97, 47);
    beak.closeSubpath();
    outlineFill(p, beak, QColor(250, 190, 40), 2.5);
    QPainterPath wattle;
    wattle.addEllipse(QRectF(92, 46, 8, 12));
    outlineFill(p, wattle, QColor(220, 30, 30), 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 10));
    p.drawEllipse(QPointF(89, 37), 3, 3);
    QPainterPath egg;
    egg.addEllipse(QRectF(94, 84, 18, 24));
    outlineFill(p, egg, rgrad({99, 90}, 16, QColor(255, 250, 235), QColor(210, 190, 150)), 3);
    return img;
}

QImage library() {
    QImage img = roomBase(rgb(80, 80, 110), QColor(30, 48, 140), QColor(200, 170, 70), 104);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    glowDot(p, {64, 60}, 56, QColor(255, 240, 200, 70));
    QPainterPath cover;
    cover.moveTo(14, 44);
    cover.lineTo(64, 50);
    cover.lineTo(114, 44);
    cover.lineTo(114, 100);
    cover.lineTo(64, 108);
    cover.lineTo(14, 100);
    cover.closeSubpath();
    outlineFill(p, cover, QColor(120, 30, 25), 4);
    QPainterPath left;
    left.moveTo(20, 38);
    left.cubicTo(38, 32, 54, 36, 64, 44);
    left.lineTo(64, 102);
    left.cubicTo(54, 94, 38, 92, 20, 96);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(108, 38);
    right.cubicTo(90, 32, 74, 36, 64, 44);
    right.lineTo(64, 102);
    right.cubicTo(74, 94, 90, 92, 108, 96);
    right.closeSubpath();
    // The page gradient spans x 20 to 108 and has a flat, darker band from 0.48 to 0.52, which
    // falls at x 62.2 to 65.8 around the spine; both pages share it.
    QLinearGradient pg(20, 0, 108, 0);
    pg.setColorAt(0, QColor(235, 222, 185));
    pg.setColorAt(0.48, QColor(200, 185, 145));
    pg.setColorAt(0.52, QColor(200, 185, 145));
    pg.setColorAt(1, QColor(250, 240, 210));
    outlineFill(p, left, pg, 3);
    outlineFill(p, right, pg, 3);
    p.setPen(QPen(QColor(70, 50, 40, 170), 2));
    for (int i = 0; i < 6; ++i) {
        float y = 50 + i * 8;
        p.drawLine(QPointF(28, y), QPointF(56, y + 3));
        p.drawLine(QPointF(72, y + 3), QPointF(100, y));
    }
    // a glowing rune on the right page
    p.setPen(QPen(QColor(90, 40, 160), 2.5));
    p.drawEllipse(QPointF(86, 58), 7, 7);
    return img;
}

QImage training() {
    QImage img = roomBase(rgb(150, 120, 80), QColor(190, 140, 70), QColor(100, 70, 35), 105);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath post;
    post.addRect(QRectF(59, 20, 10, 94));
    post.addRect(QRectF(26, 46, 76, 10));
    post.addRect(QRectF(44, 108, 40, 8));
    outlineFill(p, post, vgrad(20, 116, QColor(120, 74, 36), QColor(70, 40, 18)), 4);
    QPainterPath torso;
    torso.addRoundedRect(QRectF(42, 44, 44, 52), 16, 16);
    outlineFill(p, torso, rgrad({58, 60}, 40, QColor(220, 190, 120), QColor(150, 115, 60)), 4);
    QPainterPath head;
    head.addEllipse(QRectF(50, 14, 28, 28));
    outlineFill(p, head, rgrad({60, 22}, 24, QColor(225, 195, 125), QColor(150, 115, 60)), 4);
    // Three concentric discs drawn largest first make a red, pale, red target at (64, 70) with
    // radii 16, 10.5 and 5.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 25, 25));
    p.drawEllipse(QPointF(64, 70), 16, 16);
    p.setBrush(QColor(250, 240, 220));
    p.drawEllipse(QPointF(64, 70), 10.5, 10.5);
    p.setBrush(QColor(200, 25, 25));
    p.drawEllipse(QPointF(64, 70), 5, 5);
    // Two crossing lines on the head that meet at (64, 29).
    p.setPen(QPen(QColor(90, 60, 30), 2));
    p.drawLine(QPointF(56, 24), QPointF(72, 34));
    p.drawLine(QPointF(72, 24), QPointF(56, 34));
    return img;
}

QImage workshop() {
    QImage img = roomBase(rgb(120, 80, 60), QColor(170, 72, 18), QColor(60, 30, 15), 106);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    glowDot(p, {64, 72}, 64, QColor(255, 160, 40, 140));
    QPainterPath anvil;
    anvil.moveTo(14, 44);
    anvil.cubicTo(26, 44, 34, 40, 40, 38);
    anvil.lineTo(108, 38);
    anvil.lineTo(108, 56);
    anvil.lineTo(92, 58);
    anvil.cubicTo(84, 62, 82, 72, 84, 82);
    anvil.lineTo(100, 92);
    anvil.lineTo(100, 104);
    anvil.lineTo(30, 104);
    anvil.lineTo(30, 92);
    anvil.lineTo(46, 82);
    anvil.cubicTo(48, 72, 46, 62, 38, 58);
    anvil.cubicTo(28, 54, 20, 50, 14, 44);
    anvil.closeSubpath();
    outlineFill(p, anvil, vgrad(38, 104, QColor(120, 124, 138), QColor(28, 28, 36)), 4.5f);
    p.setPen(QPen(QColor(220, 225, 240), 2.5));
    p.drawLine(QPointF(42, 40), QPointF(104, 40));
    // hammer
    p.save();
    p.translate(80, 28);
    p.rotate(-35);
    QPainterPath hammer;
    hammer.addRect(QRectF(-3, -4, 6, 34));
    outlineFill(p, hammer, QColor(120, 75, 35), 3);
    QPainterPath hh;
    hh.addRoundedRect(QRectF(-12, -14, 24, 12), 2, 2);
    outlineFill(p, hh, vgrad(-14, -2, QColor(170, 170, 180), QColor(60, 60, 70)), 3);
    p.restore();
    const QPointF sparks[] = {{50, 26}, {40, 18}, {58, 14}, {30, 30}, {66, 22}};
    for (auto s : sparks)
        glowDot(p, s, 5, QColor(255, 220, 90, 230));
    return img;
}

QImage prison() {
    QImage img = roomBase(rgb(100, 104, 112), QColor(60, 64, 72), QColor(30, 30, 34), 107);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath cell;
    cell.addRect(QRectF(18, 18, 92, 92));
    outlineFill(p, cell, QColor(14, 12, 16), 0);
    // Five bars at x 26, 45, 64, 83 and 102, each shaded by a gradient across its width that peaks
    // at 0.35.
    for (int i = 0; i < 5; ++i) {
        float x = 26 + i * 19;
        QPainterPath bar;
        bar.addRoundedRect(QRectF(x - 4.5, 16, 9, 96), 4, 4);
        QLinearGradient g(x - 4.5, 0, x + 4.5, 0);
        g.setColorAt(0, QColor(90, 92, 100));
        g.setColorAt(0.35, QColor(215, 218, 228));
        g.setColorAt(1, QColor(70, 72, 80));
        outlineFill(p, bar, g, 2.5);
    }
    // The two bands are drawn after the bars, so they pass over them.
    for (float y : {28.0f, 94.0f}) {
        QPainterPath band;
        band.addRect(QRectF(14, y, 100, 8));
        outlineFill(p, band, vgrad(y, y + 8, QColor(180, 180, 190), QColor(70, 70, 80)), 2.5);
    }
    // lock
    QPainterPath lock;
    lock.addRoundedRect(QRectF(56, 56, 16, 18), 3, 3);
    outlineFill(p, lock, QColor(190, 150, 50), 2.5);
    return img;
}

QImage torture() {
    QImage img = roomBase(rgb(90, 50, 50), QColor(72, 12, 16), QColor(130, 20, 20), 108);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(64, 64);
    // Twelve spikes at 30° steps, each a triangle with a base 14 wide at radius 36 and a tip at
    // radius 56, shaded from steel at the base to red at the tip.
    for (int i = 0; i < 12; ++i) {
        float a = i * 2 * kPi / 12;
        QPointF d(std::cos(a), std::sin(a)), n(-d.y(), d.x());
        QPainterPath sp;
        sp.moveTo(c + d * 36 + n * 7);
        sp.lineTo(c + d * 56);
        sp.lineTo(c + d * 36 - n * 7);
        sp.closeSubpath();
        QLinearGradient g(c + d * 36, c + d * 56);
        g.setColorAt(0, QColor(190, 190, 200));
        g.setColorAt(1, QColor(200, 20, 20));
        outlineFill(p, sp, g, 2.5);
    }
    QPainterPath ring;
    // Two ellipses in one QPainterPath under its default odd-even fill rule leave the inner disc
    // unfilled, giving a ring from radius 30 to 40.
    ring.addEllipse(c, 40, 40);
    ring.addEllipse(c, 30, 30);
    outlineFill(p, ring, rgrad({52, 50}, 60, QColor(225, 225, 235), QColor(80, 80, 90)), 3);
    p.setPen(QPen(QColor(20, 10, 10), 8, Qt::SolidLine, Qt::RoundCap));
    // Three lines through the centre at 60° steps make six spokes; the 8 px dark pass reaching
    // radius 31 is overdrawn by a 4.5 px light pass reaching 30, which leaves a dark edge.
    for (int i = 0; i < 3; ++i) {
        float a = i * kPi / 3 + 0.3f;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 31, c - QPointF(std::cos(a), std::sin(a)) * 31);
    }
    p.setPen(QPen(QColor(170, 170, 180), 4.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        float a = i * kPi / 3 + 0.3f;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 30, c - QPointF(std::cos(a), std::sin(a)) * 30);
    }
    QPainterPath hub;
    hub.addEllipse(c, 8, 8);
    outlineFill(p, hub, QColor(120, 20, 20), 3);
    return img;
}

QImage temple() {
    QImage img = roomBase(rgb(110, 90, 120), QColor(110, 32, 128), QColor(220, 180, 70), 109);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    glowDot(p, {64, 40}, 50, QColor(255, 230, 160, 140));
    QPainterPath steps;
    steps.addRect(QRectF(16, 96, 96, 14));
    steps.addRect(QRectF(24, 86, 80, 12));
    outlineFill(p, steps, vgrad(86, 110, QColor(200, 195, 185), QColor(110, 105, 100)), 3.5);
    QPainterPath altar;
    altar.addRect(QRectF(32, 56, 64, 32));
    outlineFill(p, altar, vgrad(56, 88, QColor(230, 225, 215), QColor(140, 135, 128)), 3.5);
    QPainterPath cloth;
    cloth.moveTo(40, 56);
    cloth.lineTo(88, 56);
    cloth.lineTo(82, 82);
    cloth.lineTo(64, 76);
    cloth.lineTo(46, 82);
    cloth.closeSubpath();
    outlineFill(p, cloth, vgrad(56, 82, QColor(150, 40, 170), QColor(80, 10, 100)), 2.5);
    p.setPen(QPen(QColor(240, 200, 80), 2));
    p.drawLine(QPointF(42, 60), QPointF(86, 60));
    // chalice with a holy flame
    QPainterPath ch;
    ch.moveTo(50, 34);
    ch.lineTo(78, 34);
    ch.cubicTo(76, 46, 68, 48, 66, 50);
    ch.lineTo(66, 54);
    ch.lineTo(74, 56);
    ch.lineTo(54, 56);
    ch.lineTo(62, 54);
    ch.lineTo(62, 50);
    ch.cubicTo(60, 48, 52, 46, 50, 34);
    outlineFill(p, ch, vgrad(34, 56, QColor(255, 230, 120), QColor(180, 120, 20)), 3);
    QPainterPath fl;
    fl.moveTo(64, 8);
    fl.cubicTo(74, 18, 76, 30, 64, 34);
    fl.cubicTo(52, 30, 54, 18, 64, 8);
    outlineFill(p, fl, vgrad(8, 34, QColor(255, 255, 255), QColor(140, 200, 255)), 0);
    // One candle on each side at x 26 and 102, with a glow at y 56, just above its top, as the
    // flame.
    for (float x : {26.0f, 102.0f}) {
        QPainterPath candle;
        candle.addRect(QRectF(x - 4, 62, 8, 24));
        outlineFill(p, candle, QColor(240, 235, 220), 2.5);
        glowDot(p, {x, 56}, 9, QColor(255, 200, 80, 230));
    }
    return img;
}

QImage graveyard() {
    QImage img = roomBase(rgb(90, 100, 86), QColor(62, 82, 58), QColor(40, 48, 36), 110);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath mound;
    mound.addEllipse(QRectF(26, 90, 76, 26));
    outlineFill(p, mound, QColor(80, 60, 40), 3);
    QPainterPath stone;
    stone.moveTo(36, 98);
    stone.lineTo(36, 44);
    stone.cubicTo(36, 14, 92, 14, 92, 44);
    stone.lineTo(92, 98);
    stone.closeSubpath();
    outlineFill(p, stone, rgrad({54, 36}, 70, QColor(225, 225, 230), QColor(120, 122, 130)), 4.5);
    p.setPen(QPen(QColor(60, 60, 70), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(64, 34), QPointF(64, 78));
    p.drawLine(QPointF(50, 48), QPointF(78, 48));
    p.setPen(QPen(QColor(60, 60, 70, 150), 2));
    p.drawLine(QPointF(48, 86), QPointF(80, 86));
    p.setPen(QPen(QColor(70, 130, 50), 3, Qt::SolidLine, Qt::RoundCap));
    // Eight grass blades 9.5 px apart from x 30; each tip leans by (i % 3)·3 - 3, which is -3, 0
    // or +3 px in turn.
    for (int i = 0; i < 8; ++i) {
        float x = 30 + i * 9.5f;
        p.drawLine(QPointF(x, 104), QPointF(x - 3 + (i % 3) * 3, 94));
    }
    // mist
    glowDot(p, {30, 100}, 26, QColor(220, 230, 220, 60));
    glowDot(p, {100, 96}, 22, QColor(220, 230, 220, 60));
    return img;
}

QImage casino() {
    QImage img = roomBase(rgb(70, 100, 70), QColor(18, 128, 52), QColor(200, 160, 50), 111);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // card
    p.save();
    p.translate(44, 56);
    p.rotate(-14);
    QPainterPath card;
    card.addRoundedRect(QRectF(-22, -32, 44, 64), 5, 5);
    outlineFill(p, card, QColor(250, 248, 240), 3);
    QPainterPath heart;
    heart.moveTo(0, 14);
    heart.cubicTo(-18, 0, -12, -16, 0, -6);
    heart.cubicTo(12, -16, 18, 0, 0, 14);
    outlineFill(p, heart, QColor(210, 20, 30), 0);
    p.restore();
    // die
    p.save();
    p.translate(84, 80);
    p.rotate(12);
    QPainterPath die;
    die.addRoundedRect(QRectF(-24, -24, 48, 48), 9, 9);
    outlineFill(p, die, rgrad({-8, -10}, 46, QColor(255, 255, 255), QColor(200, 196, 190)), 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    // Five pips, four in the corners and one in the centre, placed in the die's rotated frame.
    const QPointF pips[] = {{-12, -12}, {12, -12}, {0, 0}, {-12, 12}, {12, 12}};
    for (auto pt : pips)
        p.drawEllipse(pt, 5, 5);
    p.restore();
    coin(p, 30, 104, 22, 8);
    coin(p, 30, 98, 22, 8);
    return img;
}

// The painter is moved to (64, 64) and rotated by angle degrees, so the blade, which runs from y
// 26 up to its point at -52, is drawn around the tile centre; combatPit's -42 and 42 give two
// crossed swords.
void sword(QPainter& p, float angle) {
    p.save();
    p.translate(64, 64);
    p.rotate(angle);
    QPainterPath blade;
    blade.moveTo(-5, 26);
    blade.lineTo(-5, -38);
    blade.lineTo(0, -52);
    blade.lineTo(5, -38);
    blade.lineTo(5, 26);
    blade.closeSubpath();
    QLinearGradient g(-5, 0, 5, 0);
    g.setColorAt(0, QColor(250, 252, 255));
    g.setColorAt(0.5, QColor(190, 195, 205));
    g.setColorAt(1, QColor(110, 115, 125));
    outlineFill(p, blade, g, 3.5);
    QPainterPath guard;
    guard.addRoundedRect(QRectF(-18, 24, 36, 7), 3, 3);
    outlineFill(p, guard, QColor(220, 170, 50), 3);
    QPainterPath grip;
    grip.addRect(QRectF(-3.5, 31, 7, 16));
    outlineFill(p, grip, QColor(90, 50, 25), 3);
    QPainterPath pommel;
    pommel.addEllipse(QPointF(0, 50), 5.5, 5.5);
    outlineFill(p, pommel, QColor(220, 170, 50), 3);
    p.restore();
}

QImage combatPit() {
    QImage img = roomBase(rgb(150, 100, 70), QColor(150, 72, 48), QColor(60, 25, 15), 112);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 20, 10, 160), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(64, 64), 46, 46);
    p.setPen(Qt::NoPen);
    // Three small translucent red ellipses on the floor, drawn before the swords, which then cover
    // them.
    p.setBrush(QColor(120, 10, 10, 170));
    p.drawEllipse(QPointF(30, 96), 8, 5);
    p.drawEllipse(QPointF(98, 30), 6, 4);
    p.drawEllipse(QPointF(40, 104), 4, 3);
    sword(p, -42);
    sword(p, 42);
    return img;
}

QImage guardRoom() {
    QImage img = roomBase(rgb(90, 100, 115), QColor(62, 88, 120), QColor(25, 35, 50), 113);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // spear behind the shield
    p.setPen(QPen(QColor(20, 12, 8), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 112), QPointF(108, 20));
    p.setPen(QPen(QColor(130, 85, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 112), QPointF(104, 24));
    QPainterPath tip;
    tip.moveTo(116, 12);
    tip.lineTo(98, 22);
    tip.lineTo(106, 30);
    tip.closeSubpath();
    outlineFill(p, tip, QColor(210, 210, 220), 2.5);
    QPainterPath sh;
    sh.moveTo(30, 24);
    sh.cubicTo(50, 28, 78, 28, 98, 24);
    sh.lineTo(98, 62);
    sh.cubicTo(98, 88, 80, 104, 64, 114);
    sh.cubicTo(48, 104, 30, 88, 30, 62);
    sh.closeSubpath();
    outlineFill(p, sh, QColor(220, 170, 50), 5);
    // translate, scale and translate back give a scale of 0.84 by 0.86 about (64, 66), so the
    // inner shield sits inside the outer one and leaves a gold border.
    QTransform t;
    t.translate(64, 66);
    t.scale(0.84, 0.86);
    t.translate(-64, -66);
    QPainterPath inner = t.map(sh);
    QLinearGradient g(30, 24, 98, 110);
    g.setColorAt(0, QColor(235, 238, 245));
    g.setColorAt(1, QColor(110, 115, 130));
    outlineFill(p, inner, g, 0);
    QPainterPath cross;
    cross.addRect(QRectF(58, 34, 12, 66));
    cross.addRect(QRectF(40, 54, 48, 12));
    outlineFill(p, cross, QColor(160, 20, 26), 0);
    return img;
}

// h is the fbm value itself; e comes from a second fbm on seed + 3 passed through smooth with
// bounds 0.55 and 0.8. The bridge pictures paint over this.
QImage chasm(uint32_t seed) {
    Surface s(N, N);
    s.fill([&](float u, float v, float& h, RGB& a, RGB& e, float&) {
        float n = fbm(u, v, 4, 4, seed);
        h = n;
        a = rgb(30, 26, 30) * (0.5f + n);
        e = rgb(60, 12, 0) * smooth(0.55f, 0.8f, fbm(u, v, 3, 3, seed + 3));
    });
    return s.render(3.0f, 0.3f);
}

QImage woodenBridge() {
    QImage img = chasm(121);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 5; ++i) {
        // Planks start at y 2, 27.6, 53.2, 78.8 and 104.4; each is 21 px tall, so 4.6 px gaps
        // remain where the chasm shows.
        float y = 2 + i * 25.6f;
        QImage plank(128, 21, QImage::Format_ARGB32);
        for (int yy = 0; yy < 21; ++yy)
            for (int x = 0; x < 128; ++x) {
                // v uses i·21 + yy, so each plank samples its own band of the grain rather than
                // repeating the first one.
                float u = x / 128.0f, v = (i * 21 + yy) / 128.0f;
                float gr = 0.5f + 0.5f * std::sin(2 * kPi * (v * 18 + 1.5f * fbm(u, v * 0.2f, 4, 3, 122)));
                RGB c = rgb(140, 90, 48) * (0.75f + 0.3f * gr + 0.2f * rnd(i, 0, 123));
                plank.setPixel(x, yy, c.q().rgba());
            }
        QPainterPath pl;
        // The plank shape spans x -4 to 132, past both tile edges, so its ends are clipped and
        // only its top and bottom outline appear.
        pl.addRoundedRect(QRectF(-4, y, 136, 21), 3, 3);
        p.save();
        p.setPen(QPen(QColor(20, 10, 5), 3));
        p.setBrush(QBrush(plank));
        // An image brush tiles from the brush origin, so setting it to (0, y) lines up row 0 of
        // the plank texture with the top of this plank.
        p.setBrushOrigin(0, y);
        p.drawPath(pl);
        p.restore();
        p.setPen(QPen(QColor(255, 220, 170, 70), 1.5));
        p.drawLine(QPointF(0, y + 2.5), QPointF(128, y + 2.5));
        for (float x : {14.0f, 114.0f}) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 40, 45));
            p.drawEllipse(QPointF(x, y + 10.5), 2.8, 2.8);
        }
    }
    // ropes along the sides
    for (float x : {8.0f, 120.0f}) {
        p.setPen(QPen(QColor(30, 20, 10), 7));
        p.drawLine(QPointF(x, 0), QPointF(x, 128));
        p.setPen(QPen(QColor(200, 170, 110), 4, Qt::DashLine));
        p.drawLine(QPointF(x, 0), QPointF(x, 128));
    }
    return img;
}

QImage stoneBridgeImpl(bool hero) {
    // hero switches the tint, the seed argument to flagstones (131 or 132), the lower parapet's
    // position and height, and every colour pair below; the shapes are the same in both cases.
    RGB tint = hero ? rgb(225, 222, 212) : rgb(138, 132, 124);
    QImage img = flagstones(tint, hero ? 131 : 132, 4, 0.25f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // parapets on both sides
    for (float y : {0.0f, hero ? 110.0f : 114.0f}) {
        QPainterPath par;
        par.addRect(QRectF(-2, y, 132, hero ? 18 : 14));
        outlineFill(p, par,
                    vgrad(y, y + 14, hero ? QColor(70, 120, 230) : QColor(170, 165, 158),
                          hero ? QColor(25, 50, 140) : QColor(80, 76, 72)),
                    3);
        if (hero) {
            p.setPen(QPen(QColor(240, 200, 70), 2.5));
            p.drawLine(QPointF(0, y + 9), QPointF(128, y + 9));
        }
    }
    // the arch seen from the side, as the bridge's mark
    QPainterPath arch;
    arch.moveTo(22, 100);
    arch.lineTo(22, 64);
    // Qt measures arc angles in degrees counter-clockwise from 3 o'clock, so starting at 180 with
    // a sweep of -180 runs over the top from left to right. The outer rect is centred at (64, 64)
    // with radii 42 and 38, and the path returns along the inner arc (radii 26 and 22, same
    // centre) with a sweep of +180, leaving a curved band with two legs.
    arch.arcTo(QRectF(22, 26, 84, 76), 180, -180);
    arch.lineTo(106, 100);
    arch.lineTo(90, 100);
    arch.lineTo(90, 64);
    arch.arcTo(QRectF(38, 42, 52, 44), 0, 180);
    arch.lineTo(38, 100);
    arch.closeSubpath();
    // The opening under the inner arc is filled first, so the arch's outline then covers its edge.
    QPainterPath hole;
    hole.moveTo(38, 100);
    hole.lineTo(38, 64);
    hole.arcTo(QRectF(38, 42, 52, 44), 180, -180);
    hole.lineTo(90, 100);
    hole.closeSubpath();
    outlineFill(p, hole, vgrad(42, 100, QColor(10, 8, 10), hero ? QColor(60, 110, 220) : QColor(230, 90, 10)),
                0);
    outlineFill(p, arch,
                vgrad(26, 100, hero ? QColor(255, 255, 250) : QColor(200, 195, 185),
                      hero ? QColor(180, 180, 175) : QColor(100, 96, 90)),
                4);
    p.setPen(QPen(QColor(30, 25, 25, 170), 2));
    // Seven joint lines at 30° steps from π to 0 run from the inner arc (radii 26, 22) to the
    // outer arc (42, 38), both about (64, 64), so each spans the band exactly.
    for (int i = 0; i <= 6; ++i) {
        float a = kPi - i * kPi / 6;
        p.drawLine(QPointF(64 + 26 * std::cos(a), 64 - 22 * std::sin(a)),
                   QPointF(64 + 42 * std::cos(a), 64 - 38 * std::sin(a)));
    }
    QPainterPath key;
    key.moveTo(58, 25);
    key.lineTo(70, 25);
    key.lineTo(68, 43);
    key.lineTo(60, 43);
    key.closeSubpath();
    outlineFill(p, key, hero ? QColor(230, 190, 60) : QColor(150, 145, 138), 2.5);
    return img;
}

QImage heroGate() {
    QImage img = flagstones(rgb(210, 205, 192), 141, 3, 0.2f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    glowDot(p, {64, 60}, 70, QColor(255, 250, 210, 120));
    QPainterPath frame;
    frame.moveTo(16, 118);
    frame.lineTo(16, 56);
    frame.arcTo(QRectF(16, 8, 96, 96), 180, -180);
    frame.lineTo(112, 118);
    frame.closeSubpath();
    outlineFill(p, frame, vgrad(8, 118, QColor(250, 250, 248), QColor(165, 162, 155)), 4.5);
    QPainterPath door;
    door.moveTo(32, 118);
    door.lineTo(32, 58);
    door.arcTo(QRectF(32, 26, 64, 64), 180, -180);
    door.lineTo(96, 118);
    door.closeSubpath();
    outlineFill(p, door, vgrad(26, 118, QColor(60, 100, 200), QColor(20, 40, 110)), 3);
    p.setPen(QPen(QColor(240, 200, 70), 4));
    p.drawLine(QPointF(64, 28), QPointF(64, 118));
    p.drawLine(QPointF(33, 74), QPointF(95, 74));
    p.drawLine(QPointF(33, 100), QPointF(95, 100));
    p.setPen(QPen(QColor(60, 60, 70, 160), 2));
    // Only i 1 to 5 are drawn, which skips the horizontal ends; each ray starts on the door arc
    // (radius 32 about (64, 58)) and ends on the frame arc (radius 48 about (64, 56)), matching
    // the two arcTo rects.
    for (int i = 1; i < 6; ++i) {
        float a = kPi - i * kPi / 6;
        p.drawLine(QPointF(64 + 32 * std::cos(a), 58 - 32 * std::sin(a)),
                   QPointF(64 + 48 * std::cos(a), 56 - 48 * std::sin(a)));
    }
    sparkle(p, {64, 14}, 9, QColor(255, 240, 160));
    return img;
}

QImage heroLair() {
    QImage img = roomBase(rgb(170, 180, 190), QColor(120, 160, 210), QColor(240, 240, 250), 142);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 20, 10), 4));
    p.drawLine(QPointF(64, 30), QPointF(64, 6));
    QPainterPath flag;
    flag.moveTo(64, 6);
    flag.lineTo(90, 12);
    flag.lineTo(64, 20);
    flag.closeSubpath();
    outlineFill(p, flag, QColor(240, 200, 60), 2.5);
    QPainterPath tent;
    tent.moveTo(64, 24);
    tent.cubicTo(74, 50, 92, 84, 114, 106);
    tent.lineTo(14, 106);
    tent.cubicTo(36, 84, 54, 50, 64, 24);
    outlineFill(p, tent, vgrad(24, 106, QColor(255, 255, 255), QColor(200, 205, 215)), 4.5);
    p.save();
    // The clip keeps the five 7 px blue stripes, fanned from the tent top at (64, 24) to x 8 to
    // 120 at y 110, inside the tent; restore drops the clip before the doorway is drawn.
    p.setClipPath(tent);
    p.setPen(QPen(QColor(40, 80, 190), 7));
    for (int i = -2; i <= 2; ++i)
        p.drawLine(QPointF(64, 24), QPointF(64 + i * 28, 110));
    p.restore();
    QPainterPath doorway;
    doorway.moveTo(64, 62);
    doorway.lineTo(80, 106);
    doorway.lineTo(48, 106);
    doorway.closeSubpath();
    outlineFill(p, doorway, QColor(30, 30, 50), 2.5);
    return img;
}

QImage manaVault() {
    QImage img = roomBase(rgb(80, 85, 120), QColor(22, 28, 80), QColor(90, 170, 230), 143);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 200, 255, 160), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(64, 64), 48, 48);
    // Eight beads at 45° steps on the radius-48 circle drawn just above.
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        QPointF c(64 + 48 * std::cos(a), 64 + 48 * std::sin(a));
        p.setBrush(QColor(140, 220, 255));
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, 3.5, 3.5);
    }
    QPainterPath ped;
    ped.moveTo(46, 108);
    ped.lineTo(82, 108);
    ped.lineTo(74, 96);
    ped.lineTo(70, 78);
    ped.lineTo(58, 78);
    ped.lineTo(54, 96);
    ped.closeSubpath();
    outlineFill(p, ped, vgrad(78, 108, QColor(200, 200, 215), QColor(90, 90, 110)), 3.5);
    // The glow is drawn before the orb, so it shows only around the orb's edge and above it.
    glowDot(p, {64, 52}, 50, QColor(90, 220, 255, 200));
    QPainterPath orb;
    orb.addEllipse(QPointF(64, 54), 24, 24);
    outlineFill(p, orb, rgrad({56, 44}, 32, QColor(235, 255, 255), QColor(20, 150, 220)), 3.5,
                QColor(5, 20, 50));
    sparkle(p, {56, 46}, 7, QColor(255, 255, 255));
    return img;
}

QImage dungeonHeart() {
    QImage img(N, N, QImage::Format_ARGB32);
    img.fill(QColor(20, 6, 8));
    {
        Surface s(N, N);
        s.fill([](float u, float v, float& h, RGB& a, RGB& e, float&) {
            Flag f = flagAt(u, v, 3, 151);
            float n = fbm(u, v, 8, 3, 152);
            h = smooth(0.006f, 0.02f, f.edge) * 0.7f + 0.3f * n;
            a = rgb(70, 40, 40) * (0.7f + 0.5f * n);
            float r = std::hypot(u - 0.5f, v - 0.5f);
            // e is rgb(130, 10, 10) scaled by smooth with bounds 0.6 then 0.1 on r, the distance
            // from the tile centre.
            e = rgb(130, 10, 10) * smooth(0.6f, 0.1f, r);
        });
        img = s.render(5.0f, 0.3f);
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // Three halo rings with radii 52, 57 and 62, pen widths 4, 3 and 2, and alpha 110, 80 and 50.
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(255, 60, 40, 110 - i * 30), 4 - i));
        p.drawEllipse(QPointF(64, 66), 52 + i * 5, 52 + i * 5);
    }
    glowDot(p, {64, 64}, 60, QColor(255, 40, 30, 170));
    QPainterPath heart;
    heart.moveTo(64, 110);
    heart.cubicTo(30, 86, 10, 64, 14, 42);
    heart.cubicTo(18, 18, 50, 12, 64, 36);
    heart.cubicTo(78, 12, 110, 18, 114, 42);
    heart.cubicTo(118, 64, 98, 86, 64, 110);
    outlineFill(p, heart, rgrad({46, 40}, 80, QColor(255, 90, 80), QColor(110, 0, 10)), 5, QColor(30, 0, 0));
    p.setPen(QPen(QColor(80, 0, 10, 200), 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath veins;
    veins.moveTo(64, 40);
    veins.cubicTo(60, 60, 70, 70, 64, 96);
    veins.moveTo(62, 62);
    veins.cubicTo(50, 66, 44, 60, 34, 62);
    veins.moveTo(66, 74);
    veins.cubicTo(78, 76, 86, 70, 94, 72);
    p.drawPath(veins);
    QPainterPath hl;
    hl.addEllipse(QRectF(30, 30, 22, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 210, 170));
    // translate, rotate by -30° and translate back turn the highlight ellipse about its own centre
    // (41, 37) rather than about the image origin.
    p.save();
    p.translate(41, 37);
    p.rotate(-30);
    p.translate(-41, -37);
    p.drawPath(hl);
    p.restore();
    return img;
}

QImage portal() {
    QImage img(N, N, QImage::Format_ARGB32);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Coordinates are taken at pixel centres and divided by 64, so dx runs from -0.992 at
            // x 0 to 0.992 at x 127 and r is about 1 at the middle of each tile edge.
            float dx = (x + 0.5f - 64) / 64, dy = (y + 0.5f - 64) / 64;
            float r = std::hypot(dx, dy), th = std::atan2(dy, dx);
            // The 3·th term gives three swirl arms, 11·r twists them more with distance, and the
            // fbm term is added to the same phase.
            float swirl =
                0.5f + 0.5f * std::sin(3 * th + 11 * r + 2 * fbm(x / 128.0f, y / 128.0f, 4, 3, 161));
            float fall = smooth(0.9f, 0.1f, r);
            RGB c = mix(rgb(40, 5, 70), rgb(210, 90, 255), swirl * fall) +
                    rgb(255, 220, 255) * smooth(0.3f, 0.0f, r);
            // The colour is scaled by 0.25 + 0.75·fall and rgb(12, 6, 18)·(1 - fall) is added, so
            // where fall is 0 a quarter of the colour remains on top of that dark tone.
            c = c * (0.25f + 0.75f * fall) + rgb(12, 6, 18) * (1 - fall);
            img.setPixel(x, y, c.q().rgba());
        }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The rim is drawn twice, 12 px dark and then 7 px grey, which leaves a 2.5 px dark edge on
    // each side.
    p.setPen(QPen(QColor(10, 5, 10), 12));
    p.drawEllipse(QPointF(64, 64), 54, 54);
    p.setPen(QPen(QColor(120, 115, 125), 7));
    p.drawEllipse(QPointF(64, 64), 54, 54);
    // Twelve ticks at 30° steps, from radius 50 to 58, across the rim.
    for (int i = 0; i < 12; ++i) {
        float a = i * kPi / 6;
        p.setPen(QPen(QColor(30, 25, 35), 2));
        p.drawLine(QPointF(64 + 50 * std::cos(a), 64 + 50 * std::sin(a)),
                   QPointF(64 + 58 * std::cos(a), 64 + 58 * std::sin(a)));
    }
    // Four glowing studs at 45°, 135°, 225° and 315°, at radius 60.
    for (int i = 0; i < 4; ++i) {
        float a = kPi / 4 + i * kPi / 2;
        glowDot(p, QPointF(64 + 60 * std::cos(a), 64 + 60 * std::sin(a)), 9, QColor(230, 150, 255, 220));
    }
    return img;
}

// ---------------------------------------------------------------- catalogue

struct Block {
    // Written to REF= in lookup.dat and as the first column of the sheet list.
    const char* ref;
    // Written to LET=; a leading 'O' makes writeCatalogue emit the single base colour, and any
    // other first character the six owner colours.
    const char* key;
    // File name of the picture: writeBlockArt saves to it and the catalogue writes it to PIC=.
    const char* pic;
    // true writes METHOD=PAINT and "paint" in the sheet list; false writes METHOD=NONE and "menu".
    bool paint;
    RGB base;    // mini map colour of a block without owner
    float shade; // brightness of the owner colour for an ownable block
    RGB tint;    // a little of the room's own hue mixed into the owner colour
    // Draws the picture; writeBlockArt calls it once per block.
    QImage (*draw)();
};

QImage stoneBridge() {
    return stoneBridgeImpl(false);
}
QImage heroStoneBridge() {
    return stoneBridgeImpl(true);
}

// The order of this table is the order of the records in lookup.dat, of the pictures drawn and of
// the sheet list. The 'O' entries leave shade and tint at zero and use base; the rest leave base
// empty.
const Block kBlocks[] = {
    // blocks without owner, base colour only
    {"Impenetrable Rock", "Oa", "rock.png", true, rgb(34, 34, 38), 0, {}, rock},
    {"Earth", "Oc", "earth.png", true, rgb(112, 74, 40), 0, {}, earth},
    {"Gold", "Oo", "gold.png", true, rgb(236, 196, 30), 0, {}, goldSeam},
    {"Gems", "Oj", "gems.png", true, rgb(70, 210, 225), 0, {}, gems},
    {"Water", "Ow", "water.png", true, rgb(30, 80, 200), 0, {}, water},
    {"Lava", "Ol", "lava.png", true, rgb(240, 80, 16), 0, {}, lava},
    {"Dirt Path", "Ou", "dirtpath.png", true, rgb(176, 142, 98), 0, {}, dirtPath},
    // ownable blocks, coloured by owner on the mini map
    {"Claimed Floor", "?F", "floor.png", true, {}, 0.80f, rgb(128, 118, 104), claimedFloor},
    {"Reinforced Wall", "?R", "wall.png", true, {}, 0.55f, rgb(150, 148, 156), reinforcedWall},
    {"Treasury", "?T", "treasury.png", true, {}, 1.00f, rgb(240, 190, 40), treasury},
    {"Lair", "?Z", "lair.png", true, {}, 0.92f, rgb(110, 66, 30), lair},
    {"Hatchery", "?H", "hatchery.png", true, {}, 1.04f, rgb(196, 160, 52), hatchery},
    {"Library", "?B", "library.png", true, {}, 0.96f, rgb(30, 48, 140), library},
    {"Training Room", "?D", "training.png", true, {}, 1.02f, rgb(190, 140, 70), training},
    {"Workshop", "?K", "workshop.png", true, {}, 0.98f, rgb(170, 72, 18), workshop},
    {"Prison", "?P", "prison.png", true, {}, 0.86f, rgb(60, 64, 72), prison},
    {"Torture Chamber", "?Q", "torture.png", true, {}, 0.84f, rgb(72, 12, 16), torture},
    {"Temple", "?M", "temple.png", true, {}, 1.00f, rgb(110, 32, 128), temple},
    {"Graveyard", "?V", "graveyard.png", true, {}, 0.88f, rgb(62, 82, 58), graveyard},
    {"Casino", "?S", "casino.png", true, {}, 1.06f, rgb(18, 128, 52), casino},
    {"Combat Pit", "?I", "combatpit.png", true, {}, 0.95f, rgb(150, 72, 48), combatPit},
    {"Guard Room", "?X", "guardroom.png", true, {}, 0.93f, rgb(62, 88, 120), guardRoom},
    {"Wooden Bridge", "?N", "woodbridge.png", true, {}, 0.90f, rgb(140, 90, 48), woodenBridge},
    {"Stone Bridge", "?Y", "stonebridge.png", true, {}, 0.90f, rgb(138, 132, 124), stoneBridge},
    {"Hero Gate", "?5", "herogate.png", true, {}, 1.08f, rgb(230, 230, 240), heroGate},
    {"Hero Lair", "?6", "herolair.png", true, {}, 1.02f, rgb(120, 160, 210), heroLair},
    {"Hero Stone Bridge", "?7", "herobridge.png", true, {}, 1.04f, rgb(225, 222, 212), heroStoneBridge},
    {"Mana Vault", "?8", "manavault.png", true, {}, 0.97f, rgb(40, 150, 230), manaVault},
    // placed through the Hearts and Portals menus, not painted
    {"Dungeon Heart", "?G", "heart.png", false, {}, 1.10f, rgb(230, 20, 30), dungeonHeart},
    {"Portal", "?E", "portal.png", false, {}, 1.00f, rgb(170, 60, 230), portal},
};

// owner colours in the order "1", "2", "3", "4", "H", "N"
const char* kOwnerSuffix[6] = {"1", "2", "3", "4", "H", "N"};
// Parallel to kOwnerSuffix: index o gives both the colour and the suffix appended to BASER, BASEG
// and BASEB.
const RGB kOwnerColour[6] = {rgb(205, 28, 28),  rgb(40, 80, 225),   rgb(35, 175, 55),
                             rgb(235, 210, 35), rgb(236, 236, 240), rgb(142, 124, 104)};

// Written one per line between [CREATURES] and [EOC], in this order.
const char* kCreatures[] = {
    // keepers' creatures
    "Imp",
    "Goblin",
    "Warlock",
    "Fire Fly",
    "Troll",
    "Dark Elf",
    "Skeleton",
    "Mistress",
    "Salamander",
    "Rogue",
    "Bile Demon",
    "Vampire",
    "Black Knight",
    "Dark Angel",
    "Maiden of the Nest",
    "Horned Reaper",
    // heroes
    "Dwarf",
    "Giant",
    "Wizard",
    "Elven Archer",
    "Thief",
    "Monk",
    "Fairy",
    "Knight",
    "Guard",
    "Royal Guard",
    "Stone Knight",
    "Lord of the Land",
    "Prince Felix",
    "King Reginald",
    "Prince Tristan",
    "Prince Balder",
};

// Scales a channel by 255, rounds to nearest and clamps: 0.5 gives 128 (127.5 rounds away from
// zero), 1.1 gives 281 and is clamped to 255, -0.01 gives 0. A shade above 1 can push a channel
// past 1, and the clamp caps it at 255.
int comp(float x) {
    return std::clamp(int(std::lround(x * 255.0f)), 0, 255);
}

} // namespace

// Writes every block record, then the creature list, into a text-mode file; if the file cannot be
// opened, qFatal stops the program before anything is written.
void writeCatalogue(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        qFatal("cannot write %s", qPrintable(path));
    QTextStream out(&f);
    for (const Block& b : kBlocks) {
        out << "METHOD=" << (b.paint ? "PAINT" : "NONE") << "\n";
        out << "LET=" << b.key << "\n";
        out << "REF=" << b.ref << "\n";
        // An 'O' key writes BASER, BASEG and BASEB once; any other key writes six suffixed
        // triples, BASER1 through BASEBN, each from the owner colour mixed with the block's tint
        // at 0.12 and scaled by its shade.
        if (b.key[0] == 'O') {
            out << "BASER=" << comp(b.base.r) << "\nBASEG=" << comp(b.base.g) << "\nBASEB=" << comp(b.base.b)
                << "\n";
        } else {
            for (int o = 0; o < 6; ++o) {
                RGB c = mix(kOwnerColour[o], b.tint, 0.12f) * b.shade;
                out << "BASER" << kOwnerSuffix[o] << "=" << comp(c.r) << "\n";
                out << "BASEG" << kOwnerSuffix[o] << "=" << comp(c.g) << "\n";
                out << "BASEB" << kOwnerSuffix[o] << "=" << comp(c.b) << "\n";
            }
        }
        // PIC= ends each record, and the blank line after it separates one record from the next.
        out << "PIC=" << b.pic << "\n\n";
    }
    out << "[CREATURES]\n";
    for (const char* c : kCreatures)
        out << c << "\n";
    out << "[EOC]\n";
}

// Each picture is drawn afresh, converted to Format_RGB32 so it carries no alpha channel, and
// saved as dir/pic, with the format taken from the .png suffix; any failed save stops the program
// through qFatal.
void writeBlockArt(const QString& dir) {
    for (const Block& b : kBlocks) {
        QImage img = b.draw();
        img = img.convertToFormat(QImage::Format_RGB32);
        if (!img.save(dir + "/" + b.pic))
            qFatal("cannot write %s", b.pic);
    }
}

// One tab-separated line per block: ref, key, pic, then "paint" or "menu".
void writeBlockSheetList(QTextStream& out) {
    for (const Block& b : kBlocks)
        out << b.ref << "\t" << b.key << "\t" << b.pic << "\t" << (b.paint ? "paint" : "menu") << "\n";
}
