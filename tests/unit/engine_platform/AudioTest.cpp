/*
 * Drives the audio singleton through its silent backend and through SDL_mixer on SDL's dummy
 * driver. The singleton outlives a test, so the fixture resets its backend, request log, time
 * source and observer around each one and points file lookup at a scratch directory. A call is
 * judged by the request it leaves in the log and by the playing state it reports; with a device
 * open, SDL_mixer's own counters are checked too. Names asked for as .mp3 resolve there to .wav or
 * .ogg files.
 */
#include "platform/Audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>

#include "PlatformTestSupport.h"
#include "platform/FileUtils.h"

using eng::Audio;
using eng::AudioRequest;
using eng::LogLevel;
using platform_test::LogCapture;
using platform_test::TempDir;
using platform_test::writeFile;
using Kind = AudioRequest::Kind;

namespace {

// A mono 16-bit PCM WAV with a quiet tone.
std::string makeWav(double seconds) {
    const uint32_t rate = 22050;
    // Two bytes per sample: 0.1 seconds gives 2205 samples and 4410 bytes of sound data.
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::string out;
    // Shifting out one byte at a time gives the little-endian order WAV needs, whatever the host's
    // own order.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff); };
    auto u16 = [&](uint16_t v) { out += char(v & 0xff); out += char(v >> 8); };
    out += "RIFF";
    // The RIFF size counts what follows this field: 36 remaining header bytes plus the samples, so
    // 4446 for 0.1 seconds.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    // The cast to unsigned keeps the bits of negative samples. A peak of 2000 out of 32767 keeps
    // the tone quiet.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(int16_t(2000 * std::sin(i * 0.05))));
    return out;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the next line replaces them, as TearDown hands them back to the
        // shared FileUtils.
        m_savedPaths = eng::FileUtils::getInstance().getSearchPaths();
        eng::FileUtils::getInstance().setSearchPaths({tmp.path()});
        writeFile(tmp / "spin.wav", makeWav(0.1));
        writeFile(tmp / "theme.ogg", "not decoded by the silent backend");
        // Tests start on the silent backend; those that want a device ask for it themselves.
        audio().useDevice(false);
        audio().clearRequests();
        audio().setTimeSource(nullptr);
        audio().setObserver(nullptr);
    }
    void TearDown() override {
        audio().shutdown();
        audio().clearRequests();
        // A test's time source and observer capture its locals by reference, so they must not stay
        // installed for the next test.
        audio().setTimeSource(nullptr);
        audio().setObserver(nullptr);
        eng::FileUtils::getInstance().setSearchPaths(m_savedPaths);
    }
    static Audio& audio() { return Audio::getInstance(); }

    TempDir tmp;
    std::vector<std::string> m_savedPaths;
};

// One row of the expected request log. The id stays 0 for requests that concern no single effect.
struct Expected {
    Kind kind;
    const char* name;
    bool loop;
    unsigned id;
    double time;
};

TEST_F(AudioTest, EveryRequestIsRecordedWithGameTimeAndObserved) {
    double now = 0;
    // The clock moves 0.5 at each reading, so request n carries n x 0.5. The eleventh is expected
    // at 5.5, which also shows the clock is read exactly once per request.
    audio().setTimeSource([&] { return now += 0.5; });
    std::vector<AudioRequest> observed;
    audio().setObserver([&](const AudioRequest& r) { observed.push_back(r); });

    audio().playBackgroundMusic("theme.mp3");
    const unsigned a = audio().playEffect("spin.mp3");
    const unsigned b = audio().playEffect("spin.wav", true);
    audio().stopEffect(a);
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopAllEffects();
    audio().stopBackgroundMusic();
    audio().playBackgroundMusic("theme.mp3", false);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);

    // Names are recorded as asked for, not as resolved: "theme.mp3" stays so although theme.ogg is
    // the file found. Music loops by default, effects do not.
    const Expected expected[] = {
        {Kind::Music, "theme.mp3", true, 0, 0.5},      {Kind::Effect, "spin.mp3", false, a, 1.0},
        {Kind::Effect, "spin.wav", true, b, 1.5},      {Kind::StopEffect, "", false, a, 2.0},
        {Kind::PauseMusic, "", false, 0, 2.5},         {Kind::ResumeMusic, "", false, 0, 3.0},
        {Kind::PauseAllEffects, "", false, 0, 3.5},    {Kind::ResumeAllEffects, "", false, 0, 4.0},
        {Kind::StopAllEffects, "", false, 0, 4.5},     {Kind::StopMusic, "", false, 0, 5.0},
        {Kind::Music, "theme.mp3", false, 0, 5.5},
    };
    const auto& got = audio().requests();
    // Both sizes are asserted because the loop below indexes all three lists together.
    ASSERT_EQ(got.size(), std::size(expected));
    ASSERT_EQ(observed.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        // The cast gives both pointers the same const type, which the braced list needs to deduce
        // its element type.
        for (const AudioRequest* r : {&got[i], static_cast<const AudioRequest*>(&observed[i])}) {
            EXPECT_EQ(r->kind, expected[i].kind);
            EXPECT_EQ(r->name, expected[i].name);
            EXPECT_EQ(r->loop, expected[i].loop);
            EXPECT_EQ(r->id, expected[i].id);
            EXPECT_DOUBLE_EQ(r->time, expected[i].time);
        }
    }
    audio().setTimeSource(nullptr);
    audio().playEffect("spin.wav");
    EXPECT_EQ(audio().requests().back().time, 0.0);
}

