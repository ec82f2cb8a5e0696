// The classic round driver: charging, the nudged window, free spins won by
// wilds and bonus symbols (x9), spin until a win, red-white-blue, and every
// pay credited exactly once.
#include <gtest/gtest.h>

#include "ClassicTestSupport.h"
#include "outcome/RandomSource.h"

using namespace classic_test;

namespace {

// Three of `s` on the middle row, blanks above and below.
void middleRow(const SymbolInfo& a, const SymbolInfo& b, const SymbolInfo& c, SymbolInfo (&cells)[3][3]) {
    // Cells are addressed row first, row 0 being the bottom one; the machine's force() takes the
    // same layout.
    const SymbolInfo* mid[3] = {&a, &b, &c};
    for (int reel = 0; reel < 3; ++reel) {
        cells[0][reel] = blank();
        cells[1][reel] = *mid[reel];
        cells[2][reel] = blank();
    }
}

// A ledger that counts its saves.
class CountingLedger : public MemoryLedger {
public:
    using MemoryLedger::MemoryLedger;
    void save() override { ++saves; }
    int saves = 0;
};

}  // namespace

TEST(ClassicRound, ThreeBonusSymbolsPayTheTriggerThenNineTimesTheSeriesOnce) {
    RandomSource::Scope keep;
    RandomSource::useSeed(21);
    ClassicMachine m(CLASSICAL_MODE_BONUS);
    SymbolInfo cells[3][3];
    const SymbolInfo bonus = m.symbol(CLASSICAL_SYMBOL_BONUS);
    middleRow(bonus, bonus, bonus, cells);
    m.force(cells);

    const int64_t before = m.coins();
    ASSERT_TRUE(m.round.beginSpin().bPlayed);
    const ClassicalRound::SpinResult trigger = m.round.settle();
    EXPECT_TRUE(trigger.bBonusTrigger);
    EXPECT_TRUE(trigger.bFreeSpinsStarted);
    EXPECT_EQ(m.round.freeSpinsLeft(), 5);
    EXPECT_EQ(m.round.bonusMultiplier(), 9);
    // The trigger is an ordinary paid spin: its win is credited at once and without the 9, which
    // applies to the free spins alone.
    EXPECT_EQ(trigger.lCredited, trigger.lSpinWin);
    const int64_t afterTrigger = m.coins();
    EXPECT_EQ(afterTrigger, before - m.round.spinCost() + trigger.lSpinWin);

    int64_t freePays = 0;
    int spins = 0;
    // A free spin may win further ones, so the loop follows inFreeSpins() and not a count of five;
    // the bound of 1000 ends a series that doesn't stop.
    while (m.round.inFreeSpins()) {
        const ClassicalRound::SpinStart s = m.round.beginSpin();
        ASSERT_TRUE(s.bPlayed && s.bFree);
        EXPECT_EQ(s.lCharged, 0);
        const ClassicalRound::SpinResult r = m.round.settle();
        // Wins are summed before the multiplier. With wins of 100 and 200 in the series, the spins
        // before the last credit 0 and the last credits 9 x 300 = 2700.
        freePays += r.lSpinWin;
        ++spins;
        if (!r.bSeriesEnd) {
            // Withheld, and the x9 stays until the last spin has settled.
            EXPECT_EQ(r.lCredited, 0);
            EXPECT_EQ(m.coins(), afterTrigger);
            EXPECT_EQ(m.round.bonusMultiplier(), 9);
        } else {
            EXPECT_EQ(r.lCredited, 9 * freePays);
            // The last win shows the series' total, and only that.
            EXPECT_EQ(m.round.ledger().lastWin(), std::to_string(9 * freePays));
        }
        ASSERT_LT(spins, 1000);
    }
    EXPECT_GE(spins, 5);
    EXPECT_EQ(m.round.bonusMultiplier(), 1);
    EXPECT_EQ(m.round.freeTotal(), 0);
    // The whole change in one sum: one charge, the trigger once, the series once. A win credited
    // both on its spin and at the end would break it.
    EXPECT_EQ(m.coins() - before, -m.round.spinCost() + trigger.lSpinWin + 9 * freePays);
}

