/*
 * Draws a subtree inside a scissor rectangle worked out afresh on each visit from the parent's
 * world transform and the node's own. Each pushScissor is matched by a popScissor after the
 * subtree, so the clip does not reach siblings drawn later.
 */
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
    return t.applyBounds(m_region);
}

void ClippingRectangleNode::visit(Renderer& r, const DrawState& parent) {
    if (!m_visible) return;
    // With clipping off, the subtree draws as under a plain node.
    if (!m_enabled) {
        Node::visit(r, parent);
        return;
    }
    r.pushScissor(worldClip(parent.world.concat(nodeToParentTransform())));
    Node::visit(r, parent);
    r.popScissor();
}

}  // namespace eng
