// The player's coins and a simulation's play alike: with the same seed every
// video machine gives the same spins whichever ledger holds the coins, and
// each ledger ends on start - bets + wins.
#include <gtest/gtest.h>

#include "OutcomeTestSupport.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"
#include "outcome/MemoryLedger.h"
#include "outcome/StoreLedger.h"

namespace {

using namespace outcome_test;

// What a spin did, as the screen and the simulator see it.
struct SpinRecord {
    bool bFree;
    int64_t lBet;
    std::string sWin;
    SymbolLinkTypeTag winSize;
    int iFreeSpinsAwarded;
    bool bSeriesEnd;
    std::vector<SymbolLinkTypeTag> effects;
    // The defaulted comparison covers every field, so a field added here is compared between the
    // two ledgers without further work.
    bool operator==(const SpinRecord&) const = default;
};

// Totals are decimal strings because NumAddAndSub adds and subtracts them as text, so they are not
// bound to 64 bits.
struct Played {
    std::vector<SpinRecord> spins;
    std::string sBets = "0";
    std::string sWins = "0";
    std::string sBalance;
};

// Seeds before the slot is opened, since opening already builds the first result and must draw it
// from the same stream. A machine that does not open, or a refused spin, fails the test and
// returns what was gathered so far, with sBalance still empty.
Played play(const std::string& machine, HeadlessSlot::Ledger ledger, uint64_t seed, int rounds) {
    RandomSource::useSeed(seed);
    HeadlessSlot slot(dataDir(), ledger);
    Played out;
    std::string error;
    if (!slot.open(machine, &error)) {
        ADD_FAILURE() << machine << ": " << error;
        return out;
    }
    auto* num = NumAddAndSub::SharedNumAddAndSub();
    const std::string start = slot.ledger().balance();
    for (int r = 0; r < rounds; ++r) {
        // One round is a first spin plus the free spins that follow it, so out.spins can grow by
        // more than one per round.
        do {
            const PhasedSpin s = spinThroughPhases(slot.round());
            if (!s.start.bPlayed) {
                ADD_FAILURE() << machine << ": round " << r << " not played";
                return out;
            }
            out.spins.push_back({s.start.bFree, s.start.lTotalBet, s.result.winText(), s.result.winSize,
                                 s.result.iFreeSpinsAwarded, s.start.bSeriesEnd, s.presented});
            // The closing balance check needs lTotalBet to be exactly what the ledger was charged,
            // on free spins too.
            out.sBets = num->addNumber(out.sBets, std::to_string(s.start.lTotalBet));
            out.sWins = num->addNumber(out.sWins, s.result.winText());
        } while (slot.round().inFreeSpins());
    }
    out.sBalance = slot.ledger().balance();
    // Wins go in before bets come out: start alone may be smaller than 300 rounds of bets, while
    // start plus wins covers them.
    EXPECT_EQ(out.sBalance, num->subNumber(num->addNumber(start, out.sWins), out.sBets)) << machine;
    return out;
}

TEST(Ledgers, StoreAndMemoryPlayEveryVideoMachineAlike) {
    HeadlessSlot names(dataDir());
    int machines = 0;
    uint64_t seed = 40;
    for (const std::string& machine : names.machineNames()) {
        // Whatever this open draws does not matter, because play() seeds again for each ledger.
        ASSERT_TRUE(names.open(machine));
        SCOPED_TRACE(machine);
        ++machines;
        const Played memory = play(machine, HeadlessSlot::Ledger::Memory, seed, 300);
        const Played store = play(machine, HeadlessSlot::Ledger::Store, seed, 300);
        // Both ledgers share a seed and the next machine gets a new one: 40 for the first, 53 for
        // the fourteenth.
        ++seed;
        ASSERT_EQ(memory.spins.size(), store.spins.size());
        for (size_t i = 0; i < memory.spins.size(); ++i) ASSERT_EQ(memory.spins[i], store.spins[i]) << "spin " << i;
        EXPECT_EQ(memory.sBets, store.sBets);
        EXPECT_EQ(memory.sWins, store.sWins);
        // Each round gives at least one spin, so 300 rounds without a free spin would give exactly
        // 300.
        EXPECT_GT(memory.spins.size(), 300u) << "some free spins";
    }
    EXPECT_EQ(machines, 14);
}

TEST(Ledgers, ABalanceNeverGoesBelowZeroOrPastItsRange) {
    MemoryLedger m(-5);
    EXPECT_EQ(m.coins(), 0);
    EXPECT_FALSE(m.charge(1));
    m.credit(WinAmount::fromInt(10));
    // A refused charge takes nothing: the 10 coins are still there for charge(10) below.
    EXPECT_FALSE(m.charge(11));
    EXPECT_FALSE(m.charge(0));
    EXPECT_FALSE(m.charge(-3));
    EXPECT_TRUE(m.charge(10));
    EXPECT_EQ(m.balance(), "0");
    // The cast comes before the multiplication, which would overflow in 64 bits. Coins stop at
    // INT64_MAX, but the last win keeps the full sum of both credits, 10 + 3 * INT64_MAX, and the
    // charges between them did not reset it.
    m.credit(WinAmount(static_cast<WinAmount::Value>(INT64_MAX) * 3));
    EXPECT_EQ(m.coins(), INT64_MAX);
    EXPECT_EQ(m.lastWin(), WinAmount(static_cast<WinAmount::Value>(INT64_MAX) * 3 + 10).toString());
    m.clearLastWin();
    EXPECT_EQ(m.lastWin(), "0");

    HeadlessSlot slot(dataDir(), HeadlessSlot::Ledger::Store);
    DataCenter& data = slot.data();
    // Subtracting the total from itself empties the store whatever it held, so the sums below
    // start from 0.
    data.subTotalCoinNum(data.getTotalCoinNum());
    data.addTotalCoinNum("99999999999999999999");  // beyond 64 bits
    StoreLedger s(data);
    EXPECT_TRUE(s.charge(INT64_MAX));
    EXPECT_EQ(s.balance(), "90776627963145224192");
    EXPECT_FALSE(s.charge(0));
    // The store does not stop at 64 bits: 90776627963145224192 + 36893488147419103228 gives the
    // balance expected next.
    s.credit(WinAmount(static_cast<WinAmount::Value>(INT64_MAX) * 4));
    EXPECT_EQ(s.balance(), "127670116110564327420");
    EXPECT_EQ(s.lastWin(), "36893488147419103228");
    data.subTotalCoinNum(data.getTotalCoinNum());
    EXPECT_FALSE(s.charge(1));
    EXPECT_EQ(s.balance(), "0");
}

}  // namespace
