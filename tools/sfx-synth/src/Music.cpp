/*
 * Turns text parameters into audio: looped pieces of music, note sequences, drum hit patterns and
 * drum rolls. For a loop, the chord progression is parsed first, because melody, comping and bass
 * look up their harmony in it. Each part is rendered into its own buffer, then mixed into a left,
 * a right and a mono reverb-send buffer. The reverb is added next, what rings past the loop end is
 * folded onto the start, and filtering and mastering come last. One random generator is passed
 * through all of this, so adding, removing or reordering a draw changes what later parts get.
 */
#include "Music.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "Instruments.h"
#include "Mix.h"

namespace sfx {
namespace {

// ------------------------------------------------------------ harmony

const std::map<std::string, std::vector<int>>& scales() {
    // Semitone offsets above the key note. Entries have to stay within 0..11, since composeMelody
    // compares them with a pitch class reduced to that range. The table is static, so iterators
    // taken from separate scales() calls can be compared.
    static const std::map<std::string, std::vector<int>> table = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},      {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"harmonic", {0, 2, 3, 5, 7, 8, 11}},   {"dorian", {0, 2, 3, 5, 7, 9, 10}},
        {"mixolydian", {0, 2, 4, 5, 7, 9, 10}}, {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"hijaz", {0, 1, 4, 5, 7, 8, 10}},      {"lydian", {0, 2, 4, 6, 7, 9, 11}},
        {"pentatonic", {0, 2, 4, 7, 9}},        {"minpent", {0, 3, 5, 7, 10}},
        {"blues", {0, 3, 5, 6, 7, 10}},         {"insen", {0, 1, 5, 7, 10}},
        {"hirajoshi", {0, 2, 3, 7, 8}},         {"bhairav", {0, 1, 4, 5, 7, 8, 11}},
        {"yaman", {0, 2, 4, 6, 7, 9, 11}},      {"wholetone", {0, 2, 4, 6, 8, 10}},
    };
    return table;
}

const std::map<std::string, std::vector<int>>& chordQualities() {
    // The order inside each list matters: the bass line reads entry 1 for its '3' and entry 3 for
    // its '7'. Intervals of 12 or more mark tones that voiceChord lifts an octave above the
    // others.
    static const std::map<std::string, std::vector<int>> table = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},    {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},      {"dim", {0, 3, 6}},       {"aug", {0, 4, 8}},
        {"5", {0, 7}},            {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},
        {"add9", {0, 4, 7, 14}},  {"madd9", {0, 3, 7, 14}}, {"9", {0, 4, 7, 10, 14}},
        {"m9", {0, 3, 7, 10, 14}}, {"7b9", {0, 4, 7, 10, 13}},
    };
    return table;
}

struct Chord {
    double start = 0;  // in sixteenths
    double len = 16;
    // parseChord keeps this within 0..11, which hasPitchClass relies on when it adds intervals.
    int root = 0;      // pitch class
    std::vector<int> intervals;

    bool hasPitchClass(int midi) const {
        // The second modulo keeps the result in 0..11 even for negative input. For Am, root 9 with
        // 0, 3, 7 gives the classes 9, 0 and 4.
        int pc = ((midi % 12) + 12) % 12;
        for (int iv : intervals)
            if ((root + iv) % 12 == pc) return true;
        return false;
    }
};

// Reads a letter in either case, one optional accidental, then a quality that must match a table
// key exactly. "Bb7" gives 11 for B, 10 after the flat, and the quality "7". On failure `c` is
// left untouched.
bool parseChord(const std::string& sym, Chord& c) {
    if (sym.empty()) return false;
    // Indexed from A, not from C, so the first entry is A = 9.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(sym[0])));
    if (letter < 'A' || letter > 'G') return false;
    int root = base[letter - 'A'];
    size_t i = 1;
    if (i < sym.size() && (sym[i] == '#' || sym[i] == 'b')) {
        root += sym[i] == '#' ? 1 : -1;
        ++i;
    }
    auto it = chordQualities().find(sym.substr(i));
    if (it == chordQualities().end()) return false;
    // An accidental can push the root one step out of range: Cb gives -1 and wraps to 11, B# gives
    // 12 and wraps to 0.
    c.root = (root + 12) % 12;
    c.intervals = it->second;
    return true;
}

// "Am F:2 C G:0.5 D:0.5" -> chords with lengths in bars, repeated to fill.
std::vector<Chord> parseProgression(Params& p, const std::string& text, double barLen, double total) {
    std::vector<Chord> one;
    std::istringstream in(text);
    std::string tok;
    double t = 0;
    while (in >> tok) {
        double bars = 1;
        auto colon = tok.find(':');
        std::string sym = tok.substr(0, colon);
        if (colon != std::string::npos) bars = std::atof(tok.c_str() + colon + 1);
        Chord c;
        // A length that does not parse comes back from atof as 0, so it is rejected here along
        // with zero and negative lengths. A rejected chord takes up no time; the next one moves
        // into its place.
        if (!parseChord(sym, c) || bars <= 0) {
            p.addError("chord '" + tok + "' is not understood");
            continue;
        }
        c.start = t;
        c.len = bars * barLen;
        t += c.len;
        one.push_back(c);
    }
    // One bar of C stands in when nothing could be parsed. Setting `t` is essential, because the
    // loop below advances by it and would not end with a step of 0.
    if (one.empty()) {
        Chord c;
        parseChord("C", c);
        c.len = barLen;
        one.push_back(c);
        t = barLen;
    }
    std::vector<Chord> out;
    // `t` is now the length of one pass. In 4/4, "Am F C G" lasts 64 sixteenths, so an 8-bar loop
    // of 128 gets passes at 0 and 64. The small tolerance stops rounding from adding a sliver of a
    // chord at the end.
    for (double off = 0; off < total - 1e-9; off += t)
        for (Chord c : one) {
            c.start += off;
            if (c.start >= total - 1e-9) break;
            // The last chord is cut at the loop end when the progression does not divide it
            // evenly.
            c.len = std::min(c.len, total - c.start);
            out.push_back(c);
        }
    return out;
}

