// Automatic spins, the rotary-table offer, the bonus game and its prize, the
// level-up and a free-spin series, on machines whose every spin loses
// (mono-rate0), wins (mono-rate5) or follows its quota cycles (quota).
#include <algorithm>

#include "PlayScreenTestSupport.h"
#include "bonus/BonusPickGameLayer.h"
#include "play/ProgressBar.h"
#include "play/SpinBtnNode.h"
#include "rewards/RouletteScene.h"

using namespace play_test;

namespace {
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PlayEnvironment);

class SpinsAndEffects : public PlayScreenTest {
protected:
    void openPack(const std::string& pack, const std::string& machine) {
        usePack(pack);
        open(machine);
    }
    // Holds Space for `s` seconds.
    void holdSpace(double s) {
        keys().dispatchKeyDown(eng::KeyCode::Space);
        seconds(s);
        keys().dispatchKeyUp(eng::KeyCode::Space);
        frames(1);
    }
    // A second's hold of Space opens the series panel; Return starts its
    // default: until stopped, no stop rules.
    void startAutoSpins() {
        holdSpace(1.2);
        ASSERT_NE(play->getAutoSpinPanel(), nullptr) << "the hold opens the panel";
        EXPECT_EQ(data().getCurrSpinMode(), SPIN_MODE_NORMAL) << "nothing spins before the panel is answered";
        press(eng::KeyCode::Enter);
    }
    double lastTime(const std::string& event) const {
        const std::vector<nlohmann::json> e = events(event);
        return e.empty() ? -1 : e.back()["t"].get<double>();
    }
};

TEST_F(SpinsAndEffects, AHeldSpinButtonSpinsByItselfUntilAPressOrATapDuringASpin) {
    enum class Stop { Space, Tap };
    for (Stop stop : {Stop::Space, Stop::Tap}) {
        SCOPED_TRACE(stop == Stop::Space ? "Space" : "a tap");
        const size_t before = events("spin_start").size();
        const size_t autoBefore = events("auto_spin").size();
        open("Wolf");
        // Too little experience for a level-up, which waits for its button.
        data().setLastBetValueIdx(0);
        data().setCurrLevelExper(0);
        startAutoSpins();
        std::vector<nlohmann::json> toggles = events("auto_spin");
        ASSERT_EQ(toggles.size(), autoBefore + 1);
        EXPECT_EQ(toggles.back()["on"], true);
        EXPECT_EQ(data().getCurrSpinMode(), SPIN_MODE_AUTO);
        seconds(10);
        // Each spin starts 1.5 to 2 s after the one before has been shown.
        const std::vector<nlohmann::json> starts = events("spin_start");
        const std::vector<nlohmann::json> settled = events("spin_settled");
        ASSERT_GE(starts.size(), before + 3);
        for (size_t i = before + 1; i < starts.size(); ++i) {
            const double gap = starts[i]["t"].get<double>() - settled[i - 1]["t"].get<double>();
            EXPECT_GE(gap, 1.5 - 1e-6) << "spin " << i;
            EXPECT_LE(gap, 2.0 + kStep + 1e-6) << "spin " << i;
        }
        // During a spin: the series ends once that spin is done.
        for (int i = 0; i < 200 && play->getSpinStage() == SlotGameModeOne::kStageIdle; ++i) frames(1);
        ASSERT_NE(play->getSpinStage(), SlotGameModeOne::kStageIdle);
        const size_t spinning = events("spin_start").size();
        if (stop == Stop::Space)
            press(eng::KeyCode::Space);
        else
            tapAt(eng::Vec2(300, 400));
        EXPECT_EQ(data().getCurrSpinMode(), SPIN_MODE_NORMAL);
        toggles = events("auto_spin");
        EXPECT_EQ(toggles.back()["on"], false);
        ASSERT_TRUE(untilIdle());
        seconds(4);
        EXPECT_EQ(events("spin_start").size(), spinning);
        EXPECT_EQ(events("spin_settled").size(), spinning);
        closeScreens();
    }
}

