/*
 * Checks on which frames scheduled functions run, and that replacing, pausing, unscheduling or
 * removing their target takes effect. The Running fixture puts one Probe in a running scene, then
 * run() numbers the frames and feeds the director fixed steps. The probe stores the current number
 * whenever its tick fires, so timing is compared as exact frame lists. With 60 steps to a second,
 * 0.5 s is 30 frames.
 */
#include <vector>

#include "SceneTestSupport.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"

using namespace eng;

namespace {
// Records the frame numbers at which its callbacks run.
class Probe : public Layer {
public:
    static Probe* create() { return createAutoreleased<Probe>(); }
    std::vector<int> fired;
    int frame = 0;
    void tick(float) { fired.push_back(frame); }
    void update(float) override { ++updates; }
    int updates = 0;
};

struct Running : DirectorTest {
    Scene* scene = nullptr;
    Probe* probe = nullptr;
    void SetUp() override {
        DirectorTest::SetUp();
        scene = Scene::create();
        probe = Probe::create();
        scene->addChild(probe);
        Director::getInstance()->runWithScene(scene);
        // One frame passes first, so tests schedule on a probe whose scene is already running.
        frames(1);
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted up before the loop runs, so a callback in the first loop records 1, not 0.
            ++probe->frame;
            Director::getInstance()->mainLoop(kStep);
        }
    }
};
}  // namespace

TEST_F(Running, IntervalDelayAndRepeatFireOnTheExpectedFrames) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        std::vector<int> expected;
    };
    // Repeat counts the calls after the first: delay 0.5 s, interval 0.25 s and repeat 2 give
    // three calls, at frames 30, 45 and 60.
    const Case cases[] = {
        {"every frame", 0, kRepeatForever, 0, 3, {1, 2, 3}},
        {"every 0.5 s", 0.5f, kRepeatForever, 0, 61, {30, 60}},
        {"once after 1 s", 0, 0, 1.f, 120, {60}},
        {"delay then twice more", 0.25f, 2, 0.5f, 120, {30, 45, 60}},
        {"once with no delay runs on the next frame", 0, 0, 0, 5, {1}},
    };
    for (const Case& c : cases) {
        probe->fired.clear();
        probe->frame = 0;
        probe->schedule(&Probe::tick, c.interval, c.repeat, c.delay);
        run(c.frames);
        EXPECT_EQ(probe->fired, c.expected) << c.what;
        // The repeat-forever rows would otherwise still be registered when the next row starts.
        probe->unschedule(&Probe::tick);
    }
}

TEST_F(Running, LongIntervalsDoNotDriftOnAFixedStep) {
    // 8.67 s repeats: after 100 periods the count is exact.
    int count = 0;
    probe->schedule("lightning", [&](float) { ++count; }, 8.67f);
    // 100 periods take 867 s; the extra 0.5 s leaves room for the last call but is far short of
    // the 101st at 875.67 s.
    seconds(8.67 * 100 + 0.5);
    EXPECT_EQ(count, 100);
}

TEST_F(Running, SchedulingTheSameFunctionAgainReplacesIt) {
    probe->schedule(&Probe::tick, 0);
    probe->schedule(&Probe::tick, 0);
    run(2);
    // Two live registrations would have given 1, 1, 2, 2.
    EXPECT_EQ(probe->fired, (std::vector<int>{1, 2}));
    // Replacing with a new interval restarts its timing.
    probe->fired.clear();
    probe->schedule(&Probe::tick, 0.5f);
    run(30);
    EXPECT_EQ(probe->fired.size(), 1u);
}

TEST_F(Running, UnscheduleFromInsideItsOwnCallback) {
    int count = 0;
    probe->schedule("self", [&](float) {
        ++count;
        probe->unschedule("self");
    });
    run(5);
    EXPECT_EQ(count, 1);
}

TEST_F(Running, PausedTargetsStopAndResumeWhereTheyWere) {
    probe->schedule(&Probe::tick, 0.5f);
    probe->scheduleUpdate();
    run(15);
    probe->pauseSchedulerAndActions();
    run(100);
    EXPECT_TRUE(probe->fired.empty());
    int updatesWhilePaused = probe->updates;
    probe->resumeSchedulerAndActions();
    // 15 frames before the pause and 15 after make the 30 of one interval. Had the pause counted,
    // calls would have come during its 100 frames; had the timer restarted, none would have come
    // yet.
    run(15);
    EXPECT_EQ(probe->fired.size(), 1u);
    EXPECT_GT(probe->updates, updatesWhilePaused);
}

TEST_F(Running, RemovedNodeEndsItsFunctionsAndIsFreed) {
    int count = 0;
    Probe* child = Probe::create();
    child->retain();
    probe->addChild(child);
    child->schedule("c", [&](float) { ++count; });
    run(2);
    EXPECT_EQ(count, 2);
    child->removeFromParent();
    run(3);
    EXPECT_EQ(count, 2);
    // Only our reference is left: the scheduler let go of it.
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->release();
}

TEST_F(Running, NodeScheduledBeforeEnteringWaitsUntilItRuns) {
    Probe* later = Probe::create();
    int count = 0;
    later->schedule("w", [&](float) { ++count; });
    run(3);
    EXPECT_EQ(count, 0);
    probe->addChild(later);
    run(3);
    EXPECT_EQ(count, 3);
}
