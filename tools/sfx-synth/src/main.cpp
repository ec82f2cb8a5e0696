// sfx-synth: renders every sound of the game from the text description in
// assets/sounds/sounds.txt. Run by the build; see assets/sounds.cmake.
//
//   sfx-synth --desc sounds.txt --names names.txt --out DIR [--stamp FILE]
//             [--jobs N] [--only NAME]... [--list]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "AudioFile.h"
#include "Description.h"
#include "Instruments.h"
#include "Mix.h"
#include "Music.h"
#include "Recipes.h"

namespace fs = std::filesystem;
using namespace sfx;

namespace {

// Outcome of one entry. The worker that claims an entry's index is the only one to write its slot,
// and main reads the slots after joining the threads, so no lock is needed.
struct Result {
    std::string file;  // written file name, empty on failure
    size_t bytes = 0;
    double seconds = 0;
    std::vector<std::string> errors;
};

// Binary mode keeps the bytes as they are on disk. Only a failed open returns false; an empty file
// succeeds and gives an empty string.
bool readText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Call this only once everything that reads `p` has run: a key nobody has asked for yet would be
// reported as unknown.
void collect(const std::string& where, Params& p, std::vector<std::string>& errors) {
    for (const auto& e : p.errors()) errors.push_back(where + ": " + e);
    for (const auto& k : p.unusedKeys()) errors.push_back(where + ": unknown parameter '" + k + "'");
}

// Cuts at the last dot, so "a.b.wav" gives "a.b"; a name without a dot comes back whole.
std::string stemOf(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// One buffer per channel: music (and a sound marked stereo=1, a jingle the
// game plays as music) is stereo, effects mono. Mono layers of a stereo
// sound are placed by their `pan` (-1 left .. 1 right, equal power); the
// whole-sound options apply to each channel, the reverb with a different
// room on each side, and the level to both together.
std::vector<Buffer> renderEntry(Entry& e, const std::string& source, std::vector<std::string>& errors, bool& isMusic) {
    Params& opt = e.options;
    // The seed depends on the name and the `seed` option alone, not on the entry's place in the
    // file or the thread that renders it, so a sound comes out the same for any --jobs or --only.
    // Setting another `seed` gives a new variation of the same sound.
    uint64_t seed = hashString(e.name.c_str()) ^ static_cast<uint64_t>(opt.integer("seed", 0));
    // The layers draw from this one generator in turn, so adding or moving a layer can change the
    // random detail of those after it.
    Rng rng(seed);
    isMusic = false;
    // One music layer is enough to give the whole entry the music defaults and two channels.
    for (const auto& l : e.layers) isMusic = isMusic || l.recipe == "music";
    const bool stereo = isMusic || opt.integer("stereo", 0) != 0;
    std::vector<Buffer> mix(stereo ? 2 : 1);
    for (size_t i = 0; i < e.layers.size(); ++i) {
        Layer& l = e.layers[i];
        Params& lp = l.params;
        double at = lp.num("at", 0), gain = lp.num("gain", 0);
        // Recipe layers are brought to a peak of 1 before `gain`, which makes gains comparable
        // between recipes. Music keeps its own level unless norm=1 is set.
        bool norm = lp.integer("norm", l.recipe == "music" ? 0 : 1) != 0;
        double hicut = lp.num("hicut", 0), locut = lp.num("locut", 0);
        // A zero or negative `rep` still plays the layer once. With at=1, rep=3 and every=0.5 the
        // copies start at 1.0, 1.5 and 2.0 seconds.
        int rep = std::max(1, lp.integer("rep", 1));
        double every = lp.num("every", 0.5);
        double pan = std::clamp(lp.num("pan", 0), -1.0, 1.0);
        std::vector<Buffer> parts;
        if (l.recipe == "music") {
            Stereo st = renderMusicStereo(lp, rng);
            parts = {std::move(st.left), std::move(st.right)};
        } else {
            parts = {renderRecipe(l.recipe, lp, rng)};
        }
        if (norm) {
            float p = 0;
            // The peak is taken over both sides together, so a stereo layer is scaled by one
            // factor and keeps its balance.
            for (const auto& b : parts) p = std::max(p, peakOf(b));
            // A silent layer is left alone, as dividing by its peak would fill it with invalid
            // values.
            if (p > 1e-9f)
                for (auto& b : parts) scaleBy(b, 1.0 / p);
        }
        for (auto& b : parts) {
            if (hicut > 0) {
                // The filter carries state from sample to sample, so each channel gets a fresh
                // one. Filtering comes after the normalization, so what it removes also lowers the
                // layer's level.
                Biquad f = Biquad::lowpass(hicut);
                for (auto& v : b) v = static_cast<float>(f.process(v));
            }
            if (locut > 0) highpassInPlace(b, locut);
        }
        for (size_t c = 0; c < mix.size(); ++c) {
            // A mono layer has one part, and the index is held to it, so both channels read the
            // same buffer. A music layer has a left and a right part, one for each channel.
            const Buffer& b = parts[std::min(c, parts.size() - 1)];
            double side = 1.0;
            // Only a mono layer in a stereo sound is panned; a music layer already has its sides
            // and its `pan` has no effect.
            if (mix.size() == 2 && parts.size() == 1) {
                double a = (pan + 1.0) * kPi / 4.0;
                // The root of two makes the centre neutral: pan 0 gives an angle of 45 degrees and
                // a factor of 1 on both sides. Pan -1 gives about 1.41 on the left and 0 on the
                // right.
                side = std::sqrt(2.0) * (c == 0 ? std::cos(a) : std::sin(a));
            }
            for (int r = 0; r < rep; ++r) mixInto(mix[c], b, toSamples(at + r * every), dbToGain(gain) * side);
        }
        // All of the layer's parameters have been read by now, so what is left unused is truly
        // unknown. Layers are numbered from 1 in messages.
        collect(source + ":" + std::to_string(e.line) + ": " + e.name + " layer " + std::to_string(i + 1) + " (" +
                    l.recipe + ")",
                lp, errors);
    }
    double wet = opt.num("reverb", 0), room = opt.num("room", 0.6);
    std::string echo = opt.str("echo", "");
    double hicut = opt.num("hicut", 0), locut = opt.num("locut", isMusic ? 0 : 25);
    double len = opt.num("len", 0);
    double fin = opt.num("fadein", 0), fout = opt.num("fadeout", 0);
    bool loop = opt.integer("loop", 0) != 0;
    double peak = opt.num("peak", isMusic ? -1.5 : -1.0);
    double drive = opt.num("drive", 0);
    double d = 0.2, fb = 0.3, w = 0.3;
    // All three numbers must be present: "0.2:0.3" yields two, so it is reported and no echo is
    // applied. The defaults above only keep the variables initialized.
    bool echoOk = !echo.empty() && std::sscanf(echo.c_str(), "%lf:%lf:%lf", &d, &fb, &w) == 3;
    if (!echo.empty() && !echoOk)
        errors.push_back(source + ":" + std::to_string(e.line) + ": echo needs delay:feedback:wet");
    // Errors here don't stop the rendering, so one run can report several mistakes in an entry.
    if (loop && len <= 0) errors.push_back(source + ":" + std::to_string(e.line) + ": loop needs len");
    // Channels of different length (a layer mixed into one only) end together.
    size_t longest = 0;
    for (const auto& b : mix) longest = std::max(longest, b.size());
    for (auto& b : mix) b.resize(longest, 0.0f);
    size_t trimmed = 0;
    for (size_t c = 0; c < mix.size(); ++c) {
        // The order matters: echo and reverb go first so that the filters shape their tails too,
        // and the length is settled only after that.
        Buffer& b = mix[c];
        if (echoOk) applyEcho(b, d, fb, w);
        if (wet > 0) applyReverb(b, wet, room, 2.0, c == 1 ? 23 : 0);
        if (hicut > 0) {
            Biquad f = Biquad::lowpass(hicut);
            for (auto& v : b) v = static_cast<float>(f.process(v));
        }
        if (locut > 0) highpassInPlace(b, locut);
        // For a loop `len` is the loop's length; for an effect it is the final length. Music
        // ignores it and keeps its full tail.
        if (loop) {
            if (len > 0) foldLoop(b, toSamples(len));
        } else if (!isMusic) {
            // Each channel is trimmed by its own content, so the two sides may differ in length
            // until they are padded below.
            trimTail(b, opt.num("floor", -50));
            if (len > 0) {
                // `len` cuts a longer sound and pads a shorter one with silence. The cut may fall
                // in the middle of a wave, so a fade of at least 0.02 s keeps it from clicking.
                b.resize(toSamples(len), 0.0f);
                fadeOut(b, std::max(fout, 0.02));
            }
        }
        if (fin > 0) fadeIn(b, fin);
        // A loop gets no fade-out, since its end has to run on into its start.
        if (fout > 0 && !loop && !isMusic) fadeOut(b, fout);
        trimmed = std::max(trimmed, b.size());
    }
    // Pads the shorter side, so that both channels again have the same number of frames for the
    // encoder.
    for (auto& b : mix) b.resize(trimmed, 0.0f);
    if (mix.size() == 1) {
        if (drive > 0)
            master(mix[0], dbToGain(peak), drive);
        else
            normalizeTo(mix[0], dbToGain(peak));
    } else {
        Stereo st{std::move(mix[0]), std::move(mix[1])};
        if (drive > 0) {
            masterStereo(st, dbToGain(peak), drive);
        } else {
            // Both sides share one factor, set by the louder one, to keep the stereo image. For a
            // target of 0.8, sides peaking at 0.5 and 0.25 end at 0.8 and 0.4.
            float p = std::max(peakOf(st.left), peakOf(st.right));
            if (p > 1e-9f) {
                scaleBy(st.left, dbToGain(peak) / p);
                scaleBy(st.right, dbToGain(peak) / p);
            }
        }
        mix = {std::move(st.left), std::move(st.right)};
    }
    return mix;
}

// Text from '#' on is dropped and lines left blank are skipped, so "coin ui # note" gives "coin".
std::vector<std::string> readNames(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        // The first word is the name; the rest are tags for the tests.
        std::istringstream words(line);
        std::string w;
        if (words >> w) names.push_back(w);
    }
    return names;
}

// Returns 2 for a bad command line, apart from the 1 that main returns when a run fails.
int usage() {
    std::fprintf(stderr,
                 "usage: sfx-synth --desc FILE --out DIR [--names FILE] [--stamp FILE] [--jobs N] [--only NAME]... "
                 "[--list]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string descPath, namesPath, outDir, stamp;
    std::set<std::string> only;
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1. The
    // cap of 4 applies to the default only; --jobs can go above it.
    unsigned jobs = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances `i` past the value so the loop doesn't take it for an option. A missing value
        // becomes an empty string, which the check for --desc and --out below turns into the usage
        // text.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--desc") descPath = value();
        else if (a == "--names") namesPath = value();
        else if (a == "--out") outDir = value();
        else if (a == "--stamp") stamp = value();
        else if (a == "--jobs") jobs = static_cast<unsigned>(std::max(1, std::atoi(value().c_str())));
        else if (a == "--only") only.insert(value());
        else if (a == "--list") list = true;
        else return usage();
    }
    // Handled before the check for required paths, so --list works on its own.
    if (list) {
        std::printf("recipes:");
        for (const auto& n : recipeNames()) std::printf(" %s", n.c_str());
        std::printf("\ninstruments:");
        for (const auto& n : instrumentNames()) std::printf(" %s", n.c_str());
        std::printf("\ndrums:");
        for (const auto& n : drumNames()) std::printf(" %s", n.c_str());
        std::printf("\n");
        return 0;
    }
    if (descPath.empty() || outDir.empty()) return usage();

    auto started = std::chrono::steady_clock::now();
    std::string text;
    if (!readText(descPath, text)) {
        std::fprintf(stderr, "sfx-synth: cannot read %s\n", descPath.c_str());
        return 1;
    }
    Description desc = parseDescription(text, descPath);
    // Parse errors are carried along rather than ending the run, so they are printed together with
    // the rendering errors.
    std::vector<std::string> errors = desc.errors;

    // Every name the game can ask for must be described.
    std::set<std::string> described;
    for (const auto& e : desc.entries) described.insert(e.name);
    if (!namesPath.empty()) {
        std::string names;
        if (!readText(namesPath, names)) {
            std::fprintf(stderr, "sfx-synth: cannot read %s\n", namesPath.c_str());
            return 1;
        }
        std::set<std::string> wanted;
        for (const auto& n : readNames(names)) {
            wanted.insert(n);
            // A listed name without a description fails the run, while a description that isn't
            // listed only gets a warning.
            if (!described.count(n)) errors.push_back(namesPath + ": '" + n + "' has no description in " + descPath);
        }
        for (const auto& n : described)
            if (!wanted.count(n)) std::fprintf(stderr, "sfx-synth: warning: '%s' is described but not listed\n", n.c_str());
    }

    // Holds pointers into desc.entries, so that vector must not grow or shrink from here on.
    std::vector<Entry*> todo;
    for (auto& e : desc.entries)
        if (only.empty() || only.count(e.name)) todo.push_back(&e);

    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "sfx-synth: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }

    // Sized before the threads start; growing it later would move slots that workers are writing
    // to.
    std::vector<Result> results(todo.size());
    std::atomic<size_t> next{0};
    auto work = [&]() {
        // The atomic increment hands each index to exactly one thread, so no two workers touch the
        // same entry or result.
        for (size_t i = next++; i < todo.size(); i = next++) {
            Entry& e = *todo[i];
            Result& r = results[i];
            bool music = false;
            // Needed before rendering because the default quality depends on it.
            for (const auto& l : e.layers) music = music || l.recipe == "music";
            // Short effects stay PCM so they start at once; longer sounds
            // are Vorbis to keep the package small.
            std::string format = e.options.str("format", "auto");
            double quality = e.options.num("quality", music ? 0.2 : 0.4);
            std::vector<Buffer> chans = renderEntry(e, descPath, r.errors, music);
            const size_t frames = chans[0].size();
            // A sound of exactly one second is still WAV; one frame more makes it Ogg.
            if (format == "auto") format = music || frames > toSamples(1.0) ? "ogg" : "wav";
            // Must follow renderEntry, which reads most of the options; any earlier, valid keys
            // such as `reverb` would be reported.
            collect(descPath + ":" + std::to_string(e.line) + ": " + e.name, e.options, r.errors);
            if (frames == 0) r.errors.push_back(descPath + ":" + std::to_string(e.line) + ": " + e.name + " is silent");
            if (!r.errors.empty()) continue;
            std::string data;
            if (format == "ogg") {
                // Lossy coding overshoots sharp peaks; leave it room.
                for (auto& b : chans) scaleBy(b, dbToGain(-1.5));
                data = encodeOgg(chans, static_cast<int>(kRate), quality);
                if (data.empty()) r.errors.push_back(e.name + ": the Vorbis encoder failed");
            } else if (format == "wav") {
                data = encodeWav(chans, static_cast<int>(kRate));
            } else {
                r.errors.push_back(e.name + ": unknown format '" + format + "'");
            }
            if (!r.errors.empty()) continue;
            // The chosen format sets the extension, so an entry named "coin.wav" may be written as
            // "coin.ogg".
            r.file = stemOf(e.name) + "." + format;
            std::string err;
            if (!writeFileAtomic(outDir + "/" + r.file, data, err)) {
                r.errors.push_back(err);
                r.file.clear();
                continue;
            }
            // The other format would shadow or duplicate this one.
            std::string other = outDir + "/" + stemOf(e.name) + (format == "ogg" ? ".wav" : ".ogg");
            std::error_code rmEc;
            // Done only after the new file is in place. The result is ignored, as there is usually
            // nothing to remove.
            fs::remove(other, rmEc);
            r.bytes = data.size();
            r.seconds = frames / kRate;
        }
    };
    std::vector<std::thread> pool;
    // The main thread works too, so jobs=1 starts no extra thread.
    for (unsigned j = 1; j < jobs; ++j) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    size_t bytes = 0, count = 0;
    double audio = 0;
    std::set<std::string> written;
    // Results are in description order, so messages come out in the same order however the threads
    // ran.
    for (const auto& r : results) {
        errors.insert(errors.end(), r.errors.begin(), r.errors.end());
        if (!r.file.empty()) {
            written.insert(r.file);
            bytes += r.bytes;
            audio += r.seconds;
            ++count;
        }
    }
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    // Any error ends the run before the cleanup and the stamp: old files stay and the stamp is not
    // renewed.
    if (!errors.empty()) {
        std::fprintf(stderr, "sfx-synth: %zu error(s)\n", errors.size());
        return 1;
    }
    // Sounds renamed or removed from the description go away too.
    if (only.empty()) {
        for (const auto& f : fs::directory_iterator(outDir, ec)) {
            std::string ext = f.path().extension().string();
            if ((ext == ".wav" || ext == ".ogg" || ext == ".part") && !written.count(f.path().filename().string()))
                fs::remove(f.path(), ec);
        }
    }
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char summary[200];
    std::snprintf(summary, sizeof summary, "sfx-synth: %zu sounds, %.1f s of audio, %.2f MB, generated in %.1f s\n", count,
                  audio, bytes / 1e6, took);
    std::printf("%s", summary);
    // Written last, so a new stamp means that the whole run succeeded.
    if (!stamp.empty()) {
        std::string err;
        if (!writeFileAtomic(stamp, summary, err)) {
            std::fprintf(stderr, "sfx-synth: %s\n", err.c_str());
            return 1;
        }
    }
    return 0;
}
