// The round's phases as a screen calls them: the charge is saved before the
// reels run, the pay uses the charged bet, effects come in order and only
// once, calls out of turn change nothing; free-spin series, level-ups and
// huge amounts; seeded runs replay.
#include <gtest/gtest.h>

#include "OutcomeTestSupport.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"
#include "data/UserDataCenter.h"
#include "outcome/MemoryLedger.h"
#include "platform/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

using namespace outcome_test;

// Frequent free spins and bonus games, wilds and big wins.
Values busyMachine() {
    // Callers treat these as defaults and overwrite single keys of the returned map, as the
    // conservation test does with slot_mode.
    return {{"slot_mode", "change_to_small_wild"},
            {"line_num", "20"},
            {"comm_small_wild_prob", "20;20;20;20;20"},
            {"scatter_prob", "40;2;2;1;0;0"},
            {"bonus_prob", "30;2;2;1;0;0"},
            {"five_kind_prob", "40;1"},
            {"change_to_multi_wild_prob", "10;3;2;1"},
            {"rand_wild_multi_prob", "100;50;30;20"}};
}

// A plain 20-line machine whose results the tests draw themselves.
Values plainMachine() { return {{"line_num", "20"}}; }

// The prepared result shows `kind` everywhere (or, with -1, reel r shows
// kind r: no line pays) and is evaluated again.
void showEverywhere(HeadlessSlot& slot, int kind) {
    // Only the rows of the machine's own window are written. The re-evaluation has to come last,
    // because the prepared lines still belong to the old cells, and it has to come before
    // beginSpin, because it is refused while a spin is open.
    Config& c = slot.config();
    for (int row = 0; row < c.getReelRowNum(); ++row)
        for (int reel = 0; reel < 5; ++reel) c.saveSelValidSymbolType(row, reel, kind < 0 ? reel : kind);
    slot.round().reevaluatePrepared();
}

// Balances are decimal strings that may exceed 64 bits, so expected values are computed on strings
// as well.
std::string add(const std::string& a, const std::string& b) {
    return NumAddAndSub::SharedNumAddAndSub()->addNumber(a, b);
}
std::string sub(const std::string& a, const std::string& b) {
    return NumAddAndSub::SharedNumAddAndSub()->subNumber(a, b);
}

// Tests that need a store ledger, their own data file or a fresh machine build a HeadlessSlot
// themselves instead of using the fixture's.
class Round : public MachineTest {};

TEST_F(Round, MemoryBalanceIsConservedOverSeededRounds) {
    for (const char* mode : {"change_to_small_wild", "change_to_wild", "square_symbol", "big_wild"}) {
        Values v = busyMachine();
        v["slot_mode"] = mode;
        open(v);
        SpinRound& round = slot().round();
        MemoryLedger& coins = *slot().memoryLedger();
        // The start has to carry 3000 paid spins through any losing run, since one refused round
        // ends the test.
        const int64_t start = 50000000;
        coins.setCoins(start);
        int64_t bets = 0, wins = 0;
        int series = 0;
        for (int i = 0; i < 3000; ++i) {
            // One call plays the paid spin and any free spins it triggers, so no series may be
            // open afterwards and lBet holds a single charge.
            const SpinRound::RoundOutcome r = round.playRound();
            ASSERT_TRUE(r.bPlayed);
            ASSERT_FALSE(round.inFreeSpins());
            bets += r.lBet;
            wins += r.total();
            // The flag adds 0 or 1, which counts the rounds that triggered a series.
            series += r.bFreeSpinTrigger;
            if (r.bFreeSpinTrigger) {
                ASSERT_GE(r.iFreeSpins, 5);
            } else {
                ASSERT_EQ(r.iFreeSpins, 0);
            }
            // The last win sums the whole round, free spins included.
            ASSERT_EQ(coins.lastWin(), std::to_string(r.total()));
        }
        // A charge or a win booked twice, or dropped, would break this sum even if each round's
        // own report looked right.
        EXPECT_EQ(start - bets + wins, coins.coins()) << mode;
        EXPECT_EQ(bets, 3000 * round.totalBet());
        // Guards the loop against passing without having played a free-spin series.
        EXPECT_GT(series, 50) << mode;
        EXPECT_GT(wins, 0);
    }
}

