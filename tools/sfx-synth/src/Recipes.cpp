/*
 * Turns a recipe name and a set of parameters into a buffer of samples. A static table maps each
 * name to a function, and renderRecipe looks the name up and calls it. The functions defined here
 * read their settings from Params with a default for each, then either fill a buffer sample by
 * sample or mix short hits into one at their start times. Input that can't be parsed is reported
 * through p.addError and replaced or skipped, so rendering goes on. Random values come from the
 * one Rng passed along, so the order of the draws is part of the result: adding or moving one
 * shifts those that follow.
 */
#include "Recipes.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "Instruments.h"
#include "Mix.h"
#include "Music.h"

namespace sfx {
namespace {

using RecipeFn = std::function<Buffer(Params&, Rng&)>;

// Attack, then an exponential decay (tau 0 = hold), then a release after
// `dur`. Returns the gain at time t.
struct Env {
    // Times are in seconds. Decay and release are exponential time constants, not lengths, and the
    // decay keeps running through the release because the two gains multiply.
    double attack, decay, dur, release;
    double at(double t) const {
        if (t < 0) return 0;
        double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        double d = decay > 0 ? std::exp(-std::max(0.0, t - attack) / decay) : 1.0;
        // With dur 0.2 and release 0.03 the factor at t = 0.23 is 1/e, about 0.37. The floor of
        // 1e-4 keeps a zero release from dividing by zero and makes it a near-instant stop.
        double r = t > dur ? std::exp(-(t - dur) / std::max(release, 1e-4)) : 1.0;
        return a * d * r;
    }
    // Six time constants bring the release down to about 0.0025 (-52 dB), so cutting the buffer
    // there leaves no audible step. With dur 0.2 and release 0.03 this gives 0.38 s.
    double length() const { return dur + std::max(release, 0.0) * 6.0; }
};

// The numeric arguments are only defaults; a parameter of the same name overrides each one.
// Callers take the final duration from the returned dur, not from what they passed in.
Env envFrom(Params& p, double dur, double attack, double decay, double release) {
    return Env{p.num("attack", attack), p.num("decay", decay), p.num("dur", dur), p.num("release", release)};
}

// f(t) from f0 to f1 over `sweep` seconds; `curve` bends the path.
struct Sweep {
    double f0, f1, time, curve;
    // Moves by equal ratios, so the glide sounds even in pitch: 220 to 880 is at 440 when u is
    // 0.5. The ratio f1 / f0 needs both ends nonzero and of the same sign. A time of zero or less
    // holds f0 and ignores f1.
    double at(double t) const {
        if (time <= 0 || f0 == f1) return f0;
        double u = std::clamp(t / time, 0.0, 1.0);
        // A curve above 1 holds back the start and one below 1 hurries it. With curve 2, half the
        // time gives u = 0.25, so 220 to 880 has only reached about 311.
        u = std::pow(u, curve);
        return f0 * std::pow(f1 / f0, u);
    }
};

// f0 to f1 (f1 defaults to f0) over `sweep` seconds, the note's length
// unless given.
Sweep sweepFrom(Params& p, double defF0, double dur) {
    double f0 = p.pitch("f0", defF0), f1 = p.pitch("f1", f0);
    return Sweep{f0, f1, p.num("sweep", dur), p.num("curve", 1.0)};
}

// Level wobble at `am` Hz dipping by `amdepth`; am=0 leaves the level alone.
struct Tremolo {
    double rate, depth;
    // The gain moves between 1 - depth and 1 and never rises above the plain level. It starts
    // midway: depth 0.5 gives 0.75 at t = 0.
    double at(double t) const { return rate > 0 ? 1.0 - depth * (0.5 + 0.5 * std::sin(kTwoPi * rate * t)) : 1.0; }
};

Tremolo tremoloFrom(Params& p, double depth) { return Tremolo{p.num("am", 0), p.num("amdepth", depth)}; }

// Position of p[key] in `names` (default the first); an unknown name is
// reported as an unknown `what` and taken as the first.
int choiceOf(Params& p, const std::string& key, const std::vector<std::string>& names, const std::string& what) {
    // The list must not be empty. Callers compare the returned index with their own enum or colour
    // number, so the order of the names has to match those values.
    std::string v = p.str(key, names.front());
    auto it = std::find(names.begin(), names.end(), v);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    p.addError("unknown " + what + " '" + v + "'");
    return 0;
}

// Time:value pairs ("0:220 0.4:440"), interpolated linearly; values may be
// notes or Hz.
std::vector<std::pair<double, double>> parseCurve(Params& p, const std::string& key, double def) {
    std::vector<std::pair<double, double>> pts;
    std::istringstream in(p.str(key, ""));
    std::string tok;
    while (in >> tok) {
        auto colon = tok.find(':');
        if (colon == std::string::npos) {
            p.addError(key + " point '" + tok + "' needs time:value");
            continue;
        }
        // atof stops at the colon, so the whole token can be passed; a time that doesn't start
        // with a number reads as 0.
        double t = std::atof(tok.c_str());
        std::string v = tok.substr(colon + 1);
        double m;
        char* end = nullptr;
        double num = std::strtod(v.c_str(), &end);
        // Only text that strtod consumes to the end counts as Hz. Anything left over sends the
        // value to the note parser, so "440" is a frequency and "A4" a note.
        if (end && *end == '\0')
            pts.push_back({t, num});
        else if (parseNoteName(v, m))
            pts.push_back({t, midiToHz(m)});
        else
            p.addError(key + " value '" + v + "' is not understood");
    }
    // curveAt reads the first and last points unchecked, so the list must never be returned empty.
    if (pts.empty()) pts.push_back({0, def});
    std::sort(pts.begin(), pts.end());
    return pts;
}

double curveAt(const std::vector<std::pair<double, double>>& pts, double t) {
    if (t <= pts.front().first) return pts.front().second;
    for (size_t i = 1; i < pts.size(); ++i)
        if (t < pts[i].first) {
            // Here t is at or past the previous point and before this one, so the divisor is
            // positive even if the list repeats a time. Two points at the same time act as a step.
            double u = (t - pts[i - 1].first) / (pts[i].first - pts[i - 1].first);
            return pts[i - 1].second + (pts[i].second - pts[i - 1].second) * u;
        }
    return pts.back().second;
}

// ------------------------------------------------------------------ tone

Buffer tone(Params& p, Rng& rng) {
    Env env = envFrom(p, 0.2, 0.002, 0.0, 0.03);
    // The sweep lasts env.dur by default, so the envelope has to be read first. The pitch then
    // stays at f1 during the release.
    Sweep sw = sweepFrom(p, 440, env.dur);
    // Same order as the names passed to choiceOf below; the pulse wave is handled by the default
    // case of the switch.
    enum Wave { kSine, kTri, kSquare, kSaw, kPulse };
    int wave = choiceOf(p, "wave", {"sine", "tri", "square", "saw", "pulse"}, "wave");
    double width = p.num("width", 0.5);
    double vib = p.num("vib", 0), vibRate = p.num("vibrate", 6);
    Tremolo trem = tremoloFrom(p, 0.5);
    double harm = p.num("harm", 0);  // level of the octave above
    double fifth = p.num("fifth", 0);
    double lp = p.num("lp", 0);
    size_t n = toSamples(env.length());
    Buffer out(n);
    Osc o, o2, o3;
    o.phase = rng.uni();
    Biquad f = Biquad::lowpass(lp > 0 ? lp : 10000);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        // The vibrato depth is in cents, 1200 to the octave: vib = 50 swings the frequency between
        // about 0.972 and 1.029 times the swept value.
        double fr = sw.at(t) * std::pow(2.0, vib * std::sin(kTwoPi * vibRate * t) / 1200.0);
        double v = 0;
        switch (wave) {
            case kSine: v = o.sine(fr); break;
            case kTri: v = o.tri(fr); break;
            case kSquare: v = o.pulse(fr, 0.5); break;
            case kSaw: v = o.saw(fr); break;
            default: v = o.pulse(fr, width); break;
        }
        // The added partials use the swept, vibrating frequency, so they stay in tune with the
        // main wave. They are summed without scaling, so they raise the peak level, and they pass
        // through the same filter and envelope.
        if (harm > 0) v += harm * o2.sine(fr * 2);
        if (fifth > 0) v += fifth * o3.sine(fr * 1.5);
        if (lp > 0) v = f.process(v);
        out[i] = static_cast<float>(v * trem.at(t) * env.at(t));
    }
    return out;
}

// ----------------------------------------------------------------- noise

struct NoiseSource {
    int color;  // 0 white, 1 pink, 2 brown (as listed for "color")
    // Filter memory that must carry over from one sample to the next, so a sound keeps one
    // NoiseSource for its whole length.
    double b0 = 0, b1 = 0, b2 = 0, brown = 0;
    double next(Rng& rng) {
        double w = rng.bi();
        if (color == 1) {  // Paul Kellet's economy pink filter
            b0 = 0.99765 * b0 + w * 0.0990460;
            b1 = 0.96300 * b1 + w * 0.2965164;
            b2 = 0.57000 * b2 + w * 1.0526913;
            return (b0 + b1 + b2 + w * 0.1848) * 0.25;
        }
        if (color == 2) {
            // A leaky integrator: the division by 1.02 pulls the sum back towards zero, so it
            // can't drift off. Input within ±1 keeps it within ±1.
            brown = (brown + 0.02 * w) / 1.02;
            return brown * 3.5;
        }
        return w;
    }
};

Buffer noise(Params& p, Rng& rng) {
    Env env = envFrom(p, 0.3, 0.005, 0.0, 0.05);
    NoiseSource src{choiceOf(p, "color", {"white", "pink", "brown"}, "noise color")};
    enum Filter { kNone, kLowpass, kHighpass, kBandpass };
    int mode = choiceOf(p, "filter", {"none", "lp", "hp", "bp"}, "filter");
    // The sweep drives the filter's cutoff here, not a pitch, and has no effect with filter
    // "none".
    Sweep sw = sweepFrom(p, 2000, env.dur);
    double q = p.num("q", 1.0);
    Tremolo trem = tremoloFrom(p, 0.6);
    double crackle = p.num("crackle", 0);  // sparse impulses per second
    size_t n = toSamples(env.length());
    Buffer out(n);
    Svf f;
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        double x = src.next(rng);
        // The chance is per sample, so dividing by the sample rate makes crackle = 10 average ten
        // impulses a second. With crackle at 0 no extra random value is drawn.
        if (crackle > 0 && rng.chance(crackle / kRate)) x += rng.bi() * 6.0;
        double v = x;
        if (mode != kNone) {
            f.process(x, sw.at(t), q);
            v = mode == kLowpass ? f.lp : mode == kHighpass ? f.hp : f.bp * std::sqrt(q);
        }
        out[i] = static_cast<float>(v * trem.at(t) * env.at(t));
    }
    return out;
}

