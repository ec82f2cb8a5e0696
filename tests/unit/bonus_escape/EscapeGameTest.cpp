// The escape games: the value paths the rule gives, the deal without
// repeats, the order of stages and the prize.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "bonus/models/BonusRandomPlayer.h"
#include "bonus/models/EscapeGame.h"
#include "outcome/RandomSource.h"
#include "support/LogCapture.h"

namespace {

using Kind = EscapeGame::Kind;

// Percentages are listed in stage order, and each expected value is the input of the following
// stage.
struct Path {
    const char* name;
    int chest;
    int p[3];
    int64_t values[3];  // after each stage
};

class EscapePaths : public ::testing::TestWithParam<Path> {};

// The running value is fed back into apply, so a wrong result at one stage carries into the later
// ones. pathValue must agree with that chain, including its rounding between stages.
TEST_P(EscapePaths, ReachTheValuesOfTheIntegerRule) {
    const Path& c = GetParam();
    int64_t v = c.chest;
    for (int s = 0; s < 3; ++s) {
        v = EscapeGame::apply(v, c.p[s]);
        EXPECT_EQ(v, c.values[s]) << "stage " << s + 1;
    }
    EXPECT_EQ(EscapeGame::pathValue(c.chest, c.p[0], c.p[1], c.p[2]), c.values[2]);
}

// Fractions are dropped: 600 at +20, +40 and +30 percent gives 720, 1008 and 1310.4, kept as 1310,
// and 24 at -80 percent gives 4.8, kept as 4. The names become part of the test names, so they
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, EscapePaths,
    ::testing::Values(Path{"SpartaBest", 600, {20, 40, 30}, {720, 1008, 1310}},
                      Path{"SpartaWorst", 100, {-20, -50, -60}, {80, 40, 16}},
                      Path{"VampireBest", 600, {20, 30, 40}, {720, 936, 1310}},
                      Path{"VampireWorst", 200, {-60, -70, -80}, {80, 24, 4}},
                      Path{"ZeroKeepsTheValue", 300, {0, 0, 0}, {300, 300, 300}},
                      Path{"TruncatesEveryStage", 400, {5, 5, 5}, {420, 441, 463}}),
    [](const auto& info) { return std::string(info.param.name); });

// Plays a dealt game, picking the chest and the routes that hold the given
// values; false when the deal has none of them.
bool playFor(EscapeGame& g, int chestValue, const std::vector<int>& percents) {
    const auto& ch = g.chests();
    const auto c = std::find(ch.begin(), ch.end(), chestValue);
    // Positions are looked up by value because the deal decides where each one lies. The end check
    // comes first, so a missing value never becomes an index.
    if (c == ch.end() || !g.openChest(static_cast<int>(c - ch.begin()))) return false;
    for (int p : percents) {
        // The routes are fetched again for each percentage, since a successful choice moves the
        // game on to the next stage.
        const auto& r = g.stageRoutes();
        const auto it = std::find(r.begin(), r.end(), p);
        if (it == r.end() || !g.chooseRoute(static_cast<int>(it - r.begin()))) return false;
    }
    return true;
}

// Picking by value makes the outcome independent of the dealt order. The prize is the final value
// times the bet, so 1310 at 250 pays 327,500, and taken must list the percentages in the order
// chosen.
TEST(EscapeGame, BestAndWorstRoutesThroughTheGameAndThePrize) {
    RandomSource::Scope scope;
    RandomSource::useSeed(3);
    const struct {
        Kind kind;
        int chest;
        std::vector<int> p;
        int64_t value;
    } kCases[] = {{Kind::Sparta, 600, {20, 40, 30}, 1310},
                  {Kind::Sparta, 100, {-20, -50, -60}, 16},
                  {Kind::Vampire, 600, {20, 30, 40}, 1310},
                  {Kind::Vampire, 200, {-60, -70, -80}, 4}};
    for (const auto& c : kCases) {
        EscapeGame g(c.kind);
        g.deal();
        ASSERT_TRUE(playFor(g, c.chest, c.p));
        EXPECT_TRUE(g.ended());
        EXPECT_EQ(g.value(), c.value);
        EXPECT_EQ(g.prize(250), c.value * 250);
        EXPECT_EQ(g.taken(), c.p);
    }
}

