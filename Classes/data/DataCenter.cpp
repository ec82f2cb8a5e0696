/*
 * Keeps a working copy of the player's balances, level, experience and spin count, changes it
 * during play and hands it back to the user store. Construction fills the copy from the stored
 * record; after that, adding or subtracting coins and diamonds changes members only, and the save
 * methods write them out. Setting the level, levelling up, setting stars and collecting a reward
 * reach the store at once. Coin amounts are decimal digit strings handled by NumAddAndSub, while
 * the other counters are plain integers. The rest is lookup: a tag selects a theme name, which
 * keys the music, tint and effect tables, and the CSV level table supplies bets, experience needs
 * and rewards.
 */
#include "data/DataCenter.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Value.h"
#include "data/CsvUtil.h"
#include "data/NumAddAndSub.h"
#include "data/UserDataCenter.h"
#include "platform/KeyValueStore.h"

// Built on the first call and never deleted, so the pointer stays valid until the process ends.
DataCenter* DataCenter::SharedDataCenter() {
    static DataCenter* instance = new DataCenter(*UserDataCenter::ShareUserDataCenter());
    return instance;
}

// csv is held as a pointer, so a reader passed in must outlive this object.
DataCenter::DataCenter(UserDataCenter& user, CsvUtil* csv) : m_user(user), m_csv(csv) {
    initGameData();
    parseLevelMapInfo();
    cleanDownloadingFlg();
}

// A null m_csv is resolved at each call, so the shared reader is not fetched until something needs
// it.
CsvUtil& DataCenter::csv() const { return m_csv ? *m_csv : *CsvUtil::sharedCsvUtil(); }

// Overwrites the working copy from the stored record, so calling it again discards changes not yet
// saved. The last win, spin mode, bet index and theme name are not read from the record and
// restart at fixed values.
void DataCenter::initGameData() {
    const UserDataConfig& r = m_user.record();
    m_coinNum = r.sCoinNum;
    m_diamondNum = r.lDiamondNum;
    m_totalSpinNum = r.iTotalSpinNum;
    // Levels count from 1, so a stored 0 or negative level is raised to the first one.
    m_currLevel = std::max(1, r.iCurrentLevelNum);
    m_experience = r.lHasExperValue;
    m_lastBetIdx = 0;
    m_lastWin = "0";
    m_spinMode = SPIN_MODE_NORMAL;
    m_buyCoinNum = 0;
    m_buyDiamondNum = 0;
    m_currLevelName.clear();
}

// ---------------------------------------------------------------------------
// Conversions

std::string DataCenter::changeNumberToString(long long v) {
    // The longest value, the minimum long long, takes 20 characters with its sign, so 32 bytes
    // always hold it.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", v);
    return buf;
}

// Groups are counted from the last digit, so the text is reversed, given a separator after each
// third character and reversed back. "1234567" becomes "7654321", then "765,432,1", and returns as
// "1,234,567".
std::string DataCenter::groupDigits(const std::string& s, bool colon) {
    const char sep = colon ? ':' : ',';
    std::string r(s.rbegin(), s.rend());
    size_t inserted = 0;
    for (size_t i = 1; i < r.size(); ++i) {
        // i counts original characters and inserted shifts it past the separators already placed.
        // The size test stops a separator landing in front of the first digit: for "123456" at i =
        // 6 the position 7 equals the grown size, giving "123,456".
        if (i % 3 == 0 && i + inserted < r.size()) {
            r.insert(r.begin() + static_cast<long>(i + inserted), sep);
            ++inserted;
        }
    }
    return std::string(r.rbegin(), r.rend());
}

eng::String* DataCenter::changeNumToString(long long v, bool colon) {
    return eng::String::create(groupDigits(changeNumberToString(v), colon));
}

eng::String* DataCenter::changeNumToString(const std::string& s, bool colon) {
    return eng::String::create(groupDigits(s, colon));
}

// The flag must match the one used for grouping: "1,234" read with colon set comes back unchanged.
std::string DataCenter::removeDivideOfString(const std::string& s, bool colon) {
    const char sep = colon ? ':' : ',';
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != sep) out.push_back(c);
    return out;
}

// Pads single digits to two places: 7 gives "07" and 12 gives "12".
std::string DataCenter::changeNumber(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, n > 9 ? "%d" : "0%d", n);
    return buf;
}

