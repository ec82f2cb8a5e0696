/*
 * Renders single notes and drum hits as sample buffers, entirely by synthesis. Two tables map a
 * name to a render function; the public calls look the name up, run the function and then scale
 * the result to a peak set by velocity, so renderers care about shape and not final level. Pitched
 * voices rest on shared engines: decaying sine partials, a plucked-string delay loop, drawbar sums
 * and a per-sample callback under an envelope. Drums combine falling sines, filtered noise and
 * metallic partials. Phases and noise are drawn from the caller's Rng, so a result depends on its
 * state and on the order of the draws.
 */
#include "Instruments.h"

#include <algorithm>
#include <functional>
#include <map>

#include "Description.h"
#include "Mix.h"

namespace sfx {
namespace {

// ---------------------------------------------------------------- helpers

struct Partial {
    // In addPartials the ratio multiplies a fixed base, while in membrane it multiplies a pitch
    // that is still falling.
    double ratio, amp, tau;  // frequency ratio, level, decay time constant (s)
};

// Sine via a rotating phasor: cheap and accurate over a few seconds.
struct Phasor {
    // (c, s) is a point on the unit circle, the cosine and sine of the current angle; (cw, sw) is
    // the rotation that one sample adds.
    double c = 1, s = 0, cw = 1, sw = 0;
    explicit Phasor(double freq, double phase = 0) {
        double w = kTwoPi * freq / kRate;
        cw = std::cos(w);
        sw = std::sin(w);
        c = std::cos(phase);
        s = std::sin(phase);
    }
    // Returns the sine before stepping, so the first value is sin(phase), which is 0 for the
    // default phase.
    double next() {
        double v = s;
        // The new cosine is held in nc because the update of s still needs the old c.
        double nc = c * cw - s * sw;
        s = s * cw + c * sw;
        c = nc;
        return v;
    }
    // Rounding errors slowly change the length of (c, s), and with it the loudness. Dividing by
    // the length restores the amplitude without moving the phase. Long loops call this every 1024
    // samples.
    void renorm() {
        double m = 1.0 / std::sqrt(c * c + s * s);
        c *= m;
        s *= m;
    }
};

// Turns an interval in cents into a frequency ratio: 1200 gives 2.0, 100 gives about 1.0595, and
// negative values give ratios below 1.
double pitchFactor(double cents) { return std::pow(2.0, cents / 1200.0); }

// A decay time or scale that shrinks as notes rise: `base` at `ref` Hz,
// following (ref / freq)^exponent, kept within [lo, hi].
double byPitch(double freq, double base, double ref, double exponent, double lo, double hi) {
    // For marimba (base 0.5, ref 300, exponent 0.5) a 1200 Hz note gives 0.5 * (300 / 1200)^0.5 =
    // 0.25 s. freq must be above zero and lo must not exceed hi.
    return std::clamp(base * std::pow(ref / freq, exponent), lo, hi);
}

// Scales the whole buffer so that its largest absolute sample becomes target; quiet input is
// raised as well as loud input lowered.
void normalizePeak(Buffer& b, double target) {
    float peak = 0;
    for (float v : b) peak = std::max(peak, std::fabs(v));
    // An empty or practically silent buffer is left alone, which avoids dividing by zero or
    // blowing rounding noise up to full level.
    if (peak <= 1e-9f) return;
    float g = static_cast<float>(target / peak);
    for (auto& v : b) v *= g;
}

// Adds sine partials of `base` at random phases, each decaying with its own
// time constant (scaled by tauScale); those above the band are left out.
void addPartials(Buffer& out, const std::vector<Partial>& ps, double base, double tauScale, Rng& rng) {
    for (const auto& p : ps) {
        double f = base * p.ratio;
        // A sine above half the sample rate would fold back as a false lower tone, so the limit
        // sits a little below that. The skip comes before rng.uni(), so a partial left out draws
        // no random number.
        if (f > kRate * 0.45) continue;
        Phasor ph(f, rng.uni() * kTwoPi);
        // Multiplying by this factor once per sample brings the level to 1/e after tau * tauScale
        // seconds, with no exp call inside the loop. Both values must be above zero.
        double decay = std::exp(-1.0 / (p.tau * tauScale * kRate));
        double env = p.amp;
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] += static_cast<float>(env * ph.next());
            env *= decay;
            if ((i & 1023) == 1023) ph.renorm();
        }
    }
}

// A linear attack, then an exponential release (time constant `release`)
// once the held length `dur` is over.
void attackRelease(Buffer& out, double attack, double dur, double release) {
    // At least one sample of attack keeps the division below valid. It also means the first sample
    // always gets gain 0, so the note starts from silence.
    size_t att = std::max<size_t>(1, toSamples(attack));
    size_t off = toSamples(dur);
    double step = std::exp(-1.0 / (std::max(release, 1e-3) * kRate));
    double rel = 1.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double g = i < att ? static_cast<double>(i) / att : 1.0;
        // The release multiplies whatever the ramp has reached. A note shorter than its attack
        // therefore keeps climbing the ramp while the release pulls it down, with no jump in
        // level.
        if (i >= off) rel *= step;
        out[i] *= static_cast<float>(g * rel);
    }
}

// Inharmonic or harmonic partials with individual exponential decays; the
// note is damped with `release` once its held length is over.
Buffer additive(const NoteSpec& n, const std::vector<Partial>& ps, double tauScale, double attack,
                double release, double maxRing, Rng& rng) {
    // Five time constants bring a partial down to about 0.7 % of its start, so the slowest one
    // decides how long the note can ring.
    double ring = 0;
    for (const auto& p : ps) ring = std::max(ring, p.tau * tauScale * 5.0);
    ring = std::min(ring, maxRing);
    // The buffer ends at the natural ring or six release constants after the held length,
    // whichever comes first. A glock note at 880 Hz held for 0.5 s: ring 0.9 * 5 = 4.5, capped to
    // 3.0; damped end 0.5 + 4.8 = 5.3; so the length is 3.01 s.
    double length = std::min(ring, n.dur + release * 6.0) + 0.01;
    Buffer out(toSamples(length), 0.0f);
    addPartials(out, ps, n.freq, tauScale, rng);
    attackRelease(out, attack, n.dur, release);
    return out;
}

// Short filtered noise burst, the strike of a mallet or a pick.
void addClick(Buffer& out, double level, double lowpass, double tau, Rng& rng) {
    Biquad lp = Biquad::lowpass(lowpass);
    // Six time constants leave about 0.25 % of the burst. Limiting it to the buffer size keeps a
    // very short note from being written past its end.
    size_t len = std::min(out.size(), toSamples(tau * 6));
    double env = 1.0, d = std::exp(-1.0 / (tau * kRate));
    for (size_t i = 0; i < len; ++i) {
        out[i] += static_cast<float>(level * env * lp.process(rng.bi()));
        env *= d;
    }
}

// Karplus-Strong string with fractional, time-varying delay.
struct KsParams {
    // Time for the loop to fall by 60 dB, not a 1/e time constant like the tau values of the
    // partials.
    double t60 = 2.0;        // decay of the low harmonics
    double damp = 0.3;       // 0 bright .. 0.5 dark loop filter
    double exciteLp = 5000;  // brightness of the pluck
    double pick = 0.2;       // pluck position (comb), 0 = off
    double bendCents = 0;    // initial pitch offset that relaxes
    double bendTime = 0.03;
    double vibCents = 0, vibRate = 5, vibDelay = 0.2;
    // Also a 60 dB time here, so the same number damps a string far faster than it would in
    // attackRelease.
    double release = 0.15;   // decay time after the held length
    double ringOn = 0;       // seconds the string rings past its held length
};

