/*
 * Books simulated bets and wins on a plain integer balance; a refused charge changes nothing.
 */
#include "outcome/MemoryLedger.h"

bool MemoryLedger::charge(int64_t coins) {
    if (coins <= 0 || coins > m_coins) return false;
    m_coins -= coins;
    return true;
}

void MemoryLedger::credit(const WinAmount& win) {
    if (win.isZero()) return;
    const int64_t add = win.toInt64Saturated();
    // Compares by subtraction, as the sum itself could overflow.
    m_coins = m_coins > INT64_MAX - add ? INT64_MAX : m_coins + add;
    m_lastWin += win;
}
