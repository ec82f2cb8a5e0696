// Classic line scoring: matches, wild multipliers, three wilds, blanks,
// diamonds and the free spins wilds award, at the first bet (factor 10).
#include <gtest/gtest.h>

#include "ClassicTestSupport.h"
#include "classic/models/ClassicalLineScore.h"

using namespace classic_test;
using Match = ClassicalLinePay::Match;

namespace {

// The numbers are the pay for three of the same symbol, for the family and for one colour. Bars
// (kinds 0 to 2) share the family pay 20 and sevens (3 to 5) share 60; each family has a red, a
// white and a blue member, as the red-white-blue lines need.
const SymbolInfo bar0 = ordinary(0, 100, 20, 40, SYMBOL_COLOR_RED);
const SymbolInfo bar1 = ordinary(1, 150, 20, 40, SYMBOL_COLOR_WHITE);
const SymbolInfo bar2 = ordinary(2, 200, 20, 40, SYMBOL_COLOR_BLUE);
const SymbolInfo sev0 = ordinary(3, 400, 60, 80, SYMBOL_COLOR_RED);
const SymbolInfo sev1 = ordinary(4, 600, 60, 80, SYMBOL_COLOR_WHITE);
const SymbolInfo sev2 = ordinary(5, 900, 60, 80, SYMBOL_COLOR_BLUE);
// Family and colour pay are 0, so two of these with a wild have nothing to fall back on but the
// diamond.
const SymbolInfo jack = ordinary(6, 5000, 0, 0, SYMBOL_COLOR_NONE);
const SymbolInfo bonus = ordinary(7, 0, 0, 0, SYMBOL_COLOR_NONE);
const SymbolInfo none = blank();
// The arguments are the three-wild score and the multiplier; the later wilds add free spins, the
// fill flag and the seven flag.
const SymbolInfo w2 = wild(500, 2);
const SymbolInfo w3 = wild(300, 3);
const SymbolInfo w0 = wild(0, 4);
const SymbolInfo fillW = wild(600, 1, 0, true);
const SymbolInfo freeW = wild(250, 1, 5);
const SymbolInfo tilWinW = wild(250, 1, 100);
const SymbolInfo sevenW = wild(700, 7, 0, false, true);

// A line and its expected result. `score` is the value before multiplier and bet factor, and pay =
// score * multi * factor: two sevens and the double wild give 600 * 2 * 10 = 12000. The trailing
// fields default to no award, so only lines that bring one name them.
struct LineCase {
    const char* name;
    const SymbolInfo* cells[3];
    int64_t score, multi, pay;
    Match match;
    bool redWhiteBlue = false;
    int freeSpins = 0;
    bool tilWin = false;
    bool bonusFree = false;
};

// Wilds that do not fill bring a diamond worth 100 each when no better match exists: w2, blank, w3
// score 200, times 2 * 3 = 6, times 10 = 12000. Diamond is also the match reported when nothing
// pays, with score 0. Three wilds take the smallest score above 0 and ignore their multipliers; if
// all are 0, the score is ten first bets, 1000.
const LineCase kLines[] = {
    {"three of a kind", {&bar0, &bar0, &bar0}, 100, 1, 1000, Match::SameSymbol},
    {"two sevens and a wild pay the seven times the wild", {&sev1, &sev1, &w2}, 600, 2, 12000, Match::SameSymbol},
    {"two bars and a wild pay the family times the wild", {&bar0, &bar1, &w2}, 20, 2, 400, Match::SameBase},
    {"seven, bar, bar is no family and no colour", {&sev0, &bar1, &bar2}, 0, 1, 0, Match::Diamond},
    {"one colour across bars: the last symbol's colour pay", {&bar0, &sev0, &bar0}, 40, 1, 400, Match::SameColor},
    {"one colour led by a seven", {&sev0, &bar0, &sev0}, 80, 1, 800, Match::SameColor},
    {"red, white, blue bars", {&bar0, &bar1, &bar2}, 20, 1, 200, Match::SameBase, true},
    {"red, white, blue sevens", {&sev0, &sev1, &sev2}, 60, 1, 600, Match::SameBase, true},
    {"blue, wild, red is no red-white-blue", {&bar2, &w2, &bar0}, 20, 2, 400, Match::SameBase},
    {"a seven wild stands in for red", {&sevenW, &sev1, &sev2}, 60, 7, 4200, Match::SameBase, true},
    {"three wilds: the smallest three-wild score, no multiplier", {&w2, &w3, &w2}, 300, 1, 3000, Match::ThreeWilds},
    {"three wilds scoring 0 pay ten first bets", {&w0, &w0, &w0}, 1000, 1, 10000, Match::ThreeWilds},
    {"a zero three-wild score is passed over", {&w0, &w2, &w0}, 500, 1, 5000, Match::ThreeWilds},
    {"jackpot, jackpot, wild pays only the diamond", {&jack, &jack, &w2}, 100, 2, 2000, Match::Diamond},
    {"three jackpots", {&jack, &jack, &jack}, 5000, 1, 50000, Match::SameSymbol},
    {"three bonus symbols award the free spins",
     {&bonus, &bonus, &bonus},
     0,
     1,
     0,
     Match::SameSymbol,
     false,
     0,
     false,
     true},
    {"a blank on the line: no diamond, nothing", {&bar0, &none, &bar0}, 0, 1, 0, Match::Diamond},
    {"a blank with two wilds: two diamonds times both", {&w2, &none, &w3}, 200, 6, 12000, Match::Diamond},
    {"a filling wild brings no diamond", {&fillW, &none, &bar0}, 0, 1, 0, Match::Diamond},
    {"a free-spin wild awards its spins", {&freeW, &bar0, &bar1}, 20, 1, 200, Match::SameBase, false, 5},
    {"a count of 100 is one spin until a win", {&tilWinW, &none, &none}, 100, 1, 1000, Match::Diamond, false, 1, true},
    {"a missing cell counts as blank", {&bar0, nullptr, &bar0}, 0, 1, 0, Match::Diamond},
};

}  // namespace

