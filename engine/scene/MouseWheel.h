// Mouse wheel input. A scroll goes to the handlers by priority (lower
// first; at equal priority the later registration first) until one takes
// it. Nothing goes out while a scene transition runs.
#pragma once
#include <vector>

#include "base/Types.h"

namespace eng {

class WheelDelegate {
public:
    virtual ~WheelDelegate() = default;
    // `location` in design coordinates; dx, dy in wheel steps, dy > 0 turned
    // away from the user, dx > 0 to the right. True takes the scroll.
    virtual bool wheelScrolled(Vec2 location, float dx, float dy) = 0;
};

class WheelDispatcher {
public:
    void addDelegate(WheelDelegate* d, int priority);
    void removeDelegate(WheelDelegate* d);
    void removeAllDelegates();
    bool isRegistered(WheelDelegate* d) const;
    void setDispatchEvents(bool v) { m_enabled = v; }
    bool isDispatchEvents() const { return m_enabled; }
    // True when a handler took the scroll.
    bool dispatchWheel(Vec2 location, float dx, float dy);

private:
    struct Handler {
        WheelDelegate* delegate;
        int priority;
        unsigned order;
    };
    std::vector<Handler> m_handlers;        // kept sorted
    std::vector<WheelDelegate*> m_removed;  // during a dispatch
    bool m_locked = false;
    bool m_enabled = true;
    unsigned m_nextOrder = 0;
};

}  // namespace eng
