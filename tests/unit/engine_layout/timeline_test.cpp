/*
 * Steps layout timelines through the frame loop and checks node properties, callbacks and
 * completions after exact frame counts, at 60 frames a second. The fixture loads a layout with a
 * recorder as both owner and delegate, then puts its root on stage. A test starts a timeline by
 * name, which applies the first keys at once; only stepped frames then advance it. Tests that need
 * other content load their own layout on the plain base fixture.
 */
#include <cmath>
#include <string>
#include <vector>

#include "LayoutTestSupport.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "platform/Audio.h"
#include "scene/Layer.h"

using namespace eng;

namespace {
// Owner that records timeline callbacks and completions.
class Recorder : public Layer, public LayoutSelectorResolver, public LayoutAnimationDelegate {
public:
    static Recorder* create() { return createAutoreleased<Recorder>(); }
    // Callbacks and completions share one list, so a comparison checks their order as well as
    // their number.
    std::vector<std::string> events;
    MenuSelector onResolveMenuItemSelector(Ref*, const std::string&) override { return {}; }
    TimelineCallback onResolveTimelineCallback(Ref*, const std::string& callbackName) override {
        // The name is copied because the closure outlives the reference parameter. The recorder is
        // captured as a bare pointer and must outlive the callbacks.
        return [this, callbackName](Node* sender) {
            // The suffix shows which node was passed as sender; a null sender or one with another
            // name gives "@?".
            events.push_back(callbackName + (sender && sender->getName() == "root" ? "@root" : "@?"));
        };
    }
    void completedAnimationSequenceNamed(const std::string& name) override { events.push_back("done:" + name); }
};

struct Timelines : LayoutTest {
    // The recorder is created autoreleased, so this reference keeps it alive once frames drain the
    // pool.
    RefPtr<Recorder> owner;
    // This pointer, box and anim own nothing. A test that takes the root off stage must hold its
    // own reference to whatever it uses afterwards.
    Node* root = nullptr;
    Node* box = nullptr;
    LayoutAnimationManager* anim = nullptr;

    void SetUp() override {
        LayoutTest::SetUp();
        owner = Recorder::create();
        LayoutReader reader;
        root = reader.readNodeGraphFromFile("timelines.ccbi", owner.get());
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // pointers unchecked.
        ASSERT_NE(root, nullptr) << allErrors();
        ASSERT_TRUE(errors.empty()) << allErrors();
        box = root->getChildByName("box");
        ASSERT_NE(box, nullptr);
        anim = LayoutAnimationManager::forNode(root);
        ASSERT_EQ(anim, reader.getAnimationManager());
        anim->setDelegate(owner.get());
        // Timelines wait while their root is off stage, so without this no frame would advance
        // them.
        stage(root);
    }
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}
}  // namespace

TEST_F(Timelines, ValuesFollowTheKeysOnTheFixedStep) {
    ASSERT_TRUE(anim->runAnimationsForSequenceNamed("move"));
    EXPECT_EQ(anim->getRunningSequenceName(), "move");
    expectNear(box->getPosition(), {0, 0});
    EXPECT_EQ(box->getOpacity(), 255);
    // The move runs from (0, 0) to (100, 200) in 60 frames, so 15 frames give a quarter: (25, 50).
    frames(15);  // 0.25 s
    expectNear(box->getPosition(), {25, 50});
    EXPECT_EQ(box->getOpacity(), 255) << "an instant key holds until the next one";
    frames(15);  // 0.5 s
    expectNear(box->getPosition(), {50, 100});
    EXPECT_EQ(box->getOpacity(), 0);
    // This makes 59 frames, one short of the end, so a completion that comes early is caught.
    frames(29);
    EXPECT_EQ(anim->getRunningSequenceName(), "move");
    EXPECT_TRUE(owner->events.empty());
    frames(1);  // 1.0 s: the end
    expectNear(box->getPosition(), {100, 200});
    EXPECT_EQ(anim->getRunningSequenceName(), "");
    EXPECT_EQ(anim->getLastCompletedSequenceName(), "move");
    frames(60);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"done:move"})) << "completion fires once";
}

