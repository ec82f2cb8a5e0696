// Big symbols, teases, squares and the forced five of a kind.
#include <gtest/gtest.h>

#include "OutcomeTestSupport.h"

namespace {

using namespace outcome_test;

constexpr int S = SYMBOL_TYPE_SCATTER;
constexpr int W = SYMBOL_TYPE_WILD;

class BigSymbol : public MachineTest {};

// Rows count from the bottom here, as in cell(), whereas setWindow takes them top first.
struct CoverCase {
    const char* mode;
    const char* matrix;
    int offset;
    std::vector<int> rows;  // rows covered, bottom up
    int kind;
};

TEST_F(BigSymbol, OffsetsCoverTheirRows) {
    // A positive offset o covers rows o to the top, a negative one row 0 to rows - 1 + o, and 0
    // the whole reel. In three rows, 1 covers rows 1 and 2 and -2 covers row 0 alone; in four
    // rows, 2 covers rows 2 and 3.
    for (const CoverCase& c : {CoverCase{"big_symbol", "3x5", 1, {1, 2}, 0}, CoverCase{"big_symbol", "3x5", -2, {0}, 0},
                               CoverCase{"big_symbol", "3x5", 0, {0, 1, 2}, 0},
                               CoverCase{"big_wild", "3x5", -1, {0, 1}, W}, CoverCase{"big_wild", "4x5", 2, {2, 3}, W},
                               CoverCase{"square_symbol", "4x5", -3, {0}, 0}}) {
        open({{"slot_mode", c.mode}, {"matarix_mode", c.matrix}});
        // Kind 5 is none of the covering kinds, so every cell that gets written shows.
        fill(5);
        prob().setCtrlBigSymLocalData(2, c.offset);
        prob().updataCtrlBigSymbolAfter();
        const int rows = config().getReelRowNum();
        for (int row = 0; row < rows; ++row) {
            const bool covered = std::find(c.rows.begin(), c.rows.end(), row) != c.rows.end();
            EXPECT_EQ(cell(row, 2), covered ? c.kind : 5) << c.mode << " offset " << c.offset << " row " << row;
        }
        // Counted over the whole window, this also proves that the other four reels were left
        // alone: 15 - 2 = 13 for the first case.
        EXPECT_EQ(countKind(5), 5 * rows - static_cast<int>(c.rows.size()));
    }
}

TEST_F(BigSymbol, AnOffsetOutsideTheWindowWritesNothing) {
    open({{"slot_mode", "big_symbol"}});
    fill(5);
    LogCapture log;
    // In three rows the offsets end at 2; 3 would begin above the top row.
    prob().setCtrlBigSymLocalData(1, 3);
    prob().updataCtrlBigSymbolAfter();
    EXPECT_TRUE(log.contains("updataCtrlBigSymbolAfter data is error!"));
    EXPECT_EQ(countKind(5), 15);
}

TEST_F(BigSymbol, DrawnOffsetsAreUniformOverTheirRange) {
    for (const char* matrix : {"3x5", "4x5"}) {
        open({{"slot_mode", "big_symbol"}, {"matarix_mode", matrix}});
        const int rows = config().getReelRowNum();
        std::vector<double> got(2 * rows, 0), p(2 * rows, 0);
        // The draw has 2 * (rows - 1) values, from 1 - rows to rows - 2. In three rows these are
        // -2, -1, 0 and 1, a quarter each, moved up by 2 to serve as indices from 0.
        for (int o = 1 - rows; o <= rows - 2; ++o) p[static_cast<size_t>(o + rows - 1)] = 1.0 / (2 * (rows - 1));
        for (int i = 0; i < 8000; ++i) {
            prob().ctrlBigSymbol(3);
            const int o = prob().getCtrlBigSymLocalData(3);
            ASSERT_GE(o, 1 - rows);
            // The bound lets rows - 1 through as an index, but its probability is 0, so drawing it
            // even once still fails the fit below.
            ASSERT_LE(o, rows - 1);
            got[static_cast<size_t>(o + rows - 1)] += 1;
        }
        int df = 0;
        const double chi = chiSquare(got, p, &df);
        EXPECT_LT(chi, chiSquareCritical001(df)) << matrix;
    }
}

TEST_F(BigSymbol, CyclesPlaceBigSymbolsAndTeasesPerReel) {
    // Reel 1: big symbol on 2 of 4 spins, tease on 1 of 4; other reels off.
    open({{"slot_mode", "big_symbol"}, {"big_symbol_prob", "0-0-0;4-1-2;0-0-0;0-0-0;0-0-0"}});
    // Opening has already used up a spin of the first cycle; without the restart, the groups of
    // four below would straddle two cycles.
    restartCycles();
    for (int cycle = 0; cycle < 25; ++cycle) {
        // Counted afresh for each cycle, because the quota has to be met exactly in every four
        // spins and not just on average.
        int big = 0, tease = 0;
        for (int s = 0; s < 4; ++s) {
            prob().SlotProbabilityCtrl();
            for (int reel : {0, 2, 3, 4}) {
                ASSERT_EQ(prob().getCtrlBigSymLocalData(reel), ProbabilityCtrl::kNoBigSymbol);
                ASSERT_EQ(prob().getCtrlInvalidSymbolNum(reel), 0);
            }
            const int o = prob().getCtrlBigSymLocalData(1);
            if (o != ProbabilityCtrl::kNoBigSymbol) {
                ++big;
                // The covered rows worked out again from the offset: 1 gives rows 1 to 2, -1 gives
                // rows 0 to 1, and 0 gives all three.
                const int from = o > 0 ? o : 0, to = o > 0 ? 2 : 2 + o;
                for (int row = from; row <= to; ++row) ASSERT_EQ(cell(row, 1), 0);
            }
            tease += prob().getCtrlInvalidSymbolNum(1);
        }
        EXPECT_EQ(big, 2);
        EXPECT_EQ(tease, 1);
    }
    // Modes without reel big symbols never run the cycles.
    open({{"slot_mode", "small_wild"}, {"big_symbol_prob", "1-1-1;1-1-1;1-1-1;1-1-1;1-1-1"}});
    for (int s = 0; s < 5; ++s) {
        prob().SlotProbabilityCtrl();
        for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(prob().getCtrlBigSymLocalData(reel), ProbabilityCtrl::kNoBigSymbol);
    }
}

// Offset 0 on each of the first three reels means full height, so together they make a 3 by 3
// block of kind 0.
TEST_F(BigSymbol, AScheduledSquareFillsTheFirstThreeReelsAndIsCelebrated) {
    open({{"slot_mode", "square_symbol"}, {"square_symbol_prob", "1;0;0;1"}});
    prob().SlotProbabilityCtrl();
    for (int reel = 0; reel < 3; ++reel) {
        EXPECT_EQ(prob().getCtrlBigSymLocalData(reel), 0);
        for (int row = 0; row < 3; ++row) EXPECT_EQ(cell(row, reel), 0);
    }
    // The effect and the square's type are results of the line evaluation, so it has to run on the
    // finished window first.
    lines().lineLogicCalculate();
    EXPECT_TRUE(lines().checkNextSpinEffectType(ANIMATION_SQUARE));
    EXPECT_EQ(lines().getPreparedSquareType(), SQUARE_THREE_REEL);
    // One and two reels.
    open({{"slot_mode", "square_symbol"}});
    fill(6);
    prob().ctrlTwoBigSymbol();
    // A covered cell is 0 and an untouched one 6, so a row sum of 6 means that two of the three
    // reels were covered; one reel would leave 12, three would leave 0.
    for (int row = 0; row < 3; ++row) EXPECT_EQ(cell(row, 0) + cell(row, 1) + cell(row, 2), 6);
}

class FiveOfKind : public MachineTest {};

// With a single line in play, the middle row, the outcome does not depend on which line is picked.
// The line takes the kind 1 from its first cell, and the wild on reel 2 stays because it already
// counts as any ordinary kind.
TEST_F(FiveOfKind, CompletesALineThatEvaluatesAsFiveOfAKind) {
    open({{"line_num", "1"}});
    setWindow({{5, 5, 5, 5, 5}, {1, 2, W, 3, 4}, {6, 6, 6, 6, 6}});
    prob().ctrlOnceFiveOfKindRamdom();
    for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(cell(1, reel), reel == 2 ? W : 1);
    lines().lineLogicCalculate();
    // The forced cells must also pass the real evaluation, which counts the wild as a 1 and
    // reports one line of kind 1.
    ASSERT_EQ(lines().validLines().size(), 1u);
    EXPECT_EQ(lines().validLines()[0].iEffectType, EFFECT_FIVE_OF_KIND);
    EXPECT_EQ(lines().validLines()[0].iSymbolType, 1);
}

// Each window gives a different reason to refuse, and the line must come out cell for cell as it
// went in.
TEST_F(FiveOfKind, ForcesNothingWhenNoLineQualifies) {
    struct Case {
        const char* why;
        const char* mode;
        std::vector<int> middle;
    };
    // The last row needs its own mode: it is kind 0 that rules the line out there, while the other
    // rows are judged in small_wild.
    for (const Case& c : {Case{"already five of a kind", "small_wild", {3, W, 3, 3, 3}},
                          Case{"all wild", "small_wild", {W, W, W, W, W}},
                          Case{"scatter on the line", "small_wild", {S, 1, 2, 3, 4}},
                          Case{"bonus on the line", "small_wild", {1, 2, 10, 3, 4}},
                          Case{"big symbol of mode 2", "big_symbol", {1, 0, 2, 3, 4}}}) {
        open({{"line_num", "1"}, {"slot_mode", c.mode}});
        setWindow({{5, 5, 5, 5, 5}, c.middle, {6, 6, 6, 6, 6}});
        prob().ctrlOnceFiveOfKindRamdom();
        for (int reel = 0; reel < 5; ++reel)
            EXPECT_EQ(cell(1, reel), c.middle[static_cast<size_t>(reel)]) << c.why;
    }
    // A line already showing five of a kind stops the search for all lines.
    open({{"line_num", "2"}});
    // The middle row already reads as five 7s through its wild. Rows are given top first, so 1 2 3
    // 4 5 is row 2 for cell().
    setWindow({{1, 2, 3, 4, 5}, {7, 7, W, 7, 7}, {6, 6, 6, 6, 6}});
    EXPECT_FALSE(prob().ctrlFiveOfTheKindTrigger(S, 10, 12));
    prob().ctrlOnceFiveOfKindRamdom();
    EXPECT_EQ(cell(2, 0), 1);
}

// Five spins to a cycle with one forced line each make 100 in 500 spins.
TEST_F(FiveOfKind, TheCycleForcesOnePerCycle) {
    // No wilds, scatters or bonus symbols: every forced line can be found.
    open({{"five_kind_prob", "5;1"},
          {"comm_small_wild_prob", "-1;-1;-1;-1;-1"},
          {"comm_scatter_prob", "-1;-1;-1;-1;-1"},
          {"comm_bonus_prob", "-1;-1;-1;-1;-1"}});
    // Starting at the top of a cycle makes the 500 spins exactly 100 whole cycles, with no partial
    // one at the end that could miss its forced line.
    restartCycles();
    int fives = 0;
    for (int s = 0; s < 500; ++s) {
        prob().SlotProbabilityCtrl();
        lines().lineLogicCalculate();
        fives += lines().checkNextSpinEffectType(EFFECT_FIVE_OF_KIND);
        lines().saveCurrSpinAllEffectData();
    }
    // 100 forced; a natural five of a kind on 30 lines is rare but possible.
    EXPECT_GE(fives, 100);
    // The room for three natural ones does not make the test flaky, since SetUp seeds the
    // generator with a fixed value.
    EXPECT_LE(fives, 103);
}

}  // namespace
