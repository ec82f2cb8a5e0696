// Art that cannot take the game down: pictures too large to rasterise are
// drawn at the raster cap, refused files load as empty textures, and a failed
// rasterisation is logged once and not retried every frame.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "NodesTestSupport.h"
#include "nodes/LabelAtlas.h"
#include "nodes/Sprite.h"
#include "support/LogCapture.h"

using namespace eng;
using namespace nodestest;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};

std::string svg(const std::string& rootAttributes) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes +
           "><rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"#ff0000\"/></svg>";
}

// Watches every SVG rasterisation (and can make it fail), passing the rest
// to SDL_image as the engine does.
struct RasterSpy {
    int calls = 0;
    int maxW = 0, maxH = 0;
    int64_t maxPixels = 0;
    bool fail = false;
    RasterSpy() {
        Texture::setSvgRasteriser([this](const std::string& source, int w, int h) -> SDL_Surface* {
            ++calls;
            maxW = std::max(maxW, w);
            maxH = std::max(maxH, h);
            maxPixels = std::max(maxPixels, int64_t{w} * h);
            if (fail) return nullptr;
            SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()));
            SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
            return s;
        });
    }
    ~RasterSpy() { Texture::setSvgRasteriser({}); }
    RasterSpy(const RasterSpy&) = delete;
    RasterSpy& operator=(const RasterSpy&) = delete;
};

