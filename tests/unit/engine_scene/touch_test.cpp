#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "scene/Touch.h"

using namespace eng;

namespace {
std::vector<std::string> g_log;

struct Handler : TouchDelegate {
    std::string name;
    bool claims;
    explicit Handler(std::string n, bool c = true) : name(std::move(n)), claims(c) {}
    bool ccTouchBegan(Touch*) override {
        g_log.push_back(name + ":began");
        return claims;
    }
    void ccTouchMoved(Touch*) override { g_log.push_back(name + ":moved"); }
    void ccTouchEnded(Touch*) override { g_log.push_back(name + ":ended"); }
    void ccTouchesBegan(const std::vector<Touch*>&) override { g_log.push_back(name + ":std-began"); }
    void ccTouchesEnded(const std::vector<Touch*>&) override { g_log.push_back(name + ":std-ended"); }
};
}  // namespace

TEST(TouchDispatch, PriorityOrderSwallowingAndStandardHandlers) {
    struct Reg {
        const char* name;
        int priority;
        bool swallows;
        bool claims;
        bool targeted;
    };
    struct Case {
        const char* what;
        std::vector<Reg> regs;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"lower priority first, swallow stops the rest",
         {{"menu", -128, true, true, true}, {"shield", -180, true, true, true}, {"std", 0, false, true, false}},
         {"shield:began", "shield:ended"}},
        {"a handler that does not claim lets it through",
         {{"menu", -128, true, true, true}, {"shield", -180, true, false, true}},
         {"shield:began", "menu:began", "menu:ended"}},
        {"equal priority: the later registration first",
         {{"first", 0, false, true, true}, {"second", 0, false, true, true}},
         {"second:began", "first:began", "second:ended", "first:ended"}},
        {"claimed but not swallowed reaches standard handlers",
         {{"t", 0, false, true, true}, {"std", 0, false, true, false}},
         {"t:began", "std:std-began", "t:ended", "std:std-ended"}},
    };
    for (const Case& c : cases) {
        TouchDispatcher td;
        std::vector<std::unique_ptr<Handler>> hs;
        for (const Reg& r : c.regs) {
            hs.push_back(std::make_unique<Handler>(r.name, r.claims));
            if (r.targeted) td.addTargetedDelegate(hs.back().get(), r.priority, r.swallows);
            else td.addStandardDelegate(hs.back().get(), r.priority);
        }
        g_log.clear();
        td.touchBegan(1, {10, 10});
        td.touchEnded(1, {10, 10});
        EXPECT_EQ(g_log, c.expected) << c.what;
    }
}

TEST(TouchDispatch, OnlyClaimingHandlersGetMovesAndEnds) {
    TouchDispatcher td;
    Handler yes("yes"), no("no", false);
    td.addTargetedDelegate(&yes, 0, false);
    td.addTargetedDelegate(&no, 1, false);
    g_log.clear();
    td.touchBegan(7, {1, 1});
    td.touchMoved(7, {2, 2});
    td.touchEnded(7, {3, 3});
    EXPECT_EQ(g_log, (std::vector<std::string>{"yes:began", "no:began", "yes:moved", "yes:ended"}));
}

TEST(TouchDispatch, RegistrationChangesDuringDispatchAreSafe) {
    TouchDispatcher td;
    struct SelfRemover : Handler {
        TouchDispatcher* td;
        Handler* extra;
        SelfRemover(TouchDispatcher* t, Handler* e) : Handler("remover"), td(t), extra(e) {}
        bool ccTouchBegan(Touch* t) override {
            Handler::ccTouchBegan(t);
            td->removeDelegate(this);
            td->addTargetedDelegate(extra, -1000, true);
            return false;
        }
    };
    Handler extra("extra"), after("after");
    SelfRemover remover(&td, &extra);
    td.addTargetedDelegate(&after, 10, false);
    td.addTargetedDelegate(&remover, 0, false);
    g_log.clear();
    td.touchBegan(1, {0, 0});
    td.touchEnded(1, {0, 0});
    // The new handler waits for the next touch; the remover is gone after it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"remover:began", "after:began", "after:ended"}));
    g_log.clear();
    td.touchBegan(2, {0, 0});
    EXPECT_EQ(g_log, (std::vector<std::string>{"extra:began"}));
}

TEST(KeyDispatch, KeyNamesOfScripts) {
    EXPECT_EQ(keyCodeFromName("escape"), KeyCode::Back);
    EXPECT_EQ(keyCodeFromName("space"), KeyCode::Space);
    EXPECT_EQ(keyCodeFromName("up"), KeyCode::Up);
    EXPECT_EQ(keyCodeFromName("nonsense"), KeyCode::Unknown);
}