// ----------------------------------------------------------------- coins

// One metal disc: a few inharmonic partials with short decays.
Buffer coinHit(double base, double decay, double vel, Rng& rng) {
    static const double ratios[] = {1.0, 1.46, 2.13, 2.79, 3.62};
    static const double amps[] = {1.0, 0.7, 0.5, 0.35, 0.2};
    // Five time constants leave the slowest partial at under 1% of its level. The extra 10 ms
    // leaves room for the 4 ms click even when the decay is tiny.
    size_t n = toSamples(decay * 5 + 0.01);
    Buffer out(n, 0.0f);
    for (int k = 0; k < 5; ++k) {
        double f = base * ratios[k] * (1.0 + 0.01 * rng.bi());
        // Partials near half the sample rate are dropped, since above it they would fold back as
        // false lower tones.
        if (f > kRate * 0.45) continue;
        double ph = rng.uni() * kTwoPi, w = kTwoPi * f / kRate;
        // Higher partials die sooner: the fifth lasts only 0.52 times the decay, so the ring grows
        // duller as it fades.
        double tau = decay * (1.0 - 0.12 * k);
        for (size_t i = 0; i < n; ++i)
            out[i] += static_cast<float>(amps[k] * std::sin(ph + w * i) * std::exp(-(i / kRate) / tau));
    }
    Biquad hp = Biquad::highpass(3000);
    size_t click = std::min(n, toSamples(0.004));
    for (size_t i = 0; i < click; ++i) out[i] += static_cast<float>(0.6 * hp.process(rng.bi()) * (1.0 - double(i) / click));
    scaleBy(out, vel);
    return out;
}

