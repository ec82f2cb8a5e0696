// The screen-free round driver: coins are conserved in both balance modes,
// free-spin series run to their end without charge, seeded runs replay.
#include <gtest/gtest.h>

#include "OutcomeTestSupport.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"
#include "data/UserDataCenter.h"

namespace {

using namespace outcome_test;

// Frequent free spins and bonus games, wilds and big wins.
Values busyMachine() {
    return {{"slot_mode", "change_to_small_wild"},
            {"line_num", "20"},
            {"comm_small_wild_prob", "20;20;20;20;20"},
            {"scatter_prob", "40;2;2;1;0;0"},
            {"bonus_prob", "30;2;2;1;0;0"},
            {"five_kind_prob", "40;1"},
            {"change_to_multi_wild_prob", "10;3;2;1"},
            {"rand_wild_multi_prob", "100;50;30;20"}};
}

class Round : public MachineTest {};

TEST_F(Round, MemoryBalanceIsConservedOverSeededRounds) {
    for (const char* mode : {"change_to_small_wild", "change_to_wild", "square_symbol", "big_wild"}) {
        Values v = busyMachine();
        v["slot_mode"] = mode;
        open(v);
        SpinRound& round = slot().round();
        const int64_t start = 50000000;
        round.setMemoryBalance(start);
        int64_t bets = 0, wins = 0;
        int series = 0, freeSpins = 0;
        for (int i = 0; i < 3000; ++i) {
            const SpinRound::RoundOutcome r = round.playRound();
            ASSERT_TRUE(r.bPlayed);
            ASSERT_FALSE(round.inFreeSpins());
            bets += r.lBet;
            wins += r.total();
            series += r.bFreeSpinTrigger;
            freeSpins += r.iFreeSpins;
            if (r.bFreeSpinTrigger) {
                ASSERT_GE(r.iFreeSpins, 5);
            } else {
                ASSERT_EQ(r.iFreeSpins, 0);
            }
        }
        EXPECT_EQ(start - bets + wins, round.memoryBalance()) << mode;
        EXPECT_EQ(bets, 3000 * round.totalBet());
        EXPECT_GT(series, 50) << mode;
        EXPECT_GT(wins, 0);
    }
}

TEST_F(Round, StoreBalanceIsConservedAndSavedInCoinText) {
    RandomSource::useSeed(4);
    HeadlessSlot store(dataDir(), SpinRound::Balance::Store);
    store.openFromText(levelText(busyMachine()));
    DataCenter& data = store.data();
    const std::string start = data.getTotalCoinNum();
    std::string expected = start;
    auto* num = NumAddAndSub::SharedNumAddAndSub();
    for (int i = 0; i < 400; ++i) {
        const SpinRound::RoundOutcome r = store.round().playRound();
        ASSERT_TRUE(r.bPlayed);
        expected = num->subNumber(expected, std::to_string(r.lBet));
        expected = num->addNumber(expected, std::to_string(r.total()));
        ASSERT_EQ(data.getTotalCoinNum(), expected) << "round " << i;
        // The last win sums the whole round, free spins included.
        ASSERT_EQ(data.getLastWin(), std::to_string(r.total()));
    }
    // Saved at every spin start, as the play screen does.
    EXPECT_EQ(data.getTotalSpinNum(), store.data().user().getTotalSpinNum());
    EXPECT_GT(data.getTotalSpinNum(), 400);
}

TEST_F(Round, ABetTheBalanceCannotCoverIsNotPlayed) {
    open(busyMachine());
    SpinRound& round = slot().round();
    const int64_t bet = round.totalBet();
    ASSERT_GT(bet, 0);
    round.setMemoryBalance(bet - 1);
    const SpinRound::SpinOutcome s = round.paidSpin();
    EXPECT_FALSE(s.bPlayed);
    EXPECT_EQ(round.memoryBalance(), bet - 1);
    // Exactly the bet is enough and may leave nothing.
    round.setMemoryBalance(bet);
    EXPECT_TRUE(round.paidSpin().bPlayed);

    HeadlessSlot store(dataDir(), SpinRound::Balance::Store);
    store.openFromText(levelText(busyMachine()));
    store.data().subTotalCoinNum(store.data().getTotalCoinNum());
    store.data().addTotalCoinNum(std::to_string(bet - 1));
    EXPECT_FALSE(store.round().paidSpin().bPlayed);
    EXPECT_EQ(store.data().getTotalCoinNum(), std::to_string(bet - 1));
}

TEST_F(Round, ALineCountAboveTheMapIsChargedForTheLinesPlayed) {
    struct Case {
        const char* matrix;
        const char* lines;
        int played;
    } cases[] = {{"3x5", "100", 30}, {"4x5", "64", 50}, {"3x5", "30", 30}};
    for (const auto& c : cases) {
        Values v = busyMachine();
        v["matarix_mode"] = c.matrix;
        v["line_num"] = c.lines;
        open(v);
        SpinRound& round = slot().round();
        ASSERT_EQ(static_cast<int>(lines().lineTypes().size()), c.played) << c.lines;
        const int64_t perLine = config().getCurrBetValue();
        ASSERT_GT(perLine, 0);
        EXPECT_EQ(round.totalBet(), perLine * c.played) << c.matrix << " " << c.lines;
        round.setMemoryBalance(1000000);
        const SpinRound::SpinOutcome s = round.paidSpin();
        ASSERT_TRUE(s.bPlayed);
        EXPECT_EQ(s.lBet, perLine * c.played);
        EXPECT_EQ(round.memoryBalance(), 1000000 - s.lBet + s.lWin);
    }
}

TEST_F(Round, AFreeSpinSeriesIsFreeAndEndsBackInNormalSpins) {
    open(busyMachine());
    SpinRound& round = slot().round();
    round.setMemoryBalance(1000000000);
    for (int i = 0; i < 200; ++i) {
        const SpinRound::SpinOutcome paid = round.paidSpin();
        ASSERT_TRUE(paid.bPlayed);
        if (paid.iFreeSpinsAwarded == 0) {
            EXPECT_FALSE(round.inFreeSpins());
            continue;
        }
        ASSERT_TRUE(round.inFreeSpins());
        EXPECT_EQ(round.freeSpinsLeft(), paid.iFreeSpinsAwarded);
        // Paid spins are refused during the series.
        EXPECT_FALSE(round.paidSpin().bPlayed);
        int played = 0;
        bool ended = false;
        while (round.inFreeSpins()) {
            const int64_t before = round.memoryBalance();
            const int left = round.freeSpinsLeft();
            const SpinRound::SpinOutcome s = round.freeSpin();
            ASSERT_TRUE(s.bPlayed);
            ASSERT_TRUE(s.bFree);
            ASSERT_EQ(s.lBet, 0);
            ASSERT_EQ(round.memoryBalance(), before + s.lWin);  // no charge
            ASSERT_EQ(round.freeSpinsLeft(), left - 1 + s.iFreeSpinsAwarded);
            ++played;
            if (s.bSeriesEnd) {
                ended = true;
                EXPECT_TRUE(s.effects & (1u << EFFECT_FREE_SPIN_OVER));
            }
        }
        EXPECT_TRUE(ended);
        EXPECT_GE(played, paid.iFreeSpinsAwarded);
        EXPECT_EQ(round.freeSpinsLeft(), 0);
        EXPECT_FALSE(round.freeSpin().bPlayed);
        return;
    }
    FAIL() << "no free-spin series in 200 paid spins";
}

TEST_F(Round, SeededRunsReplay) {
    auto run = [](uint64_t seed) {
        RandomSource::useSeed(seed);
        HeadlessSlot s(dataDir());
        s.openFromText(levelText(busyMachine()));
        std::vector<int64_t> totals;
        for (int i = 0; i < 500; ++i) totals.push_back(s.round().playRound().total());
        return totals;
    };
    EXPECT_EQ(run(9), run(9));
    EXPECT_NE(run(9), run(10));
}

TEST_F(Round, TransformationsAreQueuedWithTheirEffect) {
    open(busyMachine());
    lines().saveCurrSpinAllEffectData();  // settle the opening result
    int multi = 0;
    for (int i = 0; i < 300; ++i) {
        slot().round().prepareNextResult();
        if (!prob().getVecStructChangeMultiWild().empty()) {
            ++multi;
            ASSERT_TRUE(lines().checkNextSpinEffectType(CHANGET_TO_MULTI_WILD));
        } else {
            ASSERT_FALSE(lines().checkNextSpinEffectType(CHANGET_TO_MULTI_WILD));
        }
        lines().saveCurrSpinAllEffectData();  // settled: the pending set starts empty
    }
    EXPECT_GT(multi, 100);
}

}  // namespace
