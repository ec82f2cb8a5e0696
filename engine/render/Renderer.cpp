#include "render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "render/SoftwareRaster.h"
#include "render/Texture.h"

namespace eng {

namespace {
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

SDL_BlendMode premultipliedMode() {
    static SDL_BlendMode mode =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    return mode;
}

SDL_BlendMode toSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Premultiplied: return premultipliedMode();
        case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

// SDL's software renderer draws rectangle-shaped triangle pairs as blits
// that can mirror but not turn, so a quad whose texture runs across its
// screen axes (turned by 90 or 270 degrees) would come out mirrored. A
// sub-pixel nudge of one corner keeps such triangles on the exact path.
void keepTurnedQuadsOnTrianglePath(std::vector<SDL_Vertex>& v, const int* indices, int count) {
    auto turnedEdge = [&](const SDL_Vertex& a, const SDL_Vertex& b) {
        const float eps = 1e-4f;
        bool vertical = std::fabs(a.position.x - b.position.x) < eps;
        bool horizontal = std::fabs(a.position.y - b.position.y) < eps;
        return (vertical && std::fabs(a.tex_coord.x - b.tex_coord.x) > 1e-6f) ||
               (horizontal && std::fabs(a.tex_coord.y - b.tex_coord.y) > 1e-6f);
    };
    const int n = static_cast<int>(v.size());
    for (int t = 0; t + 2 < count; t += 3) {
        int i0 = indices ? indices[t] : t, i1 = indices ? indices[t + 1] : t + 1, i2 = indices ? indices[t + 2] : t + 2;
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        if (turnedEdge(v[i0], v[i1]) || turnedEdge(v[i1], v[i2]) || turnedEdge(v[i2], v[i0])) {
            v[i0].position.x += 0.002f;
            v[i0].position.y += 0.002f;
        }
    }
}

// Changes a texture's blend mode only when it differs from the last one set.
void setTextureBlend(SDL_Texture* st, Texture::Raster& raster, SDL_BlendMode mode) {
    if (raster.blend == static_cast<int>(mode)) return;
    if (SDL_SetTextureBlendMode(st, mode) != 0) {
        mode = SDL_BLENDMODE_BLEND;  // custom modes are not on every renderer
        SDL_SetTextureBlendMode(st, mode);
    }
    raster.blend = static_cast<int>(mode);
}

float triangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, int pixelWidth, int pixelHeight)
    : m_sdl(sdl), m_pixelW(pixelWidth), m_pixelH(pixelHeight) {
    if (m_sdl) SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
    m_drawBlend = SDL_BLENDMODE_BLEND;
    m_sdlVerts.reserve(256);
}

Renderer::~Renderer() {
    // Textures made on this SDL renderer die with it; drop them first.
    if (m_sdl) TextureCache::getInstance().releaseDeviceObjects(m_sdl);
}

void Renderer::resize(int pixelWidth, int pixelHeight) {
    m_pixelW = pixelWidth;
    m_pixelH = pixelHeight;
    m_scissors.clear();
    m_pixelClips.clear();
    if (m_sdl && !m_countOnly) SDL_RenderSetClipRect(m_sdl, nullptr);
}

void Renderer::beginFrame(Color4B clearColor) {
    m_drawCalls = 0;
    m_triangles = 0;
    m_scissors.clear();
    m_pixelClips.clear();
    if (m_countOnly || !m_sdl) return;
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_SetRenderDrawColor(m_sdl, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(m_sdl);
    m_sdlPending = true;
}

void Renderer::endFrame() {
    if (!m_capturePath.empty()) {
        m_captureOk = !m_countOnly && m_sdl && saveScreenshot(m_capturePath);
        m_capturePath.clear();
    }
    if (m_countOnly || !m_sdl) return;
    if (SDL_RenderGetWindow(m_sdl))
        SDL_RenderPresent(m_sdl);
    else
        SDL_RenderFlush(m_sdl);  // a surface target is read right after the frame
}

void Renderer::drawTriangles(Texture* tex, const Vertex* verts, int vertCount, const int* indices, int indexCount) {
    drawTriangles(tex, verts, vertCount, indices, indexCount, BlendMode::Alpha, 0);
}

void Renderer::drawTriangles(Texture* tex, const Vertex* verts, int vertCount, const int* indices, int indexCount,
                             BlendMode blend, float rasterScale) {
    if (vertCount <= 0 || !verts) return;
    ++m_drawCalls;
    m_triangles += static_cast<unsigned>((indices ? indexCount : vertCount) / 3);
    if (m_countOnly || !m_sdl || isScissorEmpty()) return;
    submit(tex, vertCount, indices, indexCount, blend, rasterScale, verts);
}

void Renderer::submit(Texture* tex, int vertCount, const int* indices, int indexCount, BlendMode blend,
                      float rasterScale, const Vertex* verts) {
    SDL_Texture* st = nullptr;
    SDL_BlendMode mode = toSdl(blend);
    if (tex) {
        if (rasterScale <= 0 && tex->isVector()) {
            // Pixels per texture unit from the first triangle's on-screen area.
            rasterScale = m_scale;
            if (vertCount >= 3) {
                int i0 = indices ? indices[0] : 0, i1 = indices ? indices[1] : 1, i2 = indices ? indices[2] : 2;
                float posArea = triangleArea(verts[i0].pos, verts[i1].pos, verts[i2].pos);
                const Size& ls = tex->getContentSize();
                float uvArea = triangleArea(verts[i0].uv, verts[i1].uv, verts[i2].uv) * ls.width * ls.height;
                if (uvArea > 1e-6f && posArea > 1e-6f) rasterScale = std::sqrt(posArea / uvArea) * m_scale;
            }
        }
        st = tex->sdlTexture(m_sdl, rasterScale);
        if (!st) return;
        setTextureBlend(st, *tex->currentRaster(), mode);
    } else if (fillAsRect(verts, vertCount, indices, indexCount, blend)) {
        return;
    } else if (m_drawBlend != static_cast<int>(mode)) {
        if (SDL_SetRenderDrawBlendMode(m_sdl, mode) != 0) {
            mode = SDL_BLENDMODE_BLEND;
            SDL_SetRenderDrawBlendMode(m_sdl, mode);
        }
        m_drawBlend = static_cast<int>(mode);
    }

    m_sdlVerts.resize(static_cast<size_t>(vertCount));
    const float s = m_scale, h = static_cast<float>(m_pixelH);
    for (int i = 0; i < vertCount; ++i) {
        const Vertex& v = verts[i];
        SDL_Vertex& o = m_sdlVerts[static_cast<size_t>(i)];
        o.position.x = v.pos.x * s;
        o.position.y = h - v.pos.y * s;
        o.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        o.tex_coord.x = v.uv.x;
        o.tex_coord.y = v.uv.y;
    }
    if (st) keepTurnedQuadsOnTrianglePath(m_sdlVerts, indices, indices ? indexCount : vertCount);
    m_sdlPending = true;
    if (SDL_RenderGeometry(m_sdl, st, m_sdlVerts.data(), vertCount, indices, indices ? indexCount : 0) != 0) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            log::error("Renderer: geometry rejected: %s", SDL_GetError());
        }
    }
}

