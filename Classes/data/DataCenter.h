// The player's working state for the life of the process: balances, level,
// experience, bets, hand-over values between screens, the theme tables and
// the lobby map model. Persistent values go through UserDataCenter.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Types.h"
#include "data/EachLevelInfo.h"
#include "data/GameDataTypes.h"

namespace eng {
class Ref;
class String;
}  // namespace eng
class UserDataCenter;
struct UserDataConfig;
class CsvUtil;

class DataCenter {
public:
    static constexpr int kMaxMapPages = 6;
    static constexpr int kMaxBigLevelsPerPage = 8;
    static constexpr int kMaxBigLevels = kMaxMapPages * kMaxBigLevelsPerPage;
    static constexpr int kClassicTagCount = 20;
    static constexpr int kReelCount = 5;
    static constexpr int kRowCount = 4;

    static DataCenter* SharedDataCenter();
    // Loads the player's record, builds the map and repairs download flags.
    // The shared instance uses the shared stores; tests pass their own.
    explicit DataCenter(UserDataCenter& user, CsvUtil* csv = nullptr);
    DataCenter(const DataCenter&) = delete;
    DataCenter& operator=(const DataCenter&) = delete;

    // --- coin text conversions ---------------------------------------------
    static std::string changeNumberToString(long long v);
    static eng::String* changeNumToString(long long v, bool colon);
    static eng::String* changeNumToString(const std::string& s, bool colon);
    // The grouped text itself (what the two forms above wrap).
    static std::string groupDigits(const std::string& s, bool colon);
    static std::string removeDivideOfString(const std::string& s, bool colon);
    static std::string changeNumber(int n);
    // Balance / 100 for analytics, capped at INT32_MAX.
    int getCoinNumToUmeng() const;

    // --- theme names and theme tables ---------------------------------------
    std::string getCsvNameByTag(int tag, bool noStore, bool classic);
    // The theme name of a level tag, or "" (no instance needed).
    static std::string themeForTag(int tag, bool classic);
    const std::string& getcurrLevelCvsName() const { return m_currLevelName; }
    const std::string& getCurrLevelStrName() const { return m_currLevelName; }
    std::string getCurrLevelFreeSpinMusic() const;
    eng::Color3B getCurrLevelFreeSpinReelColor() const;
    std::string getCurrFallModeSmokeCCB() const;
    std::string getCurrFallModeExplodeCCB() const;
    SquareModeInfo getSquareModeInfo() const;

    // --- balances and progress (memory until saved) --------------------------
    const std::string& getTotalCoinNum() const { return m_coinNum; }
    // Rejects (logs, keeps the balance) an operand that is not a digit
    // string and a subtraction that would go below zero.
    bool addTotalCoinNum(const std::string& s);
    bool subTotalCoinNum(const std::string& s);
    long getTotalDiamondNum() const { return m_diamondNum; }
    void addTotalDiamondNum(long n) { m_diamondNum += n; }
    // Refuses (logs, keeps the balance) to go below zero.
    bool subTotalDiamondNum(long n);
    int getTotalSpinNum() const { return m_totalSpinNum; }
    // Stops at INT_MAX (the stored key is 32-bit).
    void addTotalSpinNum() {
        if (m_totalSpinNum < INT32_MAX) ++m_totalSpinNum;
    }
    long getCurrLevelIdx() const { return m_currLevel; }
    // Writes "currLevelNum" at once; a level below 1 is taken as 1.
    void setCurrLevelIdx(long n);
    long long getCurrLevelExper() const { return m_experience; }
    void setCurrLevelExper(long long n) { m_experience = n; }
    int getStarNum() const;
    void setStarNum(int n);

    // Experience of a paid spin: cost / 100.
    static long long getSpinExperience(long long cost) { return cost / 100; }
    // Adds experience; at most one level-up per call, surplus kept. A level-up
    // stores the new level, the remaining experience and the new level's
    // reward (owed until collectPendingLevelReward) in one commit.
    bool addCurrLevelExper(long long gain);
    std::string getPendingLevelReward() const;
    // Credits the owed reward to the balance and clears it, in one commit.
    // Returns the amount credited ("0" when nothing was owed).
    std::string collectPendingLevelReward();

    // --- bets and wins ---------------------------------------------------------
    int getLastBetValueIdx() const { return m_lastBetIdx; }
    void setLastBetValueIdx(int i) { m_lastBetIdx = i; }
    const std::string& getLastWin() const { return m_lastWin; }
    void addLastWin(const std::string& s);
    void cleanLastWin() { m_lastWin = "0"; }

    // --- saving -------------------------------------------------------------------
    void saveTotalCoinNumToXml();
    void saveTotalDiamondNumToXml();
    void saveCurrLevelIdxToXml();
    void saveCurrLevelExperToXml();
    void saveTotalSpinNumToXml();
    // Balance, experience and spins of one spin, in one commit.
    void saveSpinResultToXml();
    // Balance, diamonds, level, experience and spins, in one commit.
    void saveAllToXml();
    // The same commit with the star count set to `stars` as well.
    void saveAllWithStarNum(int stars);

