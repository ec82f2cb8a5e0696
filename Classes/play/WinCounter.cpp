/*
 * Counts a shown number up to its total in equal steps, the last one cut to fit.
 */
#include "play/WinCounter.h"

#include <algorithm>

void WinCounter::reset(int64_t amount) {
    m_amount = std::max<int64_t>(0, amount);
    // A small amount still ends: one coin a tick.
    m_step = std::max<int64_t>(1, m_amount / kTicks);
    m_shown = std::min(m_step, m_amount);
    m_ticks = 0;
}

int64_t WinCounter::tick() {
    ++m_ticks;
    // For 100 the step is 3: 3, 6, up to 99, then 100. Comparing the remainder avoids an
    // overflowing sum.
    m_shown = m_amount - m_shown <= m_step ? m_amount : m_shown + m_step;
    return m_shown;
}

float WinCounter::labelScale(int64_t amount) {
    if (amount > 9999999) return 0.8f;
    if (amount > 999999) return 0.9f;
    return 1.0f;
}
