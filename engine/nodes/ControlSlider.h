// Horizontal slider: a background track, a progress picture that shows the
// filled part (cut from the left) and a thumb at the value. Dragging on it
// sets the value; each change calls the value-changed callback.
// Touch: targeted at priority 1, swallowing, like other controls.
#pragma once
#include <functional>
#include <string>

#include "scene/Layer.h"

namespace eng {

class Sprite;

class ControlSlider : public Layer {
public:
    static constexpr int kDefaultTouchPriority = 1;
    using ValueChanged = std::function<void(ControlSlider*)>;

    ControlSlider();
    ~ControlSlider() override;
    // Picture names (files or sprite frame names).
    static ControlSlider* create(const std::string& background, const std::string& progress,
                                 const std::string& thumb);
    static ControlSlider* create(Sprite* background, Sprite* progress, Sprite* thumb);
    bool init(Sprite* background, Sprite* progress, Sprite* thumb);
    const char* getClassName() const override { return "ControlSlider"; }

    float getValue() const { return m_value; }
    // Clamped into the allowed range; calls back when it changes.
    void setValue(float v);
    float getMinimumValue() const { return m_min; }
    void setMinimumValue(float v);
    float getMaximumValue() const { return m_max; }
    void setMaximumValue(float v);
    // Narrower range the value may take (defaults: the full range).
    float getMinimumAllowedValue() const { return m_minAllowed; }
    void setMinimumAllowedValue(float v);
    float getMaximumAllowedValue() const { return m_maxAllowed; }
    void setMaximumAllowedValue(float v);

    void setValueChangedCallback(ValueChanged cb) { m_onChange = std::move(cb); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool v);
    // True while a touch drags the thumb.
    bool isSelected() const { return m_selected; }

    Sprite* getBackgroundSprite() const { return m_background; }
    Sprite* getProgressSprite() const { return m_progress; }
    Sprite* getThumbSprite() const { return m_thumb; }

    // Value for a point in the slider's own space.
    float valueForLocation(const Vec2& local) const;
    bool isTouchInside(Touch* touch) const;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    void layout();
    void setSelected(bool v);

    Sprite* m_background = nullptr;  // children
    Sprite* m_progress = nullptr;
    Sprite* m_thumb = nullptr;
    Rect m_progressFullRect;  // the progress picture's whole texture rect
    float m_value = 0, m_min = 0, m_max = 1, m_minAllowed = 0, m_maxAllowed = 1;
    bool m_enabled = true;
    bool m_selected = false;
    int m_touchId = -1;
    ValueChanged m_onChange;
};

}  // namespace eng
