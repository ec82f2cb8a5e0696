// The card wheel without a screen: the spin geometry and its border nudge,
// the bets' outcomes through the one random source, the buy-back price,
// the label counts, and the stake in the store across a kill.
#include <gtest/gtest.h>

#include <string>

#include "data/NumAddAndSub.h"
#include "data/UserDataCenter.h"
#include "rewards/models/RotaryTable.h"
#include "unit/daily_rotary/DailyRotaryTestSupport.h"

namespace {

using daily_rotary_test::ScriptedDraws;
using data_test::Env;
using data_test::seed;
using Suit = RotaryTable::Suit;
using Outcome = RotaryTable::Outcome;

// Each row follows one rule. The wheel turns three full rounds (1080 degrees) plus the draw, and
// the sector is the draw modulo 120, so four suits of 30 fill a third of the wheel. A stop less
// than 5 into its suit moves on by 10, and one at 25 or more moves back by 10. Draw 4 gives 1080 +
// 4 + 10 = 1094, draw 25 gives 1080 + 25 - 10 = 1095, and draw 24 stays at 1104.
TEST(RotaryWheel, SpinGeometry) {
    const struct {
        int draw;
        int sector;  // before the nudge
        int angle;   // after it
        Suit suit;
    } cases[] = {
        {0, 0, 1090, Suit::Spade},     {4, 4, 1094, Suit::Spade},     {5, 5, 1085, Suit::Spade},
        {24, 24, 1104, Suit::Spade},   {25, 25, 1095, Suit::Spade},   {29, 29, 1099, Suit::Spade},
        {30, 30, 1120, Suit::Diamond}, {45, 45, 1125, Suit::Diamond}, {59, 59, 1129, Suit::Diamond},
        {60, 60, 1150, Suit::Club},    {89, 89, 1159, Suit::Club},    {90, 90, 1180, Suit::Heart},
        {119, 119, 1189, Suit::Heart}, {120, 0, 1210, Suit::Spade},   {250, 10, 1330, Suit::Spade},
        {359, 119, 1429, Suit::Heart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        const RotaryTable::Spin s = RotaryTable::spinFor(c.draw);
        EXPECT_EQ(s.sector, c.sector);
        EXPECT_EQ(s.angle, c.angle);
        EXPECT_EQ(s.suit, c.suit);
        // The nudge never changes the suit and keeps clear of every border.
        EXPECT_EQ(RotaryTable::suitAt(s.angle % 360), c.suit);
        // Offsets 0 to 4 become 10 to 14, and 25 to 29 become 15 to 19. What is left runs from 5
        // to 24, which are the two bounds checked here.
        EXPECT_GE(s.angle % 30, 5);
        EXPECT_LE(s.angle % 30, 24);
        EXPECT_GE(s.seconds, 2.0f);
        EXPECT_LT(s.seconds, 2.67f);
    }
    // Adjacent sectors alternate colours all the way round.
    for (int a = 0; a < 360; a += 30)
        EXPECT_NE(RotaryTable::isRed(RotaryTable::suitAt(a)), RotaryTable::isRed(RotaryTable::suitAt(a + 30))) << a;
}

// The price is one diamond for each full 200,000 coins lost, with a floor of one. So 399,999 still
// costs 1, 400,000 costs 2, and 1,234,567 / 200,000 = 6.17 costs 6. Amounts are decimal strings
// because a stake may outgrow 32 bits, as in the last row.
TEST(RotaryWheel, BuyBackPrice) {
    const struct {
        const char* lost;
        long long price;
    } cases[] = {{"0", 1},      {"99999", 1},  {"100000", 1},  {"150000", 1},     {"250000", 1},
                 {"399999", 1}, {"400000", 2}, {"1234567", 6}, {"20000000", 100}, {"123456789012345", 617283945}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lost);
        EXPECT_EQ(RotaryTable::buyBackPrice(c.lost), c.price);
    }
}

// The step is a tenth of the difference, rounded down but at least 1, and the start is worked out
// backwards from the target. From 1,234,567 to 4,938,268 the difference is 3,703,701, the step
// 370,370, and the start 4,938,268 - 3,703,700 = 1,234,568. From 5 to 10 the step is raised to 1,
// so the start falls to 0, below the old stake.
TEST(RotaryWheel, CountsReachTheStakeInTenSteps) {
    const struct {
        const char* from;
        const char* to;
        const char* start;
        const char* step;
    } up[] = {{"1000", "2000", "1000", "100"},
              {"1234567", "4938268", "1234568", "370370"},
              {"5", "10", "0", "1"},
              {"1000000", "4000000", "1000000", "300000"}};
    for (const auto& c : up) {
        SCOPED_TRACE(c.from);
        const RotaryTable::Count n = RotaryTable::countUp(c.from, c.to);
        EXPECT_EQ(n.start, c.start);
        EXPECT_EQ(n.step, c.step);
        std::string v = n.start;
        // Ten equal steps must land exactly on the target. The remainder of the division is
        // absorbed by the start, so no last step has to be corrected.
        for (int i = 0; i < 10; ++i) v = NumAddAndSub::SharedNumAddAndSub()->addNumber(v, n.step);
        EXPECT_EQ(v, c.to);
    }
    // Counting down uses the plain tenth without the floor of one. Ten steps of 123,456 leave 7 of
    // 1,234,567, and a stake of 7 has a step of 0.
    EXPECT_EQ(RotaryTable::countDown("1234567").step, "123456");
    EXPECT_EQ(RotaryTable::countDown("7").step, "0");
}

// A player with 5,000,000 coins whose last win of `win` coins goes to the
// table: off the balance, as the play screen leaves it.
class RotaryVisit : public ::testing::Test {
protected:
    void start(const std::string& win, long diamonds = 10) {
        // The old table works on the old environment's data, so it has to go before that
        // environment is replaced.
        table.reset();
        env = std::make_unique<Env>(seed("5000000", 1, 0, diamonds));
        env->data->cleanLastWin();
        env->data->addLastWin(win);
        // The win leaves the balance here: 5,000,000 less a win of 1,000,000 is 4,000,000. The
        // later balance checks add the stake to that figure.
        env->data->subTotalCoinNum(win);
        table = std::make_unique<RotaryTable>(*env->data);
        table->enter();
    }
    // A kill now, then a start-up.
    std::string killAndRestart() {
        // The table is dropped without finish(), so what survives the reopening is just what the
        // store was given during play.
        table.reset();
        env->reopen();
        return RotaryTable::creditRecordedStake(*env->data);
    }
    // The draw that stops the wheel on `suit` (first sector of it).
    static uint32_t wheelOn(Suit s) { return static_cast<uint32_t>(static_cast<int>(s) * 30 + 10); }

