// Per-frame updates, interval and one-shot functions, pausable by target.
// Targets are retained while they have scheduled functions.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "scene/Node.h"

namespace eng {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    Scheduler();
    ~Scheduler();

    // interval 0 = every frame; repeat = extra runs after the first
    // (kRepeatForever for no end); delay before the first run.
    void schedule(Ref* target, const ScheduleKey& key, Callback fn, float interval, unsigned repeat, float delay,
                  bool paused);
    void unschedule(Ref* target, const ScheduleKey& key);
    bool isScheduled(Ref* target, const ScheduleKey& key) const;
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();
    // Per-frame function called before the interval timers; lower priority first.
    void scheduleUpdate(Ref* target, Callback fn, int priority, bool paused);
    void unscheduleUpdate(Ref* target);
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;
    void setTimeScale(float s) { m_timeScale = s; }

    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<UpdateEntry>> m_updates;
    std::vector<Ref*> m_paused;
    bool m_updating = false;
    float m_timeScale = 1.f;
    void purge();
};

}  // namespace eng