bool Renderer::fillAsRect(const Vertex* v, int vertCount, const int* indices, int indexCount, BlendMode blend) {
    // One uniformly coloured, axis-aligned quad: a rectangle fill, and an
    // opaque one needs no blending at all (far cheaper in software).
    if (vertCount != 4 || !indices || indexCount != 6) return false;
    for (int i = 0; i < 6; ++i)
        if (indices[i] != kQuadIndices[i]) return false;
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    bool aligned = (v[0].pos.y == v[1].pos.y && v[2].pos.y == v[3].pos.y && v[0].pos.x == v[3].pos.x &&
                    v[1].pos.x == v[2].pos.x) ||
                   (v[0].pos.x == v[1].pos.x && v[2].pos.x == v[3].pos.x && v[0].pos.y == v[3].pos.y &&
                    v[1].pos.y == v[2].pos.y);
    if (!aligned) return false;
    SDL_BlendMode mode = toSdl(blend);
    if (blend == BlendMode::Alpha && v[0].color.a == 255) mode = SDL_BLENDMODE_NONE;
    if (blend == BlendMode::Premultiplied) return false;
    if (m_drawBlend != static_cast<int>(mode)) {
        SDL_SetRenderDrawBlendMode(m_sdl, mode);
        m_drawBlend = static_cast<int>(mode);
    }
    float x0 = std::min(v[0].pos.x, v[2].pos.x), x1 = std::max(v[0].pos.x, v[2].pos.x);
    float y0 = std::min(v[0].pos.y, v[2].pos.y), y1 = std::max(v[0].pos.y, v[2].pos.y);
    Vec2 tl = toPixel({x0, y1}), br = toPixel({x1, y0});
    // Whole pixels whose centres are inside, as the triangle rasteriser covers them.
    int px0 = static_cast<int>(std::lround(tl.x)), px1 = static_cast<int>(std::lround(br.x));
    int py0 = static_cast<int>(std::lround(tl.y)), py1 = static_cast<int>(std::lround(br.y));
    if (px1 <= px0 || py1 <= py0) return true;
    const Color4B& c = v[0].color;
    SDL_SetRenderDrawColor(m_sdl, c.r, c.g, c.b, c.a);
    SDL_Rect rect{px0, py0, px1 - px0, py1 - py0};
    SDL_RenderFillRect(m_sdl, &rect);
    m_sdlPending = true;
    return true;
}