TEST_F(SpinsAndEffects, TheRotaryTableEndsAutomaticSpinsAndTheSpinTheyHadScheduled) {
    openPack("mono-rate5", "Tamboro");
    startAutoSpins();
    ASSERT_TRUE(untilIdle()) << "the first automatic spin";
    const size_t spins = events("spin_start").size();
    // A winning spin: the offer shows, and the next spin is on its way.
    ASSERT_TRUE(play->isTurntableOffered());
    seconds(1.0);
    ASSERT_EQ(events("spin_start").size(), spins);
    const long long beforeTable = balance();
    const long long win = std::stoll(data().getLastWin());
    ASSERT_GT(win, 0);
    tapAt(worldCentre(find(running(), "turntable")));
    EXPECT_EQ(data().getCurrSpinMode(), SPIN_MODE_NORMAL);
    EXPECT_EQ(events("auto_spin").back()["on"], false);
    // The win is the table's stake while it is open; Return takes it home.
    ASSERT_NE(dynamic_cast<RouletteScene*>(running()), nullptr);
    EXPECT_EQ(balance(), beforeTable - win);
    EXPECT_EQ(events("rotary_enter").back()["stake"], std::to_string(win));
    press(eng::KeyCode::Enter);
    seconds(3);
    EXPECT_EQ(dynamic_cast<RouletteScene*>(running()), nullptr);
    EXPECT_EQ(balance(), beforeTable);
    // No spin came, none is pending, the offer is not made again, and the
    // screen spins on a press.
    EXPECT_EQ(events("spin_start").size(), spins);
    EXPECT_FALSE(play->isTurntableOffered());
    EXPECT_TRUE(idle());
    spin();
    EXPECT_EQ(events("spin_start").size(), spins + 1);
}

TEST_F(SpinsAndEffects, TheRotaryTableIsOfferedAfterAWinningSpinOnly) {
    struct Case {
        const char* pack;
        bool offered;
    };
    for (const Case& c : {Case{"mono-rate0", false}, Case{"mono-rate5", true}}) {
        SCOPED_TRACE(c.pack);
        openPack(c.pack, "Tamboro");
        EXPECT_FALSE(play->isTurntableOffered());
        spin();
        EXPECT_EQ(play->isTurntableOffered(), c.offered);
        // The next spin takes the offer away until it has won.
        press(eng::KeyCode::Space);
        EXPECT_FALSE(play->isTurntableOffered());
        ASSERT_TRUE(untilIdle());
        closeScreens();
        eng::FileUtils::getInstance().clearOverridePaths();
    }
}

// The bonus layer of the running scene, if one is up.
BonusPickGameLayer* bonusLayer(eng::Scene* scene) {
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<BonusPickGameLayer*>(child)) return layer;
    return nullptr;
}

