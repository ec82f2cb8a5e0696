/*
 * Scrolls a container node by changing its position inside a clipped window. A touch becomes a
 * drag once it passes the threshold; on release the content either glides on or settles back
 * inside its limits. update() advances one mode per frame, testing drag, then glide, then timed
 * animation. Scrolling goes through moveTo(), which reports to the delegate and the callback, so
 * code that follows a moveTo() must expect them to have changed the view's state.
 */
#include "nodes/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "nodes/Menu.h"
#include "render/Renderer.h"
#include "scene/Director.h"

namespace eng {

ScrollView::ScrollView() {
    m_targeted = true;
    m_swallows = false;
    m_touchPriority = kDefaultTouchPriority;
}

ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAutoreleased<ScrollView>(viewSize, container);
}

bool ScrollView::init() { return init(Size(200, 200), nullptr); }

bool ScrollView::init(const Size& viewSize, Node* container) {
    setViewSize(viewSize);
    setContainer(container ? container : Node::create());
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& s) {
    m_viewSize = s;
    Node::setContentSize(s);
}

// Null, or a node that belongs to another parent, is refused and the current container stays.
// During init() that can leave no container at all, which is why other methods test m_container.
void ScrollView::setContainer(Node* container) {
    if (!container) return;
    if (container->getParent() && container->getParent() != this) {
        log::error("ScrollView::setContainer: the node already has a parent");
        return;
    }
    if (m_container && m_container != container) removeChild(m_container, true);
    m_container = container;
    if (!container->getParent()) addChild(container);
    // With the anchor at the bottom left, the container's position is directly the content offset
    // that the limits are computed for.
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint({0, 0});
    // Set directly rather than through moveTo(), so listeners are not told of this reset.
    container->setPosition(0, 0);
}

Size ScrollView::getContainerSize() const { return m_container ? m_container->getContentSize() : Size(); }

void ScrollView::setContainerSize(const Size& s) {
    if (!m_container) return;
    m_container->setContentSize(s);
    settle();
}

Vec2 ScrollView::getContentOffset() const { return m_container ? m_container->getPosition() : Vec2(); }

Vec2 ScrollView::minContainerOffset() const {
    Size cs = getContainerSize();
    float w = cs.width * (m_container ? m_container->getScaleX() : 1);
    float h = cs.height * (m_container ? m_container->getScaleY() : 1);
    // A 200 x 200 window over 500 x 600 content at scale 1 gives a minimum of (-300, -400) and a
    // maximum of (0, 0). With content 150 high both y limits are 50, which pins it to the top. The
    // minimum does not exceed the maximum on either axis, as std::clamp requires.
    return {std::min(0.f, m_viewSize.width - w), m_viewSize.height - h};
}

Vec2 ScrollView::maxContainerOffset() const {
    Size cs = getContainerSize();
    float h = cs.height * (m_container ? m_container->getScaleY() : 1);
    // Content shorter than the window stays at the top.
    return {0, std::max(0.f, m_viewSize.height - h)};
}

Vec2 ScrollView::clampOffset(const Vec2& o) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 r = o;
    // An axis that does not scroll passes through unchanged, even when it lies outside the limits.
    if (scrollsX()) r.x = std::clamp(o.x, lo.x, hi.x);
    if (scrollsY()) r.y = std::clamp(o.y, lo.y, hi.y);
    return r;
}

