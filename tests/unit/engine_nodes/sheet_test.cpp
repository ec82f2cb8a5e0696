// Sprite sheets: our JSON descriptor found by the names content uses,
// frames by name, trimmed frames, lazy image loading and broken sheets.
#include "NodesTestSupport.h"
#include "nodes/Sprite.h"
#include "nodes/SpriteFrame.h"
#include "nodes/SpriteFrameCache.h"

using namespace eng;
using namespace nodestest;

namespace {

class SheetTest : public NodesTest {
protected:
    SpriteFrameCache& cache() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SheetTest, LoadsByContentNameAndSkipsOnlyTheBrokenFrames) {
    LogCapture log;
    ASSERT_TRUE(cache().addSpriteFramesWithFile("icons.plist"));
    for (const char* name : {"red.png", "green.png", "blue.png", "yellow.png", "coin.png", "coin_half.png"})
        EXPECT_TRUE(cache().hasSpriteFrame(name)) << name;
    for (const char* name : {"bad_rect.png", "no_image.png", "wrong_kind.png"}) {
        EXPECT_FALSE(cache().hasSpriteFrame(name)) << name;
        EXPECT_TRUE(log.mentions(name)) << name;
    }
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_TRUE(cache().isSheetLoaded("icons.plist"));
    // Images are read on first use, not when the sheet is registered.
    EXPECT_EQ(TextureCache::getInstance().textureCount(), 0u);
}

TEST_F(SheetTest, FramesDrawTheirPartOfTheImage) {
    cache().addSpriteFramesWithFile("icons.plist");
    SoftwareTarget t(100, 100);
    Sprite* green = Sprite::createWithSpriteFrameName("green.png");
    EXPECT_EQ(green->getContentSize(), Size(20, 20));
    green->setPosition(20, 20);
    // Layouts name frames like files; a name with no file behind it is a frame.
    Sprite* blue = Sprite::create("blue.png");
    EXPECT_TRUE(blue->hasPicture());
    blue->setPosition(80, 20);
    // Trimmed: 20x20 rect inside a 40x40 box, shifted 5 right and up.
    Sprite* yellow = Sprite::createWithSpriteFrameName("yellow.png");
    EXPECT_EQ(yellow->getContentSize(), Size(40, 40));
    yellow->setPosition(50, 70);
    root()->addChild(green);
    root()->addChild(blue);
    root()->addChild(yellow);
    t.draw(root());
    EXPECT_COLOR(t.at(20, 20), Color4B(0, 255, 0, 255));
    EXPECT_COLOR(t.at(80, 20), Color4B(0, 0, 255, 255));
    EXPECT_COLOR(t.at(55, 75), Color4B(255, 255, 0, 255));  // quad spans 45..65
    EXPECT_COLOR(t.at(42, 67), Color4B(0, 0, 0, 255));

    // Frames with their own file: whole image, or a rect of it.
    Sprite* coin = Sprite::createWithSpriteFrameName("coin.png");
    EXPECT_EQ(coin->getContentSize(), Size(30, 30));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("coin_half.png")->getContentSize(), Size(15, 30));
    EXPECT_EQ(TextureCache::getInstance().textureCount(), 2u);  // quad.svg and coin.svg
}

TEST_F(SheetTest, DisplayFrameSwapsPictureAndSize) {
    cache().addSpriteFramesWithFile("icons.plist");
    Sprite* s = Sprite::createWithSpriteFrameName("red.png");
    SpriteFrame* coin = cache().spriteFrameByName("coin.png");
    s->setDisplayFrame(coin);
    EXPECT_TRUE(s->isFrameDisplayed(coin));
    EXPECT_EQ(s->getContentSize(), Size(30, 30));
    s->setSpriteFrame("green.png");
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    EXPECT_FALSE(s->isFrameDisplayed(coin));

    LogCapture log;
    s->setSpriteFrame("not_there.png");  // logged, picture unchanged
    s->setDisplayFrame(nullptr);
    EXPECT_TRUE(s->isFrameDisplayed(cache().findSpriteFrame("green.png")));
    EXPECT_TRUE(log.mentions("not_there.png"));
}

