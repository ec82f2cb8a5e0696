// The lobby's fixed overlay, on top of every map page: the top bar with the
// balances, the level and the store and options buttons; the bottom row
// with the treasure, social, offer and go-to-level buttons; the free-coin
// roll (RollReward) with its countdown, prize list and skip; the daily
// check one second after entering; and the back key's quit dialog.
//
// The store buttons open the coin store (one at a time); the offer button
// and the first lobby entry of a run show the one-time first-purchase
// offer until anything has been bought. Return presses the default button of
// the overlay's own dialogs (skip confirmation, prize list, roll cue) and
// Escape closes them; with none open, Escape asks to quit.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "layout/LayoutOwner.h"
#include "rewards/models/RollReward.h"
#include "scene/Layer.h"

namespace eng {
class LabelBMFont;
class Menu;
class MenuItem;
class ProgressTimer;
class Sprite;
}  // namespace eng

class MainMenuSceneFixLayer : public eng::Layer,
                              public eng::LayoutMemberAssigner,
                              public eng::LayoutSelectorResolver,
                              public eng::LayoutNodeListener {
public:
    static constexpr const char* kLoaderName = "main_menu_scene_fix_layer";
    static constexpr const char* kLayout = "MainMenuSceneFixLayer.ccbi";

    enum ButtonTag {
        kTagCoinStore = 0,
        kTagDiamondStore = 1,
        kTagOptions = 2,
        kTagPrizeList = 3,
        kTagRoll = 4,
        kTagSkip = 5,
        kTagCurrentLevel = 6,
        kTagSocial = 7,
        kTagTreasure = 8,
        kTagNothing = 9,
        kTagOffer = 10,
        kTagSecondSocial = 11,
    };

    // Tags and z-orders other code relies on.
    static constexpr int kShieldTag = 435;
    static constexpr int kOfferTag = 425;
    static constexpr int kOfferBadgeTag = 426;
    // The first-purchase offer's panel.
    static constexpr int kOfferPanelTag = 436;
    static constexpr const char* kOfferLayout = "FirstPurchaseOffer.ccbi";
    static constexpr float kOfferPaidDelay = 0.5f;
    static constexpr const char* kRewardSound = "sound_daily_reward.mp3";
    static constexpr int kQuitTag = 2461;
    static constexpr int kQuitZ = 100000;
    static constexpr int kDailyZ = 99999;
    static constexpr int kDialogZ = 100;
    static constexpr int kCoinBurstTag = 12306;
    static constexpr int kCoinBurstZ = 1000;
    static constexpr int kBalanceBurstZ = 999;
    static constexpr int kMenuPriority = -190;
    // Touches on the overlay itself, after every menu; not swallowed.
    static constexpr int kTouchPriority = 1;

    static constexpr float kDailyCheckDelay = 1.0f;
    static constexpr float kAdCountDelay = 2.0f;
    static constexpr int kAdMinLevel = 6;
    // A digit's step; the last one is slower, so the digit lands.
    static constexpr float kStepSeconds = 0.115f;
    static constexpr float kLastStepSeconds = 0.345f;
    // Between two steps, before the next digit starts in.
    static constexpr float kStepPause = 0.01f;
    static constexpr float kDigitScale = 0.8f;
    static constexpr float kDigitWait = 40;  // the waiting digit sits this far above the centre
    // Top bar: outer margin on 4:3 screens; wider ones get 20 more.
    static constexpr float kNarrowMargin = 24;
    static constexpr float kWideExtraMargin = 20;
    // The bottom row's width at full size; narrower screens scale it down.
    static constexpr float kFullRowWidth = 1340;

    static constexpr const char* kClickSound = "sound_slots_click.mp3";
    static constexpr const char* kDigitSound = "sound_table_coin_rotation.mp3";
    static constexpr const char* kPrizeSound = "sound_coin_add.mp3";

    static MainMenuSceneFixLayer* create();
    ~MainMenuSceneFixLayer() override;
    bool init() override;
    const char* getClassName() const override { return "MainMenuSceneFixLayer"; }

    // Layout binding.
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    // Buttons.
    void buttonClicked(eng::Ref* sender);
    void pressTry(eng::Ref* sender);
    void pressNext(eng::Ref* sender);
    void pressOfferBuy(eng::Ref* sender);
    void pressClose(eng::Ref* sender);
    // The social buttons' pictures of service 1 (first) or 2, after a moment.
    void showSocialState(bool first, const char* picture);
    void pressSocialLogin(eng::Ref* sender);
    // Asks the platform for a rewarded video; its answer pays through
    // "msg_vidio_reward".
    void pressWatchVideo(eng::Ref* sender);

    // The first-purchase offer: shown (with the shield) until anything has
    // been bought; its buy goes through PurchaseLedger, whose answer comes
    // as "msg_buy_without_story".
    void addPromotion();
    bool isOfferShown() const { return m_dialog == Dialog::Offer; }
    void offerAnswer(eng::Ref* status);
    // The experience bar's figure ("1,234 / 5,000"), "" without a bar.
    std::string expFigureText() const;

    // The roll.
    RollReward& roll() { return *m_roll; }
    void startRoll();
    void speedUp();
    bool isRolling() const { return m_rolling; }
    // The settled roll the animation is showing (or showed last).
    const std::optional<RollReward::Roll>& lastRoll() const { return m_lastRoll; }
    // Re-reads the wait and shows it (back from the background).
    void initTimeEnterForeground();
    void updateWaitSpinNumTime(float dt);
    void showPrizeList(bool show);
    bool isPrizeListShown() const { return m_listShown; }
    bool isConfirmShown() const { return m_dialog == Dialog::Confirm; }
    bool isCueShown() const { return m_dialog == Dialog::Cue; }
    // The roll's introduction after the daily reward.
    void afterDailyReward();

    // Balances and scheduled checks.
    void updateCoinOrDiamond(bool diamonds);
    void dailyReward(float dt);
    void countAdOpportunity(float dt);
    // Process-wide: the first lobby entry since start shows the offer when
    // no daily reward is due.
    static void setFirstLobbyEntry(bool first);
    static bool isFirstLobbyEntry();
    // As at a start: the first entry to come, the daily reward's stand-in
    // not shown yet (it comes once a day per run).
    static void newSession();
    // Called for an ad opportunity (kind, long gap) instead of the ads
    // pacing (AppRaterAndAdsControl); tests count them here.
    using AdCounter = std::function<void(int kind, bool longGap)>;
    static void setAdCounter(AdCounter fn);

    // Where each target is opened, for tests and for the screens to come.
    void openCoinStore(int page);
    void goCurrentLevel();

    eng::Node* getCoinLabel() const { return m_coinLabel; }
    eng::Node* getDiamondLabel() const { return m_diamondLabel; }
    eng::Node* getLevelLabel() const { return m_levelLabel; }
    eng::Node* getCountdownLabel() const { return m_timeLabel; }
    eng::ProgressTimer* getRollBar() const { return m_bar; }
    eng::MenuItem* getRollButton() const { return m_spinItem; }
    eng::MenuItem* getSkipButton() const { return m_speedUpItem; }
    // The sprite each digit shows now (hundreds, tens, ones).
    eng::Sprite* getShownDigit(int i) const;
    std::string shownDigitFrame(int i) const;

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    bool keyClaimed(eng::KeyCode key) override;
    void keyBackClicked() override;
    void keyPressed(eng::KeyCode key) override;

private:
    enum class Dialog { None, Confirm, Cue, Offer };
    struct DigitReel {
        eng::Node* window = nullptr;   // the digit's background
        eng::Node* holder = nullptr;   // clips the two sprites to the window
        eng::Sprite* shown = nullptr;  // retained by the holder
        eng::Sprite* waiting = nullptr;
        size_t step = 0;  // steps done in this roll
        float time = 0;   // into the current step
        bool running = false;
    };

    void reportMissingMembers() const;
    void layoutTopBar();
    void fitBottomRow();
    // Below 1 on screens narrower than the bottom row's full width.
    static float narrowScale();
    void buildDigits();
    void buildBar();
    void setUpRoll();
    void showReady();
    void showWaiting(int64_t now);
    void updateDigits(float dt);
    float stepSeconds(int i, size_t step) const;
    void beginDigitStep(int i);
    void showDigitStep(int i, float progress);
    void endDigitStep(int i);
    void rollFinished();
    void payPrize();
    void runTimeline(const char* name);
    void addShield();
    void removeShield();
    // Closes the confirmation, the cue and the list (removeSwallowLayer).
    void removeSwallowLayer();
    void closeCue();
    void offerPaid(float dt);
    void removeOffer();
    void enableOverlayMenus(bool enabled);
    void countLabel(eng::Node* label, const std::string& to);
    void addDialog(eng::Node* dialog, int z, int tag = -1);
    void stopDelayedCalls();
    void observe();
    void playClick();

    std::unique_ptr<RollReward> m_roll;
    std::optional<RollReward::Roll> m_lastRoll;
    bool m_rolling = false;
    bool m_ticking = false;
    int m_shownRemaining = -1;
    bool m_listShown = false;
    Dialog m_dialog = Dialog::None;
    bool m_observing = false;

    // From the layout.
    eng::Node* m_topBar = nullptr;
    eng::Node* m_current = nullptr;
    eng::Node* m_levelBadge = nullptr;
    eng::Node* m_treasureIcon = nullptr;
    eng::Node* m_fbConnect = nullptr;
    eng::Node* m_fbReward = nullptr;
    eng::Node* m_gConnect = nullptr;
    eng::Node* m_gReward = nullptr;
    eng::Menu* m_normalMenu = nullptr;
    eng::Node* m_promotion = nullptr;
    eng::Node* m_facebook = nullptr;
    eng::Node* m_firstReward = nullptr;
    eng::Node* m_tiaofu = nullptr;
    std::array<eng::Node*, 3> m_digitBg{};
    eng::Node* m_timeLabel = nullptr;
    eng::Node* m_progress = nullptr;
    eng::Node* m_progressBg = nullptr;
    eng::Node* m_tableList = nullptr;
    eng::Node* m_tableBg = nullptr;
    eng::MenuItem* m_spinItem = nullptr;
    eng::MenuItem* m_speedUpItem = nullptr;
    eng::Menu* m_tryNextMenu = nullptr;
    eng::Menu* m_firstRollMenu = nullptr;
    eng::Menu* m_timeLimitMenu = nullptr;
    eng::Node* m_expFill = nullptr;
    eng::Node* m_expFigure = nullptr;
    // From the offer's layout.
    eng::Node* m_offerPanel = nullptr;
    eng::Menu* m_offerMenu = nullptr;

    // Made here.
    eng::Node* m_coinLabel = nullptr;
    eng::Node* m_diamondLabel = nullptr;
    eng::Node* m_levelLabel = nullptr;
    eng::Menu* m_topMenu = nullptr;
    eng::ProgressTimer* m_bar = nullptr;
    std::array<DigitReel, 3> m_digits;
};
