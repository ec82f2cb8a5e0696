/*
 * Checks which requests the sound control sends to the audio engine, given two stored switches and
 * the screen music it remembers. Audio runs without a device and records its requests; taken()
 * empties that record, so a check sees only what happened since the last one. The control, the
 * engine, the store and the configuration are shared instances that outlive a test, which is why
 * the fixture resets state on both sides of it. A separate test at the end checks that the debug
 * log prints nothing.
 */
#include "frame/SoundEffectControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "frame/DebugLog.h"
#include "platform/Audio.h"
#include "platform/KeyValueStore.h"
#include "symbols/Config.h"

using eng::Audio;
using eng::AudioRequest;
using Kind = AudioRequest::Kind;

namespace {

// A request as the tables write it: kind, name and looping.
struct Req {
    Kind kind;
    std::string name;
    bool loop = false;
    // The request id is left out, so the expected tables need not predict ids.
    bool operator==(const Req& o) const { return kind == o.kind && name == o.name && loop == o.loop; }
};

// Lets a failed comparison print readable requests. The names are indexed by the numeric value of
// Kind, so their order must match the enum; a kind added there needs its name at the same place
// here, or the output is mislabelled or reads past the array.
std::ostream& operator<<(std::ostream& os, const Req& r) {
    static const char* kinds[] = {"Music", "Effect", "StopMusic", "PauseMusic", "ResumeMusic",
                                  "StopEffect", "StopAllEffects", "PauseAllEffects", "ResumeAllEffects"};
    return os << kinds[static_cast<int>(r.kind)] << "(" << r.name << (r.loop ? ", loop" : "") << ")";
}

class SoundEffectControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio().useDevice(false);
        audio().clearRequests();
        // Puts the remembered music back to sound_map_bgm1.mp3 and empties both spin sounds, the
        // starting point the tests rely on.
        sound()->reset();
        Config::SharedConfig()->setEnumClassicalGameMode(0);
    }
    void TearDown() override {
        // Stopping comes before clearing, so a stop request does not leak into the next test's
        // record.
        audio().stopBackgroundMusic();
        audio().clearRequests();
        sound()->reset();
        Config::SharedConfig()->setEnumClassicalGameMode(0);
    }

    static Audio& audio() { return Audio::getInstance(); }
    static SoundEffectControl* sound() { return SoundEffectControl::SharedSoundEffectControl(); }

    // A stored true means off, so setSwitches(false, true) is music on and effects off. The keys
    // keep the spelling "backgroud"; they are stored names, not display text.
    static void setSwitches(bool musicOff, bool effectsOff) {
        eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
        store.setBoolForKey("music_backgroud_switch", musicOff);
        store.setBoolForKey("sound_effect_switch", effectsOff);
        store.flush();
    }

    // Requests since the last call, in order.
    static std::vector<Req> taken() {
        // Copies before clearing, since requests() exposes the engine's own list. Ids are dropped
        // here; a test that needs them must read requests() directly.
        std::vector<Req> out;
        for (const auto& r : audio().requests()) out.push_back({r.kind, r.name, r.loop});
        audio().clearRequests();
        return out;
    }

    sound_test::StoreAndAssets env;
};

// One row: the switches, the call made under them, the requests it must cause in order, and the
// music the control must remember afterwards.
struct SwitchCase {
    const char* what;
    std::function<void(SoundEffectControl*)> op;
    bool musicOff, effectsOff;
    std::vector<Req> expected;
    const char* currentMusicAfter;
};

