/*
 * Turns the record of the open machine into the tables and numbers the rest of the game reads. A
 * video machine goes through updataSymbolTypeInfo, which sets the slot mode, then the symbol and
 * pay tables, the wild kinds, the bet list, the geometry and last the line count. A classic
 * machine goes through readModelInfo, which parses a model file, builds the symbol lists and cuts
 * the paylines to the line count. Both routes write m_gameLineNum and m_currBetList, so these
 * belong to whichever machine was loaded last. Player level and bet index are read from the data
 * store at each call.
 */
#include "symbols/Config.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "symbols/GameLineLogic.h"

namespace {

// One pairing of a level file's text with its mode. Both lookups scan the same table, so a new
// mode needs one row here and a case in updataWildType, whose default branch asserts.
struct SlotModeRow {
    const char* text;
    TYPE_SLOT_GAME_MODE mode;
};
constexpr SlotModeRow kSlotModes[] = {
    {"big_wild", SLOT_MODE_BIG_WILD},
    {"small_wild", SLOT_MODE_SMALL_WILD},
    {"big_symbol", SLOT_MODE_BIG_SYMBOL},
    {"down_mode", SLOT_MODE_DOWN},
    {"square_symbol", SLOT_MODE_SQUARE},
    {"change_to_wild", SLOT_MODE_CHANGE_TO_WILD},
    {"change_to_big_wild", SLOT_MODE_CHANGE_TO_BIG_WILD},
    {"change_to_small_wild", SLOT_MODE_CHANGE_TO_SMALL_WILD},
};

struct ClassicNames {
    const char* file;
    const char* layout;
    const char* payTable;
};
// The position in this table is the model number, so rows must not be reordered: model 3 loads
// mode104.csv, and classical mode 3 picks the layout and pay table of the same row.
constexpr ClassicNames kClassicNames[] = {
    {"mode101.csv", "GameScreenJackPot.ccbi", "PayTableLayerJackPot.ccbi"},
    {"mode102.csv", "GameScreenWildFillReel.ccbi", "PayTableLayerWildFillReel.ccbi"},
    {"mode103.csv", "GameScreenWildTenPay.ccbi", "PayTableLayerWildTenPay.ccbi"},
    {"mode104.csv", "GameScreenWildTriplePay.ccbi", "PayTableLayerWildTriplePay.ccbi"},
    {"mode105.csv", "GameScreenBouns.ccbi", "PayTableLayerBouns.ccbi"},
    {"mode106.csv", "GameScreenWildFiveFree.ccbi", "PayTableLayerWildFiveFree.ccbi"},
    {"mode107.csv", "GameScreenWildTwelvePay.ccbi", "PayTableLayerWildTwelvePay.ccbi"},
    {"mode108.csv", "GameScreenSpinTilWin.ccbi", "PayTableLayerSpinTilWin.ccbi"},
    {"mode109.csv", "GameScreenWildSevenPay.ccbi", "PayTableLayerWildSevenPay.ccbi"},
    {"mode10.csv", "GameScreenJackPot.ccbi", "PayTableLayerJackPotLite.ccbi"},
    {"mode1.csv", "", "PayTableLayerSimple.ccbi"},
};
constexpr int kClassicModelCount = static_cast<int>(sizeof kClassicNames / sizeof kClassicNames[0]);

// Indexed by button, giving a row of kClassicNames. Button 3 gives model 8, which is mode109.csv;
// several buttons share a model, so the mapping can't be reversed.
constexpr int kClassicButtonModel[] = {0, 4, 5, 8, 4, 5, 6, 8, 9, 0};

// The format must take a string and then an int, in that order. Results longer than 255 characters
// are cut by snprintf, not overflowed.
std::string format(const char* fmt, const std::string& name, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, name.c_str(), n);
    return buf;
}
std::string format(const char* fmt, const std::string& name) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, name.c_str());
    return buf;
}

uint32_t systemRandom() { return arc4random(); }

}  // namespace

// Order matters, because readModelInfo plays the first n entries: with 3 lines only the three
// straight ones count, and the two diagonals join at 4 and 5.
const LineTypeTag1 Config::kClassicLineMap[kClassicLines] = {
    {1, {1, 1, 1}}, {2, {0, 0, 0}}, {3, {2, 2, 2}}, {4, {0, 1, 2}}, {5, {2, 1, 0}},
};

