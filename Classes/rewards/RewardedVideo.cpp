/*
 * Follows one rewarded video with two marks: m_playing for this run and a stored flag that
 * outlives it. start() sets both and then asks the platform; the answer comes back as a
 * notification to answered(), which clears m_playing and, for a video broken off, the flag.
 */
#include "rewards/RewardedVideo.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bridge/PlatformEvents.h"
#include "bridge/PlatformService.h"
#include "bridge/PlatformStatus.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "platform/KeyValueStore.h"
#include "rewards/models/SocialReward.h"

namespace {
eng::KeyValueStore& store() { return DataCenter::SharedDataCenter()->user().store(); }
}  // namespace

RewardedVideo& RewardedVideo::shared() {
    // Never deleted, so the pointer captured by the observer stays valid.
    static RewardedVideo* video = new RewardedVideo();
    return *video;
}

RewardedVideo::RewardedVideo() = default;

bool RewardedVideo::start() {
    if (m_playing) {
        eng::log::error("rewarded video: one is playing already; not started");
        return false;
    }
    eng::KeyValueStore& kv = store();
    if (kv.getBoolForKey(SocialReward::kVideoWatchingKey, false))
        eng::log::info("rewarded video: an earlier video was never finished; nothing is paid for it");
    // Lives for the process; asked again each time (a second add is
    // ignored) in case the observers were cleared.
    eng::NotificationCenter::getInstance()->addObserver(this, PlatformEvents::kVideoReward,
                                                        [this](eng::Ref* o) { answered(PlatformStatus::of(o) != 0); });
    kv.setBoolForKey(SocialReward::kVideoWatchingKey, true);
    kv.flush();
    // Set before the platform is asked: an answer arriving during that call clears it, and setting
    // it afterwards would block every later start.
    m_playing = true;
    eng::recordEvent("video_started", nlohmann::json::object());
    if (!PlatformService::shared().playRewardedVideo()) {
        eng::log::error("rewarded video: the platform could not start one");
        answered(false);
        return false;
    }
    return true;
}

void RewardedVideo::answered(bool watched) {
    m_playing = false;
    if (watched) return;  // paid, with the flag, by whoever shows the reward
    eng::KeyValueStore& kv = store();
    // Without the flag there is nothing to take back, so a repeated negative answer ends here.
    if (!kv.hasKey(SocialReward::kVideoWatchingKey)) return;
    kv.deleteValueForKey(SocialReward::kVideoWatchingKey);
    kv.flush();
    eng::log::info("rewarded video: stopped before its end; nothing is paid");
}
