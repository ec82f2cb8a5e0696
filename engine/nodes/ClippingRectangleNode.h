// Cuts its own drawing and its children's to a rectangle given in its node
// space, through the renderer's scissor. The scissor is axis-aligned in the
// world: under a rotation the clip is the bounding box of the turned rect.
#pragma once
#include "scene/Node.h"

namespace eng {

class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);
    const char* getClassName() const override { return "ClippingRectangleNode"; }

    const Rect& getClippingRegion() const { return m_region; }
    void setClippingRegion(const Rect& r) { m_region = r; }
    bool isClippingEnabled() const { return m_enabled; }
    void setClippingEnabled(bool v) { m_enabled = v; }

    // The region in world design coordinates for a given node-to-world transform.
    Rect worldClip(const AffineTransform& nodeToWorld) const;

    void visit(Renderer& r, const DrawState& parent) override;

private:
    Rect m_region;
    bool m_enabled = true;
};

}  // namespace eng
