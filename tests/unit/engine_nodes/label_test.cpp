// Labels: system-font, styled game-font and character-map labels; their
// text, size, re-rasterising, alignment, styles and broken inputs.
#include "NodesTestSupport.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelBMFont.h"
#include "nodes/LabelTTF.h"
#include "render/Texture.h"

using namespace eng;
using namespace nodestest;

namespace {

// Each test begins and ends with an empty game-font cache. Without that, a descriptor loaded or
// found missing by one test would still be remembered in the next, and a test that counts log
// messages would depend on the order of the run.
class LabelTest : public NodesTest {
protected:
    void SetUp() override {
        NodesTest::SetUp();
        LabelBMFont::purgeCachedData();
    }
    void TearDown() override {
        LabelBMFont::purgeCachedData();
        NodesTest::TearDown();
    }
};

bool isNear(Color4B c, Color4B want, int tol) { return near(c, want, tol); }

TEST_F(LabelTest, EveryKindShowsItsTextToDumpsAndThroughTheCommonInterface) {
    Node* labels[] = {LabelTTF::create("12", "Arial", 20), LabelBMFont::create("12", "score.fnt"),
                      LabelAtlas::create("12", "digits.svg", 10, 16, '0')};
    const char* classes[] = {"LabelTTF", "LabelBMFont", "LabelAtlas"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(classes[i]);
        EXPECT_STREQ(labels[i]->getClassName(), classes[i]);
        // A cross-cast from the node to the text interface works only if the label class derives
        // from both. It gives null otherwise, so the ASSERT has to stand before the first use of
        // text.
        auto* text = dynamic_cast<LabelProtocol*>(labels[i]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(labels[i]->getDisplayedText(), "12");
        float w = labels[i]->getContentSize().width;
        // No draw happens between this call and the checks, so setString itself, or the size
        // getter, must bring the size up to date. For the character map with 10-wide cells the
        // width goes from 20 to 70.
        text->setString("1,234:5");
        EXPECT_EQ(text->getString(), "1,234:5");
        EXPECT_EQ(labels[i]->getDisplayedText(), "1,234:5");
        EXPECT_GT(labels[i]->getContentSize().width, w);
    }
}

TEST_F(LabelTest, TtfSizeFollowsTextFontSizeAndBox) {
    LabelTTF* l = LabelTTF::create("Spin", "Arial", 20);
    Size small = l->getContentSize();
    EXPECT_GT(small.width, 20);
    EXPECT_GT(small.height, 18);
    EXPECT_LT(small.height, 30);
    l->setFontSize(40);
    // Glyph metrics need not scale exactly with the font size, so doubling it is checked with a
    // margin of 15% of the small size. A height of 24 would have to become 48, give or take 3.6.
    EXPECT_NEAR(l->getContentSize().width, small.width * 2, small.width * 0.15f);
    EXPECT_NEAR(l->getContentSize().height, small.height * 2, small.height * 0.15f);

    // Empty text collapses both sides to zero; not even the height of one line remains.
    l->setString("");
    EXPECT_EQ(l->getContentSize(), Size(0, 0));

    // A fixed width wraps at spaces and keeps that width.
    LabelTTF* wrapped = LabelTTF::create("one two three four", "Arial", 20, Size(70, 0), TextHAlign::Left);
    EXPECT_EQ(wrapped->getContentSize().width, 70);
    EXPECT_GE(wrapped->getTextLayout().lines.size(), 3u);
    // With both sides of the box given, the content size is the box itself, however small the
    // text.
    LabelTTF* boxed = LabelTTF::create("x", "Arial", 20, Size(100, 50), TextHAlign::Center, TextVAlign::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(100, 50));
    // Unknown font names fall back to a DejaVu face rather than failing.
    EXPECT_GT(LabelTTF::create("x", "NoSuchFace-Bold", 20)->getContentSize().width, 0);
}

TEST_F(LabelTest, TtfRasterisesOncePerTextAndScaleBucket) {
    SoftwareTarget t(300, 100);
    LabelTTF* l = LabelTTF::create("Coins", "Arial", 24);
    l->setPosition(150, 50);
    root()->addChild(l);
    // The first draw makes the raster and the next two must reuse it, so the counter stays at 1.
    for (int i = 0; i < 3; ++i) t.draw(root());
    EXPECT_EQ(l->rasterisations(), 1u);
    l->setString("Coins");  // same text
    t.draw(root());
    EXPECT_EQ(l->rasterisations(), 1u);
    l->setString("More coins");
    t.draw(root());
    EXPECT_EQ(l->rasterisations(), 2u);
    l->setScale(1.1f);  // still inside the same bucket as 1.0? buckets are powers of 1.25
    t.draw(root());
    l->setScale(3);
    t.draw(root());
    // The count was 2 before the two scale changes. If 1.1 shares the bucket of 1, only the draw
    // at scale 3 adds a raster, giving 3. If 1.1 falls in the next bucket, both draws add one,
    // giving 4. Asking bucketFor keeps the test independent of how scales are rounded to buckets.
    EXPECT_EQ(l->rasterisations(), Texture::bucketFor(1.1f) == Texture::bucketFor(1.f) ? 3u : 4u);
    // The raster has the pixels of the drawn size: sharp, not an upscaled bitmap.
    Texture* raster = l->rasterFor(3);
    ASSERT_NE(raster, nullptr);
    EXPECT_GE(raster->pixelsWide(), static_cast<int>(l->getContentSize().width * 3));

    // Counting draws never rasterises.
    l->setString("Counted");
    // The text was changed just before, so the old raster is stale. The count-only draw must
    // report its one draw call and leave the raster unmade. Had it made one, the counter read into
    // before would already include it, and the real draw below would add nothing.
    t.renderer->setCountOnly(true);
    t.draw(root());
    EXPECT_EQ(t.renderer->drawCallsThisFrame(), 1u);
    t.renderer->setCountOnly(false);
    unsigned before = l->rasterisations();
    t.draw(root());
    EXPECT_EQ(l->rasterisations(), before + 1);
}

// A layout may give a label any box or font size: the raster stays within
// the picture caps, and a label that cannot be drawn is not retried per frame.
TEST_F(LabelTest, TtfWithAbsurdBoxOrFontSizeStaysWithinTheRasterCaps) {
    struct Case {
        const char* what;
        Size box;
        float fontSize;
    } cases[] = {
        {"wide box", Size(1e9f, 20), 20},
        {"huge box", Size(1e30f, 1e30f), 20},
        {"huge font", Size(200, 40), 1e30f},
        {"tiny font", Size(200, 40), 1e-30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoftwareTarget t(200, 60);
        LabelTTF* l = LabelTTF::create("Coins", "Arial", c.fontSize, c.box, TextHAlign::Left, TextVAlign::Center);
        ASSERT_NE(l, nullptr);
        // The root is shared by all the cases, so the label of the previous case has to go or it
        // would be drawn again here.
        root()->removeAllChildren();
        root()->addChild(l);
        for (int i = 0; i < 3; ++i) t.draw(root());
        // Zero is accepted too, since a label that cannot be drawn may never get a raster. Three
        // draws must not push the counter past one.
        EXPECT_LE(l->rasterisations(), 1u);
        // A null raster is a valid outcome here; the caps are checked only when there is one.
        if (Texture* r = l->rasterFor(1)) {
            EXPECT_LE(r->pixelsWide(), Texture::kMaxRasterSide);
            EXPECT_LE(r->pixelsHigh(), Texture::kMaxRasterSide);
            // One side is widened to 64 bits before multiplying, because the product of two int
            // sides can overflow: 50000 x 50000 is already 2.5e9.
            EXPECT_LE(int64_t{r->pixelsWide()} * r->pixelsHigh(), Texture::kMaxRasterPixels);
        }
    }
}

TEST_F(LabelTest, TtfAlignsInsideItsBoxAndTakesTheNodeColour) {
    SoftwareTarget t(300, 100);
    struct Case {
        TextHAlign h;
        bool left, middle, right;  // thirds of the box holding text
    } cases[] = {{TextHAlign::Left, true, false, false},
                 {TextHAlign::Center, false, true, false},
                 {TextHAlign::Right, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        // A fresh root for each alignment keeps the text of the previous case out of the counted
        // thirds.
        RefPtr<Node> r = Node::create();
        LabelTTF* l = LabelTTF::create("III", "Arial", 30, Size(300, 60), c.h, TextVAlign::Center);
        l->setAnchorPoint(Vec2(0, 0));
        // With the anchor at its lower left corner the box covers x 0..300 and y 20..80, so each
        // third counted below is 100 wide.
        l->setPosition(0, 20);
        l->setColor(Color3B(255, 0, 0));
        r->addChild(l);
        t.draw(r.get());
        EXPECT_EQ(t.countLit(Rect(0, 20, 100, 60)) > 0, c.left);
        EXPECT_EQ(t.countLit(Rect(100, 20, 100, 60)) > 0, c.middle);
        EXPECT_EQ(t.countLit(Rect(200, 20, 100, 60)) > 0, c.right);
        // Tinted red: lit pixels have no green or blue.
        EXPECT_EQ(t.count(Rect(0, 0, 300, 100), [](Color4B p) { return p.g > 20 || p.b > 20; }), 0);
        // Keeps the check above from passing on a blank frame: some pixels must be nearly full
        // red.
        EXPECT_GT(t.count(Rect(0, 0, 300, 100), [](Color4B p) { return p.r > 200; }), 20);
    }
}

TEST_F(LabelTest, GameFontDrawsItsGradientOutlineAndShadow) {
    SoftwareTarget t(300, 120);
    LabelBMFont* l = LabelBMFont::create("HH", "score.fnt");
    EXPECT_EQ(l->getTextStyle().fontSize, 60);
    EXPECT_TRUE(l->getTextStyle().gradient);
    l->setPosition(150, 60);
    root()->addChild(l);
    t.draw(root());
    Rect box = l->boundingBox();
    // Y grows upwards, so the upper half starts at the middle of the box.
    Rect upper(box.getMinX(), box.getMidY(), box.size.width, box.size.height / 2);
    Rect lower(box.getMinX(), box.getMinY(), box.size.width, box.size.height / 2);
    // The tolerance of 60 keeps the two ends of the gradient apart. Halfway between them green is
    // about 128, some 127 away from both yellow and red, so middle rows count as neither.
    auto yellowish = [](Color4B c) { return isNear(c, {255, 255, 0, 255}, 60); };
    auto reddish = [](Color4B c) { return isNear(c, {255, 0, 0, 255}, 60); };
    auto blue = [](Color4B c) { return c.b > 180 && c.r < 60 && c.g < 60; };
    EXPECT_GT(t.count(upper, yellowish), 20);
    EXPECT_EQ(t.count(lower, yellowish), 0);
    EXPECT_GT(t.count(lower, reddish), 20);
    EXPECT_GT(t.count(box, blue), 20);
    // The game font is a content name: the label reports it as given.
    EXPECT_EQ(l->getFntFile(), "score.fnt");
}

TEST_F(LabelTest, GameFontWithMissingOrBrokenDescriptorUsesDefaultsAndLogsOnce) {
    LogCapture log;
    LabelBMFont* missing = LabelBMFont::create("123", "nowhere.fnt");
    EXPECT_GT(missing->getContentSize().width, 0);
    EXPECT_TRUE(log.mentions("nowhere.fnt"));
    LabelBMFont::create("456", "nowhere.fnt");
    // The second label with the same missing descriptor adds no message, as the failure is
    // remembered until the cache is purged. This must be checked before the next label, which logs
    // errors of its own.
    EXPECT_EQ(log.errors.size(), 1u);

    // Good fields are kept, bad ones logged and left at their defaults.
    LabelBMFont* half = LabelBMFont::create("7", "half_broken.fnt");
    EXPECT_EQ(half->getTextStyle().fontSize, 40);
    EXPECT_EQ(half->getTextStyle().fontName, "DejaVuSerif.ttf");
    EXPECT_EQ(half->getTextStyle().fill, Color4B(255, 255, 255, 255));
    EXPECT_EQ(half->getTextStyle().outlineWidth, 0);
    EXPECT_TRUE(log.mentions("\"fill\""));
    EXPECT_TRUE(log.mentions("\"outline\""));

    // The text stops after the key, so the whole descriptor fails to parse, not just one field.
    // The label must still come out with a usable size.
    writeFile(tempDir() + "garbage.font.json", "{\"size\": ");
    EXPECT_GT(LabelBMFont::create("8", "garbage.fnt")->getContentSize().width, 0);
    EXPECT_TRUE(log.mentions("garbage"));

    // Width wraps like the system-font label.
    LabelBMFont* wrapped = LabelBMFont::create("11 22 33", "score.fnt", 120, TextHAlign::Center);
    EXPECT_EQ(wrapped->getContentSize().width, 120);
    EXPECT_GE(wrapped->getTextLayout().lines.size(), 2u);
}

TEST_F(LabelTest, CharMapDrawsCellsOfTheGlyphSheet) {
    // digits.svg: cells of 10x16, '0'..'9' then ':' and ';', each its own colour.
    auto cell = [](int i) {
        return Color4B(static_cast<uint8_t>(i * 20), static_cast<uint8_t>(255 - i * 20),
                       static_cast<uint8_t>(40 + i * 10), 255);
    };
    for (const char* sheet : {"digits.svg", "digits_grid.svg"}) {
        SCOPED_TRACE(sheet);
        SoftwareTarget t(100, 50, 2.f);
        RefPtr<Node> r = Node::create();
        // A character's cell is its code minus that of '0': ':' gives 58 - 48 = 10, while 'A'
        // gives 17, past the last cell, 11.
        LabelAtlas* l = LabelAtlas::create("0:9A5", sheet, 10, 16, '0');
        // Five characters of 10 units make 50, so the character without a cell still takes up its
        // width.
        EXPECT_EQ(l->getContentSize(), Size(50, 16));
        EXPECT_EQ(l->getAnchorPoint(), Vec2(0, 0));
        l->setPosition(0, 4);
        r->addChild(l);
        t.draw(r.get());
        // The label starts at (0, 4), so character k covers x 10k..10k+10 and y 4..20. The samples
        // at 10k+5, 12 are the cell centres, in design units even though the target has a scale of
        // 2.
        EXPECT_COLOR(t.at(5, 12), cell(0));
        EXPECT_COLOR(t.at(15, 12), cell(10));  // ':'
        EXPECT_COLOR(t.at(25, 12), cell(9));
        EXPECT_COLOR(t.at(35, 12), Color4B(0, 0, 0, 255));  // 'A' is not on the sheet: a gap
        EXPECT_COLOR(t.at(45, 12), cell(5));
        EXPECT_EQ(t.renderer->drawCallsThisFrame(), 4u);  // the gap draws nothing

        l->setString("1");
        EXPECT_EQ(l->getContentSize(), Size(10, 16));
        t.draw(r.get());
        EXPECT_COLOR(t.at(5, 12), cell(1));
        EXPECT_COLOR(t.at(15, 12), Color4B(0, 0, 0, 255));
    }
}

TEST_F(LabelTest, CharMapWithMissingSheetOrBadCellsKeepsItsSizeAndDrawsNothing) {
    LogCapture log;
    SoftwareTarget t(100, 50);
    LabelAtlas* missing = LabelAtlas::create("123", "no_digits.png", 10, 16, '0');
    // The size comes from the cell size and the number of characters, 3 x 10 by 16, and needs no
    // sheet.
    EXPECT_EQ(missing->getContentSize(), Size(30, 16));
    EXPECT_TRUE(log.mentions("no_digits.png"));
    LabelAtlas* zero = LabelAtlas::create("123", "digits.svg", 0, 16, '0');
    LabelAtlas* huge = LabelAtlas::create("123", "digits.svg", 500, 16, '0');
    EXPECT_TRUE(log.mentions("not positive"));
    EXPECT_TRUE(log.mentions("larger than the sheet"));
    root()->addChild(missing);
    root()->addChild(zero);
    root()->addChild(huge);
    t.draw(root());
    // All three labels share this one frame, so a single glyph drawn by any of them would fail the
    // check.
    EXPECT_EQ(t.renderer->drawCallsThisFrame(), 0u);
}

}  // namespace
