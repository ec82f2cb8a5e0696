/*
 * Draws a source rectangle through an affine map into a 32-bit surface, one destination row at a
 * time. drawQuad clips both rectangles, works out for each row which columns land inside the
 * source, and passes that run to a span routine as 16.16 fixed-point texel positions. Two sets of
 * span routines share this setup: a plain one that blends pixel by pixel, and a faster one that
 * handles four pixels at once where SSE2 is available. Both use the same rounded division by 255,
 * so a change to rounding or blending in one has to be repeated in the other. Tint and blend mode
 * are template arguments, which keeps those tests out of the inner loops.
 */
#include "render/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::softraster {

namespace {

// Divides by 255 with shifts. For 255 * 255, t is 65153, t >> 8 is 254, and 65407 >> 8 gives 255,
// so full times full stays full. Multiplying by 255 returns the other factor unchanged, which lets
// untinted channels pass through the tint code intact. Both inputs must be 0..255.
inline uint32_t mul255(uint32_t a, uint32_t b) {  // a*b/255, rounded
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Range of integer x (pixel centre x + 0.5) where lo <= base + slope*x < hi.
bool span(double base, double slope, double lo, double hi, double& x0, double& x1) {
    // A nearly flat slope would make the divisions below blow up. The value is then the same for
    // the whole row, so the row is either rejected outright or left with the limits it came in
    // with.
    if (std::fabs(slope) < 1e-12) {
        if (base < lo || base >= hi) return false;
        return true;  // no constraint
    }
    // With base 0.25, slope 0.5 and range 0..4 the limits are -0.5 and 7.5, which the caller
    // rounds up to columns 0..7. A negative slope reverses the ends, hence the swap; the excluded
    // end hi then becomes the start, so a column can hit it exactly and the span loops have to
    // clamp it.
    double a = (lo - base) / slope, b = (hi - base) / slope;
    if (a > b) std::swap(a, b);
    // The limits are narrowed in place, so calling this for u and then for v with the same pair
    // leaves the intersection of both ranges.
    x0 = std::max(x0, a);
    x1 = std::min(x1, b);
    return x0 < x1;
}

// Straight-alpha "over" with alpha a (0..255), red and blue in one multiply.
inline uint32_t over(uint32_t s, uint32_t o, uint32_t a) {
    // Red and blue sit in separate 16-bit lanes. The weights add up to 255, so a lane reaches at
    // most 255 * 255 + 128 = 65153 and cannot carry into its neighbour. That holds only while a is
    // at most 255.
    uint32_t inv = 255 - a;
    uint32_t rb = (s & 0xff00ffu) * a + (o & 0xff00ffu) * inv + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    uint32_t g = ((s >> 8) & 0xffu) * a + ((o >> 8) & 0xffu) * inv + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xffu;
    // Destination alpha affects the resulting alpha but not the colour mix, which is weighted by
    // source alpha alone.
    uint32_t oa = a + mul255(o >> 24, inv);
    return (oa << 24) | rb | (g << 8);
}

// The reference blend for one pixel. The tint scales alpha first, and the scaled alpha then
// decides between leaving the destination alone, overwriting it and mixing. The mr, mg, mb and ma
// arguments are ignored when kTinted is false.
template <bool kTinted, Blend kBlend>
inline void blendPixel(uint32_t& out, uint32_t s, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
    uint32_t sa = s >> 24;
    if (kTinted) {
        sa = mul255(sa, ma);
        if (mr != 255 || mg != 255 || mb != 255)
            s = (mul255((s >> 16) & 0xff, mr) << 16) | (mul255((s >> 8) & 0xff, mg) << 8) | mul255(s & 0xff, mb);
    }
    if (sa == 0) return;
    if (kBlend == Blend::Alpha) {
        out = sa == 255 ? (s | 0xff000000u) : over(s, out, sa);
    } else {
        // Additive drawing scales the source by its alpha, adds it and stops at 255. The
        // destination keeps its own alpha, so a glow does not make a transparent target more
        // opaque.
        uint32_t o = out;
        uint32_t r = std::min<uint32_t>(255, ((o >> 16) & 0xff) + mul255((s >> 16) & 0xff, sa));
        uint32_t g = std::min<uint32_t>(255, ((o >> 8) & 0xff) + mul255((s >> 8) & 0xff, sa));
        uint32_t b = std::min<uint32_t>(255, (o & 0xff) + mul255(s & 0xff, sa));
        out = (o & 0xff000000u) | (r << 16) | (g << 8) | b;
    }
}

// Describes where a span may read. base points at the first pixel of the whole surface, pitch is
// in bytes, and the four limits are inclusive texel indices within the surface, not relative to
// the drawn area.
struct SpanSource {
    const uint8_t* base;
    int pitch;
    int minU, maxU, minV, maxV;
};

// fu and fv are the texel position of the first pixel in 16.16 fixed point, du and dv the step per
// pixel. A du of 32768 is half a texel, so each texel covers two pixels. The right shift rounds
// negative positions down, so one just below zero gives texel -1 and is seen as outside instead of
// passing for texel 0.
template <bool kTinted, Blend kBlend>
void fillSpan(uint32_t* d, const SpanSource& src, int n, int64_t fu, int64_t fv, int64_t du, int64_t dv,
              uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
    // The texel position is linear along the span: when both ends are inside
    // the source, every pixel between is too and needs no clamping.
    auto inside = [&](int64_t u, int64_t v) {
        int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
        return iu >= src.minU && iu <= src.maxU && iv >= src.minV && iv <= src.maxV;
    };
    const int64_t lastU = fu + du * (n - 1), lastV = fv + dv * (n - 1);
    if (!inside(fu, fv) || !inside(lastU, lastV)) {
        // Rounding to fixed point, or a mirrored span starting exactly on the excluded edge, can
        // put an end one texel outside. Clamping repeats the edge texel there and keeps the read
        // within the source area.
        for (int i = 0; i < n; ++i, fu += du, fv += dv) {
            int u = std::clamp(static_cast<int>(fu >> 16), src.minU, src.maxU);
            int v = std::clamp(static_cast<int>(fv >> 16), src.minV, src.maxV);
            uint32_t s = reinterpret_cast<const uint32_t*>(src.base + static_cast<ptrdiff_t>(v) * src.pitch)[u];
            blendPixel<kTinted, kBlend>(d[i], s, mr, mg, mb, ma);
        }
        return;
    }
    if (dv == 0) {  // unturned: one source row for the whole span
        const auto* row = reinterpret_cast<const uint32_t*>(src.base + static_cast<ptrdiff_t>(fv >> 16) * src.pitch);
        for (int i = 0; i < n; ++i, fu += du) blendPixel<kTinted, kBlend>(d[i], row[fu >> 16], mr, mg, mb, ma);
        return;
    }
    for (int i = 0; i < n; ++i, fu += du, fv += dv) {
        uint32_t s = reinterpret_cast<const uint32_t*>(src.base + static_cast<ptrdiff_t>(fv >> 16) * src.pitch)[fu >> 16];
        blendPixel<kTinted, kBlend>(d[i], s, mr, mg, mb, ma);
    }
}

// ---- Span kernels used for drawing. They give the same bytes as blendPixel:
// every step below is the same a*b/255 rounding, applied to all four
// channels at once (with the source alpha lane taken as 255 in "over", which
// yields exactly a + o*(255-a)/255 for the result alpha).

struct Modulate {
    uint32_t r, g, b, a;
    bool tinted;  // any channel below 255
};

// One pixel, no per-call dispatch: `kTinted` and `kBlend` are fixed per span.
template <bool kTinted, Blend kBlend>
inline void blendFast(uint32_t& out, uint32_t s, const Modulate& m) {
    uint32_t sa = s >> 24;
    if (kTinted) sa = mul255(sa, m.a);
    if (sa == 0) return;  // before the colour is tinted: most texels of a glow are empty
    if (kTinted)
        s = (mul255((s >> 16) & 0xff, m.r) << 16) | (mul255((s >> 8) & 0xff, m.g) << 8) | mul255(s & 0xff, m.b);
    if (kBlend == Blend::Alpha) {
        out = sa == 255 ? (s | 0xff000000u) : over(s, out, sa);
        return;
    }
    // Additive: red and blue scaled in one multiply, then a saturating add.
    const uint32_t o = out;
    // The same two-lane multiply as in "over", but with no destination term, since the destination
    // is added afterwards at full strength.
    uint32_t rb = (s & 0xff00ffu) * sa + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    uint32_t g = ((s >> 8) & 0xffu) * sa + 0x80u;
    g = (g + (g >> 8)) >> 8;
    uint32_t sumRB = (o & 0xff00ffu) + rb;
    // A lane that passed 255 has its ninth bit set. Subtracting the carry shifted down by eight
    // turns that bit into 0xff for the lane: 200 + 100 = 0x12c has carry 0x100, 0x100 - 1 = 0xff,
    // and after the OR and the mask the lane holds 255.
    uint32_t carry = sumRB & 0x01000100u;
    sumRB = (sumRB | (carry - (carry >> 8))) & 0xff00ffu;
    uint32_t sumG = ((o >> 8) & 0xffu) + g;
    sumG = std::min<uint32_t>(sumG, 255u);
    out = (o & 0xff000000u) | sumRB | (sumG << 8);
}

#if defined(__SSE2__)
// Four pixels at a time. The same integer steps as blendFast, so the result
// is identical; for alpha 0 and 255 "over" already gives the destination and
// the source, which leaves no per-pixel branch.
template <bool kTinted, Blend kBlend>
inline void blend4(uint32_t* d, __m128i s, __m128i mod16) {
    // Bytes are widened to 16-bit lanes. The largest value, 65153, uses the top bit, so the lanes
    // must be treated as unsigned; the logical shifts in div255 do that. Its results are at most
    // 255, so the later signed-to-unsigned packing cannot clip them.
    const __m128i zero = _mm_setzero_si128();
    const __m128i round = _mm_set1_epi16(128);
    auto div255 = [&](__m128i t) {  // t already holds x + 128
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    if (kTinted) {
        __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
        lo = div255(_mm_add_epi16(_mm_mullo_epi16(lo, mod16), round));
        hi = div255(_mm_add_epi16(_mm_mullo_epi16(hi, mod16), round));
        s = _mm_packus_epi16(lo, hi);
    }
    // Tested after tinting, so the tint's alpha counts as well. Four empty pixels leave the
    // destination unread, and four opaque ones in Alpha mode are stored directly; a mixed group
    // goes through the full arithmetic.
    __m128i alpha = _mm_srli_epi32(s, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) return;
    if (kBlend == Blend::Alpha &&
        _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s);
        return;
    }
    const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    // Each pixel's alpha in all four of its 16-bit lanes.
    __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xff), 0xff);
    __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xff), 0xff);
    if (kBlend == Blend::Alpha) {
        const __m128i full = _mm_set1_epi16(255);
        // Forcing the source alpha lane to 255 makes the common formula yield 255 * a + o * (255 -
        // a) there, which after the division is the result alpha. Left as it was, the lane would
        // give a * a instead.
        const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
        __m128i olo = _mm_unpacklo_epi8(o, zero), ohi = _mm_unpackhi_epi8(o, zero);
        slo = _mm_or_si128(slo, alphaLane);
        shi = _mm_or_si128(shi, alphaLane);
        __m128i tlo = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(slo, alo),
                                                  _mm_mullo_epi16(olo, _mm_sub_epi16(full, alo))),
                                    round);
        __m128i thi = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(shi, ahi),
                                                  _mm_mullo_epi16(ohi, _mm_sub_epi16(full, ahi))),
                                    round);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(div255(tlo), div255(thi)));
    } else {
        // Clears the alpha lanes of the amount to add, so the saturating byte add leaves the
        // destination's alpha as it was.
        const __m128i rgbLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
        __m128i tlo = div255(_mm_add_epi16(_mm_mullo_epi16(slo, alo), round));
        __m128i thi = div255(_mm_add_epi16(_mm_mullo_epi16(shi, ahi), round));
        __m128i add = _mm_packus_epi16(_mm_and_si128(tlo, rgbLanes), _mm_and_si128(thi, rgbLanes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_adds_epu8(o, add));
    }
}
#endif

