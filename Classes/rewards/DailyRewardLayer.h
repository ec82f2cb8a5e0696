// The lobby's daily reward dialog: the seven-day ladder with today's card
// lit and marked TODAY, tomorrow's marked TOMORROW, the days already
// collected in this run ticked, and one collect button. It swallows every
// touch and key while it is open; collecting (the button, Return or
// Escape) pays through DailyReward once, throws sparks from today's prize,
// tells the overlay ("update_coin_diamond") and, when the dialog has gone,
// posts "after_daily_reward" and removes itself.
#pragma once
#include <cstdint>
#include <memory>

#include "layout/LayoutOwner.h"
#include "rewards/models/DailyReward.h"
#include "scene/Layer.h"

class DataCenter;

class DailyRewardLayer : public eng::Layer, public eng::LayoutMemberAssigner, public eng::LayoutSelectorResolver {
public:
    static constexpr const char* kLayout = "DailyBonusReward.ccbi";
    static constexpr const char* kParticleLayout = "DailyRewardParticle.ccbi";
    static constexpr const char* kSheet = "DailyReward.plist";
    static constexpr const char* kSound = "sound_daily_reward.mp3";
    static constexpr int kTouchPriority = -140;
    static constexpr int kMenuTouchPriority = -141;
    static constexpr int kParticleZ = 20;
    static constexpr const char* kEvent = "daily_reward";

    // Over the shared player data at the game's clock; nullptr when the
    // layout cannot be read (logged).
    static DailyRewardLayer* create();
    static DailyRewardLayer* create(DataCenter& data, int64_t now);
    ~DailyRewardLayer() override;
    const char* getClassName() const override { return "DailyRewardLayer"; }

    // Today's step, 0-6.
    int step() const { return m_step; }
    bool isCollected() const { return m_collected; }

    // The collect button's handler; a second call does nothing.
    void collect();

    bool ccTouchBegan(eng::Touch*) override { return true; }
    bool keyClaimed(eng::KeyCode) override { return true; }
    void keyPressed(eng::KeyCode key) override;
    void keyBackClicked() override { collect(); }

    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;

    // Pays at once without a dialog: the fallback when the dialog cannot
    // be shown, so the day's prize is never lost. Posts as the dialog does.
    static bool collectWithoutDialog(DataCenter& data, int64_t now);

private:
    DailyRewardLayer(DataCenter& data, int64_t now);
    bool build();
    void markLadder();
    void playSparks();
    void finish();
    static void announce(const DailyReward::Collection& c);

    DataCenter& m_data;
    int64_t m_now;
    DailyReward m_rules;
    int m_step = 0;
    bool m_collected = false;
    bool m_finished = false;
    eng::Node* m_root = nullptr;
    eng::Node* m_menu = nullptr;
    eng::Node* m_totalDays = nullptr;
    eng::Node* m_todayTag = nullptr;
    eng::Node* m_tomorrowTag = nullptr;
    eng::Node* m_dayLabel[DailyReward::kSteps] = {};
    eng::Node* m_prizeLabel[DailyReward::kSteps] = {};
    eng::Node* m_dayBg[DailyReward::kSteps] = {};
    eng::Node* m_prizeBg[DailyReward::kSteps] = {};
    eng::Node* m_check[DailyReward::kSteps] = {};
};
