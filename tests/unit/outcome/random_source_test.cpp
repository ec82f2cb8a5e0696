/*
 * Checks the random numbers that the game draws, and the fast remainder used to bring them into a
 * range. The source is shared state: choosing a seed, the system generator or a custom function
 * changes what every later draw returns. Tests therefore hold a Scope, which puts back both the
 * source and its position, or reset the source themselves at the end. Most checks replay a seed
 * and compare the two sequences, so the order of seeding and drawing matters.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "OutcomeTestSupport.h"
#include "outcome/RandomSource.h"

namespace {

std::vector<uint32_t> draws(int n) {
    std::vector<uint32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(RandomSource::next32());
    return v;
}

TEST(RandomSource, SeededStreamsReplayAndDiffer) {
    RandomSource::Scope keep;
    RandomSource::useSeed(7);
    const auto a = draws(64);
    RandomSource::useSeed(7);
    EXPECT_EQ(a, draws(64));
    RandomSource::useSeed(8);
    EXPECT_NE(a, draws(64));
    // Worker streams of one seed never share their start.
    RandomSource::useSeed(7, 1);
    const auto s1 = draws(64);
    RandomSource::useSeed(7, 2);
    EXPECT_NE(s1, draws(64));
    EXPECT_NE(a, s1);
}

TEST(RandomSource, BurstContinuesTheSameStream) {
    RandomSource::Scope keep;
    RandomSource::useSeed(99);
    const auto whole = draws(10);
    RandomSource::useSeed(99);
    // Draws 3, then 4 through the Burst, then 3 more, to match ten plain draws. The Burst's block
    // ends before the source is used directly again.
    std::vector<uint32_t> mixed = draws(3);
    {
        RandomSource::Burst b;
        for (int i = 0; i < 4; ++i) mixed.push_back(b.next32());
    }
    for (uint32_t v : draws(3)) mixed.push_back(v);
    EXPECT_EQ(whole, mixed);
}

TEST(RandomSource, ScopeRestoresSourceAndState) {
    RandomSource::useSeed(5);
    // Moves off the start of the stream, so that restoring the seed without the position would be
    // noticed.
    draws(3);
    // Peeks at the next five values: the Scope rewinds the stream on return, so the same five must
    // come again after the scripted block.
    const auto expected = [] {
        RandomSource::Scope s;
        return draws(5);
    }();
    {
        outcome_test::ScriptedDraws scripted({1, 2, 3});
        EXPECT_EQ(RandomSource::mode(), RandomSource::Mode::Custom);
        // A script that has run out gives 0, hence the fourth value.
        EXPECT_EQ(draws(4), (std::vector<uint32_t>{1, 2, 3, 0}));
    }
    EXPECT_EQ(RandomSource::mode(), RandomSource::Mode::Seeded);
    EXPECT_EQ(draws(5), expected);
    RandomSource::useSystem();
}

TEST(RandomSource, SystemSourceAndFractions) {
    RandomSource::Scope keep;
    RandomSource::useSystem();
    std::set<uint32_t> seen;
    for (int i = 0; i < 16; ++i) seen.insert(RandomSource::next32());
    // Allows one repeat among the 16 draws, since independent 32-bit values can coincide by
    // chance.
    EXPECT_GT(seen.size(), 14u);  // arc4random does not repeat itself
    for (int mode = 0; mode < 2; ++mode) {
        if (mode) RandomSource::useSeed(3);
        double lo = 1, hi = 0;
        for (int i = 0; i < 2000; ++i) {
            const double u = RandomSource::uniform01();
            ASSERT_GE(u, 0.0);
            ASSERT_LT(u, 1.0);
            lo = std::min(lo, u);
            hi = std::max(hi, u);
        }
        // The chance that 2000 uniform draws all miss the lowest hundredth is 0.99^2000, about 2
        // in a billion.
        EXPECT_LT(lo, 0.01);
        EXPECT_GT(hi, 0.99);
    }
}

TEST(RandomSource, EmptyRangeAndMissingCustomFunction) {
    RandomSource::Scope keep;
    RandomSource::useSeed(1);
    EXPECT_EQ(RandomSource::below(0), 0u);
    outcome_test::LogCapture log;
    RandomSource::useCustom(nullptr);
    // A null function falls back to the system source; the seeded one set above does not stay.
    EXPECT_EQ(RandomSource::mode(), RandomSource::Mode::System);
    EXPECT_TRUE(log.contains("without a function"));
}

TEST(FastDivisor, EqualsTheRemainderOperator) {
    const uint32_t divisors[] = {1, 2, 3, 7, 9, 11, 12, 13, 48, 372, 1000003, 2147483659u, 4294967295u};
    Xoshiro256 x;
    x.seed(42);
    for (uint32_t d : divisors) {
        const FastDivisor f(d);
        // Unsigned wrap-around is intended: for d = 4294967295, d + 1 is 0.
        const uint32_t edges[] = {0, 1, d - 1, d, d + 1, 4294967295u, 4294967294u, 2147483648u};
        for (uint32_t v : edges) ASSERT_EQ(f.mod(v), v % d) << "d=" << d << " x=" << v;
        for (int i = 0; i < 20000; ++i) {
            const uint32_t v = x.next32();
            ASSERT_EQ(f.mod(v), v % d) << "d=" << d << " x=" << v;
        }
    }
    // A zero divisor gives 0, where the % operator would be undefined.
    EXPECT_EQ(FastDivisor(0).mod(12345), 0u);
}

}  // namespace
