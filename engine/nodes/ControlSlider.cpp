/*
 * Builds a slider from three child sprites and keeps its value, pictures and callback in step.
 * Touches are turned into values by valueForLocation, and value and range changes all pass through
 * setValue, which clamps, calls layout to place the pictures and then notifies. m_touchId holds
 * the one touch that is dragging, or -1 when there is none.
 */
#include "nodes/ControlSlider.h"

#include <algorithm>

#include "base/Log.h"
#include "nodes/Sprite.h"

namespace eng {

ControlSlider::ControlSlider() {
    m_targeted = true;
    m_swallows = true;
    m_touchPriority = kDefaultTouchPriority;
    // Position refers to the slider's centre, given the 0.5 anchor below.
    m_ignoreAnchor = false;
    m_anchor = {0.5f, 0.5f};
}

ControlSlider::~ControlSlider() = default;

ControlSlider* ControlSlider::create(const std::string& background, const std::string& progress,
                                     const std::string& thumb) {
    return create(Sprite::create(background), Sprite::create(progress), Sprite::create(thumb));
}

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb) {
    return createAutoreleased<ControlSlider>(background, progress, thumb);
}

bool ControlSlider::init(Sprite* background, Sprite* progress, Sprite* thumb) {
    // Missing pictures become empty sprites so the control still works.
    m_background = background ? background : Sprite::create();
    m_progress = progress ? progress : Sprite::create();
    m_thumb = thumb ? thumb : Sprite::create();
    // Checked before anything is added, because a node can have only one parent; a failed init
    // leaves the given sprites unattached.
    for (Sprite* s : {m_background, m_progress, m_thumb}) {
        if (s->getParent()) {
            log::error("ControlSlider: a picture already has a parent");
            return false;
        }
    }
    // Must be taken before the first layout, which starts cutting the progress sprite's rect;
    // later cuts are all measured from this full one.
    m_progressFullRect = m_progress->getTextureRect();
    const Size& bg = m_background->getContentSize();
    const Size& th = m_thumb->getContentSize();
    // Tall enough for the larger picture: a track 200 by 10 with a thumb 30 high gives 200 by 30.
    setContentSize({bg.width, std::max(bg.height, th.height)});
    m_background->setAnchorPoint({0.5f, 0.5f});
    m_progress->setAnchorPoint({0, 0.5f});
    m_thumb->setAnchorPoint({0.5f, 0.5f});
    addChild(m_background, 0);
    addChild(m_progress, 1);
    addChild(m_thumb, 2);
    setTouchEnabled(true);
    layout();
    return true;
}

// Also resets the lower allowed limit, so a narrower range has to be set after this call. A
// minimum at or above the maximum pushes the maximum up: with a range of 0 to 1, setting 5 gives 5
// to 6.
void ControlSlider::setMinimumValue(float v) {
    m_min = v;
    m_minAllowed = v;
    if (m_max <= m_min) m_max = m_maxAllowed = m_min + 1;  // keeps the range non-empty
    setValue(m_value);
}

void ControlSlider::setMaximumValue(float v) {
    m_max = v;
    m_maxAllowed = v;
    if (m_max <= m_min) m_min = m_minAllowed = m_max - 1;
    // Clamps the current value to the new range, which may fire the callback, and redraws.
    setValue(m_value);
}

void ControlSlider::setMinimumAllowedValue(float v) {
    m_minAllowed = std::clamp(v, m_min, m_max);
    setValue(m_value);
}

void ControlSlider::setMaximumAllowedValue(float v) {
    m_maxAllowed = std::clamp(v, m_min, m_max);
    setValue(m_value);
}

void ControlSlider::setValue(float v) {
    // The allowed limits can be set in crossed order, and std::clamp needs its lower bound first.
    float lo = std::min(m_minAllowed, m_maxAllowed), hi = std::max(m_minAllowed, m_maxAllowed);
    v = std::clamp(v, lo, hi);
    bool changed = v != m_value;
    m_value = v;
    // Runs even when the value is unchanged, since a new range moves the thumb, and before the
    // callback, so the callback sees the pictures up to date.
    layout();
    if (changed && m_onChange) m_onChange(this);
}

