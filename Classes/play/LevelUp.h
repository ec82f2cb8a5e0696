// The level-up overlay: "LevelUp.ccbi" with "sound_slots_levelup.mp3", the
// new level's reward, highest total bet and number; its buttons show after
// 5 s. It takes every touch while it shows. The reward is credited once,
// whichever way the overlay goes (close, share, or taken away with its
// screen); its callback runs once it has gone, and never when its screen
// took it away.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "base/Ref.h"
#include "play/WinOverlay.h"

namespace eng {
class LabelBMFont;
class Menu;
class Sprite;
}  // namespace eng
class DataCenter;
class Config;
class SoundEffectControl;

class LevelUp : public WinOverlay {
public:
    static constexpr const char* kLoaderName = "level_up";
    static constexpr const char* kLayout = "LevelUp.ccbi";
    static constexpr const char* kSound = "sound_slots_levelup.mp3";
    static constexpr const char* kRewardSound = "sound_daily_reward.mp3";
    static constexpr float kButtonsDelay = 5.0f;

    // What it reads and credits.
    struct Services {
        DataCenter& data;
        Config& config;
        SoundEffectControl& sound;
    };
    // Null when the layout cannot be read (logged): the caller credits the
    // reward itself (collectReward) and goes on.
    static LevelUp* create(const Services& services);
    static LevelUp* create();
    ~LevelUp() override;
    const char* getClassName() const override { return "LevelUp"; }
    // Called once, after the overlay has gone.
    void setCallBackFunc(std::function<void()> fn) { setHandBack(std::move(fn)); }
    // Credits the owed level reward once; returns what it credited ("0" after the first).
    static std::string collectReward(DataCenter& data, SoundEffectControl* sound);

    bool onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader*) override;

    void enableButton();
    void buttonClose(eng::Ref* sender = nullptr);
    void buttonShare(eng::Ref* sender = nullptr);
    eng::Menu* getShareMenu() const { return m_menuShare.get(); }
    bool isPressed() const { return m_pressed; }

protected:
    void onDeparted() override;
    // A key closes it once its buttons show.
    void onKey() override;

private:
    void leave();

    Services* m_s = nullptr;
    std::unique_ptr<Services> m_own;
    eng::RefPtr<eng::LabelBMFont> m_reward;
    eng::RefPtr<eng::LabelBMFont> m_higherMaxBet;
    eng::RefPtr<eng::Sprite> m_levelSprite;
    eng::RefPtr<eng::LabelBMFont> m_levelNum;
    eng::RefPtr<eng::Node> m_coinParticle;
    eng::RefPtr<eng::Menu> m_menuShare;
    bool m_pressed = false;
};
