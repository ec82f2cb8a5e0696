#include "nodes/ClippingRectangleNode.h"

#include <algorithm>

#include "render/Renderer.h"

namespace eng {

ClippingRectangleNode* ClippingRectangleNode::create() { return createAutoreleased<ClippingRectangleNode>(); }

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    ClippingRectangleNode* n = create();
    n->setClippingRegion(clippingRegion);
    return n;
}

Rect ClippingRectangleNode::worldClip(const AffineTransform& t) const {
    // A region with no area shows nothing, whatever the transform.
    if (!(m_region.size.width > 0) || !(m_region.size.height > 0)) return {t.apply(m_region.origin), Size()};
    Vec2 p[4] = {t.apply({m_region.getMinX(), m_region.getMinY()}), t.apply({m_region.getMaxX(), m_region.getMinY()}),
                 t.apply({m_region.getMaxX(), m_region.getMaxY()}), t.apply({m_region.getMinX(), m_region.getMaxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void ClippingRectangleNode::visit(Renderer& r, const DrawState& parent) {
    if (!m_visible) return;
    if (!m_enabled) {
        Node::visit(r, parent);
        return;
    }
    r.pushScissor(worldClip(parent.world.concat(nodeToParentTransform())));
    Node::visit(r, parent);
    r.popScissor();
}

}  // namespace eng