void ControlSlider::setEnabled(bool v) {
    m_enabled = v;
    // The drag's touch id is kept, so its moves are ignored while disabled and its end still
    // releases it.
    if (!v) setSelected(false);
    m_thumb->setOpacity(v ? 255 : 128);
}

void ControlSlider::setSelected(bool v) {
    m_selected = v;
    m_thumb->setColor(v ? Color3B(180, 180, 180) : Color3B::white());
}

void ControlSlider::layout() {
    // The pictures are not there until init has run.
    if (!m_background) return;
    const Size& cs = m_contentSize;
    // In a range of 0 to 10, value 2.5 gives 0.25: a progress picture 200 wide shows its left 50,
    // and on a track 200 wide the thumb's centre sits at 50.
    float percent = m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0;
    float w = m_background->getContentSize().width;
    m_background->setPosition(cs.width / 2, cs.height / 2);
    m_progress->setPosition(0, cs.height / 2);
    Rect r = m_progressFullRect;
    r.size.width *= percent;
    m_progress->setTextureRect(r);
    m_progress->setVisible(percent > 0);
    m_thumb->setPosition(percent * w, cs.height / 2);
}

// The inverse of the thumb placement in layout: on a track 200 wide with a range of 0 to 10, x =
// 50 gives 2.5. Points beyond the ends count as the ends, and the result is kept inside the
// allowed range.
float ControlSlider::valueForLocation(const Vec2& local) const {
    float w = m_background->getContentSize().width;
    float percent = w > 0 ? std::clamp(local.x / w, 0.f, 1.f) : 0;
    float v = m_min + percent * (m_max - m_min);
    return std::clamp(v, std::min(m_minAllowed, m_maxAllowed), std::max(m_minAllowed, m_maxAllowed));
}

bool ControlSlider::isTouchInside(Touch* touch) const {
    Vec2 p = convertToNodeSpace(touch->getLocation());
    // The thumb sticks out at both ends; it counts as part of the control.
    const Size& th = m_thumb->getContentSize();
    // A slider 200 wide with a thumb 20 wide accepts x from -10 to 210.
    Rect area(-th.width / 2, 0, m_contentSize.width + th.width, m_contentSize.height);
    return area.containsPoint(p);
}

bool ControlSlider::ccTouchBegan(Touch* touch) {
    // A second finger is refused while one is dragging, so two touches cannot pull the value back
    // and forth.
    if (m_touchId >= 0 || !m_enabled || !m_running) return false;
    // A hidden ancestor hides the slider too, so the whole parent chain has to be visible.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (!isTouchInside(touch)) return false;
    m_touchId = touch->getID();
    setSelected(true);
    // The thumb jumps to the finger at once, so a tap on the track sets the value without a drag.
    setValue(valueForLocation(convertToNodeSpace(touch->getLocation())));
    return true;
}

void ControlSlider::ccTouchMoved(Touch* touch) {
    if (touch->getID() != m_touchId || !m_enabled) return;
    setValue(valueForLocation(convertToNodeSpace(touch->getLocation())));
}

void ControlSlider::ccTouchEnded(Touch* touch) {
    if (touch->getID() != m_touchId) return;
    m_touchId = -1;
    // If the slider was disabled during the drag, the value stays, but the touch is still released
    // and the highlight cleared.
    if (m_enabled) setValue(valueForLocation(convertToNodeSpace(touch->getLocation())));
    setSelected(false);
}

void ControlSlider::onExit() {
    // A drag cut short by leaving the stage must not block the next one.
    m_touchId = -1;
    setSelected(false);
    Layer::onExit();
}

// Keeps the value the drag had reached; the one from before the drag is not restored.
void ControlSlider::ccTouchCancelled(Touch* touch) {
    if (touch->getID() != m_touchId) return;
    m_touchId = -1;
    setSelected(false);
}

}  // namespace eng