uint32_t crc32(const std::string& bytes, size_t from, size_t to) {
    uint32_t c = 0xffffffffu;
    for (size_t i = from; i < to; ++i) {
        c ^= static_cast<unsigned char>(bytes[i]);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void putBe32(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}

// Both drawing paths: straight into the surface (headless) and SDL's copies (a window).
class ArtLimitsTest : public NodesTest, public ::testing::WithParamInterface<bool> {
protected:
    void drawFrames(SoftwareTarget& t, int n) {
        for (int i = 0; i < n; ++i) t.draw(root());
    }
};

TEST_P(ArtLimitsTest, OversizePicturesAreDrawnAtTheCapAndReportedOnce) {
    struct Case {
        const char* file;
        std::string source;
        Size size;
        double aspect;  // width / height of the raster
    } cases[] = {
        {"side_1e6.svg", svg("width=\"1000000\" height=\"1000000\" viewBox=\"0 0 10 10\""), Size(1e6f, 1e6f), 1},
        {"side_1e8.svg", svg("width=\"1e8\" height=\"1e8\" viewBox=\"0 0 10 10\""), Size(1e8f, 1e8f), 1},
        {"huge_viewbox.svg", svg("viewBox=\"0 0 20000000 10000000\""), Size(2e7f, 1e7f), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(tempDir() + c.file, c.source);
        RasterSpy spy;
        test_support::LogCapture log;
        SoftwareTarget t(100, 100, 1.f, GetParam());
        root()->removeAllChildren();
        Sprite* s = Sprite::create(c.file);
        ASSERT_TRUE(s->hasPicture());
        EXPECT_EQ(s->getContentSize(), c.size);
        s->setPosition(50, 50);
        root()->addChild(s);
        drawFrames(t, 3);

        EXPECT_EQ(spy.calls, 1);
        EXPECT_LE(spy.maxW, Texture::kMaxRasterSide);
        EXPECT_LE(spy.maxH, Texture::kMaxRasterSide);
        EXPECT_LE(spy.maxPixels, Texture::kMaxRasterPixels);
        // The largest raster within the cap, in the picture's proportions.
        int w = s->getTexture()->pixelsWide(), h = s->getTexture()->pixelsHigh();
        EXPECT_TRUE(w == Texture::kMaxRasterSide || h == Texture::kMaxRasterSide ||
                    int64_t{w + 1} * (h + 1) > Texture::kMaxRasterPixels)
            << w << "x" << h;
        EXPECT_NEAR(static_cast<double>(w) / h, c.aspect, 0.01);
        EXPECT_COLOR(t.at(50, 50), kRed);

        EXPECT_EQ(log.errors(), 0) << log.all();
        ASSERT_EQ(log.count(LogLevel::Warning), 1) << log.all();
        std::string line = log.first(LogLevel::Warning);
        EXPECT_NE(line.find(c.file), std::string::npos) << line;
        EXPECT_NE(line.find(std::to_string(w) + "x" + std::to_string(h)), std::string::npos) << line;
        char wanted[64];
        std::snprintf(wanted, sizeof wanted, "%.0fx%.0f", static_cast<double>(c.size.width),
                      static_cast<double>(c.size.height));
        EXPECT_NE(line.find(wanted), std::string::npos) << line;

        // Other scales above the cap share that raster: no new work, no new line.
        s->setScale(0.8f);
        drawFrames(t, 3);
        s->setScale(1.3f);
        drawFrames(t, 3);
        EXPECT_EQ(spy.calls, 1);
        EXPECT_EQ(log.size(), 1u) << log.all();
        TextureCache::getInstance().removeAllTextures();
    }
}

TEST_P(ArtLimitsTest, HugePictureDrawnSmallGetsASmallRaster) {
    writeFile(tempDir() + "small_1e8.svg", svg("width=\"1e8\" height=\"1e8\" viewBox=\"0 0 10 10\""));
    RasterSpy spy;
    test_support::LogCapture log;
    SoftwareTarget t(100, 100, 1.f, GetParam());
    Sprite* s = Sprite::create("small_1e8.svg");
    s->setScale(40.f / 1e8f);
    s->setPosition(50, 50);
    root()->addChild(s);
    drawFrames(t, 2);
    EXPECT_EQ(spy.calls, 1);
    EXPECT_GE(spy.maxW, 40);
    EXPECT_LE(spy.maxW, 52);
    EXPECT_COLOR(t.at(50, 50), kRed);
    EXPECT_COLOR(t.at(25, 50), Color4B(0, 0, 0, 255));
    EXPECT_EQ(log.size(), 0u) << log.all();
}

TEST_P(ArtLimitsTest, CapThatStillMeetsTheDrawnSizeIsNotReported) {
    // 3500 units at 1.1x need 3850 pixels; the size step above (1.25x) would
    // be 4375, over the cap, so the raster is capped at 4096: enough.
    writeFile(tempDir() + "wide.svg", svg("width=\"3500\" height=\"100\" viewBox=\"0 0 3500 100\""));
    RasterSpy spy;
    test_support::LogCapture log;
    SoftwareTarget t(100, 100, 1.f, GetParam());
    Sprite* s = Sprite::create("wide.svg");
    s->setScale(1.1f);
    s->setPosition(50, 50);
    root()->addChild(s);
    drawFrames(t, 2);
    EXPECT_EQ(spy.calls, 1);
    EXPECT_GE(s->getTexture()->pixelsWide(), 3850);
    EXPECT_LE(s->getTexture()->pixelsWide(), Texture::kMaxRasterSide);
    EXPECT_COLOR(t.at(50, 50), kRed);
    EXPECT_EQ(log.size(), 0u) << log.all();
}

TEST_P(ArtLimitsTest, FarZoomedPictureShowsTheRightPart) {
    // 20x20, quadrants red, green / blue, yellow; zoomed 40x it is 800 pixels
    // across, most of it outside the 100x100 output.
    writePng(tempDir() + "quad20.png", 20, 20, [](int x, int y) {
        if (y < 10) return x < 10 ? kRed : Color4B(0, 255, 0, 255);
        return x < 10 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 0, 255);
    });
    const Color4B red = kRed, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
    struct Case {
        float rotation;
        Vec2 centre;  // where the quadrants meet
        Color4B tl, tr, bl, br;
    } cases[] = {
        {0, {50, 50}, red, green, blue, yellow},
        {0, {63, 41}, red, green, blue, yellow},
        {90, {37, 58}, blue, red, yellow, green},
        {180, {50, 50}, yellow, blue, green, red},
    };
    SoftwareTarget t(100, 100, 1.f, GetParam());
    Sprite* s = Sprite::create("quad20.png");
    s->setScale(40);
    root()->addChild(s);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " at " << c.centre.x << "," << c.centre.y);
        s->setRotation(c.rotation);
        s->setPosition(c.centre);
        t.draw(root());
        // Just past the centres of the texels at the seam (each 40 pixels): pure
        // colours even where a window's copies filter.
        const float x = c.centre.x, y = c.centre.y, d = 22;
        EXPECT_COLOR(t.at(x - d, y + d), c.tl);
        EXPECT_COLOR(t.at(x + d, y + d), c.tr);
        EXPECT_COLOR(t.at(x - d, y - d), c.bl);
        EXPECT_COLOR(t.at(x + d, y - d), c.br);
        EXPECT_COLOR(t.at(2, 98), c.tl);  // corners of the output: still the picture
        EXPECT_COLOR(t.at(98, 2), c.br);
    }
}

