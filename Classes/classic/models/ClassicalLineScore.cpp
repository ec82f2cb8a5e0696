/*
 * Scores a line of three symbols and reports the pay together with the free spins and flags it
 * earns. getLineScore() first settles the line's kind and gathers the wild effects, then deals
 * with three wilds on their own. Other lines without a blank are tried as same symbol, same family
 * and same colour, in that order, and the first match decides; blanks and lines without a match
 * fall back to diamonds. The pay is score times multiplier times the caller's bet factor, with
 * products capped at INT64_MAX.
 */
#include "classic/models/ClassicalLineScore.h"

#include <algorithm>

#include "base/Log.h"

namespace {

int64_t mulSat(int64_t a, int64_t b) {
    // Returning early for zero and negative input also keeps the division below free of a zero
    // divisor.
    if (a <= 0 || b <= 0) return 0;
    return a > INT64_MAX / b ? INT64_MAX : a * b;
}

// Two cells without a colour compare as equal here, so getIsSaseColor() rules out
// SYMBOL_COLOR_NONE beforehand.
bool colorMatches(int a, int b) { return a == b || a == SYMBOL_COLOR_ALL || b == SYMBOL_COLOR_ALL; }

}  // namespace

int64_t ClassicalLineScore::betFactor(int64_t currentBet, int64_t firstBet) {
    if (firstBet <= 0) {
        eng::log::error("classic bet factor: no first bet (%lld); nothing is paid", static_cast<long long>(firstBet));
        return 0;
    }
    // Multiplying first keeps the fraction: bet 25 with first bet 10 gives 250 / 10 = 25, whereas
    // dividing first would give 20.
    return std::max<int64_t>(0, mulSat(10, currentBet) / firstBet);
}

bool ClassicalLineScore::getIsSaseSymbol(const SymbolInfo* const cells[3], int kind) {
    const bool wildsCount = kind != CLASSICAL_SYMBOL_JACKPOT && kind != CLASSICAL_SYMBOL_BONUS;
    for (int i = 0; i < 3; ++i) {
        const int k = cells[i]->iSymbolType;
        if (k == kind) continue;
        if (k == CLASSICAL_SYMBOL_WILD && wildsCount) continue;
        return false;
    }
    return true;
}

bool ClassicalLineScore::getIsSaseBase(const SymbolInfo* const cells[3]) {
    // Both flags start true and a symbol can only clear them: a bar clears sevens, a seven clears
    // bars, a cherry clears both. Wilds are skipped and clear neither.
    bool bars = true, sevens = true;
    for (int i = 0; i < 3; ++i) {
        const int k = cells[i]->iSymbolType;
        if (k == CLASSICAL_SYMBOL_WILD) continue;
        bars = bars && isBar(k);
        sevens = sevens && isSeven(k);
    }
    return bars || sevens;
}

bool ClassicalLineScore::getIsSaseColor(const SymbolInfo* const cells[3]) {
    const int a = cells[0]->iSymbolColor, b = cells[1]->iSymbolColor, c = cells[2]->iSymbolColor;
    if (a == SYMBOL_COLOR_NONE || b == SYMBOL_COLOR_NONE || c == SYMBOL_COLOR_NONE) return false;
    // The third pair is needed because a match through SYMBOL_COLOR_ALL does not carry over: red,
    // all, blue passes the first two tests and fails on red against blue.
    return colorMatches(a, b) && colorMatches(b, c) && colorMatches(a, c);
}

bool ClassicalLineScore::checkRedWhiteBlueBonus(const SymbolInfo* const cells[3]) {
    return colorMatches(cells[0]->iSymbolColor, SYMBOL_COLOR_RED) && cells[0]->iSymbolColor != SYMBOL_COLOR_NONE &&
           colorMatches(cells[1]->iSymbolColor, SYMBOL_COLOR_WHITE) && cells[1]->iSymbolColor != SYMBOL_COLOR_NONE &&
           colorMatches(cells[2]->iSymbolColor, SYMBOL_COLOR_BLUE) && cells[2]->iSymbolColor != SYMBOL_COLOR_NONE;
}

