// One headless frame of a running scene holding every kind of drawable node
// here, written to PNG by the renderer's capture and checked at chosen
// pixels of the file.
#include "NodesTestSupport.h"
#include "nodes/ClippingRectangleNode.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelBMFont.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/Sprite.h"
#include "nodes/SpriteFrameCache.h"
#include "scene/Actions.h"

using namespace eng;
using namespace nodestest;

namespace {

constexpr Color4B kBackground{20, 20, 60, 255};

class SceneRender : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        LabelBMFont::purgeCachedData();
    }
    // Background, sprites (PNG, SVG, sheet frame), three labels, a clipped
    // layer and a gradient, laid out on a 400x300 design screen.
    void buildScene() {
        writePng(tempDir() + "scene_quad.png", 20, 20, [](int x, int y) {
            return y < 10 ? (x < 10 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255))
                          : (x < 10 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 0, 255));
        });
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("icons.plist");
        scene->addChild(LayerColor::create(kBackground));
        Sprite* png = Sprite::create("scene_quad.png");
        png->setPosition(40, 260);
        png->setScale(2);
        scene->addChild(png);
        Sprite* svg = Sprite::create("quad.png");  // the SVG, by its content name
        svg->setPosition(120, 260);
        svg->setFlipX(true);
        scene->addChild(svg);
        Sprite* frame = Sprite::createWithSpriteFrameName("coin.png");
        frame->setPosition(190, 260);
        scene->addChild(frame);

        title = LabelTTF::create("Tamboro", "Arial", 28);
        title->setPosition(310, 260);
        scene->addChild(title);
        score = LabelBMFont::create("777", "score.fnt");
        score->setPosition(100, 170);
        scene->addChild(score);
        digits = LabelAtlas::create("0123", "digits.svg", 10, 16, '0');
        digits->setPosition(250, 160);
        digits->setScale(2);
        scene->addChild(digits);

        ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, 0, 100, 50));
        clip->setPosition(20, 20);
        scene->addChild(clip);
        LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 300, 200);
        red->setPosition(-50, -50);
        clip->addChild(red);
        // Slides right each frame but stays clipped.
        red->runAction(RepeatForever::create(MoveBy::create(1, Vec2(60, 0))));

        LayerGradient* grad = LayerGradient::create(Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 255));
        grad->setContentSize(Size(100, 80));
        grad->setPosition(280, 20);
        scene->addChild(grad);
    }
    LabelTTF* title = nullptr;
    LabelBMFont* score = nullptr;
    LabelAtlas* digits = nullptr;
};

TEST_F(SceneRender, CapturedFrameShowsEveryNodeKind) {
    startScene(400, 300);
    buildScene();
    frames(5);
    std::string path = capture("nodes_scene.png");
    PngImage png(path);
    ASSERT_TRUE(png.ok()) << path;
    EXPECT_EQ(png.width(), 400);
    EXPECT_EQ(png.height(), 300);

    // PNG sprite at scale 2: quadrant centres 10 units from its centre.
    EXPECT_COLOR(png.at(30, 270), Color4B(255, 0, 0, 255));
    EXPECT_COLOR(png.at(50, 250), Color4B(255, 255, 0, 255));
    // SVG sprite, mirrored: green now top left, blue bottom right.
    EXPECT_COLOR(png.at(110, 270), Color4B(0, 255, 0, 255));
    EXPECT_COLOR(png.at(130, 250), Color4B(0, 0, 255, 255));
    // Sheet frame with its own SVG file (a gold disc).
    EXPECT_COLOR(png.at(190, 260), Color4B(255, 192, 0, 255));
    EXPECT_COLOR(png.at(176, 274), kBackground);  // outside the disc, inside its box
    // Character-map label at scale 2: cells '0' and '3'.
    EXPECT_COLOR(png.at(260, 176), Color4B(0, 255, 40, 255));
    EXPECT_COLOR(png.at(320, 176), Color4B(60, 195, 70, 255));
    // Clipped layer: red inside the clip, background just outside it.
    EXPECT_COLOR(png.at(22, 22), Color4B(255, 0, 0, 255));
    EXPECT_COLOR(png.at(118, 68), Color4B(255, 0, 0, 255));
    EXPECT_COLOR(png.at(125, 40), kBackground);
    EXPECT_COLOR(png.at(60, 75), kBackground);
    // Gradient: white at the top, black at the bottom, grey in the middle.
    EXPECT_COLOR_TOL(png.at(330, 98), Color4B(255, 255, 255, 255), 12);
    EXPECT_COLOR_TOL(png.at(330, 22), Color4B(0, 0, 0, 255), 12);
    EXPECT_COLOR_TOL(png.at(330, 60), Color4B(128, 128, 128, 255), 16);

    // Labels: lit pixels inside their boxes, the game font in its gradient colours.
    Rect tb = title->boundingBox();
    int titleLit = 0, scoreYellow = 0;
    for (int y = static_cast<int>(tb.getMinY()); y < static_cast<int>(tb.getMaxY()); ++y)
        for (int x = static_cast<int>(tb.getMinX()); x < static_cast<int>(tb.getMaxX()); ++x)
            if (png.at(static_cast<float>(x), static_cast<float>(y)).r > 200) ++titleLit;
    Rect sb = score->boundingBox();
    for (int y = static_cast<int>(sb.getMidY()); y < static_cast<int>(sb.getMaxY()); ++y)
        for (int x = static_cast<int>(sb.getMinX()); x < static_cast<int>(sb.getMaxX()); ++x) {
            Color4B c = png.at(static_cast<float>(x), static_cast<float>(y));
            if (c.r > 200 && c.g > 150 && c.b < 80) ++scoreYellow;
        }
    EXPECT_GT(titleLit, 50);
    EXPECT_GT(scoreYellow, 50);
}

TEST_F(SceneRender, TextChangesShowInTheNextFrame) {
    startScene(400, 300);
    buildScene();
    frames(1);
    digits->setString("9");
    PngImage png(capture("nodes_scene_text.png"));
    EXPECT_COLOR(png.at(260, 176), Color4B(180, 75, 130, 255));  // '9'
    EXPECT_COLOR(png.at(280, 176), kBackground);                 // the old second glyph is gone
}

TEST_F(SceneRender, HighDensityTargetKeepsDesignLayout) {
    startScene(400, 300, 2.f);  // 800x600 pixels for the same design
    buildScene();
    frames(2);
    PngImage png(capture("nodes_scene_2x.png"), 2.f);
    EXPECT_EQ(png.width(), 800);
    EXPECT_COLOR(png.at(30, 270), Color4B(255, 0, 0, 255));
    EXPECT_COLOR(png.at(190, 260), Color4B(255, 192, 0, 255));
    EXPECT_COLOR(png.at(22, 22), Color4B(255, 0, 0, 255));
    EXPECT_COLOR(png.at(125, 40), kBackground);
}

}  // namespace
