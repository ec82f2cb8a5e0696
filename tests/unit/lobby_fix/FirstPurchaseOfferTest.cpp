// The overlay's first-purchase offer with a platform that answers when the
// test says: shown until anything is bought, paid once through the ledger,
// hidden on every later start; and the experience bar's figure.
#include <memory>

#include "LobbyFixTestSupport.h"
#include "bridge/PlatformEvents.h"
#include "bridge/PlatformService.h"
#include "bridge/PurchaseCatalog.h"
#include "bridge/PurchaseLedger.h"
#include "nodes/Menu.h"
#include "nodes/ProgressTimer.h"
#include "rewards/CoinStoreLayer.h"
#include "unit/bridge/BridgeTestSupport.h"

namespace {

using namespace lobby_test;

// Runs the lobby overlay against a fake platform that records what it is asked and leaves each
// purchase open until answer() posts a result. SetUp installs the fake, start() begins a run and
// waits for the offer, and a key press sends the request whose answer the ledger turns into coins,
// diamonds and the saved bought flag. The tests then read three places: the fake's call list, the
// shared game data and the key-value store. The ledger, the event queue and the platform service
// are shared between tests, so TearDown settles them in a fixed order.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new LobbyEnvironment);

class OfferTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // The raw pointer is taken before the move, since the service owns the fake afterwards. It
        // stays usable until TearDown installs nullptr.
        auto fake = std::make_unique<bridge_test::FakePlatform>();
        platform = fake.get();
        PlatformService::install(std::move(fake));
        // Touching the ledger here makes sure it exists before a test posts its first answer.
        PurchaseLedger::shared();
    }
    void TearDown() override {
        // A purchase left open would carry over into the next test through the shared ledger, so
        // it is answered as cancelled while the fake is still installed.
        if (PurchaseLedger::shared().hasOutstanding()) answer(0);
        PlatformEvents::shared().clear();
        LobbyTest::TearDown();
        // Uninstalled last, because this ends the life of the fake that `platform` points to.
        PlatformService::install(nullptr);
    }
    // Status 0 stands for a cancelled purchase and 1 for a paid one. Posting queues the event and
    // deliver() hands it out at once, so a test can check the outcome on the next line.
    void answer(int status) {
        PlatformEvents::shared().post(PlatformEvents::Kind::Purchase, status);
        PlatformEvents::shared().deliver();
    }
    // A start of the game on a day whose daily reward is collected.
    void start() {
        // A new session makes the next lobby count as the first entry of a run, which the offer
        // depends on.
        MainMenuSceneFixLayer::newSession();
        openLobby();
        ASSERT_NE(overlay, nullptr);
        // The check that opens the offer comes one second after entering; 1.1 s is just past it.
        seconds(1.1);
    }
    // Searches depth first, beginning with the root itself, and returns the first match or
    // nullptr.
    static eng::Node* named(eng::Node* root, const std::string& name) {
        if (root->getName() == name) return root;
        for (eng::Node* c : root->getChildren())
            if (eng::Node* f = named(c, name)) return f;
        return nullptr;
    }
    int purchases() const {
        int n = 0;
        // rfind with position 0 matches only at the start of the string, so "purchase
        // slot_tamboro_first_purchase" adds 1 and an "analytics ..." entry adds 0.
        for (const std::string& c : platform->calls) n += c.rfind("purchase ", 0) == 0;
        return n;
    }
    bool badgesShown() const {
        return named(overlay, "first_reward")->isVisible() && named(overlay, "tiaofu")->isVisible();
    }

    bridge_test::FakePlatform* platform = nullptr;
};