// The instance is built on the first call and never deleted, so pointers to it stay valid until
// the process ends.
Config* Config::SharedConfig() {
    static Config* instance = new Config();
    return instance;
}

Config::Config(DataCenter* data, CsvUtil* csv) : m_data(data), m_csv(csv), m_random(systemRandom) {
    // m_kinds has no initialiser in the class, so this call gives the cells their first defined
    // values.
    resetResultMatrix();
    // Config keeps its own table from here on and has no reload, so the store must hold the level
    // table before construction. The parameter hides the method of the same name, hence this->.
    m_levelTable = this->data().getLevelTable();
    if (m_levelTable.empty()) eng::log::error("Config: the level experience table is empty");
}

DataCenter& Config::data() const { return m_data ? *m_data : *DataCenter::SharedDataCenter(); }
CsvUtil& Config::csv() const { return m_csv ? *m_csv : *CsvUtil::sharedCsvUtil(); }

// An empty function would throw when draw() calls it, so passing one restores the system source
// instead.
void Config::setRandomSource(RandomFn fn) { m_random = fn ? std::move(fn) : RandomFn(systemRandom); }

// Matches the whole text, case included. On a miss out is left untouched, so the caller must check
// the result before reading it.
bool Config::slotModeFromText(const std::string& text, TYPE_SLOT_GAME_MODE& out) {
    for (const auto& row : kSlotModes) {
        if (text == row.text) {
            out = row.mode;
            return true;
        }
    }
    return false;
}

const char* Config::slotModeText(int mode) {
    for (const auto& row : kSlotModes)
        if (row.mode == mode) return row.text;
    return "?";
}

// ---------------------------------------------------------------------------
// Geometry

float Config::updataReelSymbolInterval() {
    const int gaps = m_reelRowNum - 1;
    // A single row has no gap, and dividing by it would be a division by zero.
    if (gaps > 0)
        m_reelSymbolInterval =
            (m_reelHeight - 2.0f * static_cast<float>(m_topBottomInterval) - static_cast<float>(m_reelRowNum) * m_symbolSize) /
            static_cast<float>(gaps);
    else
        m_reelSymbolInterval = 0.0f;
    return m_reelSymbolInterval;
}

// Row 0 sits at the smallest y. With the 3-row numbers above and a gap of 23, row 1 is centred at
// 22 + 193 + 85 = 300, half of the 600 height. The gap is the stored one, so call
// updataReelSymbolInterval after changing the reel height.
eng::Vec2 Config::cellCentre(eng::Vec2 reelOrigin, int row) const {
    return {reelOrigin.x + m_reelWidth / 2.0f,
            reelOrigin.y + static_cast<float>(m_topBottomInterval) +
                static_cast<float>(row) * (m_symbolSize + m_reelSymbolInterval) + m_symbolSize / 2.0f};
}

float Config::getScreenResolutionScale() const {
    // Guards the division while no usable frame size is set.
    if (m_frameSize.height <= 0.0f) return getDesignResolutionScale();
    return m_frameSize.width / m_frameSize.height;
}

// ---------------------------------------------------------------------------
// Symbol table

void Config::updataSymbolTypeInfo() { updataSymbolTypeInfo(csv().levelInfo(), csv().levelFile()); }

int Config::playableLineCount(int requested, int mapSize, std::string_view source) {
    // The inner max keeps the upper bound from falling below 0, which clamp does not allow. A
    // request of 7 on a map of 5 gives 5, and a request of -2 gives 0.
    const int n = std::clamp(requested, 0, std::max(0, mapSize));
    if (n != requested) {
        const std::string from = source.empty() ? std::string("level record") : std::string(source);
        eng::log::error("%s, key line_num: %d lines, the line map has %d; %d lines are played and charged",
                        from.c_str(), requested, mapSize, n);
        // Only a count above the map asserts; a negative one is just logged.
        if (requested > mapSize) ENG_ASSERT(false, "csv line_num yuejie!!!!");
    }
    return n;
}