TEST_P(ArtLimitsTest, RefusedPicturesLoadEmptyAndAreReportedOnce) {
    // A valid picture padded past the file limit: refused on its size alone.
    std::string padded = svg("width=\"10\" height=\"10\"");
    padded.insert(padded.find("<rect"), "<!--" + std::string(Texture::kMaxImageFileBytes, ' ') + "-->");
    writeFile(tempDir() + "oversize.svg", padded);
    writePng(tempDir() + "tiny.png", 2, 2, [](int, int) { return kRed; });
    std::string png = FileUtils::getInstance().getStringFromFile(tempDir() + "tiny.png");
    ASSERT_GT(png.size(), 33u);
    writeFile(tempDir() + "oversize.png", png + std::string(Texture::kMaxImageFileBytes, '\0'));
    // A tiny file whose header claims 20000x20000 pixels (1.6 GB decoded).
    std::string bomb = png;
    putBe32(bomb, 16, 20000);
    putBe32(bomb, 20, 20000);
    putBe32(bomb, 29, crc32(bomb, 12, 29));
    writeFile(tempDir() + "bomb.png", bomb);

    struct Case {
        const char* file;
        std::string source;  // empty: written above
        const char* why;
    } cases[] = {
        {"zero.svg", svg("width=\"0\" height=\"0\""), "no usable width/height"},
        {"zero_viewbox.svg", svg("viewBox=\"0 0 0 0\""), "no usable width/height"},
        {"negative.svg", svg("width=\"-50\" height=\"-50\" viewBox=\"0 0 10 10\""), "no usable width/height"},
        {"infinite.svg", svg("width=\"1e39\" height=\"10\""), "no usable width/height"},
        {"oversize.svg", "", "bytes, above the limit"},
        {"oversize.png", "", "bytes, above the limit"},
        {"bomb.png", "", "20000x20000 pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (!c.source.empty()) writeFile(tempDir() + c.file, c.source);
        RasterSpy spy;
        test_support::LogCapture log;
        SoftwareTarget t(100, 100, 1.f, GetParam());
        root()->removeAllChildren();
        Sprite* s = Sprite::create(c.file);
        ASSERT_NE(s->getTexture(), nullptr);
        EXPECT_TRUE(s->getTexture()->isEmpty());
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
        ASSERT_EQ(log.errors(), 1) << log.all();
        EXPECT_NE(log.first(LogLevel::Error).find(c.file), std::string::npos) << log.all();
        EXPECT_NE(log.first(LogLevel::Error).find(c.why), std::string::npos) << log.all();

        s->setPosition(50, 50);
        root()->addChild(s);
        root()->addChild(Sprite::create(c.file));  // cached: not read or reported again
        drawFrames(t, 3);
        EXPECT_EQ(t.renderer->drawCallsThisFrame(), 0u);
        EXPECT_EQ(spy.calls, 0);
        EXPECT_EQ(log.size(), 1u) << log.all();
    }
}

TEST_P(ArtLimitsTest, ZeroSizeWithAViewBoxTakesTheViewBox) {
    // As nanosvg reads it: a zero width or height is no size at all.
    writeFile(tempDir() + "zero_sized.svg", svg("width=\"0\" height=\"0\" viewBox=\"0 0 30 20\""));
    test_support::LogCapture log;
    SoftwareTarget t(100, 100, 1.f, GetParam());
    Sprite* s = Sprite::create("zero_sized.svg");
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    s->setPosition(50, 50);
    root()->addChild(s);
    t.draw(root());
    EXPECT_COLOR(t.at(50, 50), kRed);
    EXPECT_EQ(log.size(), 0u) << log.all();
}

TEST_P(ArtLimitsTest, FailedRasterisationIsTriedOncePerSize) {
    RasterSpy spy;
    spy.fail = true;
    test_support::LogCapture log;
    SoftwareTarget t(100, 100, 1.f, GetParam());
    Sprite* s = Sprite::create("white.svg");
    s->setPosition(50, 50);
    root()->addChild(s);
    drawFrames(t, 5);
    EXPECT_EQ(spy.calls, 1);
    ASSERT_EQ(log.errors(), 1) << log.all();
    EXPECT_NE(log.first(LogLevel::Error).find("white.svg"), std::string::npos);
    EXPECT_NE(log.first(LogLevel::Error).find("20x20"), std::string::npos);
    EXPECT_COLOR(t.at(50, 50), Color4B(0, 0, 0, 255));  // nothing drawn

    // Another size is another try, once; the failed one stays failed.
    s->setScale(2);
    drawFrames(t, 3);
    EXPECT_EQ(spy.calls, 2);
    EXPECT_EQ(log.errors(), 2);
    s->setScale(1);
    drawFrames(t, 3);
    s->getTexture()->prepareRaster(1);
    EXPECT_EQ(spy.calls, 2);
    EXPECT_EQ(log.size(), 2u) << log.all();

    // The picture itself is not spoilt: a size not yet tried works.
    spy.fail = false;
    s->setScale(3);
    drawFrames(t, 2);
    EXPECT_EQ(spy.calls, 3);
    EXPECT_COLOR(t.at(50, 50), Color4B(255, 255, 255, 255));
    EXPECT_EQ(log.size(), 2u) << log.all();
}

TEST_P(ArtLimitsTest, CharacterMapOnARefusedSheetAddsNoSecondReport) {
    writeFile(tempDir() + "no_size_digits.svg", svg("width=\"0\" height=\"0\""));
    test_support::LogCapture log;
    SoftwareTarget t(100, 100, 1.f, GetParam());
    LabelAtlas* l = LabelAtlas::create("123", "no_size_digits.svg", 10, 16, '0');
    root()->addChild(l);
    drawFrames(t, 3);
    EXPECT_EQ(l->getContentSize(), Size(30, 16));
    EXPECT_EQ(log.size(), 1u) << log.all();
}

INSTANTIATE_TEST_SUITE_P(Paths, ArtLimitsTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Direct" : "SdlCopies"; });

}  // namespace
