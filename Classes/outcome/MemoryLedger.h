// Coins of a simulation: a 64-bit balance of its own and no store writes.
// A balance that would pass INT64_MAX stays there; none goes below 0.
#pragma once
#include "outcome/SpinLedger.h"

class MemoryLedger : public SpinLedger {
public:
    explicit MemoryLedger(int64_t coins = 0) : m_coins(coins < 0 ? 0 : coins) {}

    bool charge(int64_t coins) override;
    void credit(const WinAmount& win) override;
    void clearLastWin() override { m_lastWin = WinAmount(); }
    std::string lastWin() const override { return m_lastWin.toString(); }
    std::string balance() const override { return std::to_string(m_coins); }
    void save() override {}

    int64_t coins() const { return m_coins; }
    void setCoins(int64_t coins) { m_coins = coins < 0 ? 0 : coins; }
    const WinAmount& lastWinAmount() const { return m_lastWin; }

private:
    int64_t m_coins;
    WinAmount m_lastWin;
};
