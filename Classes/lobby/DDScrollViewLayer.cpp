#include "lobby/DDScrollViewLayer.h"

#include <algorithm>

#include "scene/Director.h"

DDScrollViewLayer* DDScrollViewLayer::create() { return eng::createAutoreleased<DDScrollViewLayer>(); }

bool DDScrollViewLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void DDScrollViewLayer::setContainer(eng::Node* node, TAG_Direction direction) {
    removeAllChildren();
    m_direction = direction;
    m_container = node;
    if (!node) return;
    node->setAnchorPoint({0, 0});
    addChild(node);
}

void DDScrollViewLayer::setScrollLayerWidth(float w) {
    m_limit.x = w - eng::Director::getInstance()->getWinSize().width;
}

void DDScrollViewLayer::setScrollLayerHeight(float h) {
    m_limit.y = h - eng::Director::getInstance()->getWinSize().height;
}

void DDScrollViewLayer::setContainerPos(const eng::Vec2& p) {
    if (m_container) m_container->setPosition(p);
}

void DDScrollViewLayer::registerWithTouchDispatcher() {
    // Not swallowing: the map's buttons still get the touch.
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

bool DDScrollViewLayer::ccTouchBegan(eng::Touch* touch) {
    m_lastPoint = touch->getLocation();
    m_touching = true;
    return true;
}

void DDScrollViewLayer::ccTouchMoved(eng::Touch* touch) {
    if (!m_touching || !m_container) return;
    eng::Vec2 point = touch->getLocation();
    eng::Vec2 delta{point.x - m_lastPoint.x, point.y - m_lastPoint.y};
    eng::Vec2 pos = m_container->getPosition();
    if (m_direction == TAG_Direction_Horizontal) {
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
    schedule(&DDScrollViewLayer::glide);
}

void DDScrollViewLayer::glide(float) {
    if (m_touching || !m_container) {
        unschedule(&DDScrollViewLayer::glide);
        return;
    }
    eng::Vec2 pos = m_container->getPosition();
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
}
