// Builds every video-slot result: a weighted draw of each cell, then the
// scheduled outcomes (big symbols, squares, bonus and scatter placements,
// five of a kind) on the spins their quota cycles picked in advance, and
// after evaluation the wild transformations of the change-to-wild modes.
#pragma once
#include <cstdint>
#include <vector>

#include "data/CsvLevelsInfo.h"
#include "outcome/CellSampler.h"
#include "outcome/ProbCtrlDataTag.h"
#include "outcome/RandomSource.h"
#include "symbols/SymbolTypes.h"
#include "symbols/WildTransformSource.h"

class Config;
class CsvUtil;
class GameLineLogic;

// A cell the placement controls may overwrite.
struct SymbolLocal {
    int32_t iReel = 0;
    int32_t iRow = 0;
};

// Length class of a candidate search: room for 3, 4 or 5 symbols.
enum TAG_LINK_TYPE : int32_t {
    LINK_TYPE_THREE = 0,
    LINK_TYPE_FOUR = 1,
    LINK_TYPE_FIVE = 2,
};

// A candidate payline for a scatter, bonus or five-of-a-kind placement.
struct SpecialSymbolCtrl {
    int32_t iLineNum = -1;     // 1-based in the active list (bonus, scatter); index for five of a kind
    int32_t iExistingNum = 0;  // cells already holding the target
    TAG_SYMBOL_TYPE iTargetType = SYMBOL_TYPE_SCATTER;
    SymbolLocal vecFreeCells[kReelCols];  // reel order
    int32_t iFreeNum = 0;
};

// One wild with a multiplier (change-to-small-wild mode).
struct structChangeMultiWild {
    int32_t iRow = 0;
    int32_t iReel = 0;
    int32_t iMulti = 1;
};

class ProbabilityCtrl : public WildTransformSource {
public:
    static constexpr int kNoBigSymbol = -100;

    // The game's, over the shared Config, evaluator and CSV reader.
    static ProbabilityCtrl* SharedProbaInfo();
    // Registers itself as the evaluator's wild transform source (and
    // unhooks when destroyed).
    ProbabilityCtrl(Config& config, GameLineLogic& lines, CsvUtil& csv);
    ~ProbabilityCtrl() override;
    ProbabilityCtrl(const ProbabilityCtrl&) = delete;
    ProbabilityCtrl& operator=(const ProbabilityCtrl&) = delete;

    // --- loading --------------------------------------------------------------
    // Copies the control tables of the current level record (or the given
    // one) and restarts every cycle. A table of the wrong size is skipped.
    void updataSpecSymProb();
    void updataSpecSymProb(const CsvLevelsInfo& level);
    void clearnAllCountBeforNewBigLevel();
    // Has the CSV reader run, after every level file it parses, the symbol
    // table update and then this generator's table load. A machine's
    // services install it once (SlotServices).
    static void installGameInfoUpdater(CsvUtil& csv, Config& config, ProbabilityCtrl& prob);

    // --- one result -------------------------------------------------------------
    void SlotProbabilityCtrl();
    void reelSymbolProbCtrl();
    int oneSymbolProbCtrl(int reel, int kind);
    int invalidSpecSymbolProbCtrl(int reel, int kind);
    // Weight of a kind on a reel for the result (filler = false) or the
    // filler symbols; out-of-range arguments are asserted and weigh 0.
    int symbolWeight(int reel, int kind, bool filler) const;
    // Probability that a result cell of the base draw is `kind`, from the
    // mode's draw range and the weights (exact, for tests and tools).
    double cellProbability(int reel, int kind);

    // k distinct values of 0..n-1 in random order (k is clamped to n).
    static std::vector<int> getRandomIndexVec(int n, int k);
    // quota = (base, c1, c2, ...): out gets base entries, cj of them j.
    static void randomCtrlValidNum(const std::vector<int>& quota, std::vector<int>& out);

