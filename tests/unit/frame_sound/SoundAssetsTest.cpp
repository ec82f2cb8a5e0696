// Every sound name the game can ask for resolves to a generated file that
// decodes, sounds like something and plays through the SDL_mixer backend.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "SoundTestSupport.h"
#include "platform/Audio.h"
#include "platform/FileUtils.h"

namespace {

// Measures from one pass over a chunk's 16-bit samples, scaled so that full scale is 1.0. For an
// empty chunk the levels and steps stay 0.
struct Decoded {
    size_t samples = 0;
    double peak = 0, rms = 0;
    double seam = 0;      // jump from the last sample back to the first
    double maxStep = 0;   // largest jump between neighbouring samples
    uint64_t hash = 0;
};

// Decoded at the files' own rate and channel count, so no conversion blurs
// what is measured.
Decoded decode(const Mix_Chunk* c) {
    Decoded d;
    const int16_t* s = reinterpret_cast<const int16_t*>(c->abuf);
    d.samples = c->alen / 2;
    double sum = 0;
    d.hash = 1469598103934665603ull;
    for (size_t i = 0; i < d.samples; ++i) {
        double v = s[i] / 32768.0;
        d.peak = std::max(d.peak, std::fabs(v));
        sum += v * v;
        if (i > 0) d.maxStep = std::max(d.maxStep, std::fabs(v - s[i - 1] / 32768.0));
        // The cast to 16 bits keeps a negative sample from filling the upper bits with its sign.
        // The product wraps, which is well defined for unsigned types, and the result depends on
        // sample order as well as content.
        d.hash = (d.hash ^ static_cast<uint16_t>(s[i])) * 1099511628211ull;
    }
    // With no samples the mean would divide by zero and samples - 1 would wrap to a huge index.
    if (d.samples > 0) {
        d.rms = std::sqrt(sum / d.samples);
        d.seam = std::fabs(s[d.samples - 1] / 32768.0 - s[0] / 32768.0);
    }
    return d;
}

// Amplitude to decibels relative to full scale: 0.1 gives -20. The floor keeps digital silence at
// a finite -180 instead of minus infinity.
double db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

class SoundAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment; otherwise the
        // dummy driver lets the tests run without sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The decoding test opens the mixer itself, so the backend starts off and the playback
        // test turns it on.
        eng::Audio::getInstance().useDevice(false);
        eng::Audio::getInstance().clearRequests();
    }
    void TearDown() override {
        eng::Audio::getInstance().shutdown();
        eng::Audio::getInstance().clearRequests();
    }
    sound_test::StoreAndAssets env;
    const std::vector<sound_test::SoundName> names = sound_test::soundNames();
};

TEST_F(SoundAssetsTest, EveryNameResolvesToAGeneratedFile) {
    ASSERT_GE(names.size(), 100u) << "assets/sounds/names.txt not found or cut short";
    const std::string dir = std::string(TAMBORO_GENERATED_ASSET_DIR) + "/sounds/";
    std::set<std::string> seen;
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_TRUE(seen.insert(n.name).second) << "listed twice";
        std::string path = eng::FileUtils::getInstance().fullPathForFilename(n.name);
        ASSERT_FALSE(path.empty()) << "not generated; is the sounds target built?";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the file must come from the generated folder and not from another asset folder.
        EXPECT_EQ(path.rfind(dir, 0), 0u) << path;
        std::string ext = path.substr(path.rfind('.'));
        EXPECT_TRUE(ext == ".wav" || ext == ".ogg") << path;
    }
}

TEST_F(SoundAssetsTest, EverySoundDecodesAndIsAudibleAndLoopsAreSeamless) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    // One channel makes the mixer hand back mono, so samples / 44100 is the length in seconds and
    // neighbouring samples are consecutive moments of one signal, as the step measures need.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    std::map<uint64_t, std::string> loops;
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        std::string path = eng::FileUtils::getInstance().fullPathForFilename(n.name);
        ASSERT_FALSE(path.empty());
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        Decoded d = decode(chunk);
        Mix_FreeChunk(chunk);
        double seconds = d.samples / 44100.0;
        // In plain amplitude, the peak must lie between about 0.316 and 0.999 and the rms above
        // 0.01.
        EXPECT_GT(db(d.peak), -10.0) << "too quiet";
        EXPECT_LT(d.peak, 0.999) << "clips";
        EXPECT_GT(db(d.rms), -40.0) << "mostly silence";
        if (n.loop) {
            EXPECT_GE(seconds, 15.0);
            EXPECT_LE(seconds, 30.0);
            // Folded loops join as smoothly as any two neighbouring samples.
            EXPECT_LE(d.seam, d.maxStep) << "audible click at the loop point";
            // emplace refuses a hash that is already there, and the map then still holds the
            // earlier name for the message.
            EXPECT_TRUE(loops.emplace(d.hash, n.name).second) << "same music as " << loops[d.hash];
        } else {
            EXPECT_GT(seconds, 0.005);
            EXPECT_LT(seconds, 12.0);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(SoundAssetsTest, EverySoundPlaysThroughTheMixerBackend) {
    // Capturing starts before the device is opened, so complaints from opening it count too.
    sound_test::LogCapture logs;
    eng::Audio& audio = eng::Audio::getInstance();
    audio.useDevice(true);
    ASSERT_TRUE(audio.isUsingDevice()) << logs.all();
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_NE(audio.playEffect(n.name), 0u);
        // Asks SDL_mixer itself, over all channels, rather than trusting the id that Audio
        // returned.
        EXPECT_GE(Mix_Playing(-1), 1);
        // A leftover effect would satisfy the Mix_Playing check for the next name.
        audio.stopAllEffects();
        audio.playBackgroundMusic(n.name, n.loop);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        audio.stopBackgroundMusic();
    }
    EXPECT_TRUE(audio.missingSounds().empty());
    EXPECT_EQ(logs.size(), 0u) << logs.all();
}

}  // namespace
