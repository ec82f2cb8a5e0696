#include "symbols/GameLineLogic.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "symbols/Config.h"
#include "symbols/WildTransformSource.h"

// clang-format off
const LineTypeTag GameLineLogic::kLineMap3X5[kLines3X5] = {
    { 1, {1, 1, 1, 1, 1}}, { 2, {2, 2, 2, 2, 2}}, { 3, {0, 0, 0, 0, 0}}, { 4, {2, 1, 0, 1, 2}},
    { 5, {0, 1, 2, 1, 0}}, { 6, {1, 2, 2, 2, 1}}, { 7, {1, 0, 0, 0, 1}}, { 8, {2, 2, 1, 0, 0}},
    { 9, {0, 0, 1, 2, 2}}, {10, {1, 0, 1, 2, 1}}, {11, {1, 2, 1, 0, 1}}, {12, {2, 1, 1, 1, 2}},
    {13, {0, 1, 1, 1, 0}}, {14, {2, 1, 2, 1, 2}}, {15, {0, 1, 0, 1, 0}}, {16, {1, 1, 2, 1, 1}},
    {17, {1, 1, 0, 1, 1}}, {18, {2, 2, 0, 2, 2}}, {19, {0, 0, 2, 0, 0}}, {20, {2, 0, 0, 0, 2}},
    {21, {0, 2, 2, 2, 0}}, {22, {1, 0, 2, 0, 1}}, {23, {1, 2, 0, 2, 1}}, {24, {2, 0, 2, 0, 2}},
    {25, {0, 2, 0, 2, 0}}, {26, {0, 2, 1, 2, 0}}, {27, {2, 0, 1, 0, 2}}, {28, {1, 2, 1, 2, 1}},
    {29, {1, 0, 1, 0, 1}}, {30, {0, 0, 0, 1, 2}},
};

const LineTypeTag GameLineLogic::kLineMap4X5[kLines4X5] = {
    { 1, {3, 3, 3, 3, 3}}, { 2, {0, 0, 0, 0, 0}}, { 3, {2, 2, 2, 2, 2}}, { 4, {1, 1, 1, 1, 1}},
    { 5, {3, 2, 1, 2, 3}}, { 6, {0, 1, 2, 1, 0}}, { 7, {2, 1, 0, 1, 2}}, { 8, {1, 2, 3, 2, 1}},
    { 9, {3, 2, 3, 2, 3}}, {10, {0, 1, 0, 1, 0}}, {11, {2, 3, 2, 3, 2}}, {12, {1, 0, 1, 0, 1}},
    {13, {2, 1, 2, 1, 2}}, {14, {1, 2, 1, 2, 1}}, {15, {3, 2, 2, 2, 3}}, {16, {0, 1, 1, 1, 0}},
    {17, {2, 3, 3, 3, 2}}, {18, {1, 0, 0, 0, 1}}, {19, {2, 1, 1, 1, 2}}, {20, {1, 2, 2, 2, 1}},
    {21, {3, 3, 2, 3, 3}}, {22, {0, 0, 1, 0, 0}}, {23, {2, 2, 3, 2, 2}}, {24, {1, 1, 0, 1, 1}},
    {25, {2, 2, 1, 2, 2}}, {26, {1, 1, 2, 1, 1}}, {27, {3, 3, 1, 3, 3}}, {28, {0, 0, 2, 0, 0}},
    {29, {2, 2, 0, 2, 2}}, {30, {1, 1, 3, 1, 1}}, {31, {3, 1, 1, 1, 3}}, {32, {0, 2, 2, 2, 0}},
    {33, {2, 0, 0, 0, 2}}, {34, {1, 3, 3, 3, 1}}, {35, {2, 3, 1, 3, 2}}, {36, {1, 0, 2, 0, 1}},
    {37, {2, 1, 3, 1, 2}}, {38, {1, 2, 0, 2, 1}}, {39, {3, 1, 3, 1, 3}}, {40, {0, 2, 0, 2, 0}},
    {41, {2, 0, 2, 0, 2}}, {42, {1, 3, 1, 3, 1}}, {43, {3, 1, 2, 1, 3}}, {44, {0, 2, 1, 2, 0}},
    {45, {2, 0, 1, 0, 2}}, {46, {1, 3, 2, 3, 1}}, {47, {3, 3, 2, 1, 0}}, {48, {0, 0, 1, 2, 3}},
    {49, {3, 2, 1, 0, 0}}, {50, {0, 1, 2, 3, 3}},
};
// clang-format on

