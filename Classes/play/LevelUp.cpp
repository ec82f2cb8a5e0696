/*
 * Shows the new level's figures over the play screen and pays the level reward on the way out.
 * create() reads the layout, whose named nodes and buttons are bound by onAssignMember and
 * onResolveMenuItemSelector; onNodeLoaded then fills in the texts, starts the coins and hides the
 * menu for a while. Close, share, a key and onDeparted all lead to collectReward, which can be
 * called again without harm because it stops when nothing is owed.
 */
#include "play/LevelUp.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/NotificationCenter.h"
#include "bridge/AppRaterAndAdsControl.h"
#include "bridge/JniGameForAndroidNS.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Menu.h"
#include "nodes/ParticleSystem.h"
#include "nodes/Sprite.h"
#include "symbols/Config.h"

namespace {
constexpr const char* kUpdateGameSceneNum = "update_gamescene_num";
std::string grouped(long long v) { return DataCenter::groupDigits(std::to_string(v), false); }
}  // namespace

LevelUp::~LevelUp() = default;

LevelUp* LevelUp::create() { return eng::createAutoreleased<LevelUp>(); }

// The sound starts before the layout is read, so it is heard even when this returns null. The
// overlay keeps its own copy of Services, but that copy holds references: the data, config and
// sound objects must outlive the overlay.
LevelUp* LevelUp::create(const Services& services) {
    services.sound.playEffectMusic(kSound);
    return WinOverlay::read<LevelUp>(kLayout, kLoaderName, [&services] {
        LevelUp* layer = LevelUp::create();
        if (layer) {
            layer->m_own = std::make_unique<Services>(services);
            // onNodeLoaded and the buttons do nothing while m_s is null, so it is set as soon as
            // the layer exists.
            layer->m_s = layer->m_own.get();
            layer->setRecordName("level_up");
            layer->setModal(true);
        }
        return layer;
    });
}

// Static, so it works without an overlay. With "0" owed it returns early: no sound, no record and
// no notification. A null sound credits the reward silently.
std::string LevelUp::collectReward(DataCenter& data, SoundEffectControl* sound) {
    const std::string reward = data.collectPendingLevelReward();
    if (reward == "0") return reward;
    if (sound) sound->playEffectMusic(kRewardSound);
    eng::log::info("level up: level %ld, reward %s", data.getCurrLevelIdx(), reward.c_str());
    eng::recordEvent("level_up", nlohmann::json{{"level", data.getCurrLevelIdx()}, {"reward", reward}});
    eng::NotificationCenter::getInstance()->postNotification(kUpdateGameSceneNum);
    return reward;
}

// The names are matched as text against the layout's, so "reward_gradits" has to keep its spelling
// here for as long as the layout uses it.
bool LevelUp::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("reward_gradits", eng::LabelBMFont, m_reward);
    ENG_LAYOUT_MEMBER("higher_max_bet", eng::LabelBMFont, m_higherMaxBet);
    ENG_LAYOUT_MEMBER("spr_level_num", eng::Sprite, m_levelSprite);
    ENG_LAYOUT_MEMBER("lab_level_num", eng::LabelBMFont, m_levelNum);
    ENG_LAYOUT_MEMBER("coin_particle", eng::Node, m_coinParticle);
    ENG_LAYOUT_MEMBER("menu_share", eng::Menu, m_menuShare);
    return false;
}

eng::MenuSelector LevelUp::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("buttonshare", buttonShare);
    ENG_LAYOUT_MENU_SELECTOR("buttonclose", buttonClose);
    return {};
}

void LevelUp::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    // Nodes other than the overlay itself are passed over, so the setup below is not run for its
    // children.
    if (node != this || !m_s) return;
    if (m_menuShare) {
        m_menuShare->setTouchPriority(kMenuPriority);
        // The hidden menu also holds back onKey, which checks its visibility.
        m_menuShare->setVisible(false);
    }
    scheduleOnce(
        eng::ScheduleKey("buttons"), [this](float) { enableButton(); }, kButtonsDelay);
    if (m_reward) m_reward->setString(grouped(m_s->config.getPassLevelHaveReward()));
    if (m_higherMaxBet) {
        const std::vector<int> bets = m_s->config.getBetCoinNum();
        // The last bet is taken as the highest, so the list must be in rising order. A last bet of
        // 100 on 25 lines shows "2,500". The cast comes before the multiplication, so the product
        // is worked out in long long and not in int.
        const long long top = bets.empty() ? 0 : static_cast<long long>(bets.back()) * m_s->config.getGameLineNum();
        m_higherMaxBet->setString(grouped(top));
    }
    if (m_levelNum) m_levelNum->setString(grouped(m_s->data.getCurrLevelIdx()));
    eng::Node* coins = m_coinParticle ? m_coinParticle.get() : static_cast<eng::Node*>(this);
    for (const char* file : {"levelup1.plist", "levelup2.plist", "levelup3.plist"}) {
        eng::ParticleSystemQuad* p = eng::ParticleSystemQuad::create(file);
        p->setAutoRemoveOnFinish(true);
        coins->addChild(p);
    }
}

void LevelUp::enableButton() {
    if (m_menuShare) m_menuShare->setVisible(true);
    eng::recordEvent("level_up_buttons");
}

// m_pressed is shared with buttonShare, so one press of either button shuts out both. The reward
// is collected at once, ahead of the delayed leave().
void LevelUp::buttonClose(eng::Ref*) {
    if (m_pressed || !m_s) return;
    m_pressed = true;
    collectReward(m_s->data, &m_s->sound);
    scheduleOnce(
        eng::ScheduleKey("leave"), [this](float) { leave(); }, kCloseDelay);
    if (m_s->data.getCurrLevelIdx() > 5)
        AppRaterAndAdsControl::SharedAppRaterAndAdsControl()->appAdsLaunchedTimes(3, true);
}

void LevelUp::buttonShare(eng::Ref*) {
    if (m_pressed || !m_s) return;
    m_pressed = true;
    const std::string text = "Congratulation! Level up to " + std::to_string(m_s->data.getCurrLevelIdx()) +
                             " Play Vevo 777 Zuzu Zararo Now!";
    eng::log::info("=========level up buttonShare is %s", text.c_str());
    JniGameForAndroidNS::fbShare("/Quillomar/FacebookProm/levelup.jpg", text);
    // Sharing is a way out as well: the reward is the player's either way.
    collectReward(m_s->data, &m_s->sound);
    scheduleOnce(
        eng::ScheduleKey("leave"), [this](float) { leave(); }, kCloseDelay);
}

void LevelUp::leave() { handBack(); }

// Goes through buttonClose and not leave(), so a key press pays the reward and respects m_pressed
// too.
void LevelUp::onKey() {
    if (m_menuShare && m_menuShare->isVisible()) buttonClose();
}

// Pays when the overlay was taken away without a button press, with no sound. After a button press
// nothing is owed any more and this has no effect.
void LevelUp::onDeparted() {
    if (m_s) collectReward(m_s->data, nullptr);
}