Buffer coins(Params& p, Rng& rng) {
    int count = std::max(1, p.integer("count", 6));
    double spread = p.num("spread", 0.5);
    double lo = p.pitch("lo", 2200), hi = p.pitch("hi", 3600);
    double decay = p.num("decay", 0.08);
    bool regular = p.integer("regular", 0) != 0;
    double rise = p.num("rise", 0);  // semitones the pitch climbs over the run
    double vel0 = p.num("vel0", 0.8), vel1 = p.num("vel1", 0.8);
    Buffer out;
    for (int k = 0; k < count; ++k) {
        double x = count > 1 ? double(k) / (count - 1) : 0.0;
        // Regular coins are evenly spaced with the last one starting at spread: 6 coins over 0.5 s
        // start 0.1 s apart. Otherwise each start is drawn at random.
        double t = regular ? x * spread : rng.uni() * spread;
        // The base is drawn evenly in pitch between lo and hi, then raised by up to rise
        // semitones: rise = 12 puts the last coin an octave above its drawn pitch.
        double base = lo * std::pow(hi / lo, rng.uni()) * std::pow(2.0, rise * x / 12.0);
        double v = std::clamp((vel0 + (vel1 - vel0) * x) * (0.85 + 0.15 * rng.uni()), 0.05, 1.0);
        Buffer c = coinHit(base, decay * (0.8 + 0.4 * rng.uni()), v, rng);
        mixInto(out, c, toSamples(t), 1.0);
    }
    return out;
}

