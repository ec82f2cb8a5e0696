/*
 * Exercises the engine's base layer in three groups: reference counting, notifications and
 * assertions. The reference tests count live Counted objects through g_alive, which each of them
 * sets to zero first, and step through retain, release and pool drains to show when the last
 * reference goes. The notification tests give each handler a side effect, such as a nested post, a
 * removal or a pool drain, and compare the recorded call order. The assertion test swaps in its
 * own log sink and reads back what was written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "base/Ref.h"
#include "base/Value.h"

using namespace eng;

namespace {
int g_alive = 0;
struct Counted : Ref {
    Counted() { ++g_alive; }
    ~Counted() override { --g_alive; }
};
}  // namespace

// A new object starts with one reference, and autorelease hands that one to the pool. The drain
// therefore destroys a, while b goes from two references to one and needs the explicit release.
TEST(RefCounting, AutoreleasedObjectsLiveUntilTheDrain) {
    g_alive = 0;
    auto* a = new Counted();
    a->autorelease();
    auto* b = new Counted();
    b->autorelease();
    b->retain();
    EXPECT_EQ(g_alive, 2);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(g_alive, 1) << "b is still retained";
    b->release();
    EXPECT_EQ(g_alive, 0);
}

TEST(RefCounting, ArraysAndRefPtrRetainWhatTheyHold) {
    g_alive = 0;
    {
        RefPtr<Array> arr(Array::create());
        auto* c = new Counted();
        arr->addObject(c);
        // Gives up the creator's reference, so the array holds the only one and removing the entry
        // destroys the object at once.
        c->release();
        AutoreleasePool::instance().drain();
        EXPECT_EQ(g_alive, 1);
        EXPECT_EQ(arr->count(), 1u);
        arr->removeObjectAtIndex(0);
        EXPECT_EQ(g_alive, 0);
        arr->addObject(String::create("x"));
    }
    AutoreleasePool::instance().drain();
    EXPECT_EQ(g_alive, 0);
}

TEST(Notifications, DeliveredInOrderIncludingNestedPosts) {
    NotificationCenter nc;
    std::vector<std::string> got;
    // Only the addresses matter, as observer identities; the values are never read.
    int a, b;
    nc.addObserver(&a, "outer", [&](Ref*) {
        got.push_back("a:outer");
        nc.postNotification("inner");
    });
    nc.addObserver(&b, "outer", [&](Ref*) { got.push_back("b:outer"); });
    nc.addObserver(&b, "inner", [&](Ref*) { got.push_back("b:inner"); });
    // Same observer and same name as the line before: the second registration is ignored and the
    // first handler stays.
    nc.addObserver(&b, "inner", [&](Ref*) { got.push_back("duplicate"); });
    nc.postNotification("outer");
    // A nested post runs to its end before the outer one goes on, so b:inner comes ahead of
    // b:outer.
    EXPECT_EQ(got, (std::vector<std::string>{"a:outer", "b:inner", "b:outer"}));
}

TEST(Notifications, ObserversChangedDuringAPostAreSafe) {
    NotificationCenter nc;
    std::vector<std::string> got;
    int a, b, c;
    nc.addObserver(&a, "n", [&](Ref*) {
        got.push_back("a");
        nc.removeObserver(&b, "n");      // later observer removed: not called
        nc.removeAllObservers(&a);        // itself removed while running
        nc.addObserver(&c, "n", [&](Ref*) { got.push_back("c"); });  // waits for the next post
    });
    nc.addObserver(&b, "n", [&](Ref*) { got.push_back("b"); });
    nc.postNotification("n");
    EXPECT_EQ(got, (std::vector<std::string>{"a"}));
    got.clear();
    nc.postNotification("n");
    EXPECT_EQ(got, (std::vector<std::string>{"c"}));
    EXPECT_EQ(nc.observerCount("n"), 1u);
}

TEST(Notifications, ObjectIsPassedAndKeptAliveDuringThePost) {
    NotificationCenter nc;
    int t;
    std::string seen;
    nc.addObserver(&t, "s", [&](Ref* o) {
        // The drain drops the reference the pool held, so the post must hold its own until the
        // handlers return.
        AutoreleasePool::instance().drain();  // must not free the posted object
        seen = static_cast<String*>(o)->getString();
    });
    nc.postNotification("s", String::create("payload"));
    EXPECT_EQ(seen, "payload");
}

TEST(Assertions, LogTheMessageAndTheSourceLineAndGoOn) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    log::setSink([&](LogLevel l, const std::string& m) { lines.emplace_back(l, m); });
    ENG_ASSERT(1 + 1 == 3, "arithmetic is broken");
    // The sink refers to the local vector, so it is detached before the checks, one of which can
    // leave the test early.
    log::setSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].second.find("arithmetic is broken"), std::string::npos);
    EXPECT_EQ(lines[1].first, LogLevel::Error);
    // TestBody is the method googletest generates for the body of a TEST.
    EXPECT_NE(lines[1].second.find("function:TestBody line:"), std::string::npos);
    EXPECT_NE(lines[1].second.find("base_test.cpp"), std::string::npos);
}
