// The coin store: a modal layer over any screen with two pages of six
// packages, coins and diamonds. A buy button asks PurchaseLedger, which
// credits and saves when the platform answers; the store only shows: a
// shield while the purchase waits, the balances, and the reward sound
// half a second after a success.
//
//   CoinStoreLayer::open(parent, page);   // 0 (or 2) coins, 1 diamonds
//
// One store at a time: open() while one is up returns that one. Keys: Up
// and Down move the focus ring over the rows, Left and Right switch the
// page, Return buys the focused package, Escape closes. It swallows every
// touch and key meant for the screen beneath.
#pragma once
#include <array>
#include <string>

#include "layout/LayoutOwner.h"
#include "rewards/models/StorePackages.h"
#include "scene/Layer.h"

namespace eng {
class Menu;
class MenuItem;
}  // namespace eng

class CoinStoreLayer : public eng::Layer,
                       public eng::LayoutMemberAssigner,
                       public eng::LayoutSelectorResolver,
                       public eng::LayoutNodeListener {
public:
    static constexpr const char* kLoaderName = "coin_diamond_store_layer";
    static constexpr const char* kLayout = "ZQCoinStoreLayer.ccbi";
    static constexpr int kZOrder = 100;
    static constexpr int kShieldTag = 678;
    static constexpr int kShieldZ = 1;
    // Ahead of the lobby overlay's menus (-190) and the stand-in dialogs
    // (-195), so nothing beneath an open store reacts; the platform's own
    // dialogs (-300) stay on top of it.
    static constexpr int kTouchPriority = -196;
    static constexpr int kMenuPriority = -197;
    static constexpr int kTagCoinPage = 1;
    static constexpr int kTagDiamondPage = 2;
    static constexpr int kTagClose = 3;
    static constexpr float kAnswerDelay = 0.5f;
    static constexpr const char* kClickSound = "sound_slots_click.mp3";
    static constexpr const char* kRewardSound = "sound_daily_reward.mp3";

    // Reads the layout; one that gives no store is logged and the store
    // comes up as a plain panel with the same buttons.
    static CoinStoreLayer* create(eng::Ref* owner);
    static CoinStoreLayer* create();
    // Sets the store page and adds a store to `parent` at kZOrder, unless a
    // store is already up (then that one is returned and nothing opens).
    static CoinStoreLayer* open(eng::Node* parent, int page);
    // The store on stage, or null.
    static CoinStoreLayer* current();

    ~CoinStoreLayer() override;
    bool init() override;
    const char* getClassName() const override { return "CoinStoreLayer"; }

    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    void onPress(eng::Ref* sender);
    void onPressBuyCoin(eng::Ref* sender);
    void onPressBuyDiamond(eng::Ref* sender);
    // "msg_buy": the platform's answer to this store's purchase.
    void BuyCallBack(eng::Ref* status);
    // Shows the page the page state selects and flips the state.
    void exchangeStoreInterface();
    void remove();

    // 1 while the coin page shows, 0 while the diamond page shows.
    int getPageState() const { return m_pageState; }
    bool isCoinPageShown() const { return m_pageState == 1; }
    bool isBuying() const;
    int getFocusedRow() const { return m_focus; }
    // The tag of the focused package on the page that shows.
    int getFocusedTag() const;
    void moveFocus(int rows);
    // The buy button of `row` (0..5) on one page; null when the layout has none.
    eng::MenuItem* buyButton(bool coins, int row) const;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch*) override { return true; }
    bool keyClaimed(eng::KeyCode) override { return true; }
    void keyPressed(eng::KeyCode key) override;
    void keyBackClicked() override;

private:
    struct Page {
        eng::Node* sprite = nullptr;
        eng::Node* buttons = nullptr;
        std::array<eng::Menu*, StorePackages::kRows> rows{};
        std::array<eng::Node*, StorePackages::kRows> regular{};
        std::array<eng::Node*, StorePackages::kRows> given{};
        std::array<eng::Node*, StorePackages::kRows> price{};
        std::array<eng::Node*, StorePackages::kRows> bonus{};
    };

    void buy(eng::Ref* sender, bool coins);
    void afterSuccess(float dt);
    void setBuying(bool buying);
    void writeRowLabels();
    void showBalances();
    void showFocus();
    void fitScreen();
    void buildPlain();
    void reportMissingMembers() const;
    void playClick() const;
    Page& page(bool coins) { return coins ? m_coins : m_diamonds; }
    const Page& page(bool coins) const { return coins ? m_coins : m_diamonds; }

    int m_pageState = 0;
    int m_focus = 0;
    bool m_buying = false;
    bool m_loaded = false;
    Page m_coins;
    Page m_diamonds;
    eng::Node* m_storeBg = nullptr;
    eng::Menu* m_buttonMenu = nullptr;
    eng::Node* m_most = nullptr;
    eng::Node* m_focusRing = nullptr;
    eng::Node* m_coinBalance = nullptr;
    eng::Node* m_diamondBalance = nullptr;
    eng::Node* m_coinTab = nullptr;
    eng::Node* m_diamondTab = nullptr;
};
