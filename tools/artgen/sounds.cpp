// Synthesised sound effects, written as 16-bit mono PCM at 22050 Hz.
#include "common.h"

#include <algorithm>

namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 2 * kPi;

using Buf = std::vector<float>;

// The length truncates to whole samples, so 0.75 s gives 16537.
Buf silence(float seconds) {
    return Buf(size_t(seconds * kRate), 0.0f);
}

// A linear congruential step on the caller's state: the top 24 bits, scaled by 2^-24, give [0, 1),
// which is then mapped to [-1, 1). A given seed always replays the same sequence, and sharing one
// state across calls continues it.
float noise(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / float(1 << 24) * 2 - 1;
}

// A struck bell: inharmonic partials with their own decay.
void bell(Buf& b, float at, float f0, float amp, float decay) {
    // Six partials at fixed frequency ratios each decay at decay times their own rate, so the
    // upper ones die out first. The levels sum to 2.69, so dividing by 2.7 keeps the peak near
    // amp. Sound runs to the buffer's end, and a start past the end adds nothing.
    const float ratio[] = {0.5f, 1.0f, 2.0f, 2.76f, 5.4f, 8.93f};
    const float level[] = {0.35f, 1.0f, 0.45f, 0.55f, 0.22f, 0.12f};
    const float rate[] = {0.7f, 1.0f, 1.4f, 1.8f, 3.0f, 4.5f};
    size_t start = size_t(at * kRate);
    for (size_t i = start; i < b.size(); ++i) {
        float t = float(i - start) / kRate;
        float s = 0;
        for (int k = 0; k < 6; ++k)
            s += level[k] * std::exp(-decay * rate[k] * t) * std::sin(kTwoPi * f0 * ratio[k] * t);
        float attack = std::min(1.0f, t / 0.003f);
        b[i] += amp * attack * s / 2.7f;
    }
}

// A low thump with a falling pitch.
void thump(Buf& b, float at, float fHigh, float fLow, float amp, float decay, float noiseAmt, uint32_t seed) {
    size_t start = size_t(at * kRate);
    float phase = 0, lp = 0;
    uint32_t st = seed;
    for (size_t i = start; i < b.size(); ++i) {
        float t = float(i - start) / kRate;
        // The pitch glides from fHigh towards fLow with a 40 ms time constant; phase is
        // accumulated so the glide stays continuous.
        float f = fLow + (fHigh - fLow) * std::exp(-t * 25);
        phase += kTwoPi * f / kRate;
        float env = std::exp(-decay * t) * std::min(1.0f, t / 0.002f);
        // lp is a one-pole low pass over white noise, and this rumble fades twice as fast as the
        // tone.
        lp += 0.08f * (noise(st) - lp);
        b[i] += amp * env * (std::sin(phase) + noiseAmt * lp * 4 * std::exp(-decay * 2 * t));
    }
}

void reverb(Buf& b, float wet, float seconds) {
    // Four parallel comb filters are averaged at 0.25 each, then passed through two all-pass
    // stages in series and mixed dry/wet. The delays are given at 44100 Hz and scaled by integer
    // division, so 1116 becomes 558 samples.
    const int combs[] = {1116, 1188, 1277, 1356};
    Buf out(b.size(), 0.0f);
    for (int d : combs) {
        d = d * kRate / 44100;
        Buf line(d, 0.0f);
        // The feedback makes each comb fall to 0.001 of its level after seconds: for d = 558 and
        // 1.2 s, fb = 0.001^(558/26460) ≈ 0.86.
        float fb = std::pow(0.001f, d / (seconds * kRate));
        size_t pos = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            float y = line[pos];
            line[pos] = b[i] + y * fb;
            pos = (pos + 1) % d;
            out[i] += y * 0.25f;
        }
    }
    for (int d : {556, 441}) {
        d = d * kRate / 44100;
        Buf line(d, 0.0f);
        size_t pos = 0;
        for (float& s : out) {
            float bufout = line[pos];
            float y = -s + bufout;
            line[pos] = s + bufout * 0.5f;
            pos = (pos + 1) % d;
            s = y;
        }
    }
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = b[i] * (1 - wet) + out[i] * wet;
}

void finish(Buf& b, float peak = 0.85f) {
    // Starting m above zero keeps an all-silent buffer from dividing by zero; the loudest sample
    // is scaled to peak.
    float m = 1e-6f;
    for (float s : b)
        m = std::max(m, std::fabs(s));
    for (float& s : b)
        s *= peak / m;
    // short fades against clicks
    size_t fade = std::min<size_t>(b.size() / 4, 220);
    for (size_t i = 0; i < fade; ++i)
        b[b.size() - 1 - i] *= float(i) / fade;
}

