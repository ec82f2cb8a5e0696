// Sprites drawn headless: placement, flips, colour, opacity, blending,
// SVG rasterised at the drawn size, and the empty fallback.
#include "NodesTestSupport.h"
#include "nodes/LayerColor.h"
#include "nodes/Sprite.h"
#include "nodes/SpriteFrame.h"

using namespace eng;
using namespace nodestest;

namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// Every case runs twice: drawn straight into the surface (headless) and
// through SDL's copies (as on a window).
class SpriteTest : public NodesTest, public ::testing::WithParamInterface<bool> {
protected:
    // 20x20 PNG: top-left red, top-right green, bottom-left blue, bottom-right yellow.
    std::string quadPng() {
        std::string path = tempDir() + "quad20.png";
        writePng(path, 20, 20, [](int x, int y) {
            if (y < 10) return x < 10 ? kRed : kGreen;
            return x < 10 ? kBlue : kYellow;
        });
        return "quad20.png";
    }
    // Colours of the four quadrant centres of a 20x20 picture centred at (50, 50).
    void expectQuadrants(SoftwareTarget& t, Color4B tl, Color4B tr, Color4B bl, Color4B br) {
        EXPECT_COLOR(t.at(45, 55), tl);
        EXPECT_COLOR(t.at(55, 55), tr);
        EXPECT_COLOR(t.at(45, 45), bl);
        EXPECT_COLOR(t.at(55, 45), br);
    }
};

TEST_P(SpriteTest, DrawsPngCentredOnItsPositionWithImageTopUp) {
    SoftwareTarget t(100, 100, 1.f, GetParam());
    Sprite* s = Sprite::create(quadPng());
    ASSERT_TRUE(s->hasPicture());
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    s->setPosition(50, 50);
    root()->addChild(s);
    t.draw(root());
    expectQuadrants(t, kRed, kGreen, kBlue, kYellow);
    EXPECT_COLOR(t.at(38, 50), kBlack);  // outside the quad
    EXPECT_COLOR(t.at(62, 50), kBlack);
}

TEST_P(SpriteTest, FlipsMirrorThePicture) {
    struct Case {
        bool fx, fy;
        Color4B tl, tr, bl, br;
    } cases[] = {
        {true, false, kGreen, kRed, kYellow, kBlue},
        {false, true, kBlue, kYellow, kRed, kGreen},
        {true, true, kYellow, kBlue, kGreen, kRed},
    };
    std::string png = quadPng();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.fx << " flipY " << c.fy);
        SoftwareTarget t(100, 100, 1.f, GetParam());
        RefPtr<Node> r = Node::create();
        Sprite* s = Sprite::create(png);
        s->setFlipX(c.fx);
        s->setFlipY(c.fy);
        s->setPosition(50, 50);
        r->addChild(s);
        t.draw(r.get());
        expectQuadrants(t, c.tl, c.tr, c.bl, c.br);
    }
}

TEST_P(SpriteTest, RotationAndScaleFollowTheTransform) {
    SoftwareTarget t(100, 100, 1.f, GetParam());
    Sprite* s = Sprite::create(quadPng());
    s->setPosition(50, 50);
    s->setRotation(90);  // clockwise: the top-left quadrant goes to the top right
    root()->addChild(s);
    t.draw(root());
    expectQuadrants(t, kBlue, kRed, kYellow, kGreen);

    s->setRotation(0);
    s->setScale(2);
    t.draw(root());
    EXPECT_COLOR(t.at(35, 65), kRed);  // 2x: quadrant centres at +-10
    EXPECT_COLOR(t.at(65, 35), kYellow);
}

