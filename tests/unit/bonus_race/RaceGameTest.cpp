// The race games: the place values, which place ends the game and what the
// races pay, the penguins' courses and the finishing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "bonus/models/BonusRandomPlayer.h"
#include "bonus/models/RaceGame.h"
#include "outcome/RandomSource.h"
#include "support/LogCapture.h"

namespace {

using Kind = RaceGame::Kind;
using Outcome = RaceGame::Outcome;

// The six expected values fall by half a line unit per place: 3.5 × 25 = 87.5 gives 87 for first
// place, 1 × 25 gives 25 for last. Halves are cut, not rounded, so 62.5 gives 62.
TEST(RaceGame, PlaceValuesInLineUnitsTruncated) {
    const std::vector<int64_t> penguinRace1At25 = {87, 75, 62, 50, 37, 25};
    // Places count from 1 and the table from 0, hence p - 1.
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(RaceGame::placeValue(Kind::Penguin, 1, p, 25), penguinRace1At25[p - 1]);
    // The first rows check other races and line counts: the penguins' second place in race 2 at 9
    // lines is 3.5 × 9 = 31.5, cut to 31. The later rows expect 0 for input outside the tables: a
    // sixth kangaroo, race 5, race 0 and zero lines.
    const struct {
        Kind kind;
        int race, place, lines;
        int64_t value;
    } kCases[] = {
        {Kind::Penguin, 4, 1, 20, 120}, {Kind::Penguin, 4, 6, 9, 27},  {Kind::Penguin, 2, 2, 9, 31},
        {Kind::Kangaroo, 1, 1, 25, 75}, {Kind::Kangaroo, 4, 1, 25, 112}, {Kind::Kangaroo, 3, 5, 1, 2},
        {Kind::Kangaroo, 1, 6, 25, 0},  {Kind::Penguin, 5, 1, 25, 0},  {Kind::Penguin, 0, 1, 25, 0},
        {Kind::Penguin, 1, 1, 0, 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(RaceGame::placeValue(c.kind, c.race, c.place, c.lines), c.value)
            << "race " << c.race << " place " << c.place << " lines " << c.lines;
    // Winning every race with first places.
    int64_t top[2] = {0, 0};
    // At 10 lines the half units come out whole (3.5 × 10 = 35), so truncation can't hide in the
    // sums. The totals, 18 and 15 per line, are also the upper bounds used in the random player's
    // test.
    for (int r = 1; r <= 4; ++r) {
        top[0] += RaceGame::placeValue(Kind::Penguin, r, 1, 10);
        top[1] += RaceGame::placeValue(Kind::Kangaroo, r, 1, 10);
    }
    EXPECT_EQ(top[0], 18 * 10);
    EXPECT_EQ(top[1], 15 * 10);
}

// Plays races, backing the runner that finishes in the wanted place.
struct RaceRun {
    // Becomes the test's name through the generator at the end of the suite, so it must be unique
    // and hold only letters and digits.
    const char* name;
    Kind kind;
    // Counted from 1. The zeros in the kangaroo row are not read as places, since that pick is
    // made before race 1 is judged and kept; they just add races to the loop.
    std::vector<int> places;  // the backed runner's place per race
    // Checked for the penguins only: after race 1 a kangaroo's places come from the seed, so the
    // row can't fix how its game ends.
    Outcome last;
};

class RaceRuns : public ::testing::TestWithParam<RaceRun> {};

// A place up to the threshold goes on to the next race, a worse one ends the game, and both are
// paid. With {4, 4}, fourth passes race 1 (threshold 4) and misses race 2 (threshold 3); the total
// still holds the value of both places.
TEST_P(RaceRuns, EndWhereThePlaceMissesTheThresholdAndPayEveryPlace) {
    const RaceRun& c = GetParam();
    RandomSource::Scope scope;
    RandomSource::useSeed(21);
    constexpr int kLines = 25;
    RaceGame g(c.kind, kLines);
    int64_t want = 0;
    for (size_t i = 0; i < c.places.size(); ++i) {
        const int race = static_cast<int>(i) + 1;
        ASSERT_FALSE(g.ended()) << "over before race " << race;
        EXPECT_EQ(g.race(), race);
        EXPECT_EQ(g.threshold(), 5 - race);
        g.dealRace();
        // The kangaroo is backed once; for that game, the place comes from
        // redealing until the backed kangaroo finishes where wanted.
        if (c.kind == Kind::Penguin || race == 1) {
            // Runner indexes by finish, the winner first, so wanted place 5 backs order[4]. It
            // exists only once the race is dealt, which lets the test choose the place without
            // steering the draw.
            const std::vector<int> order = g.order();
            ASSERT_TRUE(g.back(order[static_cast<size_t>(c.places[i] - 1)]));
        } else {
            // The pick from race 1 still stands, so a second one is refused.
            ASSERT_FALSE(g.back(0));
        }
        // Read before judge(), which moves the game on to the next race.
        const int place = g.backedPlace();
        if (c.kind == Kind::Penguin || race == 1) {
            EXPECT_EQ(place, c.places[i]);
        }
        // Summed from the place the game reports rather than the wanted one, so the kangaroo's
        // later, drawn places are checked as well.
        want += RaceGame::placeValue(c.kind, race, place, kLines);
        const Outcome o = g.judge();
        if (c.kind == Kind::Penguin) {
            EXPECT_EQ(o, i + 1 < c.places.size() ? Outcome::NextRace : c.last);
        }
        // A kangaroo game can end before its row is used up, depending on the drawn places.
        if (o != Outcome::NextRace) break;
    }
    EXPECT_TRUE(g.ended() || c.kind == Kind::Kangaroo);
    EXPECT_EQ(g.total(), want);
    EXPECT_EQ(g.prize(40), want * 40);
    EXPECT_EQ(g.judge(), Outcome::None);
}

INSTANTIATE_TEST_SUITE_P(
    Races, RaceRuns,
    ::testing::Values(RaceRun{"FifthInRace1", Kind::Penguin, {5}, Outcome::Lost},
                      RaceRun{"FourthInRace1ThenFourthInRace2", Kind::Penguin, {4, 4}, Outcome::Lost},
                      RaceRun{"SecondInRace3Goes", Kind::Penguin, {4, 3, 2, 2}, Outcome::Lost},
                      RaceRun{"AllFourWon", Kind::Penguin, {1, 1, 1, 1}, Outcome::Won},
                      RaceRun{"LastPlacesThatPass", Kind::Penguin, {4, 3, 2, 1}, Outcome::Won},
                      RaceRun{"KangarooFifthInRace1", Kind::Kangaroo, {5}, Outcome::Lost},
                      RaceRun{"KangarooFirstThenOn", Kind::Kangaroo, {1, 0, 0, 0}, Outcome::Won}),
    [](const auto& info) { return std::string(info.param.name); });

// Fifth place is worth 1.5 × 25 = 37.5, cut to 37 before the bet is applied. At a bet of 100 that
// pays 3700; cutting after the multiplication would give 3750.
TEST(RaceGame, FifthPenguinInRace1EndsWith37TimesTheBet) {
    RandomSource::Scope scope;
    RandomSource::useSeed(5);
    RaceGame g(Kind::Penguin, 25);
    g.dealRace();
    ASSERT_TRUE(g.back(g.order()[4]));
    EXPECT_EQ(g.judge(), Outcome::Lost);
    EXPECT_EQ(g.prize(100), 3700);
}

TEST(RaceGame, PenguinCoursesEndOnTheLastRowWithAtMostThreeLaneChangesInARow) {
    RandomSource::Scope scope;
    RandomSource::useSeed(9);
    int longest = 0;
    // The modulo gives each starting lane its share of the 3000 courses. So many are needed
    // because the last check wants the longest run of lane changes to turn up.
    for (int i = 0; i < 3000; ++i) {
        const int start = i % RaceGame::kLanes;
        const std::vector<WayPointInfo> steps = RaceGame::penguinCourse(start);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back().row, 4);
        // A course starts on row 0, which is not itself a step. Row and lane hold the runner's
        // position before the hop being checked.
        int row = 0, lane = start, run = 0;
        for (const WayPointInfo& s : steps) {
            EXPECT_TRUE(s.lane >= 0 && s.lane < RaceGame::kLanes);
            const bool changed = s.lane != lane;
            // One hop: one lane sideways, or one row forward in its lane.
            EXPECT_TRUE((changed && s.row == row && std::abs(s.lane - lane) == 1) ||
                        (!changed && s.row == row + 1));
            // Counts sideways hops in a row; a hop forward sets it back to 0.
            run = changed ? run + 1 : 0;
            longest = std::max(longest, run);
            row = s.row;
            lane = s.lane;
        }
    }
    EXPECT_LE(longest, 3);
    EXPECT_EQ(longest, 3);  // the cap is reached, not just never approached
}

TEST(RaceGame, PenguinsTakeSixLanesAndPlacesFollowTheirTimes) {
    RandomSource::Scope scope;
    RandomSource::useSeed(13);
    for (int i = 0; i < 50; ++i) {
        RaceGame g(Kind::Penguin, 20);
        g.dealRace();
        std::set<int> lanes, places;
        for (const auto& r : g.runners()) {
            lanes.insert(r.lane);
            places.insert(r.place);
            // Pauses lie between hops, so there is one fewer than the steps.
            EXPECT_EQ(r.pauses.size() + 1, r.steps.size());
        }
        // Sets drop duplicates, so a shared lane or place would leave fewer than six entries.
        EXPECT_EQ(lanes.size(), 6u);
        EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4, 5, 6}));
        const std::vector<int> o = g.order();
        for (size_t k = 1; k < o.size(); ++k) {
            const auto& a = g.runners()[static_cast<size_t>(o[k - 1])];
            const auto& b = g.runners()[static_cast<size_t>(o[k])];
            // Equal times are settled by the lower runner index, which keeps the order the same on
            // each run.
            EXPECT_TRUE(a.finishMs < b.finishMs || (a.finishMs == b.finishMs && o[k - 1] < o[k]));
        }
    }
}

