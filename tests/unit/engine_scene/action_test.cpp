// Action timing on the fixed 1/60 s step: an action run before a frame has
// dt of progress after that frame, and it ends on the frame its duration is
// reached.
#include <functional>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "scene/ActionEase.h"
#include "scene/ActionManager.h"
#include "scene/Actions.h"
#include "scene/Scene.h"

using namespace eng;

namespace {
// Counts its own destruction so tests can see when it is freed.
class Tracked : public Node {
public:
    static Tracked* create(int* deaths) {
        auto* t = createAutoreleased<Tracked>();
        t->m_deaths = deaths;
        return t;
    }
    ~Tracked() override {
        if (m_deaths) ++*m_deaths;
    }
    int* m_deaths = nullptr;
};

struct Actions : DirectorTest {
    Scene* scene = nullptr;
    Node* node = nullptr;
    void SetUp() override {
        // The base reset has to come first: it clears the director that the new scene is then
        // given to.
        DirectorTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // Uses frames() and not run(), so `frame` is still 0 when the test body starts.
        frames(1);
        node = Node::create();
        scene->addChild(node);
    }
    // Frames counted from the action's start, for callbacks to note.
    int frame = 0;
    // The counter goes up before the step, so a callback fired during the nth step reads n. An
    // action of 0.5 s started at frame 0 reports 30.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            Director::getInstance()->mainLoop(kStep);
        }
    }
};

// The default tolerance leaves room for float error from adding up many 1/60 s steps.
void expectVec(const Vec2& got, const Vec2& want, const std::string& what, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}
}  // namespace

// Each action runs 1 s; checked halfway (30 frames) and at the end (60).
TEST_F(Actions, IntervalActionsHalfwayAndAtTheEnd) {
    // One node serves all the cases, so `prepare` sets the property under test back to its
    // starting value; other properties keep what earlier cases left. `make` is a factory, so the
    // action is created just before it runs and not many frames earlier when the table is built.
    struct Case {
        const char* what;
        std::function<void(Node*)> prepare;
        std::function<Action*()> make;
        std::function<void(Node*, const std::string&)> half, end;
    };
    // The returned lambda copies `want`, since it is called long after this helper has returned.
    // The helpers below capture their values the same way.
    auto pos = [](Vec2 want) {
        return [want](Node* n, const std::string& w) { expectVec(n->getPosition(), want, w); };
    };
    auto scale = [](float x, float y) {
        return [x, y](Node* n, const std::string& w) {
            EXPECT_NEAR(n->getScaleX(), x, 1e-4) << w;
            EXPECT_NEAR(n->getScaleY(), y, 1e-4) << w;
        };
    };
    auto rot = [](float deg) {
        return [deg](Node* n, const std::string& w) { EXPECT_NEAR(n->getRotation(), deg, 1e-3) << w; };
    };
    // One unit of slack, because the property is a whole number: halfway between 0 and 255 is
    // 127.5, which may land on 127 or 128.
    auto opacity = [](int o) {
        return [o](Node* n, const std::string& w) { EXPECT_NEAR(n->getOpacity(), o, 1) << w; };
    };
    auto color = [](Color3B c) {
        return [c](Node* n, const std::string& w) {
            EXPECT_NEAR(n->getColor().r, c.r, 1) << w;
            EXPECT_NEAR(n->getColor().g, c.g, 1) << w;
            EXPECT_NEAR(n->getColor().b, c.b, 1) << w;
        };
    };
    auto at = [](Vec2 p) { return [p](Node* n) { n->setPosition(p); }; };
    // Some expected values need a word. JumpTo makes two hops, so halfway lies on the ground
    // between them, at y = 100. ScaleBy multiplies: from 2 to 4, with 3 in the middle. RotateTo
    // from 350 to 10 turns forward by 20, passing 360, yet ends on the requested 10 and not 370.
    // RotateBy keeps whole turns: 30 + 720 = 750. TintBy reaches 200 + 50 = 250 halfway, and at
    // the end 300 is held at 255 and -50 at 0.
    const std::vector<Case> cases = {
        {"MoveTo", at({10, 20}), [] { return MoveTo::create(1, {110, 220}); }, pos({60, 120}), pos({110, 220})},
        {"MoveBy", at({10, 20}), [] { return MoveBy::create(1, {100, -20}); }, pos({60, 10}), pos({110, 0})},
        // One hop of height 40: at the middle of the hop it is 40 up.
        {"JumpBy", at({0, 0}), [] { return JumpBy::create(1, {100, 0}, 40, 1); }, pos({50, 40}), pos({100, 0})},
        {"JumpTo", at({100, 100}), [] { return JumpTo::create(1, {0, 100}, 40, 2); }, pos({50, 100}),
         pos({0, 100})},
        {"ScaleTo", [](Node* n) { n->setScale(1); }, [] { return ScaleTo::create(1, 3); }, scale(2, 2),
         scale(3, 3)},
        {"ScaleTo x/y", [](Node* n) { n->setScale(1); }, [] { return ScaleTo::create(1, 2, 0); },
         scale(1.5f, 0.5f), scale(2, 0)},
        {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 2); }, scale(3, 3),
         scale(4, 4)},
        {"RotateTo takes the short way", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1, 10); }, rot(360), rot(10)},
        {"RotateTo", [](Node* n) { n->setRotation(0); }, [] { return RotateTo::create(1, 90); }, rot(45),
         rot(90)},
        {"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, 720); }, rot(390),
         rot(750)},
        {"FadeTo", [](Node* n) { n->setOpacity(255); }, [] { return FadeTo::create(1, 55); }, opacity(155),
         opacity(55)},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); }, opacity(128),
         opacity(255)},
        {"FadeOut", [](Node* n) { n->setOpacity(255); }, [] { return FadeOut::create(1); }, opacity(128),
         opacity(0)},
        {"TintTo", [](Node* n) { n->setColor(Color3B(0, 100, 200)); },
         [] { return TintTo::create(1, 200, 100, 0); }, color({100, 100, 100}), color({200, 100, 0})},
        {"TintBy clamps", [](Node* n) { n->setColor(Color3B(200, 100, 50)); },
         [] { return TintBy::create(1, 100, -50, -100); }, color({250, 75, 0}), color({255, 50, 0})},
        {"DelayTime changes nothing", at({5, 5}), [] { return DelayTime::create(1); }, pos({5, 5}), pos({5, 5})},
    };
    for (const Case& c : cases) {
        c.prepare(node);
        node->runAction(c.make());
        run(30);
        c.half(node, std::string(c.what) + " halfway");
        EXPECT_EQ(node->numberOfRunningActions(), 1u) << c.what;
        run(30);
        c.end(node, std::string(c.what) + " at the end");
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.what << " is done on its last frame";
        // Five more frames show that a finished action no longer writes to the node.
        run(5);
        c.end(node, std::string(c.what) + " after the end");
    }
}

