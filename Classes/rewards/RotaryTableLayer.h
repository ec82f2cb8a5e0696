// The rotary table's screen: the card wheel and its pointer, the stake and
// the two prizes, the colour and suit bets, the collect button and the
// buy-back offer. RotaryTable decides and saves every bet the moment it is
// placed; this layer turns the wheel to the drawn stop (nudged off the
// sector borders), wobbles the pointer, counts the stake label up or down
// and runs the offer's timelines.
//
// Keys: Return takes the stake (on the offer: buys back), Escape leaves
// with the stake (on the offer: declines). The way out runs once, however
// often it is asked for, and pops only the layer's own scene.
#pragma once
#include <memory>
#include <string>

#include "layout/LayoutOwner.h"
#include "rewards/models/RotaryTable.h"
#include "scene/Layer.h"

class DataCenter;

class RotaryTableLayer : public eng::Layer, public eng::LayoutMemberAssigner, public eng::LayoutSelectorResolver {
public:
    static constexpr const char* kLayout = "DoubleGameScreen.ccbi";
    static constexpr const char* kMusic = "sound_double_bgm.mp3";
    static constexpr const char* kClickSound = "sound_slots_click.mp3";
    static constexpr const char* kPointerSound = "sound_double_point.mp3";
    static constexpr const char* kWinSound = "sound_double_win.mp3";
    static constexpr const char* kFailSound = "sound_double_fail.mp3";
    static constexpr float kCountTick = 0.1f;
    static constexpr float kMenusBackAfterSpin = 1.6f;
    static constexpr float kCollectAfterFinalLoss = 1.6f;
    static constexpr float kExitAfterDecline = 2.0f;
    static constexpr float kBackAfterCollect = 1.0f;
    static constexpr float kMenusBackAfterBuyBack = 1.0f;
    static constexpr int kStoreZ = 100;

    // `scene` is the one the layer pops when it leaves (null: none).
    static RotaryTableLayer* create(DataCenter& data, eng::Node* scene);
    ~RotaryTableLayer() override;
    const char* getClassName() const override { return "RotaryTableLayer"; }

    const RotaryTable& rules() const { return *m_rules; }
    bool menusEnabled() const { return m_menusEnabled; }
    bool isOfferOpen() const { return m_offerOpen; }
    bool isLeaving() const { return m_leaving; }
    const std::string& shownStake() const { return m_shownStake; }

    // Layout handlers, told apart by tag.
    void twoButton(eng::Ref* sender);    // 1 black, 2 red
    void fourButton(eng::Ref* sender);   // 1 spade, 2 heart, 3 diamond, 4 club
    void buttonClick(eng::Ref* sender);  // 1 collect, 2 decline, 3 buy back

    void twoBlackBtn() { betColour(false); }
    void twoRedBtn() { betColour(true); }
    void fourSpadeBtn() { betSuit(RotaryTable::Suit::Spade); }
    void fourHeardBtn() { betSuit(RotaryTable::Suit::Heart); }
    void fourDiamondBtn() { betSuit(RotaryTable::Suit::Diamond); }
    void fourClubBtn() { betSuit(RotaryTable::Suit::Club); }
    void useGemsRoundAgain();
    void noUseGemsRoundAgain();
    void collect();

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch*) override { return true; }
    bool keyClaimed(eng::KeyCode key) override;
    void keyPressed(eng::KeyCode key) override;
    void keyBackClicked() override;

    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;

private:
    RotaryTableLayer(DataCenter& data, eng::Node* scene);
    bool build();
    void initGameSceenData();
    void betColour(bool red);
    void betSuit(RotaryTable::Suit suit);
    void present(const RotaryTable::Bet& bet);
    void rotaryTableRotating(const RotaryTable::Spin& spin);
    void runPointerActions();
    void stopPointerAction(float dt);
    void setGoldCurrency(float dt);
    void refreshGoldNum(float dt);
    void subGoldNum(float dt);
    void setMenuEnableFalse();
    void setMenuEnableTure(float dt);
    void scheduledCollect(float dt);
    void backGameLayer(float dt);
    void showPrizes(const std::string& stake);
    void setStakeLabel(const std::string& amount);
    void runTimeline(const char* name);
    void openDiamondStore();

    DataCenter& m_data;
    eng::Node* m_scene;
    std::unique_ptr<RotaryTable> m_rules;
    RotaryTable::Bet m_lastBet;
    std::string m_shownStake = "0";
    std::string m_countStep = "0";
    bool m_menusEnabled = true;
    bool m_offerOpen = false;
    bool m_clickSound = true;
    bool m_leaving = false;
    bool m_popped = false;
    eng::Node* m_root = nullptr;
    eng::Node* m_wheel = nullptr;
    eng::Node* m_pointer = nullptr;
    eng::Node* m_youWin = nullptr;
    eng::Node* m_twoWin = nullptr;
    eng::Node* m_fourWin = nullptr;
    eng::Node* m_diamondPrice = nullptr;
    eng::Node* m_menus[3] = {};
    eng::Node* m_offerMenu = nullptr;
    eng::Node* m_offer = nullptr;
    eng::Node* m_stakeBg = nullptr;
};
