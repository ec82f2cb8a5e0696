// Base classes of actions. Concrete actions live in Actions.h / ActionEase.h.
#pragma once
#include "base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }
    virtual bool isDone() const;
    // Called by the action manager when the action starts on a target.
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // dt: seconds since the last step.
    virtual void step(float dt);
    // t: progress 0..1 for finite-time actions.
    virtual void update(float t);
    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    Node* m_target = nullptr;          // not retained; the action manager retains the target
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }

protected:
    float m_duration = 0;
};

}  // namespace eng
