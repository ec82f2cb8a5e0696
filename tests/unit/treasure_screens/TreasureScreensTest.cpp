// The treasure screen and the small dialogs on the fixed step: six openings
// by Return follow the script and leave the store as the screen shows it, the
// fourth and twentieth stars, a tap short of diamonds; the options' switches
// (stored and acting at once), the quit dialog (once; Leave saves, sends the
// lobby's wait and ends), the rating prompt's first star choice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backend/SearchTree.h"
#include "base/Clock.h"
#include "bridge/LobbyWaitTime.h"
#include "bridge/PlatformService.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "frame/AppRaterLayerNew.h"
#include "frame/OptionsLayer.h"
#include "frame/QuitGameLayer.h"
#include "frame/SoundEffectControl.h"
#include "nodes/LabelProtocol.h"
#include "outcome/RandomSource.h"
#include "platform/Audio.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "rewards/CoinStoreLayer.h"
#include "rewards/TreasureLayer.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/LogCapture.h"
#include "support/RewardScreenTestSupport.h"
#include "unit/bridge/BridgeTestSupport.h"

namespace {

using namespace reward_screen_test;

// Registered while statics are initialised, before any test runs. googletest owns the environment
// and deletes it, so this pointer is only for reaching its data directory and must not be deleted
// here.
auto* const kEnv =
    static_cast<Environment*>(::testing::AddGlobalTestEnvironment(new Environment("tamboro_treasure_screens_")));

class TreasureScreens : public ScreenTest {
protected:
    // Installs the fake platform and the fixed random seed before the screens start. A test that
    // changes balances, stars or the random source does so after this.
    void SetUp() override {
        auto fake = std::make_unique<bridge_test::FakePlatform>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards and
        // the tests need to read the recorded calls.
        platform = fake.get();
        PlatformService::install(std::move(fake));
        RandomSource::useSeed(7);
        // These values live in the store and would carry over from test to test. The checks expect
        // absolute numbers, such as 6 openings and 2 stars, so each test has to begin without
        // them.
        for (const char* k :
             {"starNum", "current_must_spin_num", SoundEffectControl::kMusicOffKey, SoundEffectControl::kEffectsOffKey})
            store().deleteValueForKey(k);
        startScreens("1000", 20);
    }
    void TearDown() override {
        ScreenTest::TearDown();
        PlatformService::install(nullptr);
        // Undoes the seed from SetUp as well as the custom source that the star test puts in its
        // place.
        RandomSource::useSystem();
    }
    // Returns null when the running scene holds no treasure layer, so callers assert on the
    // result. The layer has to be searched for because scene() hands back only the scene around
    // it.
    TreasureLayer* openTreasure() {
        eng::Scene* s = TreasureLayer::scene();
        eng::Director::getInstance()->replaceScene(s);
        frames(2);
        for (eng::Node* c : s->getChildren())
            if (auto* t = dynamic_cast<TreasureLayer*>(c)) return t;
        return nullptr;
    }
    // One complete opening by key. An ASSERT in a helper returns from the helper alone, so after a
    // failure here the calling test still goes on.
    void openAndWait(TreasureLayer* t) {
        key(eng::KeyCode::Enter);
        ASSERT_TRUE(t->isOpening());
        seconds(3.2);
        ASSERT_FALSE(t->isOpening()) << "the menus come back";
    }

