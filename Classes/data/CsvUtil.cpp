/*
 * Reads comma-separated tables into a cache by name and turns them into typed records: a video
 * machine's settings, a classic model's settings, and the experience and bet rows per level. Text
 * enters m_cache through loadFile or loadFromString, and a parse step then walks the cached rows.
 * The machine and model parsers choose a field by the key in the first cell and write into
 * m_levelInfo or m_modelInfo. Those records are cleared by separate calls, so without clearing, a
 * key absent from the new text keeps its earlier value. Malformed input is logged and parsing goes
 * on with what is usable.
 */
#include "data/CsvUtil.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "data/FileLoadUtil.h"
#include "data/StringUtil.h"

// The instance is created on first use and never deleted, so the pointer stays usable even while
// other static objects are being destroyed at exit.
CsvUtil* CsvUtil::sharedCsvUtil() {
    static CsvUtil* instance = new CsvUtil();
    return instance;
}

// ---------------------------------------------------------------------------
// Reader and cache

CsvUtil::Table CsvUtil::tableFromLines(const std::vector<std::string>& lines) {
    Table table;
    for (const auto& line : lines) {
        // Dropped lines take no row index, so row numbers count only the lines with content.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank line
        Row cells = StringUtil::tokenizeStr(line, ",");
        // tokenizeStr drops a trailing empty cell; keep it so "key," still
        // has a (blank) value cell.
        if (line.back() == ',') cells.emplace_back();
        // A carriage return left at the end of a cell would make "3x5" fail an exact comparison,
        // so it is cut off. For a line such as "key," with a carriage return behind it, this also
        // turns the last cell into the blank value.
        for (auto& cell : cells)
            while (!cell.empty() && cell.back() == '\r') cell.pop_back();
        table.push_back(std::move(cells));
    }
    return table;
}

CsvUtil::Table CsvUtil::parseTable(const std::string& content) {
    return tableFromLines(FileLoadUtil::splitLines(content));
}

bool CsvUtil::loadFile(const std::string& name) {
    auto lines = FileLoadUtil::shareFileLoadUtil()->readLines(name);
    // The entry is created before the read result is known. A failed read therefore replaces an
    // older table of this name with an empty one, and no stale rows can be parsed in its place.
    Table& table = m_cache[name];
    if (!lines) {
        eng::log::error("csv file %s cannot be read", name.c_str());
        table.clear();
        return false;
    }
    table = tableFromLines(*lines);
    // A file that was read but holds nothing except blank lines counts as a failure too.
    if (table.empty()) {
        eng::log::error("csv file %s is empty", name.c_str());
        return false;
    }
    return true;
}

// Stores text under a name as if it had come from a file, so the parse steps work on it unchanged.
// Empty text gives a table without rows and, unlike loadFile, no error.
void CsvUtil::loadFromString(const std::string& name, const std::string& content) {
    m_cache[name] = parseTable(content);
}

// The returned pointer refers into m_cache, so it holds only until the table of that name is
// loaded again or released. Null means the failure has already been logged.
const CsvUtil::Row* CsvUtil::findRow(int row, const std::string& name) const {
    auto it = m_cache.find(name);
    if (it == m_cache.end()) {
        eng::log::error("csv lookup in %s, which is not loaded", name.c_str());
        return nullptr;
    }
    if (row < 0 || static_cast<size_t>(row) >= it->second.size()) {
        eng::log::error("csv lookup of row %d outside %s (%zu rows)", row, name.c_str(), it->second.size());
        return nullptr;
    }
    return &it->second[static_cast<size_t>(row)];
}

// Rows come first and columns second. The column count is that of row 0 alone; rows may differ in
// length, so ask getRowCellCount before walking another one. An unknown or empty table gives 0 by
// 0 without a log line.
eng::Size CsvUtil::getFileRowColNum(const std::string& name) const {
    auto it = m_cache.find(name);
    if (it == m_cache.end() || it->second.empty()) return eng::Size(0, 0);
    return eng::Size(static_cast<float>(it->second.size()), static_cast<float>(it->second[0].size()));
}