// Reports the balance in whole hundreds by cutting the last two digits, so "12345" gives 123 and a
// balance of one or two digits gives 0.
int DataCenter::getCoinNumToUmeng() const {
    if (m_coinNum.size() <= 2) return 0;
    const std::string hundreds = m_coinNum.substr(0, m_coinNum.size() - 2);
    // Longer strings saturate before the conversion, because atoll has no defined result for a
    // value out of range. Ten digits fit a long long but can still exceed int, hence the second
    // cap below.
    if (hundreds.size() > 10) return INT_MAX;
    const long long v = std::atoll(hundreds.c_str());
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// ---------------------------------------------------------------------------
// Theme names and theme tables

std::string DataCenter::getCsvNameByTag(int tag, bool noStore, bool classic) {
    // Unless noStore is set, the result becomes the current theme that the music, tint and effect
    // lookups compare with. An unknown tag stores an empty name, after which those lookups log an
    // error and return their fallbacks.
    const std::string name = themeForTag(tag, classic);
    if (!noStore) m_currLevelName = name;
    return name;
}

// Tags count from 1, and the limits 9 and 16 must match the table lengths. Themes repeat, for
// example video tags 4 and 11 both give "Jungle", so a name cannot be turned back into a tag. A
// tag out of range gives an empty name.
std::string DataCenter::themeForTag(int tag, bool classic) {
    static const char* const kVideo[] = {"Tamboro",   "Wolf",    "Cat",   "Jungle", "Vampire", "Australia",
                                         "Arab",      "Pirates", "War",   "Sparta", "Jungle",  "India",
                                         "Europe",    "Pirates", "Japan", "Zeus"};
    static const char* const kClassic[] = {"ClassicalJackPot",      "ClassicalBonus",
                                           "ClassicalWildFiveFree", "ClassicalWildSevenPay",
                                           "ClassicalBonus",        "ClassicalWildFiveFree",
                                           "ClassicalWildTwelvePay", "ClassicalSpinTilWin",
                                           "ClassicalWildSevenPay"};
    std::string name;
    if (classic) {
        if (tag >= 1 && tag <= 9) name = kClassic[tag - 1];
    } else {
        if (tag >= 1 && tag <= 16) name = kVideo[tag - 1];
    }
    return name;
}

// Every video theme in themeForTag has a row here; classic names have none and end in the logged
// error with an empty file name.
std::string DataCenter::getCurrLevelFreeSpinMusic() const {
    static const std::pair<const char*, const char*> kMusic[] = {
        {"Pirates", "sound_pirates_bonus.mp3"},
        {"Australia", "sound_australian_bonus_bgm.mp3"},
        {"Vampire", "sound_vimpire_bg.mp3"},
        {"Zeus", "sound_zeus_bonus_game_bgm.mp3"},
        {"India", "sound_india_bgm.mp3"},
        {"Japan", "sound_japan_bgm.mp3"},
        {"Europe", "sound_bonus_eurepo_bgm.mp3"},
        {"Jungle", "sound_mania_bonus.mp3"},
        {"Wolf", "wolf_game_bg.mp3"},
        {"War", "war_game_bg.mp3"},
        {"Tamboro", "tamboro_game_bg.mp3"},
        {"Cat", "cat.mp3"},
        {"Arab", "arab_freespin_bg.mp3"},
        {"Sparta", "sparta_music_freespin.mp3"},
    };
    for (const auto& [theme, music] : kMusic)
        if (m_currLevelName == theme) return music;
    eng::log::error("no music for theme \"%s\"", m_currLevelName.c_str());
    return "";
}

// Covers the same themes as the music table, so a new video theme needs a row in both.
eng::Color3B DataCenter::getCurrLevelFreeSpinReelColor() const {
    static const std::pair<const char*, eng::Color3B> kTint[] = {
        {"Pirates", {28, 43, 138}},  {"Australia", {0, 229, 255}}, {"Vampire", {0, 252, 255}},
        {"Zeus", {254, 251, 0}},     {"India", {0, 252, 255}},     {"Japan", {0, 249, 0}},
        {"Europe", {41, 252, 255}},  {"Jungle", {109, 209, 115}},  {"Wolf", {109, 209, 115}},
        {"War", {109, 209, 115}},    {"Tamboro", {109, 209, 115}}, {"Cat", {109, 209, 115}},
        {"Arab", {109, 209, 115}},   {"Sparta", {41, 252, 255}},
    };
    for (const auto& [theme, tint] : kTint)
        if (m_currLevelName == theme) return tint;
    eng::log::error("no free-spin tint for theme \"%s\"", m_currLevelName.c_str());
    return eng::Color3B::white();  // untinted reels
}

namespace {
// One of the five variants of a drop-mode effect; only Europe drops.
std::string dropModeEffect(const std::string& theme, const char* effect, const char* what) {
    if (theme != "Europe") {
        eng::log::error("no drop-mode %s for theme \"%s\"", what, theme.c_str());
        return "";
    }
    char buf[64];
    // The remainder picks a number from 0 to 4, giving names such as "symbol_smoke_Europe_3.ccbi".
    // All five numbered files must exist for each effect, since the choice is random at every
    // call.
    std::snprintf(buf, sizeof buf, "symbol_%s_%s_%u.ccbi", effect, theme.c_str(),
                  static_cast<unsigned>(eng::Random::shared().nextU32() % 5));
    return buf;
}
}  // namespace

std::string DataCenter::getCurrFallModeSmokeCCB() const { return dropModeEffect(m_currLevelName, "smoke", "smoke"); }

std::string DataCenter::getCurrFallModeExplodeCCB() const {
    return dropModeEffect(m_currLevelName, "explode", "explosion");
}

// A theme without a row gets an empty sound, no delay and the three-reel flag set, so callers must
// cope with an empty file name. Wolf is the one row that clears the flag.
SquareModeInfo DataCenter::getSquareModeInfo() const {
    struct Row {
        const char* theme;
        const char* sound;
        int delay;
        bool threeReelOnly;
    };
    static const Row kSquare[] = {
        {"Pirates", "sound_sequare_ship.mp3", 6, true}, {"Jungle", "sound_sequare_tiger.mp3", 4, true},
        {"Wolf", "wolf_bray.mp3", 4, false},            {"Tamboro", "tamboro_bray.mp3", 4, true},
        {"War", "plane_sound.mp3", 3, true},            {"Arab", "arab_sound.mp3", 3, true},
    };
    for (const auto& row : kSquare)
        if (m_currLevelName == row.theme) return SquareModeInfo{row.sound, row.delay, row.threeReelOnly};
    eng::log::error("no square-symbol effect for theme \"%s\"", m_currLevelName.c_str());
    return SquareModeInfo{"", 0, true};
}

// ---------------------------------------------------------------------------
// Balances and progress

namespace {
// Amounts handed to the balance must be digit strings; leading zeros are
// tolerated and dropped.
bool coinOperand(const std::string& s, std::string& out) {
    // Signs, spaces and separators are refused, so grouped text such as "1,000" must go through
    // removeDivideOfString first. On failure out is left untouched.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = NumAddAndSub::canonicalCoin(s, "operand");
    return true;
}
}  // namespace

// Changes the balance in memory only; it reaches the store with a later save.
bool DataCenter::addTotalCoinNum(const std::string& s) {
    std::string amount;
    if (!coinOperand(s, amount)) {
        eng::log::error("addTotalCoinNum: \"%.40s\" is not a coin amount; balance kept", s.c_str());
        return false;
    }
    m_coinNum = NumAddAndSub::SharedNumAddAndSub()->addNumber(m_coinNum, amount);
    return true;
}

bool DataCenter::subTotalCoinNum(const std::string& s) {
    std::string amount;
    if (!coinOperand(s, amount)) {
        eng::log::error("subTotalCoinNum: \"%.40s\" is not a coin amount; balance kept", s.c_str());
        return false;
    }
    // The result stays in a local until it has been compared with kCoinNull, which marks an amount
    // above the balance. Assigning it directly would replace the balance with that marker.
    std::string result = NumAddAndSub::SharedNumAddAndSub()->subNumber(m_coinNum, amount);
    if (result == NumAddAndSub::kCoinNull) {
        eng::log::error("subTotalCoinNum: %s is more than the balance %s; balance kept", amount.c_str(),
                        m_coinNum.c_str());
        return false;
    }
    m_coinNum = std::move(result);
    return true;
}

// Adds to the running win without touching the balance; the coins themselves need a separate
// addTotalCoinNum.
void DataCenter::addLastWin(const std::string& s) {
    std::string amount;
    if (!coinOperand(s, amount)) {
        eng::log::error("addLastWin: \"%.40s\" is not a coin amount", s.c_str());
        return;
    }
    m_lastWin = NumAddAndSub::SharedNumAddAndSub()->addNumber(m_lastWin, amount);
}

void DataCenter::setCurrLevelIdx(long n) {
    if (n < 1) {
        eng::log::error("setCurrLevelIdx: level %ld taken as 1", n);
        n = 1;
    }
    // The store takes an int, so the level is capped before the narrowing cast below.
    if (n > INT_MAX) n = INT_MAX;
    m_currLevel = n;
    m_user.setCurrLevelIdx(static_cast<int>(n));
}

// Spending the exact balance is allowed and leaves 0. The new amount is not stored until a save.
bool DataCenter::subTotalDiamondNum(long n) {
    if (n > m_diamondNum) {
        eng::log::error("subTotalDiamondNum: %ld is more than the %ld diamonds; balance kept", n, m_diamondNum);
        return false;
    }
    m_diamondNum -= n;
    return true;
}

// Stars have no working copy here; both calls go straight to the store.
int DataCenter::getStarNum() const { return m_user.getStarNum(); }
void DataCenter::setStarNum(int n) { m_user.setStarNum(n); }

// Returns true on a level-up and carries the surplus over: with 80 held, a gain of 50 and a need
// of 100, 30 remain at the next level. One call raises at most one level, and without a level-up
// nothing is saved.
bool DataCenter::addCurrLevelExper(long long gain) {
    m_experience += gain;
    const long long need = getCurrLevelRow().lNeedExperience;
    if (m_experience < need) return false;
    m_experience -= need;
    m_currLevel = std::min<long>(m_currLevel + 1, INT_MAX);
    // Read after the level has risen, so this is the new level's reward. It is not added to
    // m_coinNum here but handed to the store, to be collected through collectPendingLevelReward.
    const int reward = getCurrLevelRow().iLevelReward;
    // The whole working state goes into the level-up's commit, so the stored
    // level never runs ahead of the balance and spins it was earned with.
    m_user.setLevelUp(workingRecord(), changeNumberToString(std::max(0, reward)));
    return true;
}

std::string DataCenter::getPendingLevelReward() const { return m_user.getPendingLevelReward(); }

// "0" means nothing is owed, and then neither the balance nor the store is touched. Otherwise the
// returned amount has already been added to the balance, so callers must not add it again.
std::string DataCenter::collectPendingLevelReward() {
    const std::string owed = m_user.getPendingLevelReward();
    if (owed == "0") return owed;
    m_coinNum = NumAddAndSub::SharedNumAddAndSub()->addNumber(m_coinNum, owed);
    m_user.payPendingLevelReward(m_coinNum);
    return owed;
}

// ---------------------------------------------------------------------------
// Saving

void DataCenter::saveTotalCoinNumToXml() { m_user.setCoinNum(m_coinNum); }
void DataCenter::saveTotalDiamondNumToXml() { m_user.setDiamondNum(m_diamondNum); }
void DataCenter::saveCurrLevelIdxToXml() { m_user.setCurrLevelIdx(static_cast<int>(m_currLevel)); }
void DataCenter::saveCurrLevelExperToXml() { m_user.setCurrLevelExperVal(static_cast<long>(m_experience)); }
void DataCenter::saveTotalSpinNumToXml() { m_user.setTotalSpinNum(m_totalSpinNum); }

// Hands over the three values a spin changes in a single store call, instead of one setter for
// each.
void DataCenter::saveSpinResultToXml() {
    m_user.setSpinResult(m_coinNum, static_cast<long>(m_experience), m_totalSpinNum);
}

// Starts from the stored record so that fields without a working copy here, such as the star
// count, keep their values when the whole record is written back.
UserDataConfig DataCenter::workingRecord() const {
    UserDataConfig v = m_user.record();
    v.sCoinNum = m_coinNum;
    v.lDiamondNum = m_diamondNum;
    v.iCurrentLevelNum = static_cast<int>(std::min<long>(m_currLevel, INT_MAX));
    v.lHasExperValue = static_cast<long>(m_experience);
    v.iTotalSpinNum = m_totalSpinNum;
    return v;
}

void DataCenter::saveAllToXml() { m_user.setAll(workingRecord()); }

// Puts the new star count into the same write as the balances and progress, overriding the stored
// count that workingRecord copied.
void DataCenter::saveAllWithStarNum(int stars) {
    UserDataConfig v = workingRecord();
    v.iStarNum = stars;
    m_user.setAll(v);
}

// ---------------------------------------------------------------------------
// Level table, bets and pays

const std::vector<EachLevelInfo>& DataCenter::getLevelTable() {
    // The table is read on first use and reused while the flag stays set, so a level count changed
    // after that does not alter it. A positive m_iTotalLevelNum takes precedence over the count
    // from the map.
    if (!m_levelTableLoaded) {
        m_levelTable = csv().getVecLevelExperienceValue(m_iTotalLevelNum > 0 ? m_iTotalLevelNum : mapTotalLevelNum());
        m_levelTableLoaded = true;
    }
    return m_levelTable;
}

const EachLevelInfo& DataCenter::getCurrLevelRow() {
    const auto& table = getLevelTable();  // never empty
    const long rows = static_cast<long>(table.size());
    // Turns the level, counted from 1, into a row index and keeps levels past the table on its
    // last row: with 50 rows, level 60 gives index 49. The clamp needs at least one row, or its
    // upper bound would fall below 0.
    const long idx = std::clamp(std::min(m_currLevel, rows) - 1, 0L, rows - 1);
    return table[static_cast<size_t>(idx)];
}

// The line count comes from the machine record last parsed by the CSV reader, so that machine must
// be loaded before the answer fits it.
int DataCenter::calculateMaxBetValueIdx() {
    return calculateMaxBetValueIdx(m_coinNum, csv().getLineTotalNum(), getCurrLevelRow().vecBetCoin);
}

// Scans from the top and returns the first bet whose total cost is below the balance, so the
// ladder must be in rising order. With 20 lines and bets 1, 5, 10, a balance of "150" gives index
// 1, but "100" gives 0 because an equal cost does not qualify. Index 0 is also the fallback, so it
// does not prove that the lowest bet is affordable.
int DataCenter::calculateMaxBetValueIdx(const std::string& balance, int lines, const std::vector<int>& ladder) {
    if (ladder.empty()) {
        eng::log::error("calculateMaxBetValueIdx is wrong!!!!");
        return 0;
    }
    if (balance.size() < 3 || !NumAddAndSub::isCoinAmount(balance)) return 0;
    for (int i = static_cast<int>(ladder.size()) - 1; i >= 0; --i) {
        // Widened before multiplying, because lines times bet can exceed an int.
        const long long cost = static_cast<long long>(lines) * ladder[static_cast<size_t>(i)];
        // A negative cost has a minus sign in its text and is no valid coin string to compare.
        if (cost < 0) continue;
        if (NumAddAndSub::compare(balance, changeNumberToString(cost)) > 0) return i;
    }
    return 0;
}

// Types 0 to 8 index the common symbols directly and 9 to 11 the special ones after subtracting 9,
// so type 11 reads special entry 2. Only counts of 3, 4 and 5 have a score; other counts, or a
// type with no parsed entry, reach the assertion.
int DataCenter::getSymbolWinRate(int type, int count) const {
    const CsvLevelsInfo& info = csv().levelInfo();
    const SymbolStructInfo* entry = nullptr;
    if (type >= 0 && type <= 8 && static_cast<size_t>(type) < info.stcAllSymbol.vecCommonSymbol.size())
        entry = &info.stcAllSymbol.vecCommonSymbol[static_cast<size_t>(type)];
    else if (type >= 9 && type <= 11 && static_cast<size_t>(type - 9) < info.stcAllSymbol.vecSpecialSymbol.size())
        entry = &info.stcAllSymbol.vecSpecialSymbol[static_cast<size_t>(type - 9)];
    if (entry) {
        if (count == 3) return entry->iThreeScore;
        if (count == 4) return entry->iFourScore;
        if (count == 5) return entry->iFiveScore;
    }
    ENG_ASSERT(false, "meiyou zhaodao ENUM_SYMBOL_TYPE");
    return 0;
}

int64_t DataCenter::getCurrSystemTime() { return eng::Clock::now(); }

// Cells are addressed by reel first, then row, both from 0. A new unit replaces what the cell
// held, and a position outside the grid is logged and changes nothing.
void DataCenter::pushSprite(eng::Ref* unit, int reel, int row) {
    if (reel < 0 || reel >= kReelCount || row < 0 || row >= kRowCount) {
        eng::log::error("pushSprite: cell reel %d row %d outside the grid", reel, row);
        return;
    }
    m_sprites[reel][row] = unit;
}

// Null can mean a bad position or a cell holding null; only the bad position is logged.
eng::Ref* DataCenter::getSprite(int reel, int row) const {
    if (reel < 0 || reel >= kReelCount || row < 0 || row >= kRowCount) {
        eng::log::error("getSprite: cell reel %d row %d outside the grid", reel, row);
        return nullptr;
    }
    return m_sprites[reel][row];
}
