// A drop spin played through the round's phases with scripted draws: the
// steps of a cascade are paid one by one and judged once, a tap during the
// cascade does nothing, and the free-spin series follows each spin's own
// windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/NumAddAndSub.h"
#include "outcome/SpinLedger.h"
#include "unit/outcome/OutcomeTestSupport.h"

namespace {

using namespace outcome_test;

// One 1-line drop machine (the middle row) with every weight off, so each
// draw of a kind is the kind itself.
Values dropMachine() { return {{"slot_mode", "down_mode"}, {"line_num", "1"}}; }

int kindOf(char c) { return c == 'S' ? SYMBOL_TYPE_SCATTER : c == 'W' ? SYMBOL_TYPE_WILD : c - '0'; }

// The draws of a window: rows[r] is row r (0 at the bottom), drawn reel by
// reel from the bottom row up; a window cell takes its kind from the top
// bits of its draw (one twelfth of the range per kind), a refilled one from
// the draw modulo the kind count.
void pushWindow(ScriptedDraws& d, const std::vector<std::string>& rows) {
    for (int reel = 0; reel < kReelCols; ++reel)
        for (const std::string& row : rows)
            d.push(static_cast<uint32_t>((static_cast<uint64_t>(kindOf(row[reel])) << 32) / 12 + 1));
    // The window is drawn two cells at a time: an odd count leaves one over.
    if (rows.size() * kReelCols % 2) d.push(0);
}
void pushRefill(ScriptedDraws& d, const std::string& kinds) {
    for (char c : kinds) d.push(static_cast<uint32_t>(kindOf(c)));
}

std::string row(Config& c, int r) {
    std::string s;
    for (int reel = 0; reel < kReelCols; ++reel) {
        const int k = c.getCellKind(r, reel);
        s += k == SYMBOL_TYPE_SCATTER ? 'S' : static_cast<char>('0' + k);
    }
    return s;
}

std::vector<SymbolLinkTypeTag> presentAll(SpinRound& round) {
    std::vector<SymbolLinkTypeTag> shown;
    for (SymbolLinkTypeTag e = round.nextEffect(); e != EFFECT_IDLE; e = round.nextEffect()) {
        shown.push_back(e);
        round.effectPresented(e);
    }
    return shown;
}

class DropRound : public MachineTest {};

TEST_F(DropRound, AThreeStepCascadePaysEachStepAndJudgesTheSumOnce) {
    HeadlessSlot& s = open(dropMachine());
    ScriptedDraws d({});
    pushWindow(d, {"01234", "00012", "33356"});
    pushRefill(d, "444");  // step 1: row 2 slides onto the line, 4s on top
    pushRefill(d, "567");
    pushRefill(d, "888");
    SpinRound& round = s.round();
    auto* num = NumAddAndSub::SharedNumAddAndSub();
    const std::string start = s.ledger().balance();

    const SpinRound::SpinStart begun = round.beginSpin();
    ASSERT_TRUE(begun.bPlayed);
    ASSERT_EQ(row(config(), 1), "00012") << "the window is the one drawn";
    ASSERT_EQ(row(config(), 2), "33356");
    const int64_t bet = begun.lBetPerLine;

    struct Expect {
        int pay;  // line pay of the step, in bets per line
        const char* line;
    };
    const Expect steps[] = {{30, "00012"}, {15, "33312"}, {12, "44412"}, {0, "56712"}};
    WinAmount sum;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_EQ(row(config(), 1), steps[i].line);
        const SpinRound::SpinResult r = round.settle();
        ASSERT_TRUE(r.bSettled);
        EXPECT_EQ(r.iDropStep, i + 1);
        EXPECT_EQ(r.lWin, steps[i].pay * bet);
        sum += r.win;
        EXPECT_EQ(r.cascadeWin, sum);
        const bool last = i == 3;
        EXPECT_EQ(r.bCascadeOver, last);
        EXPECT_EQ(r.winSize, last ? EFFECT_MEGAWIN : EFFECT_IDLE) << "one win size, for the whole cascade";
        const std::vector<SymbolLinkTypeTag> shown = presentAll(round);
        if (last) {
            EXPECT_EQ(shown, std::vector<SymbolLinkTypeTag>{EFFECT_MEGAWIN});
            EXPECT_FALSE(round.cascading());
        } else {
            EXPECT_EQ(shown, std::vector<SymbolLinkTypeTag>{EFFECT_DOWN_MODE_EXPLOSION});
            ASSERT_TRUE(round.cascading());
            EXPECT_EQ(round.dropStep().iCells, 3);
            EXPECT_EQ(round.dropStep().iLastColumn, 2);
        }
        if (i == 0) {
            // A tap during the cascade: no second charge, no second drop.
            const std::string mid = s.ledger().balance();
            LogCapture log;
            EXPECT_FALSE(round.beginSpin().bPlayed);
            EXPECT_EQ(s.ledger().balance(), mid);
            EXPECT_TRUE(round.cascading());
            EXPECT_EQ(round.nextEffect(), EFFECT_IDLE) << "nothing is presented before the refill settles";
        }
    }
    EXPECT_EQ(sum.toInt64Saturated(), 57 * bet);
    EXPECT_EQ(s.ledger().balance(), num->addNumber(num->subNumber(start, std::to_string(bet)), sum.toString()));
    EXPECT_EQ(d.left(), 0u);
}