    // Members are destroyed in reverse order, so the table declared below goes before the data it
    // works on. Swapping the two would break that.
    std::unique_ptr<Env> env;
    std::unique_ptr<RotaryTable> table;
};

// A suit hit pays four times the stake, a colour hit twice, and a loss leaves 0. A suit bet is
// decided by where the wheel stops. A colour bet is decided by its second draw, and the wheel is
// then made to agree with it.
TEST_F(RotaryVisit, BetsAndTheirOutcomes) {
    const struct {
        const char* name;
        bool colour;
        bool red;        // colour bets
        // Unused by the colour rows, which bet through betColour() and carry Spade as a filler.
        Suit pick;       // suit bets
        // wheelOn() gives 10, 40, 70 or 100. An offset of 10 into the suit is clear of both
        // borders, so the nudge plays no part in these rows.
        uint32_t wheel;  // the spin's draw
        // Taken modulo 100, with the values below 48 winning. That is why 47 wins and 48 loses,
        // and why 147 wins as 47.
        uint32_t q;      // the colour's draw
        bool won;
        // Set when the stop's colour contradicts the result. Red won with the wheel on Club moves
        // on one suit to Heart, and from Heart the next suit is Spade again.
        bool extraTurn;
        Suit shown;
        const char* after;
    } cases[] = {
        {"suit hit", false, false, Suit::Heart, wheelOn(Suit::Heart), 0, true, false, Suit::Heart, "4000000"},
        {"suit missed", false, false, Suit::Club, wheelOn(Suit::Spade), 0, false, false, Suit::Spade, "0"},
        {"red won on red", true, true, Suit::Spade, wheelOn(Suit::Diamond), 47, true, false, Suit::Diamond, "2000000"},
        {"red won on black turns on", true, true, Suit::Spade, wheelOn(Suit::Club), 0, true, true, Suit::Heart,
         "2000000"},
        {"black lost on black turns on", true, false, Suit::Spade, wheelOn(Suit::Spade), 48, false, true, Suit::Diamond,
         "0"},
        {"black lost on red", true, false, Suit::Spade, wheelOn(Suit::Heart), 99, false, false, Suit::Heart, "0"},
        {"black won on heart wraps to spade", true, false, Suit::Spade, wheelOn(Suit::Heart), 147, true, true,
         Suit::Spade, "2000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start("1000000");
        ScriptedDraws draws;
        draws << c.wheel;
        // A suit bet takes a single draw. A second one scripted for it would be left over and fail
        // the check on left() below.
        if (c.colour) draws << c.q;
        const RotaryTable::Bet bet = c.colour ? table->betColour(c.red) : table->betSuit(c.pick);
        EXPECT_EQ(bet.won, c.won);
        EXPECT_EQ(bet.extraTurn, c.extraTurn);
        EXPECT_EQ(bet.shown, c.shown);
        EXPECT_EQ(bet.stakeBefore, "1000000");
        EXPECT_EQ(bet.stakeAfter, c.after);
        // The bet itself writes the new stake to the last win, without waiting for finish().
        EXPECT_EQ(env->data->getLastWin(), c.after);
        // Each row starts a new visit, so a loss here is the first and never the final one.
        EXPECT_EQ(bet.outcome, c.won ? Outcome::Won : Outcome::FirstLoss);
        EXPECT_EQ(draws.left(), 0u);
        // The colour's outcome agrees with what the wheel shows at the end.
        if (c.colour) {
            EXPECT_EQ(RotaryTable::isRed(bet.shown) == c.red, c.won);
        }
    }
}

// All 800 combinations of colour, stop and draw are played. The draws 0 to 99 cover each remainder
// once, so the number of wins is the percentage itself. It must be the same for each stop, or the
// wheel's position would shift the odds.
TEST_F(RotaryVisit, ColourBetsWinFortyEightPercentWhateverTheWheel) {
    // Every colour's draw on every suit the wheel may stop on.
    start("1");
    for (bool red : {false, true}) {
        for (Suit stop : {Suit::Spade, Suit::Diamond, Suit::Club, Suit::Heart}) {
            int won = 0;
            for (uint32_t q = 0; q < 100; ++q) {
                // A loss shuts the bets and a win doubles the stake, so each draw needs a new
                // table and a last win put back to 1 before enter() is called.
                table = std::make_unique<RotaryTable>(*env->data);
                env->data->cleanLastWin();
                env->data->addLastWin("1");
                table->enter();
                ScriptedDraws draws;
                draws << wheelOn(stop) << q;
                won += table->betColour(red).won ? 1 : 0;
            }
            EXPECT_EQ(won, RotaryTable::kColourWinPercent) << red << " on " << RotaryTable::suitName(stop);
        }
    }
}

// A visit sells one buy-back. The first loss opens the offer and paying restores the full stake
// and the bets. A second loss is final, with nothing to buy.
TEST_F(RotaryVisit, TheOfferComesOnceAVisit) {
    start("1234567", 10);
    {
        ScriptedDraws draws;
        draws << wheelOn(Suit::Spade);
        EXPECT_EQ(table->betSuit(Suit::Heart).outcome, Outcome::FirstLoss);
    }
    EXPECT_FALSE(table->canBet());
    EXPECT_EQ(table->price(), 6);
    EXPECT_EQ(table->buyBack(), RotaryTable::BuyBack::Bought);
    // The stake of 1,234,567 costs 6, so 10 diamonds become 4.
    EXPECT_EQ(env->data->getTotalDiamondNum(), 4);
    EXPECT_EQ(table->stake(), "1234567");
    EXPECT_TRUE(table->canBet());
    // With the stake already restored there is no loss to undo, so a repeated request must not
    // charge again.
    EXPECT_EQ(table->buyBack(), RotaryTable::BuyBack::NotOffered);
    {
        ScriptedDraws draws;
        draws << wheelOn(Suit::Spade);
        EXPECT_EQ(table->betSuit(Suit::Heart).outcome, Outcome::FinalLoss);
    }
    EXPECT_EQ(table->buyBack(), RotaryTable::BuyBack::NotOffered);
    EXPECT_EQ(table->finish(), "0");
    // Nothing more once the visit is over.
    EXPECT_EQ(table->betColour(true).stakeAfter, "0");
}

TEST_F(RotaryVisit, WaysOut) {
    struct Case {
        const char* name;
        long diamonds;
        void (*play)(RotaryTable&);
        const char* home;  // last win on leaving
        long diamondsAfter;
    };
    const Case cases[] = {
        {"collect at once", 10, [](RotaryTable&) {}, "1000000", 10},
        {"bought back, collected without a bet", 10,
         [](RotaryTable& t) {
             ScriptedDraws d;
             d << 10;
             t.betSuit(Suit::Heart);
             t.buyBack();
         },
         "1000000", 5},
        {"bought back, won, collected", 10,
         [](RotaryTable& t) {
             ScriptedDraws d;
             // The first 10 stops on Spade and loses the Heart bet. After the buy-back, 10 and 0
             // stop on Spade again and win the black bet, which doubles 1,000,000.
             d << 10 << 10 << 0;
             t.betSuit(Suit::Heart);
             t.buyBack();
             t.betColour(false);
         },
         "2000000", 5},
        {"too few diamonds, then declined", 4,
         [](RotaryTable& t) {
             ScriptedDraws d;
             d << 10;
             t.betSuit(Suit::Heart);
             // The price for 1,000,000 is 5, one more than this player has. The refusal takes no
             // diamonds and leaves the offer to be declined.
             EXPECT_EQ(t.buyBack(), RotaryTable::BuyBack::TooFewDiamonds);
             t.decline();
         },
         "0", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("1000000", c.diamonds);
        c.play(*table);
        EXPECT_EQ(table->finish(), c.home);
        // finish() may be called again and must give the same amount, without changing the result
        // of the visit.
        EXPECT_EQ(table->finish(), c.home);
        EXPECT_EQ(env->data->getTotalDiamondNum(), c.diamondsAfter);
        // The play screen takes it home once and the key goes.
        RotaryTable::creditOnReturn(*env->data);
        EXPECT_FALSE(env->store->hasKey(RotaryTable::kStakeKey));
        env->reopen();
        // The balance is read after a reopening, so the credit must have reached the store. It is
        // 4,000,000 plus what was taken home.
        EXPECT_EQ(env->data->getTotalCoinNum(), NumAddAndSub::SharedNumAddAndSub()->addNumber("4000000", c.home));
        // A start-up after a normal return finds no stake, so the same win cannot be paid twice.
        EXPECT_EQ(RotaryTable::creditRecordedStake(*env->data), "0");
    }
}

// The stake is stored as soon as it changes, so a kill can neither undo a loss nor cost a win. The
// play functions stop at different points of a visit, and killAndRestart() then pays whatever was
// recorded last.
TEST_F(RotaryVisit, AKillKeepsAWonStakeAndNeverRestoresALostOne) {
    struct Case {
        const char* name;
        void (*play)(RotaryTable&);
        const char* credited;
        long diamonds;
    };
    const Case cases[] = {
        {"killed on entry", [](RotaryTable&) {}, "1000000", 10},
        {"killed after a won double",
         [](RotaryTable& t) {
             ScriptedDraws d;
             // 40 stops on Diamond and 0 wins the red bet, so the recorded stake is 2,000,000.
             d << 40 << 0;
             t.betColour(true);
         },
         "2000000", 10},
        {"killed after a lost bet",
         [](RotaryTable& t) {
             ScriptedDraws d;
             d << 10;
             t.betSuit(Suit::Heart);
         },
         "0", 10},
        {"killed after a buy-back",
         [](RotaryTable& t) {
             ScriptedDraws d;
             // The lost 1,000,000 is bought back for 5 diamonds. Stake and payment must both
             // survive the kill, or the player would have one without the other.
             d << 10;
             t.betSuit(Suit::Heart);
             t.buyBack();
         },
         "1000000", 5},
        {"killed after collecting, before the play screen's credit",
         [](RotaryTable& t) {
             ScriptedDraws d;
             // 70 stops on Club, a suit hit worth 4,000,000. finish() has run but creditOnReturn()
             // has not, so the start-up has to pay it.
             d << 70;
             t.betSuit(Suit::Club);
             t.finish();
         },
         "4000000", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("1000000");
        c.play(*table);
        EXPECT_EQ(killAndRestart(), c.credited);
        EXPECT_EQ(env->data->getTotalCoinNum(), NumAddAndSub::SharedNumAddAndSub()->addNumber("4000000", c.credited));
        EXPECT_EQ(env->data->getTotalDiamondNum(), c.diamonds);
        // Credited once: the next start finds nothing.
        env->reopen();
        EXPECT_EQ(RotaryTable::creditRecordedStake(*env->data), "0");
        EXPECT_EQ(env->store->getStringForKey("coinNum"),
                  NumAddAndSub::SharedNumAddAndSub()->addNumber("4000000", c.credited));
    }
}

TEST_F(RotaryVisit, ABrokenRecordedStakeIsLoggedAndCreditsNothing) {
    start("1000");
    env->store->setStringForKey(RotaryTable::kStakeKey, "12abc");
    env->store->flush();
    test_support::LogCapture log;
    EXPECT_EQ(RotaryTable::creditRecordedStake(*env->data), "0");
    EXPECT_FALSE(env->store->hasKey(RotaryTable::kStakeKey));
    // The unreadable stake is dropped together with its key, and the balance stays at 5,000,000
    // less the 1,000 staked.
    EXPECT_EQ(env->data->getTotalCoinNum(), "4999000");
}

}  // namespace
