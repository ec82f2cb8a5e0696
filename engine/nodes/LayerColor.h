// Layers filled with a solid colour or a two-colour gradient. The colour's
// alpha is the layer's opacity, so fades and tints act on it as on any node.
#pragma once
#include "nodes/BlendFunc.h"
#include "scene/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    static LayerColor* create();
    // Full-window layer of that colour.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    const char* getClassName() const override { return "LayerColor"; }

    void changeWidth(float w) { setContentSize(Size(w, m_contentSize.height)); }
    void changeHeight(float h) { setContentSize(Size(m_contentSize.width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }

    void setBlendFunc(const BlendFunc& f) { m_blend = f; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& r, const DrawState& state) override;

protected:
    BlendFunc m_blend;
};

// Colours run from the start colour to the end colour along a direction
// (default (0, -1): start at the top, end at the bottom).
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& direction);

    bool init() override;
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction = Vec2(0, -1));
    const char* getClassName() const override { return "LayerGradient"; }

    void setStartColor(const Color3B& c) { setColor(c); }
    const Color3B& getStartColor() const { return m_color; }
    void setEndColor(const Color3B& c) { m_endColor = c; }
    const Color3B& getEndColor() const { return m_endColor; }
    void setStartOpacity(uint8_t o) { m_startOpacity = o; }
    uint8_t getStartOpacity() const { return m_startOpacity; }
    void setEndOpacity(uint8_t o) { m_endOpacity = o; }
    uint8_t getEndOpacity() const { return m_endOpacity; }
    void setVector(const Vec2& v) { m_direction = v; }
    const Vec2& getVector() const { return m_direction; }

    void draw(Renderer& r, const DrawState& state) override;

protected:
    Color3B m_endColor;
    uint8_t m_startOpacity = 255, m_endOpacity = 255;
    Vec2 m_direction{0, -1};
};

}  // namespace eng
