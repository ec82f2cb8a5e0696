// What a classic pay table's labels show, by label tag: the model's scores
// converted to the current bet, so the numbers are the line pays of a win
// without a wild multiplier.
#pragma once
#include <cstdint>

#include "data/CsvModelInfo.h"

class ClassicalPayTableScores {
public:
    // Tags 1-3 bar 0-2, 4 any bar, 5-7 seven 0-2, 8 any seven, 9-11 one
    // colour, 101 jackpot, 102-103 the first wild's three-wild score, 104 the
    // second wild's; 0 for any other tag and for a wild the model lacks.
    static int getSymbolScoreByTag(const CsvModelInfo& model, int tag);
    // getSymbolScoreByTag x bet factor (10 x bet / first bet).
    static int64_t shownValue(const CsvModelInfo& model, int tag, int64_t betFactor);
    static bool isScoreTag(int tag) { return (tag >= 1 && tag <= 11) || (tag >= 101 && tag <= 104); }
};
