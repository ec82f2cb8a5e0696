// The treasure screen: a tap on the chest pays 2 diamonds for coins,
// diamonds or a star (TreasureChest's rules, paid at once); the star flies
// into the bar at the right, whose marks pay at every fourth star. Back
// (Escape) saves and goes to the lobby, Buy opens the coin store; Return
// opens the chest. While an opening runs the menus and the chest rest.
#pragma once
#include <optional>

#include "frame/LayoutDialog.h"
#include "rewards/models/TreasureChest.h"

namespace eng {
class ProgressTimer;
class Scene;
}  // namespace eng

class TreasureLayer : public LayoutDialog {
public:
    static constexpr const char* kLayout = "TreasureLayer.ccbi";
    static constexpr const char* kSheet = "DailyReward.plist";
    static constexpr float kStarDelay = 0.55f;
    static constexpr float kOpenSeconds = 0.8f;

    static eng::Scene* scene();
    static TreasureLayer* create();
    const char* getClassName() const override { return "TreasureLayer"; }
    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;

    // The chest's tap: opens (or, short of diamonds, the store's diamond page).
    void openChest();
    void onPressBack();
    void onPressBuy();
    bool isOpening() const { return m_opening; }
    float progressPercent() const;

protected:
    void pressed(int tag, const std::string& selector) override;
    void pressDefault() override { if (!m_opening) openChest(); }
    void pressBack() override { if (!m_opening) onPressBack(); }

private:
    void dropBox();
    void starMove(float);
    void animationCallBack();
    void numRun(float);
    void addTreasure(float = 0);
    void menusBack(float);
    void chestBack();
    void shieldingTouch();
    void showStars(int stars);
    bool onChest(eng::Touch* touch) const;

    std::optional<TreasureChest> m_rules;
    std::optional<TreasureChest::Outcome> m_outcome;
    eng::ProgressTimer* m_bar = nullptr;
    long long m_shown = 0;
    eng::Vec2 m_starStart;
    bool m_opening = false;
    bool m_left = false;
};