TEST(ClassicRound, FreeSpinWildPlaysItsSeriesExactlyAndPaysTheTriggerOnce) {
    RandomSource::Scope keep;
    RandomSource::useSeed(22);
    ClassicMachine m(CLASSICAL_MODE_WILD_FIVE_FREE);
    SymbolInfo cells[3][3];
    const SymbolInfo bar0 = m.symbol(CLASSICAL_SYMBOL_BAR_0);
    const SymbolInfo freeWild = m.symbol(CLASSICAL_SYMBOL_WILD, 0, true);
    middleRow(bar0, freeWild, bar0, cells);
    m.force(cells);

    const int64_t before = m.coins();
    // playRound() runs the paid spin and the series it triggers in one call, so the checks below
    // see totals.
    const SpinRound::RoundOutcome o = m.round.playRound();
    ASSERT_TRUE(o.bPlayed);
    EXPECT_TRUE(o.bFreeSpinTrigger);
    EXPECT_EQ(o.iFreeSpins, 5);
    // The trigger: three bars by the wild and its diamond on both diagonals,
    // paid at once and only then.
    const int64_t firstBet = m.slot.betList().front();
    // The wild in the centre lies on both diagonals, each paying the first bet for it. With a bar
    // score of 100 and a first bet of 10 that is 10 x (100 + 20) = 1200.
    EXPECT_EQ(o.lBaseWin, 10 * (bar0.iSameSymbolScore + 2 * firstBet));
    EXPECT_EQ(m.coins() - before, o.lBaseWin + o.lFreeWin - o.lBet);
    EXPECT_FALSE(m.round.inFreeSpins());
    EXPECT_FALSE(m.round.wildFreeSpins());
}

TEST(ClassicRound, SpinTillWinGoesOnOneSpinAtATimeUntilAWin) {
    RandomSource::Scope keep;
    RandomSource::useSeed(23);
    ClassicMachine m(CLASSICAL_MODE_SPIN_TIL_WIN);
    SymbolInfo cells[3][3];
    const SymbolInfo tilWin = m.symbol(CLASSICAL_SYMBOL_WILD, 0, true);
    // The model's 100 doesn't become the number of free spins: after the trigger one is left, and
    // a further one comes when a spin wins nothing.
    ASSERT_EQ(tilWin.stcWildInfo.iFreeSpinTimes, 100);
    // Bars on the outer rows: the middle line pays only the diamond.
    for (int reel = 0; reel < 3; ++reel) {
        cells[0][reel] = reel == 1 ? blank() : m.symbol(CLASSICAL_SYMBOL_BAR_0);
        cells[1][reel] = reel == 1 ? tilWin : blank();
        cells[2][reel] = reel == 1 ? blank() : m.symbol(CLASSICAL_SYMBOL_SEVEN_2);
    }
    m.force(cells);
    ASSERT_TRUE(m.round.beginSpin().bPlayed);
    m.round.settle();
    ASSERT_TRUE(m.round.spinTillWin());
    EXPECT_EQ(m.round.freeSpinsLeft(), 1);
    int spins = 0;
    int64_t lastWin = 0;
    // Taken after the trigger has settled, so its diamond pay stays out of the sum.
    const int64_t afterTrigger = m.coins();
    while (m.round.inFreeSpins()) {
        ASSERT_TRUE(m.round.beginSpin().bPlayed);
        // The single spin is used up on starting; settling grants the next one when nothing was
        // won.
        EXPECT_EQ(m.round.freeSpinsLeft(), 0);
        const ClassicalRound::SpinResult r = m.round.settle();
        ++spins;
        EXPECT_EQ(r.bSpinTillWinExtended, r.lSpinWin == 0);
        lastWin = r.lSpinWin;
        ASSERT_LT(spins, 10000);
    }
    EXPECT_GT(lastWin, 0);
    EXPECT_FALSE(m.round.spinTillWin());
    EXPECT_EQ(m.coins() - afterTrigger, lastWin);
}