// Chords cover half-open spans, so a time on a boundary belongs to the chord that starts there.
// Times outside every span get the last chord, which means the list must not be empty.
const Chord& chordAt(const std::vector<Chord>& chords, double t) {
    for (const auto& c : chords)
        if (t >= c.start - 1e-9 && t < c.start + c.len - 1e-9) return c;
    return chords.back();
}

// Close voicing around `center`: each chord tone in [center-6, center+6).
std::vector<int> voiceChord(const Chord& c, int center) {
    std::vector<int> out;
    for (int iv : c.intervals) {
        int pc = (c.root + iv) % 12;
        // Lifts the pitch class to the first match at or above center-6. For Am around 60 the
        // floor is 54, and classes 9, 0, 4 become 57, 60, 64.
        int m = center - 6 + ((pc - (center - 6)) % 12 + 12) % 12;
        if (iv >= 12) m += 12;  // keep added ninths above the triad
        out.push_back(m);
    }
    // Ascending order is relied on by the callers: strumming runs from low to high and arpeggio
    // indices count up from the lowest note.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Lowest note of class `pc` at or above `low`, so the result lies in low..low+11. With low 33,
// class 9 gives 33 and class 0 gives 36.
int placeInRange(int pc, int low) { return low + ((pc - low) % 12 + 12) % 12; }

// ------------------------------------------------------------ events

struct Event {
    double t16;     // onset in sixteenths
    double len16;   // held length in sixteenths
    double midi;
    double vel;
    double glideFrom = 0;  // MIDI note slid from, 0 = none
};

// Rests, '-' holds and unknown characters all give 0, which callers take as "no onset here".
double velocityOf(char c) {
    switch (c) {
        case 'X': return 1.0;
        case 'x': return 0.8;
        case 'o': return 0.6;
        case 'g': return 0.35;
        default: return 0.0;
    }
}

// ------------------------------------------------------------ melody

struct Motif {
    std::vector<std::pair<int, int>> rhythm;  // (onset, length) in sixteenths within the phrase
    // Counted in positions of the scale, not semitones, and kept the same length as `rhythm`.
    std::vector<int> steps;                   // scale-step movement before each note
};

// Writes the phrase as text, four characters per beat, then reads it back as notes. 'x' starts a
// note, '-' holds it and '.' is silence. Since ties may run across cells, a note can last longer
// than a beat.
std::vector<std::pair<int, int>> makeRhythm(Rng& rng, int beats, int bars, double density, bool closing) {
    struct Cell {
        const char* pat;
        double w;
    };
    double d = std::clamp(density, 0.0, 1.0);
    // Density shifts the weights from long to busy cells. "x---" falls from 1.4 at density 0 to
    // 0.2 at density 1, while "xxxx" rises from 0 to 0.7.
    const Cell cells[] = {
        {"x---", 1.2 * (1 - d) + 0.2}, {"x-x-", 1.0},         {"x--x", 0.5},      {"x-xx", 0.8 * d},
        {"xxxx", 0.7 * d * d},         {"xx-x", 0.3 * d},     {"----", 0.35 * (1 - d)}, {"..x-", 0.3},
        {"x-..", 0.25},
    };
    double total = 0;
    for (const auto& c : cells) total += c.w;
    std::string line;
    int n = beats * bars;
    for (int b = 0; b < n; ++b) {
        // The order of these tests matters in short phrases: the last beat is decided first, then
        // the beat before it, then the opening. A closing phrase ends on a silent beat, so its
        // final note has room to breathe.
        if (b == n - 1) {
            line += closing ? "...." : (rng.chance(0.5) ? "x---" : "----");
            continue;
        }
        if (b == n - 2 && closing) {
            line += rng.chance(0.6) ? "x---" : "x-x-";
            continue;
        }
        // Each opening choice contains an onset, so a phrase cannot start as one long rest.
        if (b == 0) {
            line += rng.chance(0.3) ? "..x-" : (rng.chance(0.5) ? "x-x-" : "x---");
            continue;
        }
        // Weighted draw: the weights are taken off a random share of the total until it runs out,
        // so a heavier cell is hit more often.
        double r = rng.uni() * total;
        for (const auto& c : cells) {
            r -= c.w;
            if (r <= 0) {
                line += c.pat;
                break;
            }
        }
        // Rounding could leave a trace of `r` after the last cell. This fallback keeps the line at
        // exactly four characters per beat, which the onset positions depend on.
        if (line.size() < static_cast<size_t>(4 * (b + 1))) line += "x-x-";
    }
    // A tie with nothing to tie to becomes an onset.
    std::vector<std::pair<int, int>> out;
    int i = 0, len = static_cast<int>(line.size());
    while (i < len) {
        if (line[i] == '.') {
            ++i;
            continue;
        }
        // Takes the onset and all the holds behind it: "x--xx---" yields (0,3), (3,1) and (4,4).
        int start = i++;
        while (i < len && line[i] == '-') ++i;
        out.push_back({start, i - start});
    }
    return out;
}

// Carries the melody's position from note to note and from phrase to phrase. Movement is by index
// into scaleNotes, while the range limits are MIDI notes.
struct MelodyContext {
    std::vector<int> scaleNotes;  // every MIDI note of the scale
    int low = 60, high = 81;
    int idx = 0;                  // current position in scaleNotes

    // The strict comparison over an ascending list means a tie goes to the lower note. The list
    // must not be empty.
    int nearestIndex(int midi) const {
        int best = 0;
        for (int i = 0; i < static_cast<int>(scaleNotes.size()); ++i)
            if (std::abs(scaleNotes[i] - midi) < std::abs(scaleNotes[best] - midi)) best = i;
        return best;
    }
    // With index limits 10 and 20, a step to 22 comes back to 18, so the line turns around rather
    // than sticking on the top note.
    int clampIdx(int i) const {
        int lo = nearestIndex(low), hi = nearestIndex(high);
        while (i < lo || i > hi) i = i < lo ? 2 * lo - i : 2 * hi - i;  // reflect at the range edges
        return std::clamp(i, lo, hi);
    }
    // Nearest chord tone to index i, searching a few steps either way.
    int snapToChord(int i, const Chord& c) const {
        // Widens one scale step at a time and tries upward first, so of two equally near chord
        // tones the upper wins. If none is found within three steps, the note stays where it was.
        for (int d = 0; d <= 3; ++d) {
            for (int s : {d, -d}) {
                int j = clampIdx(i + s);
                if (c.hasPitchClass(scaleNotes[j])) return j;
            }
        }
        return i;
    }
};

Motif makeMotif(Rng& rng, int beats, int bars, double density, bool closing) {
    Motif m;
    m.rhythm = makeRhythm(rng, beats, bars, density, closing);
    int n = static_cast<int>(m.rhythm.size());
    for (int k = 0; k < n; ++k) {
        // Arch contour: rise through the first half, fall through the second.
        int dir = (k < n / 2) ? 1 : -1;
        if (!rng.chance(0.7)) dir = -dir;
        // The draw gives a repeated note 15% of the time, one step 57%, two steps 20%, and a
        // larger leap for the remaining 8%.
        double r = rng.uni();
        int mag = r < 0.15 ? 0 : r < 0.72 ? 1 : r < 0.92 ? 2 : 3 + rng.range(0, 1);
        // The first note does not move; it takes the position left by the previous phrase or set
        // by composeMelody.
        m.steps.push_back(k == 0 ? 0 : dir * mag);
    }
    return m;
}

// Places a motif at `start` (sixteenths) over the chords; strong beats and
// long notes land on chord tones. `cadence` ends on the chord's root.
void realizeMotif(const Motif& m, double start, const std::vector<Chord>& chords, MelodyContext& ctx, Rng& rng,
                  bool cadence, std::vector<Event>& out) {
    int n = static_cast<int>(m.rhythm.size());
    for (int k = 0; k < n; ++k) {
        auto [on, len] = m.rhythm[k];
        double t = start + on;
        const Chord& c = chordAt(chords, t);
        // Steps are applied to the position the previous note ended on, after any snapping. The
        // same motif therefore yields different pitches over different chords.
        int idx = ctx.clampIdx(ctx.idx + m.steps[k]);
        // Strong means every eighth sixteenth of the phrase, a note of at least a quarter, or the
        // phrase's first note. The other notes may fall outside the chord as passing tones.
        bool strong = (on % 8) == 0 || len >= 4 || k == 0;
        if (strong) idx = ctx.snapToChord(idx, c);
        if (cadence && k == n - 1) {
            // Resolve to the chord root nearest to where the line is.
            for (int d = 0; d <= 4; ++d) {
                bool done = false;
                // Lower candidates come first here, so on a tie the line falls to the root. If no
                // root lies within four scale steps, the note chosen above is kept.
                for (int s : {-d, d}) {
                    int j = ctx.clampIdx(idx + s);
                    if ((ctx.scaleNotes[j] % 12 + 12) % 12 == c.root) {
                        idx = j;
                        done = true;
                        break;
                    }
                }
                if (done) break;
            }
        }
        ctx.idx = idx;
        // Accents follow the position within the phrase: strongest every 16 sixteenths, weaker
        // every 8 and every 4, weakest in between.
        double vel = (on % 16 == 0) ? 0.95 : (on % 8 == 0) ? 0.85 : (on % 4 == 0) ? 0.78 : 0.68;
        vel = std::clamp(vel + 0.06 * rng.bi(), 0.3, 1.0);
        out.push_back({t, static_cast<double>(len), static_cast<double>(ctx.scaleNotes[idx]), vel});
    }
}

// Builds a few motifs and arranges them into phrases, so that the tune repeats recognisably while
// its notes adapt to the harmony.
std::vector<Event> composeMelody(Params& p, Rng& rng, const std::vector<Chord>& chords, int keyPc,
                                 const std::vector<int>& scale, int beats, int bars) {
    MelodyContext ctx;
    // Collected in ascending order across the whole MIDI range, as the index arithmetic of
    // MelodyContext needs.
    for (int m = 0; m < 128; ++m) {
        int pc = ((m - keyPc) % 12 + 12) % 12;
        if (std::find(scale.begin(), scale.end(), pc) != scale.end()) ctx.scaleNotes.push_back(m);
    }
    int center = static_cast<int>(p.midi("leadoct", 72));
    // Semitones to each side of the centre: the defaults 72 and 9 allow 63..81.
    int span = p.integer("leadrange", 9);
    ctx.low = center - span;
    ctx.high = center + span;
    ctx.idx = ctx.nearestIndex(center);
    double density = p.num("density", 0.5);
    int phraseBars = std::max(1, p.integer("phrase", 2));
    // Whole phrases only: 7 bars with 2-bar phrases give three phrases, and the lead stays silent
    // in the last bar.
    int phrases = std::max(1, bars / phraseBars);

    Motif a = makeMotif(rng, beats, phraseBars, density, false);
    Motif b = makeMotif(rng, beats, phraseBars, std::min(1.0, density + 0.15), false);
    Motif close = makeMotif(rng, beats, phraseBars, density, true);
    Motif a2 = a;  // the answer keeps the rhythm and turns the line around
    for (size_t k = 1; k < a2.steps.size(); ++k)
        if (k >= a2.steps.size() / 2) a2.steps[k] = -a2.steps[k];
    Motif b2 = makeMotif(rng, beats, phraseBars, density, false);

    // Phrase plans: statement, answer, contrast, close.
    std::vector<const Motif*> plan;
    const Motif* four[4] = {&a, &a2, &b, &close};
    const Motif* eight[8] = {&a, &a2, &b, &close, &a, &a2, &b2, &close};
    // Six phrases use the long plan too, giving a, a2, b, close, a, a2; the next line then turns
    // the last one into the close. A single phrase stays as `a`, without a cadence.
    for (int i = 0; i < phrases; ++i) plan.push_back(phrases >= 8 || phrases == 6 ? eight[i % 8] : four[i % 4]);
    if (phrases >= 2) plan.back() = &close;

    std::vector<Event> out;
    double phraseLen = phraseBars * beats * 4.0;
    for (int i = 0; i < phrases; ++i) {
        // Each phrase starts from a chord tone near the middle of the range so
        // repeated motifs do not drift off.
        if (plan[i] == &a || plan[i] == &b) ctx.idx = ctx.nearestIndex(center + rng.range(-3, 3));
        realizeMotif(*plan[i], i * phraseLen, chords, ctx, rng, plan[i] == &close, out);
    }
    // Slides between close notes for the instruments that bend.
    double glide = p.num("glide", 0.0);
    for (size_t k = 1; k < out.size(); ++k) {
        const Event& prev = out[k - 1];
        // Slides need the earlier note to last right up to this onset. The test below also asks
        // for different pitches no more than 4 semitones apart, then lets `glide` decide by
        // chance.
        bool joined = prev.t16 + prev.len16 >= out[k].t16 - 0.01;
        if (joined && std::fabs(prev.midi - out[k].midi) <= 4 && prev.midi != out[k].midi && rng.chance(glide))
            out[k].glideFrom = prev.midi;
    }
    return out;
}

// ------------------------------------------------------------ rendering

struct Timing {
    double sixteenth;  // seconds
    double swing;      // fraction of a sixteenth that off-beat eighths are late
    double humanize;   // seconds of random timing spread

    // Converts a musical position to a sample offset. Every call draws its own random shift, so
    // notes that must start together have to share one result.
    size_t at(double t16, Rng& rng) const {
        double pos = t16;
        double frac = std::fmod(pos, 4.0);
        // Only the middle of each beat is delayed. At tempo 120 a sixteenth lasts 0.125 s, so
        // position 2 with swing 0.5 moves from 0.25 s to 0.3125 s.
        if (std::fabs(frac - 2.0) < 1e-6) pos += swing;
        double sec = pos * sixteenth + humanize * rng.bi();
        // The random shift could put a note at position 0 before the buffer starts, hence the
        // floor.
        return toSamples(std::max(0.0, sec));
    }
};

void addNote(Buffer& bus, const std::string& inst, double midi, double vel, double durSec, double beatHz,
             double glideFrom, size_t at, Rng& rng) {
    NoteSpec n;
    n.freq = midiToHz(midi);
    // Keeps very short or heavily shortened notes from having almost no held part.
    n.dur = std::max(0.03, durSec);
    n.vel = vel;
    n.beatHz = beatHz;
    n.glideFrom = glideFrom > 0 ? midiToHz(glideFrom) : 0;
    Buffer b = renderNote(inst, n, rng);
    mixInto(bus, b, at, 1.0);
}

// One row of drum hits over the loop from "name[*tune]:pattern".
struct DrumRow {
    std::string drum;
    double tune = 1.0;
    std::string pattern;
};

std::vector<DrumRow> parseDrums(Params& p, const std::string& text) {
    std::vector<DrumRow> rows;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, ';')) {
        // For an item made only of spaces the search returns npos, which erases everything, and
        // the empty item is skipped. A trailing ';' is therefore harmless.
        item.erase(0, item.find_first_not_of(' '));
        if (item.empty()) continue;
        auto colon = item.find(':');
        if (colon == std::string::npos) {
            p.addError("drum row '" + item + "' needs name:pattern");
            continue;
        }
        DrumRow r;
        r.drum = item.substr(0, colon);
        r.pattern = item.substr(colon + 1);
        // Spaces are dropped so that patterns can be written in readable groups without shifting
        // the steps.
        r.pattern.erase(std::remove(r.pattern.begin(), r.pattern.end(), ' '), r.pattern.end());
        // The tune factor has to be split off before the name is checked: "name*1.2" is looked up
        // as "name" with a tune of 1.2.
        auto star = r.drum.find('*');
        if (star != std::string::npos) {
            r.tune = std::atof(r.drum.c_str() + star + 1);
            r.drum = r.drum.substr(0, star);
        }
        if (!knownDrum(r.drum)) {
            p.addError("unknown drum '" + r.drum + "'");
            continue;
        }
        // playDrumRows takes the step modulo the pattern length, so an empty pattern must not get
        // through.
        if (r.pattern.empty()) continue;
        rows.push_back(r);
    }
    return rows;
}