TEST_F(Timelines, RotationScaleAndColourInterpolate) {
    anim->runAnimationsForSequenceNamed("spin");
    frames(15);
    EXPECT_NEAR(box->getRotation(), 45, 1e-3);
    EXPECT_NEAR(box->getScaleX(), 1.5, 1e-3);
    EXPECT_NEAR(box->getScaleY(), 2.0, 1e-3);
    // Channels round to nearest: halfway from 0 to 255 is 127.5, expected as 128.
    EXPECT_EQ(box->getColor(), Color3B(128, 64, 0));
    frames(15);
    EXPECT_EQ(box->getColor(), Color3B(255, 128, 0));
    EXPECT_NEAR(box->getScaleY(), 3.0, 1e-6);
}

TEST_F(Timelines, VisibilityJumpsAtItsKeys) {
    anim->runAnimationsForSequenceNamed("blink");
    EXPECT_FALSE(box->isVisible());
    // The 29th frame must still be hidden and the 30th visible, which pins the switch to 0.5 s
    // with no blending.
    frames(29);
    EXPECT_FALSE(box->isVisible());
    frames(1);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(LayoutTest, EachEaseKeepsItsEndpointsAndShapesTheMiddle) {
    struct Case {
        const char* ease;
        // NAN means the midpoint is not checked, only the two ends.
        float mid;  // x at half time, of 0 -> 100
    };
    // Each ease is pasted into the document as it stands, so an entry must be valid JSON: a quoted
    // name or an object. Midpoints follow from t = 0.5: quadIn gives 0.5 squared, or 25, and rate
    // 3 gives 0.5 cubed, or 12.5.
    const Case cases[] = {
        {"\"linear\"", 50}, {"\"quadIn\"", 25}, {"\"quadOut\"", 75}, {"\"instant\"", 0},
        {"{\"type\": \"in\", \"rate\": 3}", 12.5f}, {"\"cubicIn\"", 12.5f}, {"\"sineInOut\"", 50},
        {"\"backOut\"", NAN}, {"\"bounceIn\"", NAN}, {"\"elasticOut\"", NAN}, {"\"expInOut\"", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ease);
        std::string doc = R"({"root": {"class": "Node", "animations": {"t": {"position": [
            {"time": 0, "value": [0, 0], "ease": )" + std::string(c.ease) + R"(},
            {"time": 1, "value": [100, 0]}]}}}, "timelines": [{"name": "t", "duration": 1}]})";
        // Every case stages a new root, so the previous case's scene is dropped first.
        Director::reset();
        LayoutReader reader;
        Node* n = reader.readNodeGraphFromString(doc, "ease.layout.json");
        ASSERT_NE(n, nullptr) << allErrors();
        EXPECT_TRUE(errors.empty()) << allErrors();
        stage(n);
        LayoutAnimationManager* m = LayoutAnimationManager::forNode(n);
        m->runAnimationsForSequenceNamed("t");
        EXPECT_EQ(n->getPositionX(), 0.f);
        frames(30);
        if (!std::isnan(c.mid)) {
            EXPECT_NEAR(n->getPositionX(), c.mid, 0.05);
        }
        frames(30);
        // The end is compared exactly, since the last key's value must be reached without rounding
        // error.
        EXPECT_EQ(n->getPositionX(), 100.f);
    }
}

TEST_F(Timelines, ChainedTimelinesReportEachCompletionAndCallbacksFireOnTime) {
    Audio::getInstance().clearRequests();
    std::vector<std::string> sounds;
    // The handler is static and refers to a local vector, so it must be cleared before this test
    // returns. The checks in between are non-fatal and cannot skip that.
    LayoutAnimationManager::setSoundHandler([&](const std::string& f) { sounds.push_back(f); });
    int completions = 0;
    anim->setAnimationCompletedCallback([&] { ++completions; });
    anim->runAnimationsForSequenceNamed("intro");
    EXPECT_TRUE(sounds.empty()) << "keys fire from the frame loop, not from the run call";
    frames(1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"intro.mp3"}));
    frames(13);
    EXPECT_TRUE(owner->events.empty());
    frames(1);  // 0.25 s
    EXPECT_EQ(owner->events, (std::vector<std::string>{"halfway@root"}));
    // The key at the very end fires before the completion is reported, and the chained timeline
    // starts in the same frame.
    frames(15);  // 0.5 s: intro ends, loop starts
    EXPECT_EQ(owner->events, (std::vector<std::string>{"halfway@root", "atEnd@root", "done:intro"}));
    EXPECT_EQ(anim->getRunningSequenceName(), "loop");
    frames(60);  // loop chains to itself twice more
    EXPECT_EQ(owner->events, (std::vector<std::string>{"halfway@root", "atEnd@root", "done:intro", "done:loop",
                                                       "done:loop"}));
    // One completion for intro and two for loop, each pass of which takes 30 frames.
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(sounds.size(), 1u);
    LayoutAnimationManager::setSoundHandler({});
}

