/*
 * Breaks UTF-8 text into lines and turns the result into an ARGB surface with fill, outline and
 * shadow. layout measures with the font at its nominal pixel size and converts to design units;
 * render takes that layout, opens the font again at the scaled size and draws the same lines, so
 * line breaks do not change with resolution. Each line is rendered as a glyph mask, recoloured,
 * and composited onto a transparent surface in the order shadow, outline, fill. The font handle
 * comes from a shared cache, so its outline setting has to be put back after use.
 */
#include "render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "render/FontCache.h"
#include "render/Texture.h"

namespace eng::text {

namespace {
constexpr int kMaxSide = 4096;

// Font pixel size for a size in any unit; absurd or broken sizes stay drawable.
int fontPixels(float size) {
    // Written as a negated comparison so that NaN also ends up as 1. Infinity falls to the upper
    // limit in the next line.
    if (!(size >= 1)) return 1;
    return size > kMaxSide ? kMaxSide : static_cast<int>(std::lround(size));
}

int nominalPixels(const TextStyle& s) { return fontPixels(s.fontSize); }

// Width in font pixels at the font's current size. A measuring error counts as 0, so such text is
// treated as fitting on the line.
int measure(TTF_Font* f, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> splitParagraphs(const std::string& s) {
    // Starting with one entry means empty text still gives one empty line, and "a\n" gives "a" and
    // "". Working on bytes is fine for UTF-8, since bytes of multi-byte characters never equal CR
    // or LF.
    std::vector<std::string> out(1);
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out.emplace_back();
        } else if (c == '\n') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Greedy word wrap; a word wider than the line stays whole on its own line.
void wrap(TTF_Font* f, const std::string& para, int maxPx, std::vector<std::string>& lines) {
    // A limit of 0 or less means no wrapping. A paragraph that fits is kept exactly as written,
    // including leading and trailing spaces.
    if (maxPx <= 0 || measure(f, para) <= maxPx) {
        lines.push_back(para);
        return;
    }
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
        size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        i = sp == std::string::npos ? para.size() : sp + 1;
        std::string candidate = line.empty() ? word : line + " " + word;
        // The whole candidate is measured, not the sum of its words, because spacing between
        // glyphs can depend on their neighbours. The space at a break is dropped. When line is
        // empty the word is accepted whatever its width, so the loop moves on even if nothing
        // fits.
        if (!line.empty() && measure(f, candidate) > maxPx) {
            lines.push_back(line);
            line = word;
        } else {
            line = std::move(candidate);
        }
    }
    lines.push_back(line);
}

// Treats the alpha of a rendered line as glyph coverage: the colour is replaced and the alpha
// scaled by the chosen colour's alpha, so coverage 128 with alpha 128 becomes 64. Needs 32-bit
// ARGB pixels.
void pixelsToColor(SDL_Surface* s, Color4B top, Color4B bottom, bool gradient) {
    auto* px = static_cast<Uint32*>(s->pixels);
    int pitch = s->pitch / 4;
    for (int y = 0; y < s->h; ++y) {
        // Runs from 0 in the first row to 1 in the last; a single row uses the top colour. In 5
        // rows from 0 to 200, the second row has t = 0.25 and gets 50. Each line is its own
        // surface, so the gradient restarts on every line.
        float t = s->h > 1 ? static_cast<float>(y) / static_cast<float>(s->h - 1) : 0.f;
        Color4B c = top;
        if (gradient) {
            auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
            c = Color4B(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a));
        }
        Uint32 rgb = (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
        for (int x = 0; x < s->w; ++x) {
            Uint32 a = px[y * pitch + x] >> 24;
            a = a * c.a / 255;
            px[y * pitch + x] = (a << 24) | rgb;
        }
    }
}

// Straight-alpha "over" of src onto dst at (dx, dy). With `tint`, src's
// colour is replaced and its alpha scaled by the tint's.
void over(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, const Color4B* tint) {
    auto* d = static_cast<Uint32*>(dst->pixels);
    auto* s = static_cast<const Uint32*>(src->pixels);
    int dp = dst->pitch / 4, sp = src->pitch / 4;
    // Limits the loop to the overlap, in source coordinates: with dx at -3 the first three source
    // columns are skipped.
    int x0 = std::max(0, -dx), y0 = std::max(0, -dy);
    int x1 = std::min(src->w, dst->w - dx), y1 = std::min(src->h, dst->h - dy);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Uint32 sv = s[y * sp + x];
            float sa = static_cast<float>(sv >> 24) / 255.f;
            float sr = static_cast<float>((sv >> 16) & 0xff), sg = static_cast<float>((sv >> 8) & 0xff),
                  sb = static_cast<float>(sv & 0xff);
            if (tint) {
                sa *= tint->a / 255.f;
                sr = tint->r;
                sg = tint->g;
                sb = tint->b;
            }
            // Besides saving work, this keeps oa above zero for the division below.
            if (sa <= 0) continue;
            Uint32& dv = d[(y + dy) * dp + (x + dx)];
            float da = static_cast<float>(dv >> 24) / 255.f;
            // Colours are weighted by their alpha and divided by the combined alpha. A fully
            // transparent destination has k = 0, so a half-covered edge pixel keeps the pure
            // source colour instead of darkening towards black.
            float oa = sa + da * (1 - sa);
            float k = da * (1 - sa);
            auto ch = [&](float sc, Uint32 shift) {
                float dc = static_cast<float>((dv >> shift) & 0xff);
                return static_cast<Uint32>(std::lround((sc * sa + dc * k) / oa));
            };
            // ch reads the old pixel through dv, so all three channels are computed before dv is
            // written.
            Uint32 r = ch(sr, 16), g = ch(sg, 8), b = ch(sb, 0);
            dv = (static_cast<Uint32>(std::lround(oa * 255.f)) << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

// Returns a surface the caller must free, or null for an empty line or a failure. The alpha of c
// is not used here; pixelsToColor applies it.
SDL_Surface* renderLine(TTF_Font* f, const std::string& s, Color4B c) {
    if (s.empty()) return nullptr;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    if (!raw) return nullptr;
    if (raw->format->format == SDL_PIXELFORMAT_ARGB8888) return raw;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return conv;
}
}  // namespace

// The shadow also copies the outline, so its offset is added to the outline width. Outline 1 with
// offset (2, -2) gives left 1, right 3, top 1, bottom 3, as negative y points down.
void styleMargins(const TextStyle& s, float& left, float& right, float& top, float& bottom) {
    float o = std::max(0.f, s.outlineWidth);
    left = right = top = bottom = o;
    if (s.shadow) {
        if (s.shadowOffset.x >= 0)
            right += s.shadowOffset.x;
        else
            left -= s.shadowOffset.x;
        if (s.shadowOffset.y >= 0)
            top += s.shadowOffset.y;
        else
            bottom -= s.shadowOffset.y;
    }
}

bool layout(const std::string& utf8, const TextStyle& style, float maxWidth, TextLayout& out) {
    // Cleared first, so a missing font leaves an empty layout with valid false, which render
    // refuses.
    out = TextLayout{};
    int px = nominalPixels(style);
    TTF_Font* f = FontCache::getInstance().font(style.fontName, px);
    if (!f) return false;
    float unit = style.fontSize / static_cast<float>(px);  // design units per font pixel
    float ml, mr, mt, mb;
    styleMargins(style, ml, mr, mt, mb);
    // The margins come off the wrapping width because they are added back to textSize. The minimum
    // of 1 matters: 0 would tell wrap not to break at all.
    int maxPx = maxWidth > 0 ? std::max(1, static_cast<int>((maxWidth - ml - mr) / unit)) : 0;
    for (const auto& para : splitParagraphs(utf8)) wrap(f, para, maxPx, out.lines);
    float widest = 0;
    for (const auto& l : out.lines) {
        out.widths.push_back(static_cast<float>(measure(f, l)) * unit);
        widest = std::max(widest, out.widths.back());
    }
    out.lineHeight = static_cast<float>(TTF_FontLineSkip(f)) * unit + style.lineSpacing;
    // Spacing belongs between lines, so the last one is taken off: 3 lines of height 30 including
    // spacing 5 make 85.
    float h = static_cast<float>(out.lines.size()) * out.lineHeight - style.lineSpacing;
    out.textSize = Size(widest + ml + mr, h + mt + mb);
    out.valid = true;
    return true;
}

SDL_Surface* render(const TextLayout& lay, const TextStyle& style, Size box, TextHAlign hAlign, TextVAlign vAlign,
                    float scale) {
    if (!lay.valid || !(scale > 0) || !std::isfinite(scale)) return nullptr;
    // In double and checked before any cast: a layout may ask for an absurd box.
    auto sideAt = [](float unit, float s) { return std::ceil(static_cast<double>(unit) * s - 1e-3); };
    double w = sideAt(box.width, scale), h = sideAt(box.height, scale);
    if (!(w >= 1) || !(h >= 1) || !std::isfinite(w) || !std::isfinite(h)) return nullptr;
    const double maxPixels = static_cast<double>(Texture::kMaxRasterPixels);
    if (w > kMaxSide || h > kMaxSide || w * h > maxPixels) {
        // Area grows with the square of the scale, hence the root; the stricter of the two limits
        // wins. A box of 8192 by 1024 needs at least a factor of 0.5 for its longer side. The tiny
        // extra reduction helps keep the rounding up from crossing the limit again.
        const double shrink = std::min(kMaxSide / std::max(w, h), std::sqrt(maxPixels / (w * h)));
        scale = static_cast<float>(scale * shrink * (1 - 1e-6));
        if (!(scale > 0)) return nullptr;
        w = std::max(1.0, sideAt(box.width, scale));
        h = std::max(1.0, sideAt(box.height, scale));
        // Rounding up may add a pixel row past the cap.
        h = std::min(h, std::max(1.0, std::floor(maxPixels / w)));
    }
    const int W = static_cast<int>(std::min(w, static_cast<double>(kMaxSide)));
    const int H = static_cast<int>(std::min(h, static_cast<double>(kMaxSide)));
    int px = fontPixels(style.fontSize * scale);
    TTF_Font* f = FontCache::getInstance().font(style.fontName, px);
    if (!f) return nullptr;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return nullptr;
    SDL_FillRect(dst, nullptr, 0);

    float ml, mr, mt, mb;
    styleMargins(style, ml, mr, mt, mb);
    int outlinePx = style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * scale))) : 0;
    float lineSkip = static_cast<float>(TTF_FontLineSkip(f)) + style.lineSpacing * scale;
    float blockH = static_cast<float>(lay.lines.size()) * lineSkip - style.lineSpacing * scale + (mt + mb) * scale;
    float y0 = 0;
    if (vAlign == TextVAlign::Center)
        y0 = (static_cast<float>(H) - blockH) * 0.5f;
    else if (vAlign == TextVAlign::Bottom)
        y0 = static_cast<float>(H) - blockH;
    int sdx = static_cast<int>(std::lround(style.shadowOffset.x * scale));
    // Offsets have y pointing up while surface rows run down, so the sign flips: -2 at scale 1.5
    // moves the shadow 3 rows down.
    int sdy = static_cast<int>(std::lround(-style.shadowOffset.y * scale));

