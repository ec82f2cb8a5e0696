// Observers by target and name; posts are delivered at once, in the order
// observers were added. Observers may be added or removed during a post.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace eng {

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;
    static NotificationCenter* getInstance();

    // Adding the same (target, name) twice is ignored.
    void addObserver(void* target, const std::string& name, Handler handler);
    void removeObserver(void* target, const std::string& name);
    void removeAllObservers(void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        void* target;
        std::string name;
        Handler handler;
        bool removed;
        unsigned long id;
    };
    std::vector<Observer> m_observers;
    int m_posting = 0;
    unsigned long m_nextId = 1;
};

}  // namespace eng