TEST_F(Round, TheChargeIsSavedBeforeTheReelsRunAndTheWinWhenItIsPaid) {
    test_support::TempDir dir("tamboro-round");
    const std::string file = dir / "store.sqlite";
    HeadlessSlot::Options o;
    o.dataDir = dataDir();
    o.ledger = HeadlessSlot::Ledger::Store;
    // The ledger writes to a real file, so that a second KeyValueStore can open it while the round
    // is still running.
    o.storeFile = file;
    HeadlessSlot slot(o);
    slot.openFromText(levelText(plainMachine()));
    // Tests that read experience, level or spin count turn progress on before the first spin.
    slot.round().setProgressWanted(true);
    const std::string start = slot.data().getTotalCoinNum();
    // What a process started after a kill would read.
    auto stored = [&file](const char* key) {
        // The file is opened anew on each call, so the value comes from what has been written and
        // not from anything the running machine holds in memory.
        eng::KeyValueStore reopened(file);
        return reopened.getStringForKey(key);
    };
    auto storedInt = [&file](const char* key) {
        eng::KeyValueStore reopened(file);
        return reopened.getInt64ForKey(key);
    };

    // A losing spin: the stored balance is start - bet from the charge on.
    showEverywhere(slot, -1);
    // The charge is 20 lines at 100 coins, 2000 in total, and it is taken here and not in settle.
    const SpinRound::SpinStart s = slot.round().beginSpin();
    ASSERT_TRUE(s.bPlayed);
    EXPECT_FALSE(s.bFree);
    EXPECT_EQ(s.lBetPerLine, 100);
    EXPECT_EQ(s.iLines, 20);
    EXPECT_EQ(s.lTotalBet, 2000);
    EXPECT_EQ(s.sBalanceBefore, start);
    EXPECT_EQ(s.sBalanceAfter, sub(start, "2000"));
    // The gain is one point per 100 coins bet: 2000 gives 20, and the 150 of the level-up test
    // gives 1.
    EXPECT_EQ(s.lExperienceGain, 20);
    EXPECT_FALSE(s.bLevelUp);
    EXPECT_TRUE(slot.round().spinOpen());
    // The spin is still open here, so a process killed while the reels run has already paid for
    // it.
    EXPECT_EQ(stored(user_keys::kCoinNum), sub(start, "2000"));
    EXPECT_EQ(storedInt(user_keys::kTotalSpinNum), 1);
    EXPECT_EQ(storedInt(user_keys::kExperValue), 20);

    // A loss settles like a win but queues no effect, so the next beginSpin is free to run at
    // once.
    const SpinRound::SpinResult lost = slot.round().settle();
    ASSERT_TRUE(lost.bSettled);
    EXPECT_TRUE(lost.win.isZero());
    EXPECT_EQ(lost.winSize, EFFECT_IDLE);
    EXPECT_EQ(lost.iWinningLines, 0);
    EXPECT_EQ(lost.effects.size(), 0);
    EXPECT_EQ(slot.round().nextEffect(), EFFECT_IDLE);
    EXPECT_EQ(stored(user_keys::kCoinNum), sub(start, "2000")) << "no refund";

    // Kind 0 on all 20 lines: 610 x 100 each, presented five of a kind first.
    showEverywhere(slot, 0);
    ASSERT_TRUE(slot.round().beginSpin().bPlayed);
    const SpinRound::SpinResult won = slot.round().settle();
    EXPECT_EQ(won.winText(), "1220000");
    EXPECT_EQ(won.lWin, 1220000);
    EXPECT_EQ(won.iWinningLines, 20);
    EXPECT_EQ(won.winSize, EFFECT_MEGAWIN);
    EXPECT_TRUE(won.bFiveOfKind);
    // The effects are copied into a vector so that their order is compared along with their
    // content.
    EXPECT_EQ(std::vector<SymbolLinkTypeTag>(won.effects.begin(), won.effects.end()),
              (std::vector<SymbolLinkTypeTag>{EFFECT_FIVE_OF_KIND, EFFECT_MEGAWIN}));
    // The settled lines stay for the screen; the evaluator moved on.
    ASSERT_EQ(slot.round().settledLines().size(), 20u);
    for (const LineInfoTag& l : slot.round().settledLines()) EXPECT_EQ(l.iSymbolType, SYMBOL_TYPE_0);
    // Two spins have been charged by now, 2 x 2000 = 4000, and one win of 20 x 610 x 100 = 1220000
    // has been paid.
    const std::string afterWin = add(sub(start, "4000"), "1220000");
    EXPECT_EQ(slot.data().getTotalCoinNum(), afterWin);
    EXPECT_EQ(slot.data().getLastWin(), "1220000");
    EXPECT_EQ(slot.data().getBigOrMegaWinNum(), 1220000);
    EXPECT_EQ(stored(user_keys::kCoinNum), afterWin) << "a kill now keeps the win";
    std::vector<SymbolLinkTypeTag> presented;
    // nextEffect only looks at the head of the queue and effectPresented takes it off; without the
    // second call this loop would never end. EFFECT_IDLE means the queue is empty.
    for (SymbolLinkTypeTag e = slot.round().nextEffect(); e != EFFECT_IDLE; e = slot.round().nextEffect()) {
        presented.push_back(e);
        slot.round().effectPresented(e);
    }
    EXPECT_EQ(presented, (std::vector<SymbolLinkTypeTag>{EFFECT_FIVE_OF_KIND, EFFECT_MEGAWIN}));
    // The next spin's start saves its charge on top.
    ASSERT_TRUE(slot.round().beginSpin().bPlayed);
    // This start is accepted only because the loop above emptied the effect queue.
    EXPECT_EQ(stored(user_keys::kCoinNum), sub(afterWin, "2000"));
    // The losing spin, the winning one and the one just begun are each counted when they start.
    EXPECT_EQ(storedInt(user_keys::kTotalSpinNum), 3);
}

