// Direct drawing of textured rectangles into an ARGB8888 surface, used by
// the renderer when it draws into a software target. SDL's own software
// paths turn, scale and blend in several passes with temporary surfaces;
// this maps each destination pixel straight to its texel (nearest), tints
// and blends it in one pass.
#pragma once
#include "base/Types.h"

struct SDL_Surface;

namespace eng::softraster {

enum class Blend { Alpha, Additive };

struct PixelRect {
    int x0, y0, x1, y1;  // half-open
};

// `toTexel` maps destination pixel coordinates (pixel centres at +0.5) to
// texel coordinates of `src`: tx = a*x + c*y + tx, ty = b*x + d*y + ty.
// Only texels inside `srcArea` are drawn (the rest of the destination is
// untouched); `clip` bounds the destination. Both surfaces ARGB8888.
void drawTexturedQuad(SDL_Surface* dst, const PixelRect& clip, SDL_Surface* src, const PixelRect& srcArea,
                      const AffineTransform& toTexel, Color4B modulate, Blend blend);

// The same drawing one pixel at a time without the span kernels: slower, kept
// as the plain statement of what drawTexturedQuad must produce.
void drawTexturedQuadPerPixel(SDL_Surface* dst, const PixelRect& clip, SDL_Surface* src, const PixelRect& srcArea,
                              const AffineTransform& toTexel, Color4B modulate, Blend blend);

}  // namespace eng::softraster
