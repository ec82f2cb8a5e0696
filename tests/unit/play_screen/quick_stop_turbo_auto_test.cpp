// Quick stop, turbo and series of automatic spins with stop rules, by the
// keyboard as a player drives them, read back from the --record events,
// the store and the reels.
#include "PlayScreenTestSupport.h"
#include "nodes/Sprite.h"
#include "play/AutoSpinPanel.h"
#include "play/SlotReelLayer.h"
#include "play/SpinBtnNode.h"
#include "render/Texture.h"

using namespace play_test;

namespace {
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PlayEnvironment);

class SpinExtras : public PlayScreenTest {
protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        services().store().setBoolForKey("turbo_spin", false);
    }
    void openPack(const std::string& pack, const std::string& machine) {
        usePack(pack);
        open(machine);
    }
    // The player's state as SetUp leaves it, for the next session.
    void resetPlayer() {
        DataCenter& d = data();
        d.setCurrSpinMode(SPIN_MODE_NORMAL);
        d.cleanLastWin();
        d.setCurrLevelIdx(1);
        d.setCurrLevelExper(0);
        setBalance("500000");
        services().config().setCurrGoScreen(TAG_SCREEN_MAP);
    }
    // A, then Right `n` times on each row of the panel, then Return.
    void startSeries(int spins, int winAbove, int balanceBelow) {
        press(eng::KeyCode::A);
        ASSERT_NE(play->getAutoSpinPanel(), nullptr) << "A opens the panel";
        for (int row : {spins, winAbove, balanceBelow}) {
            for (int i = 0; i < row; ++i) press(eng::KeyCode::Right);
            press(eng::KeyCode::Down);
        }
        press(eng::KeyCode::Enter);
        ASSERT_EQ(play->getAutoSpinPanel(), nullptr);
    }
    // Frames until the series' end is recorded; false after `limit` s.
    bool untilSeriesEnds(double limit) {
        for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
            if (seriesEnded()) return true;
            if (answerOverlays) closeWaitingOverlay();
            frames(1);
        }
        return seriesEnded();
    }
    bool seriesEnded() const {
        const std::vector<nlohmann::json> s = events("auto_series");
        return !s.empty() && s.back()["on"] == false;
    }
    // Frames until the reels run; false if they never start.
    bool untilReelsRun() {
        for (int i = 0; i < 120; ++i) {
            if (play->getSpinStage() != SlotGameModeOne::kStageIdle) return true;
            frames(1);
        }
        return false;
    }
    size_t effectsSince(const std::string& name, double from) const {
        size_t n = 0;
        for (const eng::AudioRequest& r : eng::Audio::getInstance().requests())
            n += r.kind == eng::AudioRequest::Kind::Effect && r.name == name && r.time >= from - 1e-9;
        return n;
    }
    std::vector<int> windowKinds() const {
        std::vector<int> kinds;
        for (const auto& reel : play->getReelController()->getSlotReelLayer())
            for (int row = 0; row < reel->getRowCount(); ++row)
                kinds.push_back(static_cast<int>(reel->getWindowCell(row).iSymbolType));
        return kinds;
    }
    static double duration(const nlohmann::json& start, const nlohmann::json& settled) {
        return settled["t"].get<double>() - start["t"].get<double>();
    }
    bool turboLit() const {
        auto* face = dynamic_cast<eng::Sprite*>(play->getTurboItem()->getNormalImage());
        return face && face->getTexture() == eng::TextureCache::getInstance().addImage("turbo_btn_on.png");
    }
};

