/*
 * Holds one picture as a retained texture, an optional retained frame, a source rect and a trim
 * offset, and draws it as a single quad. The factories create an empty autoreleased node and run
 * the matching init method on it, returning the node even when no picture was found. A successful
 * init drops the old picture and ends in setTextureRect, which sets both m_rect and the content
 * size. When drawing, m_rect gives the texture coordinates and quadRect places the quad inside the
 * content box.
 */
#include "nodes/Sprite.h"

#include "base/Log.h"
#include "nodes/SpriteFrame.h"
#include "nodes/SpriteFrameCache.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"
#include "render/Texture.h"

namespace eng {

namespace {
template <class T>
void assignRetained(T*& slot, T* value) {
    // Retain comes before release so that assigning the object already in the slot cannot destroy
    // it when the slot holds the last reference.
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}
}  // namespace

Sprite::Sprite() { m_anchor = {0.5f, 0.5f}; }

Sprite::~Sprite() {
    if (m_texture) m_texture->release();
    if (m_frame) m_frame->release();
}

bool Sprite::init() { return true; }

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = create();
    s->initWithFile(file);
    return s;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Sprite* s = create();
    s->initWithFile(file, rect);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = create();
    s->initWithTexture(texture);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    Sprite* s = create();
    s->initWithTexture(texture, rect);
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = create();
    s->initWithSpriteFrame(frame);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* s = create();
    s->initWithSpriteFrameName(name);
    return s;
}

void Sprite::clearPicture() {
    assignRetained<Texture>(m_texture, nullptr);
    assignRetained<SpriteFrame>(m_frame, nullptr);
    m_rect = Rect();
    m_frameOffset = Vec2();
    setContentSize(Size());
}

bool Sprite::initWithFile(const std::string& file) { return initWithFile(file, Rect()); }

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    // The '#' is stripped, so "#hero" looks up the frame "hero" and never tries a file.
    if (!file.empty() && file.front() == '#') return initWithSpriteFrameName(file.substr(1));
    // A loose file wins over a frame of the same name. A rect with a positive width also skips the
    // frame lookup, since it refers to an image and not to a frame.
    auto& frames = SpriteFrameCache::getInstance();
    // Layouts name pictures that live in sheets the same way as loose files.
    if (FileUtils::getInstance().fullPathForFilename(file).empty() && frames.hasSpriteFrame(file) &&
        rect.size.width <= 0)
        return initWithSpriteFrame(frames.findSpriteFrame(file));
    Texture* tex = TextureCache::getInstance().addImage(file);  // logs a missing file once
    if (!tex) {
        // Without this, a sprite being re-initialised would go on showing its previous picture.
        clearPicture();
        return false;
    }
    return initWithTexture(tex, rect);
}

bool Sprite::initWithTexture(Texture* texture) { return initWithTexture(texture, Rect()); }

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    clearPicture();
    if (!texture) return false;
    assignRetained(m_texture, texture);
    // One side of zero or less is enough to select the whole texture, which is how the overload
    // without a rect works. On a 128x64 texture, Rect() becomes (0, 0, 128, 64) and the content
    // size 128x64.
    bool whole = rect.size.width <= 0 || rect.size.height <= 0;
    setTextureRect(whole ? Rect(Vec2(), texture->getContentSize()) : rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    clearPicture();
    if (!frame) {
        log::error("Sprite: no sprite frame given");
        return false;
    }
    setSpriteFrame(frame);
    // setSpriteFrame leaves the members alone when the frame's image cannot be loaded. They were
    // cleared above, so a null texture here means exactly that failure.
    return m_texture != nullptr;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::getInstance().spriteFrameByName(name);  // logs a missing frame
    if (!f) {
        clearPicture();
        return false;
    }
    return initWithSpriteFrame(f);
}

void Sprite::setTexture(Texture* texture) {
    // Must be read before the new texture goes into the slot. After setTexture(nullptr) the old
    // rect is still stored, but the next texture counts as the first one and resets it.
    bool hadTexture = m_texture != nullptr;
    assignRetained(m_texture, texture);
    assignRetained<SpriteFrame>(m_frame, nullptr);
    if (texture && (!hadTexture || m_rect.size.width <= 0 || m_rect.size.height <= 0))
        setTextureRect(Rect(Vec2(), texture->getContentSize()));
}

void Sprite::setTexture(const std::string& file) {
    Texture* tex = TextureCache::getInstance().addImage(file);
    if (!tex) return;  // keep showing what we had; the cache logged it
    assignRetained<SpriteFrame>(m_frame, nullptr);
    assignRetained(m_texture, tex);
    // An offset left from a trimmed frame would shift the full image away from its content box.
    m_frameOffset = Vec2();
    setTextureRect(Rect(Vec2(), tex->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The rect is the part of the image that gets drawn, while untrimmedSize becomes the node's
// content size. The two differ for trimmed frames, and quadRect makes up the difference.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    if (rotated) log::warning("Sprite: rotated frames are not supported; drawn unrotated");
    m_rect = rect;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log::error("Sprite: setSpriteFrame with no frame; picture unchanged");
        return;
    }
    // This may load the image, so it runs before any member changes and a failure leaves the
    // current picture intact.
    Texture* tex = frame->getTexture();
    if (!tex) {
        log::error("Sprite: frame image '%s' cannot be loaded; picture unchanged", frame->getTextureFile().c_str());
        return;
    }
    assignRetained(m_frame, frame);
    assignRetained(m_texture, tex);
    m_frameOffset = frame->getOffset();
    setTextureRect(frame->getRect(), false, frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* f = SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    if (f) setSpriteFrame(f);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame || !m_texture) return false;
    if (frame == m_frame) return true;
    // Another frame object counts as displayed if it shows the same area of the same texture.
    // peekTexture keeps the query from loading an image: a frame not loaded yet gives null, fails
    // the first comparison, and getRect is not reached.
    return frame->peekTexture() == m_texture && frame->getRect() == m_rect;
}

// Centres the trimmed rect in the content box, then adds the offset. With content 100x80, rect
// 60x40 and offset (5, -10), x is 20 + 5 = 25 and y is 20 - 10 = 10.
Rect Sprite::quadRect() const {
    float x = (m_contentSize.width - m_rect.size.width) * 0.5f + m_frameOffset.x;
    float y = (m_contentSize.height - m_rect.size.height) * 0.5f + m_frameOffset.y;
    return {x, y, m_rect.size.width, m_rect.size.height};
}

void Sprite::draw(Renderer& r, const DrawState& state) {
    if (!m_texture || state.opacity == 0) return;
    if (m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    const Size& ts = m_texture->getContentSize();
    // Both sizes are divisors below.
    if (ts.width <= 0 || ts.height <= 0) return;

    Rect q = quadRect();
    // Converts texture units to the 0..1 range: x 32 and width 64 in a texture 256 wide give u0 =
    // 0.125 and u1 = 0.375.
    float u0 = m_rect.getMinX() / ts.width, u1 = m_rect.getMaxX() / ts.width;
    float v0 = m_rect.getMinY() / ts.height, v1 = m_rect.getMaxY() / ts.height;  // v0 is the top
    // Mirroring exchanges texture coordinates, so the quad itself stays where it is.
    if (m_flipX) std::swap(u0, u1);
    if (m_flipY) std::swap(v0, v1);
    r.drawTextureRect(m_texture, state.world, q, u0, v0, u1, v1, Color4B(state.color, state.opacity), m_blend.toMode());
}

}  // namespace eng
