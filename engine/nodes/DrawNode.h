// Custom geometry in node space: dots, thick segments with round ends,
// filled polygons with a border, hairlines. Shapes stay until clear();
// they are drawn as coloured triangles in the order they were added.
#pragma once
#include <vector>

#include "render/Renderer.h"
#include "scene/Node.h"

namespace eng {

class DrawNode : public Node {
public:
    static DrawNode* create();
    bool init() override { return true; }
    const char* getClassName() const override { return "DrawNode"; }

    // Filled circle.
    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    // Thick line with round ends; radius is half the thickness.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Fill (any simple convex polygon; concave ones fill their fan) plus a
    // border of the given width centred on the edges. A transparent fill or
    // a zero border width skips that part.
    void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const std::vector<Vec2>& verts, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor) {
        drawPolygon(verts.data(), static_cast<int>(verts.size()), fillColor, borderWidth, borderColor);
    }
    // Joined segments through the points (paylines); closed joins the ends.
    void drawPolyline(const std::vector<Vec2>& points, bool closed, float radius, const Color4F& color);
    // One unit wide, square ends.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void clear();

    void setBlendMode(BlendMode m) { m_blend = m; }
    BlendMode getBlendMode() const { return m_blend; }

    // Geometry held, for tests and stats.
    size_t getVertexCount() const { return m_verts.size(); }
    size_t getTriangleCount() const { return m_indices.size() / 3; }
    // Node-space bounds of everything drawn; empty rect when nothing is.
    Rect getGeometryBounds() const;

    void draw(Renderer& r, const DrawState& state) override;

    // Segments used for a full circle.
    static constexpr int kCircleSegments = 24;

private:
    int addVertex(const Vec2& p, const Color4B& c);
    void addTriangle(int a, int b, int c);
    void addFan(const Vec2& centre, float radius, float fromAngle, float sweep, int segments, const Color4B& c);

    std::vector<Vertex> m_verts;  // node space; uv unused
    std::vector<int> m_indices;
    std::vector<Vertex> m_scratch;  // world-space copy for drawing
    BlendMode m_blend = BlendMode::Alpha;
};

}  // namespace eng
