// Paying a settled video spin, its win-size effects and the free-spin series,
// without any screen: the play screen and the round driver share it. Where
// the coins go is the caller's (the round's ledger).
#pragma once
#include <cstdint>
#include <vector>

#include "symbols/SymbolTypes.h"
#include "symbols/WinAmount.h"

class Config;
class DataCenter;
class GameLineLogic;

class SpinSettlement {
public:
    // Win-size thresholds, in total bets (bet per line x lines).
    static constexpr int kBigWinRatio = 6;
    static constexpr int kMegaWinRatio = 12;

    struct WinSize {
        double fRatio = 0.0;                    // win / total bet (0 when the total bet is 0)
        SymbolLinkTypeTag effect = EFFECT_IDLE;  // MEGA, BIG, NORMAL or IDLE (no win)
        bool bCelebrateFive = false;            // a five of a kind is shown only above one total bet
    };

    // --- pure rules ---------------------------------------------------------
    // Sum over records other than free-spin and bonus triggers of
    // wild multiplier x pay(kind, count) x bet per line. Exact.
    static WinAmount lineWin(const std::vector<LineInfoTag>& lines, int64_t betPerLine, const Config& cfg);
    // Classifies by exact comparison: win >= 12 x total bet mega, >= 6 big,
    // above 0 normal.
    static WinSize classifyWin(const WinAmount& win, int64_t betPerLine, int lineCount);
    // Adds the classification's effect to the pending effects and drops a
    // five of a kind that pays at most one total bet.
    static void applyWinSize(GameLineLogic& logic, const WinSize& size);

    // --- bound to one machine's services ---------------------------------------------
    SpinSettlement(GameLineLogic& logic, Config& cfg, DataCenter& data);

    // The win of the valid lines at `betPerLine`, the bet the spin was
    // charged at; in drop mode it also adds to the cascade's win.
    WinAmount calculateLastWinCoin(int64_t betPerLine);
    // Win-size effects of `win` (drop mode: of the cascade's win) against
    // betPerLine x lineCount; a big or mega win also becomes the store's
    // big-or-mega win amount.
    WinSize addLastWinSomeEffect(const WinAmount& win, int64_t betPerLine, int lineCount);
    const WinAmount& getDropModeWin() const { return m_dropModeWin; }
    void resetDropModeWin() { m_dropModeWin = WinAmount(); }

    // --- free-spin series ------------------------------------------------------------
    // The free-spin award has been presented: count the awarded spins and
    // (re)start the series: spin mode 2, no pending series end in the queue.
    void awardFreeSpins();
    // One free spin starts: one off the count; when none are left, the
    // prepared result awards none and free spins run, queue the series end
    // and return true (no further free spins are generated).
    bool takeFreeSpin();
    // The series end has been presented: back to normal spins.
    void endFreeSpinSeries();
    bool inFreeSpins() const;
    // The non-visual part of presenting one effect (free-spin award and
    // series end); other effects change no state here.
    void applyPresentedEffect(SymbolLinkTypeTag effect);

private:
    GameLineLogic& m_logic;
    Config& m_config;
    DataCenter& m_data;
    WinAmount m_dropModeWin;
};