TEST_F(SpinsAndEffects, TheBonusGamesPrizeIsPaidOnceWhenThePlayScreenComesBack) {
    openPack("mono-rate0", "Tamboro");
    data().setLastBetValueIdx(0);  // too little experience for a level-up
    data().m_iBonusGameWin = 777;  // an earlier game's prize, paid already
    startAutoSpins();              // automatic spins, which the bonus ends
    ASSERT_EQ(data().getCurrSpinMode(), SPIN_MODE_AUTO);
    // This spin's result opens the bonus game.
    services().lines().addAnimationOrEffectType(EFFECT_BONUS);
    for (int i = 0; i < 200 && !bonusLayer(running()); ++i) frames(1);
    BonusPickGameLayer* game = bonusLayer(running());
    ASSERT_NE(game, nullptr);
    EXPECT_STREQ(game->getClassName(), "BonusTamboroGame");
    EXPECT_EQ(data().getCurrSpinMode(), SPIN_MODE_NORMAL);
    EXPECT_EQ(data().m_iBonusGameWin, 0);  // the hand-over starts empty
    const long long before = balance();
    EXPECT_EQ(data().getLastWin(), "0");

    // A good pick in the first row, then an empty one in the second.
    const auto& rows = game->game();
    const int good = static_cast<int>(
        std::find_if(rows.row(0).begin(), rows.row(0).end(), [](int v) { return v > 0; }) - rows.row(0).begin());
    const int empty = static_cast<int>(std::find(rows.row(1).begin(), rows.row(1).end(), 0) - rows.row(1).begin());
    EXPECT_FALSE(game->pickTag(10 + good + 1));  // the first row opens after a moment
    frames(50);
    ASSERT_TRUE(game->pickTag(10 + good + 1));
    EXPECT_FALSE(game->pickTag(10 + (good + 1) % 7 + 1));  // the row takes one pick
    frames(50);
    ASSERT_TRUE(game->pickTag(20 + empty + 1));
    EXPECT_FALSE(game->pickTag(30 + 1));  // the game is over
    const long long prize =
        static_cast<long long>(rows.row(0)[static_cast<size_t>(good)]) * 15 * services().config().getBetCoinNum()[0];
    EXPECT_EQ(game->totalPrize(), prize);
    frames(2);
    EXPECT_EQ(data().m_iBonusGameWin, prize);
    EXPECT_EQ(services().store().getStringForKey("pending_bonus_prize"), std::to_string(prize));
    // OK pressed many times leaves once.
    game->onPressOK(nullptr);
    game->onPressOK(nullptr);
    for (int i = 0; i < 400 && !dynamic_cast<GameScene*>(running()); ++i) frames(1);
    ASSERT_EQ(dynamic_cast<GameScene*>(running()), running());
    EXPECT_EQ(balance(), before + prize);
    EXPECT_EQ(data().getLastWin(), std::to_string(prize));
    EXPECT_EQ(play->getLastWinLabel()->getString(), DataCenter::groupDigits(std::to_string(prize), false));
    EXPECT_EQ(data().m_iBonusGameWin, 0);
    EXPECT_FALSE(services().store().hasKey("pending_bonus_prize"));
    EXPECT_EQ(services().store().getStringForKey("coinNum"), data().getTotalCoinNum());
    ASSERT_TRUE(untilIdle());
    // The next spin is saved with the prize in it, and pays it no second time.
    spin();
    EXPECT_EQ(services().store().getStringForKey("coinNum"), data().getTotalCoinNum());
    EXPECT_LE(balance(), before + prize);
}

TEST_F(SpinsAndEffects, AThemeWithoutItsGameYetOpensTheStandInWhichPaysNothing) {
    openPack("mono-rate0", "Wolf");
    data().setLastBetValueIdx(0);
    spin();
    services().lines().addAnimationOrEffectType(EFFECT_BONUS);
    press(eng::KeyCode::Space);
    for (int i = 0; i < 400 && !events("stub_opened").size(); ++i) frames(1);
    ASSERT_FALSE(events("stub_opened").empty());
    EXPECT_EQ(events("stub_opened").back()["name"], "bonus_game");
    EXPECT_EQ(events("stub_opened").back()["theme"], "Wolf");
    const long long before = balance();
    for (int i = 0; i < 400 && !dynamic_cast<GameScene*>(running()); ++i) frames(1);
    ASSERT_EQ(dynamic_cast<GameScene*>(running()), running());
    EXPECT_EQ(balance(), before);
    ASSERT_TRUE(untilIdle());
}

TEST_F(SpinsAndEffects, ALevelUpRaisesTheLevelLabelAndPaysItsReward) {
    openPack("mono-rate0", "Tamboro");
    const int need = static_cast<int>(services().config().getPassLevelNeedExperienceVal());
    data().setCurrLevelExper(need - 1);
    spin();
    const std::vector<nlohmann::json> ups = events("level_up");
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0]["level"], 2);
    const long long reward = coins(ups[0]["reward"]);
    EXPECT_GT(reward, 0);
    EXPECT_EQ(balance(), coins(events("spin_settled").back()["balance"]) + reward);
    EXPECT_EQ(play->getLevelLabel()->getString(), "2");
    EXPECT_EQ(services().store().getIntegerForKey("currLevelNum"), 2);
    EXPECT_EQ(play->getProgressBar()->getNeed(), services().config().getPassLevelNeedExperienceVal());
}

