// The game's application: what runs when the engine launches, pauses and
// resumes it.
#pragma once
#include <functional>

#include "backend/Application.h"

class AppDelegate : public eng::ApplicationDelegate {
public:
    static constexpr int kInterstitialMinLevel = 6;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Where the foreground step asks for an interstitial; the ads controller
    // installs itself here. Unset, the request is only logged.
    using InterstitialRequest = std::function<void(int launchedTimes, int place)>;
    static void setInterstitialRequest(InterstitialRequest fn);
};
