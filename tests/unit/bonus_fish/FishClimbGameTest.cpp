// The fish climb's rules: what a climb pays for the fish caught, which catch
// ends it, catches out of turn, the tags, the shuffle through the game's
// random source and the simulator's player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bonus/models/BonusRandomPlayer.h"
#include "bonus/models/FishClimbGame.h"
#include "bonus/models/PickPrizeGame.h"
#include "outcome/RandomSource.h"
#include "support/LogCapture.h"

namespace {

using Rows = std::array<FishClimbGame::Row, FishClimbGame::kRows>;

// The column of `value` in the unshuffled table row.
int columnOf(int row, int value) {
    // A value the row lacks gives the row's size, one past the last column, not an error. The
    // tests only ask for values the table holds, and columns found here fit a game only while its
    // rows are dealt unshuffled.
    const auto& r = PickPrizeGame::table()[static_cast<size_t>(row)];
    return static_cast<int>(std::find(r.begin(), r.end(), value) - r.begin());
}

// One climb and the sum it must reach. The sum is what the game reports, not always the plain
// total: a climb of just {0} has a sum of 1.
struct Climb {
    const char* name;
    std::vector<int> caught;  // bottom row first
    int sum;
};

class FishClimbRule : public ::testing::TestWithParam<Climb> {};

// Each catch is made in the row the game says is open, so the loop also proves that the open row
// moves up by one per catch and becomes -1 once the climb has ended.
TEST_P(FishClimbRule, PaysTheCaughtSumTimesLinesTimesBetAndEndsWhereTheRuleSays) {
    const Climb& c = GetParam();
    FishClimbGame g;
    g.dealFixed(PickPrizeGame::table());
    for (size_t i = 0; i < c.caught.size(); ++i) {
        const int row = static_cast<int>(i);
        ASSERT_EQ(g.openRow(), row);
        const FishClimbGame::Catch k = g.pick(row, columnOf(row, c.caught[i]));
        // Fatal, because a different value here would make each later status and sum meaningless.
        ASSERT_EQ(k.value, c.caught[i]);
        // Only an empty fish or the top row's catch ends the climb.
        const bool last = i + 1 == c.caught.size();
        EXPECT_EQ(k.status, last ? FishClimbGame::Status::Ended : FishClimbGame::Status::Continue) << "catch " << i + 1;
    }
    EXPECT_TRUE(g.ended());
    EXPECT_EQ(g.openRow(), -1);
    EXPECT_EQ(g.caught(), c.caught);
    EXPECT_EQ(g.sum(), c.sum);
    // 25 lines at a bet of 40, and 9 lines at 1.
    EXPECT_EQ(g.linePrize(25), int64_t{c.sum} * 25);
    EXPECT_EQ(g.prize(25, 40), int64_t{c.sum} * 25 * 40);
    EXPECT_EQ(g.prize(9, 1), int64_t{c.sum} * 9);
}

// An empty fish adds nothing once something was caught: {2, 7, 8, 0} gives 17. FourOrdinary holds
// no empty fish and still ends, as its fourth catch is in the top row: 1 + 1 + 2 + 4 = 8.
INSTANTIATE_TEST_SUITE_P(Climbs, FishClimbRule,
                         ::testing::Values(Climb{"EmptyFirstFishPaysOne", {0}, 1}, Climb{"EmptyInRow2", {6, 0}, 6},
                                           Climb{"EmptyInRow3", {1, 3, 0}, 4}, Climb{"EmptyInRow4", {2, 7, 8, 0}, 17},
                                           Climb{"FourOrdinary", {1, 1, 2, 4}, 8}, Climb{"FourTops", {6, 7, 8, 8}, 29}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FishClimbGame, TheSumRunsCatchByCatch) {
    FishClimbGame g;
    g.dealFixed(PickPrizeGame::table());
    EXPECT_EQ(g.sum(), 0);
    g.pick(0, columnOf(0, 2));
    EXPECT_EQ(g.sum(), 2);
    g.pick(1, columnOf(1, 3));
    EXPECT_EQ(g.sum(), 5);
    g.pick(2, columnOf(2, 8));
    EXPECT_EQ(g.sum(), 13);
    EXPECT_EQ(g.prize(20, 5), 13 * 20 * 5);
}

TEST(FishClimbGame, CatchesOutOfTurnOrAfterTheEndCountForNothing) {
    test_support::LogCapture log;
    FishClimbGame g;
    g.dealFixed(PickPrizeGame::table());
    // With row 0 open, these are two rows above it, a row below the board, and a column on either
    // side of the valid 0 to 6.
    const struct { int row, column; } kIgnored[] = {{1, 3}, {3, 0}, {-1, 0}, {0, -1}, {0, 7}};
    for (const auto& k : kIgnored) EXPECT_EQ(g.pick(k.row, k.column).status, FishClimbGame::Status::Ignored);
    EXPECT_EQ(g.picks(), 0);
    EXPECT_EQ(g.sum(), 0);
    ASSERT_EQ(g.pick(0, columnOf(0, 0)).status, FishClimbGame::Status::Ended);
    EXPECT_EQ(g.pick(1, 0).status, FishClimbGame::Status::Ignored);
    // The sum is 1 although the list of catches holds a single 0: the floor for an empty first
    // fish is applied to the sum and leaves the recorded catch as it was.
    EXPECT_EQ(g.sum(), 1);
    EXPECT_EQ(g.caught(), std::vector<int>{0});
}

// A tag is 888 + 7 x row + column, so the last fish, row 3 column 6, has 888 + 21 + 6 = 915.
TEST(FishClimbGame, TagsRunFrom888RowByRowFromTheBottom) {
    EXPECT_EQ(FishClimbGame::tagOf(0, 0), 888);
    EXPECT_EQ(FishClimbGame::tagOf(0, 6), 894);
    EXPECT_EQ(FishClimbGame::tagOf(1, 0), 895);
    EXPECT_EQ(FishClimbGame::tagOf(3, 6), 915);
    // The loop starts one tag below the range and stops one above it, so both borders are tested,
    // and each valid tag must survive the trip to a place and back.
    for (int tag = 887; tag <= 916; ++tag) {
        int row = -1, column = -1;
        const bool fish = FishClimbGame::placeOf(tag, row, column);
        EXPECT_EQ(fish, tag >= 888 && tag <= 915) << tag;
        if (fish) {
            EXPECT_EQ(FishClimbGame::tagOf(row, column), tag);
        }
    }
}

TEST(FishClimbGame, PrizesAreSixtyFourBitAndSaturate) {
    FishClimbGame g;
    g.dealFixed(PickPrizeGame::table());
    // The last column of the unshuffled table holds each row's highest value, which gives 6 + 7 +
    // 8 + 8 = 29.
    for (int r = 0; r < FishClimbGame::kRows; ++r) g.pick(r, FishClimbGame::kColumns - 1);
    ASSERT_EQ(g.sum(), 29);
    // Above the 32-bit range, still positive.
    EXPECT_EQ(g.prize(50, 2'000'000'000), int64_t{29} * 50 * 2'000'000'000);
    // 29 x 50 is 1450, so the product would be about 145 times the largest 64-bit value; the prize
    // stops at that limit instead of wrapping. A count of zero or a negative bet gives 0.
    EXPECT_EQ(g.prize(50, INT64_MAX / 10), INT64_MAX);
    EXPECT_EQ(g.prize(0, 100), 0);
    EXPECT_EQ(g.prize(25, -5), 0);
}

TEST(FishClimbGame, ShuffleIsThePickAPrizeShuffleAndASeedReplaysIt) {
    RandomSource::Scope keep;
    for (uint64_t seed : {1u, 5u, 99u}) {
        RandomSource::useSeed(seed);
        FishClimbGame fish;
        fish.deal();
        // The seed is set again so that the second game sees the same draws as the first. Without
        // it the two shuffles would continue one sequence and differ.
        RandomSource::useSeed(seed);
        PickPrizeGame pick;
        pick.deal();
        for (int r = 0; r < FishClimbGame::kRows; ++r) {
            EXPECT_EQ(fish.row(r), pick.row(r)) << "seed " << seed << " row " << r + 1;
            // Sorting a copy undoes the shuffle. It matches the table directly because the table's
            // rows are in ascending order.
            auto got = fish.row(r);
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, PickPrizeGame::table()[static_cast<size_t>(r)]);
        }
    }
}

TEST(FishClimbGame, AFixedDealThatIsNoTableRowIsLoggedAndDealtAfresh) {
    test_support::LogCapture log;
    Rows rows = PickPrizeGame::table();
    rows[2][0] = 5;  // row 3 holds no 5
    FishClimbGame g;
    g.dealFixed(rows);
    // The bad row costs one error, and the row that comes out is a full table row again, so the 5
    // never reaches play.
    EXPECT_EQ(log.errors(), 1) << log.errorText();
    auto got = g.row(2);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, PickPrizeGame::table()[2]);
}

TEST(FishClimbGame, TheSimulatorPlaysTheClimbAtItsExpectedReturn) {
    RandomSource::Scope keep;
    RandomSource::useSeed(17);
    BonusRandomPlayer player("Submarine");
    ASSERT_TRUE(player.simulated());
    // Expected sum of a random climb: 12/7 + 6/7 x 2 + 30/49 x 16/7 + 120/343 x 16/7 + 1/7.
    const double expected = 12.0 / 7 + 12.0 / 7 + 30.0 / 49 * 16 / 7 + 120.0 / 343 * 16 / 7 + 1.0 / 7;
    const int kPlays = 20000;
    int64_t total = 0;
    for (int i = 0; i < kPlays; ++i) {
        const int64_t p = player.play(10, 3);
        // Ten lines at a bet of 3 make 30 per point of the sum, so a play lies between 1 x 30 and
        // 29 x 30 = 870.
        ASSERT_EQ(p % 30, 0) << "a whole multiplier times lines times bet";
        ASSERT_GE(p, 30);
        ASSERT_LE(p, 29 * 30);
        total += p;
    }
    // Dividing by the plays and by 30 turns the total back into an average sum. The fixed seed
    // makes the result repeatable, so the tolerance covers one known sample.
    EXPECT_NEAR(static_cast<double>(total) / kPlays / 30, expected, 0.15);
}

}  // namespace
