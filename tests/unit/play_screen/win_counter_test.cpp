// The counting overlays' count: step, first and last tick, small and huge
// amounts; the normal win's tiers and the label scale.
#include <gtest/gtest.h>

#include <cstdint>

#include "play/GameMainLayer.h"
#include "play/WinCounter.h"

namespace {

// Checks the count as plain arithmetic, with no screen open. The expected step is the amount
// divided by 30, rounded down but at least 1. One step already shows before the first tick, and
// each tick adds another, cut off at the amount. For 1234567 the step is 41152, so tick 29 shows
// 1234560 and tick 30 lands on the amount. The remaining tests pin negative amounts, the early
// finish, and the boundaries where the label scale and the normal win's tier change.
TEST(WinCounter, CountsInStepsOfAThirtiethAndEndsOnTheAmount) {
    struct Case {
        int64_t amount;
        int64_t step;
        int64_t firstTick;
        int ticks;  // to reach the amount
    };
    const Case cases[] = {
        {1234567, 41152, 82304, 30},
        {105000, 3500, 7000, 29},
        {30, 1, 2, 29},
        {29, 1, 2, 28},  // below the tick count: a coin a tick, and it ends
        {1, 1, 1, 1},
        {2, 1, 2, 1},
        {0, 1, 0, 1},
        {3000000000000LL, 100000000000LL, 200000000000LL, 29},  // past 32 bits, no wrap
        {INT64_MAX, INT64_MAX / 30, 2 * (INT64_MAX / 30), 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        WinCounter counter(c.amount);
        EXPECT_EQ(counter.step(), c.step);
        EXPECT_EQ(counter.shown(), std::min(c.step, c.amount));
        EXPECT_EQ(counter.tick(), c.firstTick);
        int64_t last = c.firstTick;
        // The bound of 100 makes a counter that never reaches its amount fail the checks below
        // instead of hanging the run.
        while (!counter.done() && counter.ticks() < 100) {
            const int64_t v = counter.tick();
            EXPECT_GT(v, last);
            EXPECT_LE(v, c.amount);
            last = v;
        }
        EXPECT_EQ(counter.ticks(), c.ticks);
        EXPECT_EQ(counter.shown(), c.amount);
    }
}

TEST(WinCounter, ANegativeAmountCountsAsNothingAndFinishJumpsToTheEnd) {
    WinCounter none(-50);
    EXPECT_EQ(none.amount(), 0);
    EXPECT_TRUE(none.done());
    WinCounter big(900);
    // The step for 900 is 30, so one tick shows 60 and finish() still has most of the count to
    // skip.
    big.tick();
    big.finish();
    EXPECT_TRUE(big.done());
    EXPECT_EQ(big.shown(), 900);
}

TEST(WinCounter, TheLabelShrinksForSevenAndEightDigitAmounts) {
    EXPECT_FLOAT_EQ(WinCounter::labelScale(999999), 1.0f);
    EXPECT_FLOAT_EQ(WinCounter::labelScale(1000000), 0.9f);
    EXPECT_FLOAT_EQ(WinCounter::labelScale(9999999), 0.9f);
    EXPECT_FLOAT_EQ(WinCounter::labelScale(10000000), 0.8f);
}

// A positive ratio gets tier ceil(ratio) - 1, capped at 6: 5 gives 4, 5.5 gives 5 and 40 gives 6.
// Zero or less gives -1.
TEST(NormalWinTiers, OneTierPerTotalBetUpToSix) {
    struct Case {
        double ratio;
        int tier;
        const char* sound;
    };
    const Case cases[] = {
        {0, -1, ""},
        {-1, -1, ""},
        {0.5, 0, "sound_last_win_1.mp3"},
        {1, 0, "sound_last_win_1.mp3"},
        {1.01, 1, "sound_last_win_2.mp3"},
        {5, 4, "sound_last_win_5.mp3"},
        {5.5, 5, "sound_last_win_6.mp3"},
        {6, 5, "sound_last_win_6.mp3"},
        {6.5, 6, "sound_last_win_7.mp3"},
        {40, 6, "sound_last_win_7.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(GameMainLayer::normalWinTier(c.ratio), c.tier);
        EXPECT_EQ(GameMainLayer::normalWinSound(c.ratio), c.sound);
    }
}

}  // namespace
