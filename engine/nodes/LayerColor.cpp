/*
 * Draws an untextured rectangle as large as the node, in one colour or as a linear gradient. Both
 * kinds transform the four corners to world space and send them as two triangles. The flat layer
 * keeps its colour in the node's own colour and opacity, so tint and fade arrive through the draw
 * state. The gradient keeps its start colour there too, but holds the end colour and both
 * opacities itself and combines them with the draw state at each draw.
 */
#include "nodes/LayerColor.h"

#include <cmath>

#include "render/Renderer.h"
#include "scene/Director.h"

namespace eng {

namespace {
// Corners go round the rectangle from the origin, and the two triangles share the diagonal from
// corner 0 to corner 2. The vertex arrays below must keep that order.
const int kQuad[6] = {0, 1, 2, 0, 2, 3};

// Multiplies two values where 255 stands for 1. The product is computed as int, so it doesn't
// overflow: 200 and 128 give 100.
uint8_t scale8(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }
}  // namespace

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    // The window size is read once here; the layer doesn't follow later changes by itself.
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        // Not autoreleased yet at this point, so a failed layer has to be deleted by hand.
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerColor::init() {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The alpha is split off into the node's opacity, as Color3B has no room for it.
    m_color = Color3B(color.r, color.g, color.b);
    m_opacity = color.a;
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& r, const DrawState& state) {
    if (state.opacity == 0 || m_contentSize.width <= 0 || m_contentSize.height <= 0) return;
    const AffineTransform& w = state.world;
    const float W = m_contentSize.width, H = m_contentSize.height;
    Color4B c(state.color, state.opacity);
    Vertex v[4] = {{w.apply({0, 0}), {0, 0}, c},
                   {w.apply({W, 0}), {0, 0}, c},
                   {w.apply({W, H}), {0, 0}, c},
                   {w.apply({0, H}), {0, 0}, c}};
    r.drawTriangles(nullptr, v, 4, kQuad, 6, m_blend.toMode(), 0);
}

// ---------------------------------------------------------------------------

LayerGradient* LayerGradient::create() { return createAutoreleased<LayerGradient>(); }

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    // Pointing down the y axis puts the start colour along the edge at y = height and the end
    // colour along y = 0.
    return create(start, end, Vec2(0, -1));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    auto* l = new LayerGradient();
    if (!l->initWithColor(start, end, direction)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerGradient::init() { return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255)); }

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction) {
    Size win = Director::getInstance()->getWinSize();
    // The node's opacity starts at 255 because the start and end alphas are kept apart; it then
    // fades the gradient as a whole.
    LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255), win.width, win.height);
    m_endColor = Color3B(end.r, end.g, end.b);
    m_startOpacity = start.a;
    m_endOpacity = end.a;
    m_direction = direction;
    return true;
}

void LayerGradient::draw(Renderer& r, const DrawState& state) {
    if (state.opacity == 0 || m_contentSize.width <= 0 || m_contentSize.height <= 0) return;
    const float W = m_contentSize.width, H = m_contentSize.height;
    float len = m_direction.length();
    // Only the direction counts, not its length. A zero vector can't be normalised and falls back
    // to the default direction.
    Vec2 dir = len > 0 ? m_direction / len : Vec2(0, -1);
    // Each corner's place along the direction, 0 at the start side, 1 at the end.
    float extent = std::fabs(dir.x) * W * 0.5f + std::fabs(dir.y) * H * 0.5f;
    // Projects the corner's offset from the centre onto the direction. For 200 by 100 and
    // direction (0.6, 0.8), extent is 60 + 40 = 100; corner (0,0) projects to -100 and gives 0,
    // while (200,0) projects to 20 and gives 0.6.
    auto along = [&](float x, float y) {
        float d = (x - W * 0.5f) * dir.x + (y - H * 0.5f) * dir.y;
        return extent > 0 ? (d + extent) / (2 * extent) : 0.f;
    };
    // The start colour is the node's colour, so it carries the cascade; the
    // end colour takes the same cascade factor.
    auto cascade = [&](uint8_t own, uint8_t shown, uint8_t value) {
        // shown / own is the factor the parents applied to the start colour. With own 200 and
        // shown 100, an end value of 80 becomes 40. Multiplying first keeps precision in integer
        // arithmetic, and an own value of 0 can't be a divisor.
        return own ? static_cast<uint8_t>(std::min(255, value * shown / own)) : scale8(value, shown);
    };
    Color3B endShown(cascade(m_color.r, state.color.r, m_endColor.r), cascade(m_color.g, state.color.g, m_endColor.g),
                     cascade(m_color.b, state.color.b, m_endColor.b));
    auto colorAt = [&](float t) {
        // Rounds to the nearest value instead of cutting off: from 0 to 255 at t = 0.6 gives 153.
        auto mix = [t](float a, float b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
        // Each end's alpha is scaled by the node's shown opacity before mixing, so fading the node
        // keeps the ratio between both ends, apart from rounding.
        float a0 = static_cast<float>(scale8(m_startOpacity, state.opacity));
        float a1 = static_cast<float>(scale8(m_endOpacity, state.opacity));
        return Color4B(mix(state.color.r, endShown.r), mix(state.color.g, endShown.g),
                       mix(state.color.b, endShown.b), mix(a0, a1));
    };
    const AffineTransform& w = state.world;
    // Colours are worked out at the corners only; what lies between is left to the renderer.
    Vertex v[4] = {{w.apply({0, 0}), {0, 0}, colorAt(along(0, 0))},
                   {w.apply({W, 0}), {0, 0}, colorAt(along(W, 0))},
                   {w.apply({W, H}), {0, 0}, colorAt(along(W, H))},
                   {w.apply({0, H}), {0, 0}, colorAt(along(0, H))}};
    r.drawTriangles(nullptr, v, 4, kQuad, 6, m_blend.toMode(), 0);
}

}  // namespace eng