// Steps count from the start of the loop, not from `from16`. A 12-step pattern entering at step 64
// therefore begins at its fifth character (64 % 12 = 4). An empty span plays nothing.
void playDrumRows(Buffer& bus, const std::vector<DrumRow>& rows, double from16, double to16, const Timing& tm,
                  Rng& rng) {
    for (const auto& r : rows) {
        int len = static_cast<int>(r.pattern.size());
        for (int s = static_cast<int>(from16); s < static_cast<int>(to16); ++s) {
            double v = velocityOf(r.pattern[s % len]);
            if (v <= 0) continue;
            v = std::clamp(v * (1.0 + 0.07 * rng.bi()), 0.05, 1.0);
            Buffer b = renderDrum(r.drum, v, r.tune * (1.0 + 0.004 * rng.bi()), rng);
            mixInto(bus, b, tm.at(s, rng), 1.0);
        }
    }
}

}  // namespace

// Renders the whole loop. Parts without an instrument are skipped, and with no parts at all the
// result is silence of the full loop length, because foldLoop pads it.
Stereo renderMusicStereo(Params& p, Rng& rng) {
    double tempo = std::clamp(p.num("tempo", 110), 30.0, 260.0);
    int beats = std::clamp(p.integer("beats", 4), 2, 7);
    int bars = std::clamp(p.integer("bars", 8), 1, 64);
    Timing tm{60.0 / tempo / 4.0, 0, p.num("humanize", 0.006)};
    tm.swing = p.num("swing", 0.0);
    double barLen = beats * 4.0;
    double total16 = bars * barLen;
    size_t loopLen = toSamples(total16 * tm.sixteenth);
    double beatHz = tempo / 60.0;

    double keyMidi = p.midi("key", 57);  // A3
    int keyPc = static_cast<int>(std::lround(keyMidi)) % 12;
    std::string scaleName = p.str("scale", "minor");
    auto sc = scales().find(scaleName);
    // An unknown scale is reported, but minor is used so the remaining parameters are still read
    // and checked.
    if (sc == scales().end()) {
        p.addError("unknown scale '" + scaleName + "'");
        sc = scales().find("minor");
    }
    std::vector<Chord> chords = parseProgression(p, p.str("prog", "Am F C G"), barLen, total16);

    // Every part starts this late in the loop: the wrap then falls in the
    // sound that runs on from the last bar, not on the first note's attack.
    const size_t preroll = toSamples(std::clamp(p.num("preroll", 0.008), 0.0, 0.1));
    // All parts share one mono send, so a single pass of reverb covers the mix.
    Buffer dryL, dryR, send;
    // Equal-power pan, -1 left .. 1 right; the centre keeps the part's level.
    auto bus = [&](double gainDb, double sendAmt, const Buffer& part, double pan) {
        // The angle runs from 0 to a quarter turn. Centre gives cos = sin = 0.707, which the
        // factor sqrt(2) brings back to 1; hard right gives 0 and 1.414.
        double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
        double g = dbToGain(gainDb);
        mixInto(dryL, part, preroll, g * std::cos(a) * std::sqrt(2.0));
        mixInto(dryR, part, preroll, g * std::sin(a) * std::sqrt(2.0));
        mixInto(send, part, preroll, g * sendAmt);
    };

    // Lead melody, optionally doubled an octave up.
    std::string lead = instrumentParam(p, "lead", "", true);
    std::string dbl = instrumentParam(p, "double", "", true);
    double legato = p.num("legato", 0.92);
    double leadGain = p.num("leadgain", -3);
    double leadSend = p.num("leadrev", 0.35);
    double dblOct = p.num("doubleoct", 12);
    double dblGain = p.num("doublegain", -10);
    double leadEcho = p.num("leadecho", 0.0);
    // Composed even when no lead is set. Moving this inside the test would change the random
    // numbers the other parts get in a piece without a lead.
    std::vector<Event> melody = composeMelody(p, rng, chords, keyPc, sc->second, beats, bars);
    if (!lead.empty()) {
        Buffer part, dpart;
        for (const auto& e : melody) {
            // One onset serves both the lead and its doubling, so the random timing does not pull
            // them apart.
            size_t at = tm.at(e.t16, rng);
            addNote(part, lead, e.midi, e.vel, e.len16 * tm.sixteenth * legato, beatHz, e.glideFrom, at, rng);
            if (!dbl.empty()) addNote(dpart, dbl, e.midi + dblOct, e.vel, e.len16 * tm.sixteenth * legato, beatHz, 0, at, rng);
        }
        if (leadEcho > 0) applyEcho(part, tm.sixteenth * 3, 0.3, leadEcho);
        bus(leadGain, leadSend, part, p.num("leadpan", -0.25));
        // The doubling's gain is relative to the lead: the defaults -3 and -10 add up to -13 dB.
        if (!dpart.empty()) bus(leadGain + dblGain, leadSend, dpart, p.num("doublepan", 0.4));
    }

    // Chords: held pads, rhythmic hits or arpeggios.
    std::string comp = instrumentParam(p, "comp", "", true);
    if (!comp.empty()) {
        std::string style = p.str("compstyle", "pad");
        int center = static_cast<int>(p.midi("compoct", 60));
        double strum = p.num("strum", 0.0);
        double compLeg = p.num("compleg", 0.9);
        Buffer part;
        if (style == "pad") {
            for (const auto& c : chords) {
                for (int m : voiceChord(c, center))
                    addNote(part, comp, m, 0.7 + 0.05 * rng.bi(), c.len * tm.sixteenth * compLeg, beatHz, 0,
                            tm.at(c.start, rng), rng);
            }
        } else if (style == "pattern") {
            std::string pat = p.str("comppat", "x-..x-..x-..x-..");
            int len = static_cast<int>(pat.size());
            for (int s = 0; s < static_cast<int>(total16); ++s) {
                double v = velocityOf(pat[s % len]);
                if (v <= 0) continue;
                // Counts the '-' steps after the hit, wrapping around the pattern but stopping at
                // the loop end. The chord sounding at the onset is kept for the whole hold.
                int hold = 1;
                while (s + hold < static_cast<int>(total16) && pat[(s + hold) % len] == '-') ++hold;
                const Chord& c = chordAt(chords, s);
                std::vector<int> notes = voiceChord(c, center);
                // Drawn once per hit, so the only spread between chord tones is the strum, added
                // in seconds from the lowest note up.
                size_t at = tm.at(s, rng);
                for (size_t k = 0; k < notes.size(); ++k)
                    addNote(part, comp, notes[k], v * (0.9 + 0.1 * rng.bi()), hold * tm.sixteenth * compLeg, beatHz,
                            0, at + toSamples(strum * k), rng);
            }
        } else if (style == "arp") {
            std::vector<int> order;
            std::istringstream in(p.str("arppat", "0 1 2 3 2 1"));
            int v;
            while (in >> v) order.push_back(v);
            if (order.empty()) order = {0, 1, 2};
            // At least 1, or the loop below would not advance.
            int rate = std::max(1, p.integer("arprate", 2));
            int k = 0;
            for (int s = 0; s < static_cast<int>(total16); s += rate, ++k) {
                const Chord& c = chordAt(chords, s);
                std::vector<int> notes = voiceChord(c, center);
                int i = order[k % order.size()];
                int n = static_cast<int>(notes.size());
                // Indices beyond the chord move to other octaves. With three notes, 3 is the
                // lowest note an octave up, and -1 is the highest note an octave down.
                int m = notes[((i % n) + n) % n] + 12 * (i >= 0 ? i / n : -((-i + n - 1) / n));
                double vel = (s % 16 == 0 ? 0.85 : 0.65) + 0.05 * rng.bi();
                // The extra 1.5 makes notes overlap: with the default 0.9 each one is held for
                // 1.35 steps.
                addNote(part, comp, m, vel, rate * tm.sixteenth * compLeg * 1.5, beatHz, 0, tm.at(s, rng), rng);
            }
        } else {
            p.addError("unknown compstyle '" + style + "'");
        }
        bus(p.num("compgain", -8), p.num("comprev", 0.4), part, p.num("comppan", 0.3));
    }

    // Bass line from a per-bar pattern over the chord roots.
    std::string bassInst = instrumentParam(p, "bass", "", true);
    if (!bassInst.empty()) {
        std::string pat = p.str("basspat", "x-------x-------");
        int low = static_cast<int>(p.midi("basslow", 33));
        int len = static_cast<int>(pat.size());
        double bassLeg = p.num("bassleg", 0.9);
        Buffer part;
        for (int s = 0; s < static_cast<int>(total16); ++s) {
            char ch = pat[s % len];
            // '-' is consumed by the hold count below, so it must not start a note. Characters
            // with no case of their own play the root.
            if (ch == '.' || ch == '-') continue;
            int hold = 1;
            while (s + hold < static_cast<int>(total16) && pat[(s + hold) % len] == '-') ++hold;
            const Chord& c = chordAt(chords, s);
            int root = placeInRange(c.root, low);
            int m = root;
            switch (std::tolower(static_cast<unsigned char>(ch))) {
                case 'o': m = root + 12; break;
                case '5': m = root + 7; break;
                // This is the chord's second entry, whatever it is: a third in "m" but the fifth
                // in "5".
                case '3': m = root + (c.intervals.size() > 1 ? c.intervals[1] : 4); break;
                // Chords with only three tones have no fourth entry and get a minor seventh, 10
                // semitones. In "6" the fourth entry is 9, so the sixth sounds instead.
                case '7': m = root + (c.intervals.size() > 3 ? c.intervals[3] : 10); break;
                case 'a': {
                    // Approach the next chord's root from a semitone below.
                    const Chord& next = chordAt(chords, std::fmod(c.start + c.len, total16));
                    m = placeInRange(next.root, low) - 1;
                    break;
                }
                default: break;
            }
            // Only a capital X is accented; the other letters work in either case at the normal
            // level.
            double v = (ch == 'X' ? 1.0 : 0.8) + 0.05 * rng.bi();
            addNote(part, bassInst, m, v, hold * tm.sixteenth * bassLeg, beatHz, 0, tm.at(s, rng), rng);
        }
        bus(p.num("bassgain", -5), p.num("bassrev", 0.05), part, 0.0);
    }

    // Drone: repeated plucks or one long held note around the key root.
    std::string drone = instrumentParam(p, "drone", "", true);
    if (!drone.empty()) {
        int root = static_cast<int>(p.midi("droneoct", 48 + keyPc));
        std::vector<int> offs;
        std::istringstream in(p.str("dronenotes", "0"));
        int v;
        while (in >> v) offs.push_back(v);
        if (offs.empty()) offs = {0};
        // Given in beats and converted to sixteenths. The default spans the whole loop as one
        // note, and the floor of a quarter beat keeps the loop below advancing.
        double every = std::max(0.25, p.num("droneevery", beats * bars)) * 4.0;
        Buffer part;
        int k = 0;
        for (double s = 0; s < total16 - 1e-9; s += every, ++k)
            addNote(part, drone, root + offs[k % offs.size()], 0.8, every * tm.sixteenth, beatHz, 0, tm.at(s, rng), rng);
        bus(p.num("dronegain", -10), p.num("dronerev", 0.4), part, p.num("dronepan", -0.4));
    }

    // Drums; a second pattern for the second half and a fill at the end.
    std::string drumText = p.str("drums", "");
    if (!drumText.empty()) {
        std::vector<DrumRow> rows = parseDrums(p, drumText);
        // Without "drums2" the first rows simply carry on through the second half. If it is given
        // but has no usable rows, that half has no drums apart from a fill.
        std::vector<DrumRow> rows2 = p.has("drums2") ? parseDrums(p, p.str("drums2", "")) : rows;
        std::vector<DrumRow> fill = p.has("fill") ? parseDrums(p, p.str("fill", "")) : std::vector<DrumRow>{};
        double half = bars >= 2 ? total16 / 2 : total16;
        // The fill replaces the normal rows in the last bar rather than sounding on top of them.
        // With one bar and a fill, both spans below are empty.
        double fillFrom = fill.empty() ? total16 : total16 - barLen;
        Buffer part;
        playDrumRows(part, rows, 0, std::min(half, fillFrom), tm, rng);
        playDrumRows(part, rows2, half, fillFrom, tm, rng);
        if (!fill.empty()) {
            // Fill patterns count from the start of the last bar.
            Timing ft = tm;
            Buffer fb;
            playDrumRows(fb, fill, 0, barLen, ft, rng);
            // The fill is placed as one block, so this random shift moves all its hits together.
            mixInto(part, fb, tm.at(fillFrom, rng), 1.0);
        }
        bus(p.num("drumgain", -4), p.num("drumrev", 0.12), part, 0.0);
    }

    double wet = p.num("reverb", 0.35);
    double room = p.num("room", 0.75);
    if (wet > 0 && !send.empty()) {
        // Three seconds of silence let the reverb ring out past the last note; foldLoop later
        // wraps that tail onto the loop start.
        send.resize(send.size() + toSamples(3.0), 0.0f);
        // Both sides hear the same mono input. Only the last constructor argument differs, which
        // makes the two tails differ.
        Reverb rvL(room, 0.4), rvR(room, 0.4, 23);
        Buffer wetL(send.size()), wetR(send.size());
        for (size_t i = 0; i < send.size(); ++i) {
            wetL[i] = static_cast<float>(rvL.process(send[i]));
            wetR[i] = static_cast<float>(rvR.process(send[i]));
        }
        mixInto(dryL, wetL, 0, wet);
        mixInto(dryR, wetR, 0, wet);
    }
    Stereo out{std::move(dryL), std::move(dryR)};
    for (Buffer* b : {&out.left, &out.right}) {
        // Folding has to follow the reverb, so the tail is included, and precede the filter, which
        // treats the buffer as a finished loop. It also gives both sides the same length.
        foldLoop(*b, loopLen);
        highpassLooped(*b, 30);
    }
    // Comes last because its clipping is not linear and its level must hold for the final samples.
    // With drive 1.2 a peak of 1.2 is clipped to about 0.96, then scaled to -1.5 dB, about 0.84.
    masterStereo(out, dbToGain(p.num("peak", -1.5)), p.num("drive", 1.2));
    return out;
}

