/*
 * Decides which symbols a result shows, writing them into the grid held by Config. Loading a level
 * record fills the weight tables and the quota cycles. SlotProbabilityCtrl() then draws every cell
 * from its reel's law and lets the cycles overwrite cells with big symbols, bonus, scatter and
 * five of a kind. The wild transformations are separate entry points that work on a finished grid.
 * Steps share the grid, the big symbol offsets and the candidate lists, so their order matters.
 * New weights must reach both the filter table and the cell laws.
 */
#include "outcome/ProbabilityCtrl.h"

#include <algorithm>
#include <numeric>

#include "base/Log.h"
#include "data/CsvUtil.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

namespace {
constexpr int kKeepCopies = 12;  // copies of the drawn kind in a weight pool

// In these modes the base draw starts at kind 1, and kind 0 is neither drawn nor used as a
// replacement.
bool drawsFromOne(int mode) {
    return mode == SLOT_MODE_BIG_SYMBOL || mode == SLOT_MODE_SQUARE || mode == SLOT_MODE_CHANGE_TO_WILD;
}

// A per-reel list of the level record; short lists are padded with 0.
void copyReelList(const std::vector<int>& from, int (&to)[kReelCols], const char* key) {
    if (from.size() < static_cast<size_t>(kReelCols))
        eng::log::error("\"%s\" has %zu values for %d reels; the rest read as 0", key, from.size(), kReelCols);
    for (int r = 0; r < kReelCols; ++r) to[r] = static_cast<size_t>(r) < from.size() ? from[static_cast<size_t>(r)] : 0;
}

// Removes entry i of a small array, keeping the order of the rest.
template <class T>
void eraseAt(T* a, int& n, int i) {
    // Shifting keeps the pool in order, so a given sequence of draws keeps leading to the same
    // cells; swapping in the last entry would change that.
    for (int j = i; j + 1 < n; ++j) a[j] = a[j + 1];
    --n;
}

// k distinct values of 0..n-1 in draw order, into out (n <= kMatrixCells).
int randomIndices(int n, int k, int* out) {
    // Works on a stack array and allocates nothing. For n = 4 and k = 2, drawing index 1 twice
    // gives 1 and then 2, because the pool has become 0, 2, 3.
    int pool[kMatrixCells];
    n = std::clamp(n, 0, kMatrixCells);
    for (int i = 0; i < n; ++i) pool[i] = i;
    int size = n;
    k = std::clamp(k, 0, n);
    for (int i = 0; i < k; ++i) {
        const int idx = static_cast<int>(RandomSource::below(static_cast<uint32_t>(size)));
        out[i] = pool[idx];
        eraseAt(pool, size, idx);
    }
    return k;
}
}  // namespace

ProbabilityCtrl* ProbabilityCtrl::SharedProbaInfo() {
    static ProbabilityCtrl* instance =
        new ProbabilityCtrl(*Config::SharedConfig(), *GameLineLogic::SharedLineInfo(), *CsvUtil::sharedCsvUtil());
    return instance;
}

// Reserves room for the largest payline map so that searches during spins need not grow the lists.
// The last line registers this object with the evaluator, so the evaluator must outlive it.
ProbabilityCtrl::ProbabilityCtrl(Config& config, GameLineLogic& lines, CsvUtil& csv)
    : m_config(config), m_lines(lines), m_csv(csv) {
    for (auto& list : m_bonusCandidates) list.reserve(GameLineLogic::kLines4X5);
    m_scatterCandidates.reserve(GameLineLogic::kLines4X5);
    m_fiveKindCandidates.reserve(GameLineLogic::kLines4X5);
    m_changeReelIdx.reserve(kReelCols);
    m_multiWilds.reserve(kMatrixCells);
    for (auto& row : m_cellMulti) std::fill(std::begin(row), std::end(row), 1);
    rebuildWeights();
    m_lines.setWildTransformSource(this);
}

// The shared instance is never destroyed; a machine's own one unhooks.
ProbabilityCtrl::~ProbabilityCtrl() { m_lines.setWildTransformSource(nullptr); }

// The clamp keeps row loops inside the grid and the local arrays, whatever the level record says.
int ProbabilityCtrl::rowCount() const { return std::clamp(config().getReelRowNum(), 1, kMaxReelRows); }

// ---------------------------------------------------------------------------
// Loading

void ProbabilityCtrl::updataSpecSymProb() { updataSpecSymProb(csv().levelInfo()); }

