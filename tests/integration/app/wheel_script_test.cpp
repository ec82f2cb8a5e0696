// The script's wheel command: parsed with its numbers checked, then handed
// to the wheel handlers at its time.
#include <gtest/gtest.h>

#include <vector>

#include "backend/Script.h"
#include "scene/Director.h"
#include "scene/MouseWheel.h"

using namespace eng;

namespace {

// Steps may be negative or fractional. A missing number, a value that is not finite and a surplus
// word are each refused with the line named.
TEST(WheelScript, ParsedWithItsNumbersChecked) {
    struct Case {
        const char* text;
        const char* error;  // substring, or "" when valid
    };
    const Case cases[] = {
        {"at 1 wheel 600 300 -3\n", ""},
        {"at 1 wheel 600 300 0.5\n", ""},
        {"at 1 wheel 600 300\n", "line 1: wheel needs X Y STEPS"},
        {"at 1 wheel 600 300 nan\n", "line 1: 'nan' is not a finite number in range"},
        {"at 1 wheel 600 300 2 9\n", "line 1: unexpected '9'"},
    };
    for (const Case& c : cases) {
        ScriptParseResult r = parseScript(c.text);
        // An empty expectation asks for a clean parse; otherwise the message has to contain the
        // given part.
        if (*c.error == '\0') {
            EXPECT_TRUE(r.ok()) << c.text << " -> " << r.error;
        } else {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " -> " << r.error;
        }
    }
}

TEST(WheelScript, TurnsTheWheelAtItsTime) {
    // Stands in for a wheel handler: it keeps every vertical step in order and the last location.
    // Script wheels turn vertically only, so dx has to be zero.
    struct Recorder : WheelDelegate {
        std::vector<float> steps;
        Vec2 at;
        bool wheelScrolled(Vec2 location, float dx, float dy) override {
            at = location;
            steps.push_back(dy);
            EXPECT_EQ(dx, 0);
            return true;
        }
    } recorder;
    // Starts from a fresh director, so no handler from an earlier test can take the turn first.
    Director::reset();
    Director::getInstance()->getWheelDispatcher()->addDelegate(&recorder, 0);
    ScriptParseResult parsed = parseScript("at 0.5 wheel 700 200 -2\nat 1 wheel 10 20 1\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ScriptRunner runner(parsed.commands);
    // Nothing is due at 0.4; the call with 0.5 turns the wheel by -2, and the one with 1.0 adds
    // the step of 1.
    runner.advance(0.4);
    EXPECT_TRUE(recorder.steps.empty());
    runner.advance(0.5);
    ASSERT_EQ(recorder.steps, std::vector<float>{-2});
    EXPECT_EQ(recorder.at.x, 700);
    EXPECT_EQ(recorder.at.y, 200);
    runner.advance(1.0);
    EXPECT_EQ(recorder.steps, (std::vector<float>{-2, 1}));
    EXPECT_TRUE(runner.finished());
    // The dispatcher was given the address of a local object, so it is taken out before that
    // object goes out of scope.
    Director::getInstance()->getWheelDispatcher()->removeDelegate(&recorder);
    Director::reset();
}

}  // namespace