// Averaging cannot exceed the louder side's peak, so there is no second mastering; where the sides
// differ, the result can be quieter.
Buffer renderMusicLoop(Params& p, Rng& rng) {
    Stereo st = renderMusicStereo(p, rng);
    Buffer mono(st.left.size());
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (st.left[i] + st.right[i]);
    return mono;
}

// Tokens read as notes joined by '+', then an optional ":length" and "@velocity", with a leading
// '~' for a slide and "r" for a rest. At tempo 120 and the default step of 2, "C4 E4:4 r" starts
// its tokens at 0, 0.25 and 0.75 s and lasts at least 1 s.
Buffer renderSequence(Params& p, Rng& rng) {
    std::string inst = instrumentParam(p, "inst", "bell");
    if (inst.empty()) return {};
    double tempo = std::clamp(p.num("tempo", 120), 20.0, 400.0);
    double six = 60.0 / tempo / 4.0;
    double legato = p.num("legato", 0.95);
    double transpose = p.num("transpose", 0);
    double strum = p.num("strum", 0.0);
    double defDur = p.num("step", 2);
    std::istringstream in(p.str("notes", ""));
    std::string tok;
    double t = 0;
    double prevMidi = 0;
    Buffer out;
    while (in >> tok) {
        bool glide = !tok.empty() && tok[0] == '~';
        if (glide) tok.erase(0, 1);
        double dur = defDur, vel = 0.85;
        auto at = tok.find('@');
        if (at != std::string::npos) {
            vel = std::atof(tok.c_str() + at + 1);
            tok.resize(at);
        }
        auto colon = tok.find(':');
        if (colon != std::string::npos) {
            dur = std::atof(tok.c_str() + colon + 1);
            tok.resize(colon);
        }
        // A rest only moves time on. `prevMidi` survives it, so a later '~' can still slide from
        // the note before the rest.
        if (tok != "r") {
            std::istringstream notes(tok);
            std::string one;
            int k = 0;
            while (std::getline(notes, one, '+')) {
                double m;
                if (!parseNoteName(one, m)) {
                    p.addError("note '" + one + "' is not understood");
                    // `k` is not advanced for a bad name, so the next valid note takes its place
                    // in the strum and as the slide source.
                    continue;
                }
                m += transpose;
                NoteSpec n;
                n.freq = midiToHz(m);
                n.dur = std::max(0.02, dur * six * legato);
                n.vel = std::clamp(vel, 0.05, 1.0);
                n.beatHz = tempo / 60.0;
                // Only the first note of a chord slides, starting from the first note of the
                // previous one. At the very beginning there is nothing to slide from.
                n.glideFrom = glide && prevMidi > 0 && k == 0 ? midiToHz(prevMidi) : 0;
                Buffer b = renderNote(inst, n, rng);
                mixInto(out, b, toSamples(t * six + strum * k), 1.0);
                if (k == 0) prevMidi = m;
                ++k;
            }
        }
        t += dur;
    }
    // Keep the silence of a trailing rest: sequences are laid out by time.
    if (out.size() < toSamples(t * six)) out.resize(toSamples(t * six), 0.0f);
    return out;
}