TEST_P(SpriteTest, AnyAngleMirrorAndSkewDrawTheRightQuadrants) {
    // 45 degrees clockwise: each quadrant centre turns onto an axis.
    SoftwareTarget t(100, 100, 1.f, GetParam());
    Sprite* s = Sprite::create(quadPng());
    s->setPosition(50, 50);
    s->setScale(2);
    s->setRotation(45);
    root()->addChild(s);
    t.draw(root());
    EXPECT_COLOR(t.at(50, 62), kRed);     // top-left quadrant now on top
    EXPECT_COLOR(t.at(62, 50), kGreen);   // top-right now on the right
    EXPECT_COLOR(t.at(38, 50), kBlue);
    EXPECT_COLOR(t.at(50, 38), kYellow);
    EXPECT_COLOR(t.at(50 + 25, 50 + 25), kBlack);  // corner of the unturned box stays empty

    // A negative scale mirrors like a flip.
    s->setRotation(0);
    s->setScale(1);
    s->setScaleX(-1);
    t.draw(root());
    expectQuadrants(t, kGreen, kRed, kYellow, kBlue);
    s->setScaleX(1);
    s->setScaleY(-1);
    t.draw(root());
    expectQuadrants(t, kBlue, kYellow, kRed, kGreen);

    // Skewed (turned child under a stretched parent): still the right colours.
    Node* stretch = Node::create();
    stretch->setScaleX(2);
    stretch->setPosition(50, 50);
    root()->removeAllChildren();
    root()->addChild(stretch);
    Sprite* turned = Sprite::create(quadPng());
    turned->setRotation(90);
    stretch->addChild(turned);
    t.draw(root());
    EXPECT_COLOR(t.at(40, 55), kBlue);
    EXPECT_COLOR(t.at(60, 55), kRed);
    EXPECT_COLOR(t.at(40, 45), kYellow);
    EXPECT_COLOR(t.at(60, 45), kGreen);
}

TEST_P(SpriteTest, ColourAndOpacityCascadeFromParents) {
    SoftwareTarget t(100, 100, 1.f, GetParam());
    Node* parent = Node::create();
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 255));
    root()->addChild(parent);
    Sprite* s = Sprite::create("white.svg");
    s->setPosition(50, 50);
    s->setColor(Color3B(255, 128, 255));
    parent->addChild(s);
    t.draw(root());
    // white x own (255,128,255) x parent (255,0,255), at half opacity over black
    EXPECT_COLOR_TOL(t.at(50, 50), Color4B(128, 0, 128, 255), 4);

    parent->setCascadeOpacityEnabled(false);
    parent->setCascadeColorEnabled(false);
    t.draw(root());
    EXPECT_COLOR_TOL(t.at(50, 50), Color4B(255, 128, 255, 255), 2);

    s->setOpacity(0);
    t.draw(root());
    EXPECT_COLOR(t.at(50, 50), kBlack);
}

TEST_P(SpriteTest, AdditiveBlendAddsOntoWhatIsBelow) {
    SoftwareTarget t(100, 100, 1.f, GetParam());
    root()->addChild(LayerColor::create(Color4B(0, 100, 0, 255), 100, 100));
    Sprite* alpha = Sprite::create("white.svg");
    alpha->setColor(Color3B(100, 0, 0));
    alpha->setPosition(25, 50);
    Sprite* add = Sprite::create("white.svg");
    add->setColor(Color3B(100, 0, 0));
    add->setPosition(75, 50);
    add->setBlendFunc(BlendFunc::additive());
    root()->addChild(alpha);
    root()->addChild(add);
    t.draw(root());
    EXPECT_COLOR(t.at(25, 50), Color4B(100, 0, 0, 255));
    EXPECT_COLOR(t.at(75, 50), Color4B(100, 100, 0, 255));
    EXPECT_EQ(BlendFunc(blendfactor::ONE, blendfactor::ONE).toMode(), BlendMode::Additive);
    EXPECT_EQ(BlendFunc::premultiplied().toMode(), BlendMode::Alpha);
}

TEST_P(SpriteTest, SvgIsRasterisedAtTheDrawnSize) {
    SoftwareTarget t(200, 200, 2.f, GetParam());  // two pixels per design unit
    Sprite* s = Sprite::create("quad.png");  // .png finds quad.svg
    ASSERT_TRUE(s->hasPicture());
    ASSERT_TRUE(s->getTexture()->isVector());
    EXPECT_EQ(s->getContentSize(), Size(40, 40));
    s->setPosition(50, 50);
    s->setScale(1.5f);
    root()->addChild(s);
    t.draw(root());
    // 40 units x 1.5 x 2 px = 120 px: the raster is at least that, not the 40 px source.
    EXPECT_GE(s->getTexture()->pixelsWide(), 120);
    EXPECT_LE(s->getTexture()->pixelsWide(), 160);
    // Quadrant boundary at x = 50 stays sharp: one design unit either side.
    EXPECT_COLOR(t.at(49, 60), kRed);
    EXPECT_COLOR(t.at(51, 60), kGreen);
    EXPECT_COLOR(t.at(49, 40), kBlue);
    EXPECT_COLOR(t.at(51, 40), kYellow);
}

