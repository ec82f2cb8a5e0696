/*
 * Drives a ProgressTimer's percentage over the duration of an interval action. Starting the action
 * fixes m_from, either read from the target or given in advance, and update then blends from it to
 * m_to. Both actions share that update and differ only in where the start comes from.
 */
#include "nodes/ActionProgress.h"

#include "base/Log.h"
#include "nodes/ProgressTimer.h"

namespace eng {
namespace {
// A null node gives null silently; only a node of another type is logged.
ProgressTimer* asTimer(Node* n, const char* who) {
    auto* t = dynamic_cast<ProgressTimer*>(n);
    if (n && !t) log::error("%s: the target is not a ProgressTimer", who);
    return t;
}
}  // namespace

ProgressTo* ProgressTo::create(float duration, float percent) {
    return createAutoreleased<ProgressTo>(duration, percent);
}

bool ProgressTo::init(float duration, float percent) {
    m_to = percent;
    return initWithDuration(duration);
}

// m_from is not copied, because the clone reads it from its own target when it starts.
ProgressTo* ProgressTo::clone() const { return create(m_duration, m_to); }

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ProgressTimer* t = asTimer(target, "ProgressTo");
    m_from = t ? t->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    // At t = 1 the target value is set directly, so rounding in the blend cannot leave the bar
    // just short of it. From 20 to 80, t = 0.5 gives 50.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target))
        timer->setPercentage(t == 1.f ? m_to : m_from + (m_to - m_from) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return createAutoreleased<ProgressFromTo>(duration, fromPercent, toPercent);
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent) {
    m_from = fromPercent;
    return ProgressTo::init(duration, toPercent);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(m_duration, m_from, m_to); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(m_duration, m_to, m_from); }

void ProgressFromTo::startWithTarget(Node* target) {
    // Keeps the given start: skips ProgressTo's read of the target.
    ActionInterval::startWithTarget(target);
    // Called only for its error message; m_from was already set by init.
    asTimer(target, "ProgressFromTo");
}

}  // namespace eng
