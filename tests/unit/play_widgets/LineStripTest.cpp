// The payline strip: its eight vertices and six triangles, which part of
// the picture lands where, the packaged line pictures, and the colour
// number to picture rule.
#include <SDL.h>

#include <string>
#include <vector>

#include "PlayWidgetsTestSupport.h"
#include "play/AaLines.h"
#include "render/Texture.h"

using play_test::LogCapture;
using play_test::PlayTest;
using widgettest::SoftwareTarget;

namespace {

// One expected corner of the strip: its position and its picture coordinates. There is no z here
// because the helper below requires 0 for it.
struct Expected {
    float x, y, u, v;
};

// A wrong vertex count ends this helper at once, so the loop can't index past the shorter list,
// but the calling test goes on. Positions get a small tolerance for the float arithmetic of the
// direction. The picture coordinates 0, 0.5 and 1 are exact in a float, so they are compared
// exactly.
void expectVertices(const StickFigure& f, const std::vector<Expected>& want) {
    ASSERT_EQ(f.vertices.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_NEAR(f.vertices[i].x, want[i].x, 1e-4);
        EXPECT_NEAR(f.vertices[i].y, want[i].y, 1e-4);
        EXPECT_EQ(f.vertices[i].z, 0);
        EXPECT_EQ(f.vertices[i].u, want[i].u);
        EXPECT_EQ(f.vertices[i].v, want[i].v);
    }
}

class LineStripGeometry : public widgettest::PoolTest {};

TEST_F(LineStripGeometry, EightVerticesSixTrianglesReachingWBeyondEachEnd) {
    eng::RefPtr<AaLines> line(AaLines::createWithTexture(nullptr));
    line->extrudeLine({0, 0}, {10, 0}, 5);
    const StickFigure& f = line->getStickFigure();
    // With w = 5 the pairs stand at x = 0 - 5, 0, 10 and 10 + 5, with the lower corner first in
    // each. Both middle pairs carry u = 0.5, so the body stretches the centre column of the
    // picture and only the caps run through its two halves.
    expectVertices(f, {{-5, -5, 0, 0}, {-5, 5, 0, 1}, {0, -5, 0.5f, 0}, {0, 5, 0.5f, 1},
                       {10, -5, 0.5f, 0}, {10, 5, 0.5f, 1}, {15, -5, 1, 0}, {15, 5, 1, 1}});
    // Each quad is split as (i, i+1, i+2) and (i+2, i+1, i+3), and the next one starts at i + 2.
    // Neighbouring quads so share a pair of vertices, and three quads need only eight.
    EXPECT_EQ(f.indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6, 6, 5, 7}));
    const eng::Rect b = f.bounds();
    EXPECT_FLOAT_EQ(b.getMinX(), -5);
    EXPECT_FLOAT_EQ(b.getMaxX(), 15);
    EXPECT_FLOAT_EQ(b.getMinY(), -5);
    EXPECT_FLOAT_EQ(b.getMaxY(), 5);

    // Any direction: along d = (0.6, 0.8), a = 5d = (3, 4), b = (-4, 3).
    line->extrudeLine({0, 0}, {3, 4}, 5);
    // The first pair is from - a - b = (-3 + 4, -4 - 3) = (1, -7) and from - a + b = (-3 - 4, -4 +
    // 3) = (-7, -1). The last pair adds a to the end point: (6 + 4, 8 - 3) = (10, 5) and (6 - 4, 8
    // + 3) = (2, 11).
    expectVertices(line->getStickFigure(), {{1, -7, 0, 0}, {-7, -1, 0, 1}, {4, -3, 0.5f, 0}, {-4, 3, 0.5f, 1},
                                            {7, 1, 0.5f, 0}, {-1, 7, 0.5f, 1}, {10, 5, 1, 0}, {2, 11, 1, 1}});
    EXPECT_EQ(line->getStickFigure().indices.size(), 18u);  // replaced, not added

    // A zero-length segment is a dot of radius w.
    line->extrudeLine({5, 5}, {5, 5}, 5);
    // Such a segment has no direction to normalise, and a division by its length would put NaN
    // into the vertices. The bounds 5 - 5 to 5 + 5 on both axes show that a usable direction was
    // chosen.
    const eng::Rect dot = line->getStickFigure().bounds();
    EXPECT_FLOAT_EQ(dot.getMinX(), 0);
    EXPECT_FLOAT_EQ(dot.getMaxX(), 10);
    EXPECT_FLOAT_EQ(dot.getMinY(), 0);
    EXPECT_FLOAT_EQ(dot.getMaxY(), 10);
}