TEST(EscapeGame, DealsEveryValueOnceToThePiecesOfEachStage) {
    RandomSource::Scope scope;
    RandomSource::useSeed(11);
    for (Kind kind : {Kind::Sparta, Kind::Vampire}) {
        // Index 0 holds the chest count and 1 to 3 the route counts, so the stage number indexes
        // this array directly, while spartaRoutes starts at 0 and needs s - 1.
        const size_t sizes[] = {EscapeGame::chestValues(kind).size(), EscapeGame::routes(kind, 1).size(),
                                EscapeGame::routes(kind, 2).size(), EscapeGame::routes(kind, 3).size()};
        EXPECT_EQ(sizes[0], kind == Kind::Sparta ? 6u : 3u);
        const size_t spartaRoutes[] = {3, 6, 10};
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(sizes[s], kind == Kind::Sparta ? spartaRoutes[s - 1] : size_t{5});
        for (int round = 0; round < 20; ++round) {
            EscapeGame g(kind);
            g.deal();
            // Sorting copies leaves the dealt order alone and compares contents, so a repeated or
            // missing value shows up whatever the shuffle did.
            auto sorted = [](std::vector<int> v) {
                std::sort(v.begin(), v.end());
                return v;
            };
            EXPECT_EQ(sorted(g.chests()), sorted(EscapeGame::chestValues(kind)));
            ASSERT_TRUE(g.openChest(round % static_cast<int>(g.chests().size())));
            for (int s = 1; s <= 3; ++s) {
                EXPECT_EQ(sorted(g.stageRoutes()), sorted(EscapeGame::routes(kind, s))) << "stage " << s;
                // Twenty rounds taken modulo at most ten routes try every position at least twice.
                // The comparison above has to precede the choice, which replaces the current
                // routes.
                ASSERT_TRUE(g.chooseRoute(round % static_cast<int>(g.stageRoutes().size())));
            }
            EXPECT_TRUE(g.ended());
        }
    }
}

// Refused calls must leave the game as it was: the valid calls after them still succeed. Vampire
// has 3 chests and 5 routes a stage, so 3 and 5 are the first indexes out of range, while chest 2
// exists and is refused because one is already open.
TEST(EscapeGame, TakesNothingOutOfTurn) {
    test_support::LogCapture log;
    EscapeGame g(Kind::Vampire);
    EXPECT_FALSE(g.openChest(0));  // not dealt
    g.deal();
    EXPECT_FALSE(g.chooseRoute(0));  // no chest yet
    EXPECT_FALSE(g.openChest(3));    // no such chest
    ASSERT_TRUE(g.openChest(1));
    EXPECT_FALSE(g.openChest(2));  // one chest a game
    EXPECT_FALSE(g.chooseRoute(5));
    for (int s = 0; s < 3; ++s) ASSERT_TRUE(g.chooseRoute(0));
    EXPECT_FALSE(g.chooseRoute(0));  // over
    EXPECT_EQ(g.stage(), 3);
}

// The prize is read with a chest open and no route taken. No seed is set, but any chest value
// above 2 times half of INT64_MAX overflows, so the result must stop at the maximum instead of
// wrapping.
TEST(EscapeGame, SaturatesAHugeBetAndPaysNothingForNone) {
    EscapeGame g(Kind::Sparta);
    g.deal();
    ASSERT_TRUE(g.openChest(0));
    EXPECT_EQ(g.prize(0), 0);
    EXPECT_EQ(g.prize(-5), 0);
    EXPECT_EQ(g.prize(INT64_MAX / 2), INT64_MAX);
}

TEST(EscapeGame, RandomPlayerReplaysWithTheSeedAndStaysInTheTablesRange) {
    for (const char* theme : {"Sparta", "Vampire"}) {
        SCOPED_TRACE(theme);
        BonusRandomPlayer player(theme);
        ASSERT_TRUE(player.simulated());
        std::vector<int64_t> a, b;
        RandomSource::Scope scope;
        // Both runs share one player and reseed before their 200 games, so equal lists also show
        // that it carries nothing over from the first run.
        for (auto* out : {&a, &b}) {
            RandomSource::useSeed(77);
            for (int i = 0; i < 200; ++i) out->push_back(player.play(20, 10));
        }
        EXPECT_EQ(a, b);
        // The limits are the lowest and highest path values of the two games, 4 and 1310, times
        // the 10 given to play.
        for (int64_t p : a) {
            EXPECT_GE(p, 4 * 10);
            EXPECT_LE(p, 1310 * 10);
        }
        // Without this, a player that took the same path every time would pass the checks above.
        EXPECT_GT(std::set<int64_t>(a.begin(), a.end()).size(), 20u);
    }
}

}  // namespace