// ----------------------------------------------------------------- ticks

// A ratchet: clicks whose rate moves from rate0 to rate1, as reels spin.
Buffer ticks(Params& p, Rng& rng) {
    double dur = p.num("dur", 1.0);
    // The floor of 0.5 clicks a second keeps the gap 1 / rate finite, at most 2 s before jitter.
    double r0 = std::max(0.5, p.num("rate0", 20)), r1 = std::max(0.5, p.num("rate1", r0));
    double body = p.pitch("freq", 1800);
    double decay = p.num("decay", 0.006);
    double jitter = p.num("jitter", 0.1);
    double noiseMix = p.num("noise", 0.5);
    int accent = p.integer("accent", 0);
    Buffer out;
    double t = 0;
    int k = 0;
    while (t < dur) {
        size_t n = toSamples(decay * 6 + 0.002);
        Buffer c(n);
        Biquad bp = Biquad::bandpass(body * (1.0 + 0.05 * rng.bi()), 3.0);
        double w = kTwoPi * body / kRate;
        // accent = 4 plays clicks 0, 4, 8 and so on at full level and the rest at 0.7 to 0.85.
        // Testing accent > 0 first avoids a modulo by zero.
        double vel = (accent > 0 && k % accent == 0) ? 1.0 : 0.7 + 0.15 * rng.uni();
        for (size_t i = 0; i < n; ++i) {
            double e = std::exp(-(i / kRate) / decay);
            c[i] = static_cast<float>(vel * e * ((1 - noiseMix) * std::sin(w * i) + noiseMix * 2.0 * bp.process(rng.bi())));
        }
        mixInto(out, c, toSamples(t), 1.0);
        double x = t / dur;
        double rate = r0 + (r1 - r0) * x;
        // The gap follows the rate at the current click: from 20 to 5 clicks a second, the halfway
        // rate is 12.5 and the gap 80 ms. The loop ends only because t advances, so jitter, a
        // fraction of the gap, has to stay below 1.
        t += (1.0 / rate) * (1.0 + jitter * rng.bi());
        ++k;
    }
    return out;
}

// ----------------------------------------------------------------- voice

