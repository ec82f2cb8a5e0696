/*
 * Fills a 3x3 grid of symbol pointers for one classic spin and hands a copy to Config together
 * with the reels' stop distances. SlotClassicalProbabilityCtrl resets the cells, then runs the
 * jackpot or bonus stage, the wild stage and the ordinary stage; later stages mostly fill what
 * earlier ones left unset, so the order decides which symbol gets a cell. The scheduled stages
 * read cycles that advance with one shared spin count, while the last stage draws by weight. All
 * of it works on the model copy taken by clearBeforeProbCtrilData, which has to run again whenever
 * the model changes.
 */
#include "classic/models/ClassicalProbabilityCtrl.h"

#include <algorithm>
#include <numeric>

#include "base/Log.h"
#include "data/CsvUtil.h"
#include "outcome/RandomSource.h"
#include "symbols/Config.h"

namespace {

// One shared object serves as the blank for all picks, so a cell may keep pointing at it across
// model loads.
const SymbolInfo* blank() {
    static const SymbolInfo s = [] {
        SymbolInfo b;
        b.iSymbolType = CLASSICAL_SYMBOL_NULL;
        return b;
    }();
    return &s;
}

// Marks a cell that no stage has decided yet, whereas a blank is a final result. isUnset and the
// count in setCell rest on that difference.
const SymbolInfo* unset() {
    static const SymbolInfo s = [] {
        SymbolInfo u;
        u.iSymbolType = CLASSICAL_SYMBOL_UNSET;
        return u;
    }();
    return &s;
}

// Picks an entry of `list` by the weights after the total in `weights`;
// -1 when no weight reaches the draw.
int weightedIndex(const std::vector<int>& weights) {
    // With weights {10, 3, 7} the draw r is 0 to 9: 0-2 gives entry 0 and 3-9 gives entry 1. With
    // {10, 3, 3} a draw of 6 or more is reached by no weight and gives -1, so callers must check
    // the result before indexing.
    if (weights.empty() || weights[0] <= 0) return -1;
    const int r = static_cast<int>(RandomSource::below(static_cast<uint32_t>(weights[0])));
    int sum = 0;
    for (size_t i = 1; i < weights.size(); ++i) {
        sum += std::max(0, weights[i]);
        if (sum > r) return static_cast<int>(i) - 1;
    }
    return -1;
}

}  // namespace

ClassicalProbabilityCtrl* ClassicalProbabilityCtrl::sharedClassicalProbabilityCtrl() {
    // Created with new and not deleted, so the object and its hook last until the process ends and
    // no destructor runs at exit against a Config that is already gone.
    static ClassicalProbabilityCtrl* instance =
        new ClassicalProbabilityCtrl(*Config::SharedConfig(), *CsvUtil::sharedCsvUtil());
    return instance;
}

ClassicalProbabilityCtrl::ClassicalProbabilityCtrl(Config& config, CsvUtil& csv) : m_config(config), m_csv(csv) {
    // The hook captures this, so it must not outlive the object. The direct call that follows
    // takes the copies for whatever model Config holds already, without waiting for the next load.
    m_config.setClassicalCtrlClearHook([this] { clearBeforeProbCtrilData(); });
    clearBeforeProbCtrilData();
}

// Config has to outlive this object because it is used here. With the hook left in place, the next
// model load would call into a destroyed generator.
ClassicalProbabilityCtrl::~ClassicalProbabilityCtrl() { m_config.setClassicalCtrlClearHook({}); }

void ClassicalProbabilityCtrl::clearBeforeProbCtrilData() {
    m_model = m_csv.modelInfo();
    // Cells hold pointers into these vectors, and assigning to a vector can free or overwrite the
    // symbols they point at. That is why every cell goes back to the unset marker in the same
    // call.
    m_all = m_config.getClassicalSymbolTypeInfo();
    m_normal = m_config.getNormalSymbolTypeInfo();
    m_multiWilds = m_config.getVecSymbolAllWildX();
    m_freeWilds = m_config.getVecSymbolAllWildFree();
    for (auto& row : m_cells)
        for (auto& c : row) c = unset();
    m_hasSetNum = 0;
    // The spin count restarts together with the cycles: nextOutcome derives a cycle's position
    // from it, and position and read index agree only when both start from 0.
    m_totalSpins = 0;
    m_jackpot = Cycle();
    m_wild = Cycle();
    m_free = Cycle();
    for (int32_t& s : m_stop) s = 0;
    m_lastJackpot = m_lastWild = 0;
    m_lastFreeWild = false;
}

