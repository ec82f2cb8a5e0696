/*
 * Moves coins in and out of the data store as decimal text, so the balance is not bound to 64
 * bits.
 */
#include "outcome/StoreLedger.h"

#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"

bool StoreLedger::charge(int64_t coins) {
    if (coins <= 0) return false;
    const std::string cost = std::to_string(coins);
    // The subtraction is tried on the balance text first; a kCoinNull result refuses the charge
    // before the store is touched.
    if (NumAddAndSub::SharedNumAddAndSub()->subNumber(m_data.getTotalCoinNum(), cost) == NumAddAndSub::kCoinNull)
        return false;
    return m_data.subTotalCoinNum(cost);
}

void StoreLedger::credit(const WinAmount& win) {
    if (win.isZero()) return;
    const std::string coins = win.toString();
    m_data.addLastWin(coins);
    m_data.addTotalCoinNum(coins);
}

void StoreLedger::clearLastWin() { m_data.cleanLastWin(); }

std::string StoreLedger::lastWin() const { return m_data.getLastWin(); }

std::string StoreLedger::balance() const { return m_data.getTotalCoinNum(); }

void StoreLedger::save() { m_data.saveSpinResultToXml(); }