Buffer renderHits(Params& p, Rng& rng) {
    std::string drum = drumParam(p, "drum", "kick");
    if (drum.empty()) return {};
    double tempo = std::clamp(p.num("tempo", 120), 20.0, 600.0);
    // "stepsec" gives the step directly in seconds and overrides the tempo.
    double step = p.has("stepsec") ? p.num("stepsec", 0.1) : 60.0 / tempo / 4.0;
    double tune = p.num("tune", 1.0);
    double tuneStep = p.num("tunestep", 0.0);  // pitch change per hit, in semitones
    std::string hits = p.str("hits", "x");
    Buffer out;
    int k = 0;
    for (size_t i = 0; i < hits.size(); ++i) {
        double v = velocityOf(hits[i]);
        if (v <= 0) continue;
        // `k` counts sounding hits, not steps, so rests do not raise the pitch. With tunestep 1,
        // the second hit of "x.x" is one semitone up, a factor of about 1.06.
        double tn = tune * std::pow(2.0, tuneStep * k++ / 12.0);
        Buffer b = renderDrum(drum, v, tn, rng);
        mixInto(out, b, toSamples(i * step), 1.0);
    }
    return out;
}

// Speed, velocity and tuning each move in a straight line from start to end value over `dur`. A
// duration of 0 or less skips the loop, so nothing is divided by it and the result is empty.
Buffer renderRoll(Params& p, Rng& rng) {
    std::string drum = drumParam(p, "drum", "snare");
    if (drum.empty()) return {};
    double dur = p.num("dur", 1.0);
    // A floor of one hit per second keeps the time step positive and at most 1 s, so the loop
    // ends.
    double r0 = std::max(1.0, p.num("rate0", 12)), r1 = std::max(1.0, p.num("rate1", 24));
    double v0 = p.num("vel0", 0.4), v1 = p.num("vel1", 1.0);
    // Without "tune1" the pitch stays level at "tune0".
    double tune0 = p.num("tune0", 1.0), tune1 = p.num("tune1", tune0);
    Buffer out;
    double t = 0;
    while (t < dur) {
        double x = t / dur;
        double v = std::clamp(v0 + (v1 - v0) * x + 0.05 * rng.bi(), 0.05, 1.0);
        Buffer b = renderDrum(drum, v, tune0 + (tune1 - tune0) * x, rng);
        mixInto(out, b, toSamples(t), 1.0);
        // The gap follows the rate at the current moment: with the defaults it shrinks from 1/12 s
        // towards 1/24 s.
        t += 1.0 / (r0 + (r1 - r0) * x);
    }
    return out;
}

}  // namespace sfx