struct Formants {
    // Centre frequencies in Hz and relative gains of the three resonances, lowest first.
    double f[3], g[3];
};
// An unknown letter returns false and leaves out untouched, so the caller must not use it then.
bool vowelFormants(char v, Formants& out) {
    switch (v) {
        case 'a': out = {{730, 1090, 2440}, {1.0, 0.5, 0.25}}; return true;
        case 'e': out = {{530, 1840, 2480}, {1.0, 0.4, 0.25}}; return true;
        case 'i': out = {{300, 2250, 3000}, {1.0, 0.3, 0.2}}; return true;
        case 'o': out = {{570, 840, 2410}, {1.0, 0.6, 0.15}}; return true;
        case 'u': out = {{320, 800, 2240}, {1.0, 0.35, 0.1}}; return true;
        case 'r': out = {{650, 1200, 2600}, {1.0, 0.8, 0.5}}; return true;  // open roar
        default: return false;
    }
}

// Formant voice for howls, roars, cheers and brays: a glottal source through
// three vowel resonances that glide along a vowel curve.
Buffer voice(Params& p, Rng& rng) {
    Env env = envFrom(p, 1.0, 0.05, 0.0, 0.15);
    auto pitch = parseCurve(p, "pitch", 220);
    std::string vowelText = p.str("vowels", "0:a");
    std::vector<std::pair<double, Formants>> vowels;
    {
        std::istringstream in(vowelText);
        std::string tok;
        while (in >> tok) {
            auto colon = tok.find(':');
            Formants f;
            // The length test has to come before tok[colon + 1] is read. Only that one letter
            // counts, so "0:oh" is taken as o.
            if (colon == std::string::npos || colon + 1 >= tok.size() || !vowelFormants(tok[colon + 1], f)) {
                p.addError("vowel point '" + tok + "' needs time:a|e|i|o|u|r");
                continue;
            }
            vowels.push_back({std::atof(tok.c_str()), f});
        }
        // The render loop reads the first and last vowel unchecked, so a text with no usable point
        // falls back to a steady 'a'.
        if (vowels.empty()) {
            Formants f;
            vowelFormants('a', f);
            vowels.push_back({0, f});
        }
        std::sort(vowels.begin(), vowels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    double shift = p.num("formant", 1.0);
    double rough = p.num("rough", 0.0);
    double breath = p.num("breath", 0.1);
    double vib = p.num("vib", 20), vibRate = p.num("vibrate", 5.5);
    int voices = std::clamp(p.integer("voices", 1), 1, 12);
    double detune = p.num("detune", 15);
    double spreadT = p.num("spreadt", 0.0);  // onset spread of a crowd
    // The latest voice may start spreadT seconds in, so the buffer grows by that much to hold its
    // full envelope.
    size_t n = toSamples(env.length() + spreadT);
    Buffer out(n, 0.0f);
    for (int v = 0; v < voices; ++v) {
        // A single voice gets no detuning and no formant variation, so it sings exactly the pitch
        // and vowels asked for.
        double cents = voices > 1 ? detune * rng.bi() : 0.0;
        double ratio = std::pow(2.0, cents / 1200.0);
        double fshift = shift * (voices > 1 ? 1.0 + 0.06 * rng.bi() : 1.0);
        size_t off = toSamples(spreadT * rng.uni());
        Osc o;
        o.phase = rng.uni();
        Biquad bp[3];
        double vr = vibRate * (1.0 + 0.1 * rng.bi());
        double roughLp = 0;
        for (size_t i = 0; i + off < n; ++i) {
            double t = i / kRate;
            // The filters are rebuilt once every 32 samples, which is much cheaper than every
            // sample and still fine enough for a slow glide. The first pass at i = 0 also sets
            // them up before they are used.
            if ((i & 31) == 0) {
                // Vowel at t, interpolated between its neighbours.
                Formants f = vowels.back().second;
                for (size_t k = 1; k < vowels.size(); ++k)
                    if (t < vowels[k].first) {
                        // For "0:a 1:o" at t = 0.5 the first resonance lies halfway between 730
                        // and 570, at 650 Hz. The 1e-3 floor guards against two points at the same
                        // time.
                        double u = std::clamp((t - vowels[k - 1].first) / std::max(1e-3, vowels[k].first - vowels[k - 1].first), 0.0, 1.0);
                        for (int j = 0; j < 3; ++j) {
                            f.f[j] = vowels[k - 1].second.f[j] + (vowels[k].second.f[j] - vowels[k - 1].second.f[j]) * u;
                            f.g[j] = vowels[k - 1].second.g[j] + (vowels[k].second.g[j] - vowels[k - 1].second.g[j]) * u;
                        }
                        break;
                    }
                if (t < vowels.front().first) f = vowels.front().second;
                for (int j = 0; j < 3; ++j) {
                    Biquad nb = Biquad::bandpass(f.f[j] * fshift, 6.0 + 2.0 * j);
                    // The new filter takes over the old one's memory; starting from zero at each
                    // rebuild would click.
                    nb.z1 = bp[j].z1;
                    nb.z2 = bp[j].z2;
                    nb.b0 *= f.g[j];
                    nb.b2 *= f.g[j];
                    bp[j] = nb;
                }
            }
            double fr = curveAt(pitch, t) * ratio * std::pow(2.0, vib * std::sin(kTwoPi * vr * t) / 1200.0);
            roughLp = roughLp * 0.9 + 0.1 * rng.bi();
            // Roughness shakes the level of the saw with smoothed noise, while the breath noise is
            // added afterwards and stays steady.
            double src = o.saw(fr) * (1.0 + rough * 6.0 * roughLp) + breath * rng.bi();
            double y = bp[0].process(src) + bp[1].process(src) + bp[2].process(src);
            // The envelope runs on the voice's own time, so a late voice still gets its full
            // attack. Voices add up unscaled, so more of them give a louder buffer.
            out[i + off] += static_cast<float>(y * env.at(t));
        }
    }
    return out;
}

// ---------------------------------------------------------------- engine

// A propeller engine passing by: a buzzing pulse train chopped by the
// blades, with a Doppler fall and a swell towards `peakat`.
Buffer engine(Params& p, Rng& rng) {
    double dur = p.num("dur", 3.0);
    double f0 = p.pitch("f0", 110), f1 = p.pitch("f1", 80);
    double prop = p.num("prop", 28);
    double peakAt = std::clamp(p.num("peakat", 0.5), 0.05, 0.95);
    double lp = p.num("lp", 2200);
    size_t n = toSamples(dur);
    Buffer out(n);
    Osc o, blade;
    Biquad f = Biquad::lowpass(lp, 0.9), nf = Biquad::bandpass(900, 0.8);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate, x = t / dur;
        // Smooth pass-by: Doppler pitch crosses at the loudest point.
        double d = (x - peakAt) * 6.0;
        // d is 0 at the loudest point, where the pitch is midway: 95 Hz between 110 and 80. With
        // peakat 0.5 the ends have d = ±3, which puts the pitch almost at f0 and f1 and the level
        // at 0.1.
        double fr = f0 + (f1 - f0) * (0.5 + 0.5 * std::tanh(d));
        double level = 1.0 / (1.0 + d * d);
        double buzz = o.pulse(fr, 0.18);
        double chop = 0.6 + 0.4 * std::sin(kTwoPi * blade.phase);
        // The blade oscillator serves only as a phase counter. Its rate follows the engine pitch,
        // so prop = 28 falls to about 24 Hz when 110 has dropped to 95. f0 must not be zero.
        blade.advance(prop * fr / f0);
        double v = f.process(buzz * chop) + 0.35 * nf.process(rng.bi()) * chop;
        out[i] = static_cast<float>(v * level);
    }
    // The swell doesn't reach zero at the ends, so both need a fade to start and stop without a
    // click.
    fadeIn(out, 0.05);
    fadeOut(out, 0.1);
    return out;
}

// --------------------------------------------------------------- thunder

Buffer thunder(Params& p, Rng& rng) {
    double dur = p.num("dur", 3.5);
    double crack = p.num("crack", 1.0);
    double rumble = p.num("rumble", 1.0);
    size_t n = toSamples(dur);
    Buffer out(n, 0.0f);
    // The crack: a crackling, bright burst in the first few hundred ms.
    Biquad hp = Biquad::highpass(1200), pk = Biquad::peak(3500, 0.8, 4);
    // By 0.6 s the crack's own decay has left less than 1% of it, so the loop can stop there.
    for (size_t i = 0; i < std::min(n, toSamples(0.6)); ++i) {
        double t = i / kRate;
        // Spikes ten times the background level come on about 32% of samples at first, thinning
        // out to about 2%.
        double burst = rng.chance(0.02 + 0.3 * std::exp(-t / 0.05)) ? rng.bi() * 3.0 : rng.bi() * 0.3;
        out[i] += static_cast<float>(crack * pk.process(hp.process(burst)) * std::exp(-t / 0.12));
    }
    // The rumble: brown noise rolling with slow random swells.
    NoiseSource br{2};
    Biquad lp = Biquad::lowpass(180, 0.8), lp2 = Biquad::lowpass(400);
    double swell = 0, target = 1;
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        if ((i % 2205) == 0) target = 0.4 + rng.uni();
        // Glides towards the target with a time constant of 2000 samples. A new target comes every
        // 2205 samples, so the swell covers about two thirds of the distance each time and never
        // jumps.
        swell += (target - swell) * 0.0005;
        double attack = std::min(1.0, t / 0.08);
        double env = attack * std::exp(-t / (dur * 0.3)) * swell;
        double v = lp.process(br.next(rng)) * 2.5 + 0.3 * lp2.process(rng.bi());
        out[i] += static_cast<float>(rumble * v * env);
    }
    fadeOut(out, 0.3);
    return out;
}

