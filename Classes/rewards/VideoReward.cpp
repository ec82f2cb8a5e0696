/*
 * Builds the reward dialog and writes the given amount into its label. A press plays the sounds,
 * posts update_coin_diamond and closes; it adds no coins itself.
 */
#include "rewards/VideoReward.h"

#include "base/NotificationCenter.h"
#include "base/Value.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "nodes/LabelProtocol.h"

VideoReward* VideoReward::create(eng::Node*, long long coins) {
    auto* layer = new VideoReward();
    if (!layer->init() || !layer->build(kLayout, kTouchPriority, {{"menu", kMenuTouchPriority}})) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    // If the layout has no such label the dialog still opens, just without the number; 10000 reads
    // as 10,000.
    if (auto* amount = dynamic_cast<eng::LabelProtocol*>(layer->member("amount")))
        amount->setString(DataCenter::groupDigits(std::to_string(coins), false));
    return layer;
}

void VideoReward::onPress() {
    SoundEffectControl* sound = SoundEffectControl::SharedSoundEffectControl();
    sound->playEffectMusic("sound_slots_click.mp3");
    sound->playEffectMusic("sound_daily_reward.mp3");
    eng::NotificationCenter::getInstance()->postNotification("update_coin_diamond", eng::String::create("false"));
    close();
}
