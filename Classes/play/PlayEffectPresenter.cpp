/*
 * Presents one win, feature or level-up effect for the play screen, with its sound and screen
 * updates. present() picks the route by tag. Most routes end in effectPresented, which tells the
 * screen that the effect is done; free spins, their end and the bonus game instead call a screen
 * method that carries the game on. A new effect needs one of these two endings.
 */
#include "play/PlayEffectPresenter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "play/GameMainLayer.h"
#include "play/SpinBtnNode.h"

// Rounds the win ratio up and holds it within the seven sounds: 2.3 gives tier 3, 0 is raised to
// tier 1, and 12.5 becomes 13 and is cut to tier 7.
std::string PlayEffectPresenter::normalWinSound(double ratio) {
    int tier = static_cast<int>(std::ceil(ratio));
    if (tier < 1) tier = 1;
    if (tier > 7) tier = 7;
    return "sound_last_win_" + std::to_string(tier) + ".mp3";
}

// The switch has no default, so a compiler can warn when a new tag lacks a name. A value outside
// the listed tags falls through to "unknown".
const char* PlayEffectPresenter::effectName(SymbolLinkTypeTag effect) {
    switch (effect) {
        case EFFECT_IDLE:
            return "idle";
        case CHANGET_TO_MULTI_WILD:
            return "change_to_multi_wild";
        case CHANGET_TO_WILD:
            return "change_to_wild";
        case ANIMATION_SQUARE:
            return "square";
        case EFFECT_FIVE_OF_KIND:
            return "five_of_kind";
        case EFFECT_BONUS:
            return "bonus";
        case EFFECT_DOWN_MODE_EXPLOSION:
            return "down_mode_explosion";
        case EFFECT_BIGWIN:
            return "big_win";
        case EFFECT_MEGAWIN:
            return "mega_win";
        case EFFECT_LEVELUP:
            return "level_up";
        case EFFECT_FREE_SPIN:
            return "free_spin";
        case EFFECT_FREE_SPIN_OVER:
            return "free_spin_over";
        case EFFECT_NORMAL_WIN:
            return "normal_win";
    }
    return "unknown";
}

void PlayEffectPresenter::present(SymbolLinkTypeTag effect) {
    switch (effect) {
        case EFFECT_NORMAL_WIN:
        case EFFECT_BIGWIN:
        case EFFECT_MEGAWIN:
            presentWin(effect);
            return;
        case EFFECT_LEVELUP:
            presentLevelUp();
            return;
        case EFFECT_FREE_SPIN:
            m_screen.services().sound.playEffectMusic(kFreeSpinSound);
            // Goes on from the series' start.
            m_screen.initFreeSpinTime();
            return;
        case EFFECT_FREE_SPIN_OVER:
            presentFreeSpinsOver();
            return;
        case EFFECT_BONUS:
            if (m_screen.getSpinMode() == SPIN_MODE_AUTO)
                eng::NotificationCenter::getInstance()->postNotification(SpinBtnNode::kAutoSpinOver);
            // Goes on when the play screen comes back.
            m_screen.pushBonusGame();
            return;
        case EFFECT_FIVE_OF_KIND:
            m_screen.services().sound.playEffectMusic(kFiveOfKindSound);
            m_screen.effectPresented(effect);
            return;
        // Effects with nothing to present here, such as EFFECT_IDLE or ANIMATION_SQUARE, are
        // reported as done at once.
        default:
            m_screen.effectPresented(effect);
            return;
    }
}

void PlayEffectPresenter::presentWin(SymbolLinkTypeTag effect) {
    GameMainLayer& s = m_screen;
    const char* sound = kBigWinSound;
    // Declared outside the branch because sound points into its text: a string local to the branch
    // would be gone before playEffectMusic reads it.
    std::string normal;
    if (effect == EFFECT_MEGAWIN) {
        sound = kMegaWinSound;
    } else if (effect == EFFECT_NORMAL_WIN) {
        normal = normalWinSound(s.lastWinRatio());
        sound = normal.c_str();
    }
    s.services().sound.playEffectMusic(sound);
    s.showLastWin();
    s.updataShowCoin();
    s.effectPresented(effect);
}

void PlayEffectPresenter::presentLevelUp() {
    GameMainLayer& s = m_screen;
    DataCenter& data = s.services().data;
    s.services().sound.playEffectMusic(kLevelUpSound);
    // Collected before the screen is refreshed, so the level and coins are redrawn with the reward
    // already credited. The log and the record below are written even when the reward is "0".
    const std::string reward = data.collectPendingLevelReward();
    eng::log::info("level up: level %ld, reward %s", data.getCurrLevelIdx(), reward.c_str());
    eng::recordEvent("level_up", nlohmann::json{{"level", data.getCurrLevelIdx()}, {"reward", reward}});
    s.refreshAfterLevelUp();
    s.updataShowCoin();
    s.effectPresented(EFFECT_LEVELUP);
}

// Does not call effectPresented: it reports the effect itself and then starts the next round of
// effects with showNewAllEffect. That call comes last, after the free-spin look and the shield
// layer are gone, so new effects start on the normal screen.
void PlayEffectPresenter::presentFreeSpinsOver() {
    GameMainLayer& s = m_screen;
    s.resetFreeSpinLook();
    s.reportEffect(EFFECT_FREE_SPIN_OVER);
    eng::recordEvent("free_spins", nlohmann::json{{"awarded", 0}, {"left", 0}});
    s.removeShieldLayer();
    s.showNewAllEffect();
}
