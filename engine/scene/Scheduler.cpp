/*
 * Runs callbacks for targets on the frame clock: first one update entry per target, in priority
 * order, then any number of timers told apart by target and key. update() drives both lists. While
 * it runs, m_updating makes the other methods mark or append entries and leave the existing order
 * alone; the end of update() then sorts and purges. Every entry holds one retain on its target,
 * which purge() gives back once the entry has left its list. Pausing is kept apart in m_paused, so
 * it covers a target's timers and its update entry together.
 */
#include "scene/Scheduler.h"

#include <algorithm>

namespace eng {

struct Scheduler::Timer {
    Ref* target;
    ScheduleKey key;
    Callback fn;
    float interval;
    unsigned repeat;
    float delay;
    float elapsed = 0;
    bool useDelay;
    unsigned timesExecuted = 0;
    bool removed = false;
    bool fresh = true;  // added during this update; starts next frame
};

struct Scheduler::UpdateEntry {
    Ref* target;
    Callback fn;
    int priority;
    bool removed = false;
    bool fresh = true;
};

// Defaulted here because Timer and UpdateEntry are complete only in this file, and unique_ptr
// needs the full type to delete them.
Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { unscheduleAll(); purge(); }

// Passing paused = false does not resume a target that is already paused. A retain is taken for a
// new timer but not for a replaced one, so each timer matches one release in purge().
void Scheduler::schedule(Ref* target, const ScheduleKey& key, Callback fn, float interval, unsigned repeat,
                         float delay, bool paused) {
    if (!target) return;
    if (paused && !isTargetPaused(target)) m_paused.push_back(target);
    for (auto& t : m_timers) {
        if (!t->removed && t->target == target && t->key == key) {
            // Same function again: replace it in place so it never runs twice.
            t->fn = std::move(fn);
            t->interval = interval;
            t->repeat = repeat;
            t->delay = delay;
            t->useDelay = delay > 0;
            t->elapsed = 0;
            t->timesExecuted = 0;
            return;
        }
    }
    target->retain();
    auto timer = std::make_unique<Timer>(Timer{target, key, std::move(fn), interval, repeat, delay, 0, delay > 0});
    // A timer added from a callback sits out the rest of this update, even if an update entry adds
    // it before the timer loop counts the list.
    timer->fresh = m_updating;
    m_timers.push_back(std::move(timer));
}

void Scheduler::unschedule(Ref* target, const ScheduleKey& key) {
    for (auto& t : m_timers)
        if (!t->removed && t->target == target && t->key == key) t->removed = true;
    if (!m_updating) purge();
}

bool Scheduler::isScheduled(Ref* target, const ScheduleKey& key) const {
    for (auto& t : m_timers)
        if (!t->removed && t->target == target && t->key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (auto& t : m_timers)
        if (t->target == target) t->removed = true;
    for (auto& u : m_updates)
        if (u->target == target) u->removed = true;
    m_paused.erase(std::remove(m_paused.begin(), m_paused.end(), target), m_paused.end());
    if (!m_updating) purge();
}

void Scheduler::unscheduleAll() {
    for (auto& t : m_timers) t->removed = true;
    for (auto& u : m_updates) u->removed = true;
    m_paused.clear();
    if (!m_updating) purge();
}

void Scheduler::scheduleUpdate(Ref* target, Callback fn, int priority, bool paused) {
    if (!target) return;
    if (paused && !isTargetPaused(target)) m_paused.push_back(target);
    for (auto& u : m_updates) {
        if (!u->removed && u->target == target) {
            u->fn = std::move(fn);
            u->priority = priority;
            return;
        }
    }
    target->retain();
    auto entry = std::make_unique<UpdateEntry>(UpdateEntry{target, std::move(fn), priority, false, true});
    entry->fresh = m_updating;
    // Keep sorted by priority, stable for equal priorities.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    // An insert during an update could shift entries under the index loop and run one twice;
    // appending lands past the count taken at the start.
    if (m_updating) {
        m_updates.push_back(std::move(entry));  // order fixed up after the update
    } else {
        m_updates.insert(pos, std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto& u : m_updates)
        if (u->target == target) u->removed = true;
    if (!m_updating) purge();
}

void Scheduler::pauseTarget(Ref* target) {
    if (!isTargetPaused(target)) m_paused.push_back(target);
}

void Scheduler::resumeTarget(Ref* target) {
    m_paused.erase(std::remove(m_paused.begin(), m_paused.end(), target), m_paused.end());
}

bool Scheduler::isTargetPaused(Ref* target) const {
    return std::find(m_paused.begin(), m_paused.end(), target) != m_paused.end();
}

void Scheduler::update(float dt) {
    dt *= m_timeScale;
    m_updating = true;
    // Callbacks may append but do not erase while m_updating is set. The raw pointers below stay
    // good because growth moves the unique_ptrs, not the entries.
    size_t nUpdates = m_updates.size();
    for (size_t i = 0; i < nUpdates; ++i) {
        UpdateEntry* u = m_updates[i].get();
        if (u->removed || u->fresh || isTargetPaused(u->target)) continue;
        Callback fn = u->fn;  // the entry may be replaced while it runs
        fn(dt);
    }
    size_t nTimers = m_timers.size();
    for (size_t i = 0; i < nTimers; ++i) {
        Timer* t = m_timers[i].get();
        if (t->removed || t->fresh || isTargetPaused(t->target)) continue;
        t->elapsed += dt;
        // The first run waits for delay if there is one, later runs for interval. With interval
        // 0.5 and steps of 0.2 the timer fires at 0.6, passes 0.6 to the callback and keeps 0.1.
        // It fires at most once per update, so a backlog from a long frame is worked off on the
        // following frames.
        float due = t->useDelay ? t->delay : t->interval;
        if (t->elapsed + 1e-5f < due) continue;
        float passed = t->elapsed;
        // Keep the remainder so long intervals don't drift on a fixed step.
        t->elapsed = due > 0 ? std::max(0.f, t->elapsed - due) : 0.f;
        t->useDelay = false;
        ++t->timesExecuted;
        // With repeat 2 the third run gives 3 > 2 and is the last. Marking it removed before the
        // callback lets the callback schedule the same key again as a new timer.
        bool last = t->repeat != kRepeatForever && t->timesExecuted > t->repeat;
        if (last) t->removed = true;
        unsigned generation = t->timesExecuted;
        Callback fn = t->fn;
        fn(passed);
        (void)generation;
    }
    m_updating = false;
    for (auto& u : m_updates) u->fresh = false;
    for (auto& t : m_timers) t->fresh = false;
    // Places entries appended during the update and those given a new priority.
    std::stable_sort(m_updates.begin(), m_updates.end(),
                     [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                         return a->priority < b->priority;
                     });
    purge();
}

// Releases come after both lists are settled, since one may destroy a target whose destructor
// calls back into the scheduler. A target is listed once per removed entry, to match its retains.
void Scheduler::purge() {
    std::vector<Ref*> toRelease;
    auto t = std::remove_if(m_timers.begin(), m_timers.end(), [&](const std::unique_ptr<Timer>& x) {
        if (x->removed) toRelease.push_back(x->target);
        return x->removed;
    });
    m_timers.erase(t, m_timers.end());
    auto u = std::remove_if(m_updates.begin(), m_updates.end(), [&](const std::unique_ptr<UpdateEntry>& x) {
        if (x->removed) toRelease.push_back(x->target);
        return x->removed;
    });
    m_updates.erase(u, m_updates.end());
    for (Ref* r : toRelease) r->release();
}

}  // namespace eng
