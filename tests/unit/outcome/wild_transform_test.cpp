// Whole reels turned wild (change-to-wild modes) and multiplier wilds
// (change-to-small-wild mode), with the re-evaluation that pays them.
#include <gtest/gtest.h>

#include "OutcomeTestSupport.h"
#include "symbols/SpinSettlement.h"

namespace {

using namespace outcome_test;

constexpr int S = SYMBOL_TYPE_SCATTER;
constexpr int W = SYMBOL_TYPE_WILD;

class ChangeToWild : public MachineTest {};

TEST_F(ChangeToWild, ATriggeringResultIsNotTransformedAndTheScheduleWaits) {
    // The table gives the cycle length, then how many of its spins turn one, two and three reels.
    // 1;0;0;1 is a cycle of one spin that turns three reels each time.
    open({{"slot_mode", "change_to_wild"}, {"line_num", "1"}, {"change_to_wild_prob", "1;0;0;1"}});
    setWindow({{1, 2, 3, 4, 5}, {S, S, S, 6, 7}, {8, 7, 6, 5, 4}});
    // The evaluation has to run before the wild control, which holds back when it finds a
    // free-spin trigger pending.
    lines().lineLogicCalculate();
    ASSERT_TRUE(lines().checkNextSpinEffectType(EFFECT_FREE_SPIN));
    const int before = prob().changeToWildCycle().position();
    prob().changeToWildProbCtrl();
    EXPECT_TRUE(prob().getChangeReelIdx().empty());
    EXPECT_EQ(prob().changeToWildCycle().position(), before);
    EXPECT_EQ(countKind(W), 0);
    // This empties the pending effects; the old trigger would otherwise hold back the next result
    // too.
    lines().saveCurrSpinAllEffectData();
    // The next result that triggers nothing takes the planned outcome.
    setWindow({{1, 2, 3, 4, 5}, {5, 6, 7, 6, 7}, {8, 7, 6, 5, 4}});
    lines().lineLogicCalculate();
    prob().changeToWildProbCtrl();
    ASSERT_EQ(prob().getChangeReelIdx().size(), 3u);
    for (int reel : prob().getChangeReelIdx())
        for (int row = 0; row < 3; ++row) EXPECT_EQ(cell(row, reel), W);
    // Three reels of three rows make 9, so no wild stands outside the chosen reels.
    EXPECT_EQ(countKind(W), 9);
}

TEST_F(ChangeToWild, ReelsHoldingKindZeroAreNeverTurned) {
    open({{"slot_mode", "change_to_wild"}});
    struct Case {
        int reelsWithZero;
        int k;
        bool changed;
    };
    // With kind 0 on 3 reels, 2 remain: three cannot be turned, two can. With kind 0 on all 5, not
    // even one can.
    for (const Case c : {Case{3, 3, false}, Case{3, 2, true}, Case{0, 3, true}, Case{5, 1, false}}) {
        fill(4);
        // A single kind 0 per reel, in a varying row, is enough to exclude that reel.
        for (int reel = 0; reel < c.reelsWithZero; ++reel) config().saveSelValidSymbolType(reel % 3, reel, 0);
        const bool done = c.k == 1 ? prob().ctrlOneChangeWild()
                                   : c.k == 2 ? prob().ctrlTwoChangeWild() : prob().ctrlThreeChangeWild();
        EXPECT_EQ(done, c.changed) << c.reelsWithZero << " reels with kind 0, " << c.k << " to change";
        // The change is all or nothing: when too few reels are left, no cell is turned.
        EXPECT_EQ(countKind(W), c.changed ? 3 * c.k : 0);
        // The zeros sit on the lowest reels, so any reel chosen must have an index at or above
        // their count.
        for (int reel : prob().getChangeReelIdx()) EXPECT_GE(reel, c.reelsWithZero);
    }
    fill(0);
    EXPECT_TRUE(prob().removeInvalidReel().empty());
}

TEST_F(ChangeToWild, TheCycleTurnsOneTwoAndThreeReelsOnSchedule) {
    // Mode 5 draws no kind 0 and there are no big symbols or triggers, so
    // every planned change happens.
    open({{"slot_mode", "change_to_wild"},
          {"change_to_wild_prob", "12;2;1;1"},
          {"comm_bonus_prob", "-1;-1;-1;-1;-1"},
          {"comm_scatter_prob", "-1;-1;-1;-1;-1"}});
    // The counts are exact only if each block of 12 spins starts at the beginning of a cycle.
    restartCycles();
    for (int cycle = 0; cycle < 20; ++cycle) {
        // Indexed by the number of reels turned, 0 to 3. From 12;2;1;1 a cycle has two, one and
        // one such spins, and the other 8 turn none.
        int byCount[4] = {};
        for (int s = 0; s < 12; ++s) {
            slot().round().prepareNextResult();
            ++byCount[prob().getChangeReelIdx().size()];
            if (!prob().getChangeReelIdx().empty()) {
                ASSERT_TRUE(lines().checkNextSpinEffectType(CHANGET_TO_WILD));
            }
            lines().saveCurrSpinAllEffectData();
        }
        EXPECT_EQ(byCount[1], 2);
        EXPECT_EQ(byCount[2], 1);
        EXPECT_EQ(byCount[3], 1);
    }
}

class MultiWild : public MachineTest {};

TEST_F(MultiWild, MultipliersFollowTheirWeights) {
    open({{"slot_mode", "change_to_small_wild"}, {"rand_wild_multi_prob", "100;50;30;20"}});
    // The index is the multiplier itself. The weights 50, 30 and 20 of 100 belong to 1, 2 and 3,
    // and 0 must not come up with a complete table.
    std::vector<double> got(4, 0);
    for (int i = 0; i < 30000; ++i) got[static_cast<size_t>(prob().getSmallWildMultiProbCtrl())] += 1;
    int df = 0;
    const double chi = chiSquare(got, {0, 0.5, 0.3, 0.2}, &df);
    EXPECT_LT(chi, chiSquareCritical001(df));
}

TEST_F(MultiWild, TablesWithoutATotalDrawADefinedMultiplier) {
    struct Case {
        const char* table;
        int expected;  // -1: any, but no crash
        bool asserts;
    };
    // The assertion is logged when the weights do not add up to the first number: 0;0;3;0 has 3
    // against 0, and 100;60;30 has 90 against 100. With 0;0;0;0 both are 0, so nothing is logged.
    for (const Case c : {Case{"0;0;3;0", 2, true}, Case{"0;0;0;0", 0, false}, Case{"-5;0;0", 0, true},
                         Case{"10;0;0;0", 0, true}, Case{"<absent>", 0, false}, Case{"100;60;30", -1, true}}) {
        LogCapture log;
        open({{"slot_mode", "change_to_small_wild"}, {"rand_wild_multi_prob", c.table}});
        for (int i = 0; i < 50; ++i) {
            const int m = prob().getSmallWildMultiProbCtrl();
            if (c.expected >= 0) {
                ASSERT_EQ(m, c.expected) << c.table;
            } else {
                ASSERT_TRUE(m >= 0 && m <= 2) << c.table;
            }
        }
        EXPECT_EQ(log.contains("概率 相加总数 应该 =100"), c.asserts) << c.table;
    }
}

TEST_F(MultiWild, LayoutPlacesItsCountsPerCycle) {
    // The -1 tables keep drawn specials out of the window, so the wilds counted below are the ones
    // the layout placed.
    open({{"slot_mode", "change_to_small_wild"},
          {"change_to_multi_wild_prob", "10;3;1;0"},
          {"comm_bonus_prob", "-1;-1;-1;-1;-1"},
          {"comm_scatter_prob", "-1;-1;-1;-1;-1"},
          {"comm_small_wild_prob", "-1;-1;-1;-1;-1"}});
    restartCycles();
    std::vector<int> layout;
    // Ten entries, one per spin: three hold 1, one holds 2 and the other six hold 0.
    ProbabilityCtrl::randomCtrlValidNum({10, 3, 1}, layout);
    ASSERT_EQ(layout.size(), 10u);
    EXPECT_EQ(std::count(layout.begin(), layout.end(), 1), 3);
    EXPECT_EQ(std::count(layout.begin(), layout.end(), 2), 1);
    for (int cycle = 0; cycle < 20; ++cycle) {
        int one = 0, two = 0;
        for (int s = 0; s < 10; ++s) {
            // A new window is drawn for each spin, because wilds placed on the previous one would
            // otherwise be counted again.
            prob().SlotProbabilityCtrl();
            prob().changeToMultiWildProbCtrl();
            const auto& list = prob().getVecStructChangeMultiWild();
            one += list.size() == 1;
            two += list.size() == 2;
            for (const auto& w : list) {
                EXPECT_EQ(cell(w.iRow, w.iReel), W);
                EXPECT_EQ(prob().getStructWildMulti(w.iRow, w.iReel), w.iMulti);
                EXPECT_GE(w.iMulti, 1);
            }
            EXPECT_EQ(countKind(W), static_cast<int>(list.size()));
        }
        EXPECT_EQ(one, 3);
        EXPECT_EQ(two, 1);
    }
    LogCapture log;
    // 2 + 2 exceeds the 3 entries. That is logged, and the layout is filled without a single 0.
    ProbabilityCtrl::randomCtrlValidNum({3, 2, 2}, layout);
    EXPECT_TRUE(log.contains("所有概率控制总数不能大于 基数！"));
    EXPECT_EQ(std::count(layout.begin(), layout.end(), 0), 0);
}

TEST_F(MultiWild, AWindowWithoutRoomTakesOnlyWhatFits) {
    open({{"slot_mode", "change_to_small_wild"}, {"change_to_multi_wild_prob", "1;0;0;0;0;1"}});
    // Scatter cells are not replaced, so only the two cells written next have room for a wild.
    fill(S);
    config().saveSelValidSymbolType(0, 1, 3);
    config().saveSelValidSymbolType(2, 4, 5);
    prob().changeToMultiWildProbCtrl();  // layout asks for 5 on every spin
    EXPECT_EQ(prob().getVecStructChangeMultiWild().size(), 2u);
    EXPECT_EQ(countKind(W), 2);
    // No layout at all: nothing, and no failure.
    open({{"slot_mode", "change_to_small_wild"}, {"change_to_multi_wild_prob", "0;0;0;0"}});
    prob().changeToMultiWildProbCtrl();
    EXPECT_TRUE(prob().getVecStructChangeMultiWild().empty());
    // A cell without a multiplier wild reports 1, which leaves a product of multipliers unchanged.
    EXPECT_EQ(prob().getStructWildMulti(1, 1), 1);
}

TEST_F(MultiWild, ALineAcrossTimesTwoAndTimesThreePaysSixTimes) {
    open({{"slot_mode", "change_to_small_wild"},
          {"line_num", "1"},
          {"change_to_multi_wild_prob", "1;0;1"},
          {"rand_wild_multi_prob", "100;0;50;50"}});
    // The single line runs along the middle row. Its 7 and 8 break the run of zeros, so nothing
    // pays until wilds cover them.
    setWindow({{6, 6, 6, 6, 6}, {0, 7, 8, 0, 0}, {5, 5, 5, 5, 5}});
    lines().lineLogicCalculate();
    EXPECT_TRUE(lines().validLines().empty());
    {
        // Layout draw, then cells 6 and 7 (row 1, reels 1 and 2), then x2 and x3.
        ScriptedDraws draws({0, 6, 6, 10, 60});
        prob().changeToMultiWildProbCtrl();
    }
    ASSERT_EQ(prob().getVecStructChangeMultiWild().size(), 2u);
    EXPECT_EQ(prob().getStructWildMulti(1, 1), 2);
    EXPECT_EQ(prob().getStructWildMulti(1, 2), 3);
    // The lines were evaluated before the wilds were placed and are still empty, so they have to
    // be calculated again.
    lines().repetCalcLineInfo();
    ASSERT_EQ(lines().validLines().size(), 1u);
    const LineInfoTag& rec = lines().validLines()[0];
    EXPECT_EQ(rec.iSymbolType, 0);
    EXPECT_EQ(rec.iSymbolNum, 5);
    // Multipliers on one line are multiplied, 2 x 3 = 6, not added to 5.
    EXPECT_EQ(rec.lWildMulti, 6);
    const WinAmount win = SpinSettlement::lineWin(lines().validLines(), 100, config());
    EXPECT_EQ(win.toInt64Saturated(), 6LL * config().getSymbolPay(0, 5) * 100);
    // Other modes have no multipliers.
    config().setSlotMode(SLOT_MODE_SMALL_WILD);
    EXPECT_EQ(prob().getStructWildMulti(1, 1), 1);
}

}  // namespace
