// The coin store over the lobby overlay on the fixed step: its rows against
// the catalogue, the pages, a purchase through the ledger with a platform
// that answers when the test says, one store at a time, and its keys.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "bridge/PlatformEvents.h"
#include "bridge/PlatformService.h"
#include "bridge/PurchaseCatalog.h"
#include "bridge/PurchaseLedger.h"
#include "nodes/Menu.h"
#include "rewards/CoinStoreLayer.h"
#include "rewards/models/StorePackages.h"
#include "unit/bridge/BridgeTestSupport.h"
#include "unit/lobby_fix/LobbyFixTestSupport.h"

namespace {

using namespace lobby_test;

// Static initialisation registers the environment before main runs the tests. GoogleTest owns and
// deletes the object, so this pointer is only borrowed; the broken layout test reads its
// directory.
LobbyEnvironment* const kEnv =
    static_cast<LobbyEnvironment*>(::testing::AddGlobalTestEnvironment(new LobbyEnvironment));

// Checks each row both ways: its tags must find catalogue products with the same amounts, and its
// diamond tag must lead back to the row. A package edited in one table but not the other fails
// here under its coin tag.
TEST(StorePackagesTest, RowsCreditWhatTheCatalogueSellsAndShowTheirBonus) {
    for (const StorePackages::Row& r : StorePackages::rows()) {
        SCOPED_TRACE(r.coinTag);
        const PurchaseProduct* coins = PurchaseCatalog::byTag(r.coinTag);
        const PurchaseProduct* diamonds = PurchaseCatalog::byTag(r.diamondTag);
        ASSERT_NE(coins, nullptr);
        ASSERT_NE(diamonds, nullptr);
        EXPECT_EQ(coins->coins, r.coins);
        EXPECT_EQ(diamonds->diamonds, r.diamonds);
        EXPECT_GE(r.coins, r.regularCoins);
        EXPECT_GE(r.diamonds, r.regularDiamonds);
        int row = -1;
        bool isCoin = false;
        ASSERT_TRUE(StorePackages::rowOfTag(r.diamondTag, row, isCoin));
        EXPECT_FALSE(isCoin);
        // Comparing addresses, not values, means rows() has to hand out the same storage on each
        // call.
        EXPECT_EQ(&StorePackages::rows()[static_cast<size_t>(row)], &r);
    }
    int row = 0;
    bool isCoin = false;
    EXPECT_FALSE(StorePackages::rowOfTag(100, row, isCoin));

    struct Bonus {
        long long regular, given;
        const char* text;
    };
    // The bonus is the extra over the regular amount in percent: 150,000,000 over 50,000,000 is
    // +300%, and 2 over 25 is +8%. The text is empty for no extra, for a regular amount of 0,
    // which can't be divided by, and for 200 to 201, which is under one percent.
    for (const Bonus& b : {Bonus{50000000, 200000000, "+300%"}, Bonus{25, 27, "+8%"}, Bonus{10, 10, ""},
                           Bonus{0, 10, ""}, Bonus{200, 201, ""}}) {
        SCOPED_TRACE(b.regular);
        EXPECT_EQ(StorePackages::bonusText(b.regular, b.given), b.text);
    }
    EXPECT_EQ(StorePackages::bestValueRow(true), 0);
    EXPECT_EQ(StorePackages::bestValueRow(false), 0);
}

class CoinStoreTest : public LobbyTest {
protected:
    // The raw pointer is taken before the move, because the service owns the fake afterwards. Fake
    // and ledger are in place before the lobby opens, so nothing in the tests reaches a store
    // without them.
    void SetUp() override {
        LobbyTest::SetUp();
        auto fake = std::make_unique<bridge_test::FakePlatform>();
        platform = fake.get();
        PlatformService::install(std::move(fake));
        PurchaseLedger::shared();
        openLobby();
        ASSERT_NE(overlay, nullptr);
    }
    // The order matters: a waiting purchase is failed while the store and the fake still exist,
    // then left-over events are dropped, then the lobby goes, and the platform is taken away last.
    // After that the platform pointer must not be used.
    void TearDown() override {
        // Nothing may stay outstanding for the next test.
        if (PurchaseLedger::shared().hasOutstanding()) answer(0);
        PlatformEvents::shared().clear();
        LobbyTest::TearDown();
        PlatformService::install(nullptr);
    }
    // The platform answers; the frame delivers it.
    void answer(int status) {
        // Posting and delivering in one call lets a test check balances right after answer()
        // without running a frame.
        PlatformEvents::shared().post(PlatformEvents::Kind::Purchase, status);
        PlatformEvents::shared().deliver();
    }
    // rfind with position 0 can match just at the start, so this counts the calls that begin with
    // "purchase ".
    int purchases() const {
        int n = 0;
        for (const std::string& c : platform->calls) n += c.rfind("purchase ", 0) == 0;
        return n;
    }
    CoinStoreLayer* store() const { return CoinStoreLayer::current(); }
    int storesOnStage() const { return count(lobby); }
    // Walks the whole tree by type, so a second store shows up even though current() can return no
    // more than one.
    static int count(eng::Node* n) {
        int c = dynamic_cast<CoinStoreLayer*>(n) ? 1 : 0;
        for (eng::Node* k : n->getChildren()) c += count(k);
        return c;
    }
    // Depth first, parent before children; the first match wins and null means no such name. The
    // root must not be null, so label() needs an open store.
    static eng::Node* named(eng::Node* root, const std::string& name) {
        if (root->getName() == name) return root;
        for (eng::Node* c : root->getChildren())
            if (eng::Node* f = named(c, name)) return f;
        return nullptr;
    }
    std::string label(const std::string& name) const { return textOf(named(store(), name)); }
    // The fixture's own store() hides the base class's function of that name, which returns the
    // key-value store, hence the qualified call under another name.
    static eng::KeyValueStore& kv() { return LobbyTest::store(); }

