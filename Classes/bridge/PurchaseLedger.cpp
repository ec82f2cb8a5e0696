/*
 * Takes a purchase from the request to its credit or failure, holding at most one at a time. buy()
 * stores a record before it calls the platform; onAnswer() later credits from that record, clears
 * it and tells the screens. The constructor picks up a record left by an earlier run, and
 * resumeOutstanding() asks the platform for it again. m_record mirrors the stored record, and
 * m_fromEarlierRun decides whether a new purchase may replace it.
 */
#include "bridge/PurchaseLedger.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bridge/PlatformEvents.h"
#include "bridge/PlatformService.h"
#include "bridge/PlatformStatus.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"
#include "data/UserDataCenter.h"
#include "platform/KeyValueStore.h"

namespace {
const char* originName(PurchaseOrigin o) { return o == PurchaseOrigin::LobbyOffer ? "offer" : "store"; }
}  // namespace

PurchaseLedger& PurchaseLedger::shared() {
    // The handler is installed here, so purchase answers delivered before the first call to
    // shared() do not reach this ledger. The captured pointer stays valid because the ledger is
    // never deleted.
    static PurchaseLedger* ledger = [] {
        auto* l = new PurchaseLedger(*DataCenter::SharedDataCenter());
        PlatformEvents::shared().setPurchaseHandler([l](int status) { l->onAnswer(status); });
        return l;
    }();
    return *ledger;
}

PurchaseLedger::PurchaseLedger(DataCenter& data, PlatformSource platform)
    : m_data(data), m_platform(std::move(platform)) {
    load();
}

// Looked up on every call, so with no source given, a service replaced through install() is used
// from the next call on.
PlatformService& PurchaseLedger::platform() { return m_platform ? m_platform() : PlatformService::shared(); }

// The amounts are stored beside the product, so a resumed purchase credits what was fixed when it
// started, even if the catalogue has changed since. For slot_tamboro_coin_a the coins are the text
// "220000" and the diamonds the number 0.
std::string PurchaseLedger::encode(const Record& r) {
    nlohmann::json j = {{"product", r.product},
                        {"kind", PurchaseCatalog::kindName(r.kind)},
                        {"coins", r.coins},
                        {"diamonds", r.diamonds},
                        {"origin", originName(r.origin)},
                        {"started", r.started}};
    return j.dump();
}

// Fields are written to r as they are read, so after a false result r may be half filled and must
// not be used.
bool PurchaseLedger::decode(const std::string& text, Record& r, std::string& why) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    auto str = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    std::string kind, origin;
    // Coins must be a JSON string here; a bare number counts as missing.
    if (!str("product", r.product) || !str("kind", kind) || !str("coins", r.coins) || !str("origin", origin)) {
        why = "a field is missing";
        return false;
    }
    if (!PurchaseCatalog::kindFromName(kind, r.kind)) {
        why = "unknown kind '" + kind + "'";
        return false;
    }
    if (origin != "store" && origin != "offer") {
        why = "unknown origin '" + origin + "'";
        return false;
    }
    r.origin = origin == "offer" ? PurchaseOrigin::LobbyOffer : PurchaseOrigin::StorePage;
    if (!NumAddAndSub::isCoinAmount(r.coins)) {
        why = "coins '" + r.coins + "' are no coin amount";
        return false;
    }
    auto d = j.find("diamonds");
    // The range is checked as long long before the cast, and the upper limit of 1000000000 also
    // fits a 32-bit long.
    if (d == j.end() || !d->is_number_integer() || d->get<long long>() < 0 || d->get<long long>() > 1000000000) {
        why = "diamonds are no count";
        return false;
    }
    r.diamonds = static_cast<long>(d->get<long long>());
    auto s = j.find("started");
    // The start time plays no part in the credit, so a missing or odd one becomes 0 instead of
    // rejecting the record.
    r.started = s != j.end() && s->is_number_integer() ? s->get<int64_t>() : 0;
    return true;
}

