// The lobby map model and the stored download statuses of DataCenter.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"

namespace {
// Player levels each big level spans, per page; a page ends at its first
// entry below 1, the map at the first page whose first entry is below 1.
// Pages 0-2 hold the first ten machines; page 3 the four that came later.
// clang-format off
const int kLevelMapTable[DataCenter::kMaxMapPages][DataCenter::kMaxBigLevelsPerPage] = {
    {10, 10, 15, 15, 0, 0, 0, 0},
    {15, 15, 15, 15, 0, 0, 0, 0},
    {15, 15, 0, 0, 0, 0, 0, 0},
    {15, 15, 15, 15, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},
};
// clang-format on
// The level tag of each big level in map order. The first ten count up;
// after them come India, Europe, Japan and Zeus by their own tags: 11 and
// 14 name themes that are already on the map (Jungle, Pirates).
const std::vector<int> kLevelMapTags = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15, 16};

// Valid means 0 to pages - 1. Callers pass either kMaxMapPages, the size of the arrays, or
// m_iMapNum, the pages the current map really uses.
bool validPage(int page, int pages) { return page >= 0 && page < pages; }

// Handed out by reference so that setPackagedCheck can replace the one stored function that
// isPackagedMachine asks.
DataCenter::PackagedCheck& packagedCheck() {
    static DataCenter::PackagedCheck check;
    return check;
}

std::string& unpackagedList() {
    static std::string list;  // ",Wolf,ClassicalBonus," or empty
    return list;
}

// The model table each classic package brings (by classic tag - 1).
const char* const kClassicModelFile[] = {"mode101.csv", "mode105.csv", "mode106.csv",
                                         "mode109.csv", "mode105.csv", "mode106.csv",
                                         "mode107.csv", "mode108.csv", "mode109.csv"};
}  // namespace

// The download status decides first; the player's level counts only once the machine is ready. For
// a start level of 10, a ready machine gives play at level 10 and a lock with TOUCH_LEVEL_UNLOCK
// at level 9. The lock of a machine not yet downloaded looks the same but carries
// TOUCH_LEVEL_DOWNLOAD, so a press must go by the touch value, not by the button.
DataCenter::LevelButtonState DataCenter::levelButtonFor(int status, long level, int startLevel) {
    switch (status) {
        case DOWNLOAD_STATUS_NONE:
            return {LEVEL_BUTTON_LOCK, TOUCH_LEVEL_DOWNLOAD};
        case DOWNLOAD_STATUS_WAIT:
        case DOWNLOAD_STATUS_LOADING:
        case DOWNLOAD_STATUS_LOADED:
            return {LEVEL_BUTTON_DOWNLOAD, TOUCH_LEVEL_DOWNLOADING};
        case DOWNLOAD_STATUS_READY:
            if (level >= startLevel) return {LEVEL_BUTTON_PLAY, TOUCH_LEVEL_PLAY};
            return {LEVEL_BUTTON_LOCK, TOUCH_LEVEL_UNLOCK};
        default:
            return {};
    }
}

void DataCenter::parseLevelMapInfo() { parseLevelMapInfo(kLevelMapTable, kLevelMapTags); }

void DataCenter::parseLevelMapInfo(const int (&table)[kMaxMapPages][kMaxBigLevelsPerPage]) {
    parseLevelMapInfo(table, {});
}