// Each refused call is checked twice: the returned flag or balance shows that nothing happened,
// and the log text shows which guard refused it.
TEST_F(Round, CallsOutOfTurnChangeNothing) {
    open(plainMachine());
    SpinRound& round = slot().round();
    MemoryLedger& coins = *slot().memoryLedger();
    coins.setCoins(100000);
    LogCapture log;
    EXPECT_FALSE(round.settle().bSettled);
    EXPECT_TRUE(log.contains("no spin has begun"));

    // Kind 0 in each cell guarantees a win, so effects are waiting after settle for the second
    // half of the test.
    fill(0);
    round.reevaluatePrepared();
    ASSERT_TRUE(round.beginSpin().bPlayed);
    const SpinRound::SpinStart again = round.beginSpin();
    EXPECT_FALSE(again.bPlayed) << "the reels still run";
    // A refusal for being out of turn must not look like a lack of coins, because a screen would
    // react differently to the two.
    EXPECT_FALSE(again.bShortOfCoins);
    EXPECT_TRUE(log.contains("has not been settled"));
    // 100000 less one charge of 2000; a second charge would leave 96000.
    EXPECT_EQ(coins.coins(), 98000) << "charged once";
    // Once the charge is taken the result is fixed, so re-evaluating it is refused until the spin
    // has been settled.
    round.reevaluatePrepared();
    EXPECT_TRUE(log.contains("being spun"));

    const SpinRound::SpinResult r = round.settle();
    ASSERT_TRUE(r.bSettled);
    EXPECT_FALSE(round.settle().bSettled) << "settled once";
    EXPECT_EQ(coins.coins(), 98000 + r.lWin);
    ASSERT_GT(r.effects.size(), 0);
    EXPECT_FALSE(round.beginSpin().bPlayed) << "effects still to present";
    EXPECT_TRUE(log.contains("still to be presented"));
    // Reporting an effect that is not in the queue is logged and leaves the head where it was,
    // which the next check confirms.
    round.effectPresented(EFFECT_BONUS);
    EXPECT_TRUE(log.contains("effect 6 is not queued"));
    EXPECT_EQ(round.nextEffect(), r.effects.items[0]);
    // Reported out of order: still taken off once, and the rest follows.
    round.effectPresented(r.effects.items[r.effects.size() - 1]);
    int left = 0;
    for (SymbolLinkTypeTag e = round.nextEffect(); e != EFFECT_IDLE; e = round.nextEffect()) {
        round.effectPresented(e);
        ++left;
    }
    // One effect was already taken off from the back, so the loop presents one fewer than settle
    // queued.
    EXPECT_EQ(left, r.effects.size() - 1);
    EXPECT_TRUE(round.beginSpin().bPlayed);
}

