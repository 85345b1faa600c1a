// Shared helpers of the art generator: tileable noise, colours, a small
// height-field renderer and painter shortcuts.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

constexpr float kPi = 3.14159265358979f;

struct RGB {
    float r = 0, g = 0, b = 0;
    RGB() = default;
    RGB(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
    RGB operator+(const RGB& o) const { return {r + o.r, g + o.g, b + o.b}; }
    RGB operator-(const RGB& o) const { return {r - o.r, g - o.g, b - o.b}; }
    RGB operator*(float k) const { return {r * k, g * k, b * k}; }
    RGB operator*(const RGB& o) const { return {r * o.r, g * o.g, b * o.b}; }
    QColor q(int a = 255) const;
};
RGB rgb(int r, int g, int b); // from 0..255 components
RGB mix(const RGB& a, const RGB& b, float t);

float clamp01(float x);
float smooth(float e0, float e1, float x);
float lerpf(float a, float b, float t);

// Hash based randomness, stable across runs.
uint32_t hash3(int x, int y, uint32_t seed);
float rnd(int x, int y, uint32_t seed);

// Noise that tiles over the unit square (u, v in [0, 1)), freq lattice cells per tile.
float vnoise(float u, float v, int freq, uint32_t seed);
float fbm(float u, float v, int freq, int octaves, uint32_t seed);
float ridged(float u, float v, int freq, int octaves, uint32_t seed);
struct Cellular {
    float f1, f2;
    int id;
    float cx, cy; // feature point in tile units
};
Cellular worley(float u, float v, int freq, uint32_t seed);

// Height field with albedo and emission, lit from the upper left.
struct Surface {
    int w, h;
    std::vector<float> height;
    std::vector<RGB> albedo;
    std::vector<RGB> emis;
    std::vector<float> shine;
    Surface(int w_, int h_);
    void fill(const std::function<void(float u, float v, float& h, RGB& alb, RGB& em, float& sh)>& fn);
    QImage render(float bump, float ambient = 0.35f) const;
};

// Painter shortcuts.
void outlineFill(QPainter& p, const QPainterPath& path, const QBrush& fill, float outline,
                 QColor outlineColour = QColor(18, 12, 8, 235));
QLinearGradient vgrad(float y0, float y1, QColor a, QColor b);
QRadialGradient rgrad(QPointF c, float r, QColor a, QColor b);
void glowDot(QPainter& p, QPointF c, float r, QColor col);
QImage blurred(const QImage& img, int factor);
void vignette(QImage& img, float strength, float inner = 0.45f);
void sparkle(QPainter& p, QPointF c, float r, QColor col);

// Sound writing.
void writeWav(const QString& path, const std::vector<float>& samples, int rate = 22050);