int CsvUtil::getRowCellCount(int row, const std::string& name) const {
    auto it = m_cache.find(name);
    if (it == m_cache.end() || row < 0 || static_cast<size_t>(row) >= it->second.size()) return 0;
    return static_cast<int>(it->second[static_cast<size_t>(row)].size());
}

// Hands out the cell's own characters rather than a copy, so the pointer must not be kept past a
// reload or release of the table. A row or column out of range is logged and gives "", so the
// result is never null.
const char* CsvUtil::get(int row, int col, const std::string& name) const {
    const Row* r = findRow(row, name);
    if (!r) return "";
    if (col < 0 || static_cast<size_t>(col) >= r->size()) {
        eng::log::error("csv lookup of cell %d,%d outside %s", row, col, name.c_str());
        return "";
    }
    return (*r)[static_cast<size_t>(col)].c_str();
}

// A failed lookup reaches the conversion as an empty string, already logged by get.
int CsvUtil::getInt(int row, int col, const std::string& name) const { return StringUtil::toInt(get(row, col, name)); }

long CsvUtil::getLong(int row, int col, const std::string& name) const { return StringUtil::toLong(get(row, col, name)); }

void CsvUtil::releaseFile(const std::string& name) { m_cache.erase(name); }

bool CsvUtil::isFileLoaded(const std::string& name) const { return m_cache.count(name) != 0; }

// ---------------------------------------------------------------------------
// Video machine configuration

namespace {

// Holds references to the file name and to the key cell in the table, so it must not be kept after
// the callback that receives it returns.
struct ParseContext {
    const std::string& file;
    const std::string& key;
    // Where the key's numbers come from, for the checked reader; `item`
    // numbers a piece of a list.
    StringUtil::NumberSource at(int item = 0) const {
        StringUtil::NumberSource s;
        s.file = file;
        s.key = key;
        s.item = item;
        return s;
    }
};

// Calls fn(key, value, ctx) for each non-empty "key,value" row; a row with
// no value cell logs and reads as "".
template <class Fn>
void forEachKeyValue(const CsvUtil::Table& table, const std::string& file, Fn fn) {
    // Static, so the missing value can be passed by reference just like a real cell.
    static const std::string kNoValue;
    for (size_t i = 0; i < table.size(); ++i) {
        const CsvUtil::Row& row = table[i];
        if (row.empty()) continue;
        const std::string& key = row[0];
        if (row.size() < 2)
            eng::log::error("%s: line %zu (\"%.32s\") has no value cell", file.c_str(), i + 1, key.c_str());
        // Cells after the second are ignored, so a comma inside a value would cut it short; lists
        // within a value are joined by ';' or '-' instead.
        fn(key, row.size() >= 2 ? row[1] : kNoValue, ParseContext{file, key});
    }
}

void reportCount(const ParseContext& ctx, size_t got, int expected) {
    eng::log::error("%s: \"%s\" has %zu items, expected %d", ctx.file.c_str(), ctx.key.c_str(), got, expected);
}

// Replaces the whole list. A short one is padded with zeros, while a long one is logged but kept
// in full: with five expected, "1;2;3" becomes 1, 2, 3, 0, 0.
void setIntList(std::vector<int>& field, const std::string& value, int expected, const ParseContext& ctx) {
    field = StringUtil::readIntList(value, ";", ctx.at());
    if (field.size() != static_cast<size_t>(expected)) {
        reportCount(ctx, field.size(), expected);
        if (field.size() < static_cast<size_t>(expected)) field.resize(static_cast<size_t>(expected), 0);
    }
}

// Item `index` (from 1) of three integers joined by '-'; missing values
// read as 0.
std::vector<int> tripleOf(const std::string& item, int index, const ParseContext& ctx) {
    std::vector<int> v = StringUtil::readIntList(item, "-", ctx.at(index));
    if (v.size() != 3) {
        eng::log::error("%s: \"%s\" item \"%.32s\" has %zu values, expected 3", ctx.file.c_str(), ctx.key.c_str(),
                        item.c_str(), v.size());
        // The resize both pads and cuts: "5-10" becomes 5, 10, 0, and a fourth value is dropped.
        // Callers can then index 0 to 2 without a test.
        v.resize(3, 0);
    }
    return v;
}

void setScoreList(std::vector<SymbolStructInfo>& field, const std::string& value, int expected,
                  const ParseContext& ctx) {
    field.clear();
    const std::vector<std::string> items = StringUtil::tokenizeStr(value, ";");
    if (items.size() != static_cast<size_t>(expected)) reportCount(ctx, items.size(), expected);
    // Taking the larger of the two counts leaves entries with zero pays for missing items and
    // makes room for surplus ones, so the index below always fits.
    field.resize(std::max(items.size(), static_cast<size_t>(expected)));
    for (size_t i = 0; i < items.size(); ++i) {
        // The text gives the pays for three, four and five in that order, while the struct
        // declares them five first, so they are assigned by name. "5-20-100" pays 5 for three, 20
        // for four and 100 for five.
        const std::vector<int> v = tripleOf(items[i], static_cast<int>(i) + 1, ctx);
        field[i].iThreeScore = v[0];
        field[i].iFourScore = v[1];
        field[i].iFiveScore = v[2];
    }
}

void setBigSymbolList(std::vector<BigSymbolProb>& field, const std::string& value, int expected,
                      const ParseContext& ctx) {
    field.clear();
    const std::vector<std::string> items = StringUtil::tokenizeStr(value, ";");
    if (items.size() != static_cast<size_t>(expected)) reportCount(ctx, items.size(), expected);
    for (size_t i = 0; i < items.size(); ++i) {
        const std::vector<int> v = tripleOf(items[i], static_cast<int>(i) + 1, ctx);
        field.push_back(BigSymbolProb{v[0], v[1], v[2]});
    }
    // Reels without an item get a triple of zeros. The size test keeps surplus items, which a
    // plain resize would cut away.
    if (field.size() < static_cast<size_t>(expected)) field.resize(static_cast<size_t>(expected));
}

}  // namespace

