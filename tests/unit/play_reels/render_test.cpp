// Headless frames of resting, spinning and landed reels: the strips draw
// only inside their windows. The pictures are left in the temp directory
// (tamboro_reels_*.png) for a look.
#include <filesystem>

#include "ReelsTestSupport.h"
#include "nodes/LayerColor.h"
#include "render/Renderer.h"
#include "unit/engine_nodes/NodesTestSupport.h"
#include "unit/outcome/OutcomeTestSupport.h"

using namespace reels_test;

namespace {

constexpr float kScale = 0.5f;

class ReelRenderTest : public ReelsTest {
protected:
    void SetUp() override {
        ReelsTest::SetUp();
        target = std::make_unique<nodestest::SoftwareTarget>(static_cast<int>(1370 * kScale),
                                                             static_cast<int>(768 * kScale), kScale);
        eng::Director::getInstance()->setRenderer(target->renderer.get());
    }
    void TearDown() override {
        eng::Director::getInstance()->setRenderer(nullptr);
        ReelsTest::TearDown();
        target.reset();
    }
    // Draws the next frame into a PNG and returns its path.
    std::string capture(const std::string& name) {
        const std::string path = (std::filesystem::temp_directory_path() / ("tamboro_reels_" + name + ".png")).string();
        target->renderer->requestCapture(path);
        frames(1);
        EXPECT_TRUE(target->renderer->lastCaptureSucceeded()) << path;
        return path;
    }
    // Lit pixels right above and below the reel windows, where only the
    // clear colour may show.
    int litOutsideWindows() {
        int lit = 0;
        const float h = slot->config().getReelHeigth();
        for (const eng::Vec2& o : origins) {
            lit += target->countLit(eng::Rect(o.x, 0, kReelWidth, o.y - 2));
            lit += target->countLit(eng::Rect(o.x, o.y + h + 2, kReelWidth, 768 - o.y - h - 2));
        }
        return lit;
    }
    int litInsideWindows() {
        int lit = 0;
        for (const eng::Vec2& o : origins)
            lit += target->countLit(eng::Rect(o.x, o.y, kReelWidth, slot->config().getReelHeigth()));
        return lit;
    }

    void addBackdrops() {
        for (const eng::Vec2& o : origins) {
            auto* backdrop =
                eng::LayerColor::create(eng::Color4B(30, 24, 48, 255), kReelWidth, slot->config().getReelHeigth());
            backdrop->setPosition(o);
            scene->addChild(backdrop, -1);
        }
    }

    std::unique_ptr<nodestest::SoftwareTarget> target;
};

TEST_F(ReelRenderTest, StripsDrawOnlyInsideTheirWindows) {
    openMachine("Tamboro");
    addBackdrops();
    makeController();
    const float windowArea = 5 * kReelWidth * slot->config().getReelHeigth() * kScale * kScale;

    capture("resting");
    EXPECT_EQ(litOutsideWindows(), 0);
    EXPECT_GT(litInsideWindows(), windowArea / 3);

    controller->SpinBtnEnProc();
    seconds(0.55);  // every reel runs; reel 0 is halfway
    capture("spinning");
    EXPECT_EQ(litOutsideWindows(), 0);
    EXPECT_GT(litInsideWindows(), windowArea / 3);

    runSpin();
    capture("landed");
    EXPECT_EQ(litOutsideWindows(), 0);
    EXPECT_GT(litInsideWindows(), windowArea / 3);
}

TEST_F(ReelRenderTest, BigSymbolsStandInTheirWindowsOnFourRows) {
    openText(outcome_test::levelText(
        {{"level_idx", "Australia"}, {"matarix_mode", "4x5"}, {"line_num", "50"}, {"slot_mode", "big_symbol"}}));
    // Big symbols reaching below the window on reel 1 and above it on reel 3.
    ProbabilityCtrl& prob = slot->prob();
    for (int reel = 0; reel < kReelCols; ++reel) prob.setCtrlBigSymLocalData(reel, SlotReelLayer::kNoBigSymbol);
    prob.setCtrlBigSymLocalData(1, -2);
    prob.setCtrlBigSymLocalData(3, 1);
    prob.updataCtrlBigSymbolAfter();
    evaluate();
    addBackdrops();
    makeController();
    controller->SpinBtnEnProc();
    seconds(0.9);
    capture("big_spinning");
    EXPECT_EQ(litOutsideWindows(), 0);
    runSpin();
    capture("big_landed");
    EXPECT_EQ(litOutsideWindows(), 0);
    ASSERT_NE(controller->getReel(1)->getBigSymbolSprite(), nullptr);
    ASSERT_NE(controller->getReel(3)->getBigSymbolSprite(), nullptr);
}

}  // namespace