// ------------------------------------------------------------------ boom

Buffer boom(Params& p, Rng& rng) {
    double dur = p.num("dur", 1.5);
    double low = p.pitch("f0", 70);
    double bright = p.pitch("bright", 3500);
    size_t n = toSamples(dur);
    Buffer out(n);
    Svf f;
    double ph = 0;
    NoiseSource br{2};
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        // The pitch drops from f0 to 45% of it, so 70 Hz settles near 31.5 Hz.
        double fr = low * (0.45 + 0.55 * std::exp(-t / 0.12));
        double body = std::sin(kTwoPi * ph) * std::exp(-t / (dur * 0.22));
        // The phase is summed from the current frequency; computing it as frequency times t would
        // bend the pitch wrongly while the frequency falls.
        ph += fr / kRate;
        double cut = 150 + bright * std::exp(-t / 0.09);
        double x = rng.bi() + (rng.chance(std::exp(-t / 0.3) * 0.01) ? rng.bi() * 5.0 : 0.0);
        f.process(x, cut, 0.9);
        double rumble = br.next(rng) * std::exp(-t / (dur * 0.35));
        double env = std::min(1.0, t / 0.003);
        out[i] = static_cast<float>(env * (1.1 * body + 0.8 * f.lp * std::exp(-t / (dur * 0.25)) + 0.5 * rumble));
    }
    // Soft clipping thickens the sum and keeps it within ±1. It comes before the fade, so the
    // fade's shape isn't squashed.
    for (auto& v : out) v = static_cast<float>(std::tanh(1.6 * v));
    fadeOut(out, 0.2);
    return out;
}

