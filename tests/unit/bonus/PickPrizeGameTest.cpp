// The pick-a-prize climb: the prize rule over whole climbs, the shuffle
// keeping each row's values, picks out of turn, and 64-bit prizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "bonus/models/PickPrizeGame.h"
#include "outcome/RandomSource.h"
#include "support/LogCapture.h"

namespace {

using Rows = std::array<PickPrizeGame::Row, PickPrizeGame::kRows>;

// Table rows as they are: row r's value at column c is table()[r][c].
Rows unshuffled() { return PickPrizeGame::table(); }

// The column of `value` in an unshuffled row.
int columnOf(int row, int value) {
    const auto& r = PickPrizeGame::table()[static_cast<size_t>(row)];
    return static_cast<int>(std::find(r.begin(), r.end(), value) - r.begin());
}

struct Climb {
    const char* name;
    std::vector<int> values;  // picked values, bottom row first
    int sum;
    int picks;
};

class PickPrizeRule : public ::testing::TestWithParam<Climb> {};

TEST_P(PickPrizeRule, PaysTheRuleForTheValuesPicked) {
    const Climb& c = GetParam();
    PickPrizeGame g;
    g.dealFixed(unshuffled());
    for (size_t i = 0; i < c.values.size(); ++i) {
        ASSERT_FALSE(g.ended()) << "ended before pick " << i + 1;
        const auto p = g.pick(columnOf(static_cast<int>(i), c.values[i]));
        ASSERT_EQ(p.value, c.values[i]);
        EXPECT_EQ(p.status,
                  i + 1 == c.values.size() ? PickPrizeGame::PickStatus::Ended : PickPrizeGame::PickStatus::Continue);
    }
    EXPECT_TRUE(g.ended());
    EXPECT_EQ(g.picks(), c.picks);
    EXPECT_EQ(g.multiplierSum(), c.sum);
    EXPECT_EQ(PickPrizeGame::sumFor(c.values), c.sum);
    // 25 lines at a bet of 40.
    EXPECT_EQ(g.linePrize(25), c.sum * 25);
    EXPECT_EQ(g.totalPrize(25, 40), int64_t{c.sum} * 25 * 40);
}

INSTANTIATE_TEST_SUITE_P(Climbs, PickPrizeRule,
                         ::testing::Values(Climb{"EmptyFirstPick", {0}, 1, 1}, Climb{"EndsInRow2", {2, 0}, 2, 2},
                                           Climb{"EndsInRow3", {1, 3, 0}, 4, 3},
                                           Climb{"EndsInRow4", {1, 2, 3, 0}, 6, 4},
                                           Climb{"TopThenEmpty", {6, 7, 8, 0}, 21, 4},
                                           Climb{"FourOrdinary", {1, 1, 2, 4}, 8, 4},
                                           Climb{"FourTops", {6, 7, 8, 8}, 29, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PickPrizeGame, ShuffleKeepsEveryRowsValuesAndVariesTheirOrder) {
    RandomSource::Scope keep;
    RandomSource::useSeed(7);
    std::map<int, int> topColumns;
    for (int n = 0; n < 700; ++n) {
        PickPrizeGame g;
        g.deal();
        for (int r = 0; r < PickPrizeGame::kRows; ++r) {
            auto got = g.row(r);
            auto want = PickPrizeGame::table()[static_cast<size_t>(r)];
            std::sort(got.begin(), got.end());
            ASSERT_EQ(got, want) << "row " << r + 1;
        }
        ++topColumns[static_cast<int>(std::find(g.row(0).begin(), g.row(0).end(), 6) - g.row(0).begin())];
    }
    // Row 1's top lands on every column, about 100 times each.
    ASSERT_EQ(topColumns.size(), 7u);
    for (const auto& [col, n] : topColumns) EXPECT_NEAR(n, 100, 40) << "column " << col;
}

TEST(PickPrizeGame, PicksOutOfTurnOrAfterTheEndCountForNothing) {
    test_support::LogCapture log;
    PickPrizeGame g;
    g.dealFixed(unshuffled());
    EXPECT_EQ(g.pick(1, 3).status, PickPrizeGame::PickStatus::Ignored);  // row 2 before row 1
    EXPECT_EQ(g.pick(0, 7).status, PickPrizeGame::PickStatus::Ignored);  // no such column
    EXPECT_EQ(g.pick(0, columnOf(0, 0)).status, PickPrizeGame::PickStatus::Ended);
    // A second tap on the ending pick's row, and any later tap.
    EXPECT_EQ(g.pick(0, columnOf(0, 6)).status, PickPrizeGame::PickStatus::Ignored);
    EXPECT_EQ(g.pick(1, 0).status, PickPrizeGame::PickStatus::Ignored);
    EXPECT_EQ(g.multiplierSum(), 1);
    EXPECT_EQ(g.picks(), 1);
    EXPECT_EQ(g.openRow(), -1);
}

TEST(PickPrizeGame, AFixedDealThatIsNotTheTableIsLoggedAndDealtAfresh) {
    test_support::LogCapture log;
    Rows rows = unshuffled();
    rows[2][0] = 8;  // two tops of 8 and one empty cell fewer
    PickPrizeGame g;
    g.dealFixed(rows);
    EXPECT_TRUE(log.contains("row 3"));
    auto got = g.row(2);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, PickPrizeGame::table()[2]);
}

TEST(PickPrizeGame, PrizesOfLargeBetsStay64BitAndNeverTurnNegative) {
    PickPrizeGame g;
    g.dealFixed(unshuffled());
    for (int r = 0; r < 4; ++r) g.pick(columnOf(r, PickPrizeGame::topValue(r)));
    ASSERT_EQ(g.multiplierSum(), PickPrizeGame::kMaxSum);
    // 29 x 50 lines x 2^31 passes 32 bits.
    EXPECT_EQ(g.totalPrize(50, int64_t{1} << 31), int64_t{29} * 50 * (int64_t{1} << 31));
    EXPECT_EQ(g.totalPrize(50, INT64_MAX / 100), INT64_MAX);
    EXPECT_EQ(g.totalPrize(0, 100), 0);
    EXPECT_EQ(g.totalPrize(25, -5), 0);
}

TEST(PickPrizeGame, ARandomPlayerMatchesTheClimbsOdds) {
    RandomSource::Scope keep;
    RandomSource::useSeed(11);
    // Passing all four rows: 6/7 x 5/7 x 4/7 x 3/7 = 360/2401.
    const int n = 40000;
    int four = 0;
    long long sum = 0;
    PickPrizeGame g;
    for (int i = 0; i < n; ++i) {
        sum += g.playRandom();
        four += g.gained().size() == 4;
    }
    EXPECT_NEAR(static_cast<double>(four) / n, 360.0 / 2401.0, 0.01);
    // Mean multiplier: 1/7 (empty first pick) + the sum over rows of
    // P(reach the row) x (row total / 7) = 13,855 / 2,401, about 5.77;
    // the standard error here is about 0.03.
    EXPECT_NEAR(static_cast<double>(sum) / n, 13855.0 / 2401.0, 0.12);
}

}  // namespace
