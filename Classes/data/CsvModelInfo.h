// The current classic machine's model record, parsed from "mode1xx.csv"
// (see CsvUtil::modelInfoParse).
#pragma once
#include <string>
#include <vector>

// One wild or free-spin wild. File items give six integers:
// 1 wild flag, 2 pay for three, 3 multiplier, 4 free spins, 5 fill flag,
// 6 move direction.
struct WildSymbolInfo {
    bool bIsWild = false;
    int iFreeSpinTimes = 0;   // 100 means spin until a win
    int iScoreMultiplyX = 1;
    int iMoveDirection = 0;   // 4 means a random direction
    int iThreeWildScore = 0;
    bool bWildFill = false;   // also fills the cells above and below
    bool bSevenWild = false;  // only the "wild_seven_score" entry
};

struct CsvModelInfo {
    static constexpr int kScoreCount = 6;
    static constexpr int kColorCount = 3;
    static constexpr int kMiddleProbCount = 3;

    int iLineNum = 1;
    std::string sMatrixMode;
    std::string iModelIdx;  // model name (text, despite the prefix)
    int iBarScore[kScoreCount] = {0, 0, 0, 0, 0, 0};
    int iSevenScore[kScoreCount] = {0, 0, 0, 0, 0, 0};
    int iBarColor[kColorCount] = {0, 0, 0};    // 0: the model has no such bar
    int iSevenColor[kColorCount] = {0, 0, 0};  // 0: the model has no such seven
    std::vector<WildSymbolInfo> vecWildSymbol;
    std::vector<WildSymbolInfo> vecFreeSymbol;
    int iJackPotScore = 0;
    std::vector<int> vecJackPotProb;       // total, one, two, three, three in a line
    std::vector<int> vecWildAllProb;       // total, one, two, three, in a line, free symbols
    std::vector<int> vecWildEachProb;      // total, then one per vecWildSymbol entry
    std::vector<int> vecWildEachFreeProb;  // total, then one per vecFreeSymbol entry
    int iLineMiddleProb[kMiddleProbCount] = {3, 3, 3};
    std::vector<int> vecNormalSymbolProb;  // total, bar 0-2, seven 0-2
};
