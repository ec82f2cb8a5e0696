// The map's scroll container: a finger may pull it 100 points past an edge
// and it snaps back on release; a glide decays and ends; the wheel and the
// map's keys move it smoothly, never past an edge, with the background in
// parallax; a finger that slides off a button does not press it.
#include <gtest/gtest.h>

#include <cmath>

#include "lobby/DDScrollViewLayer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "scene/Director.h"
#include "scene/MouseWheel.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"
#include "unit/engine_scene/SceneTestSupport.h"

namespace {

constexpr float kPageWidth = 2400;

class MapScrollTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        eng::Director::getInstance()->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        scene = eng::Scene::create();
        page = eng::Layer::create();
        page->setContentSize({kPageWidth, 768});
        view = DDScrollViewLayer::create();
        view->setContainer(page, TAG_Direction_Horizontal);
        view->setScrollLayerWidth(kPageWidth);
        scene->addChild(view);
        eng::Director::getInstance()->runWithScene(scene);
        frames(1);
        limit = kPageWidth - eng::Director::getInstance()->getWinSize().width;
    }
    void drag(float x0, float x1, int steps, int id = 1) {
        eng::TouchDispatcher* td = eng::Director::getInstance()->getTouchDispatcher();
        td->touchBegan(id, {x0, 300});
        for (int i = 1; i <= steps; ++i) td->touchMoved(id, {x0 + (x1 - x0) * i / steps, 300});
        td->touchEnded(id, {x1, 300});
    }
    float x() const { return page->getPositionX(); }
    eng::Scene* scene = nullptr;
    eng::Layer* page = nullptr;
    DDScrollViewLayer* view = nullptr;
    float limit = 0;
};

TEST_F(MapScrollTest, PullsAtMostAHundredPastAnEdgeAndSnapsBackOnRelease) {
    struct Case {
        const char* what;
        float start;  // container offset
        float pull;   // finger distance
        float held;   // offset while the finger is down
        float after;  // offset once released
    };
    const float lim = kPageWidth - 1370;
    const Case cases[] = {
        {"150 past the left edge", 0, 150, 100, 0},
        {"150 past the right edge", -lim, -150, -lim - 100, -lim},
        {"50 past the left edge", 0, 50, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->setContainerPos({c.start, 0});
        eng::TouchDispatcher* td = eng::Director::getInstance()->getTouchDispatcher();
        td->touchBegan(7, {600, 300});
        td->touchMoved(7, {600 + c.pull, 300});
        EXPECT_FLOAT_EQ(x(), c.held);
        td->touchEnded(7, {600 + c.pull, 300});
        frames(1);
        EXPECT_FLOAT_EQ(x(), c.after) << "on the first frame after release";
        frames(60);
        EXPECT_FLOAT_EQ(x(), c.after);
        EXPECT_FALSE(view->isMoving());
    }
}

TEST_F(MapScrollTest, AGlideSlowsDownAndEndsBelowHalfAPointAFrame) {
    view->setContainerPos({-500, 0});
    drag(800, 770, 1);  // the last move gives a speed of 30 points a frame
    std::vector<float> steps;
    float before = x();
    for (int i = 0; i < 40; ++i) {
        frames(1);
        steps.push_back(before - x());
        before = x();
    }
    EXPECT_FLOAT_EQ(steps[0], 30.0f);
    EXPECT_NEAR(steps[1], 24.0f, 1e-3);
    // 30 x 0.8^n falls below 0.5 after 19 frames: then the glide is over.
    for (size_t i = 0; i < steps.size(); ++i) {
        if (i < 19) {
            EXPECT_GT(steps[i], 0.5f) << i;
        } else {
            EXPECT_EQ(steps[i], 0.0f) << i;
        }
    }
    EXPECT_FALSE(view->isMoving());
    EXPECT_FALSE(eng::Director::getInstance()->getScheduler()->isScheduled(
        view, eng::ScheduleKey::fromMember(&DDScrollViewLayer::glide)))
        << "nothing runs every frame for a map at rest";
}

TEST_F(MapScrollTest, TheWheelMovesTheMapSmoothlyAndStopsAtItsEdges) {
    auto* background = DDScrollViewLayer::create();
    auto* picture = eng::Layer::create();
    picture->setContentSize({kPageWidth, 768});
    background->setContainer(picture, TAG_Direction_Horizontal);
    background->setScrollLayerWidth(kPageWidth);
    background->setTouchScale(1000.0f / kPageWidth);
    scene->addChild(background, -1);
    view->setParallaxPartner(background);
    eng::WheelDispatcher* wheel = eng::Director::getInstance()->getWheelDispatcher();

    // One step towards you: on along the map, over a few frames.
    EXPECT_FALSE(wheel->dispatchWheel({600, 300}, 0, -1)) << "every view over the map moves: none takes it";
    frames(1);
    EXPECT_LT(x(), 0);
    EXPECT_GT(x(), -DDScrollViewLayer::kWheelStep);
    frames(60);
    EXPECT_FLOAT_EQ(x(), -DDScrollViewLayer::kWheelStep);
    EXPECT_FLOAT_EQ(picture->getPositionX(), -DDScrollViewLayer::kWheelStep * 1000.0f / kPageWidth);
    EXPECT_FALSE(view->isMoving());

    // Far too many steps: it ends at the right edge, the background where
    // the map's move took it.
    for (int i = 0; i < 30; ++i) wheel->dispatchWheel({600, 300}, 0, -1);
    frames(120);
    EXPECT_FLOAT_EQ(x(), -limit);
    EXPECT_NEAR(picture->getPositionX(), -limit * 1000.0f / kPageWidth, 1e-3);
    // A wheel turned to the right goes on along the map too (it is at its
    // end already); turned away from you, it comes back.
    for (int i = 0; i < 3; ++i) wheel->dispatchWheel({600, 300}, 1, 0);
    frames(60);
    EXPECT_FLOAT_EQ(x(), -limit);
    for (int i = 0; i < 30; ++i) wheel->dispatchWheel({600, 300}, 0, 1);
    frames(120);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_NEAR(picture->getPositionX(), 0, 1e-3);

    // Moves to an offset stay inside too, smooth or at once.
    view->scrollTo(-5000);
    frames(120);
    EXPECT_FLOAT_EQ(x(), -limit);
    view->jumpTo(200);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_NEAR(picture->getPositionX(), 0, 1e-3);
}

TEST_F(MapScrollTest, AFingerThatSlidesOffAButtonDoesNotPressIt) {
    int presses = 0;
    auto* face = eng::Node::create();
    face->setContentSize({200, 200});
    auto* item = eng::MenuItemSprite::create(face, nullptr, [&](eng::Ref*) { ++presses; });
    auto* menu = eng::Menu::create(item);
    menu->setPosition({600, 300});
    menu->setSwallowsTouches(false);
    page->addChild(menu);
    frames(1);
    drag(600, 560, 4);
    EXPECT_EQ(presses, 0) << "40 points is a drag";
    EXPECT_FLOAT_EQ(x(), -40) << "it moved the map instead";
    drag(600, 606, 2, 2);
    EXPECT_EQ(presses, 1) << "6 points is a tap";
}

}  // namespace
