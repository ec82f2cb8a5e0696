// Every packaged music file is 44.1 kHz stereo, as the audio device runs,
// and every loop joins its end to its start without a click.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "platform/FileUtils.h"

namespace {

struct Format {
    int channels = 0;
    long rate = 0;
};

// The format the file itself stores (the mixer would convert silently):
// the Vorbis identification header or the WAV "fmt " chunk.
Format storedFormat(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u8 = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(data[i])); };
    auto le32 = [&](size_t i) { return u8(i) | u8(i + 1) << 8 | u8(i + 2) << 16 | u8(i + 3) << 24; };
    Format f;
    size_t at = data.find("\x01vorbis");
    if (at != std::string::npos && at + 16 <= data.size()) {
        f.channels = static_cast<int>(u8(at + 11));
        f.rate = static_cast<long>(le32(at + 12));
        return f;
    }
    at = data.find("fmt ");
    if (data.compare(0, 4, "RIFF") == 0 && at != std::string::npos && at + 16 <= data.size()) {
        f.channels = static_cast<int>(u8(at + 10) | u8(at + 11) << 8);
        f.rate = static_cast<long>(le32(at + 12));
    }
    return f;
}

// One channel of an interleaved buffer, as floats.
std::vector<double> channel(const Mix_Chunk* c, int channels, int which) {
    const int16_t* s = reinterpret_cast<const int16_t*>(c->abuf);
    size_t frames = c->alen / 2 / static_cast<size_t>(channels);
    std::vector<double> out(frames);
    for (size_t i = 0; i < frames; ++i) out[i] = s[i * channels + which] / 32768.0;
    return out;
}

struct Seam {
    double step = 0;     // |first - last|: the step the wrap makes
    double typical = 0;  // the largest step in the 50 ms leading into it
};

// The wrap must continue the sound that leads into it: its step is judged
// against the steps of the last 50 ms, the notes that ring across the seam.
// A waveform cut mid-cycle, or an attack split by the wrap, makes a step
// far beyond any of them (ten times and more); a join within half again
// the steepest step of the music around it is not heard as a click, and
// that half leaves room for the lossy coder's error at the file's ends
// (under a tenth in the packaged loops). Only the
// end is the reference: the loop may open on a downbeat, an attack the
// music makes on purpose, and that must not excuse a jump into it.
Seam seamOf(const std::vector<double>& x, double rate) {
    Seam r;
    const size_t n = x.size();
    const size_t before = static_cast<size_t>(0.05 * rate);
    if (n < 4 * before) return r;
    r.step = std::fabs(x[0] - x[n - 1]);
    for (size_t i = n - before; i < n; ++i) r.typical = std::max(r.typical, std::fabs(x[i] - x[i - 1]));
    return r;
}

// Below this a step is lost in the 16-bit and lossy-coding noise floor.
constexpr double kInaudibleStep = 1.0 / 4096;

bool clicks(const Seam& s) { return s.step > std::max(1.5 * s.typical, kInaudibleStep); }

