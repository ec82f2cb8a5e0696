// Small DSP toolkit for the sound generator: deterministic noise, band-limited
// oscillators, filters, envelopes and a reverb. Everything is float at the
// rate the game's audio device runs, 44.1 kHz; music is stereo (two
// buffers), effects mono.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfx {

// Sample counts, oscillator steps and filter coefficients are all derived from this constant, so a
// buffer has the intended pitch and length only when played at this rate.
constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

// Left and right of a stereo sound.
struct Stereo {
    Buffer left, right;
};

// Rounds to the nearest sample: 0.5 s is 22050. Zero and negative times give 0, since casting a
// negative value to size_t would be undefined.
inline size_t toSamples(double seconds) {
    return seconds <= 0 ? 0 : static_cast<size_t>(seconds * kRate + 0.5);
}
// Twelve semitones double the frequency: 69 is 440 Hz, 81 is 880 Hz.
inline double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

// splitmix64-seeded xorshift64*: same seed, same sound on every build.
class Rng {
public:
    explicit Rng(uint64_t seed) {
        uint64_t z = seed + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        // Xorshift can never leave a state of zero, so the lowest bit is forced on. The mixing
        // above spreads neighbouring seeds far apart.
        m_state = (z ^ (z >> 31)) | 1ull;
    }
    uint64_t next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545F4914F6CDD1Dull;
    }
    // The top 53 bits over 2^53 fit a double exactly, so the result lies in [0, 1) and never
    // reaches 1.
    double uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double bi() { return uni() * 2.0 - 1.0; }
    // For 1 and 6, uni() * 6 truncates to 0..5, giving 1..6. It needs lo <= hi.
    int range(int lo, int hi) {  // inclusive
        return lo + static_cast<int>(uni() * (hi - lo + 1));
    }
    // Uses up one draw whatever p is, so changing p does not shift the random values that follow
    // this call.
    bool chance(double p) { return uni() < p; }

private:
    uint64_t m_state;
};

inline uint64_t hashString(const char* s) {
    uint64_t h = 1469598103934665603ull;
    for (; *s; ++s) {
        // Through unsigned char, so bytes above 127 hash alike whether or not char is signed.
        h ^= static_cast<unsigned char>(*s);
        h *= 1099511628211ull;
    }
    return h;
}

// Adds src into dst at a sample offset, growing dst as needed.
inline void mixInto(Buffer& dst, const Buffer& src, size_t offset, double gain) {
    // A gap between the old end and the offset is filled with silence. With 100 samples in dst, 50
    // more at offset 80 make it 130 long.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += static_cast<float>(src[i] * gain);
}

