// Plays video spins without a screen, in the phases the play screen goes
// through. The result a spin shows was built and evaluated when the spin
// before it settled (or when the machine was opened):
//
//   beginSpin()      charge (or take one free spin off the series), experience,
//                    spin count, one save
//   ...              the screen runs its reels
//   settle()         pay at the charged bet, win size, settle the effect queue,
//                    prepare the next result
//   nextEffect()     the screen presents each effect in turn and reports it
//   effectPresented(e)   with effectPresented (free-spin award, series end)
//
// Drop mode builds its result when the spin begins and settles it in steps:
// settle() pays one step; presenting its EFFECT_DOWN_MODE_EXPLOSION explodes
// the winning cells, slides the survivors down and refills the columns
// (dropStep() tells the screen what changed), and the next settle() pays the
// new window. The cascade ends on the first step without a win; its total
// alone decides the win size.
//
// playRound() calls them back to back for the simulator and tests; the play
// screen calls the same phases across frames. Coins go through the
// services' ledger, so the player's balance and a simulated one play alike.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "symbols/DropCascade.h"
#include "symbols/SpinSettlement.h"
#include "symbols/SymbolTypes.h"
#include "symbols/WinAmount.h"

class Config;
class DataCenter;
class GameLineLogic;
class ProbabilityCtrl;
class SlotServices;
class SpinLedger;

class SpinRound {
public:
    // What starting a spin did, for the screen to show and to log.
    struct SpinStart {
        bool bPlayed = false;        // false: nothing changed (balance short of the bet, no bet, spin out of turn)
        bool bShortOfCoins = false;  // not played because the balance does not cover the bet
        bool bFree = false;          // a free spin of a series
        int64_t lBetPerLine = 0;     // the bet the spin plays and is paid at
        int iLines = 0;              // lines played
        int64_t lTotalBet = 0;       // coins charged: bet per line x lines; 0 for a free spin
        std::string sBalanceBefore;  // coin amounts
        std::string sBalanceAfter;
        long long lExperienceGain = 0;
        bool bLevelUp = false;     // EFFECT_LEVELUP is queued
        long lNewLevel = 0;        // with a level-up
        std::string sLevelReward;  // with a level-up: the new level's reward, owed until collected
        int iFreeSpinsLeft = 0;    // free spins still to play after this one
        bool bSeriesEnd = false;   // the last free spin of its series
    };

    // The effects of a settled spin, in presentation order.
    struct EffectList {
        SymbolLinkTypeTag items[kEffectKindCount];  // the first iCount are set
        int iCount = 0;
        const SymbolLinkTypeTag* begin() const { return items; }
        const SymbolLinkTypeTag* end() const { return items + iCount; }
        int size() const { return iCount; }
        bool contains(SymbolLinkTypeTag e) const {
            for (SymbolLinkTypeTag x : *this)
                if (x == e) return true;
            return false;
        }
    };

    // What settling a spin did.
    struct SpinResult {
        bool bSettled = false;  // false: no spin was running
        bool bFree = false;
        WinAmount win;                            // exact line win
        int64_t lWin = 0;                         // the same, saturated at INT64_MAX
        int iWinningLines = 0;                    // paying line records
        SymbolLinkTypeTag winSize = EFFECT_IDLE;  // NORMAL, BIG or MEGA win; IDLE for none
        double fWinRatio = 0.0;                   // win / total bet
        EffectList effects;
        int iFreeSpinsAwarded = 0;
        bool bBonus = false;
        bool bFiveOfKind = false;  // a paying line of five (celebrated or not)
        // A level-up gave a new bet ladder: the bet index was clamped into it
        // and the total bet may differ; the screen refreshes its label.
        bool bBetLadderChanged = false;
        int iBetIndex = 0;
        int64_t lNextTotalBet = 0;
        // Drop mode: the step of the cascade (1 for the first drop), whether
        // the cascade ends here, and its win so far (all its steps).
        int iDropStep = 0;
        bool bCascadeOver = true;
        WinAmount cascadeWin;
        std::string winText() const { return win.toString(); }
    };

    // A paid spin and the whole free-spin series it started.
    struct RoundOutcome {
        bool bPlayed = false;
        int iDropSteps = 0;  // drop mode: steps settled over every cascade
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

    explicit SpinRound(SlotServices& services);