template <bool kTinted, Blend kBlend>
void fastSpanT(uint32_t* d, const SpanSource& src, int n, int64_t fu, int64_t fv, int64_t du, int64_t dv,
               const Modulate& m) {
    auto inside = [&](int64_t u, int64_t v) {
        int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
        return iu >= src.minU && iu <= src.maxU && iv >= src.minV && iv <= src.maxV;
    };
    const int64_t lastU = fu + du * (n - 1), lastV = fv + dv * (n - 1);
    if (!inside(fu, fv) || !inside(lastU, lastV)) {
        for (int i = 0; i < n; ++i, fu += du, fv += dv) {
            int u = std::clamp(static_cast<int>(fu >> 16), src.minU, src.maxU);
            int v = std::clamp(static_cast<int>(fv >> 16), src.minV, src.maxV);
            uint32_t s = reinterpret_cast<const uint32_t*>(src.base + static_cast<ptrdiff_t>(v) * src.pitch)[u];
            blendFast<kTinted, kBlend>(d[i], s, m);
        }
        return;
    }
    // i carries over from the four-pixel loops to the single-pixel loops, which finish the last
    // zero to three pixels, or the whole span without SSE2. Both fu and fv must therefore match
    // pixel i whenever a vector loop ends.
    int i = 0;
#if defined(__SSE2__)
    const __m128i mod16 = _mm_set_epi16(static_cast<short>(m.a), static_cast<short>(m.r), static_cast<short>(m.g),
                                        static_cast<short>(m.b), static_cast<short>(m.a), static_cast<short>(m.r),
                                        static_cast<short>(m.g), static_cast<short>(m.b));
#endif
    if (dv == 0) {  // unturned: one source row for the whole span
        const auto* row = reinterpret_cast<const uint32_t*>(src.base + static_cast<ptrdiff_t>(fv >> 16) * src.pitch);
#if defined(__SSE2__)
        // With a step of exactly one texel the fraction of fu never changes, so pixel i reads
        // texel (fu >> 16) + i and four neighbours can be loaded together. Any other step has to
        // pick its texels one by one.
        if (du == 65536) {  // unscaled: texels in a run
            const uint32_t* s = row + (fu >> 16);
            for (; i + 4 <= n; i += 4)
                blend4<kTinted, kBlend>(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), mod16);
            fu += du * i;
        } else {
            for (; i + 4 <= n; i += 4, fu += 4 * du) {
                // The arguments run from the highest lane down, so the first pixel comes last.
                // With fu at 0 and du 32768 the lanes hold texels 0, 0, 1, 1 in drawing order.
                __m128i s = _mm_set_epi32(static_cast<int>(row[(fu + 3 * du) >> 16]),
                                          static_cast<int>(row[(fu + 2 * du) >> 16]),
                                          static_cast<int>(row[(fu + du) >> 16]), static_cast<int>(row[fu >> 16]));
                blend4<kTinted, kBlend>(d + i, s, mod16);
            }
        }
#endif
        for (; i < n; ++i, fu += du) blendFast<kTinted, kBlend>(d[i], row[fu >> 16], m);
        return;
    }
    auto texel = [&](int64_t u, int64_t v) {
        return reinterpret_cast<const uint32_t*>(src.base + static_cast<ptrdiff_t>(v >> 16) * src.pitch)[u >> 16];
    };
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4, fu += 4 * du, fv += 4 * dv) {
        __m128i s = _mm_set_epi32(static_cast<int>(texel(fu + 3 * du, fv + 3 * dv)),
                                  static_cast<int>(texel(fu + 2 * du, fv + 2 * dv)),
                                  static_cast<int>(texel(fu + du, fv + dv)), static_cast<int>(texel(fu, fv)));
        blend4<kTinted, kBlend>(d + i, s, mod16);
    }