// ---------------------------------------------------------------------------
// Layouts

std::vector<int> ClassicalProbabilityCtrl::setOneTwoThreeToBaseVec(const std::vector<int>& counts,
                                                                   std::string_view what, bool report) {
    if (counts.size() < 5) {
        if (!report) return {};
        ENG_ASSERT(false, "fromVec SIZE 至少需要4个参数");
        eng::log::error("classic %.*s: %zu values, 5 needed; no scheduled outcomes", static_cast<int>(what.size()),
                        what.data(), counts.size());
        return {};
    }
    const int length = counts[0];
    // A zero length with four zero counts means that nothing is scheduled, so it gives an empty
    // layout without a log line. A negative length, or counts without a length, is logged.
    if (length < 1) {
        if (report && (length < 0 || counts[1] || counts[2] || counts[3] || counts[4]))
            eng::log::error("classic %.*s: cycle length %d; no scheduled outcomes", static_cast<int>(what.size()),
                            what.data(), length);
        return {};
    }
    std::vector<int> layout(static_cast<size_t>(length), 0);
    // Positions still holding no outcome; each count takes a random subset.
    std::vector<int> open(static_cast<size_t>(length));
    std::iota(open.begin(), open.end(), 0);
    int left = length;
    for (int k = 1; k <= 4; ++k) {
        int count = counts[static_cast<size_t>(k)];
        if (count < 0) {
            if (report)
                eng::log::error("classic %.*s: count of outcome %d is %d; 0 used", static_cast<int>(what.size()),
                                what.data(), k, count);
            count = 0;
        }
        // Outcomes are served in ascending order, so an overfull cycle loses its highest ones
        // first: {5, 3, 4, 0, 1} gives three 1s, two 2s and no 4.
        if (count > left) {
            if (report)
                eng::log::error(
                    "classic %.*s: counts add up to more than the cycle length %d; outcome %d cut from %d to %d",
                    static_cast<int>(what.size()), what.data(), length, k, count, left);
            count = left;
        }
        for (int i = 0; i < count; ++i) {
            // The first `left` entries of open are the free positions. The drawn one is replaced
            // by the last of them and the range shrinks by one, so no position is taken twice and
            // the draw stays even over the rest.
            const int j = static_cast<int>(RandomSource::below(static_cast<uint32_t>(left)));
            layout[static_cast<size_t>(open[static_cast<size_t>(j)])] = k;
            open[static_cast<size_t>(j)] = open[static_cast<size_t>(left - 1)];
            --left;
        }
    }
    return layout;
}

std::vector<int> ClassicalProbabilityCtrl::setFreeToVec(const std::vector<int>& layout, int count, bool report) {
    std::vector<int> candidates;
    for (size_t i = 0; i < layout.size(); ++i)
        if (layout[i] != 0) candidates.push_back(static_cast<int>(i));
    if (count > static_cast<int>(candidates.size())) {
        if (report)
            eng::log::error("classic free-spin wilds: %d a cycle, but only %zu spins of the cycle have wilds; %zu used",
                            count, candidates.size(), candidates.size());
        count = static_cast<int>(candidates.size());
    }
    std::vector<int> list;
    int left = static_cast<int>(candidates.size());
    for (int i = 0; i < count; ++i) {
        const int j = static_cast<int>(RandomSource::below(static_cast<uint32_t>(left)));
        // Sorted insertion matters to getWildTotalCtrl: it compares only the entry at its read
        // index with the current position, so an entry out of order would block those behind it.
        addSameNumtoVecAndSort(list, candidates[static_cast<size_t>(j)]);
        candidates[static_cast<size_t>(j)] = candidates[static_cast<size_t>(left - 1)];
        --left;
    }
    return list;
}

void ClassicalProbabilityCtrl::addSameNumtoVecAndSort(std::vector<int>& list, int value) {
    const auto it = std::lower_bound(list.begin(), list.end(), value);
    if (it == list.end() || *it != value) list.insert(it, value);
}

