// Plays classic spins without a screen, in the phases the classic play
// screen goes through:
//
//   beginSpin()   charge 10 x bet (or take one free spin off the series),
//                 experience, spin count, the periodic save; the prepared
//                 result becomes the spin's, its nudges resolved
//   ...           the screen runs and nudges its reels
//   settle()      score the active lines on the nudged window, the free-spin
//                 and red-white-blue paths, credit once, build the next result
//
// playRound() calls them back to back, free spins included, for the
// simulator and tests. Coins go through a SpinLedger and every draw through
// RandomSource, so a player's balance and a simulated one play alike.
#pragma once
#include <cstdint>
#include <vector>

#include "classic/models/ClassicalLineScore.h"
#include "outcome/SpinRound.h"
#include "symbols/SymbolTypes.h"

class Config;
class CsvUtil;
class DataCenter;
class SpinLedger;
class ClassicalProbabilityCtrl;

class ClassicalRound {
public:
    struct SpinStart {
        bool bPlayed = false;        // false: nothing changed
        bool bShortOfCoins = false;  // the balance does not cover 10 x bet
        bool bFree = false;          // a free spin of a series
        int64_t lBet = 0;            // the bet value the spin is paid at
        int64_t lCharged = 0;        // 10 x bet; 0 for a free spin
        int iFreeSpinsLeft = 0;      // after this one
        bool bLevelUp = false;
    };

    struct LineWin {
        int iLineIdx = 0;  // index in the active line list
        ClassicalLinePay pay;
    };

    struct SpinResult {
        bool bSettled = false;  // false: no spin was running
        bool bFree = false;
        int64_t lLineWin = 0;               // sum of the line pays
        int64_t lSpinWin = 0;               // the same times the red-white-blue multiplier
        int64_t lCredited = 0;              // coins put on the balance by this settle
        std::vector<LineWin> winningLines;  // lines with a positive pay
        bool bRedWhiteBlue = false;
        int iRedWhiteBlueMultiplier = 1;
        int iFreeSpinsAwarded = 0;          // by wilds or bonus symbols
        bool bFreeSpinsStarted = false;     // the series starts with this spin
        bool bBonusTrigger = false;         // three bonus symbols
        bool bSpinTillWinExtended = false;  // a spin-till-win spin without a win: one more
        bool bSeriesEnd = false;            // the withheld total was credited
        int64_t lFreeTotal = 0;             // won in the series so far (before x9)
    };

    // A series longer than this ends (logged).
    static constexpr int kMaxSeriesSpins = 100000;
    static constexpr int kSaveEvery = 10;

    ClassicalRound(Config& config, CsvUtil& csv, DataCenter& data, SpinLedger& ledger, ClassicalProbabilityCtrl& prob);

    // Loads classic model `model` (0..10) and builds its first result; false
    // (logged) for a model without a file.
    bool openModel(int model);
    // Builds the next result from the state as it is (after a test forced one).
    void prepareNextResult();

    SpinStart beginSpin();
    SpinResult settle();
    // A paid spin, then its free spins until the series is over.
    SpinRound::RoundOutcome playRound();

    // The window of the spin begun (or the prepared one before), [row][reel],
    // after the nudges; and each reel's nudge (-1, 0, +1).
    const SymbolInfo& shownCell(int row, int reel) const;
    int nudge(int reel) const { return m_nudge[reel]; }
    // With the drawn ways in place of random ones.
    const Sel_symbols_matrix_info& spinResult() const;
    // The cell's move direction was drawn for this spin (the model gave 4).
    bool randomDirection(int row, int reel) const { return m_randomDir[row][reel]; }

    // The nudge of one reel's cells (row 0 bottom), and the window it then
    // shows. Random move directions must be resolved first.
    static int nudgeOf(const SymbolInfo (&column)[3]);
    static void applyNudge(const SymbolInfo (&column)[3], int nudge, SymbolInfo (&shown)[3]);

    bool spinning() const { return m_spinning; }
    bool inFreeSpins() const { return m_freeLeft > 0 || m_freeRunning; }
    int freeSpinsLeft() const { return m_freeLeft; }
    bool wildFreeSpins() const { return m_wildFree; }
    bool spinTillWin() const { return m_spinTillWin; }
    int bonusMultiplier() const { return m_bonusMultiplier; }
    int64_t freeTotal() const { return m_freeTotal; }
    // 10 x the current bet value.
    int64_t spinCost() const;
    int64_t currentBet() const;
    int64_t firstBet() const;
    int saveCounter() const { return m_saveCounter; }

    // Experience, level-ups, the spin count and the periodic save (on by
    // default); a simulation goes without.
    void setProgressWanted(bool on) { m_progress = on; }

    Config& config() const { return m_config; }
    ClassicalProbabilityCtrl& prob() const { return m_prob; }
    SpinLedger& ledger() const { return m_ledger; }

private:
    // The same over cells held elsewhere, with each cell's way given; and
    // the cell each row shows after the nudge (-1: a blank).
    static int nudgeOf(const SymbolInfo* const (&column)[3], const int (&ways)[3]);
    static void shownRows(const SymbolInfo* const (&column)[3], int nudge, int (&from)[3]);
    void loadResult();
    void endSeries();

    Config& m_config;
    CsvUtil& m_csv;
    DataCenter& m_data;
    SpinLedger& m_ledger;
    ClassicalProbabilityCtrl& m_prob;

    // The result in Config, read in place; a copy with the drawn ways is
    // made for whoever asks.
    const SymbolInfo* m_cell[3][3];
    int m_way[3][3] = {};
    int m_shownFrom[3][3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    mutable Sel_symbols_matrix_info m_result;
    mutable bool m_resultStale = true;
    int m_nudge[3] = {0, 0, 0};
    bool m_randomDir[3][3] = {};

    bool m_spinning = false;
    bool m_spinFree = false;
    int64_t m_spinBet = 0;
    int m_freeLeft = 0;
    bool m_freeRunning = false;  // a series has begun and its total is not credited yet
    int m_seriesSpins = 0;
    bool m_wildFree = false;
    bool m_spinTillWin = false;
    int m_bonusMultiplier = 1;
    int64_t m_freeTotal = 0;
    int m_saveCounter = 0;
    bool m_progress = true;
};