TEST(RaceGame, KangaroosLeapUntilTheirFinishLine) {
    RandomSource::Scope scope;
    RandomSource::useSeed(17);
    RaceGame g(Kind::Kangaroo, 20);
    // Given before the deal, as the leaps are drawn to fit these lengths. The 0 stands for no
    // length and falls back to kDefaultCourse.
    g.setCourses({1000, 1200, 0, 900, 1500});
    g.dealRace();
    ASSERT_EQ(g.runners().size(), 5u);
    const double want[] = {1000, 1200, RaceGame::kDefaultCourse, 900, 1500};
    for (size_t i = 0; i < 5; ++i) {
        const auto& k = g.runners()[i];
        double before = 0;
        // Adds up all leaps but the last. Together with the two checks below it shows that the
        // last leap is the one that reaches the line: a course of 1000 takes four or five leaps of
        // 200 to 300.
        for (size_t j = 0; j + 1 < k.leaps.size(); ++j) before += k.leaps[j].distance;
        EXPECT_LT(before, want[i]);
        EXPECT_GE(before + k.leaps.back().distance, want[i]);
        for (const auto& l : k.leaps) {
            EXPECT_TRUE(l.distance > 200 && l.distance <= 300) << l.distance;
            EXPECT_TRUE(l.moveMs > 700 && l.moveMs <= 1100) << l.moveMs;
        }
    }
}