TEST_F(Round, ABetTheBalanceCannotCoverIsNotPlayed) {
    // Both ledgers have to refuse in the same way, and a new machine for each starts with spin
    // count and experience at zero.
    for (const auto ledger : {HeadlessSlot::Ledger::Memory, HeadlessSlot::Ledger::Store}) {
        HeadlessSlot slot(dataDir(), ledger);
        slot.openFromText(levelText(busyMachine()));
        slot.round().setProgressWanted(true);
        DataCenter& data = slot.data();
        const int64_t bet = slot.round().totalBet();
        ASSERT_GT(bet, 0);
        auto setBalance = [&](int64_t coins) {
            // memoryLedger() is null for the store ledger. There the balance is emptied by
            // subtracting it from itself, and the wanted amount is then added.
            if (MemoryLedger* m = slot.memoryLedger()) {
                m->setCoins(coins);
            } else {
                data.subTotalCoinNum(data.getTotalCoinNum());
                data.addTotalCoinNum(std::to_string(coins));
            }
        };
        setBalance(bet - 1);
        // With the memory ledger the user's saved coins are separate from the balance being
        // played, so they are compared with their own earlier value and not with bet - 1.
        const std::string savedCoins = data.user().getCoinNum();
        const SpinRound::SpinStart s = slot.round().beginSpin();
        EXPECT_FALSE(s.bPlayed);
        EXPECT_TRUE(s.bShortOfCoins);
        // A refused start reports a bet of 0, so adding up lTotalBet never counts a spin that was
        // not played.
        EXPECT_EQ(s.lTotalBet, 0);
        EXPECT_EQ(s.sBalanceBefore, std::to_string(bet - 1));
        EXPECT_EQ(s.sBalanceAfter, s.sBalanceBefore);
        EXPECT_EQ(slot.ledger().balance(), std::to_string(bet - 1));
        EXPECT_EQ(data.getTotalSpinNum(), 0);
        EXPECT_EQ(data.getCurrLevelExper(), 0);
        EXPECT_EQ(data.user().getCoinNum(), savedCoins) << "nothing saved";
        // The refused start left no spin open, so there is nothing to settle.
        EXPECT_FALSE(slot.round().settle().bSettled);
        // Exactly the bet is enough and leaves nothing.
        setBalance(bet);
        // The boundary is inclusive: a balance equal to the bet is accepted and ends at 0.
        const SpinRound::SpinStart all = slot.round().beginSpin();
        EXPECT_TRUE(all.bPlayed);
        EXPECT_FALSE(all.bShortOfCoins);
        EXPECT_EQ(all.sBalanceAfter, "0");
    }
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
        // Charging for the requested count would cost 100 lines while only 30 can pay, so the
        // total is taken from the lines in play.
        EXPECT_EQ(round.totalBet(), perLine * c.played) << c.matrix << " " << c.lines;
        slot().memoryLedger()->setCoins(1000000);
        const PhasedSpin s = spinThroughPhases(round);
        ASSERT_TRUE(s.start.bPlayed);
        EXPECT_EQ(s.start.iLines, c.played);
        EXPECT_EQ(s.start.lTotalBet, perLine * c.played);
        EXPECT_EQ(slot().memoryLedger()->coins(), 1000000 - s.start.lTotalBet + s.result.lWin);
    }
}