#endif
    for (; i < n; ++i, fu += du, fv += dv) blendFast<kTinted, kBlend>(d[i], texel(fu, fv), m);
}

// Turns the run-time blend mode and tint flag into one of four compiled variants, once per span.
void fastSpan(uint32_t* d, const SpanSource& src, int n, int64_t fu, int64_t fv, int64_t du, int64_t dv,
              const Modulate& m, Blend blend) {
    if (blend == Blend::Alpha) {
        if (m.tinted)
            fastSpanT<true, Blend::Alpha>(d, src, n, fu, fv, du, dv, m);
        else
            fastSpanT<false, Blend::Alpha>(d, src, n, fu, fv, du, dv, m);
    } else {
        if (m.tinted)
            fastSpanT<true, Blend::Additive>(d, src, n, fu, fv, du, dv, m);
        else
            fastSpanT<false, Blend::Additive>(d, src, n, fu, fv, du, dv, m);
    }
}

}  // namespace

namespace {

// Does the clipping and stepping for both public functions; kFast selects nothing but the span
// routine. Empty rectangles, a zero modulate alpha or a surface in another format return without
// drawing.
template <bool kFast>
void drawQuad(SDL_Surface* dst, const PixelRect& clipIn, SDL_Surface* src, const PixelRect& area,
              const AffineTransform& m, Color4B mod, Blend blend) {
    if (!dst || !src || dst->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        src->format->format != SDL_PIXELFORMAT_ARGB8888)
        return;
    PixelRect clip{std::max(0, clipIn.x0), std::max(0, clipIn.y0), std::min(dst->w, clipIn.x1),
                   std::min(dst->h, clipIn.y1)};
    PixelRect sa{std::max(0, area.x0), std::max(0, area.y0), std::min(src->w, area.x1), std::min(src->h, area.y1)};
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1 || sa.x0 >= sa.x1 || sa.y0 >= sa.y1) return;
    if (mod.a == 0) return;

