// Evaluates the prepared result against the active paylines, keeps the
// pending effects of that result, the presentation queue of the settled
// spin, the reel anticipation values and the free-spin counter.
#pragma once
#include <cstdint>
#include <vector>

#include "symbols/EffectSet.h"
#include "symbols/SymbolTypes.h"

class Config;
class DataCenter;
class WildTransformSource;

class GameLineLogic {
public:
    static constexpr int kLines3X5 = 30;
    static constexpr int kLines4X5 = 50;
    static constexpr size_t kMaxLines = 64;  // one bit per line in the anticipation work
    // The fixed maps, in map order.
    static const LineTypeTag kLineMap3X5[kLines3X5];
    static const LineTypeTag kLineMap4X5[kLines4X5];
    // Lines of the map for a row count; 0 for a count without a map.
    static constexpr int lineMapSize(int rows) { return rows == 4 ? kLines4X5 : rows == 3 ? kLines3X5 : 0; }

    static GameLineLogic* SharedLineInfo();
    // Tests and the simulator bind their own Config (null: the shared one).
    explicit GameLineLogic(Config* config = nullptr, DataCenter* data = nullptr);
    GameLineLogic(const GameLineLogic&) = delete;
    GameLineLogic& operator=(const GameLineLogic&) = delete;

    // --- paylines -------------------------------------------------------------
    void sharedGameLineMap3X5();
    void sharedGameLineMap4X5();
    // The map of Config's row count (4 or 3); other counts keep the list.
    void sharedGameLineInfo();
    // The map for the layout, cut to the level's line count.
    void updateLineTypeByCsv();
    std::vector<LineTypeTag> getLineType() const { return m_vecLineType; }
    const std::vector<LineTypeTag>& lineTypes() const { return m_vecLineType; }
    // Replaces the active list directly (rows outside 0..3 are clamped and
    // lines past kMaxLines dropped, both logged).
    void setLineType(const std::vector<LineTypeTag>& lines);

    // --- evaluation ---------------------------------------------------------------
    // Full evaluation of the Config matrix: valid lines, pending effects,
    // next free times, anticipation values, square result.
    void lineLogicCalculate();
    // Re-evaluation after the generator turned cells wild: fresh pending set,
    // wild multipliers from the transform source, anticipation untouched.
    void repetCalcLineInfo();
    std::vector<LineInfoTag> getSpinValidLineInfo() const { return m_validLines; }
    const std::vector<LineInfoTag>& validLines() const { return m_validLines; }
    // Kind of the first non-wild cell; the fifth cell's kind if all are wild.
    static int getLineSymbolType(const ValidSymbolTag* cells, int n = kReelCols);
    // Replaces every wild among the cells by kind.
    static void procLineSymbolInfo(ValidSymbolTag* cells, int kind, int n = kReelCols);
    void setWildTransformSource(const WildTransformSource* src) { m_transform = src; }
    // Whether squares of one or two reels count (the theme's square rule);
    // read from the store by updateLineTypeByCsv.
    void setSquarePartialAllowed(bool allowed) { m_squarePartialAllowed = allowed; }
    bool getSquarePartialAllowed() const { return m_squarePartialAllowed; }
    ENUM_SQUARE_TYPE getPreparedSquareType() const { return m_preparedSquare; }

    // --- reel anticipation ------------------------------------------------------------
    int getReelActionInfo(int reel) const;
    int getReelActionLength(int reel) const;
    void setReelLenght();

    // --- pending effects of the prepared result ---------------------------------------
    void addAnimationOrEffectType(SymbolLinkTypeTag effect) { m_vecSymbolEffectType.insert(effect); }
    void removeAnimationOrEffectTypeToSymbolEffectType(SymbolLinkTypeTag effect) {
        m_vecSymbolEffectType.erase(effect);
    }
    bool checkNextSpinEffectType(SymbolLinkTypeTag effect) const { return m_vecSymbolEffectType.contains(effect); }
    const EffectSet& pendingEffects() const { return m_vecSymbolEffectType; }
    bool checkDropOverForModeTwo() const { return checkNextSpinEffectType(EFFECT_DOWN_MODE_EXPLOSION); }