// Stopped 0.3 s in, every reel lands at once on the result prepared before
// the spin, with one stop sound, and the spin ends well before a full one.
TEST_F(SpinExtras, AQuickStopLandsThePreparedResultAtOnceWithOneStopSound) {
    RandomSource::useSeed(77);
    open("Wolf");
    SlotGameModeOne* reels = play->getReelController();
    const int rows = services().config().getReelRowNum();
    spin();
    const double full = duration(events("spin_start").back(), events("spin_settled").back());
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        std::vector<int> prepared;
        for (int reel = 0; reel < kReelCols; ++reel)
            for (int row = 0; row < rows; ++row) prepared.push_back(services().config().getCellKind(row, reel));
        press(eng::KeyCode::Space);
        ASSERT_TRUE(untilReelsRun());
        seconds(0.3);
        const double at = clock;
        const size_t stops = events("quick_stop").size();
        press(eng::KeyCode::Space);
        ASSERT_EQ(events("quick_stop").size(), stops + 1);
        EXPECT_EQ(events("quick_stop").back()["reels"], 5) << "no reel had landed 0.3 s in";
        // A second press has nothing left to cut short.
        press(eng::KeyCode::Space);
        EXPECT_EQ(events("quick_stop").size(), stops + 1);
        // Together at their stop blocks after the short run.
        seconds(SlotGameModeOne::kQuickStopRun);
        for (int i = 0; i < kReelCols; ++i) {
            SlotReelLayer* r = reels->getReel(i);
            EXPECT_NEAR(r->getPositionY(), r->getCurrActionSliderDistance(), SlotGameModeOne::kBounceHeight + 1) << i;
        }
        ASSERT_TRUE(untilIdle());
        EXPECT_EQ(effectsSince("reel_stop.mp3", at), 1u);
        std::vector<int> shown;
        for (int reel = 0; reel < kReelCols; ++reel)
            for (int row = 0; row < rows; ++row) {
                // The sprite that shows the cell: a resting one or a big symbol.
                auto* unit = dynamic_cast<SymbolSpriteUnit*>(data().getSprite(reel, row));
                shown.push_back(unit ? static_cast<int>(unit->getSymbolType()) : -1);
            }
        EXPECT_EQ(shown, prepared);
        const double quick = duration(events("spin_start").back(), events("spin_settled").back());
        EXPECT_LT(quick, 0.3 + SlotGameModeOne::kQuickStopRun + SlotGameModeOne::kBounceTime +
                             SlotGameModeOne::kHandOverDelay + 4 * kStep);
        EXPECT_GT(full, quick + 0.8);
    }
    EXPECT_EQ(events("spin_start").size(), 4u) << "a press that stops the reels starts no spin";
}

TEST_F(SpinExtras, QuickStopCutsTheAnticipationShortAndIgnoresLandedReels) {
    openPack("mono-rate0", "Tamboro");
    SlotGameModeOne* reels = play->getReelController();
    // Idle: nothing to stop, and Space spins as ever.
    EXPECT_FALSE(play->quickStopSpin());
    press(eng::KeyCode::Space);
    ASSERT_TRUE(untilReelsRun());
    // Until the last reel has landed a stop still lands the others; after it, nothing.
    for (int i = 0; i < 300 && !reels->hasReelLanded(kReelCols - 1); ++i) frames(1);
    ASSERT_TRUE(reels->hasReelLanded(kReelCols - 1));
    EXPECT_FALSE(play->quickStopSpin());
    ASSERT_TRUE(untilIdle());
    EXPECT_TRUE(events("quick_stop").empty());

    // A tap beside the spin button does not stop the reels; one on it does.
    press(eng::KeyCode::Space);
    ASSERT_TRUE(untilReelsRun());
    tapAt(eng::Vec2(300, 400));
    EXPECT_TRUE(events("quick_stop").empty());
    tapAt(play->getSpinBtnPosition());
    ASSERT_EQ(events("quick_stop").size(), 1u);
    EXPECT_EQ(events("quick_stop")[0]["reels"], kReelCols);
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(events("spin_start").size(), 2u);

    // Reels that wait behind the anticipation: the effect goes with the stop.
    press(eng::KeyCode::Space);
    ASSERT_TRUE(untilReelsRun());
    for (int i = 0; i < 300 && !reels->hasReelLanded(0); ++i) frames(1);
    ASSERT_TRUE(reels->hasReelLanded(0));
    ASSERT_FALSE(reels->hasReelLanded(2));
    for (int j = 2; j < kReelCols; ++j) {
        reels->addChild(eng::Node::create(), 0, SlotGameModeOne::kReelEffectTagStep * j);
    }
    int landed = 0;
    for (int i = 0; i < kReelCols; ++i) landed += reels->hasReelLanded(i) ? 1 : 0;
    press(eng::KeyCode::Space);
    for (int j = 2; j < kReelCols; ++j)
        EXPECT_EQ(reels->getChildByTag(SlotGameModeOne::kReelEffectTagStep * j), nullptr) << j;
    ASSERT_TRUE(untilIdle());
    ASSERT_EQ(events("quick_stop").size(), 2u);
    EXPECT_EQ(events("quick_stop")[1]["reels"], kReelCols - landed) << "the landed ones are not counted";
}

