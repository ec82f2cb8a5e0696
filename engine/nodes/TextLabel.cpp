/*
 * Shows text by laying it out, rasterising it into a texture and drawing that texture as one quad.
 * The setters end in relayout, which measures the text, sets the content size and marks the raster
 * as outdated. Rasterising waits until draw, since the resolution depends on the world transform
 * and the renderer's pixel density.
 */
#include "nodes/TextLabel.h"

#include <SDL.h>

#include <cmath>

#include "render/Renderer.h"
#include "render/Texture.h"

namespace eng {

namespace {
// Two triangles that share the diagonal from corner 0 to corner 2.
const int kQuad[6] = {0, 1, 2, 0, 2, 3};
}

TextLabel::TextLabel() { m_anchor = {0.5f, 0.5f}; }

TextLabel::~TextLabel() {
    if (m_raster) m_raster->release();
}

void TextLabel::setString(const std::string& text) {
    // Equal text is laid out again if the current layout is not valid.
    if (text == m_text && m_layout.valid) return;
    m_text = text;
    relayout();
}

void TextLabel::setTextStyle(const TextStyle& style) {
    m_style = style;
    relayout();
}

void TextLabel::setBox(const Size& dimensions, TextHAlign h, TextVAlign v) {
    m_dimensions = dimensions;
    m_hAlign = h;
    m_vAlign = v;
    relayout();
}

void TextLabel::relayout() {
    m_rasterDirty = true;
    float wrap = m_dimensions.width > 0 ? m_dimensions.width : 0;
    if (!text::layout(m_text, m_style, wrap, m_layout)) {
        // No font at all (reported by the font cache): keep the given box.
        setContentSize(Size(std::max(0.f, m_dimensions.width), std::max(0.f, m_dimensions.height)));
        return;
    }
    Size box = m_layout.textSize;
    // Empty text takes no room except where the box fixes a side. Otherwise a fixed side replaces
    // the measured one: text of 80x20 with dimensions (100, 0) gives 100x20.
    if (m_text.empty()) box = Size(0, 0);
    if (m_dimensions.width > 0) box.width = m_dimensions.width;
    if (m_dimensions.height > 0) box.height = m_dimensions.height;
    setContentSize(box);
}

Texture* TextLabel::rasterFor(float pixelsPerUnit) {
    if (!m_layout.valid || m_text.empty() || m_contentSize.width <= 0 || m_contentSize.height <= 0) return nullptr;
    // Written as a negation so that NaN is rejected along with zero and negative values.
    if (!(pixelsPerUnit > 0)) return nullptr;
    // The raster is reused while the scale stays in the same bucket, so small scale changes do not
    // render the text again.
    int bucket = Texture::bucketFor(pixelsPerUnit);
    // A failed raster is not retried every frame: only a new text, style or size tries again.
    if (!m_rasterDirty && bucket == m_rasterBucket && m_rasterisations > 0) return m_raster;
    SDL_Surface* s = text::render(m_layout, m_style, m_contentSize, m_hAlign, m_vAlign, Texture::bucketScale(bucket));
    Texture* t = s ? Texture::createWithSurface(s, m_contentSize) : nullptr;
    // The surface is freed whether or not a texture could be made from it.
    if (s) SDL_FreeSurface(s);
    if (t) t->retain();
    if (m_raster) m_raster->release();
    m_raster = t;
    m_rasterBucket = bucket;
    m_rasterDirty = false;
    ++m_rasterisations;
    return m_raster;
}

void TextLabel::draw(Renderer& r, const DrawState& state) {
    if (state.opacity == 0 || m_text.empty()) return;
    const float W = m_contentSize.width, H = m_contentSize.height;
    if (W <= 0 || H <= 0) return;
    const AffineTransform& w = state.world;
    // The root of the determinant is the average scale, unaffected by rotation: scales of 2 and 8
    // give sqrt(16) = 4.
    float ppu = std::sqrt(std::fabs(w.a * w.d - w.b * w.c)) * r.pixelsPerUnit();
    if (!(ppu > 0)) return;
    // Counting draws must not pay for rasterising.
    Texture* tex = r.isCountOnly() ? m_raster : rasterFor(ppu);
    if (!tex && !r.isCountOnly()) return;
    Color4B c(state.color, state.opacity);
    if (!tex) {  // counting only, nothing rasterised yet
        // Submits an untextured quad of the same size so the label is still counted. The v
        // coordinate is 1 at the bottom and 0 at the top.
        Vertex v[4] = {{w.apply({0, 0}), {0, 1}, c}, {w.apply({W, 0}), {1, 1}, c}, {w.apply({W, H}), {1, 0}, c},
                       {w.apply({0, H}), {0, 0}, c}};
        r.drawTriangles(nullptr, v, 4, kQuad, 6, m_blend.toMode(), 0);
        return;
    }
    r.drawTextureRect(tex, w, Rect(0, 0, W, H), 0, 0, 1, 1, c, m_blend.toMode());
}

}  // namespace eng
