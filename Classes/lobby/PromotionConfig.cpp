/*
 * Runs the remote promotion as a chain of downloads, each started from the callback of the one
 * before. The list is parsed into m_parsing and copied to m_active when it is switched on; from
 * then on m_parsing's picture names serve as the queue of pictures still to fetch, while m_active
 * keeps the full lists for the lobby. The chain ends in enable(), either at once when the stored
 * stamp equals the list's, or after the last picture.
 */
#include "lobby/PromotionConfig.h"

#include <sstream>

#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "data/CsvUtil.h"
#include "lobby/DownloadResourceClass.h"
#include "lobby/MainMenuSceneScrollLayer.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"

namespace {
// Empty items in the middle are kept but one after a final ';' is not: "a;;b" gives three items,
// "a;" only one.
std::vector<std::string> splitItems(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ';')) out.push_back(item);
    return out;
}

// The whole text must be a number: "12x" stops after 2 of 3 characters and fails. Text that is no
// number or is too large makes stoi throw, which also gives false. `out` changes only on success.
bool parseInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        const int v = std::stoi(s, &used);
        if (used != s.size()) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}
}  // namespace

PromotionConfig& PromotionConfig::shared() {
    static PromotionConfig p;
    return p;
}

std::string PromotionConfig::fileForMarket(const std::string& market) {
    if (market == "google") return "Cvs_Prom.csv";
    if (market == "amazon") return "Cvs_Prom_Amazon.csv";
    if (market == "ios") return "Cvs_Prom_Ios.csv";
    return {};
}

bool PromotionConfig::startPushNewGame(const std::string& market) {
    const std::string file = fileForMarket(market);
    if (file.empty()) {
        eng::log::info("promotion: no list for the market '%s'", market.c_str());
        return false;
    }
    m_market = market;
    return fetch(file, KIND_CONFIG);
}

bool PromotionConfig::fetch(const std::string& name, Kind kind) {
    // Set before the transfer starts, because the callback changes it when the transfer ends.
    m_kind = kind;
    const bool started = DownloadResourceClass::shared()->downloadFile(
        DownloadResourceClass::hosts().promotion, name, [this, kind](bool ok) {
            if (!ok) {
                eng::log::warning("promotion: %s did not arrive; no promotion this time",
                                  kind == KIND_CONFIG ? "the list" : "a picture");
                m_kind = KIND_NONE;
                return;
            }
            if (kind == KIND_CONFIG)
                downConfigCsvOk();
            else
                downPromPicOk();
        });
    if (!started) m_kind = KIND_NONE;
    return started;
}

void PromotionConfig::parseDownConfigCsv(const std::string& text) {
    const CsvUtil::Table table = CsvUtil::parseTable(text);
    // The PromUrl rows are collected first and split after the loop, since PromFlag may stand
    // below them in the list.
    std::vector<std::string> urls;
    for (const auto& row : table) {
        if (row.empty() || row[0].empty()) continue;
        const std::string& key = row[0];
        const std::string value = row.size() > 1 ? row[1] : std::string();
        if (key == "PromFlag") {
            if (!parseInt(value, m_parsing.iPromFlag)) {
                eng::log::error("promotion: PromFlag '%s' is not a number; off", value.c_str());
                m_parsing.iPromFlag = 0;
            }
        } else if (key == "PromUrl") {
            urls.push_back(value);
        } else if (key == "PromMd5") {
            if (!parseInt(value, m_parsing.iPromMd5))
                eng::log::error("promotion: PromMd5 '%s' is not a number", value.c_str());
        } else if (key == "PromUrlScheme") {
            // accepted, not used
        } else {
            eng::log::info("promotion: unknown key '%s' switches the promotion off", key.c_str());
            m_parsing.iPromFlag = 0;
        }
    }
    // A list that is off leaves m_active untouched.
    if (m_parsing.iPromFlag == 0) return;
    for (const std::string& url : urls) {
        m_parsing.vecPromUrl = splitItems(url);
        // A line without a picture name gives nothing to show.
        if (m_parsing.vecPromUrl.size() < 2) {
            eng::log::error("promotion: PromUrl '%s' has no picture name; skipped", url.c_str());
            continue;
        }
        // Both vectors grow together, so a picture and its tracker share an index. "id7;castle"
        // gives tracker "id7" and picture "castle", fetched as "prom_castle.png".
        m_parsing.vecPromTrackerId.push_back(m_parsing.vecPromUrl[0]);
        m_parsing.vecPromPicName.push_back(m_parsing.vecPromUrl[1]);
    }
    m_active = m_parsing;
}

void PromotionConfig::downConfigCsvOk() {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const auto text = files.getFileData(files.getWritablePath() + fileForMarket(m_market));
    // Cleared before the early returns below; fetch() sets it again if a picture is needed.
    m_kind = KIND_NONE;
    if (!text) {
        eng::log::error("promotion: the list of %s cannot be read", m_market.c_str());
        return;
    }
    parseDownConfigCsv(*text);
    // Stricter than the parser, which takes any flag but 0 as on: a flag of 2 is copied to
    // m_active but goes no further.
    if (m_active.iPromFlag != 1) return;
    // Equal stamps mean that an earlier run fetched the whole set, so the pictures are not fetched
    // again. The default of -1 stands for a device with no stamp yet.
    const int stored = eng::KeyValueStore::getInstance().getIntegerForKey(kStampKey, -1);
    if (stored == m_active.iPromMd5) {
        enable();
        return;
    }
    if (m_parsing.vecPromPicName.empty()) {
        eng::log::warning("promotion: on, but no picture is named; the tile stays off");
        return;
    }
    fetch("prom_" + m_parsing.vecPromPicName.front() + ".png", KIND_PICTURE);
}

void PromotionConfig::downPromPicOk() {
    // The front name is the picture that has just arrived. With "a" and "b" queued, the first call
    // removes "a" and fetches "b"; the second finds the queue empty and finishes.
    if (!m_parsing.vecPromPicName.empty()) m_parsing.vecPromPicName.erase(m_parsing.vecPromPicName.begin());
    if (m_parsing.vecPromPicName.empty()) {
        m_kind = KIND_NONE;
        m_active.iPromFlag = 1;
        eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
        // Written only after the last picture, so a chain that broke off leaves the old stamp and
        // the next run fetches the set again.
        store.setIntegerForKey(kStampKey, m_active.iPromMd5);
        store.flush();
        enable();
        return;
    }
    // The promotion counts as off while pictures are still on their way.
    m_active.iPromFlag = 0;
    fetch("prom_" + m_parsing.vecPromPicName.front() + ".png", KIND_PICTURE);
}

void PromotionConfig::enable() {
    MainMenuSceneScrollLayer::Promotion p;
    p.on = true;
    p.pictures = m_active.vecPromPicName;
    p.trackers = m_active.vecPromTrackerId;
    // Handed over before the notification is posted, so that those who react to it find the new
    // promotion in place.
    MainMenuSceneScrollLayer::setPromotion(p);
    eng::NotificationCenter::getInstance()->postNotification("enable_prom_btn");
}

void PromotionConfig::reset() {
    m_parsing = {};
    m_active = {};
    m_market.clear();
    m_kind = KIND_NONE;
}