int ClassicalProbabilityCtrl::nextOutcome(Cycle& c, const std::vector<int>& counts, std::string_view what,
                                          bool& rebuilt) {
    rebuilt = false;
    // An empty layout stays empty until the model is loaded again.
    if (c.reported && c.length() == 0) return 0;
    // Position and index move in step, one entry a spin. With a length of 100, spin 99 sets
    // position 99, so spin 100 finds the cycle used up and draws a new layout; a length of 1 is
    // rebuilt on each call. The index test keeps the read below inside the layout.
    if (c.position == -1 || c.position >= c.length() - 1 || c.index >= c.length()) {
        c.layout = setOneTwoThreeToBaseVec(counts, what, !c.reported);
        c.reported = true;
        c.index = 0;
        c.position = 0;
        rebuilt = true;
    }
    if (c.length() == 0) return 0;
    c.position = m_totalSpins % c.length();
    return c.layout[static_cast<size_t>(c.index++)];
}

// ---------------------------------------------------------------------------
// Picks

SymbolInfo ClassicalProbabilityCtrl::getSymbolByType(int kind, bool ordinary) const {
    return *kindPick(kind, ordinary);
}

SymbolInfo ClassicalProbabilityCtrl::getWildSymbol(bool freeSpinWild) const { return *wildPick(freeSpinWild); }

SymbolInfo ClassicalProbabilityCtrl::getNormalSymbolRandom() const { return *normalPick(); }

const SymbolInfo* ClassicalProbabilityCtrl::kindPick(int kind, bool ordinary) const {
    if (kind == CLASSICAL_SYMBOL_NULL) return ordinary ? normalPick() : blank();
    if (kind == CLASSICAL_SYMBOL_WILD) {
        ENG_ASSERT(false, "wild块非唯一，无法直接获取,请使用getWildSymbol（bool ）方法");
        return blank();
    }
    for (const SymbolInfo& s : m_all)
        if (s.iSymbolType == kind) return &s;
    eng::log::info("error:reelAllSymbolInfo中无法找到你需要的小块类型！！！！ (kind %d)", kind);
    return blank();
}

const SymbolInfo* ClassicalProbabilityCtrl::wildPick(bool freeSpinWild) const {
    const std::vector<SymbolInfo>& list = freeSpinWild ? m_freeWilds : m_multiWilds;
    if (list.empty()) {
        ENG_ASSERT(false, freeSpinWild ? "wildFree 不能为空" : "wildX 不能为空！！");
        return blank();
    }
    // Weight i + 1 belongs to list entry i, so the model's weights and its wild list must be in
    // the same order. A draw that no weight reaches, or an index past the list, ends as a blank.
    const int i = weightedIndex(freeSpinWild ? m_model.vecWildEachFreeProb : m_model.vecWildEachProb);
    if (i < 0 || i >= static_cast<int>(list.size())) {
        if (!freeSpinWild) eng::log::info("error:找不到对应的wild块：%d", i);
        return blank();
    }
    return &list[static_cast<size_t>(i)];
}

const SymbolInfo* ClassicalProbabilityCtrl::normalPick() const {
    const std::vector<int>& p = m_model.vecNormalSymbolProb;
    if (m_normal.empty()) {
        eng::log::error("classic model %s has no ordinary symbol; a blank instead", m_model.iModelIdx.c_str());
        return blank();
    }
    if (p.size() != 7) {
        ENG_ASSERT(false, "csv error:normalSymbolProb未定义或者定义数量不为7");
        // Equal chances for every ordinary symbol instead.
        return &m_normal[RandomSource::below(static_cast<uint32_t>(m_normal.size()))];
    }
    // p[0] is the total and p[1] to p[6] are the weights of kinds 0 to 5. With {10, 2, 3, 5, 0, 0,
    // 0} a draw of 4 passes kind 0 at 2 and stops at 5, giving kind 1. The draw uses p[0] even
    // when the sum differs; if no weight reaches it, kind stays 0.
    int sum = 0;
    for (size_t i = 1; i < 7; ++i) sum += p[i];
    if (sum != p[0]) ENG_ASSERT(false, "csv error:normalSymbolProb小块概率溢出！！");
    int kind = 0;
    if (p[0] > 0) {
        const int r = static_cast<int>(RandomSource::below(static_cast<uint32_t>(p[0])));
        int run = 0;
        for (int i = 0; i < 6; ++i) {
            run += p[static_cast<size_t>(i) + 1];
            if (run > r) {
                kind = i;
                break;
            }
        }
    }
    // A kind that was drawn but is absent from the model falls through to the last ordinary
    // symbol, so the result is never null.
    for (const SymbolInfo& s : m_normal)
        if (s.iSymbolType == kind) return &s;
    ENG_ASSERT(false, "csv error:normalSymbolProb有不出现小块类型！！");
    return &m_normal.back();
}

// ---------------------------------------------------------------------------
// Building

