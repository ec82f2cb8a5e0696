// Interstitial pacing as a table of request sequences, and the lobby wait
// the platform is told about.
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "bridge/AppRaterAndAdsControl.h"
#include "bridge/LobbyWaitTime.h"
#include "platform/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

// One entry of a request sequence. `at` is counted from the start of the case, not from the step
// before, so the steps of a case must be listed in ascending time: the loop below advances the
// clock by the difference.
struct Step {
    enum Op { Short, Long, Postpone, WallBack } op;
    int64_t at;  // seconds after the process started (WallBack: the wall clock set back by `postpone`)
    bool shown;  // expected for Short / Long
    long postpone = 0;
};

class PacingTest : public ::testing::Test {
protected:
    // With a fixed clock, time passes only where a test advances it. TearDown hands the system
    // clock back, or later tests would run at a standstill.
    void SetUp() override { eng::Clock::setFixed(kStart); }
    void TearDown() override { eng::Clock::useSystem(); }
    static constexpr int64_t kStart = 1700000000;
    test_support::TempDir dir{"tamboro-pacing"};
};

TEST_F(PacingTest, RequestsShowOnlyAfterTheirGap) {
    struct Case {
        const char* name;
        int counter;  // stored before the process starts
        std::vector<Step> steps;
        int counterAfter;
    };
    // The edges put the short gap at 30 s and the long one at 120 s. A refused request does not
    // restart the gap: after the refusal at 119 the one at 120 shows. A postponement of 60 s is
    // added to either gap, giving 90 and 180. The counter rises by one for each refusal and drops
    // to 0 when something shows; from -2 it takes two refusals to reach 0, and the third request
    // shows.
    const Case cases[] = {
        {"the first request of a process always shows", 7, {{Step::Long, 0, true}}, 0},
        {"short gap: 40 s apart both show", 0, {{Step::Short, 0, true}, {Step::Short, 40, true}}, 0},
        {"long gap: 40 s apart only the first", 0, {{Step::Long, 0, true}, {Step::Long, 40, false}}, 1},
        {"short gap edge", 0, {{Step::Short, 0, true}, {Step::Short, 29, false}, {Step::Short, 59, true}}, 0},
        {"long gap edge", 0, {{Step::Long, 0, true}, {Step::Long, 119, false}, {Step::Long, 120, true}}, 0},
        {"skipped ones are counted",
         0,
         {{Step::Short, 0, true}, {Step::Long, 10, false}, {Step::Short, 20, false}, {Step::Long, 30, false}},
         3},
        {"a purchase postpones by 60 s: 70 s later still nothing",
         0,
         {{Step::Postpone, 0, false, 60}, {Step::Short, 70, false}, {Step::Short, 90, true}},
         0},
        {"a purchase postpones a long gap to 180 s",
         0,
         {{Step::Postpone, 0, false, 60}, {Step::Long, 179, false}, {Step::Long, 180, true}},
         0},
        {"a negative counter skips until it is back at 0",
         -2,
         {{Step::Short, 0, false}, {Step::Short, 100, false}, {Step::Short, 200, true}},
         0},
        {"a wall clock set back a day does not hold interstitials back",
         0,
         {{Step::Short, 0, true}, {Step::WallBack, 10, false, 86400}, {Step::Short, 40, true}},
         0},
        {"a wall clock set forward does not hurry them",
         0,
         {{Step::Long, 0, true}, {Step::WallBack, 10, false, -86400}, {Step::Long, 60, false}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The index in the table names the file, so each case has a store of its own and no
        // counter carries over from the case before.
        const std::string path = dir / (std::string("kv-") + std::to_string(&c - cases) + ".sqlite");
        eng::KeyValueStore store(path);
        // Written before the control is constructed, since it stands for what an earlier process
        // left behind.
        store.setIntegerForKey(AppRaterAndAdsControl::kSkippedKey, c.counter);
        store.flush();
        std::vector<int> shown;
        AppRaterAndAdsControl pacing(&store, [&](int kind) { shown.push_back(kind); });
        size_t expectShown = 0;
        int64_t at = 0;
        int64_t wall = kStart;
        for (const Step& s : c.steps) {
            eng::Clock::advance(static_cast<double>(s.at - at));
            // setFixed() takes an absolute time, so the wall clock is tracked here beside the
            // steps. A negative `postpone` in a WallBack step moves it forward.
            wall += s.at - at;
            at = s.at;
            if (s.op == Step::WallBack) {
                wall -= s.postpone;
                eng::Clock::setFixed(wall);
                continue;
            }
            if (s.op == Step::Postpone) {
                pacing.setAdsOldTime(s.postpone);
                continue;
            }
            EXPECT_EQ(pacing.appAdsLaunchedTimes(3, s.op == Step::Long), s.shown) << "at " << s.at;
            expectShown += s.shown;
        }
        // The callback has to run once for each request reported as shown, with the kind 3 that
        // was passed in.
        EXPECT_EQ(shown, std::vector<int>(expectShown, 3));
        EXPECT_EQ(store.getIntegerForKey(AppRaterAndAdsControl::kSkippedKey), c.counterAfter);
    }
}

TEST(LobbyWaitTimeTest, SecondsUntilTheTwoHourWaitEnds) {
    const int64_t now = 1700000000;
    struct Case {
        int64_t start;
        int want;
    };
    // 1000 s into the wait, 7200 - 1000 = 6200 remain. At exactly 7200 s the answer is 0, but one
    // second later it is 3600, the same as for a start of 0.
    const Case cases[] = {
        {now - 1000, 6200}, {now - 7200, 0}, {now - 7201, 3600},
        {0, 3600},          {now, 7200},     {now + 500, 7200},  // the clock went back: a wait just begun
    };
    for (const Case& c : cases)
        EXPECT_EQ(LobbyWaitTime::secondsUntilFull(c.start, now), c.want) << "started at " << c.start;
}

TEST_F(PacingTest, TheWaitIsReadFromTheStore) {
    eng::KeyValueStore store(dir / "kv.sqlite");
    EXPECT_EQ(LobbyWaitTime::secondsUntilFull(store), 3600) << "never set";
    store.setInt64ForKey(LobbyWaitTime::kStartKey, kStart - 1000);
    EXPECT_EQ(LobbyWaitTime::secondsUntilFull(store), 6200);
    // Text that is no number counts like a key that was never set.
    store.setStringForKey(LobbyWaitTime::kStartKey, "garbage");
    EXPECT_EQ(LobbyWaitTime::secondsUntilFull(store), 3600);
}

}  // namespace
