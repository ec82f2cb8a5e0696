// The pairs board: a zero pair advances (any two of board 0's four zeros),
// a non-zero pair ends and pays value x lines x bet, board 2 has no zero,
// deals hold each value exactly twice, and bad input is logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "bonus/models/BonusRandomPlayer.h"
#include "bonus/models/PairsBoardGame.h"
#include "outcome/RandomSource.h"
#include "support/LogCapture.h"

namespace {

using Status = PairsBoardGame::Status;

// Board layouts in value order, two barrels per identifier.
std::vector<int> sortedBoard(int board) {
    // Board 0 has two zero identifiers, so doubling each identifier puts four zeros at the front
    // of its list.
    std::vector<int> v;
    for (int x : PairsBoardGame::values(board)) v.insert(v.end(), 2, x);
    // The order has to be canonical because the deal test sorts a shuffled layout and compares it
    // with this list.
    std::sort(v.begin(), v.end());
    return v;
}

// Opens a closed barrel of `value` on the current board.
PairsBoardGame::Open openValue(PairsBoardGame& g, int value) {
    // The scan returns the lowest closed match, so a second call with the same value opens the
    // other barrel of the pair.
    for (int b = 0; b < static_cast<int>(g.layout().size()); ++b)
        if (!g.isOpen(b) && g.layout()[static_cast<size_t>(b)] == value) return g.open(b);
    // ADD_FAILURE is used because ASSERT_ macros cannot return from a function with a result. The
    // test fails, but the caller still gets a default Open to compare.
    ADD_FAILURE() << "no closed barrel of " << value << " on board " << g.board();
    return {};
}

// One scripted game: statuses[i] is what opening values[i] must report, so both lists have the
// same length.
struct Reveals {
    const char* name;
    std::vector<int> values;  // in reveal order
    std::vector<Status> statuses;
    int lastBoard;
    // Value of the pair that ends the game, which is also the factor in its prize.
    int pair;
};

class PairsBoardRule : public ::testing::TestWithParam<Reveals> {};

TEST_P(PairsBoardRule, AZeroPairAdvancesAndAnyOtherPairPays) {
    const Reveals& c = GetParam();
    PairsBoardGame g;
    // Queued before start(), because start() is what puts a board into play.
    g.setNextBoard(sortedBoard(0));
    g.start();
    ASSERT_EQ(c.values.size(), c.statuses.size());
    for (size_t i = 0; i < c.values.size(); ++i) {
        // Checked before each reveal, so a game that ends too early fails at the tap that follows
        // the wrong end.
        ASSERT_FALSE(g.ended()) << "ended before reveal " << i + 1;
        // The tap that completes a zero pair also changes the board, so the next layout must be
        // queued before that tap and not after it.
        if (c.statuses[i] == Status::NextBoard) g.setNextBoard(sortedBoard(g.board() + 1));
        EXPECT_EQ(openValue(g, c.values[i]).status, c.statuses[i]) << "reveal " << i + 1;
    }
    EXPECT_TRUE(g.ended());
    EXPECT_EQ(g.board(), c.lastBoard);
    EXPECT_EQ(g.pairValue(), c.pair);
    // pairFor sees only the flat list of values, without statuses, and must find the board changes
    // itself. For 0, 0, 7, 0, 0, 40, 13, 40 it still has to answer 40.
    EXPECT_EQ(PairsBoardGame::pairFor(c.values), c.pair);
    // With 20 lines, bet 30 and a pair of 9 the prize is 5400.
    EXPECT_EQ(g.prize(20, 30), 20LL * 30 * c.pair);
}

constexpr Status C = Status::Continue, N = Status::NextBoard, E = Status::Ended;

// In the third game the zeros at taps 1 and 2 leave board 0, and those at taps 4 and 5 leave board
// 1. The single 7 between them is dropped with its board, and the pair of 40 ends board 2.
INSTANTIATE_TEST_SUITE_P(
    Games, PairsBoardRule,
    ::testing::Values(
        Reveals{"FirstPairOfBoardZero", {3, 10, 3}, {C, C, E}, 0, 3},
        // The two zero identifiers of board 0 match each other.
        Reveals{"ZerosOfDifferentPairsAdvance", {0, 5, 0, 9, 20, 9}, {C, C, N, C, C, E}, 1, 9},
        Reveals{"ZerosOnBothBoardsReachTheLast", {0, 0, 7, 0, 0, 40, 13, 40}, {C, N, C, C, N, C, C, E}, 2, 40},
        Reveals{"ManyDistinctBeforeTheFirstPair", {0, 3, 5, 7, 10, 5}, {C, C, C, C, C, E}, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PairsBoardGame, DealsPutEveryValueOnExactlyTwoBarrelsAndTheLastBoardHasNoZero) {
    EXPECT_EQ(std::count(PairsBoardGame::values(2).begin(), PairsBoardGame::values(2).end(), 0), 0);
    // The fixed seed makes the 500 games the same on every run, so the counts of end boards below
    // cannot vary.
    RandomSource::useSeed(13);
    std::map<int, int> endBoards;
    for (int n = 0; n < 500; ++n) {
        PairsBoardGame g;
        g.start();
        int board = 0;
        std::vector<int> v = g.layout();
        std::sort(v.begin(), v.end());
        ASSERT_EQ(v, sortedBoard(0));
        int opened = 0;
        while (!g.ended()) {
            // Taking the first closed barrel is enough, since the deal is what is random. The
            // search restarts at 0 on every tap because a new board has all its barrels closed
            // again.
            int b = 0;
            while (g.isOpen(b)) ++b;
            const PairsBoardGame::Open o = g.open(b);
            ASSERT_NE(o.status, Status::Ignored);
            // The comparison is strict, so at most 7 + 9 + 11 = 27 barrels may be opened over the
            // three boards.
            ASSERT_LT(++opened, 1 + 7 + 9 + 11);  // a pair always comes by the board's size / 2 + 1
            if (o.status == Status::NextBoard) {
                ASSERT_EQ(o.value, 0);
                // The expected board is raised inside the check, so a zero pair must advance by
                // exactly one board. The layout read next is already the new board's.
                ASSERT_EQ(g.board(), ++board);
                v = g.layout();
                std::sort(v.begin(), v.end());
                ASSERT_EQ(v, sortedBoard(board));
            }
        }
        ASSERT_NE(g.pairValue(), 0);
        ++endBoards[g.board()];
    }
    // Each board must be the last one in some game, which shows that zero pairs do turn up in
    // random deals and that play reaches board 2.
    EXPECT_GT(endBoards[0], 0);
    EXPECT_GT(endBoards[1], 0);
    EXPECT_GT(endBoards[2], 0);
    RandomSource::useSystem();
}

TEST(PairsBoardGame, BadBoardsAndTapsAreLoggedAndCountForNothing) {
    test_support::LogCapture log;
    PairsBoardGame g;
    // Three values cannot make a board of pairs, so start() logs one error and deals board 0
    // itself.
    g.setNextBoard({1, 2, 3});
    g.start();
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    std::vector<int> v = g.layout();
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, sortedBoard(0));
    // One open barrel can never be a pair, so the status is Continue whatever was dealt there.
    ASSERT_EQ(g.open(0).status, Status::Continue);
    EXPECT_EQ(g.open(0).status, Status::Ignored);
    // Board 0 has twelve barrels, 0 to 11, which makes 12 the first index past the end.
    EXPECT_EQ(g.open(12).status, Status::Ignored);
    EXPECT_EQ(g.open(-3).status, Status::Ignored);
    EXPECT_FALSE(g.ended());
}

TEST(PairsBoardGame, PrizeIsSixtyFourBitAndSaturates) {
    PairsBoardGame g;
    g.setNextBoard(sortedBoard(0));
    g.start();
    openValue(g, 10);
    openValue(g, 10);
    // 10 x 50 x 100,000,000 is 50,000,000,000, more than 32 bits can hold.
    EXPECT_EQ(g.prize(50, 100'000'000), 50'000'000'000LL);
    // The true product would be about five times INT64_MAX, so the prize stops at the largest
    // value instead of wrapping round.
    EXPECT_EQ(g.prize(50, INT64_MAX / 100), INT64_MAX);
    EXPECT_EQ(g.prize(0, 10), 0);
}

TEST(PairsBoardGame, TheSimulatorPaysAPairValueTimesLinesTimesBet) {
    BonusRandomPlayer p("Europe");
    ASSERT_TRUE(p.simulated());
    std::vector<int> all;
    for (int b = 0; b < PairsBoardGame::kBoards; ++b)
        for (int x : PairsBoardGame::values(b)) all.push_back(x);
    RandomSource::useSeed(4);
    for (int n = 0; n < 200; ++n) {
        const int64_t prize = p.play(20, 10);
        // 20 lines at bet 10 make 200, so dividing by 200 gives back the value of the pair.
        ASSERT_EQ(prize % 200, 0);
        ASSERT_NE(std::find(all.begin(), all.end(), static_cast<int>(prize / 200)), all.end()) << prize;
        // Needed beside the search above, because the collected values include the zeros of boards
        // 0 and 1 and a prize of 0 would be found there.
        ASSERT_GT(prize, 0);
    }
    RandomSource::useSystem();
}

}  // namespace