void Config::updataSymbolTypeInfo(const CsvLevelsInfo& level, std::string_view source) {
    m_symbolTable.clear();

    // Has no value until slotModeFromText succeeds, so it is read only in that branch. An unknown
    // text leaves the previous machine's mode in force.
    TYPE_SLOT_GAME_MODE mode;
    if (slotModeFromText(level.sSlotMode, mode))
        m_slotMode = mode;
    else
        eng::log::error("Config: unknown slot mode \"%s\", keeping mode %d", level.sSlotMode.c_str(),
                        static_cast<int>(m_slotMode));

    const auto& common = level.stcAllSymbol.vecCommonSymbol;
    const auto& special = level.stcAllSymbol.vecSpecialSymbol;
    if (common.size() < 9)
        eng::log::error("Config: %zu ordinary symbol pays, 9 needed; the rest pay 0", common.size());
    if (special.size() < 3)
        eng::log::error("Config: %zu special symbol pays, 3 needed; the rest pay 0", special.size());

    // A null pays still makes an entry, so lookups by kind find a name even when the level record
    // is short of pays.
    auto addEntry = [this](std::string name, int kind, const SymbolStructInfo* pays) {
        SymbolInfoTag e;
        e.sSymbolName = std::move(name);
        e.iSymbolType = static_cast<TAG_SYMBOL_TYPE>(kind);
        if (pays) {
            e.iThreeScore = pays->iThreeScore;
            e.iFourScore = pays->iFourScore;
            e.iFiveScore = pays->iFiveScore;
        }
        m_symbolTable.push_back(std::move(e));
    };
    // The names count down while the kinds count up: kind 0 ends in _9 and kind 8 in _1. Asset
    // names depend on this reversal.
    for (int i = 0; i < 9; ++i)
        addEntry(format("Socre_%s_%d", level.sLevelName, 9 - i), i,
                 static_cast<size_t>(i) < common.size() ? &common[static_cast<size_t>(i)] : nullptr);
    const char* specialNames[3] = {"Socre_%s_Scatter", "Socre_%s_Bonus", "Socre_%s_Wild"};
    for (int i = 0; i < 3; ++i)
        addEntry(format(specialNames[i], level.sLevelName), 9 + i,
                 static_cast<size_t>(i) < special.size() ? &special[static_cast<size_t>(i)] : nullptr);
    // Must follow the last addEntry, since the pay table is a flattened copy of m_symbolTable and
    // does not follow later changes to it.
    rebuildPayTable();

    updataWildType();
    // Called for its side effect of refreshing m_currBetList; the returned copy is dropped.
    getBetCoinNum();

    // Column and row counts, margin and symbol size change together, because the gap is computed
    // from them. An unknown text keeps all four from the machine before.
    if (level.sMatrixMode == "3x5") {
        m_reelColNum = 5;
        m_reelRowNum = 3;
        m_topBottomInterval = 22;
        m_symbolSize = 170.0f;
    } else if (level.sMatrixMode == "4x5") {
        m_reelColNum = 5;
        m_reelRowNum = 4;
        m_topBottomInterval = 4;
        m_symbolSize = 146.0f;
    } else {
        eng::log::error("Config: unknown matrix mode \"%s\", keeping %d rows", level.sMatrixMode.c_str(),
                        m_reelRowNum);
    }
    updataReelSymbolInterval();
    // Ten windows' worth of symbols: 30 for three rows, 40 for four.
    m_sliderSymbolNum = m_reelRowNum * 10;
    // After the geometry: the rows choose the line map.
    m_gameLineNum = playableLineCount(level.iLineNum, GameLineLogic::lineMapSize(m_reelRowNum), source);
}

void Config::rebuildPayTable() {
    // Clears the previous machine's pays first. Columns 0 to 2 are never filled afterwards, which
    // is why getSymbolPay gives 0 for short runs.
    for (auto& row : m_payTable) std::fill(std::begin(row), std::end(row), 0);
    for (const auto& e : m_symbolTable) {
        const int kind = e.iSymbolType;
        // The unsigned cast turns a negative kind into a huge number, so one comparison rejects
        // both ends of the range.
        if (static_cast<unsigned>(kind) >= kSymbolKindCount) continue;
        const int pays[3] = {e.iThreeScore, e.iFourScore, e.iFiveScore};
        for (int n = 0; n < 3; ++n) {
            if (pays[n] < 0) {
                // A negative pay would take coins on a winning line.
                eng::log::error("Config: kind %d pays %d for %d in a line; paid as 0", kind, pays[n], n + 3);
                continue;
            }
            // First entry of a kind wins, as in the lookups.
            if (m_payTable[kind][n + 3] == 0) m_payTable[kind][n + 3] = pays[n];
        }
    }
}

