// The lobby overlay on the fixed step: its buttons and the targets they open
// with their arguments, the back key's one quit dialog, the daily check and
// the ad count after entering (and never after leaving), the roll from its
// saved start to the digits landing, the countdown against the clock, the
// skip confirmation, the prize list and the cue with their keys.
#include <algorithm>
#include <fstream>

#include "LobbyFixTestSupport.h"
#include "base/NotificationCenter.h"
#include "base/Value.h"
#include "frame/OptionsLayer.h"
#include "frame/QuitGameLayer.h"
#include "frame/SwallowTouchLayer.h"
#include "nodes/MenuItem.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "outcome/RandomSource.h"
#include "rewards/CoinStoreLayer.h"
#include "support/TempDir.h"

namespace {

using namespace lobby_test;

// Opens the real lobby overlay on a stepped clock and drives it through button presses, keys,
// touches and notifications. Each test first sets the shared game data and the key-value store,
// then opens the lobby, because the overlay takes its balances, level and wait from them on
// entering. Time moves only when a test calls seconds() or frames() or advances the clock, so a
// delay is checked just before and just after it falls due. Results are read from the overlay's
// labels and child tags, the store, the log and the recorded sound requests.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new LobbyEnvironment);

// The map's keys beneath the overlay (its focus ring takes Return).
struct MapKeys : eng::KeyboardDelegate {
    // Both callbacks feed one counter, so a test can see whether a press got past the overlay,
    // whichever kind it was.
    int keys = 0;
    void keyBackClicked() override { ++keys; }
    void keyPressed(eng::KeyCode) override { ++keys; }
};

class FixLayerTest : public LobbyTest {
protected:
    // The dispatcher holds a pointer to a member of this fixture, so it is taken out before the
    // fixture goes. Tests that never added it pass through here as well.
    void TearDown() override {
        eng::Director::getInstance()->getKeyboardDispatcher()->removeDelegate(&map);
        LobbyTest::TearDown();
    }
    // Registered before the overlay, as the map's layer is.
    void addMapKeys() { eng::Director::getInstance()->getKeyboardDispatcher()->addDelegate(&map); }
    MapKeys map;
};

TEST_F(FixLayerTest, LoadsWithEveryMemberAndShowsBalancesAndLevel) {
    data().setCurrLevelIdx(12);
    test_support::LogCapture log;
    ASSERT_NE(openLobby(), nullptr);
    EXPECT_EQ(log.errors(), 0) << log.errorText();
    EXPECT_FALSE(log.contains("not claimed")) << log.all();
    EXPECT_EQ(overlay->getChildByName("preview"), nullptr);
    // The balances count up from 0.
    EXPECT_NE(textOf(overlay->getCoinLabel()), "2,000,000");
    // The count-up takes about half a second; 0.6 s lets it finish.
    seconds(0.6);
    EXPECT_EQ(textOf(overlay->getCoinLabel()), "2,000,000");
    EXPECT_EQ(textOf(overlay->getDiamondLabel()), "10");
    EXPECT_EQ(textOf(overlay->getLevelLabel()), "12");
    // Two digits: smaller than one.
    ASSERT_NE(overlay->getLevelLabel(), nullptr);
    // The label's own scale of 0.6 is cut to 0.8 of itself for two digits, giving 0.48.
    EXPECT_NEAR(overlay->getLevelLabel()->getScaleX(), 0.6f * 0.8f, 1e-4);
    EXPECT_EQ(countdown(), "READY");
    EXPECT_TRUE(overlay->getRollButton()->isEnabled());
    EXPECT_FALSE(overlay->getSkipButton()->isEnabled());
    EXPECT_FLOAT_EQ(overlay->getRollBar()->getPercentage(), 100);
    // At rest, before any roll, the three digits show 777.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(overlay->shownDigitFrame(i), "roll_num7.png");
}

TEST_F(FixLayerTest, ALayoutWithoutItsMembersIsReportedAndTheLobbyStillWorks) {
    // This layout is valid JSON with the right class but no children, so loading succeeds while
    // each expected member is absent.
    test_support::TempDir design("tamboro-fix-layer");
    std::ofstream(design / "MainMenuSceneFixLayer.layout.json")
        << R"({"version": 1, "root": {"class": "main_menu_scene_fix_layer", "base": "Layer"}})";
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.addOverridePath(design.path());
    test_support::LogCapture log;
    openLobby();
    // The layout has been read by now, so the override can go before anything else is loaded.
    files.clearOverridePaths();
    files.putWritablePathFirst();
    ASSERT_NE(overlay, nullptr);
    // Each absent member is reported on its own, by name.
    for (const char* member : {"table_time_lable", "menu_spin", "font_table_lable_bg_ge", "progress"})
        EXPECT_TRUE(log.contains(std::string("layout member '") + member + "' is missing")) << log.errorText();
    // The balances along the top and the roll itself are still there.
    seconds(0.6);
    EXPECT_EQ(textOf(overlay->getCoinLabel()), "2,000,000");
    overlay->startRoll();
    EXPECT_FALSE(overlay->isRolling()) << "no digits to turn: the prize shows at once";
    // The roll is booked even though nothing turns: the wait starts now and the prize is already
    // in the data that the label counts up to.
    EXPECT_EQ(store().getInt64ForKey(RollReward::kTimePassKey), DataCenter::getCurrSystemTime());
    seconds(0.6);
    EXPECT_EQ(textOf(overlay->getCoinLabel()), DataCenter::groupDigits(data().getTotalCoinNum(), false));
    key(eng::KeyCode::Back);
    EXPECT_NE(dynamic_cast<QuitGameLayer*>(overlay->getChildByTag(MainMenuSceneFixLayer::kQuitTag)), nullptr);
}

TEST_F(FixLayerTest, ButtonsOpenTheirTargetsWithTheirArguments) {
    struct Case {
        int tag;
        const char* target;
        const char* argKey;
        const char* argValue;
        int z;
        bool click;
        int storePage;  // -1: untouched
    };
    // "store" is the coin store, "offer" the first-purchase offer, "options"
    // the options dialog and "treasure" the treasure screen; the social
    // buttons ask the platform (SocialRewardFlowTest).
    const Case cases[] = {
        {MainMenuSceneFixLayer::kTagCoinStore, "store", nullptr, nullptr, 100, true, 0},
        {MainMenuSceneFixLayer::kTagDiamondStore, "store", nullptr, nullptr, 100, true, 1},
        {MainMenuSceneFixLayer::kTagOptions, "options", nullptr, nullptr, 100, true, -1},
        {MainMenuSceneFixLayer::kTagTreasure, "treasure", nullptr, nullptr, 100, true, -1},
        {MainMenuSceneFixLayer::kTagOffer, "offer", nullptr, nullptr, 100, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        openLobby();
        // The treasure screen replaces the lobby's scene.
        eng::RefPtr<eng::Scene> keep(lobby);
        // -1 is neither page, so a 0 or 1 found afterwards can only come from the press.
        data().setStorePage(-1);
        // Opening the lobby may request sounds of its own; clearing them leaves just the click to
        // count.
        eng::Audio::getInstance().clearRequests();
        press(c.tag);
        frames(1);
        EXPECT_EQ(effects(MainMenuSceneFixLayer::kClickSound), c.click ? 1 : 0);
        if (std::string(c.target) == "store") {
            CoinStoreLayer* s = CoinStoreLayer::current();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->getZOrder(), c.z);
            // Page 0 is the coin page and page 1 the diamond page.
            EXPECT_EQ(s->isCoinPageShown(), c.storePage == 0);
            EXPECT_EQ(data().getStorePage(), c.storePage);
            EXPECT_TRUE(layoutDialogs().empty());
            continue;
        }
        if (std::string(c.target) == "offer") {
            EXPECT_TRUE(overlay->isOfferShown());
            eng::Node* offer = overlay->getChildByTag(MainMenuSceneFixLayer::kOfferPanelTag);
            ASSERT_NE(offer, nullptr);
            EXPECT_EQ(offer->getZOrder(), c.z);
            // The offer brings a shield with it, which keeps touches from the buttons beneath.
            EXPECT_NE(overlay->getChildByTag(MainMenuSceneFixLayer::kShieldTag), nullptr);
            continue;
        }
        if (std::string(c.target) == "options") {
            OptionsLayer* options = nullptr;
            for (eng::Node* n : overlay->getChildren())
                if (auto* o = dynamic_cast<OptionsLayer*>(n)) options = o;
            ASSERT_NE(options, nullptr);
            EXPECT_EQ(options->getZOrder(), c.z);
            continue;
        }
        // A replaced scene takes over on a later frame, so the running scene is not read straight
        // after the press.
        frames(2);
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        ASSERT_NE(running, nullptr);
        ASSERT_FALSE(running->getChildren().empty());
        EXPECT_STREQ(running->getChildren().front()->getClassName(), "TreasureLayer");
        (void)c.argKey;
        (void)c.argValue;
    }
}

TEST_F(FixLayerTest, TheCurrentLevelButtonLeavesThroughTheTransitionScreen) {
    openLobby();
    // Holding the old scene keeps its address from being reused, so comparing it with the running
    // scene stays meaningful.
    eng::RefPtr<eng::Scene> left(lobby);
    press(MainMenuSceneFixLayer::kTagCurrentLevel);
    frames(2);
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(running, lobby);
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_STREQ(running->getChildren().front()->getClassName(), "TransitionLayer");
    EXPECT_EQ(effects(MainMenuSceneFixLayer::kClickSound), 1);
}

TEST_F(FixLayerTest, UnknownButtonsAreReportedAndNothingButtonsDoNothing) {
    openLobby();
    test_support::LogCapture log;
    auto* item = eng::MenuItem::create();
    // The "nothing" tag is accepted silently, while 12 and -3 match no button and log one error
    // each, hence the two errors below.
    for (int tag : {static_cast<int>(MainMenuSceneFixLayer::kTagNothing), 12, -3}) {
        item->setTag(tag);
        overlay->buttonClicked(item);
    }
    EXPECT_TRUE(layoutDialogs().empty());
    EXPECT_EQ(log.errors(), 2) << log.all();
    EXPECT_TRUE(log.contains("onSpinButtonClicked error btn tag!!"));
}

TEST_F(FixLayerTest, TheCoinStoreButtonTakesTheShieldAway) {
    openLobby();
    // With the roll ready, speedUp() must leave no shield behind, which would block the whole
    // lobby.
    overlay->speedUp();  // nothing to skip: the roll is ready
    EXPECT_EQ(overlay->getChildByTag(MainMenuSceneFixLayer::kShieldTag), nullptr);
    overlay->startRoll();
    ASSERT_NE(overlay->getChildByTag(MainMenuSceneFixLayer::kShieldTag), nullptr);
    // The store button is pressed in the middle of a roll, when the shield is up.
    press(MainMenuSceneFixLayer::kTagCoinStore);
    EXPECT_EQ(overlay->getChildByTag(MainMenuSceneFixLayer::kShieldTag), nullptr);
}

TEST_F(FixLayerTest, TheBackKeyOpensOneQuitDialog) {
    openLobby();
    // Called directly, both presses reach the overlay, so it is the overlay itself that must
    // refuse a second dialog.
    overlay->keyBackClicked();
    overlay->keyBackClicked();
    // Collected afresh on each call, so no pointer to a closed dialog is kept between checks.
    auto quits = [&] {
        std::vector<QuitGameLayer*> out;
        for (eng::Node* c : overlay->getChildren())
            if (auto* q = dynamic_cast<QuitGameLayer*>(c)) out.push_back(q);
        return out;
    };
    ASSERT_EQ(quits().size(), 1u);
    EXPECT_EQ(quits()[0]->getTag(), MainMenuSceneFixLayer::kQuitTag);
    EXPECT_EQ(quits()[0]->getZOrder(), MainMenuSceneFixLayer::kQuitZ);
    // From the keyboard: the second press is the dialog's, which closes.
    quits()[0]->close();
    frames(1);
    // This press goes to the overlay and opens a dialog; the next goes to that dialog and closes
    // it.
    key(eng::KeyCode::Back);
    ASSERT_EQ(quits().size(), 1u);
    key(eng::KeyCode::Back);
    frames(1);
    EXPECT_TRUE(quits().empty());
    EXPECT_FALSE(QuitGameLayer::isOpen());
}

TEST_F(FixLayerTest, TheDailyCheckComesOneSecondAfterEntering) {
    struct Case {
        const char* what;
        bool due;
        bool firstEntry;
        bool daily;  // the daily reward opens
        bool offer;  // else the first-purchase offer, or nothing
    };
    // The daily reward goes before the offer: when both could open, as in the second row, only the
    // reward does. The offer needs a first entry on a day whose reward is not due.
    const Case cases[] = {
        {"a new day", true, false, true, false},
        {"a new day, first entry", true, true, true, false},
        {"same day, first entry", false, true, false, true},
        {"same day", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setDailyDue(c.due);
        // The new session comes first, so that the entry flag set next is the one in force when
        // the lobby opens.
        MainMenuSceneFixLayer::newSession();
        MainMenuSceneFixLayer::setFirstLobbyEntry(c.firstEntry);
        openLobby();
        // 0.9 s is just short of the one-second check and the further 0.15 s just past it, at 1.05
        // s.
        seconds(0.9);
        EXPECT_TRUE(layoutDialogs().empty());
        EXPECT_EQ(dailyDialog(), nullptr);
        EXPECT_FALSE(overlay->isOfferShown());
        seconds(0.15);
        if (c.daily) {
            ASSERT_NE(dailyDialog(), nullptr);
            EXPECT_EQ(dailyDialog()->getZOrder(), MainMenuSceneFixLayer::kDailyZ);
        } else {
            EXPECT_EQ(dailyDialog(), nullptr);
        }
        if (c.offer) {
            ASSERT_TRUE(overlay->isOfferShown());
            EXPECT_EQ(overlay->getChildByTag(MainMenuSceneFixLayer::kOfferPanelTag)->getZOrder(),
                      MainMenuSceneFixLayer::kDialogZ);
        } else {
            EXPECT_FALSE(overlay->isOfferShown());
        }
        EXPECT_TRUE(layoutDialogs().empty());
        EXPECT_FALSE(MainMenuSceneFixLayer::isFirstLobbyEntry()) << "cleared by either dialog";
        // Two more seconds would show up a check that repeats: a shown offer stays, and one that
        // was not due does not come late.
        seconds(2);
        EXPECT_EQ(overlay->isOfferShown(), c.offer) << "once per entry";
        EXPECT_TRUE(layoutDialogs().empty());
    }
}

TEST_F(FixLayerTest, TheDailyRewardComesOnceADayPerRun) {
    setDailyDue(true);
    openLobby();
    seconds(1.1);
    ASSERT_NE(dailyDialog(), nullptr);
    // Back from a machine, the same day, without having collected (the
    // dialog was left by a kill of the lobby): not asked again in this run.
    openLobby();
    seconds(1.1);
    EXPECT_EQ(dailyDialog(), nullptr);
    // The next day it comes again.
    eng::Clock::advance(2 * 86400);
    openLobby();
    seconds(1.1);
    // No new session was begun in between, so the change of day alone brings the dialog back.
    EXPECT_NE(dailyDialog(), nullptr);
}

TEST_F(FixLayerTest, CollectingTheDailyRewardPaysOnceAndBringsTheRollsCue) {
    setDailyDue(true);
    // Added before the lobby opens, so the overlay and its dialogs sit above the map in the key
    // order.
    addMapKeys();
    openLobby();
    seconds(1.1);
    DailyRewardLayer* daily = dailyDialog();
    ASSERT_NE(daily, nullptr);
    // Step 0 is the first day's reward, worth 50,000 coins.
    EXPECT_EQ(daily->step(), 0);
    EXPECT_EQ(map.keys, 0);
    key(eng::KeyCode::Enter);
    // The dialog is still up while its timeline runs, so it takes this second press too and must
    // not pay again: 2,000,000 becomes 2,050,000, not 2,100,000.
    key(eng::KeyCode::Enter);
    // Paid and saved on the key press itself, before the timeline ends, so leaving early loses
    // nothing.
    EXPECT_EQ(data().getTotalCoinNum(), "2050000");
    EXPECT_EQ(store().getStringForKey("coinNum"), "2050000");
    EXPECT_EQ(map.keys, 0) << "the dialog keeps its keys";
    seconds(0.5);
    EXPECT_EQ(dailyDialog(), nullptr) << "gone once its timeline has run";
    EXPECT_TRUE(overlay->isCueShown());
    EXPECT_TRUE(store().getBoolForKey(RollReward::kIntroKey)) << "the first time ever";
    EXPECT_EQ(data().getTotalCoinNum(), "2050000");
    EXPECT_EQ(effects(DailyRewardLayer::kSound), 1);
    // Escape puts the cue away; Return would roll.
    key(eng::KeyCode::Back);
    EXPECT_FALSE(overlay->isCueShown());
    EXPECT_EQ(overlay->getChildByTag(MainMenuSceneFixLayer::kShieldTag), nullptr);
    EXPECT_TRUE(layoutDialogs().empty()) << "no quit dialog from that Escape";
    // The notification that follows a collection brings the cue by itself, with no daily dialog
    // needed.
    eng::NotificationCenter::getInstance()->postNotification("after_daily_reward");
    ASSERT_TRUE(overlay->isCueShown());
    // One press both puts the cue away and starts the roll, without reaching the map.
    key(eng::KeyCode::Enter);
    EXPECT_TRUE(overlay->isRolling());
    EXPECT_FALSE(overlay->isCueShown());
    EXPECT_EQ(map.keys, 0) << "the cue's keys are its own";
    key(eng::KeyCode::Enter);
    EXPECT_EQ(map.keys, 1) << "with the cue gone the map has Return again";
    // With the wait running there is no cue.
    seconds(5);
    // The digits have landed by now, so it is the running wait, not the roll, that keeps the cue
    // away.
    eng::NotificationCenter::getInstance()->postNotification("after_daily_reward");
    EXPECT_FALSE(overlay->isCueShown());
}

TEST_F(FixLayerTest, WithoutItsLayoutTheDailyRewardIsPaidAtOnce) {
    test_support::TempDir design("tamboro-daily-broken");
    // Unlike a layout that merely lacks members, this one cannot be parsed, so no dialog can be
    // built.
    std::ofstream(design / "DailyBonusReward.layout.json") << "{ not json";
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.addOverridePath(design.path());
    setDailyDue(true);
    test_support::LogCapture log;
    openLobby();
    seconds(1.1);
    // The override stays in place through the wait because this layout is read when the dialog is
    // due, not when the lobby opens.
    files.clearOverridePaths();
    files.putWritablePathFirst();
    EXPECT_EQ(dailyDialog(), nullptr);
    EXPECT_TRUE(log.contains("DailyBonusReward")) << log.all();
    // The same 50,000 coins as a normal collection, paid without a key press.
    EXPECT_EQ(store().getStringForKey("coinNum"), "2050000");
    EXPECT_TRUE(overlay->isCueShown()) << "the day goes on as after a collection";
}

TEST_F(FixLayerTest, NothingScheduledRunsOnceTheOverlayHasLeft) {
    int adCounts = 0;
    MainMenuSceneFixLayer::setAdCounter([&](int kind, bool longGap) {
        EXPECT_EQ(kind, 3);
        EXPECT_FALSE(longGap);
        ++adCounts;
    });
    // From level 6 the ad count applies, and the daily reward is due as well, so both timers have
    // something to do if they survive.
    data().setCurrLevelIdx(6);
    setDailyDue(true);
    openLobby();
    eng::RefPtr<eng::Scene> left(lobby);  // looked at after it has gone
    seconds(0.5);
    // The player leaves: the lobby fades out for a second while the daily
    // check (1 s) and the ad count (2 s) would come due.
    eng::Director::getInstance()->replaceScene(eng::Scene::create(), 1.0f);
    test_support::LogCapture log;
    // With the half second before leaving this makes 3.5 s, past both the one-second check and the
    // two-second count.
    seconds(3);
    EXPECT_TRUE(layoutDialogs().empty());
    EXPECT_FALSE(log.contains("placeholder opened")) << log.all();
    // The level alone would have allowed a count, so zero shows that leaving stopped the timer.
    EXPECT_EQ(adCounts, 0);
    // Nor do its notifications reach it.
    eng::NotificationCenter::getInstance()->postNotification("after_daily_reward");
    EXPECT_FALSE(overlay->isCueShown());
}

TEST_F(FixLayerTest, TheAdOpportunityIsCountedTwoSecondsAfterEnteringFromLevelSix) {
    // 5 is the last level without a count and 6 the first with one.
    for (long level : {5L, 6L}) {
        SCOPED_TRACE(level);
        data().setCurrLevelIdx(level);
        int adCounts = 0;
        MainMenuSceneFixLayer::setAdCounter([&](int, bool) { ++adCounts; });
        openLobby();
        // 1.9 s and then 2.1 s lie on either side of the two-second mark.
        seconds(1.9);
        EXPECT_EQ(adCounts, 0);
        seconds(0.2);
        EXPECT_EQ(adCounts, level >= 6 ? 1 : 0);
        // At 5.1 s a repeating timer would have counted again.
        seconds(3);
        EXPECT_EQ(adCounts, level >= 6 ? 1 : 0);
    }
}

TEST_F(FixLayerTest, ARollIsSavedWhenItStartsAndTheDigitsLandOnIt) {
    store().setBoolForKey(RollReward::kFirstRollKey, false);
    // The balances are set before opening, so the labels start from figures the prize can be told
    // apart from.
    setBalances("500000", 10);
    openLobby();
    seconds(0.6);
    ASSERT_EQ(textOf(overlay->getCoinLabel()), "500,000");
    RandomSource::Scope scope;
    // A fixed seed makes the digits the same on each run. The expectations are still worked out
    // from the digit drawn, not from the seed.
    RandomSource::useSeed(3);
    press(MainMenuSceneFixLayer::kTagRoll);
    ASSERT_TRUE(overlay->isRolling());
    // Copied, so the later checks do not depend on what the overlay keeps.
    const RollReward::Roll roll = *overlay->lastRoll();
    const int d = roll.digits[0];
    // The checks below need three equal digits. With d = 3 the number is 333 and the balance
    // becomes 500,000 + 333,300 = 833,300.
    ASSERT_EQ(roll.number, 111 * d);
    // Saved already; the labels wait for the digits.
    const std::string balance = std::to_string(500000 + 111100 * d);
    EXPECT_EQ(store().getStringForKey("coinNum"), balance);
    EXPECT_EQ(store().getInt64ForKey("diamondNum"), 20);
    EXPECT_EQ(store().getInt64ForKey(RollReward::kTimePassKey), DataCenter::getCurrSystemTime());
    // The store already holds the new balance while the label shows the old one, so the screen
    // does not give the result away early.
    EXPECT_EQ(textOf(overlay->getCoinLabel()), "500,000");
    EXPECT_EQ(countdown(), "02:00:00");
    EXPECT_FALSE(overlay->getRollButton()->isEnabled());
    EXPECT_FALSE(overlay->getSkipButton()->isEnabled()) << "no skip while the digits turn";
    EXPECT_NE(overlay->getChildByTag(MainMenuSceneFixLayer::kShieldTag), nullptr);
    // A second press does nothing.
    press(MainMenuSceneFixLayer::kTagRoll);
    EXPECT_EQ(store().getStringForKey("coinNum"), balance);

    // The ones land first, after about 2.4 s; the hundreds last, at 4.2 s.
    seconds(2.6);
    // Index 2 is the ones digit and index 0 the hundreds.
    EXPECT_EQ(overlay->shownDigitFrame(2), "roll_num" + std::to_string(d) + ".png");
    EXPECT_TRUE(overlay->isRolling());
    // 2.6 s and 1.7 s make 4.3 s, just after the last digit has landed.
    seconds(1.7);
    EXPECT_FALSE(overlay->isRolling());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(overlay->shownDigitFrame(i), "roll_num" + std::to_string(d) + ".png");
        EXPECT_TRUE(overlay->getShownDigit(i)->isVisible());
    }
    // The shield goes when the roll ends; left up, it would keep the lobby's buttons blocked.
    EXPECT_EQ(overlay->getChildByTag(MainMenuSceneFixLayer::kShieldTag), nullptr);
    EXPECT_NE(overlay->getChildByTag(MainMenuSceneFixLayer::kCoinBurstTag), nullptr);
    EXPECT_EQ(effects(MainMenuSceneFixLayer::kPrizeSound), 1);
    // 75 digit sounds in all, the sum of the separate counts for the three digits.
    EXPECT_EQ(effects(MainMenuSceneFixLayer::kDigitSound), 32 + 25 + 18);
    EXPECT_TRUE(overlay->getSkipButton()->isEnabled());
    seconds(0.7);
    EXPECT_EQ(textOf(overlay->getCoinLabel()), DataCenter::groupDigits(balance, false));
    EXPECT_EQ(textOf(overlay->getDiamondLabel()), "20");
    // The wait began with the roll, not with the landing: 2.6 + 1.7 + 0.7 is 5 s, which leaves
    // 01:59:55.
    EXPECT_EQ(countdown(), "01:59:55");
}

TEST_F(FixLayerTest, LeavingDuringTheRollKeepsThePrize) {
    openLobby();
    RandomSource::Scope scope;
    RandomSource::useSeed(8);
    overlay->startRoll();
    // Copied before the scene is replaced, since the overlay may be gone afterwards.
    const std::string balance = overlay->lastRoll()->coinsAfter;
    // One second in, before even the first digit has landed.
    seconds(1);
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    seconds(5);
    EXPECT_EQ(store().getStringForKey("coinNum"), balance);
    EXPECT_EQ(data().getTotalCoinNum(), balance);
    // The next lobby shows it, and the wait.
    openLobby();
    seconds(0.6);
    EXPECT_EQ(textOf(overlay->getCoinLabel()), DataCenter::groupDigits(balance, false));
    // The wait went on while the lobby was away: 1 + 5 + 0.6 is 6.6 s, of which six whole seconds
    // are off the two hours.
    EXPECT_EQ(countdown(), "01:59:54");
}

TEST_F(FixLayerTest, TheCountdownFollowsTheClockAndStaysWithinTwoHours) {
    struct Case {
        const char* what;
        int64_t startedAgo;  // seconds before now; negative: in the future
        const char* now;
        const char* oneSecondLater;
        float percent;
    };
    // A start in the future counts as a start just now, so an hour ahead shows 02:00:00 and not
    // 03:00:00. The bar shows the share of 7200 s that has passed: 3600 gives 50 and 7199 about
    // 99.986.
    const Case cases[] = {
        {"just started", 0, "02:00:00", "01:59:59", 0},
        {"an hour ago", 3600, "01:00:00", "00:59:59", 50},
        {"one second left", 7199, "00:00:01", "READY", 7199 * 100.0f / 7200},
        {"long over", 3 * 3600, "READY", "READY", 100},
        {"the clock went back an hour", -3600, "02:00:00", "01:59:59", 0},
        {"the clock went back a year", -365 * 86400, "02:00:00", "01:59:59", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A negative startedAgo puts the saved start after the present, as a clock set back would.
        store().setInt64ForKey(RollReward::kTimePassKey, DataCenter::getCurrSystemTime() - c.startedAgo);
        openLobby();
        EXPECT_EQ(countdown(), c.now);
        // The tolerance is tight enough to tell 99.986 from a full bar.
        EXPECT_NEAR(overlay->getRollBar()->getPercentage(), c.percent, 0.01);
        // A frame's worth more: the clock counts in float frames.
        seconds(1.02);
        EXPECT_EQ(countdown(), c.oneSecondLater);
        EXPECT_GE(overlay->getRollBar()->getPercentage(), 0);
        const bool ready = std::string(c.oneSecondLater) == "READY";
        // The two buttons are opposites here: rolling is possible once the wait is over, and
        // skipping only while it runs.
        EXPECT_EQ(overlay->getRollButton()->isEnabled(), ready);
        EXPECT_EQ(overlay->getSkipButton()->isEnabled(), !ready);
    }
}

TEST_F(FixLayerTest, BackFromTheBackgroundShowsTheWaitAsItIsNow) {
    store().setInt64ForKey(RollReward::kTimePassKey, DataCenter::getCurrSystemTime());
    openLobby();
    EXPECT_EQ(countdown(), "02:00:00");
    // Three hours away; the fixed clock jumps as the wall clock would.
    eng::Clock::advance(3 * 3600);
    // No frame is run after the clock jumps, so the change to READY comes from the notification
    // and not from the regular countdown.
    eng::NotificationCenter::getInstance()->postNotification("update_wait_time");
    EXPECT_EQ(countdown(), "READY");
    EXPECT_TRUE(overlay->getRollButton()->isEnabled());
}

TEST_F(FixLayerTest, TheSkipConfirmationTakesTwoDiamondsOnReturnAndNothingOnEscape) {
    struct Case {
        const char* what;
        long diamonds;
        eng::KeyCode key;
        long diamondsAfter;
        bool ready;
        const char* opens;
    };
    // A skip costs two diamonds. Two is the least that pays for it and leaves 0; with one, nothing
    // is taken, the wait goes on and the store opens.
    const Case cases[] = {
        {"Escape: later", 10, eng::KeyCode::Back, 10, false, nullptr},
        {"Return: skip", 10, eng::KeyCode::Enter, 8, true, nullptr},
        {"Return with two diamonds", 2, eng::KeyCode::Enter, 0, true, nullptr},
        {"Return with one diamond: the store", 1, eng::KeyCode::Enter, 1, false, "store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setBalances("2000000", c.diamonds);
        // A wait begun a minute ago has 01:59:00 to run, so the skip button can be pressed.
        store().setInt64ForKey(RollReward::kTimePassKey, DataCenter::getCurrSystemTime() - 60);
        // Taken out and added again for each case, so the map is registered once and still comes
        // before the new overlay.
        eng::Director::getInstance()->getKeyboardDispatcher()->removeDelegate(&map);
        addMapKeys();
        openLobby();
        press(MainMenuSceneFixLayer::kTagSkip);
        ASSERT_TRUE(overlay->isConfirmShown());
        EXPECT_NE(overlay->getChildByTag(MainMenuSceneFixLayer::kShieldTag), nullptr);
        map.keys = 0;
        // A key that neither confirms nor cancels must be kept from the map too.
        key(eng::KeyCode::Left);
        key(c.key);
        EXPECT_EQ(map.keys, 0) << "the confirmation keeps the keys from the map";
        // The confirmation closes on either answer, even when the diamonds do not suffice.
        EXPECT_FALSE(overlay->isConfirmShown());
        EXPECT_EQ(overlay->getChildByTag(MainMenuSceneFixLayer::kShieldTag), nullptr);
        EXPECT_EQ(data().getTotalDiamondNum(), c.diamondsAfter);
        // The store must agree with the data at once, so a skip that was paid for survives a
        // restart.
        EXPECT_EQ(store().getInt64ForKey("diamondNum"), c.diamondsAfter);
        EXPECT_EQ(countdown() == "READY", c.ready) << countdown();
        if (c.ready) {
            // A skip writes 0 as the start of the wait. The default of -1 tells that stored 0 from
            // a key that is not there.
            EXPECT_EQ(store().getInt64ForKey(RollReward::kTimePassKey, -1), 0);
        }
        if (c.opens) {
            CoinStoreLayer* s = CoinStoreLayer::current();
            ASSERT_NE(s, nullptr) << c.opens;
            EXPECT_TRUE(s->isCoinPageShown());
            // Removed so that the check for no open store holds in any case that follows.
            s->remove();
        } else {
            EXPECT_EQ(CoinStoreLayer::current(), nullptr);
        }
        EXPECT_TRUE(layoutDialogs().empty()) << "no quit dialog from that Escape";
    }
}

TEST_F(FixLayerTest, ThePrizeListOpensOnItsButtonAndClosesOnEverythingElse) {
    enum class Close { Button, OtherButton, Escape, Return, Touch };
    for (Close how : {Close::Button, Close::OtherButton, Close::Escape, Close::Return, Close::Touch}) {
        SCOPED_TRACE(static_cast<int>(how));
        openLobby();
        // Looked up by name through the scene, so the node's own scale can be read as well as the
        // overlay's flag.
        eng::Node* list = lobby->getChildByName("lobby_overlay")->getChildByName("spr_table_list");
        ASSERT_NE(list, nullptr);
        // Closed means a height of zero: the list stays in the tree and is unfolded by its
        // vertical scale.
        EXPECT_FLOAT_EQ(list->getScaleY(), 0);
        press(MainMenuSceneFixLayer::kTagPrizeList);
        // Unfolding takes time, so the list gets 0.3 s before its height is checked.
        seconds(0.3);
        ASSERT_TRUE(overlay->isPrizeListShown());
        EXPECT_GT(list->getScaleY(), 0.9f);
        switch (how) {
            case Close::Button:
                press(MainMenuSceneFixLayer::kTagPrizeList);
                break;
            case Close::OtherButton:
                // A different button closes the list and still does its own work, so this case is
                // left out of the dialog check below.
                press(MainMenuSceneFixLayer::kTagOptions);
                break;
            case Close::Escape:
                key(eng::KeyCode::Back);
                break;
            case Close::Return:
                key(eng::KeyCode::Enter);
                break;
            case Close::Touch:
                tap({685, 400});
                break;
        }
        frames(1);
        EXPECT_FALSE(overlay->isPrizeListShown());
        // One frame is enough: the list folds at once, unlike its opening.
        EXPECT_FLOAT_EQ(list->getScaleY(), 0);
        if (how != Close::OtherButton) {
            EXPECT_TRUE(layoutDialogs().empty());
        }
    }
}

TEST_F(FixLayerTest, BalanceUpdatesCountTheLabelsAndSaveBothAmounts) {
    openLobby();
    // Lets the count-up on entering finish, so the later change in the labels comes from the
    // update alone.
    seconds(0.6);
    data().addTotalCoinNum("30000");
    data().addTotalDiamondNum(30);
    eng::NotificationCenter::getInstance()->postNotification("update_coin_diamond", eng::String::create("1"));
    // Both amounts are in the store as soon as the notification has been handled, before the
    // labels have counted up: 2,000,000 + 30,000 coins and 10 + 30 diamonds.
    EXPECT_EQ(store().getStringForKey("coinNum"), "2030000");
    EXPECT_EQ(store().getInt64ForKey("diamondNum"), 40);
    seconds(0.6);
    EXPECT_EQ(textOf(overlay->getCoinLabel()), "2,030,000");
    EXPECT_EQ(textOf(overlay->getDiamondLabel()), "40");
}

}  // namespace