TEST_F(Round, AFreeSpinSeriesIsFreeGivesNoExperienceAndEndsBackInNormalSpins) {
    open(busyMachine());
    SpinRound& round = slot().round();
    round.setProgressWanted(true);
    MemoryLedger& coins = *slot().memoryLedger();
    // The balance is high enough that none of the up to 200 paid spins is refused.
    coins.setCoins(1000000000);
    DataCenter& data = slot().data();
    // Looks for the first paid spin that awards free spins, follows that one series to its end and
    // returns. A paid spin that awards none leaves the round in normal play.
    for (int i = 0; i < 200; ++i) {
        const PhasedSpin paid = spinThroughPhases(round);
        ASSERT_TRUE(paid.start.bPlayed);
        ASSERT_FALSE(paid.start.bFree);
        if (paid.result.iFreeSpinsAwarded == 0) {
            EXPECT_FALSE(round.inFreeSpins());
            continue;
        }
        ASSERT_TRUE(round.inFreeSpins());
        EXPECT_EQ(round.freeSpinsLeft(), paid.result.iFreeSpinsAwarded);
        // The sum starts with the triggering spin's win, since the last win runs on from it
        // through the series.
        int64_t seriesWin = paid.result.lWin;
        int played = 0;
        bool ended = false;
        while (round.inFreeSpins()) {
            // These values are read before beginSpin, which already counts the spin and takes one
            // free spin off.
            const long long experience = data.getCurrLevelExper();
            const int spins = data.getTotalSpinNum();
            const int left = round.freeSpinsLeft();
            const int64_t before = coins.coins();
            const SpinRound::SpinStart s = round.beginSpin();
            ASSERT_TRUE(s.bPlayed);
            ASSERT_TRUE(s.bFree);
            ASSERT_EQ(s.lTotalBet, 0);
            ASSERT_EQ(s.sBalanceAfter, s.sBalanceBefore);
            ASSERT_EQ(s.iFreeSpinsLeft, left - 1);
            ASSERT_EQ(data.getCurrLevelExper(), experience);
            // A free spin counts as a spin although it costs nothing and gives no experience.
            ASSERT_EQ(data.getTotalSpinNum(), spins + 1);
            const SpinRound::SpinResult r = round.settle();
            ASSERT_TRUE(r.bFree);
            ASSERT_EQ(coins.coins(), before + r.lWin);
            seriesWin += r.lWin;
            // The last win is not cleared between free spins: it sums the series.
            ASSERT_EQ(coins.lastWin(), std::to_string(seriesWin));
            // Whether this spin ends the series is already known at its start, and settle must
            // queue the closing effect in exactly that case.
            ASSERT_EQ(s.bSeriesEnd, r.effects.contains(EFFECT_FREE_SPIN_OVER));
            ended = ended || s.bSeriesEnd;
            for (SymbolLinkTypeTag e = round.nextEffect(); e != EFFECT_IDLE; e = round.nextEffect())
                round.effectPresented(e);
            // One spin is used and any new award is added: with 5 left, a plain spin leaves 4, and
            // one that awards 5 more leaves 9.
            ASSERT_EQ(round.freeSpinsLeft(), left - 1 + r.iFreeSpinsAwarded);
            ++played;
        }
        EXPECT_TRUE(ended);
        // Awards won inside the series lengthen it, so the first award is only a lower bound.
        EXPECT_GE(played, paid.result.iFreeSpinsAwarded);
        EXPECT_EQ(round.freeSpinsLeft(), 0);
        EXPECT_FALSE(round.beginSpin().bFree);
        return;
    }
    FAIL() << "no free-spin series in 200 paid spins";
}

