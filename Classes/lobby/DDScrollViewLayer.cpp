/*
 * Scrolls one container node along one axis, its offset running from 0 at the start down to minus
 * the limit at the far end. A finger drags it directly and a glide carries on after the release,
 * while the wheel and scrollTo set a target that smoothStep approaches tick by tick. A new touch
 * ends either motion. Programmed moves are also passed to an optional partner view. The container
 * and the scroll size must be set before there is anything to move.
 */
#include "lobby/DDScrollViewLayer.h"

#include <algorithm>
#include <cmath>

#include "nodes/Menu.h"
#include "scene/Director.h"

namespace {
// Walks the whole tree, so a button pressed at the start of a drag is let go however deep its menu
// lies.
void cancelMenusInside(eng::Node* n) {
    if (auto* menu = dynamic_cast<eng::Menu*>(n)) menu->cancelTracking();
    for (eng::Node* c : n->getChildren()) cancelMenusInside(c);
}
}  // namespace

DDScrollViewLayer* DDScrollViewLayer::create() { return eng::createAutoreleased<DDScrollViewLayer>(); }

bool DDScrollViewLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

// Any earlier container is removed with the other children. The anchor at the lower left corner
// makes the node's position equal to the scroll offset. Null leaves the view empty, and the moving
// methods then do nothing.
void DDScrollViewLayer::setContainer(eng::Node* node, TAG_Direction direction) {
    removeAllChildren();
    m_direction = direction;
    m_container = node;
    if (!node) return;
    node->setAnchorPoint({0, 0});
    addChild(node);
}

void DDScrollViewLayer::setScrollLayerWidth(float w) {
    // Content 2000 wide in a window of 800 can scroll by 1200; content narrower than the window
    // gives 0 and stays put.
    m_limit.x = std::max(0.0f, w - eng::Director::getInstance()->getWinSize().width);
}

void DDScrollViewLayer::setScrollLayerHeight(float h) {
    m_limit.y = std::max(0.0f, h - eng::Director::getInstance()->getWinSize().height);
}

// The position is taken as given, without clamping, and a running smooth move is stopped so that
// it does not pull the container away again.
void DDScrollViewLayer::setContainerPos(const eng::Vec2& p) {
    if (m_container) m_container->setPosition(p);
    stopSmooth();
}

float DDScrollViewLayer::offset() const {
    if (!m_container) return 0;
    return m_direction == TAG_Direction_Horizontal ? m_container->getPosition().x : m_container->getPosition().y;
}

void DDScrollViewLayer::setOffset(float v) {
    if (!m_container) return;
    eng::Vec2 pos = m_container->getPosition();
    (m_direction == TAG_Direction_Horizontal ? pos.x : pos.y) = v;
    m_container->setPosition(pos);
}

float DDScrollViewLayer::limit() const { return m_direction == TAG_Direction_Horizontal ? m_limit.x : m_limit.y; }

