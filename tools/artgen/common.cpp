/*
 * Provides shared helpers for procedural art and sound: colour conversion and blending, tileable
 * hash-based value, fractal and cellular noise, a per-pixel Surface that a callback fills and that
 * is then shaded under a fixed light, QPainter drawing helpers, image post-effects and a mono
 * 16-bit WAV writer. The noise functions wrap lattice coordinates modulo the frequency, so
 * patterns sampled over u,v in [0,1) tile. Surface::fill must run before render, because render
 * reads the height, albedo, emission and shine arrays that fill writes.
 */
#include "common.h"

#include <QFile>
#include <algorithm>

// Each channel is clamped to [0,1] and rounded to 0..255, so r = 0.5 gives lround(127.5) = 128.
// Alpha is passed through unchanged.
QColor RGB::q(int a) const {
    auto c = [](float x) { return int(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)); };
    return QColor(c(r), c(g), c(b), a);
}

RGB rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f};
}
RGB mix(const RGB& a, const RGB& b, float t) {
    return a * (1 - t) + b * t;
}
float clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}
float lerpf(float a, float b, float t) {
    return a + (b - a) * t;
}
// Smoothstep. x at or below e0 gives 0 and x at or above e1 gives 1. For example, e0 = 0, e1 = 1,
// x = 0.25 gives 0.0625 * 2.5 = 0.15625.
float smooth(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Mixes the seed and both coordinates with multiplies, then alternating shifts and multiplies, so
// neighbouring cells get unrelated values. The same inputs always give the same hash.
uint32_t hash3(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float rnd(int x, int y, uint32_t seed) {
    // Keeps the low 24 bits and divides by 2^24, which gives a value in [0,1) that a float holds
    // exactly.
    return (hash3(x, y, seed) & 0xFFFFFF) / float(0x1000000);
}

// C++ % keeps the sign of a, so adding n and taking % again makes wrapi(-1, 4) = 3 rather than -1.
static int wrapi(int a, int n) {
    return ((a % n) + n) % n;
}

// Blends random values at the four lattice corners around (u*freq, v*freq). Corners wrap at freq,
// so with freq = 4, u = 0.99 gives xi = 3 and x1 wraps to 0, which matches the cell at u = 0.
float vnoise(float u, float v, int freq, uint32_t seed) {
    float x = u * freq, y = v * freq;
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - xi, fy = y - yi;
    // Smoothstepped fractions give zero slope at cell edges, so bilinear creases do not show.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    int x0 = wrapi(xi, freq), x1 = wrapi(xi + 1, freq), y0 = wrapi(yi, freq), y1 = wrapi(yi + 1, freq);
    float a = rnd(x0, y0, seed), b = rnd(x1, y0, seed), c = rnd(x0, y1, seed), d = rnd(x1, y1, seed);
    return lerpf(lerpf(a, b, fx), lerpf(c, d, fx), fy);
}

// Each octave halves the amplitude, doubles the integer frequency (so it still tiles) and offsets
// the seed. Dividing by the summed amplitudes keeps the result in [0,1); for example, three
// octaves give norm = 0.875.
float fbm(float u, float v, int freq, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * vnoise(u, v, freq, seed + 101u * o);
        norm += amp;
        amp *= 0.5f;
        freq *= 2;
    }
    return sum / norm;
}

float ridged(float u, float v, int freq, int octaves, uint32_t seed) {
    // Folds fbm around 0.5: n = 0.5 maps to 1 and n = 0 or 1 maps to 0, which forms sharp ridges.
    float n = fbm(u, v, freq, octaves, seed);
    return 1.0f - std::fabs(2.0f * n - 1.0f);
}

// Searches the 3x3 cells around the point, each holding one feature point jittered inside the
// middle 80% of its cell. It tracks the nearest distance f1 and second-nearest f2 in cell units,
// plus the nearest cell's id and point in u,v units.
Cellular worley(float u, float v, int freq, uint32_t seed) {
    float x = u * freq, y = v * freq;
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    Cellular c{1e9f, 1e9f, 0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int cx = xi + dx, cy = yi + dy;
            int wx = wrapi(cx, freq), wy = wrapi(cy, freq);
            // Positions use unwrapped cell coordinates so distances stay correct across the wrap,
            // while the jitter uses wrapped ones so the pattern tiles.
            float px = cx + 0.1f + 0.8f * rnd(wx, wy, seed), py = cy + 0.1f + 0.8f * rnd(wx, wy, seed + 7);
            float d = std::hypot(px - x, py - y);
            // A closer point demotes the old nearest to f2; otherwise the point may only replace
            // f2.
            if (d < c.f1) {
                c.f2 = c.f1;
                c.f1 = d;
                // Unique per wrapped cell, in the range 0..freq*freq-1.
                c.id = wy * freq + wx;
                c.cx = px / freq;
                c.cy = py / freq;
            } else if (d < c.f2) {
                c.f2 = d;
            }
        }
    return c;
}

// All four per-pixel arrays are row-major with w*h entries.
Surface::Surface(int w_, int h_)
    : w(w_), h(h_), height(w_ * h_, 0), albedo(w_ * h_), emis(w_ * h_), shine(w_ * h_, 0) {}

// Passes each pixel centre in normalised coordinates (x = 0 with w = 4 gives 0.125) and lets fn
// write that pixel's outputs through the references.
void Surface::fill(const std::function<void(float, float, float&, RGB&, RGB&, float&)>& fn) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int i = y * w + x;
            fn((x + 0.5f) / w, (y + 0.5f) / h, height[i], albedo[i], emis[i], shine[i]);
        }
}