void CsvUtil::clearCsvLevelInfo() {
    m_levelInfo = CsvLevelsInfo();
    m_levelFile.clear();
}

// Clears the old record, parses the new file, refreshes the dependent tables and only then judges
// whether the machine can be played. On false the previous machine is not brought back: the record
// holds whatever was read.
bool CsvUtil::getCsvForPayoutCtrlOpenLevel(const std::string& name) {
    clearCsvLevelInfo();
    char file[256];
    std::snprintf(file, sizeof file, "Cvs_Config_%s.csv", name.c_str());
    const bool read = levelsInfoParser(file);
    ENG_DEBUG_LOG("%s", describeLevelInfo().c_str());
    // The symbol and outcome tables follow the record even when it is
    // unusable, so nothing of the previous machine lingers.
    updataGameInfoByCsv();
    if (!read) return false;
    const CsvLevelsInfo& l = m_levelInfo;
    // The tests run in order and the first failure is the one logged. The symbol list is empty
    // only when its key never appeared, because setScoreList pads it to nine entries even for an
    // empty value.
    const char* why = nullptr;
    if (l.sMatrixMode != "3x5" && l.sMatrixMode != "4x5") why = "no matrix size (matarix_mode 3x5 or 4x5)";
    else if (l.stcAllSymbol.vecCommonSymbol.empty()) why = "no symbols (comm_symbol_score)";
    else if (l.iLineNum <= 0) why = "no lines (line_num)";
    else if (l.sSlotGameUI.empty()) why = "no play layout (game_ui_name)";
    if (why) {
        eng::log::error("%s: not a playable machine: %s", file, why);
        return false;
    }
    return true;
}

// The rows are needed only during parsing, since the record takes copies, so the table is released
// at once. After a failed load the table is empty and the parse changes nothing but m_levelFile.
bool CsvUtil::levelsInfoParser(const std::string& file) {
    const bool read = loadFile(file);
    parseLevelFromCache(file);
    releaseFile(file);
    return read;
}