TEST_F(OfferTest, PaysOnceThroughTheLedgerAndIsGoneOnEveryLaterStart) {
    start();
    ASSERT_TRUE(overlay->isOfferShown()) << "the first entry of a run shows it";
    EXPECT_TRUE(badgesShown());

    // Cancelled: nothing changes and the offer can be bought again.
    key(eng::KeyCode::Enter);
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"purchase slot_tamboro_first_purchase"}));
    // The flag is up from the request until its answer, whichever way that goes.
    EXPECT_TRUE(data().getOfferPurchaseFlag());
    answer(0);
    EXPECT_FALSE(data().getOfferPurchaseFlag());
    EXPECT_EQ(data().getTotalCoinNum(), "2000000");
    EXPECT_TRUE(overlay->isOfferShown());
    EXPECT_FALSE(store().getBoolForKey(PurchaseLedger::kBoughtKey));

    eng::Audio::getInstance().clearRequests();
    key(eng::KeyCode::Enter);
    key(eng::KeyCode::Enter);  // still waiting: nothing more is asked
    // Two requests in all: the cancelled one and this one. The second Enter added none.
    EXPECT_EQ(purchases(), 2);
    answer(1);
    // The offer is worth 220,000 coins and 10 diamonds: 2,000,000 becomes 2,220,000 and 10 becomes
    // 20.
    EXPECT_EQ(data().getTotalCoinNum(), "2220000");
    EXPECT_EQ(data().getTotalDiamondNum(), 20);
    EXPECT_EQ(store().getStringForKey("coinNum"), "2220000");
    EXPECT_TRUE(store().getBoolForKey(PurchaseLedger::kBoughtKey));
    EXPECT_TRUE(overlay->isOfferShown()) << "the panel stays half a second";
    seconds(MainMenuSceneFixLayer::kOfferPaidDelay + 0.05);
    EXPECT_FALSE(overlay->isOfferShown());
    EXPECT_EQ(overlay->getChildByTag(MainMenuSceneFixLayer::kOfferPanelTag), nullptr);
    EXPECT_EQ(overlay->getChildByTag(MainMenuSceneFixLayer::kShieldTag), nullptr);
    EXPECT_EQ(effects(MainMenuSceneFixLayer::kRewardSound), 1);
    EXPECT_FALSE(named(overlay, "first_reward")->isVisible());
    EXPECT_FALSE(named(overlay, "tiaofu")->isVisible());
    answer(1);
    EXPECT_EQ(data().getTotalCoinNum(), "2220000") << "a doubled answer pays nothing";

    // Every later start: no offer, no badges; its button leads to the store.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        start();
        EXPECT_FALSE(overlay->isOfferShown());
        EXPECT_FALSE(named(overlay, "first_reward")->isVisible());
        press(MainMenuSceneFixLayer::kTagOffer);
        EXPECT_FALSE(overlay->isOfferShown());
        ASSERT_NE(CoinStoreLayer::current(), nullptr);
        CoinStoreLayer::current()->remove();
        // Asking for the promotion directly must not bring it back either.
        overlay->addPromotion();
        EXPECT_FALSE(overlay->isOfferShown());
    }
    EXPECT_EQ(purchases(), 2);
    // The paid purchase is reported after the request itself, and the later starts add no call
    // behind it.
    EXPECT_EQ(platform->calls.back(),
              std::string("analytics ") + PurchaseLedger::kOfferCategory + " 1 " + PurchaseLedger::kOfferLabel + " 1");
}

TEST_F(OfferTest, EscapeClosesItAndNothingBeneathItReacts) {
    start();
    ASSERT_TRUE(overlay->isOfferShown());
    tap(centreOf(button(MainMenuSceneFixLayer::kTagCoinStore)));
    frames(1);
    EXPECT_EQ(CoinStoreLayer::current(), nullptr) << "the top bar is shut while the offer is up";
    key(eng::KeyCode::Back);
    EXPECT_FALSE(overlay->isOfferShown());
    EXPECT_EQ(overlay->getChildByTag(MainMenuSceneFixLayer::kShieldTag), nullptr);
    EXPECT_TRUE(platform->calls.empty());
    EXPECT_TRUE(badgesShown()) << "not bought: the button still offers it";
    // The same tap as before now works, which shows that the first one was blocked and did not
    // simply miss the button.
    tap(centreOf(button(MainMenuSceneFixLayer::kTagCoinStore)));
    frames(1);
    EXPECT_NE(CoinStoreLayer::current(), nullptr);
}

TEST_F(OfferTest, TheExperienceBarShowsItsFigure) {
    data().setCurrLevelIdx(40);
    const long long need = data().getCurrLevelRow().lNeedExperience;
    ASSERT_GE(need, 1000) << "a level whose figure needs grouping";
    // A quarter of the need, rounded down. With a need of 1000 the figure reads "250 / 1,000" and
    // the bar stands at 25.
    data().setCurrLevelExper(need / 4);
    openLobby();
    eng::Node* figure = named(overlay, "exp_figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(textOf(figure), DataCenter::groupDigits(std::to_string(need / 4), false) + " / " +
                                  DataCenter::groupDigits(std::to_string(need), false));
    EXPECT_NE(textOf(figure).find(','), std::string::npos);
    auto* bar = dynamic_cast<eng::ProgressTimer*>(named(overlay, "exp_progress"));
    ASSERT_NE(bar, nullptr);
    // Rounding down loses less than one point of experience, under 0.1 percent for a need of 1000
    // or more, so half a percent is ample.
    EXPECT_NEAR(bar->getPercentage(), 25, 0.5);
    data().setCurrLevelIdx(1);
    data().setCurrLevelExper(0);
}

}  // namespace