// A burst of filtered noise about one period long is fed into a circular delay line. Each trip
// round the line reads it back one period later, slightly darker and quieter, and this repetition
// makes the pitch. Varying the read distance bends the note.
Buffer karplus(const NoteSpec& n, const KsParams& p, Rng& rng) {
    // One period in samples. The line is a fifth longer, which leaves room for the pitch to drop
    // by about 315 cents before the delay is clamped.
    double d0 = kRate / n.freq;
    size_t size = static_cast<size_t>(d0 * 1.2) + 8;
    std::vector<double> line(size, 0.0);
    double hold = n.dur + p.ringOn;
    // Ends either five release times after the hold or at 1.2 times t60, when the string has
    // fallen about 72 dB by itself, whichever is sooner.
    double length = std::min(hold + p.release * 5.0, p.t60 * 1.2 + 0.05) + 0.02;
    size_t len = toSamples(length);
    Buffer out(len, 0.0f);

    size_t exLen = static_cast<size_t>(d0) + 1;
    std::vector<double> ex(exLen);
    OnePoleLp lp;
    lp.set(p.exciteLp);
    for (auto& e : ex) e = lp.process(rng.bi());
    if (p.pick > 0) {
        // Subtracting a copy delayed by k samples weakens harmonics near multiples of 1 / pick:
        // with pick 0.25 the 4th, 8th and so on, as on a string plucked a quarter of the way
        // along. k is at least 1, since a zero shift would cancel the burst.
        size_t k = std::max<size_t>(1, static_cast<size_t>(p.pick * d0));
        // Runs backwards so that ex[i - k] still holds its original value when it is subtracted;
        // going forwards would feed results back in.
        for (size_t i = exLen; i-- > k;) ex[i] -= ex[i - k];
    }
    // Loss for one trip round the line, chosen so that the trips made in t60 seconds multiply to
    // 0.001. For a guitar at 196 Hz with t60 = 3.0 it is 10^(-3 / 588), about 0.988.
    double gHold = std::pow(10.0, -3.0 * d0 / (kRate * p.t60));
    double gRel = std::pow(10.0, -3.0 * d0 / (kRate * std::max(p.release, 0.02)));
    size_t holdEnd = toSamples(hold);
    size_t w = 0;
    double prev = 0;
    // The noise burst has a small offset that the loop filter does not remove, so it would
    // circulate with the tone. The high-pass sits outside the loop and leaves the decay unchanged.
    Biquad dc = Biquad::highpass(25.0);
    for (size_t i = 0; i < len; ++i) {
        double t = i / kRate;
        // The offset is largest at the pluck and relaxes to zero. A koto starts 35 cents sharp and
        // is about 13 cents sharp after 0.04 s.
        double cents = p.bendCents * std::exp(-t / std::max(p.bendTime, 1e-3));
        // The vibrato sine starts at zero when the delay is over and its depth grows over 0.15 s,
        // so the pitch does not step when it sets in.
        if (p.vibCents > 0 && t > p.vibDelay)
            cents += p.vibCents * std::min(1.0, (t - p.vibDelay) / 0.15) * std::sin(kTwoPi * p.vibRate * (t - p.vibDelay));
        // The loop filter delays low frequencies by about damp samples, so that much is taken off
        // the line. Otherwise high notes would sound flat: with damp 0.45 and a 40-sample period,
        // by roughly 19 cents.
        double d = d0 / pitchFactor(cents) - p.damp;
        // At least 2 keeps both interpolated reads on samples already written, and the upper bound
        // keeps them off the place about to be overwritten.
        d = std::clamp(d, 2.0, static_cast<double>(size - 3));
        double rp = static_cast<double>(w) - d;
        while (rp < 0) rp += size;
        size_t i0 = static_cast<size_t>(rp);
        double fr = rp - i0;
        // Interpolating between two neighbours allows delays that are not whole samples, which
        // tuning and smooth bends need. The modulo wraps i0 + 1 at the end of the line.
        double delayed = line[i0 % size] * (1 - fr) + line[(i0 + 1) % size] * fr;
        double filtered = (1 - p.damp) * delayed + p.damp * prev;
        // prev keeps the unfiltered sample, which makes the filter a weighted average of two
        // inputs. Its gain at zero frequency is exactly 1, so the decay of low harmonics is
        // governed by g alone.
        prev = delayed;
        double g = i < holdEnd ? gHold : gRel;
        // The burst enters during the first exLen samples only; after that the loop lives on its
        // own output.
        double v = (i < exLen ? ex[i] : 0.0) + g * filtered;
        line[w] = v;
        if (++w >= size) w = 0;
        out[i] = static_cast<float>(dc.process(v));
    }
    // The string may still be sounding where the buffer ends, so a short fade avoids a click.
    fadeOut(out, 0.01);
    return out;
}

// Pitch at time t with a scoop into the note, an optional slide from the
// previous note and delayed vibrato.
struct PitchMod {
    double scoopCents = 0, scoopTime = 0.04;
    double vibCents = 0, vibRate = 5.0, vibDelay = 0.25;
    double glideTime = 0.07;
};
// Gives the frequency at time t from the note alone, without stored state. Callers add it up into
// a phase, so pitch changes do not break the waveform.
double pitchAt(const NoteSpec& n, const PitchMod& m, double t) {
    double f = n.freq;
    // A slide replaces the scoop, so a note that slides in is not also bent from below. A
    // glideFrom of zero or less means no slide.
    if (n.glideFrom > 0) {
        double k = std::exp(-t / m.glideTime);
        // The exponent falls from 1 to 0, so the slide moves by musical interval and not by Hz.
        // From 220 to 440 the pitch starts at 220 and is about 341 Hz after glideTime.
        f = n.freq * std::pow(n.glideFrom / n.freq, k);
    } else if (m.scoopCents != 0) {
        f *= pitchFactor(m.scoopCents * std::exp(-t / m.scoopTime));
    }
    // A depth of zero switches vibrato off. Otherwise it fades in over 0.3 s once the delay has
    // passed.
    if (m.vibCents > 0 && t > m.vibDelay) {
        double depth = m.vibCents * std::min(1.0, (t - m.vibDelay) / 0.3);
        f *= pitchFactor(depth * std::sin(kTwoPi * m.vibRate * (t - m.vibDelay)));
    }
    return f;
}

// ------------------------------------------------------------ instruments

using NoteFn = std::function<Buffer(const NoteSpec&, Rng&)>;

// Two-operator style phase modulation: the carrier pc is bent by a modulator at the same frequency
// and, briefly, by one at 14 times the note. Phases start at zero and no random numbers are drawn,
// so equal notes give equal samples.
Buffer epiano(const NoteSpec& n, Rng&) {
    double tau = byPitch(n.freq, 1.6, 220, 0.35, 0.5, 3.0);
    double length = std::min(n.dur + 0.35, tau * 4.0) + 0.05;
    size_t len = toSamples(length), off = toSamples(n.dur);
    Buffer out(len);
    double pc = 0, pm = 0, pt = 0, rel = 1.0, relD = std::exp(-1.0 / (0.12 * kRate));
    // The modulator at 14 times the note is dropped once it gets near half the sample rate, where
    // it would alias.
    bool tine = n.freq * 14 < kRate * 0.45;
    for (size_t i = 0; i < len; ++i) {
        double t = i / kRate;
        // The modulation depth falls from 1.55 * vel towards 0.25 * vel, so the tone starts bright
        // and mellows. Velocity here changes brightness; loudness is set later by renderNote.
        double i1 = n.vel * (1.3 * std::exp(-t / 0.45) + 0.25);
        // The metallic ping fades with a 25 ms time constant, so it colours the attack only.
        double i2 = tine ? 0.5 * n.vel * std::exp(-t / 0.025) : 0.0;
        double mod = i1 * std::sin(pm) + i2 * std::sin(pt);
        double env = std::exp(-t / tau) * std::min(1.0, t / 0.002);
        if (i >= off) rel *= relD;
        out[i] = static_cast<float>(env * rel * (std::sin(pc + mod) + 0.15 * std::sin(2 * pc)));
        pc += kTwoPi * n.freq / kRate;
        pm += kTwoPi * n.freq / kRate;
        pt += kTwoPi * n.freq * 14 / kRate;
    }
    return out;
}

// How a struck voice is damped and hit: attack, release after the held
// length, longest ring, then the strike noise (level, low-pass, decay).
struct Strike {
    // Callers fill these by position, so changing the order of the fields would silently give
    // every struck instrument different values.
    double attack, release, maxRing;
    double click, clickLp, clickTau;
};
Buffer struck(const NoteSpec& n, const std::vector<Partial>& ps, double tauScale, const Strike& s, Rng& rng) {
    Buffer b = additive(n, ps, tauScale, s.attack, s.release, s.maxRing, rng);
    // Added after additive has applied the attack ramp, so the strike noise keeps its full force
    // at the first samples.
    addClick(b, s.click, s.clickLp, s.clickTau, rng);
    return b;
}

// The partials at 1.0 and 1.004 drift in and out of phase and give a slow beat, about 2.6 Hz for a
// 660 Hz note. At that pitch the decay scale is 1.3.
Buffer bell(const NoteSpec& n, Rng& rng) {
    static const std::vector<Partial> ps = {{1.0, 1.0, 1.0},   {1.004, 0.45, 1.1}, {2.0, 0.55, 0.55},
                                            {3.0, 0.3, 0.35},  {4.18, 0.32, 0.22}, {5.43, 0.2, 0.15},
                                            {6.79, 0.12, 0.1}, {8.2, 0.06, 0.06}};
    double scale = byPitch(n.freq, 1.0, 660, 0.5, 0.4, 2.0) * 1.3;
    return struck(n, ps, scale, {0.002, 0.6, 4.0, 0.08, 6000, 0.002}, rng);
}

// The ratios are close to the bending modes of a free metal bar. Being far from whole numbers,
// they give a glassy strike that dies away well before the fundamental.
Buffer glock(const NoteSpec& n, Rng& rng) {
    static const std::vector<Partial> ps = {{1.0, 1.0, 0.9}, {2.76, 0.3, 0.22}, {5.40, 0.14, 0.08}, {8.93, 0.05, 0.04}};
    double scale = byPitch(n.freq, 1.0, 880, 0.4, 0.5, 1.8);
    return struck(n, ps, scale, {0.001, 0.8, 3.0, 0.1, 8000, 0.0015}, rng);
}

