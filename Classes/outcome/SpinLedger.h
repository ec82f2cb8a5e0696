// Where a spin's coins go: the bet comes off a balance, wins go onto it and
// into the last win, and the spin's start is made durable. The round code
// plays the same way whichever ledger it is given.
#pragma once
#include <cstdint>
#include <string>

#include "symbols/WinAmount.h"

class SpinLedger {
public:
    virtual ~SpinLedger() = default;

    // Takes `coins` (above 0) off the balance; false, and nothing taken,
    // when the balance cannot cover it.
    virtual bool charge(int64_t coins) = 0;
    // Adds a win to the balance and to the last win.
    virtual void credit(const WinAmount& win) = 0;
    // A paid spin starts the last win afresh.
    virtual void clearLastWin() = 0;
    // Coin amounts (decimal digits).
    virtual std::string lastWin() const = 0;
    virtual std::string balance() const = 0;
    // The spin's start (balance, experience, spin count) survives the
    // process from here on.
    virtual void save() = 0;
};
