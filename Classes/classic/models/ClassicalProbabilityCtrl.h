// Builds the classic machines' 3x3 results: scheduled jackpot (or bonus)
// symbols, scheduled wilds, then ordinary symbols drawn by weight, all from
// the current model record. Jackpot and wild outcomes follow layouts of one
// cycle each (a count of every outcome per cycle, in random order), so a
// model's rates hold over every cycle rather than only on average.
//
// The game uses the shared one over the shared Config; the simulator and
// tests make their own over their own Config and CSV reader. Every draw goes
// through RandomSource.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/CsvModelInfo.h"
#include "symbols/SymbolTypes.h"

class Config;
class CsvUtil;

class ClassicalProbabilityCtrl {
public:
    // One scheduled outcome layout: its entries, read index and position in
    // the cycle (-1: not started).
    struct Cycle {
        std::vector<int> layout;
        int index = 0;
        int position = -1;
        bool reported = false;  // its counts' faults were logged once
        int length() const { return static_cast<int>(layout.size()); }
    };

    // Over the shared Config and CSV reader; built on first use and hooked
    // into Config::readModelInfo so that every model load clears it.
    static ClassicalProbabilityCtrl* sharedClassicalProbabilityCtrl();

    // Hooks itself into config's model loads (clearBeforeProbCtrilData).
    ClassicalProbabilityCtrl(Config& config, CsvUtil& csv);
    ~ClassicalProbabilityCtrl();
    ClassicalProbabilityCtrl(const ClassicalProbabilityCtrl&) = delete;
    ClassicalProbabilityCtrl& operator=(const ClassicalProbabilityCtrl&) = delete;

    // Builds the next result and stores it in Config. holdMiddleReel: free
    // spins won by a free-spin wild run, the middle reel keeps its cells.
    void SlotClassicalProbabilityCtrl(bool holdMiddleReel, bool spinTillWin);
    // Takes a fresh copy of the model record and the symbol lists; every
    // cell unset, counts 0, cycles not started.
    void clearBeforeProbCtrilData();

    // Kind 10: a weighted ordinary symbol (ordinary) or a blank; kind 9 is
    // refused (wilds come from getWildSymbol); any other kind: the first
    // symbol of that kind, a blank when the model has none.
    SymbolInfo getSymbolByType(int kind, bool ordinary) const;
    SymbolInfo getWildSymbol(bool freeSpinWild) const;
    SymbolInfo getNormalSymbolRandom() const;

    // The three build stages, in order.
    void getJackPotTotalCtrl();
    void getWildTotalCtrl(bool holdMiddleReel);
    void getOtherSymbolCtrl(bool spinTillWin);

    // A cycle of counts[0] entries holding counts[1] ones, counts[2] twos, counts[3]
    // threes and counts[4] fours at random places, 0 elsewhere. Counts of
    // fewer than five values or a length below 1 gives an empty layout;
    // counts that add up to more than the length are cut (logged). `what`
    // names the counts in the log.
    // `report`: log the counts' faults (a cycle logs them on its first build).
    static std::vector<int> setOneTwoThreeToBaseVec(const std::vector<int>& counts, std::string_view what = "layout",
                                                    bool report = true);
    // `count` distinct positions of `layout` with a non-zero outcome, in
    // ascending order; a count above the non-zero positions is cut (logged).
    static std::vector<int> setFreeToVec(const std::vector<int>& layout, int count, bool report = true);
    // Inserts `value` into the ascending `list` unless it is there already.
    static void addSameNumtoVecAndSort(std::vector<int>& list, int value);

    // --- inspection (the screen, tests) ----------------------------------------
    const SymbolInfo& cell(int row, int reel) const { return *m_cells[row][reel]; }
    int hasSetNum() const { return m_hasSetNum; }
    int totalSpinCount() const { return m_totalSpins; }
    const Cycle& jackpotCycle() const { return m_jackpot; }
    const Cycle& wildCycle() const { return m_wild; }
    const Cycle& freeWildCycle() const { return m_free; }
    // Outcomes the last build read (jackpot, wild) and whether it placed a
    // free-spin wild.
    int lastJackpotOutcome() const { return m_lastJackpot; }
    int lastWildOutcome() const { return m_lastWild; }
    bool lastHadFreeWild() const { return m_lastFreeWild; }
    const CsvModelInfo& model() const { return m_model; }

private:
    // The picks as the builder uses them: the cells point into the model's
    // symbol lists (or at the shared blank), so a build copies no symbol
    // until the result is handed over.
    const SymbolInfo* kindPick(int kind, bool ordinary) const;
    const SymbolInfo* wildPick(bool freeSpinWild) const;
    const SymbolInfo* normalPick() const;
    bool isUnset(int row, int reel) const { return m_cells[row][reel]->iSymbolType == CLASSICAL_SYMBOL_UNSET; }
    void setCell(int row, int reel, const SymbolInfo* s);
    // A symbol at (row, reel) with blanks where the reel's pattern needs them:
    // rows 0 and 2 for the middle row, the middle row otherwise.
    void place(int row, int reel, const SymbolInfo* s);
    // Reads the next outcome of a cycle, rebuilding it at the cycle's end.
    int nextOutcome(Cycle& c, const std::vector<int>& counts, std::string_view what, bool& rebuilt);
    // Places `count` multiplier wilds on unset cells of the outer reels.
    void placeOuterWilds(int count);
    void placeAnyWilds(int count);

    Config& m_config;
    CsvUtil& m_csv;
    CsvModelInfo m_model;
    std::vector<SymbolInfo> m_all, m_normal, m_multiWilds, m_freeWilds;
    const SymbolInfo* m_cells[3][3];  // [row][reel], row 0 at the bottom
    int m_hasSetNum = 0;
    int m_totalSpins = 0;
    Cycle m_jackpot, m_wild, m_free;
    int32_t m_stop[3] = {0, 0, 0};
    int m_lastJackpot = 0;
    int m_lastWild = 0;
    bool m_lastFreeWild = false;
};
