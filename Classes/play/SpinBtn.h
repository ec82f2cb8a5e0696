// The spin button's menu: a tap activates the item as any menu does; a
// finger held on the item for a second switches to automatic spins and
// activates it at once.
#pragma once
#include <functional>

#include "base/Ref.h"
#include "nodes/Menu.h"

class SpinBtn : public eng::Menu {
public:
    static constexpr float kLongPressSeconds = 1.0f;
    static constexpr const char* kAutoSpinStar = "auto_spin_star";
    static constexpr const char* kStarAutoSpinGenerator = "star_auto_spin_generator";

    static SpinBtn* create(eng::MenuItem* item);
    const char* getClassName() const override { return "SpinBtn"; }

    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;
    void ccTouchCancelled(eng::Touch* touch) override;
    void onExit() override;

    bool isLongPressed() const { return m_longPressed; }
    // A screen that asks first how to spin automatically: the hold calls
    // this instead, and the item is not activated.
    void setLongPressHandler(std::function<void()> handler) { m_longPressHandler = std::move(handler); }

private:
    void longPressCheck();
    void cancelLongPressCheck();

    eng::RefPtr<eng::Touch> m_touch;
    eng::RefPtr<eng::MenuItem> m_itemUnderFinger;
    bool m_longPressed = false;
    std::function<void()> m_longPressHandler;
};
