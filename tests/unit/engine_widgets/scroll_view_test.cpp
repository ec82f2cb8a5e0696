/*
 * Exercises a scroll view by setting offsets directly and by simulating touches, then reads back
 * the content offset, the touch state or the drawn pixels. The fixture builds a window smaller
 * than its content, so valid offsets run from window size minus content size up to zero. Scrolling
 * left or down through the content therefore makes offsets negative or positive only within that
 * span. Drags pass through press, move and release, and may go on as a glide or a bounce that
 * needs further frames to settle.
 */
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "nodes/DrawNode.h"
#include "nodes/Menu.h"
#include "nodes/ScrollView.h"

using namespace eng;
using widgettest::SoftwareTarget;
using widgettest::WidgetTest;

namespace {
void expectVec(const Vec2& got, const Vec2& want, const std::string& what, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}
}  // namespace

// The window covers x 100 to 300 and y 100 to 200 in scene coordinates, which is what the touch
// positions in the tests refer to.
class ScrollViewTest : public WidgetTest {
protected:
    // A 200x100 window at (100, 100) on a 600x300 container.
    void SetUp() override {
        WidgetTest::SetUp();
        view = ScrollView::create({200, 100});
        view->setPosition(100, 100);
        view->setContainerSize({600, 300});
        // Counts callbacks; a test that checks the number must reset it after its own setup moves.
        view->setScrollCallback([this](ScrollView*) { ++scrolled; });
        scene->addChild(view);
    }
    ScrollView* view = nullptr;
    int scrolled = 0;
};

TEST_F(ScrollViewTest, OffsetsAreClampedToTheContent) {
    struct Case {
        const char* what;
        ScrollViewDirection dir;
        Size content;
        Vec2 asked, got;
    };
    // With 600x300 content the lowest offset is 200 - 600 = -400 and 100 - 300 = -200. Content of
    // 100x50 fits inside, so it is pinned: x to 0 and y to 100 - 50 = 50, which puts it at the
    // top. An axis that the direction excludes is not clamped at all.
    const Case cases[] = {
        {"inside", ScrollViewDirection::Both, {600, 300}, {-150, -50}, {-150, -50}},
        {"past the right and top ends", ScrollViewDirection::Both, {600, 300}, {-500, -900}, {-400, -200}},
        {"past the start", ScrollViewDirection::Both, {600, 300}, {30, 40}, {0, 0}},
        {"smaller content sticks to the left and top", ScrollViewDirection::Both, {100, 50}, {-10, -10}, {0, 50}},
        {"horizontal leaves y alone", ScrollViewDirection::Horizontal, {600, 300}, {-50, 77}, {-50, 77}},
        {"vertical leaves x alone", ScrollViewDirection::Vertical, {600, 300}, {-999, 10}, {-999, 0}},
    };
    for (const Case& c : cases) {
        view->setDirection(c.dir);
        view->setContainerSize(c.content);
        view->setContentOffset(c.asked);
        expectVec(view->getContentOffset(), c.got, c.what);
    }
    // The last row leaves a vertical view behind, so both settings are restored before the limits
    // are read.
    view->setDirection(ScrollViewDirection::Both);
    view->setContainerSize({600, 300});
    expectVec(view->minContainerOffset(), {-400, -200}, "min");
    expectVec(view->maxContainerOffset(), {0, 0}, "max");
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterTheBounceTimeAndReports) {
    view->setContentOffset({0, 0});
    // Setting the starting offset may already have reported a scroll, so the count begins afresh
    // here.
    scrolled = 0;
    view->setContentOffset({-300, -100}, true);
    EXPECT_TRUE(view->isAnimating());
    frames(4);
    Vec2 mid = view->getContentOffset();
    EXPECT_LT(mid.x, 0);
    EXPECT_GT(mid.x, -300);
    frames(6);  // 0.15 s = 9 frames
    expectVec(view->getContentOffset(), {-300, -100}, "arrived");
    EXPECT_FALSE(view->isAnimating());
    // Ten frames have run but the move takes nine: one report per moving frame and none after
    // arrival.
    EXPECT_EQ(scrolled, 9);
    view->setContentOffsetInDuration({-1000, 0}, 0.5f);  // target clamped too
    // Half a second is 30 frames; the extra one makes sure the move has ended.
    frames(31);
    expectVec(view->getContentOffset(), {-400, 0}, "clamped target");
}

TEST_F(ScrollViewTest, DragMovesTheContentThenGlidesAndStops) {
    view->setDirection(ScrollViewDirection::Horizontal);
    // The last argument keeps the finger down, so the dragging state can be checked before the
    // release is sent by hand.
    drag({250, 150}, {150, 150}, 10, false);
    EXPECT_TRUE(view->isDragging());
    expectVec(view->getContentOffset(), {-100, 0}, "follows the finger");
    touches()->touchEnded(1, {150, 150});
    EXPECT_FALSE(view->isDragging());
    EXPECT_TRUE(view->isGliding());
    frames(10);
    float after = view->getContentOffset().x;
    // The finger left the content at -100, so a lower value can only come from the glide.
    EXPECT_LT(after, -110);  // kept going the same way
    frames(200);
    EXPECT_FALSE(view->isGliding());
    EXPECT_GE(view->getContentOffset().x, -400);
    // Compared exactly ten frames later, to show that the glide has really ended and does not
    // creep on.
    float rest = view->getContentOffset().x;
    frames(10);
    EXPECT_EQ(view->getContentOffset().x, rest);

    // A slow drag that stops before release does not glide.
    view->setContentOffset({-100, 0});
    drag({250, 150}, {200, 150}, 5, false);
    // Frames without movement use up the speed measured during the drag, so the release has
    // nothing to glide with.
    frames(5);  // finger held still
    touches()->touchEnded(1, {200, 150});
    EXPECT_FALSE(view->isGliding());
    expectVec(view->getContentOffset(), {-150, 0}, "no glide after a pause");
}