// The timeline is 30 frames for the first move, 15 for the delay and 15 for the last move, so the
// callbacks belong to frames 30 and 45 and the whole ends on 60. Instant actions take no frame of
// their own.
TEST_F(Actions, SequenceRunsInOrderAndCallbacksFireOnTheirFrame) {
    std::vector<std::string> log;
    node->setPosition(0, 0);
    node->runAction(Sequence::create(MoveBy::create(0.5f, {30, 0}), CallFunc::create([&] {
                                         log.push_back("first at " + std::to_string(frame));
                                         // The move has to write its final position before the
                                         // next part starts, or this callback would see the node
                                         // short of 30.
                                         EXPECT_FLOAT_EQ(node->getPositionX(), 30);
                                     }),
                                     DelayTime::create(0.25f), CallFuncN::create([&](Node* n) {
                                         log.push_back("second at " + std::to_string(frame));
                                         EXPECT_EQ(n, node);
                                     }),
                                     MoveBy::create(0.25f, {0, 10})));
    // Stops one frame early to show that the callback does not come before its time.
    run(29);
    EXPECT_TRUE(log.empty());
    run(1);
    EXPECT_EQ(log, std::vector<std::string>{"first at 30"});
    run(15);
    EXPECT_EQ(log, (std::vector<std::string>{"first at 30", "second at 45"}));
    run(15);
    expectVec(node->getPosition(), {30, 10}, "sequence end");
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// One step of 1 s goes past the sequence's total of 0.2 s. The parts it jumps over must still be
// started and brought to their end, in order: a move left out would lose its 10 units, and a
// callback left out would lower the count.
TEST_F(Actions, SequenceSkippedOverInOneBigStepStillRunsEveryPart) {
    int calls = 0;
    node->setPosition(0, 0);
    node->runAction(Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; }),
                                     MoveBy::create(0.1f, {0, 10}), CallFunc::create([&] { ++calls; })));
    // Calls mainLoop directly because run() only takes steps of 1/60 s; `frame` does not count
    // this one.
    Director::getInstance()->mainLoop(1.0f);
    EXPECT_EQ(calls, 2);
    expectVec(node->getPosition(), {10, 10}, "both moves applied");
}