void ScrollView::moveTo(const Vec2& offset) {
    if (!m_container || offset == m_container->getPosition()) return;
    m_container->setPosition(offset);
    RefPtr<ScrollView> keep(this);  // a callback may remove the view
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
    if (m_onScroll) m_onScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    // Both modes are cleared before moving, so an animation started by a scroll callback is not
    // cancelled here.
    m_animating = false;
    m_gliding = false;
    moveTo(clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    m_gliding = false;
    // The target is clamped once, at the start; update() then runs towards it without checking the
    // limits again.
    Vec2 to = clampOffset(offset);
    if (!(seconds > 0)) {
        m_animating = false;
        moveTo(to);
        return;
    }
    m_animating = true;
    m_animFrom = getContentOffset();
    m_animTo = to;
    m_animTime = 0;
    m_animDuration = seconds;
}

void ScrollView::settle() {
    Vec2 inside = clampOffset(getContentOffset());
    if (inside == getContentOffset()) return;
    // Updates are scheduled only between onEnter() and onExit(), so a view that is not running
    // jumps inside instead of animating.
    if (m_running) setContentOffsetInDuration(inside, kBounceDuration);
    else moveTo(inside);
}

bool ScrollView::containsWorldPoint(const Vec2& world) const {
    Vec2 p = convertToNodeSpace(world);
    return Rect(Vec2(), m_viewSize).containsPoint(p);
}

bool ScrollView::isWorldPointVisible(const Node* node, const Vec2& world) {
    // The search starts at the parent, so a scroll view passed as `node` is not tested against its
    // own window; ccTouchBegan() does that separately.
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        auto* sv = dynamic_cast<const ScrollView*>(n);
        if (sv && sv->isClippingToBounds() && !sv->containsWorldPoint(world)) return false;
    }
    return true;
}

void ScrollView::cancelMenusInside(Node* n) {
    if (auto* menu = dynamic_cast<Menu*>(n)) menu->cancelTracking();
    for (Node* c : n->getChildren()) cancelMenusInside(c);
}

bool ScrollView::ccTouchBegan(Touch* touch) {
    // One finger at a time: while a touch is tracked, others are turned down.
    if (m_touchId >= 0 || !m_running || !m_container || m_direction == ScrollViewDirection::None) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (!containsWorldPoint(touch->getLocation()) || !isWorldPointVisible(this, touch->getLocation())) return false;
    m_touchId = touch->getID();
    m_touchStart = convertToNodeSpace(touch->getLocation());
    m_dragging = false;
    m_touchMoved = false;
    m_gliding = false;
    m_animating = false;  // a finger stops the content where it is
    m_velocity = Vec2();
    m_pendingDelta = Vec2();
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch) {
    if (touch->getID() != m_touchId) return;
    Vec2 now = convertToNodeSpace(touch->getLocation());
    Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    if (!m_dragging) {
        Vec2 moved = now - m_touchStart;
        // With one scrolling axis only movement along it counts: in a horizontal view a move of
        // (3, 20) measures 3 and starts no drag, while (9, 2) does. With both axes the straight
        // distance counts.
        float along = scrollsX() && scrollsY() ? moved.length() : std::fabs(scrollsX() ? moved.x : moved.y);
        if (along < kDragThreshold) return;
        m_dragging = true;
        m_touchMoved = true;
        cancelMenusInside(m_container);
    }
    // Only the step since the previous touch event is applied, so passing the threshold does not
    // make the content jump by the whole distance moved so far.
    Vec2 delta = now - before;
    if (!scrollsX()) delta.x = 0;
    if (!scrollsY()) delta.y = 0;
    Vec2 offset = getContentOffset();
    Vec2 next = offset + delta;
    Vec2 inside = clampOffset(next);
    if (m_bounceable) {
        // Beyond an edge the content follows the finger at half speed.
        if (next.x != inside.x) next.x = offset.x + delta.x * 0.5f;
        // The whole step is halved once its end lies outside: from offset -4 with a maximum of 0,
        // a step of 10 would reach 6, so the content goes to -4 + 5 = 1.
        if (next.y != inside.y) next.y = offset.y + delta.y * 0.5f;
    } else {
        next = inside;
    }
    // Records the movement actually applied, after halving or clamping, so the release speed
    // matches the content and not the finger. It is added before moveTo(), whose callbacks may
    // drop the last reference to the view.
    m_pendingDelta += next - offset;
    moveTo(next);
}

