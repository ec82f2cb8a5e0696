/*
 * Routes touches and keys to registered delegates, and lets callbacks add or remove delegates
 * while a dispatch is running. The touch side keeps one Touch object per id from touchBegan() to
 * its end and sends events through dispatch(), targeted handlers first, then standard ones.
 * Changes made meanwhile wait in m_toAdd and m_toRemove until applyPending() merges and sorts
 * them. The keyboard side works from a snapshot of receivers, counts nested dispatches in m_depth
 * and remembers in m_held who was to hear of a key-down, so that the key-up goes to the same
 * delegates.
 */
#include "scene/Touch.h"

#include <algorithm>

namespace eng {

void TouchDispatcher::addTargetedDelegate(TouchDelegate* d, int priority, bool swallows) {
    if (d) addHandler(Handler{d, priority, swallows, true, m_nextOrder++, {}});
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* d, int priority) {
    if (d) addHandler(Handler{d, priority, false, false, m_nextOrder++, {}});
}

// A delegate has at most one handler: adding it again, even as the other kind, replaces the
// earlier one and starts with no claimed touches.
void TouchDispatcher::addHandler(Handler h) {
    TouchDelegate* d = h.delegate;
    if (m_locked) {
        // Takes effect after the dispatch that is running.
        m_toRemove.erase(std::remove(m_toRemove.begin(), m_toRemove.end(), d), m_toRemove.end());
        // An older handler of this delegate goes on serving until applyPending() swaps in the new
        // one.
        m_toAdd.push_back(std::move(h));
        return;
    }
    removeDelegate(d);
    m_handlers.push_back(std::move(h));
    applyPending();
}

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    if (!d) return;
    m_toAdd.erase(std::remove_if(m_toAdd.begin(), m_toAdd.end(), [d](const Handler& h) { return h.delegate == d; }),
                  m_toAdd.end());
    if (m_locked) {
        // The handler stays in the list so that the index and reference in dispatch() hold;
        // dispatch() and isRegistered() treat a delegate in m_toRemove as gone.
        m_toRemove.push_back(d);
        return;
    }
    m_handlers.erase(
        std::remove_if(m_handlers.begin(), m_handlers.end(), [d](const Handler& h) { return h.delegate == d; }),
        m_handlers.end());
}

void TouchDispatcher::removeAllDelegates() {
    if (m_locked) {
        for (auto& h : m_handlers) m_toRemove.push_back(h.delegate);
        m_toAdd.clear();
        return;
    }
    m_handlers.clear();
    m_toAdd.clear();
}

// The value is stored at once, but during a dispatch the sort waits for its end, so the running
// touch keeps its order. The registration order is left alone and still settles ties.
void TouchDispatcher::setPriority(int priority, TouchDelegate* d) {
    for (auto& h : m_handlers)
        if (h.delegate == d) h.priority = priority;
    for (auto& h : m_toAdd)
        if (h.delegate == d) h.priority = priority;
    if (!m_locked) applyPending();
}

bool TouchDispatcher::isRegistered(TouchDelegate* d) const {
    for (auto& h : m_handlers)
        if (h.delegate == d && std::find(m_toRemove.begin(), m_toRemove.end(), d) == m_toRemove.end()) return true;
    for (auto& h : m_toAdd)
        if (h.delegate == d) return true;
    return false;
}

TouchDispatcher::Handler* TouchDispatcher::findHandler(TouchDelegate* d) {
    for (auto& h : m_handlers)
        if (h.delegate == d) return &h;
    return nullptr;
}

void TouchDispatcher::applyPending() {
    for (TouchDelegate* d : m_toRemove) {
        m_handlers.erase(
            std::remove_if(m_handlers.begin(), m_handlers.end(), [d](const Handler& h) { return h.delegate == d; }),
            m_handlers.end());
    }
    m_toRemove.clear();
    for (auto& h : m_toAdd) {
        TouchDelegate* d = h.delegate;
        m_handlers.erase(
            std::remove_if(m_handlers.begin(), m_handlers.end(), [d](const Handler& x) { return x.delegate == d; }),
            m_handlers.end());
        m_handlers.push_back(h);
    }
    m_toAdd.clear();
    // Targeted before standard; lower priority first; later registration first.
    std::stable_sort(m_handlers.begin(), m_handlers.end(), [](const Handler& a, const Handler& b) {
        // Targeted handlers with priorities 0, 5 and 0, registered in that order, end up as third,
        // first, second.
        if (a.targeted != b.targeted) return a.targeted;
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.order > b.order;
    });
}

