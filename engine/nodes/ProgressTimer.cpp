/*
 * Draws a cut-out of a sprite as one textured quad. The setters only store clamped values. On each
 * draw, visibleFraction() turns percentage, midpoint and rate into a rectangle of fractions, which
 * draw() scales to the sprite's box, trims to the picture and maps back to texture coordinates.
 * The sprite is a retained source of texture, colour and blend mode, not a child, so its own
 * position plays no part in the vertices.
 */
#include "nodes/ProgressTimer.h"

#include <algorithm>

#include "nodes/Sprite.h"
#include "nodes/SpriteFrame.h"
#include "render/Renderer.h"
#include "render/Texture.h"

namespace eng {
namespace {
// Two triangles sharing the diagonal 0-2, so draw() must list its corners in order around the
// quad.
const int kQuad[6] = {0, 1, 2, 0, 2, 3};
Vec2 clamp01(const Vec2& v) { return {std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f)}; }
}  // namespace

ProgressTimer::ProgressTimer() { m_anchor = {0.5f, 0.5f}; }

ProgressTimer::~ProgressTimer() {
    if (m_sprite) m_sprite->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createAutoreleased<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // Retaining before releasing keeps the sprite alive when the same one is set again.
    if (sprite) sprite->retain();
    if (m_sprite) m_sprite->release();
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float p) { m_percentage = std::clamp(p, 0.f, 100.f); }
void ProgressTimer::setMidpoint(const Vec2& m) { m_midpoint = clamp01(m); }
void ProgressTimer::setBarChangeRate(const Vec2& r) { m_rate = clamp01(r); }

Rect ProgressTimer::visibleFraction() const {
    float alpha = m_percentage / 100.f;
    Vec2 mid = m_reverse ? Vec2(1 - m_midpoint.x, 1 - m_midpoint.y) : m_midpoint;
    // Along each axis the visible length is 1 at rate 0 and alpha at rate 1.
    float fx = 1 - m_rate.x * (1 - alpha), fy = 1 - m_rate.y * (1 - alpha);
    // The midpoint keeps its relative place within the visible part, so the part stays inside
    // 0..1. At 25 percent with rate (1, 0) fx is 0.25: midpoint x 0 gives x0 = 0, 0.5 gives 0.375,
    // and 1 gives 0.75.
    float x0 = mid.x - mid.x * fx, y0 = mid.y - mid.y * fy;
    if (fx <= 0 || fy <= 0) return {x0, y0, 0, 0};
    return {x0, y0, fx, fy};
}

void ProgressTimer::draw(Renderer& r, const DrawState& state) {
    if (!m_sprite || !m_sprite->hasPicture()) return;
    Texture* tex = m_sprite->getTexture();
    const Size& ts = tex->getContentSize();
    const Rect& tr = m_sprite->getTextureRect();
    if (ts.width <= 0 || ts.height <= 0 || tr.size.width <= 0 || tr.size.height <= 0) return;
    Rect f = visibleFraction();
    if (f.size.width <= 0 || f.size.height <= 0) return;
    uint8_t opacity = static_cast<uint8_t>(state.opacity * m_sprite->getOpacity() / 255);
    if (opacity == 0) return;

    // The sprite's quad inside our box (trimmed frames sit off-centre).
    const Size& cs = m_sprite->getContentSize();
    Vec2 offset = m_sprite->getSpriteFrame() ? m_sprite->getSpriteFrame()->getOffset() : Vec2();
    // A 60 wide picture in a 100 wide box with offset 5 starts at 20 + 5 = 25 and ends at 85. At
    // 50 percent from the left the cut is then 25..50.
    Rect q((cs.width - tr.size.width) * 0.5f + offset.x, (cs.height - tr.size.height) * 0.5f + offset.y,
           tr.size.width, tr.size.height);
    // Fractions refer to the whole box; cut them down to the quad.
    float x0 = std::max(q.getMinX(), f.getMinX() * cs.width), x1 = std::min(q.getMaxX(), f.getMaxX() * cs.width);
    float y0 = std::max(q.getMinY(), f.getMinY() * cs.height), y1 = std::min(q.getMaxY(), f.getMaxY() * cs.height);
    // Nothing is left when the visible part covers only the trimmed margin around the picture.
    if (x1 <= x0 || y1 <= y0) return;

    // Texture coordinates of the cut, honouring flips; v runs downwards.
    auto uAt = [&](float x) {
        // The size checks at the top of draw() keep this divisor above zero.
        float t = (x - q.getMinX()) / q.size.width;
        if (m_sprite->isFlipX()) t = 1 - t;
        return (tr.getMinX() + t * tr.size.width) / ts.width;
    };
    auto vAt = [&](float y) {
        float t = (y - q.getMinY()) / q.size.height;  // 0 at the bottom
        if (m_sprite->isFlipY()) t = 1 - t;
        // The quad's bottom (t = 0) maps to the largest y of the texture rect, its top to the
        // smallest.
        return (tr.getMaxY() - t * tr.size.height) / ts.height;
    };
    const Color3B& sc = m_sprite->getColor();
    Color4B c(static_cast<uint8_t>(state.color.r * sc.r / 255), static_cast<uint8_t>(state.color.g * sc.g / 255),
              static_cast<uint8_t>(state.color.b * sc.b / 255), opacity);
    const AffineTransform& w = state.world;
    Vertex v[4] = {{w.apply({x0, y0}), {uAt(x0), vAt(y0)}, c},
                   {w.apply({x1, y0}), {uAt(x1), vAt(y0)}, c},
                   {w.apply({x1, y1}), {uAt(x1), vAt(y1)}, c},
                   {w.apply({x0, y1}), {uAt(x0), vAt(y1)}, c}};
    r.drawTriangles(tex, v, 4, kQuad, 6, m_sprite->getBlendFunc().toMode(), 0);
}

}  // namespace eng