TEST_F(Actions, SpawnRunsSideBySideForTheLongestDuration) {
    node->setPosition(0, 0);
    node->setOpacity(255);
    // The three parts end at frames 60, 30 and 15. By frame 15 the rotation is complete while the
    // move is a quarter done, at 60 * 0.25 = 15.
    node->runAction(Spawn::create(MoveBy::create(1, {60, 0}), FadeTo::create(0.5f, 0), RotateBy::create(0.25f, 90)));
    run(15);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    run(15);
    EXPECT_EQ(node->getOpacity(), 0);
    // The spawn counts as a single action, and stays listed until its longest part is over.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    run(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-4);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatAndRepeatForever) {
    std::vector<int> ticks;
    node->setPosition(0, 0);
    // One round takes 15 frames, so three rounds finish at frame 45 and the last 15 of the 60
    // frames pass with nothing running.
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] { ticks.push_back(frame); })), 3));
    run(60);
    EXPECT_EQ(ticks, (std::vector<int>{15, 30, 45}));
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    ticks.clear();
    // Restarts the count so that the ticks below are relative to the new action.
    frame = 0;
    node->setRotation(0);
    node->runAction(RepeatForever::create(
        Sequence::create(RotateBy::create(0.5f, 90), CallFunc::create([&] { ticks.push_back(frame); }))));
    run(120);
    EXPECT_EQ(ticks, (std::vector<int>{30, 60, 90, 120}));
    EXPECT_NEAR(node->getRotation(), 360, 1e-2);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);  // never done
    // 720 frames have now passed in total, at 30 per round: 4 ticks from before and 20 more. Time
    // left over at the end of a round must carry into the next one, or the ticks would slip and
    // the count fall short.
    run(600);
    EXPECT_EQ(ticks.size(), 24u);  // no drift over 12 s
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.f), 0, 0.05);
    // This action does not end by itself and would go on turning the node during the next check.
    node->stopAllActions();

    // One long frame spanning several runs finishes each of them.
    int calls = 0;
    node->setRotation(0);
    node->runAction(RepeatForever::create(
        Sequence::create(RotateBy::create(0.5f, 90), CallFunc::create([&] { ++calls; }))));
    // 1.25 s holds two full rounds of 0.5 s, hence two calls, and 0.25 s of a third: 90 + 90 + 45
    // = 225.
    Director::getInstance()->mainLoop(1.25f);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(node->getRotation(), 225, 1e-2);
    node->stopAllActions();

    // Repeating an instant action runs it that many times at once.
    calls = 0;
    // With no duration to wait for, the three runs happen within one frame, and the action must
    // still come to an end. The extra frames below check that it does not start over.
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    run(1);
    EXPECT_EQ(calls, 3);
    run(5);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, ShowHideAndPlace) {
    // Hide acts on frame 1 and takes no time, so the half second ends on frame 30 (1 + 28 + 1).
    // Show and Place both act on that same frame.
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.5f), Show::create(),
                                     Place::create({7, 8})));
    run(1);
    EXPECT_FALSE(node->isVisible());
    run(28);
    EXPECT_FALSE(node->isVisible());
    run(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    // Alone, an instant action acts on the next frame and is done at once.
    node->runAction(Hide::create());
    // runAction only queues the action; the node is unchanged until the next frame steps it.
    EXPECT_TRUE(node->isVisible());
    run(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, RemoveSelfInsideItsOwnCallbackStaysValidUntilTheFrameEnds) {
    int deaths = 0;
    Tracked* t = Tracked::create(&deaths);
    scene->addChild(t);
    run(1);  // the creation reference is gone; the parent holds the only one
    bool reachedAfter = false;
    // The node is removed while its own sequence is being stepped, and the parent held the last
    // reference. The object therefore has to survive until the step is over, and the remaining
    // MoveBy must not run on it.
    t->runAction(Sequence::create(CallFuncN::create([&](Node* n) {
                                      n->removeFromParent();
                                      // Still whole: its fields can be used.
                                      n->setTag(42);
                                      // Set inside the callback, so it also proves that the code
                                      // after the removal was reached and that the node was
                                      // already detached.
                                      reachedAfter = n->getTag() == 42 && n->getParent() == nullptr;
                                  }),
                                  MoveBy::create(1, {10, 0})));
    run(1);
    EXPECT_TRUE(reachedAfter);
    EXPECT_EQ(deaths, 1);  // freed once the frame ended
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only `node`

    Tracked* u = Tracked::create(&deaths);
    scene->addChild(u);
    run(1);
    // 0.1 s is 6 frames: after 5 the node still lives, and the sixth removes and frees it.
    // `deaths` is shared with the first node, so it goes from 1 to 2.
    u->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    run(5);
    EXPECT_EQ(deaths, 1);
    run(1);
    EXPECT_EQ(deaths, 2);
}

TEST_F(Actions, EasesStartAndEndExactlyOnTheirEndpoints) {
    using Make = std::function<ActionInterval*(ActionInterval*)>;
    const std::vector<std::pair<const char*, Make>> eases = {
        {"QuadraticIn", [](ActionInterval* a) { return EaseQuadraticIn::create(a); }},
        {"QuadraticOut", [](ActionInterval* a) { return EaseQuadraticOut::create(a); }},
        {"QuadraticInOut", [](ActionInterval* a) { return EaseQuadraticInOut::create(a); }},
        {"CubicIn", [](ActionInterval* a) { return EaseCubicIn::create(a); }},
        {"CubicOut", [](ActionInterval* a) { return EaseCubicOut::create(a); }},
        {"CubicInOut", [](ActionInterval* a) { return EaseCubicInOut::create(a); }},
        {"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }},
        {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }},
        {"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
        {"ExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
        {"ExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
        {"ExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
        {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }},
        {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"BackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
        {"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
        {"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        {"BounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
        {"In", [](ActionInterval* a) { return EaseIn::create(a, 3); }},
        {"Out", [](ActionInterval* a) { return EaseOut::create(a, 3); }},
        {"InOut", [](ActionInterval* a) { return EaseInOut::create(a, 3); }},
        {"ElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }},
        {"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }},
        {"ElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a, 0.45f); }},
    };
    for (const auto& [name, make] : eases) {
        node->setPosition(0, 0);
        // The RefPtr keeps the action past its run. The manager is done with it after 60 frames,
        // but reverse() is still called on it below.
        RefPtr<ActionInterval> eased(make(MoveBy::create(1, {100, 0})));
        ASSERT_TRUE(eased) << name;
        // The curve itself: exactly 0 at 0 and 1 at 1.
        auto* ease = dynamic_cast<ActionEase*>(eased.get());
        ASSERT_NE(ease, nullptr) << name;
        // The curve is called directly, apart from any node or timing, so a wrong endpoint shows
        // here and not just as a wrong position later.
        EXPECT_NEAR(ease->ease(0), 0, 1e-6) << name;
        EXPECT_NEAR(ease->ease(1), 1, 1e-6) << name;
        node->runAction(eased.get());
        run(30);
        float mid = node->getPositionX();
        // The band is wide because some curves leave the 0 to 100 range on their way; it only
        // catches values that run far off.
        EXPECT_TRUE(mid > -50 && mid < 150) << name << " halfway at " << mid;
        run(30);
        // An exact comparison: the last frame has to land on the end value itself, not on a sum of
        // small steps close to it.
        EXPECT_EQ(node->getPositionX(), 100) << name;
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << name;

        // The mirrored ease of the reversed action brings it back exactly.
        ActionInterval* back = eased->reverse();
        ASSERT_NE(back, nullptr) << name;
        node->runAction(back);
        // The reversed move starts from 100, where the node now stands, and takes the same 1 s, so
        // 60 frames bring it to 0.
        run(60);
        EXPECT_NEAR(node->getPositionX(), 0, 1e-4) << name;
    }
    // The shapes differ in the middle: ease-in lags, ease-out leads.
    node->setPosition(0, 0);
    // With rate 2 the eased progress is t squared: 0.5 * 0.5 = 0.25, so x = 25 halfway.
    node->runAction(EaseIn::create(MoveTo::create(1, {100, 0}), 2));
    run(30);
    EXPECT_NEAR(node->getPositionX(), 25, 0.1);
    // Lets the first move finish before the node is put back; otherwise two moves would write the
    // same position.
    run(30);
    node->setPosition(0, 0);
    // Here the exponent is 1 / 2: the square root of 0.5 is 0.7071, so x = 70.71 halfway.
    node->runAction(EaseOut::create(MoveTo::create(1, {100, 0}), 2));
    run(30);
    EXPECT_NEAR(node->getPositionX(), 70.71, 0.1);
}

TEST_F(Actions, StopByTargetAndByTag) {
    node->setPosition(0, 0);
    // Both actions cover 60 units in 60 frames. The move is stopped after 30 and stays at 30, with
    // no jump to its end, while the spin runs on to 60.
    Action* move = MoveBy::create(1, {60, 0});
    move->setTag(5);
    node->runAction(move);
    Action* spin = RotateBy::create(1, 60);
    spin->setTag(6);
    node->runAction(spin);
    EXPECT_EQ(node->getActionByTag(5), move);
    run(30);
    node->stopActionByTag(5);
    node->stopActionByTag(99);  // not there: nothing happens
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    run(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);  // stopped where it was
    EXPECT_NEAR(node->getRotation(), 60, 1e-3);

    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(MoveBy::create(1, {10, 0}));
    node->runAction(FadeOut::create(1));
    other->runAction(MoveBy::create(1, {10, 0}));
    // Only this node's actions go. The move on `other` was started just before and must still
    // cover its full 10.
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(other->numberOfRunningActions(), 1u);
    run(60);
    EXPECT_NEAR(other->getPositionX(), 10, 1e-3);

    // Stopping from inside a callback of the same target ends the rest.
    bool ranOn = false;
    // The second callback has no duration and would normally run in the same frame, so `ranOn`
    // staying false shows that the sequence breaks off right after the part that stopped it. The
    // separate move queued next is ended by the same call.
    node->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->stopAllActions(); }),
                                     CallFunc::create([&] { ranOn = true; })));
    node->runAction(MoveBy::create(1, {10, 0}));
    run(2);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // One action stopped by tag from another action's callback.
    Action* tagged = MoveBy::create(1, {100, 0});
    tagged->setTag(9);
    node->setPosition(0, 0);
    node->runAction(tagged);
    // The move covers 100 units in 60 frames and the callback fires on frame 15. The move was
    // started first and has taken its step for that frame, so it stops at 25 and not at the 23.3
    // of frame 14.
    node->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { node->stopActionByTag(9); })));
    run(60);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
}

TEST_F(Actions, ActionsWaitWhileTheTargetIsOffStageAndEndWithCleanup) {
    int deaths = 0;
    Tracked* t = Tracked::create(&deaths);
    t->setPosition(0, 0);
    t->runAction(MoveBy::create(0.5f, {50, 0}));  // not on stage yet: paused
    // The node has no parent here and the reference from its creation is gone after a frame, so
    // the pending action is what keeps it alive, even while paused.
    run(10);
    EXPECT_EQ(t->getPositionX(), 0);
    scene->addChild(t);
    // The 10 frames spent off stage do not count towards the duration: the move still needs its
    // full 30 frames to reach 50.
    run(30);
    EXPECT_NEAR(t->getPositionX(), 50, 1e-3);

    // Taken off stage without cleanup, it pauses and later goes on.
    RefPtr<Tracked> keep(t);
    // From 50 the move covers 60 in 1 s: 80 after 30 frames, no change during the 30 frames off
    // stage, then the remaining 30 up to 110.
    t->runAction(MoveBy::create(1, {60, 0}));
    run(30);
    // Passing false leaves the action in place. `keep` holds the node meanwhile, as it has no
    // parent.
    t->removeFromParentAndCleanup(false);
    run(30);
    EXPECT_NEAR(t->getPositionX(), 80, 1e-3);
    scene->addChild(t);
    run(30);
    EXPECT_NEAR(t->getPositionX(), 110, 1e-3);
    // The scene holds the node again, so the extra reference can go.
    keep.reset();

    // The action manager holds the target while an action runs...
    Tracked* u = Tracked::create(&deaths);
    u->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    // Two frames are enough for the creation reference to be dropped, so surviving them means that
    // the manager holds one.
    run(2);
    EXPECT_EQ(deaths, 0);
    // ...and a removal with cleanup ends the actions, so it is freed.
    scene->addChild(u);
    // With the actions ended and the parent gone, no reference is left; the node is freed by the
    // end of the next frame.
    u->removeFromParent();
    run(1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(Actions, OneInstanceRunsOnOneTargetAndClonesRunAnywhere) {
    Node* other = Node::create();
    scene->addChild(other);
    node->setPosition(0, 0);
    other->setPosition(100, 0);
    MoveBy* move = MoveBy::create(0.5f, {10, 0});
    node->runAction(move);
    // An action carries the progress and the target of its run, so a second node needs its own
    // copy. The copy is taken after the original was started and must still begin afresh, from the
    // other node's position: 100 + 10 = 110.
    other->runAction(move->clone());
    run(30);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 110, 1e-3);

    // Reversed sequences come back to the start.
    node->setPosition(0, 0);
    Sequence* there = Sequence::create(MoveBy::create(0.25f, {20, 0}), JumpBy::create(0.25f, {0, 10}, 5, 1));
    // The first half takes 30 frames to (20, 10) and the reverse takes 30 more, undoing (0, 10)
    // and (20, 0). The hop height of 5 does not affect where the jump lands. The final position
    // shows that both offsets are undone, but not in which order.
    node->runAction(Sequence::create(there, there->reverse()));
    run(60);
    expectVec(node->getPosition(), {0, 0}, "there and back");
}