// Also renders "celesta", which the table lists with a lower level trim.
Buffer musicbox(const NoteSpec& n, Rng& rng) {
    static const std::vector<Partial> ps = {{1.0, 1.0, 0.8}, {2.0, 0.18, 0.5}, {3.0, 0.06, 0.3}, {5.2, 0.22, 0.06}};
    double scale = byPitch(n.freq, 1.0, 660, 0.4, 0.5, 1.8);
    return struck(n, ps, scale, {0.001, 0.9, 3.0, 0.05, 9000, 0.001}, rng);
}

// Only the fundamental's decay depends on pitch, so the list is built per note and tauScale stays
// 1.0. The upper partials keep their short, fixed times at any pitch.
Buffer marimba(const NoteSpec& n, Rng& rng) {
    double tau = byPitch(n.freq, 0.5, 300, 0.5, 0.12, 0.9);
    return struck(n, {{1.0, 1.0, tau}, {3.99, 0.28, 0.06}, {9.9, 0.08, 0.015}}, 1.0, {0.001, 0.3, 3.0, 0.18, 3000, 0.002},
                  rng);
}

Buffer vibes(const NoteSpec& n, Rng& rng) {
    static const std::vector<Partial> ps = {{1.0, 1.0, 1.6}, {4.0, 0.22, 0.35}, {10.0, 0.05, 0.06}};
    Buffer b = additive(n, ps, 1.0, 0.002, 0.5, 4.0, rng);
    // A 5.5 Hz tremolo moves the gain between 0.75 and 1.0. It runs before addClick, so the strike
    // noise is not affected by it.
    for (size_t i = 0; i < b.size(); ++i) b[i] *= static_cast<float>(1.0 - 0.25 * (0.5 + 0.5 * std::sin(kTwoPi * 5.5 * i / kRate)));
    addClick(b, 0.05, 4000, 0.002, rng);
    return b;
}

Buffer kalimba(const NoteSpec& n, Rng& rng) {
    static const std::vector<Partial> ps = {{1.0, 1.0, 0.7}, {2.0, 0.05, 0.3}, {5.9, 0.25, 0.04}};
    return struck(n, ps, 1.0, {0.001, 0.4, 3.0, 0.15, 2500, 0.003}, rng);
}

Buffer steelpan(const NoteSpec& n, Rng& rng) {
    static const std::vector<Partial> ps = {{1.0, 1.0, 0.8}, {2.0, 0.7, 0.45}, {3.0, 0.35, 0.25}, {4.02, 0.12, 0.12}, {5.1, 0.05, 0.06}};
    return struck(n, ps, 1.0, {0.006, 0.4, 3.0, 0.06, 2500, 0.003}, rng);
}

// A body frequency of zero skips the resonance. The peak filter works on the finished string,
// outside the loop, so it colours the tone without altering pitch or decay.
Buffer pluckWith(const NoteSpec& n, Rng& rng, const KsParams& p, double bodyFreq = 0, double bodyDb = 0) {
    Buffer b = karplus(n, p, rng);
    if (bodyFreq > 0) {
        Biquad body = Biquad::peak(bodyFreq, 1.2, bodyDb);
        for (auto& v : b) v = static_cast<float>(body.process(v));
    }
    return b;
}

// Fields not named in the initialiser keep the KsParams defaults. Named ones must follow the order
// of declaration, which C++20 requires.
Buffer guitar(const NoteSpec& n, Rng& rng) {
    KsParams p{.t60 = byPitch(n.freq, 3.0, 196, 0.5, 0.8, 5.0), .damp = 0.28, .exciteLp = 4500, .pick = 0.22,
               .release = 0.12, .ringOn = 0.05};
    return pluckWith(n, rng, p, 220, 4);
}

// Low damp and a pluck near the end of the string keep the tone bright, and the note begins sharp
// before it settles. It rings for 0.6 s past the held length.
Buffer koto(const NoteSpec& n, Rng& rng) {
    KsParams p{.t60 = byPitch(n.freq, 2.2, 300, 0.4, 0.8, 4.0), .damp = 0.12, .exciteLp = 7500, .pick = 0.1,
               .bendCents = 35, .bendTime = 0.04, .release = 0.4, .ringOn = 0.6};
    return pluckWith(n, rng, p, 500, 3);
}

// Plucking at 0.5, the middle of the string, weakens the even harmonics and gives a round tone.
// ringOn lets notes overlap for a second after their held length.
Buffer harp(const NoteSpec& n, Rng& rng) {
    KsParams p{.t60 = byPitch(n.freq, 3.5, 260, 0.4, 1.0, 5.0), .damp = 0.35, .exciteLp = 2600, .pick = 0.5,
               .release = 0.6, .ringOn = 1.0};
    return pluckWith(n, rng, p);
}

// The one plucked voice that uses the vibrato built into karplus.
Buffer guzheng(const NoteSpec& n, Rng& rng) {
    KsParams p{.t60 = byPitch(n.freq, 3.0, 300, 0.4, 1.0, 4.5), .damp = 0.15, .exciteLp = 7000, .pick = 0.12,
               .vibCents = 18, .vibRate = 5.5, .vibDelay = 0.18, .release = 0.5, .ringOn = 0.6};
    return pluckWith(n, rng, p, 700, 3);
}

Buffer oud(const NoteSpec& n, Rng& rng) {
    KsParams p{.t60 = byPitch(n.freq, 1.4, 200, 0.4, 0.5, 2.5), .damp = 0.3, .exciteLp = 3500, .pick = 0.15,
               .bendCents = 12, .release = 0.12, .ringOn = 0.1};
    return pluckWith(n, rng, p, 240, 6);
}

Buffer pizz(const NoteSpec& n, Rng& rng) {
    KsParams p{.t60 = byPitch(n.freq, 0.6, 220, 0.3, 0.25, 1.0), .damp = 0.42, .exciteLp = 1800, .pick = 0.3,
               .release = 0.1, .ringOn = 0.3};
    return pluckWith(n, rng, p, 400, 5);
}

// Adds a second string an octave higher at 0.35 of the level. Both use the same p, so they decay
// over the same time and have equal length.
Buffer harpsichord(const NoteSpec& n, Rng& rng) {
    KsParams p{.t60 = byPitch(n.freq, 2.5, 220, 0.4, 0.8, 4.0), .damp = 0.08, .exciteLp = 9000, .pick = 0.08,
               .release = 0.1, .ringOn = 0.05};
    Buffer a = karplus(n, p, rng);
    NoteSpec up = n;
    up.freq = n.freq * 2;
    // Notes from 1250 Hz up sound with a single string, since the octave would reach 2500 Hz.
    if (up.freq < 2500) {
        Buffer b = karplus(up, p, rng);
        mixInto(a, b, 0, 0.35);
    }
    return a;
}

Buffer sitarLike(const NoteSpec& n, Rng& rng, double t60, double buzz, double ringOn) {
    KsParams p{.t60 = t60, .damp = 0.06, .exciteLp = 9000, .pick = 0.07, .bendCents = 10, .release = 0.5,
               .ringOn = ringOn};
    Buffer b = karplus(n, p, rng);
    // The bridge buzz: a resonance sweeping down through the harmonics.
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        // The centre starts at 4100 Hz, is about 2077 Hz after 0.35 s and settles towards 900 Hz.
        double fc = 900 + 3200 * std::exp(-t / 0.35);
        // process updates the filter outputs, so it must run once per sample and before f.bp is
        // read.
        f.process(b[i], fc, 5.0);
        b[i] = static_cast<float>(b[i] * 0.6 + buzz * f.bp);
    }
    return b;
}

Buffer sitar(const NoteSpec& n, Rng& rng) { return sitarLike(n, rng, 2.5, 1.4, 0.5); }
// Twice the sitar's decay time and two seconds of ringing past the held length, so repeated notes
// blend into a drone.
Buffer tanpura(const NoteSpec& n, Rng& rng) { return sitarLike(n, rng, 5.0, 1.0, 2.0); }

// A dark, quickly damped string supplies the attack and overtones, while an added sine at the
// note's frequency supplies the low weight.
Buffer upright(const NoteSpec& n, Rng& rng) {
    KsParams p{.t60 = 1.4, .damp = 0.45, .exciteLp = 900, .pick = 0.25, .release = 0.08, .ringOn = 0.02};
    Buffer b = karplus(n, p, rng);
    Phasor ph(n.freq);
    double env = 0.6, d = std::exp(-1.0 / (0.5 * kRate));
    size_t off = toSamples(n.dur + 0.02);
    for (size_t i = 0; i < b.size(); ++i) {
        // After the held length the sine loses 0.2 % per sample, falling to 1/e in about 500
        // samples, so it stops along with the damped string.
        if (i >= off) env *= 0.998;
        b[i] += static_cast<float>(env * ph.next() * std::min(1.0, i / (0.004 * kRate)));
        env *= d;
    }
    normalizePeak(b, 1.0);
    return b;
}