// Turns level spans into start indexes counted from 0. The compiled-in page 0 {10, 10, 15, 15}
// gives starts 0, 10, 20, 35 and a last index of 49; page 1 then starts at 50. Tags must rise over
// the whole map, because the range test in getMapIdxForLevelIdxTag and the growth of
// m_iBigLevelIdx depend on it.
void DataCenter::parseLevelMapInfo(const int (&table)[kMaxMapPages][kMaxBigLevelsPerPage],
                                   const std::vector<int>& tags) {
    // Clears the whole model first, so that parsing a shorter table after a longer one leaves no
    // old pages or tags behind.
    m_iMapNum = 0;
    m_iMaxLevelIdxTag = 0;
    m_iTotalLevelNum = 0;
    for (int p = 0; p < kMaxMapPages; ++p) {
        m_iBigLevelNumForMap[p] = 0;
        m_iMapMaxLevelIdx[p] = 0;
        for (int i = 0; i < kMaxBigLevelsPerPage; ++i) m_iBigLevelIdxInfo[p][i] = m_iBigLevelIdxTag[p][i] = 0;
    }
    m_iBigLevelIdx.clear();

    while (m_iMapNum < kMaxMapPages && table[m_iMapNum][0] >= 1) ++m_iMapNum;

    int levelsSoFar = 0;
    int tag = 0;
    size_t n = 0;  // big levels so far, in map order
    bool badTags = false;
    int lastEntry = 0;
    for (int p = 0; p < m_iMapNum; ++p) {
        int count = 0;
        while (count < kMaxBigLevelsPerPage && table[p][count] >= 1) ++count;
        m_iBigLevelNumForMap[p] = count;
        // m_iMapMaxLevelIdx holds the last index of a page, itself included, so the next page
        // begins one after it.
        const int pageStart = p == 0 ? 0 : m_iMapMaxLevelIdx[p - 1] + 1;
        int offset = 0;
        for (int i = 0; i < count; ++i, ++n) {
            m_iBigLevelIdxInfo[p][i] = pageStart + offset;
            offset += table[p][i];
            // Without a usable tag list the big levels are counted.
            int next = tag + 1;
            // A missing tag, or one not above the tag before, is replaced by counting on, which
            // keeps the tags rising. {1, 2, 2, 5} for four big levels becomes 1, 2, 3, 5: later
            // entries are used again as soon as they are high enough.
            if (!tags.empty()) {
                if (n < tags.size() && tags[n] > tag)
                    next = tags[n];
                else
                    badTags = true;
            }
            tag = next;
            m_iBigLevelIdxTag[p][i] = tag;
            // Growing to the new tag fills the skipped slots with -1. Going from tag 10 to 12
            // leaves -1 for tag 11, and the next line puts 140 in the slot of tag 12.
            if (static_cast<int>(m_iBigLevelIdx.size()) < tag) m_iBigLevelIdx.resize(static_cast<size_t>(tag), -1);
            m_iBigLevelIdx[static_cast<size_t>(tag - 1)] = m_iBigLevelIdxInfo[p][i];
            lastEntry = table[p][i];
        }
        levelsSoFar += offset;
        m_iMapMaxLevelIdx[p] = levelsSoFar - 1;
    }
    // The size test also catches a list that is too long, which the loop cannot notice. The model
    // is complete either way; only the log tells of the mismatch.
    if (badTags || (!tags.empty() && tags.size() != n))
        eng::log::error("parseLevelMapInfo: %zu tags for %zu big levels, or not rising; the rest are counted",
                        tags.size(), n);
    m_iMaxLevelIdxTag = tag;
    // Start of the last big level plus its span, less one: 185 + 15 - 1 = 199 for the compiled-in
    // map.
    if (tag > 0) m_iTotalLevelNum = m_iBigLevelIdx[static_cast<size_t>(tag - 1)] + lastEntry - 1;
}

// Adds up the spans under the same stop rules as parseLevelMapInfo, so both totals agree: 200 - 1
// = 199. A change to either formula has to be made in both.
int DataCenter::mapTotalLevelNum() {
    // The last big level ends where the map's level count does.
    int total = 0;
    for (int p = 0; p < kMaxMapPages && kLevelMapTable[p][0] >= 1; ++p)
        for (int i = 0; i < kMaxBigLevelsPerPage && kLevelMapTable[p][i] >= 1; ++i) total += kLevelMapTable[p][i];
    return total > 0 ? total - 1 : 0;
}

// The limit is the array size, not m_iMapNum, so a page the map leaves unused gives 0 without an
// error in the log.
int DataCenter::getBigLevelNumForMap(int page) const {
    if (!validPage(page, kMaxMapPages)) {
        eng::log::error("getBigLevelNumForMap: page %d out of range", page);
        return 0;
    }
    return m_iBigLevelNumForMap[page];
}

int DataCenter::getMapMaxLevelIdx(int page) const {
    if (!validPage(page, kMaxMapPages)) {
        eng::log::error("getMapMaxLevelIdx: page %d out of range", page);
        return 0;
    }
    return m_iMapMaxLevelIdx[page];
}

int DataCenter::getBigLevelIdxInfo(int page, int i) const {
    if (!validPage(page, kMaxMapPages) || i < 0 || i >= kMaxBigLevelsPerPage) {
        eng::log::error("getBigLevelIdxInfo: page %d index %d out of range", page, i);
        return 0;
    }
    return m_iBigLevelIdxInfo[page][i];
}

