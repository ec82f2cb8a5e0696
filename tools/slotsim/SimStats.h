// Sums a simulated run keeps, exact integers only, so that workers' sums
// merge to the same figures whatever the split; and the figures derived
// from them.
#pragma once
#include <cstdint>
#include <string>

#include "outcome/SpinRound.h"

struct SimStats {
    __extension__ typedef unsigned __int128 U128;

    uint64_t paidSpins = 0;
    uint64_t freeSpins = 0;
    U128 totalBet = 0;
    U128 baseWin = 0;
    U128 freeWin = 0;
    U128 bonusWin = 0;    // prizes of the bonus games played
    U128 sumSqRound = 0;  // sum of (round win)^2, coins^2, bonus prizes included
    uint64_t hits = 0;    // rounds that returned coins
    uint64_t freeSpinTriggers = 0;
    uint64_t bonusTriggers = 0;
    uint64_t bigWins = 0;
    uint64_t megaWins = 0;
    uint64_t fiveOfKinds = 0;
    int64_t maxRoundWin = 0;
    int64_t betOfMax = 0;     // total bet of the round with the largest win
    uint64_t bonusGames = 0;  // bonus games played (0 when the machine's game is not simulated)
    int64_t maxBonusPrize = 0;
    int64_t betOfMaxBonus = 0;
    // Batch means: consecutive paid spins of one worker in batches of
    // batchSize; the sums of the full batches' wins and of their squares.
    // Rare large wins and the quota cycles make neighbouring spins and the
    // spread of single spins a poor guide to the spread of the return; the
    // spread of batch totals is not.
    uint64_t batchSize = 0;
    uint64_t batches = 0;
    U128 batchSum = 0;
    U128 batchSumSq = 0;
    U128 openBatchWin = 0;  // the batch being filled
    uint64_t openBatchSpins = 0;

    // `bonusPrize`: coins the round's bonus games paid.
    void add(const SpinRound::RoundOutcome& r, int64_t bonusPrize = 0) {
        ++paidSpins;
        freeSpins += static_cast<uint64_t>(r.iFreeSpins);
        totalBet += static_cast<U128>(r.lBet);
        baseWin += static_cast<U128>(r.lBaseWin);
        freeWin += static_cast<U128>(r.lFreeWin);
        bonusWin += static_cast<U128>(bonusPrize);
        const int64_t w = SpinRound::addSat(r.total(), bonusPrize);
        sumSqRound += static_cast<U128>(w) * static_cast<U128>(w);
        if (w > 0) ++hits;
        if (r.bFreeSpinTrigger) ++freeSpinTriggers;
        bonusTriggers += static_cast<uint64_t>(r.iBonusTriggers);
        bigWins += static_cast<uint64_t>(r.iBigWins);
        megaWins += static_cast<uint64_t>(r.iMegaWins);
        fiveOfKinds += static_cast<uint64_t>(r.iFiveOfKinds);
        keepLargest(w, r.lBet);
        if (batchSize) {
            openBatchWin += static_cast<U128>(w);
            if (++openBatchSpins == batchSize) {
                ++batches;
                batchSum += openBatchWin;
                batchSumSq += openBatchWin * openBatchWin;
                openBatchWin = 0;
                openBatchSpins = 0;
            }
        }
    }
    // One bonus game's prize, for the mean and the largest.
    void addBonusGame(int64_t prize, int64_t bet) {
        ++bonusGames;
        if (prize > 0 && (betOfMaxBonus == 0 || static_cast<U128>(prize) * static_cast<U128>(betOfMaxBonus) >
                                                    static_cast<U128>(maxBonusPrize) * static_cast<U128>(bet))) {
            maxBonusPrize = prize;
            betOfMaxBonus = bet;
        }
    }
    void merge(const SimStats& o);
    // Keeps the win if it is the largest so far, compared in total bets,
    // exactly: win / bet > max / betOfMax.
    void keepLargest(int64_t win, int64_t bet) {
        if (win > 0 && (betOfMax == 0 || static_cast<U128>(win) * static_cast<U128>(betOfMax) >
                                             static_cast<U128>(maxRoundWin) * static_cast<U128>(bet))) {
            maxRoundWin = win;
            betOfMax = bet;
        }
    }

    // One line of "key=value" fields, and back; false on a malformed line.
    std::string serialize() const;
    bool parse(const std::string& line);

    static std::string toString(U128 v);
    static bool fromString(const std::string& s, U128& out);
};

// Figures of a run.
struct SimFigures {
    uint64_t paidSpins = 0;
    std::string totalBet;  // coins, exact
    std::string totalWin;
    std::string totalBonusWin;
    double rtp = 0, rtpLow = 0, rtpHigh = 0, rtpBase = 0, rtpFree = 0, rtpBonus = 0;
    uint64_t batches = 0;  // full batches behind the interval
    uint64_t bonusGames = 0;
    double bonusMeanPrize = 0;  // in total bets
    double bonusMaxPrize = 0;   // in total bets
    double hitFrequency = 0, freeSpinRate = 0, bonusRate = 0, bigWinRate = 0, megaWinRate = 0, fiveOfKindRate = 0;
    double maxWin = 0;      // in total bets
    double volatility = 0;  // sd of a paid spin's return, in total bets
    double freeSpinsPerSeries = 0;

    // Assumes one total bet for every round (the simulator's runs).
    static SimFigures from(const SimStats& s);
};
