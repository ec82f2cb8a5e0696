/*
 * Moves a container node under the finger and, after release, eases it to a resting position. A
 * touch records the start, moves shift the container within its limits, and the release picks a
 * target that a per-frame snap approaches. m_idle is false while a snap runs; touching again
 * cancels the snap and takes over from where the container stands.
 */
#include "lobby/CDDScrollViewLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "scene/Director.h"

bool CDDScrollViewLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void CDDScrollViewLayer::setContainer(eng::Node* node, TAG_Direction direction) {
    removeAllChildren();
    m_direction = direction;
    m_container = node;
    if (!node) return;
    // With the anchor at its lower left corner, the container's position can be compared directly
    // with the scroll limits.
    node->setAnchorPoint({0, 0});
    addChild(node);
}

void CDDScrollViewLayer::setScrollLayerWidth(float w) {
    // The limit is how far the page can shift: 2000 wide in a 1370 window gives 630, so x rests
    // between -630 and 0.
    m_limit.x = std::max(0.0f, w - eng::Director::getInstance()->getWinSize().width);
}

void CDDScrollViewLayer::setScrollLayerHeight(float h) {
    m_limit.y = std::max(0.0f, h - eng::Director::getInstance()->getWinSize().height);
}

void CDDScrollViewLayer::setContainerPos(const eng::Vec2& p) {
    if (m_container) m_container->setPosition(p);
}

void CDDScrollViewLayer::registerWithTouchDispatcher() {
    // Not swallowing: the page beneath still sees the tap.
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void CDDScrollViewLayer::onExit() {
    // A snap left scheduled would go on moving the container after the layer has left the scene.
    unschedule(&CDDScrollViewLayer::snap);
    eng::Layer::onExit();
}

bool CDDScrollViewLayer::ccTouchBegan(eng::Touch* touch) {
    if (!m_container) return false;
    m_idle = true;
    unschedule(&CDDScrollViewLayer::snap);
    m_lastPoint = touch->getLocation();
    m_startPos = m_container->getPosition();
    m_velocity = {};
    return true;
}

void CDDScrollViewLayer::ccTouchMoved(eng::Touch* touch) {
    // snapToEnd clears m_idle, so a finger still down cannot pull against a snap started from
    // code.
    if (!m_idle || !m_container) return;
    const eng::Vec2 at = touch->getLocation();
    eng::Vec2 pos = m_container->getPosition();
    if (m_direction == TAG_Direction_Horizontal) {
        const float dx = (at.x - m_lastPoint.x) * m_touchScale;
        // Allows dragging a little past either end: a limit of 630 gives -730 to 100. The release
        // brings it back inside.
        pos.x = std::clamp(pos.x + dx, -m_limit.x - kOverscroll, kOverscroll);
        m_velocity = {dx, 0};
    } else {
        const float dy = at.y - m_lastPoint.y;
        pos.y = std::clamp(pos.y + dy, -m_limit.y - kOverscroll, kOverscroll);
        m_velocity = {0, dy};
    }
    m_container->setPosition(pos);
    m_lastPoint = at;
}

void CDDScrollViewLayer::ccTouchEnded(eng::Touch*) {
    if (!m_container) return;
    m_idle = false;
    scrollEndAdjust();
}

void CDDScrollViewLayer::scrollEndAdjust() {
    if (!m_container) return;
    m_endPos = m_container->getPosition();
    const float moved = m_endPos.x - m_startPos.x;
    const int width = static_cast<int>(m_container->getContentSize().width);
    eng::Vec2 target = m_startPos;
    // For a width of 1000 and a limit of 1000, a drag from 0 to -300 passes the quarter of 250, so
    // the target becomes -1000. The check below then recognises the far end and sets the page to
    // kLastPage.
    if (width > 0 && std::abs(static_cast<int>(moved)) % width >= width / 4) {
        if (moved > 0) {
            target.x += static_cast<float>(width);
            --m_page;
        } else {
            target.x -= static_cast<float>(width);
            ++m_page;
        }
    }
    // Within one unit of an end counts as that end, which absorbs rounding and fixes the page
    // number there.
    if (target.x >= -1) {
        target.x = 0;
        m_page = 0;
    } else if (target.x <= 1 - m_limit.x) {
        target.x = -m_limit.x;
        m_page = kLastPage;
    }
    startSnap(target);
}

void CDDScrollViewLayer::snapToEnd(bool farEnd) {
    if (!m_container) return;
    m_idle = false;
    m_page = farEnd ? kLastPage : 0;
    startSnap({farEnd ? -m_limit.x : 0.0f, m_container->getPosition().y});
}

void CDDScrollViewLayer::startSnap(eng::Vec2 target) {
    m_offset = target - m_container->getPosition();
    // Restarts the callback so that one snap is scheduled at a time; the interval 0 runs it every
    // frame.
    unschedule(&CDDScrollViewLayer::snap);
    schedule(&CDDScrollViewLayer::snap, 0);
}

void CDDScrollViewLayer::snap(float) {
    if (!m_container) return;
    if (!m_idle && std::hypot(m_offset.x, m_offset.y) >= kSnapDone) {
        // Moves by 0.4 of the offset and keeps 0.6: from 100 left it moves 40, then 24, then 14.4.
        m_container->setPosition(m_container->getPosition() + m_offset * kSnapShare);
        m_offset = m_offset * kSnapKeep;
        return;
    }
    m_idle = true;
    // Adds the last remainder, under kSnapDone, so the container lands on the target instead of
    // just short of it.
    m_container->setPosition(m_container->getPosition() + m_offset);
    m_offset = {};
    unschedule(&CDDScrollViewLayer::snap);
}