namespace {
constexpr uint8_t kScatter = SYMBOL_TYPE_SCATTER;
constexpr uint8_t kBonus = SYMBOL_TYPE_BONUS;
constexpr uint8_t kWild = SYMBOL_TYPE_WILD;
}  // namespace

GameLineLogic* GameLineLogic::SharedLineInfo() {
    static GameLineLogic* instance = new GameLineLogic();
    return instance;
}

GameLineLogic::GameLineLogic(Config* config, DataCenter* data) : m_config(config), m_data(data) {
    m_validLines.reserve(4 * kLines4X5);
    m_vecCurrSpinEffectType.reserve(kEffectKindCount);
    m_currChangeWildReels.reserve(kReelCols);
}

Config& GameLineLogic::config() const { return m_config ? *m_config : *Config::SharedConfig(); }

// ---------------------------------------------------------------------------
// Paylines

void GameLineLogic::sharedGameLineMap3X5() {
    m_vecLineType.assign(std::begin(kLineMap3X5), std::end(kLineMap3X5));
    rebuildLineCells();
}

void GameLineLogic::sharedGameLineMap4X5() {
    m_vecLineType.assign(std::begin(kLineMap4X5), std::end(kLineMap4X5));
    rebuildLineCells();
}

void GameLineLogic::sharedGameLineInfo() {
    const int rows = config().getReelRowNum();
    if (rows == 4)
        sharedGameLineMap4X5();
    else if (rows == 3)
        sharedGameLineMap3X5();
    else
        eng::log::error("sharedGameLineInfo: no line map for %d rows; lines kept", rows);
}

void GameLineLogic::updateLineTypeByCsv() {
    sharedGameLineInfo();
    // Config cuts a level's count to this map; only a count set by hand
    // (setGameLineNum) can still be too large here.
    const int n = config().getGameLineNum();
    const int size = static_cast<int>(m_vecLineType.size());
    if (n > size) {
        eng::log::error("updateLineTypeByCsv: map size %d, line_num %d", size, n);
        ENG_ASSERT(false, "csv line_num yuejie!!!!");
    } else {
        m_vecLineType.resize(static_cast<size_t>(std::max(0, n)));
    }
    rebuildLineCells();
    // The theme's square rule matters (and has a row) only for square machines.
    if (config().getSlotMode() == SLOT_MODE_SQUARE) {
        DataCenter& dc = m_data ? *m_data : *DataCenter::SharedDataCenter();
        m_squarePartialAllowed = !dc.getSquareModeInfo().bThreeReelOnly;
    }
}

void GameLineLogic::setLineType(const std::vector<LineTypeTag>& lines) {
    m_vecLineType = lines;
    if (m_vecLineType.size() > kMaxLines) {
        eng::log::error("setLineType: %zu lines, at most %zu kept", m_vecLineType.size(), kMaxLines);
        m_vecLineType.resize(kMaxLines);
    }
    for (auto& line : m_vecLineType)
        for (int& row : line.iRow)
            if (row < 0 || row >= kMaxReelRows) {
                eng::log::error("setLineType: line %d row %d outside the window", line.iLineNum, row);
                row = std::clamp(row, 0, kMaxReelRows - 1);
            }
    rebuildLineCells();
}

