/*
 * Checks that values written in a layout arrive on the nodes, class by class. The Properties
 * fixture loads the sprite frames and then properties.ccbi into a 1000 x 500 container, and its
 * tests fetch children by name and compare them with the numbers in that file. Two further tests
 * use the plain fixture: one steps a sprite through picture keyframes, the other loads a slider
 * and a scroll view with an owner that receives the slider's events. The sprite frame cache is
 * shared by the whole process, so whoever fills it empties it again.
 */
#include <string>

#include "LayoutTestSupport.h"
#include "layout/LayoutReader.h"
#include "nodes/ClippingRectangleNode.h"
#include "nodes/ControlSlider.h"
#include "nodes/ScrollView.h"
#include "nodes/DrawNode.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/MenuItem.h"
#include "nodes/ParticleSystem.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "nodes/SpriteFrameCache.h"

using namespace eng;

namespace {
struct Properties : LayoutTest {
    Node* root = nullptr;
    void SetUp() override {
        LayoutTest::SetUp();
        // Has to come before the read, because a sprite in the layout names a frame that is looked
        // up in this cache.
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("frames.plist"));
        LayoutReader reader;
        // The container size is what the root's percentages resolve against, so the expected
        // positions and sizes below depend on it.
        root = reader.readNodeGraphFromFile("properties.ccbi", nullptr, Size(1000, 500));
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(errors.empty()) << allErrors();
        // The message is built just when the check fails, so front() is not reached on an empty
        // list.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
    // Frames left in the shared cache would be visible to later tests. The base is torn down last,
    // in the reverse order of SetUp.
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        LayoutTest::TearDown();
    }
    // Finds a child of the root and casts it to the expected class. It returns a value, so it
    // cannot use the ASSERT macros and notes failures with EXPECT, then hands back null. A missing
    // name gives two failures, as the cast of null is null too.
    template <class T>
    T* get(const char* name) {
        Node* n = root->getChildByName(name);
        EXPECT_NE(n, nullptr) << name;
        T* t = dynamic_cast<T*>(n);
        EXPECT_NE(t, nullptr) << name << " is a " << (n ? n->getClassName() : "null");
        return t;
    }
};
}  // namespace

TEST_F(Properties, CommonNodePropertiesAreApplied) {
    Node* n = get<Node>("plain");
    ASSERT_NE(n, nullptr);
    // Paired values differ from each other here and below, so x and y or width and height swapped
    // by mistake would show.
    EXPECT_EQ(n->getPosition(), Vec2(10, 20));
    EXPECT_EQ(n->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(n->getContentSize(), Size(30, 40));
    EXPECT_EQ(n->getScaleX(), 2);
    EXPECT_EQ(n->getScaleY(), 3);
    EXPECT_EQ(n->getRotation(), 45);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getOpacity(), 128);
    EXPECT_EQ(n->getColor(), Color3B(0x10, 0x20, 0x30));
    EXPECT_EQ(n->getTag(), 77);
    EXPECT_EQ(n->getZOrder(), -4);
}

