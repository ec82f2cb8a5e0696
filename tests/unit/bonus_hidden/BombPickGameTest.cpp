// The bomb pick: which reveal ends the game and what it pays, the deal's
// draw rule, taps that count for nothing, and 64-bit prizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bonus/models/BombPickGame.h"
#include "bonus/models/BonusRandomPlayer.h"
#include "outcome/RandomSource.h"
#include "support/LogCapture.h"

namespace {

using Kind = BombPickGame::Kind;

// Opens a closed piece holding `value`; -1 when none is left.
int openValue(BombPickGame& g, int value) {
    // Returns the lowest closed match, so repeated values such as Cat's two 90s are handed out one
    // after the other as they are opened.
    for (int i = 0; i < g.pieces(); ++i)
        if (!g.isOpen(i) && g.dealt()[static_cast<size_t>(i)] == value) return i;
    return -1;
}

// A scripted game given by values instead of piece numbers, which keeps it independent of the
// order in which the pieces lie.
struct Game {
    const char* name;
    Kind kind;
    std::vector<int> reveals;  // values in tap order
    int endsOnTap;             // 1-based
    // The sum before the bet is applied. When no value was found it is the line count, here 25.
    int64_t paidSum;           // at 25 lines
};

class BombPickRule : public ::testing::TestWithParam<Game> {};

TEST_P(BombPickRule, EndsOnTheSecondEmptyAndPaysTheSum) {
    const Game& c = GetParam();
    constexpr int kLines = 25;
    constexpr int64_t kBet = 300;
    BombPickGame g(c.kind);
    // Deals the theme's own list in its listed order, so nothing is drawn and openValue can find
    // every scripted value.
    ASSERT_TRUE(g.dealFixed(BombPickGame::valuesOf(c.kind)));
    for (size_t i = 0; i < c.reveals.size(); ++i) {
        const int piece = openValue(g, c.reveals[i]);
        ASSERT_GE(piece, 0) << "no closed piece holds " << c.reveals[i];
        const BombPickGame::Reveal r = g.reveal(piece);
        ASSERT_TRUE(r.taken);
        EXPECT_EQ(r.value, c.reveals[i]);
        // Checked on every tap, so ending too early fails as surely as ending too late.
        EXPECT_EQ(r.ended, static_cast<int>(i) + 1 == c.endsOnTap) << "tap " << i + 1;
    }
    EXPECT_TRUE(g.ended());
    EXPECT_EQ(g.emptyPieces().size(), 2u);
    EXPECT_EQ(g.paidSum(kLines), c.paidSum);
    // For a sum of 230 and bet 300 the prize is 69,000. The line count matters only when the sum
    // is empty.
    EXPECT_EQ(g.prize(kLines, kBet), c.paidSum * kBet);
    // The static sum sees only the revealed values and must agree with the game played tap by tap.
    EXPECT_EQ(BombPickGame::sumFor(c.reveals, kLines), c.paidSum);
}

// CatValueAfterFirstEmptyGoesOn pays 90 + 90 + 50 = 230: the first empty costs nothing and the
// second only stops the game. The largest sums come from finding every value before the second
// empty, for Cat 50 + 60 + 70 + 80 + 90 + 90 = 440.
INSTANTIATE_TEST_SUITE_P(
    Games, BombPickRule,
    ::testing::Values(Game{"CatTwoEmptiesFirstPayTheLines", Kind::Cat, {0, 0}, 2, 25},
                      Game{"CatValueAfterFirstEmptyGoesOn", Kind::Cat, {90, 0, 90, 50, 0}, 5, 230},
                      Game{"CatLargestSum", Kind::Cat, {50, 60, 70, 80, 90, 90, 0, 0}, 8, 440},
                      Game{"WarLargestSum", Kind::War, {100, 90, 80, 70, 0, 60, 50, 0}, 8, 450},
                      Game{"WarEmptyFirst", Kind::War, {0, 100, 0}, 3, 100},
                      Game{"PiratesLargestSum", Kind::Pirates, {0, 50, 60, 70, 80, 90, 100, 0}, 8, 450},
                      Game{"PiratesEmptiesFirst", Kind::Pirates, {0, 0}, 2, 25},
                      // Three empty pandas: the third is never reached.
                      Game{"PandaSecondOfThreeEmpties", Kind::Panda, {0, 50, 0}, 3, 50},
                      Game{"PandaLargestSum", Kind::Panda, {50, 60, 70, 80, 90, 0, 0}, 7, 350},
                      Game{"ArabLargestSum", Kind::Arab, {30, 50, 60, 70, 80, 90, 0, 0}, 8, 380},
                      Game{"ArabSmallest", Kind::Arab, {30, 0, 0}, 3, 30}),
    [](const ::testing::TestParamInfo<Game>& i) { return i.param.name; });

TEST(BombPickGame, ListsHoldTheirEmptiesAndLargestSums) {
    const struct {
        Kind kind;
        size_t pieces;
        int empties;
        int64_t maxSum;
    } kLists[] = {{Kind::Cat, 10, 4, 440},
                  {Kind::War, 10, 4, 450},
                  {Kind::Pirates, 9, 3, 450},
                  {Kind::Panda, 8, 3, 350},
                  {Kind::Arab, 8, 2, 380}};
    // The largest sum is the whole list added up, since its empties add nothing. Panda's eight
    // pieces are three empties and 50 to 90, which gives 350.
    for (const auto& l : kLists) {
        const std::vector<int>& v = BombPickGame::valuesOf(l.kind);
        EXPECT_EQ(v.size(), l.pieces);
        EXPECT_EQ(std::count(v.begin(), v.end(), 0), l.empties);
        EXPECT_EQ(BombPickGame::maxSum(l.kind), l.maxSum);
    }
}

TEST(BombPickGame, DealDrawsSlotsWithoutRepeatsAndPandaAndArabMaskTheDraw) {
    // 8 and 9 are slots 8 and 9 of a ten-piece list but slots 0 and 1 of
    // an eight-piece one; a slot drawn again is skipped.
    const std::vector<uint32_t> draws = {8, 9, 8, 0, 1, 2, 3, 4, 5, 6, 7, 9, 8};
    // The expected deals follow from the draws. Cat takes slots 8 and 9 first, its two 90s, skips
    // the repeated 8 and then takes 0 to 7. For Arab the draws 8 and 9 mean slots 0 and 1, so the
    // later 8, 0 and 1 are skipped and 2 to 7 follow.
    struct Case {
        Kind kind;
        std::vector<int> dealt;
    } cases[] = {
        {Kind::Cat, {90, 90, 0, 0, 0, 0, 50, 60, 70, 80}},
        {Kind::Arab, {0, 0, 30, 50, 60, 70, 80, 90}},
        {Kind::Panda, {0, 0, 50, 60, 70, 80, 90, 0}},
    };
    for (const Case& c : cases) {
        // Starts again at the first draw for each theme, so that all three see the same sequence.
        size_t next = 0;
        RandomSource::useCustom([&] { return draws[next++ % draws.size()]; });
        BombPickGame g(c.kind);
        g.deal();
        EXPECT_EQ(g.dealt(), c.dealt) << static_cast<int>(c.kind);
    }
    // Replaces the custom source, whose function refers to a counter that ended with the loop
    // above, before anything else is drawn.
    RandomSource::useSeed(3);
    for (int round = 0; round < 200; ++round) {
        BombPickGame g(Kind::Pirates);
        g.deal();
        std::vector<int> a = g.dealt(), b = BombPickGame::valuesOf(Kind::Pirates);
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        // Equal after sorting means that the deal only reorders the list: no slot is lost or used
        // twice.
        ASSERT_EQ(a, b);
    }
}

TEST(BombPickGame, TapsThatCountForNothingAreIgnoredAndLogged) {
    test_support::LogCapture log;
    BombPickGame g(Kind::War);
    // A valid War list in a chosen order: the empties lie at 0, 2, 8 and 9, and piece 1 holds 50.
    ASSERT_TRUE(g.dealFixed({0, 50, 0, 60, 70, 80, 90, 100, 0, 0}));
    EXPECT_TRUE(g.reveal(1).taken);
    EXPECT_FALSE(g.reveal(1).taken);  // taken once
    EXPECT_FALSE(g.reveal(-1).taken);
    EXPECT_FALSE(g.reveal(10).taken);
    EXPECT_TRUE(g.reveal(0).taken);
    // Piece 0 was the first empty and piece 2 is the second, so this tap ends the game.
    EXPECT_TRUE(g.reveal(2).ended);
    EXPECT_FALSE(g.reveal(3).taken);  // after the end
    // Still 50, so the repeated tap on piece 1 did not add its value a second time.
    EXPECT_EQ(g.rawSum(), 50);
    // Holds piece indexes, not values, in the order they were opened.
    EXPECT_EQ(g.emptyPieces(), (std::vector<int>{0, 2}));
    // One warning for each refused tap: piece 1 again, -1, 10, and piece 3 after the end.
    EXPECT_GE(log.count(eng::LogLevel::Warning), 4);

    // A list that is not the game's is refused and dealt afresh.
    EXPECT_FALSE(g.dealFixed({0, 0, 0}));
    EXPECT_TRUE(log.contains("not the game's list"));
    EXPECT_EQ(g.dealt().size(), 10u);
    // The fresh deal also clears the finished state, so the game can be played again.
    EXPECT_FALSE(g.ended());
}

TEST(BombPickGame, PrizesAre64BitAndSaturate) {
    BombPickGame g(Kind::Cat);
    ASSERT_TRUE(g.dealFixed(BombPickGame::valuesOf(Kind::Cat)));
    // The two 90s make a sum of 180, and the two empties end the game.
    for (int v : {90, 90, 0, 0}) g.reveal(openValue(g, v));
    EXPECT_EQ(g.prize(25, int64_t(1) << 40), 180 * (int64_t(1) << 40));
    // 180 times half of INT64_MAX does not fit in 64 bits, so the prize is held at the maximum.
    EXPECT_EQ(g.prize(25, INT64_MAX / 2), INT64_MAX);
    EXPECT_EQ(g.prize(25, 0), 0);
    // A negative bet pays 0 and never a negative prize.
    EXPECT_EQ(g.prize(25, -5), 0);
}

TEST(BombPickGame, RandomGamesEndExactlyOnTheSecondEmpty) {
    RandomSource::useSeed(17);
    for (Kind kind : {Kind::Cat, Kind::War, Kind::Pirates, Kind::Panda, Kind::Arab}) {
        for (int round = 0; round < 300; ++round) {
            BombPickGame g(kind);
            const int64_t prize = g.playRandom(20, 7);
            const std::vector<int>& seen = g.revealed();
            ASSERT_FALSE(seen.empty());
            // The game stops on its second empty, so the last value revealed must be a 0, and the
            // count below allows just one more before it.
            EXPECT_EQ(seen.back(), 0);
            EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 2);
            // sumFor gets the same 20 lines as the game, because a game that finds nothing pays
            // the line count.
            EXPECT_EQ(prize, BombPickGame::sumFor(seen, 20) * 7);
        }
    }
}

TEST(BombPickGame, TheSimulatorPlaysEveryBombPickTheme) {
    RandomSource::useSeed(5);
    for (const char* theme : {"Cat", "War", "Pirates", "Panda", "Arab"}) {
        BonusRandomPlayer player(theme);
        ASSERT_TRUE(player.simulated()) << theme;
        for (int i = 0; i < 100; ++i) {
            // With bet 1 the prize is the sum itself. Nine lines are chosen because 9 is not a
            // multiple of ten and cannot be mistaken for a sum of values. 30 is the smallest
            // single value in the lists and 450 the largest total.
            const int64_t p = player.play(9, 1);
            // Nine lines when nothing was found, else whole tens.
            EXPECT_TRUE(p == 9 || (p % 10 == 0 && p >= 30 && p <= 450)) << theme << " paid " << p;
        }
    }
}

}  // namespace
