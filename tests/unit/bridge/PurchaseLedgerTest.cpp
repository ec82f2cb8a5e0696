// The purchase ledger: the outstanding record, crediting exactly once,
// failures, doubled answers, a restart while waiting, broken records and
// the notifications the screens get.
#include <gtest/gtest.h>

#include "bridge/PlatformEvents.h"
#include "bridge/PurchaseLedger.h"
#include "unit/bridge/BridgeTestSupport.h"
#include "unit/data/DataTestSupport.h"

namespace {

using bridge_test::FakePlatform;
using bridge_test::NotificationLog;
using data_test::Env;
using data_test::LogCapture;
using Strings = std::vector<std::string>;

// A ledger over a real store file with a fake platform, starting from 500000 coins and 20
// diamonds. Tests mostly call onAnswer() directly; only answers posted by the ledger itself go
// through the shared queue, which the destructor empties for the next test.
class LedgerTest : public ::testing::Test {
protected:
    LedgerTest() { newLedger(); }
    ~LedgerTest() override { PlatformEvents::shared().clear(); }

    void newLedger() {
        ledger = std::make_unique<PurchaseLedger>(*env.data, [this]() -> PlatformService& { return platform; });
        // The handler looks up `ledger` through the fixture at each answer, so after a restart it
        // reaches the new ledger and not the destroyed one.
        PlatformEvents::shared().setPurchaseHandler([this](int s) { ledger->onAnswer(s); });
    }
    // The process dies and starts again over the same store file.
    void restart() {
        // The ledger was built over env.data, so it goes before the environment is reopened. The
        // new one knows only what the store file holds.
        ledger.reset();
        env.reopen();
        newLedger();
    }
    // Read from the store and not from the data object, to show that the balance was written and
    // not just changed in memory.
    std::string storedCoins() { return env.store->getStringForKey("coinNum"); }

