/*
 * Drives the director frame by frame and checks what happens to a scene that is covered by a push,
 * uncovered by a pop or faded out by a replacement. Tracked layers append their enters and exits
 * to the shared g_events list and count ticks from a scheduled function, so order and running
 * state can both be compared. That list outlives a single test, so a test that reads it clears it
 * first. The last test checks design resolution arithmetic instead.
 */
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

using namespace eng;

namespace {
std::vector<std::string> g_events;

class Tracked : public Layer {
public:
    static Tracked* create(const std::string& n) {
        auto* t = createAutoreleased<Tracked>();
        t->label = n;
        return t;
    }
    std::string label;
    int ticks = 0;
    void onEnter() override {
        Layer::onEnter();
        g_events.push_back(label + ":enter");
    }
    void onExit() override {
        g_events.push_back(label + ":exit");
        Layer::onExit();
    }
};

Scene* sceneWith(Tracked* t) {
    Scene* s = Scene::create();
    s->addChild(t);
    t->schedule("tick", [t](float) { ++t->ticks; });
    return s;
}
}  // namespace

using SceneStack = DirectorTest;

TEST_F(SceneStack, PushPausesTheCoveredSceneAndPopResumesIt) {
    g_events.clear();
    Tracked* a = Tracked::create("a");
    Director* d = Director::getInstance();
    d->runWithScene(sceneWith(a));
    frames(10);
    Tracked* b = Tracked::create("b");
    d->pushScene(sceneWith(b));
    frames(10);
    // Sampled ten frames after the push, so a tick during the switch itself would not matter; the
    // ten frames that follow must add none.
    int aWhileCovered = a->ticks;
    frames(10);
    EXPECT_EQ(a->ticks, aWhileCovered) << "covered scene must not tick";
    EXPECT_GT(b->ticks, 0);
    d->popScene();
    frames(5);
    EXPECT_GT(a->ticks, aWhileCovered) << "uncovered scene resumes";
    EXPECT_EQ(d->getSceneStackSize(), 1u);
    // Both ways, the scene being left exits before the other one enters.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:enter", "a:exit", "b:enter", "b:exit", "a:enter"}));
}

TEST_F(SceneStack, ReplaceWithFadeSwitchesHalfwayAndEndsTheOldScene) {
    g_events.clear();
    Tracked* a = Tracked::create("a");
    // The layer is inspected after its scene is gone, so the test needs a reference of its own.
    a->retain();
    Director* d = Director::getInstance();
    d->runWithScene(sceneWith(a));
    frames(1);
    Tracked* b = Tracked::create("b");
    d->replaceScene(sceneWith(b), 1.0f);
    frames(1);
    EXPECT_TRUE(d->isInTransition());
    EXPECT_FALSE(d->getTouchDispatcher()->isDispatchEvents()) << "no touches during a fade";
    seconds(0.5);
    EXPECT_TRUE(d->isInTransition());
    // The first 0.5 s stayed inside the 1 s fade; 0.6 s more passes its end.
    seconds(0.6);
    EXPECT_FALSE(d->isInTransition());
    EXPECT_EQ(d->getRunningScene(), b->getParent());
    frames(1);
    // The old scene is gone: only our reference keeps its layer.
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a->release();
    // In a fade b enters before a exits, the opposite order to a push.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:enter", "b:enter", "a:exit"}));
}

TEST_F(SceneStack, PopOnTheLastSceneEndsTheRun) {
    Director* d = Director::getInstance();
    d->runWithScene(Scene::create());
    frames(1);
    d->popScene();
    EXPECT_TRUE(d->isEnding());
}

TEST_F(SceneStack, NodeRemovedInsideItsOwnCallbackStaysValidUntilFrameEnd) {
    Director* d = Director::getInstance();
    Scene* s = Scene::create();
    d->runWithScene(s);
    Tracked* t = Tracked::create("t");
    s->addChild(t);
    // Starts false, so the test also fails if the callback never runs.
    bool stillThere = false;
    t->scheduleOnce("bye", [&](float) {
        t->removeFromParent();
        // Touching members after removal must be safe (ASan checks it).
        stillThere = t->label == "t" && t->getParent() == nullptr;
    }, 0);
    frames(3);
    EXPECT_TRUE(stillThere);
}

// Scale is window height / 768, and visible width is window width / scale, rounded up: 1920x1080
// gives 1080 / 768 = 1.40625, then 1920 / 1.40625 = 1365.33, so 1366. The 1370 passed as design
// width does not affect the result.
TEST(DesignResolution, FixedHeightScalesByWindowHeight) {
    struct Case {
        float w, h;
        float scale;
        float designWidth;
    };
    const Case cases[] = {
        {1920, 1080, 1.40625f, 1366},
        {1370, 768, 1.f, 1370},
        {1024, 768, 1.f, 1024},
        {2732, 2048, 2.6666667f, 1025},
        {800, 480, 0.625f, 1280},
    };
    Director* d = Director::getInstance();
    for (const Case& c : cases) {
        d->setFrameSize({c.w, c.h});
        d->setDesignResolutionSize(1370, 768, ResolutionPolicy::FixedHeight);
        EXPECT_FLOAT_EQ(d->getContentScale(), c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(d->getVisibleSize().width, c.designWidth) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(d->getVisibleSize().height, 768) << c.w << "x" << c.h;
    }
    d->setFrameSize({1370, 768});
}