// PolyBLEP residual for band-limited saw and pulse waves.
inline double polyBlep(double t, double dt) {
    // `t` is the phase since the jump and `dt` the phase step per sample. The residual runs from
    // -1 to 0 just after the jump and from 0 to 1 just before it, so a saw passes through 0 there
    // instead of leaping. With dt = 0 neither branch is taken, which avoids a division by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Each waveform method returns the value at the current phase and then advances it, so call
// exactly one per output sample. Frequency may change between calls without a jump in phase.
struct Osc {
    double phase = 0.0;  // 0..1

    void advance(double freq) {
        phase += freq / kRate;
        // floor also wraps downward for negative frequencies: -0.1 becomes 0.9.
        phase -= std::floor(phase);
    }
    double sine(double freq) {
        double v = std::sin(kTwoPi * phase);
        advance(freq);
        return v;
    }
    double saw(double freq) {
        double dt = std::fabs(freq) / kRate;
        double v = 2.0 * phase - 1.0 - polyBlep(phase, dt);
        advance(freq);
        return v;
    }
    double pulse(double freq, double width = 0.5) {
        double dt = std::fabs(freq) / kRate;
        double v = phase < width ? 1.0 : -1.0;
        v += polyBlep(phase, dt);
        // Phase since the falling edge at `width`: with width 0.5, phase 0.6 gives 1.1, wrapped to
        // 0.1. That edge drops, so its residual is subtracted where the rising one is added.
        double t2 = phase + 1.0 - width;
        t2 -= std::floor(t2);
        v -= polyBlep(t2, dt);
        advance(freq);
        return v;
    }
    double tri(double freq) {
        // Rises from -1 at phase 0 to 1 at 0.5 and falls back. It has corners but no jumps, so no
        // polyBlep is applied.
        double v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        advance(freq);
        return v;
    }
};

// RBJ biquads in transposed direct form II.
struct Biquad {
    // The defaults pass the input through unchanged; z1 and z2 hold the history between samples.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;

    double process(double x) {
        double y = b0 * x + z1;
        // z1 must be updated first, because it needs the previous z2.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
    // Dividing by a0 here spares process() that step. The result starts with empty history, so
    // assigning it to a running filter drops what z1 and z2 held.
    static Biquad make(double b0, double b1, double b2, double a0, double a1, double a2) {
        Biquad f;
        f.b0 = b0 / a0;
        f.b1 = b1 / a0;
        f.b2 = b2 / a0;
        f.a1 = a1 / a0;
        f.a2 = a2 / a0;
        return f;
    }
    // Limits the range to 10 .. 19845 Hz, which keeps the coefficients clear of 0 Hz and of half
    // the sample rate.
    static double clampFreq(double f) { return std::fmin(std::fmax(f, 10.0), kRate * 0.45); }
    static Biquad lowpass(double f, double q = 0.7071) {
        double w = kTwoPi * clampFreq(f) / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
        return make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
    }
    static Biquad highpass(double f, double q = 0.7071) {
        double w = kTwoPi * clampFreq(f) / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
        return make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
    }
    // Band-pass with 0 dB peak gain.
    static Biquad bandpass(double f, double q) {
        double w = kTwoPi * clampFreq(f) / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
        return make(a, 0, -a, 1 + a, -2 * c, 1 - a);
    }
    static Biquad peak(double f, double q, double gainDb) {
        // Divided by 40, not 20, because A acts in both numerator and denominator and the gain at
        // the centre is A squared. For 6 dB, A is about 1.413 and the gain about 1.995; 0 dB
        // changes nothing.
        double A = std::pow(10.0, gainDb / 40.0);
        double w = kTwoPi * clampFreq(f) / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
        return make(1 + a * A, -2 * c, 1 - a * A, 1 + a / A, -2 * c, 1 - a / A);
    }
};

// Topology-preserving state variable filter; safe to modulate every sample.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double lp = 0, bp = 0, hp = 0;

    // Coefficients are worked out anew on every call while only ic1 and ic2 carry over, which is
    // what lets the cutoff move. Read lp, bp or hp after the call. bp is not scaled by k, so its
    // gain at the cutoff equals q, which must be above 0.
    void process(double x, double cutoff, double q) {
        cutoff = std::fmin(std::fmax(cutoff, 10.0), kRate * 0.45);
        double g = std::tan(kPi * cutoff / kRate);
        double k = 1.0 / q;
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1, a3 = g * a2;
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        lp = v2;
        bp = v1;
        hp = x - k * v1 - v2;
    }
};

struct OnePoleLp {
    double z = 0, a = 0;
    // A lower cutoff brings `a` closer to 1 and keeps more of the old output; 3500 Hz gives about
    // 0.607. Until set() is called, a is 0 and the input passes straight through.
    void set(double cutoff) { a = std::exp(-kTwoPi * cutoff / kRate); }
    double process(double x) { return z = x * (1 - a) + z * a; }
};

// Attack / decay / sustain / release with exponential decay and release.
// `dur` is the note-on length; the release follows it.
struct Adsr {
    double attack = 0.005, decay = 0.2, sustain = 0.7, release = 0.1;

    double at(double t, double dur) const {
        if (t < 0) return 0;
        auto held = [&](double u) {
            // With an attack of 0 this test fails at once, so the division is never by zero.
            if (u < attack) return u / attack;
            return sustain + (1.0 - sustain) * std::exp(-(u - attack) / std::fmax(decay, 1e-4));
        };
        if (t < dur) return held(t);
        // Release starts from the level actually reached, so a short note does not jump: attack
        // 0.1 with dur 0.05 releases from 0.5.
        double level = held(dur);
        return level * std::exp(-(t - dur) / std::fmax(release, 1e-4));
    }
    // After seven time constants the level is e^-7, about 0.0009 or -61 dB, so cutting the sound
    // there is hardly audible.
    double tail() const { return release * 7.0; }
};

// Freeverb-style reverb (eight combs, four all-passes), mono.
class Reverb {
public:
    // `spread` lengthens every delay line by that many samples (at 44.1 kHz):
    // the right channel of a stereo reverb uses 23, so the two sides differ.
    Reverb(double room, double damp, int spread = 0) {
        static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int passes[4] = {556, 441, 341, 225};
        double scale = kRate / 44100.0;
        for (int i = 0; i < 8; ++i) m_comb[i].buf.assign(static_cast<size_t>((combs[i] + spread) * scale), 0.0);
        for (int i = 0; i < 4; ++i) m_pass[i].buf.assign(static_cast<size_t>((passes[i] + spread) * scale), 0.0);
        // Room 0 .. 1 gives 0.7 .. 0.98. Feedback has to stay below 1, or the combs grow instead
        // of dying away.
        m_feedback = 0.7 + 0.28 * room;
        m_damp = damp;
    }
    double process(double x) {
        // Scaled down because the combs build up: at feedback 0.98 a steady input grows fifty-fold
        // in each, and eight are summed.
        double in = x * 0.015;
        double out = 0;
        for (auto& c : m_comb) {
            double y = c.buf[c.pos];
            // A low-pass inside the feedback loop: the higher m_damp, the faster the treble fades
            // from one repeat to the next.
            c.store = y * (1 - m_damp) + c.store * m_damp;
            c.buf[c.pos] = in + c.store * m_feedback;
            if (++c.pos >= c.buf.size()) c.pos = 0;
            out += y;
        }
        for (auto& p : m_pass) {
            // The slot is read before it is overwritten, so the delay equals the buffer length.
            // Each pass feeds the next through `out`.
            double b = p.buf[p.pos];
            double y = b - out;
            p.buf[p.pos] = out + b * 0.5;
            if (++p.pos >= p.buf.size()) p.pos = 0;
            out = y;
        }
        return out;
    }

private:
    struct Comb {
        std::vector<double> buf;
        size_t pos = 0;
        double store = 0;
    };
    struct Pass {
        std::vector<double> buf;
        size_t pos = 0;
    };
    Comb m_comb[8];
    Pass m_pass[4];
    double m_feedback, m_damp;
};

// Adds `seconds` of reverb tail, then mixes wet into the buffer.
inline void applyReverb(Buffer& buf, double wet, double room, double tailSeconds, int spread = 0) {
    if (wet <= 0) return;
    // The added silence is run through the reverb as well, which gives the tail room to ring out.
    // The dry signal keeps its full level.
    buf.resize(buf.size() + toSamples(tailSeconds), 0.0f);
    Reverb rv(room, 0.35, spread);
    for (auto& s : buf) s = static_cast<float>(s + wet * rv.process(s));
}

// Feedback echo (delay in seconds), used for bells and leads.
inline void applyEcho(Buffer& buf, double delay, double feedback, double wet) {
    size_t d = toSamples(delay);
    if (d == 0 || wet <= 0) return;
    // Delays needed for the repeats to fall to 0.001 (-60 dB): feedback 0.5 gives about ten. The
    // floor of 0.05 keeps the logarithm finite at 0; feedback must stay below 1, where the
    // logarithm becomes 0.
    size_t extra = static_cast<size_t>(d * std::log(0.001) / std::log(std::fmax(feedback, 0.05)));
    buf.resize(buf.size() + extra, 0.0f);
    std::vector<double> line(d, 0.0);
    size_t pos = 0;
    OnePoleLp tone;
    tone.set(3500);
    for (auto& s : buf) {
        double delayed = line[pos];
        // Stores the dry sample before `s` is overwritten below, so `wet` does not affect the
        // feedback. The filter sits only in the loop: the first echo is unfiltered and later ones
        // get duller.
        line[pos] = s + tone.process(delayed) * feedback;
        if (++pos >= d) pos = 0;
        s = static_cast<float>(s + delayed * wet);
    }
}

inline void highpassInPlace(Buffer& buf, double freq) {
    // The filter starts with empty history, so pass a whole sound; separate pieces would restart
    // it at each seam.
    Biquad f = Biquad::highpass(freq);
    for (auto& s : buf) s = static_cast<float>(f.process(s));
}

}  // namespace sfx
