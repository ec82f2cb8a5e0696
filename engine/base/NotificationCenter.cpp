/*
 * Keeps observers in one list and calls the matching handlers inside postNotification itself.
 * Removal marks an entry, and marked entries are erased only when no post is running; m_posting
 * counts nested posts for this.
 */
#include "base/NotificationCenter.h"

#include <algorithm>

namespace eng {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter center;
    return &center;
}

void NotificationCenter::addObserver(void* target, const std::string& name, Handler handler) {
    // Marked entries do not count as duplicates, so an observer removed during a post can be added
    // again at once, under a new id.
    for (auto& o : m_observers)
        if (!o.removed && o.target == target && o.name == name) return;
    m_observers.push_back(Observer{target, name, std::move(handler), false, m_nextId++});
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
    for (auto& o : m_observers)
        if (o.target == target && o.name == name) o.removed = true;
    if (m_posting == 0)
        m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                         [](const Observer& o) { return o.removed; }),
                          m_observers.end());
}

void NotificationCenter::removeAllObservers(void* target) {
    for (auto& o : m_observers)
        if (o.target == target) o.removed = true;
    if (m_posting == 0)
        m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                         [](const Observer& o) { return o.removed; }),
                          m_observers.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Snapshot ids: observers added during the post wait for the next one;
    // removed ones are skipped even if the removal happened mid-post.
    std::vector<unsigned long> ids;
    for (auto& o : m_observers)
        if (!o.removed && o.name == name) ids.push_back(o.id);
    // Holds a reference for the whole post, so a handler that releases the object cannot destroy
    // it before the next handler runs.
    RefPtr<Ref> keep(object);
    ++m_posting;
    for (unsigned long id : ids) {
        // Searched anew for each id because the previous handler may have added observers and
        // moved the vector's storage.
        auto it = std::find_if(m_observers.begin(), m_observers.end(), [id](const Observer& o) { return o.id == id; });
        if (it == m_observers.end() || it->removed) continue;
        Handler h = it->handler;  // the vector may grow while it runs
        h(object);
    }
    // A nested post only brings the count from 2 to 1; the outermost one does the erasing.
    if (--m_posting == 0)
        m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                         [](const Observer& o) { return o.removed; }),
                          m_observers.end());
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    size_t n = 0;
    for (auto& o : m_observers)
        if (!o.removed && o.name == name) ++n;
    return n;
}

}  // namespace eng