// Takes the same path for text in memory, with the bracketed name standing in for a file name in
// log messages. It neither clears the record nor refreshes the dependent tables, so the values
// merge into the record as it stands.
void CsvUtil::levelsInfoParseText(const std::string& content) {
    static const std::string kName = "<level text>";
    loadFromString(kName, content);
    parseLevelFromCache(kName);
    releaseFile(kName);
}

void CsvUtil::parseLevelFromCache(const std::string& file) {
    using namespace level_counts;
    m_levelFile = file;
    auto it = m_cache.find(file);
    // With no table of this name the record is left alone, although m_levelFile already carries
    // the name.
    if (it == m_cache.end()) return;
    CsvLevelsInfo& info = m_levelInfo;
    forEachKeyValue(it->second, file, [&](const std::string& key, const std::string& value, const ParseContext& ctx) {
        // Read only for the int keys, so that a text value is never taken
        // for a bad number.
        auto intValue = [&] { return StringUtil::readInt(value, ctx.at()); };

        // Keys are compared exactly, including spellings such as "matarix_mode"; changing one here
        // without the data files would leave its field unset. A key given twice keeps its last
        // value, and an unknown key is only noted in the debug log.
        if (key == "level_idx") info.sLevelName = value;
        else if (key == "matarix_mode") info.sMatrixMode = value;
        else if (key == "slot_mode") info.sSlotMode = value;
        else if (key == "comm_symbol_score") setScoreList(info.stcAllSymbol.vecCommonSymbol, value, kCommonSymbols, ctx);
        else if (key == "spec_symbol_score") setScoreList(info.stcAllSymbol.vecSpecialSymbol, value, kSpecialSymbols, ctx);
        else if (key == "line_num") info.iLineNum = intValue();
        else if (key == "game_ui_name") info.sSlotGameUI = value;
        else if (key == "comm_small_wild_prob") setIntList(info.vecReelWildProb, value, kReels, ctx);
        else if (key == "comm_bonus_prob") setIntList(info.vecReelBonusPro, value, kReels, ctx);
        else if (key == "comm_scatter_prob") setIntList(info.vecReelScatterPro, value, kReels, ctx);
        else if (key == "comm_symbol_prob_9") info.iReelSymLev9Pro = intValue();
        else if (key == "comm_symbol_prob_8") info.iReelSymLev8Pro = intValue();
        else if (key == "comm_symbol_prob_7") info.iReelSymLev7Pro = intValue();
        else if (key == "comm_symbol_prob_6") info.iReelSymLev6Pro = intValue();
        else if (key == "comm_symbol_prob_5") info.iReelSymLev5Pro = intValue();
        else if (key == "comm_symbol_prob_4") info.iReelSymLev4Pro = intValue();
        else if (key == "comm_symbol_prob_3") info.iReelSymLev3Pro = intValue();
        else if (key == "comm_symbol_prob_2") info.iReelSymLev2Pro = intValue();
        else if (key == "comm_symbol_prob_1") info.iReelSymLev1Pro = intValue();
        else if (key == "bonus_prob") setIntList(info.vecBonusAccuProb, value, kBonusAccu, ctx);
        else if (key == "scatter_prob") setIntList(info.vecScatterAccuProb, value, kScatterAccu, ctx);
        else if (key == "big_symbol_prob") setBigSymbolList(info.vecBigWildAccuProb, value, kBigSymbol, ctx);
        else if (key == "five_kind_prob") setIntList(info.vecFiveOfTheKindProb, value, kFiveOfTheKind, ctx);
        else if (key == "invalid_bonus_prob") setIntList(info.vecInvalidBonusProb, value, kInvalidBonus, ctx);
        else if (key == "invalid_scatter_prob") setIntList(info.vecInvalidScatterProb, value, kInvalidScatter, ctx);
        else if (key == "square_symbol_prob") setIntList(info.vecSquareSymbolProb, value, kSquare, ctx);
        else if (key == "change_to_wild_prob") setIntList(info.vecChangeToWildProb, value, kChangeToWild, ctx);
        else if (key == "free_wild_prob") setIntList(info.vecFreeSpinWildProb, value, kFreeSpinWild, ctx);
        else if (key == "change_to_multi_wild_prob")
            setIntList(info.vecChangeToMultiWildProb, value, kChangeToMultiWild, ctx);
        else if (key == "rand_wild_multi_prob")
            setIntList(info.vecChangeSmallWildMultiProb, value, kSmallWildMulti, ctx);
        else ENG_DEBUG_LOG("%s: key %s not found", file.c_str(), key.c_str());
    });
}