TEST_F(Round, ALevelUpIsPaidAtTheChargedBetAndClampsTheBetIntoTheNewLadder) {
    // Level 1: one experience point levels up, ladder 1;2;5. Level 2: 1;2.
    DataFiles files("each_level_experience.csv", "1,1,500,1;2;5\n2,1000,7000,1;2\n");
    HeadlessSlot slot(files.path(), HeadlessSlot::Ledger::Store);
    slot.openFromText(levelText({{"line_num", "30"}}));
    slot.round().setProgressWanted(true);
    // Index 2 of the ladder 1;2;5 is 5 coins a line, so 30 lines cost 150.
    ASSERT_TRUE(slot.setBetIndex(2));
    const std::string start = slot.data().getTotalCoinNum();
    showEverywhere(slot, 0);

    const SpinRound::SpinStart s = slot.round().beginSpin();
    ASSERT_TRUE(s.bPlayed);
    EXPECT_EQ(s.lTotalBet, 150);
    // 150 coins give one point, rounded down, which is just what level 1 needs.
    EXPECT_EQ(s.lExperienceGain, 1);
    EXPECT_TRUE(s.bLevelUp);
    EXPECT_EQ(s.lNewLevel, 2);
    // The reward comes from the row of the level reached, 7000, and not from level 1's 500.
    EXPECT_EQ(s.sLevelReward, "7000");
    EXPECT_EQ(slot.data().user().getCurrLevelNum(), 2) << "the level is stored at once";
    EXPECT_EQ(slot.data().getPendingLevelReward(), "7000");

    const SpinRound::SpinResult r = slot.round().settle();
    // This is 91500 coins. At 2 a line, the highest bet of the new ladder, it would be only 36600.
    EXPECT_EQ(r.lWin, 30 * 610 * 5) << "paid at the bet charged, not at the new ladder's";
    EXPECT_TRUE(r.effects.contains(EFFECT_LEVELUP));
    EXPECT_TRUE(r.bBetLadderChanged);
    // Index 2 does not exist in the ladder 1;2, so it is clamped to 1: 2 coins on 30 lines make
    // the next bet 60.
    EXPECT_EQ(r.iBetIndex, 1);
    EXPECT_EQ(r.lNextTotalBet, 60);
    EXPECT_EQ(slot.round().totalBet(), 60);
    // The reward is owed until the overlay collects it.
    EXPECT_EQ(slot.data().getTotalCoinNum(), add(sub(start, "150"), std::to_string(30 * 610 * 5)));
    for (SymbolLinkTypeTag e = slot.round().nextEffect(); e != EFFECT_IDLE; e = slot.round().nextEffect())
        slot.round().effectPresented(e);
    // Presenting the level-up effect does not pay the reward; that takes the explicit collect
    // call.
    EXPECT_EQ(slot.data().getPendingLevelReward(), "7000");
    EXPECT_EQ(slot.data().collectPendingLevelReward(), "7000");
    EXPECT_FALSE(spinThroughPhases(slot.round()).result.bBetLadderChanged) << "no level-up this time";
}

