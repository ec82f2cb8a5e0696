// A named picture: a rectangle of a texture plus the size it had before
// trimming. Frames from a sheet may name their own image file; that file is
// loaded on first use so registering a large sheet stays cheap.
#pragma once
#include <string>

#include "base/Ref.h"
#include "base/Types.h"

namespace eng {

class Texture;

class SpriteFrame : public Ref {
public:
    // rect in texture units, origin at the image's top left. A zero-sized
    // rect means the whole texture.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect, const Vec2& offset,
                                          const Size& originalSize);
    // Lazily loaded from an image file (through the texture cache).
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* create(const std::string& file, const Rect& rect, const Vec2& offset,
                               const Size& originalSize);

    bool init() { return true; }
    SpriteFrame* clone() const;

    // Null when the image cannot be loaded (reported once by the cache).
    Texture* getTexture() const;
    void setTexture(Texture* texture);
    const std::string& getTextureFile() const { return m_file; }
    // The texture if it is loaded already; never loads.
    Texture* peekTexture() const { return m_texture; }

    const Rect& getRect() const;
    void setRect(const Rect& r) { m_rect = r; m_originalSize = r.size; m_rectKnown = true; }
    // Shift of the trimmed rect's centre from the untrimmed centre, y up.
    const Vec2& getOffset() const { return m_offset; }
    void setOffset(const Vec2& o) { m_offset = o; }
    const Size& getOriginalSize() const;
    void setOriginalSize(const Size& s) { m_originalSize = s; m_originalKnown = true; }

    ~SpriteFrame() override;

private:
    void resolve() const;

    std::string m_file;
    mutable Texture* m_texture = nullptr;  // retained
    mutable bool m_loadTried = false;
    mutable Rect m_rect;
    mutable bool m_rectKnown = false;
    Vec2 m_offset;
    mutable Size m_originalSize;
    mutable bool m_originalKnown = false;
};

}  // namespace eng