namespace {
// A list stays empty when its key was missing from the file. Each reel then reads as weight 0 with
// an error logged, instead of indexing past the end.
int reelValue(const std::vector<int>& list, int reel, const char* what) {
    if (reel < 0 || static_cast<size_t>(reel) >= list.size()) {
        eng::log::error("%s has no value for reel %d", what, reel);
        return 0;
    }
    return list[static_cast<size_t>(reel)];
}

// The array lists the fields in type order, so type t uses the weight numbered 9 - t: type 0 reads
// iReelSymLev9Pro and type 8 reads iReelSymLev1Pro. There is no range test here; the caller must
// have limited type to 0..8.
int ordinaryWeight(const CsvLevelsInfo& info, int type) {
    const int weights[9] = {info.iReelSymLev9Pro, info.iReelSymLev8Pro, info.iReelSymLev7Pro,
                            info.iReelSymLev6Pro, info.iReelSymLev5Pro, info.iReelSymLev4Pro,
                            info.iReelSymLev3Pro, info.iReelSymLev2Pro, info.iReelSymLev1Pro};
    return weights[type];
}
}  // namespace

// Types 0 to 8 have one weight that holds for every reel, while 9 (scatter), 10 (bonus) and 11
// (small wild) take theirs from a list with one value per reel. A type or reel out of range is
// logged and gives 0.
int CsvUtil::getReelSymProByEnumSymType(int type, int reel) const {
    if (type < 0 || type > 11 || reel < 0 || reel > 4) {
        eng::log::error("getReelSymProByEnumSymType: symbol type %d / reel %d out of range", type, reel);
        return 0;
    }
    if (type <= 8) return ordinaryWeight(m_levelInfo, type);
    if (type == 9) return reelValue(m_levelInfo.vecReelScatterPro, reel, "comm_scatter_prob");
    if (type == 10) return reelValue(m_levelInfo.vecReelBonusPro, reel, "comm_bonus_prob");
    return reelValue(m_levelInfo.vecReelWildProb, reel, "comm_small_wild_prob");
}

// Differs from getReelSymProByEnumSymType only for scatter and bonus, which read their own
// "invalid" lists. The other types fall through to the usual weight, so type 11 on reel 2 still
// gives the third value of comm_small_wild_prob.
int CsvUtil::getInvalidSpecSymbProb(int type, int reel) const {
    if (type < 0 || type > 11 || reel < 0 || reel > 4) {
        eng::log::error("getInvalidSpecSymbProb: symbol type %d / reel %d out of range", type, reel);
        return 0;
    }
    if (type == 9) return reelValue(m_levelInfo.vecInvalidScatterProb, reel, "invalid_scatter_prob");
    if (type == 10) return reelValue(m_levelInfo.vecInvalidBonusProb, reel, "invalid_bonus_prob");
    return getReelSymProByEnumSymType(type, reel);
}

// The dependent tables are reached through an installed callback; with none set this does nothing,
// so a record can be parsed on its own.
void CsvUtil::updataGameInfoByCsv() {
    if (m_gameInfoUpdater) m_gameInfoUpdater();
}

namespace {
std::string joinInts(const std::vector<int>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) s += ';';
        s += std::to_string(v[i]);
    }
    return s;
}
}  // namespace

