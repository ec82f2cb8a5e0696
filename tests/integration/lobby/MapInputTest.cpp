// The desktop's ways round the map in-process: the focus ring starts on the
// player's machine (or the arrow towards it) and follows Left and Right,
// scrolling the map; Return presses what it is on; the wheel and a drag
// move the map and its background and it settles at its edges; a drag that
// starts on a machine does not open it.
#include "LobbyTestSupport.h"
#include "lobby/UnlockLayer.h"
#include "nodes/Sprite.h"

using namespace lobby_test;

namespace {

class MapInputTest : public LobbyTest {
protected:
    float mapX() const { return map()->getPositionX(); }
    float backgroundX() const { return lobby->getBackgroundLayer()->getPositionX(); }
    float limit() const { return lobby->getMapView()->getScrollLimit().x; }
    static bool onScreen(eng::Node* n) {
        const eng::Vec2 at = centreOf(n);
        const float half = n->getContentSize().width * n->getScaleX() / 2;
        return at.x - half >= 0 && at.x + half <= eng::Director::getInstance()->getWinSize().width;
    }
};

TEST_F(MapInputTest, TheFocusStartsOnTheMachineTheGoToCurrentLevelButtonWouldChoose) {
    struct Case {
        int page;
        long level;
        const char* focus;  // a level tag, "next" or "before"
    };
    const Case cases[] = {
        {0, 1, "1"},  {0, 19, "2"},     {0, 36, "4"},   {0, 60, "next"}, {1, 20, "5"},
        {1, 96, "8"}, {2, 300, "next"}, {3, 190, "16"}, {3, 160, "13"},  {2, 30, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.level));
        eng::Director::reset();
        openLobby(c.page, c.level);
        eng::MenuItem* focused = map()->getFocusedItem();
        ASSERT_NE(focused, nullptr);
        const std::string want = c.focus;
        if (want == "next") {
            EXPECT_EQ(focused, map()->getNextButton());
        } else {
            EXPECT_EQ(focused->getTag(), std::stoi(want));
        }
        // The ring is on it (an arrow bobs a little inside it), and the map
        // shows it.
        eng::Sprite* ring = map()->getFocusRing();
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible());
        const eng::Vec2 a = centreOf(ring), b = centreOf(focused);
        const float bob = want == "next" ? 10.5f : 0.01f;
        EXPECT_NEAR(a.x, b.x, bob);
        EXPECT_NEAR(a.y, b.y, 0.01);
        EXPECT_TRUE(onScreen(focused));
    }
}

TEST_F(MapInputTest, LeftAndRightMoveTheFocusAndScrollTheMapToTheEdges) {
    openLobby(1, 100);
    const std::vector<int> order = {0, 5, 6, 7, 8, -1};  // before arrow, the machines, next arrow
    auto focusIs = [&](int what) {
        eng::MenuItem* f = map()->getFocusedItem();
        if (what == 0) return f == map()->getBeforeButton();
        if (what == -1) return f == map()->getNextButton();
        return f && f->getTag() == what;
    };
    EXPECT_TRUE(focusIs(8));
    for (int i = 0; i < 6; ++i) key(eng::KeyCode::Left);
    seconds(1);
    EXPECT_TRUE(focusIs(0));
    EXPECT_FLOAT_EQ(mapX(), 0) << "at the left edge";
    EXPECT_FLOAT_EQ(backgroundX(), 0);
    for (size_t k = 1; k < order.size(); ++k) {
        key(eng::KeyCode::Right);
        seconds(1);
        EXPECT_TRUE(focusIs(order[k])) << k;
        EXPECT_TRUE(onScreen(map()->getFocusedItem())) << k;
    }
    // One more: nothing further, the map settles at its right edge.
    key(eng::KeyCode::Right);
    seconds(1);
    EXPECT_TRUE(focusIs(-1));
    EXPECT_FLOAT_EQ(mapX(), -limit());
    EXPECT_NEAR(backgroundX(), -limit() * lobby->getBackgroundView()->getTouchScale(), 0.01)
        << "the background follows as it follows a finger";
    EXPECT_FALSE(lobby->getMapView()->isMoving());
}

TEST_F(MapInputTest, AHeldArrowKeyMovesOnUntilItIsReleased) {
    openLobby(1, 50);
    eng::KeyboardDispatcher* keys = eng::Director::getInstance()->getKeyboardDispatcher();
    EXPECT_EQ(map()->getFocusedItem()->getTag(), 5);
    keys->dispatchKeyDown(eng::KeyCode::Right);
    EXPECT_EQ(map()->getFocusedItem()->getTag(), 6) << "the press moves at once";
    seconds(0.3);
    EXPECT_EQ(map()->getFocusedItem()->getTag(), 6);
    seconds(0.3);  // 0.4 s: it moves on, every 0.15 s
    EXPECT_EQ(map()->getFocusedItem()->getTag(), 8);
    keys->dispatchKeyUp(eng::KeyCode::Right);
    seconds(1);
    EXPECT_EQ(map()->getFocusedItem()->getTag(), 8);
    EXPECT_TRUE(onScreen(map()->getFocusedItem()));
}