// Drawbar organ with a little vibrato and a key click.
Buffer organWith(const NoteSpec& n, Rng& rng, const std::vector<std::pair<double, double>>& bars, double vib) {
    // Each drawbar is a sine at a fixed ratio to the note. Six release constants after the held
    // length leave about 0.25 %, so the buffer can end there.
    double release = 0.12;
    size_t len = toSamples(n.dur + release * 6);
    Buffer out(len, 0.0f);
    for (const auto& [ratio, amp] : bars) {
        double f = n.freq * ratio;
        // Checked before the phase is drawn, so a bar that is too high uses no random number. The
        // margin leaves room for the vibrato.
        if (f > kRate * 0.42) continue;
        // The phase is counted in cycles, not radians, and wraps at 1.
        double ph = rng.uni();
        for (size_t i = 0; i < len; ++i) {
            double t = i / kRate;
            // The vibrato scales the frequency and shares one clock, so the bars move together and
            // keep their ratios.
            double fm = f * (1.0 + vib * std::sin(kTwoPi * 6.2 * t));
            out[i] += static_cast<float>(amp * std::sin(kTwoPi * ph));
            ph += fm / kRate;
            if (ph > 1) ph -= 1;
        }
    }
    attackRelease(out, 0.012, n.dur, release);
    // Comes after attackRelease so that the 12 ms attack ramp does not swallow the key click.
    addClick(out, 0.06, 3000, 0.003, rng);
    return out;
}

Buffer organ(const NoteSpec& n, Rng& rng) {
    return organWith(n, rng, {{0.5, 0.55}, {1, 1.0}, {2, 0.7}, {3, 0.25}, {4, 0.45}, {6, 0.15}, {8, 0.22}}, 0.0015);
}
Buffer jazzorgan(const NoteSpec& n, Rng& rng) {
    return organWith(n, rng, {{0.5, 0.8}, {1, 1.0}, {1.5, 0.6}, {3, 0.2}}, 0.003);
}

// An oscillator at a random start phase, so stacked notes do not line up.
Osc freeOsc(Rng& rng) {
    Osc o;
    // Uses one random draw per oscillator, so the order in which a voice creates its oscillators
    // affects its result.
    o.phase = rng.uni();
    return o;
}

// A held voice shaped by `amp`: the held part and the release tail.
// `sample(t, env)` gives the output at time t where the envelope is env.
template <class Sample>
Buffer heldVoice(const NoteSpec& n, const Adsr& amp, Sample sample) {
    // Calls sample exactly once per output sample, in rising time order. The callbacks depend on
    // this, as they advance oscillators and filters captured by reference. The length includes the
    // envelope's tail, so the release is not cut short.
    Buffer out(toSamples(n.dur + amp.tail()));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        out[i] = static_cast<float>(sample(t, amp.at(t, n.dur)));
    }
    return out;
}

// Saw oscillators through an enveloped low-pass: the brass family.
struct BrassParams {
    double attack = 0.035, decay = 0.3, sustain = 0.8, release = 0.12;
    // The two cutoff values are multiples of the note's frequency, so brightness follows pitch.
    // detune and scoop are in cents, and a negative scoop starts below the note.
    double cutBase = 1.5, cutEnv = 7.0, q = 0.9, detune = 5, scoop = -40;
    double vib = 12;
    bool triMix = false;
};
Buffer brassWith(const NoteSpec& n, Rng& rng, const BrassParams& bp) {
    // o3 draws its phase even when triMix is off, so each brass voice uses the same number of
    // random values.
    Osc o1 = freeOsc(rng), o2 = freeOsc(rng), o3 = freeOsc(rng);
    Svf f;
    PitchMod pm{.scoopCents = bp.scoop, .scoopTime = 0.03, .vibCents = bp.vib, .vibRate = 5.3, .vibDelay = 0.3};
    double det = pitchFactor(bp.detune);
    return heldVoice(n, {bp.attack, bp.decay, bp.sustain, bp.release}, [&](double t, double e) {
        double fr = pitchAt(n, pm, t);
        // The brightness envelope climbs to 1 over one and a half attacks, 52.5 ms by default,
        // then relaxes towards 0.55. Both branches give 1 at the join.
        double fe = t < bp.attack * 1.5 ? t / (bp.attack * 1.5) : 0.55 + 0.45 * std::exp(-(t - bp.attack * 1.5) / 0.25);
        // The slight detuning makes the two saws beat against each other, which thickens the tone.
        double src = o1.saw(fr) + o2.saw(fr * det);
        // The triangle runs an octave below and adds weight for the deeper instruments.
        if (bp.triMix) src = 0.6 * src + o3.tri(fr * 0.5) * 0.8;
        // With the defaults at 440 Hz, full velocity and both envelopes at 1, the cutoff is 440 *
        // 8.5 = 3740 Hz; with the envelope at 0 it is 660 Hz. Louder playing therefore opens the
        // filter further.
        double cut = fr * (bp.cutBase + bp.cutEnv * fe * n.vel * e);
        f.process(src, std::min(cut, 9000.0), bp.q);
        return f.lp * e;
    });
}
Buffer brass(const NoteSpec& n, Rng& rng) { return brassWith(n, rng, BrassParams{}); }
Buffer trumpet(const NoteSpec& n, Rng& rng) {
    return brassWith(n, rng, {.attack = 0.025, .cutBase = 2.0, .cutEnv = 10, .detune = 3});
}
Buffer horn(const NoteSpec& n, Rng& rng) {
    return brassWith(n, rng,
                     {.attack = 0.06, .sustain = 0.85, .release = 0.2, .cutBase = 1.0, .cutEnv = 3.5, .vib = 8, .triMix = true});
}
// Setting vib to 0 turns vibrato off in pitchAt.
Buffer tuba(const NoteSpec& n, Rng& rng) {
    return brassWith(n, rng,
                     {.attack = 0.02, .decay = 0.2, .sustain = 0.6, .release = 0.08, .cutBase = 1.2, .cutEnv = 4,
                      .scoop = -20, .vib = 0, .triMix = true});
}

// Cup-muted trumpet whose "wah" follows the note.
Buffer mutebrass(const NoteSpec& n, Rng& rng) {
    Osc o = freeOsc(rng);
    Svf f;
    PitchMod pm{.vibCents = 20, .vibRate = 5.5, .vibDelay = 0.15};
    return heldVoice(n, {0.03, 0.2, 0.85, 0.1}, [&](double t, double e) {
        double fr = pitchAt(n, pm, t);
        // The band rises from 500 Hz to 1900 Hz at the middle of the note and returns to 500 Hz at
        // its end, where the min holds it through the release. The 0.05 floor avoids dividing by a
        // zero length.
        double wah = 500 + 1400 * std::sin(kPi * std::min(1.0, t / std::max(n.dur, 0.05)));
        f.process(o.saw(fr), wah, 3.0);
        return f.bp * e;
    });
}

Buffer strings(const NoteSpec& n, Rng& rng) {
    Osc o[3] = {freeOsc(rng), freeOsc(rng), freeOsc(rng)};
    // The detuning is uneven on purpose of sound: -8 and +7 cents beat against the centre at
    // different speeds, so the movement does not repeat in step.
    const double det[3] = {pitchFactor(-8), 1.0, pitchFactor(7)};
    Svf f;
    PitchMod pm{.vibCents = 8, .vibRate = 5.0, .vibDelay = 0.2};
    return heldVoice(n, {0.22, 0.6, 0.85, 0.35}, [&](double t, double e) {
        double fr = pitchAt(n, pm, t);
        double src = o[0].saw(fr * det[0]) + o[1].saw(fr) + o[2].saw(fr * det[2]);
        // The cutoff follows the note, 3000 Hz at 440 Hz for instance, and stops rising at 4500 Hz
        // so that high notes do not turn harsh.
        f.process(src, std::min(fr * 5 + 800, 4500.0), 0.6);
        return f.lp * e;
    });
}

Buffer pad(const NoteSpec& n, Rng& rng) {
    Osc a = freeOsc(rng), b = freeOsc(rng), c = freeOsc(rng);
    Svf f;
    return heldVoice(n, {0.45, 1.0, 0.9, 0.8}, [&](double t, double e) {
        // A slow drift of 0.2 % replaces the usual vibrato. The filter sweeps between 800 and 1400
        // Hz at half that speed, so tone and pitch do not move together.
        double fr = n.freq * (1.0 + 0.002 * std::sin(kTwoPi * 0.3 * t));
        double src = a.saw(fr) + b.saw(fr * pitchFactor(11)) + 0.8 * c.tri(fr * 0.5);
        f.process(src, 1100 + 300 * std::sin(kTwoPi * 0.15 * t), 0.7);
        return f.lp * e;
    });
}

// Vowel formants (frequency, gain) for voice-like sounds.
const double kVowelA[3][2] = {{730, 1.0}, {1090, 0.5}, {2440, 0.22}};

