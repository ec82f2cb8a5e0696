// Scatter and bonus placements on scheduled spins, and the loading rules
// of the control tables.
#include <gtest/gtest.h>

#include "OutcomeTestSupport.h"

namespace {

using namespace outcome_test;

constexpr int S = SYMBOL_TYPE_SCATTER;
constexpr int B = SYMBOL_TYPE_BONUS;
constexpr int W = SYMBOL_TYPE_WILD;

class Placement : public MachineTest {};

TEST_F(Placement, ThreeScattersNeedThreeFreeCellsOnThePickedLine) {
    // Lines 1 (middle row) and 2 (top row). The middle row already holds a
    // scatter and two wilds: a candidate (1 + 2 >= 3) without room for three.
    open({{"line_num", "2"}});
    struct Case {
        uint32_t pick;
        int scattersAfter;
    };
    for (const Case c : {Case{0, 1}, Case{1, 4}}) {
        setWindow({{1, 1, 1, 1, 1}, {S, 0, 0, W, W}, {2, 2, 2, 2, 2}});
        ScriptedDraws draws({c.pick, 0, 0, 0});
        prob().ctrlThreeScatterSymbol();
        EXPECT_EQ(countKind(S), c.scattersAfter) << "pick " << c.pick;
        if (c.pick == 1) {
            for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(cell(2, reel), S);
        }
    }
}

TEST_F(Placement, TwoBonusesCompleteWhatTheLineHolds) {
    open({{"line_num", "1"}});
    struct Case {
        std::vector<int> middle;
        int bonusesAfter;
    };
    for (const Case& c : {Case{{B, 0, 1, 2, 3}, 2}, Case{{B, B, 1, 2, 3}, 2}, Case{{0, 1, 2, 3, 4}, 2}}) {
        setWindow({{5, 5, 5, 5, 5}, c.middle, {6, 6, 6, 6, 6}});
        prob().ctrlTwoBonusSymbol();
        int onLine = 0;
        for (int reel = 0; reel < 5; ++reel) onLine += cell(1, reel) == B;
        EXPECT_EQ(onLine, c.bonusesAfter);
        EXPECT_EQ(countKind(B), c.bonusesAfter);
        EXPECT_TRUE(prob().candidates(B, LINK_TYPE_THREE).empty()) << "emptied after the placement";
    }
}

TEST_F(Placement, OneActiveLineTakesEveryLinePlacement) {
    open({{"line_num", "1"}});
    for (int n = 2; n <= 5; ++n) {
        for (int target : {S, B}) {
            for (int rep = 0; rep < 20; ++rep) {
                fill(3);
                switch (n) {
                    case 2: target == S ? prob().ctrlTwoScatterSymbol() : prob().ctrlTwoBonusSymbol(); break;
                    case 3: target == S ? prob().ctrlThreeScatterSymbol() : prob().ctrlThreeBonusSymbol(); break;
                    case 4: target == S ? prob().ctrlFourScatterSymbol() : prob().ctrlFourBonusSymbol(); break;
                    default: target == S ? prob().ctrlFiveScatterSymbol() : prob().ctrlFiveBonusSymbol(); break;
                }
                int middle = 0;
                for (int reel = 0; reel < 5; ++reel) middle += cell(1, reel) == target;
                ASSERT_EQ(middle, n) << "n " << n;
                ASSERT_EQ(countKind(target), n);
            }
        }
    }
}

TEST_F(Placement, LinePlacementsKeepOtherSpecialsAndWilds) {
    open({{"line_num", "1"}});
    // A bonus on the line is never overwritten by scatters, nor wilds.
    setWindow({{5, 5, 5, 5, 5}, {B, 0, W, 1, 2}, {6, 6, 6, 6, 6}});
    prob().ctrlThreeScatterSymbol();
    EXPECT_EQ(cell(1, 0), B);
    EXPECT_EQ(cell(1, 2), W);
    EXPECT_EQ(countKind(S), 3);
    // Four need four free cells: this line has three.
    setWindow({{5, 5, 5, 5, 5}, {B, 0, W, 1, 2}, {6, 6, 6, 6, 6}});
    prob().ctrlFourScatterSymbol();
    EXPECT_EQ(countKind(S), 0);
}

TEST_F(Placement, OneSymbolNeverReplacesAWild) {
    open();
    for (int rep = 0; rep < 300; ++rep) {
        prob().reelSymbolProbCtrl();
        for (int reel = 0; reel < 5; reel += 2) config().saveSelValidSymbolType(1, reel, W);
        const int wilds = countKind(W), bonuses = countKind(B);
        const int before = countKind(S);
        prob().ctrlOneScatterSymbol();
        ASSERT_EQ(countKind(W), wilds);
        ASSERT_EQ(countKind(B), bonuses);
        ASSERT_LE(countKind(S), before + 1);
    }
    // No allowed cell: 101 draws, nothing placed.
    fill(W);
    prob().ctrlOneBonusSymbol();
    EXPECT_EQ(countKind(B), 0);
}

TEST_F(Placement, TheHundredAndFirstDrawNeverPlaces) {
    open();
    fill(W);
    config().saveSelValidSymbolType(0, 0, 4);
    // 100 draws land on wilds (cell row 2 reel 4), the 101st on the free cell.
    std::vector<uint32_t> d;
    for (int i = 0; i < 100; ++i) {
        d.push_back(2);
        d.push_back(4);
    }
    d.push_back(0);
    d.push_back(0);
    {
        ScriptedDraws draws(d);
        prob().ctrlOneScatterSymbol();
    }
    EXPECT_EQ(cell(0, 0), 4);
    d[198] = 0;
    d[199] = 0;  // now the 100th draw finds it
    {
        ScriptedDraws draws(d);
        prob().ctrlOneScatterSymbol();
    }
    EXPECT_EQ(cell(0, 0), S);
}

TEST_F(Placement, OnlyScatterAndBonusAreTargets) {
    open();
    LogCapture log;
    EXPECT_FALSE(prob().specialSymbolTrigger(W, S, B, 12, LINK_TYPE_THREE));
    EXPECT_TRUE(log.contains("specialSymbolTrigger() can't this special symbol!"));
}

TEST_F(Placement, CandidateSearchRecordsLinesInOrder) {
    open({{"line_num", "3"}});
    setWindow({{1, 2, 3, W, W}, {S, S, 0, 1, 2}, {B, 0, 1, 2, 3}});
    ASSERT_TRUE(prob().specialSymbolTrigger(S, B, 12, W, LINK_TYPE_THREE));
    const auto c = prob().candidates(S, LINK_TYPE_THREE);
    // Line 1 middle (2 scatters, 3 free), line 2 top (3 free), line 3 bottom (4 free).
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].iLineNum, 1);
    EXPECT_EQ(c[0].iExistingNum, 2);
    EXPECT_EQ(c[0].iFreeNum, 3);
    EXPECT_EQ(c[0].vecFreeCells[0].iReel, 2);
    EXPECT_EQ(c[1].iLineNum, 2);
    EXPECT_EQ(c[1].iFreeNum, 3);
    EXPECT_EQ(c[2].iLineNum, 3);
    EXPECT_EQ(c[2].iFreeNum, 4);
    EXPECT_FALSE(prob().specialSymbolTrigger(S, B, 12, W, LINK_TYPE_FIVE) &&
                 prob().candidates(S, LINK_TYPE_FIVE)[0].iLineNum == 2);
}

