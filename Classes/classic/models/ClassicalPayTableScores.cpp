/*
 * Turns the tag of a pay table label into the amount it shows: the tag selects a score from the
 * model record and shownValue() multiplies it by the bet factor, giving 0 for unknown tags.
 */
#include "classic/models/ClassicalPayTableScores.h"

int ClassicalPayTableScores::getSymbolScoreByTag(const CsvModelInfo& m, int tag) {
    switch (tag) {
        case 1:
        case 2:
        case 3:
        case 4:
            // Tags 1 to 4 read indices 0 to 3; index 4 serves tags 9 to 11.
            return m.iBarScore[tag - 1];
        case 5:
        case 6:
        case 7:
        case 8:
            return m.iSevenScore[tag - 5];
        case 9:
        case 10:
        case 11:
            return m.iBarScore[4];
        case 101:
            return m.iJackPotScore;
        case 102:
        case 103:
            // The size is checked first, so a model without wilds shows 0.
            return m.vecWildSymbol.empty() ? 0 : m.vecWildSymbol[0].iThreeWildScore;
        case 104:
            return m.vecWildSymbol.size() < 2 ? 0 : m.vecWildSymbol[1].iThreeWildScore;
        default:
            return 0;
    }
}

int64_t ClassicalPayTableScores::shownValue(const CsvModelInfo& model, int tag, int64_t betFactor) {
    const int64_t score = getSymbolScoreByTag(model, tag);
    if (score <= 0 || betFactor <= 0) return 0;
    // Tested by division, because the product itself could overflow; 40 at factor 25 gives 1000.
    return score > INT64_MAX / betFactor ? INT64_MAX : score * betFactor;
}