// Derives the kinds from m_slotMode alone. setSlotMode does not call this, so a caller that
// changes the mode by hand must do so itself.
void Config::updataWildType() {
    switch (m_slotMode) {
        case SLOT_MODE_BIG_WILD:
            m_wildType = SYMBOL_TYPE_WILD, m_bigSymbolType = SYMBOL_TYPE_WILD, m_symbolTypeNum = 11;
            break;
        case SLOT_MODE_SMALL_WILD:
        case SLOT_MODE_CHANGE_TO_BIG_WILD:
        case SLOT_MODE_CHANGE_TO_SMALL_WILD:
            m_wildType = SYMBOL_TYPE_WILD, m_bigSymbolType = SYMBOL_TYPE_BIG, m_symbolTypeNum = 12;
            break;
        case SLOT_MODE_BIG_SYMBOL:
        case SLOT_MODE_SQUARE:
        case SLOT_MODE_CHANGE_TO_WILD:
            m_wildType = SYMBOL_TYPE_WILD, m_bigSymbolType = SYMBOL_TYPE_0, m_symbolTypeNum = 11;
            break;
        case SLOT_MODE_DOWN:
            m_wildType = SYMBOL_TYPE_WILD, m_symbolTypeNum = 12;  // big kind of the last machine stays
            break;
        default:
            ENG_ASSERT(false, "no find slotgamemode");
            break;
    }
}

// A miss returns a blank entry, unlike seachSymbolTypeInfo, which falls back to the last entry of
// the table.
SymbolInfoTag Config::getSymbolTypeByEnumSymbolType(int kind) const {
    for (const auto& e : m_symbolTable)
        if (e.iSymbolType == kind) return e;
    ENG_ASSERT(false, "no find SymbolType by enumSymbolType!");
    return SymbolInfoTag{};
}

SymbolInfoTag Config::seachSymbolTypeInfo(const ValidSymbolTag& cell) const {
    for (const auto& e : m_symbolTable)
        if (e.iSymbolType == cell.iSymbolType) return e;
    ENG_ASSERT(false, "seachSymbolTypeInfo() can't seach symbol type data so return data is null!");
    return m_symbolTable.empty() ? SymbolInfoTag{} : m_symbolTable.back();
}

std::string Config::getBigSymbolCCbName() const {
    // Chosen from the slot mode and not from m_bigSymbolType, which holds SYMBOL_TYPE_BIG in the
    // small wild and change-to-wild-size modes.
    const int kind = m_slotMode == SLOT_MODE_BIG_WILD ? SYMBOL_TYPE_WILD : SYMBOL_TYPE_0;
    for (const auto& e : m_symbolTable)
        if (e.iSymbolType == kind) return e.sSymbolName;
    ENG_ASSERT(false, "getBigSymbolCCbName: no symbol of the big symbol kind");
    return {};
}

// ---------------------------------------------------------------------------
// Result matrix

void Config::saveValidSymbolPos(int row, int reel, eng::Vec2 p) {
    if (!inMatrix(row, reel)) {
        eng::log::error("saveValidSymbolPos: cell row %d reel %d outside the window", row, reel);
        return;
    }
    m_cellPos[row][reel] = p;
}

void Config::resetResultMatrix() {
    for (int r = 0; r < kMaxReelRows; ++r)
        for (int c = 0; c < kReelCols; ++c) {
            m_kinds[r][c] = SYMBOL_TYPE_WILD;
            m_cellPos[r][c] = {};
        }
}

ValidSymbolTag Config::matrixOutOfRange(int row, int reel) const {
    eng::log::error("getSelValidSymbolData: cell row %d reel %d outside the window", row, reel);
    return ValidSymbolTag{};
}

void Config::refuseCellKind(int row, int reel, int kind) const {
    eng::log::error("saveSelValidSymbolType: kind %d at row %d reel %d refused", kind, row, reel);
}

// ---------------------------------------------------------------------------
// Player level table

