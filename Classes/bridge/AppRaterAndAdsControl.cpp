/*
 * Decides whether an interstitial may show, from the time of the last one in this process and a
 * skip counter kept in the store. Refusals raise the counter, a showing resets it.
 */
#include "bridge/AppRaterAndAdsControl.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "bridge/PlatformService.h"
#include "platform/KeyValueStore.h"

AppRaterAndAdsControl* AppRaterAndAdsControl::SharedAppRaterAndAdsControl() {
    static AppRaterAndAdsControl* instance = new AppRaterAndAdsControl();
    return instance;
}

AppRaterAndAdsControl::AppRaterAndAdsControl(eng::KeyValueStore* store, Show show)
    : m_store(store), m_show(std::move(show)) {}

eng::KeyValueStore& AppRaterAndAdsControl::store() const {
    return m_store ? *m_store : eng::KeyValueStore::getInstance();
}

bool AppRaterAndAdsControl::appAdsLaunchedTimes(int kind, bool longGap) {
    const double now = eng::Clock::monotonic();
    eng::KeyValueStore& kv = store();
    const int skipped = kv.getIntegerForKey(kSkippedKey, 0);
    const double gap = static_cast<double>(longGap ? kLongGapSeconds : kShortGapSeconds);
    // A stored -2 refuses two opportunities whatever the time, counting up to 0, after which the
    // gap alone decides.
    if ((m_lastShown && now - *m_lastShown < gap) || skipped < 0) {
        // Saturates rather than wrap into a negative count that never shows again.
        kv.setIntegerForKey(kSkippedKey, skipped == INT32_MAX ? skipped : skipped + 1);
        kv.flush();
        return false;
    }
    kv.setIntegerForKey(kSkippedKey, 0);
    kv.flush();
    // Set before showing, so a nested call from the callback is already refused.
    m_lastShown = now;
    eng::log::info("interstitial %d shown after %d skipped opportunities", kind, skipped);
    if (m_show)
        m_show(kind);
    else
        PlatformService::shared().displayInterstitial(kind);
    return true;
}

// A future time makes the difference negative: 60 seconds blocks short-gap opportunities for 90.
void AppRaterAndAdsControl::setAdsOldTime(long seconds) { m_lastShown = eng::Clock::monotonic() + static_cast<double>(seconds); }
