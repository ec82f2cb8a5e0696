// The reward screens on the fixed step: the daily dialog's ladder marks,
// one collection however often it is asked for and its posts; the rotary
// table's wheel stop, its menus during a spin, the count to the new stake,
// the buy-back offer, and a way out that runs once and pops only its own
// scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "backend/SearchTree.h"
#include "base/Clock.h"
#include "base/NotificationCenter.h"
#include "base/Value.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"
#include "data/UserDataCenter.h"
#include "nodes/LabelProtocol.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "platform/Audio.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "render/Texture.h"
#include "rewards/CoinStoreLayer.h"
#include "rewards/DailyRewardLayer.h"
#include "rewards/RotaryTableLayer.h"
#include "rewards/RouletteScene.h"
#include "rewards/models/RollReward.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/LogCapture.h"
#include "support/RewardScreenTestSupport.h"
#include "support/TempDir.h"
#include "unit/daily_rotary/DailyRotaryTestSupport.h"

namespace {

using namespace reward_screen_test;
using daily_rotary_test::ScriptedDraws;
using Suit = RotaryTable::Suit;

// Registered during static initialisation, because the environment must be known before the tests
// run. GoogleTest takes ownership of the object, so nothing here deletes it.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new Environment("tamboro_reward_screens_"));

// Runs the reward screens over a base scene, with 5,000,000 coins and 10 diamonds at the start of
// each test. The tests press buttons or keys, let a given time pass, then look at the nodes, the
// player's data and the store.
class RewardScreens : public ScreenTest {
protected:
    void SetUp() override {
        // The store outlives a single test, and several tests end with a stake still recorded. It
        // is removed before the screens start so that it cannot leak into the next visit.
        store().deleteValueForKey(RotaryTable::kStakeKey);
        store().flush();
        startScreens("5000000", 10);
    }

    // The play screen's side of a visit: the win off the balance, the
    // table pushed over it.
    RotaryTableLayer* visit(const std::string& win) {
        data().cleanLastWin();
        data().addLastWin(win);
        data().subTotalCoinNum(win);
        table = RouletteScene::create();
        // create() gives null when the layout cannot be used. Callers have to check the result
        // before touching the table.
        if (!table) return nullptr;
        eng::Director::getInstance()->pushScene(table);
        // One frame lets the pushed scene take over before a test works with its table.
        frames(1);
        return table->getTable();
    }
    // A button of the table by its name in the layout.
    void press(RotaryTableLayer* t, const char* name) {
        // The cast gives null both for a missing name and for a node that is no menu item. The
        // assertion then leaves press() alone, and the calling test goes on.
        auto* item = dynamic_cast<eng::MenuItem*>(findNamed(t, name));
        ASSERT_NE(item, nullptr) << name;
        item->activate();
    }

    // Set by visit() and not owned here: the scene is handed to the director, and the fixture
    // never deletes it.
    RouletteScene* table = nullptr;
};

// ---------------------------------------------------------------------------
// Daily reward

TEST_F(RewardScreens, TheLadderMarksTodayTomorrowAndTheDaysDone) {
    // The last collection is dated yesterday, so the run of days goes on. With steps 0 to 2 done,
    // step() is 3, which the layout shows as day 4 because its names count from 1.
    const int64_t day = RollReward::localDayNumber(eng::Clock::now());
    store().setInt64ForKey("today", day - 1);
    for (int i = 0; i < 7; ++i) store().setBoolForKey(DailyReward::stepKey(i), i < 3);
    DailyRewardLayer* daily = DailyRewardLayer::create();
    ASSERT_NE(daily, nullptr);
    base->addChild(daily);
    EXPECT_EQ(daily->step(), 3);
    for (int d = 1; d <= 7; ++d) {
        SCOPED_TRACE(d);
        eng::Node* check = findNamed(daily, "check" + std::to_string(d));
        ASSERT_NE(check, nullptr);
        // The marks follow the finished steps: check1 to check3 show, and today's own mark stays
        // hidden until it is collected.
        EXPECT_EQ(check->isVisible(), d <= 3);
    }
    eng::Node* today = findNamed(daily, "today_tag");
    eng::Node* tomorrow = findNamed(daily, "tomorrow_tag");
    ASSERT_TRUE(today && tomorrow);
    // The two tags are placed by the step, so their x must match the cards of days 4 and 5.
    EXPECT_FLOAT_EQ(today->getPosition().x, findNamed(daily, "card4")->getPosition().x);
    EXPECT_FLOAT_EQ(tomorrow->getPosition().x, findNamed(daily, "card5")->getPosition().x);
    EXPECT_EQ(textOf(findNamed(daily, "reward4")), "500,000");
    // Today's amount is drawn in its own colour, checked channel by channel.
    const eng::Color3B lit = findNamed(daily, "reward4")->getColor();
    EXPECT_EQ(lit.r, 148);
    EXPECT_EQ(lit.g, 17);
    EXPECT_EQ(lit.b, 0);
}

TEST_F(RewardScreens, EachDayShowsAPictureOfItsOwnPrize) {
    store().setInt64ForKey("today", RollReward::localDayNumber(eng::Clock::now()) - 1);
    DailyRewardLayer* daily = DailyRewardLayer::create();
    ASSERT_NE(daily, nullptr);
    base->addChild(daily);
    std::set<std::string> pictures;
    for (int d = 1; d <= 7; ++d) {
        SCOPED_TRACE(d);
        auto* icon = dynamic_cast<eng::Sprite*>(findNamed(daily, "icon" + std::to_string(d)));
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->getTexture(), nullptr);
        const std::string path = icon->getTexture()->getPath();
        // The file name carries the day, so a picture placed on the wrong card fails even when all
        // seven are different.
        EXPECT_EQ(fs::path(path).filename(), "daily_prize" + std::to_string(d) + ".svg") << path;
        pictures.insert(path);
    }
    EXPECT_EQ(pictures.size(), 7u) << "no two days share a picture";
}