TEST_F(SpinExtras, TurboHalvesTheReelRunsAndTheGapsAndIsKeptInTheStore) {
    openPack("mono-rate0", "Tamboro");
    SlotGameModeOne* reels = play->getReelController();
    EXPECT_FALSE(play->isTurbo());
    EXPECT_FALSE(turboLit());
    EXPECT_EQ(events("turbo").back()["on"], false);
    spin();
    const double off = duration(events("spin_start").back(), events("spin_settled").back());

    press(eng::KeyCode::T);
    EXPECT_TRUE(play->isTurbo());
    EXPECT_TRUE(turboLit());
    EXPECT_EQ(events("turbo").back()["on"], true);
    EXPECT_EQ(events("turbo").back()["by"], "player");
    EXPECT_TRUE(services().store().getBoolForKey("turbo_spin"));
    for (int i = 0; i < kReelCols; ++i)
        EXPECT_FLOAT_EQ(reels->reelRunTime(i), reels->getReel(i)->reelRunNormalTimeCalc() / 2) << i;
    spin();
    const double on = duration(events("spin_start").back(), events("spin_settled").back());
    // The last reel's run decides when the spin ends; only the run is halved.
    const float run4 = reels->getReel(kReelCols - 1)->reelRunNormalTimeCalc();
    EXPECT_NEAR(off - on, run4 / 2, 2 * kStep);

    // The gaps of a series are halved too.
    const size_t before = events("spin_start").size();
    startSeries(0, 0, 0);
    // Each spin's square celebration comes first; the gap runs from its end.
    for (int i = 0; i < 400 && events("spin_start").size() < before + 3; ++i) {
        if (answerOverlays) closeWaitingOverlay();
        seconds(0.1);
    }
    const std::vector<nlohmann::json> starts = events("spin_start");
    const std::vector<nlohmann::json> done = events("effects_done");
    ASSERT_GE(starts.size(), before + 3);
    for (size_t i = before + 1; i < starts.size(); ++i) {
        const double t = starts[i]["t"].get<double>();
        double idleAt = -1;
        for (const nlohmann::json& d : done)
            if (d["t"].get<double>() <= t) idleAt = d["t"].get<double>();
        const double gap = t - idleAt;
        EXPECT_GE(gap, 0.75 - 1e-6) << i;
        EXPECT_LE(gap, 1.0 + kStep + 1e-6) << i;
    }
    // The button beside the spin button switches it too, mid-series, and
    // that touch ends no series.
    tapAt(worldCentre(play->getTurboItem()));
    EXPECT_FALSE(play->isTurbo());
    EXPECT_FALSE(turboLit());
    EXPECT_FALSE(seriesEnded());
    EXPECT_EQ(data().getCurrSpinMode(), SPIN_MODE_AUTO);
    tapAt(worldCentre(play->getTurboItem()));
    EXPECT_TRUE(play->isTurbo());
    press(eng::KeyCode::Space);
    ASSERT_TRUE(untilSeriesEnds(5));
    EXPECT_EQ(events("auto_series").back()["reason"], "player");
    ASSERT_TRUE(untilIdle());

    // The next visit finds it on; T turns it off and the store keeps that.
    closeScreens();
    open("Tamboro");
    EXPECT_TRUE(play->isTurbo());
    EXPECT_TRUE(turboLit());
    EXPECT_EQ(events("turbo").back()["by"], "store");
    EXPECT_TRUE(play->getReelController()->isTurbo());
    press(eng::KeyCode::T);
    EXPECT_FALSE(play->isTurbo());
    EXPECT_FALSE(services().store().getBoolForKey("turbo_spin"));
}