    // --- bonus and scatter placement ------------------------------------------------
    void bonusProbCtrl();
    void scatterProbCtrl();
    void randomOverallBonusProbIdx();
    void randomOverallScatterProbIdx();
    void randomOneBonusSymProbCtrlIdx() { m_bonusCycle.drawKind(1); }
    void randomTwoBonusSymProbCtrlIdx() { m_bonusCycle.drawKind(2); }
    void randomThreeBonusSymProbCtrlIdx() { m_bonusCycle.drawKind(3); }
    void randomFourBonusSymProbCtrlIdx() { m_bonusCycle.drawKind(4); }
    void randomFiveBonusSymProbCtrlIdx() { m_bonusCycle.drawKind(5); }
    void randomOneScatterProbCtrlIdx() { m_scatterCycle.drawKind(1); }
    void randomTwoScatterProbCtrlIdx() { m_scatterCycle.drawKind(2); }
    void randomThreeScatterProbCtrlIdx() { m_scatterCycle.drawKind(3); }
    void randomFourScatterProbCtrlIdx() { m_scatterCycle.drawKind(4); }
    void randomFiveScatterProbCtrlIdx() { m_scatterCycle.drawKind(5); }
    void ctrlOneBonusSymbol() { placeOne(SYMBOL_TYPE_BONUS); }
    void ctrlTwoBonusSymbol() { placeTwo(SYMBOL_TYPE_BONUS); }
    void ctrlThreeBonusSymbol() { placeOnLine(SYMBOL_TYPE_BONUS, 3); }
    void ctrlFourBonusSymbol() { placeOnLine(SYMBOL_TYPE_BONUS, 4); }
    void ctrlFiveBonusSymbol() { placeOnLine(SYMBOL_TYPE_BONUS, 5); }
    void ctrlOneScatterSymbol() { placeOne(SYMBOL_TYPE_SCATTER); }
    void ctrlTwoScatterSymbol() { placeTwo(SYMBOL_TYPE_SCATTER); }
    void ctrlThreeScatterSymbol() { placeOnLine(SYMBOL_TYPE_SCATTER, 3); }
    void ctrlFourScatterSymbol() { placeOnLine(SYMBOL_TYPE_SCATTER, 4); }
    void ctrlFiveScatterSymbol() { placeOnLine(SYMBOL_TYPE_SCATTER, 5); }
    // Fills the candidate list of target and class; true if one was found.
    bool specialSymbolTrigger(int target, int excluded1, int excluded2, int excluded3, TAG_LINK_TYPE linkType);
    // The candidates of the last search of that target and class.
    std::vector<SpecialSymbolCtrl> candidates(int target, TAG_LINK_TYPE linkType) const;

    // --- wild transformations ------------------------------------------------------------
    void changeToWildProbCtrl();
    bool ctrlOneChangeWild() { return ctrlChangeWild(1); }
    bool ctrlTwoChangeWild() { return ctrlChangeWild(2); }
    bool ctrlThreeChangeWild() { return ctrlChangeWild(3); }
    std::vector<int> removeInvalidReel() const;
    bool detectHaveBigSymbol(int reel) const;
    void randomChangeToWildCtrlIdx() { m_changeWildCycle.redraw(); }
    void changeToMultiWildProbCtrl();
    void ctrlChangeMultiWild();
    int getSmallWildMultiProbCtrl();
    int getStructWildMulti(int row, int reel) const;
    const std::vector<int>& getChangeReelIdx() const { return m_changeReelIdx; }
    const std::vector<structChangeMultiWild>& getVecStructChangeMultiWild() const { return m_multiWilds; }

    // WildTransformSource, for the evaluator.
    int wildMultiAt(int row, int reel) const override { return getStructWildMulti(row, reel); }
    const std::vector<int>& changedWildReels() const override { return m_changeReelIdx; }
    int multiWildCount() const override { return static_cast<int>(m_multiWilds.size()); }

    // --- big symbols, squares, five of a kind ------------------------------------------------
    void reelBigSymbolProbCtrl();
    void randomReelBigWildProbCtrlIdx(int reel);
    void randomMayBeReelBigWildProbCtrlIdx(int reel);
    void ctrlBigSymbol(int reel);
    void ctrlInvalidBigSymbolNum(int reel);
    void squareSymbolProbCtrl();
    void randomSquareCtrlIdx() { m_squareCycle.redraw(); }
    void ctrlOneBigSymbol() { ctrlLeftBigSymbols(1); }
    void ctrlTwoBigSymbol() { ctrlLeftBigSymbols(2); }
    void ctrlSquareSymbol() { ctrlLeftBigSymbols(3); }
    void updataCtrlBigSymbolAfter();
    void fiveOfKindProbCtrl();
    void randomFiveOfKindCtrlIdx() { m_fiveKindCycle.redraw(); }
    void ctrlOnceFiveOfKindRamdom();
    bool ctrlFiveOfTheKindTrigger(int excluded1, int excluded2, int excluded3);
    int getCtrlBigSymLocalData(int reel) const;
    int getCtrlInvalidSymbolNum(int reel) const;
    // Tests and tools may set an offset directly (then updataCtrlBigSymbolAfter).
    void setCtrlBigSymLocalData(int reel, int offset);