TEST_F(SheetTest, BrokenSheetsAreLoggedAndLoadNothing) {
    struct Case {
        const char* name;
        const char* content;  // null: no file at all
        const char* logged;
    } cases[] = {
        {"missing.plist", nullptr, "missing.plist"},
        {"truncated.plist", "{\"frames\": {\"a.png\": {\"rect\": [0, 0,", "not valid JSON"},
        {"array.plist", "[1, 2, 3]", "no \"frames\" object"},
        {"frames_list.plist", "{\"frames\": [\"a.png\"]}", "no \"frames\" object"},
        {"empty.plist", "", "not valid JSON"},
        {"binary.plist", "\x89PNG\r\n\x1a\n\x00\x00", "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = c.name;
        if (c.content) {
            file.replace(file.find(".plist"), 6, ".sheet.json");
            writeFile(tempDir() + file, c.content);
        }
        LogCapture log;
        EXPECT_FALSE(cache().addSpriteFramesWithFile(c.name));
        EXPECT_TRUE(log.mentions(c.logged));
        EXPECT_EQ(cache().frameCount(), 0u);
    }
    LogCapture log;
    EXPECT_FALSE(cache().addSpriteFramesWithData("{\"texture\": 5, \"frames\": {\"a.png\": {\"rect\": [0,0,4,4]}}}",
                                                 "inline.sheet.json") &&
                 cache().hasSpriteFrame("a.png"));
    EXPECT_TRUE(log.mentions("\"texture\" must be a string"));
}

TEST_F(SheetTest, MissingFrameGivesEmptySpriteLoggedOnce) {
    LogCapture log;
    Sprite* s = Sprite::createWithSpriteFrameName("ghost.png");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->hasPicture());
    Sprite::createWithSpriteFrameName("ghost.png");
    Sprite::create("#ghost.png");
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.mentions("ghost.png"));

    // A frame whose image file is gone: the sprite stays empty too.
    cache().addSpriteFramesWithData("{\"frames\": {\"lost.png\": \"gone/lost.svg\"}}", tempDir() + "lost.sheet.json");
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("lost.png")->hasPicture());
}

TEST_F(SheetTest, SheetIsReadOnceAndRemovedBySheet) {
    cache().addSpriteFramesWithFile("icons.plist");
    writeFile(tempDir() + "other.sheet.json", "{\"frames\": {\"other.png\": \"white.svg\"}}");
    cache().addSpriteFramesWithFile("other.plist");
    EXPECT_EQ(cache().frameCount(), 7u);

    // Loading again does not re-read: a replaced frame stays replaced.
    SpriteFrame* mine = SpriteFrame::create("white.svg", Rect());
    cache().addSpriteFrame(mine, "red.png");
    cache().addSpriteFramesWithFile("icons.plist");
    EXPECT_EQ(cache().findSpriteFrame("red.png"), mine);

    cache().removeSpriteFramesFromFile("icons.plist");
    EXPECT_EQ(cache().frameCount(), 1u);
    EXPECT_TRUE(cache().hasSpriteFrame("other.png"));
    EXPECT_TRUE(cache().addSpriteFramesWithFile("icons.plist"));
    EXPECT_TRUE(cache().hasSpriteFrame("red.png"));

    // Unused frames go; one a sprite still shows stays valid.
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("coin.png");
    AutoreleasePool::instance().drain();  // as at the end of a frame
    cache().removeUnusedSpriteFrames();
    EXPECT_EQ(cache().frameCount(), 1u);
    EXPECT_TRUE(cache().hasSpriteFrame("coin.png"));
    cache().removeSpriteFrames();
    EXPECT_EQ(cache().frameCount(), 0u);
    EXPECT_EQ(s->getContentSize(), Size(30, 30));
    EXPECT_TRUE(s->getSpriteFrame() != nullptr && s->getSpriteFrame()->getTexture() != nullptr);
}

}  // namespace