void DDScrollViewLayer::registerWithTouchDispatcher() {
    // Not swallowing: the map's buttons still get the touch.
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void DDScrollViewLayer::onEnter() {
    eng::Layer::onEnter();
    eng::Director::getInstance()->getWheelDispatcher()->addDelegate(this, kTouchPriority);
}

void DDScrollViewLayer::onExit() {
    eng::Director::getInstance()->getWheelDispatcher()->removeDelegate(this);
    eng::Layer::onExit();
}

bool DDScrollViewLayer::ccTouchBegan(eng::Touch* touch) {
    m_lastPoint = m_startPoint = touch->getLocation();
    m_touching = true;
    m_dragging = false;
    // Only the smooth move is stopped here; a running glide sees m_touching at its next tick and
    // ends itself.
    stopSmooth();
    return true;
}

void DDScrollViewLayer::ccTouchMoved(eng::Touch* touch) {
    if (!m_touching || !m_container) return;
    eng::Vec2 point = touch->getLocation();
    if (!m_dragging) {
        const float along =
            m_direction == TAG_Direction_Horizontal ? point.x - m_startPoint.x : point.y - m_startPoint.y;
        // The threshold decides only when the menus lose their press. The container follows the
        // finger from the first move on.
        if (std::fabs(along) > kDragThreshold) {
            m_dragging = true;
            cancelMenusInside(m_container);
        }
    }
    eng::Vec2 delta{point.x - m_lastPoint.x, point.y - m_lastPoint.y};
    eng::Vec2 pos = m_container->getPosition();
    if (m_direction == TAG_Direction_Horizontal) {
        // The finger may pull past either edge by kOverscroll; the glide after the release brings
        // the container back.
        pos.x = std::clamp(pos.x + delta.x * m_touchScale, -(m_limit.x + kOverscroll), kOverscroll);
    } else {
        pos.y = std::clamp(pos.y + delta.y, -(m_limit.y + kOverscroll), kOverscroll);
    }
    m_container->setPosition(pos);
    m_lastPoint = point;
    m_velocity = {delta.x * m_touchScale, delta.y * m_touchScale};
}

void DDScrollViewLayer::ccTouchEnded(eng::Touch*) {
    m_touching = false;
    // Started even after a touch without movement, because its first step also puts an
    // overscrolled container back.
    m_gliding = true;
    schedule(&DDScrollViewLayer::glide);
}

void DDScrollViewLayer::glide(float) {
    if (m_touching || !m_container) {
        unschedule(&DDScrollViewLayer::glide);
        m_gliding = false;
        return;
    }
    eng::Vec2 pos = m_container->getPosition();
    // Moves by the velocity but stops at the edges: with a limit of 1200, -1190 and a velocity of
    // -30 would give -1220 and becomes -1200. An overscrolled 20 with no velocity becomes 0.
    auto step = [](float& v, float velocity, float limit) {
        if (v + velocity >= 0) {
            v = 0;
        } else if (v + velocity <= -limit) {
            v = -limit;
        } else {
            v += velocity;
        }
    };
    if (m_direction == TAG_Direction_Horizontal) {
        step(pos.x, m_velocity.x, m_limit.x);
    } else {
        step(pos.y, m_velocity.y, m_limit.y);
    }
    m_container->setPosition(pos);
    m_velocity = {m_velocity.x * kGlideDecay, m_velocity.y * kGlideDecay};
    // The first step has put the map inside its edges; a crawl is over.
    const float speed = m_direction == TAG_Direction_Horizontal ? m_velocity.x : m_velocity.y;
    if (std::fabs(speed) < kGlideStopSpeed) {
        m_velocity = {};
        unschedule(&DDScrollViewLayer::glide);
        m_gliding = false;
    }
}

// The former partner is released first, so it answers the wheel itself again.
void DDScrollViewLayer::setParallaxPartner(DDScrollViewLayer* partner) {
    if (m_partner) m_partner->m_followsAnother = false;
    m_partner = partner;
    if (partner) partner->m_followsAnother = true;
}

// During a smooth move this is where the view is heading, so quick wheel turns add up instead of
// each starting from the place reached so far.
float DDScrollViewLayer::getTargetOffset() const { return m_smooth ? m_target : offset(); }

void DDScrollViewLayer::scrollByFinger(float distance) {
    if (!m_container || m_touching) return;
    // A glide gives way to the new move.
    if (m_gliding) {
        unschedule(&DDScrollViewLayer::glide);
        m_gliding = false;
        m_velocity = {};
    }
    const float from = getTargetOffset();
    // With a limit of 1200, a target of -1190 and a scaled distance of -50, the result is -1200, a
    // real move of only -10.
    const float to = std::clamp(from + distance * m_touchScale, -limit(), 0.0f);
    if (to != from || !m_smooth) {
        m_target = to;
        // A move already under way just gets the new target; its timer is not scheduled twice.
        if (!m_smooth) {
            m_smooth = true;
            schedule(&DDScrollViewLayer::smoothStep);
        }
    }
    // The partner follows the distance this view could really go.
    if (m_partner && m_touchScale != 0) m_partner->scrollByFinger((to - from) / m_touchScale);
}

void DDScrollViewLayer::scrollTo(float target) {
    const float from = getTargetOffset();
    if (m_touchScale == 0) return;
    // scrollByFinger multiplies by the touch scale, so the distance is divided by it here to land
    // on the target; a scale of 0 was turned away above.
    scrollByFinger((std::clamp(target, -limit(), 0.0f) - from) / m_touchScale);
}

void DDScrollViewLayer::jumpTo(float target) {
    if (m_touchScale == 0) return;
    // Measured from the present offset, not from the smooth target, because jumpByFinger drops the
    // target and starts from there.
    jumpByFinger((std::clamp(target, -limit(), 0.0f) - offset()) / m_touchScale);
}

void DDScrollViewLayer::jumpByFinger(float distance) {
    if (!m_container) return;
    stopSmooth();
    const float from = offset();
    const float to = std::clamp(from + distance * m_touchScale, -limit(), 0.0f);
    setOffset(to);
    if (m_partner && m_touchScale != 0) m_partner->jumpByFinger((to - from) / m_touchScale);
}

void DDScrollViewLayer::smoothStep(float) {
    const float v = offset();
    const float left = m_target - v;
    if (std::fabs(left) < kGlideStopSpeed) {
        setOffset(m_target);
        stopSmooth();
        return;
    }
    // Each tick covers the same share of what is left, so the move slows towards its end. It would
    // never quite arrive, hence the snap to the target above.
    setOffset(v + left * kSmoothShare);
}

void DDScrollViewLayer::stopSmooth() {
    if (!m_smooth) return;
    m_smooth = false;
    unschedule(&DDScrollViewLayer::smoothStep);
}

// A negative dy lowers the offset towards the far end. The result is false even when the view has
// moved, so the wheel event is not claimed.
bool DDScrollViewLayer::wheelScrolled(eng::Vec2, float dx, float dy) {
    // The partner moves with this view, not on its own.
    if (!isVisible() || m_touching || !m_container || m_followsAnother) return false;
    // Turned towards the user or to the right: on along the map.
    scrollByFinger((dy - dx) * kWheelStep);
    return false;
}