TEST_F(SoundEffectControlTest, EveryOperationFollowsTheSwitchesAtTheMomentOfPlaying) {
    // Screen music first stops what is playing and then loops the new piece. The other ways of
    // playing music send a single Music request without a stop.
    auto stopThenLoop = [](const char* n) { return std::vector<Req>{{Kind::StopMusic, ""}, {Kind::Music, n, true}}; };
    // Several rows set the unrelated switch the opposite way, to show that it has no say: the
    // first plays an effect with music off. Only screen music changes the last column; one-off,
    // spin and free-spin music leave sound_map_bgm1.mp3 remembered.
    const std::vector<SwitchCase> cases = {
        {"effect, effects on", [](auto* s) { s->playEffectMusic("spin.mp3"); }, true, false, {{Kind::Effect, "spin.mp3"}}, "sound_map_bgm1.mp3"},
        {"effect, effects off", [](auto* s) { s->playEffectMusic("spin.mp3"); }, false, true, {}, "sound_map_bgm1.mp3"},
        {"screen music, music on", [](auto* s) { s->playBackgroudMusic("sound_map_bgm3.mp3"); }, false, true,
         stopThenLoop("sound_map_bgm3.mp3"), "sound_map_bgm3.mp3"},
        {"screen music, music off: remembered only", [](auto* s) { s->playBackgroudMusic("sound_map_bgm3.mp3"); }, true, false,
         {}, "sound_map_bgm3.mp3"},
        {"one-off music, music on", [](auto* s) { s->playBackgroudMusic("sound_bigwin.mp3", false); }, false, false,
         {{Kind::Music, "sound_bigwin.mp3", false}}, "sound_map_bgm1.mp3"},
        {"one-off music, music off", [](auto* s) { s->playBackgroudMusic("sound_bigwin.mp3", false); }, true, false, {},
         "sound_map_bgm1.mp3"},
        {"spin music, music on", [](auto* s) { s->playSpinBackMusic("wolf_game_bg.mp3"); }, false, false,
         {{Kind::Music, "wolf_game_bg.mp3", true}}, "sound_map_bgm1.mp3"},
        {"spin music, music off", [](auto* s) { s->playSpinBackMusic("wolf_game_bg.mp3"); }, true, true, {}, "sound_map_bgm1.mp3"},
        {"free-spin music, music on", [](auto* s) { s->playFreeSpinBackMusic("cat.mp3"); }, false, true,
         {{Kind::Music, "cat.mp3", true}}, "sound_map_bgm1.mp3"},
        {"free-spin music, music off", [](auto* s) { s->playFreeSpinBackMusic("cat.mp3"); }, true, false, {}, "sound_map_bgm1.mp3"},
        {"switch with music on plays the current music", [](auto* s) { s->switchBackgroudMusic(); }, false, false,
         {{Kind::Music, "sound_map_bgm1.mp3", true}}, "sound_map_bgm1.mp3"},
        {"switch with music off stops", [](auto* s) { s->switchBackgroudMusic(); }, true, false, {{Kind::StopMusic, ""}},
         "sound_map_bgm1.mp3"},
        {"stopping music ignores the switch", [](auto* s) { s->stopBackgroudMusic(); }, true, true, {{Kind::StopMusic, ""}},
         "sound_map_bgm1.mp3"},
        {"stopping all effects ignores the switch", [](auto* s) { s->stopAllEffectVoice(); }, true, true,
         {{Kind::StopAllEffects, ""}}, "sound_map_bgm1.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, a row that changes the remembered music would alter the result of the
        // rows after it. Clearing comes after the switches are stored, so only the call under test
        // is counted.
        sound()->reset();
        setSwitches(c.musicOff, c.effectsOff);
        audio().clearRequests();
        c.op(sound());
        EXPECT_EQ(taken(), c.expected);
        EXPECT_EQ(sound()->getCurrMusic(), c.currentMusicAfter);
    }
    EXPECT_TRUE(audio().missingSounds().empty());
}

TEST_F(SoundEffectControlTest, ReelRunEffectIdIsMinusOneWhenEffectsAreOff) {
    setSwitches(false, true);
    int id = sound()->playReelRunEffect("reel_run.mp3");
    EXPECT_EQ(id, -1);
    // The caller may pass the -1 straight back. It must be filtered out before it reaches the
    // engine, whose ids are unsigned and would turn it into a very large number.
    sound()->stopEffectMusic(id);
    EXPECT_TRUE(taken().empty()) << "neither the play nor the stop reaches the sound engine";

    setSwitches(false, false);
    id = sound()->playReelRunEffect("reel_run.mp3");
    ASSERT_GT(id, 0);
    sound()->stopEffectMusic(id);
    // Read directly instead of through taken(), which would lose the id that ties the stop to its
    // play.
    const auto& reqs = audio().requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].kind, Kind::Effect);
    EXPECT_EQ(reqs[1].kind, Kind::StopEffect);
    EXPECT_EQ(reqs[1].id, static_cast<unsigned>(id));
}

TEST_F(SoundEffectControlTest, MusicSwitchedOnAgainBringsBackTheRememberedScreenMusic) {
    // Music off in the lobby: page 2's music is remembered, not played.
    setSwitches(true, false);
    sound()->playBackgroudMusic("sound_map_bgm3.mp3");
    EXPECT_TRUE(taken().empty());
    setSwitches(false, false);
    // Changing the stored switch plays nothing by itself; this call reads it again and acts on it.
    sound()->switchBackgroudMusic();
    EXPECT_EQ(taken(), (std::vector<Req>{{Kind::Music, "sound_map_bgm3.mp3", true}}));

    // On a machine: its music is not remembered, so toggling brings back the
    // lobby music.
    sound()->playBackgroudMusic("sound_map_bgm1.mp3");
    // These three calls play over the lobby music without replacing it as the remembered one.
    // Their requests are then thrown away, so the final check covers only the two toggles.
    sound()->playSpinBackMusic("sound_japan_bgm.mp3");
    sound()->playFreeSpinBackMusic("sound_japan_bgm.mp3");
    sound()->playBackgroudMusic("sound_mega_win.mp3", false);
    taken();
    setSwitches(true, false);
    sound()->switchBackgroudMusic();
    setSwitches(false, false);
    sound()->switchBackgroudMusic();
    EXPECT_EQ(taken(), (std::vector<Req>{{Kind::StopMusic, ""}, {Kind::Music, "sound_map_bgm1.mp3", true}}));
}

