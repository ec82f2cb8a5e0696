// The span kernels of the software raster against the plain per-pixel path:
// both must leave exactly the same bytes for every kind of quad the
// renderer sends (unscaled, scaled, mirrored, turned, cut by the clip or by
// the surface edge), with every kind of modulation and both blends.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "render/SoftwareRaster.h"

using namespace eng;
using namespace eng::softraster;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The deleter travels with the pointer, so a surface is freed with SDL_FreeSurface when it goes
// out of scope. A failed creation gives a null pointer, which the tests check with ASSERT_TRUE
// before the first use. In this format a pixel read as a uint32_t is 0xAARRGGBB, and the literals
// and shifts below rely on that.
SurfacePtr makeSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
}

// The pitch counts bytes and may be larger than w * 4, so the row offset is applied to a byte
// pointer and x is indexed after the cast. There is no bounds check: x and y must lie on the
// surface.
uint32_t& at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// Deterministic texels: runs of empty, opaque and translucent pixels (the
// runs matter: the kernels take shortcuts for groups of them).
SurfacePtr makeSource(int w, int h) {
    SurfacePtr s = makeSurface(w, h);
    uint32_t state = 12345;
    // The multiplication wraps modulo 2^32, which unsigned arithmetic defines, so the fixed seed
    // gives the same texels on each run and a failure can be repeated.
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t rgb = next() >> 8;
            // Bands are 5 pixels wide and shift by one step every 3 rows. At (12, 4) this is 2 + 1
            // = 3, the ramp band, whose alpha there is 12 * 7 + 4 = 88.
            int band = (x / 5 + y / 3) % 4;
            uint32_t a = band == 0 ? 0u : band == 1 ? 255u : band == 2 ? (next() >> 24) : (x * 7 + y) % 256;
            // Texels with alpha 0 keep their random colour, so a path that let the colour of an
            // empty texel through would show up as a difference.
            at(s.get(), x, y) = (a << 24) | (rgb & 0xffffffu);
        }
    return s;
}

// A backdrop with varied colour and alpha, some near white to saturate.
void fillBackdrop(SDL_Surface* s) {
    // The values depend on x and y alone, so repeated calls give identical backdrops. The
    // comparison test relies on this to restart both targets and to rebuild a reference copy.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            uint32_t a = (x + y) % 3 == 0 ? 255u : static_cast<uint32_t>((x * 13 + y * 5) % 256);
            uint32_t r = static_cast<uint32_t>(x * 4 % 256), g = static_cast<uint32_t>(y * 5 % 256),
                     b = (x * y) % 7 == 0 ? 250u : static_cast<uint32_t>((x + 3 * y) % 256);
            at(s, x, y) = (a << 24) | (r << 16) | (g << 8) | b;
        }
}

AffineTransform turned(double degrees, double scale, double cx, double cy, double tcx, double tcy) {
    // Destination (cx, cy) maps to texel (tcx, tcy); destination turned by `degrees`.
    double r = degrees * 3.14159265358979323846 / 180.0, c = std::cos(r) / scale, s = std::sin(r) / scale;
    // The order is such that x' = c*x - s*y + tx and y' = s*x + c*y + ty. Dividing by `scale`
    // makes the quad larger, because the map runs from destination to texel: at scale 2 one
    // destination pixel advances half a texel.
    AffineTransform m{static_cast<float>(c), static_cast<float>(s), static_cast<float>(-s), static_cast<float>(c), 0, 0};
    // Solves for the offset that puts the centre in place. A quarter turn about (40, 30) onto
    // (18.5, 14.5) has c near 0 and s = 1, so tx = 18.5 + 30 = 48.5 and ty = 14.5 - 40 = -25.5.
    m.tx = static_cast<float>(tcx - (c * cx - s * cy));
    m.ty = static_cast<float>(tcy - (s * cx + c * cy));
    return m;
}

// `clip` is in destination pixels and may reach past the surface; `srcArea` is in texels of the
// source.
struct QuadCase {
    const char* name;
    AffineTransform toTexel;
    PixelRect clip;
    PixelRect srcArea;
};

// The source sizes are odd on purpose for the kernels' groups of four: an unscaled row of 37
// pixels is nine groups and one pixel over.
constexpr int kSrcW = 37, kSrcH = 29, kDstW = 80, kDstH = 60;
const PixelRect kWholeDst{0, 0, kDstW, kDstH};
const PixelRect kWholeSrc{0, 0, kSrcW, kSrcH};

