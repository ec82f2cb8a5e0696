/*
 * Describes a picture by a retained texture or by a file name that is turned into a texture on
 * first need. getTexture, getRect and getOriginalSize all go through resolve, which is why these
 * const getters may load an image and write mutable members. The known flags separate values set
 * explicitly from those that resolve derives.
 */
#include "nodes/SpriteFrame.h"

#include "render/Texture.h"

namespace eng {

namespace {
bool isEmpty(const Rect& r) { return r.size.width <= 0 || r.size.height <= 0; }
}  // namespace

SpriteFrame::~SpriteFrame() {
    if (m_texture) m_texture->release();
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    auto* f = createAutoreleased<SpriteFrame>();
    f->setTexture(texture);
    f->m_loadTried = true;
    // setRect marks the rect as known, so an empty one must be left out for resolve to fill in the
    // whole texture.
    if (!isEmpty(rect)) f->setRect(rect);
    return f;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, const Vec2& offset,
                                            const Size& originalSize) {
    SpriteFrame* f = createWithTexture(texture, rect);
    f->m_offset = offset;
    // Must follow setRect, which overwrites the original size with the rect's size.
    if (originalSize.width > 0 && originalSize.height > 0) f->setOriginalSize(originalSize);
    return f;
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    auto* f = createAutoreleased<SpriteFrame>();
    f->m_file = file;
    if (!isEmpty(rect)) f->setRect(rect);
    return f;
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect, const Vec2& offset,
                                 const Size& originalSize) {
    SpriteFrame* f = create(file, rect);
    f->m_offset = offset;
    if (originalSize.width > 0 && originalSize.height > 0) f->setOriginalSize(originalSize);
    return f;
}

SpriteFrame* SpriteFrame::clone() const {
    auto* f = createAutoreleased<SpriteFrame>();
    f->m_file = m_file;
    f->m_texture = m_texture;
    if (m_texture) m_texture->retain();
    f->m_loadTried = m_loadTried;
    f->m_rect = m_rect;
    f->m_rectKnown = m_rectKnown;
    f->m_offset = m_offset;
    f->m_originalSize = m_originalSize;
    f->m_originalKnown = m_originalKnown;
    return f;
}

void SpriteFrame::resolve() const {
    if (!m_loadTried) {
        // Set before the attempt, so a failed load is not repeated by every getter call.
        m_loadTried = true;
        if (!m_texture && !m_file.empty()) {
            m_texture = TextureCache::getInstance().addImage(m_file);
            if (m_texture) m_texture->retain();
        }
    }
    if (!m_rectKnown && m_texture) {
        m_rect = Rect(Vec2(), m_texture->getContentSize());
        m_rectKnown = true;
    }
    // Runs on each call until setOriginalSize is used, so the size follows the rect: an untrimmed
    // 40x30 frame reports 40x30.
    if (!m_originalKnown && m_rectKnown) m_originalSize = m_rect.size;
}

Texture* SpriteFrame::getTexture() const {
    resolve();
    return m_texture;
}

void SpriteFrame::setTexture(Texture* texture) {
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    // An explicit texture, even null, stops resolve from loading m_file later.
    m_loadTried = true;
}

const Rect& SpriteFrame::getRect() const {
    resolve();
    return m_rect;
}

const Size& SpriteFrame::getOriginalSize() const {
    resolve();
    return m_originalSize;
}

}  // namespace eng