// Sums two singers, tuned 9 cents below and above the note. The second also has formants 4 %
// higher and a different vibrato rate, so the two are heard as separate voices.
Buffer choir(const NoteSpec& n, Rng& rng) {
    Buffer out;
    for (int v = 0; v < 2; ++v) {
        Osc o = freeOsc(rng);
        Biquad fm[3];
        for (int k = 0; k < 3; ++k) fm[k] = Biquad::bandpass(kVowelA[k][0] * (v ? 1.04 : 1.0), 7.0);
        double det = pitchFactor(v ? 9 : -9), vr = v ? 5.1 : 4.7, jit = 0;
        Buffer one = heldVoice(n, {0.3, 1.0, 0.9, 0.5}, [&](double t, double e) {
            // Heavily smoothed noise, used below as a small random wander in pitch. It starts at
            // zero for each singer.
            jit = jit * 0.999 + rng.bi() * 0.001;
            double fr = n.freq * det * pitchFactor(14 * std::sin(kTwoPi * vr * t) + 20 * jit);
            double src = o.saw(fr);
            double y = 0;
            // The formant filters work side by side on the same source, and their outputs are
            // added with the vowel's gains.
            for (int k = 0; k < 3; ++k) y += kVowelA[k][1] * fm[k].process(src);
            return y * e;
        });
        // out starts empty, so this relies on mixInto to lengthen its target.
        mixInto(out, one, 0, 1.0);
    }
    return out;
}

Buffer accordion(const NoteSpec& n, Rng& rng) {
    Osc a = freeOsc(rng), b = freeOsc(rng), c = freeOsc(rng);
    Biquad lp = Biquad::lowpass(3200, 0.7), pk = Biquad::peak(1400, 1.0, 5);
    // Reeds 18 cents apart give the characteristic beating; a third reed sounds an octave below.
    double d1 = pitchFactor(-9), d2 = pitchFactor(9);
    return heldVoice(n, {0.03, 0.3, 0.9, 0.08}, [&](double t, double e) {
        double src = a.pulse(n.freq * d1, 0.35) + b.pulse(n.freq * d2, 0.4) + 0.5 * c.pulse(n.freq * 0.5, 0.3);
        double trem = 1.0 - 0.08 * std::sin(kTwoPi * 4.0 * t);
        return pk.process(lp.process(src)) * e * trem;
    });
}

// Mixes a three-harmonic tone with noise filtered around 1.5 times the pitch, so the breath
// follows the melody. breath sets the noise level and h2 the second harmonic.
Buffer breathy(const NoteSpec& n, Rng& rng, double breath, const PitchMod& pm, double attack, double h2) {
    double ph = rng.uni();
    Svf noiseBand;
    Biquad chiffHp = Biquad::highpass(2500);
    return heldVoice(n, {attack, 0.4, 0.85, 0.12}, [&](double t, double e) {
        double fr = pitchAt(n, pm, t);
        double tone = std::sin(kTwoPi * ph) + h2 * std::sin(2 * kTwoPi * ph) + 0.05 * std::sin(3 * kTwoPi * ph);
        ph += fr / kRate;
        // Keeping the phase within one cycle preserves its precision on long notes; the
        // whole-number harmonics are unaffected by the wrap.
        ph -= std::floor(ph);
        noiseBand.process(rng.bi(), fr * 1.5, 2.0);
        // A burst of high noise with a 20 ms time constant marks the start. It is added outside
        // the envelope e, because e is still small during the attack and would hide it.
        double chiff = chiffHp.process(rng.bi()) * std::exp(-t / 0.02) * 0.3;
        double trem = 1.0 + 0.06 * std::sin(kTwoPi * 4.5 * t);
        return (tone * trem + breath * 2.5 * noiseBand.bp) * e + chiff * n.vel;
    });
}

Buffer flute(const NoteSpec& n, Rng& rng) {
    return breathy(n, rng, 0.12, {.vibCents = 10, .vibRate = 5.0, .vibDelay = 0.3}, 0.05, 0.15);
}
Buffer ney(const NoteSpec& n, Rng& rng) {
    PitchMod pm{.scoopCents = -50, .scoopTime = 0.05, .vibCents = 14, .vibRate = 5.5, .vibDelay = 0.25};
    return breathy(n, rng, 0.16, pm, 0.08, 0.08);
}
// The deepest scoop and strongest vibrato of the breathy voices, with a slower slide between
// notes.
Buffer shakuhachi(const NoteSpec& n, Rng& rng) {
    PitchMod pm{.scoopCents = -90, .scoopTime = 0.07, .vibCents = 22, .vibRate = 4.5, .vibDelay = 0.4, .glideTime = 0.1};
    return breathy(n, rng, 0.2, pm, 0.09, 0.1);
}
Buffer whistle(const NoteSpec& n, Rng& rng) {
    return breathy(n, rng, 0.04, {.vibCents = 15, .vibRate = 5.5, .vibDelay = 0.2}, 0.02, 0.02);
}

// The resonance peaks stay at fixed frequencies while the pitch moves, as with an instrument body.
// Random changes of up to 5 % in the level of each sample add the roughness of the bow.
Buffer erhu(const NoteSpec& n, Rng& rng) {
    Osc o = freeOsc(rng);
    PitchMod pm{.scoopCents = -70, .scoopTime = 0.05, .vibCents = 28, .vibRate = 6.0, .vibDelay = 0.12, .glideTime = 0.06};
    Biquad f1 = Biquad::peak(850, 1.5, 9), f2 = Biquad::peak(2600, 2.0, 5), lp = Biquad::lowpass(4200);
    return heldVoice(n, {0.08, 0.4, 0.85, 0.15}, [&](double t, double e) {
        double fr = pitchAt(n, pm, t);
        double bow = 1.0 + 0.05 * rng.bi();
        return lp.process(f2.process(f1.process(o.saw(fr) * bow))) * e;
    });
}

// A pulse of width 0.5 is a square wave, which holds only odd harmonics, much like a clarinet's
// low notes. The cutoff opens from 2.5 to 5 times the pitch with envelope and velocity.
Buffer clarinet(const NoteSpec& n, Rng& rng) {
    Osc o = freeOsc(rng);
    Svf f;
    PitchMod pm{.vibCents = 7, .vibRate = 5.0, .vibDelay = 0.35};
    return heldVoice(n, {0.03, 0.3, 0.9, 0.08}, [&](double t, double e) {
        double fr = pitchAt(n, pm, t);
        f.process(o.pulse(fr, 0.5), fr * (2.5 + 2.5 * e * n.vel), 0.8);
        return f.lp * e;
    });
}

Buffer chipWith(const NoteSpec& n, Rng& rng, double width) {
    Osc o = freeOsc(rng);
    PitchMod pm{.vibCents = 18, .vibRate = 6.0, .vibDelay = 0.18};
    Biquad soft = Biquad::lowpass(6000);
    return heldVoice(n, {0.002, 0.15, 0.55, 0.04},
                     [&](double t, double e) { return soft.process(o.pulse(pitchAt(n, pm, t), width)) * e; });
}
// A quarter-width pulse sounds thinner and more nasal than the square wave used by chipsquare.
Buffer chip(const NoteSpec& n, Rng& rng) { return chipWith(n, rng, 0.25); }
Buffer chipsquare(const NoteSpec& n, Rng& rng) { return chipWith(n, rng, 0.5); }

Buffer chipbass(const NoteSpec& n, Rng& rng) {
    Osc o = freeOsc(rng);
    // The triangle is rounded to steps of 1/7.5, so 0.5 becomes round(3.75) / 7.5, about 0.533.
    // The envelope comes after the rounding, so the steps shrink with the note instead of dropping
    // out one by one.
    Buffer out = heldVoice(n, {0.002, 0.2, 0.9, 0.03}, [&](double, double e) {
        // Stepped triangle, as in old console sound chips.
        return std::round(o.tri(n.freq) * 7.5) / 7.5 * e;
    });
    // Applied after the rounding to take the edge off the steps.
    Biquad lp = Biquad::lowpass(3000);
    for (auto& v : out) v = static_cast<float>(lp.process(v));
    return out;
}

Buffer bass(const NoteSpec& n, Rng& rng) {
    Osc o = freeOsc(rng);
    Phasor sub(n.freq);
    Svf f;
    Buffer out = heldVoice(n, {0.004, 0.7, 0.55, 0.06}, [&](double t, double e) {
        // At 55 Hz and full velocity the cutoff falls from 532.5 Hz towards 202.5 Hz, which gives
        // a short pluck at the start. The added 120 Hz keeps very low notes from closing up.
        double cut = n.freq * (1.5 + 6.0 * n.vel * std::exp(-t / 0.07)) + 120;
        f.process(o.saw(n.freq), cut, 1.1);
        return (f.lp * 0.8 + 0.6 * sub.next()) * e;
    });
    addClick(out, 0.05, 1500, 0.003, rng);
    return out;
}