// Takes over a level record: weights first, then the cycles, then a restart of all of them. In the
// five-outcome lists the first value is the cycle length and the rest are counts, so 100, 10, 5,
// 2, 1, 0 puts outcome 1 on 10 of 100 spins and outcome 5 on none.
void ProbabilityCtrl::updataSpecSymProb(const CsvLevelsInfo& level) {
    // The record's levels run against the kind numbers: kind 0 takes the weight of level 9 and
    // kind 8 that of level 1.
    const int ordinary[9] = {level.iReelSymLev9Pro, level.iReelSymLev8Pro, level.iReelSymLev7Pro,
                             level.iReelSymLev6Pro, level.iReelSymLev5Pro, level.iReelSymLev4Pro,
                             level.iReelSymLev3Pro, level.iReelSymLev2Pro, level.iReelSymLev1Pro};
    std::copy(std::begin(ordinary), std::end(ordinary), m_ordinaryWeight);
    // The key covers only the number of kinds and the draw base, not the weights. Without this
    // reset, readMode() could keep cell laws built from the previous level.
    m_cellLawKey = -1;
    copyReelList(level.vecReelScatterPro, m_reelScatter, "comm_scatter_prob");
    copyReelList(level.vecReelBonusPro, m_reelBonus, "comm_bonus_prob");
    copyReelList(level.vecReelWildProb, m_reelWild, "comm_small_wild_prob");
    copyReelList(level.vecInvalidScatterProb, m_invalidScatter, "invalid_scatter_prob");
    copyReelList(level.vecInvalidBonusProb, m_invalidBonus, "invalid_bonus_prob");
    rebuildWeights();

    if (level.vecBonusAccuProb.size() == 6)
        m_bonusCycle.configure(level.vecBonusAccuProb[0], &level.vecBonusAccuProb[1], 5, true);
    else
        ENG_ASSERT(false, "levelInfo.vecBonusElabPro.size is wrong,please ckeck the csv");
    if (level.vecScatterAccuProb.size() == 6)
        m_scatterCycle.configure(level.vecScatterAccuProb[0], &level.vecScatterAccuProb[1], 5, true);
    else
        ENG_ASSERT(false, "levelInfo.vecBonusElabPro.size is wrong,please ckeck the csv");
    if (level.vecBigWildAccuProb.size() == static_cast<size_t>(kReelCols)) {
        for (int r = 0; r < kReelCols; ++r) {
            const BigSymbolProb& b = level.vecBigWildAccuProb[static_cast<size_t>(r)];
            const int counts[2] = {b.iSecond, b.iThird};  // tease, big symbol
            // Tease and big symbol draw from separate pools, so both may fall on the same spin of
            // a reel.
            m_bigSymCycle[r].configure(b.iFirst, counts, 2, false);
        }
    } else {
        ENG_ASSERT(false, "levelInfo.vecBogWildAccuProb.size() is wrong,please ckeck the csv");
    }
    if (level.vecFiveOfTheKindProb.size() == 2)
        m_fiveKindCycle.configure(level.vecFiveOfTheKindProb[0], &level.vecFiveOfTheKindProb[1], 1, true);
    else
        ENG_ASSERT(false, "levelInfo.vecFiveOfTheKindProb.size() is wrong,please ckeck the csv");
    if (level.vecSquareSymbolProb.size() == 4)
        m_squareCycle.configure(level.vecSquareSymbolProb[0], &level.vecSquareSymbolProb[1], 3, true);
    if (level.vecChangeToWildProb.size() == 4)
        m_changeWildCycle.configure(level.vecChangeToWildProb[0], &level.vecChangeToWildProb[1], 3, true);
    m_changeToMultiWildProb = level.vecChangeToMultiWildProb;
    m_smallWildMultiProb = level.vecChangeSmallWildMultiProb;
    // Lets the sum of the new multiplier table be checked once at its first use.
    m_multiSumChecked = false;

    // configure() keeps the old position, so the cycles must be restarted here to get a schedule
    // from the new counts.
    clearnAllCountBeforNewBigLevel();
}

// The callback holds plain pointers, so all three objects must live as long as the reader may call
// it. It reads the level record at call time, and updates the symbol table before the
// probabilities.
void ProbabilityCtrl::installGameInfoUpdater(CsvUtil& csv, Config& config, ProbabilityCtrl& prob) {
    CsvUtil* r = &csv;
    Config* c = &config;
    ProbabilityCtrl* p = &prob;
    csv.setGameInfoUpdater([r, c, p] {
        c->updataSymbolTypeInfo(r->levelInfo(), r->levelFile());
        p->updataSpecSymProb(r->levelInfo());
    });
}

// A position of -1 makes each cycle due, so its schedule is drawn at the next use and not here.
void ProbabilityCtrl::clearnAllCountBeforNewBigLevel() {
    m_bonusCycle.restart();
    m_scatterCycle.restart();
    m_fiveKindCycle.restart();
    for (auto& c : m_bigSymCycle) c.restart();
    m_squareCycle.restart();
    m_changeWildCycle.restart();
    m_multiWildPos = -1;
}

