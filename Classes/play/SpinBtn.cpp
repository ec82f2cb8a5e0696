#include "play/SpinBtn.h"

#include "base/NotificationCenter.h"

namespace {
const eng::ScheduleKey kLongPressKey("spin_btn.long_press");
}

SpinBtn* SpinBtn::create(eng::MenuItem* item) {
    auto* btn = new SpinBtn();
    btn->initWithArray({item});
    btn->autorelease();
    return btn;
}

bool SpinBtn::ccTouchBegan(eng::Touch* touch) {
    m_longPressed = false;
    m_touch = touch;
    if (!eng::Menu::ccTouchBegan(touch)) return false;
    m_itemUnderFinger = getSelectedItem();
    scheduleOnce(
        kLongPressKey, [this](float) { longPressCheck(); }, kLongPressSeconds);
    return true;
}

void SpinBtn::ccTouchMoved(eng::Touch* touch) {
    m_touch = touch;
    if (m_longPressed) return;
    eng::Menu::ccTouchMoved(touch);
    // Sliding off the item is no long press.
    if (getSelectedItem() != m_itemUnderFinger.get()) cancelLongPressCheck();
    m_itemUnderFinger = getSelectedItem();
}

void SpinBtn::longPressCheck() {
    m_longPressed = true;
    if (!m_touch || getState() != State::TrackingTouch || !getSelectedItem()) return;
    if (itemForTouch(m_touch.get()) != getSelectedItem()) return;
    if (m_longPressHandler) {
        cancelTracking();
        // The handler may open a panel that takes the touches from here on.
        std::function<void()> handler = m_longPressHandler;
        handler();
        return;
    }
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    nc->postNotification(kAutoSpinStar);
    nc->postNotification(kStarAutoSpinGenerator);
    // Ends the touch here: the item is activated and spins once at once.
    eng::Menu::ccTouchEnded(m_touch.get());
}

void SpinBtn::ccTouchEnded(eng::Touch* touch) {
    if (!m_longPressed) {
        cancelLongPressCheck();
        eng::Menu::ccTouchEnded(touch);
    } else if (getState() == State::TrackingTouch) {
        // A long press that found the finger elsewhere activates nothing.
        cancelTracking();
    }
    m_touch.reset();
    m_itemUnderFinger.reset();
}

void SpinBtn::ccTouchCancelled(eng::Touch* touch) {
    cancelLongPressCheck();
    eng::Menu::ccTouchCancelled(touch);
    m_touch.reset();
    m_itemUnderFinger.reset();
}

void SpinBtn::onExit() {
    cancelLongPressCheck();
    m_touch.reset();
    m_itemUnderFinger.reset();
    eng::Menu::onExit();
}

void SpinBtn::cancelLongPressCheck() { unschedule(kLongPressKey); }