TEST(MusicLoopTest, EveryMusicIsStereoAtTheDeviceRateAndEveryLoopJoinsWithoutAJump) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    sound_test::StoreAndAssets env;
    std::vector<sound_test::SoundName> music;
    for (const auto& n : sound_test::soundNames())
        if (n.music) music.push_back(n);
    ASSERT_FALSE(music.empty()) << "assets/sounds/names.txt lists no music";

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    // Opened at the files' own format, so decoding converts nothing.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    for (const auto& n : music) {
        SCOPED_TRACE(n.name);
        std::string path = eng::FileUtils::getInstance().fullPathForFilename(n.name);
        ASSERT_FALSE(path.empty()) << "not generated; is the sounds target built?";
        Format f = storedFormat(path);
        EXPECT_EQ(f.rate, 44100) << path;
        EXPECT_EQ(f.channels, 2) << path;
        if (f.rate != 44100 || f.channels != 2) continue;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        std::vector<double> left = channel(chunk, 2, 0), right = channel(chunk, 2, 1);
        Mix_FreeChunk(chunk);
        double side = 0;
        for (size_t i = 0; i < left.size(); ++i) side = std::max(side, std::fabs(left[i] - right[i]));
        EXPECT_GT(side, 0.01) << "both channels carry the same signal";
        if (!n.loop) continue;
        for (const auto* ch : {&left, &right}) {
            Seam s = seamOf(*ch, 44100.0);
            EXPECT_FALSE(clicks(s)) << "the wrap clicks: a step of " << s.step << " after steps up to " << s.typical;
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The measure itself: a tone cut on whole periods joins, the same tone cut
// mid-period clicks, and a loop whose music starts on its very first
// sample (an attack split by the wrap) clicks too.
TEST(MusicLoopTest, SeamMeasureTellsACutFromAWholeLoop) {
    const double rate = 44100.0;
    struct Case {
        const char* what;
        size_t samples;
        size_t onset;  // where a loud hit starts, 0 for none
        bool clicks;
    };
    const Case cases[] = {
        {"whole periods", 44100, 0, false},
        {"cut mid-period", 44100 + 25, 0, true},
        {"whole periods, hit a few ms in", 44100, 400, false},
        {"hit on the first sample", 44100, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> x(c.samples);
        for (size_t i = 0; i < c.samples; ++i) x[i] = 0.2 * std::sin(2 * M_PI * 441.0 * i / rate);
        if (c.onset > 0)
            for (size_t i = c.onset - 1; i < c.onset + 2000; ++i)
                x[i] += 0.6 * std::exp(-(i - (c.onset - 1)) / 300.0) * (i % 7 < 3 ? 1 : -1);
        Seam s = seamOf(x, rate);
        EXPECT_EQ(clicks(s), c.clicks) << s.step << " vs " << s.typical;
    }
}

// The generator's own loop, before any lossy coding: plucked notes on the
// first sixteenth (a harpsichord and a pizzicato bass, whose attack starts
// at full strength) with a pad and a reverb ringing
// across the wrap. Started a few milliseconds in, its end runs straight
// into its start; started on sample 0, the attack lands on the wrap and
// clicks.
TEST(MusicLoopTest, GeneratedLoopsJoinExactlyUnlessTheAttackSitsOnTheWrap) {
    sound_test::TempDir dir;
    struct Case {
        const char* what;
        const char* preroll;
        bool clicks;
    };
    const Case cases[] = {
        {"default preroll", "", false},
        {"music from the first sample", " preroll=0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string desc = dir.path() + "sounds.txt", out = dir.path() + "out";
        std::ofstream(desc, std::ios::binary)
            << "loop.mp3 format=wav : music tempo=120 bars=2 key=C3 scale=major prog=\"C G\" humanize=0 "
               "lead=harpsichord leadoct=C5 comp=organ compstyle=pad compleg=1 bass=pizz basspat=x------- "
               "drums=\"kick:X.......;timpani:X...............\" reverb=0.4"
            << c.preroll << "\n";
        std::string cmd = std::string(TAMBORO_BIN_DIR) + "/sfx-synth --desc " + desc + " --out " + out + " 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::array<char, 256> buf;
        std::string log;
        while (std::fgets(buf.data(), buf.size(), p)) log += buf.data();
        ASSERT_EQ(::pclose(p), 0) << log;

        const std::string wav = out + "/loop.wav";
        Format f = storedFormat(wav);
        EXPECT_EQ(f.rate, 44100);
        ASSERT_EQ(f.channels, 2);
        std::ifstream in(wav, std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t at = data.find("data");
        ASSERT_NE(at, std::string::npos);
        const size_t frames = (data.size() - at - 8) / 4;
        EXPECT_EQ(frames, 176400u) << "two bars of 4/4 at 120 bpm";
        for (int ch = 0; ch < 2; ++ch) {
            std::vector<double> x(frames);
            for (size_t i = 0; i < frames; ++i) {
                int16_t v;
                std::memcpy(&v, data.data() + at + 8 + (i * 2 + ch) * 2, 2);
                x[i] = v / 32768.0;
            }
            Seam s = seamOf(x, 44100.0);
            // No coder here, so no allowance: the join must be as smooth as
            // the music leading into it.
            EXPECT_EQ(s.step > std::max(s.typical, kInaudibleStep), c.clicks) << s.step << " vs " << s.typical;
        }
    }
}

}  // namespace
