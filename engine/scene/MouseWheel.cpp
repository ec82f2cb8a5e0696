/*
 * Keeps wheel handlers in a sorted list and offers each scroll to them in turn until one returns
 * true. While a scroll is going out m_locked is set, and removals are only noted in m_removed,
 * which the loop checks before each call. The list itself is purged once the loop ends.
 */
#include "scene/MouseWheel.h"

#include <algorithm>

namespace eng {

void WheelDispatcher::addDelegate(WheelDelegate* d, int priority) {
    if (!d) return;
    m_handlers.erase(
        std::remove_if(m_handlers.begin(), m_handlers.end(), [d](const Handler& h) { return h.delegate == d; }),
        m_handlers.end());
    // Adding a delegate again during a dispatch cancels its pending removal.
    m_removed.erase(std::remove(m_removed.begin(), m_removed.end(), d), m_removed.end());
    Handler h{d, priority, m_nextOrder++};
    // Stops at the first entry of equal or higher priority number. With priorities 0, 5, 5, 9 a
    // new 5 goes to index 1, ahead of both older ones.
    auto at = std::find_if(m_handlers.begin(), m_handlers.end(), [&](const Handler& o) {
        return o.priority > h.priority || (o.priority == h.priority && o.order < h.order);
    });
    m_handlers.insert(at, h);
}

void WheelDispatcher::removeDelegate(WheelDelegate* d) {
    if (m_locked) {
        // Removed from the list after the dispatch; skipped until then.
        m_removed.push_back(d);
        return;
    }
    m_handlers.erase(
        std::remove_if(m_handlers.begin(), m_handlers.end(), [d](const Handler& h) { return h.delegate == d; }),
        m_handlers.end());
}

void WheelDispatcher::removeAllDelegates() {
    if (m_locked) {
        for (const Handler& h : m_handlers) m_removed.push_back(h.delegate);
        return;
    }
    m_handlers.clear();
}

bool WheelDispatcher::isRegistered(WheelDelegate* d) const {
    if (std::find(m_removed.begin(), m_removed.end(), d) != m_removed.end()) return false;
    return std::any_of(m_handlers.begin(), m_handlers.end(), [d](const Handler& h) { return h.delegate == d; });
}

bool WheelDispatcher::dispatchWheel(Vec2 location, float dx, float dy) {
    if (!m_enabled || m_locked || (dx == 0 && dy == 0)) return false;
    m_locked = true;
    // Handlers may add delegates while being called; iterating a copy keeps the iterators valid,
    // and newcomers wait for the next scroll.
    const std::vector<Handler> snapshot = m_handlers;
    bool taken = false;
    for (const Handler& h : snapshot) {
        if (std::find(m_removed.begin(), m_removed.end(), h.delegate) != m_removed.end()) continue;
        if (h.delegate->wheelScrolled(location, dx, dy)) {
            taken = true;
            break;
        }
    }
    m_locked = false;
    for (WheelDelegate* d : m_removed)
        m_handlers.erase(
            std::remove_if(m_handlers.begin(), m_handlers.end(), [d](const Handler& h) { return h.delegate == d; }),
            m_handlers.end());
    m_removed.clear();
    return taken;
}

}  // namespace eng