    Env env{data_test::seed("500000", 3, 0, 20)};
    FakePlatform platform;
    NotificationLog notes;
    // Declared last, so it is destroyed before the data, platform and notification log it works
    // with.
    std::unique_ptr<PurchaseLedger> ledger;
};

TEST_F(LedgerTest, AnAnswerCreditsTheRecordOnceAndTellsTheScreens) {
    struct Case {
        const char* product;
        PurchaseOrigin origin;
        int status;
        const char* coins;
        long diamonds;
        Strings notes;
        Strings calls;
    };
    // The credits are 1200000 coins (500000 to 1700000), 350 diamonds (20 to 370), and 220000
    // coins with 10 diamonds for the offer. The origin picks the first notification, and the
    // number after update_coin_diamond tells coins (0), diamonds (1) and offer (2) apart. A failed
    // purchase sends neither the balance update nor the analytics event.
    const Case cases[] = {
        {"slot_tamboro_coin_b",
         PurchaseOrigin::StorePage,
         1,
         "1700000",
         20,
         {"msg_buy 1", "update_coin_diamond 0"},
         {"purchase slot_tamboro_coin_b", "analytics 付费位置 3 正常购买 1"}},
        {"slot_tamboro_diamond_e",
         PurchaseOrigin::StorePage,
         1,
         "500000",
         370,
         {"msg_buy 1", "update_coin_diamond 1"},
         {"purchase slot_tamboro_diamond_e", "analytics 付费位置 3 正常购买 1"}},
        {"slot_tamboro_first_purchase",
         PurchaseOrigin::LobbyOffer,
         1,
         "720000",
         30,
         {"msg_buy_without_story 1", "update_coin_diamond 2"},
         {"purchase slot_tamboro_first_purchase", "analytics 付费位置和类型 3 FirstPurchase 1"}},
        {"slot_tamboro_coin_f",
         PurchaseOrigin::StorePage,
         0,
         "500000",
         20,
         {"msg_buy 0"},
         {"purchase slot_tamboro_coin_f"}},
        {"slot_tamboro_first_purchase",
         PurchaseOrigin::LobbyOffer,
         0,
         "500000",
         20,
         {"msg_buy_without_story 0"},
         {"purchase slot_tamboro_first_purchase"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " status " + std::to_string(c.status));
        // Each case gets its own data and ledger, so the expected balances always start from the
        // seed; the platform and the notification log are shared and must be emptied.
        Env fresh{data_test::seed("500000", 3, 0, 20)};
        PurchaseLedger l(*fresh.data, [this]() -> PlatformService& { return platform; });
        platform.calls.clear();
        notes.seen.clear();

        ASSERT_TRUE(l.buy(c.product, c.origin));
        EXPECT_TRUE(fresh.store->hasKey(PurchaseLedger::kRecordKey)) << "stored before the platform is asked";
        // The flag is up only while a lobby offer is waiting for its answer. It is down again
        // after onAnswer(), whether the purchase succeeded or failed.
        EXPECT_EQ(fresh.data->getOfferPurchaseFlag(), c.origin == PurchaseOrigin::LobbyOffer);
        l.onAnswer(c.status);

        EXPECT_EQ(fresh.data->getTotalCoinNum(), c.coins);
        EXPECT_EQ(fresh.data->getTotalDiamondNum(), c.diamonds);
        EXPECT_EQ(fresh.store->getStringForKey("coinNum"), c.coins);
        EXPECT_EQ(fresh.store->getIntegerForKey("diamondNum"), c.diamonds);
        EXPECT_EQ(fresh.store->getBoolForKey(PurchaseLedger::kBoughtKey), c.status != 0);
        // A failure removes the record too, otherwise the next purchase in this run would be
        // refused.
        EXPECT_FALSE(fresh.store->hasKey(PurchaseLedger::kRecordKey));
        EXPECT_FALSE(l.hasOutstanding());
        EXPECT_FALSE(fresh.data->getOfferPurchaseFlag());
        EXPECT_EQ(notes.seen, c.notes);
        EXPECT_EQ(platform.calls, c.calls);
    }
}

TEST_F(LedgerTest, ADoubledAnswerOrOneWithNothingOutstandingCreditsNothing) {
    LogCapture log;
    // Without a record there is no amount to credit, so even a success is only logged, and no
    // screen is told.
    ledger->onAnswer(1);
    EXPECT_EQ(env.data->getTotalCoinNum(), "500000");
    EXPECT_TRUE(notes.seen.empty());
    EXPECT_TRUE(log.contains("no purchase outstanding"));

    ASSERT_TRUE(ledger->buy("slot_tamboro_coin_b", PurchaseOrigin::StorePage));
    ledger->onAnswer(1);
    // The first answer used up the record. Were it still there, this one would raise the balance
    // to 2900000; the late failure after it must not take anything back or notify anyone.
    ledger->onAnswer(1);
    ledger->onAnswer(0);
    EXPECT_EQ(env.data->getTotalCoinNum(), "1700000");
    EXPECT_EQ(storedCoins(), "1700000");
    EXPECT_EQ(notes.seen, (Strings{"msg_buy 1", "update_coin_diamond 0"}));
}

TEST_F(LedgerTest, ARestartWhileWaitingAsksAgainAndCreditsOnce) {
    ASSERT_TRUE(ledger->buy("slot_tamboro_coin_b", PurchaseOrigin::StorePage));
    restart();
    ASSERT_TRUE(ledger->hasOutstanding());
    EXPECT_EQ(ledger->outstanding()->product, "slot_tamboro_coin_b");
    EXPECT_EQ(env.data->getTotalCoinNum(), "500000");
    platform.calls.clear();
    // The platform is asked about the old purchase with a resume call, not a second purchase call,
    // so the product is not ordered twice.
    EXPECT_TRUE(ledger->resumeOutstanding());
    EXPECT_EQ(platform.calls, (Strings{"resume slot_tamboro_coin_b"}));
    // The platform answers the question and redelivers the first answer too.
    ledger->onAnswer(1);
    ledger->onAnswer(1);
    EXPECT_EQ(env.data->getTotalCoinNum(), "1700000");
    // A second restart shows that both the new balance and the removal of the record reached the
    // file. If only the balance had, the purchase could be credited again.
    restart();
    EXPECT_EQ(env.data->getTotalCoinNum(), "1700000");
    EXPECT_FALSE(ledger->hasOutstanding());
    EXPECT_FALSE(ledger->resumeOutstanding());
}

TEST_F(LedgerTest, TheRecordsAmountsAreWhatIsCredited) {
    // Written by an earlier version with its own amounts: those were promised.
    PurchaseLedger::Record r;
    r.product = "slot_tamboro_coin_b";
    // Far beyond 64 bits, which is why coins are kept as decimal text: the sum with 500000 has to
    // come out exact to the last digit.
    r.coins = "1000000000000000000000";
    r.diamonds = 5;
    env.store->setStringForKey(PurchaseLedger::kRecordKey, PurchaseLedger::encode(r));
    // Flushed so that the store reopened by restart() finds the record.
    env.store->flush();
    restart();
    ledger->onAnswer(1);
    EXPECT_EQ(env.data->getTotalCoinNum(), "1000000000000000500000");
    EXPECT_EQ(env.data->getTotalDiamondNum(), 25);
}

TEST_F(LedgerTest, ASecondPurchaseWaitsForTheFirstButOneFromAnEarlierRunGivesWay) {
    LogCapture log;
    ASSERT_TRUE(ledger->buy("slot_tamboro_coin_a", PurchaseOrigin::StorePage));
    // Refused before the platform is called, and the first record stays as it was. Overwriting it
    // would lose the purchase still being answered.
    EXPECT_FALSE(ledger->buy("slot_tamboro_coin_f", PurchaseOrigin::StorePage));
    EXPECT_EQ(platform.calls, (Strings{"purchase slot_tamboro_coin_a"}));
    EXPECT_EQ(ledger->outstanding()->product, "slot_tamboro_coin_a");

    restart();
    // An answer may never come for a purchase from an earlier run, so it must not block the shop.
    // The new record replaces the old one, and the next answer is credited to it: 20 + 10 diamonds
    // and no coins.
    ASSERT_TRUE(ledger->buy("slot_tamboro_diamond_a", PurchaseOrigin::StorePage));
    EXPECT_TRUE(log.contains("giving up the unanswered purchase of slot_tamboro_coin_a"));
    ledger->onAnswer(1);
    EXPECT_EQ(env.data->getTotalCoinNum(), "500000");
    EXPECT_EQ(env.data->getTotalDiamondNum(), 30);
}

TEST_F(LedgerTest, UnknownProductsAndTagsBuyNothing) {
    LogCapture log;
    EXPECT_FALSE(ledger->buy("slot_tamboro_coin_z", PurchaseOrigin::StorePage));
    EXPECT_FALSE(ledger->buyStoreTag(102));
    EXPECT_FALSE(ledger->buyStoreTag(0));
    // One error for each refused call. Nothing reached the platform and no record was written, so
    // the valid tag below is accepted straight away.
    EXPECT_EQ(log.errors(), 3);
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_FALSE(env.store->hasKey(PurchaseLedger::kRecordKey));
    EXPECT_TRUE(ledger->buyStoreTag(249));
    EXPECT_EQ(ledger->outstanding()->diamonds, 350);
    EXPECT_EQ(env.data->getBuyDiamondNum(), 350);
}

TEST_F(LedgerTest, APlatformThatCannotBeReachedAnswersFailedOnTheNextDelivery) {
    LogCapture log;
    platform.reachable = false;
    // The call still returns true: the purchase was recorded, and its failure arrives as an
    // ordinary answer with status 0 through the queue. Callers therefore handle it in one place,
    // like a refusal by the platform.
    ASSERT_TRUE(ledger->buy("slot_tamboro_coin_b", PurchaseOrigin::StorePage));
    EXPECT_TRUE(notes.seen.empty()) << "answers come through the queue, not from inside the call";
    EXPECT_EQ(PlatformEvents::shared().deliver(), 1u);
    EXPECT_EQ(notes.seen, (Strings{"msg_buy 0"}));
    EXPECT_FALSE(env.store->hasKey(PurchaseLedger::kRecordKey));
    EXPECT_EQ(env.data->getTotalCoinNum(), "500000");
    EXPECT_EQ(log.errors(), 1);
}

TEST_F(LedgerTest, ABrokenRecordIsSetAsideAndNothingIsCredited) {
    // Each text breaks one rule: valid JSON, product as a string, a known kind, coins made of
    // digits only, diamonds not negative, a known origin.
    const std::string broken[] = {
        "not json",
        R"({"product":5,"kind":"coins","coins":"1","diamonds":0,"origin":"store"})",
        R"({"product":"slot_tamboro_coin_b","kind":"gold","coins":"1","diamonds":0,"origin":"store"})",
        R"({"product":"slot_tamboro_coin_b","kind":"coins","coins":"12a","diamonds":0,"origin":"store"})",
        R"({"product":"slot_tamboro_coin_b","kind":"coins","coins":"1","diamonds":-3,"origin":"store"})",
        R"({"product":"slot_tamboro_coin_b","kind":"coins","coins":"1","diamonds":0,"origin":"shop"})",
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        env.store->setStringForKey(PurchaseLedger::kRecordKey, text);
        env.store->flush();
        // Set up before restart(), because the record is read and the error logged while the new
        // ledger is constructed.
        LogCapture log;
        restart();
        EXPECT_EQ(log.errors(), 1);
        EXPECT_FALSE(ledger->hasOutstanding());
        EXPECT_FALSE(env.store->hasKey(PurchaseLedger::kRecordKey));
        // The text is kept unchanged under another key, so it can still be examined, while the
        // record key is freed for new purchases.
        EXPECT_EQ(env.store->getStringForKey(PurchaseLedger::kUnreadableKey), text);
        ledger->onAnswer(1);
        EXPECT_EQ(env.data->getTotalCoinNum(), "500000");
    }
}

TEST_F(LedgerTest, TheScreenUnderneathHearsOfItsBalance) {
    struct Case {
        SCENE_TYPE scene;
        const char* product;
        Strings notes;
    };
    // The extra notification depends on scene and currency together: the treasure scene hears of
    // diamonds and the game scene of coins. Diamonds bought in the game scene, or coins in the
    // rotary scene, bring only the usual two.
    const Case cases[] = {
        {SCENE_TYPE_TREASURE,
         "slot_tamboro_diamond_a",
         {"msg_buy 1", "update_coin_diamond 1", "update_treasure_num 0"}},
        {SCENE_TYPE_GAME, "slot_tamboro_coin_a", {"msg_buy 1", "update_coin_diamond 0", "update_gamescene_num 0"}},
        {SCENE_TYPE_GAME, "slot_tamboro_diamond_a", {"msg_buy 1", "update_coin_diamond 1"}},
        {SCENE_TYPE_ROTARY, "slot_tamboro_coin_a", {"msg_buy 1", "update_coin_diamond 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        notes.seen.clear();
        env.data->setSceneType(c.scene);
        ASSERT_TRUE(ledger->buy(c.product, PurchaseOrigin::StorePage));
        // The answer clears the record, without which the next case's buy() would be refused.
        // Balances pile up over the cases, so only the notifications are compared.
        ledger->onAnswer(1);
        EXPECT_EQ(notes.seen, c.notes);
    }
}

TEST_F(LedgerTest, RecordsRoundTrip) {
    PurchaseLedger::Record r;
    r.product = "slot_tamboro_first_purchase";
    r.kind = PurchaseKind::Offer;
    r.coins = "220000";
    r.diamonds = 10;
    r.origin = PurchaseOrigin::LobbyOffer;
    r.started = 1700000000;
    PurchaseLedger::Record back;
    std::string why;
    // decode() reports failure by its result and gives the reason in `why`, which is printed if
    // the round trip breaks.
    ASSERT_TRUE(PurchaseLedger::decode(PurchaseLedger::encode(r), back, why)) << why;
    EXPECT_EQ(back.product, r.product);
    EXPECT_EQ(back.kind, r.kind);
    EXPECT_EQ(back.coins, r.coins);
    EXPECT_EQ(back.diamonds, r.diamonds);
    EXPECT_EQ(back.origin, r.origin);
    EXPECT_EQ(back.started, r.started);
}

}  // namespace