Buffer synbass(const NoteSpec& n, Rng& rng) {
    Osc a = freeOsc(rng), b = freeOsc(rng);
    Svf f;
    return heldVoice(n, {0.002, 0.3, 0.7, 0.05}, [&](double t, double e) {
        double cut = 180 + 1600 * n.vel * std::exp(-t / 0.1);
        f.process(a.pulse(n.freq, 0.5) + 0.7 * b.saw(n.freq * pitchFactor(6)), cut, 2.5);
        // tanh bounds the resonant output and adds harmonics. It runs before the envelope, so the
        // amount of distortion does not change as the note fades.
        return std::tanh(1.5 * f.lp) * e;
    });
}

Buffer softbass(const NoteSpec& n, Rng& rng) {
    Osc t1 = freeOsc(rng);
    Phasor ph(n.freq);
    // Lives outside the callback to count samples across calls, so that the phasor can be
    // renormalised every 1024 samples.
    size_t i = 0;
    return heldVoice(n, {0.02, 0.5, 0.75, 0.12}, [&](double, double e) {
        double v = (ph.next() + 0.25 * t1.tri(n.freq * 2)) * e;
        if ((i++ & 1023) == 1023) ph.renorm();
        return v;
    });
}

// A drone whose vowel opens and closes on the beat.
Buffer didgeridoo(const NoteSpec& n, Rng& rng) {
    Osc o = freeOsc(rng);
    Svf f1, f2;
    return heldVoice(n, {0.08, 0.5, 0.9, 0.2}, [&](double t, double e) {
        // The phase offset closes the vowel at the start of the note. With beatHz 2 it is fully
        // open after 0.25 s and closed again at 0.5 s, moving the lower formant between 280 and
        // 700 Hz.
        double wob = 0.5 + 0.5 * std::sin(kTwoPi * n.beatHz * t - kPi / 2);
        // Runs at half the speed of wob, so the vowel pattern takes two beats to repeat.
        double wob2 = 0.5 + 0.5 * std::sin(kTwoPi * n.beatHz * 0.5 * t);
        double src = o.saw(n.freq * (1.0 + 0.004 * std::sin(kTwoPi * 0.7 * t)));
        f1.process(src, 280 + 420 * wob, 4.0);
        f2.process(src, 1300 + 700 * wob2, 6.0);
        double breath = 0.9 + 0.1 * std::sin(kTwoPi * n.beatHz * 2 * t);
        return (f1.bp + 0.5 * f2.bp + 0.15 * src) * e * breath;
    });
}

// The table is built on the first call and shared afterwards. A new instrument needs only an entry
// here, because lookups, name lists and validation all read this table.
const std::map<std::string, std::pair<NoteFn, double>>& instruments() {
    // name -> (renderer, level trim: sustained voices sit lower than plucks)
    static const std::map<std::string, std::pair<NoteFn, double>> table = {
        {"epiano", {epiano, 0.9}},     {"bell", {bell, 0.85}},         {"glock", {glock, 0.8}},
        {"musicbox", {musicbox, 0.8}}, {"celesta", {musicbox, 0.7}},   {"marimba", {marimba, 1.0}},
        {"vibes", {vibes, 0.85}},      {"kalimba", {kalimba, 0.9}},    {"steelpan", {steelpan, 0.9}},
        {"guitar", {guitar, 1.0}},     {"koto", {koto, 1.0}},          {"harp", {harp, 0.9}},
        {"guzheng", {guzheng, 1.0}},   {"oud", {oud, 1.0}},            {"pizz", {pizz, 1.0}},
        {"harpsichord", {harpsichord, 0.9}}, {"sitar", {sitar, 0.9}}, {"tanpura", {tanpura, 0.6}},
        {"upright", {upright, 1.0}},   {"organ", {organ, 0.5}},        {"jazzorgan", {jazzorgan, 0.5}},
        {"brass", {brass, 0.6}},       {"trumpet", {trumpet, 0.6}},    {"horn", {horn, 0.6}},
        {"tuba", {tuba, 0.7}},         {"mutebrass", {mutebrass, 0.7}}, {"strings", {strings, 0.5}},
        {"pad", {pad, 0.45}},          {"choir", {choir, 0.5}},        {"accordion", {accordion, 0.55}},
        {"flute", {flute, 0.6}},       {"ney", {ney, 0.6}},            {"shakuhachi", {shakuhachi, 0.6}},
        {"whistle", {whistle, 0.55}},  {"erhu", {erhu, 0.6}},          {"clarinet", {clarinet, 0.6}},
        {"chip", {chip, 0.45}},        {"chipsquare", {chipsquare, 0.4}}, {"chipbass", {chipbass, 0.7}},
        {"bass", {bass, 0.9}},         {"synbass", {synbass, 0.8}},    {"softbass", {softbass, 0.8}},
        {"didgeridoo", {didgeridoo, 0.7}},
    };
    return table;
}

// ------------------------------------------------------------------ drums

using DrumFn = std::function<Buffer(double vel, double tune, Rng&)>;

// Pitched membrane: a sine whose pitch falls from `f0` to `f1`.
Buffer membrane(double f0, double f1, double drop, double tau, double len, double noiseLevel, double noiseLp,
                double noiseTau, Rng& rng, std::vector<Partial> modes = {}) {
    // Oscillator phases are in cycles and start at zero, unlike the random phases of addPartials,
    // so the tonal part begins in the same way at each hit.
    size_t n = toSamples(len);
    Buffer out(n);
    double ph = 0;
    std::vector<double> mph(modes.size(), 0.0);
    Biquad nlp = Biquad::lowpass(noiseLp);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        // With the kick's values the pitch starts at 160 Hz, is about 89 Hz after 0.03 s and
        // settles at 48 Hz.
        double f = f1 + (f0 - f1) * std::exp(-t / drop);
        double v = std::sin(kTwoPi * ph) * std::exp(-t / tau);
        ph += f / kRate;
        for (size_t k = 0; k < modes.size(); ++k) {
            v += modes[k].amp * std::sin(kTwoPi * mph[k]) * std::exp(-t / modes[k].tau);
            // The overtones use the momentary pitch f, so they fall together with the fundamental.
            mph[k] += f * modes[k].ratio / kRate;
        }
        // The noise is drawn even at level 0, so noiseTau must still be above zero and the number
        // of random draws does not depend on the level.
        v += noiseLevel * nlp.process(rng.bi()) * std::exp(-t / noiseTau);
        out[i] = static_cast<float>(v);
    }
    fadeIn(out, 0.0005);
    fadeOut(out, 0.01);
    return out;
}

// Noise through a filter with an exponential decay and a short attack.
Buffer noiseHit(double tau, double len, double attack, Biquad f1, Biquad f2, Rng& rng) {
    // The filters are passed by value, so processing here does not alter the caller's copies. They
    // run one after the other on the same noise.
    size_t n = toSamples(len);
    Buffer out(n);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        // An attack of zero skips the ramp and the division by zero it would bring.
        double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        out[i] = static_cast<float>(f2.process(f1.process(rng.bi())) * a * std::exp(-t / tau));
    }
    fadeOut(out, 0.005);
    return out;
}

// Unlike additive there is no held length: the partials decay at their own tau in seconds and len
// alone decides where the sound stops, smoothed by the final fade.
Buffer metallic(const std::vector<Partial>& ps, double base, double len, double attack, Rng& rng) {
    Buffer out(toSamples(len), 0.0f);
    addPartials(out, ps, base, 1.0, rng);
    fadeIn(out, attack);
    fadeOut(out, 0.02);
    return out;
}