const EachLevelInfo& Config::levelRowForPlayer() const {
    // Static so that the returned reference outlives the call when there is no table.
    static const EachLevelInfo kEmpty;
    if (m_levelTable.empty()) return kEmpty;
    const long rows = static_cast<long>(m_levelTable.size());
    const long level = data().getCurrLevelIdx();
    // Levels count from 1 and rows from 0. With 10 rows, level 4 reads row 3, level 12 stays on
    // row 9 and level 0 is lifted to row 0.
    const long idx = std::clamp(std::min(level, rows) - 1, 0L, rows - 1);
    return m_levelTable[static_cast<size_t>(idx)];
}

// The list is a snapshot of the row for the present level. After a level-up it stays the old one
// until this runs again.
std::vector<int> Config::getBetCoinNum() {
    m_currBetList = levelRowForPlayer().vecBetCoin;
    return m_currBetList;
}

int Config::getCurrBetValue() const {
    if (m_currBetList.empty()) {
        eng::log::error("Config: the bet list is empty; bet 0");
        return 0;
    }
    const int n = static_cast<int>(m_currBetList.size());
    int idx = data().getLastBetValueIdx();
    if (idx < 0 || idx >= n) {
        eng::log::error("Config: bet index %d outside the bet list of %d", idx, n);
        // With four bets, index 7 becomes 3 and -1 becomes 0. Only the local value is corrected;
        // the store keeps its index, so the error is logged on each call.
        idx = std::clamp(idx, 0, n - 1);
    }
    return std::max(0, m_currBetList[static_cast<size_t>(idx)]);
}

int64_t Config::getPassLevelNeedExperienceVal() const { return levelRowForPlayer().lNeedExperience; }
int Config::getPassLevelHaveReward() const { return levelRowForPlayer().iLevelReward; }

// ---------------------------------------------------------------------------
// Classic machines

std::string Config::getFileNameByMode(int model) {
    if (model < 0 || model >= kClassicModelCount) return {};
    return kClassicNames[model].file;
}

std::string Config::getCCBNameByCurrMode() const {
    const int m = m_classicalMode;
    if (m < 0 || m >= kClassicModelCount) return {};
    return kClassicNames[m].layout;
}

std::string Config::getPayTableNameByCurrMode() const {
    const int m = m_classicalMode;
    if (m < 0 || m >= kClassicModelCount) return {};
    return kClassicNames[m].payTable;
}

int Config::getClassicalGameMode(int button) {
    if (button < 0 || button >= static_cast<int>(sizeof kClassicButtonModel / sizeof kClassicButtonModel[0])) {
        eng::log::error("getClassicalGameMode: no model for button %d; model 0", button);
        return 0;
    }
    return kClassicButtonModel[button];
}

// The symbol lists depend on m_classicalMode as well as on the record, and model does not set it,
// so set the classical mode before calling this.
void Config::readModelInfo(int model) {
    const std::string file = getFileNameByMode(model);
    if (file.empty()) eng::log::error("readModelInfo: no model file for model %d", model);
    CsvUtil& c = csv();
    // Cleared before parsing, and also when there is no file to parse.
    c.clearModeInfo();
    if (!file.empty()) c.modelInfoParse(file);
    c.printModelInfo();
    updateSymbolTypeInfo();
    if (m_classicClearHook) m_classicClearHook();
    sharedGameLineMap();
    // The line count is within the map already (updateSymbolTypeInfo).
    const int n = std::clamp(m_gameLineNum, 0, static_cast<int>(m_classicLineMap.size()));
    // Relies on updateSymbolTypeInfo having set m_gameLineNum and on sharedGameLineMap having
    // refilled the map just before.
    m_classicLineType.assign(m_classicLineMap.begin(), m_classicLineMap.begin() + n);
}

void Config::sharedGameLineMap() { m_classicLineMap.assign(std::begin(kClassicLineMap), std::end(kClassicLineMap)); }

void Config::updateSymbolTypeInfo() { updateSymbolTypeInfo(csv().modelInfo(), csv().modelFile()); }

