// The player's coins: the balance and last win of the data store, as coin
// amount text of any size, saved to the key-value store at every spin start.
#pragma once
#include "outcome/SpinLedger.h"

class DataCenter;

class StoreLedger : public SpinLedger {
public:
    explicit StoreLedger(DataCenter& data) : m_data(data) {}

    bool charge(int64_t coins) override;
    void credit(const WinAmount& win) override;
    void clearLastWin() override;
    std::string lastWin() const override;
    std::string balance() const override;
    // Balance, experience and spin count in one commit.
    void save() override;

private:
    DataCenter& m_data;
};