void GameLineLogic::rebuildLineCells() {
    resolveAnticipation();  // still of the lines it was evaluated on
    m_lineCells.clear();
    m_lineCells.reserve(m_vecLineType.size());
    m_rowsUsed = 1;
    for (const auto& line : m_vecLineType) {
        LineCells lc{};
        for (int r = 0; r < kReelCols; ++r) {
            lc.row[r] = static_cast<uint8_t>(std::clamp(line.iRow[r], 0, kMaxReelRows - 1));
            m_rowsUsed = std::max(m_rowsUsed, lc.row[r] + 1);
        }
        m_lineCells.push_back(lc);
    }
    std::fill(std::begin(m_cellLines), std::end(m_cellLines), 0);
    for (auto& plane : m_tripleLines)
        for (auto& row : plane) std::fill(std::begin(row), std::end(row), 0);
    for (size_t i = 0; i < m_lineCells.size(); ++i) {
        const LineCells& lc = m_lineCells[i];
        for (int r = 0; r < kReelCols; ++r) m_cellLines[lc.row[r] * kReelCols + r] |= 1ull << i;
        m_tripleLines[lc.row[0]][lc.row[1]][lc.row[2]] |= 1ull << i;
    }
    if (m_validLines.capacity() < 4 * m_vecLineType.size()) m_validLines.reserve(4 * m_vecLineType.size());
}

// ---------------------------------------------------------------------------
// Evaluation

int GameLineLogic::getLineSymbolType(const ValidSymbolTag* cells, int n) {
    if (n <= 0) return SYMBOL_TYPE_WILD;
    for (int i = 0; i < n; ++i)
        if (cells[i].iSymbolType != SYMBOL_TYPE_WILD) return cells[i].iSymbolType;
    return cells[n - 1].iSymbolType;
}

void GameLineLogic::procLineSymbolInfo(ValidSymbolTag* cells, int kind, int n) {
    for (int i = 0; i < n; ++i)
        if (cells[i].iSymbolType == SYMBOL_TYPE_WILD) cells[i].iSymbolType = static_cast<TAG_SYMBOL_TYPE>(kind);
}

void GameLineLogic::lineLogicCalculate() { evaluate(false); }

void GameLineLogic::repetCalcLineInfo() { evaluate(true); }

// Reel anticipation of the last full evaluation, worked out when first read.
// Per line and kind, the first special symbol marks its reel 1 (reels 1-3
// only), the second marks its reel 2 (reels 1-4) and every later reel 3,
// and a reel already at 2 or 3 keeps its value. Every step only raises a
// value, so the lines can be taken in any order.
void GameLineLogic::resolveAnticipation() const {
    if (!m_anticipationPending) return;
    m_anticipationPending = false;
    static constexpr int kFirst[kReelCols] = {1, 1, 1, 0, 0};
    static constexpr int kSecond[kReelCols] = {2, 2, 2, 2, 0};
    int info[kReelCols] = {0, 0, 0, 0, 0};
    int markFrom = kReelCols;
    // Special cells in reel order; the lines through a cell that met no
    // special cell before have it as their first, those that met one as
    // their second.
    for (uint32_t cells : m_anticipationCells) {
        uint64_t seen = 0, seenTwice = 0;
        for (int reel = 0; cells && reel < kReelCols; ++reel) {
            uint64_t here = 0;
            for (int row = 0; row < kMaxReelRows; ++row)
                if (cells & (1u << (row * kReelCols + reel))) here |= m_cellLines[row * kReelCols + reel];
            if (!here) continue;
            if (here & ~seen) info[reel] = std::max(info[reel], kFirst[reel]);
            if (here & seen & ~seenTwice) {
                info[reel] = std::max(info[reel], kSecond[reel]);
                markFrom = std::min(markFrom, reel + 1);
            }
            seenTwice |= here & seen;
            seen |= here;
        }
    }
    for (int r = 0; r < kReelCols; ++r) m_reelActionInfo[r] = r >= markFrom ? 3 : info[r];
}