void ClassicalProbabilityCtrl::setCell(int row, int reel, const SymbolInfo* s) {
    // Counts a cell only when it first leaves the unset state, so overwriting one keeps
    // m_hasSetNum right. The placing loops take 9 as a full grid.
    if (isUnset(row, reel) && s->iSymbolType != CLASSICAL_SYMBOL_UNSET) ++m_hasSetNum;
    m_cells[row][reel] = s;
}

// A symbol on row 0 or 2 leaves the opposite row unset, so a second one may still land there; a
// symbol on row 1 closes the whole reel. As a result, an unset middle cell means that the entire
// reel is open, which getOtherSymbolCtrl relies on.
void ClassicalProbabilityCtrl::place(int row, int reel, const SymbolInfo* s) {
    setCell(row, reel, s);
    if (row == 1) {
        if (isUnset(0, reel)) setCell(0, reel, blank());
        if (isUnset(2, reel)) setCell(2, reel, blank());
    } else if (isUnset(1, reel)) {
        setCell(1, reel, blank());
    }
}

void ClassicalProbabilityCtrl::SlotClassicalProbabilityCtrl(bool holdMiddleReel, bool spinTillWin) {
    if (m_config.getClassicalLineType().empty()) ENG_ASSERT(false, "gameline cannot be 0!!!!check your csv file");
    m_hasSetNum = 0;
    for (int row = 0; row < 3; ++row) {
        m_cells[row][0] = unset();
        m_cells[row][2] = unset();
        if (!holdMiddleReel) m_cells[row][1] = unset();
    }
    // The held cells count as 3 from the start, and since none of them is unset the placing loops
    // pass them over.
    if (holdMiddleReel) {
        for (int row = 0; row < 3; ++row)
            if (isUnset(row, 1)) m_cells[row][1] = blank();  // a held reel that was never built
        m_hasSetNum = 3;
    }
    m_lastJackpot = 0;
    m_lastWild = 0;
    m_lastFreeWild = false;

    const int mode = m_config.getEnumClassicalGameMode();
    // Runs first so that the scheduled jackpot or bonus symbols choose their cells before any wild
    // does. In other modes the jackpot cycle is never built.
    if (mode == CLASSICAL_MODE_JACKPOT || mode == CLASSICAL_MODE_BONUS) getJackPotTotalCtrl();
    getWildTotalCtrl(holdMiddleReel);
    getOtherSymbolCtrl(spinTillWin);
    ++m_totalSpins;

    // Written over the last result in place: its strings keep their room.
    Sel_symbols_matrix_info& info = m_config.editSelSymbolsInfo();
    // Looks at reel 0's previous stop, so long and short spins alternate. After a load the stop is
    // 0, the gap is 16 and reel 0 stops at 16 or 17; both exceed 13, so the next gap is 12 with
    // stops of 12 or 13, and then it is 16 again.
    const int gap = m_stop[0] <= 13 ? 16 : 12;
    for (int reel = 0; reel < 3; ++reel) {
        for (int row = 0; row < 3; ++row) {
            // Nothing is left unset; a cell every stage passed over is a blank.
            if (isUnset(row, reel)) m_cells[row][reel] = blank();
            info.stcSymbols[row][reel] = *m_cells[row][reel];
        }
        // A symbol on the bottom row stops its reel one step later than a blank there, for example
        // 17 instead of 16.
        m_stop[reel] = m_cells[0][reel]->iSymbolType == CLASSICAL_SYMBOL_NULL ? gap : gap + 1;
        info.iStopDistance[reel] = m_stop[reel];
    }
}