TEST_F(Placement, ScheduledTriggersFollowTheCycle) {
    // No scatter, bonus or wild from the base draw; a bonus line on exactly
    // one spin of every 10, a three-scatter line on two of every 10.
    open({{"comm_bonus_prob", "-1;-1;-1;-1;-1"},
          {"comm_scatter_prob", "-1;-1;-1;-1;-1"},
          {"comm_small_wild_prob", "-1;-1;-1;-1;-1"},
          {"bonus_prob", "10;0;0;1;0;0"},
          {"scatter_prob", "10;0;0;2;0;0"}});
    restartCycles();
    lines().saveCurrSpinAllEffectData();  // settle the opening result
    for (int cycle = 0; cycle < 30; ++cycle) {
        int bonus = 0, free = 0;
        for (int s = 0; s < 10; ++s) {
            prob().SlotProbabilityCtrl();
            lines().lineLogicCalculate();
            bonus += lines().checkNextSpinEffectType(EFFECT_BONUS);
            free += lines().checkNextSpinEffectType(EFFECT_FREE_SPIN);
            lines().saveCurrSpinAllEffectData();
        }
        // The scatter placement may land on the bonus spin's line: then the
        // bonus stays and the scatters take other cells or another line.
        ASSERT_EQ(bonus, 1) << "cycle " << cycle;
        ASSERT_EQ(free, 2) << "cycle " << cycle;
    }
}

TEST_F(Placement, TablesOfTheWrongSizeKeepThePreviousLevelsValues) {
    open({{"bonus_prob", "10;1;0;0;0;0"}, {"five_kind_prob", "40;2"}, {"square_symbol_prob", "30;1;1;1"}});
    prob().SlotProbabilityCtrl();  // opening built the first result already
    EXPECT_EQ(prob().bonusCycle().position(), 2);
    LogCapture log;
    slot().openFromText(levelText({{"bonus_prob", "5;1;1;1;1;1;1"},
                                   {"five_kind_prob", "7;1;1"},
                                   {"square_symbol_prob", "9;1;1;1;1"},
                                   {"big_symbol_prob", "1-1-1;1-1-1;1-1-1;1-1-1;1-1-1;1-1-1"}}));
    EXPECT_TRUE(log.contains("levelInfo.vecBonusElabPro.size is wrong,please ckeck the csv"));
    EXPECT_TRUE(log.contains("levelInfo.vecFiveOfTheKindProb.size() is wrong,please ckeck the csv"));
    EXPECT_TRUE(log.contains("levelInfo.vecBogWildAccuProb.size() is wrong,please ckeck the csv"));
    EXPECT_EQ(prob().bonusCycle().length(), 10);
    EXPECT_EQ(prob().bonusCycle().count(1), 1);
    EXPECT_EQ(prob().fiveOfKindCycle().length(), 40);
    EXPECT_EQ(prob().squareCycle().length(), 30);
    // The reload restarts every cycle (opening built the first result since).
    slot().prob().updataSpecSymProb(slot().csv().levelInfo());
    EXPECT_EQ(prob().bonusCycle().position(), -1);
    EXPECT_EQ(prob().scatterCycle().position(), -1);
    EXPECT_EQ(prob().multiWildPosition(), -1);
}

}  // namespace