struct LastFreeSpin {
    const char* name;
    std::vector<std::string> window;
    std::vector<std::string> refills;
    bool continues;
};

class DropSeries : public MachineTest, public ::testing::WithParamInterface<LastFreeSpin> {};

// Five free spins, the last one as the case draws it.
TEST_P(DropSeries, TheLastFreeSpinEndsTheSeriesOnlyWhenItsOwnCascadeAwardsNone) {
    const LastFreeSpin& c = GetParam();
    HeadlessSlot& s = open(dropMachine());
    ScriptedDraws d({});
    const std::vector<std::string> blank = {"01234", "01234", "01234"};
    pushWindow(d, {"01234", "SSS01", "56712"});
    pushRefill(d, "333");
    for (int i = 0; i < 4; ++i) pushWindow(d, blank);
    pushWindow(d, c.window);
    for (const std::string& r : c.refills) pushRefill(d, r);
    SpinRound& round = s.round();

    PhasedSpin paid = spinThroughPhases(round);
    ASSERT_TRUE(paid.start.bPlayed);
    EXPECT_EQ(paid.presented, (std::vector<SymbolLinkTypeTag>{EFFECT_FREE_SPIN, EFFECT_DOWN_MODE_EXPLOSION}))
        << "the award goes before the explosion";
    ASSERT_TRUE(round.inFreeSpins());
    ASSERT_EQ(round.freeSpinsLeft(), 5);
    for (int i = 0; i < 4; ++i) {
        const PhasedSpin f = spinThroughPhases(round);
        ASSERT_TRUE(f.start.bFree);
        EXPECT_FALSE(f.start.bSeriesEnd);
    }
    const PhasedSpin last = spinThroughPhases(round);
    ASSERT_TRUE(last.start.bFree);
    EXPECT_EQ(round.inFreeSpins(), c.continues);
    EXPECT_EQ(round.freeSpinsLeft(), c.continues ? 5 : 0);
    const bool ended =
        std::find(last.presented.begin(), last.presented.end(), EFFECT_FREE_SPIN_OVER) != last.presented.end();
    EXPECT_EQ(ended, !c.continues);
    EXPECT_EQ(d.left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Drop, DropSeries,
    ::testing::Values(LastFreeSpin{"NoAward", {"01234", "01234", "01234"}, {}, false},
                      LastFreeSpin{"AwardOnTheFirstDrop", {"01234", "SSS01", "56712"}, {"333"}, true},
                      // The scatters slide onto the line after a paying step.
                      LastFreeSpin{"AwardOnTheSecondStep", {"01234", "00012", "SSS56"}, {"567", "888"}, true}),
    [](const ::testing::TestParamInfo<LastFreeSpin>& i) { return std::string(i.param.name); });

}  // namespace