void ClassicalProbabilityCtrl::getJackPotTotalCtrl() {
    const bool bonus = m_config.getEnumClassicalGameMode() == CLASSICAL_MODE_BONUS;
    bool rebuilt = false;
    const int k = nextOutcome(m_jackpot, m_model.vecJackPotProb, "jackpot_prob", rebuilt);
    m_lastJackpot = k;
    if (k <= 0) return;
    const SymbolInfo* sym = kindPick(bonus ? CLASSICAL_SYMBOL_BONUS : CLASSICAL_SYMBOL_JACKPOT, false);
    // An outcome of 4 gives each open reel one symbol: bonus symbols all on the middle row,
    // jackpot symbols on the middle or top row by a coin toss per reel.
    if (k >= 4) {
        for (int reel = 0; reel < 3; ++reel) {
            const bool middle = bonus || (RandomSource::next32() & 1u);
            const int row = middle ? 1 : 2;
            if (isUnset(row, reel) && (row != 1 || (isUnset(0, reel) && isUnset(2, reel)))) place(row, reel, sym);
        }
        return;
    }
    // Outcomes 1 to 3 place their symbols on cells drawn evenly from those still unset. The list
    // is rebuilt for each symbol because place also blanks neighbours, which can use up the open
    // cells before the count is reached.
    bool onBottom = false;
    for (int n = 0; n < k; ++n) {
        if (m_hasSetNum > 8) break;
        int cells[9][2];
        int count = 0;
        for (int reel = 0; reel < 3; ++reel)
            for (int row = 0; row < 3; ++row)
                if (isUnset(row, reel)) {
                    cells[count][0] = row;
                    cells[count][1] = reel;
                    ++count;
                }
        if (count == 0) break;
        const int pick = static_cast<int>(RandomSource::below(static_cast<uint32_t>(count)));
        int row = cells[pick][0];
        const int reel = cells[pick][1];
        // The third symbol goes to the bottom row when none of the others did.
        if (k == 3 && n == 2 && !onBottom && isUnset(0, reel)) row = 0;
        if (row == 0) onBottom = true;
        place(row, reel, sym);
    }
}

// Reel 1 is left alone because the caller has already fixed it, either as a held reel or with a
// free-spin wild in its middle. Fewer wilds than asked for are placed when the outer reels run out
// of open cells.
void ClassicalProbabilityCtrl::placeOuterWilds(int count) {
    const int planned = count;
    int firstRow = -1, firstReel = -1;
    while (count > 0 && m_hasSetNum <= 8) {
        int cells[6][2];
        int n = 0;
        for (int reel : {0, 2})
            for (int row = 0; row < 3; ++row) {
                if (!isUnset(row, reel)) continue;
                // The second of two would line up with the first through the
                // middle cell: drawn again.
                if (planned == 2 && count == 1 && firstReel >= 0 && reel != firstReel && row + firstRow == 2) continue;
                cells[n][0] = row;
                cells[n][1] = reel;
                ++n;
            }
        if (n == 0) break;
        // Reel 1 or 3 with equal chance, then a row.
        const int pick = static_cast<int>(RandomSource::below(static_cast<uint32_t>(n)));
        const int row = cells[pick][0], reel = cells[pick][1];
        place(row, reel, wildPick(false));
        // The first wild's cell is kept for the line-up test above. With it on row 0 of reel 0,
        // row 2 of reel 2 is left out for the second; with it on row 1, the other reel's row 1 is
        // left out.
        if (firstReel < 0) {
            firstReel = reel;
            firstRow = row;
        }
        --count;
    }
}

void ClassicalProbabilityCtrl::placeAnyWilds(int count) {
    int rows[3] = {-1, -1, -1};  // row of the wild on each reel
    int placed = 0;
    bool onBottom = false;
    while (placed < count && m_hasSetNum <= 8) {
        int cells[9][2];
        int n = 0;
        for (int reel = 0; reel < 3; ++reel)
            for (int row = 0; row < 3; ++row)
                if (isUnset(row, reel)) {
                    cells[n][0] = row;
                    cells[n][1] = reel;
                    ++n;
                }
        if (n == 0) break;
        const int pick = static_cast<int>(RandomSource::below(static_cast<uint32_t>(n)));
        const int row = cells[pick][0], reel = cells[pick][1];
        // Equal rows make a straight line, and rows {0, 1, 2} or {2, 1, 0} make a diagonal. A
        // third pick that fails the test is not drawn again: the loop ends and two wilds stand.
        if (count == 3 && placed == 2) {
            // The last of three stays off a line of three wilds, and one of
            // the three must sit on the bottom row.
            int r[3] = {rows[0], rows[1], rows[2]};
            if (r[reel] < 0) r[reel] = row;
            const bool spread = r[0] >= 0 && r[1] >= 0 && r[2] >= 0;
            const bool straight = spread && r[0] == r[1] && r[1] == r[2];
            const bool diagonal = spread && r[1] == 1 && r[0] + r[2] == 2 && r[0] != 1;
            if (straight || diagonal || !(onBottom || row == 0)) break;
        }
        place(row, reel, wildPick(false));
        if (rows[reel] < 0) rows[reel] = row;
        if (row == 0) onBottom = true;
        ++placed;
    }
}

