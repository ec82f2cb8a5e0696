// A symbol on screen: its layout and timelines, the raise of a winning
// symbol, and the plain picture when the layout is missing or broken.
#include <cmath>
#include <fstream>
#include <functional>

#include "ReelsTestSupport.h"
#include "layout/LayoutAnimationManager.h"
#include "nodes/Sprite.h"
#include "platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace reels_test;

namespace {

// A symbol layout: the picture scales up over the win timeline.
constexpr const char* kLayout = R"({
  "root": {"class": "Node", "children": [
    {"class": "Sprite", "name": "picture", "properties": {"file": "Socre_Tamboro_9.png"},
     "animations": {"actionframe": {"scale": [{"time": 0, "value": 1}, {"time": 1.0, "value": 1.2}]},
                    "idleframe": {"scale": [{"time": 0, "value": 1}, {"time": 0.5, "value": 1}]}}}]},
  "timelines": [{"name": "idleframe", "duration": 0.5, "chain": "idleframe"},
                {"name": "actionframe", "duration": 1.0}]
})";

// Each test gets its own folder of layout files, while loaded layouts are cached by the unit class
// across tests. SetUp and TearDown both purge that cache, so a layout, or a failure to load one,
// never carries over from one test to the next.
class SymbolSpriteTest : public ReelsTest {
protected:
    // The base SetUp has to come first, since the scene it makes receives the parent node. The
    // files are written before any unit is created, because a unit looks up its layout by name on
    // creation.
    void SetUp() override {
        ReelsTest::SetUp();
        eng::FileUtils::getInstance().addSearchPath(dir.path(), true);
        write("Socre_UnitTest_9.layout.json", kLayout);
        // Cut off after the key, so the file is found but can't be parsed. This differs from the
        // missing case, where no file is written at all.
        write("Socre_UnitTest_Broken.layout.json", "{\"root\": ");
        // Valid JSON with an idle timeline but no "actionframe", so the layout loads and only the
        // win request fails.
        write("Socre_UnitTest_NoWin.layout.json",
              R"({"root": {"class": "Node"}, "timelines": [{"name": "idleframe", "duration": 0.5}]})");
        SymbolSpriteUnit::purgeLayoutCache();
        parent = eng::Node::create();
        scene->addChild(parent);
    }
    void TearDown() override {
        SymbolSpriteUnit::purgeLayoutCache();
        ReelsTest::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a unit reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    static SymbolInfoTag entry(const std::string& name) {
        SymbolInfoTag info;
        info.sSymbolName = name;
        info.iSymbolType = SYMBOL_TYPE_0;
        return info;
    }
    // The unit joins the parent at kBaseZ, the height every later z-order check is measured
    // against.
    SymbolSpriteUnit* add(const std::string& name, const SymbolPicture& picture = {}) {
        SymbolSpriteUnit* unit = SymbolSpriteUnit::create(entry(name), picture);
        parent->addChild(unit, kBaseZ);
        return unit;
    }

    // Not zero, so a unit lowered to 0 instead of back to its earlier z-order would fail the
    // checks.
    static constexpr int kBaseZ = 5;
    test_support::TempDir dir{"tamboro-reels"};
    eng::Node* parent = nullptr;
};

// No timeline is requested before the first check, so the idle one must start by itself. The plain
// picture must be absent, as it only stands in for a layout.
TEST_F(SymbolSpriteTest, TheLayoutIsUsedAndItsIdleTimelineRuns) {
    SymbolSpriteUnit* unit = add("Socre_UnitTest_9");
    ASSERT_NE(unit->getLayoutNode(), nullptr);
    EXPECT_EQ(unit->getChildByTag(SymbolSpriteUnit::kPictureTag), nullptr);
    EXPECT_EQ(unit->getLayoutNode()->getZOrder(), 1);
    auto* manager = eng::LayoutAnimationManager::forNode(unit->getLayoutNode());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getRunningSequenceName(), "idleframe");
    unit->runAnimation(1);
    EXPECT_EQ(manager->getRunningSequenceName(), "actionframe");
}

