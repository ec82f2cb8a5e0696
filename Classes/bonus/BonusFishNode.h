// One fish of the Submarine climb, loaded from its row's layout
// ("BonusGameFish1.ccbi" ... "BonusGameFish4.ccbi", loader names
// "fish_one" ... "fish_fou"): the fish picture ("fish_spr"), its amount
// ("fish_num", hidden until the coin show) and the timelines "disappear"
// (swimming on the spot), "over" (the catch) and "showCoin" (what it held).
// A fish takes one tap: the touch test clears its enabled flag when it
// accepts. Every delayed step is scheduled on the fish itself, so removing
// it cancels whatever was still pending.
#pragma once
#include <string>

#include "layout/LayoutOwner.h"
#include "scene/Node.h"

namespace eng {
class LabelBMFont;
class LayoutAnimationManager;
class Sprite;
}  // namespace eng

class BonusFishNode : public eng::Node, public eng::LayoutMemberAssigner {
public:
    static constexpr int kTypes = 4;
    static constexpr const char* kUpdateLabels = "updateFishLable";
    static constexpr const char* kShowOthers = "showOtherFish";
    static constexpr float kCoinShowDelay = 1.0f;
    static constexpr float kResultSoundDelay = 1.0f;
    static constexpr const char* kTopPicture = "coinAll.png";
    static constexpr const char* kEmptyPicture = "fish_fail.png";

    // The layout and loader name of a row's fish (type 0-3, bottom row first).
    static const char* layoutFor(int type);
    static const char* loaderFor(int type);
    // What the loader makes; a fish of type 0 until told otherwise.
    static BonusFishNode* create();
    // A fish of this type from its layout; a plain stand-in (logged) when
    // the layout gives none.
    static BonusFishNode* createFish(int type);
    const char* getClassName() const override { return "BonusFishNode"; }

    int type() const { return m_type; }
    int reward() const { return m_reward; }
    void setFishReward(int value) { m_reward = value; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool on) { m_selected = on; }
    bool isCaught() const { return m_caught; }
    bool hasShownCoin() const { return m_coinShown; }

    // True, and the fish takes no second tap, when the design point lies on
    // the enabled fish's picture.
    bool checkIsTouch(const eng::Vec2& designPoint);
    // The idle swim ("disappear"), starting `delay` seconds from now.
    void playIdle(float delay);
    // The catch ("over"), once per fish: the coin show follows after a
    // second; the picked fish also sounds the catch and, a second later,
    // its coin or its miss. `lineCount` sizes the amount shown.
    void playCatchFishAction(int lineCount);

    eng::Sprite* picture() const { return m_sprite; }
    eng::LabelBMFont* number() const { return m_label; }
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;

private:
    bool initAs(int type);
    void playShowCoin();
    void coinShown();

    eng::Sprite* m_sprite = nullptr;
    eng::LabelBMFont* m_label = nullptr;
    eng::LayoutAnimationManager* m_anim = nullptr;
    int m_type = 0;
    int m_reward = 0;
    int m_lines = 0;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_caught = false;
    bool m_coinShown = false;
};