// Writes each symbol's pays in the order three, four, five, the same as in the file, so the log
// line can be compared with the source text directly.
std::string CsvUtil::describeLevelInfo() const {
    const CsvLevelsInfo& l = m_levelInfo;
    std::ostringstream os;
    os << "level " << l.sLevelName << " matrix " << l.sMatrixMode << " mode " << l.sSlotMode << " ui "
       << l.sSlotGameUI << " lines " << l.iLineNum << " pays";
    for (const auto& s : l.stcAllSymbol.vecCommonSymbol)
        os << ' ' << s.iThreeScore << '-' << s.iFourScore << '-' << s.iFiveScore;
    os << " special";
    for (const auto& s : l.stcAllSymbol.vecSpecialSymbol)
        os << ' ' << s.iThreeScore << '-' << s.iFourScore << '-' << s.iFiveScore;
    os << " bonus " << joinInts(l.vecBonusAccuProb) << " scatter " << joinInts(l.vecScatterAccuProb);
    return os.str();
}

// ---------------------------------------------------------------------------
// Classic models

void CsvUtil::clearModeInfo() {
    // Assigning a fresh record restores the declared defaults, which are not all zero: one line,
    // for example, and 3 for each entry of iLineMiddleProb.
    m_modelInfo = CsvModelInfo();
    m_modelFile.clear();
}

// Unlike levelsInfoParser this leaves the table cached, so its raw rows can still be looked up by
// file name. A failed load leaves an empty table, and then no field of the record changes. Call
// clearModeInfo first when switching models.
void CsvUtil::modelInfoParse(const std::string& file) {
    loadFile(file);
    parseModelFromCache(file);
}

void CsvUtil::modelInfoParseText(const std::string& content) {
    static const std::string kName = "<model text>";
    loadFromString(kName, content);
    parseModelFromCache(kName);
    releaseFile(kName);
}

namespace {

// N is deduced from the array itself, so surplus values are logged and dropped rather than written
// past its end. Missing values leave their elements as they were: "5;10" for six scores sets only
// the first two.
template <size_t N>
void setFixedArray(int (&field)[N], const std::string& value, const char* delim, const ParseContext& ctx) {
    const std::vector<int> v = StringUtil::readIntList(value, delim, ctx.at());
    if (v.size() > N)
        eng::log::error("%s: \"%s\" has %zu values, at most %zu are used", ctx.file.c_str(), ctx.key.c_str(),
                        v.size(), N);
    for (size_t i = 0; i < v.size() && i < N; ++i) field[i] = v[i];
}

// `index`: the item's place in its list, from 1 (0: the whole value).
WildSymbolInfo wildOf(const std::string& item, int index, bool sevenWild, const ParseContext& ctx) {
    // Values are taken by position, and the order in the text is not the order of the struct's
    // fields. Whatever is missing at the end keeps its default: "1-50" gives a wild that pays 50
    // for three, with multiplier 1 and no free spins.
    const std::vector<int> v = StringUtil::readIntList(item, "-", ctx.at(index));
    if (v.size() != 6)
        eng::log::error("%s: \"%s\" item \"%.32s\" has %zu values, expected 6", ctx.file.c_str(), ctx.key.c_str(),
                        item.c_str(), v.size());
    WildSymbolInfo w;
    if (v.size() > 0) w.bIsWild = v[0] != 0;
    if (v.size() > 1) w.iThreeWildScore = v[1];
    if (v.size() > 2) w.iScoreMultiplyX = v[2];
    if (v.size() > 3) w.iFreeSpinTimes = v[3];
    if (v.size() > 4) w.bWildFill = v[4] != 0;
    if (v.size() > 5) w.iMoveDirection = v[5];
    w.bSevenWild = sevenWild;
    return w;
}

// Entries keep their order in the text, which matters because wild_each_prob and
// wild_each_free_prob hold a total followed by one weight per entry. Reordering here would pair
// weights with the wrong symbols.
void setWildList(std::vector<WildSymbolInfo>& field, const std::string& value, const ParseContext& ctx) {
    field.clear();
    const std::vector<std::string> items = StringUtil::tokenizeStr(value, ";");
    for (size_t i = 0; i < items.size(); ++i) field.push_back(wildOf(items[i], static_cast<int>(i) + 1, false, ctx));
}

}  // namespace