void Config::updateSymbolTypeInfo(const CsvModelInfo& model, std::string_view source) {
    m_classicAll.clear();
    m_classicNormal.clear();
    m_classicMultiWilds.clear();
    m_classicFreeWilds.clear();
    m_gameLineNum = playableLineCount(model.iLineNum, kClassicLines, source);
    const std::string& name = model.iModelIdx;

    auto ordinary = [&](const char* fmt, int i, int kind, const int (&scores)[CsvModelInfo::kScoreCount],
                        const int (&colors)[CsvModelInfo::kColorCount]) {
        // A score of zero means the model lacks this symbol, so it enters neither list.
        if (scores[i] == 0) return;
        SymbolInfo s;
        s.sSymbolName = format(fmt, name, i);
        s.iSymbolType = static_cast<CLASSICAL_ENUM_SYMBOL_TYPE>(kind);
        s.stcWildInfo.iScoreMultiplyX = 0;
        s.iSameSymbolScore = scores[i];
        // Slots 0 to 2 hold the pay of each symbol, while slots 3 to 5 are shared by the whole
        // group: base score, colour score and move direction.
        s.iSameBaseScore = scores[3];
        s.iSameColorScore = scores[4];
        s.iMoveDirection = static_cast<MOVE_DIRECTION>(scores[5]);
        s.iSymbolColor = static_cast<SYMBOL_COLOR>(colors[i]);
        // Copy first, move second; the other way round would store an emptied name in
        // m_classicAll.
        m_classicAll.push_back(s);
        m_classicNormal.push_back(std::move(s));
    };
    for (int i = 0; i < 3; ++i) ordinary("Score_%s_bar_%d", i, CLASSICAL_SYMBOL_BAR_0 + i, model.iBarScore, model.iBarColor);
    for (int i = 0; i < 3; ++i)
        ordinary("Score_%s_seven_%d", i, CLASSICAL_SYMBOL_SEVEN_0 + i, model.iSevenScore, model.iSevenColor);
    // The model record carries no cherry pay, so no cherry entry is made.

    auto wild = [&](const char* fmt, int i, const WildSymbolInfo& w, std::vector<SymbolInfo>& list) {
        if (!w.bIsWild) ENG_ASSERT(false, "非wild属性！！");
        SymbolInfo s;
        s.sSymbolName = format(fmt, name, i);
        // Multiplier and free wilds get the same kind, so only the separate lists and stcWildInfo
        // tell them apart.
        s.iSymbolType = CLASSICAL_SYMBOL_WILD;
        s.stcWildInfo = w;
        s.iMoveDirection = static_cast<MOVE_DIRECTION>(w.iMoveDirection);
        s.iSameSymbolScore = w.iThreeWildScore;
        s.iSymbolColor = w.bSevenWild ? SYMBOL_COLOR_ALL : SYMBOL_COLOR_NONE;
        m_classicAll.push_back(s);
        list.push_back(std::move(s));
    };
    for (size_t i = 0; i < model.vecWildSymbol.size(); ++i)
        wild("Score_%s_wild_%d", static_cast<int>(i), model.vecWildSymbol[i], m_classicMultiWilds);
    for (size_t i = 0; i < model.vecFreeSymbol.size(); ++i)
        wild("Score_%s_free_%d", static_cast<int>(i), model.vecFreeSymbol[i], m_classicFreeWilds);

    // Only these two modes have an extra symbol. It goes into m_classicAll alone, so code reading
    // the normal list never meets it.
    if (m_classicalMode == CLASSICAL_MODE_JACKPOT || m_classicalMode == CLASSICAL_MODE_BONUS) {
        SymbolInfo s;
        s.stcWildInfo.iScoreMultiplyX = 0;
        if (m_classicalMode == CLASSICAL_MODE_JACKPOT) {
            s.sSymbolName = format("Score_%s_jackpot", name);
            s.iSymbolType = CLASSICAL_SYMBOL_JACKPOT;
            s.iSameSymbolScore = model.iJackPotScore;
        } else {
            s.sSymbolName = format("Score_%s_bonus", name);
            s.iSymbolType = CLASSICAL_SYMBOL_BONUS;
        }
        m_classicAll.push_back(std::move(s));
    }
    getBetCoinNum();
}

// Of 200 outcomes, 1 gives 50, 5 give 20, 20 give 10, 40 give 7 and the other 134 draw again for 2
// to 5. A scripted random source must therefore supply a second value when the first is 66 or more
// modulo 200.
void Config::setBonusMultipleResult() {
    const uint32_t r = draw() % 200;
    if (r == 0)
        m_bonusMultiple = 50;
    else if (r <= 5)
        m_bonusMultiple = 20;
    else if (r <= 25)
        m_bonusMultiple = 10;
    else if (r <= 65)
        m_bonusMultiple = 7;
    else
        m_bonusMultiple = 2 + static_cast<int>(draw() % 4);
}