void ClassicalProbabilityCtrl::getWildTotalCtrl(bool holdMiddleReel) {
    const std::vector<int>& counts = m_model.vecWildAllProb;
    const int freePerCycle = counts.size() >= 6 ? counts[5] : 0;
    bool rebuilt = false;
    int b = nextOutcome(m_wild, counts, "wild_symbol_all_prob", rebuilt);
    m_lastWild = b;
    // The free-spin positions are drawn from the wild layout just built, so each falls on a spin
    // whose wild outcome is not 0. Positions kept from the last cycle would not match the new
    // layout.
    if (rebuilt && freePerCycle > 0) {
        m_free.layout = setFreeToVec(m_wild.layout, freePerCycle, !m_free.reported);
        m_free.reported = true;
        m_free.index = 0;
        m_free.position = 0;
    }
    bool freeWild = false;
    if (freePerCycle > 0 && m_wild.length() > 0) {
        // Positions of the cycle; after its last entry no further free-spin
        // wild comes until the cycle is rebuilt.
        m_free.position = m_totalSpins % m_wild.length();
        if (m_free.index < m_free.length() && m_free.layout[static_cast<size_t>(m_free.index)] == m_free.position) {
            freeWild = true;
            ++m_free.index;
        }
    }
    if (b <= 0) return;
    if (freeWild) {
        m_lastFreeWild = true;
        if (!holdMiddleReel) {
            // setCell replaces what is there, so a jackpot or bonus symbol already on the middle
            // reel gives way to the free-spin wild.
            setCell(0, 1, blank());
            setCell(1, 1, wildPick(true));
            setCell(2, 1, blank());
        }
        // The free-spin wild is one of the outcome's wilds: an outcome of 3 adds two on the outer
        // reels, an outcome of 1 adds none.
        placeOuterWilds(b - 1);
        return;
    }
    if (holdMiddleReel) {
        // An outcome of 3 is lowered to 2, which brings in the test that keeps a pair from lining
        // up through the held reel. Other outcomes pass unchanged.
        placeOuterWilds(b == 3 ? 2 : b);
        return;
    }
    if (b >= 4) {
        // An outcome of 4 aims at a full line: a coin toss chooses between one row across the
        // reels and one of the two diagonals. A reel whose cell is already taken is passed over,
        // so the line can have gaps.
        if (RandomSource::next32() & 1u) {
            const int row = static_cast<int>(RandomSource::below(3));
            for (int reel = 0; reel < 3; ++reel)
                if (isUnset(row, reel) && (row != 1 || (isUnset(0, reel) && isUnset(2, reel))))
                    place(row, reel, wildPick(false));
        } else {
            const int r = (RandomSource::next32() & 1u) ? 2 : 0;
            const int rows[3] = {r, 1, 2 - r};
            for (int reel = 0; reel < 3; ++reel) {
                const int row = rows[reel];
                if (isUnset(row, reel) && (row != 1 || (isUnset(0, reel) && isUnset(2, reel))))
                    place(row, reel, wildPick(false));
            }
        }
        return;
    }
    placeAnyWilds(b);
}

void ClassicalProbabilityCtrl::getOtherSymbolCtrl(bool spinTillWin) {
    const bool oneLine = m_config.getClassicalLineType().size() == 1;
    for (int reel = 0; reel < 3; ++reel) {
        const int middleKind = m_cells[1][reel]->iSymbolType;
        if (middleKind == CLASSICAL_SYMBOL_UNSET) {
            // With a value of 4, r is 0 to 3: on a single pay line the symbol lands in the middle
            // in 3 of 4 cases, on several lines in 1 of 4. Values below 1 count as 1, which makes
            // r always 0.
            const int c = std::max(1, m_model.iLineMiddleProb[reel]);
            const uint32_t r = RandomSource::below(static_cast<uint32_t>(c));
            bool middle = oneLine ? r > 0 : r == 0;
            if (spinTillWin && reel != 1) middle = true;
            if (middle) {
                setCell(0, reel, blank());
                setCell(1, reel, normalPick());
                setCell(2, reel, blank());
            } else {
                setCell(0, reel, normalPick());
                setCell(1, reel, blank());
                setCell(2, reel, normalPick());
            }
        } else if (middleKind == CLASSICAL_SYMBOL_NULL) {
            // The middle is blank here because a scheduled symbol sits on an outer row, so the
            // opposite row gets an ordinary one. A held reel has no unset cell and stays as it is.
            for (int row = 0; row < 3; ++row)
                if (isUnset(row, reel)) setCell(row, reel, normalPick());
        } else {
            for (int row : {0, 2})
                if (isUnset(row, reel)) setCell(row, reel, blank());
        }
    }
}