void ScrollView::ccTouchEnded(Touch* touch) {
    if (touch->getID() != m_touchId) return;
    m_touchId = -1;
    if (!m_dragging) return;
    m_dragging = false;
    if (!(m_pendingDelta == Vec2())) {
        // Moves since the last frame count towards the release speed.
        float frame = static_cast<float>(Director::getInstance()->getAnimationInterval());
        // With a speed of 400, 10 units pending and a frame of 1/60 s, the result is 100 + 600 *
        // 0.75 = 550 units per second.
        m_velocity = m_velocity * 0.25f + m_pendingDelta / (frame > 0 ? frame : 1.f / 60) * 0.75f;
        m_pendingDelta = Vec2();
    }
    // Gliding needs a start inside the limits; a release beyond an edge bounces back whatever its
    // speed.
    if (!isOutOfBounds() && m_velocity.length() >= kMinGlideSpeed) {
        m_gliding = true;
    } else {
        settle();
    }
}

void ScrollView::ccTouchCancelled(Touch* touch) {
    if (touch->getID() != m_touchId) return;
    m_touchId = -1;
    m_dragging = false;
    // A cancelled touch does not glide, whatever speed was measured.
    settle();
}

void ScrollView::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    unscheduleUpdate();
    m_touchId = -1;
    m_dragging = false;
    m_gliding = false;
    // No more updates will arrive, so a running animation is finished at once instead of leaving
    // the content halfway.
    if (m_animating) {
        m_animating = false;
        moveTo(m_animTo);
    }
    Layer::onExit();
}

void ScrollView::update(float dt) {
    // A zero step would divide by zero in the speed sample below.
    if (!(dt > 0)) return;
    // The reference held inside moveTo() ends when it returns, but members are still used after it
    // here.
    RefPtr<ScrollView> keep(this);
    if (m_dragging) {
        // Speed of the last frame, lightly smoothed against jittery input.
        Vec2 sample = m_pendingDelta / dt;
        // A finger held still gives samples of zero, so the speed falls to a quarter each frame,
        // 400 to 100 to 25, and a pause before release prevents a glide.
        m_velocity = m_velocity * 0.25f + sample * 0.75f;
        m_pendingDelta = Vec2();
        return;
    }
    if (m_gliding) {
        Vec2 step = m_velocity * dt;
        Vec2 next = getContentOffset() + step;
        Vec2 inside = clampOffset(next);
        if (!(inside == next)) {
            if (m_bounceable) {
                // Overshoot a little, then come back.
                moveTo(next);
                m_gliding = false;
                settle();
            } else {
                moveTo(inside);
                m_gliding = false;
            }
            return;
        }
        moveTo(next);
        // Scaling the exponent by dt makes the slowdown independent of the frame rate: a step of
        // 1/30 s keeps 0.95 squared, about 0.90, the same as two steps of 1/60 s.
        m_velocity = m_velocity * std::pow(kDecelerationPerFrame, dt * 60.f);
        if (m_velocity.length() < kMinGlideSpeed) {
            m_gliding = false;
            settle();
        }
        return;
    }
    if (m_animating) {
        m_animTime += dt;
        float t = m_animDuration > 0 ? std::min(1.f, m_animTime / m_animDuration) : 1.f;
        // The tolerance absorbs rounding in the summed time, and the last move uses the exact
        // target. The flag is cleared first so that a callback can start another animation.
        if (t >= 1.f - 1e-5f) {
            m_animating = false;
            moveTo(m_animTo);
            return;
        }
        // Halfway through the time, t = 0.5 gives e = 0.75, so three quarters of the way is
        // already covered.
        float e = 1 - (1 - t) * (1 - t);  // ease out
        moveTo(m_animFrom + (m_animTo - m_animFrom) * e);
    }
}

void ScrollView::visit(Renderer& r, const DrawState& parent) {
    if (!m_visible) return;
    if (!m_clipping) {
        Layer::visit(r, parent);
        return;
    }
    AffineTransform w = parent.world.concat(nodeToParentTransform());
    // The scissor covers the window, not the container, and is given in world coordinates. Each
    // push needs its pop, so an early return must not be added between them.
    r.pushScissor(w.applyBounds(Rect(0, 0, m_viewSize.width, m_viewSize.height)));
    Layer::visit(r, parent);
    r.popScissor();
}

}  // namespace eng