// --------------------------------------------------------------- sparkle

// Random high notes from a scale: magic shimmer, glitter, prize reveals.
Buffer sparkle(Params& p, Rng& rng) {
    std::string inst = instrumentParam(p, "inst", "glock");
    if (inst.empty()) return {};
    int count = std::max(1, p.integer("count", 10));
    double spread = p.num("spread", 1.0);
    double keyMidi = p.midi("key", 72);
    double lo = p.midi("lo", keyMidi), hi = p.midi("hi", keyMidi + 24);
    std::vector<int> scale;
    std::istringstream in(p.str("steps", "0 2 4 7 9"));
    int s;
    while (in >> s) scale.push_back(s);
    // Reading stops at the first token that isn't a whole number and keeps the steps before it.
    // With none at all, only the key note and its octaves remain.
    if (scale.empty()) scale = {0};
    bool rising = p.integer("rising", 0) != 0;
    double dur = p.num("notedur", 0.15);
    double vel = p.num("vel", 0.7);
    std::vector<int> notes;
    for (int m = static_cast<int>(lo); m <= static_cast<int>(hi); ++m) {
        // The double modulo keeps the result in 0 to 11 below the key too: with key 72, note 71
        // gives 11. Steps outside that range never match.
        int pc = ((m - static_cast<int>(keyMidi)) % 12 + 12) % 12;
        if (std::find(scale.begin(), scale.end(), pc) != scale.end()) notes.push_back(m);
    }
    // The index below needs at least one note, so an empty range or a scale without a match falls
    // back to the key.
    if (notes.empty()) notes.push_back(static_cast<int>(keyMidi));
    Buffer out;
    for (int k = 0; k < count; ++k) {
        double x = count > 1 ? double(k) / (count - 1) : 0.0;
        double t = rising ? x * spread : rng.uni() * spread;
        // Rounding spreads a rising run over the whole list, from the first note to the last. With
        // the default scale and range there are 11 notes, so the last of 10 picks index 10.
        int idx = rising ? static_cast<int>(x * (notes.size() - 1) + 0.5) : rng.range(0, static_cast<int>(notes.size()) - 1);
        NoteSpec n;
        n.freq = midiToHz(notes[idx]);
        n.dur = dur;
        n.vel = std::clamp(vel * (0.7 + 0.3 * rng.uni()), 0.05, 1.0);
        Buffer b = renderNote(inst, n, rng);
        mixInto(out, b, toSamples(t), 1.0);
    }
    return out;
}