// The five cells of a line are evaluated together: one byte lane per reel
// (lane r = bits 8r..8r+7) of a 64-bit word, compared lane-wise. Kinds are
// below 16, so a lane plus 0x7F carries into its top bit exactly when the
// lane is not zero, and never into the next lane.
namespace {
constexpr uint64_t kLaneOnes = 0x0101010101ull;
constexpr uint64_t kLaneTops = 0x8080808080ull;
constexpr uint64_t kLaneLow7 = 0x7F7F7F7F7Full;
constexpr uint64_t kFiveLanes = 0xFFFFFFFFFFull;
constexpr uint64_t kPastLastLane = 1ull << 47;  // top bit of a sixth lane: stops the scans at 5

// Top bit of every lane of v that is not zero.
inline uint64_t nonZeroLanes(uint64_t v) { return (v + kLaneLow7) & kLaneTops; }
// Top bit of every lane that holds `kind`.
inline uint64_t lanesOf(uint64_t x, unsigned kind) { return nonZeroLanes(x ^ (kind * kLaneOnes)) ^ kLaneTops; }
// Index of the first lane with its top bit set (5 when none).
inline int firstLane(uint64_t tops) { return std::countr_zero(tops | kPastLastLane) >> 3; }
inline unsigned laneValue(uint64_t x, int lane) { return static_cast<unsigned>(x >> (8 * lane)) & 0xFFu; }
// Number of lanes with their top bit set: the tops, moved to the lanes'
// low bits, summed into lane 4 by one multiplication.
inline int laneCount(uint64_t tops) { return static_cast<int>((((tops >> 7) * kLaneOnes) >> 32) & 0xFFu); }
// The tops as five bits, lane r at bit r: lane r's bit (8r after the shift)
// times 2^(7(4-r)) lands on bit 28 + r; no other product reaches bits 28..32.
inline uint32_t laneBits(uint64_t tops) {
    constexpr uint64_t kGather = 1ull | 1ull << 7 | 1ull << 14 | 1ull << 21 | 1ull << 28;
    return static_cast<uint32_t>((((tops >> 7) * kGather) >> 28) & 0x1Fu);
}
}  // namespace

// Bit i set when line i's first three cells each hold one kind or a wild:
// the only lines whose run can reach three. Each cell stands for the set of
// kinds it admits (a wild all of them); a triple passes when its sets meet.
namespace {
// Fixed row counts, so that the loops unroll into straight code.
template <int R>
uint64_t meetingTriples(const uint32_t (&admits)[3][kMaxReelRows],
                        const uint64_t (&lines)[kMaxReelRows][kMaxReelRows][kMaxReelRows]) {
    uint64_t cand = 0;
    for (int r0 = 0; r0 < R; ++r0)
        for (int r1 = 0; r1 < R; ++r1) {
            const uint32_t a = admits[0][r0] & admits[1][r1];
            for (int r2 = 0; r2 < R; ++r2)
                cand |= lines[r0][r1][r2] & (0ull - static_cast<uint64_t>((a & admits[2][r2]) != 0));
        }
    return cand;
}
}  // namespace

uint64_t GameLineLogic::runCandidates(const uint64_t (*lane)[kMaxReelRows]) const {
    uint32_t admits[3][kMaxReelRows] = {};
    for (int reel = 0; reel < 3; ++reel)
        for (int row = 0; row < m_rowsUsed; ++row) {
            const unsigned k = laneValue(lane[reel][row], reel);
            admits[reel][row] = (1u << k) | (0u - static_cast<uint32_t>(k == kWild));
        }
    switch (m_rowsUsed) {
        case 1: return meetingTriples<1>(admits, m_tripleLines);
        case 2: return meetingTriples<2>(admits, m_tripleLines);
        case 3: return meetingTriples<3>(admits, m_tripleLines);
        default: return meetingTriples<kMaxReelRows>(admits, m_tripleLines);
    }
}