TEST_F(Properties, RelativeUnitsResolveAgainstTheParent) {
    EXPECT_EQ(root->getContentSize(), Size(1000, 500)) << "percent of the container";
    // 50 percent of 1000 and 25 percent of 500.
    EXPECT_EQ(get<Node>("percent")->getPosition(), Vec2(500, 125));
    // 10 left of and 20 below the top right corner: 1000 - 10 and 500 - 20.
    EXPECT_EQ(get<Node>("corner")->getPosition(), Vec2(990, 480));
    // The width is the container's less 100, and the height is half of 500.
    EXPECT_EQ(get<Node>("inset")->getContentSize(), Size(900, 250));
    Node* parent = get<Node>("parent");
    Node* child = parent->getChildByName("child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getPosition(), Vec2(100, 50));
    // The order of the children is looked at after asking for the sort, so that it follows z-order
    // and not the order in the file.
    parent->sortChildrenIfNeeded();
    EXPECT_EQ(parent->getChildren().front()->getName(), "below") << "z-order orders the children";
}

TEST_F(Properties, EachEngineClassTakesItsOwnProperties) {
    auto* picture = get<Sprite>("picture");
    EXPECT_TRUE(picture->hasPicture());
    EXPECT_EQ(picture->getContentSize(), Size(20, 10));
    EXPECT_TRUE(picture->isFlipX());

    auto* framed = get<Sprite>("framed");
    // Compares pointers: the sprite must use the cached frame itself, not a frame of its own with
    // the same picture.
    EXPECT_EQ(framed->getSpriteFrame(), SpriteFrameCache::getInstance().findSpriteFrame("blue.png"));
    // The blue frame is 30 x 30, as the keyframe test below shows, so 60 x 60 can come from
    // nowhere but the layout.
    EXPECT_EQ(framed->getContentSize(), Size(60, 60)) << "an explicit size wins over the frame's";

    auto* shade = get<LayerColor>("shade");
    EXPECT_EQ(shade->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(shade->getOpacity(), 100);
    EXPECT_EQ(shade->getContentSize(), Size(50, 60));

    auto* caption = get<LabelTTF>("caption");
    EXPECT_EQ(caption->getString(), "Hello");
    EXPECT_EQ(caption->getFontSize(), 30);
    EXPECT_EQ(caption->getHorizontalAlignment(), TextHAlign::Right);
    EXPECT_EQ(caption->getDimensions(), Size(200, 40));

    auto* digits = get<LabelAtlas>("digits");
    EXPECT_EQ(digits->getString(), "0123");
    EXPECT_EQ(digits->getItemWidth(), 10);
    EXPECT_NE(digits->getTexture(), nullptr);

    auto* clip = get<ClippingRectangleNode>("clip");
    EXPECT_EQ(clip->getClippingRegion(), Rect(0, 0, 300, 120));

    auto* bar = get<ProgressTimer>("bar");
    ASSERT_NE(bar->getSprite(), nullptr);
    // The bar has the size of the picture it shows, the same 20 x 10 as the sprite above.
    EXPECT_EQ(bar->getContentSize(), Size(20, 10));
    EXPECT_EQ(bar->getMidpoint(), Vec2(0, 0.5f));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));
    EXPECT_EQ(bar->getPercentage(), 40);

    auto* sparks = get<ParticleSystem>("sparks");
    EXPECT_EQ(sparks->getTotalParticles(), 20);
    EXPECT_TRUE(sparks->isAutoRemoveOnFinish());

    auto* lines = get<DrawNode>("lines");
    // Asks for more than two triangles and not an exact number, so the way shapes are cut up may
    // change.
    EXPECT_GT(lines->getTriangleCount(), 2u);

    auto* button = get<MenuItemLabel>("textButton");
    // The text sits in a label inside the menu item, so the label is fetched from the item and
    // cast, not looked up by name.
    auto* label = dynamic_cast<LabelTTF*>(button->getLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "OK");
    EXPECT_EQ(label->getFontSize(), 18);
}

