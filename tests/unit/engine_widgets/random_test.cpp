/*
 * Checks that the random generator repeats its sequence for a given seed and keeps its results
 * within their bounds.
 */
#include <set>

#include <gtest/gtest.h>

#include "base/Random.h"

using eng::Random;

TEST(Random, SameSeedSameSequenceAndReseedRestarts) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.nextU32();
        EXPECT_EQ(x, b.nextU32());
        if (x != c.nextU32()) differs = true;
    }
    EXPECT_TRUE(differs);
    uint32_t first = Random(7).nextU32();
    // By now 100 numbers have been drawn, so a match proves that reseeding discards the old state.
    a.setSeed(7);
    EXPECT_EQ(a.nextU32(), first);
}

TEST(Random, RangesStayInsideTheirBounds) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        float f = r.nextFloat();
        ASSERT_GE(f, 0.f);
        ASSERT_LT(f, 1.f);
        double d = r.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        float m = r.minusOneToOne();
        ASSERT_GE(m, -1.f);
        ASSERT_LT(m, 1.f);
        // Integer ranges include both ends, giving five possible values here, while the float
        // results exclude 1. A reversed range returns its first argument.
        int v = r.range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);  // every value turns up
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 1), 5);
    EXPECT_NE(Random(0).nextU32(), 0u);  // seed 0 is not a dead state
}