TEST_F(AudioTest, MissingSoundIsLoggedOnceAndEmptyNameIsSilent) {
    // Each name warns once per process, so repeated runs need a new one.
    static int run = 0;
    const std::string name = "absent_click" + std::to_string(++run) + ".mp3";
    LogCapture logs;
    EXPECT_EQ(audio().playEffect(name), 0u);
    EXPECT_EQ(audio().playEffect(name), 0u);
    audio().playBackgroundMusic(name);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Two effects and one music request share the name, yet only the first of them warns.
    EXPECT_EQ(logs.count(LogLevel::Warning), 1);
    EXPECT_NE(logs.first(LogLevel::Warning).find(name), std::string::npos);
    EXPECT_EQ(audio().missingSounds().count(name), 1u);

    EXPECT_EQ(audio().playEffect(""), 0u);
    audio().playBackgroundMusic("");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(logs.count(LogLevel::Warning), 1);
    EXPECT_EQ(audio().missingSounds().count(""), 0u);
    // Three requests with the missing name and two with the empty one.
    EXPECT_EQ(audio().requests().size(), 5u);  // still recorded
}

TEST_F(AudioTest, MusicStateFollowsPlayPauseResumeStop) {
    struct Step {
        const char* label;
        void (*op)(Audio&);
        bool playing;
    };
    // The rows form one sequence: each starts from the state the previous one left, so their order
    // matters. In the last row the backend switch drops the paused track, leaving nothing to
    // resume.
    const Step steps[] = {
        {"resume before any play", [](Audio& a) { a.resumeBackgroundMusic(); }, false},
        {"play", [](Audio& a) { a.playBackgroundMusic("theme.mp3"); }, true},
        {"pause", [](Audio& a) { a.pauseBackgroundMusic(); }, false},
        {"pause again", [](Audio& a) { a.pauseBackgroundMusic(); }, false},
        {"resume", [](Audio& a) { a.resumeBackgroundMusic(); }, true},
        {"missing track keeps the current one", [](Audio& a) { a.playBackgroundMusic("absent_song.mp3"); }, true},
        {"stop", [](Audio& a) { a.stopBackgroundMusic(); }, false},
        {"resume after stop", [](Audio& a) { a.resumeBackgroundMusic(); }, false},
        {"pause then play", [](Audio& a) { a.pauseBackgroundMusic(); a.playBackgroundMusic("spin.wav"); }, true},
        {"pause, switch backend", [](Audio& a) { a.pauseBackgroundMusic(); a.useDevice(false); a.resumeBackgroundMusic(); }, false},
    };
    LogCapture logs;
    for (const auto& s : steps) {
        s.op(audio());
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), s.playing) << s.label;
    }
}

// Restores an environment variable when the scope ends.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : m_name(name) {
        const char* old = ::getenv(name);
        // Remembers whether the variable existed at all, since an empty value and an unset one are
        // restored differently.
        m_had = old != nullptr;
        // Copied now, because setenv may invalidate the pointer getenv returned.
        if (old) m_old = old;
        ::setenv(name, value, 1);
    }
    ~EnvOverride() { m_had ? ::setenv(m_name, m_old.c_str(), 1) : ::unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

TEST_F(AudioTest, DeviceThatCannotOpenFallsBackToSilence) {
    EnvOverride driver("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture logs;
    audio().useDevice(true);
    EXPECT_FALSE(audio().isUsingDevice());
    EXPECT_EQ(logs.count(LogLevel::Warning), 1);
    // The silent backend still hands out non-zero ids, so callers see no difference.
    EXPECT_NE(audio().playEffect("spin.wav"), 0u);
    audio().playBackgroundMusic("theme.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

// Polls for up to 500 x 10 ms, about five seconds. The last call catches a condition that came
// true during the final sleep.
bool waitFor(bool (*cond)()) {
    for (int i = 0; i < 500 && !cond(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return cond();
}

TEST_F(AudioTest, DeviceBackendPlaysOnTheDummyDriver) {
    EnvOverride driver("SDL_AUDIODRIVER", "dummy");
    writeFile(tmp / "loop.wav", makeWav(1.0));
    writeFile(tmp / "broken.wav", "RIFF but nothing else");
    LogCapture logs;
    audio().useDevice(true);
    // Asserted, since the mixer calls below need an open device.
    ASSERT_TRUE(audio().isUsingDevice()) << logs.first(LogLevel::Warning);

    const unsigned a = audio().playEffect("loop.wav", true);
    const unsigned b = audio().playEffect("loop.wav", true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    // Channel -1 asks SDL_mixer for the number of playing channels over all of them.
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio().stopEffect(a);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio().stopEffect(a);  // already stopped: the other effect keeps playing
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio().pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio().resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio().stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);

    audio().playBackgroundMusic("loop.wav");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio().resumeBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio().stopBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    // A track that does not loop ends by itself.
    audio().playBackgroundMusic("spin.mp3", false);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // The name resolves to the 0.1 second spin.wav, so the wait normally ends long before its
    // limit.
    EXPECT_TRUE(waitFor([] { return !Audio::getInstance().isBackgroundMusicPlaying(); }));

    EXPECT_EQ(logs.count(LogLevel::Warning), 0);
    // This file exists but cannot be decoded. It yields id 0 like a missing one and also warns
    // only once.
    EXPECT_EQ(audio().playEffect("broken.wav"), 0u);
    EXPECT_EQ(audio().playEffect("broken.wav"), 0u);
    EXPECT_EQ(logs.count(LogLevel::Warning), 1);

    audio().shutdown();
    EXPECT_FALSE(audio().isUsingDevice());
}

}  // namespace