// ---------------------------------------------------------- single items

Buffer note(Params& p, Rng& rng) {
    std::string inst = instrumentParam(p, "inst", "bell");
    if (inst.empty()) return {};
    NoteSpec n;
    n.freq = p.pitch("pitch", 440);
    n.dur = p.num("dur", 0.5);
    n.vel = std::clamp(p.num("vel", 0.85), 0.05, 1.0);
    // The starting pitch is read only if "from" is given; otherwise the field is set to 0.
    n.glideFrom = p.has("from") ? p.pitch("from", 0) : 0;
    n.beatHz = p.num("beathz", 2.0);
    return renderNote(inst, n, rng);
}

Buffer drum(Params& p, Rng& rng) {
    std::string name = drumParam(p, "drum", "kick");
    if (name.empty()) return {};
    return renderDrum(name, std::clamp(p.num("vel", 0.9), 0.05, 1.0), p.num("tune", 1.0), rng);
}

Buffer silence(Params& p, Rng&) { return Buffer(toSamples(p.num("dur", 0.1)), 0.0f); }

// The table is built on the first call and shared afterwards. Adding a recipe takes one entry
// here, and both the name check and the name list pick it up.
const std::map<std::string, RecipeFn>& recipes() {
    static const std::map<std::string, RecipeFn> table = {
        {"tone", tone},       {"noise", noise},     {"coins", coins},           {"ticks", ticks},
        {"voice", voice},     {"engine", engine},   {"thunder", thunder},       {"boom", boom},
        {"sparkle", sparkle}, {"note", note},       {"drum", drum},             {"silence", silence},
        {"seq", renderSequence}, {"hits", renderHits}, {"roll", renderRoll}, {"music", renderMusicLoop},
    };
    return table;
}

}  // namespace

bool knownRecipe(const std::string& name) { return recipes().count(name) != 0; }

// The names come out in alphabetical order, because the map keeps its keys sorted.
std::vector<std::string> recipeNames() {
    std::vector<std::string> v;
    for (const auto& kv : recipes()) v.push_back(kv.first);
    return v;
}

// An unknown name is reported and gives an empty buffer, so callers have to cope with zero
// samples.
Buffer renderRecipe(const std::string& recipe, Params& p, Rng& rng) {
    auto it = recipes().find(recipe);
    if (it == recipes().end()) {
        p.addError("unknown recipe '" + recipe + "'");
        return {};
    }
    return it->second(p, rng);
}

}  // namespace sfx
