// The third-of-a-kind collection: the first triple ends the game and pays
// its symbol's multiplier, within eleven taps; the draw rule; taps that
// count for nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bonus/models/BonusRandomPlayer.h"
#include "bonus/models/ThirdOfAKindGame.h"
#include "outcome/RandomSource.h"
#include "support/LogCapture.h"

namespace {

// One game as the symbols of coins 0, 1, 2 and so on. The list stops at the tap that completes the
// first triple.
struct Collection {
    const char* name;
    std::vector<int> symbols;
    int winner;
    int64_t prize;  // at 25 lines, bet 100
};

class ThirdOfAKindRule : public ::testing::TestWithParam<Collection> {};

TEST_P(ThirdOfAKindRule, TheFirstTripleWins) {
    const Collection& c = GetParam();
    ThirdOfAKindGame g;
    for (size_t i = 0; i < c.symbols.size(); ++i) {
        ASSERT_FALSE(g.ended()) << "ended before tap " << i + 1;
        // revealAs sets the symbol instead of drawing it, and using the loop index as the coin
        // means that no coin is turned twice.
        const ThirdOfAKindGame::Reveal r = g.revealAs(static_cast<int>(i), c.symbols[i]);
        ASSERT_TRUE(r.taken);
        // Only the last listed symbol may end the game.
        EXPECT_EQ(r.ended, i + 1 == c.symbols.size());
    }
    EXPECT_EQ(g.winner(), c.winner);
    EXPECT_EQ(ThirdOfAKindGame::winnerFor(c.symbols), c.winner);
    EXPECT_EQ(g.prize(25, 100), c.prize);
    // The line prize leaves out the bet: for symbol 1 it is 2 x 25 = 50, against a full prize of
    // 5000.
    EXPECT_EQ(g.linePrize(25), c.prize / 100);
}

// In the eleven-tap game each of the five symbols has been seen twice after ten taps, so any
// further coin makes a triple. It is symbol 4, which pays 7 x 25 x 100 = 17,500.
INSTANTIATE_TEST_SUITE_P(
    Games, ThirdOfAKindRule,
    ::testing::Values(Collection{"ThreeInTheFirstThreeTaps", {1, 1, 1}, 1, 2 * 25 * 100},
                      Collection{"EleventhTapAtTheLatest", {1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 4}, 4, 7 * 25 * 100},
                      Collection{"FirstToThreeNotTheMostSeen", {5, 2, 5, 2, 3, 5}, 5, 10 * 25 * 100},
                      Collection{"SymbolTwo", {2, 3, 2, 3, 2}, 2, 4 * 25 * 100},
                      Collection{"SymbolThree", {3, 1, 3, 1, 3}, 3, 6 * 25 * 100}),
    [](const ::testing::TestParamInfo<Collection>& i) { return i.param.name; });

TEST(ThirdOfAKindGame, MultipliersBySymbol) {
    // Indexed by symbol. 0 and 6 lie just outside the range 1 to 5 and must give 0.
    const int kExpected[] = {0, 2, 4, 6, 7, 10, 0};
    for (int s = 0; s <= 6; ++s) EXPECT_EQ(ThirdOfAKindGame::multiplier(s), kExpected[s]) << s;
}

TEST(ThirdOfAKindGame, TheSymbolIsTheDrawModuloFivePlusOne) {
    // 7, 12 and 2 all leave 2 when divided by 5 and so give symbol 3, while 4 gives symbol 5. The
    // third 3 comes on the fourth reveal and ends the game.
    const std::vector<uint32_t> draws = {7, 12, 4, 2, 22};  // symbols 3, 3, 5, 3
    size_t next = 0;
    RandomSource::useCustom([&] { return draws[next++ % draws.size()]; });
    ThirdOfAKindGame g;
    EXPECT_EQ(g.reveal(0).symbol, 3);
    EXPECT_EQ(g.reveal(1).symbol, 3);
    EXPECT_EQ(g.reveal(2).symbol, 5);
    const ThirdOfAKindGame::Reveal last = g.reveal(3);
    EXPECT_EQ(last.symbol, 3);
    EXPECT_EQ(last.seen, 3);
    EXPECT_TRUE(last.ended);
    // The custom source refers to local variables of this test, so it must be replaced before they
    // go.
    RandomSource::useSeed(1);
}

TEST(ThirdOfAKindGame, TapsThatCountForNothingAreIgnoredAndLogged) {
    test_support::LogCapture log;
    ThirdOfAKindGame g;
    EXPECT_TRUE(g.revealAs(4, 2).taken);
    EXPECT_FALSE(g.revealAs(4, 3).taken);  // turned once
    // The coins are numbered 0 to 14, so 15 is the first index outside.
    EXPECT_FALSE(g.revealAs(15, 3).taken);
    EXPECT_FALSE(g.revealAs(5, 6).taken);  // no such symbol
    // Refused taps are not counted, so only the first reveal shows here.
    EXPECT_EQ(g.taps(), 1);
    EXPECT_EQ(g.prize(25, 100), 0);  // nothing won yet
    // Coins 0 and 1 join coin 4 to make three of symbol 2, which ends the game for the check that
    // follows.
    g.revealAs(0, 2);
    g.revealAs(1, 2);
    EXPECT_FALSE(g.revealAs(2, 2).taken);  // after the end
    EXPECT_EQ(g.taps(), 3);
    EXPECT_GE(log.count(eng::LogLevel::Warning), 4);
}

TEST(ThirdOfAKindGame, RandomGamesEndOnTheFirstTripleWithinElevenTaps) {
    RandomSource::useSeed(23);
    // Remembers whether the longest possible game came up, so the limit of eleven is shown to be
    // reached and not merely respected.
    bool sawEleven = false;
    for (int round = 0; round < 3000; ++round) {
        ThirdOfAKindGame g;
        const int64_t prize = g.playRandom(10, 3);
        ASSERT_TRUE(g.ended());
        EXPECT_LE(g.taps(), ThirdOfAKindGame::kMostTaps);
        EXPECT_GE(g.taps(), 3);
        // The winning triple is completed by the last coin, so the last symbol is the winner's.
        EXPECT_EQ(g.symbols().back(), g.winner());
        EXPECT_EQ(g.seen(g.winner()), 3);
        for (int s = 1; s <= 5; ++s) {
            if (s != g.winner()) {
                // Another symbol with three coins would have ended the game earlier.
                EXPECT_LE(g.seen(s), 2);
            }
        }
        EXPECT_EQ(prize, ThirdOfAKindGame::multiplier(g.winner()) * 10 * 3);
        sawEleven = sawEleven || g.taps() == 11;
    }
    EXPECT_TRUE(sawEleven);
}

TEST(ThirdOfAKindGame, TheSimulatorPlaysWolfAndIndia) {
    RandomSource::useSeed(9);
    for (const char* theme : {"Wolf", "India"}) {
        BonusRandomPlayer player(theme);
        ASSERT_TRUE(player.simulated()) << theme;
        for (int i = 0; i < 100; ++i) {
            // 5 lines at bet 2 make 10, so the multipliers 2, 4, 6, 7 and 10 give exactly the five
            // prizes accepted below.
            const int64_t p = player.play(5, 2);
            EXPECT_TRUE(p == 20 || p == 40 || p == 60 || p == 70 || p == 100) << theme << " paid " << p;
        }
    }
}

}  // namespace