    // --- presentation queue of the settled spin ---------------------------------------
    void saveCurrSpinAllEffectData();
    void saveCurrModeTwoEffectData();
    int getEffectTypeSize() const { return static_cast<int>(m_vecCurrSpinEffectType.size()); }
    // Next effect to present (sorts the queue; drop mode puts the free-spin
    // award before the explosion). EFFECT_IDLE and an assertion when empty.
    SymbolLinkTypeTag getOneEffectType();
    void removeUsedEffectType();
    void removeAnimationOrEffectType(SymbolLinkTypeTag effect);
    const std::vector<SymbolLinkTypeTag>& currSpinEffects() const { return m_vecCurrSpinEffectType; }

    // --- free spins -----------------------------------------------------------------------
    void addFreeSpinCount() { m_freeSpinCount += m_currFreeSpinEffectTimes; }
    // Takes one off the count; a count below 1 is an assertion, unchanged.
    void subOnceFreeSpinCount();
    int getFreeSpinCount() const { return m_freeSpinCount; }
    int getNextFreeTimes() const { return m_nextFreeTimes; }
    int getCurrFreeSpinEffectTimes() const { return m_currFreeSpinEffectTimes; }

    // --- settled-spin transformation data -------------------------------------------------
    ENUM_SQUARE_TYPE getHaveSquareAnimation() const { return m_currSquare; }
    const std::vector<int>& getCurrChangeWildReelIdx() const { return m_currChangeWildReels; }
    int getCurrChangeMultiWildNum() const { return m_currMultiWildNum; }
    void setCurrChangeMultiWildNum(int n) { m_currMultiWildNum = n; }

    // Leaving a level: queue, pending set and change-wild reels emptied.
    void gameOverBackHomeClear();

private:
    // Precomputed per active line: its row on each reel, checked once.
    struct LineCells {
        uint8_t row[kReelCols];
    };
    void rebuildLineCells();
    void evaluate(bool repeat);
    uint64_t runCandidates(const uint64_t (*lane)[kMaxReelRows]) const;
    void resolveAnticipation() const;
    ENUM_SQUARE_TYPE squareCheck(const uint8_t* kinds) const;
    Config& config() const;

    Config* m_config;
    DataCenter* m_data;
    const WildTransformSource* m_transform = nullptr;

    std::vector<LineTypeTag> m_vecLineType;
    std::vector<LineCells> m_lineCells;
    int m_rowsUsed = 1;                  // rows any active line reaches
    // The lines through each (row on reel 1, reel 2, reel 3): a line can
    // only make a record when its first three cells admit one common kind.
    uint64_t m_tripleLines[kMaxReelRows][kMaxReelRows][kMaxReelRows] = {};
    uint64_t m_cellLines[kMatrixCells] = {};  // lines through each cell, bit = line index
    std::vector<LineInfoTag> m_validLines;
    EffectSet m_vecSymbolEffectType;
    std::vector<SymbolLinkTypeTag> m_vecCurrSpinEffectType;

    mutable int m_reelActionInfo[kReelCols] = {0, 0, 0, 0, 0};
    // Scatter and bonus cells (bit row * 5 + reel) of the last full
    // evaluation; the anticipation values follow from them when read.
    uint32_t m_anticipationCells[2] = {0, 0};
    mutable bool m_anticipationPending = false;
    int m_reelActionLength[kReelCols] = {0, 0, 0, 0, 0};
    int m_nextFreeTimes = 0;
    int m_currFreeSpinEffectTimes = 0;
    int m_freeSpinCount = 0;
    ENUM_SQUARE_TYPE m_preparedSquare = SQUARE_NULL;
    ENUM_SQUARE_TYPE m_currSquare = SQUARE_NULL;
    bool m_squarePartialAllowed = false;
    std::vector<int> m_currChangeWildReels;
    int m_currMultiWildNum = 0;
};
