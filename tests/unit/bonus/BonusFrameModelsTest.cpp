// The frame's rules: the theme catalogue, the result counter, the classic
// x N draw and reel faces, and the prize kept across a kill.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "bonus/models/BonusCatalogue.h"
#include "bonus/models/MultiplierReel.h"
#include "bonus/models/PendingBonusPrize.h"
#include "bonus/models/PrizeCounter.h"
#include "outcome/RandomSource.h"
#include "symbols/Config.h"
#include "unit/data/DataTestSupport.h"

namespace {

// Collecting the names in a set turns a repeated theme into a smaller count, so 19 rows and 19
// distinct names together rule out duplicates. The lookups that must return null cover an unknown
// name in lower case and an empty one.
TEST(BonusCatalogue, HasOneRowForEachOfTheNineteenThemesComparedExactly) {
    const auto& rows = BonusCatalogue::all();
    ASSERT_EQ(rows.size(), 19u);
    std::set<std::string> themes;
    for (const auto& r : rows) themes.insert(r.theme);
    EXPECT_EQ(themes.size(), 19u);
    const BonusGameEntry* japan = BonusCatalogue::find("Japan");
    ASSERT_NE(japan, nullptr);
    EXPECT_STREQ(japan->layout, "japanBonusGame.ccbi");
    EXPECT_STREQ(BonusCatalogue::find("War")->music, "sound_pirates_bonus.mp3");
    EXPECT_EQ(BonusCatalogue::find("tamboro"), nullptr);
    EXPECT_EQ(BonusCatalogue::find(""), nullptr);
    for (const auto& r : rows) EXPECT_TRUE(r.built) << r.theme;
}

// The target is what the counter is constructed with, which for a negative prize differs from the
// amount it ends on.
struct Count {
    int64_t target;
    int64_t step;
    int ticks;  // ticks until the target shows
};

class PrizeCounterRun : public ::testing::TestWithParam<Count> {};

// The limit of 100 ticks keeps a counter that never finishes from hanging the run. Every tick
// inside the loop must show more than the one before, so a zero prize has to report done before
// any tick, which is why its row expects 0 ticks. The final check uses the counter's own target
// because a negative input is replaced by another amount.
TEST_P(PrizeCounterRun, ReachesTheTargetAndStops) {
    const Count& c = GetParam();
    PrizeCounter counter(c.target);
    EXPECT_EQ(counter.step(), c.step);
    int ticks = 0;
    int64_t last = 0;
    while (!counter.done() && ticks < 100) {
        const int64_t v = counter.tick();
        EXPECT_GT(v, last);
        last = v;
        ++ticks;
    }
    if (c.target == 0) counter.tick();  // the first tick of a zero prize shows 0 and stops
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(counter.shown(), counter.target());
}

// The expected steps equal a twentieth of the target, rounded down but at least 1: 19 steps by 1,
// 1000 by 50. For 1001, twenty steps of 50 reach 1000 and a 21st tick adds the last 1. The row for
// -5 counts to 2,000,000,000 in twenty steps of 100,000,000. The int64_t factor makes the large
// products 64-bit; plain int would overflow.
INSTANTIATE_TEST_SUITE_P(Targets, PrizeCounterRun,
                         ::testing::Values(Count{0, 1, 0}, Count{1, 1, 1}, Count{19, 1, 19}, Count{20, 1, 20},
                                           Count{1000, 50, 20}, Count{1001, 50, 21},
                                           Count{int64_t{29} * 50 * 2000000000, int64_t{29} * 50 * 100000000, 20},
                                           Count{-5, 100000000, 20}));

// The amounts sit on both sides of each limit: 1,000,000 already takes the 0.9 scale and
// 10,000,000 already takes 0.8.
TEST(PrizeCounter, AnOverflowedPrizeShowsTwoBillionAndScalesFollowTheAmount) {
    EXPECT_EQ(PrizeCounter(-1).target(), PrizeCounter::kOverflowShown);
    EXPECT_FLOAT_EQ(PrizeCounter::scaleFor(999999), 1.0f);
    EXPECT_FLOAT_EQ(PrizeCounter::scaleFor(1000000), 0.9f);
    EXPECT_FLOAT_EQ(PrizeCounter::scaleFor(9999999), 0.9f);
    EXPECT_FLOAT_EQ(PrizeCounter::scaleFor(10000000), 0.8f);
}

TEST(MultiplierDraw, FollowsTheBandsOver200) {
    data_test::Env env;
    Config config(env.data.get(), env.csv.get());
    RandomSource::Scope keep;
    RandomSource::useSeed(2026);
    // The config has to draw from the seeded source; otherwise the sample would differ between
    // runs and the tolerances below could fail by chance.
    config.setRandomSource([] { return RandomSource::next32(); });
    const int n = 200000;
    std::map<int, int> seen;
    for (int i = 0; i < n; ++i) {
        config.setBonusMultipleResult();
        ++seen[config.getBonusMultipleResult()];
    }
    // Expected shares out of 200; each within 5 standard errors (binomial,
    // n = 200,000), i.e. a relative 3% on the common bands, 30% on x50.
    const std::map<int, double> want = {{50, 1},   {20, 5},   {10, 20},  {7, 40},
                                        {2, 33.5}, {3, 33.5}, {4, 33.5}, {5, 33.5}};
    // This must come before the loop, since seen[m] inserts a zero entry for a multiplier that was
    // never drawn and would hide the gap. With equal sizes and every wanted value near its count,
    // no unlisted multiplier can have appeared.
    EXPECT_EQ(seen.size(), want.size());
    for (const auto& [m, share] : want) {
        // For x10 the share 20 gives p = 0.1, so 20,000 hits are expected with a deviation of
        // about 134, and the count may be off by about 671.
        const double p = share / 200.0;
        const double sd = std::sqrt(n * p * (1 - p));
        EXPECT_NEAR(seen[m], n * p, 5 * sd) << "x" << m;
    }
}

TEST(MultiplierReel, StopsOnTheDrawnFaceAndShowsOneToFiftyElsewhere) {
    RandomSource::Scope keep;
    RandomSource::useSeed(3);
    std::set<int> others;
    for (int k = 0; k < 200; ++k) {
        const auto faces = MultiplierReel::faces(7);
        EXPECT_EQ(faces[MultiplierReel::kStopFace], 7);
        for (int i = 0; i < MultiplierReel::kFaces; ++i) {
            if (i == MultiplierReel::kStopFace) continue;
            ASSERT_GE(faces[static_cast<size_t>(i)], 1);
            ASSERT_LE(faces[static_cast<size_t>(i)], 50);
            others.insert(faces[static_cast<size_t>(i)]);
        }
    }
    // The values were held to 1 to 50 above, so 50 distinct ones mean every number turned up,
    // including the drawn 7 on faces other than the stop face.
    EXPECT_EQ(others.size(), 50u);
    // Face 22 ends 200 units above the origin: 22 x 100 - 2000.
    EXPECT_FLOAT_EQ(MultiplierReel::kStopFace * MultiplierReel::kFaceSpacing - MultiplierReel::kTravel, 200.0f);
}

TEST(PendingBonusPrize, AFixedPrizeSurvivesAKillAndIsCreditedOnceAtTheNextStart) {
    data_test::Env env(data_test::seed("1000"));
    PendingBonusPrize::fix(*env.store, 4350);
    env.reopen();  // the process dies before the play screen credited it
    EXPECT_EQ(PendingBonusPrize::owed(*env.store), 4350);
    EXPECT_EQ(PendingBonusPrize::creditAtStart(*env.store, *env.data), 4350);
    // The credit is the stored 1000 plus the owed 4350. After the next reopen the balance is read
    // before creditAtStart runs again, so 5350 must have come from the store, and the second call
    // must find nothing left to pay.
    EXPECT_EQ(env.data->getTotalCoinNum(), "5350");
    env.reopen();
    EXPECT_EQ(env.data->getTotalCoinNum(), "5350");
    EXPECT_EQ(PendingBonusPrize::creditAtStart(*env.store, *env.data), 0);
    EXPECT_EQ(env.data->getTotalCoinNum(), "5350");
}

// Here the prize is paid by hand instead of by creditAtStart. If the cleared prize were still owed
// after the restart, the 900 would be paid twice and the balance would be 2800 instead of 1900.
TEST(PendingBonusPrize, ClearedWithTheCreditNothingIsOwedAfterARestart) {
    data_test::Env env(data_test::seed("1000"));
    PendingBonusPrize::fix(*env.store, 900);
    // What the play screen does on return: clear, then credit and save.
    PendingBonusPrize::clear(*env.store);
    env.data->addTotalCoinNum("900");
    env.data->saveTotalCoinNumToXml();
    env.reopen();
    EXPECT_EQ(PendingBonusPrize::creditAtStart(*env.store, *env.data), 0);
    EXPECT_EQ(env.data->getTotalCoinNum(), "1900");
}

TEST(PendingBonusPrize, AStoredValueThatIsNoAmountIsLoggedAndPaysNothing) {
    data_test::LogCapture log;
    data_test::Env env(data_test::seed("1000"));
    // The text starts with valid digits on purpose: a parser that stopped at the x would read 12
    // and raise the balance to 1012.
    env.store->setStringForKey(PendingBonusPrize::kKey, "12x");
    env.store->flush();
    EXPECT_EQ(PendingBonusPrize::creditAtStart(*env.store, *env.data), 0);
    EXPECT_TRUE(log.contains("not a prize"));
    // The bad value must also be removed, or the next start would meet it again.
    EXPECT_FALSE(env.store->hasKey(PendingBonusPrize::kKey));
    EXPECT_EQ(env.data->getTotalCoinNum(), "1000");
}

}  // namespace