TEST(ClassicRound, RedWhiteBlueMultipliesTheSpinWinOnce) {
    RandomSource::Scope keep;
    RandomSource::useSeed(24);
    for (int model : {CLASSICAL_MODE_JACKPOT, CLASSICAL_MODE_WILD_TEN_PAY, CLASSICAL_MODE_1}) {
        SCOPED_TRACE(model);
        ClassicMachine m(model);
        SymbolInfo cells[3][3];
        middleRow(m.symbol(CLASSICAL_SYMBOL_BAR_0), m.symbol(CLASSICAL_SYMBOL_BAR_1), m.symbol(CLASSICAL_SYMBOL_BAR_2),
                  cells);
        m.force(cells);
        const int64_t before = m.coins();
        ASSERT_TRUE(m.round.beginSpin().bPlayed);
        const ClassicalRound::SpinResult r = m.round.settle();
        EXPECT_TRUE(r.bRedWhiteBlue);
        // The line itself pays ten times the first ordinary symbol's base score; the multiplier is
        // applied to the spin win after that. A line win of 200 with a multiplier of 3 credits
        // 600, once.
        EXPECT_EQ(r.lLineWin, 10 * m.config().getNormalSymbolTypeInfo().front().iSameBaseScore);
        EXPECT_EQ(r.iRedWhiteBlueMultiplier, m.config().getBonusMultipleResult());
        EXPECT_GE(r.iRedWhiteBlueMultiplier, 2);
        EXPECT_EQ(r.lSpinWin, r.lLineWin * r.iRedWhiteBlueMultiplier);
        EXPECT_EQ(m.coins() - before, r.lSpinWin - m.round.spinCost());
        // The next result is built: the next spin plays normally.
        ASSERT_TRUE(m.round.beginSpin().bPlayed);
        EXPECT_TRUE(m.round.settle().bSettled);
    }
}

TEST(ClassicRound, RefusedAndOutOfTurnSpinsChangeNothing) {
    RandomSource::Scope keep;
    RandomSource::useSeed(25);
    ClassicMachine m(CLASSICAL_MODE_JACKPOT);
    // One coin short is the largest balance that must be refused; the exact cost further down is
    // the smallest that must be accepted.
    m.slot.memoryLedger()->setCoins(m.round.spinCost() - 1);
    const ClassicalRound::SpinStart refused = m.round.beginSpin();
    EXPECT_FALSE(refused.bPlayed);
    EXPECT_TRUE(refused.bShortOfCoins);
    EXPECT_FALSE(m.round.spinning());
    EXPECT_EQ(m.coins(), m.round.spinCost() - 1);
    {
        test_support::LogCapture log;
        // Settling with no spin running must do nothing and log one error, or a win could be
        // credited twice.
        EXPECT_FALSE(m.round.settle().bSettled);
        EXPECT_EQ(log.errors(), 1);
    }
    m.slot.memoryLedger()->setCoins(m.round.spinCost());
    ASSERT_TRUE(m.round.beginSpin().bPlayed);
    {
        test_support::LogCapture log;
        EXPECT_FALSE(m.round.beginSpin().bPlayed);  // the first is still running
        EXPECT_EQ(log.errors(), 1);
    }
    // The refused second start left the running spin intact, so it can still be settled.
    EXPECT_TRUE(m.round.settle().bSettled);
}

TEST(ClassicRound, ChargesTenBetsAndSavesEveryTenthSpin) {
    RandomSource::Scope keep;
    RandomSource::useSeed(26);
    // Built by hand and not as a ClassicMachine because the round must write to the counting
    // ledger. The slot comes first: the other objects are made from its config and data.
    HeadlessSlot slot(dataDir());
    CountingLedger ledger(1000000000);
    ClassicalProbabilityCtrl prob(slot.config(), slot.csv());
    ClassicalRound round(slot.config(), slot.csv(), slot.data(), ledger, prob);
    ASSERT_TRUE(round.openModel(CLASSICAL_MODE_WILD_TRIPLE_PAY));
    ASSERT_TRUE(slot.setBetIndex(1));
    EXPECT_EQ(round.spinCost(), 10 * slot.betList()[1]);
    // Free spins count too: 25 spins save at the 10th and the 20th, which leaves the counter at 5.
    for (int i = 0; i < 25; ++i) {
        const int64_t before = ledger.coins();
        const ClassicalRound::SpinStart s = round.beginSpin();
        ASSERT_TRUE(s.bPlayed);
        if (!s.bFree) {
            EXPECT_EQ(before - ledger.coins(), round.spinCost());
        }
        round.settle();
    }
    EXPECT_EQ(ledger.saves, 2);
    EXPECT_EQ(round.saveCounter(), 5);
}

