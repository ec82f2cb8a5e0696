#include "scene/Action.h"

namespace eng {

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
}

// The original target stays known after a stop so the manager can still
// find the action's element.
void Action::stop() { m_target = nullptr; }

void Action::step(float /*dt*/) {}

void Action::update(float /*t*/) {}

}  // namespace eng