// A targeted handler gets Moved, Ended and Cancelled just for the ids it claimed at Began. Sorting
// puts the targeted handlers ahead of the standard ones, so a swallowing claim leaves the loop
// before any standard delegate is collected.
void TouchDispatcher::dispatch(Phase phase, Touch* touch) {
    m_locked = true;
    bool swallowed = false;
    std::vector<TouchDelegate*> standard;
    int id = touch->getID();
    // Iterate by index: handlers added during dispatch wait in m_toAdd.
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        Handler& h = m_handlers[i];
        // Removed earlier in this dispatch; the object may already be gone, so it must not be
        // called.
        if (std::find(m_toRemove.begin(), m_toRemove.end(), h.delegate) != m_toRemove.end()) continue;
        if (!h.targeted) {
            if (!swallowed) standard.push_back(h.delegate);
            continue;
        }
        bool claimed = false;
        if (phase == Phase::Began) {
            claimed = h.delegate->ccTouchBegan(touch);
            if (claimed) m_handlers[i].claimed.insert(id);
        } else if (m_handlers[i].claimed.count(id)) {
            claimed = true;
            if (phase == Phase::Moved) {
                h.delegate->ccTouchMoved(touch);
            } else {
                // Dropped before the callback, as the claim ends with the touch and the id may be
                // used again.
                m_handlers[i].claimed.erase(id);
                if (phase == Phase::Ended) {
                    h.delegate->ccTouchEnded(touch);
                } else {
                    h.delegate->ccTouchCancelled(touch);
                }
            }
        }
        // A swallowing claim ends the touch's journey: no lower handler sees it.
        if (claimed && m_handlers[i].swallows) {
            swallowed = true;
            break;
        }
    }
    if (!swallowed) {
        std::vector<Touch*> set{touch};
        for (TouchDelegate* d : standard) {
            // A standard delegate called just before may have removed this one since the list was
            // collected.
            if (std::find(m_toRemove.begin(), m_toRemove.end(), d) != m_toRemove.end()) continue;
            switch (phase) {
                case Phase::Began: d->ccTouchesBegan(set); break;
                case Phase::Moved: d->ccTouchesMoved(set); break;
                case Phase::Ended: d->ccTouchesEnded(set); break;
                case Phase::Cancelled: d->ccTouchesCancelled(set); break;
            }
        }
    }
    m_locked = false;
    applyPending();
}

// With events off no Touch is made for a new id, so its later moves and its end find nothing and
// are dropped.
void TouchDispatcher::touchBegan(int id, Vec2 location) {
    if (!m_enabled) return;
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [id](const RefPtr<Touch>& t) { return t->getID() == id; });
    if (it != m_touches.end()) m_touches.erase(it);
    RefPtr<Touch> t(new Touch(id, location));
    t->release();  // RefPtr holds the only reference
    m_touches.push_back(t);
    dispatch(Phase::Began, t.get());
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [id](const RefPtr<Touch>& t) { return t->getID() == id; });
    if (it == m_touches.end()) return;
    // Held locally because a callback may begin the same id again, which drops the entry in
    // m_touches.
    RefPtr<Touch> t = *it;
    t->setLocation(location);
    // The location is stored even with events off, so the first move after they come back has a
    // delta of one step, not of the whole gap.
    if (m_enabled) dispatch(Phase::Moved, t.get());
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [id](const RefPtr<Touch>& t) { return t->getID() == id; });
    if (it == m_touches.end()) return;
    RefPtr<Touch> t = *it;
    // Taken out before the callbacks, which frees the id for a new touch; t keeps the object alive
    // through the dispatch.
    m_touches.erase(it);
    t->setLocation(location);
    // Ends are delivered even while events are off so claims never leak.
    dispatch(Phase::Ended, t.get());
}

void TouchDispatcher::touchCancelled(int id, Vec2 location) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [id](const RefPtr<Touch>& t) { return t->getID() == id; });
    if (it == m_touches.end()) return;
    RefPtr<Touch> t = *it;
    m_touches.erase(it);
    t->setLocation(location);
    dispatch(Phase::Cancelled, t.get());
}

// Adding a delegate again moves it to the end, where receiversOf() asks it first. This is allowed
// during a dispatch because the callbacks are made from loops over copies.
void KeyboardDispatcher::addDelegate(KeyboardDelegate* d) {
    m_toRemove.erase(std::remove(m_toRemove.begin(), m_toRemove.end(), d), m_toRemove.end());
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), d), m_delegates.end());
    m_delegates.push_back(d);
}

void KeyboardDispatcher::removeDelegate(KeyboardDelegate* d) {
    // A removed delegate may be gone by the time its key comes up.
    for (Held& h : m_held) h.receivers.erase(std::remove(h.receivers.begin(), h.receivers.end(), d), h.receivers.end());
    if (m_depth > 0) {
        m_toRemove.push_back(d);
        return;
    }
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), d), m_delegates.end());
}

