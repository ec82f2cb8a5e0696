// Plays video spins without a screen, in the order the play screen uses:
// the result shown by a spin was built and evaluated when the previous spin
// settled; the spin charges the bet, pays the lines, adds the win-size
// effects, settles the effect queue, prepares the next result and applies
// the presented effects' state changes (free-spin award and series end).
// The play screen drives the same steps with its reels and overlays between
// them; the simulator and tests call them back to back.
#pragma once
#include <cstdint>

#include "symbols/SpinSettlement.h"
#include "symbols/SymbolTypes.h"
#include "symbols/WinAmount.h"

class Config;
class DataCenter;
class GameLineLogic;
class ProbabilityCtrl;

class SpinRound {
public:
    // Where the coins go. Store: the player's balance and last win in the
    // data store (decimal coin text), saved at every spin start as the play
    // screen does. Memory: a 64-bit balance of this object and no store
    // writes, for the simulator.
    enum class Balance { Store, Memory };

    struct Services {
        Config* config = nullptr;  // null: the shared ones
        GameLineLogic* lines = nullptr;
        ProbabilityCtrl* prob = nullptr;
        DataCenter* data = nullptr;
    };

    // What one spin did.
    struct SpinOutcome {
        bool bPlayed = false;    // false: the balance did not cover the bet
        bool bFree = false;      // a free spin of a series
        int64_t lBet = 0;        // coins charged (0 for free spins)
        int64_t lWin = 0;        // line win in coins (saturated at INT64_MAX)
        SymbolLinkTypeTag winSize = EFFECT_IDLE;  // NORMAL, BIG or MEGA win
        int iFreeSpinsAwarded = 0;  // free spins this spin added to the series
        bool bBonus = false;        // the bonus game was triggered
        bool bFiveOfKind = false;   // a paying line of five
        bool bSeriesEnd = false;    // the last free spin of a series
        uint32_t effects = 0;       // bits of the presented effect kinds
    };

    // A paid spin and the whole free-spin series it started.
    struct RoundOutcome {
        bool bPlayed = false;
        int64_t lBet = 0;
        int64_t lBaseWin = 0;  // the paid spin's own line win
        int64_t lFreeWin = 0;  // wins of its free spins
        int iFreeSpins = 0;    // free spins played
        bool bFreeSpinTrigger = false;
        int iBonusTriggers = 0;
        int iBigWins = 0;
        int iMegaWins = 0;
        int iFiveOfKinds = 0;
        int64_t total() const { return addSat(lBaseWin, lFreeWin); }
    };

    // A safety cap: a series longer than this ends (logged).
    static constexpr int kMaxSeriesSpins = 1000000;

    SpinRound();  // the shared services, the store's balance
    explicit SpinRound(Services services, Balance balance = Balance::Store);

    // Builds and evaluates the next result: the generator, the evaluation,
    // the reel lengths and, in the change-to-wild modes, the transformation
    // with its re-evaluation and effect.
    void prepareNextResult();

    // One paid spin of the prepared result.
    SpinOutcome paidSpin();
    // One free spin of a running series (nothing happens outside a series).
    SpinOutcome freeSpin();
    // paidSpin, then free spins until the series is over.
    RoundOutcome playRound();

    bool inFreeSpins() const;
    int freeSpinsLeft() const;
    // Bet per line x line count at the current bet index.
    int64_t totalBet() const;

    // Memory balance (Balance::Memory); the store mode reads the store.
    int64_t memoryBalance() const { return m_balance; }
    void setMemoryBalance(int64_t coins) { m_balance = coins; }
    Balance balanceMode() const { return m_mode; }

    SpinSettlement& settlement() { return m_settlement; }
    // The reels' spin lengths (anticipation) matter only to a screen; a
    // driver without one may skip them. On by default.
    void setReelLengthsWanted(bool on) { m_reelLengths = on; }

    static int64_t addSat(int64_t a, int64_t b) { return (b > 0 && a > INT64_MAX - b) ? INT64_MAX : a + b; }

private:
    Config& config() const;
    GameLineLogic& lines() const;
    ProbabilityCtrl& prob() const;
    DataCenter& data() const;
    bool charge(int64_t bet);
    SpinOutcome showPreparedResult(bool free);

    Services m_services;
    Balance m_mode;
    SpinSettlement m_settlement;
    int64_t m_balance = 0;
    WinAmount m_lastWin;  // memory mode's last win
    bool m_reelLengths = true;
};