TEST_F(Timelines, SoundKeysPlayAsEffectsWithoutAHandler) {
    // The audio object is shared by the whole process, so earlier requests would upset the count
    // below.
    Audio::getInstance().clearRequests();
    anim->runAnimationsForSequenceNamed("intro");
    frames(1);
    const auto& reqs = Audio::getInstance().requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].kind, AudioRequest::Kind::Effect);
    EXPECT_EQ(reqs[0].name, "intro.mp3");
}

TEST_F(Timelines, ACompletionCallbackMayStartAnotherTimelineAndClearItself) {
    // As a symbol does: play the win timeline, then return to idle and forget the callback.
    int calls = 0;
    anim->setAnimationCompletedCallback([&] {
        ++calls;
        // This replaces the callable while it is running, and the next line still uses its
        // captures. The manager must therefore keep the running callable alive until it returns.
        anim->setAnimationCompletedCallback({});
        anim->runAnimationsForSequenceNamed("blink");
    });
    anim->runAnimationsForSequenceNamed("spin");
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(anim->getRunningSequenceName(), "blink");
    EXPECT_FALSE(box->isVisible()) << "blink's first key is applied at once";
    frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(anim->getLastCompletedSequenceName(), "blink");
}

TEST_F(Timelines, RestartingFromACallbackKeyEndsTheOldRunCleanly) {
    int halfway = 0;
    // This takes the place of the owner's callback for the same key, so no "halfway@root" is
    // recorded below.
    anim->setTimelineCallback("halfway", [&](Node*) {
        ++halfway;
        // Only the first hit restarts; restarting on each one would send the timeline back at 0.25
        // s forever and it would never end.
        if (halfway == 1) anim->runAnimationsForSequenceNamed("intro");
    });
    anim->runAnimationsForSequenceNamed("intro");
    frames(15);
    EXPECT_EQ(halfway, 1);
    EXPECT_TRUE(owner->events.empty()) << "the restarted run does not complete the old one";
    frames(15);
    EXPECT_EQ(halfway, 2);
    frames(15);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"atEnd@root", "done:intro"}));
}

TEST_F(Timelines, PropertiesATimelineLeavesAloneReturnToTheirLayoutValues) {
    anim->runAnimationsForSequenceNamed("move");
    frames(60);
    expectNear(box->getPosition(), {100, 200});
    anim->runAnimationsForSequenceNamed("blink");
    // No frame has run since the call, so starting a timeline itself restores what the new one
    // does not animate.
    expectNear(box->getPosition(), {0, 0});
    EXPECT_EQ(box->getOpacity(), 255);
}

TEST_F(Timelines, TweenMovesFromTheCurrentValuesToTheFirstKeys) {
    box->setPosition(40, 80);
    ASSERT_TRUE(anim->runAnimationsForSequenceNamedTweenDuration("move", 0.5f));
    expectNear(box->getPosition(), {40, 80});
    // Halfway through the 0.5 s tween, (40, 80) is halfway to the first key at (0, 0): (20, 40).
    frames(15);
    expectNear(box->getPosition(), {20, 40});
    frames(15);
    expectNear(box->getPosition(), {0, 0});
    // Tween time does not count as sequence time, so the full 60 frames of the move still follow.
    EXPECT_NEAR(anim->getRunningSequenceTime(), 0, 1e-6);
    frames(30);
    expectNear(box->getPosition(), {50, 100});
    frames(30);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"done:move"}));
}

TEST_F(Timelines, UnknownNameIsLoggedAndLeavesTheRunningTimeline) {
    anim->runAnimationsForSequenceNamed("move");
    frames(10);
    EXPECT_FALSE(anim->runAnimationsForSequenceNamed("actionframe"));
    EXPECT_TRUE(anyErrorContains("timelines.ccbi: no timeline named 'actionframe'")) << allErrors();
    EXPECT_EQ(anim->getRunningSequenceName(), "move");
    EXPECT_FLOAT_EQ(anim->getSequenceDuration("spin"), 0.5f);
    // An unknown name gives a negative duration, which no real timeline can be confused with.
    EXPECT_LT(anim->getSequenceDuration("nope"), 0);
}

