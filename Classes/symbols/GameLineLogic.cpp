#include "symbols/GameLineLogic.h"

#include <algorithm>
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
    for (auto& line : m_vecLineType)
        for (int& row : line.iRow)
            if (row < 0 || row >= kMaxReelRows) {
                eng::log::error("setLineType: line %d row %d outside the window", line.iLineNum, row);
                row = std::clamp(row, 0, kMaxReelRows - 1);
            }
    rebuildLineCells();
}

void GameLineLogic::rebuildLineCells() {
    m_lineCells.clear();
    m_lineCells.reserve(m_vecLineType.size());
    for (const auto& line : m_vecLineType) {
        LineCells lc{};
        for (int r = 0; r < kReelCols; ++r)
            lc.cell[r] = static_cast<uint8_t>(std::clamp(line.iRow[r], 0, kMaxReelRows - 1) * kReelCols + r);
        m_lineCells.push_back(lc);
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

// One special symbol found on reel `reel` of the current line; `found`
// counts the special symbols of this kind found on the line so far.
void GameLineLogic::anticipate(int reel, int& found) {
    int* info = m_reelActionInfo;
    if (info[reel] != 3 && info[reel] != 2 && reel <= 3) {
        if (found == 0) {
            info[reel] = reel == 3 ? 0 : 1;
            ++found;
        } else if (found == 1) {
            info[reel] = 2;
            found = 2;
            for (int j = reel + 1; j < kReelCols; ++j) info[j] = 3;
        } else {
            ++found;
        }
    } else {
        ++found;
        if (found == 2)
            for (int j = reel + 1; j < kReelCols; ++j) info[j] = 3;
    }
}

void GameLineLogic::evaluate(bool repeat) {
    Config& cfg = config();
    const TYPE_SLOT_GAME_MODE mode = cfg.getSlotMode();

    m_validLines.clear();
    m_nextFreeTimes = 0;
    if (repeat)
        m_vecSymbolEffectType.clear();
    else
        std::fill(std::begin(m_reelActionInfo), std::end(m_reelActionInfo), 0);

    // Local copy of the window, cell index row * 5 + reel.
    uint8_t k[kMatrixCells];
    std::memcpy(k, &cfg.kindGrid()[0][0], sizeof k);
    if (mode == SLOT_MODE_SQUARE)
        for (uint8_t& v : k)
            if (v == SYMBOL_TYPE_1) v = SYMBOL_TYPE_0;

    // Which cells hold a scatter or bonus: lines without one skip those checks.
    uint32_t specialMask = 0;
    for (int i = 0; i < kMatrixCells; ++i)
        if (k[i] == kScatter || k[i] == kBonus) specialMask |= 1u << i;

    int64_t multi[kMatrixCells];
    if (repeat) {
        for (int i = 0; i < kMatrixCells; ++i) {
            multi[i] = 1;
            if (k[i] != kWild || !m_transform) continue;
            const int m = m_transform->wildMultiAt(i / kReelCols, i % kReelCols);
            if (m < 1) {
                // A multiplier below 1 would wipe out (or negate) the line's pay.
                eng::log::error("repetCalcLineInfo: wild multiplier %d at row %d reel %d taken as 1", m,
                                i / kReelCols, i % kReelCols);
                continue;
            }
            multi[i] = m;
        }
    }

    bool paidLine = false;
    int64_t lineMulti = 1;  // stays from line to line until recomputed
    const int lineCount = static_cast<int>(m_lineCells.size());

    auto record = [&](const uint8_t* cells, int kind, SymbolLinkTypeTag effect, int lineIdx, int count,
                      auto&& pick) -> LineInfoTag& {
        m_validLines.emplace_back();
        LineInfoTag& rec = m_validLines.back();
        rec.iSymbolType = static_cast<TAG_SYMBOL_TYPE>(kind);
        rec.iEffectType = effect;
        rec.iLineIdx = lineIdx;
        rec.iSymbolNum = count;
        rec.lWildMulti = lineMulti;
        for (int r = 0; r < kReelCols; ++r) {
            const int row = cells[r] / kReelCols;
            rec.vecLinePoint[static_cast<size_t>(r)] = cfg.getCellPos(row, r);
            if (pick(r)) rec.vecMatrixPos.push_back({row, r});
        }
        return rec;
    };

    for (int li = 0; li < lineCount; ++li) {
        const uint8_t* cells = m_lineCells[static_cast<size_t>(li)].cell;
        uint8_t v[kReelCols];
        uint32_t lineMask = 0;
        for (int r = 0; r < kReelCols; ++r) {
            v[r] = k[cells[r]];
            lineMask |= 1u << cells[r];
        }

        if (specialMask & lineMask) {
            // Scatter, then bonus: triggers and reel anticipation.
            for (int pass = 0; pass < 2; ++pass) {
                const uint8_t kind = pass == 0 ? kScatter : kBonus;
                int count = 0;
                int found = 0;
                for (int r = 0; r < kReelCols; ++r) {
                    if (v[r] != kind) continue;
                    ++count;
                    if (!repeat) anticipate(r, found);
                }
                if (count <= 2) continue;
                if (kind == kScatter) {
                    record(cells, kind, EFFECT_FREE_SPIN, li, count, [&](int r) { return v[r] == kind; });
                    m_vecSymbolEffectType.insert(EFFECT_FREE_SPIN);
                    const int award = count == 3 ? 5 : 2 * count;
                    m_nextFreeTimes = std::max(m_nextFreeTimes, award);
                } else {
                    record(cells, kind, EFFECT_BONUS, li, count, [&](int r) { return v[r] == kind; });
                    m_vecSymbolEffectType.insert(EFFECT_BONUS);
                }
            }
        }

        if (repeat) {
            int64_t m = 1;
            for (int r = 0; r < kReelCols; ++r) {
                if (v[r] != kWild) continue;
                const int64_t f = multi[cells[r]];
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

        int wilds = 0;
        while (wilds < kReelCols && v[wilds] == kWild) ++wilds;

        // Wilds leading up to a scatter or bonus on reel 4 or 5.
        if (wilds >= 3 && wilds < kReelCols && (v[wilds] == kScatter || v[wilds] == kBonus)) {
            const int lead = wilds;
            record(cells, kWild, EFFECT_IDLE, li, lead, [&](int r) { return r < lead; });
        }

        // Paying run from reel 1, wilds standing in for the line's kind.
        const int kind = wilds < kReelCols ? v[wilds] : v[kReelCols - 1];
        if (kind == kScatter || kind == kBonus) continue;
        int run = wilds;
        while (run < kReelCols && (v[run] == kind || v[run] == kWild)) ++run;
        if (run < 3) continue;
        paidLine = true;
        const int len = run;
        if (len == kReelCols) {
            record(cells, kind, EFFECT_FIVE_OF_KIND, li, len, [](int) { return true; });
            m_vecSymbolEffectType.insert(EFFECT_FIVE_OF_KIND);
        } else {
            record(cells, kind, EFFECT_IDLE, li, len, [&](int r) { return r < len; });
        }
    }

    if (repeat) return;

    m_preparedSquare = SQUARE_NULL;
    if (mode == SLOT_MODE_SQUARE && paidLine) {
        m_preparedSquare = squareCheck(&cfg.kindGrid()[0][0]);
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
    for (int e = 0; e < kEffectKindCount; ++e) {
        const auto effect = static_cast<SymbolLinkTypeTag>(e);
        if (m_vecSymbolEffectType.contains(effect)) m_vecCurrSpinEffectType.push_back(effect);
    }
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
        auto free = std::find(q.begin(), q.end(), EFFECT_FREE_SPIN);
        if (free != q.end()) {
            q.erase(free);
            auto boom = std::find(q.begin(), q.end(), EFFECT_DOWN_MODE_EXPLOSION);
            if (boom != q.end())
                q.insert(boom, EFFECT_FREE_SPIN);
            else
                ENG_ASSERT(false, "m_vecCurrSpinEffectType.insert failed!!");
        }
        if (q.empty()) {
            ENG_ASSERT(false, "======getOneEffectType");
            return EFFECT_IDLE;
        }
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
}
