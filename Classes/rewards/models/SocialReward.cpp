/*
 * Pays fixed coin rewards for first log-ins and watched videos, changing the balance and the
 * matching stored flag before a single save, and returns the new balance for display.
 */
#include "rewards/models/SocialReward.h"

#include "base/Log.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "platform/KeyValueStore.h"

bool SocialReward::loggedInBefore(DataCenter& data, Service s) {
    return data.user().store().getBoolForKey(flagKey(s), false);
}

std::optional<SocialReward::Payment> SocialReward::payFirstLogin(DataCenter& data, Service s) {
    if (loggedInBefore(data, s)) return std::nullopt;
    data.user().store().setBoolForKey(flagKey(s), true);
    data.addTotalCoinNum(std::to_string(kFirstLoginCoins));
    // The balances' commit carries the flag.
    data.saveAllToXml();
    eng::log::info("social: first log-in to %s pays %lld coins", flagKey(s), kFirstLoginCoins);
    return Payment{kFirstLoginCoins, data.getTotalCoinNum()};
}

// The watching flag is cleared but not checked, so each call pays; call it once for each video
// watched.
SocialReward::Payment SocialReward::payVideo(DataCenter& data) {
    data.addTotalCoinNum(std::to_string(kVideoCoins));
    data.user().store().deleteValueForKey(kVideoWatchingKey);
    // The balances' commit carries the flag's removal.
    data.saveAllToXml();
    eng::log::info("video reward: %lld coins", kVideoCoins);
    return Payment{kVideoCoins, data.getTotalCoinNum()};
}