TEST_F(LayoutTest, SpriteFrameKeysSwapPicturesAndReturnToTheLayoutPicture) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("frames.plist"));
    // "flash" changes the picture at 0, 0.5 and 0.75 s, the last time to a picture file instead of
    // a cached frame. "still" has no picture key at all, which is what the end of the test needs.
    std::string doc = R"({"root": {"class": "Sprite", "properties": {"frame": "red.png"}, "animations": {
        "flash": {"spriteFrame": [{"time": 0, "value": "red.png"}, {"time": 0.5, "value": "blue.png"},
                                  {"time": 0.75, "value": {"file": "box.svg"}}]},
        "still": {"opacity": [{"time": 0, "value": 255}]}}},
        "timelines": [{"name": "flash", "duration": 1}, {"name": "still", "duration": 1}]})";
    LayoutReader reader;
    auto* s = dynamic_cast<Sprite*>(reader.readNodeGraphFromString(doc, "frames.layout.json"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(errors.empty()) << allErrors();
    stage(s);
    SpriteFrame* red = SpriteFrameCache::getInstance().findSpriteFrame("red.png");
    SpriteFrame* blue = SpriteFrameCache::getInstance().findSpriteFrame("blue.png");
    LayoutAnimationManager* m = reader.getAnimationManager();
    m->runAnimationsForSequenceNamed("flash");
    // The key at time 0 applies when the timeline starts, before any frame has passed.
    EXPECT_EQ(s->getSpriteFrame(), red);
    // At 60 frames a second this is just under 0.48 s plus a little, short of the key at 0.5 s.
    // Pictures switch at their key and do not blend, so red must still show.
    frames(29);
    EXPECT_EQ(s->getSpriteFrame(), red);
    // The 30th frame reaches 0.5 s.
    frames(1);
    EXPECT_EQ(s->getSpriteFrame(), blue);
    EXPECT_EQ(s->getContentSize(), Size(30, 30));
    // 15 more frames make 45, which is 0.75 s. The file's picture is told apart by its size, 20 x
    // 10 against 30 x 30.
    frames(15);
    EXPECT_EQ(s->getContentSize(), Size(20, 10)) << "a picture file key";
    // Starting a timeline that does not animate the picture must bring back the one from the
    // layout, not keep the last one "flash" left.
    m->runAnimationsForSequenceNamed("still");
    EXPECT_EQ(s->getSpriteFrame(), red) << "back to the layout's frame";
    // This test does not use the Properties fixture, so it has to empty the shared cache itself.
    SpriteFrameCache::getInstance().removeSpriteFrames();
}

TEST_F(LayoutTest, SliderAndScrollViewTakeTheirPicturesSelectorAndContent) {
    // Records the values the slider reports. It has no members to bind, so it takes on the
    // selector interface alone.
    struct Owner : Node, LayoutSelectorResolver {
        std::vector<float> values;
        MenuSelector onResolveMenuItemSelector(Ref*, const std::string&) override { return {}; }
        ControlSelector onResolveControlSelector(Ref*, const std::string& selectorName) override {
            // An empty selector for other names, so a wrong name in the layout would leave the
            // slider unconnected and values empty.
            if (selectorName != "onVolume") return {};
            return [this](Ref* sender, unsigned events) {
                EXPECT_EQ(events, kControlEventValueChanged);
                values.push_back(static_cast<ControlSlider*>(sender)->getValue());
            };
        }
    };
    RefPtr<Owner> owner(new Owner());
    // The RefPtr holds a reference of its own, so the one from new is given back here. From then
    // on the pointer alone decides how long the owner lives.
    owner->release();
    LayoutReader reader;
    Node* root = reader.readNodeGraphFromFile("widgets.ccbi", owner.get());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(errors.empty()) << allErrors();

    auto* slider = dynamic_cast<ControlSlider*>(root->getChildByName("volume"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getThumbSprite()->getContentSize(), Size(30, 30));
    // As tall as the 30 high thumb, but 20 wide.
    EXPECT_EQ(slider->getContentSize(), Size(20, 30));
    EXPECT_EQ(slider->getValue(), 4);
    EXPECT_EQ(slider->getTouchPriority(), -200);
    // The slider already stands at 4, so its starting value was set without sending an event.
    EXPECT_TRUE(owner->values.empty()) << "loading does not call the game back";
    slider->setValue(7);
    // The event arrives within setValue itself, as no frame is run in between, and it arrives
    // once.
    EXPECT_EQ(owner->values, (std::vector<float>{7}));

    auto* strip = dynamic_cast<ScrollView*>(root->getChildByName("strip"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getViewSize(), Size(300, 100));
    EXPECT_EQ(strip->getDirection(), ScrollViewDirection::Horizontal);
    EXPECT_EQ(strip->getContainerSize(), Size(900, 100));
    EXPECT_FALSE(strip->isBounceable());
    // The cell is looked up in the container and not in the scroll view, since the container is
    // the part that scrolls.
    ASSERT_NE(strip->getContainer()->getChildByName("cell"), nullptr) << "layout children go into the container";
}