void CsvUtil::parseModelFromCache(const std::string& file) {
    m_modelFile = file;
    auto it = m_cache.find(file);
    if (it == m_cache.end()) return;
    CsvModelInfo& m = m_modelInfo;
    forEachKeyValue(it->second, file, [&](const std::string& key, const std::string& value, const ParseContext& ctx) {

        // Separators differ from key to key: jackpot_prob is split at '-', wild_each_prob at ';'.
        // Three keys fill vecWildSymbol, namely wild_symbol_score, wild_fill_score and
        // wild_seven_score; each clears it first, so the last of them in the file decides.
        if (key == "model_idx") m.iModelIdx = value;
        else if (key == "line_num") m.iLineNum = StringUtil::readInt(value, ctx.at());
        else if (key == "matarix_mode") m.sMatrixMode = value;
        else if (key == "symbol_bar_score") setFixedArray(m.iBarScore, value, ";", ctx);
        else if (key == "symbol_bar_color") setFixedArray(m.iBarColor, value, ";", ctx);
        else if (key == "symbol_seven_score") setFixedArray(m.iSevenScore, value, ";", ctx);
        else if (key == "symbol_seven_color") setFixedArray(m.iSevenColor, value, ";", ctx);
        else if (key == "symbol_normal_prob") m.vecNormalSymbolProb = StringUtil::readIntList(value, ";", ctx.at());
        else if (key == "wild_symbol_score") setWildList(m.vecWildSymbol, value, ctx);
        else if (key == "symbol_free_score") setWildList(m.vecFreeSymbol, value, ctx);
        else if (key == "jack_pot_score") m.iJackPotScore = StringUtil::readInt(value, ctx.at());
        else if (key == "wild_fill_score") {
            // Only the pay is read from the file. A value of 80 gives a list of exactly one wild
            // that pays 80 for three, fills its neighbouring cells and has the fixed move
            // direction 3.
            m.vecWildSymbol.clear();
            WildSymbolInfo w;
            w.bIsWild = true;
            w.iThreeWildScore = StringUtil::readInt(value, ctx.at());
            w.iScoreMultiplyX = 1;
            w.iFreeSpinTimes = 0;
            w.bWildFill = true;
            w.iMoveDirection = 3;
            w.bSevenWild = false;
            m.vecWildSymbol.push_back(w);
        } else if (key == "wild_seven_score") {
            m.vecWildSymbol.clear();
            // Index 0 tells the number reader that the whole value is one wild and not an item of
            // a list. This is the only call that sets bSevenWild.
            m.vecWildSymbol.push_back(wildOf(value, 0, true, ctx));
        } else if (key == "jackpot_prob") m.vecJackPotProb = StringUtil::readIntList(value, "-", ctx.at());
        else if (key == "wild_symbol_all_prob") m.vecWildAllProb = StringUtil::readIntList(value, "-", ctx.at());
        else if (key == "wild_each_prob") m.vecWildEachProb = StringUtil::readIntList(value, ";", ctx.at());
        else if (key == "wild_each_free_prob") m.vecWildEachFreeProb = StringUtil::readIntList(value, ";", ctx.at());
        else if (key == "normal_line_middle_prob") setFixedArray(m.iLineMiddleProb, value, "-", ctx);
    });
}

// Also checks the lengths of three probability lists, so it belongs after the parse:
// wild_each_prob is measured against the wilds read, and two wilds need three values, the total
// and two weights. An empty list passes as a key the model does not use. Mismatches are logged and
// nothing is altered.
void CsvUtil::printModelInfo() const {
    const CsvModelInfo& m = m_modelInfo;
    ENG_DEBUG_LOG("model %s lines %d matrix %s jackpot %d wilds %zu free %zu", m.iModelIdx.c_str(), m.iLineNum,
                  m.sMatrixMode.c_str(), m.iJackPotScore, m.vecWildSymbol.size(), m.vecFreeSymbol.size());
    if (!m.vecJackPotProb.empty() && m.vecJackPotProb.size() != 5)
        eng::log::error("model %s: jackpot_prob has %zu values, expected 5", m.iModelIdx.c_str(),
                        m.vecJackPotProb.size());
    if (!m.vecWildAllProb.empty() && m.vecWildAllProb.size() != 6)
        eng::log::error("model %s: wild_symbol_all_prob has %zu values, expected 6", m.iModelIdx.c_str(),
                        m.vecWildAllProb.size());
    if (!m.vecWildEachProb.empty() && m.vecWildEachProb.size() != m.vecWildSymbol.size() + 1)
        eng::log::error("model %s: wild_each_prob has %zu values, expected %zu", m.iModelIdx.c_str(),
                        m.vecWildEachProb.size(), m.vecWildSymbol.size() + 1);
}

