// A layer of MenuItems with targeted, swallowing touch. It claims a touch
// that starts on an enabled, visible item; the item under the finger is
// shown selected while the touch moves; releasing over that same item
// activates it. Touches are ignored while the menu or any ancestor is
// invisible, or while the menu is disabled.
#pragma once
#include <initializer_list>
#include <vector>

#include "nodes/MenuItem.h"
#include "scene/Layer.h"

namespace eng {

// Default touch priority of menus (lower numbers are served first).
constexpr int kMenuHandlerPriority = -128;
constexpr int kCCMenuHandlerPriority = kMenuHandlerPriority;

class Menu : public Layer {
public:
    enum class State { Waiting, TrackingTouch };

    Menu();
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }
    template <class... More>
    static Menu* create(MenuItem* first, More*... more) {
        return createWithArray(std::vector<MenuItem*>{first, static_cast<MenuItem*>(more)...});
    }
    static Menu* createWithItem(MenuItem* item) { return createWithArray({item}); }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);
    const char* getClassName() const override { return "Menu"; }

    void setEnabled(bool v) { m_enabled = v; }
    bool isEnabled() const { return m_enabled; }
    // Same as setTouchPriority; applies at once when registered.
    void setHandlerPriority(int p) { setTouchPriority(p); }

    // Items placed in a column / row centred on the menu's origin.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    State getState() const { return m_state; }
    MenuItem* getSelectedItem() const { return m_selectedItem.get(); }
    // Drops the touch being tracked without activating anything (a scroll
    // view that turned the touch into a drag calls this).
    void cancelTracking();

    // Can this menu take touches now (visible with its ancestors, enabled,
    // on stage)?
    bool isTouchable() const;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;
    void onExit() override;

    static constexpr float kDefaultPadding = 5;

protected:
    // Topmost enabled, visible item under the touch, or null.
    virtual MenuItem* itemForTouch(Touch* touch);
    void select(MenuItem* item);

    State m_state = State::Waiting;
    RefPtr<MenuItem> m_selectedItem;
    bool m_enabled = true;
};

}  // namespace eng