    // --- cycles, for tests and tools -------------------------------------------------------------
    const ProbCtrlDataTag& bonusCycle() const { return m_bonusCycle; }
    const ProbCtrlDataTag& scatterCycle() const { return m_scatterCycle; }
    const ProbCtrlDataTag& fiveOfKindCycle() const { return m_fiveKindCycle; }
    const ProbCtrlDataTag& bigSymbolCycle(int reel) const { return m_bigSymCycle[reel < 0 || reel > 4 ? 0 : reel]; }
    const ProbCtrlDataTag& squareCycle() const { return m_squareCycle; }
    const ProbCtrlDataTag& changeToWildCycle() const { return m_changeWildCycle; }
    const std::vector<int>& multiWildLayout() const { return m_multiWildLayout; }
    int multiWildPosition() const { return m_multiWildPos; }

private:
    Config& config() const { return m_config; }
    GameLineLogic& lines() const { return m_lines; }
    CsvUtil& csv() const { return m_csv; }
    // Visible rows, clamped to the result matrix.
    int rowCount() const;
    // Cached per result build: the mode decides the draw ranges.
    void readMode();
    int freshOrdinary(RandomSource::Burst& rng) const {
        return m_drawFromOne ? static_cast<int>((rng.next32() & 7u) + 1u) : static_cast<int>(rng.next32() % 9u);
    }
    int replacementFor(RandomSource::Burst& rng, int kind) const;
    int filterKind(RandomSource::Burst& rng, int reel, int kind, bool filler) const;
    void rebuildWeights();
    void placeOne(int target);
    void placeTwo(int target);
    void placeOnLine(int target, int n);
    bool ctrlChangeWild(int k);
    void ctrlLeftBigSymbols(int reels);
    // A candidate line kept compactly; its free cells are its free reels.
    struct CandidateLine {
        int16_t iLineIdx = 0;
        int8_t iExisting = 0;
        uint8_t freeReels = 0;  // bit r: the line's cell on reel r is free
    };
    std::vector<CandidateLine>& candidateList(int target, TAG_LINK_TYPE linkType);
    const std::vector<CandidateLine>& candidateList(int target, TAG_LINK_TYPE linkType) const;
    SpecialSymbolCtrl expand(const CandidateLine& c, int target) const;

    Config& m_config;
    GameLineLogic& m_lines;
    CsvUtil& m_csv;

    // Control tables.
    int m_ordinaryWeight[9] = {};
    int m_reelScatter[kReelCols] = {};
    int m_reelBonus[kReelCols] = {};
    int m_reelWild[kReelCols] = {};
    int m_invalidScatter[kReelCols] = {};
    int m_invalidBonus[kReelCols] = {};
    std::vector<int> m_changeToMultiWildProb;
    std::vector<int> m_smallWildMultiProb;
    bool m_multiSumChecked = false;
    // Per reel and kind 0..11: weight and pool size (weight + 12) of the
    // filter; [0] result cells, [1] filler cells.
    struct FilterEntry {
        int iWeight = 0;
        FastDivisor poolSize;
    };
    FilterEntry m_filter[2][kReelCols][kSymbolTableSize];
    // The whole law of a result cell per reel, for the base draw; rebuilt
    // when the weights or the mode's draw range change.
    CellSampler m_cellLaw[kReelCols];
    int m_cellLawKey = -1;
    void rebuildCellLaw();

    // Mode values of the current build.
    int m_rows = 3;
    int m_slotMode = 0;
    bool m_drawFromOne = false;
    FastDivisor m_kindCount;
    int m_bigKind = 0;
    bool m_modeHeld = false;

    ProbCtrlDataTag m_bonusCycle;
    ProbCtrlDataTag m_scatterCycle;
    ProbCtrlDataTag m_fiveKindCycle;
    ProbCtrlDataTag m_bigSymCycle[kReelCols];
    ProbCtrlDataTag m_squareCycle;
    ProbCtrlDataTag m_changeWildCycle;
    std::vector<int> m_multiWildLayout;
    int m_multiWildPos = -1;

    int m_bigSymOffset[kReelCols] = {kNoBigSymbol, kNoBigSymbol, kNoBigSymbol, kNoBigSymbol, kNoBigSymbol};
    int m_teaseFlag[kReelCols] = {};

    std::vector<CandidateLine> m_bonusCandidates[3];
    std::vector<CandidateLine> m_scatterCandidates;
    std::vector<SpecialSymbolCtrl> m_fiveKindCandidates;

    std::vector<int> m_changeReelIdx;
    std::vector<structChangeMultiWild> m_multiWilds;
    int m_cellMulti[kMaxReelRows][kReelCols] = {};
    std::vector<int> m_cellPool;
};