TEST_F(RewardScreens, CollectingPaysOncePostsAndLeaves) {
    store().setInt64ForKey("today", RollReward::localDayNumber(eng::Clock::now()) - 1);
    // Six days are done, so this collection is the seventh and ends the run. Its prize is 30
    // diamonds, which turns 10 into 40.
    for (int i = 0; i < 7; ++i) store().setBoolForKey(DailyReward::stepKey(i), i < 6);
    int updates = 0, after = 0;
    bool diamondsFlag = false;
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    // Only the address of this variable matters. It identifies the two observers so that they can
    // be removed together.
    int owner = 0;
    nc->addObserver(&owner, "update_coin_diamond", [&](eng::Ref* o) {
        ++updates;
        // The post carries its flag as a text object, and "true" says that diamonds changed. A
        // missing or different object leaves the flag false.
        auto* s = dynamic_cast<eng::String*>(o);
        diamondsFlag = s && s->getString() == "true";
    });
    nc->addObserver(&owner, "after_daily_reward", [&](eng::Ref*) { ++after; });
    DailyRewardLayer* daily = DailyRewardLayer::create();
    ASSERT_NE(daily, nullptr);
    base->addChild(daily, 99999);
    frames(2);
    EXPECT_EQ(daily->step(), 6);
    // Collection is asked for four times, twice directly and twice by key. The balance, the post
    // and the sound below must all show a single one.
    daily->collect();
    key(eng::KeyCode::Enter);
    key(eng::KeyCode::Back);
    daily->collect();
    EXPECT_EQ(data().getTotalDiamondNum(), 40);
    // The prize is in the store before the dialog has finished leaving, so closing the game during
    // the animation does not lose it.
    EXPECT_EQ(store().getInt64ForKey("diamondNum"), 40);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(diamondsFlag);
    EXPECT_EQ(effects(DailyRewardLayer::kSound), 1);
    EXPECT_EQ(after, 0) << "only once the dialog has gone";
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(store().getBoolForKey(DailyReward::stepKey(i))) << "a new run tomorrow";
    // Half a second covers the dialog's way out, after which the second post arrives.
    seconds(0.5);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(findNamed(base, "daily_reward"), nullptr);
    EXPECT_NE(findNamed(base, "daily_reward_particle"), nullptr) << "the sparks outlive the dialog";
    // The observers hold references to local variables, so they have to go before the test
    // returns.
    nc->removeAllObservers(&owner);
}

// ---------------------------------------------------------------------------
// Rotary table

