// The base draw and the weight filters. The literal form (a uniform kind,
// then a pool of 12 copies and w redrawn replacements) stays here as the
// reference; the generator's one-draw and constant-time forms must give
// the same distribution (two-sample chi-square below the 0.1% critical
// value, fixed seeds).
#include <gtest/gtest.h>

#include <vector>

#include "OutcomeTestSupport.h"

namespace {

using namespace outcome_test;

// These modes never draw kind 0 for an ordinary cell: their range is 1 to 11, and their
// replacements are 1 to 8 instead of 0 to 8.
bool fromOne(const std::string& mode) {
    return mode == "big_symbol" || mode == "square_symbol" || mode == "change_to_wild";
}

// big_wild has 11 kinds as well, but they are 0 to 10: it leaves out the last kind, where the
// modes from one leave out the first.
int kindCount(const std::string& mode) {
    return (mode == "big_wild" || fromOne(mode)) ? 11 : 12;
}

// The filter as the game describes it, pool and all.
int literalFilter(int kind, int w, bool one) {
    // Neither form can give 9, 10 or 11, so a special symbol that is replaced always becomes an
    // ordinary one.
    auto ordinary = [one] {
        return one ? static_cast<int>((RandomSource::next32() & 7u) + 1u) : static_cast<int>(RandomSource::next32() % 9u);
    };
    if (w == 0) return kind;
    // A negative weight replaces without a pool, and this single draw may hit the same kind again:
    // with nine ordinary kinds, kind 0 still stays one time in nine.
    if (w < 0) return ordinary();
    // With w other entries added, the kind stays with probability 12 / (12 + w): 12 gives a half,
    // 36 gives a quarter.
    std::vector<int> pool(12, kind);
    for (int i = 0; i < w; ++i) {
        int r;
        // Redrawn until it differs, because a replacement equal to the kind would raise its share
        // above 12 / (12 + w).
        do r = ordinary();
        while (r == kind);
        pool.push_back(r);
    }
    return pool[RandomSource::next32() % static_cast<uint32_t>(w + 12)];
}

// The weights override the level text, whose own weights are all 0; the name becomes part of the
// test's name.
struct DrawCase {
    const char* name;
    const char* mode;
    Values weights;
};

class CellLaw : public MachineTest, public ::testing::WithParamInterface<DrawCase> {};

// Two checks per reel: the generator against the literal draw, then the generator against the
// probabilities it states itself.
TEST_P(CellLaw, OneDrawFormMatchesTheLiteralDraw) {
    const DrawCase& c = GetParam();
    Values v = c.weights;
    v["slot_mode"] = c.mode;
    open(v);
    const bool one = fromOne(c.mode);
    const int n = kindCount(c.mode);
    const int kSpins = 12000;
    // Some rows give these reels different weights, so a mix-up of reels shows in the counts.
    for (int reel : {0, 2, 4}) {
        std::vector<double> literal(12, 0), fast(12, 0);
        RandomSource::useSeed(1000 + reel);
        // Three draws per spin, because each generated window adds three cells of this reel below:
        // both samples hold 36000.
        for (int i = 0; i < kSpins * 3; ++i) {
            // The uniform draw before any filter: n values, shifted by one for the modes that
            // leave out kind 0.
            const int drawn = static_cast<int>(RandomSource::next32() % static_cast<uint32_t>(n)) + (one ? 1 : 0);
            literal[static_cast<size_t>(literalFilter(drawn, prob().symbolWeight(reel, drawn, false), one))] += 1;
        }
        // A seed of its own keeps this sample from replaying the numbers of the literal one, while
        // each run still repeats exactly.
        RandomSource::useSeed(2000 + reel);
        for (int i = 0; i < kSpins; ++i) {
            prob().reelSymbolProbCtrl();
            for (int row = 0; row < 3; ++row) fast[static_cast<size_t>(cell(row, reel))] += 1;
        }
        int df = 0;
        const double chi = chiSquareTwoSample(literal, fast, &df);
        EXPECT_LT(chi, chiSquareCritical001(df)) << c.name << " reel " << reel;
        // The exact law agrees with what was drawn.
        std::vector<double> p(12);
        double sum = 0;
        // The inner assignment stores the probability and passes it on to the sum.
        for (int k = 0; k < 12; ++k) sum += p[static_cast<size_t>(k)] = prob().cellProbability(reel, k);
        EXPECT_NEAR(sum, 1.0, 1e-12);
        // Stricter than the comparison above: a kind with probability 0 that turns up even once
        // makes chiSquare return 1e9.
        const double fit = chiSquare(fast, p, &df);
        EXPECT_LT(fit, chiSquareCritical001(df)) << c.name << " reel " << reel;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CellLaw,
    ::testing::Values(
        DrawCase{"small_wild_weights", "small_wild",
                 {{"comm_symbol_prob_9", "36"}, {"comm_symbol_prob_5", "12"}, {"comm_symbol_prob_1", "-1"},
                  {"comm_scatter_prob", "360;320;300;320;360"}, {"comm_small_wild_prob", "120;0;80;0;-1"},
                  {"comm_bonus_prob", "12;12;12;12;12"}}},
        DrawCase{"big_wild_weights", "big_wild",
                 {{"comm_symbol_prob_9", "20"}, {"comm_symbol_prob_7", "4"}, {"comm_bonus_prob", "300;0;300;0;300"}}},
        DrawCase{"square_weights", "square_symbol",
                 {{"comm_symbol_prob_8", "28"}, {"comm_symbol_prob_2", "6"}, {"comm_small_wild_prob", "50;50;50;50;50"},
                  {"comm_scatter_prob", "-1;-1;-1;-1;-1"}}},
        DrawCase{"no_weights_small_wild", "small_wild", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both ends of the range belong to it.
struct UniformCase {
    const char* mode;
    int first;
    int last;
};

class UniformWithoutWeights : public MachineTest, public ::testing::WithParamInterface<UniformCase> {};

TEST_P(UniformWithoutWeights, EveryCellIsAUniformDrawOfTheModesRange) {
    const UniformCase& c = GetParam();
    open({{"slot_mode", c.mode}});
    // One slot more than there are kinds; slots outside the range keep probability 0, so a single
    // count there fails the fit.
    std::vector<double> counts(13, 0), p(13, 0);
    for (int k = c.first; k <= c.last; ++k) p[static_cast<size_t>(k)] = 1.0 / (c.last - c.first + 1);
    for (int i = 0; i < 6000; ++i) {
        prob().SlotProbabilityCtrl();  // all quotas 0: nothing else happens
        for (int row = 0; row < 3; ++row)
            for (int reel = 0; reel < 5; ++reel) counts[static_cast<size_t>(cell(row, reel))] += 1;
    }
    int df = 0;
    const double chi = chiSquare(counts, p, &df);
    EXPECT_LT(chi, chiSquareCritical001(df)) << c.mode;
}

INSTANTIATE_TEST_SUITE_P(Modes, UniformWithoutWeights,
                         ::testing::Values(UniformCase{"small_wild", 0, 11}, UniformCase{"change_to_small_wild", 0, 11},
                                           UniformCase{"change_to_big_wild", 0, 11}, UniformCase{"big_wild", 0, 10},
                                           UniformCase{"big_symbol", 1, 11}, UniformCase{"square_symbol", 1, 11},
                                           UniformCase{"change_to_wild", 1, 11}));

// The filler flag picks both the filter under test and the weight that the literal pool is given.
struct FilterCase {
    const char* name;
    int kind;
    const char* weightKey;
    const char* weightValue;
    bool filler;
    double keep;  // probability that the kind stays
};

class WeightFilter : public MachineTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(WeightFilter, KeepsTheKindAsOftenAsTheLiteralPool) {
    const FilterCase& c = GetParam();
    open({{c.weightKey, c.weightValue}, {"slot_mode", "small_wild"}});
    const int kDraws = 40000;
    std::vector<double> fast(12, 0), literal(12, 0);
    for (int i = 0; i < kDraws; ++i) {
        const int k = c.filler ? prob().invalidSpecSymbolProbCtrl(2, c.kind) : prob().oneSymbolProbCtrl(2, c.kind);
        // Checked before the kind is used as an index into the 12 counters.
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 12);
        fast[static_cast<size_t>(k)] += 1;
        literal[static_cast<size_t>(literalFilter(c.kind, prob().symbolWeight(2, c.kind, c.filler), false))] += 1;
    }
    EXPECT_NEAR(fast[static_cast<size_t>(c.kind)] / kDraws, c.keep, 0.01) << c.name;  // ~4 standard errors
    // Replacements are ordinary symbols only.
    for (int k = 9; k < 12; ++k)
        if (k != c.kind) {
            EXPECT_EQ(fast[static_cast<size_t>(k)], 0) << c.name << " kind " << k;
        }
    int df = 0;
    // When the kind always stays, a single category is left: df is 0, chi is 0 and the critical
    // value is 10, so the check still passes.
    const double chi = chiSquareTwoSample(literal, fast, &df);
    EXPECT_LT(chi, chiSquareCritical001(df)) << c.name;
}

// In the rows with a weight, kind 3 reads key 6 and kind 0 reads key 9: the number in the key is 9
// minus the kind. The keep values follow from the pool, such as 12 / (12 + 36) = 0.25, and from 1
// / 9 for weight -1.
INSTANTIATE_TEST_SUITE_P(
    Weights, WeightFilter,
    ::testing::Values(FilterCase{"weight12_keeps_half", 3, "comm_symbol_prob_6", "12", false, 0.5},
                      FilterCase{"minus1_always_replaces", 0, "comm_symbol_prob_9", "-1", false, 1.0 / 9},
                      FilterCase{"zero_keeps", 5, "comm_symbol_prob_4", "0", false, 1.0},
                      FilterCase{"scatter_result_weight", 9, "comm_scatter_prob", "36;36;36;36;36", false, 0.25},
                      // The filler uses its own scatter weight, not the result's.
                      FilterCase{"scatter_filler_weight", 9, "invalid_scatter_prob", "12;12;12;12;12", true, 0.5},
                      FilterCase{"bonus_filler_ignores_result", 10, "comm_bonus_prob", "1000;1000;1000;1000;1000",
                                 true, 1.0},
                      FilterCase{"wild_filler_uses_result", 11, "comm_small_wild_prob", "12;12;12;12;12", true, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

// Kinds end at 11 and reels at 4. A value outside comes back unchanged, so the caller still gets
// the kind it passed in.
TEST_F(MachineTest, BadKindOrReelIsReportedAndKept) {
    open();
    LogCapture log;
    EXPECT_EQ(prob().oneSymbolProbCtrl(2, 13), 13);
    EXPECT_TRUE(log.contains("没有此类特殊信号"));
    EXPECT_EQ(prob().invalidSpecSymbolProbCtrl(7, 3), 3);
    EXPECT_TRUE(log.contains("iReelInndex"));
}

// The weight is INT_MAX, so adding the 12 copies no longer fits an int. The true chance to stay is
// about 12 in two billion, hence practically never in 2000 draws.
TEST_F(MachineTest, HugeWeightDoesNotOverflowThePool) {
    open({{"comm_symbol_prob_9", "2147483647"}});
    int kept = 0;
    for (int i = 0; i < 2000; ++i) kept += prob().oneSymbolProbCtrl(0, 0) == 0;
    EXPECT_LT(kept, 3);
}

// The capture starts before open because the report comes while the level is being loaded;
// <absent> leaves the key out of the text altogether.
TEST_F(MachineTest, ShortPerReelListsAreReportedAndPadded) {
    LogCapture log;
    open({{"comm_scatter_prob", "<absent>"}, {"comm_small_wild_prob", "<absent>"}});
    EXPECT_TRUE(log.contains("comm_scatter_prob"));
    // The padding is 0, the weight that keeps a drawn kind as it is.
    for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(prob().symbolWeight(reel, 9, false), 0);
}

}  // namespace