TEST(ClassicRound, NudgesFollowTheSymbolsAndFillingWildsCoverTheReel) {
    // The last argument is the way a symbol moves: 1 down, 2 up, 3 either way. Without it the
    // symbol stays where it stops.
    const SymbolInfo down = ordinary(0, 100, 20, 40, SYMBOL_COLOR_RED, 1);
    const SymbolInfo up = ordinary(1, 150, 20, 40, SYMBOL_COLOR_WHITE, 2);
    const SymbolInfo both = ordinary(2, 200, 20, 40, SYMBOL_COLOR_BLUE, 3);
    const SymbolInfo still = ordinary(3, 400, 60, 80, SYMBOL_COLOR_RED);
    const SymbolInfo fill = wild(600, 1, 0, true);
    const SymbolInfo none = blank();
    // A nudge of 1 brings the top cell to the middle row, -1 the bottom cell, and 0 leaves the
    // reel as it stopped. Where both ends could move, the top one is taken.
    struct Case {
        const char* name;
        SymbolInfo column[3];  // bottom, middle, top
        int nudge;
        const SymbolInfo* middleAfter;
        bool covered;
    } cases[] = {
        {"a symbol on the middle row stays", {none, still, none}, 0, &still, false},
        {"a top symbol moving down comes to the middle", {still, none, down}, 1, &down, false},
        {"a bottom symbol moving up comes to the middle", {up, none, still}, -1, &up, false},
        {"the top symbol goes first", {up, none, both}, 1, &both, false},
        {"neither moves", {still, none, still}, 0, &none, false},
        {"a filling wild on top comes down and covers the reel", {still, none, fill}, 1, &fill, true},
        {"a filling wild at the bottom comes up", {fill, none, still}, -1, &fill, true},
        {"a filling wild in the middle covers the reel", {none, fill, none}, 0, &fill, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = ClassicalRound::nudgeOf(c.column);
        EXPECT_EQ(n, c.nudge);
        SymbolInfo shown[3];
        ClassicalRound::applyNudge(c.column, n, shown);
        EXPECT_EQ(shown[1].iSymbolType, c.middleAfter->iSymbolType);
        EXPECT_EQ(shown[1].sSymbolName, c.middleAfter->sSymbolName);
        const bool covered =
            shown[0].iSymbolType == CLASSICAL_SYMBOL_WILD && shown[2].iSymbolType == CLASSICAL_SYMBOL_WILD;
        EXPECT_EQ(covered, c.covered);
        // A moved reel shows blanks around its symbol: still, none, down moved by 1 loses its
        // bottom symbol, the gap slides to the bottom row, and the row that comes in on top is
        // blank.
        if (n != 0 && !c.covered) {
            EXPECT_EQ(shown[0].iSymbolType, CLASSICAL_SYMBOL_NULL);
            EXPECT_EQ(shown[2].iSymbolType, CLASSICAL_SYMBOL_NULL);
        }
    }
}

TEST(ClassicRound, ANudgedTopSymbolPaysOnTheMiddleLine) {
    RandomSource::Scope keep;
    RandomSource::useSeed(27);
    ClassicMachine m(CLASSICAL_MODE_WILD_FILL_REEL);
    const SymbolInfo fill = m.symbol(CLASSICAL_SYMBOL_WILD);
    ASSERT_TRUE(fill.stcWildInfo.bWildFill);
    const SymbolInfo seven = m.symbol(CLASSICAL_SYMBOL_SEVEN_1);
    SymbolInfo cells[3][3];
    // Before the nudge the middle line has a gap in its centre, so three of a kind need the wild
    // to come down.
    middleRow(seven, blank(), seven, cells);
    cells[0][1] = m.symbol(CLASSICAL_SYMBOL_BAR_0);
    cells[2][1] = fill;  // comes down to the middle row and fills the reel
    m.force(cells);
    ASSERT_TRUE(m.round.beginSpin().bPlayed);
    // The nudge is known once the spin has begun. shownCell() gives the window after it, while
    // force() set the one before.
    EXPECT_EQ(m.round.nudge(1), 1);
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(m.round.shownCell(row, 1).stcWildInfo.bWildFill);
    const ClassicalRound::SpinResult r = m.round.settle();
    // The wild fills three rows, but the outer reels have blanks above and below, so just the
    // middle line, index 0, wins.
    ASSERT_EQ(r.winningLines.size(), 1u);
    EXPECT_EQ(r.winningLines[0].iLineIdx, 0);
    EXPECT_EQ(r.lLineWin, 10 * seven.iSameSymbolScore);
}