void PurchaseLedger::load() {
    eng::KeyValueStore& kv = m_data.user().store();
    if (!kv.hasKey(kRecordKey)) return;
    const std::string text = kv.getStringForKey(kRecordKey);
    Record r;
    std::string why;
    if (decode(text, r, why)) {
        m_record = r;
        m_fromEarlierRun = true;
        eng::log::info("purchase of %s (%s) from an earlier run is still waiting for its answer", r.product.c_str(),
                       originName(r.origin));
        return;
    }
    // Nothing can be credited from it; keep the text for support.
    eng::log::error("outstanding purchase record cannot be read (%s): \"%.200s\"; set aside under %s", why.c_str(),
                    text.c_str(), kUnreadableKey);
    kv.setStringForKey(kUnreadableKey, text);
    // Removing the record keeps the next start from reading the same bad text again. The set-aside
    // key holds one text, so a later unreadable record overwrites it.
    kv.deleteValueForKey(kRecordKey);
    kv.flush();
}

bool PurchaseLedger::buyStoreTag(int tag) {
    const PurchaseProduct* p = PurchaseCatalog::byTag(tag);
    if (!p) {
        eng::log::error("store button tag %d is no package; nothing bought", tag);
        return false;
    }
    return buy(p->id, PurchaseOrigin::StorePage);
}

bool PurchaseLedger::buy(const std::string& productId, PurchaseOrigin origin) {
    const PurchaseProduct* p = PurchaseCatalog::byId(productId);
    if (!p) {
        eng::log::error("purchase of unknown product \"%s\"; nothing bought", productId.c_str());
        return false;
    }
    // An answer carries only a status and no product, so two purchases waiting at once could not
    // be told apart.
    if (m_record) {
        if (!m_fromEarlierRun) {
            eng::log::warning("purchase of %s is still waiting for its answer; %s not started",
                              m_record->product.c_str(), productId.c_str());
            return false;
        }
        eng::log::warning("giving up the unanswered purchase of %s from an earlier run for %s",
                          m_record->product.c_str(), productId.c_str());
    }
    Record r;
    r.product = p->id;
    r.kind = p->kind;
    r.coins = std::to_string(p->coins);
    r.diamonds = p->diamonds;
    r.origin = origin;
    r.started = eng::Clock::now();
    eng::KeyValueStore& kv = m_data.user().store();
    kv.setStringForKey(kRecordKey, encode(r));
    // The record must be committed before the platform is asked. If the app is killed while
    // waiting, the next run finds it and can ask again.
    kv.flush();
    m_record = r;
    m_fromEarlierRun = false;
    // An offer takes the else branch: the first-purchase offer sets 220000 coins here, while its
    // 10 diamonds are held only in the record.
    if (p->kind == PurchaseKind::Diamonds)
        m_data.setBuyDiamondNum(p->diamonds);
    else
        m_data.setBuyCoinNum(p->coins);
    // The flag stays set until onAnswer() clears it, on success and failure alike.
    if (origin == PurchaseOrigin::LobbyOffer) m_data.setOfferPurchaseFlag(true);
    eng::log::info("purchase of %s (%s) started", r.product.c_str(), originName(origin));
    if (!platform().purchase(r.product)) {
        eng::log::error("purchase of %s could not be handed to the platform (%s); answered as failed",
                        r.product.c_str(), platform().name());
        // The failure is queued and not handled here, so it takes the usual path through
        // onAnswer() after buy() has returned true. That clears the record and tells the screen.
        PlatformEvents::shared().post(PlatformEvents::Kind::Purchase, 0);
    }
    return true;
}

