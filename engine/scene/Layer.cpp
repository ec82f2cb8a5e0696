/*
 * Gives a window-sized node touch and keypad registration. The enabled flags record what is
 * wanted, and the setters contact a dispatcher only while the layer runs. Otherwise onEnter reads
 * the flags and registers, and onExit undoes it.
 */
#include "scene/Layer.h"

#include "scene/Director.h"

namespace eng {

Layer::Layer() {
    m_ignoreAnchor = true;
    m_anchor = {0.5f, 0.5f};
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// Mode and swallowing are read only here, so changing either on a registered layer has no effect
// until it registers again.
void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* td = Director::getInstance()->getTouchDispatcher();
    if (m_targeted) {
        td->addTargetedDelegate(this, m_touchPriority, m_swallows);
    } else {
        td->addStandardDelegate(this, m_touchPriority);
    }
}

void Layer::setTouchEnabled(bool v) {
    if (m_touchEnabled == v) return;
    m_touchEnabled = v;
    if (!m_running) return;
    if (v) {
        registerWithTouchDispatcher();
    } else {
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    }
}

// The value is kept even when the layer is not registered, so the next registration uses it.
void Layer::setTouchPriority(int p) {
    m_touchPriority = p;
    if (m_touchEnabled && m_running) Director::getInstance()->getTouchDispatcher()->setPriority(p, this);
}

void Layer::setKeypadEnabled(bool v) {
    if (m_keypadEnabled == v) return;
    m_keypadEnabled = v;
    if (!m_running) return;
    if (v) {
        Director::getInstance()->getKeyboardDispatcher()->addDelegate(this);
    } else {
        Director::getInstance()->getKeyboardDispatcher()->removeDelegate(this);
    }
}

// The layer registers before Node::onEnter lets its children enter, so child layers enabled
// earlier register after their parent.
void Layer::onEnter() {
    if (m_touchEnabled) registerWithTouchDispatcher();
    if (m_keypadEnabled) Director::getInstance()->getKeyboardDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (m_touchEnabled) Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    if (m_keypadEnabled) Director::getInstance()->getKeyboardDispatcher()->removeDelegate(this);
    Node::onExit();
}

}  // namespace eng