    // --- level table ---------------------------------------------------------------
    // The experience and bet table, read once on first use.
    const std::vector<EachLevelInfo>& getLevelTable();
    // Row min(level, rows) - 1.
    const EachLevelInfo& getCurrLevelRow();
    // Highest affordable bet index over the open machine's line count and the
    // player's bet ladder.
    int calculateMaxBetValueIdx();
    // The rule itself, with exact amounts: the highest i with
    // balance > lines x ladder[i]; 0 when none or the balance is below 100.
    static int calculateMaxBetValueIdx(const std::string& balance, int lines, const std::vector<int>& ladder);
    // Pay multiplier of a symbol kind (0-11) for 3, 4 or 5 in a line, from the
    // open machine's paytable; 0 and an assertion when there is none.
    int getSymbolWinRate(int type, int count) const;
    // Seconds since 1970, 64-bit: stored and compared times must outlive 2038.
    static int64_t getCurrSystemTime();

    // --- hand-over values ------------------------------------------------------------
    long long getBigOrMegaWinNum() const { return m_bigOrMegaWin; }
    void setBigOrMegaWinNum(long long v) { m_bigOrMegaWin = v; }
    SPIN_MODE getCurrSpinMode() const { return m_spinMode; }
    void setCurrSpinMode(SPIN_MODE m) { m_spinMode = m; }
    SCENE_TYPE getSceneType() const { return m_sceneType; }
    void setSceneType(SCENE_TYPE t) { m_sceneType = t; }
    void setBuyCoinNum(long n) { m_buyCoinNum = n; m_buyDiamondNum = 0; }
    void setBuyDiamondNum(long n) { m_buyDiamondNum = n; m_buyCoinNum = 0; }
    long getBuyCoinNum() const { return m_buyCoinNum; }
    long getBuyDiamondNum() const { return m_buyDiamondNum; }
    bool getOfferPurchaseFlag() const { return m_offerPurchase; }
    void setOfferPurchaseFlag(bool b) { m_offerPurchase = b; }
    int getStorePage() const { return m_storePage; }
    void setStorePage(int p) { m_storePage = p; }
    void setLineColorNum(int n) { m_lineColorNum = n; }
    int getLineColorNum() const { return m_lineColorNum; }
    bool getIsBackToMap() const { return m_isBackToMap; }
    void setIsBackToMap(bool b) { m_isBackToMap = b; }
    bool getLevelInitOk() const { return m_levelInitOk; }
    void setLevelInitOk(bool b) { m_levelInitOk = b; }
    // Sprite references are not retained: the reels own their sprites.
    void pushSprite(eng::Ref* unit, int reel, int row);
    eng::Ref* getSprite(int reel, int row) const;

    // Prize of the last bonus game, credited on return through the round's
    // ledger; 64-bit, as a multiple of a large bet passes 32 bits.
    int64_t m_iBonusGameWin = 0;

    // --- lobby map ------------------------------------------------------------------------
    // A big level's button on its page and what a press on it does.
    enum LEVEL_BUTTON_KIND { LEVEL_BUTTON_PLAY, LEVEL_BUTTON_LOCK, LEVEL_BUTTON_DOWNLOAD, LEVEL_BUTTON_KEEP };
    struct LevelButtonState {
        LEVEL_BUTTON_KIND button = LEVEL_BUTTON_KEEP;
        TagTouchLevelBtnStatus touch = TOUCH_LEVEL_DOWNLOAD;
    };
    // The button of a big level that opens at `startLevel`, for a player at
    // `level` and the stored download status; LEVEL_BUTTON_KEEP (touch
    // status unchanged) for a status outside the table.
    static LevelButtonState levelButtonFor(int status, long level, int startLevel);

    // Builds the map values from the compiled-in table (or the given one,
    // whose big levels are tagged 1, 2, 3 ... in map order; or with `tags`,
    // one per big level in map order, each above the one before).
    void parseLevelMapInfo();
    void parseLevelMapInfo(const int (&table)[kMaxMapPages][kMaxBigLevelsPerPage]);
    void parseLevelMapInfo(const int (&table)[kMaxMapPages][kMaxBigLevelsPerPage], const std::vector<int>& tags);
    // Player levels of the compiled-in map, without a store instance.
    static int mapTotalLevelNum();
    int getLevelMapNum() const { return m_iMapNum; }
    int getBigLevelNumForMap(int page) const;
    int getMapMaxLevelIdx(int page) const;
    int getBigLevelIdxInfo(int page, int i) const;
    int getBigLevelIdxInfo(int i) const { return getBigLevelIdxInfo(m_mapLayerType, i); }
    int getBigLevelIdxTag(int i) const { return getBigLevelIdxTag(m_mapLayerType, i); }
    int getBigLevelIdxTag(int page, int i) const;
    int getCurrTouchBigLevelIdxForTag(int tag) const;
    int getMapIdxForLevelIdxTag(int tag) const;
    int getMapLevelIdxForTag(int tag) const;
    // The tag is one of the map's big levels.
    bool isBigLevelTag(int tag) const;
    int getCurrLevelInMapNum() const;
    int getBigLevelTagForCurrLevelIdx() const;
    int getCurrMapPointNum() const;
    int getTotalLevelNum() const { return m_iTotalLevelNum; }
    int getMaxLevelIdxTag() const { return m_iMaxLevelIdxTag; }
    static int getUnlockLevelDiamonds(int tag) { return 50 * tag - 50; }
    int getMapLayerType() const { return m_mapLayerType; }
    void setMapLayerType(int page);
    // Opening a big level early: with at least `price` diamonds the level
    // becomes `targetLevel`, the experience 0 and the diamonds go down by
    // the price, all in one commit; false (nothing spent) otherwise.
    bool unlockBigLevelEarly(long targetLevel, long price);

