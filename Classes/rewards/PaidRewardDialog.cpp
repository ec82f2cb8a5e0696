/*
 * Fills in the sum and answers the one action of a dialog whose coins were paid beforehand.
 */
#include "rewards/PaidRewardDialog.h"

#include "base/NotificationCenter.h"
#include "base/Value.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "nodes/LabelProtocol.h"

void PaidRewardDialog::showAmount(long long coins) {
    // When the member is no label the cast gives null and the dialog opens without a sum.
    if (auto* amount = dynamic_cast<eng::LabelProtocol*>(member("amount")))
        amount->setString(DataCenter::groupDigits(std::to_string(coins), false));
}

void PaidRewardDialog::onPress() {
    SoundEffectControl* sound = SoundEffectControl::SharedSoundEffectControl();
    sound->playEffectMusic("sound_slots_click.mp3");
    sound->playEffectMusic("sound_daily_reward.mp3");
    eng::NotificationCenter::getInstance()->postNotification("update_coin_diamond", eng::String::create("false"));
    close();
}