// The normal comes from central height differences scaled by bump. Diffuse uses the fixed light,
// and specular is a half-vector term raised to the power 24 and scaled by shine. Emission is added
// unlit, and ambient sets the diffuse floor.
QImage Surface::render(float bump, float ambient) const {
    QImage img(w, h, QImage::Format_ARGB32);
    // light from the upper left, a little above the surface
    const float lx = -0.55f, ly = -0.6f, lz = 0.58f;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Neighbour lookups wrap around the edges, so a tileable height field shades without
            // seams.
            auto H = [&](int xx, int yy) { return height[((yy + h) % h) * w + ((xx + w) % w)]; };
            float dx = (H(x + 1, y) - H(x - 1, y)) * bump;
            float dy = (H(x, y + 1) - H(x, y - 1)) * bump;
            float nx = -dx, ny = -dy, nz = 1.0f;
            float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= len;
            ny /= len;
            nz /= len;
            float diff = std::max(0.0f, nx * lx + ny * ly + nz * lz);
            // half vector with the viewer straight above
            float hx = lx, hy = ly, hz = lz + 1.0f;
            float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
            float spec = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 24.0f);
            int i = y * w + x;
            // The diffuse gain of 1.25 can push channels above the albedo; q() clamps each
            // channel.
            RGB c = albedo[i] * (ambient + (1.0f - ambient) * diff * 1.25f) +
                    RGB(1, 1, 1) * (spec * shine[i]) + emis[i];
            line[x] = c.q().rgba();
        }
    }
    return img;
}

// The outline is stroked first and the fill covers it, so only the outer half of the stroke width
// shows. save/restore keeps the caller's pen and brush.
void outlineFill(QPainter& p, const QPainterPath& path, const QBrush& fill, float outline, QColor oc) {
    p.save();
    if (outline > 0) {
        p.setPen(QPen(oc, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

QLinearGradient vgrad(float y0, float y1, QColor a, QColor b) {
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

QRadialGradient rgrad(QPointF c, float r, QColor a, QColor b) {
    QRadialGradient g(c, r);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// Full colour at the centre, one third of the alpha at 40% of the radius, and transparent at the
// edge.
void glowDot(QPainter& p, QPointF c, float r, QColor col) {
    QColor edge = col;
    edge.setAlpha(0);
    QRadialGradient g(c, r);
    g.setColorAt(0, col);
    QColor mid = col;
    mid.setAlpha(col.alpha() / 3);
    g.setColorAt(0.4, mid);
    g.setColorAt(1, edge);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.restore();
}

// Shrinks by factor, then by a further 2, and scales back up with smooth filtering: 256 wide with
// factor 4 goes 64, 32, then back to 256. max(1, …) stops tiny images from reaching zero size.
QImage blurred(const QImage& img, int factor) {
    QImage small = img.scaled(std::max(1, img.width() / factor), std::max(1, img.height() / factor),
                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    small = small.scaled(std::max(1, small.width() / 2), std::max(1, small.height() / 2),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return small.scaled(img.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Distance is normalised so the corners are at r = 1. Pixels inside inner are unchanged, corners
// are scaled by 1 - strength, and alpha is kept.
void vignette(QImage& img, float strength, float inner) {
    img = img.convertToFormat(QImage::Format_ARGB32);
    float cx = img.width() / 2.0f, cy = img.height() / 2.0f;
    float rmax = std::hypot(cx, cy);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            float r = std::hypot(x - cx, y - cy) / rmax;
            float k = 1.0f - strength * smooth(inner, 1.0f, r);
            QRgb c = line[x];
            line[x] = qRgba(int(qRed(c) * k), int(qGreen(c) * k), int(qBlue(c) * k), qAlpha(c));
        }
    }
}

void sparkle(QPainter& p, QPointF c, float r, QColor col) {
    p.save();
    glowDot(p, c, r * 1.2f, QColor(col.red(), col.green(), col.blue(), 150));
    // Each curve uses the centre as its control point, pinching the sides between four tips at
    // distance r.
    QPainterPath s;
    s.moveTo(c.x(), c.y() - r);
    s.quadTo(c.x(), c.y(), c.x() + r, c.y());
    s.quadTo(c.x(), c.y(), c.x(), c.y() + r);
    s.quadTo(c.x(), c.y(), c.x() - r, c.y());
    s.quadTo(c.x(), c.y(), c.x(), c.y() - r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 240));
    p.drawPath(s);
    p.restore();
}

// Writes a RIFF/WAVE header, then the samples as little-endian 16-bit mono PCM. If the file cannot
// be opened, qFatal stops the program.
void writeWav(const QString& path, const std::vector<float>& samples, int rate) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    auto u32 = [&](uint32_t v) {
        char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        f.write(b, 4);
    };
    auto u16 = [&](uint16_t v) {
        char b[2] = {char(v), char(v >> 8)};
        f.write(b, 2);
    };
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    f.write("RIFF", 4);
    // 36 covers "WAVE", the 24-byte fmt chunk and the 8-byte data header.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    // Byte rate is rate times the 2-byte block; the block align (2) and bit depth (16) follow.
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    for (float s : samples) {
        // Clamped, then scaled to ±32767, so 0.5 becomes lround(16383.5) = 16384. Casting through
        // int16_t keeps the two's-complement bits of negative values.
        int v = int(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        u16(uint16_t(int16_t(v)));
    }
}