void GameLineLogic::evaluate(bool repeat) {
    Config& cfg = config();
    const TYPE_SLOT_GAME_MODE mode = cfg.getSlotMode();

    m_validLines.clear();
    m_nextFreeTimes = 0;
    if (repeat) m_vecSymbolEffectType.clear();

    // Each cell's kind already shifted into its reel's lane, a row at a
    // time: a row of the window is one word of five lanes.
    const auto& grid = cfg.kindGrid();
    uint8_t window[kMatrixCells + 8] = {};
    std::memcpy(window, &grid[0][0], kMatrixCells);
    uint64_t lane[kReelCols][kMaxReelRows];
    int scatterCount = 0, bonusCount = 0;
    uint32_t scatterCells = 0, bonusCells = 0;  // bit row * 5 + reel
    for (int row = 0; row < m_rowsUsed; ++row) {
        uint64_t w;
        std::memcpy(&w, window + row * kReelCols, sizeof w);
        w &= kFiveLanes;
        if (mode == SLOT_MODE_SQUARE) w -= lanesOf(w, SYMBOL_TYPE_1) >> 7;  // kind 1 counts as kind 0
        const uint64_t scatters = lanesOf(w, kScatter), bonuses = lanesOf(w, kBonus);
        scatterCount += laneCount(scatters);
        bonusCount += laneCount(bonuses);
        scatterCells |= laneBits(scatters) << (row * kReelCols);
        bonusCells |= laneBits(bonuses) << (row * kReelCols);
        for (int reel = 0; reel < kReelCols; ++reel) lane[reel][row] = w & (0xFFull << (8 * reel));
    }
    if (!repeat) {
        m_anticipationCells[0] = scatterCells;
        m_anticipationCells[1] = bonusCells;
        m_anticipationPending = true;
    }
    // A line can only trigger when the window holds three of the kind.
    const bool scatterTriggers = scatterCount >= 3;
    const bool bonusTriggers = bonusCount >= 3;

    int64_t multi[kMaxReelRows][kReelCols];
    if (repeat) {
        for (int row = 0; row < kMaxReelRows; ++row)
            for (int reel = 0; reel < kReelCols; ++reel) {
                multi[row][reel] = 1;
                if (grid[row][reel] != kWild || !m_transform) continue;
                const int m = m_transform->wildMultiAt(row, reel);
                if (m < 1) {
                    // A multiplier below 1 would wipe out (or negate) the line's pay.
                    eng::log::error("repetCalcLineInfo: wild multiplier %d at row %d reel %d taken as 1", m, row,
                                    reel);
                    continue;
                }
                multi[row][reel] = m;
            }
    }

    bool paidLine = false;
    int64_t lineMulti = 1;  // stays from line to line until recomputed
    const int lineCount = static_cast<int>(m_lineCells.size());

    // Appends a record whose cells are the lanes whose top bit is in `tops`.
    auto record = [&](const uint8_t* rows, unsigned kind, SymbolLinkTypeTag effect, int lineIdx, int count,
                      uint64_t tops) {
        m_validLines.emplace_back();
        LineInfoTag& rec = m_validLines.back();
        rec.iSymbolType = static_cast<TAG_SYMBOL_TYPE>(kind);
        rec.iEffectType = effect;
        rec.iLineIdx = lineIdx;
        rec.iSymbolNum = count;
        rec.lWildMulti = lineMulti;
        for (int r = 0; r < kReelCols; ++r) {
            rec.vecLinePoint[static_cast<size_t>(r)] = cfg.getCellPos(rows[r], r);
            if (tops & (0x80ull << (8 * r))) rec.vecMatrixPos.push_back({rows[r], r});
        }
    };
    auto leading = [](int n) { return n >= kReelCols ? kLaneTops : kLaneTops & ((1ull << (8 * n)) - 1); };

    // Wilds, the wild multiplier, the wild line and the paying run of one line.
    auto payLine = [&](int li, const uint8_t* rows, uint64_t x) __attribute__((always_inline)) {
        const uint64_t notWild = nonZeroLanes(x ^ (kWild * kLaneOnes));
        if (repeat) {
            int64_t m = 1;
            for (uint64_t w = notWild ^ kLaneTops; w; w &= w - 1) {
                const int r = std::countr_zero(w) >> 3;
                const int64_t f = multi[rows[r]][r];
                if (m > kMaxWildMulti / f) {
                    eng::log::error("repetCalcLineInfo: wild multiplier of line %d capped at %lld", li,
                                    static_cast<long long>(kMaxWildMulti));
                    m = kMaxWildMulti;
                } else {
                    m *= f;
                }
            }
            lineMulti = m;
        }

        // The line's kind: its first non-wild cell (the fifth cell if all are wild).
        const int wilds = firstLane(notWild);
        const unsigned kind = laneValue(x, std::min(wilds, kReelCols - 1));
        const int run = firstLane(nonZeroLanes(x ^ (kind * kLaneOnes)) & notWild);
        if (run < 3) return;  // also rules out three or more leading wilds
        if (kind == kScatter || kind == kBonus) {
            // Wilds leading up to a scatter or bonus on reel 4 or 5; no pay.
            if (wilds >= 3 && wilds < kReelCols) record(rows, kWild, EFFECT_IDLE, li, wilds, leading(wilds));
            return;
        }
        // Paying run from reel 1, wilds standing in for the line's kind.
        paidLine = true;
        if (run == kReelCols) {
            record(rows, kind, EFFECT_FIVE_OF_KIND, li, run, kLaneTops);
            m_vecSymbolEffectType.insert(EFFECT_FIVE_OF_KIND);
        } else {
            record(rows, kind, EFFECT_IDLE, li, run, leading(run));
        }
    };
    auto gather = [&](const uint8_t* rows) {
        return lane[0][rows[0]] | lane[1][rows[1]] | lane[2][rows[2]] | lane[3][rows[3]] | lane[4][rows[4]];
    };

    if (!repeat && !scatterTriggers && !bonusTriggers) {
        // Usual case, no trigger possible: only the lines whose first three
        // cells admit a common kind can make a record; visit those alone,
        // in line order.
        for (uint64_t cand = runCandidates(lane); cand; cand &= cand - 1) {
            const int li = std::countr_zero(cand);
            const uint8_t* rows = m_lineCells[static_cast<size_t>(li)].row;
            payLine(li, rows, gather(rows));
        }
    } else {
        // A re-evaluation looks at every line: the wild multiplier carries
        // from line to line into the trigger records.
        const uint64_t cand = repeat ? ~0ull : runCandidates(lane);
        for (int li = 0; li < lineCount; ++li) {
            const uint8_t* rows = m_lineCells[static_cast<size_t>(li)].row;
            const uint64_t x = gather(rows);
            if (scatterTriggers) {
                const uint64_t scatters = lanesOf(x, kScatter);
                const int n = laneCount(scatters);
                if (n > 2) {
                    record(rows, kScatter, EFFECT_FREE_SPIN, li, n, scatters);
                    m_vecSymbolEffectType.insert(EFFECT_FREE_SPIN);
                    m_nextFreeTimes = std::max(m_nextFreeTimes, n == 3 ? 5 : 2 * n);
                }
            }
            if (bonusTriggers) {
                const uint64_t bonuses = lanesOf(x, kBonus);
                const int n = laneCount(bonuses);
                if (n > 2) {
                    record(rows, kBonus, EFFECT_BONUS, li, n, bonuses);
                    m_vecSymbolEffectType.insert(EFFECT_BONUS);
                }
            }
            if (cand >> li & 1u) payLine(li, rows, x);
        }
    }

    if (repeat) return;

    m_preparedSquare = SQUARE_NULL;
    if (mode == SLOT_MODE_SQUARE && paidLine) {
        m_preparedSquare = squareCheck(&grid[0][0]);
        if (m_preparedSquare != SQUARE_NULL) m_vecSymbolEffectType.insert(ANIMATION_SQUARE);
    }
    if (mode == SLOT_MODE_DOWN && !m_validLines.empty()) m_vecSymbolEffectType.insert(EFFECT_DOWN_MODE_EXPLOSION);
}