TEST_F(LineStripGeometry, LineColourNumbersCycleThroughEightPictures) {
    // The number wraps modulo 8 in both directions: 29 = 3 x 8 + 5 gives picture 5, and -1 gives
    // picture 7. A plain % yields -1 for -1 in C++, which would index before the start of a table.
    const std::pair<int, const char*> cases[] = {
        {0, "line_color_green.png"},      {1, "line_color_lightblue.png"}, {2, "line_color_yellow.png"},
        {3, "line_color_darkred.png"},    {4, "line_color_lightpurple.png"}, {5, "line_color_darkblue.png"},
        {6, "line_color_darkpurple.png"}, {7, "line_red.png"},            {8, "line_color_green.png"},
        {29, "line_color_darkblue.png"},  {-1, "line_red.png"},
    };
    for (const auto& [n, picture] : cases) EXPECT_STREQ(AaLines::pictureForLineColor(n), picture) << n;
    EXPECT_EQ(AaLines::createWithTexture(nullptr)->getBlendFunc(), eng::BlendFunc::premultiplied());
}

// A picture of three bands: red for the first cap, green for the body and
// blue for the second cap.
eng::Texture* bands() {
    // The picture is 30 x 10 with bands of 10, so red ends at u = 1/3 and blue begins at u = 2/3.
    // A cap covers half of the picture, so its inner third is already green; the pixels probed for
    // red and blue lie near the outer ends.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    const Uint32 colours[3] = {SDL_MapRGBA(s->format, 255, 0, 0, 255), SDL_MapRGBA(s->format, 0, 255, 0, 255),
                               SDL_MapRGBA(s->format, 0, 0, 255, 255)};
    for (int i = 0; i < 3; ++i) {
        SDL_Rect r{10 * i, 0, 10, 10};
        SDL_FillRect(s, &r, colours[i]);
    }
    eng::Texture* t = eng::Texture::createWithSurface(s);
    SDL_FreeSurface(s);
    return t;
}

class LineStripRender : public PlayTest {
protected:
    // Draws the whole scene afresh over the background. Call it after each change to the line and
    // before reading pixels or the per-frame counts, which describe the latest frame.
    void render(SoftwareTarget& target) {
        target.renderer->beginFrame(kBackground);
        scene->visit(*target.renderer, eng::DrawState());
    }
    static constexpr eng::Color4B kBackground{20, 10, 40, 255};
};