    bridge_test::FakePlatform* platform = nullptr;
};

TEST_F(CoinStoreTest, OpensOnTheStorePageItIsGivenAndTheTabsSwitch) {
    struct Case {
        int button;
        bool coinsFirst;
    };
    for (const Case& c :
         {Case{MainMenuSceneFixLayer::kTagCoinStore, true}, Case{MainMenuSceneFixLayer::kTagDiamondStore, false}}) {
        SCOPED_TRACE(c.button);
        press(c.button);
        frames(1);
        ASSERT_NE(store(), nullptr);
        EXPECT_EQ(store()->getZOrder(), CoinStoreLayer::kZOrder);
        EXPECT_EQ(store()->isCoinPageShown(), c.coinsFirst);
        // The page state runs opposite to the argument of openCoinStore: here 1 is the coin page
        // and 0 the diamond page, while openCoinStore(0) opens on coins.
        EXPECT_EQ(store()->getPageState(), c.coinsFirst ? 1 : 0);
        EXPECT_EQ(named(store(), "coin_spr")->isVisible(), c.coinsFirst);
        EXPECT_EQ(named(store(), "diamond_spr")->isVisible(), !c.coinsFirst);
        // The diamond tab, then the coin tab.
        eng::MenuItem* tab = findItem(store(), CoinStoreLayer::kTagDiamondPage);
        ASSERT_NE(tab, nullptr);
        store()->onPress(tab);
        EXPECT_FALSE(store()->isCoinPageShown());
        store()->onPress(findItem(store(), CoinStoreLayer::kTagCoinPage));
        EXPECT_TRUE(store()->isCoinPageShown());
        store()->onPress(findItem(store(), CoinStoreLayer::kTagClose));
        frames(1);
        EXPECT_EQ(store(), nullptr);
        EXPECT_EQ(storesOnStage(), 0);
    }
}

// Label numbers count rows from 1, so coin_favorable5 belongs to the package with tag 104 and
// diamond_favorable2 to the one with tag 249.
TEST_F(CoinStoreTest, RowsShowTheRegularAndTheGivenAmountAndKeepTheLayoutsPrices) {
    overlay->openCoinStore(0);
    ASSERT_NE(store(), nullptr);
    EXPECT_EQ(label("coin_num1"), "50,000,000");
    EXPECT_EQ(label("coin_favorable1"), "200,000,000");
    EXPECT_EQ(label("coin_bonus1"), "+300%");
    EXPECT_EQ(label("coin_favorable5"), "1,200,000");
    EXPECT_EQ(label("coin_price5"), "$4.99");
    EXPECT_EQ(label("diamond_favorable2"), "350");
    // Ten diamonds for ten: nothing is struck through.
    EXPECT_FALSE(named(store(), "diamond_num6")->isVisible());
    EXPECT_EQ(label("store_coin_balance"), "2,000,000");
    EXPECT_EQ(label("store_diamond_balance"), "10");
    eng::Node* best = named(store(), "most");
    ASSERT_NE(best, nullptr);
    EXPECT_TRUE(best->isVisible());
}

TEST_F(CoinStoreTest, APurchaseCreditsOnceWhenAnsweredAndTheShieldFollowsTheAnswer) {
    struct Case {
        int page;
        int tag;
        int status;
        const char* coins;
        long diamonds;
    };
    // Each case starts from 2,000,000 coins and 10 diamonds. Tag 104 adds 1,200,000 coins, tag 249
    // adds 350 diamonds, and the refused 199 changes neither.
    const Case cases[] = {
        {0, 104, 1, "3,200,000", 10},
        {1, 249, 1, "2,000,000", 360},
        {0, 199, 0, "2,000,000", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Balances, bought flag, recorded calls and sounds outlive a pass of the loop, so each is
        // reset here; otherwise a later case could pass on what an earlier one left.
        setBalances("2000000", 10);
        kv().deleteValueForKey(PurchaseLedger::kBoughtKey);
        platform->calls.clear();
        eng::Audio::getInstance().clearRequests();
        overlay->openCoinStore(c.page);
        ASSERT_NE(store(), nullptr);
        eng::MenuItem* buy = findItem(store(), c.tag);
        ASSERT_NE(buy, nullptr);
        if (c.page == 0) {
            store()->onPressBuyCoin(buy);
        } else {
            store()->onPressBuyDiamond(buy);
        }
        EXPECT_TRUE(store()->isBuying());
        EXPECT_NE(store()->getChildByTag(CoinStoreLayer::kShieldTag), nullptr);
        // A second press while the first waits asks for nothing.
        store()->onPressBuyCoin(findItem(store(), 101));
        EXPECT_EQ(purchases(), 1);
        EXPECT_EQ(platform->calls.front(), std::string("purchase ") + PurchaseCatalog::byTag(c.tag)->id);

        answer(c.status);
        // The expected text carries thousands separators for the label check below, so they are
        // stripped before comparing with the number.
        EXPECT_EQ(data().getTotalCoinNum(), DataCenter::removeDivideOfString(c.coins, false));
        EXPECT_EQ(data().getTotalDiamondNum(), c.diamonds);
        EXPECT_EQ(kv().getBoolForKey(PurchaseLedger::kBoughtKey), c.status != 0);
        // A failure takes the shield down at once, a success half a second on.
        EXPECT_EQ(store()->isBuying(), c.status != 0);
        // Steps just past the delay, with 0.05 seconds to spare, so the delayed end of a success
        // has surely run.
        seconds(CoinStoreLayer::kAnswerDelay + 0.05);
        EXPECT_FALSE(store()->isBuying());
        EXPECT_EQ(store()->getChildByTag(CoinStoreLayer::kShieldTag), nullptr);
        EXPECT_EQ(effects(CoinStoreLayer::kRewardSound), c.status != 0 ? 1 : 0);
        EXPECT_EQ(label("store_coin_balance"), c.coins);
        // A doubled answer credits nothing more.
        answer(c.status);
        EXPECT_EQ(data().getTotalCoinNum(), DataCenter::removeDivideOfString(c.coins, false));
        store()->remove();
        frames(1);
    }
}

// The two presses come with no frame between them, so the second must be refused before the first
// store has been through a single frame.
TEST_F(CoinStoreTest, TheTopBarUnderAnOpenStoreOpensNoSecondOne) {
    press(MainMenuSceneFixLayer::kTagCoinStore);
    press(MainMenuSceneFixLayer::kTagDiamondStore);
    frames(1);
    EXPECT_EQ(storesOnStage(), 1);
    ASSERT_NE(store(), nullptr);
    EXPECT_TRUE(store()->isCoinPageShown()) << "the first store stays as it was";
    // A tap on the top bar's store buttons reaches the store, not the bar
    // (whose every press clicks).
    eng::Audio::getInstance().clearRequests();
    for (int tag : {MainMenuSceneFixLayer::kTagCoinStore, MainMenuSceneFixLayer::kTagDiamondStore}) {
        tap(centreOf(button(tag)));
        frames(1);
    }
    EXPECT_EQ(storesOnStage(), 1);
    EXPECT_TRUE(store()->isCoinPageShown());
    // The store count alone would not show that a tap got through, since the bar opens no second
    // store anyway. The missing click sound does.
    EXPECT_EQ(effects(MainMenuSceneFixLayer::kClickSound), 0);
    // Closed, the button opens one again.
    key(eng::KeyCode::Back);
    frames(1);
    EXPECT_EQ(storesOnStage(), 0);
    tap(centreOf(button(MainMenuSceneFixLayer::kTagDiamondStore)));
    frames(1);
    EXPECT_EQ(storesOnStage(), 1);
}

TEST_F(CoinStoreTest, ArrowsMoveTheFocusAndReturnBuysTheFocusedPackage) {
    overlay->openCoinStore(0);
    ASSERT_NE(store(), nullptr);
    EXPECT_EQ(store()->getFocusedTag(), 199);
    // Four steps down from 199 reach the fifth row, 104. Changing the page keeps the row, so 104
    // becomes 204 and back.
    for (int i = 0; i < 4; ++i) key(eng::KeyCode::Down);
    EXPECT_EQ(store()->getFocusedTag(), 104);
    key(eng::KeyCode::Right);
    EXPECT_FALSE(store()->isCoinPageShown());
    EXPECT_EQ(store()->getFocusedTag(), 204);
    key(eng::KeyCode::Left);
    EXPECT_EQ(store()->getFocusedTag(), 104);
    // Up from the top wraps to the bottom row.
    for (int i = 0; i < 5; ++i) key(eng::KeyCode::Up);
    EXPECT_EQ(store()->getFocusedTag(), 101);
    key(eng::KeyCode::Enter);
    // The whole list is compared, so any other platform call since the set-up would fail this too.
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"purchase slot_tamboro_coin_a"}));
    // While it waits, Escape does not close the store.
    key(eng::KeyCode::Back);
    EXPECT_NE(store(), nullptr);
    answer(0);
    key(eng::KeyCode::Back);
    frames(1);
    EXPECT_EQ(store(), nullptr);
}

