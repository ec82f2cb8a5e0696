/*
 * Collects simple shapes as triangles and draws them all in one call. The shape methods break
 * their input down into vertices and index triples, which pile up in two shared lists until they
 * are cleared. Positions stay in node space, so moving, tinting or fading the node needs no new
 * shapes. At draw time the vertices are copied to a scratch list with the world transform, colour
 * and opacity applied, while the indices are passed on as they are.
 */
#include "nodes/DrawNode.h"

#include <cmath>

#include "base/Log.h"

namespace eng {
namespace {
constexpr float kPi = 3.14159265358979323846f;
}

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

// The returned index is what addTriangle expects. It stays valid until clear(), because vertices
// are only appended.
int DrawNode::addVertex(const Vec2& p, const Color4B& c) {
    m_verts.push_back(Vertex{p, {0, 0}, c});
    return static_cast<int>(m_verts.size()) - 1;
}

void DrawNode::addTriangle(int a, int b, int c) {
    m_indices.push_back(a);
    m_indices.push_back(b);
    m_indices.push_back(c);
}

// Emits the centre once and then segments + 1 rim points, so neighbouring triangles share an edge.
// With 24 segments that makes 26 vertices and 24 triangles. segments must be above zero, as it is
// a divisor.
void DrawNode::addFan(const Vec2& centre, float radius, float fromAngle, float sweep, int segments,
                      const Color4B& c) {
    int mid = addVertex(centre, c);
    int prev = -1;
    for (int i = 0; i <= segments; ++i) {
        float a = fromAngle + sweep * static_cast<float>(i) / static_cast<float>(segments);
        int v = addVertex(centre + Vec2(std::cos(a), std::sin(a)) * radius, c);
        // The first rim point has no predecessor, so it only sets prev.
        if (prev >= 0) addTriangle(mid, prev, v);
        prev = v;
    }
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
    // Written as a negated test so that a NaN radius is rejected along with zero and negative
    // ones.
    if (!(radius > 0)) return;
    addFan(pos, radius, 0, 2 * kPi, kCircleSegments, color.toColor4B());
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (!(radius > 0)) return;
    Color4B c = color.toColor4B();
    Vec2 d = to - from;
    float len = d.length();
    // A zero length would be divided by below. Two equal points become a full dot, which is what
    // the two round ends would add up to.
    if (len <= 0) {
        drawDot(from, radius, color);
        return;
    }
    // The normal of the line, scaled to radius. From (0,0) to (10,0) with radius 2 it is (0,2), so
    // the quad's corners are (0,-2), (10,-2), (10,2) and (0,2).
    Vec2 n = Vec2(-d.y, d.x) * (radius / len);
    int a = addVertex(from - n, c), b = addVertex(to - n, c), e = addVertex(to + n, c), f = addVertex(from + n, c);
    addTriangle(a, b, e);
    addTriangle(a, e, f);
    // Half discs at both ends, facing outwards.
    float ang = std::atan2(d.y, d.x);
    // For a line pointing right, ang is 0: this fan sweeps from -90 to 90 degrees and bulges
    // right, the next from 90 to 270 and bulges left.
    addFan(to, radius, ang - kPi / 2, kPi, kCircleSegments / 2, c);
    addFan(from, radius, ang + kPi / 2, kPi, kCircleSegments / 2, c);
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!verts || count < 3) {
        log::error("DrawNode::drawPolygon: needs at least 3 points, got %d", count);
        return;
    }
    Color4B fill = fillColor.toColor4B();
    if (fill.a > 0) {
        // Earlier shapes may already hold vertices, so the fill's indices are offset by the
        // current count.
        int first = static_cast<int>(m_verts.size());
        for (int i = 0; i < count; ++i) addVertex(verts[i], fill);
        // Fans out from the first point. Five points give the triangles (0,1,2), (0,2,3) and
        // (0,3,4), relative to first.
        for (int i = 1; i + 1 < count; ++i) addTriangle(first, first + i, first + i + 1);
    }
    Color4B border = borderColor.toColor4B();
    if (borderWidth > 0 && border.a > 0) {
        float h = borderWidth / 2;
        for (int i = 0; i < count; ++i) {
            // The modulo pairs the last point with the first, which closes the outline.
            Vec2 p = verts[i], q = verts[(i + 1) % count];
            Vec2 d = q - p;
            float len = d.length();
            // Repeated points give an edge without direction, and dividing by its length would
            // fail.
            if (len <= 0) continue;
            // Stretched along the edge by half the width so corners close.
            Vec2 u = d * (h / len);
            // u runs along the edge and n across it, both h long. For an edge from (0,0) to (10,0)
            // with border width 2, h is 1 and the quad spans (-1,-1) to (11,1).
            Vec2 n(-u.y, u.x);
            Vec2 p0 = p - u, q0 = q + u;
            int a = addVertex(p0 - n, border), b = addVertex(q0 - n, border), e = addVertex(q0 + n, border),
                f = addVertex(p0 + n, border);
            addTriangle(a, b, e);
            addTriangle(a, e, f);
        }
    }
}