TEST_F(LineStripRender, CapsTakeTheOuterHalvesOfThePictureAndTheBodyItsMiddle) {
    SoftwareTarget target(100, 60);
    ASSERT_NE(target.sdl, nullptr);
    AaLines* line = AaLines::createWithTexture(bands());
    scene->addChild(line);
    render(target);
    EXPECT_EQ(target.renderer->drawCallsThisFrame(), 0u);  // no segment yet

    line->setPosition(0, 30);  // drawn in node space
    line->extrudeLine({20, 0}, {80, 0}, 10);
    render(target);
    EXPECT_EQ(target.renderer->trianglesThisFrame(), 6u);
    // Pixel rows count down from the top of the 60-high target while node y counts up, so y = 30
    // is row 60 - 30.
    const int row = 60 - 30;
    EXPECT_EQ(target.pixel(12, row), eng::Color4B(255, 0, 0, 255));
    EXPECT_EQ(target.pixel(25, row), eng::Color4B(0, 255, 0, 255));
    EXPECT_EQ(target.pixel(50, row - 8), eng::Color4B(0, 255, 0, 255));
    EXPECT_EQ(target.pixel(75, row), eng::Color4B(0, 255, 0, 255));
    EXPECT_EQ(target.pixel(88, row), eng::Color4B(0, 0, 255, 255));
    // Nothing outside the strip: 10 above and below, 10 beyond each end.
    for (auto [x, y] : {std::pair{50, row - 12}, {50, row + 12}, {7, row}, {93, row}})
        EXPECT_EQ(target.pixel(x, y), kBackground) << x << "," << y;

    // Upright too: the first cap at the bottom.
    line->extrudeLine({50, -20}, {50, 20}, 8);
    // The ends are now at y = 10 and y = 50, and w = 8 extends the strip to 2 and 58. Row 56
    // therefore falls in the first cap and row 4 in the second, while x = 40 is left of the side
    // at 42.
    render(target);
    EXPECT_EQ(target.pixel(50, row + 26), eng::Color4B(255, 0, 0, 255));
    EXPECT_EQ(target.pixel(46, row + 10), eng::Color4B(0, 255, 0, 255));
    EXPECT_EQ(target.pixel(53, row - 10), eng::Color4B(0, 255, 0, 255));
    EXPECT_EQ(target.pixel(50, row - 26), eng::Color4B(0, 0, 255, 255));
    EXPECT_EQ(target.pixel(40, row), kBackground);

    line->extrudeLine({20, 0}, {80, 0}, 10);
    line->setOpacity(128);
    render(target);
    const eng::Color4B half = target.pixel(50, row);
    // Opacity 128 of 255 is about 0.502: green is 255 x 0.502 + 10 x 0.498, about 133, and blue is
    // 40 x 0.498, about 20.
    EXPECT_NEAR(half.g, 128 + 5, 4);  // half the green over the background
    EXPECT_NEAR(half.b, 20, 4);
}

TEST_F(LineStripRender, EveryLineColourPictureDrawsAGlowingStrip) {
    SoftwareTarget target(100, 60);
    ASSERT_NE(target.sdl, nullptr);
    for (int n = 0; n < AaLines::kLineColorCount; ++n) {
        SCOPED_TRACE(AaLines::pictureForLineColor(n));
        LogCapture log;
        AaLines* line = AaLines::create(AaLines::pictureForLineColor(n));
        ASSERT_NE(line->getTexture(), nullptr);
        EXPECT_EQ(log.errors(), 0) << log.errorText();
        line->extrudeLine({20, 30}, {80, 30}, 5);  // the payline's half-width
        scene->addChild(line);
        render(target);
        // Rows 29 and 30 straddle the centre line (design y 30).
        const eng::Color4B core = target.pixel(50, 29);
        const eng::Color4B edge = target.pixel(50, 26);
        auto sum = [](eng::Color4B c) { return c.r + c.g + c.b; };
        // A light centre, the line's colour towards the edge, then nothing.
        EXPECT_EQ(core.a, 255);
        EXPECT_GT(sum(core), sum(edge) + 60);
        EXPECT_NE(edge, kBackground);
        // The strip covers rows 25 to 34, and its caps end at x = 15 and x = 85, so these four
        // probes lie just outside it.
        EXPECT_EQ(target.pixel(50, 30 - 7), kBackground);
        EXPECT_EQ(target.pixel(50, 30 + 7), kBackground);
        EXPECT_EQ(target.pixel(87, 30), kBackground);
        EXPECT_EQ(target.pixel(13, 30), kBackground);
        // The body is one profile along its whole length.
        EXPECT_EQ(target.pixel(30, 29), core);
        EXPECT_EQ(target.pixel(70, 26), edge);
        // The next picture must be drawn over bare background, not over this strip.
        line->removeFromParent();
    }
}

}  // namespace