ENUM_SQUARE_TYPE GameLineLogic::squareCheck(const uint8_t* kinds) const {
    const int rows = std::clamp(config().getReelRowNum(), 0, kMaxReelRows);
    for (int reel = 0; reel < 3; ++reel) {
        bool other = false;
        for (int row = 0; row < rows; ++row) {
            const uint8_t v = kinds[row * kReelCols + reel];
            if (v != SYMBOL_TYPE_0 && v != SYMBOL_TYPE_1) other = true;
        }
        if (!other) continue;
        if (reel == 0) return SQUARE_NULL;
        if (!m_squarePartialAllowed) return SQUARE_NULL;
        return reel == 1 ? SQUARE_ONE_REEL : SQUARE_TWO_REEL;
    }
    return SQUARE_THREE_REEL;
}

// ---------------------------------------------------------------------------
// Reel anticipation

int GameLineLogic::getReelActionInfo(int reel) const {
    if (reel < 0 || reel >= kReelCols) {
        eng::log::error("getReelActionInfo: reel %d outside 0..4", reel);
        return 0;
    }
    resolveAnticipation();
    return m_reelActionInfo[reel];
}

int GameLineLogic::getReelActionLength(int reel) const {
    if (reel < 0 || reel >= kReelCols) {
        eng::log::error("getReelActionLength: reel %d outside 0..4", reel);
        return 0;
    }
    return m_reelActionLength[reel];
}

