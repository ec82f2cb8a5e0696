// The result panel's count-up: from 0 to the prize in steps of a twentieth,
// one step a tick, never a step of 0 (a prize below 20 still arrives).
#pragma once
#include <cstdint>

class PrizeCounter {
public:
    static constexpr int kTicks = 20;
    // What an overflowed (negative) prize is shown as.
    static constexpr int64_t kOverflowShown = 2000000000;

    explicit PrizeCounter(int64_t target = 0);
    int64_t target() const { return m_target; }
    int64_t shown() const { return m_shown; }
    int64_t step() const { return m_step; }
    bool done() const { return m_shown >= m_target; }
    // One step; returns the value to show.
    int64_t tick();

    // Label scale for an amount: 0.8 above 9,999,999, 0.9 above 999,999.
    static float scaleFor(int64_t amount);

private:
    int64_t m_target;
    int64_t m_shown = 0;
    int64_t m_step;
};