TEST_F(Timelines, ADetachedRootHoldsItsTimelineUntilItIsBack) {
    // Removal drops the parent's reference; without this one the root could be destroyed before it
    // is added back.
    RefPtr<Node> keep(root);
    anim->runAnimationsForSequenceNamed("move");
    frames(30);
    root->removeFromParentAndCleanup(false);
    frames(30);
    expectNear(box->getPosition(), {50, 100});
    Director::getInstance()->getRunningScene()->addChild(root);
    frames(30);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"done:move"}));
}

TEST_F(Timelines, PushingASceneHoldsTheCoveredLayoutsTimeline) {
    anim->runAnimationsForSequenceNamed("move");
    frames(30);
    Director::getInstance()->pushScene(Scene::create());
    frames(60);
    expectNear(box->getPosition(), {50, 100});
    Director::getInstance()->popScene();
    // One frame more than the 30 left, so the result does not depend on whether the frame that
    // returns to the old scene also advances the timeline.
    frames(31);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"done:move"}));
}

TEST_F(Timelines, DestroyingTheRootMidTimelineStopsEverythingSafely) {
    // Keeps the manager alive beyond its root, so its state can be queried once the node is
    // destroyed.
    RefPtr<LayoutAnimationManager> held(anim);
    anim->runAnimationsForSequenceNamed("intro");
    frames(5);
    root->removeFromParent();
    frames(60);  // root and box are gone; nothing may touch them
    EXPECT_EQ(held->getRootNode(), nullptr);
    EXPECT_EQ(held->getRunningSequenceName(), "");
    EXPECT_FALSE(held->runAnimationsForSequenceNamed("intro"));
    EXPECT_TRUE(owner->events.empty());
}

TEST_F(Timelines, RemovingTheRootFromItsOwnCallbackIsSafe) {
    // The root goes away while its own key is being dispatched, so the code that called back must
    // not rely on the node afterwards.
    anim->setTimelineCallback("halfway", [&](Node* sender) { sender->removeFromParent(); });
    anim->runAnimationsForSequenceNamed("intro");
    frames(60);
    EXPECT_TRUE(owner->events.empty());
}

TEST_F(LayoutTest, AutoplayStartsOnLoadAndRunsOnceTheRootIsOnStage) {
    LayoutReader reader;
    // Nothing else holds the unstaged node, and the frames below drain the pool.
    RefPtr<Node> n = reader.readNodeGraphFromFile("autoplay.ccbi");
    ASSERT_NE(n.get(), nullptr);
    LayoutAnimationManager* m = reader.getAnimationManager();
    EXPECT_EQ(m->getAutoPlaySequenceName(), "fadeIn");
    EXPECT_EQ(m->getRunningSequenceName(), "fadeIn");
    EXPECT_EQ(n->getOpacity(), 0) << "the first key shows before the first frame";
    frames(60);
    EXPECT_EQ(n->getOpacity(), 0) << "not on stage: the timeline waits";
    stage(n.get());
    frames(15);
    EXPECT_NEAR(n->getOpacity(), 128, 1);
    frames(15);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(m->getRunningSequenceName(), "");
}

TEST_F(LayoutTest, AnUnstagedLayoutWithALoopingTimelineIsFreed) {
    // The node is never added anywhere: once the pool drains it must go,
    // looping autoplay or not (ASan reports a leak otherwise).
    std::string doc = R"({"root": {"class": "Node", "animations": {"l": {"opacity": [{"time": 0, "value": 0}]}}},
        "timelines": [{"name": "l", "duration": 0.5, "chain": "l", "autoplay": true}]})";
    LayoutReader reader;
    // Holds the manager but not the node, so a null root later proves that the node was destroyed.
    // A running timeline must not own its root, or this endless chain would keep it alive.
    RefPtr<LayoutAnimationManager> m;
    {
        Node* n = reader.readNodeGraphFromString(doc, "loop.layout.json");
        ASSERT_NE(n, nullptr);
        m = LayoutAnimationManager::forNode(n);
    }
    frames(3);  // drains the pool
    EXPECT_EQ(m->getRootNode(), nullptr);
}