void DrawNode::drawPolyline(const std::vector<Vec2>& points, bool closed, float radius, const Color4F& color) {
    if (points.size() < 2) return;
    for (size_t i = 0; i + 1 < points.size(); ++i) drawSegment(points[i], points[i + 1], radius, color);
    // With two points the closing segment would only repeat the first one, so at least three are
    // needed.
    if (closed && points.size() > 2) drawSegment(points.back(), points.front(), radius, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    Color4B c = color.toColor4B();
    Vec2 d = to - from;
    float len = d.length();
    if (len <= 0) return;
    // Half a unit to each side, measured in node space, so the node's scale also changes the
    // thickness seen on screen.
    Vec2 n = Vec2(-d.y, d.x) * (0.5f / len);
    int a = addVertex(from - n, c), b = addVertex(to - n, c), e = addVertex(to + n, c), f = addVertex(from + n, c);
    addTriangle(a, b, e);
    addTriangle(a, e, f);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    drawLine(origin, Vec2(dest.x, origin.y), color);
    drawLine(Vec2(dest.x, origin.y), dest, color);
    drawLine(dest, Vec2(origin.x, dest.y), color);
    drawLine(Vec2(origin.x, dest.y), origin, color);
}

// Both lists must be emptied together, since the indices point into the vertices.
void DrawNode::clear() {
    m_verts.clear();
    m_indices.clear();
}

// Works from the emitted vertices, so line thickness and borders are included in the bounds.
Rect DrawNode::getGeometryBounds() const {
    if (m_verts.empty()) return {};
    float x0 = m_verts[0].pos.x, x1 = x0, y0 = m_verts[0].pos.y, y1 = y0;
    for (const Vertex& v : m_verts) {
        x0 = std::min(x0, v.pos.x);
        x1 = std::max(x1, v.pos.x);
        y0 = std::min(y0, v.pos.y);
        y1 = std::max(y1, v.pos.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawNode::draw(Renderer& r, const DrawState& state) {
    if (m_indices.empty()) return;
    // m_verts must stay untransformed, or the world transform would pile up from one draw to the
    // next.
    m_scratch.resize(m_verts.size());
    for (size_t i = 0; i < m_verts.size(); ++i) {
        const Vertex& v = m_verts[i];
        Vertex& o = m_scratch[i];
        o.pos = state.world.apply(v.pos);
        o.uv = v.uv;
        // Integer scaling where 255 means unchanged: 200 tinted by 128 gives 25600 / 255 = 100.
        // Alpha takes the opacity instead of a colour channel.
        o.color = Color4B(static_cast<uint8_t>(v.color.r * state.color.r / 255),
                          static_cast<uint8_t>(v.color.g * state.color.g / 255),
                          static_cast<uint8_t>(v.color.b * state.color.b / 255),
                          static_cast<uint8_t>(v.color.a * state.opacity / 255));
    }
    r.drawTriangles(nullptr, m_scratch.data(), static_cast<int>(m_scratch.size()), m_indices.data(),
                    static_cast<int>(m_indices.size()), m_blend, 0);
}

}  // namespace eng
