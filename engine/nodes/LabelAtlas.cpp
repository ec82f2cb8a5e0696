#include "nodes/LabelAtlas.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "render/Texture.h"

namespace eng {

LabelAtlas::LabelAtlas() = default;

LabelAtlas::~LabelAtlas() {
    if (m_texture) m_texture->release();
}

LabelAtlas* LabelAtlas::create() { return createAutoreleased<LabelAtlas>(); }

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startChar) {
    auto* l = new LabelAtlas();
    l->initWithString(text, charMapFile, itemWidth, itemHeight, startChar);
    l->autorelease();
    return l;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startChar) {
    Texture* tex = TextureCache::getInstance().addImage(charMapFile);  // logs a missing sheet once
    return initWithString(text, tex, itemWidth, itemHeight, startChar) && tex;
}

bool LabelAtlas::initWithString(const std::string& text, Texture* texture, int itemWidth, int itemHeight,
                                int startChar) {
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    if (itemWidth <= 0 || itemHeight <= 0) {
        log::error("LabelAtlas: glyph size %dx%d is not positive; nothing is drawn", itemWidth, itemHeight);
        itemWidth = std::max(0, itemWidth);
        itemHeight = std::max(0, itemHeight);
    }
    m_itemW = itemWidth;
    m_itemH = itemHeight;
    m_startChar = startChar;
    m_columns = m_rows = 0;
    if (m_texture && m_itemW > 0 && m_itemH > 0) {
        const Size& ts = m_texture->getContentSize();
        // A hair of slack: SVG sizes in floats may land just under a whole cell count.
        m_columns = static_cast<int>(std::floor(ts.width / static_cast<float>(m_itemW) + 1e-3f));
        m_rows = static_cast<int>(std::floor(ts.height / static_cast<float>(m_itemH) + 1e-3f));
        if (m_columns <= 0 || m_rows <= 0)
            log::error("LabelAtlas: glyph %dx%d is larger than the sheet '%s'", m_itemW, m_itemH,
                       m_texture->getPath().c_str());
    }
    m_text = text;
    rebuild();
    return m_texture != nullptr;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    rebuild();
}

void LabelAtlas::rebuild() {
    m_glyphs.clear();
    setContentSize(Size(static_cast<float>(m_itemW) * static_cast<float>(m_text.size()), static_cast<float>(m_itemH)));
    if (!m_texture || m_columns <= 0 || m_rows <= 0) return;
    const Size& ts = m_texture->getContentSize();
    const float cw = static_cast<float>(m_itemW), ch = static_cast<float>(m_itemH);
    for (size_t i = 0; i < m_text.size(); ++i) {
        int index = static_cast<unsigned char>(m_text[i]) - m_startChar;
        if (index < 0 || index >= m_columns * m_rows) continue;  // a gap, like a space
        float cx = static_cast<float>(index % m_columns) * cw, cy = static_cast<float>(index / m_columns) * ch;
        m_glyphs.push_back({static_cast<float>(i) * cw, cx / ts.width, cy / ts.height, (cx + cw) / ts.width,
                            (cy + ch) / ts.height});
    }
}

void LabelAtlas::draw(Renderer& r, const DrawState& state) {
    if (m_glyphs.empty() || state.opacity == 0) return;
    const AffineTransform& w = state.world;
    Color4B c(state.color, state.opacity);
    const float h = static_cast<float>(m_itemH), cw = static_cast<float>(m_itemW);
    m_verts.resize(m_glyphs.size() * 4);
    m_indices.resize(m_glyphs.size() * 6);
    for (size_t i = 0; i < m_glyphs.size(); ++i) {
        const Glyph& g = m_glyphs[i];
        Vertex* v = &m_verts[i * 4];
        v[0] = {w.apply({g.x, 0}), {g.u0, g.v1}, c};
        v[1] = {w.apply({g.x + cw, 0}), {g.u1, g.v1}, c};
        v[2] = {w.apply({g.x + cw, h}), {g.u1, g.v0}, c};
        v[3] = {w.apply({g.x, h}), {g.u0, g.v0}, c};
        int b = static_cast<int>(i * 4);
        int* ix = &m_indices[i * 6];
        ix[0] = b;
        ix[1] = b + 1;
        ix[2] = b + 2;
        ix[3] = b;
        ix[4] = b + 2;
        ix[5] = b + 3;
    }
    r.drawTriangles(m_texture, m_verts.data(), static_cast<int>(m_verts.size()), m_indices.data(),
                    static_cast<int>(m_indices.size()), m_blend.toMode(), 0);
}

}  // namespace eng
