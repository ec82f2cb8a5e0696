// Interstitial pacing: whether an opportunity may show an interstitial now.
// An interstitial needs 120 s (long gap) or 30 s since the last one and a
// skip counter that is not negative; otherwise the opportunity is counted in
// "launches_ads_times". The first opportunity of a process always shows one.
// Starting a purchase pushes the last-shown time 60 s into the future.
// Main thread; the gaps are measured on eng::Clock::monotonic(), so a wall
// clock set back (or forward) neither suppresses nor hurries interstitials.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace eng {
class KeyValueStore;
}

class AppRaterAndAdsControl {
public:
    static constexpr const char* kSkippedKey = "launches_ads_times";
    static constexpr int64_t kLongGapSeconds = 120;
    static constexpr int64_t kShortGapSeconds = 30;
    static constexpr long kPurchasePostponeSeconds = 60;

    // Over the shared store, showing through the platform service.
    static AppRaterAndAdsControl* SharedAppRaterAndAdsControl();

    using Show = std::function<void(int kind)>;
    // store null: the shared store. show empty: the platform service.
    explicit AppRaterAndAdsControl(eng::KeyValueStore* store = nullptr, Show show = {});

    // Shows an interstitial of `kind` if the pacing allows; true when shown.
    bool appAdsLaunchedTimes(int kind, bool longGap);
    // No interstitial until `seconds` after now plus the gap.
    void setAdsOldTime(long seconds);
    // Monotonic seconds of the last interstitial, or the pushed time.
    std::optional<double> lastShownTime() const { return m_lastShown; }

private:
    eng::KeyValueStore& store() const;

    eng::KeyValueStore* m_store;
    Show m_show;
    std::optional<double> m_lastShown;  // none yet in this process
};