TEST_F(Round, HugeBetsAndPaysReachTheBalanceExactly) {
    // 2e9 a line on 30 lines, five of a kind paying 2^31 - 1: each spin wins
    // about 1.3e20 coins, beyond 64 bits.
    DataFiles files("each_level_experience.csv", "1,2000000000000,0,2000000000\n");
    const Values machine = {{"line_num", "30"},
                            {"comm_symbol_score",
                             "2147483647-2147483647-2147483647;25-90-370;18-60-240;15-50-185;12-35-120;10-25-90;"
                             "6-18-75;6-15-60;5-12-50"}};
    // The cast stands on the first factor so that the whole product is computed in 128 bits;
    // 2000000000 * 30 would already overflow an int.
    const __int128 bet = static_cast<__int128>(2000000000) * 30;
    const __int128 win = static_cast<__int128>(2147483647) * 2000000000 * 30;
    // std::to_string has no overload for __int128, so digits are taken from the low end and put in
    // front. The do-while yields "0" for zero, and the value must not be negative.
    auto text = [](__int128 v) {
        std::string s;
        do {
            s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
            v /= 10;
        } while (v > 0);
        return s;
    };

    HeadlessSlot store(files.path(), HeadlessSlot::Ledger::Store);
    store.openFromText(levelText(machine));
    store.round().setProgressWanted(true);
    showEverywhere(store, 0);
    const SpinRound::SpinResult r = spinThroughPhases(store.round()).result;
    EXPECT_EQ(r.winText(), text(win));
    // The text carries the exact win, while the 64-bit field stops at its maximum.
    EXPECT_EQ(r.lWin, INT64_MAX);
    const __int128 balance = HeadlessSlot::kStartCoins - bet + win;
    EXPECT_EQ(store.data().getTotalCoinNum(), text(balance));
    ASSERT_TRUE(store.round().beginSpin().bPlayed);
    const std::string saved = store.services().store().getStringForKey(user_keys::kCoinNum);
    EXPECT_EQ(saved, text(balance - bet));
    EXPECT_EQ(saved.find_first_not_of("0123456789"), std::string::npos);
    // Each bet of 60000000000 gives 600000000 points. Two of them stay below the 2000000000000
    // that level 1 needs, so no level-up disturbs the balance.
    EXPECT_EQ(store.services().store().getInt64ForKey(user_keys::kExperValue), 2 * 600000000LL);

    HeadlessSlot memory(files.path());
    memory.openFromText(levelText(machine));
    showEverywhere(memory, 0);
    const SpinRound::SpinResult m = spinThroughPhases(memory.round()).result;
    EXPECT_EQ(m.winText(), text(win));
    EXPECT_EQ(memory.memoryLedger()->coins(), INT64_MAX) << "saturated, never wrapped";
    // The balance is a 64-bit number and saturates, but the last win is kept as text and stays
    // exact.
    EXPECT_EQ(memory.memoryLedger()->lastWin(), text(win));
    ASSERT_TRUE(memory.round().beginSpin().bPlayed);
    // The next charge is taken from the saturated balance, not from the larger sum that did not
    // fit.
    EXPECT_EQ(memory.memoryLedger()->coins(), static_cast<int64_t>(INT64_MAX - bet));
}

TEST_F(Round, SeededRunsReplay) {
    auto run = [](uint64_t seed) {
        // The seed is set before the machine opens, because opening already prepares a first
        // result from the same random source.
        RandomSource::useSeed(seed);
        HeadlessSlot s(dataDir());
        s.openFromText(levelText(busyMachine()));
        std::vector<int64_t> totals;
        for (int i = 0; i < 500; ++i) totals.push_back(s.round().playRound().total());
        return totals;
    };
    // The second run with seed 9 follows a finished one, so this also shows that nothing left over
    // from a run affects the next.
    EXPECT_EQ(run(9), run(9));
    EXPECT_NE(run(9), run(10));
}

TEST_F(Round, TransformationsAreQueuedWithTheirEffect) {
    open(busyMachine());
    lines().saveCurrSpinAllEffectData();  // settle the opening result
    int multi = 0;
    for (int i = 0; i < 300; ++i) {
        slot().round().prepareNextResult();
        // The list of placed wilds and the pending effect must agree both ways: an effect without
        // wilds, or wilds without the effect, fails.
        if (!prob().getVecStructChangeMultiWild().empty()) {
            ++multi;
            ASSERT_TRUE(lines().checkNextSpinEffectType(CHANGET_TO_MULTI_WILD));
        } else {
            ASSERT_FALSE(lines().checkNextSpinEffectType(CHANGET_TO_MULTI_WILD));
        }
        lines().saveCurrSpinAllEffectData();  // settled: the pending set starts empty
    }
    // The table 10;3;2;1 plans wilds for 6 spins in 10, about 180 of these 300, so the bound only
    // rules out a run that hardly tested the first branch.
    EXPECT_GT(multi, 100);
}

}  // namespace
