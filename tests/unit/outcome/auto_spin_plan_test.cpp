// The stop rules of a series of automatic spins: what ends it after a
// settled spin and why, the count, and settings that are no choice.
#include <gtest/gtest.h>

#include <climits>

#include "outcome/AutoSpinPlan.h"
#include "support/LogCapture.h"

namespace {

using Reason = AutoSpinPlan::StopReason;
using Settings = AutoSpinPlan::Settings;
// An open series reports this same value from remaining(), however many spins it has played.
constexpr int kUntil = AutoSpinPlan::kUntilStopped;
constexpr int kOff = AutoSpinPlan::kOff;

// One row is one settled spin judged under one set of rules; the text names the row when an
// expectation fails.
struct StopCase {
    const char* what;
    Settings settings;
    AutoSpinPlan::Settled spin;
    Reason expected;
};

// A total bet of 100 throughout (the next spin costs the same unless said).
AutoSpinPlan::Settled spin(int64_t win, int64_t balance, int64_t next = 100, bool bonus = false, int free = 0) {
    // The third field is the bet of the spin just settled and the fourth the bet of the next one,
    // so a row can make the two differ.
    return AutoSpinPlan::Settled{win, balance, 100, next, bonus, free};
}

// The rows fix the order of the reasons: bonus, free spins, win, balance limit, then a purse too
// small for the next bet. A new rule has to find its place in that order.
TEST(AutoSpinPlanTest, ASettledSpinEndsTheSeriesForTheFirstReasonThatHolds) {
    // Limits are multiples of the bet. A win limit of 5 at bet 100 is 500, so 500 goes on and 501
    // stops; a balance limit of 50 is 5000, so 4999 stops. In the last row 100 times INT64_MAX /
    // 50 is about twice what int64_t holds, so no win can be above it.
    const StopCase cases[] = {
        {"no rule, a plain loss", {kUntil, kOff, kOff}, spin(0, 5000), Reason::None},
        {"no rule, a huge win", {kUntil, kOff, kOff}, spin(1000000, 5000), Reason::None},
        {"win exactly at the limit goes on", {kUntil, 5, kOff}, spin(500, 5000), Reason::None},
        {"win one coin above it stops", {kUntil, 5, kOff}, spin(501, 5000), Reason::WinAbove},
        {"win limit off ignores the win", {kUntil, kOff, 10}, spin(100000, 5000), Reason::None},
        {"balance exactly at the limit goes on", {kUntil, kOff, 50}, spin(0, 5000), Reason::None},
        {"balance one coin below it stops", {kUntil, kOff, 50}, spin(0, 4999), Reason::BalanceBelow},
        {"both rules: the win is told first", {kUntil, 20, 50}, spin(2500, 10), Reason::WinAbove},
        {"a bonus stops before any rule", {kUntil, 2, 50}, spin(2000, 10, 100, true), Reason::Bonus},
        {"free spins stop before any rule", {kUntil, 2, kOff}, spin(2000, 5000, 100, false, 5), Reason::FreeSpins},
        {"bonus and free spins: the bonus", {kUntil, kOff, kOff}, spin(0, 5000, 100, true, 5), Reason::Bonus},
        {"the balance pays the next spin exactly", {kUntil, kOff, kOff}, spin(0, 100), Reason::None},
        {"the balance misses it by a coin", {kUntil, kOff, kOff}, spin(0, 99), Reason::ShortOfCoins},
        {"a dearer next bet is what counts", {kUntil, kOff, kOff}, spin(0, 150, 200), Reason::ShortOfCoins},
        {"the balance rule before the purse", {kUntil, kOff, 10}, spin(0, 50), Reason::BalanceBelow},
        {"a limit that would overflow never wraps",
         {kUntil, 100, kOff},
         {INT64_MAX, 5000, INT64_MAX / 50, 100},
         Reason::None},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh plan for every row, since an ended series keeps its reason and starts no more
        // spins.
        AutoSpinPlan plan;
        plan.start(c.settings);
        ASSERT_TRUE(plan.takeSpin());
        // The question comes before afterSettled, which may end the series; asked the other way
        // round, the check that asking changes nothing would prove nothing.
        EXPECT_EQ(plan.shouldStop(c.spin), c.expected);
        EXPECT_TRUE(plan.isRunning()) << "asking ends nothing";
        EXPECT_EQ(plan.afterSettled(c.spin), c.expected);
        EXPECT_EQ(plan.isRunning(), c.expected == Reason::None);
        if (c.expected != Reason::None) {
            EXPECT_EQ(plan.lastReason(), c.expected);
            EXPECT_FALSE(plan.takeSpin()) << "an ended series starts no spin";
        }
    }
}

// The purse stays at 100000 against a next bet of 100 and both limits are off, so the count alone
// can end these series.
TEST(AutoSpinPlanTest, ACountedSeriesPlaysExactlyItsSpinsAndAnOpenOneGoesOn) {
    for (int count : {10, 25, 50, 100}) {
        SCOPED_TRACE(count);
        AutoSpinPlan plan;
        plan.start({count, kOff, kOff});
        int spins = 0;
        while (plan.takeSpin()) {
            ++spins;
            // The count falls when a spin is taken, not when it settles: of 10 spins, 9 remain
            // during the first and 0 during the last, whose settling then gives CountDone.
            EXPECT_EQ(plan.remaining(), count - spins);
            const Reason r = plan.afterSettled(spin(0, 100000));
            if (r != Reason::None) {
                EXPECT_EQ(r, Reason::CountDone);
                break;
            }
            // Reached only when the series goes on, so it fails on the last counted spin at the
            // latest and the loop cannot run forever.
            ASSERT_LT(spins, count) << "ran past its count";
        }
        EXPECT_EQ(spins, count);
        EXPECT_EQ(plan.played(), count);
        EXPECT_FALSE(plan.isRunning());
    }
    AutoSpinPlan open;
    open.start({kUntil, kOff, kOff});
    // 500 spins are five times the longest counted series above.
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(open.takeSpin());
        ASSERT_EQ(open.afterSettled(spin(0, 100000)), Reason::None);
    }
    EXPECT_EQ(open.remaining(), kUntil);
    open.stop(Reason::Player);
    EXPECT_EQ(open.lastReason(), Reason::Player);
    EXPECT_FALSE(open.takeSpin());
    // A second stop keeps the first reason.
    open.stop(Reason::Bonus);
    EXPECT_EQ(open.lastReason(), Reason::Player);
}

TEST(AutoSpinPlanTest, ASettingThatIsNoChoiceFallsBackLogged) {
    test_support::LogCapture log;
    AutoSpinPlan plan;
    plan.start({7, 3, -5});
    // One error for each of the three bad values, not one for the whole call.
    EXPECT_EQ(log.errors(), 3) << log.errorText();
    EXPECT_EQ(plan.settings(), (Settings{kUntil, kOff, kOff}));
    EXPECT_TRUE(plan.isRunning());
    // Every offered choice is taken as it is.
    log.clear();
    // The same plan is started again while still running, so each start must replace the settings
    // of the one before.
    for (int s : AutoSpinPlan::spinChoices())
        for (int w : AutoSpinPlan::winAboveChoices())
            for (int b : AutoSpinPlan::balanceBelowChoices()) {
                plan.start({s, w, b});
                EXPECT_EQ(plan.settings(), (Settings{s, w, b}));
            }
    EXPECT_EQ(log.errors(), 0) << log.errorText();
}

}  // namespace
