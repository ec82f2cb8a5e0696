// The coin flip: which side sequences end the game and what they pay, the
// twelfth-coin rule taking precedence, taps that count for nothing, and the
// draw going through the game's random source.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "bonus/models/BonusRandomPlayer.h"
#include "bonus/models/CoinFlipGame.h"
#include "outcome/RandomSource.h"
#include "support/LogCapture.h"

namespace {

constexpr int G = CoinFlipGame::kGold;
constexpr int S = CoinFlipGame::kStone;

// A full game as the sides turned, in order. The flag tells which rule must end it: two stones in
// a row, or, when false, the twelfth coin.
struct Flips {
    const char* name;
    std::vector<int> kinds;
    int sum;
    bool twoStones;
};

class CoinFlipRule : public ::testing::TestWithParam<Flips> {};

TEST_P(CoinFlipRule, EndsWhereTheRuleSaysAndPaysTheSum) {
    const Flips& c = GetParam();
    CoinFlipGame g;
    CoinFlipGame::Flip f;
    for (size_t i = 0; i < c.kinds.size(); ++i) {
        ASSERT_FALSE(g.ended()) << "ended before coin " << i + 1;
        // The side is forced, so the random source plays no part. The last flip is kept after the
        // loop because its flags say how the game ended.
        f = g.flipAs(static_cast<int>(i), c.kinds[i]);
        ASSERT_NE(f.status, CoinFlipGame::Status::Ignored);
    }
    EXPECT_TRUE(g.ended());
    EXPECT_EQ(f.twoStones, c.twoStones);
    // Exactly one of the two flags may be set, even when both conditions hold on the same coin.
    EXPECT_EQ(f.twelfth, !c.twoStones);
    EXPECT_EQ(g.sum(), c.sum);
    EXPECT_EQ(CoinFlipGame::sumFor(c.kinds), c.sum);
    EXPECT_EQ(g.prize(40), 40LL * c.sum);
}

// A stone is worth 25 and a gold side 50, and the coins that end the game count too. S, G, S, G,
// S, S gives 4 x 25 + 2 x 50 = 200.
INSTANTIATE_TEST_SUITE_P(
    Sequences, CoinFlipRule,
    ::testing::Values(Flips{"TwoStonesFirst", {S, S}, 50, true},
                      Flips{"StonesApartGoOn", {S, G, S, G, S, S}, 200, true},
                      Flips{"TwelveGold", {G, G, G, G, G, G, G, G, G, G, G, G}, 600, false},
                      Flips{"AlternatingToTheEnd", {S, G, S, G, S, G, S, G, S, G, S, G}, 450, false},
                      // A stone after a stone on the twelfth coin: one ending, by the twelfth-coin rule.
                      Flips{"StonePairOnTheTwelfth", {G, S, G, S, G, S, G, S, G, G, S, S}, 450, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoinFlipGame, IgnoresATurnedCoinACoinOutOfRangeAndTapsAfterTheEnd) {
    test_support::LogCapture log;
    CoinFlipGame g;
    ASSERT_EQ(g.flipAs(3, S).status, CoinFlipGame::Status::Continue);
    EXPECT_EQ(g.flipAs(3, G).status, CoinFlipGame::Status::Ignored);
    EXPECT_EQ(g.flip(-1).status, CoinFlipGame::Status::Ignored);
    EXPECT_EQ(g.flip(12).status, CoinFlipGame::Status::Ignored);
    // Only the accepted flip counts as turned; the three refused taps leave the game as it was.
    EXPECT_EQ(g.turned(), 1);
    // The pair is judged by the order of accepted flips, so the refused taps since the first stone
    // do not break it.
    ASSERT_EQ(g.flipAs(4, S).status, CoinFlipGame::Status::Ended);
    EXPECT_EQ(g.flip(5).status, CoinFlipGame::Status::Ignored);
    EXPECT_EQ(g.sum(), 50);
    EXPECT_GE(log.count(eng::LogLevel::Warning), 4);
}

TEST(CoinFlipGame, ABadSideIsLoggedAndDrawn) {
    test_support::LogCapture log;
    CoinFlipGame g;
    const CoinFlipGame::Flip f = g.flipAs(0, 7);
    // 7 is neither side. The flip still goes ahead with a drawn side, so the coin is not lost.
    EXPECT_TRUE(f.kind == G || f.kind == S);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
}

TEST(CoinFlipGame, TheSideIsTheLowBitOfTheDrawAndASeedReplaysAGame) {
    std::vector<uint32_t> draws = {6, 3, 9, 2};
    size_t i = 0;
    // The source refers to the local list and index, so it must be replaced before they go out of
    // scope. The seeding further down does that.
    RandomSource::useCustom([&] { return draws[i++ % draws.size()]; });
    CoinFlipGame g;
    EXPECT_EQ(g.flip(0).kind, G);  // 6: even
    EXPECT_EQ(g.flip(1).kind, S);  // 3: odd
    RandomSource::useSeed(77);
    CoinFlipGame a;
    a.playRandom();
    // Seeding again restarts the sequence, so the second game gets the draws of the first.
    RandomSource::useSeed(77);
    CoinFlipGame b;
    b.playRandom();
    EXPECT_EQ(a.kinds(), b.kinds());
    RandomSource::useSystem();
}

TEST(CoinFlipGame, RandomGamesStayInsideTheRules) {
    RandomSource::useSeed(5);
    std::map<int, int> endings;
    for (int n = 0; n < 2000; ++n) {
        CoinFlipGame g;
        const int sum = g.playRandom();
        ASSERT_TRUE(g.ended());
        ASSERT_LE(sum, CoinFlipGame::kMaxSum);
        // The sum kept during play must match the one worked out from the finished list of sides.
        ASSERT_EQ(sum, CoinFlipGame::sumFor(g.kinds()));
        // Counts games by the number of coins turned, which shows where they ended.
        ++endings[g.turned()];
    }
    // Both endings occur: early stone pairs and full twelve-coin games.
    EXPECT_GT(endings[2], 0);
    EXPECT_GT(endings[12], 0);
    RandomSource::useSystem();
}

TEST(CoinFlipGame, PrizeIsSixtyFourBitAndSaturates) {
    CoinFlipGame g;
    for (int i = 0; i < CoinFlipGame::kCoins; ++i) g.flipAs(i, G);
    EXPECT_EQ(g.prize(10'000'000), 6'000'000'000LL);
    // Twelve gold sides make a sum of 600, far too much for this bet in 64 bits, so the prize
    // stays at the maximum. A negative bet pays 0.
    EXPECT_EQ(g.prize(INT64_MAX / 2), INT64_MAX);
    EXPECT_EQ(g.prize(-5), 0);
}

TEST(CoinFlipGame, TheSimulatorPlaysChinaForSumTimesBet) {
    BonusRandomPlayer p("China");
    ASSERT_TRUE(p.simulated());
    RandomSource::useSeed(9);
    for (int n = 0; n < 200; ++n) {
        const int64_t prize = p.play(25, 10);
        ASSERT_EQ(prize % 250, 0);  // sums are multiples of 25, bet 10, no line factor
        // The shortest game, two stones, has the smallest sum: 50 x 10 = 500. Twelve gold sides
        // give the largest, 600 x 10 = 6000.
        ASSERT_GE(prize, 500);
        ASSERT_LE(prize, 6000);
    }
    RandomSource::useSystem();
}

}  // namespace