TEST_F(CoinStoreTest, ABrokenLayoutGivesAPlainStoreThatStillBuys) {
    // The writable directory comes first in the search path.
    const fs::path broken = kEnv->dir / "data" / "ZQCoinStoreLayer.layout.json";
    fs::create_directories(broken.parent_path());
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // store reads it.
    std::ofstream(broken) << "{ not a layout";
    // Cached entries could still point at the good layout, so they are purged now, and again once
    // the broken file is gone.
    eng::FileUtils::getInstance().purgeCachedEntries();
    test_support::LogCapture log;
    overlay->openCoinStore(1);
    // Removed before the first ASSERT, which would leave the test early and let the broken file
    // spoil later ones.
    fs::remove(broken);
    eng::FileUtils::getInstance().purgeCachedEntries();
    ASSERT_NE(store(), nullptr);
    EXPECT_TRUE(log.contains("gave no store")) << log.errorText();
    EXPECT_FALSE(store()->isCoinPageShown());
    // buyButton counts rows from 0, so row 4 is tag 204. Its 27 diamonds on top of the starting 10
    // give the 37 below.
    eng::MenuItem* buy = store()->buyButton(false, 4);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getTag(), 204);
    store()->onPressBuyDiamond(buy);
    answer(1);
    EXPECT_EQ(data().getTotalDiamondNum(), 37);
}

}  // namespace
