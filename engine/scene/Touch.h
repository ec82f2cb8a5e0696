// Touch input. Targeted handlers are served by priority (lower first; at
// equal priority the later registration first) and may swallow a touch;
// standard handlers get whatever is not swallowed.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"

namespace eng {

class Touch : public Ref {
public:
    Touch(int id, Vec2 location) : m_id(id), m_location(location), m_start(location), m_previous(location) {}
    int getID() const { return m_id; }
    // Design coordinates, origin bottom left.
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }
    void setLocation(Vec2 p) { m_previous = m_location; m_location = p; }

private:
    int m_id;
    Vec2 m_location, m_start, m_previous;
};

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // Targeted: return true to claim the touch.
    virtual bool ccTouchBegan(Touch*) { return false; }
    virtual void ccTouchMoved(Touch*) {}
    virtual void ccTouchEnded(Touch*) {}
    virtual void ccTouchCancelled(Touch*) {}
    // Standard
    virtual void ccTouchesBegan(const std::vector<Touch*>&) {}
    virtual void ccTouchesMoved(const std::vector<Touch*>&) {}
    virtual void ccTouchesEnded(const std::vector<Touch*>&) {}
    virtual void ccTouchesCancelled(const std::vector<Touch*>&) {}
};

class TouchDispatcher {
public:
    void addTargetedDelegate(TouchDelegate* d, int priority, bool swallows);
    void addStandardDelegate(TouchDelegate* d, int priority);
    void removeDelegate(TouchDelegate* d);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* d);
    bool isRegistered(TouchDelegate* d) const;
    void setDispatchEvents(bool v) { m_enabled = v; }
    bool isDispatchEvents() const { return m_enabled; }

    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        bool targeted;
        unsigned order;
        std::set<int> claimed;  // touch ids claimed by a targeted handler
    };
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatch(Phase phase, Touch* touch);
    void addHandler(Handler h);
    Handler* findHandler(TouchDelegate* d);
    void applyPending();
    std::vector<Handler> m_handlers;  // kept sorted
    std::vector<Handler> m_toAdd;
    std::vector<TouchDelegate*> m_toRemove;
    bool m_locked = false;
    bool m_enabled = true;
    unsigned m_nextOrder = 0;
    std::vector<RefPtr<Touch>> m_touches;
};

// Letters only as far as screens use them.
enum class KeyCode { Unknown, Back, Menu, Space, Enter, Up, Down, Left, Right, A, T, Other };

// A key goes down, is pressed and comes up. keyPressed (keyBackClicked,
// keyMenuClicked for those keys) is the press, once per key-down; keyDown
// and keyUp bracket a hold, for screens that act while a key is held.
class KeyboardDelegate {
public:
    virtual ~KeyboardDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    virtual void keyPressed(KeyCode) {}
    virtual void keyDown(KeyCode) {}
    virtual void keyUp(KeyCode) {}
    // Asked before a key goes down, the latest added delegate first: true
    // gives the key to this delegate alone (a notice or dialog on top).
    virtual bool keyClaimed(KeyCode) { return false; }
};

class KeyboardDispatcher {
public:
    void addDelegate(KeyboardDelegate* d);
    void removeDelegate(KeyboardDelegate* d);
    // A key goes down: keyDown, then the press, to every delegate in the
    // order they were added, unless one claims it. A key already down (two
    // keys that both read as Other) gives the press again but no second
    // keyDown.
    void dispatchKeyDown(KeyCode key);
    // The key comes up: keyUp to the delegates that had its keyDown and are
    // still registered, whoever claims keys now. Nothing if it is not down.
    void dispatchKeyUp(KeyCode key);
    // Down and up at once: a tap of the key.
    void dispatchKey(KeyCode key);
    bool isKeyDown(KeyCode key) const;
    // Forgets every held key without telling anyone (a run ends).
    void forgetHeldKeys() { m_held.clear(); }

private:
    struct Held {
        KeyCode key;
        int downs;
        std::vector<KeyboardDelegate*> receivers;
    };
    std::vector<KeyboardDelegate*> receiversOf(KeyCode key);
    bool alive(KeyboardDelegate* d) const;
    void endDispatch();
    std::vector<KeyboardDelegate*> m_delegates;
    std::vector<KeyboardDelegate*> m_toRemove;
    std::vector<Held> m_held;
    int m_depth = 0;  // dispatches running (a handler may dispatch a key)
};

KeyCode keyCodeFromName(const std::string& name);

}  // namespace eng
