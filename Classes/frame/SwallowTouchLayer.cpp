/*
 * A layer that registers itself as a touch shield and claims each touch it is offered.
 */
#include "frame/SwallowTouchLayer.h"

#include "scene/Director.h"

SwallowTouchLayer* SwallowTouchLayer::create() { return eng::createAutoreleased<SwallowTouchLayer>(); }

bool SwallowTouchLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void SwallowTouchLayer::registerWithTouchDispatcher() {
    // The true asks for swallowing, so a claimed touch goes no further.
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kPriority, true);
}

bool SwallowTouchLayer::ccTouchBegan(eng::Touch*) { return true; }