TEST_F(ScrollViewTest, OverscrollBouncesBackOrIsRefused) {
    view->setDirection(ScrollViewDirection::Horizontal);
    drag({150, 150}, {250, 150}, 10);  // pulls right past the start
    // The view starts at the edge, so the whole 100-unit pull is overscroll and moves the content
    // by just 50.
    EXPECT_NEAR(view->getContentOffset().x, 50, 1e-3);  // half speed beyond the edge
    // The bounce back takes 0.15 s, or 9 frames, so after 10 the offset is exactly 0 again.
    frames(10);
    EXPECT_EQ(view->getContentOffset().x, 0);

    view->setBounceable(false);
    drag({150, 150}, {250, 150}, 10);
    EXPECT_EQ(view->getContentOffset().x, 0);
    // A fast fling to the far end stops on it.
    drag({290, 150}, {110, 150}, 3);
    // Long enough for the glide after 180 units in three moves to run out; with bouncing off, it
    // may not leave the valid span.
    frames(120);
    EXPECT_GE(view->getContentOffset().x, -400);
    EXPECT_LE(view->getContentOffset().x, 0);
}

TEST_F(ScrollViewTest, TouchesOutsideTheWindowOrBelowTheThresholdDoNotScroll) {
    view->setContentOffset({-100, -100});
    drag({50, 150}, {0, 150}, 5);  // starts left of the window
    expectVec(view->getContentOffset(), {-100, -100}, "outside");
    // About 6 units of travel, too little to count as a drag, so even the small movement itself
    // must not show up in the offset.
    drag({200, 150}, {205, 153}, 5);  // a wobble, not a drag
    expectVec(view->getContentOffset(), {-100, -100}, "below threshold");
    EXPECT_FALSE(view->isTouchMoved());
    view->setVisible(false);
    drag({200, 150}, {100, 150}, 5);
    expectVec(view->getContentOffset(), {-100, -100}, "hidden");
}

TEST_F(ScrollViewTest, MenusInsideFireOnTapsButNotOnDrags) {
    std::vector<int> fired;
    auto makeItem = [&](int tag, Vec2 at) {
        Node* pic = Node::create();
        pic->setContentSize({80, 60});
        MenuItemSprite* item = MenuItemSprite::create(pic, nullptr, [&fired](Ref* s) {
            fired.push_back(static_cast<MenuItem*>(s)->getTag());
        });
        item->setTag(tag);
        item->setPosition(at);
        return item;
    };
    // Container coordinates: item 1 inside the window, item 2 beyond its right edge.
    Menu* menu = Menu::create(makeItem(1, {100, 50}), makeItem(2, {400, 50}));
    // With the menu at the origin, item positions equal container coordinates. Item 1 at x 100
    // therefore appears at scene x 200 while the offset is 0.
    menu->setPosition(0, 0);
    view->setDirection(ScrollViewDirection::Horizontal);
    view->getContainer()->addChild(menu);

    tap({200, 150});  // item 1 at window x 100
    EXPECT_EQ(fired, std::vector<int>{1});
    tap({400, 150});  // where item 2 lies, outside the window: clipped away
    EXPECT_EQ(fired, std::vector<int>{1});

    // A drag that starts on item 1 scrolls and presses nothing.
    drag({200, 150}, {120, 150}, 8);
    EXPECT_EQ(fired, std::vector<int>{1});
    expectVec(view->getContentOffset(), {-80, 0}, "dragged");
    // Once the view takes over the touch, the menu must drop its pressed item and be ready for a
    // new one.
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    frames(120);  // let the glide end

    // Once scrolled into the window, item 2 can be pressed.
    view->setContentOffset({-300, 0});
    // Item 2 sits at 400 in the container; 400 - 300 is 100 in the window, or scene x 200, the
    // same spot where item 1 was tapped.
    tap({200, 150});
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST_F(ScrollViewTest, DrawsOnlyInsideItsWindow) {
    SoftwareTarget target(400, 300);
    ASSERT_NE(target.sdl, nullptr);
    DrawNode* fill = DrawNode::create();
    // Fills the whole container, which reaches scene x 700 and y 400, so the black points to the
    // right of and above the window are due to clipping alone.
    fill->drawPolygon({{0, 0}, {600, 0}, {600, 300}, {0, 300}}, Color4F(1, 0, 0, 1), 0, Color4F(0, 0, 0, 0));
    view->getContainer()->addChild(fill);
    target.renderer->beginFrame(Color4B(0, 0, 0, 255));
    scene->visit(*target.renderer, DrawState());
    // Pixel rows count downward while design y points up, so y 150 reads row 149.
    auto at = [&](int x, int y) { return target.pixel(x, 300 - 1 - y); };
    EXPECT_EQ(at(150, 150), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(310, 150), Color4B(0, 0, 0, 255));  // right of the window
    EXPECT_EQ(at(150, 210), Color4B(0, 0, 0, 255));  // above it
    EXPECT_EQ(at(90, 150), Color4B(0, 0, 0, 255));   // left of it

    view->setClippingToBounds(false);
    target.renderer->beginFrame(Color4B(0, 0, 0, 255));
    scene->visit(*target.renderer, DrawState());
    // The same point was black before, which shows that the fill does reach it once clipping is
    // off.
    EXPECT_EQ(at(310, 150), Color4B(255, 0, 0, 255));
}
