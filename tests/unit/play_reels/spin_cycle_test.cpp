// The timing of a spin, the anticipation behind reels that wait for a third
// scatter, the spin stages, and how many sprites a spin keeps alive.
#include <algorithm>
#include <cmath>

#include "ReelsTestSupport.h"
#include "unit/outcome/OutcomeTestSupport.h"

using namespace reels_test;

namespace {

constexpr double kFrame = 1.0 / 60;

class SpinCycleTest : public ReelsTest {
protected:
    // A 3 x 5 machine with a 600-unit window and a result of ordinary
    // symbols: every reel stops at its usual block i + 2.
    void openPlainMachine(int rows = 3) {
        openText(outcome_test::levelText({{"level_idx", "Tamboro"},
                                          {"matarix_mode", rows == 4 ? "4x5" : "3x5"},
                                          {"line_num", rows == 4 ? "50" : "30"}}),
                 600);
        fill(1);
        evaluate();
    }
    // Scatters on reels 1 and 2 of the middle line: the last three reels wait.
    void scattersOnFirstTwoReels() {
        fill(1);
        slot->config().saveSelValidSymbolType(1, 0, SYMBOL_TYPE_SCATTER);
        slot->config().saveSelValidSymbolType(1, 1, SYMBOL_TYPE_SCATTER);
        evaluate();
    }
    // Game time of the first frame at which `pred` held, -1 if none.
    template <class Pred>
    double firstTime(double limit, Pred pred) {
        for (double t = 0; t < limit; t += kFrame) {
            if (pred()) return clock;
            frames(1);
        }
        return -1;
    }
};

TEST_F(SpinCycleTest, ReelsRunAtThreeThousandUnitsASecondAndStartOneAfterAnother) {
    openPlainMachine();
    makeController();
    const SlotReelLayer& first = *controller->getReel(0);
    const SlotReelLayer& last = *controller->getReel(4);
    ASSERT_EQ(first.getValidSymbolLocation(), 2);
    ASSERT_EQ(last.getValidSymbolLocation(), 6);
    EXPECT_FLOAT_EQ(first.getCurrActionSliderDistance(), -1800);
    EXPECT_FLOAT_EQ(first.reelRunNormalTimeCalc(), 0.6f);
    EXPECT_FLOAT_EQ(last.getCurrActionSliderDistance(), -4200);
    EXPECT_FLOAT_EQ(last.reelRunNormalTimeCalc(), 1.4f);

    // Per frame: positions and stages.
    struct Sample {
        double t;
        float y0, y4;
        int stage;
    };
    std::vector<Sample> samples;
    double handOver = -1;
    host->onStopped = [&] { handOver = clock; };
    controller->SpinBtnEnProc();
    while (controller->getSpinStage() != 0 && clock < 4) {
        samples.push_back({clock, first.getPositionY(), last.getPositionY(), controller->getSpinStage()});
        frames(1);
    }
    auto at = [&](double t) {
        return *std::min_element(samples.begin(), samples.end(), [t](const Sample& a, const Sample& b) {
            return std::fabs(a.t - t) < std::fabs(b.t - t);
        });
    };
    auto reached = [&](float Sample::*y, float end) {
        for (const Sample& s : samples)
            if (s.*y <= end + 0.01f) return s.t;
        return -1.0;
    };
    // Reel 0 lifts for 0.2 s, then runs 1800 units in 0.6 s.
    EXPECT_GT(at(0.1).y0, 10);
    EXPECT_NEAR(at(0.5).y0, -900, 3000 * kFrame);
    EXPECT_NEAR(reached(&Sample::y0, -1800), 0.8, 1.5 * kFrame);
    // Reel 4 has not moved before 0.2 s; it runs 4200 units in 1.4 s after its lift.
    for (const Sample& s : samples)
        if (s.t < 0.2 - kFrame) {
            EXPECT_EQ(s.y4, 0) << s.t;
        }
    EXPECT_GT(at(0.3).y4, 10);
    EXPECT_NEAR(at(1.1).y4, -2100, 3000 * kFrame);
    EXPECT_NEAR(reached(&Sample::y4, -4200), 1.8, 1.5 * kFrame);
    // Stages: 3 at the press, 1 once reel 4 runs, 3 when reel 0 ran out,
    // 0 after reel 4 settled and 0.1 s passed.
    EXPECT_EQ(at(0.1).stage, 3);
    EXPECT_EQ(at(0.5).stage, 1);
    EXPECT_EQ(at(1.0).stage, 3);
    EXPECT_NEAR(handOver, 2.1, 1.5 * kFrame);
    EXPECT_NEAR(clock, 2.1, 1.5 * kFrame);
    // Stops left to right, 0.25 s apart, each with its sound; the run sound once at the press.
    const std::vector<double> stops = effectTimes("reel_stop.mp3");
    ASSERT_EQ(stops.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(stops[static_cast<size_t>(i)], 0.8 + 0.25 * i, 1.5 * kFrame) << i;
    EXPECT_EQ(effectTimes("reel_run.mp3"), std::vector<double>{0.0});
    EXPECT_TRUE(effectTimes("bonus_one.mp3").empty());
    // The hand-over: lines shown (no wild transformation), the next strips ready.
    EXPECT_EQ(host->stopped, 1);
    EXPECT_EQ(host->linesShown, 1);
    EXPECT_EQ(host->handedOver, 1);
    EXPECT_TRUE(host->lastDone);
}

TEST_F(SpinCycleTest, ASecondScatterOnReelOneShowsTheAnticipationUntilEachLaterReelStops) {
    openPlainMachine();
    scattersOnFirstTwoReels();
    ASSERT_EQ(slot->lines().getReelActionInfo(0), 1);
    ASSERT_EQ(slot->lines().getReelActionInfo(1), 2);
    makeController();
    const int expectedBlocks[] = {2, 3, 3, 6, 9};
    for (int i = 0; i < kReelCols; ++i) EXPECT_EQ(controller->getReel(i)->getValidSymbolLocation(), expectedBlocks[i]);

    auto effects = [&] {
        std::string s;
        for (int tag : {10000, 20000, 30000, 40000}) s += controller->getChildByTag(tag) ? '1' : '0';
        return s;
    };
    controller->SpinBtnEnProc();
    // Reel 1 stops at 0.05 + 0.2 + 0.8 s: effects behind reels 2, 3 and 4.
    std::vector<std::pair<double, std::string>> changes;
    std::string last = effects();
    while (controller->getSpinStage() != 0 && clock < 4) {
        frames(1);
        if (effects() == last) continue;
        changes.emplace_back(clock, last = effects());
        for (int j = 2; j < kReelCols; ++j)
            if (eng::Node* effect = controller->getChildByTag(10000 * j)) {
                EXPECT_EQ(effect->getPosition(), origins[static_cast<size_t>(j)]) << j;
            }
    }
    ASSERT_EQ(changes.size(), 4u) << testing::PrintToString(changes);
    const std::pair<double, const char*> want[] = {{1.05, "0111"}, {1.3, "0011"}, {1.95, "0001"}, {2.6, "0000"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(changes[i].first, want[i].first, 1.5 * kFrame) << i;
        EXPECT_EQ(changes[i].second, want[i].second) << i;
    }
    EXPECT_EQ(effectTimes("bonus_one.mp3").size(), 2u);
    ASSERT_EQ(effectTimes("bonus_two.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes("bonus_two.mp3")[0], 1.05, 1.5 * kFrame);
    EXPECT_NEAR(clock, 2.7, 1.5 * kFrame);
    // The hand-over cut the sounds short.
    const auto& requests = eng::Audio::getInstance().requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().kind, eng::AudioRequest::Kind::StopAllEffects);
}

TEST_F(SpinCycleTest, PressingSpinWhileTheReelsRunChangesNothing) {
    const double pressAt[] = {0.1, 0.5, 1.0, 2.0};  // stages 3, 1, 3, 3
    for (double t : pressAt) {
        SCOPED_TRACE(t);
        clock = 0;
        eng::Audio::getInstance().clearRequests();
        openPlainMachine();
        makeController();
        double handOver = -1;
        host->onStopped = [&] { handOver = clock; };
        controller->SpinBtnEnProc();
        seconds(t);
        const int stage = controller->getSpinStage();
        ASSERT_NE(stage, 0);
        const float y0 = controller->getReel(0)->getPositionY();
        controller->SpinBtnEnProc();
        EXPECT_EQ(controller->getSpinStage(), stage);
        EXPECT_EQ(controller->getReel(0)->getPositionY(), y0);
        runSpin();
        EXPECT_EQ(host->cleared, 1);
        EXPECT_EQ(host->stopped, 1);
        EXPECT_NEAR(handOver, 2.1, 1.5 * kFrame);
        EXPECT_EQ(effectTimes("reel_run.mp3").size(), 1u);
        EXPECT_EQ(effectTimes("reel_stop.mp3").size(), 5u);
        eng::Director::reset();
        controller.reset();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
}

TEST_F(SpinCycleTest, AReelWithoutAFrameStandsAtItsOriginAndStillSpins) {
    openPlainMachine();
    SlotGameModeOne::ReelFrames frames{};
    controller = SlotGameModeOne::create(frames, origins, SLOT_MODE_SMALL_WILD, host.get(), services());
    scene->addChild(controller.get());
    for (int i = 0; i < kReelCols; ++i) {
        const SlotReelLayer* reel = controller->getReel(i);
        ASSERT_NE(reel->getParent(), nullptr);
        EXPECT_EQ(reel->convertToWorldSpace(eng::Vec2()), origins[static_cast<size_t>(i)]);
    }
    controller->SpinBtnEnProc();
    runSpin();
    EXPECT_EQ(host->stopped, 1);
}

TEST_F(SpinCycleTest, ASpinKeepsSpritesOnlyNearTheWindow) {
    // The longest runs: anticipation sends the last reel to block 9.
    for (int rows : {3, 4}) {
        SCOPED_TRACE(rows);
        openPlainMachine(rows);
        scattersOnFirstTwoReels();
        makeController();
        size_t most[kReelCols] = {};
        size_t mostChildren[kReelCols] = {};
        controller->SpinBtnEnProc();
        while (controller->getSpinStage() != 0 && clock < 10) {
            frames(1);
            for (int i = 0; i < kReelCols; ++i) {
                const SlotReelLayer& reel = *controller->getReel(i);
                most[i] = std::max(most[i], reel.getDrawList().size());
                mostChildren[i] = std::max(mostChildren[i], reel.getChildrenCount());
                // Every sprite of the draw list is within a window of the window.
                const float d = -reel.getPositionY();
                for (const auto& [cell, unit] : reel.getDrawList()) {
                    const float y = unit->getPositionY() - d;
                    EXPECT_GT(y, -1.0f * reel.getReelHeight() - reel.getCellHeight()) << "reel " << i;
                    EXPECT_LT(y, 2.0f * reel.getReelHeight() + reel.getCellHeight()) << "reel " << i;
                }
            }
        }
        ASSERT_EQ(controller->getSpinStage(), 0);
        for (int i = 0; i < kReelCols; ++i) {
            // Three windows of cells and the one entering; the resting sprites besides.
            EXPECT_LE(most[i], static_cast<size_t>(3 * rows + 2)) << "reel " << i;
            EXPECT_LE(mostChildren[i], static_cast<size_t>(4 * rows + 2)) << "reel " << i;
            EXPECT_EQ(controller->getReel(i)->getChildrenCount(), static_cast<size_t>(rows)) << "reel " << i;
        }
        eng::Director::reset();
        controller.reset();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
}

}  // namespace