TEST_F(SoundEffectControlTest, ClassicSpinSoundFollowsTheModelAndOtherModelsKeepThePreviousOne) {
    EXPECT_EQ(sound()->getCurrMusic(), "sound_map_bgm1.mp3");
    EXPECT_EQ(sound()->getSpinSound(), "");
    EXPECT_EQ(sound()->getFreeSpinSound(), "");
    setSwitches(false, false);
    sound()->playSpinSound();  // nothing chosen yet: an empty name plays nothing
    sound()->playFreeSpinSound();
    EXPECT_TRUE(taken().empty());

    // The rows run in order with no reset between them, and the last two depend on that: 10 and -1
    // show the sound left by model 9. Moving them would change what they expect.
    const std::vector<std::pair<int, const char*>> models = {
        {0, "spin_sound1.7s.mp3"}, {1, "spin_sound01.mp3"}, {2, "spin_sound03.mp3"}, {3, "spin_sound04.mp3"},
        {4, "spin_sound05.mp3"},   {5, "spin_sound06.mp3"}, {6, "spin_sound07.mp3"}, {7, "spin_sound08.mp3"},
        {8, "spin_sound09.mp3"},   {9, "spin_sound10.mp3"},
        // Model 10 (and anything else) has no sound of its own.
        {10, "spin_sound10.mp3"},  {-1, "spin_sound10.mp3"},
    };
    for (const auto& [model, expected] : models) {
        SCOPED_TRACE(model);
        Config::SharedConfig()->setEnumClassicalGameMode(model);
        sound()->setSpinAndFreeSpinSound();
        EXPECT_EQ(sound()->getSpinSound(), expected);
        EXPECT_EQ(sound()->getFreeSpinSound(), "spin_free_sound.mp3");
    }
    // With the memory wiped there is no earlier choice to keep, so model 10 leaves the name empty.
    sound()->reset();
    Config::SharedConfig()->setEnumClassicalGameMode(10);
    sound()->setSpinAndFreeSpinSound();
    EXPECT_EQ(sound()->getSpinSound(), "") << "model 10 first: still no spin sound";

    Config::SharedConfig()->setEnumClassicalGameMode(4);
    sound()->setSpinAndFreeSpinSound();
    sound()->playSpinSound();
    sound()->playFreeSpinSound();
    setSwitches(false, true);
    sound()->playSpinSound();
    sound()->playFreeSpinSound();
    // Four plays but two requests: the second pair ran with effects off.
    EXPECT_EQ(taken(), (std::vector<Req>{{Kind::Effect, "spin_sound05.mp3"}, {Kind::Effect, "spin_free_sound.mp3"}}));
}

// A theme without a music row yields an empty name; it must not reach the
// sound engine, where it would be looked up and reported as missing.
TEST_F(SoundEffectControlTest, EmptyNamesPlayNothingAndAreNotReportedMissing) {
    setSwitches(false, false);
    sound_test::LogCapture logs;
    const std::vector<std::pair<const char*, std::function<void(SoundEffectControl*)>>> ops = {
        {"effect", [](auto* s) { s->playEffectMusic(""); }},
        {"one-off music", [](auto* s) { s->playBackgroudMusic("", false); }},
        {"spin music", [](auto* s) { s->playSpinBackMusic(""); }},
        {"free-spin music", [](auto* s) { s->playFreeSpinBackMusic(""); }},
    };
    // taken() empties the record in each round, so a request is blamed on the operation that sent
    // it.
    for (const auto& [what, op] : ops) {
        SCOPED_TRACE(what);
        op(sound());
        EXPECT_TRUE(taken().empty());
    }
    EXPECT_EQ(sound()->playReelRunEffect(""), -1);
    EXPECT_TRUE(taken().empty());

    // A screen with no music: the previous music stops, nothing new starts,
    // and switching music on again keeps it silent.
    sound()->playBackgroudMusic("");
    // Unlike the operations above, an empty screen name is not ignored: it stops the old music and
    // is itself remembered.
    EXPECT_EQ(taken(), (std::vector<Req>{{Kind::StopMusic, ""}}));
    EXPECT_EQ(sound()->getCurrMusic(), "");
    sound()->switchBackgroudMusic();
    EXPECT_TRUE(taken().empty());

    EXPECT_TRUE(audio().missingSounds().empty());
    EXPECT_EQ(logs.size(), 0u) << logs.all();
}

TEST(DebugLogTest, DiscardsEverything) {
    sound_test::LogCapture logs;
    // Both streams are captured as well as the log, so output by any of the three routes fails the
    // test. Fetching the captured text also ends the capture, so it is done once per stream.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    DebugLog::sharedDebugLog()->log("==========iFreeNum is %d", 7);
    DebugLog::sharedDebugLog()->log("%s", "Cvs_Config_Wolf.csv");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(logs.size(), 0u);
    EXPECT_EQ(DebugLog::sharedDebugLog(), DebugLog::sharedDebugLog());
}

}  // namespace