TEST_F(RewardScreens, ASpinStopsOnItsSuitAndCountsToTheNewStake) {
    // Wheel draws 10, 40 and 100 stop on Spade, Diamond and Heart. In the second row red wins on a
    // black stop, so the wheel moves on to Diamond. In the last row red loses on a red stop, so it
    // moves on to Spade.
    const struct {
        const char* button;
        uint32_t wheel, q;
        const char* stake;
        const char* shown;  // stake label after the count
        Suit under;         // under the pointer at the end
    } cases[] = {
        {"heart", 100, 0, "4000000", "4,000,000", Suit::Heart},
        {"red", 10, 0, "2000000", "2,000,000", Suit::Diamond},  // won on spade: one sector on
        {"black", 40, 99, "0", "1,000,000", Suit::Diamond},     // lost on diamond
        {"red", 100, 60, "0", "1,000,000", Suit::Spade},        // lost on heart: one sector on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        setBalances("1000000", 10);
        RotaryTableLayer* t = visit("1000000");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(textOf(findNamed(t, "two_win_label")), "2,000,000");
        EXPECT_EQ(textOf(findNamed(t, "four_win_label")), "4,000,000");
        {
            ScriptedDraws draws;
            // The heart bet takes just the first number. Scripting both keeps the rows alike, and
            // this test does not ask what is left.
            draws << c.wheel << c.q;
            press(t, c.button);
        }
        EXPECT_FALSE(t->menusEnabled());
        // The result is fixed and stored when the button is pressed. The animation only shows it,
        // so a kill during the spin cannot change it.
        EXPECT_EQ(store().getStringForKey(RotaryTable::kStakeKey), c.stake) << "saved before the wheel turns";
        const RotaryTable::Spin spin = RotaryTable::spinFor(static_cast<int>(c.wheel));
        // The extra 0.3 seconds leave room for the move to the next suit, which comes on top of
        // the spin's own time.
        seconds(spin.seconds + 0.3);
        eng::Node* wheel = findNamed(t, "rotary_table");
        // The rotation is a float and may end just short of a whole degree. Rounding keeps
        // 1119.999 from being cut to 1119, which would fall in the suit before.
        const int stop = static_cast<int>(std::lround(wheel->getRotation()));
        EXPECT_EQ(RotaryTable::suitAt(stop), c.under) << stop;
        EXPECT_EQ(findNamed(t, "pointer")->getRotation(), 0.0f) << "the pointer rests";
        seconds(1.4);
        EXPECT_EQ(textOf(findNamed(t, "you_win_label")), c.shown);
        if (std::string(c.stake) != "0") {
            EXPECT_TRUE(t->menusEnabled());
            // The next bets are quoted from the new stake, so after a win of 2,000,000 the double
            // label reads 4,000,000.
            EXPECT_EQ(textOf(findNamed(t, "two_win_label")),
                      DataCenter::groupDigits(NumAddAndSub::SharedNumAddAndSub()->multiplyNum(c.stake, 2), false));
        } else {
            EXPECT_FALSE(t->menusEnabled()) << "a loss keeps the bets shut";
            EXPECT_TRUE(t->isOfferOpen());
            EXPECT_EQ(textOf(findNamed(t, "label_use_diamond")), "5");
        }
        // The table is taken off again so that the next row begins its visit from the base scene.
        eng::Director::getInstance()->popScene();
        frames(1);
    }
}

TEST_F(RewardScreens, TheWayOutRunsOnceAndPopsOnlyItsOwnScene) {
    RotaryTableLayer* t = visit("1234567");
    ASSERT_NE(t, nullptr);
    {
        ScriptedDraws draws;
        draws << 10;
        press(t, "heart");  // lost on spade
    }
    seconds(3);
    ASSERT_TRUE(t->isOfferOpen());
    EXPECT_EQ(textOf(findNamed(t, "label_use_diamond")), "6");
    // Declined, then every way out asked for again while it goes.
    press(t, "decline");
    // The first press settles the way out. The repeated press, the other button and both keys must
    // change nothing, as the final scene, last win and single sound confirm.
    press(t, "decline");
    press(t, "take");
    key(eng::KeyCode::Back);
    key(eng::KeyCode::Enter);
    seconds(0.5);
    // Half a second in, the label must lie strictly between the old stake and 0, which shows that
    // the count is running.
    const std::string counting = textOf(findNamed(t, "you_win_label"));
    EXPECT_NE(counting, "1,234,567") << "counting down";
    EXPECT_NE(counting, "0") << "counting down";
    // Something else comes over the table before it leaves: the table
    // waits beneath it and never pops it.
    eng::Scene* over = eng::Scene::create();
    eng::Director::getInstance()->pushScene(over);
    // Three seconds are more than the table needs to leave. If its timed way out popped whatever
    // scene was on top, this one would be gone.
    seconds(3);
    EXPECT_EQ(running(), over);
    eng::Director::getInstance()->popScene();
    seconds(3);
    // Back on the table it leaves once: the scene beneath is still there.
    EXPECT_EQ(running(), base);
    EXPECT_EQ(data().getLastWin(), "0");
    EXPECT_EQ(data().getSceneType(), SCENE_TYPE_GAME);
    // The key is still present with 0 because creditOnReturn(), which removes it, is not called in
    // this test.
    EXPECT_EQ(store().getStringForKey(RotaryTable::kStakeKey), "0");
    EXPECT_EQ(effects(RotaryTableLayer::kFailSound), 1);
}