TEST(ClassicLineScore, PaysEveryMatchByTheTable) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        // The first bet is 100 and the factor 10, on which all pays in the table rest.
        const ClassicalLinePay p = ClassicalLineScore::getLineScore(c.cells, 100, 10);
        EXPECT_EQ(p.lScore, c.score);
        EXPECT_EQ(p.lMultiplier, c.multi);
        EXPECT_EQ(p.lPay, c.pay);
        EXPECT_EQ(p.match, c.match);
        EXPECT_EQ(p.bRedWhiteBlue, c.redWhiteBlue);
        EXPECT_EQ(p.iFreeSpins, c.freeSpins);
        EXPECT_EQ(p.bSpinTillWin, c.tilWin);
        EXPECT_EQ(p.bBonusFreeSpins, c.bonusFree);
    }
}

TEST(ClassicLineScore, BetFactorIsTenBetsPerFirstBet) {
    // The factor is bet * 10 / first in whole numbers, multiplied before dividing: 150 over 100
    // gives 15, and 1000 over 300 gives 33 with the rest cut off.
    struct Case {
        int64_t bet, first, factor;
    } cases[] = {{100, 100, 10}, {200, 100, 20}, {150, 100, 15}, {50, 100, 5}, {1000, 300, 33}};
    for (const Case& c : cases) EXPECT_EQ(ClassicalLineScore::betFactor(c.bet, c.first), c.factor) << c.bet;

    test_support::LogCapture log;
    // A first bet of 0 cannot be divided by; the result is 0 with one logged error.
    EXPECT_EQ(ClassicalLineScore::betFactor(100, 0), 0);
    EXPECT_EQ(log.errors(), 1);
    // The factor scales every pay; three wilds included.
    EXPECT_EQ(ClassicalLineScore::getLineScore(sev1, sev1, w2, 100, 20).lPay, 24000);
    // The fallback score of 1000 comes from the first bet alone, so doubling the factor from 10 to
    // 20 doubles the pay from 10000 to 20000.
    EXPECT_EQ(ClassicalLineScore::getLineScore(w0, w0, w0, 100, 20).lPay, 20000);
}
