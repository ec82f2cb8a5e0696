// The current video machine's configuration record, parsed from
// "Cvs_Config_<theme>.csv" (see CsvUtil::levelsInfoParser).
#pragma once
#include <string>
#include <vector>

// One paytable entry: line pay multipliers for 3, 4 and 5 in a line.
struct SymbolStructInfo {
    std::string sSymbolName;  // empty after parsing; the symbol table fills it
    int iFiveScore = 0;
    int iFourScore = 0;
    int iThreeScore = 0;
};

struct AllSymbolStructInfo {
    std::vector<SymbolStructInfo> vecCommonSymbol;   // nine ordinary symbols, art suffix 9 first
    std::vector<SymbolStructInfo> vecSpecialSymbol;  // 0 scatter, 1 bonus, 2 wild
};

// One reel's big-symbol control triple, in file order.
struct BigSymbolProb {
    int iFirst = 0;
    int iSecond = 0;
    int iThird = 0;
};

// Item counts the parser expects for each list key; a present list that is
// shorter is padded with zeros so consumers can index up to these counts.
namespace level_counts {
constexpr int kCommonSymbols = 9;
constexpr int kSpecialSymbols = 3;
constexpr int kReels = 5;
constexpr int kBonusAccu = 6;
constexpr int kScatterAccu = 6;
constexpr int kBigSymbol = 5;
constexpr int kFiveOfTheKind = 2;
constexpr int kInvalidBonus = 5;
constexpr int kInvalidScatter = 5;
constexpr int kSquare = 4;
constexpr int kChangeToWild = 4;
constexpr int kFreeSpinWild = 4;
constexpr int kChangeToMultiWild = 4;
constexpr int kSmallWildMulti = 6;
}  // namespace level_counts

struct CsvLevelsInfo {
    int iLineNum = 0;
    std::string sLevelName;   // art name: "Socre_%s_9" ... "Socre_%s_Wild"
    std::string sMatrixMode;  // "3x5" or "4x5"
    std::string sSlotMode;    // "big_wild", "small_wild", "big_symbol", "down_mode",
                              // "square_symbol", "change_to_wild",
                              // "change_to_big_wild", "change_to_small_wild"
    std::string sSlotGameUI;  // play screen layout file
    AllSymbolStructInfo stcAllSymbol;
    std::vector<BigSymbolProb> vecBigWildAccuProb;
    std::vector<int> vecBonusAccuProb;
    std::vector<int> vecScatterAccuProb;
    std::vector<int> vecFiveOfTheKindProb;
    std::vector<int> vecSquareSymbolProb;
    std::vector<int> vecChangeToWildProb;
    std::vector<int> vecInvalidBonusProb;
    std::vector<int> vecInvalidScatterProb;
    std::vector<int> vecReelWildProb;
    std::vector<int> vecReelBonusPro;
    std::vector<int> vecReelScatterPro;
    std::vector<int> vecFreeSpinWildProb;
    std::vector<int> vecChangeToMultiWildProb;
    std::vector<int> vecChangeSmallWildMultiProb;
    // Weight of each ordinary symbol, the same on every reel; 9 belongs to
    // symbol type 0 (art suffix 9), 1 to symbol type 8.
    int iReelSymLev9Pro = 0;
    int iReelSymLev8Pro = 0;
    int iReelSymLev7Pro = 0;
    int iReelSymLev6Pro = 0;
    int iReelSymLev5Pro = 0;
    int iReelSymLev4Pro = 0;
    int iReelSymLev3Pro = 0;
    int iReelSymLev2Pro = 0;
    int iReelSymLev1Pro = 0;
};