// Offsets are in texels as well. With {1, 0, 0, 1, -5, -3} destination (5, 3) takes texel (0, 0);
// with 0.5 and -2 the source starts at x = 4 and ends at x = 78. "mirrored" walks the texels
// backwards, from 37 at x = 13 down to 0 at x = 50. "over the surface edges" begins at texel 25 in
// column 0, so the left part of the source falls outside.
const QuadCase kQuads[] = {
    {"unscaled", {1, 0, 0, 1, -5, -3}, kWholeDst, kWholeSrc},
    {"unscaled, part of the source", {1, 0, 0, 1, -5, -3}, kWholeDst, {3, 2, 30, 25}},
    {"twice the size", {0.5f, 0, 0, 0.5f, -2, -1}, kWholeDst, kWholeSrc},
    {"shrunk unevenly", {1.7f, 0, 0, 1.3f, -4, -2}, kWholeDst, kWholeSrc},
    {"stretched by a fraction", {0.77f, 0, 0, 0.61f, -1.3f, -0.4f}, kWholeDst, kWholeSrc},
    {"mirrored", {-1, 0, 0, 1, 50, -4}, kWholeDst, kWholeSrc},
    {"flipped upside down", {1, 0, 0, -1, -10, 40}, kWholeDst, kWholeSrc},
    {"turned", turned(30, 1.0, 40, 30, 18.5, 14.5), kWholeDst, kWholeSrc},
    {"turned and scaled", turned(-115, 1.6, 40, 30, 18.5, 14.5), kWholeDst, kWholeSrc},
    {"quarter turn", turned(90, 1.0, 40, 30, 18.5, 14.5), kWholeDst, kWholeSrc},
    {"cut by the clip", {1, 0, 0, 1, -20, -10}, {23, 14, 41, 33}, kWholeSrc},
    {"turned, cut by the clip", turned(12, 0.8, 40, 30, 18.5, 14.5), {30, 20, 53, 41}, kWholeSrc},
    {"over the surface edges", {0.6f, 0, 0, 0.6f, 25, 12}, kWholeDst, kWholeSrc},
    {"clip beyond the surface", {1, 0, 0, 1, 8, 5}, {-10, -10, 200, 200}, kWholeSrc},
};

const Color4B kModulates[] = {
    {255, 255, 255, 255},  // plain
    {255, 255, 255, 128},  // opacity only
    {200, 100, 50, 180},   // tint and opacity
    {255, 128, 0, 255},    // tint, opaque
    {255, 255, 255, 1},    // nearly invisible
};

std::string describe(const QuadCase& q, Color4B m, Blend b) {
    return std::string(q.name) + " rgba(" + std::to_string(m.r) + "," + std::to_string(m.g) + "," +
           std::to_string(m.b) + "," + std::to_string(m.a) + ") " + (b == Blend::Alpha ? "alpha" : "additive");
}

}  // namespace

// Runs 14 quads with 5 modulations and 2 blends, 140 combinations, through both paths. Equality
// alone would also hold if both drew nothing, so pixels changed from the backdrop are counted too.
TEST(SoftwareRaster, SpanKernelsDrawWhatThePerPixelPathDraws) {
    SurfacePtr src = makeSource(kSrcW, kSrcH);
    SurfacePtr fast = makeSurface(kDstW, kDstH), plain = makeSurface(kDstW, kDstH);
    ASSERT_TRUE(src && fast && plain);
    for (const QuadCase& q : kQuads)
        for (Color4B m : kModulates)
            for (Blend b : {Blend::Alpha, Blend::Additive}) {
                SCOPED_TRACE(describe(q, m, b));
                // Both targets start afresh for each combination; otherwise a difference left by
                // one would be reported again under the next.
                fillBackdrop(fast.get());
                fillBackdrop(plain.get());
                drawTexturedQuad(fast.get(), q.clip, src.get(), q.srcArea, q.toTexel, m, b);
                drawTexturedQuadPerPixel(plain.get(), q.clip, src.get(), q.srcArea, q.toTexel, m, b);
                int changed = 0, differ = 0, firstX = -1, firstY = -1;
                SurfacePtr backdrop = makeSurface(kDstW, kDstH);
                fillBackdrop(backdrop.get());
                for (int y = 0; y < kDstH; ++y)
                    for (int x = 0; x < kDstW; ++x) {
                        if (at(plain.get(), x, y) != at(backdrop.get(), x, y)) ++changed;
                        // `differ++` is reached only for a differing pixel, and its old value is 0
                        // just once, so the coordinates kept are those of the first mismatch in
                        // row order.
                        if (at(fast.get(), x, y) != at(plain.get(), x, y) && differ++ == 0) {
                            firstX = x;
                            firstY = y;
                        }
                    }
                // The message is evaluated only when the check fails, so firstX and firstY are
                // valid coordinates by then and not -1.
                EXPECT_EQ(differ, 0) << "first at " << firstX << "," << firstY << ": " << std::hex
                                     << at(fast.get(), firstX, firstY) << " vs " << at(plain.get(), firstX, firstY);
                // A case that draws nothing would compare nothing.
                if (m.a > 1) {
                    // Opacity 1 is exempt because it scales a texel's contribution to about 1/255,
                    // which rounding may swallow entirely.
                    EXPECT_GT(changed, 0);
                }
            }
}