int64_t ClassicalLineScore::getDiamondScore(const SymbolInfo* const cells[3], int64_t firstBet) {
    int64_t n = 0;
    for (int i = 0; i < 3; ++i)
        if (isWild(*cells[i]) && cells[i]->stcWildInfo.iThreeWildScore > 0 && !cells[i]->stcWildInfo.bWildFill) ++n;
    return mulSat(n, firstBet);
}

ClassicalLinePay ClassicalLineScore::getLineScore(const SymbolInfo* const in[3], int64_t firstBet, int64_t factor) {
    // Null cells are pointed here, so the code below can dereference each entry.
    static const SymbolInfo kBlank;
    const SymbolInfo* cells[3];
    for (int i = 0; i < 3; ++i) cells[i] = in[i] ? in[i] : &kBlank;

    ClassicalLinePay p;
    using Match = ClassicalLinePay::Match;
    int kind = CLASSICAL_SYMBOL_WILD;
    for (int i = 0; i < 3; ++i) {
        // The last symbol that is not a wild sets the kind, unless a blank came first and ended
        // the search: bar, wild, seven gives the seven on reel index 2. Three wilds leave the
        // starting value.
        if (isWild(*cells[i]) || kind == CLASSICAL_SYMBOL_NULL) continue;
        kind = cells[i]->iSymbolType;
        p.iKindReel = i;
    }
    p.iLineKind = kind;

    // Wild effects: multipliers multiply, free spins add up.
    int64_t multi = 1;
    for (int i = 0; i < 3; ++i) {
        if (!isWild(*cells[i])) continue;
        const WildSymbolInfo& w = cells[i]->stcWildInfo;
        // A multiplier of 0 counts as 1, so a wild without one does not wipe out the pay; x2 and
        // x3 together give 6.
        multi = mulSat(multi, std::max(1, w.iScoreMultiplyX));
        int times = w.iFreeSpinTimes;
        if (times == kSpinTillWinTimes) {
            times = 1;
            p.bSpinTillWin = true;
        } else if (times > 0) {
            p.bSpinTillWin = false;
        }
        if (times > 0) p.iFreeSpins += times;
    }

    if (kind == CLASSICAL_SYMBOL_WILD) {
        int64_t best = 0;
        for (int i = 0; i < 3; ++i) {
            const int s = cells[i]->stcWildInfo.iThreeWildScore;
            // The lowest positive score is taken: 500, 0 and 200 give 200. If there is none, ten
            // first bets are paid instead.
            if (s > 0 && (best == 0 || s < best)) best = s;
        }
        p.bThreeWilds = true;
        p.match = Match::ThreeWilds;
        p.lScore = best > 0 ? best : mulSat(10, firstBet);
        // The multipliers gathered above are not applied to three wilds, while their free spins
        // stay in the result.
        p.lMultiplier = 1;
        p.lPay = mulSat(p.lScore, factor);
        return p;
    }

    // Only valid after the three-wild return, because there iKindReel is still -1.
    const SymbolInfo& lead = *cells[p.iKindReel];
    if (kind == CLASSICAL_SYMBOL_NULL) {
        p.match = Match::Diamond;
        p.lScore = getDiamondScore(cells, firstBet);
    } else if (getIsSaseSymbol(cells, kind)) {
        p.match = Match::SameSymbol;
        p.lScore = std::max(0, lead.iSameSymbolScore);
        if (kind == CLASSICAL_SYMBOL_BONUS) p.bBonusFreeSpins = true;
    } else if (getIsSaseBase(cells)) {
        p.match = Match::SameBase;
        p.lScore = std::max(0, lead.iSameBaseScore);
        p.bRedWhiteBlue = checkRedWhiteBlueBonus(cells);
    } else if (getIsSaseColor(cells)) {
        p.match = Match::SameColor;
        p.lScore = std::max(0, lead.iSameColorScore);
    } else {
        p.match = Match::Diamond;
        p.lScore = getDiamondScore(cells, firstBet);
    }
    p.lMultiplier = multi;
    // A score of 40 with x2 and a factor of 25 pays 40 * 2 * 25 = 2000.
    p.lPay = mulSat(mulSat(p.lScore, multi), factor);
    return p;
}