Buf mouput() {
    Buf b = silence(0.2f);
    thump(b, 0, 170, 60, 1.0f, 28, 0.9f, 7);
    uint32_t st = 99;
    // The grit covers the first 400 samples and decays with a 60-sample time constant.
    for (size_t i = 0; i < b.size() && i < 400; ++i)
        b[i] += 0.35f * noise(st) * std::exp(-float(i) / 60); // grit of the stone
    finish(b, 0.8f);
    return b;
}

Buf putheart() {
    Buf b = silence(1.0f);
    thump(b, 0.02f, 120, 48, 1.0f, 9, 0.5f, 11);
    thump(b, 0.30f, 110, 44, 0.75f, 10, 0.4f, 12);
    thump(b, 0.02f, 60, 32, 0.5f, 4, 0.0f, 13);
    reverb(b, 0.3f, 1.2f);
    finish(b);
    return b;
}

Buf build() {
    Buf b = silence(1.3f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f, 1568.0f};
    for (int i = 0; i < 6; ++i)
        bell(b, 0.08f * i, notes[i], 0.5f, 3.0f);
    // shimmering high partials with a tremolo
    uint32_t st = 5;
    // Each of 24 partials draws a frequency of 1800–5000 Hz, an onset of 0.05–0.65 s and a tremolo
    // of 6–12 Hz from the shared state; its envelope falls back to about zero 0.9 s after onset.
    for (int k = 0; k < 24; ++k) {
        float f = 1800 + 3200 * (noise(st) * 0.5f + 0.5f);
        float on = 0.05f + 0.6f * (noise(st) * 0.5f + 0.5f);
        float trem = 6 + 6 * (noise(st) * 0.5f + 0.5f);
        for (size_t i = size_t(on * kRate); i < b.size(); ++i) {
            float t = float(i) / kRate - on;
            float env = std::sin(kPi * std::min(1.0f, t / 0.9f)) * std::exp(-2.5f * t);
            b[i] += 0.05f * env * (0.6f + 0.4f * std::sin(kTwoPi * trem * t)) * std::sin(kTwoPi * f * t);
        }
    }
    reverb(b, 0.35f, 1.5f);
    finish(b);
    return b;
}

Buf claim() {
    Buf b = silence(1.1f);
    bell(b, 0, 880, 1.0f, 3.2f);
    bell(b, 0.0f, 1318.5f, 0.3f, 4.0f);
    reverb(b, 0.25f, 1.0f);
    finish(b);
    return b;
}

Buf yes() {
    Buf b = silence(0.9f);
    bell(b, 0, 392, 0.8f, 4.0f);
    bell(b, 0.13f, 587.33f, 1.0f, 3.5f);
    reverb(b, 0.25f, 0.9f);
    finish(b);
    return b;
}

Buf save() {
    Buf b = silence(0.75f);
    // hinge creak
    uint32_t st = 21;
    float phase = 0;
    // A sawtooth lasting 0.22 s, with its phase counted in cycles and its frequency swinging ±60
    // Hz at 9 Hz plus jitter, under a half-sine envelope.
    for (size_t i = 0; i < size_t(0.22f * kRate); ++i) {
        float t = float(i) / kRate;
        float f = 180 + 60 * std::sin(kTwoPi * 9 * t) + 40 * noise(st);
        phase += f / kRate;
        float saw = 2 * (phase - std::floor(phase)) - 1;
        float env = std::sin(kPi * t / 0.22f);
        b[i] += 0.25f * env * saw;
    }
    // the lid falls shut, then the latch clicks
    thump(b, 0.24f, 200, 90, 1.0f, 22, 1.2f, 22);
    // The click at 0.40 s is two fast-decaying tones plus a short noise burst; st continues from
    // the creak.
    size_t c = size_t(0.40f * kRate);
    for (size_t i = c; i < b.size(); ++i) {
        float t = float(i - c) / kRate;
        b[i] +=
            0.45f * std::exp(-90 * t) * (std::sin(kTwoPi * 3100 * t) + 0.6f * std::sin(kTwoPi * 4700 * t)) +
            0.3f * noise(st) * std::exp(-400 * t);
    }
    reverb(b, 0.15f, 0.5f);
    finish(b);
    return b;
}

} // namespace

void writeSounds(const QString& dir) {
    writeWav(dir + "/mouput.wav", mouput());
    writeWav(dir + "/putheart.wav", putheart());
    writeWav(dir + "/build.wav", build());
    writeWav(dir + "/claim.wav", claim());
    writeWav(dir + "/yes.wav", yes());
    writeWav(dir + "/save.wav", save());
    // a deep chime that the spoken welcome and farewell are laid over
    Buf low = silence(1.6f);
    bell(low, 0, 196, 1.0f, 1.6f);
    bell(low, 0, 293.66f, 0.4f, 2.0f);
    reverb(low, 0.3f, 1.6f);
    // The chime is normalised to 0.5 rather than 0.85.
    finish(low, 0.5f);
    writeWav(dir + "/chime.tmp.wav", low);
}
