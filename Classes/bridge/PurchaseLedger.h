// The one record of a purchase between asking the platform and its answer,
// and the only place a purchase is credited. Screens start purchases here
// and only display what the notifications tell them.
//
//   buy()       stores the outstanding record {product, kind, amounts,
//               origin} in the player's store (one commit), then asks the
//               platform.
//   success     credits the record's coins and diamonds, sets
//               "buy_something_success" and clears the record in one
//               commit, sends the analytics event, then posts "msg_buy"
//               (store page) or "msg_buy_without_story" (lobby offer) with
//               the status and "update_coin_diamond" (0 coins, 1 diamonds,
//               2 both), plus "update_treasure_num" on the treasure screen
//               and "update_gamescene_num" on the play screen when coins
//               came.
//   failure     clears the record and posts the same answer with status 0.
//   no record   an answer with nothing outstanding (a doubled answer) is
//               logged and ignored, so a purchase credits once.
//   start-up    a record left by an earlier run (killed while waiting) is
//               asked for again; the platform answers it like a new one.
//
// Main thread only: answers come through PlatformEvents.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "bridge/PurchaseCatalog.h"

class DataCenter;
class PlatformService;

enum class PurchaseOrigin { StorePage, LobbyOffer };

class PurchaseLedger {
public:
    struct Record {
        std::string product;
        PurchaseKind kind = PurchaseKind::Coins;
        std::string coins = "0";  // coin amount, decimal digits
        long diamonds = 0;
        PurchaseOrigin origin = PurchaseOrigin::StorePage;
        int64_t started = 0;  // seconds since 1970
    };

    static constexpr const char* kRecordKey = "purchase_outstanding";
    // A record that could not be read is kept here, for support, and cleared.
    static constexpr const char* kUnreadableKey = "purchase_outstanding_unreadable";
    static constexpr const char* kBoughtKey = "buy_something_success";
    static constexpr const char* kStoreAnswer = "msg_buy";
    static constexpr const char* kOfferAnswer = "msg_buy_without_story";
    static constexpr const char* kBalancesChanged = "update_coin_diamond";
    static constexpr const char* kTreasureBalance = "update_treasure_num";
    static constexpr const char* kPlayScreenBalance = "update_gamescene_num";

    static constexpr const char* kStoreCategory = "付费位置";
    static constexpr const char* kStoreLabel = "正常购买";
    static constexpr const char* kOfferCategory = "付费位置和类型";
    static constexpr const char* kOfferLabel = "FirstPurchase";

    // Over the shared data center and platform service; takes the purchase
    // answers of PlatformEvents::shared().
    static PurchaseLedger& shared();

    using PlatformSource = std::function<PlatformService&()>;
    // Reads a record left in the data center's store. `platform` empty: the
    // shared service.
    explicit PurchaseLedger(DataCenter& data, PlatformSource platform = {});
    PurchaseLedger(const PurchaseLedger&) = delete;
    PurchaseLedger& operator=(const PurchaseLedger&) = delete;

    // False (logged, nothing stored or asked) for a product outside the
    // catalogue and while this run's last purchase waits for its answer. A
    // record from an earlier run is given up for the new one. When the
    // platform cannot be reached the purchase is answered as failed.
    bool buy(const std::string& productId, PurchaseOrigin origin);
    // A store page button: its tag selects the product.
    bool buyStoreTag(int tag);

    // A platform answer, non-zero for success.
    void onAnswer(int status);
    // Start-up: asks again for a record an earlier run left. True when one
    // was asked for.
    bool resumeOutstanding();

    bool hasOutstanding() const { return m_record.has_value(); }
    const std::optional<Record>& outstanding() const { return m_record; }

    static std::string encode(const Record& r);
    // False with the reason for text that is no usable record.
    static bool decode(const std::string& text, Record& r, std::string& why);

private:
    PlatformService& platform();
    void load();
    void notify(const Record& r, int status);

    DataCenter& m_data;
    PlatformSource m_platform;
    std::optional<Record> m_record;
    bool m_fromEarlierRun = false;
};