// ---------------------------------------------------------------------------
// Experience and bet table

namespace {
// Used when the table cannot be read at all, so that a level row always exists.
EachLevelInfo fallbackLevelRow() {
    // Gives a first level that can be used without any data: 1000 experience to pass it, no reward
    // and a single bet of 100, so the bet list is not empty.
    EachLevelInfo row;
    row.lNeedExperience = 1000;
    row.iLevelReward = 0;
    row.vecBetCoin = {100};
    return row;
}
}  // namespace

std::vector<EachLevelInfo> CsvUtil::getVecLevelExperienceValue() {
    return getVecLevelExperienceValue(DataCenter::mapTotalLevelNum());
}

std::vector<EachLevelInfo> CsvUtil::getVecLevelExperienceValue(int levelCount) {
    // The result need not be tested, because a failed load leaves an empty table and the parse
    // then returns the fallback row.
    loadFile(kExperienceFile);
    return parseLevelExperienceTable(kExperienceFile, levelCount);
}

// Returns one entry per level, but no more than the table has rows and never fewer than one. With
// 30 rows for 50 levels the result has 30 entries, so a caller must hold its level index to the
// last entry.
std::vector<EachLevelInfo> CsvUtil::parseLevelExperienceTable(const std::string& name, int levelCount) {
    std::vector<EachLevelInfo> rows;
    auto it = m_cache.find(name);
    const size_t available = it == m_cache.end() ? 0 : it->second.size();
    if (levelCount < 1) levelCount = 1;
    if (available < static_cast<size_t>(levelCount))
        eng::log::error("%s has %zu rows for %d levels; later levels use the last row", name.c_str(), available,
                        levelCount);
    // When the table is not cached, available is 0 and so is n; the loop body therefore never
    // touches the end iterator.
    const size_t n = std::min(available, static_cast<size_t>(levelCount));
    for (size_t i = 0; i < n; ++i) {
        const Row& row = it->second[i];
        // A broken row takes the missing parts from the row before it.
        EachLevelInfo info = rows.empty() ? fallbackLevelRow() : rows.back();
        // Only logged: the cells that do exist are still read below, each behind its own size
        // test. Cell 0 is not used at all.
        if (row.size() < 4) {
            eng::log::error("%s: row %zu has %zu cells, expected 4", name.c_str(), i + 1, row.size());
        }
        StringUtil::NumberSource at;
        at.file = name;
        at.row = static_cast<int>(i) + 1;
        // A threshold below 1 would level up on every spin; rewards and
        // bets are coin amounts.
        if (row.size() > 1) {
            at.col = 1;
            info.lNeedExperience = StringUtil::readNumber(row[1], 1, INT64_MAX, at);
        }
        if (row.size() > 2) {
            at.col = 2;
            info.iLevelReward = StringUtil::readInt(row[2], at, 0);
        }
        if (row.size() > 3) {
            at.col = 3;
            // The ladder is read into a temporary so that an empty one cannot wipe out the bets
            // carried over: a fifth row without bets keeps those of the fourth.
            std::vector<int> ladder = StringUtil::readIntList(row[3], ";", at, 0);
            if (ladder.empty())
                eng::log::error("%s: row %zu has an empty bet ladder", name.c_str(), i + 1);
            else
                info.vecBetCoin = std::move(ladder);
        }
        rows.push_back(std::move(info));
    }
    // Guarantees at least one entry, so callers can take the first or last row even when there was
    // no file.
    if (rows.empty()) rows.push_back(fallbackLevelRow());
    return rows;
}
