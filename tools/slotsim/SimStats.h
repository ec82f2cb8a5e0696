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
    U128 sumSqRound = 0;  // sum of (round win)^2, coins^2
    uint64_t hits = 0;    // rounds that returned coins
    uint64_t freeSpinTriggers = 0;
    uint64_t bonusTriggers = 0;
    uint64_t bigWins = 0;
    uint64_t megaWins = 0;
    uint64_t fiveOfKinds = 0;
    int64_t maxRoundWin = 0;
    int64_t betOfMax = 0;  // total bet of the round with the largest win

    void add(const SpinRound::RoundOutcome& r) {
        ++paidSpins;
        freeSpins += static_cast<uint64_t>(r.iFreeSpins);
        totalBet += static_cast<U128>(r.lBet);
        baseWin += static_cast<U128>(r.lBaseWin);
        freeWin += static_cast<U128>(r.lFreeWin);
        const int64_t w = r.total();
        sumSqRound += static_cast<U128>(w) * static_cast<U128>(w);
        if (w > 0) ++hits;
        if (r.bFreeSpinTrigger) ++freeSpinTriggers;
        bonusTriggers += static_cast<uint64_t>(r.iBonusTriggers);
        bigWins += static_cast<uint64_t>(r.iBigWins);
        megaWins += static_cast<uint64_t>(r.iMegaWins);
        fiveOfKinds += static_cast<uint64_t>(r.iFiveOfKinds);
        keepLargest(w, r.lBet);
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
    double rtp = 0, rtpLow = 0, rtpHigh = 0, rtpBase = 0, rtpFree = 0;
    double hitFrequency = 0, freeSpinRate = 0, bonusRate = 0, bigWinRate = 0, megaWinRate = 0, fiveOfKindRate = 0;
    double maxWin = 0;      // in total bets
    double volatility = 0;  // sd of a paid spin's return, in total bets
    double freeSpinsPerSeries = 0;

    // Assumes one total bet for every round (the simulator's runs).
    static SimFigures from(const SimStats& s);
};