int DataCenter::getBigLevelIdxTag(int page, int i) const {
    if (!validPage(page, kMaxMapPages) || i < 0 || i >= kMaxBigLevelsPerPage) {
        eng::log::error("getBigLevelIdxTag: page %d index %d out of range", page, i);
        return 0;
    }
    return m_iBigLevelIdxTag[page][i];
}

// The range test comes first because it guards the index. A slot of -1 is a tag the map skips,
// while 0 is a real start level, hence >= 0.
bool DataCenter::isBigLevelTag(int tag) const {
    return tag >= 1 && tag <= static_cast<int>(m_iBigLevelIdx.size()) &&
           m_iBigLevelIdx[static_cast<size_t>(tag - 1)] >= 0;
}

// The 0 returned for an unknown tag is also the true start of tag 1, so callers who need to tell
// them apart ask isBigLevelTag first.
int DataCenter::getCurrTouchBigLevelIdxForTag(int tag) const {
    if (!isBigLevelTag(tag)) {
        eng::log::error("getCurrTouchBigLevelIdxForTag: tag %d is on no page", tag);
        return 0;
    }
    return m_iBigLevelIdx[static_cast<size_t>(tag - 1)];
}

int DataCenter::getMapIdxForLevelIdxTag(int tag) const {
    // Needed before the range test below: tag 14 lies between 12 and 16, the ends of page 3, yet
    // is no big level there.
    if (isBigLevelTag(tag)) {
        for (int p = 0; p < m_iMapNum; ++p) {
            const int n = m_iBigLevelNumForMap[p];
            if (n > 0 && m_iBigLevelIdxTag[p][0] <= tag && tag <= m_iBigLevelIdxTag[p][n - 1]) return p;
        }
    }
    eng::log::error("======getMapIdxForLevelIdxTag error!");
    return 0;
}

// Searches only the page set by setMapLayerType. With page 1 showing, tag 6 gives 1 and tag 4,
// which is on page 0, gives -1.
int DataCenter::getMapLevelIdxForTag(int tag) const {
    const int p = m_mapLayerType;
    if (!validPage(p, m_iMapNum)) return -1;
    for (int i = 0; i < m_iBigLevelNumForMap[p]; ++i)
        if (m_iBigLevelIdxTag[p][i] == tag) return i;
    return -1;
}

// The first page whose last index reaches the level: level 49 is on page 0, level 50 on page 1.
// Levels past the end of the map stay on the last page.
int DataCenter::getCurrLevelInMapNum() const {
    for (int p = 0; p < m_iMapNum; ++p)
        if (m_iMapMaxLevelIdx[p] >= m_currLevel) return p;
    return m_iMapNum > 0 ? m_iMapNum - 1 : 0;
}

int DataCenter::getBigLevelTagForCurrLevelIdx() const {
    // The big level before the first one the player has not reached.
    int previous = -1;
    for (int p = 0; p < m_iMapNum; ++p) {
        for (int i = 0; i < m_iBigLevelNumForMap[p]; ++i) {
            const int tag = m_iBigLevelIdxTag[p][i];
            // The previous tag is remembered rather than computed, because tags have gaps: at
            // level 139 the next start is 140 with tag 12, and the answer is 10, not 11. The tag -
            // 1 form serves only a map whose very first start is above the level.
            if (m_iBigLevelIdxInfo[p][i] > m_currLevel) return previous < 0 ? tag - 1 : previous;
            previous = tag;
        }
    }
    return m_iMaxLevelIdxTag;
}

// Counts the levels reached on the shown page, from 0 up to the page's length. On page 1, which
// follows index 49, level 60 gives 11 and level 200 gives the full 109 - 49 = 60.
int DataCenter::getCurrMapPointNum() const {
    const long level = m_currLevel;
    const int p = m_mapLayerType;
    if (!validPage(p, m_iMapNum)) return 0;
    if (p == 0) return static_cast<int>(std::min<long>(m_iMapMaxLevelIdx[0], level));
    const long prevMax = m_iMapMaxLevelIdx[p - 1];
    // The last page has a fixed limit of 60, which equals the length of the compiled-in page 3
    // (199 - 139).
    if (p == m_iMapNum - 1) {
        if (level > prevMax + 60) return 60;
        return level - prevMax > 0 ? static_cast<int>(level - prevMax) : 0;
    }
    if (level > m_iMapMaxLevelIdx[p]) return static_cast<int>(m_iMapMaxLevelIdx[p] - prevMax);
    return level - prevMax > 0 ? static_cast<int>(level - prevMax) : 0;
}