TEST_F(SymbolSpriteTest, AWinningSymbolIsRaisedOnceAndLoweredExactlyOnce) {
    using Step = std::function<void(SymbolSpriteUnit*)>;
    // Index 1 asks for "actionframe" and index 0 for "idleframe".
    const Step win = [](SymbolSpriteUnit* u) { u->runAnimation(1); };
    const Step idle = [](SymbolSpriteUnit* u) { u->runAnimation(0); };
    // Reloads the unit with its own entry, so even an unchanged symbol has to end the raise.
    const Step reload = [](SymbolSpriteUnit* u) { u->reLoadeSymbolSprite(u->getSymbolInfo()); };
    struct Case {
        const char* what;
        std::vector<std::pair<double, Step>> steps;     // at these seconds
        std::vector<std::pair<double, double>> raised;  // from, until
    };
    // The win timeline lasts 1.0 s and a restart begins it afresh: a win at 0.5 s moves the end to
    // 1.5 s, and one at 0.9 s moves it to 1.9 s.
    const Case cases[] = {
        {"runs out", {{0, win}}, {{0, 1.0}}},
        {"restarted halfway", {{0, win}, {0.5, win}}, {{0, 1.5}}},
        {"restarted again and again", {{0, win}, {0.3, win}, {0.6, win}, {0.9, win}}, {{0, 1.9}}},
        {"idle replaces it", {{0, win}, {0.5, idle}}, {{0, 0.5}}},
        {"another symbol replaces it", {{0, win}, {0.5, reload}}, {{0, 0.5}}},
        {"won again after it ran out", {{0, win}, {1.5, win}}, {{0, 1.0}, {1.5, 2.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SymbolSpriteUnit* unit = add("Socre_UnitTest_9");
        double t = 0;
        size_t next = 0;
        // 3.5 s outlasts the latest expected end, 2.5 s, so every raise has time to be lowered.
        for (; t < 3.5; t += kStep) {
            while (next < c.steps.size() && c.steps[next].first <= t + 1e-6) c.steps[next++].second(unit);
            // Never raised twice; lowered within a frame of the timeline's end.
            ASSERT_TRUE(unit->getZOrder() == kBaseZ || unit->getZOrder() == kBaseZ + SymbolSpriteUnit::kRaiseZ)
                << unit->getZOrder() << " at " << t;
            // The z-order is compared with the expected intervals, except within two frames of an
            // end, where the exact frame of lowering may vary.
            bool want = false, sure = true;
            for (const auto& [from, until] : c.raised) {
                want = want || (t >= from && t < until);
                sure = sure && std::abs(t - until) > 2 * kStep;
            }
            if (sure) {
                EXPECT_EQ(unit->getZOrder() != kBaseZ, want) << t;
            }
            frames(1);
        }
        // A raise applied twice but lowered once would leave the unit above kBaseZ here, and an
        // extra lowering would leave it below.
        EXPECT_EQ(unit->getZOrder(), kBaseZ);
        EXPECT_FALSE(unit->isRaised());
        unit->removeFromParent();
    }
}

// Relies on the purge in SetUp: the failure is logged only the first time a layout name is tried.
TEST_F(SymbolSpriteTest, WithoutAUsableLayoutThePlainPictureShowsAndTimelinesAreSkipped) {
    struct Case {
        const char* what;
        std::string name;
        std::string picture;  // SymbolPicture.sFile
        const char* logLine;  // logged on first use only
    };
    const Case cases[] = {
        {"missing", "Socre_UnitTest_Missing", "Socre_Tamboro_8.png", "no usable layout Socre_UnitTest_Missing.ccbi"},
        {"broken", "Socre_UnitTest_Broken", "Socre_Tamboro_7.png", "no usable layout Socre_UnitTest_Broken.ccbi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::LogCapture log;
        // The picture is scaled on each axis separately to fill the box, so it measures 100 x 50
        // on screen whatever the size of its file.
        SymbolPicture fit;
        fit.sFile = c.picture;
        fit.box = eng::Size(100, 50);
        SymbolSpriteUnit* first = add(c.name, fit);
        EXPECT_EQ(first->getLayoutNode(), nullptr);
        auto* picture = dynamic_cast<eng::Sprite*>(first->getChildByTag(SymbolSpriteUnit::kPictureTag));
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(picture->hasPicture());
        EXPECT_FLOAT_EQ(picture->getContentSize().width * picture->getScaleX(), 100);
        EXPECT_FLOAT_EQ(picture->getContentSize().height * picture->getScaleY(), 50);
        EXPECT_TRUE(log.contains(c.logLine)) << log.all();
        // Win timelines need the layout: logged once, nothing raised.
        first->runAnimation(1);
        first->runAnimation(1);
        EXPECT_EQ(first->getZOrder(), kBaseZ);
        // Emptied so that the checks below see only what the second unit logs. That unit shares
        // the name, so it must reuse the remembered failure silently and still show its picture.
        log.clear();
        SymbolSpriteUnit* second = add(c.name, fit);
        second->runAnimation(1);
        EXPECT_NE(second->getChildByTag(SymbolSpriteUnit::kPictureTag), nullptr);
        EXPECT_FALSE(log.contains("no usable layout")) << log.all();
        EXPECT_FALSE(log.contains("can not find ccbName")) << log.all();
    }
}

// Lowering follows the end of the win timeline, so a raise without that timeline would have
// nothing to end it. The layout itself stays in use.
TEST_F(SymbolSpriteTest, ALayoutWithoutTheWinTimelineIsNotRaised) {
    test_support::LogCapture log;
    SymbolSpriteUnit* unit = add("Socre_UnitTest_NoWin");
    ASSERT_NE(unit->getLayoutNode(), nullptr);
    unit->runAnimation(1);
    EXPECT_EQ(unit->getZOrder(), kBaseZ);
    EXPECT_TRUE(log.contains("has no timeline \"actionframe\"")) << log.all();
}

}  // namespace
