// Animates a ProgressTimer's percentage. On any other node they do nothing.
#pragma once
#include "scene/Actions.h"

namespace eng {

// From the percentage at start to the given one.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool init(float duration, float percent);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_to = 100, m_from = 0;
};

// From one given percentage to another; the target's own one is ignored.
class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool init(float duration, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
};

}  // namespace eng