// The first index separates the normal weights (0) from the filler weights (1). They differ only
// for scatter and bonus; ordinary kinds share one weight on all reels.
void ProbabilityCtrl::rebuildWeights() {
    for (int f = 0; f < 2; ++f) {
        for (int r = 0; r < kReelCols; ++r) {
            for (int k = 0; k < kSymbolTableSize; ++k) {
                int w;
                if (k <= 8) w = m_ordinaryWeight[k];
                else if (k == SYMBOL_TYPE_SCATTER) w = f ? m_invalidScatter[r] : m_reelScatter[r];
                else if (k == SYMBOL_TYPE_BONUS) w = f ? m_invalidBonus[r] : m_reelBonus[r];
                else w = m_reelWild[r];
                // A positive weight w makes a pool of 12 + w entries. Weights of 0 or less get a
                // divisor of 0, which is harmless because filterKind() returns before using it.
                m_filter[f][r][k].iWeight = w;
                // Unsigned: a weight near INT_MAX must not overflow the pool size.
                m_filter[f][r][k].poolSize = FastDivisor(w > 0 ? static_cast<uint32_t>(w) + kKeepCopies : 0u);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Base draw and weight filters

void ProbabilityCtrl::readMode() {
    // During a full build the mode is read once and held, so the nested steps return here at once.
    if (m_modeHeld) return;
    const Config& c = config();
    m_slotMode = c.getSlotMode();
    m_drawFromOne = drawsFromOne(m_slotMode);
    m_rows = rowCount();
    const int n = std::max(0, c.getSymbolTypeNum());
    if (m_kindCount.divisor() != static_cast<uint32_t>(n)) m_kindCount = FastDivisor(static_cast<uint32_t>(n));
    m_bigKind = c.getBigSymbolType();
    // Packs both inputs of the cell law into one number: 12 kinds give 24, or 25 when the draw
    // starts at kind 1.
    const int key = n * 2 + (m_drawFromOne ? 1 : 0);
    if (key != m_cellLawKey) {
        // The key is stored before the rebuild because the rebuild calls cellProbability(), which
        // calls readMode() again. With the old key still in place that would recurse without end.
        m_cellLawKey = key;
        rebuildCellLaw();
    }
}

// Sums, over each kind the uniform draw can give, the chance that the normal weight filter turns
// it into the wanted kind. With 12 kinds and a scatter weight of 36, scatter shows with 1/12 *
// 12/48 = 1/48, and the other 1/16 is spread over the ordinary kinds.
double ProbabilityCtrl::cellProbability(int reel, int kind) {
    readMode();
    if (reel < 0 || reel >= kReelCols || kind < 0 || kind >= kSymbolTableSize) return 0;
    const int n = static_cast<int>(m_kindCount.divisor());
    // A draw from kind 1 leaves kind 0 out of the ordinary kinds too.
    const int first = m_drawFromOne ? 1 : 0;
    const int ordCount = m_drawFromOne ? 8 : 9;
    auto isOrdinary = [&](int k) { return k >= first && k < first + ordCount; };
    double p = 0;
    // No kinds at all: the draw is always `first`.
    const int draws = n > 0 ? n : 1;
    for (int i = 0; i < draws; ++i) {
        const int drawn = i + first;
        // A draw past the symbol table adds nothing; CellSampler::build() scales the remaining
        // shares back to a full law.
        if (drawn >= kSymbolTableSize) continue;
        const double pd = 1.0 / draws;
        const int w = m_filter[0][reel][drawn].iWeight;
        if (w == 0) {
            if (drawn == kind) p += pd;
        } else if (w < 0) {
            // A negative weight always redraws, and the fresh ordinary kind may be the drawn one
            // again, so all ordinary kinds share equally.
            if (isOrdinary(kind)) p += pd / ordCount;
        } else {
            const double keep = 12.0 / (12.0 + static_cast<double>(w));
            if (drawn == kind) p += pd * keep;
            // A replacement is never the drawn kind itself. An ordinary kind therefore has one
            // alternative fewer than a special one.
            const int others = isOrdinary(drawn) ? ordCount - 1 : ordCount;
            if (kind != drawn && isOrdinary(kind)) p += pd * (1.0 - keep) / others;
        }
    }
    return p;
}

// The tables must follow the formula in cellProbability(), which in turn must match filterKind();
// a change to one needs the same change in the others.
void ProbabilityCtrl::rebuildCellLaw() {
    for (int reel = 0; reel < kReelCols; ++reel) {
        double p[CellSampler::kKinds];
        for (int k = 0; k < CellSampler::kKinds; ++k) p[k] = cellProbability(reel, k);
        m_cellLaw[reel].build(p);
    }
}

// Builds one complete result. Each step overwrites cells of the one before: big symbols go in
// before bonus and scatter, which avoid them, and five of a kind comes last and skips lines that
// show a scatter or a bonus.
void ProbabilityCtrl::SlotProbabilityCtrl() {
    readMode();
    // The mode cannot change during one build: the steps skip re-reading it.
    m_modeHeld = true;
    reelSymbolProbCtrl();
    if (m_slotMode == SLOT_MODE_BIG_WILD || m_slotMode == SLOT_MODE_BIG_SYMBOL || m_slotMode == SLOT_MODE_SQUARE ||
        m_slotMode == SLOT_MODE_CHANGE_TO_WILD)
        reelBigSymbolProbCtrl();
    if (m_slotMode == SLOT_MODE_SQUARE) squareSymbolProbCtrl();
    bonusProbCtrl();
    scatterProbCtrl();
    fiveOfKindProbCtrl();
    // Must be released on the way out, or later calls would go on using the mode of this build.
    m_modeHeld = false;
}

void ProbabilityCtrl::reelSymbolProbCtrl() {
    readMode();
    // Forgets the big symbols of the last result; otherwise updataCtrlBigSymbolAfter() would paint
    // them into the new grid.
    for (int& o : m_bigSymOffset) o = kNoBigSymbol;
    uint8_t kinds[kMaxReelRows][kReelCols];
    const int rows = std::clamp(m_rows, 1, kMaxReelRows);
    {
        // One draw per cell from the cell's whole law (uniform kind, then
        // the weight filter), equal in distribution to the two steps.
        // Two cells per 64-bit draw with the seeded generator.
        uint32_t draws[kMatrixCells];
        {
            RandomSource::Burst rng;
            const int cells = rows * kReelCols;
            // Three rows of five reels make 15 cells and take 8 draws; the low half of the last
            // one is stored but not read.
            for (int i = 0; i < cells; i += 2) {
                const uint64_t d = rng.next64();
                draws[i] = static_cast<uint32_t>(d >> 32);
                draws[i + 1] = static_cast<uint32_t>(d);
            }
        }
        const uint32_t* next = draws;
        // The draws are used up reel by reel, while the grid is written row by row below. Changing
        // this loop order would change the result that a seed gives.
        for (int reel = 0; reel < kReelCols; ++reel) {
            const CellSampler& law = m_cellLaw[reel];
            for (int row = 0; row < rows; ++row) kinds[row][reel] = static_cast<uint8_t>(law.sample(*next++));
        }
    }
    Config& c = config();
    for (int row = 0; row < rows; ++row)
        for (int reel = 0; reel < kReelCols; ++reel) c.saveSelValidSymbolType(row, reel, kinds[row][reel]);
}

int ProbabilityCtrl::replacementFor(RandomSource::Burst& rng, int kind) const {
    // Uniform over the ordinary kinds other than `kind`: the same law as
    // redrawing until the draw differs, with one draw.
    if (m_drawFromOne) {
        if (kind >= 1 && kind <= 8) {
            // Draws from the seven kinds left and steps over the excluded one. For kind 3, a 2
            // stays 2, a 3 becomes 4 and a 7 becomes 8.
            int v = static_cast<int>(rng.next32() % 7u) + 1;
            return v >= kind ? v + 1 : v;
        }
        return static_cast<int>((rng.next32() & 7u) + 1u);
    }
    if (kind >= 0 && kind <= 8) {
        // The same step over the gap with kinds 0..8: eight values are drawn, and those from the
        // excluded kind upwards move up by one.
        int v = static_cast<int>(rng.next32() & 7u);
        return v >= kind ? v + 1 : v;
    }
    return static_cast<int>(rng.next32() % 9u);
}

// Expects a reel and a kind inside the table; the callers test both through symbolWeight() first.
int ProbabilityCtrl::filterKind(RandomSource::Burst& rng, int reel, int kind, bool filler) const {
    // The pool of 12 copies of the kind and w replacements, drawn from in
    // constant time: the kind stays with probability 12 / (12 + w).
    const FilterEntry& e = m_filter[filler ? 1 : 0][reel][kind];
    if (e.iWeight == 0) return kind;
    if (e.iWeight < 0) return freshOrdinary(rng);
    // With w = 36 the pool has 48 entries, and remainders 0..11 keep the kind, a quarter of the
    // draws.
    if (e.poolSize.mod(rng.next32()) < static_cast<uint32_t>(kKeepCopies)) return kind;
    return replacementFor(rng, kind);
}

// Out-of-range input reports through the assertion and reads as weight 0, which the callers treat
// as "keep the kind".
int ProbabilityCtrl::symbolWeight(int reel, int kind, bool filler) const {
    if (kind < 0 || kind >= kSymbolTableSize) {
        ENG_ASSERT(false, " 没有此类特殊信号！！！！");
        return 0;
    }
    if (reel < 0 || reel >= kReelCols) {
        ENG_ASSERT(false, "iReelInndex 越界！！！！");
        return 0;
    }
    return m_filter[filler ? 1 : 0][reel][kind].iWeight;
}

int ProbabilityCtrl::oneSymbolProbCtrl(int reel, int kind) {
    readMode();
    // Weight 0 returns without touching the generator. Bad indexes also leave here, so
    // filterKind() does not see them.
    if (symbolWeight(reel, kind, false) == 0) return kind;
    RandomSource::Burst rng;
    return filterKind(rng, reel, kind, false);
}

// Works like oneSymbolProbCtrl() but with the filler weights, which have scatter and bonus values
// of their own.
int ProbabilityCtrl::invalidSpecSymbolProbCtrl(int reel, int kind) {
    readMode();
    if (symbolWeight(reel, kind, true) == 0) return kind;
    RandomSource::Burst rng;
    return filterKind(rng, reel, kind, true);
}

// Gives distinct values of 0..n-1 in draw order. Unlike randomIndices() it has no upper size, and
// it allocates; asking for more than n gives all n.
std::vector<int> ProbabilityCtrl::getRandomIndexVec(int n, int k) {
    std::vector<int> out;
    if (n <= 0 || k <= 0) return out;
    if (k > n) {
        eng::log::error("getRandomIndexVec: %d values asked of %d; giving %d", k, n, n);
        k = n;
    }
    std::vector<int> pool(static_cast<size_t>(n));
    std::iota(pool.begin(), pool.end(), 0);
    out.reserve(static_cast<size_t>(k));
    for (int i = 0; i < k; ++i) {
        const size_t idx = RandomSource::below(static_cast<uint32_t>(pool.size()));
        out.push_back(pool[idx]);
        pool.erase(pool.begin() + static_cast<long>(idx));
    }
    return out;
}

// Lays out one cycle as a list of outcomes per spin. The quota 10, 2, 1 gives ten entries: two
// hold 1, one holds 2 and seven hold 0. When the counts exceed the base, lower outcomes are served
// first and the surplus is dropped.
void ProbabilityCtrl::randomCtrlValidNum(const std::vector<int>& quota, std::vector<int>& out) {
    out.clear();
    if (quota.empty()) return;
    int base = quota[0];
    long long total = 0;
    for (size_t j = 1; j < quota.size(); ++j) total += std::max(0, quota[j]);
    if (total > base) ENG_ASSERT(false, "所有概率控制总数不能大于 基数！ ");
    if (base <= 0) return;
    if (base > ProbCtrlDataTag::kMaxLength) {
        eng::log::error("layout base %d above %d; clamped", base, ProbCtrlDataTag::kMaxLength);
        base = ProbCtrlDataTag::kMaxLength;
    }
    out.assign(static_cast<size_t>(base), 0);
    // Reused between layouts: a cycle redraw should not allocate.
    static thread_local std::vector<int> pool;
    pool.resize(static_cast<size_t>(base));
    std::iota(pool.begin(), pool.end(), 0);
    size_t size = pool.size();
    for (size_t j = 1; j < quota.size(); ++j) {
        for (int c = 0; c < quota[j] && size > 0; ++c) {
            const size_t idx = RandomSource::below(static_cast<uint32_t>(size));
            out[static_cast<size_t>(pool[idx])] = static_cast<int>(j);
            // The last free entry fills the gap, which costs the same for any pool size; the order
            // of the pool does not matter for a uniform draw.
            pool[idx] = pool[--size];
        }
    }
}

// ---------------------------------------------------------------------------
// Bonus and scatter placement

void ProbabilityCtrl::randomOverallBonusProbIdx() {
    // The five draws share one pool, so it is refilled before the first of them. Otherwise the
    // picks of the last cycle would still count as taken.
    m_bonusCycle.refillPool();
    randomOneBonusSymProbCtrlIdx();
    randomTwoBonusSymProbCtrlIdx();
    randomThreeBonusSymProbCtrlIdx();
    randomFourBonusSymProbCtrlIdx();
    randomFiveBonusSymProbCtrlIdx();
}

void ProbabilityCtrl::randomOverallScatterProbIdx() {
    // The same order as for the bonus: one refill, then the draws from one symbol up to five.
    m_scatterCycle.refillPool();
    randomOneScatterProbCtrlIdx();
    randomTwoScatterProbCtrlIdx();
    randomThreeScatterProbCtrlIdx();
    randomFourScatterProbCtrlIdx();
    randomFiveScatterProbCtrlIdx();
}

// A due schedule is drawn here, which sets the position to 0, so step() does not draw it a second
// time. The outcomes share a pool, so a spin has at most one bit set.
void ProbabilityCtrl::bonusProbCtrl() {
    if (m_bonusCycle.due()) randomOverallBonusProbIdx();
    const unsigned hit = m_bonusCycle.step();
    if (!hit) return;
    if (hit & 1u) ctrlOneBonusSymbol();
    else if (hit & 2u) ctrlTwoBonusSymbol();
    else if (hit & 4u) ctrlThreeBonusSymbol();
    else if (hit & 8u) ctrlFourBonusSymbol();
    else if (hit & 16u) ctrlFiveBonusSymbol();
}

// Runs after the bonus step, so the placement sees bonus symbols already set and keeps off them.
void ProbabilityCtrl::scatterProbCtrl() {
    if (m_scatterCycle.due()) randomOverallScatterProbIdx();
    const unsigned hit = m_scatterCycle.step();
    if (!hit) return;
    if (hit & 1u) ctrlOneScatterSymbol();
    else if (hit & 2u) ctrlTwoScatterSymbol();
    else if (hit & 4u) ctrlThreeScatterSymbol();
    else if (hit & 8u) ctrlFourScatterSymbol();
    else if (hit & 16u) ctrlFiveScatterSymbol();
}

// Scatter searches share a single list whatever the link type, so a new search replaces the last
// one. Bonus has a list for each of the three link types.
std::vector<ProbabilityCtrl::CandidateLine>& ProbabilityCtrl::candidateList(int target, TAG_LINK_TYPE linkType) {
    if (target == SYMBOL_TYPE_SCATTER) return m_scatterCandidates;
    return m_bonusCandidates[std::clamp(static_cast<int>(linkType), 0, 2)];
}

const std::vector<ProbabilityCtrl::CandidateLine>& ProbabilityCtrl::candidateList(int target,
                                                                                  TAG_LINK_TYPE linkType) const {
    return const_cast<ProbabilityCtrl*>(this)->candidateList(target, linkType);
}

// Turns the compact record of a search into cells. Bit r of freeReels stands for reel r, and the
// row comes from the payline. The line number is 1-based here, and an index outside the payline
// list gives a candidate without free cells.
SpecialSymbolCtrl ProbabilityCtrl::expand(const CandidateLine& c, int target) const {
    SpecialSymbolCtrl out;
    out.iLineNum = c.iLineIdx + 1;
    out.iExistingNum = c.iExisting;
    out.iTargetType = static_cast<TAG_SYMBOL_TYPE>(target);
    const std::vector<LineTypeTag>& lineList = lines().lineTypes();
    if (c.iLineIdx < 0 || static_cast<size_t>(c.iLineIdx) >= lineList.size()) return out;
    const LineTypeTag& line = lineList[static_cast<size_t>(c.iLineIdx)];
    for (int reel = 0; reel < kReelCols; ++reel)
        if (c.freeReels & (1u << reel)) out.vecFreeCells[out.iFreeNum++] = SymbolLocal{reel, line.iRow[reel]};
    return out;
}

std::vector<SpecialSymbolCtrl> ProbabilityCtrl::candidates(int target, TAG_LINK_TYPE linkType) const {
    std::vector<SpecialSymbolCtrl> out;
    for (const CandidateLine& c : candidateList(target, linkType)) out.push_back(expand(c, target));
    return out;
}

// Collects the paylines that can still hold enough of the target: 3, 4 or 5 by link type. A line
// counts when the targets on it plus its replaceable cells reach that number. One target and two
// free cells pass for three and fail for four.
bool ProbabilityCtrl::specialSymbolTrigger(int target, int excluded1, int excluded2, int excluded3,
                                           TAG_LINK_TYPE linkType) {
    if (target != SYMBOL_TYPE_SCATTER && target != SYMBOL_TYPE_BONUS) {
        ENG_ASSERT(false, "specialSymbolTrigger() can't this special symbol!");
        return false;
    }
    std::vector<CandidateLine>& list = candidateList(target, linkType);
    list.clear();
    const int need = 3 + std::clamp(static_cast<int>(linkType), 0, 2);
    // Class of every kind for this search: 1 the target, 2 a free cell,
    // 0 excluded. Each line is then five lookups and no branch.
    uint8_t cls[16];
    for (int k = 0; k < 16; ++k)
        cls[k] = static_cast<uint8_t>(k == target ? 1 : (k != excluded1 && k != excluded2 && k != excluded3) ? 2 : 0);
    // The number of set bits for each five-bit value, which turns the mask of free reels into a
    // count.
    static constexpr uint8_t kBits5[32] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,
                                           1, 2, 2, 3, 2, 3, 3, 4, 2, 3, 3, 4, 3, 4, 4, 5};
    const uint8_t* grid = &config().kindGrid()[0][0];
    const std::vector<LineTypeTag>& lineList = lines().lineTypes();
    const size_t n = lineList.size();
    // Sized for every line in advance, so the loop can write without checking; the list is cut to
    // the lines found at the end.
    list.resize(n);
    size_t found = 0;
    for (size_t i = 0; i < n; ++i) {
        const int32_t* rows = lineList[i].iRow;
        unsigned existing = 0, freeReels = 0;
        for (int reel = 0; reel < kReelCols; ++reel) {
            // Rows of the maps are 0..3 (a list set by hand is clamped).
            const unsigned c = cls[grid[(rows[reel] & 3) * kReelCols + reel] & 15u];
            existing += c & 1u;
            freeReels |= (c >> 1) << reel;
        }
        list[found] = CandidateLine{static_cast<int16_t>(i), static_cast<int8_t>(existing),
                                    static_cast<uint8_t>(freeReels)};
        // Each line is written at place found, but the place advances only if the line qualifies.
        // A line that fails is overwritten by the next.
        found += existing + kBits5[freeReels] >= static_cast<unsigned>(need);
    }
    list.resize(found);
    return !list.empty();
}

// Tries random cells until one is neither wild, nor the other special symbol, nor the big symbol.
// A cell that already shows the target is accepted, which leaves the grid unchanged.
void ProbabilityCtrl::placeOne(int target) {
    readMode();
    const int other = target == SYMBOL_TYPE_BONUS ? SYMBOL_TYPE_SCATTER : SYMBOL_TYPE_BONUS;
    Config& c = config();
    // 101 draws; the last one never places.
    for (int i = 0; i <= 100; ++i) {
        const int row = static_cast<int>(RandomSource::below(static_cast<uint32_t>(m_rows)));
        const int reel = static_cast<int>(RandomSource::below(kReelCols));
        const int k = c.getCellKind(row, reel);
        if (k == SYMBOL_TYPE_WILD || k == other || k == m_bigKind) continue;
        if (i < 100) c.saveSelValidSymbolType(row, reel, target);
        return;
    }
}

// Picks a random line that has room for three and fills it up to two. With one target already on
// the line one cell is set, with two or more none.
void ProbabilityCtrl::placeTwo(int target) {
    readMode();
    const int other = target == SYMBOL_TYPE_BONUS ? SYMBOL_TYPE_SCATTER : SYMBOL_TYPE_BONUS;
    if (!specialSymbolTrigger(target, other, m_bigKind, SYMBOL_TYPE_WILD, LINK_TYPE_THREE)) return;
    std::vector<CandidateLine>& list = candidateList(target, LINK_TYPE_THREE);
    SpecialSymbolCtrl cand = expand(list[RandomSource::below(static_cast<uint32_t>(list.size()))], target);
    Config& c = config();
    for (int n = 2 - cand.iExistingNum; n > 0 && cand.iFreeNum > 0; --n) {
        const int idx = static_cast<int>(RandomSource::below(static_cast<uint32_t>(cand.iFreeNum)));
        c.saveSelValidSymbolType(cand.vecFreeCells[idx].iRow, cand.vecFreeCells[idx].iReel, target);
        // Removing the used cell keeps a second pick from landing on it.
        eraseAt(cand.vecFreeCells, cand.iFreeNum, idx);
    }
    list.clear();
}

// Takes n from 3 to 5, as the link type is n - 3. The cells come from the free ones of one random
// line; if that line has fewer than n of them, the grid stays as it is.
void ProbabilityCtrl::placeOnLine(int target, int n) {
    readMode();
    const int other = target == SYMBOL_TYPE_BONUS ? SYMBOL_TYPE_SCATTER : SYMBOL_TYPE_BONUS;
    const auto linkType = static_cast<TAG_LINK_TYPE>(n - 3);
    if (!specialSymbolTrigger(target, other, m_bigKind, SYMBOL_TYPE_WILD, linkType)) return;
    std::vector<CandidateLine>& list = candidateList(target, linkType);
    const SpecialSymbolCtrl cand = expand(list[RandomSource::below(static_cast<uint32_t>(list.size()))], target);
    Config& c = config();
    if (n == kReelCols) {
        if (cand.iFreeNum == kReelCols)
            for (const SymbolLocal& cell : cand.vecFreeCells) c.saveSelValidSymbolType(cell.iRow, cell.iReel, target);
    } else if (cand.iFreeNum >= n) {
        int picks[kMatrixCells];
        const int got = randomIndices(cand.iFreeNum, n, picks);
        for (int i = 0; i < got; ++i)
            c.saveSelValidSymbolType(cand.vecFreeCells[picks[i]].iRow, cand.vecFreeCells[picks[i]].iReel, target);
    }
    list.clear();
}

// ---------------------------------------------------------------------------
// Wild transformations

bool ProbabilityCtrl::detectHaveBigSymbol(int reel) const {
    const Config& c = config();
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row)
        if (c.getCellKind(row, reel) == 0) return true;
    return false;
}

std::vector<int> ProbabilityCtrl::removeInvalidReel() const {
    std::vector<int> reels;
    for (int reel = 0; reel < kReelCols; ++reel)
        if (!detectHaveBigSymbol(reel)) reels.push_back(reel);
    return reels;
}

void ProbabilityCtrl::changeToWildProbCtrl() {
    // Cleared before the early return, so a result without a transformation does not report the
    // reels of an earlier one.
    m_changeReelIdx.clear();
    const GameLineLogic& l = lines();
    if (l.checkNextSpinEffectType(EFFECT_BONUS) || l.checkNextSpinEffectType(EFFECT_FREE_SPIN)) {
        ENG_DEBUG_LOG("Have bonus or scatter effect can't changeToWildProbCtrl!!!");
        return;  // the schedule waits for the next transformed result
    }
    if (m_changeWildCycle.due()) randomChangeToWildCtrlIdx();
    const unsigned hit = m_changeWildCycle.step();
    if (hit & 1u) ctrlOneChangeWild();
    else if (hit & 2u) ctrlTwoChangeWild();
    else if (hit & 4u) ctrlThreeChangeWild();
}

// Turns k different reels fully wild, chosen among those that show no kind 0. With fewer such
// reels it returns false and changes no cell; the schedule entry is used up all the same.
bool ProbabilityCtrl::ctrlChangeWild(int k) {
    static const char* const kNotEnough[] = {"ctrlOneChangeWild reel not Enough", "ctrlTwoChangeWild reel not Enough",
                                             "ctrlThreeChangeWild reel not Enough"};
    m_changeReelIdx.clear();
    const std::vector<int> eligible = removeInvalidReel();
    const int n = static_cast<int>(eligible.size());
    if (n < k) {
        ENG_DEBUG_LOG("%s", kNotEnough[std::clamp(k, 1, 3) - 1]);
        (void)kNotEnough;
        return false;
    }
    int picks[kMatrixCells];
    const int got = randomIndices(n, k, picks);
    for (int i = 0; i < got; ++i) m_changeReelIdx.push_back(eligible[static_cast<size_t>(picks[i])]);
    Config& c = config();
    const int rows = rowCount();
    for (int reel : m_changeReelIdx)
        for (int row = 0; row < rows; ++row) c.saveSelValidSymbolType(row, reel, SYMBOL_TYPE_WILD);
    return true;
}

// The layout holds the number of wilds for each spin of a cycle and is drawn anew when it runs
// out. Old wilds and multipliers are cleared first, so a spin without wilds leaves every cell at
// 1.
void ProbabilityCtrl::changeToMultiWildProbCtrl() {
    m_multiWilds.clear();
    for (auto& row : m_cellMulti) std::fill(std::begin(row), std::end(row), 1);
    if (m_multiWildPos < 0 || m_multiWildPos >= static_cast<int>(m_multiWildLayout.size())) {
        randomCtrlValidNum(m_changeToMultiWildProb, m_multiWildLayout);
        m_multiWildPos = 0;
    }
    ctrlChangeMultiWild();
    ++m_multiWildPos;
}

void ProbabilityCtrl::ctrlChangeMultiWild() {
    // An empty quota gives an empty layout; the range test then reads it as no wilds.
    const int a = (m_multiWildPos >= 0 && m_multiWildPos < static_cast<int>(m_multiWildLayout.size()))
                      ? m_multiWildLayout[static_cast<size_t>(m_multiWildPos)]
                      : 0;
    if (a <= 0) return;
    Config& c = config();
    const int rows = rowCount();
    int pool[kMatrixCells];
    int size = rows * kReelCols;
    for (int i = 0; i < size; ++i) pool[i] = i;
    int chosen[kMatrixCells];
    int nChosen = 0;
    // A rejected cell leaves the pool as well, so the loop ends even when too few cells qualify,
    // and then fewer wilds are placed than planned.
    while (nChosen < a && size > 0) {
        const int idx = static_cast<int>(RandomSource::below(static_cast<uint32_t>(size)));
        const int cell = pool[idx];
        eraseAt(pool, size, idx);
        const int k = c.getCellKind(cell / kReelCols, cell % kReelCols);
        if (k == SYMBOL_TYPE_SCATTER || k == SYMBOL_TYPE_BONUS || k == SYMBOL_TYPE_WILD) continue;
        chosen[nChosen++] = cell;
    }
    for (int i = 0; i < nChosen; ++i) {
        // Cells are numbered row by row: with five reels, cell 7 is row 1, reel 2.
        const int row = chosen[i] / kReelCols;
        const int reel = chosen[i] % kReelCols;
        int multi = getSmallWildMultiProbCtrl();
        // A table that yields no multiplier must not zero the line's pay.
        if (multi < 1) multi = 1;
        m_multiWilds.push_back(structChangeMultiWild{row, reel, multi});
        m_cellMulti[row][reel] = multi;
        c.saveSelValidSymbolType(row, reel, SYMBOL_TYPE_WILD);
    }
}

// Draws a multiplier from a table whose first value is the total and whose entry i is the weight
// of multiplier i. With 100, 50, 30, 20 a draw of 65 passes 50, stays below 80 and gives 2.
int ProbabilityCtrl::getSmallWildMultiProbCtrl() {
    const std::vector<int>& t = m_smallWildMultiProb;
    if (t.empty()) return 0;
    const int total = t[0];
    if (!m_multiSumChecked) {
        long long sum = 0;
        for (size_t i = 1; i < t.size(); ++i) sum += t[i];
        if (sum != total) ENG_ASSERT(false, " 概率 相加总数 应该 =100");
        m_multiSumChecked = true;  // once per loaded table, not once per wild
    }
    if (total <= 0) {
        // Nothing to draw from: the first multiplier with a weight, else none.
        for (size_t i = 1; i < t.size(); ++i)
            if (t[i] > 0) return static_cast<int>(i);
        return 0;
    }
    const long long r = RandomSource::below(static_cast<uint32_t>(total));
    long long run = 0;
    for (size_t i = 1; i < t.size(); ++i) {
        run += t[i];
        if (r < run) return static_cast<int>(i);
    }
    // Reached when the weights add up to less than the total and the draw falls beyond them; the
    // caller then uses 1.
    return 0;
}

// The neutral factor 1 covers other modes and cells off the grid, so the caller can multiply
// without asking.
int ProbabilityCtrl::getStructWildMulti(int row, int reel) const {
    if (config().getSlotMode() != SLOT_MODE_CHANGE_TO_SMALL_WILD || !Config::inMatrix(row, reel)) return 1;
    return m_cellMulti[row][reel];
}

// ---------------------------------------------------------------------------
// Big symbols, squares, five of a kind

void ProbabilityCtrl::randomReelBigWildProbCtrlIdx(int reel) {
    // Outcome 2 of a reel's cycle is the big symbol and outcome 1 the tease, in the order the
    // counts were configured.
    if (reel >= 0 && reel < kReelCols) m_bigSymCycle[reel].drawKind(2);
}

void ProbabilityCtrl::randomMayBeReelBigWildProbCtrlIdx(int reel) {
    if (reel >= 0 && reel < kReelCols) m_bigSymCycle[reel].drawKind(1);
}

// Walks the reels independently, each with a cycle of its own. The tease flags are reset here,
// while the offsets were already reset by reelSymbolProbCtrl().
void ProbabilityCtrl::reelBigSymbolProbCtrl() {
    readMode();
    for (int& t : m_teaseFlag) t = 0;
    for (int reel = 0; reel < kReelCols; ++reel) {
        // A due cycle redraws inside step(): its tease list, then its big
        // symbol list, each from a pool of its own (the two draws above).
        const unsigned hit = m_bigSymCycle[reel].step();
        if (hit & 2u) ctrlBigSymbol(reel);
        if (hit & 1u) ctrlInvalidBigSymbolNum(reel);
    }
}

// Draws a vertical shift for the big symbol, which is as tall as the reel. With 3 rows the draw
// gives 0..3 and the offset -2..1.
void ProbabilityCtrl::ctrlBigSymbol(int reel) {
    if (reel < 0 || reel >= kReelCols) return;
    const int rows = rowCount();
    m_bigSymOffset[reel] =
        static_cast<int>(RandomSource::below(static_cast<uint32_t>(2 * (rows - 1)))) + 1 - rows;
    updataCtrlBigSymbolAfter();
}

void ProbabilityCtrl::ctrlInvalidBigSymbolNum(int reel) {
    if (reel >= 0 && reel < kReelCols) m_teaseFlag[reel] = 1;
}

// Paints the visible part of each big symbol. With 3 rows, offset -2 covers row 0, offset 0 all
// rows and offset 1 rows 1 and 2. It goes over all reels each time, and painting a reel twice does
// no harm.
void ProbabilityCtrl::updataCtrlBigSymbolAfter() {
    Config& c = config();
    const int rows = rowCount();
    const int kind = c.getBigSymbolType();
    for (int reel = 0; reel < kReelCols; ++reel) {
        const int o = m_bigSymOffset[reel];
        // The marker must be tested before the range check, which would report it as an error.
        if (o == kNoBigSymbol) continue;
        if (o < 1 - rows || o > rows - 1) {
            ENG_ASSERT(false, "updataCtrlBigSymbolAfter data is error!");
            continue;
        }
        const int from = o > 0 ? o : 0;
        const int to = o > 0 ? rows - 1 : rows - 1 + o;
        for (int row = from; row <= to; ++row) c.saveSelValidSymbolType(row, reel, kind);
    }
}

// Stores the offset only; the cells follow at the next updataCtrlBigSymbolAfter().
void ProbabilityCtrl::setCtrlBigSymLocalData(int reel, int offset) {
    if (reel >= 0 && reel < kReelCols) m_bigSymOffset[reel] = offset;
}

int ProbabilityCtrl::getCtrlBigSymLocalData(int reel) const {
    return (reel >= 0 && reel < kReelCols) ? m_bigSymOffset[reel] : kNoBigSymbol;
}

int ProbabilityCtrl::getCtrlInvalidSymbolNum(int reel) const {
    return (reel >= 0 && reel < kReelCols) ? m_teaseFlag[reel] : 0;
}

// Runs after the per-reel big symbols, so its offsets replace theirs on the reels it covers.
void ProbabilityCtrl::squareSymbolProbCtrl() {
    if (m_squareCycle.due()) randomSquareCtrlIdx();
    const unsigned hit = m_squareCycle.step();
    if (hit & 1u) ctrlOneBigSymbol();
    else if (hit & 2u) ctrlTwoBigSymbol();
    else if (hit & 4u) ctrlSquareSymbol();
}

void ProbabilityCtrl::ctrlLeftBigSymbols(int reels) {
    // Offset 0 shows the symbol in full, so a count of 2 fills reels 0 and 1 completely.
    for (int reel = 0; reel < reels && reel < kReelCols; ++reel) m_bigSymOffset[reel] = 0;
    updataCtrlBigSymbolAfter();
}

// This cycle has a single outcome, so only bit 0 matters.
void ProbabilityCtrl::fiveOfKindProbCtrl() {
    if (m_fiveKindCycle.due()) randomFiveOfKindCtrlIdx();
    if (m_fiveKindCycle.step() & 1u) ctrlOnceFiveOfKindRamdom();
}

// Completes one random line to five of a kind by overwriting the cells that do not match yet.
void ProbabilityCtrl::ctrlOnceFiveOfKindRamdom() {
    readMode();
    const int excluded = m_drawFromOne ? m_bigKind : SYMBOL_TYPE_BIG;
    if (!ctrlFiveOfTheKindTrigger(SYMBOL_TYPE_SCATTER, SYMBOL_TYPE_BONUS, excluded)) return;
    const SpecialSymbolCtrl& cand =
        m_fiveKindCandidates[RandomSource::below(static_cast<uint32_t>(m_fiveKindCandidates.size()))];
    Config& c = config();
    for (int i = 0; i < cand.iFreeNum; ++i)
        c.saveSelValidSymbolType(cand.vecFreeCells[i].iRow, cand.vecFreeCells[i].iReel, cand.iTargetType);
    // cand refers to an entry of this list, so the list may be cleared only after the cells are
    // written.
    m_fiveKindCandidates.clear();
}

// Lists, for each usable line, the cells to change for five of a kind. The target is the first
// kind on the line that is not wild, and wilds count as matching. For wild, 4, 4, 7, 4 the target
// is 4 and only reel 3 is free.
bool ProbabilityCtrl::ctrlFiveOfTheKindTrigger(int excluded1, int excluded2, int excluded3) {
    m_fiveKindCandidates.clear();
    const Config& c = config();
    const int wild = c.getWildType();
    const std::vector<LineTypeTag>& lineList = lines().lineTypes();
    for (size_t i = 0; i < lineList.size(); ++i) {
        int kinds[kReelCols];
        bool skip = false;
        for (int reel = 0; reel < kReelCols; ++reel) {
            kinds[reel] = c.getCellKind(lineList[i].iRow[reel], reel);
            if (kinds[reel] == excluded1 || kinds[reel] == excluded2 || kinds[reel] == excluded3) skip = true;
        }
        // Lines with an excluded kind drop out before the test for a finished line, so they cannot
        // call off the search.
        if (skip) continue;
        int target = -1;
        for (int k : kinds)
            if (k != wild) {
                target = k;
                break;
            }
        SpecialSymbolCtrl cand;
        // This is the 0-based index, whereas expand() fills the same field with a 1-based number.
        cand.iLineNum = static_cast<int>(i);
        for (int reel = 0; reel < kReelCols; ++reel)
            if (kinds[reel] != target && kinds[reel] != wild)
                cand.vecFreeCells[cand.iFreeNum++] = SymbolLocal{reel, lineList[i].iRow[reel]};
        // A line of wilds only has no target and counts as finished too.
        if (target < 0 || cand.iFreeNum == 0) {
            // A line already shows five of a kind: nothing is forced.
            m_fiveKindCandidates.clear();
            return false;
        }
        cand.iTargetType = static_cast<TAG_SYMBOL_TYPE>(target);
        m_fiveKindCandidates.push_back(cand);
    }
    return !m_fiveKindCandidates.empty();
}