TEST_F(MapInputTest, ReturnPressesWhatTheFocusIsOn) {
    // A playable machine: its play screen.
    openLobby(0, 25);
    key(eng::KeyCode::Left);
    key(eng::KeyCode::Left);
    EXPECT_EQ(map()->getFocusedItem()->getTag(), 1);
    key(eng::KeyCode::Right);
    key(eng::KeyCode::Enter);
    EXPECT_EQ(journey(2.5), "TransitionLayer,fade:TransitionLayer->GameScene,GameScene");
    EXPECT_EQ(data->getcurrLevelCvsName(), "Wolf");

    // A locked one: the offer to open it early.
    eng::Director::reset();
    openLobby(0, 25);
    key(eng::KeyCode::Right);
    key(eng::KeyCode::Enter);
    EXPECT_NE(childOf<UnlockLayer>(lobby), nullptr);
    EXPECT_EQ(data->getCurrTouchLevelIdxTag(), 4);

    // The arrow: the next page.
    eng::Director::reset();
    openLobby(0, 60);
    key(eng::KeyCode::Enter);
    EXPECT_EQ(data->getMapLayerType(), 1);
    EXPECT_EQ(journey(2.5), "TransitionLayer,fade:TransitionLayer->MainMenuScene,MainMenuScene");

    // While the scene changes, keys are ignored.
    eng::Director::reset();
    openLobby(0, 25);
    map()->transferNextLayerButton();
    key(eng::KeyCode::Enter);
    EXPECT_EQ(data->getMapLayerType(), 1) << "one page on, not two";
}

TEST_F(MapInputTest, AfterTheMapWasMovedAwayTheFirstKeyTakesAButtonOnScreen) {
    openLobby(0, 1);
    EXPECT_EQ(map()->getFocusedItem()->getTag(), 1);
    for (int i = 0; i < 20; ++i) wheel(-1);
    seconds(2);
    EXPECT_FLOAT_EQ(mapX(), -limit());
    EXPECT_FALSE(onScreen(map()->getFocusedItem()));
    key(eng::KeyCode::Right);
    seconds(1);
    EXPECT_TRUE(onScreen(map()->getFocusedItem()));
    EXPECT_NE(map()->getFocusedItem()->getTag(), 1);
    EXPECT_FLOAT_EQ(mapX(), -limit()) << "taking the focus does not scroll";
}

TEST_F(MapInputTest, TheWheelAndADragMoveTheMapWithItsBackgroundAndItSettlesAtItsEdges) {
    openLobby(2, 1);
    const float scale = lobby->getBackgroundView()->getTouchScale();
    ASSERT_GT(scale, 0);
    wheel(-2);
    seconds(1);
    EXPECT_FLOAT_EQ(mapX(), -2 * DDScrollViewLayer::kWheelStep);
    EXPECT_NEAR(backgroundX(), -2 * DDScrollViewLayer::kWheelStep * scale, 0.01);
    for (int i = 0; i < 20; ++i) wheel(-1);
    seconds(2);
    EXPECT_FLOAT_EQ(mapX(), -limit());

    // A drag 300 past the right edge: held 100 past it, then back at it.
    const float from = mapX();
    eng::TouchDispatcher* td = eng::Director::getInstance()->getTouchDispatcher();
    td->touchBegan(50, {1000, 300});
    td->touchMoved(50, {700, 300});
    EXPECT_FLOAT_EQ(mapX(), from - 100);
    td->touchEnded(50, {700, 300});
    seconds(1);
    EXPECT_FLOAT_EQ(mapX(), -limit());
    // And a fling back to the left edge.
    drag({200, 300}, {1200, 300}, 5);
    seconds(2);
    EXPECT_FLOAT_EQ(mapX(), 0);
    EXPECT_FALSE(lobby->getMapView()->isMoving());
}

TEST_F(MapInputTest, ADragThatStartsOnAMachineDoesNotOpenIt) {
    openLobby(0, 30);
    eng::MenuItem* wolf = map()->getShownButton(1);
    const eng::Vec2 at = centreOf(wolf);
    drag(at, {at.x - 200, at.y}, 8);
    seconds(1);
    EXPECT_EQ(screen(), "MainMenuScene");
    EXPECT_LT(mapX(), 0) << "it moved the map";
    // A tap still opens it.
    tap(wolf);
    EXPECT_EQ(journey(2.5), "TransitionLayer,fade:TransitionLayer->GameScene,GameScene");
}

}  // namespace
