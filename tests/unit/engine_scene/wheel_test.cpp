// The mouse wheel: handlers by priority, the first that takes a scroll ends
// it, handlers may leave while one runs, and nothing goes out during a
// scene transition.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "scene/MouseWheel.h"
#include "scene/Scene.h"

using namespace eng;

namespace {

// Logs a scroll as "name@x:dx,dy" with the numbers cut to whole ones, so a scroll of (0, -2) at
// (10, 20) gives "b@10:0,-2". The y position is not logged. The takes flag is the answer that ends
// the dispatch or lets it go on.
struct Wheel : WheelDelegate {
    std::string name;
    bool takes;
    std::vector<std::string>* log;
    std::function<void()> onScroll;
    Wheel(std::string n, bool t, std::vector<std::string>* l) : name(std::move(n)), takes(t), log(l) {}
    bool wheelScrolled(Vec2 at, float dx, float dy) override {
        log->push_back(name + "@" + std::to_string(static_cast<int>(at.x)) + ":" +
                       std::to_string(static_cast<int>(dx)) + "," + std::to_string(static_cast<int>(dy)));
        // Runs before the answer is returned, so a test can change the registrations in the middle
        // of a dispatch.
        if (onScroll) onScroll();
        return takes;
    }
};

TEST(WheelDispatch, ByPriorityUntilOneTakesTheScroll) {
    struct Reg {
        const char* name;
        int priority;
        bool takes;
    };
    struct Case {
        const char* what;
        std::vector<Reg> regs;
        std::vector<std::string> seen;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"lower priority first", {{"a", 5, false}, {"b", -3, false}}, {"b@10:0,-2", "a@10:0,-2"}, false},
        {"the first to take it ends it", {{"a", 1, true}, {"b", 0, true}}, {"b@10:0,-2"}, true},
        {"equal priority: the later one first", {{"a", 1, false}, {"b", 1, true}}, {"b@10:0,-2"}, true},
        {"nobody", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        std::vector<std::unique_ptr<Wheel>> handlers;
        WheelDispatcher wd;
        for (const Reg& r : c.regs) {
            handlers.push_back(std::make_unique<Wheel>(r.name, r.takes, &log));
            wd.addDelegate(handlers.back().get(), r.priority);
        }
        // The result tells whether a handler took the scroll; with none registered it is false.
        EXPECT_EQ(wd.dispatchWheel({10, 20}, 0, -2), c.taken);
        EXPECT_EQ(log, c.seen);
    }
}

TEST(WheelDispatch, HandlersLeavingDuringAScrollAreSkippedAndGone) {
    std::vector<std::string> log;
    WheelDispatcher wd;
    Wheel first("first", false, &log), second("second", false, &log);
    wd.addDelegate(&first, 0);
    wd.addDelegate(&second, 1);
    // The first handler does not take the scroll, so the second would be next if it had not just
    // been removed.
    first.onScroll = [&] { wd.removeDelegate(&second); };
    wd.dispatchWheel({0, 0}, 1, 0);
    EXPECT_EQ(log, std::vector<std::string>{"first@0:1,0"});
    EXPECT_FALSE(wd.isRegistered(&second));
    // Adding back after leaving works; a zero scroll goes nowhere.
    first.onScroll = nullptr;
    wd.addDelegate(&second, 1);
    EXPECT_FALSE(wd.dispatchWheel({0, 0}, 0, 0));
    wd.dispatchWheel({0, 0}, 0, 1);
    // One entry from the first scroll, none from the zero one, and two from the last, which
    // neither handler takes.
    EXPECT_EQ(log.size(), 3u);
    wd.removeAllDelegates();
    EXPECT_FALSE(wd.isRegistered(&first));
}

class WheelDirectorTest : public DirectorTest {};

TEST_F(WheelDirectorTest, NothingGoesOutWhileAFadeRuns) {
    std::vector<std::string> log;
    Wheel h("h", true, &log);
    Director* d = Director::getInstance();
    d->runWithScene(Scene::create());
    frames(1);
    d->getWheelDispatcher()->addDelegate(&h, 0);
    // This handler takes what it is given, so a false result further down means that the scroll
    // did not reach it.
    EXPECT_TRUE(d->getWheelDispatcher()->dispatchWheel({0, 0}, 0, 1));
    d->replaceScene(Scene::create(), 1.0f);
    frames(2);
    EXPECT_FALSE(d->getWheelDispatcher()->dispatchWheel({0, 0}, 0, 1));
    seconds(1.2);
    EXPECT_TRUE(d->getWheelDispatcher()->dispatchWheel({0, 0}, 0, 1));
    // One scroll before the fade and one after it. The handler stayed registered through the
    // change of scene.
    EXPECT_EQ(log.size(), 2u);
    // The handler is a local, while the director and its dispatcher outlive this scope.
    d->getWheelDispatcher()->removeDelegate(&h);
}

}  // namespace
