// The answer queue: nothing is delivered off the main loop, answers from
// many threads arrive in order on the next frame, and each kind reaches its
// observers.
#include <gtest/gtest.h>

#include <thread>

#include "bridge/PlatformEvents.h"
#include "scene/Director.h"
#include "support/LogCapture.h"
#include "unit/bridge/BridgeTestSupport.h"

namespace {

using Kind = PlatformEvents::Kind;
using Strings = std::vector<std::string>;

// The event queue is shared by the whole process, so whatever a test leaves in it would reach the
// next one. The purchase handler is emptied as well because the handlers set here capture local
// variables by reference, and the director is reset to drop the frame hook.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    void TearDown() override {
        events.clear();
        events.setPurchaseHandler({});
        eng::Director::reset();
    }
    PlatformEvents& events = PlatformEvents::shared();
    bridge_test::NotificationLog notes;
};

TEST_F(EventsTest, EachKindReachesItsObservers) {
    struct Case {
        Kind kind;
        int status;
        Strings notes;
    };
    // An invite raises no notification, yet deliver() still counts it as one delivered answer. The
    // status is passed on unchanged, as the 7 shows.
    const Case cases[] = {
        {Kind::FacebookLogin, 1, {"msg_fb_login_status 1"}},
        {Kind::GoogleLogin, 0, {"msg_gg_login_status 0"}},
        {Kind::FacebookInvite, 1, {}},
        {Kind::VideoReward, 7, {"msg_vidio_reward 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatformEvents::kindName(c.kind));
        notes.seen.clear();
        events.post(c.kind, c.status);
        // post() only queues; observers hear nothing until deliver() runs.
        EXPECT_TRUE(notes.seen.empty());
        EXPECT_EQ(events.deliver(), 1u);
        EXPECT_EQ(notes.seen, c.notes);
    }
}

TEST_F(EventsTest, AnswersFromOtherThreadsWaitForTheMainLoopAndKeepTheirOrder) {
    std::vector<int> purchases;
    events.setPurchaseHandler([&](int s) { purchases.push_back(s); });
    constexpr int kThreads = 4, kEach = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Thread t posts the numbers from t * 250 to t * 250 + 249, so dividing a status by
            // kEach gives back its thread: 500 to 749 belong to thread 2.
            for (int i = 0; i < kEach; ++i) events.post(Kind::Purchase, t * kEach + i);
        });
    // Joined before counting, so that all 1000 answers are in the queue.
    for (auto& t : threads) t.join();
    EXPECT_TRUE(purchases.empty());
    EXPECT_EQ(events.pending(), size_t{kThreads * kEach});
    EXPECT_EQ(events.deliver(), size_t{kThreads * kEach});
    ASSERT_EQ(purchases.size(), size_t{kThreads * kEach});
    // Each thread's answers stay in the order it posted them.
    std::vector<int> last(kThreads, -1);
    for (int s : purchases) {
        // Answers of different threads may interleave freely. Strictly greater also catches an
        // answer delivered twice, and the start value of -1 lets status 0 through.
        EXPECT_GT(s, last[s / kEach]);
        last[s / kEach] = s;
    }
}

TEST_F(EventsTest, AnAnswerPostedWhileDeliveringWaitsForTheNextFrame) {
    std::vector<int> purchases;
    events.setPurchaseHandler([&](int s) {
        purchases.push_back(s);
        // The second answer enters the queue while the first is being handled. deliver() must
        // leave it for its next call, otherwise a handler that keeps posting could hold up the
        // frame without end.
        if (s == 1) events.post(Kind::Purchase, 2);
    });
    events.post(Kind::Purchase, 1);
    EXPECT_EQ(events.deliver(), 1u);
    EXPECT_EQ(purchases, (std::vector<int>{1}));
    EXPECT_EQ(events.deliver(), 1u);
    EXPECT_EQ(purchases, (std::vector<int>{1, 2}));
}

TEST_F(EventsTest, TheFrameHookDeliversFirstThingInAFrame) {
    std::vector<int> purchases;
    events.setPurchaseHandler([&](int s) { purchases.push_back(s); });
    events.installFrameHook();
    events.post(Kind::Purchase, 1);
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(purchases, (std::vector<int>{1}));
    // A reset director forgets the hook; installing again brings it back.
    eng::Director::reset();
    events.post(Kind::Purchase, 0);
    // No hook is installed on the new director, so this frame leaves the answer in the queue; it
    // arrives only after the next install.
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(purchases.size(), 1u);
    events.installFrameHook();
    // Installing a second time must not deliver the answer twice.
    events.installFrameHook();
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(purchases, (std::vector<int>{1, 0}));
}

TEST_F(EventsTest, APurchaseAnswerWithNoLedgerIsLoggedAndDropped) {
    test_support::LogCapture log;
    events.post(Kind::Purchase, 1);
    // With no handler set the answer still counts as delivered and leaves the queue, so it is not
    // tried again on later frames.
    EXPECT_EQ(events.deliver(), 1u);
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(events.pending(), 0u);
}

}  // namespace
