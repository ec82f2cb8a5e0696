// Shared pieces of the widget tests: a director reset around each test, a
// running scene to put widgets in, fixed frames, touches and a software
// render target.
#pragma once
#include <SDL.h>

#include <memory>

#include <gtest/gtest.h>

#include "base/Ref.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Touch.h"

namespace widgettest {

// For tests without a running scene: drains what they autoreleased.
class PoolTest : public ::testing::Test {
protected:
    void TearDown() override { eng::AutoreleasePool::instance().drain(); }
};

class WidgetTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60;
    void SetUp() override {
        eng::Director::reset();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        frames(1);
    }
    void TearDown() override { eng::Director::reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(kStep);
    }
    eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
    void tap(eng::Vec2 p, int id = 1) {
        touches()->touchBegan(id, p);
        touches()->touchEnded(id, p);
    }
    // A drag in `steps` moves, one frame apart.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps, bool release = true, int id = 1) {
        touches()->touchBegan(id, from);
        for (int i = 1; i <= steps; ++i) {
            touches()->touchMoved(id, from + (to - from) * (static_cast<float>(i) / steps));
            frames(1);
        }
        if (release) touches()->touchEnded(id, to);
    }
    eng::Scene* scene = nullptr;
};

// Offscreen software renderer, one pixel per design unit by default.
struct SoftwareTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<eng::Renderer> renderer;

    SoftwareTarget(int w, int h, float scale = 1.f) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        renderer = std::make_unique<eng::Renderer>(sdl, w, h);
        renderer->setDesignScale(scale);
    }
    ~SoftwareTarget() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    // Origin top left, as in the saved picture.
    eng::Color4B pixel(int x, int y) {
        eng::Color4B c(1, 2, 3, 4);
        EXPECT_TRUE(renderer->readPixel(x, y, c)) << x << "," << y;
        return c;
    }
};

}  // namespace widgettest
