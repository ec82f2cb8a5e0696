// Buffer-level helpers shared by the recipes, the composer and the master.
#pragma once
#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace sfx {

inline float peakOf(const Buffer& b) {
    float p = 0;
    for (float v : b) p = std::max(p, std::fabs(v));
    return p;
}

inline void scaleBy(Buffer& b, double g) {
    for (auto& v : b) v = static_cast<float>(v * g);
}

inline void normalizeTo(Buffer& b, double target) {
    float p = peakOf(b);
    if (p > 1e-9f) scaleBy(b, target / p);
}

inline void fadeIn(Buffer& b, double seconds) {
    size_t n = std::min(b.size(), toSamples(seconds));
    for (size_t i = 0; i < n; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(n);
}

inline void fadeOut(Buffer& b, double seconds) {
    size_t n = std::min(b.size(), toSamples(seconds));
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// Drops the tail once it stays below `floorDb` (relative to the peak), with
// a short fade so the cut is inaudible.
inline void trimTail(Buffer& b, double floorDb) {
    float p = peakOf(b);
    if (p <= 0) {
        b.clear();
        return;
    }
    float floor = static_cast<float>(p * dbToGain(floorDb));
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < floor) --end;
    end = std::min(b.size(), end + toSamples(0.02));
    b.resize(end);
    fadeOut(b, 0.02);
}

// Gentle saturation that keeps small signals linear and rounds off peaks.
inline double softClip(double x) {
    const double knee = 0.6;
    double a = std::fabs(x);
    if (a <= knee) return x;
    double over = (a - knee) / (1.0 - knee);
    double y = knee + (1.0 - knee) * std::tanh(over);
    return x < 0 ? -y : y;
}

// Brings the loudest part to `peak`, letting the few highest peaks be
// rounded off by the soft clipper so the sound stays loud.
inline void master(Buffer& b, double peak, double drive = 1.15) {
    normalizeTo(b, drive);
    for (auto& v : b) v = static_cast<float>(softClip(v));
    normalizeTo(b, peak);
}

// The stereo master: both sides scaled together so the image stays put.
inline void masterStereo(Stereo& st, double peak, double drive = 1.15) {
    float p = std::max(peakOf(st.left), peakOf(st.right));
    if (p <= 1e-9f) return;
    scaleBy(st.left, drive / p);
    scaleBy(st.right, drive / p);
    for (Buffer* b : {&st.left, &st.right})
        for (auto& v : *b) v = static_cast<float>(softClip(v));
    p = std::max(peakOf(st.left), peakOf(st.right));
    scaleBy(st.left, peak / p);
    scaleBy(st.right, peak / p);
}

// Folds whatever rings past `length` back onto the start so the buffer
// repeats without a gap; exact for linear processing such as reverb.
inline void foldLoop(Buffer& b, size_t length) {
    if (b.size() <= length) {
        b.resize(length, 0.0f);
        return;
    }
    for (size_t i = length; i < b.size(); ++i) b[(i - length) % length] += b[i];
    b.resize(length);
}

// High-pass for a loop: one warm-up pass first, so the filter state at the
// start equals its state at the end and the seam stays clean.
inline void highpassLooped(Buffer& b, double freq) {
    Biquad f = Biquad::highpass(freq);
    for (float v : b) f.process(v);
    for (auto& v : b) v = static_cast<float>(f.process(v));
}

}  // namespace sfx