    TagTouchLevelBtnStatus getTouchLevelBtnStatus(int tag, bool classic) const;
    void setTouchLevelBtnStatusForTag(TagTouchLevelBtnStatus status, int tag, bool classic);
    // By index on the current page (classic: index i is classic tag i + 1).
    void SetTouchLevelBtnStatus(TagTouchLevelBtnStatus status, int i, bool classic);
    // Classic tags are kept plus 100.
    void setCurrTouchLevelIdxTag(int tag, bool classic) { m_currTouchTag = classic ? tag + 100 : tag; }
    int getCurrTouchLevelIdxTag() const { return m_currTouchTag; }

    // --- download statuses --------------------------------------------------------------
    bool getDownloadingFlag() const { return m_downloading; }
    void setDownloadingFlag(bool b) { m_downloading = b; }
    int getDownloadingTag() const { return m_downloadingTag; }
    void setDownloadingTag(int t) { m_downloadingTag = t; }
    static std::string downloadStatusKey(int tag, bool classic);
    LEVEL_DOWNLOAD_STATUS getDownloadStatusForTag(int tag, bool classic) const;
    void setDownloadStatusForTag(LEVEL_DOWNLOAD_STATUS status, int tag, bool classic);
    LEVEL_DOWNLOAD_STATUS getDownloadStatusForMap(int i) const;
    void setDownloadStatusForMap(LEVEL_DOWNLOAD_STATUS status, int i);
    // Start-up repair: tag 1 of both kinds and every machine of the maps
    // that came with the game are ready, unfinished states of the others go
    // back to none.
    void cleanDownloadingFlg();
    // Whether the machine of a video tag came with the game (its machine
    // file is there). The default looks for the file; tests set their own,
    // an empty function restores the default.
    using PackagedCheck = std::function<bool(int tag)>;
    static void setPackagedCheck(PackagedCheck check);
    bool isPackagedMachine(int tag);
    // Whether a classic machine came with the game (its model table is there).
    bool isPackagedClassicMachine(int tag);
    // Machines (video themes or classic package names) a test or demo build
    // treats as left out of the package, so that they are downloaded.
    static void setUnpackagedMachines(const std::string& commaSeparated);
    static bool isUnpackagedByChoice(const std::string& name);

    UserDataCenter& user() { return m_user; }

private:
    void initGameData();
    // The persistent record as the working state would save it.
    UserDataConfig workingRecord() const;
    CsvUtil& csv() const;

    UserDataCenter& m_user;
    CsvUtil* m_csv;

    std::string m_coinNum = "0";
    long m_diamondNum = 0;
    long m_currLevel = 1;
    long long m_experience = 0;
    int m_totalSpinNum = 0;
    int m_lastBetIdx = 0;
    std::string m_lastWin = "0";
    long long m_bigOrMegaWin = 0;
    SPIN_MODE m_spinMode = SPIN_MODE_NORMAL;
    SCENE_TYPE m_sceneType = SCENE_TYPE_LOBBY;
    long m_buyCoinNum = 0;
    long m_buyDiamondNum = 0;
    bool m_offerPurchase = false;
    int m_storePage = 0;
    std::string m_currLevelName;
    int m_lineColorNum = 0;
    bool m_isBackToMap = false;
    bool m_levelInitOk = false;
    eng::Ref* m_sprites[kReelCount][kRowCount] = {};

    std::vector<EachLevelInfo> m_levelTable;
    bool m_levelTableLoaded = false;

    // Map model derived from the compiled-in table.
    int m_iMapNum = 0;
    int m_iBigLevelNumForMap[kMaxMapPages] = {};
    int m_iMapMaxLevelIdx[kMaxMapPages] = {};
    int m_iBigLevelIdxInfo[kMaxMapPages][kMaxBigLevelsPerPage] = {};
    int m_iBigLevelIdxTag[kMaxMapPages][kMaxBigLevelsPerPage] = {};
    int m_iMaxLevelIdxTag = 0;
    // Start level by tag - 1, for every tag up to the last one; tags the map
    // skips hold -1.
    std::vector<int> m_iBigLevelIdx;
    int m_iTotalLevelNum = 0;
    int m_mapLayerType = 0;

    std::map<int, TagTouchLevelBtnStatus> m_touchStatus;
    std::map<int, TagTouchLevelBtnStatus> m_classicTouchStatus;
    int m_currTouchTag = 0;
    bool m_downloading = false;
    int m_downloadingTag = 0;
};