void GameLineLogic::setReelLenght() {
    resolveAnticipation();
    const int reels = std::clamp(config().getReelColNum(), 0, kReelCols);
    for (int r = 0; r < reels; ++r) {
        const int info = m_reelActionInfo[r];
        if (info >= 0 && info <= 2)
            m_reelActionLength[r] = r + 2;
        else if (info == 3)
            m_reelActionLength[r] = 3 * r - 3;
    }
}

// ---------------------------------------------------------------------------
// Effect queue

void GameLineLogic::saveCurrSpinAllEffectData() {
    m_vecCurrSpinEffectType.clear();
    m_currChangeWildReels.clear();
    m_currMultiWildNum = 0;
    for (uint32_t b = m_vecSymbolEffectType.bits(); b; b &= b - 1)
        m_vecCurrSpinEffectType.push_back(static_cast<SymbolLinkTypeTag>(std::countr_zero(b)));
    m_currFreeSpinEffectTimes = m_nextFreeTimes;
    m_currSquare = m_preparedSquare;
    if (m_transform) {
        const auto& reels = m_transform->changedWildReels();
        m_currChangeWildReels.assign(reels.begin(), reels.end());
        m_currMultiWildNum = m_transform->multiWildCount();
    }
    m_vecSymbolEffectType.clear();
}

void GameLineLogic::saveCurrModeTwoEffectData() {
    for (int e = 0; e < kEffectKindCount; ++e) {
        const auto effect = static_cast<SymbolLinkTypeTag>(e);
        if (!m_vecSymbolEffectType.contains(effect)) continue;
        if (std::find(m_vecCurrSpinEffectType.begin(), m_vecCurrSpinEffectType.end(), effect) ==
            m_vecCurrSpinEffectType.end())
            m_vecCurrSpinEffectType.push_back(effect);
    }
    m_currFreeSpinEffectTimes = m_nextFreeTimes;
    m_vecSymbolEffectType.clear();
}

SymbolLinkTypeTag GameLineLogic::getOneEffectType() {
    auto& q = m_vecCurrSpinEffectType;
    if (q.empty()) {
        ENG_ASSERT(false, "======getOneEffectType");
        return EFFECT_IDLE;
    }
    std::sort(q.begin(), q.end());
    if (config().getSlotMode() == SLOT_MODE_DOWN) {
        // The award goes before the explosion; with no explosion queued it
        // keeps its place (it must never be lost).
        auto free = std::find(q.begin(), q.end(), EFFECT_FREE_SPIN);
        auto boom = std::find(q.begin(), q.end(), EFFECT_DOWN_MODE_EXPLOSION);
        if (free != q.end() && boom != q.end() && boom < free) std::rotate(boom, free, free + 1);
    }
    return q.front();
}

void GameLineLogic::removeUsedEffectType() {
    if (!m_vecCurrSpinEffectType.empty()) m_vecCurrSpinEffectType.erase(m_vecCurrSpinEffectType.begin());
}

void GameLineLogic::removeAnimationOrEffectType(SymbolLinkTypeTag effect) {
    auto it = std::find(m_vecCurrSpinEffectType.begin(), m_vecCurrSpinEffectType.end(), effect);
    if (it != m_vecCurrSpinEffectType.end()) m_vecCurrSpinEffectType.erase(it);
}

void GameLineLogic::subOnceFreeSpinCount() {
    if (m_freeSpinCount < 1) {
        ENG_ASSERT(false, "subOnceFreeSpinCount error!!!");
        return;
    }
    --m_freeSpinCount;
}

void GameLineLogic::gameOverBackHomeClear() {
    m_vecCurrSpinEffectType.clear();
    m_vecSymbolEffectType.clear();
    m_currChangeWildReels.clear();
    m_freeSpinCount = 0;
}