TEST_F(RewardScreens, ALostStakeIsBoughtBackAndTakenHome) {
    RotaryTableLayer* t = visit("1234567");
    ASSERT_NE(t, nullptr);
    {
        ScriptedDraws draws;
        draws << 10;
        press(t, "club");
    }
    seconds(3);
    ASSERT_TRUE(t->isOfferOpen());
    // The second Enter comes while the label is still counting. It must neither pay again nor
    // collect, so the diamonds go from 10 to 4 once, for a price of 6.
    key(eng::KeyCode::Enter);  // buys back
    key(eng::KeyCode::Enter);
    EXPECT_EQ(data().getTotalDiamondNum(), 4);
    EXPECT_EQ(store().getStringForKey(RotaryTable::kStakeKey), "1234567");
    EXPECT_EQ(textOf(findNamed(t, "you_win_label")), "1,234,567");
    // The menus open again when the count is over, and only then can the stake be taken.
    seconds(1.1);
    ASSERT_TRUE(t->menusEnabled());
    key(eng::KeyCode::Enter);  // takes it
    key(eng::KeyCode::Enter);
    seconds(1.1);
    EXPECT_EQ(running(), base);
    EXPECT_EQ(data().getLastWin(), "1234567");
    RotaryTable::creditOnReturn(data());
    // The 1,234,567 taken off by visit() comes back in full, so the round trip costs diamonds but
    // no coins.
    EXPECT_EQ(store().getStringForKey("coinNum"), "5000000");
    EXPECT_FALSE(store().hasKey(RotaryTable::kStakeKey));
}

TEST_F(RewardScreens, TooFewDiamondsOpenTheDiamondStoreAndTheOfferStays) {
    // Two diamonds against a price of 6. The press opens the store as a child of the table, on its
    // diamond page, and the offer stays open behind it so that the player can return to it.
    setBalances("5000000", 2);
    RotaryTableLayer* t = visit("1234567");
    ASSERT_NE(t, nullptr);
    {
        ScriptedDraws draws;
        draws << 10;
        press(t, "club");
    }
    seconds(3);
    press(t, "buy_back");
    EXPECT_TRUE(t->isOfferOpen());
    EXPECT_EQ(data().getTotalDiamondNum(), 2);
    EXPECT_EQ(data().getStorePage(), 1);
    ASSERT_NE(CoinStoreLayer::current(), nullptr);
    EXPECT_EQ(CoinStoreLayer::current()->getParent(), t);
    EXPECT_FALSE(CoinStoreLayer::current()->isCoinPageShown());
}

TEST_F(RewardScreens, BrokenLayoutsAreReportedAndLoseNothing) {
    test_support::TempDir design("tamboro-reward-broken");
    // This layout is valid JSON but lacks the nodes the table needs, while the next one cannot be
    // parsed at all. Both must end in a null result and a logged name.
    std::ofstream(design / "DoubleGameScreen.layout.json") << R"({"version": 1, "root": {"class": "Node"}})";
    std::ofstream(design / "DailyBonusReward.layout.json") << "{ not json";
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.addOverridePath(design.path());
    test_support::LogCapture log;
    data().cleanLastWin();
    data().addLastWin("1000");
    EXPECT_EQ(RouletteScene::create(), nullptr);
    EXPECT_TRUE(log.contains("DoubleGameScreen.ccbi")) << log.all();
    // Creation fails before the stake is recorded. A key left here would pay the win again at the
    // next start-up.
    EXPECT_FALSE(store().hasKey(RotaryTable::kStakeKey)) << "no visit began";
    store().setInt64ForKey("today", RollReward::localDayNumber(eng::Clock::now()) - 1);
    EXPECT_EQ(DailyRewardLayer::create(), nullptr);
    EXPECT_TRUE(log.contains("DailyBonusReward.ccbi")) << log.all();
    // FileUtils is shared by the whole program, so the broken layouts must stop overriding the
    // real ones before other tests run.
    files.clearOverridePaths();
    files.putWritablePathFirst();
    // The lobby then pays at once.
    EXPECT_TRUE(DailyRewardLayer::collectWithoutDialog(data(), eng::Clock::now()));
    // The same day cannot be paid twice, with or without the dialog. One prize of 50,000 makes
    // 5,050,000.
    EXPECT_FALSE(DailyRewardLayer::collectWithoutDialog(data(), eng::Clock::now()));
    EXPECT_EQ(store().getStringForKey("coinNum"), "5050000");
}

}  // namespace
