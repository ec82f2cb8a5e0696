// The lobby roll without a screen: the prize table, the countdown's text and
// arithmetic (clock set back included), the first-roll and once-a-day
// triples across day and year ends, the digit rules, the two-diamond skip,
// and that a started roll is already saved when the animation would begin.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <deque>
#include <set>
#include <string>

#include "outcome/RandomSource.h"
#include "rewards/models/RollReward.h"
#include "unit/data/DataTestSupport.h"

namespace {

using data_test::Env;
using data_test::seed;

// The countdown table repeats this value as the text "1700000000", so the two have to change
// together.
constexpr int64_t kT0 = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

// Local time for one test; the previous TZ comes back afterwards.
class TimeZone {
public:
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned. m_had records whether TZ existed at all, because an absent TZ and an empty one
    // mean different things to the C library. tzset makes the new zone take effect.
    explicit TimeZone(const char* tz) {
        const char* old = getenv("TZ");
        m_had = old != nullptr;
        if (old) m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // Zones nest: one made inside a RollTest test gives way to the fixture's UTC0 again, and the
    // fixture's own gives way to whatever the process had.
    ~TimeZone() {
        if (m_had) {
            setenv("TZ", m_old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

// Epoch of a UTC civil time.
int64_t utc(int y, int mon, int d, int h = 12, int mi = 0, int s = 0) {
    // tm counts years from 1900 and months from 0. timegm reads the fields as UTC whatever TZ
    // says, so the result doesn't depend on a TimeZone in force. The default of noon keeps a date
    // on the same calendar day in the zones ten hours either side that the tests use.
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mon - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return static_cast<int64_t>(timegm(&tm));
}

// A 32-bit draw that the roll reads as this digit: int(u x 1000) % 10 with
// u = (draw >> 1) / 2^31.
uint32_t drawFor(int digit) {
    // The added half aims at the middle of the digit's slot, so neither the cast nor the shift can
    // push it into the neighbour. For 7, u = 0.0075 gives the draw 32212254; halved and divided by
    // 2^31 it is just under 0.0075, and x 1000 gives 7.49, read as 7.
    const double u = (digit + 0.5) / 1000.0;
    return static_cast<uint32_t>(u * 4294967296.0);
}

// Feeds the roll's draws from a list (then zeros), so a test picks digits.
class ScriptedDraws {
public:
    ScriptedDraws() {
        // The lambda keeps a pointer to this object, so the object has to stay in place and
        // outlive the rolls that draw from it.
        RandomSource::useCustom([this] {
            if (m_draws.empty()) return drawFor(0);
            uint32_t v = m_draws.front();
            m_draws.pop_front();
            return v;
        });
    }
    // n draws showing this digit.
    void digits(int digit, int n = 1) {
        for (int i = 0; i < n; ++i) m_draws.push_back(drawFor(digit));
    }
    // One roll's digits, ones frames first: every frame of a digit shows
    // its settled value, except that the hundreds first draw `hundredsFirst`.
    void roll(int hundreds, int tens, int ones, int hundredsFirst = -1) {
        digits(ones, RollReward::kSteps[2]);
        digits(tens, RollReward::kSteps[1]);
        if (hundredsFirst >= 0) digits(hundredsFirst);
        digits(hundreds, RollReward::kSteps[0]);
    }
    // A test checks for 0 here to prove that the roll took exactly the scripted number of draws, a
    // rejected one included.
    size_t left() const { return m_draws.size(); }

private:
    RandomSource::Scope m_scope;
    std::deque<uint32_t> m_draws;
};

// A player whose first roll is behind them (so rolls are random), with
// `coins` and `diamonds`.
class RollTest : public ::testing::Test {
protected:
    void SetUp() override { makePlayer("2000000", 10); }
    // The old roll refers to the old data, so it goes before the environment is replaced. The
    // first-roll flag has to be in the store before the new RollReward is built; with
    // `firstRollDone` false it stays absent, as on a new installation.
    void makePlayer(const std::string& coins, long diamonds, bool firstRollDone = true) {
        roll.reset();
        env = std::make_unique<Env>(seed(coins, 1, 0, diamonds));
        if (firstRollDone) env->store->setBoolForKey(RollReward::kFirstRollKey, true);
        env->store->flush();
        roll = std::make_unique<RollReward>(*env->data);
    }
    // Process restart: the store is read again from its file.
    void restart() {
        // Reopening replaces the data object that the roll refers to, so the roll is dropped first
        // and built again on the new one.
        roll.reset();
        env->reopen();
        roll = std::make_unique<RollReward>(*env->data);
    }
    // The default of -99 tells an absent key from a stored 0, which means that no wait is running.
    int64_t stored(const char* key) { return env->store->getInt64ForKey(key, -99); }

    // The order of these members matters: the zone is set before the others exist and restored
    // after they are gone, and the roll is destroyed before the environment it refers to.
    TimeZone tz{"UTC0"};
    std::unique_ptr<Env> env;
    std::unique_ptr<RollReward> roll;
};

TEST(RollPrize, TriplesPayCoinsAndDiamondsOtherNumbersAHundredTimesThemselves) {
    struct Case {
        int number;
        const char* coins;
        long diamonds;
    };
    // A triple pays its digit written four times, x 100: 777 gives 7777 x 100 = 777700, while 123
    // gives 123 x 100 = 12300. 000 has a prize of its own, since both rules would give nothing.
    // Numbers such as 770 and 707 check that two equal digits are not taken for a triple.
    const Case cases[] = {
        {0, "5000000", 20},  {777, "777700", 20}, {111, "111100", 10}, {222, "222200", 10}, {333, "333300", 10},
        {444, "444400", 10}, {666, "666600", 10}, {888, "888800", 10}, {999, "999900", 10}, {123, "12300", 0},
        {1, "100", 0},       {100, "10000", 0},   {770, "77000", 0},   {990, "99000", 0},   {707, "70700", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        RollReward::Prize p = RollReward::prizeFor(c.number);
        EXPECT_EQ(p.coins, c.coins);
        EXPECT_EQ(p.diamonds, c.diamonds);
    }
}

TEST(RollCountdown, TextIsHoursMinutesSecondsInTwoDigits) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 3661 is one hour, one minute and one second, so a mix-up of the three fields would show. A
    // negative number of seconds reads as zero instead of printing minus signs.
    const Case cases[] = {{7200, "02:00:00"}, {7199, "01:59:59"}, {3661, "01:01:01"},
                          {3600, "01:00:00"}, {59, "00:00:59"},   {600, "00:10:00"},
                          {1, "00:00:01"},    {0, "00:00:00"},    {-5, "00:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(RollReward::countdownText(c.seconds), c.text) << c.seconds;
}

TEST_F(RollTest, TheWaitIsTwoHoursFromTheRollsStartAndAlwaysWithinThem) {
    struct Case {
        const char* what;
        const char* stored;  // "time_pass", nullptr: absent
        int64_t now;
        bool ready;
        int remaining;
        float percent;
    };
    // The remaining time is 7200 - (now - stored), held between 0 and 7200, and the percentage is
    // the elapsed share: 3600 of 7200 is 50. With the clock set back the elapsed time is negative
    // and counts as 0. 4294967296 is 2^32, which a 32-bit value would cut to 0 and so report as
    // ready.
    const Case cases[] = {
        {"fresh installation", nullptr, kT0, true, 0, 100},
        {"after a skip", "0", kT0, true, 0, 100},
        {"just started", "1700000000", kT0, false, 7200, 0},
        {"one second later", "1700000000", kT0 + 1, false, 7199, 100.0f / 7200},
        {"one hour later", "1700000000", kT0 + 3600, false, 3600, 50},
        {"one second short", "1700000000", kT0 + 7199, false, 1, 7199 * 100.0f / 7200},
        {"two hours later", "1700000000", kT0 + 7200, true, 0, 100},
        {"three hours away", "1700000000", kT0 + 3 * 3600, true, 0, 100},
        {"clock set back a minute", "1700000000", kT0 - 60, false, 7200, 0},
        {"clock set back a year", "1700000000", kT0 - 365 * 86400, false, 7200, 0},
        {"after 2038", "4294967296", 4294967296 + 60, false, 7140, 60 * 100.0f / 7200},
        {"not a number", "soon", kT0, true, 0, 100},
        {"negative", "-5", kT0, true, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stored) {
            env->store->setStringForKey(RollReward::kTimePassKey, c.stored);
        } else {
            // The cases share one store, so an absent value has to be deleted or the previous
            // case's would remain.
            env->store->deleteValueForKey(RollReward::kTimePassKey);
        }
        data_test::LogCapture log;
        // The store was changed behind the roll's back, so it must read the value again. The log
        // capture starts just before this, so that it sees what the reading reports.
        roll->reload();
        EXPECT_EQ(roll->isReady(c.now), c.ready);
        EXPECT_EQ(roll->remaining(c.now), c.remaining);
        EXPECT_NEAR(roll->progressPercent(c.now), c.percent, 1e-3);
        EXPECT_LE(roll->remaining(c.now), RollReward::kWaitSeconds);
        EXPECT_GE(roll->progressPercent(c.now), 0);
        // A value that is not a time is reported, not taken silently.
        EXPECT_EQ(log.errors() > 0, std::string(c.what) == "not a number" || std::string(c.what) == "negative")
            << log.all();
    }
}

TEST_F(RollTest, AClockSetBackStartsTheWaitAgainFromNowAndSavesIt) {
    env->store->setInt64ForKey(RollReward::kTimePassKey, kT0);
    roll->reload();
    // The result tells whether the start was moved. Ten seconds into the wait nothing is wrong, so
    // the start stays.
    EXPECT_FALSE(roll->settleClock(kT0 + 10));
    EXPECT_EQ(roll->waitStart(), kT0);

    // Now the start lies 1000 s in the future. Left there, the countdown would stand at 7200 until
    // the clock caught up; moving the start to now lets it run.
    EXPECT_TRUE(roll->settleClock(kT0 - 1000));
    EXPECT_EQ(roll->remaining(kT0 - 1000), 7200);
    EXPECT_EQ(roll->remaining(kT0 - 999), 7199);  // it moves again
    restart();
    EXPECT_EQ(roll->waitStart(), kT0 - 1000);

    // No wait, nothing to settle.
    env->store->setInt64ForKey(RollReward::kTimePassKey, 0);
    // A start of 0 means no wait, so an earlier clock must not turn it into one.
    roll->reload();
    EXPECT_FALSE(roll->settleClock(kT0 - 1000));
    EXPECT_TRUE(roll->isReady(kT0 - 1000));
}

TEST_F(RollTest, AFreshInstallationsFirstRollIsASmallTripleAndStartsTheWait) {
    std::set<int> seen;
    for (uint64_t s = 1; s <= 24; ++s) {
        SCOPED_TRACE(s);
        // 500000 coins keep this player out of the daily triple for the poor, so a forced roll
        // here can only come from the missing first-roll flag.
        makePlayer("500000", 10, false);
        RandomSource::Scope scope;
        RandomSource::useSeed(s);
        ASSERT_TRUE(roll->isReady(kT0));
        std::optional<RollReward::Roll> r = roll->start(kT0);
        ASSERT_TRUE(r);
        const int d = r->digits[0];
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 4);
        EXPECT_EQ(r->number, 111 * d);
        EXPECT_TRUE(r->forced);
        EXPECT_FALSE(r->boost);
        EXPECT_EQ(r->prize.coins, std::to_string(111100 * d));
        EXPECT_EQ(r->prize.diamonds, 10);
        // The prize is credited by start itself: with digit 3 the balance becomes 500000 + 333300
        // = 833300.
        EXPECT_EQ(env->data->getTotalCoinNum(), std::to_string(500000 + 111100 * d));
        EXPECT_EQ(env->data->getTotalDiamondNum(), 20);
        EXPECT_EQ(r->coinsBefore, "500000");
        EXPECT_EQ(r->coinsAfter, env->data->getTotalCoinNum());
        EXPECT_EQ(stored(RollReward::kTimePassKey), kT0);
        EXPECT_TRUE(env->store->getBoolForKey(RollReward::kFirstRollKey));
        // The frames turn the digits over and end on the settled ones.
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_EQ(r->frames[i].size(), static_cast<size_t>(RollReward::kSteps[i]));
            EXPECT_EQ(r->frames[i].back(), d);
        }
        seen.insert(d);
        EXPECT_FALSE(roll->isReady(kT0 + 1));
        EXPECT_EQ(roll->remaining(kT0 + 1), 7199);
        EXPECT_FALSE(roll->start(kT0 + 1)) << "a second roll before the wait is over";
    }
    // The seeds are fixed, so this outcome is repeatable. A change in how the roll uses its draws
    // may need more seeds before all four digits turn up.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(RollTest, TheRollIsSavedWhenItStartsSoARestartFindsThePrize) {
    ScriptedDraws draws;
    draws.roll(7, 7, 7);
    std::optional<RollReward::Roll> r = roll->start(kT0);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->number, 777);
    // The process dies here, during the animation.
    restart();
    // 2000000 + 777700 coins and 10 + 20 diamonds. The coins are checked through the player data
    // and again as the raw stored text.
    EXPECT_EQ(env->data->getTotalCoinNum(), "2777700");
    EXPECT_EQ(env->data->getTotalDiamondNum(), 30);
    EXPECT_EQ(env->store->getStringForKey("coinNum"), "2777700");
    EXPECT_EQ(stored(RollReward::kTimePassKey), kT0);
    EXPECT_FALSE(roll->isReady(kT0 + 10));
}

TEST_F(RollTest, SettledDigitsFollowTheDrawsAndTheHundredsShowZeroOnlyFor000) {
    struct Case {
        const char* what;
        int hundreds, tens, ones, hundredsFirst;
        int number;
        const char* coins;
        long diamonds;
    };
    // A `hundredsFirst` of -1 scripts no extra draw. In the second case the hundreds draw 0 and
    // then 5, and the result must be 523, not 023.
    const Case cases[] = {
        {"plain number", 1, 2, 3, -1, 123, "12300", 0},
        {"a drawn 0 in the hundreds is drawn again", 5, 2, 3, 0, 523, "52300", 0},
        {"000 when tens and ones are 0", 0, 0, 0, -1, 0, "5000000", 20},
        {"777", 7, 7, 7, -1, 777, "777700", 20},
        {"999", 9, 9, 9, -1, 999, "999900", 10},
        {"ones 0", 4, 5, 0, -1, 450, "45000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's roll started a wait, so a new player is needed before the next roll
        // can start.
        makePlayer("2000000", 10);
        ScriptedDraws draws;
        draws.roll(c.hundreds, c.tens, c.ones, c.hundredsFirst);
        std::optional<RollReward::Roll> r = roll->start(kT0);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->number, c.number);
        EXPECT_FALSE(r->forced);
        EXPECT_EQ(r->prize.coins, c.coins);
        EXPECT_EQ(r->prize.diamonds, c.diamonds);
        EXPECT_EQ(draws.left(), 0u);
        // The rule covers the frames shown on the way as well as the settled digit, so a 0 must
        // not flash up in the hundreds either.
        if (c.number != 0) {
            for (int d : r->frames[0]) EXPECT_NE(d, 0);
        }
    }
}

TEST_F(RollTest, SeededRollsAreSpreadAndNeverShowAZeroHundredOutside000) {
    RandomSource::Scope scope;
    RandomSource::useSeed(99);
    std::set<int> hundreds;
    for (int i = 0; i < 150; ++i) {
        // Clearing the stored start ends the wait left by the previous roll; without it the second
        // start would return nothing.
        env->store->setInt64ForKey(RollReward::kTimePassKey, 0);
        roll->reload();
        std::optional<RollReward::Roll> r = roll->start(kT0 + i);
        ASSERT_TRUE(r);
        if (r->number != 0) {
            ASSERT_GE(r->digits[0], 1) << r->number;
        }
        hundreds.insert(r->digits[0]);
    }
    // The digits 1 to 9 make nine values. A 0 can enter the set only through a roll of 000, so
    // another seed could give a different count.
    EXPECT_EQ(hundreds.size(), 9u);
}

TEST_F(RollTest, APlayerWithoutMoneyGetsOneTripleADayAcrossYearEnds) {
    struct Case {
        const char* what;
        const char* coins;
        long diamonds;
        const char* tz;
        int64_t storedDay;  // -1: absent
        int64_t now;
        bool boost;
    };
    const int64_t dec31 = utc(2023, 12, 31);
    const int64_t jan1 = utc(2024, 1, 1);
    // The triple is due with fewer than 100000 coins and fewer than 2 diamonds, if the stored day
    // lies before today. The value 364 read as a day number falls in 1970, so it counts as long
    // past. The day numbers here are computed under the fixture's UTC0, before the loop sets a
    // case's zone; noon on 31 December has the same number in all the zones used. POSIX zone signs
    // are reversed: "XXX-10" is UTC+10.
    const Case cases[] = {
        {"never had one", "50000", 1, "UTC0", -1, kT0, true},
        {"had one today", "50000", 1, "UTC0", RollReward::localDayNumber(kT0), kT0, false},
        {"had one yesterday", "50000", 0, "UTC0", RollReward::localDayNumber(kT0) - 1, kT0, true},
        {"new year after the last day of the old one", "50000", 1, "UTC0", RollReward::localDayNumber(dec31), jan1,
         true},
        {"same new year's day again", "50000", 1, "UTC0", RollReward::localDayNumber(jan1), jan1 + 3600, false},
        // Day 300 of a year against day 10 of the next: once a day, not once a year.
        {"day 10 after day 300 of last year", "50000", 1, "UTC0", RollReward::localDayNumber(utc(2023, 10, 28)),
         utc(2024, 1, 11), true},
        {"an old day-of-the-year value", "50000", 1, "UTC0", 364, jan1, true},
        {"clock set back before the last one", "50000", 1, "UTC0", RollReward::localDayNumber(jan1), dec31, false},
        {"two diamonds", "50000", 2, "UTC0", -1, kT0, false},
        {"exactly 100000 coins", "100000", 0, "UTC0", -1, kT0, false},
        {"99999 coins", "99999", 0, "UTC0", -1, kT0, true},
        // 20:00 UTC on 31 December is already 1 January at UTC+10.
        {"the local new year comes first", "50000", 1, "XXX-10", RollReward::localDayNumber(dec31),
         utc(2023, 12, 31, 20), true},
        {"still the old year at UTC-10", "50000", 1, "XXX10", RollReward::localDayNumber(dec31), utc(2024, 1, 1, 5),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeZone zone(c.tz);
        makePlayer(c.coins, c.diamonds);
        if (c.storedDay >= 0) env->store->setInt64ForKey(RollReward::kBoostDayKey, c.storedDay);
        // Asked before the roll starts, because a boosted roll stores today and the answer would
        // then be no.
        EXPECT_EQ(roll->boostDue(c.now), c.boost);
        RandomSource::Scope scope;
        RandomSource::useSeed(5);
        std::optional<RollReward::Roll> r = roll->start(c.now);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->boost, c.boost);
        // The fixture's player has had the first roll, so the daily triple is the only thing left
        // that can force digits.
        EXPECT_EQ(r->forced, c.boost);
        if (c.boost) {
            EXPECT_GE(r->digits[0], 1);
            EXPECT_LE(r->digits[0], 4);
            EXPECT_EQ(r->number, 111 * r->digits[0]);
            EXPECT_EQ(stored(RollReward::kBoostDayKey), RollReward::localDayNumber(c.now));
        }
    }
}

TEST_F(RollTest, TheDailyTripleComesOncePerDay) {
    makePlayer("50000", 1);
    const int64_t t = utc(2023, 11, 14, 10);  // 10:00, so two hours later is the same day
    RandomSource::Scope scope;
    RandomSource::useSeed(11);
    std::optional<RollReward::Roll> first = roll->start(t);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->boost);
    // Each prize lifts the player above the limit; bring them back down.
    auto broke = [this] {
        ASSERT_TRUE(env->data->subTotalCoinNum(env->data->getTotalCoinNum()));
        ASSERT_TRUE(env->data->addTotalCoinNum("50000"));
        ASSERT_TRUE(env->data->subTotalDiamondNum(env->data->getTotalDiamondNum()));
    };
    broke();
    // 7200 s is exactly the wait, so the roll is allowed again at noon of the same day.
    std::optional<RollReward::Roll> again = roll->start(t + 7200);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->boost) << "a second roll the same day is random";
    EXPECT_FALSE(again->forced);
    restart();
    broke();
    // The stored day has survived the restart and still blocks the triple; 86400 s after the first
    // roll the date has changed and it is due again.
    EXPECT_FALSE(roll->boostDue(t + 7300));
    EXPECT_TRUE(roll->boostDue(t + 86400));
}

TEST(RollDay, LocalDayNumbersCountDaysSince1970InTheLocalZone) {
    struct Case {
        const char* tz;
        int64_t epoch;
        int64_t day;
    };
    // The offset is added before dividing by 86400: 50400 + 36000 = 86400 is day 1. At UTC-10,
    // epoch 0 becomes -36000, which must round down to -1; integer division would give 0. The 2024
    // and 2025 rows cover a leap day and the step from one year to the next, and the last row lies
    // far beyond 32-bit time.
    const Case cases[] = {
        {"UTC0", 0, 0},
        {"UTC0", 86399, 0},
        {"UTC0", 86400, 1},
        {"XXX-10", 50400, 1},  // 14:00 UTC on day 0 is day 1 at UTC+10
        {"XXX10", 36000, 0},   // 10:00 UTC on day 0 is still day 0 at UTC-10
        {"XXX10", 0, -1},      // and midnight UTC is the day before
        {"UTC0", utc(2024, 2, 29), 19782},
        {"UTC0", utc(2024, 12, 31), 20088},
        {"UTC0", utc(2025, 1, 1), 20089},
        {"UTC0", 253402300799, 2932896},  // the end of year 9999
    };
    for (const Case& c : cases) {
        TimeZone zone(c.tz);
        EXPECT_EQ(RollReward::localDayNumber(c.epoch), c.day) << c.tz << " " << c.epoch;
    }
}

TEST_F(RollTest, TwoDiamondsEndTheWaitWithBothSavedTogether) {
    ScriptedDraws draws;
    // 123 pays no diamonds, so the balance stays at 10 and the price of the skip can be read off
    // directly.
    draws.roll(1, 2, 3);
    ASSERT_TRUE(roll->start(kT0));
    ASSERT_EQ(env->data->getTotalDiamondNum(), 10);

    EXPECT_EQ(roll->skip(kT0 + 60), RollReward::SkipResult::Skipped);
    EXPECT_EQ(env->data->getTotalDiamondNum(), 8);
    EXPECT_TRUE(roll->isReady(kT0 + 60));
    restart();
    EXPECT_EQ(env->data->getTotalDiamondNum(), 8);
    // The skip ends the wait by storing 0 as its start, the same value that stands for no wait
    // elsewhere.
    EXPECT_EQ(stored(RollReward::kTimePassKey), 0);
    EXPECT_TRUE(roll->isReady(kT0 + 60));
    // With the wait already over, a second skip is turned down before it costs anything.
    EXPECT_EQ(roll->skip(kT0 + 60), RollReward::SkipResult::AlreadyReady);
    EXPECT_EQ(env->data->getTotalDiamondNum(), 8);
}

TEST_F(RollTest, TooFewDiamondsForTheSkipChangeNothing) {
    // 1 is the largest amount still below the price of two, and 0 the smallest possible.
    for (long diamonds : {0L, 1L}) {
        SCOPED_TRACE(diamonds);
        makePlayer("2000000", diamonds);
        env->store->setInt64ForKey(RollReward::kTimePassKey, kT0);
        roll->reload();
        EXPECT_EQ(roll->skip(kT0 + 60), RollReward::SkipResult::TooFewDiamonds);
        EXPECT_EQ(env->data->getTotalDiamondNum(), diamonds);
        // The wait goes on as before: 7200 - 60 = 7140.
        EXPECT_EQ(roll->remaining(kT0 + 60), 7140);
        EXPECT_EQ(stored(RollReward::kTimePassKey), kT0);
    }
}

TEST_F(RollTest, TheIntroductionIsMarkedOnce) {
    EXPECT_FALSE(roll->introShown());
    roll->setIntroShown();
    // The mark has to come from the store's file, not from the object that set it.
    restart();
    EXPECT_TRUE(roll->introShown());
}

}  // namespace