TEST_F(SpinExtras, ASeriesEndsAtItsCountItsRulesAndWhatTheSpinsBring) {
    struct Case {
        const char* what;
        const char* pack;
        const char* machine;
        int spins, winAbove, balanceBelow;  // Right presses on each row of the panel
        long long balanceInBets;            // 0: as it is
        const char* reason;
        int played;  // -1: up to the first spin that brings it
    };
    const Case cases[] = {
        {"ten spins", "mono-rate0", "Tamboro", 1, 0, 0, 0, "count", 10},
        {"a win of 5x is above 2x", "mono-rate5", "Tamboro", 0, 1, 0, 0, "win_above", 1},
        {"13 bets: 10 left after three spins, 9 after the fourth", "mono-rate0", "Tamboro", 0, 0, 1, 13,
         "balance_below", 4},
        {"2.5 bets pay two spins", "mono-rate0", "Tamboro", 0, 0, 0, 0, "short_of_coins", 2},
        {"free spins or the bonus game", "quota", "Vampire", 0, 0, 0, 0, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetPlayer();
        RandomSource::useSeed(34);
        services().store().setBoolForKey("turbo_spin", true);  // shorter sessions
        openPack(c.pack, c.machine);
        const long long bet = play->totalBet();
        if (c.balanceInBets > 0) setBalance(std::to_string(c.balanceInBets * bet));
        if (std::string(c.reason) == "short_of_coins") setBalance(std::to_string(bet * 5 / 2));
        const size_t before = events("spin_start").size();
        const size_t stubs = events("store_opened").size();
        startSeries(c.spins, c.winAbove, c.balanceBelow);
        EXPECT_EQ(data().getCurrSpinMode(), SPIN_MODE_AUTO);
        if (c.spins == 1) {
            ASSERT_TRUE(untilIdle());
            EXPECT_EQ(play->getSpinBtnNode()->getAutoSpinsShown(), 9);
        }
        ASSERT_TRUE(untilSeriesEnds(200));
        const nlohmann::json end = events("auto_series").back();
        const int played = static_cast<int>(events("spin_start").size() - before);
        if (c.played >= 0) {
            EXPECT_EQ(end["reason"], c.reason);
            EXPECT_EQ(played, c.played);
        } else {
            // Whichever the quota brought first, on the spin that ended it.
            const nlohmann::json last = events("spin_settled").back();
            const std::string reason = end["reason"];
            ASSERT_TRUE(reason == "free_spins" || reason == "bonus") << reason;
            const std::string effect = reason == "free_spins" ? "free_spin" : "bonus";
            bool found = false;
            for (const nlohmann::json& e : last["effects"]) found = found || e.get<std::string>() == effect;
            EXPECT_TRUE(found) << last.dump();
        }
        EXPECT_EQ(end["played"], played);
        EXPECT_EQ(data().getCurrSpinMode() == SPIN_MODE_AUTO, false);
        EXPECT_EQ(play->getSpinBtnNode()->getAutoSpinsShown(), -1);
        // The series ended short of coins without the store: that was the rule.
        if (std::string(c.reason) == "short_of_coins") {
            EXPECT_EQ(events("store_opened").size(), stubs);
        }
        if (std::string(c.reason).size() > 0) {
            seconds(3);
            EXPECT_EQ(events("spin_start").size(), before + static_cast<size_t>(played)) << "none after the end";
        }
        closeScreens();
        eng::FileUtils::getInstance().clearOverridePaths();
    }
}

TEST_F(SpinExtras, ThePanelTakesEveryKeyAndOpensOnlyBetweenSpins) {
    openPack("mono-rate0", "Tamboro");
    press(eng::KeyCode::A);
    AutoSpinPanel* panel = play->getAutoSpinPanel();
    ASSERT_NE(panel, nullptr);
    // Its keys are its own: Space, T and Up do nothing beneath it.
    press(eng::KeyCode::Space);
    press(eng::KeyCode::T);
    press(eng::KeyCode::Up);
    EXPECT_EQ(panel->focusedRow(), AutoSpinPanel::kRows - 1) << "Up wraps to the last row";
    EXPECT_TRUE(events("spin_start").empty());
    EXPECT_FALSE(play->isTurbo());
    // Left from the first choice wraps to the last; a tap picks one.
    press(eng::KeyCode::Left);
    EXPECT_EQ(panel->chosen().iBalanceBelowBets, AutoSpinPlan::balanceBelowChoices().back());
    tapAt(worldCentre(panel->choiceItem(0, 3)));
    EXPECT_EQ(panel->chosen().iSpins, AutoSpinPlan::spinChoices()[3]);
    EXPECT_EQ(panel->focusedRow(), 0);
    // Escape closes it and starts nothing.
    press(eng::KeyCode::Back);
    EXPECT_EQ(play->getAutoSpinPanel(), nullptr);
    EXPECT_TRUE(events("auto_series").empty());
    EXPECT_EQ(data().getCurrSpinMode(), SPIN_MODE_NORMAL);
    EXPECT_NE(dynamic_cast<GameScene*>(running()), nullptr);
    // Not during a spin.
    press(eng::KeyCode::Space);
    ASSERT_TRUE(untilReelsRun());
    press(eng::KeyCode::A);
    EXPECT_EQ(play->getAutoSpinPanel(), nullptr);
    ASSERT_TRUE(untilIdle());
    // A second's hold of the spin button opens it as well.
    keys().dispatchKeyDown(eng::KeyCode::Space);
    seconds(1.2);
    keys().dispatchKeyUp(eng::KeyCode::Space);
    frames(1);
    ASSERT_NE(play->getAutoSpinPanel(), nullptr);
    EXPECT_EQ(events("spin_start").size(), 1u) << "the hold itself spins no more";
    press(eng::KeyCode::Enter);
    const nlohmann::json start = events("auto_series").back();
    EXPECT_EQ(start["on"], true);
    EXPECT_EQ(start["spins"], AutoSpinPlan::kUntilStopped);
    EXPECT_EQ(start["win_above_bets"], 0);
    EXPECT_EQ(start["balance_below_bets"], 0);
    EXPECT_EQ(events("spin_start").size(), 2u) << "Return starts the first spin at once";
}

}  // namespace