// The per-pixel path itself, on values worked out by hand.
TEST(SoftwareRaster, BlendsKnownPixels) {
    struct Case {
        const char* name;
        uint32_t texel, backdrop;
        Color4B modulate;
        Blend blend;
        uint32_t expected;
    };
    // Worked values: half over black gives red 255 * 128 / 255 = 128 = 0x80, with alpha staying
    // full. Over a clear backdrop the colour is also 0x80 and is not divided by the resulting
    // alpha of 0x80, so the target holds colour already multiplied by alpha. Additive leaves the
    // backdrop's alpha alone: 0x40 stays 0x40 while 0x10 + 0x01 gives 0x11, and 0xc0 + 0x80 stops
    // at 0xff.
    const Case cases[] = {
        {"opaque replaces", 0xff102030, 0x80ffffff, {255, 255, 255, 255}, Blend::Alpha, 0xff102030},
        {"empty leaves", 0x00102030, 0x80ffffff, {255, 255, 255, 255}, Blend::Alpha, 0x80ffffff},
        {"half over black", 0x80ff0000, 0xff000000, {255, 255, 255, 255}, Blend::Alpha, 0xff800000},
        {"half over clear", 0x80ff0000, 0x00000000, {255, 255, 255, 255}, Blend::Alpha, 0x80800000},
        {"opacity halves", 0xff00ff00, 0xff000000, {255, 255, 255, 128}, Blend::Alpha, 0xff008000},
        {"tint scales colour", 0xffffffff, 0xff000000, {255, 128, 0, 255}, Blend::Alpha, 0xffff8000},
        {"additive adds", 0xff102030, 0x40010203, {255, 255, 255, 255}, Blend::Additive, 0x40112233},
        {"additive saturates", 0xffc0c0c0, 0xff808080, {255, 255, 255, 255}, Blend::Additive, 0xffffffff},
        {"additive by alpha", 0x80ff0000, 0xff000010, {255, 255, 255, 255}, Blend::Additive, 0xff800010},
    };
    SurfacePtr src = makeSurface(6, 1);
    ASSERT_TRUE(src);
    for (const Case& c : cases)
        for (auto draw : {&drawTexturedQuad, &drawTexturedQuadPerPixel}) {
            SCOPED_TRACE(std::string(c.name) + (draw == &drawTexturedQuad ? " (kernels)" : " (per pixel)"));
            // Six pixels: the kernels take four at once and the rest one by one.
            SurfacePtr dst = makeSurface(6, 1);
            for (int x = 0; x < 6; ++x) {
                at(src.get(), x, 0) = c.texel;
                at(dst.get(), x, 0) = c.backdrop;
            }
            // The identity transform gives pixel x texel x, so the quad covers the whole strip and
            // the result depends on the blend alone.
            draw(dst.get(), {0, 0, 6, 1}, src.get(), {0, 0, 6, 1}, {1, 0, 0, 1, 0, 0}, c.modulate, c.blend);
            // Pixels 0 to 3 can come from a group of four and 4 to 5 from the remainder, so
            // checking all six compares both routes with the same expected value.
            for (int x = 0; x < 6; ++x) EXPECT_EQ(at(dst.get(), x, 0), c.expected) << std::hex << "x=" << x;
        }
}