bool PurchaseLedger::resumeOutstanding() {
    if (!m_record || !m_fromEarlierRun) return false;
    eng::log::info("asking the platform again for the purchase of %s", m_record->product.c_str());
    // A refusal leaves the record stored, so the next start can try again; meanwhile buy() may
    // still replace it.
    if (!platform().resumePurchase(m_record->product))
        eng::log::error("purchase of %s could not be asked for again (%s); it stays outstanding",
                        m_record->product.c_str(), platform().name());
    return true;
}

void PurchaseLedger::onAnswer(int status) {
    if (!m_record) {
        eng::log::warning("purchase answer %d with no purchase outstanding; ignored", status);
        return;
    }
    // A copy, because m_record is reset below while the amounts and origin are still needed.
    const Record r = *m_record;
    eng::KeyValueStore& kv = m_data.user().store();
    if (status != 0) {
        // A coin package has 0 diamonds and a diamond package "0" coins, so the empty side is
        // skipped; the offer adds both.
        if (r.coins != "0") m_data.addTotalCoinNum(r.coins);
        if (r.diamonds > 0) m_data.addTotalDiamondNum(r.diamonds);
        kv.setBoolForKey(kBoughtKey, true);
        kv.deleteValueForKey(kRecordKey);
        // Balances, the flag and the cleared record in one commit: a kill
        // can neither credit twice nor lose the purchase.
        m_data.saveAllToXml();
        eng::log::info("purchase of %s credited: %s coins, %ld diamonds", r.product.c_str(), r.coins.c_str(),
                       r.diamonds);
    } else {
        kv.deleteValueForKey(kRecordKey);
        // Nothing else is saved on this path, so the removal needs its own flush. Otherwise a
        // later run could ask again for a purchase that has already failed.
        kv.flush();
        eng::log::info("purchase of %s failed or was cancelled", r.product.c_str());
    }
    // Cleared before the notifications go out, so an observer may start a new purchase from its
    // callback without being refused as still waiting.
    m_record.reset();
    m_fromEarlierRun = false;
    if (r.origin == PurchaseOrigin::LobbyOffer) m_data.setOfferPurchaseFlag(false);
    if (eng::isRecording())
        eng::recordEvent("purchase", nlohmann::json{{"product", r.product},
                                                    {"ok", status != 0},
                                                    {"coins", status != 0 ? r.coins : "0"},
                                                    {"diamonds", status != 0 ? r.diamonds : 0},
                                                    {"balance", m_data.getTotalCoinNum()},
                                                    {"diamond_balance", m_data.getTotalDiamondNum()}});
    if (status != 0) {
        const bool offer = r.origin == PurchaseOrigin::LobbyOffer;
        platform().sendAnalyticsEvent(offer ? kOfferCategory : kStoreCategory, std::to_string(m_data.getCurrLevelIdx()),
                                      offer ? kOfferLabel : kStoreLabel, 1);
    }
    notify(r, status);
}

// The answer goes out first, on the name that belongs to the purchase's origin; the balance
// notifications follow only on success.
void PurchaseLedger::notify(const Record& r, int status) {
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    nc->postNotification(r.origin == PurchaseOrigin::LobbyOffer ? kOfferAnswer : kStoreAnswer,
                         PlatformStatus::create(status));
    if (status == 0) return;
    const bool coins = r.coins != "0";
    const bool diamonds = r.diamonds > 0;
    // The offer gives 2, a diamond package 1 and a coin package 0. In this notification 0 means
    // coins, so ok() must not be used to read it as success or failure.
    nc->postNotification(kBalancesChanged, PlatformStatus::create(coins && diamonds ? 2 : diamonds ? 1 : 0));
    switch (m_data.getSceneType()) {
        case SCENE_TYPE_TREASURE:
            nc->postNotification(kTreasureBalance);
            break;
        case SCENE_TYPE_GAME:
            // A purchase of diamonds alone does not refresh the play screen, whereas the treasure
            // screen is told of either kind.
            if (coins) nc->postNotification(kPlayScreenBalance);
            break;
        default:
            break;
    }
}
