// A textured quad: a whole texture, a rectangle of it or a sprite frame,
// modulated by the displayed colour and opacity, optionally mirrored.
// A sprite whose picture cannot be found stays an empty (invisible) node
// of size zero, so content with a missing picture still runs.
#pragma once
#include <string>

#include "base/Types.h"
#include "nodes/BlendFunc.h"
#include "scene/Node.h"

namespace eng {

class Texture;
class SpriteFrame;

class Sprite : public Node {
public:
    Sprite();
    ~Sprite() override;
    static Sprite* create();
    // An image file, or a frame name of the frame cache ("#name" forces a
    // frame). Missing: logged, empty sprite.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    // Re-initialise an existing sprite with another picture (keeps its
    // position, children and other node state).
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    const char* getClassName() const override { return "Sprite"; }

    // Texture; the rect is kept unless the sprite had no texture before.
    void setTexture(Texture* texture);
    // Loads an image and shows all of it.
    void setTexture(const std::string& file);
    Texture* getTexture() const { return m_texture; }
    // Rect in texture units, origin at the image's top left; the content size
    // becomes the rect size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    SpriteFrame* getSpriteFrame() const { return m_frame; }
    SpriteFrame* displayFrame() const { return m_frame; }
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlipX(bool v) { m_flipX = v; }
    void setFlipY(bool v) { m_flipY = v; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    void setFlippedX(bool v) { m_flipX = v; }
    void setFlippedY(bool v) { m_flipY = v; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void setBlendFunc(const BlendFunc& f) { m_blend = f; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setAdditive(bool v) { m_blend = v ? BlendFunc::additive() : BlendFunc::alpha(); }

    // Both of these compute colour from the cascade; kept for content that
    // toggles them.
    void setOpacityModifyRGB(bool v) { m_opacityModifyRGB = v; }
    bool isOpacityModifyRGB() const { return m_opacityModifyRGB; }

    // True when the sprite has something to draw.
    bool hasPicture() const { return m_texture != nullptr; }

    void draw(Renderer& r, const DrawState& state) override;

protected:
    void clearPicture();
    // Corners of the drawn quad in node space (left, bottom, right, top).
    Rect quadRect() const;

    Texture* m_texture = nullptr;  // retained
    SpriteFrame* m_frame = nullptr;  // retained; the frame shown, if any
    Rect m_rect;
    Vec2 m_frameOffset;  // trimmed frames: quad offset inside the content box
    bool m_flipX = false, m_flipY = false;
    bool m_opacityModifyRGB = false;
    BlendFunc m_blend;
};

}  // namespace eng
