/*
 * Counts a shown amount up to its target and clamps the last step to land exactly.
 */
#include "bonus/models/PrizeCounter.h"

#include <algorithm>

PrizeCounter::PrizeCounter(int64_t target)
    : m_target(target < 0 ? kOverflowShown : target), m_step(std::max<int64_t>(1, m_target / kTicks)) {}

int64_t PrizeCounter::tick() {
    // Target 50 steps by 2 and arrives on tick 25.
    m_shown = m_target - m_shown <= m_step ? m_target : m_shown + m_step;
    return m_shown;
}

float PrizeCounter::scaleFor(int64_t amount) {
    if (amount > 9999999) return 0.8f;
    if (amount > 999999) return 0.9f;
    return 1.0f;
}