// Pages beyond m_iMapNum are accepted as long as they fit the arrays; getMapLevelIdxForTag and
// getCurrMapPointNum therefore test against m_iMapNum themselves.
void DataCenter::setMapLayerType(int page) {
    if (!validPage(page, kMaxMapPages)) {
        eng::log::error("setMapLayerType: page %d out of range", page);
        return;
    }
    m_mapLayerType = page;
}

bool DataCenter::unlockBigLevelEarly(long targetLevel, long price) {
    // A negative price is refused because subtracting it would add diamonds.
    if (price < 0 || m_diamondNum < price) return false;
    // Kept within 1 to INT_MAX because the level is narrowed to int for the commit below.
    m_currLevel = std::clamp<long>(targetLevel, 1, INT_MAX);
    m_experience = 0;
    m_diamondNum -= price;
    // One commit: a kill can never leave the new level without the price paid.
    m_user.setLevelUnlock(static_cast<int>(m_currLevel), 0, m_diamondNum);
    return true;
}

// ---------------------------------------------------------------------------
// Touch statuses

TagTouchLevelBtnStatus DataCenter::getTouchLevelBtnStatus(int tag, bool classic) const {
    const auto& statuses = classic ? m_classicTouchStatus : m_touchStatus;
    auto it = statuses.find(tag);
    // A tag whose status was never set reads as needing a download, and looking it up adds no
    // entry.
    return it == statuses.end() ? TOUCH_LEVEL_DOWNLOAD : it->second;
}

void DataCenter::setTouchLevelBtnStatusForTag(TagTouchLevelBtnStatus status, int tag, bool classic) {
    (classic ? m_classicTouchStatus : m_touchStatus)[tag] = status;
}

void DataCenter::SetTouchLevelBtnStatus(TagTouchLevelBtnStatus status, int i, bool classic) {
    if (classic) {
        setTouchLevelBtnStatusForTag(status, i + 1, true);
        return;
    }
    // The index is resolved on the page set by setMapLayerType, so that page must be set first.
    // Unused slots hold tag 0 and are ignored.
    const int tag = getBigLevelIdxTag(i);
    if (tag > 0) setTouchLevelBtnStatusForTag(status, tag, false);
}

// ---------------------------------------------------------------------------
// Download statuses

std::string DataCenter::downloadStatusKey(int tag, bool classic) {
    // Accepts the form setCurrTouchLevelIdxTag keeps: 103 gives "download_status_classical_3" even
    // when classic is false.
    if (tag > 100) {
        tag -= 100;
        classic = true;
    }
    char key[64];
    std::snprintf(key, sizeof key, classic ? "download_status_classical_%d" : "download_status_%d", tag);
    return key;
}

LEVEL_DOWNLOAD_STATUS DataCenter::getDownloadStatusForTag(int tag, bool classic) const {
    const std::string key = downloadStatusKey(tag, classic);
    const int v = m_user.store().getIntegerForKey(key, DOWNLOAD_STATUS_NONE);
    // Checked before the cast, so that callers only ever get a status between none and ready.
    if (v < DOWNLOAD_STATUS_NONE || v > DOWNLOAD_STATUS_READY) {
        eng::log::error("%s holds %d, not a download status; read as none", key.c_str(), v);
        return DOWNLOAD_STATUS_NONE;
    }
    return static_cast<LEVEL_DOWNLOAD_STATUS>(v);
}

void DataCenter::setDownloadStatusForTag(LEVEL_DOWNLOAD_STATUS status, int tag, bool classic) {
    eng::KeyValueStore& store = m_user.store();
    store.setIntegerForKey(downloadStatusKey(tag, classic), status);
    store.flush();
}

LEVEL_DOWNLOAD_STATUS DataCenter::getDownloadStatusForMap(int i) const {
    const int tag = getBigLevelIdxTag(i);
    return tag > 0 ? getDownloadStatusForTag(tag, false) : DOWNLOAD_STATUS_NONE;
}