    bridge_test::FakePlatform* platform = nullptr;
};

// Starts from 1,000 coins. The script's coin prizes must add up to 1,500,000 for the label to read
// 1,501,000.
TEST_F(TreasureScreens, SixOpeningsFollowTheScriptAndTheStoreHoldsItBeforeLeaving) {
    TreasureLayer* t = openTreasure();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(textOf(t->member("starnum")), "0/20");
    for (int i = 0; i < 6; ++i) openAndWait(t);
    EXPECT_EQ(store().getIntegerForKey("current_must_spin_num"), 6);
    EXPECT_EQ(store().getIntegerForKey("starNum"), 2);
    EXPECT_EQ(textOf(t->member("starnum")), "2/20");
    // Two stars of twenty fill the bar to 2 / 20 = 10 percent.
    EXPECT_FLOAT_EQ(t->progressPercent(), 10.f);
    EXPECT_EQ(textOf(t->member("coin")), "1,501,000");
    EXPECT_EQ(textOf(t->member("diamond")), std::to_string(data().getTotalDiamondNum()));
    // Read while the screen is still open, so the openings themselves must have written the
    // balance; leaving cannot have done it yet.
    EXPECT_EQ(store().getInt64ForKey("diamondNum"), data().getTotalDiamondNum());
    EXPECT_EQ(effects("sound_open_box1.mp3"), 6);
    // Escape saves and leaves for the lobby through the transition screen.
    eng::RefPtr<eng::Scene> keep(eng::Director::getInstance()->getRunningScene());
    // keep holds a reference to the treasure scene. Without it the next scene could be allocated
    // at the same address, and comparing the pointers would prove nothing.
    key(eng::KeyCode::Back);
    frames(2);
    EXPECT_NE(eng::Director::getInstance()->getRunningScene(), keep.get());
}

// Each row starts one star short of a mark and wins a star. The fourth star pays coins and keeps
// counting, while the twentieth pays diamonds and sets the count back to 0.
TEST_F(TreasureScreens, TheFourthAndTheTwentiethStarPayTheirMarks) {
    struct Case {
        int starsBefore;
        const char* starwin;
        const char* starnum;
        long long coins;
        long diamonds;  // after: 20 - 2 + the mark's
    };
    // First row: 20 - 2 = 18 diamonds and 1000 + 250000 = 251000 coins. Second row: 20 - 2 + 500 =
    // 518 diamonds, with the coins left at 1000.
    const Case cases[] = {{3, "250,000", "4/20", 1000 + 250000, 18}, {19, "500 DIAMONDS", "0/20", 1000, 518}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starnum);
        setBalances("1000", 20);
        // Six is the count after the scripted openings, so the next one is drawn from the random
        // source set below.
        store().setIntegerForKey("current_must_spin_num", 6);
        store().flush();
        data().setStarNum(c.starsBefore);
        RandomSource::useCustom([] { return 0u; });  // a free draw of 0 is a star
        TreasureLayer* t = openTreasure();
        ASSERT_NE(t, nullptr);
        key(eng::KeyCode::Enter);
        // The prize text is read in the middle of the opening. The 2.5 seconds that follow make
        // 3.5 in all, longer than the 3.2 that openAndWait allows for one opening.
        seconds(1.0);
        EXPECT_EQ(textOf(t->member("starwin")), c.starwin);
        seconds(2.5);
        EXPECT_EQ(textOf(t->member("starnum")), c.starnum);
        EXPECT_EQ(data().getTotalCoinNum(), std::to_string(c.coins));
        EXPECT_EQ(store().getInt64ForKey("diamondNum"), c.diamonds);
        EXPECT_EQ(textOf(t->member("diamond")), std::to_string(c.diamonds));
        if (c.starsBefore == 19) {
            EXPECT_FLOAT_EQ(t->progressPercent(), 0.f);
        }
    }
}

// An opening costs two diamonds, so with one the key must start nothing, take nothing and bring up
// the store instead.
TEST_F(TreasureScreens, OneDiamondOpensTheStoreOnItsDiamondPage) {
    setBalances("1000", 1);
    TreasureLayer* t = openTreasure();
    ASSERT_NE(t, nullptr);
    key(eng::KeyCode::Enter);
    frames(1);
    EXPECT_FALSE(t->isOpening());
    ASSERT_NE(CoinStoreLayer::current(), nullptr);
    EXPECT_FALSE(CoinStoreLayer::current()->isCoinPageShown());
    EXPECT_EQ(store().getInt64ForKey("diamondNum"), 1);
}