Buffer kick(double, double tune, Rng& rng) {
    Buffer b = membrane(160 * tune, 48 * tune, 0.03, 0.22, 0.45, 0.0, 1000, 0.01, rng);
    addClick(b, 0.35, 5000, 0.0015, rng);
    // Soft clipping after the click is added, so click and body are squeezed together. A sample of
    // 1.0 becomes about 0.885; renderDrum restores the peak afterwards.
    for (auto& v : b) v = static_cast<float>(std::tanh(1.4 * v));
    return b;
}
Buffer snare(double, double tune, Rng& rng) {
    // The tonal drum head fades within a few hundredths of a second, leaving the longer noise
    // below to act as the snare wires.
    Buffer b = membrane(240 * tune, 185 * tune, 0.01, 0.06, 0.3, 0.0, 1000, 0.01, rng, {{1.78, 0.4, 0.04}});
    Buffer n = noiseHit(0.1, 0.3, 0.0, Biquad::highpass(1200), Biquad::peak(4000, 0.8, 4), rng);
    mixInto(b, n, 0, 0.9);
    return b;
}
Buffer rim(double, double tune, Rng& rng) {
    Buffer b = metallic({{1.0, 1.0, 0.012}, {2.1, 0.5, 0.008}}, 820 * tune, 0.08, 0.0, rng);
    addClick(b, 0.6, 6000, 0.001, rng);
    return b;
}
Buffer clap(double, double, Rng& rng) {
    size_t n = toSamples(0.3);
    Buffer out(n);
    Biquad bp = Biquad::bandpass(1150, 1.4), hp = Biquad::highpass(500);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        double env = 0;
        // Three short bursts start at 0, 9 and 18 ms, like several hands that do not quite meet.
        for (int k = 0; k < 3; ++k) {
            double tk = t - 0.009 * k;
            // A burst that has not started must be skipped, because the exponential of a negative
            // time would be greater than 1.
            if (tk >= 0) env += std::exp(-tk / 0.004);
        }
        // From 20 ms on a longer tail stands in for the room.
        if (t > 0.02) env += 0.8 * std::exp(-(t - 0.02) / 0.07);
        out[i] = static_cast<float>(hp.process(bp.process(rng.bi())) * env);
    }
    return out;
}
Buffer hat(double, double, Rng& rng) {
    Buffer b = noiseHit(0.022, 0.1, 0.0, Biquad::highpass(6500), Biquad::peak(9000, 1.0, 3), rng);
    // Jitter the plate modes per hit so fast patterns do not ring as a tone.
    Buffer m = metallic({{1.0, 0.2, 0.02}, {1.47, 0.2, 0.02}, {1.93, 0.15, 0.015}}, 4300 * (1 + 0.04 * rng.bi()), 0.1, 0.0, rng);
    mixInto(b, m, 0, 0.5);
    return b;
}
// Uses the same mode ratios and base range as hat with longer decays, so the two sound like one
// pair of cymbals.
Buffer openhat(double, double, Rng& rng) {
    Buffer b = noiseHit(0.16, 0.5, 0.0, Biquad::highpass(6000), Biquad::peak(8500, 1.0, 3), rng);
    Buffer m = metallic({{1.0, 0.2, 0.15}, {1.47, 0.2, 0.12}, {1.93, 0.15, 0.1}}, 4300 * (1 + 0.04 * rng.bi()), 0.5, 0.0, rng);
    mixInto(b, m, 0, 0.4);
    return b;
}
// The base frequency is fixed, with no change from hit to hit, and the click gives each stroke a
// clear start.
Buffer ride(double, double, Rng& rng) {
    Buffer b = noiseHit(0.35, 1.2, 0.0, Biquad::highpass(5000), Biquad::peak(7000, 1.0, 2), rng);
    Buffer m = metallic({{1.0, 0.5, 0.6}, {1.41, 0.35, 0.5}, {1.83, 0.25, 0.4}, {2.3, 0.15, 0.3}}, 3100, 1.2, 0.0, rng);
    mixInto(b, m, 0, 0.6);
    addClick(b, 0.3, 8000, 0.001, rng);
    return b;
}
// The noise rises over 4 ms and the modes over 10 ms, so the hit swells slightly instead of
// starting as a click.
Buffer crash(double, double, Rng& rng) {
    Buffer b = noiseHit(0.9, 2.5, 0.004, Biquad::highpass(2500), Biquad::peak(6000, 0.7, 3), rng);
    Buffer m = metallic({{1.0, 0.3, 0.9}, {1.33, 0.3, 0.8}, {1.71, 0.25, 0.7}, {2.23, 0.2, 0.6}, {2.9, 0.15, 0.5}},
                        2700, 2.5, 0.01, rng);
    mixInto(b, m, 0, 0.35);
    return b;
}
// The 12 ms attack is long for percussion and gives the soft onset of grains being thrown.
Buffer shaker(double, double, Rng& rng) {
    return noiseHit(0.03, 0.12, 0.012, Biquad::bandpass(6500, 1.2), Biquad::highpass(3000), rng);
}
Buffer tambourine(double, double, Rng& rng) {
    Buffer b = noiseHit(0.06, 0.25, 0.002, Biquad::highpass(5500), Biquad::peak(7500, 1.2, 4), rng);
    // Several jingles, each a little off the others and different every hit.
    Buffer m;
    for (int j = 0; j < 4; ++j) {
        Buffer one = metallic({{1.0, 0.5, 0.05}, {1.29, 0.4, 0.04}, {1.56, 0.3, 0.03}},
                              4200 * (1 + 0.12 * rng.bi()), 0.2, 0.0, rng);
        // Each jingle has a base within 12 % of 4200 Hz and starts up to 4 ms late. m begins empty
        // and has to grow as they are mixed in.
        mixInto(m, one, toSamples(0.004 * rng.uni()), 0.25);
    }
    mixInto(b, m, 0, 0.35);
    return b;
}
// The pitch falls by a fifth, from 1.5 * f to f. The low tom, with f = 100 and tune 1, goes from
// 150 to 100 Hz.
Buffer tom(double f, double tune, Rng& rng) {
    return membrane(f * 1.5 * tune, f * tune, 0.05, 0.28, 0.7, 0.3, 2000, 0.01, rng, {{1.6, 0.25, 0.08}});
}
Buffer taiko(double, double tune, Rng& rng) {
    Buffer b = membrane(95 * tune, 62 * tune, 0.04, 0.45, 1.3, 0.5, 700, 0.03, rng, {{1.59, 0.35, 0.2}, {2.14, 0.15, 0.1}});
    for (auto& v : b) v = static_cast<float>(std::tanh(1.3 * v));
    return b;
}
// The pitch barely moves, from 98 to 92 Hz, and the overtones lie near 1.5, 2 and 2.5, so the drum
// is heard as a definite note.
Buffer timpani(double, double tune, Rng& rng) {
    return membrane(98 * tune, 92 * tune, 0.05, 0.9, 2.0, 0.2, 600, 0.01, rng,
                    {{1.5, 0.5, 0.7}, {1.98, 0.3, 0.5}, {2.44, 0.2, 0.35}});
}
Buffer conga(double f, double tune, Rng& rng) {
    Buffer b = membrane(f * 1.1 * tune, f * tune, 0.01, 0.16, 0.45, 0.4, 3500, 0.004, rng, {{1.5, 0.2, 0.05}});
    return b;
}
Buffer woodblock(double, double tune, Rng& rng) {
    Buffer b = metallic({{1.0, 1.0, 0.035}, {2.7, 0.3, 0.015}}, 880 * tune, 0.15, 0.0, rng);
    addClick(b, 0.4, 4000, 0.001, rng);
    return b;
}
Buffer sticks(double, double tune, Rng& rng) {
    Buffer b = metallic({{1.0, 1.0, 0.028}, {1.63, 0.6, 0.02}}, 2400 * tune, 0.1, 0.0, rng);
    addClick(b, 0.5, 7000, 0.001, rng);
    return b;
}
Buffer cowbell(double, double tune, Rng& rng) {
    size_t n = toSamples(0.4);
    Buffer out(n);
    Osc a, b;
    Biquad bp = Biquad::bandpass(900 * tune, 1.5);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        // A fast part and a slower one together give a hard knock followed by a quieter ring.
        double env = 0.7 * std::exp(-t / 0.05) + 0.3 * std::exp(-t / 0.25);
        // The two pulses are close to a fifth apart but not exactly, which gives the clanging
        // tone. No random numbers are used, so the result depends on tune alone.
        out[i] = static_cast<float>(bp.process(a.pulse(545 * tune) + b.pulse(815 * tune)) * env);
    }
    (void)rng;
    return out;
}
Buffer tablaNa(double, double tune, Rng& rng) {
    // Whole-number ratios make this stroke ring with a clear pitch, unlike the uneven ratios of
    // the wooden and metal sounds.
    Buffer b = metallic({{1.0, 1.0, 0.25}, {2.0, 0.5, 0.15}, {3.0, 0.35, 0.1}, {4.0, 0.15, 0.06}}, 520 * tune, 0.6, 0.0, rng);
    addClick(b, 0.8, 5000, 0.0015, rng);
    return b;
}
Buffer tablaTin(double, double tune, Rng& rng) {
    Buffer b = metallic({{1.0, 1.0, 0.12}, {2.0, 0.3, 0.08}, {3.0, 0.2, 0.05}}, 520 * tune, 0.35, 0.0, rng);
    addClick(b, 0.4, 4000, 0.001, rng);
    return b;
}
Buffer tablaGe(double, double tune, Rng& rng) {
    // The bass drum's pitch rises as the palm presses the head.
    size_t n = toSamples(0.8);
    Buffer out(n);
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        // Starts at 82 Hz, reaches about 106 Hz after 0.12 s and approaches 120 Hz.
        double f = (82 + 38 * (1 - std::exp(-t / 0.12))) * tune;
        out[i] = static_cast<float>(std::sin(kTwoPi * ph) * std::exp(-t / 0.35));
        ph += f / kRate;
    }
    addClick(out, 0.3, 800, 0.004, rng);
    // The fade comes after the click is added, so it smooths the start of both.
    fadeIn(out, 0.0005);
    fadeOut(out, 0.02);
    return out;
}
Buffer doum(double, double tune, Rng& rng) {
    return membrane(120 * tune, 92 * tune, 0.02, 0.3, 0.8, 0.3, 900, 0.01, rng, {{1.52, 0.25, 0.12}});
}
Buffer tek(double vel, double tune, Rng& rng) {
    Buffer b = noiseHit(0.018, 0.12, 0.0, Biquad::bandpass(3400 * tune, 1.8), Biquad::highpass(800), rng);
    Buffer m = metallic({{1.0, 0.6, 0.03}, {1.55, 0.3, 0.02}}, 720 * tune, 0.12, 0.0, rng);
    mixInto(b, m, 0, 0.5);
    (void)vel;
    return b;
}
Buffer frame(double, double tune, Rng& rng) {
    Buffer b = membrane(90 * tune, 72 * tune, 0.03, 0.35, 0.9, 0.2, 1200, 0.01, rng);
    // The noise lasts 0.5 s against 0.9 s for the drum head, so the slap ends first and the low
    // tone is left.
    Buffer n = noiseHit(0.12, 0.5, 0.002, Biquad::bandpass(1600, 1.0), Biquad::highpass(600), rng);
    mixInto(b, n, 0, 0.35);
    return b;
}
Buffer gong(double, double tune, Rng& rng) {
    std::vector<Partial> ps = {{1.0, 1.0, 3.0}, {1.52, 0.6, 2.4}, {2.11, 0.5, 2.0}, {2.93, 0.35, 1.5},
                               {3.61, 0.3, 1.2}, {4.42, 0.2, 1.0}, {5.9, 0.12, 0.7}};
    // The 60 ms fade-in lets the metal bloom, while the separate noise burst supplies the stroke
    // itself.
    Buffer b = metallic(ps, 105 * tune, 5.0, 0.06, rng);
    Buffer n = noiseHit(0.3, 1.0, 0.01, Biquad::lowpass(1200), Biquad::highpass(100), rng);
    mixInto(b, n, 0, 0.25);
    return b;
}
Buffer triangleInst(double, double tune, Rng& rng) {
    return metallic({{1.0, 1.0, 1.1}, {1.62, 0.5, 0.9}, {2.31, 0.35, 0.7}, {3.07, 0.2, 0.5}}, 1900 * tune, 2.0, 0.0, rng);
}
Buffer tollbell(double, double tune, Rng& rng) {
    // The partial at half the base frequency rings longest and remains as the hum. The one at 1.19
    // is close to a minor third, typical of church bells.
    std::vector<Partial> ps = {{0.5, 0.6, 4.0}, {1.0, 1.0, 2.5}, {1.19, 0.7, 2.0}, {1.5, 0.4, 1.6},
                               {2.0, 0.5, 1.2}, {2.51, 0.3, 0.9}, {2.99, 0.25, 0.7}, {4.17, 0.15, 0.5}};
    Buffer b = metallic(ps, 220 * tune, 5.0, 0.002, rng);
    addClick(b, 0.2, 3000, 0.003, rng);
    return b;
}
Buffer bubble(double, double tune, Rng&) {
    size_t n = toSamples(0.09);
    Buffer out(n);
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        // The rising pitch, from 380 towards 1480 Hz, is what makes the short sine sound like a
        // bubble.
        double f = (380 + 1100 * (1 - std::exp(-t / 0.03))) * tune;
        out[i] = static_cast<float>(std::sin(kTwoPi * ph) * std::exp(-t / 0.03) * std::min(1.0, t / 0.002));
        ph += f / kRate;
    }
    return out;
}
Buffer brush(double, double, Rng& rng) {
    return noiseHit(0.1, 0.3, 0.02, Biquad::bandpass(3000, 0.8), Biquad::highpass(900), rng);
}
Buffer chipkick(double, double tune, Rng&) {
    size_t n = toSamples(0.18);
    Buffer out(n);
    Osc o;
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        // Falls from 220 Hz towards 50 Hz with a 25 ms time constant, the same idea as membrane
        // but with a square wave.
        double f = (50 + 170 * std::exp(-t / 0.025)) * tune;
        out[i] = static_cast<float>(o.pulse(f, 0.5) * std::exp(-t / 0.06) * 0.8);
    }
    Biquad lp = Biquad::lowpass(1800);
    for (auto& v : out) v = static_cast<float>(lp.process(v));
    return out;
}
// Sample-and-hold noise: the grainy hiss of old sound chips.
Buffer chipnoise(double tau, double len, double rate, Rng& rng) {
    size_t n = toSamples(len);
    Buffer out(n);
    // Starting acc at 1 forces a draw on the first sample, so the sound does not begin with
    // silence from the initial held value.
    double held = 0, acc = 1;
    for (size_t i = 0; i < n; ++i) {
        acc += rate / kRate;
        if (acc >= 1) {
            // Subtracting 1 instead of resetting keeps the fraction left over, so the average rate
            // is right even when kRate / rate is not whole.
            acc -= 1;
            // Only two levels are used, which gives the noise its coarse, digital character.
            held = rng.chance(0.5) ? 1.0 : -1.0;
        }
        out[i] = static_cast<float>(held * std::exp(-(i / kRate) / tau) * 0.7);
    }
    return out;
}
Buffer chipsnare(double, double, Rng& rng) { return chipnoise(0.07, 0.22, 7000, rng); }
Buffer chiphat(double, double, Rng& rng) {
    Buffer b = chipnoise(0.015, 0.06, 11000, rng);
    // Removes the low part that held noise contains, leaving the thin tick of a closed hat.
    highpassInPlace(b, 5000);
    return b;
}

