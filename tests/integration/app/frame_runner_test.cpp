// The backend one frame per call, as a browser drives it: the frames, the
// end of a run and a run cut short must come out as the blocking loop's.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "backend/Runner.h"
#include "base/Clock.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace eng;

namespace {
// Ends the run from inside a frame once the back key arrives, so a script can stop the app with
// its escape key.
class BackKeyEnds : public Layer {
public:
    static BackKeyEnds* create() { return createAutoreleased<BackKeyEnds>(); }
    bool init() override {
        Layer::init();
        setKeypadEnabled(true);
        return true;
    }
    void keyBackClicked() override { Director::getInstance()->end(); }
};

// Smallest app a runner can launch. A test clears launchOk to make the launch fail and reads
// launches to see that a run launched the app once.
class TestApp : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override {
        // Counted before the launchOk check, so a refused launch counts too.
        ++launches;
        if (!launchOk) return false;
        Director* d = Director::getInstance();
        d->setDesignResolutionSize(1370, 768, ResolutionPolicy::FixedHeight);
        Scene* s = Scene::create();
        s->addChild(BackKeyEnds::create());
        d->runWithScene(s);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    bool launchOk = true;
    int launches = 0;
};

struct FrameRunnerTest : ::testing::Test {
    test_support::TempDir dir;
    RunOptions options;
    // The fixed start time and step make the clock a function of the frame count alone, which the
    // time checks below rely on.
    void SetUp() override {
        FileUtils::getInstance().setWritablePath(dir / "data");
        KeyValueStore::resetInstance();
        options.headless = true;
        options.windowWidth = 160;
        options.windowHeight = 90;
        options.startTime = 1700000000;
        options.step = 0.25;
    }
    // A run leaves the clock on its simulated time, as the first test reads it after the end, so
    // the system clock has to be put back for later tests.
    void TearDown() override {
        KeyValueStore::resetInstance();
        Clock::useSystem();
    }
    // Frames until frame() says the run is over (at most `limit`).
    static int framesUntilEnd(Runner& r, int limit) {
        // Counts only the calls that returned true; the call that ends the run is added on return.
        // With four frames asked for, n stops at 3 and the result is 4.
        int n = 0;
        while (n < limit && r.frame()) ++n;
        // A run still going at the limit gives limit + 1, for example 101 for 100, which cannot
        // pass for an end within the limit.
        return n + 1;
    }
};
}  // namespace

TEST_F(FrameRunnerTest, RunsTheFramesAskedForThenStaysEnded) {
    for (uint64_t frames : {1u, 4u, 8u}) {
        SCOPED_TRACE(frames);
        options.frames = frames;
        TestApp app;
        Runner r(app, options);
        ASSERT_TRUE(r.start());
        EXPECT_EQ(framesUntilEnd(r, 100), static_cast<int>(frames));
        EXPECT_EQ(r.status(), 0);
        EXPECT_FALSE(r.frame()) << "a call after the end does nothing";
        EXPECT_EQ(app.launches, 1);
        // The cast drops the fraction: one frame of 0.25 s adds 0, four add 1 and eight add 2
        // seconds.
        EXPECT_EQ(Clock::now(), 1700000000 + static_cast<int64_t>(frames * options.step));
    }
}

TEST_F(FrameRunnerTest, EndsOnTheFrameTheGameQuitsIn) {
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the runner reads it.
    std::ofstream(dir / "s.txt") << "at 1.0 key escape\n";
    options.scriptFile = dir / "s.txt";
    // Far above the five frames expected, so the end can only come from the key.
    options.frames = 1000;
    TestApp app;
    Runner r(app, options);
    ASSERT_TRUE(r.start());
    // Escape is fed in the frame at 1.0 s: the fifth at 0.25 s a frame.
    EXPECT_EQ(framesUntilEnd(r, 1000), 5);
    EXPECT_EQ(r.status(), 0);
}

TEST_F(FrameRunnerTest, RunThatCannotStartGivesItsStatus) {
    struct Case {
        const char* label;
        std::string script;  // "" for none
        bool launchOk;
        int status;
    } cases[] = {
        {"missing script", dir / "missing.txt", true, 2},
        {"bad script", dir / "bad.txt", true, 2},
        {"app refuses to launch", "", false, 1},
    };
    std::ofstream(dir / "bad.txt") << "at 1 jump\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set in each round because options is shared; the last case needs it empty again to get
        // as far as the launch.
        options.scriptFile = c.script;
        TestApp app;
        app.launchOk = c.launchOk;
        test_support::LogCapture logs;
        Runner r(app, options);
        EXPECT_FALSE(r.start());
        EXPECT_EQ(r.status(), c.status);
        // After a failed start, frame() must report the end at once instead of running anything.
        EXPECT_FALSE(r.frame());
    }
}

TEST_F(FrameRunnerTest, RunCutShortShutsDownSoTheNextStartsClean) {
    {
        TestApp app;
        // Declared after the app, so it is destroyed first and the app is still alive while the
        // runner shuts down.
        Runner r(app, options);
        ASSERT_TRUE(r.start());
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.frame());
        ASSERT_NE(Director::getInstance()->getRunningScene(), nullptr);
    }  // the page closes mid-run
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    options.frames = 2;
    TestApp again;
    // The second run goes through the blocking entry point, so it also shows that nothing left by
    // the stepped run gets in its way.
    EXPECT_EQ(runApplication(again, options), 0);
    EXPECT_EQ(again.launches, 1);
}
