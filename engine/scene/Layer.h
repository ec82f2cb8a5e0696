#pragma once
#include "scene/Node.h"
#include "scene/Touch.h"

namespace eng {

class Layer : public Node, public TouchDelegate, public KeyboardDelegate {
public:
    Layer();
    static Layer* create();
    bool init() override;
    const char* getClassName() const override { return "Layer"; }

    // Registration happens while the layer is running.
    void setTouchEnabled(bool v);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Targeted mode with a priority and swallowing; standard mode otherwise.
    void setTouchMode(bool targeted) { m_targeted = targeted; }
    void setTouchPriority(int p);
    int getTouchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool v) { m_swallows = v; }
    void setKeypadEnabled(bool v);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    // Override to register differently; default follows the mode settings.
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

protected:
    bool m_touchEnabled = false;
    bool m_targeted = false;
    bool m_swallows = false;
    int m_touchPriority = 0;
    bool m_keypadEnabled = false;
};

}  // namespace eng
