// The experience bar: a spin's cost as experience through the player store,
// the ten-tick fill, the level-up that keeps the old range until asked, a
// gain during the animation, the star, and the pictures it is made of.
#include <memory>
#include <string>

#include "PlayWidgetsTestSupport.h"
#include "nodes/ControlSlider.h"
#include "nodes/Sprite.h"
#include "play/ProgressBar.h"

using play_test::LogCapture;
using play_test::needOfLevel;
using play_test::PlayTest;
using play_test::StoreEnv;

namespace {

constexpr float kTick = ProgressBar::kTickInterval;

class ExperienceBar : public PlayTest {
protected:
    // A bar over a new player store; the previous bar must be gone.
    ProgressBar* makeBar(int level, long exper) {
        store.reset();  // its search paths go back before the next store's are set
        store = std::make_unique<StoreEnv>(level, exper);
        ProgressBar* bar = ProgressBar::create(&store->data());
        scene->addChild(bar);
        return bar;
    }
    static float value(ProgressBar* bar) { return bar->getInnerBar()->getValue(); }
    static float range(ProgressBar* bar) { return bar->getInnerBar()->getMaximumValue(); }

    std::unique_ptr<StoreEnv> store;
};

TEST_F(ExperienceBar, StartsFromThePlayersExperienceWithItsOwnPictures) {
    LogCapture log;
    ProgressBar* bar = makeBar(2, 600);
    eng::ControlSlider* inner = bar->getInnerBar();
    EXPECT_EQ(log.errors(), 0) << log.errorText();
    EXPECT_EQ(inner->getAnchorPoint(), eng::Vec2(0, 0.5f));
    EXPECT_FALSE(inner->isTouchEnabled());
    EXPECT_FLOAT_EQ(inner->getMinimumValue(), 0);
    EXPECT_FLOAT_EQ(range(bar), needOfLevel(2));
    EXPECT_FLOAT_EQ(value(bar), 600);
    // The track is the play screen's experience track, 290 x 28.
    EXPECT_EQ(bar->getproBarSize(), eng::Size(290, 28));
    bar->setProScale(0.5f);
    EXPECT_FLOAT_EQ(inner->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(inner->getScaleY(), 1);
    EXPECT_EQ(bar->getproBarSize(), eng::Size(290, 28));
}

TEST_F(ExperienceBar, ASpinOf2000CoinsGains20ShownTwoPerTickThenTheStar) {
    ProgressBar* bar = makeBar(1, 0);
    bar->setProScale(0.5f);
    EXPECT_FALSE(bar->updateProgress(2000));  // bet 100 on 20 lines
    EXPECT_EQ(bar->getExperience(), 20);
    EXPECT_EQ(store->data().getCurrLevelExper(), 20);
    EXPECT_EQ(bar->getTickStep(), 2);
    EXPECT_FLOAT_EQ(value(bar), 0);  // moves only with the effect

    bar->showProgressBarEffect();
    for (int k = 1; k <= ProgressBar::kTicks; ++k) {
        step(kTick);
        EXPECT_FLOAT_EQ(value(bar), 2.f * k) << "tick " << k;
    }
    EXPECT_EQ(bar->getTickCount(), 0);
    EXPECT_EQ(bar->getChildByTag(ProgressBar::kStarTag), nullptr);
    step(kTick, 4);  // 0.7 s
    EXPECT_FLOAT_EQ(value(bar), 20);  // the timer has stopped

    // The star marks where the fill ends: 20 / 1000 of the scaled width.
    auto* star = dynamic_cast<eng::Sprite*>(bar->getChildByTag(ProgressBar::kStarTag));
    ASSERT_NE(star, nullptr);
    EXPECT_NEAR(star->getPositionX(), 0.02f * 290 * 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(star->getPositionY(), 0);
    EXPECT_LT(star->getScale(), 0.2f);  // from 0, one frame into its growth
    step(kTick, 8);  // grows to 1.4 in 0.4 s, turning back
    EXPECT_NEAR(star->getScale(), 1.4f, 0.02f);
    EXPECT_LT(star->getRotation(), -500);
    step(kTick, 12);
    EXPECT_NEAR(star->getScale(), 0, 1e-3);
    EXPECT_NEAR(star->getRotation(), 720, 1e-2);

    // The next gain's star replaces this one.
    bar->updateProgress(2000);
    bar->showProgressBarEffect();
    step(kTick, 15);
    int stars = 0;
    for (eng::Node* child : bar->getChildren()) stars += child->getTag() == ProgressBar::kStarTag;
    EXPECT_EQ(stars, 1);
    EXPECT_NE(bar->getChildByTag(ProgressBar::kStarTag), star);
}

TEST_F(ExperienceBar, LevelUpKeepsTheSurplusSavesAndWaitsForTheNewRange) {
    ProgressBar* bar = makeBar(1, 990);
    ASSERT_FLOAT_EQ(range(bar), 1000);
    EXPECT_TRUE(bar->updateProgress(2000));
    EXPECT_TRUE(bar->isLevelled());
    EXPECT_EQ(store->data().getCurrLevelIdx(), 2);
    EXPECT_EQ(store->data().getCurrLevelExper(), 10);
    EXPECT_EQ(bar->getNeed(), needOfLevel(2));
    // Saved: the persistent record holds the new level and the surplus.
    EXPECT_EQ(store->user().getCurrLevelNum(), 2);
    EXPECT_EQ(store->user().getExperVal(), 10);

    bar->showProgressBarEffect();
    for (int k = 1; k < ProgressBar::kTicks; ++k) {
        step(kTick);
        EXPECT_FLOAT_EQ(value(bar), std::min(990.f + 2 * k, 1000.f)) << "tick " << k;  // full above the range
    }
    step(kTick);
    EXPECT_FLOAT_EQ(value(bar), 10);  // the surplus, still in the old range
    EXPECT_FLOAT_EQ(range(bar), 1000);
    step(kTick, 4);
    auto* star = bar->getChildByTag(ProgressBar::kStarTag);
    ASSERT_NE(star, nullptr);
    EXPECT_FLOAT_EQ(star->getPositionX(), 290);  // a completed level: the end of the bar

    bar->updataLeveUpProgBar();
    EXPECT_FLOAT_EQ(range(bar), needOfLevel(2));
    EXPECT_FLOAT_EQ(value(bar), 10);

    store->env->reopen();
    EXPECT_EQ(store->env->data->getCurrLevelIdx(), 2);
    EXPECT_EQ(store->env->data->getCurrLevelExper(), 10);
}

TEST_F(ExperienceBar, GainsOfOtherCosts) {
    struct Case {
        const char* what;
        long exper;
        int cost;
        bool levelled;
        int level;
        long long experAfter;
        int tickStep;
        float barAfter;  // at the end of the effect, in the old range
    };
    const Case cases[] = {
        {"steps drop the last three digits; the end is exact", 0, 12345, false, 1, 123, 12, 123},
        {"too small to step: the bar moves at the end", 0, 999, false, 1, 9, 0, 9},
        {"nothing", 300, 0, false, 1, 300, 0, 300},
        {"a negative cost counts as nothing", 300, -500, false, 1, 300, 0, 300},
        {"one level at most: the rest stays", 900, 300000, true, 2, 2900, 300, 1000},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        LogCapture log;
        ProgressBar* bar = makeBar(1, tc.exper);
        EXPECT_EQ(bar->updateProgress(tc.cost), tc.levelled);
        EXPECT_EQ(store->data().getCurrLevelIdx(), tc.level);
        EXPECT_EQ(store->data().getCurrLevelExper(), tc.experAfter);
        EXPECT_EQ(bar->getExperience(), tc.experAfter);
        EXPECT_EQ(bar->getTickStep(), tc.tickStep);
        EXPECT_EQ(log.errors(), tc.cost < 0 ? 1 : 0) << log.errorText();
        bar->showProgressBarEffect();
        step(kTick, ProgressBar::kTicks);
        EXPECT_FLOAT_EQ(value(bar), tc.barAfter);
        bar->removeFromParent();
    }
}

TEST_F(ExperienceBar, AGainDuringTheAnimationStartsOverFromTheLastStep) {
    ProgressBar* bar = makeBar(1, 0);
    bar->updateProgress(2000);
    bar->showProgressBarEffect();
    step(kTick, 4);
    ASSERT_FLOAT_EQ(value(bar), 8);
    bar->updateProgress(2000);
    EXPECT_FLOAT_EQ(value(bar), 8);
    EXPECT_EQ(bar->getExperienceBefore(), 20);
    EXPECT_EQ(bar->getExperience(), 40);
    step(kTick, 2);
    EXPECT_FLOAT_EQ(value(bar), 8);  // the old animation has stopped
    bar->showProgressBarEffect();
    step(kTick);
    EXPECT_FLOAT_EQ(value(bar), 22);
    step(kTick, 9);
    EXPECT_FLOAT_EQ(value(bar), 40);

    // Interrupting a level-up's animation shows the surplus at once.
    bar->removeFromParent();
    ProgressBar* next = makeBar(1, 990);
    next->updateProgress(2000);
    next->showProgressBarEffect();
    step(kTick, 3);
    next->updateProgress(2000);
    EXPECT_FLOAT_EQ(value(next), 10);
    EXPECT_FALSE(next->isLevelled());
    EXPECT_EQ(next->getExperience(), 30);
}

TEST_F(ExperienceBar, RendersTheFillUpToTheExperience) {
    widgettest::SoftwareTarget target(340, 60);
    ASSERT_NE(target.sdl, nullptr);
    ProgressBar* bar = makeBar(1, 500);
    bar->setPosition(20, 30);
    target.renderer->beginFrame(eng::Color4B(0, 0, 0, 255));
    scene->visit(*target.renderer, eng::DrawState());
    // Half of 1000: the fill's blue up to x = 20 + 145, the dark track after.
    const eng::Color4B filled = target.pixel(20 + 70, 60 - 32);
    const eng::Color4B empty = target.pixel(20 + 220, 60 - 32);
    EXPECT_GT(filled.b, 150) << int(filled.r) << "," << int(filled.g) << "," << int(filled.b);
    EXPECT_GT(filled.b, filled.r + 60);
    EXPECT_LT(empty.b, 110);
    EXPECT_LT(empty.r + empty.g + empty.b, filled.r + filled.g + filled.b - 200);
}

}  // namespace
