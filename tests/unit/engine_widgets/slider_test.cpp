/*
 * Drives a slider with simulated touches and direct setter calls, and checks its value, the
 * callbacks it fires and the sprites that follow it. The fixture builds a new 0 to 100 slider for
 * each test over a 200-wide track starting at design x 100, so a finger at x means the value (x -
 * 100) / 2. Reported values pile up in seen, and comparing that list also shows where a call
 * changed nothing and stayed unreported.
 */
#include <SDL.h>

#include <vector>

#include "WidgetTestSupport.h"
#include "nodes/ControlSlider.h"
#include "nodes/Sprite.h"
#include "render/Texture.h"

using namespace eng;
using widgettest::WidgetTest;

namespace {
// A plain grey sprite of an exact size, so the geometry under test comes from the numbers passed
// in and not from picture files.
Sprite* solid(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 200, 200, 255));
    Texture* t = Texture::createWithSurface(s);
    SDL_FreeSurface(s);
    return Sprite::createWithTexture(t);
}
}  // namespace

class SliderTest : public WidgetTest {
protected:
    // Track 200x20 from design x 100 to 300 (origin at its left edge), y 40..60.
    void SetUp() override {
        WidgetTest::SetUp();
        slider = ControlSlider::create(solid(200, 20), solid(200, 20), solid(20, 30));
        slider->setAnchorPoint({0, 0.5f});
        slider->setPosition(100, 50);
        slider->setMinimumValue(0);
        slider->setMaximumValue(100);
        // Hooked up after the range is set, so seen cannot pick up anything from the range
        // setters.
        slider->setValueChangedCallback([this](ControlSlider* s) { seen.push_back(s->getValue()); });
        scene->addChild(slider);
    }
    ControlSlider* slider = nullptr;
    std::vector<float> seen;
};

TEST_F(SliderTest, DraggingSetsTheValueFromTheFingerPosition) {
    // The width comes from the track (200) and the height from the taller thumb (30).
    EXPECT_EQ(slider->getContentSize(), Size(200, 30));
    touches()->touchBegan(1, {150, 50});
    EXPECT_TRUE(slider->isSelected());
    EXPECT_FLOAT_EQ(slider->getValue(), 25);
    touches()->touchMoved(1, {250, 70});  // vertical drift does not matter once dragging
    EXPECT_FLOAT_EQ(slider->getValue(), 75);
    touches()->touchMoved(1, {900, 50});  // beyond the end: clamped
    EXPECT_FLOAT_EQ(slider->getValue(), 100);
    touches()->touchMoved(1, {0, 50});
    EXPECT_FLOAT_EQ(slider->getValue(), 0);
    // Lifting the finger also counts as a position: x 200 gives 50, not the 0 of the last move.
    touches()->touchEnded(1, {200, 50});
    EXPECT_FLOAT_EQ(slider->getValue(), 50);
    EXPECT_FALSE(slider->isSelected());
    EXPECT_EQ(seen, (std::vector<float>{25, 75, 100, 0, 50}));

    // The thumb and the progress picture follow the value.
    EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), 100);
    // Value 50 is half the range, so half of the 200-wide progress picture shows.
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getTextureRect().size.width, 100);
    EXPECT_FLOAT_EQ(slider->getProgressSprite()->getContentSize().width, 100);
}

TEST_F(SliderTest, TouchesOutsideOrWhileOffAreNotTaken) {
    struct Case {
        const char* what;
        std::function<void()> set, undo;
        Vec2 at;
    };
    const std::vector<Case> cases = {
        {"above the control", [] {}, [] {}, {200, 90}},
        {"right of the thumb's reach", [] {}, [] {}, {320, 50}},
        {"disabled", [&] { slider->setEnabled(false); }, [&] { slider->setEnabled(true); }, {200, 50}},
        {"touch turned off (experience bar)", [&] { slider->setTouchEnabled(false); },
         [&] { slider->setTouchEnabled(true); }, {200, 50}},
        {"hidden", [&] { slider->setVisible(false); }, [&] { slider->setVisible(true); }, {200, 50}},
    };
    for (const Case& c : cases) {
        c.set();
        tap(c.at);
        EXPECT_TRUE(seen.empty()) << c.what;
        EXPECT_FLOAT_EQ(slider->getValue(), 0) << c.what;
        c.undo();
    }
    // Just left of the track the thumb's half width still counts: value 0.
    tap({92, 50});
    EXPECT_TRUE(slider->isTouchEnabled());
    tap({310, 50});
    // The tap at x 92 clamps to 0, the value already held, so only the tap at 310 is reported.
    // That is the thumb's half width of 10 past the track's end.
    EXPECT_EQ(seen, std::vector<float>{100});
}

TEST_F(SliderTest, ValueIsClampedToTheAllowedRangeAndReportsOnlyChanges) {
    slider->setValue(40);
    slider->setValue(40);
    slider->setValue(-5);
    EXPECT_EQ(seen, (std::vector<float>{40, 0}));
    slider->setMaximumAllowedValue(60);
    slider->setValue(90);
    EXPECT_FLOAT_EQ(slider->getValue(), 60);
    // x 290 alone would give 95; the allowed maximum of 60 holds for touches as well as for
    // setValue.
    tap({290, 50});
    EXPECT_FLOAT_EQ(slider->getValue(), 60);
    // An empty range is widened rather than dividing by zero.
    slider->setMaximumValue(0);
    EXPECT_LT(slider->getMinimumValue(), slider->getMaximumValue());
    EXPECT_FLOAT_EQ(slider->getValue(), 0);
}
