// A window onto a larger container that the finger drags, with bounce at
// the edges and a glide after release.
//
// Touches: the view registers as a targeted handler that claims touches
// starting inside its window but does not swallow them, at a priority just
// ahead of menus (kDefaultTouchPriority = -129). Menus inside therefore get
// the touch as well and press their items as usual; once the finger moves
// more than kDragThreshold the touch becomes a drag and the view cancels the
// tracking of every menu in its container, so a drag never fires a button.
// Items outside the window (clipped away) cannot be pressed. A menu given a
// priority lower than the view's is served first and swallows, so drags
// cannot start on it.
#pragma once
#include <functional>

#include "scene/Layer.h"

namespace eng {

class ScrollView;

enum class ScrollViewDirection { None, Horizontal, Vertical, Both };

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
};

class ScrollView : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -129;
    static constexpr float kDragThreshold = 8;        // design units before a touch drags
    static constexpr float kBounceDuration = 0.15f;   // seconds to settle back inside
    static constexpr float kDecelerationPerFrame = 0.95f;  // glide speed kept per 1/60 s
    static constexpr float kMinGlideSpeed = 20;       // units per second

    ScrollView();
    ~ScrollView() override;
    // With no container an empty node is made.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool init(const Size& viewSize, Node* container);
    const char* getClassName() const override { return "ScrollView"; }

    // The window; also the node's content size.
    const Size& getViewSize() const { return m_viewSize; }
    void setViewSize(const Size& s);
    Node* getContainer() const { return m_container; }
    void setContainer(Node* container);
    // Size of the scrolled content (the container's content size).
    Size getContainerSize() const;
    void setContainerSize(const Size& s);

    ScrollViewDirection getDirection() const { return m_direction; }
    void setDirection(ScrollViewDirection d) { m_direction = d; }
    bool isBounceable() const { return m_bounceable; }
    void setBounceable(bool v) { m_bounceable = v; }
    bool isClippingToBounds() const { return m_clipping; }
    void setClippingToBounds(bool v) { m_clipping = v; }

    // The container's position. Scrolling axes are kept within
    // [minContainerOffset, maxContainerOffset]. Horizontally the start is
    // the left edge (offset 0); vertically the top (offset view - content).
    Vec2 getContentOffset() const;
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }
    bool isGliding() const { return m_gliding; }
    bool isAnimating() const { return m_animating; }

    void setDelegate(ScrollViewDelegate* d) { m_delegate = d; }
    // Called after every offset change (drag, glide, bounce, animation).
    void setScrollCallback(std::function<void(ScrollView*)> cb) { m_onScroll = std::move(cb); }

    // True when the world point is inside the window.
    bool containsWorldPoint(const Vec2& world) const;
    // False when some clipping scroll view above `node` hides the point.
    static bool isWorldPointVisible(const Node* node, const Vec2& world);

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& r, const DrawState& parent) override;

protected:
    Vec2 clampOffset(const Vec2& offset) const;
    bool isOutOfBounds() const { return !(clampOffset(getContentOffset()) == getContentOffset()); }
    void moveTo(const Vec2& offset);  // sets the container and reports
    void settle();                    // bounces back inside when outside
    void cancelMenusInside(Node* n);
    bool scrollsX() const { return m_direction == ScrollViewDirection::Horizontal || m_direction == ScrollViewDirection::Both; }
    bool scrollsY() const { return m_direction == ScrollViewDirection::Vertical || m_direction == ScrollViewDirection::Both; }

    Node* m_container = nullptr;  // child
    Size m_viewSize;
    ScrollViewDirection m_direction = ScrollViewDirection::Both;
    bool m_bounceable = true;
    bool m_clipping = true;

    int m_touchId = -1;
    Vec2 m_touchStart;    // node space
    Vec2 m_pendingDelta;  // offset change since the last frame, for the speed
    Vec2 m_velocity;      // units per second
    bool m_dragging = false;
    bool m_touchMoved = false;
    bool m_gliding = false;

    bool m_animating = false;
    Vec2 m_animFrom, m_animTo;
    float m_animTime = 0, m_animDuration = 0;

    ScrollViewDelegate* m_delegate = nullptr;
    std::function<void(ScrollView*)> m_onScroll;
};

}  // namespace eng