// False once d is queued for removal; it does not tell whether d was ever added. Pointers are
// compared without touching the object, so a destroyed delegate can be asked about.
bool KeyboardDispatcher::alive(KeyboardDelegate* d) const {
    return std::find(m_toRemove.begin(), m_toRemove.end(), d) == m_toRemove.end();
}

// Called with m_depth raised, so a removal made inside keyClaimed() is queued and alive() skips
// that delegate. If three delegates were added, the third is asked first; if the second claims,
// the result is the second alone, and if none claims, all three in the order added.
std::vector<KeyboardDelegate*> KeyboardDispatcher::receiversOf(KeyCode key) {
    std::vector<KeyboardDelegate*> snapshot;
    for (KeyboardDelegate* d : m_delegates)
        if (alive(d)) snapshot.push_back(d);
    auto claimer = std::find_if(snapshot.rbegin(), snapshot.rend(),
                                [&](KeyboardDelegate* d) { return alive(d) && d->keyClaimed(key); });
    if (claimer != snapshot.rend()) snapshot = {*claimer};
    return snapshot;
}

void KeyboardDispatcher::endDispatch() {
    // A nested dispatch leaves the queue to the outermost one, whose receiver list may still name
    // removed delegates.
    if (--m_depth > 0) return;
    for (KeyboardDelegate* d : m_toRemove)
        m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), d), m_delegates.end());
    m_toRemove.clear();
}

void KeyboardDispatcher::dispatchKeyDown(KeyCode key) {
    ++m_depth;
    const std::vector<KeyboardDelegate*> receivers = receiversOf(key);
    // Looked up after receiversOf(), since the keyClaimed() calls made there may change m_held.
    auto held = std::find_if(m_held.begin(), m_held.end(), [key](const Held& h) { return h.key == key; });
    const bool first = held == m_held.end();
    if (first)
        m_held.push_back({key, 1, receivers});
    else
        ++held->downs;
    // Handlers may remove delegates (and so edit m_held): look each one up
    // again rather than keep an iterator.
    for (KeyboardDelegate* d : receivers) {
        if (!alive(d)) continue;
        // A repeated down gives the press to whoever receives the key now, while m_held keeps the
        // receivers of the first down for keyUp.
        if (first) {
            d->keyDown(key);
            if (!alive(d)) continue;
        }
        if (key == KeyCode::Back) {
            d->keyBackClicked();
        } else if (key == KeyCode::Menu) {
            d->keyMenuClicked();
        } else {
            d->keyPressed(key);
        }
    }
    endDispatch();
}

void KeyboardDispatcher::dispatchKeyUp(KeyCode key) {
    auto held = std::find_if(m_held.begin(), m_held.end(), [key](const Held& h) { return h.key == key; });
    if (held == m_held.end()) return;
    // Two keys sharing one code make 2 downs: the first up leaves 1 and stops here, the second
    // reaches 0 and sends keyUp.
    if (--held->downs > 0) return;
    // The entry leaves m_held before the callbacks, so isKeyDown() is already false inside
    // keyUp().
    const std::vector<KeyboardDelegate*> receivers = std::move(held->receivers);
    m_held.erase(held);
    ++m_depth;
    for (KeyboardDelegate* d : receivers) {
        // Removed while the key was down (also by a handler just now): not told.
        if (!alive(d)) continue;
        d->keyUp(key);
    }
    endDispatch();
}

// For a key already held the count goes 1, 2, 1: the tap gives a press but no keyUp.
void KeyboardDispatcher::dispatchKey(KeyCode key) {
    dispatchKeyDown(key);
    dispatchKeyUp(key);
}

bool KeyboardDispatcher::isKeyDown(KeyCode key) const {
    return std::any_of(m_held.begin(), m_held.end(), [key](const Held& h) { return h.key == key; });
}

// Matching is exact and in lower case, so "A" gives Unknown, as does any name not listed. Other is
// not returned here.
KeyCode keyCodeFromName(const std::string& name) {
    if (name == "escape" || name == "back") return KeyCode::Back;
    if (name == "menu") return KeyCode::Menu;
    if (name == "space") return KeyCode::Space;
    if (name == "enter" || name == "return") return KeyCode::Enter;
    if (name == "up") return KeyCode::Up;
    if (name == "down") return KeyCode::Down;
    if (name == "left") return KeyCode::Left;
    if (name == "right") return KeyCode::Right;
    if (name == "a") return KeyCode::A;
    if (name == "t") return KeyCode::T;
    return KeyCode::Unknown;
}

}  // namespace eng