    for (size_t i = 0; i < lay.lines.size(); ++i) {
        const std::string& line = lay.lines[i];
        // An empty line draws nothing but keeps its height, because gy is computed from the index
        // i.
        if (line.empty()) continue;
        // Measured again at the scaled size, since whole-pixel glyph widths do not scale exactly
        // from those in the layout.
        float lw = static_cast<float>(measure(f, line)) + (ml + mr) * scale;
        float x = 0;
        if (hAlign == TextHAlign::Center)
            x = (static_cast<float>(W) - lw) * 0.5f;
        else if (hAlign == TextHAlign::Right)
            x = static_cast<float>(W) - lw;
        int gx = static_cast<int>(std::lround(x + ml * scale));
        int gy = static_cast<int>(std::lround(y0 + mt * scale + static_cast<float>(i) * lineSkip));

        SDL_Surface* fill = renderLine(f, line, Color4B(255, 255, 255, 255));
        if (!fill) continue;
        pixelsToColor(fill, style.gradient ? style.gradientTop : style.fill, style.gradientBottom, style.gradient);
        SDL_Surface* outline = nullptr;
        if (outlinePx > 0) {
            // The outline is a property of the font itself. It is set after the fill was rendered
            // and reset at once, otherwise the next line's measurement and fill, and other users
            // of the cached font, would get outlined glyphs.
            TTF_SetFontOutline(f, outlinePx);
            outline = renderLine(f, line, style.outlineColor);
            TTF_SetFontOutline(f, 0);
            if (outline) pixelsToColor(outline, style.outlineColor, style.outlineColor, false);
        }
        if (style.shadow) {
            if (outline)
                over(dst, outline, gx - outlinePx + sdx, gy - outlinePx + sdy, &style.shadowColor);
            else
                over(dst, fill, gx + sdx, gy + sdy, &style.shadowColor);
        }
        // The outlined image extends outlinePx beyond the plain glyphs on each side, so it is
        // shifted back by that amount to sit centred under the fill.
        if (outline) over(dst, outline, gx - outlinePx, gy - outlinePx, nullptr);
        over(dst, fill, gx, gy, nullptr);
        if (outline) SDL_FreeSurface(outline);
        SDL_FreeSurface(fill);
    }
    return dst;
}

}  // namespace eng::text