TEST_F(SpinsAndEffects, FreeSpinsAreNotChargedAndTheirWinsAddUp) {
    RandomSource::useSeed(34);
    openPack("quota", "Vampire");
    // One result in every ten awards free spins: play until it comes.
    // (The award turns the mode to free spins; its overlay shows, then the series starts.)
    for (int i = 0; i < 12 && data().getCurrSpinMode() != SPIN_MODE_FREE; ++i) {
        const size_t settled = events("spin_settled").size();
        press(eng::KeyCode::Space);
        for (int f = 0; f < 600 && (events("spin_settled").size() == settled || !idle()) &&
                        data().getCurrSpinMode() != SPIN_MODE_FREE;
             ++f) {
            closeWaitingOverlay();
            frames(1);
        }
        if (data().getCurrSpinMode() != SPIN_MODE_FREE) {
            ASSERT_TRUE(untilIdle());
        }
    }
    for (int f = 0; f < 300 && events("free_spins").empty(); ++f) frames(1);
    ASSERT_FALSE(events("free_spins").empty());
    const nlohmann::json award = events("free_spins").back();
    EXPECT_EQ(award["awarded"], 5);
    EXPECT_EQ(data().getCurrSpinMode(), SPIN_MODE_FREE);
    EXPECT_TRUE(play->hasShield());
    EXPECT_EQ(play->getSpinBtnNode()->getWordPicture(), "spin_free_words.png");
    const long long experience = data().getCurrLevelExper();
    const long level = data().getCurrLevelIdx();
    const size_t paid = events("spin_start").size();
    // The series plays by itself.
    for (int i = 0; i < 60 * 30 && data().getCurrSpinMode() == SPIN_MODE_FREE; ++i) frames(1);
    ASSERT_EQ(data().getCurrSpinMode(), SPIN_MODE_NORMAL);
    const std::vector<nlohmann::json> starts = events("spin_start");
    const std::vector<nlohmann::json> settled = events("spin_settled");
    // As many free spins as were awarded (a free spin may award more).
    int awarded = 0;
    for (const nlohmann::json& e : events("free_spins")) awarded += e["awarded"].get<int>();
    ASSERT_EQ(starts.size(), paid + static_cast<size_t>(awarded));
    long long lastWin = coins(settled[paid - 1]["win"]);
    for (size_t i = paid; i < starts.size(); ++i) {
        EXPECT_EQ(starts[i]["free"], true);
        EXPECT_EQ(starts[i]["balance_after"], starts[i]["balance_before"]);
        lastWin += coins(settled[i]["win"]);
    }
    EXPECT_EQ(data().getCurrLevelExper(), experience);
    EXPECT_EQ(data().getCurrLevelIdx(), level);
    // The last win summed the series; the free-spin look is gone.
    EXPECT_EQ(std::stoll(data().getLastWin()), lastWin);
    EXPECT_EQ(events("free_spins").back()["left"], 0);
    ASSERT_TRUE(untilIdle());
    // The award's overlay came before the series, the end's overlay after
    // its last spin, counting to the series' total.
    const double firstFree = starts[paid]["t"].get<double>();
    const double lastFree = settled.back()["t"].get<double>();
    double awardShown = -1, overShown = -1;
    for (const nlohmann::json& e : events("overlay_shown")) {
        if (e["name"] == "free_spins" && awardShown < 0) awardShown = e["t"].get<double>();
        if (e["name"] == "free_spins_over") overShown = e["t"].get<double>();
    }
    EXPECT_GE(awardShown, 0);
    EXPECT_LT(awardShown, firstFree);
    if (lastWin > 0) {
        EXPECT_GE(overShown, lastFree);
        ASSERT_FALSE(events("counter_end").empty());
        const nlohmann::json end = events("counter_end").back();
        EXPECT_EQ(end["name"], "free_spins_over");
        EXPECT_EQ(coins(end["value"]), lastWin);
    } else {
        EXPECT_LT(overShown, 0);  // nothing to count
    }
    EXPECT_EQ(play->getSpinBtnNode()->getWordPicture(), "Vampire_spin.png");
    // Paid spins again.
    spin();
    const nlohmann::json next = events("spin_start").back();
    EXPECT_EQ(next["free"], false);
    EXPECT_EQ(coins(next["balance_after"]), coins(next["balance_before"]) - coins(next["total_bet"]));
}

}  // namespace
