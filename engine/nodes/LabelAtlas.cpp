/*
 * Draws text by cutting equal cells out of a glyph sheet. Initialising stores the texture and
 * works out how many columns and rows fit; a rebuild then turns each byte of the text into a
 * position and a uv rectangle. Drawing only walks that prepared list, so whatever changes the
 * text, the sheet or the cell size has to be followed by a rebuild.
 */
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
    // The result of initWithString is not checked, so a missing sheet still yields a label, one
    // that has a size but no glyphs. The label is autoreleased: a caller that wants to keep it
    // must retain it or hand it to an owner.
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
    // Retain comes before release, so passing the texture already held cannot drop its last
    // reference in between.
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    if (itemWidth <= 0 || itemHeight <= 0) {
        log::error("LabelAtlas: glyph size %dx%d is not positive; nothing is drawn", itemWidth, itemHeight);
        // Negative sizes become 0, which keeps the content size from going negative and skips the
        // grid computation below.
        itemWidth = std::max(0, itemWidth);
        itemHeight = std::max(0, itemHeight);
    }
    m_itemW = itemWidth;
    m_itemH = itemHeight;
    m_startChar = startChar;
    // Reset first, because zero columns or rows is how rebuild() knows there is no usable grid.
    m_columns = m_rows = 0;
    if (m_texture && m_itemW > 0 && m_itemH > 0) {
        // A sheet 319.99 wide with cells of 32 gives 9.9997, and the slack lifts it to 10 columns
        // instead of 9.
        const Size& ts = m_texture->getContentSize();
        // A hair of slack: SVG sizes in floats may land just under a whole cell count.
        m_columns = static_cast<int>(std::floor(ts.width / static_cast<float>(m_itemW) + 1e-3f));
        m_rows = static_cast<int>(std::floor(ts.height / static_cast<float>(m_itemH) + 1e-3f));
        // An empty sheet was reported when it was loaded.
        if ((m_columns <= 0 || m_rows <= 0) && !m_texture->isEmpty())
            log::error("LabelAtlas: glyph %dx%d is larger than the sheet '%s'", m_itemW, m_itemH,
                       m_texture->getPath().c_str());
    }
    // Set directly instead of through setString(), which would skip the rebuild when the text is
    // unchanged even though the sheet or cell size may differ.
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
    // Done before the early return, so the label has its size even without a sheet. Every byte
    // counts for one cell, gaps included.
    setContentSize(Size(static_cast<float>(m_itemW) * static_cast<float>(m_text.size()), static_cast<float>(m_itemH)));
    if (!m_texture || m_columns <= 0 || m_rows <= 0) return;
    const Size& ts = m_texture->getContentSize();
    const float cw = static_cast<float>(m_itemW), ch = static_cast<float>(m_itemH);
    for (size_t i = 0; i < m_text.size(); ++i) {
        // The cast keeps bytes above 127 from turning negative. With startChar 48, the character
        // '7' (55) gives index 7; in a sheet of 5 columns that is column 2, row 1.
        int index = static_cast<unsigned char>(m_text[i]) - m_startChar;
        if (index < 0 || index >= m_columns * m_rows) continue;  // a gap, like a space
        float cx = static_cast<float>(index % m_columns) * cw, cy = static_cast<float>(index / m_columns) * ch;
        // x comes from the position in the text, not from the number of glyphs so far, so a
        // skipped character still takes up its cell.
        m_glyphs.push_back({static_cast<float>(i) * cw, cx / ts.width, cy / ts.height, (cx + cw) / ts.width,
                            (cy + ch) / ts.height});
    }
}

void LabelAtlas::draw(Renderer& r, const DrawState& state) {
    if (m_glyphs.empty() || state.opacity == 0) return;
    // Glyph by glyph: on the software renderer rectangle copies are far
    // cheaper than one batch of triangles.
    Color4B c(state.color, state.opacity);
    const float cw = static_cast<float>(m_itemW), h = static_cast<float>(m_itemH);
    for (const Glyph& g : m_glyphs)
        r.drawTextureRect(m_texture, state.world, Rect(g.x, 0, cw, h), g.u0, g.v0, g.u1, g.v1, c, m_blend.toMode());
}

}  // namespace eng
