/*
 * Follows a spin from its line records to the end of its presentation. Records are priced into a
 * WinAmount, the win is measured against the total bet to pick a win effect, and effects gather in
 * a pending set until a save call moves them into a queue that is read and emptied one at a time.
 * Applying a presented free-spin effect starts, extends or ends the series. Where a test draws a
 * matrix, it has to be evaluated before it is settled, since settlement works from the lines held
 * by the evaluator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "SymbolsTestSupport.h"
#include "symbols/SpinSettlement.h"
#include "symbols/WildTransformSource.h"
#include "symbols/WinAmount.h"

using namespace symbols_test;

namespace {

// Schoolbook product of decimal strings: an independent reference.
std::string multiplyDecimal(const std::string& a, const std::string& b) {
    // A product has at most as many digits as both factors together. Each step leaves one digit in
    // out[p] and carries into out[p - 1], which the next step to the left picks up: 7 times 8 is
    // 56, so 6 stays and 5 moves on. Only plain digits are expected, no sign.
    std::vector<int> out(a.size() + b.size(), 0);
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;) {
            const size_t p = i + j + 1;
            const int v = (a[i] - '0') * (b[j] - '0') + out[p];
            out[p] = v % 10;
            out[p - 1] += v / 10;
        }
    std::string s;
    // Zeros are dropped only while nothing has been written yet, so a 0 inside a number stays. A
    // product of zero writes nothing at all and becomes "0" below.
    for (int d : out)
        if (!(s.empty() && d == 0)) s.push_back(static_cast<char>('0' + d));
    return s.empty() ? "0" : s;
}

LineInfoTag rec(int kind, int count, SymbolLinkTypeTag effect = EFFECT_IDLE, int64_t multi = 1) {
    LineInfoTag r;
    r.iSymbolType = static_cast<TAG_SYMBOL_TYPE>(kind);
    r.iSymbolNum = count;
    r.iEffectType = effect;
    r.lWildMulti = multi;
    return r;
}

TEST(LineWin, PaysRecordsButNotTriggers) {
    Env env;
    env.open("3x5", "small_wild", 30);
    const std::vector<LineInfoTag> lines = {
        rec(0, 3),                        // 5
        rec(2, 5, EFFECT_FIVE_OF_KIND),   // 300
        rec(11, 4, EFFECT_IDLE, 6),       // 200 x 6
        rec(9, 3, EFFECT_FREE_SPIN, 6),   // trigger: nothing
        rec(10, 5, EFFECT_BONUS),         // trigger: nothing
        rec(11, 3),                       // wild line before a scatter: the wild's pay for 3
        rec(12, 5, EFFECT_FIVE_OF_KIND),  // no pay entry
    };
    // The lines add up to 1555 per unit of bet, hence 10885 at a bet of 7. The multiplier of 6 on
    // a trigger changes nothing.
    EXPECT_EQ(SpinSettlement::lineWin(lines, 7, *env.config).toString(), std::to_string((5 + 300 + 1200 + 50) * 7));
    EXPECT_TRUE(SpinSettlement::lineWin(lines, 0, *env.config).isZero());
    EXPECT_TRUE(SpinSettlement::lineWin(lines, -5, *env.config).isZero());
}

TEST(LineWin, NeverOverflowsAtTheLargestBetPayAndMultiplier) {
    Env env;
    CsvLevelsInfo l = Env::level("4x5", "change_to_small_wild", 50);
    // Entry 2 of the special symbols is the wild, kind 11. INT_MAX times INT_MAX is already about
    // half of what int64_t holds, so fifty such lines go past it even before the multiplier.
    l.stcAllSymbol.vecSpecialSymbol[2].iFiveScore = INT_MAX;
    env.config->updataSymbolTypeInfo(l);
    std::vector<LineInfoTag> lines(50, rec(11, 5, EFFECT_FIVE_OF_KIND, kMaxWildMulti));
    const WinAmount win = SpinSettlement::lineWin(lines, INT_MAX, *env.config);
    const std::string one = multiplyDecimal(multiplyDecimal(std::to_string(kMaxWildMulti), std::to_string(INT_MAX)),
                                            std::to_string(INT_MAX));
    EXPECT_EQ(win.toString(), multiplyDecimal(one, "50"));
    EXPECT_FALSE(win.fitsInt64());
    EXPECT_EQ(win.toInt64Saturated(), INT64_MAX);

    const WinAmount a = WinAmount::linePay(kMaxWildMulti, INT_MAX, INT_MAX);
    EXPECT_EQ(a.toString(), one);
    EXPECT_EQ((a + a).toString(), multiplyDecimal(one, "2"));
}

TEST(LineWin, FactorsBelowOneAndSumsSaturateInsteadOfWrapping) {
    EXPECT_TRUE(WinAmount::linePay(0, 10, 10).isZero());
    EXPECT_TRUE(WinAmount::linePay(2, -10, 10).isZero());
    EXPECT_TRUE(WinAmount::times(WinAmount::fromInt(5), -1).isZero());
    // All bits set is the largest value of an unsigned type. Adding 1 would wrap it to 0, so it
    // has to stay as it is.
    WinAmount huge(~WinAmount::Value(0));
    huge += WinAmount::fromInt(1);
    EXPECT_EQ(huge.value(), ~WinAmount::Value(0));
    EXPECT_EQ(WinAmount::fromInt(1234567890123LL).toString(), "1234567890123");
    EXPECT_EQ(WinAmount().toString(), "0");
}

// The selected bet and the bet passed in differ: 20 times 10 is 200, while the selected 2 would
// give 40. The last win and the coin total stay untouched, so crediting the win is a separate
// step.
TEST(PayRule, CalculateLastWinCoinPaysAtTheBetItIsGivenAndLeavesTheCoinsToTheCaller) {
    Env env(fixtureDir(), "1000", 2);
    env.open("3x5", "small_wild", 1);
    env.data->setLastBetValueIdx(0);  // bet 2 per line now; the spin was charged at 10
    env.draw({"56785", "W0001", "78567"});
    env.logic->lineLogicCalculate();
    SpinSettlement s(*env.logic, *env.config, *env.data);
    const WinAmount win = s.calculateLastWinCoin(10);
    EXPECT_EQ(win.toString(), "200");  // kind 0 x4 pays 20, times 10
    EXPECT_EQ(env.data->getLastWin(), "0");
    EXPECT_EQ(env.data->getTotalCoinNum(), "1000");
    EXPECT_TRUE(s.getDropModeWin().isZero()) << "only drop mode sums a cascade";
}

// --- win-size effects ------------------------------------------------------------

struct WinSizeCase {
    // One win, its stake and the grade expected. The total bet is bet times lines, 200 in the rows
    // with 10 and 20.
    int64_t win;
    int64_t bet;
    int lines;
    SymbolLinkTypeTag effect;
    bool celebrateFive;
};

// A win exactly on a threshold gets the higher grade: 1199 against 200 is 5.995 and stays normal,
// 1200 is 6 and big. The five-of-a-kind celebration works the other way, as it needs more than one
// total bet. In the last row the total bet itself no longer fits an int.
const WinSizeCase kWinSizes[] = {
    {0, 10, 20, EFFECT_IDLE, false},
    {1, 10, 20, EFFECT_NORMAL_WIN, false},
    {200, 10, 20, EFFECT_NORMAL_WIN, false},   // exactly one total bet: not celebrated
    {201, 10, 20, EFFECT_NORMAL_WIN, true},
    {1199, 10, 20, EFFECT_NORMAL_WIN, true},
    {1200, 10, 20, EFFECT_BIGWIN, true},       // exactly 6 total bets
    {2399, 10, 20, EFFECT_BIGWIN, true},
    {2400, 10, 20, EFFECT_MEGAWIN, true},      // exactly 12 total bets
    {500, 0, 20, EFFECT_NORMAL_WIN, false},    // no stake: no ratio, no division by zero
    {500, 10, 0, EFFECT_NORMAL_WIN, false},
    {INT64_MAX, INT_MAX, 50, EFFECT_MEGAWIN, true},
};

TEST(WinSize, ThresholdsAreExact) {
    for (const auto& c : kWinSizes) {
        const auto size = SpinSettlement::classifyWin(WinAmount::fromInt(c.win), c.bet, c.lines);
        EXPECT_EQ(size.effect, c.effect) << c.win << " at " << c.bet << " x " << c.lines;
        EXPECT_EQ(size.bCelebrateFive, c.celebrateFive) << c.win;
        if (c.bet > 0 && c.lines > 0)
            EXPECT_DOUBLE_EQ(size.fRatio, static_cast<double>(c.win) / (static_cast<double>(c.bet) * c.lines));
        else
            EXPECT_EQ(size.fRatio, 0.0);
    }
}

TEST(WinSize, SmallFiveOfAKindIsPaidButNotCelebrated) {
    Env env(fixtureDir(), "1000000", 1);
    env.open("3x5", "small_wild", 1);  // total bet 1 x 1
    env.data->setLastBetValueIdx(0);
    env.draw({"56785", "00000", "78567"});
    SpinSettlement s(*env.logic, *env.config, *env.data);

    env.logic->lineLogicCalculate();
    // 100 against a total bet of 1 is far above both thresholds, so the five-of-a-kind effect
    // found by the evaluator stays pending.
    auto size = s.addLastWinSomeEffect(s.calculateLastWinCoin(1), 1, 1);  // pays 100
    EXPECT_EQ(size.effect, EFFECT_MEGAWIN);
    EXPECT_TRUE(env.logic->checkNextSpinEffectType(EFFECT_FIVE_OF_KIND));

    CsvLevelsInfo cheap = Env::level("3x5", "small_wild", 1);
    cheap.stcAllSymbol.vecCommonSymbol[0].iFiveScore = 1;  // exactly the total bet
    env.config->updataSymbolTypeInfo(cheap);
    // The paylines and the matrix stay, only the pay has shrunk. Evaluating again finds the same
    // five zeros, now worth 1, which is not above the total bet: the win still counts, but the
    // pending five-of-a-kind effect is withdrawn.
    env.logic->lineLogicCalculate();
    const WinAmount win = s.calculateLastWinCoin(1);
    EXPECT_EQ(win.toString(), "1");
    size = s.addLastWinSomeEffect(win, 1, 1);
    EXPECT_EQ(size.effect, EFFECT_NORMAL_WIN);
    EXPECT_FALSE(env.logic->checkNextSpinEffectType(EFFECT_FIVE_OF_KIND));
    EXPECT_TRUE(env.logic->checkNextSpinEffectType(EFFECT_NORMAL_WIN));
}

TEST(WinSize, BigAndMegaWinsAreHandedToTheOverlay) {
    Env env(fixtureDir(), "1000000", 1);
    env.open("3x5", "small_wild", 1);
    env.data->setLastBetValueIdx(0);
    SpinSettlement s(*env.logic, *env.config, *env.data);
    s.addLastWinSomeEffect(WinAmount::fromInt(12), 1, 1);
    EXPECT_TRUE(env.logic->checkNextSpinEffectType(EFFECT_MEGAWIN));
    EXPECT_EQ(env.data->getBigOrMegaWinNum(), 12);
}

TEST(WinSize, DropModeJudgesTheWholeCascade) {
    Env env(fixtureDir(), "1000000", 1);
    env.open("3x5", "down_mode", 1);
    env.data->setLastBetValueIdx(0);
    SpinSettlement s(*env.logic, *env.config, *env.data);
    env.draw({"56785", "00012", "78567"});  // pays 5
    env.logic->lineLogicCalculate();
    // Each call adds its win to the cascade total, so settling the same lines twice makes 10.
    // Judged alone, the 5 passed in below would be a normal win; the total lifts it to big. The
    // sum lasts until it is reset.
    s.calculateLastWinCoin(1);
    s.calculateLastWinCoin(1);
    EXPECT_EQ(s.getDropModeWin().toString(), "10");
    EXPECT_EQ(s.addLastWinSomeEffect(WinAmount::fromInt(5), 1, 1).effect, EFFECT_BIGWIN);  // 10 >= 6
    s.resetDropModeWin();
    EXPECT_TRUE(s.getDropModeWin().isZero());
}

// --- effect queue -------------------------------------------------------------------

TEST(EffectQueue, SettledEffectsArePresentedInValueOrder) {
    Env env;
    env.open("3x5", "small_wild", 1);
    GameLineLogic& l = *env.logic;
    // EFFECT_FREE_SPIN goes in twice and comes out once.
    for (auto e : {EFFECT_NORMAL_WIN, EFFECT_FREE_SPIN, EFFECT_BONUS, EFFECT_LEVELUP, EFFECT_FREE_SPIN})
        l.addAnimationOrEffectType(e);
    l.saveCurrSpinAllEffectData();
    EXPECT_FALSE(l.checkNextSpinEffectType(EFFECT_BONUS));  // pending set emptied
    std::vector<SymbolLinkTypeTag> order;
    // getOneEffectType only looks at the front; without the remove call the loop would never end.
    while (l.getEffectTypeSize() > 0) {
        order.push_back(l.getOneEffectType());
        l.removeUsedEffectType();
    }
    EXPECT_EQ(order, (std::vector<SymbolLinkTypeTag>{EFFECT_BONUS, EFFECT_LEVELUP, EFFECT_FREE_SPIN, EFFECT_NORMAL_WIN}));
    LogCapture log;
    // An empty queue answers EFFECT_IDLE and logs it, rather than failing.
    EXPECT_EQ(l.getOneEffectType(), EFFECT_IDLE);
    EXPECT_TRUE(log.contains("======getOneEffectType"));
}

TEST(EffectQueue, DropModePresentsTheFreeSpinAwardBeforeTheExplosion) {
    Env env;
    env.open("3x5", "down_mode", 1);
    GameLineLogic& l = *env.logic;
    for (auto e : {EFFECT_NORMAL_WIN, EFFECT_DOWN_MODE_EXPLOSION, EFFECT_FREE_SPIN}) l.addAnimationOrEffectType(e);
    // This save puts the award in front of the explosion, and a second save must not queue the
    // same award again.
    l.saveCurrModeTwoEffectData();
    l.addAnimationOrEffectType(EFFECT_FREE_SPIN);  // already queued: not added twice
    l.saveCurrModeTwoEffectData();
    std::vector<SymbolLinkTypeTag> order;
    while (l.getEffectTypeSize() > 0) {
        order.push_back(l.getOneEffectType());
        l.removeUsedEffectType();
    }
    EXPECT_EQ(order, (std::vector<SymbolLinkTypeTag>{EFFECT_FREE_SPIN, EFFECT_DOWN_MODE_EXPLOSION, EFFECT_NORMAL_WIN}));

    // Without an explosion in front of it the award keeps its place: never lost.
    l.addAnimationOrEffectType(EFFECT_FREE_SPIN);
    l.addAnimationOrEffectType(EFFECT_NORMAL_WIN);
    l.saveCurrModeTwoEffectData();
    LogCapture log;
    EXPECT_EQ(l.getOneEffectType(), EFFECT_FREE_SPIN);
    EXPECT_EQ(l.getEffectTypeSize(), 2);
    EXPECT_FALSE(log.contains("insert failed"));
}

TEST(EffectQueue, SettlingCopiesTransformAndSquareDataAndLeavingClears) {
    Env env;
    env.data->getCsvNameByTag(1, false, false);
    env.open("3x5", "square_symbol", 1);
    env.draw({"00056", "00023", "00078"});
    env.logic->lineLogicCalculate();
    struct Src : WildTransformSource {
        std::vector<int> reels{3, 1};
        int wildMultiAt(int, int) const override { return 1; }
        const std::vector<int>& changedWildReels() const override { return reels; }
        int multiWildCount() const override { return 4; }
    } src;
    // Setting the source after the evaluation is early enough, as its reels and count are picked
    // up by the save. The reels keep the order given, 3 before 1.
    env.logic->setWildTransformSource(&src);
    env.logic->saveCurrSpinAllEffectData();
    EXPECT_EQ(env.logic->getHaveSquareAnimation(), SQUARE_THREE_REEL);
    EXPECT_EQ(env.logic->getCurrChangeWildReelIdx(), (std::vector<int>{3, 1}));
    EXPECT_EQ(env.logic->getCurrChangeMultiWildNum(), 4);
    env.logic->setCurrChangeMultiWildNum(2);
    EXPECT_EQ(env.logic->getCurrChangeMultiWildNum(), 2);
    env.logic->addAnimationOrEffectType(EFFECT_LEVELUP);
    env.logic->gameOverBackHomeClear();
    EXPECT_EQ(env.logic->getEffectTypeSize(), 0);
    EXPECT_FALSE(env.logic->checkNextSpinEffectType(EFFECT_LEVELUP));
    // The source still holds {3, 1}, so the list emptied here is the evaluator's own.
    EXPECT_TRUE(env.logic->getCurrChangeWildReelIdx().empty());
}

// --- free-spin series ---------------------------------------------------------------

TEST(FreeSpins, SeriesCountsDownAndEndsOnce) {
    Env env;
    env.open("3x5", "small_wild", 1);
    SpinSettlement s(*env.logic, *env.config, *env.data);
    GameLineLogic& l = *env.logic;
    env.draw({"56785", "SSS01", "78567"});
    l.lineLogicCalculate();
    l.saveCurrSpinAllEffectData();
    ASSERT_EQ(l.getCurrFreeSpinEffectTimes(), 5);
    ASSERT_EQ(l.getOneEffectType(), EFFECT_FREE_SPIN);
    l.removeUsedEffectType();
    // Presenting the award starts the series: the 5 found by the evaluator becomes the running
    // count here.
    s.applyPresentedEffect(EFFECT_FREE_SPIN);
    EXPECT_TRUE(s.inFreeSpins());
    EXPECT_EQ(l.getFreeSpinCount(), 5);

    // A matrix without scatters has to be evaluated first, as a prepared award would keep
    // takeFreeSpin from ending the series.
    env.draw({"56785", "01234", "78567"});
    l.lineLogicCalculate();  // the prepared results award nothing more
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(s.takeFreeSpin()) << i;
    // True comes only when the fifth spin uses up the count, and that also leaves
    // EFFECT_FREE_SPIN_OVER pending.
    EXPECT_TRUE(s.takeFreeSpin());
    EXPECT_TRUE(l.checkNextSpinEffectType(EFFECT_FREE_SPIN_OVER));
    l.saveCurrSpinAllEffectData();
    EXPECT_EQ(l.getOneEffectType(), EFFECT_FREE_SPIN_OVER);
    s.applyPresentedEffect(EFFECT_FREE_SPIN_OVER);
    EXPECT_FALSE(s.inFreeSpins());

    LogCapture log;
    l.subOnceFreeSpinCount();
    EXPECT_EQ(l.getFreeSpinCount(), 0);
    EXPECT_TRUE(log.contains("subOnceFreeSpinCount error!!!"));
}

TEST(FreeSpins, ARetriggerOnTheLastSpinExtendsTheSeries) {
    Env env;
    env.open("3x5", "small_wild", 1);
    SpinSettlement s(*env.logic, *env.config, *env.data);
    GameLineLogic& l = *env.logic;
    env.draw({"56785", "SSS01", "78567"});
    l.lineLogicCalculate();
    l.saveCurrSpinAllEffectData();
    s.applyPresentedEffect(EFFECT_FREE_SPIN);
    for (int i = 0; i < 4; ++i) s.takeFreeSpin();
    // One spin of the first five is left. Four scatters award 8, so taking that spin does not end
    // the series, and applying the award leaves a count of 8.
    env.draw({"56785", "SSSS1", "78567"});  // the last free spin shows four scatters
    l.lineLogicCalculate();
    EXPECT_FALSE(s.takeFreeSpin());
    EXPECT_FALSE(l.checkNextSpinEffectType(EFFECT_FREE_SPIN_OVER));
    l.saveCurrSpinAllEffectData();
    s.applyPresentedEffect(l.getOneEffectType());
    EXPECT_EQ(l.getFreeSpinCount(), 8);
    EXPECT_TRUE(s.inFreeSpins());
}

TEST(FreeSpins, NewSeriesDropsAQueuedSeriesEnd) {
    Env env;
    env.open("3x5", "small_wild", 1);
    SpinSettlement s(*env.logic, *env.config, *env.data);
    env.logic->addAnimationOrEffectType(EFFECT_FREE_SPIN_OVER);
    env.logic->addAnimationOrEffectType(EFFECT_FREE_SPIN);
    env.logic->saveCurrSpinAllEffectData();
    // Left in the queue, the old end would close the new series as soon as it was presented. The
    // award itself stays queued until the caller removes it.
    s.awardFreeSpins();
    EXPECT_EQ(env.logic->getEffectTypeSize(), 1);
    EXPECT_EQ(env.logic->getOneEffectType(), EFFECT_FREE_SPIN);
}

}  // namespace
