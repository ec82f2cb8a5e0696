// A classic machine over stores of its own: a headless slot's CSV reader,
// data centre and Config, a result builder and a round driver with a memory
// ledger; and symbols made by hand for the scoring tables.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "classic/models/ClassicalProbabilityCtrl.h"
#include "classic/models/ClassicalRound.h"
#include "data/CsvUtil.h"
#include "outcome/HeadlessSlot.h"
#include "outcome/MemoryLedger.h"
#include "support/LogCapture.h"
#include "symbols/Config.h"
#include "unit/outcome/OutcomeTestSupport.h"

namespace classic_test {

inline std::string dataDir() { return std::string(TAMBORO_ASSET_DIR) + "/data"; }

struct ClassicMachine {
    HeadlessSlot slot;
    ClassicalProbabilityCtrl prob{slot.config(), slot.csv()};
    ClassicalRound round{slot.config(), slot.csv(), slot.data(), slot.ledger(), prob};

    // `dir` first on the search paths (a test's own model files).
    explicit ClassicMachine(int model, const std::string& dir = dataDir()) : slot(dir) {
        round.setProgressWanted(false);
        EXPECT_TRUE(round.openModel(model)) << "model " << model;
    }
    Config& config() { return slot.config(); }
    int64_t coins() { return slot.memoryLedger()->coins(); }
    // The next spin shows `cells` ([row][reel], row 0 bottom) instead of
    // the prepared result.
    void force(const SymbolInfo (&cells)[3][3]) {
        Sel_symbols_matrix_info info = config().getSelSymbolsInfo();
        for (int row = 0; row < 3; ++row)
            for (int reel = 0; reel < 3; ++reel) info.stcSymbols[row][reel] = cells[row][reel];
        config().setSelSymbolsInfo(info);
    }
    // The model's first symbol of `kind` (a wild from the multiplier or the
    // free-spin list).
    SymbolInfo symbol(int kind, int wildIndex = 0, bool freeWild = false) {
        if (kind == CLASSICAL_SYMBOL_WILD) {
            const auto list = freeWild ? config().getVecSymbolAllWildFree() : config().getVecSymbolAllWildX();
            EXPECT_LT(static_cast<size_t>(wildIndex), list.size());
            return list.at(static_cast<size_t>(wildIndex));
        }
        return prob.getSymbolByType(kind, false);
    }
};

inline SymbolInfo blank() { return SymbolInfo(); }

inline SymbolInfo ordinary(int kind, int same, int base, int colourScore, int colour, int direction = 0) {
    SymbolInfo s;
    s.iSymbolType = static_cast<CLASSICAL_ENUM_SYMBOL_TYPE>(kind);
    s.sSymbolName = "sym" + std::to_string(kind);
    s.iSameSymbolScore = same;
    s.iSameBaseScore = base;
    s.iSameColorScore = colourScore;
    s.iSymbolColor = static_cast<SYMBOL_COLOR>(colour);
    s.iMoveDirection = static_cast<MOVE_DIRECTION>(direction);
    s.stcWildInfo.iScoreMultiplyX = 0;
    return s;
}

inline SymbolInfo wild(int three, int multi, int freeSpins = 0, bool fill = false, bool seven = false,
                       int direction = 0) {
    SymbolInfo s;
    s.iSymbolType = CLASSICAL_SYMBOL_WILD;
    s.sSymbolName = "wild";
    s.stcWildInfo.bIsWild = true;
    s.stcWildInfo.iThreeWildScore = three;
    s.stcWildInfo.iScoreMultiplyX = multi;
    s.stcWildInfo.iFreeSpinTimes = freeSpins;
    s.stcWildInfo.bWildFill = fill;
    s.stcWildInfo.bSevenWild = seven;
    s.iSameSymbolScore = three;
    s.iSymbolColor = seven ? SYMBOL_COLOR_ALL : SYMBOL_COLOR_NONE;
    s.iMoveDirection = static_cast<MOVE_DIRECTION>(direction);
    return s;
}

}  // namespace classic_test