// Toms, congas and bongo are wrapped in small functions that fix their base frequency, because the
// shared signature has room only for velocity and tuning.
const std::map<std::string, DrumFn>& drums() {
    static const std::map<std::string, DrumFn> table = {
        {"kick", kick},
        {"snare", snare},
        {"rim", rim},
        {"clap", clap},
        {"hat", hat},
        {"openhat", openhat},
        {"ride", ride},
        {"crash", crash},
        {"shaker", shaker},
        {"tambourine", tambourine},
        {"tomhi", [](double, double t, Rng& r) { return tom(210, t, r); }},
        {"tommid", [](double, double t, Rng& r) { return tom(150, t, r); }},
        {"tomlo", [](double, double t, Rng& r) { return tom(100, t, r); }},
        {"taiko", taiko},
        {"timpani", timpani},
        {"congahi", [](double, double t, Rng& r) { return conga(340, t, r); }},
        {"congalo", [](double, double t, Rng& r) { return conga(230, t, r); }},
        {"bongo", [](double, double t, Rng& r) { return conga(480, t, r); }},
        {"woodblock", woodblock},
        {"sticks", sticks},
        {"cowbell", cowbell},
        {"tablana", tablaNa},
        {"tablatin", tablaTin},
        {"tablage", tablaGe},
        {"doum", doum},
        {"tek", tek},
        {"frame", frame},
        {"gong", gong},
        {"triangle", triangleInst},
        {"tollbell", tollbell},
        {"bubble", bubble},
        {"brush", brush},
        {"chipkick", chipkick},
        {"chipsnare", chipsnare},
        {"chiphat", chiphat},
    };
    return table;
}

}  // namespace

bool knownInstrument(const std::string& name) { return instruments().count(name) != 0; }

// std::map is ordered by key, so the names come out sorted.
std::vector<std::string> instrumentNames() {
    std::vector<std::string> v;
    for (const auto& kv : instruments()) v.push_back(kv.first);
    return v;
}

// An unknown name yields an empty buffer without an error, so callers that need a message must
// check the name first.
Buffer renderNote(const std::string& inst, const NoteSpec& note, Rng& rng) {
    auto it = instruments().find(inst);
    if (it == instruments().end()) return {};
    Buffer b = it->second.first(note, rng);
    // The final peak is velocity times trim: an epiano at velocity 0.5 peaks at 0.45. Any level
    // set inside a renderer only matters relative to its other parts.
    normalizePeak(b, note.vel * it->second.second);
    return b;
}

bool knownDrum(const std::string& name) { return drums().count(name) != 0; }

std::vector<std::string> drumNames() {
    std::vector<std::string> v;
    for (const auto& kv : drums()) v.push_back(kv.first);
    return v;
}

// The drum functions do not use vel themselves, so velocity changes the level but not the tone. An
// unknown name yields an empty buffer.
Buffer renderDrum(const std::string& drum, double vel, double tune, Rng& rng) {
    auto it = drums().find(drum);
    if (it == drums().end()) return {};
    Buffer b = it->second(vel, tune, rng);
    normalizePeak(b, vel);
    return b;
}

// Reads an instrument name and checks it while parameters are parsed, so that a wrong name is
// reported with its key instead of turning into silence in renderNote.
std::string instrumentParam(Params& p, const std::string& key, const std::string& def, bool optional) {
    std::string inst = p.str(key, def);
    // With optional set, an empty name means no instrument. As a failed lookup also returns an
    // empty string, the two can be told apart only by the error recorded in p.
    if (optional && inst.empty()) return inst;
    if (!knownInstrument(inst)) {
        p.addError("unknown instrument '" + inst + "' for " + key);
        return "";
    }
    return inst;
}

std::string drumParam(Params& p, const std::string& key, const std::string& def) {
    std::string drum = p.str(key, def);
    // There is no optional case here, so an empty name is reported as unknown too.
    if (!knownDrum(drum)) {
        p.addError("unknown drum '" + drum + "'");
        return "";
    }
    return drum;
}

}  // namespace sfx