// The stored keys mean "off", so true is silence and one press on a fresh store turns the sound
// off.
TEST_F(TreasureScreens, OptionsSwitchesAreStoredAndActAtOnce) {
    OptionsLayer* o = OptionsLayer::create();
    ASSERT_NE(o, nullptr);
    base->addChild(o);
    SoundEffectControl* sound = SoundEffectControl::SharedSoundEffectControl();
    o->press(OptionsLayer::kSound);
    EXPECT_TRUE(store().getBoolForKey(SoundEffectControl::kEffectsOffKey));
    EXPECT_TRUE(o->member("spr_sound_off")->isVisible());
    // Forgets the sounds requested so far, so that the count below covers only the call made after
    // the switch.
    eng::Audio::getInstance().clearRequests();
    sound->playEffectMusic("sound_slots_click.mp3");
    EXPECT_EQ(effects(""), 0) << "effects are silent at once";
    // Music still starts with the effects off, which shows that the two switches do not affect
    // each other.
    sound->playBackgroudMusic("sound_map_bgm1.mp3");
    ASSERT_TRUE(eng::Audio::getInstance().isBackgroundMusicPlaying());
    o->press(OptionsLayer::kMusic);
    EXPECT_TRUE(store().getBoolForKey(SoundEffectControl::kMusicOffKey));
    EXPECT_TRUE(sound->isMusicOff());
    EXPECT_FALSE(eng::Audio::getInstance().isBackgroundMusicPlaying()) << "the music stops at once";
    EXPECT_TRUE(o->member("spr_music_off")->isVisible());
    {
        // Both switches are committed: a restart reads them from the file.
        eng::KeyValueStore disk((kEnv->dir / "data" / eng::KeyValueStore::kFileName).string());
        EXPECT_TRUE(disk.getBoolForKey(SoundEffectControl::kMusicOffKey));
        EXPECT_TRUE(disk.getBoolForKey(SoundEffectControl::kEffectsOffKey));
    }
    // Twice leaves each as it was.
    o->press(OptionsLayer::kMusic);
    o->press(OptionsLayer::kSound);
    // The default passed is true, so a missing key would fail here. The second press must have
    // stored false, not just removed the entry.
    EXPECT_FALSE(store().getBoolForKey(SoundEffectControl::kMusicOffKey, true));
    EXPECT_FALSE(store().getBoolForKey(SoundEffectControl::kEffectsOffKey, true));
    EXPECT_FALSE(o->member("spr_music_off")->isVisible());
    // The platform's buttons, and a tag the dialog does not know.
    o->press(OptionsLayer::kRate);
    o->press(OptionsLayer::kMail);
    o->press(OptionsLayer::kPrivacy);
    // Counts since SetUp: one call for each of the three buttons, and none from the sound switches
    // before them.
    EXPECT_EQ(platform->calls.size(), 3u);
    test_support::LogCapture log;
    o->press(9);
    EXPECT_EQ(log.errors(), 1);
    // The unknown tag must leave the dialog working, so it still closes on the key.
    key(eng::KeyCode::Back);
    EXPECT_TRUE(o->isClosed());
}

TEST_F(TreasureScreens, TheQuitDialogOpensOnceAndLeaveSavesAndEnds) {
    // Puts the start of the wait at a known distance from kT0, so that the number sent with the
    // exit call can be checked exactly.
    store().setInt64ForKey(LobbyWaitTime::kStartKey, kT0 - 1000);
    QuitGameLayer* q = QuitGameLayer::create();
    ASSERT_NE(q, nullptr);
    base->addChild(q);
    EXPECT_EQ(QuitGameLayer::create(), nullptr) << "one at a time";
    key(eng::KeyCode::Back);  // Stay
    EXPECT_TRUE(q->isClosed());
    EXPECT_FALSE(eng::Director::getInstance()->isEnding());
    // A closed dialog must not block the next one: after this frame create() has to succeed again.
    frames(1);
    QuitGameLayer* again = QuitGameLayer::create();
    ASSERT_NE(again, nullptr);
    base->addChild(again);
    data().addTotalCoinNum("234");  // a balance not saved yet
    key(eng::KeyCode::Enter);
    // 1000 from SetUp plus the 234 added just above, which reaches the store only because leaving
    // saves.
    EXPECT_EQ(store().getStringForKey("coinNum"), "1234");
    EXPECT_EQ(platform->calls.back(), "exit 6200");
    EXPECT_TRUE(eng::Director::getInstance()->isEnding());
}

// pressStar counts from 0, so press 2 means three stars. The second press in each row must change
// nothing: three stars lead to the mail, five to the rating page.
TEST_F(TreasureScreens, TheRatingPromptKeepsTheFirstStarChoice) {
    struct Case {
        std::vector<int> presses;
        int stars;
        int view;
        const char* call;
    };
    const Case cases[] = {{{2, 4}, 3, 3, "sendEmail"}, {{4, 0}, 5, 2, "rateUs"}};
    for (const Case& c : cases) {
        AppRaterLayerNew* r = AppRaterLayerNew::create();
        ASSERT_NE(r, nullptr);
        base->addChild(r, AppRaterLayerNew::kZOrder);
        for (int p : c.presses) r->pressStar(p);
        EXPECT_EQ(r->chosenStars(), c.stars);
        EXPECT_TRUE(r->member("btn_Star_one")->isVisible());
        // In the first row the ignored press was on the fifth star, which must therefore stay
        // unlit.
        EXPECT_EQ(r->member("btn_Star_five")->isVisible(), c.stars == 5);
        // The prompt changes its view some time after the choice, not within the press.
        seconds(0.6);
        EXPECT_EQ(r->view(), c.view);
        // Drops the calls made so far, so the single call expected next can only come from the
        // Enter key.
        platform->calls.clear();
        key(eng::KeyCode::Enter);
        ASSERT_EQ(platform->calls.size(), 1u);
        EXPECT_EQ(platform->calls[0], c.call);
        EXPECT_TRUE(r->isClosed());
    }
}

}  // namespace