void Renderer::drawQuad(Texture* tex, const Vec2 corners[4], const Rect& uv, Color4B color) {
    drawQuad(tex, corners, uv, color, BlendMode::Alpha);
}

void Renderer::drawQuad(Texture* tex, const Vec2 corners[4], const Rect& uv, Color4B color, BlendMode blend) {
    // uv is in image space (v grows downwards): the quad's bottom edge shows
    // the rect's bottom (max v).
    float u0 = uv.getMinX(), u1 = uv.getMaxX(), v0 = uv.getMinY(), v1 = uv.getMaxY();
    Vertex v[4] = {{corners[0], {u0, v1}, color},
                   {corners[1], {u1, v1}, color},
                   {corners[2], {u1, v0}, color},
                   {corners[3], {u0, v0}, color}};
    drawTriangles(tex, v, 4, kQuadIndices, 6, blend, 0);
}

void Renderer::drawTextureRect(Texture* tex, const AffineTransform& w, const Rect& local, float u0, float v0, float u1,
                               float v1, Color4B color, BlendMode blend) {
    if (!tex || local.size.width <= 0 || local.size.height <= 0) return;
    auto triangles = [&] {
        Vertex v[4] = {{w.apply({local.getMinX(), local.getMinY()}), {u0, v1}, color},
                       {w.apply({local.getMaxX(), local.getMinY()}), {u1, v1}, color},
                       {w.apply({local.getMaxX(), local.getMaxY()}), {u1, v0}, color},
                       {w.apply({local.getMinX(), local.getMaxY()}), {u0, v0}, color}};
        drawTriangles(tex, v, 4, kQuadIndices, 6, blend, 0);
    };
    if (m_countOnly || !m_sdl || isScissorEmpty()) {
        triangles();  // counts only
        return;
    }
    // Local axes in pixels (y down).
    const float s = m_scale;
    const float exX = w.a * s, exY = -w.b * s, eyX = w.c * s, eyY = -w.d * s;
    const float lx = std::sqrt(exX * exX + exY * exY), ly = std::sqrt(eyX * eyX + eyY * eyY);
    // Scaled to nothing; a huge picture may be scaled far down and still show.
    if (lx * local.size.width < 1e-3f || ly * local.size.height < 1e-3f) return;
    if (std::fabs(exX * eyX + exY * eyY) > 1e-4f * lx * ly) {
        triangles();  // skewed: not a rotated rectangle
        return;
    }
    const Size& ls = tex->getContentSize();
    float rasterScale = m_scale;
    float du = std::fabs(u1 - u0) * ls.width, dv = std::fabs(v1 - v0) * ls.height;
    if (du > 1e-6f && dv > 1e-6f)
        rasterScale = std::sqrt((lx * local.size.width * ly * local.size.height) / (du * dv));
    if (m_softTarget) {
        drawTextureRectDirect(tex, w, local, u0, v0, u1, v1, color, blend, rasterScale);
        return;
    }
    SDL_Texture* st = tex->sdlTexture(m_sdl, rasterScale);
    if (!st) return;
    Texture::Raster* raster = tex->currentRaster();
    Rect cut = local;
    bool coarse = false;
    if (!cutToVisible(w, lx, ly, raster->w, raster->h, cut, u0, v0, u1, v1, coarse)) return;
    const float pw = lx * cut.size.width, ph = ly * cut.size.height;
    setTextureBlend(st, *raster, toSdl(blend));
    ++m_drawCalls;
    m_triangles += 2;

    // The image's +x runs along the local x axis; SDL turns clockwise (y down).
    double angle = std::atan2(static_cast<double>(exY), static_cast<double>(exX)) * 180.0 / 3.14159265358979323846;
    // Unmirrored, local up is the image's up: the turned image's down
    // direction (-sin, cos) points against the local y axis.
    double rad = angle * 3.14159265358979323846 / 180.0;
    bool mirrored = (-std::sin(rad) * eyX + std::cos(rad) * eyY) > 0;
    int flip = SDL_FLIP_NONE;
    if (u0 > u1) flip |= SDL_FLIP_HORIZONTAL;
    if ((v0 > v1) != mirrored) flip |= SDL_FLIP_VERTICAL;
    SDL_Rect src{static_cast<int>(std::lround(std::min(u0, u1) * static_cast<float>(raster->w))),
                 static_cast<int>(std::lround(std::min(v0, v1) * static_cast<float>(raster->h))),
                 static_cast<int>(std::lround(std::fabs(u1 - u0) * static_cast<float>(raster->w))),
                 static_cast<int>(std::lround(std::fabs(v1 - v0) * static_cast<float>(raster->h)))};
    if (coarse) {
        // Less than a texel or two shows: copy the texels it touches.
        auto cover = [](float a, float b, int n, int& at, int& len) {
            float lo = std::min(a, b) * static_cast<float>(n), hi = std::max(a, b) * static_cast<float>(n);
            at = std::clamp(static_cast<int>(std::floor(lo)), 0, n - 1);
            len = std::clamp(static_cast<int>(std::ceil(hi)), at + 1, n) - at;
        };
        cover(u0, u1, raster->w, src.x, src.w);
        cover(v0, v1, raster->h, src.y, src.h);
    }
    if (src.w <= 0 || src.h <= 0) return;
    Vec2 c = toPixel(w.apply({cut.getMidX(), cut.getMidY()}));
    SDL_FRect dst{c.x - pw * 0.5f, c.y - ph * 0.5f, pw, ph};
    // Snap near-whole sizes and positions so an unscaled sprite stays a plain blit.
    auto snap = [](float v) {
        float r = std::round(v);
        return std::fabs(v - r) < 0.01f ? r : v;
    };
    dst.x = snap(dst.x);
    dst.y = snap(dst.y);
    dst.w = snap(dst.w);
    dst.h = snap(dst.h);
    bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    if (tinted) {
        SDL_SetTextureColorMod(st, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(st, color.a);
    }
    m_sdlPending = true;
    if (std::fabs(angle) < 1e-3 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(m_sdl, st, &src, &dst);
    else
        SDL_RenderCopyExF(m_sdl, st, &src, &dst, std::fabs(angle) < 1e-3 ? 0.0 : angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    if (tinted) {
        // Triangles take their colour from the vertices; leave the texture neutral.
        SDL_SetTextureColorMod(st, 255, 255, 255);
        SDL_SetTextureAlphaMod(st, 255);
    }
}

// SDL's software renderer scales a copy through a temporary surface the size
// of its whole destination, visible or not, so a quad far larger than the
// output (a huge picture, a runaway zoom) is first cut down to the part that
// can show. The cut is widened to whole texels so the copy's integer source
// rectangle matches it exactly; `coarse` when a texel is larger than the
// output, so it could not be. False when nothing of it is visible.
bool Renderer::cutToVisible(const AffineTransform& w, float lx, float ly, int texW, int texH, Rect& local, float& u0,
                            float& v0, float& u1, float& v1, bool& coarse) const {
    PixelClip clip{0, 0, m_pixelW, m_pixelH, false};
    if (!m_pixelClips.empty()) clip = m_pixelClips.back();
    const float margin = static_cast<float>(std::max(clip.w, clip.h));
    const AffineTransform designToPixel{m_scale, 0, 0, -m_scale, 0, static_cast<float>(m_pixelH)};
    const AffineTransform toPixel = designToPixel.concat(w);
    Rect box = toPixel.applyBounds(local);
    if (box.getMinX() >= clip.x - margin && box.getMaxX() <= clip.x + clip.w + margin &&
        box.getMinY() >= clip.y - margin && box.getMaxY() <= clip.y + clip.h + margin)
        return true;
    // The clip in local space, with a few pixels' slack for float error.
    const float slack = 16;
    Rect wide(static_cast<float>(clip.x) - slack, static_cast<float>(clip.y) - slack,
              static_cast<float>(clip.w) + 2 * slack, static_cast<float>(clip.h) + 2 * slack);
    Rect seen = toPixel.inverse().applyBounds(wide);
    float x0 = std::max(local.getMinX(), seen.getMinX()), x1 = std::min(local.getMaxX(), seen.getMaxX());
    float y0 = std::max(local.getMinY(), seen.getMinY()), y1 = std::min(local.getMaxY(), seen.getMaxY());
    if (!(x1 > x0 && y1 > y0)) return false;
    // One axis: local [a, b] of [lo, hi], texture coordinate pa at lo and pb at
    // hi, n texels. Widened outward to whole texels unless a texel is itself
    // larger than the output (then the copy may be a texel off).
    auto axis = [margin, &coarse](float lo, float hi, float pa, float pb, int n, float pixelsPerLocal, float& a,
                                  float& b) {
        const float span = hi - lo, tA = pa * static_cast<float>(n), tB = pb * static_cast<float>(n);
        auto texel = [&](float x) { return tA + (x - lo) / span * (tB - tA); };
        auto at = [&](float t) { return lo + (t - tA) / (tB - tA) * span; };
        if (std::fabs(tB - tA) < 1e-6f) return;
        float t0 = std::floor(std::min(texel(a), texel(b))), t1 = std::ceil(std::max(texel(a), texel(b)));
        t0 = std::max(t0, std::min(tA, tB));
        t1 = std::min(t1, std::max(tA, tB));
        float na = std::min(at(t0), at(t1)), nb = std::max(at(t0), at(t1));
        if ((nb - na) - (b - a) > margin / pixelsPerLocal) {
            coarse = true;
            return;
        }
        a = std::max(lo, na);
        b = std::min(hi, nb);
    };
    // u runs from u0 at the left edge to u1 at the right; v from v1 at the bottom to v0 at the top.
    axis(local.getMinX(), local.getMaxX(), u0, u1, texW, lx, x0, x1);
    axis(local.getMinY(), local.getMaxY(), v1, v0, texH, ly, y0, y1);
    auto uAt = [&](float x) { return u0 + (x - local.getMinX()) / local.size.width * (u1 - u0); };
    auto vAt = [&](float y) { return v1 + (y - local.getMinY()) / local.size.height * (v0 - v1); };
    float nu0 = uAt(x0), nu1 = uAt(x1), nv0 = vAt(y1), nv1 = vAt(y0);
    u0 = nu0;
    u1 = nu1;
    v0 = nv0;
    v1 = nv1;
    local = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

void Renderer::drawTextureRectDirect(Texture* tex, const AffineTransform& w, const Rect& local, float u0, float v0,
                                     float u1, float v1, Color4B color, BlendMode blend, float rasterScale) {
    SDL_Surface* src = tex->surfaceFor(rasterScale);
    if (!src) return;
    ++m_drawCalls;
    m_triangles += 2;
    // What SDL has queued must land first, or it would cover this.
    if (m_sdlPending) {
        SDL_RenderFlush(m_sdl);
        m_sdlPending = false;
    }
    // Local point -> texel: local rect corners to the chosen texel rect.
    const float rw = static_cast<float>(src->w), rh = static_cast<float>(src->h);
    const float tu0 = u0 * rw, tu1 = u1 * rw, tv0 = v0 * rh, tv1 = v1 * rh;
    AffineTransform localToTexel;
    localToTexel.a = (tu1 - tu0) / local.size.width;
    localToTexel.b = 0;
    localToTexel.c = 0;
    localToTexel.d = -(tv1 - tv0) / local.size.height;  // local y up, texel y down
    localToTexel.tx = tu0 - localToTexel.a * local.getMinX();
    localToTexel.ty = tv0 - localToTexel.d * local.getMaxY();
    // Pixel -> design -> local -> texel.
    AffineTransform designToPixel{m_scale, 0, 0, -m_scale, 0, static_cast<float>(m_pixelH)};
    AffineTransform pixelToLocal = designToPixel.concat(w).inverse();
    AffineTransform pixelToTexel = localToTexel.concat(pixelToLocal);
    auto texel = [](float v) { return static_cast<int>(std::lround(v)); };
    softraster::PixelRect area{texel(std::min(tu0, tu1)), texel(std::min(tv0, tv1)), texel(std::max(tu0, tu1)),
                               texel(std::max(tv0, tv1))};
    softraster::PixelRect clip{0, 0, m_pixelW, m_pixelH};
    if (!m_pixelClips.empty()) {
        const PixelClip& pc = m_pixelClips.back();
        clip = {pc.x, pc.y, pc.x + pc.w, pc.y + pc.h};
    }
    softraster::drawTexturedQuad(m_softTarget, clip, src, area, pixelToTexel, color,
                                 blend == BlendMode::Additive ? softraster::Blend::Additive
                                                              : softraster::Blend::Alpha);
}

void Renderer::drawSolidQuad(const Vec2 corners[4], Color4B color) {
    drawQuad(nullptr, corners, Rect(0, 0, 1, 1), color, BlendMode::Alpha);
}

void Renderer::drawLine(Vec2 a, Vec2 b, float width, Color4B color) {
    Vec2 d = b - a;
    float len = d.length();
    if (len <= 0 || width <= 0) return;
    Vec2 n = Vec2(-d.y, d.x) * (width * 0.5f / len);
    Vec2 c[4] = {a - n, b - n, b + n, a + n};
    drawSolidQuad(c, color);
}

void Renderer::pushScissor(const Rect& worldRect) {
    Rect r = worldRect;
    if (!m_scissors.empty()) r = m_scissors.back().intersection(r);
    m_scissors.push_back(r);
    PixelClip pc;
    // Rounded, not floored/ceiled: a clip on whole design units at scale 1
    // must not bleed a pixel beyond its edge.
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    int x0 = px(r.getMinX() * m_scale), x1 = px(r.getMaxX() * m_scale);
    int y0 = px(m_pixelH - r.getMaxY() * m_scale), y1 = px(m_pixelH - r.getMinY() * m_scale);
    x0 = std::clamp(x0, 0, m_pixelW);
    x1 = std::clamp(x1, 0, m_pixelW);
    y0 = std::clamp(y0, 0, m_pixelH);
    y1 = std::clamp(y1, 0, m_pixelH);
    pc.x = x0;
    pc.y = y0;
    pc.w = x1 - x0;
    pc.h = y1 - y0;
    pc.empty = pc.w <= 0 || pc.h <= 0 || r.size.width <= 0 || r.size.height <= 0;
    m_pixelClips.push_back(pc);
    applyScissor();
}

void Renderer::popScissor() {
    if (m_scissors.empty()) {
        log::error("Renderer: popScissor without pushScissor");
        return;
    }
    m_scissors.pop_back();
    m_pixelClips.pop_back();
    applyScissor();
}

void Renderer::applyScissor() {
    if (m_countOnly || !m_sdl) return;
    if (m_pixelClips.empty()) {
        SDL_RenderSetClipRect(m_sdl, nullptr);
        return;
    }
    const PixelClip& pc = m_pixelClips.back();
    if (pc.empty) return;  // draws are skipped while empty
    SDL_Rect rect{pc.x, pc.y, pc.w, pc.h};
    SDL_RenderSetClipRect(m_sdl, &rect);
}

bool Renderer::saveScreenshot(const std::string& path) {
    if (!m_sdl) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_sdl, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = m_pixelW;
        h = m_pixelH;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) log::error("Renderer: cannot save screenshot '%s': %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

bool Renderer::readPixel(int x, int y, Color4B& out) {
    if (!m_sdl || x < 0 || y < 0 || x >= m_pixelW || y >= m_pixelH) return false;
    SDL_Rect rect{x, y, 1, 1};
    Uint32 pixel = 0;
    if (SDL_RenderReadPixels(m_sdl, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return false;
    out = Color4B(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel),
                  static_cast<uint8_t>(pixel >> 24));
    return true;
}

}  // namespace eng