TEST_P(SpriteTest, TextureRectShowsPartOfTheImage) {
    SoftwareTarget t(100, 100, 1.f, GetParam());
    Sprite* s = Sprite::create(quadPng(), Rect(10, 10, 10, 10));  // bottom-right quarter
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
    s->setPosition(50, 50);
    root()->addChild(s);
    t.draw(root());
    EXPECT_COLOR(t.at(50, 50), kYellow);
    EXPECT_COLOR(t.at(43, 50), kBlack);

    s->setTextureRect(Rect(0, 0, 10, 10));
    t.draw(root());
    EXPECT_COLOR(t.at(50, 50), kRed);
}

TEST_P(SpriteTest, MissingPictureGivesAnEmptySpriteAndOneLogLine) {
    LogCapture log;
    SoftwareTarget t(100, 100, 1.f, GetParam());
    Sprite* s = Sprite::create("no_such_picture.png");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->hasPicture());
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_TRUE(log.mentions("no_such_picture.png"));
    s->setPosition(50, 50);
    s->setFlipX(true);
    s->setColor(Color3B(1, 2, 3));
    root()->addChild(s);
    t.draw(root());
    EXPECT_EQ(t.renderer->drawCallsThisFrame(), 0u);

    size_t lines = log.errors.size();
    Sprite::create("no_such_picture.png");
    EXPECT_EQ(log.errors.size(), lines);  // reported once

    Sprite* none = Sprite::createWithTexture(nullptr);
    EXPECT_FALSE(none->hasPicture());
    Sprite* noFrame = Sprite::createWithSpriteFrame(nullptr);
    EXPECT_FALSE(noFrame->hasPicture());
}

TEST_P(SpriteTest, ReinitialisingKeepsNodeStateAndSwapsThePicture) {
    Sprite* s = Sprite::create(quadPng());
    s->setPosition(10, 20);
    s->setTag(999);
    s->addChild(Node::create());
    EXPECT_TRUE(s->initWithFile("quad.svg"));
    EXPECT_EQ(s->getContentSize(), Size(40, 40));
    EXPECT_EQ(s->getPosition(), Vec2(10, 20));
    EXPECT_EQ(s->getTag(), 999);
    EXPECT_EQ(s->getChildrenCount(), 1u);

    LogCapture log;
    EXPECT_FALSE(s->initWithFile("missing_again.png"));
    EXPECT_FALSE(s->hasPicture());  // a failed re-init shows nothing rather than the old picture
    EXPECT_EQ(s->getPosition(), Vec2(10, 20));

    // setTexture(file) with a missing file keeps the current picture.
    s->initWithFile("quad.svg");
    s->setTexture("missing_too.png");
    EXPECT_TRUE(s->hasPicture());
}

TEST_P(SpriteTest, TrimmedFrameKeepsItsUntrimmedBox) {
    SoftwareTarget t(100, 100, 1.f, GetParam());
    Texture* tex = TextureCache::getInstance().addImage(quadPng());
    // The red quarter, cut from a 20x20 picture whose centre it was 5 units left and up of.
    SpriteFrame* f = SpriteFrame::createWithTexture(tex, Rect(0, 0, 10, 10), Vec2(-5, 5), Size(20, 20));
    Sprite* s = Sprite::createWithSpriteFrame(f);
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    EXPECT_TRUE(s->isFrameDisplayed(f));
    s->setPosition(50, 50);
    root()->addChild(s);
    t.draw(root());
    EXPECT_COLOR(t.at(45, 55), kRed);
    EXPECT_COLOR(t.at(55, 55), kBlack);
    EXPECT_COLOR(t.at(45, 45), kBlack);
}

INSTANTIATE_TEST_SUITE_P(Paths, SpriteTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Direct" : "SdlCopies"; });

}  // namespace
