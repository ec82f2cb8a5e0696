// The count of a counting overlay: from its first tick to the amount in
// about kTicks steps of at least 1, in 64 bits. The first tick shows two
// steps, the value never passes the amount, and an amount of 0 (or below)
// is reached at once.
#pragma once
#include <cstdint>

class WinCounter {
public:
    static constexpr int kTicks = 30;
    static constexpr float kInterval = 0.05f;

    explicit WinCounter(int64_t amount = 0) { reset(amount); }
    void reset(int64_t amount);

    int64_t amount() const { return m_amount; }
    int64_t step() const { return m_step; }
    // What the label shows before the first tick.
    int64_t shown() const { return m_shown; }
    bool done() const { return m_shown >= m_amount; }
    int ticks() const { return m_ticks; }
    // One tick: the value it shows.
    int64_t tick();
    // Straight to the amount.
    void finish() { m_shown = m_amount; }

    // The counter label's scale for an amount.
    static float labelScale(int64_t amount);

private:
    int64_t m_amount = 0;
    int64_t m_step = 1;
    int64_t m_shown = 0;
    int m_ticks = 0;
};