TEST(RaceGame, PicksOnlyWhenAPickIsOpen) {
    test_support::LogCapture log;
    RandomSource::Scope scope;
    RandomSource::useSeed(2);
    RaceGame p(Kind::Penguin, 10);
    EXPECT_FALSE(p.back(0));  // no race dealt
    EXPECT_EQ(p.judge(), Outcome::None);
    p.dealRace();
    // Six penguins have indexes 0 to 5. The refused pick does not use up the race's one pick, as
    // the next call shows.
    EXPECT_FALSE(p.back(6));
    ASSERT_TRUE(p.back(2));
    EXPECT_FALSE(p.back(3));  // one pick a race
    RaceGame k(Kind::Kangaroo, 10);
    // Unlike a penguin, a kangaroo can be backed with no race dealt.
    EXPECT_TRUE(k.back(4));  // before the first race
    EXPECT_FALSE(k.back(1));
}

TEST(RaceGame, RandomPlayerReplaysWithTheSeedAndStaysInRange) {
    const struct {
        // Multiplied by the bet of 3 below, so the Eskimo prizes must lie between 30 and 540.
        const char* theme;
        int64_t lowest, highest;  // line units at 10 lines
    } kThemes[] = {{"Eskimo", 10, 180}, {"Australia", 10, 150}};
    for (const auto& t : kThemes) {
        SCOPED_TRACE(t.theme);
        BonusRandomPlayer player(t.theme);
        ASSERT_TRUE(player.simulated());
        RandomSource::Scope scope;
        std::vector<int64_t> a, b;
        // Both lists are filled after setting the same seed, so any draw from another source would
        // make them differ.
        for (auto* out : {&a, &b}) {
            RandomSource::useSeed(31);
            for (int i = 0; i < 300; ++i) out->push_back(player.play(10, 3));
        }
        EXPECT_EQ(a, b);
        for (int64_t v : a) {
            EXPECT_GE(v, t.lowest * 3);
            EXPECT_LE(v, t.highest * 3);
        }
        // A player that returned one constant prize would pass the checks above; this one asks for
        // at least nine different prizes.
        EXPECT_GT(std::set<int64_t>(a.begin(), a.end()).size(), 8u);
    }
}

}  // namespace