    // --- preparing results ---------------------------------------------------------
    // Builds and evaluates the next result: the generator, the evaluation,
    // the reel lengths and, in the change-to-wild modes, the transformation
    // with its re-evaluation and effect (a spin's hand-over).
    void prepareNextResult();
    // The first result of a machine just opened: built and evaluated, no
    // transformation; that comes when its spin begins.
    void prepareOpeningResult();
    // Evaluates the prepared result again, unchanged: after the screen has
    // laid out its cells (line points) or wants reel lengths. Only before
    // the result has been transformed (logged and ignored otherwise).
    void reevaluatePrepared();

    // --- the phases ------------------------------------------------------------------
    // Paid spin at the current bet, or the next free spin while a series runs.
    SpinStart beginSpin();
    // Pays and settles the spin begun; prepares the next result.
    SpinResult settle();
    // The effect to present next; EFFECT_IDLE when the sequence has ended.
    SymbolLinkTypeTag nextEffect();
    // `effect` has been presented: off the queue, and the free-spin award or
    // the series end takes effect.
    void effectPresented(SymbolLinkTypeTag effect);
    // The winning lines of the spin last settled (the valid lines then belong
    // to the next result).
    const std::vector<LineInfoTag>& settledLines() const { return m_settledLines; }

    // A paid spin, then free spins until the series is over, every effect
    // presented at once.
    RoundOutcome playRound();

    bool inFreeSpins() const;
    int freeSpinsLeft() const;
    // Bet per line x line count at the current bet index.
    int64_t totalBet() const;
    // A spin has begun and is not settled yet (in drop mode: also a refilled
    // window waiting for its step to settle).
    bool spinOpen() const { return m_phase == Phase::Spinning || m_phase == Phase::Cascading; }
    // Drop mode: the explosion has been presented and the refilled window
    // waits for settle(); no effect is presented until then.
    bool cascading() const { return m_phase == Phase::Cascading; }
    bool dropMode() const;
    // The last explosion: exploded cells, the columns after the refill and
    // the column whose refill ends the step.
    const DropCascade::Step& dropStep() const { return m_dropStep; }

    SpinSettlement& settlement() { return m_settlement; }
    SpinLedger& ledger() const { return m_ledger; }
    // The reels' spin lengths (anticipation) matter only to a screen; a
    // driver without one may skip them. On by default.
    void setReelLengthsWanted(bool on) { m_reelLengths = on; }
    // Experience, level-ups and the spin count of the player (on by default);
    // a simulation at a fixed bet goes without.
    void setProgressWanted(bool on) { m_progress = on; }

    static int64_t addSat(int64_t a, int64_t b) { return (b > 0 && a > INT64_MAX - b) ? INT64_MAX : a + b; }

private:
    enum class Phase { Ready, Spinning, Presenting, Cascading };
    static int64_t stake(int64_t betPerLine, int64_t lineCount) {
        if (betPerLine <= 0 || lineCount <= 0) return 0;
        return betPerLine > INT64_MAX / lineCount ? INT64_MAX : betPerLine * lineCount;
    }
    // `screen`: fill what only a screen shows (balances as text, settled lines).
    SpinStart begin(bool screen);
    SpinResult settleSpin(bool screen);
    void presentAll();
    // Settles the spin begun and presents its effects; in drop mode the
    // whole cascade, its steps summed.
    SpinResult settleCascade(RoundOutcome& round);
    void buildAndEvaluate();
    void buildDropResult();
    void transform();
    SpinResult settleDropStep(bool screen);
    void explode();
    void listEffects(SpinResult& r) const;
    void countWinningLines(SpinResult& r) const;
    void applyLevelUpLadder(SpinResult& r);

    Config& m_config;
    DataCenter& m_data;
    GameLineLogic& m_lines;
    ProbabilityCtrl& m_prob;
    SpinLedger& m_ledger;
    SpinSettlement m_settlement;

    Phase m_phase = Phase::Ready;
    bool m_transformOwed = false;  // the opening result's transformation waits for its spin
    bool m_transformed = false;    // the prepared result has been transformed
    int64_t m_betPerLine = 0;      // of the spin begun
    int m_lineCount = 0;
    bool m_free = false;
    bool m_levelledUp = false;
    std::vector<LineInfoTag> m_settledLines;
    bool m_reelLengths = true;
    bool m_progress = true;
    DropCascade::Step m_dropStep;
    int m_dropStepCount = 0;   // steps settled in this cascade
    bool m_dropDirty = false;  // the window was refilled and is not evaluated yet
};
