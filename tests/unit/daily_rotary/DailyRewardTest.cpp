// The daily ladder without a screen: the prizes of consecutive local dates,
// a skipped day, the year's end, a clock set back, collecting twice, what
// the store holds after each collection and a stored date that is no date.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <string>
#include <vector>

#include "rewards/models/DailyReward.h"
#include "unit/daily_rotary/DailyRotaryTestSupport.h"

namespace {

using daily_rotary_test::localNoon;
using daily_rotary_test::TimeZone;
using data_test::Env;
using data_test::seed;

// Runs the daily reward against a seeded store under a fixed local time zone. A test turns a
// calendar date into an epoch with localNoon, asks DailyReward what is due, collects, and then
// compares the result with the balances and marks held in the store. The fixture is built anew for
// each test, so no collection carries over from one test to another.
class DailyRewardTest : public ::testing::Test {
protected:
    void SetUp() override { env = std::make_unique<Env>(seed("1000", 1, 0, 5)); }
    void restart() { env->reopen(); }
    std::string storedCoins() { return env->store->getStringForKey("coinNum"); }
    // The default of -1 keeps a missing key apart from a real balance of zero.
    int64_t storedDiamonds() { return env->store->getInt64ForKey("diamondNum", -1); }

    // Declared before env, so the zone is set before the store is opened and put back only after
    // env is destroyed.
    TimeZone tz{"UTC0"};
    std::unique_ptr<Env> env;
};

TEST_F(DailyRewardTest, TheLadderFollowsTheLocalDates) {
    struct Visit {
        int y, m, d;
        int step;           // -1: nothing due
        const char* coins;  // balance after
        long diamonds;      // after
    };
    struct Case {
        const char* name;
        std::vector<Visit> visits;
    };
    // Balances are running totals from the seed of 1000 coins and 5 diamonds. In the first case
    // day one gives 1000 + 50000 = 51000, day seven leaves the coins at 3851000 and lifts the
    // diamonds from 5 to 35, and day eight is back at step 0 with 3851000 + 50000 = 3901000.
    const Case cases[] = {
        {"seven consecutive days, then the ladder again",
         {{2026, 3, 1, 0, "51000", 5},
          {2026, 3, 2, 1, "151000", 5},
          {2026, 3, 3, 2, "351000", 5},
          {2026, 3, 4, 3, "851000", 5},
          {2026, 3, 5, 4, "1851000", 5},
          {2026, 3, 6, 5, "3851000", 5},
          {2026, 3, 7, 6, "3851000", 35},
          {2026, 3, 8, 0, "3901000", 35}}},
        {"a skipped day starts again",
         {{2026, 3, 10, 0, "51000", 5}, {2026, 3, 11, 1, "151000", 5}, {2026, 3, 13, 0, "201000", 5}}},
        {"31 December to 1 January goes on",
         {{2026, 12, 30, 0, "51000", 5}, {2026, 12, 31, 1, "151000", 5}, {2027, 1, 1, 2, "351000", 5}}},
        {"29 February counts as a day",
         {{2028, 2, 28, 0, "51000", 5}, {2028, 2, 29, 1, "151000", 5}, {2028, 3, 1, 2, "351000", 5}}},
        {"the same date a year later is a new run",
         {{2026, 5, 5, 0, "51000", 5}, {2027, 5, 5, 0, "101000", 5}, {2027, 5, 6, 1, "201000", 5}}},
        {"collecting twice on one date pays once",
         {{2026, 6, 1, 0, "51000", 5}, {2026, 6, 1, -1, "51000", 5}, {2026, 6, 2, 1, "151000", 5}}},
        {"a clock set back pays nothing until it passes the last collection",
         {{2026, 6, 10, 0, "51000", 5},
          {2026, 6, 11, 1, "151000", 5},
          {2026, 6, 9, -1, "151000", 5},
          {2026, 6, 11, -1, "151000", 5},
          {2026, 6, 12, 2, "351000", 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each case, since the expected balances start from the seed and an
        // earlier run would shift the step.
        env = std::make_unique<Env>(seed("1000", 1, 0, 5));
        for (const Visit& v : c.visits) {
            SCOPED_TRACE(testing::Message() << v.y << "-" << v.m << "-" << v.d);
            const int64_t now = localNoon(v.y, v.m, v.d);
            // Built again for each visit, because it works on env's data and the previous visit
            // ended by reopening env.
            DailyReward daily(*env->data);
            EXPECT_EQ(daily.isDue(now), v.step >= 0);
            if (v.step >= 0) {
                EXPECT_EQ(daily.stepFor(now), v.step);
            }
            const auto got = daily.collect(now);
            // A mismatch ends the whole test here, as the later balances build on this collection.
            ASSERT_EQ(got.has_value(), v.step >= 0);
            if (got) {
                EXPECT_EQ(got->step, v.step);
                EXPECT_FALSE(daily.isDue(now));
            }
            // Each collection is in the store at once: a restart sees it.
            restart();
            EXPECT_EQ(storedCoins(), v.coins);
            EXPECT_EQ(storedDiamonds(), v.diamonds);
            EXPECT_EQ(env->data->getTotalCoinNum(), v.coins);
        }
    }
}

TEST_F(DailyRewardTest, PrizesAndMarks) {
    const struct {
        int step;
        const char* coins;
        long diamonds;
        const char* text;
    } prizes[] = {{0, "50000", 0, "50,000"},
                  {1, "100000", 0, "100,000"},
                  {2, "200000", 0, "200,000"},
                  {3, "500000", 0, "500,000"},
                  {4, "1000000", 0, "1,000,000"},
                  {5, "2000000", 0, "2,000,000"},
                  {6, "0", 30, "30"},
                  {7, "0", 0, "0"},
                  {-1, "0", 0, "0"}};
    // Steps 0 to 6 are the ladder; 7 and -1 lie just outside it and must give an empty prize with
    // the text "0". The text for step 6 shows its diamonds, as it has no coins.
    for (const auto& p : prizes) {
        SCOPED_TRACE(p.step);
        EXPECT_EQ(DailyReward::prizeFor(p.step).coins, p.coins);
        EXPECT_EQ(DailyReward::prizeFor(p.step).diamonds, p.diamonds);
        EXPECT_EQ(DailyReward::prizeText(p.step), p.text);
    }
    DailyReward daily(*env->data);
    // Three dates in a row mark steps 0, 1 and 2, which is why the checks below expect i < 3.
    for (int d = 1; d <= 3; ++d) ASSERT_TRUE(daily.collect(localNoon(2026, 4, d)));
    // The day after the last collection, so the run is still alive and its marks count as done.
    const int64_t next = localNoon(2026, 4, 4);
    EXPECT_EQ(env->store->getInt64ForKey("today"), daily.lastDay());
    for (int i = 0; i < DailyReward::kSteps; ++i) {
        EXPECT_EQ(daily.stepDone(next, i), i < 3) << i;
        EXPECT_EQ(env->store->getBoolForKey(DailyReward::stepKey(i)), i < 3) << i;
    }
    // Seen from a later gap the run is over, though the marks stay until
    // the next collection clears them.
    EXPECT_FALSE(daily.stepDone(localNoon(2026, 4, 9), 0));
    // The gap from 3 to 9 April restarts the ladder: old marks are cleared and only step 0 is set.
    ASSERT_TRUE(daily.collect(localNoon(2026, 4, 9)));
    for (int i = 0; i < DailyReward::kSteps; ++i)
        EXPECT_EQ(env->store->getBoolForKey(DailyReward::stepKey(i)), i == 0) << i;
}

TEST_F(DailyRewardTest, TheLocalTimeZoneDecidesTheDate) {
    // 23:30 UTC on 1 March is already 2 March in Tokyo.
    DailyReward daily(*env->data);
    // Noon plus 11 hours and 1800 seconds is 23:30 UTC.
    const int64_t lateEvening = localNoon(2026, 3, 1) + 11 * 3600 + 1800;
    ASSERT_TRUE(daily.collect(lateEvening));
    {
        // In a POSIX zone string the sign is reversed, so JST-9 is nine hours ahead of UTC and the
        // same instant reads 08:30 on 2 March. The inner scope brings UTC back at its end, and
        // with it the date already collected.
        TimeZone tokyo("JST-9");
        EXPECT_TRUE(daily.isDue(lateEvening));
        EXPECT_EQ(daily.stepFor(lateEvening), 1);
    }
    EXPECT_FALSE(daily.isDue(lateEvening));
}

TEST_F(DailyRewardTest, AStoredDateThatIsNoDateIsTakenAsNone) {
    const struct {
        const char* stored;
        bool due;
    } cases[] = {{"abc", true}, {"-5", true}, {"99999999999", true}, {"200", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        test_support::LogCapture log;
        // Written before DailyReward is built, so that it meets the odd value from the start.
        // Text, a negative, a huge and a small number must all lead to a reward due at step 0.
        env->store->setStringForKey("today", c.stored);
        DailyReward daily(*env->data);
        EXPECT_EQ(daily.isDue(localNoon(2026, 1, 2)), c.due);
        EXPECT_EQ(daily.stepFor(localNoon(2026, 1, 2)), 0);
    }
}

}  // namespace