void DataCenter::setDownloadStatusForMap(LEVEL_DOWNLOAD_STATUS status, int i) {
    const int tag = getBigLevelIdxTag(i);
    if (tag > 0) setDownloadStatusForTag(status, tag, false);
}

// Needs a parsed map: m_iMaxLevelIdxTag is 0 before that, and the video loops would do nothing.
// Values are written only where they differ, and one flush at the end covers all of them.
void DataCenter::cleanDownloadingFlg() {
    eng::KeyValueStore& store = m_user.store();
    for (bool classic : {false, true}) {
        const std::string key = downloadStatusKey(1, classic);
        if (store.getIntegerForKey(key, DOWNLOAD_STATUS_NONE) != DOWNLOAD_STATUS_READY)
            store.setIntegerForKey(key, DOWNLOAD_STATUS_READY);
    }
    // Waiting, loading and loaded all count as unfinished and return to none, so that
    // levelButtonFor offers the download again. A key that does not exist is not created.
    auto repair = [&](int tag, bool classic) {
        const std::string key = downloadStatusKey(tag, classic);
        if (!store.hasKey(key)) return;
        const int v = store.getIntegerForKey(key, DOWNLOAD_STATUS_NONE);
        if (v != DOWNLOAD_STATUS_NONE && v != DOWNLOAD_STATUS_READY) store.setIntegerForKey(key, DOWNLOAD_STATUS_NONE);
    };
    for (int tag = 2; tag <= m_iMaxLevelIdxTag; ++tag) repair(tag, false);
    for (int tag = 2; tag <= kClassicTagCount; ++tag) repair(tag, true);
    // A machine that came with the game needs no download.
    auto ready = [&](int tag, bool classic) {
        const std::string key = downloadStatusKey(tag, classic);
        if (store.getIntegerForKey(key, DOWNLOAD_STATUS_NONE) != DOWNLOAD_STATUS_READY)
            store.setIntegerForKey(key, DOWNLOAD_STATUS_READY);
    };
    // Runs after the repair, so a packaged machine whose unfinished status was just reset still
    // ends as ready. Skipped tags such as 11 are left out here.
    for (int tag = 2; tag <= m_iMaxLevelIdxTag; ++tag)
        if (isBigLevelTag(tag) && isPackagedMachine(tag)) ready(tag, false);
    for (int tag = 2; tag <= kClassicTagCount; ++tag)
        if (isPackagedClassicMachine(tag)) ready(tag, true);
    store.flush();
}

void DataCenter::setPackagedCheck(PackagedCheck check) { packagedCheck() = std::move(check); }

bool DataCenter::isPackagedMachine(int tag) {
    // A check that has been set replaces the whole rule below, including the list of machines left
    // out by choice.
    if (packagedCheck()) return packagedCheck()(tag);
    const std::string theme = getCsvNameByTag(tag, true, false);
    return !theme.empty() && !isUnpackagedByChoice(theme) &&
           eng::FileUtils::getInstance().isFileExist("Cvs_Config_" + theme + ".csv");
}

bool DataCenter::isPackagedClassicMachine(int tag) {
    const int n = static_cast<int>(sizeof kClassicModelFile / sizeof kClassicModelFile[0]);
    // Classic tags above 9 have no entry in the file table and so never count as packaged,
    // although the loops run to kClassicTagCount. Some tags share a file: 2 and 5 both look for
    // "mode105.csv".
    if (tag < 1 || tag > n) return false;
    const std::string name = themeForTag(tag, true);
    return !name.empty() && !isUnpackagedByChoice(name) &&
           eng::FileUtils::getInstance().isFileExist(kClassicModelFile[tag - 1]);
}

void DataCenter::setUnpackagedMachines(const std::string& commaSeparated) {
    // The outer commas give the first and last names the same borders as the others: "A,B" becomes
    // ",A,B,". Names must be written without spaces around them, as nothing is trimmed.
    unpackagedList() = commaSeparated.empty() ? std::string() : "," + commaSeparated + ",";
}

bool DataCenter::isUnpackagedByChoice(const std::string& name) {
    const std::string& list = unpackagedList();
    // Searching with both commas matches whole names only, so "Wolf" is not found inside
    // ",WolfPack,".
    return !name.empty() && list.find("," + name + ",") != std::string::npos;
}
