/*
 * Checks a progress bar in three ways: the visible fraction computed from its settings, the pixels
 * drawn for its sprite, and the percentage as timed actions change it. The fraction tests work on
 * the unit square and need no sprite. The render test redraws the same bar after each change of
 * settings, so later checks build on earlier ones. The action test counts steps at 60 per second.
 */
#include <SDL.h>

#include "WidgetTestSupport.h"
#include "nodes/ActionProgress.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "render/Texture.h"

using namespace eng;
using widgettest::SoftwareTarget;
using widgettest::WidgetTest;

// These cases only compute geometry, so they use neither a scene nor a renderer.
class ProgressTimerBar : public widgettest::PoolTest {};

namespace {
// A solid picture of the given size (design units = pixels).
Texture* solidTexture(int w, int h, Color4B c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    Texture* t = Texture::createWithSurface(s);
    SDL_FreeSurface(s);
    return t;
}

// Compares with a small tolerance because values such as 1 - 0.3 are not exact in float.
void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.getMinX(), want.getMinX(), 1e-4) << what;
    EXPECT_NEAR(got.getMinY(), want.getMinY(), 1e-4) << what;
    EXPECT_NEAR(got.size.width, want.size.width, 1e-4) << what;
    EXPECT_NEAR(got.size.height, want.size.height, 1e-4) << what;
}
}  // namespace

TEST_F(ProgressTimerBar, VisiblePartFollowsMidpointRateAndReverse) {
    struct Case {
        const char* what;
        Vec2 mid, rate;
        bool reverse;
        float percent;
        Rect visible;
    };
    // An axis with rate 1 shows the percentage as its length and starts at midpoint * (1 -
    // length); an axis with rate 0 stays full. At 30 % with midpoint 1 that is 1 * 0.7 = 0.7, and
    // at 50 % from the centre 0.5 * 0.5 = 0.25. At 0 % both axes collapse, whatever the rate.
    const Case cases[] = {
        {"left to right", {0, 0}, {1, 0}, false, 40, {0, 0, 0.4f, 1}},
        {"bottom to top", {0, 0}, {0, 1}, false, 25, {0, 0, 1, 0.25f}},
        {"from the centre on both axes", {0.5f, 0.5f}, {1, 1}, false, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
        {"right to left", {1, 0}, {1, 0}, false, 30, {0.7f, 0, 0.3f, 1}},
        {"reverse flips left to right", {0, 0}, {1, 0}, true, 30, {0.7f, 0, 0.3f, 1}},
        {"full", {0, 0}, {1, 0}, false, 100, {0, 0, 1, 1}},
        {"above 100 clamps", {0, 0}, {1, 0}, false, 250, {0, 0, 1, 1}},
        {"empty", {0, 0}, {1, 0}, false, 0, {0, 0, 0, 0}},
        {"below 0 clamps", {0, 0}, {0, 1}, false, -5, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        RefPtr<ProgressTimer> p(ProgressTimer::create(nullptr));
        p->setMidpoint(c.mid);
        p->setBarChangeRate(c.rate);
        p->setReverseDirection(c.reverse);
        p->setPercentage(c.percent);
        expectRect(p->visibleFraction(), c.visible, c.what);
    }
}

class ProgressTimerRender : public WidgetTest {};

TEST_F(ProgressTimerRender, DrawsOnlyTheVisiblePartOfItsSprite) {
    SoftwareTarget target(200, 100);
    ASSERT_NE(target.sdl, nullptr);
    RefPtr<Texture> tex(solidTexture(100, 40, Color4B(255, 255, 255, 255)));
    Sprite* sprite = Sprite::createWithTexture(tex.get());
    // The texture is white, so the tint alone decides the colour the pixels must have.
    sprite->setColor(Color3B(0, 255, 0));
    ProgressTimer* bar = ProgressTimer::create(sprite);
    ASSERT_EQ(bar->getContentSize(), Size(100, 40));
    bar->setAnchorPoint({0, 0});
    bar->setPosition(50, 30);  // covers design x 50..150, y 30..70
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    // 40 % of 100 units shows x 50 to 90, so the samples at 85 and 95 lie on either side of the
    // edge.
    bar->setPercentage(40);
    scene->addChild(bar);

    auto render = [&] {
        target.renderer->beginFrame(Color4B(0, 0, 0, 255));
        scene->visit(*target.renderer, DrawState());
    };
    auto at = [&](int x, int y) { return target.pixel(x, 100 - y); };  // design y up
    const Color4B green(0, 255, 0, 255), black(0, 0, 0, 255);
    render();
    EXPECT_EQ(at(55, 50), green);
    EXPECT_EQ(at(85, 50), green);
    EXPECT_EQ(at(95, 50), black);  // beyond 40 %
    EXPECT_EQ(at(140, 50), black);

    bar->setBarChangeRate({0, 1});
    bar->setPercentage(50);  // bottom half: y 30..50
    render();
    // This point was black in the horizontal setup; it turns green because the width is full
    // again.
    EXPECT_EQ(at(140, 35), green);
    EXPECT_EQ(at(140, 60), black);

    bar->setPercentage(0);
    render();
    EXPECT_EQ(at(100, 35), black);
    // An empty bar must skip drawing altogether, not submit a shape of zero size.
    EXPECT_EQ(target.renderer->drawCallsThisFrame(), 0u);
}

TEST_F(ProgressTimerRender, ProgressActionsRunOnTheFixedStep) {
    ProgressTimer* bar = ProgressTimer::create(nullptr);
    scene->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(ProgressTo::create(1.f, 70));
    frames(30);
    // Halfway from 20 to 70. One step changes the value by about 0.83, so the tolerance catches a
    // timing error of a single step.
    EXPECT_NEAR(bar->getPercentage(), 45, 0.5);
    frames(30);
    // Compared exactly: the action has to land on its target without rounding left over.
    EXPECT_EQ(bar->getPercentage(), 70);
    EXPECT_EQ(bar->numberOfRunningActions(), 0u);

    bar->runAction(ProgressFromTo::create(0.5f, 100, 0));
    frames(1);
    // The bar stood at 70, so this also shows that the action starts from its own 100. Each of its
    // 30 steps takes off 3.33.
    EXPECT_NEAR(bar->getPercentage(), 100 - 100.f / 30, 0.5);
    frames(29);
    EXPECT_EQ(bar->getPercentage(), 0);
}