    // Destination bounds of the source area: invert the mapping at its corners.
    AffineTransform inv = m.inverse();
    double bx0 = 1e30, by0 = 1e30, bx1 = -1e30, by1 = -1e30;
    const float cx[2] = {static_cast<float>(sa.x0), static_cast<float>(sa.x1)};
    const float cy[2] = {static_cast<float>(sa.y0), static_cast<float>(sa.y1)};
    for (float x : cx)
        for (float y : cy) {
            Vec2 p = inv.apply({x, y});
            bx0 = std::min(bx0, static_cast<double>(p.x));
            bx1 = std::max(bx1, static_cast<double>(p.x));
            by0 = std::min(by0, static_cast<double>(p.y));
            by1 = std::max(by1, static_cast<double>(p.y));
        }
    // These bounds merely limit the rows to try and are deliberately loose: corners between 2.3
    // and 5.6 give rows 2 to 6. The exact test is made per row by span, which rejects rows that
    // miss the source.
    int y0 = std::max(clip.y0, static_cast<int>(std::floor(by0)));
    int y1 = std::min(clip.y1, static_cast<int>(std::ceil(by1)) + 1);

    // Surfaces that need locking have valid pixel pointers only while locked, so src->pixels is
    // read after this. The row loop must not return early, or the unlock calls at the end would be
    // skipped.
    if (SDL_MUSTLOCK(dst)) SDL_LockSurface(dst);
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
    const bool tinted = !(mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255);
    const Modulate fastMod{mod.r, mod.g, mod.b, mod.a, tinted};
    const auto* srcBase = static_cast<const uint8_t*>(src->pixels);
    const double fx = 65536.0;
    // Each step is rounded by at most half of 1/65536 texel, which over 4096 pixels drifts by no
    // more than 1/32 texel. The start is recomputed from doubles for every row, so the error does
    // not build up down the image.
    const int64_t du = static_cast<int64_t>(std::llround(m.a * fx)), dv = static_cast<int64_t>(std::llround(m.b * fx));
    for (int y = y0; y < y1; ++y) {
        double yc = y + 0.5;
        // Texel coordinates at pixel centre x + 0.5 are base + slope * x.
        double ub = m.a * 0.5 + m.c * yc + m.tx, vb = m.b * 0.5 + m.d * yc + m.ty;
        double xa = clip.x0, xb = clip.x1;
        if (!span(ub, m.a, sa.x0, sa.x1, xa, xb) || !span(vb, m.b, sa.y0, sa.y1, xa, xb)) continue;
        // Rounding both limits up turns the real half-open range into whole columns. The small
        // tolerance keeps a limit that came out as 3.0000000001 from being pushed to 4, which
        // would drop a column at the edge.
        int xs = std::max(clip.x0, static_cast<int>(std::ceil(xa - 1e-9)));
        int xe = std::min(clip.x1, static_cast<int>(std::ceil(xb - 1e-9)));
        if (xs >= xe) continue;
        // ub and vb already contain the half-pixel offset, so the column is multiplied as it is.
        int64_t fu = static_cast<int64_t>(std::llround((ub + m.a * xs) * fx));
        int64_t fv = static_cast<int64_t>(std::llround((vb + m.b * xs) * fx));
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + static_cast<ptrdiff_t>(y) * dst->pitch) + xs;
        int n = xe - xs;
        SpanSource ss{srcBase, src->pitch, sa.x0, sa.x1 - 1, sa.y0, sa.y1 - 1};
        if (kFast) {
            fastSpan(row, ss, n, fu, fv, du, dv, fastMod, blend);
            continue;
        }
        if (blend == Blend::Alpha) {
            if (tinted)
                fillSpan<true, Blend::Alpha>(row, ss, n, fu, fv, du, dv, mod.r, mod.g, mod.b, mod.a);
            else
                fillSpan<false, Blend::Alpha>(row, ss, n, fu, fv, du, dv, 255, 255, 255, 255);
        } else {
            if (tinted)
                fillSpan<true, Blend::Additive>(row, ss, n, fu, fv, du, dv, mod.r, mod.g, mod.b, mod.a);
            else
                fillSpan<false, Blend::Additive>(row, ss, n, fu, fv, du, dv, 255, 255, 255, 255);
        }
    }
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
}

}  // namespace

void drawTexturedQuad(SDL_Surface* dst, const PixelRect& clip, SDL_Surface* src, const PixelRect& srcArea,
                      const AffineTransform& toTexel, Color4B modulate, Blend blend) {
    drawQuad<true>(dst, clip, src, srcArea, toTexel, modulate, blend);
}

// Shares clipping, row bounds and step values with the fast version, so a difference between their
// outputs can only come from the span routines.
void drawTexturedQuadPerPixel(SDL_Surface* dst, const PixelRect& clip, SDL_Surface* src, const PixelRect& srcArea,
                              const AffineTransform& toTexel, Color4B modulate, Blend blend) {
    drawQuad<false>(dst, clip, src, srcArea, toTexel, modulate, blend);
}

}  // namespace eng::softraster
