// Scores one line of a classic machine: three of a kind, three of a family
// (any bar, any seven), three of a colour, three wilds and the diamonds a
// wild brings, with the wild multipliers and the free spins wilds and bonus
// symbols award. The play screen and the round driver score through here.
#pragma once
#include <cstdint>

#include "symbols/SymbolTypes.h"

struct ClassicalLinePay {
    int iLineKind = CLASSICAL_SYMBOL_WILD;  // 9 three wilds, 10 a blank on the line, else the paying kind
    int iKindReel = -1;                     // reel of the symbol that set the line kind
    int64_t lScore = 0;                     // before multiplier and bet factor
    int64_t lMultiplier = 1;                // product of the wild multipliers (1 for three wilds)
    int64_t lPay = 0;                       // coins: score x multiplier x bet factor
    int iFreeSpins = 0;                     // from the wilds on the line
    bool bSpinTillWin = false;              // the free spins last until a win
    bool bThreeWilds = false;
    bool bRedWhiteBlue = false;    // red, white, blue of one family on reels 1, 2, 3
    bool bBonusFreeSpins = false;  // three bonus symbols: 5 free spins and the x9 multiplier
    enum class Match { None, ThreeWilds, Diamond, SameSymbol, SameBase, SameColor } match = Match::None;
};

class ClassicalLineScore {
public:
    static constexpr int kBonusFreeSpins = 5;
    static constexpr int kBonusMultiplier = 9;
    // A wild's free-spin count that means "until a spin wins".
    static constexpr int kSpinTillWinTimes = 100;

    // 10 x current bet / first bet, integer division; 0 (logged) without a
    // first bet.
    static int64_t betFactor(int64_t currentBet, int64_t firstBet);

    // `cells` in reel order (a missing symbol is a blank); `firstBet` is the
    // bet unit the scores are counted in.
    static ClassicalLinePay getLineScore(const SymbolInfo* const cells[3], int64_t firstBet, int64_t betFactor);
    static ClassicalLinePay getLineScore(const SymbolInfo& a, const SymbolInfo& b, const SymbolInfo& c,
                                         int64_t firstBet, int64_t betFactor) {
        const SymbolInfo* cells[3] = {&a, &b, &c};
        return getLineScore(cells, firstBet, betFactor);
    }

    // Every cell is of `kind` or a wild; wilds do not stand in for jackpot
    // or bonus symbols.
    static bool getIsSaseSymbol(const SymbolInfo* const cells[3], int kind);
    // All bars or wilds, or all sevens or wilds.
    static bool getIsSaseBase(const SymbolInfo* const cells[3]);
    // Three colours set, each pair equal or one of them matching all.
    static bool getIsSaseColor(const SymbolInfo* const cells[3]);
    static bool checkRedWhiteBlueBonus(const SymbolInfo* const cells[3]);
    // Wilds with a three-wild score that do not fill their reel, x first bet.
    static int64_t getDiamondScore(const SymbolInfo* const cells[3], int64_t firstBet);
    // No model scores cherries.
    static int64_t getCherryScore(const SymbolInfo* const cells[3]) {
        (void)cells;
        return 0;
    }

    static bool isWild(const SymbolInfo& s) { return s.iSymbolType == CLASSICAL_SYMBOL_WILD; }
    static bool isBar(int kind) { return kind >= CLASSICAL_SYMBOL_BAR_0 && kind <= CLASSICAL_SYMBOL_BAR_2; }
    static bool isSeven(int kind) { return kind >= CLASSICAL_SYMBOL_SEVEN_0 && kind <= CLASSICAL_SYMBOL_SEVEN_2; }
};
