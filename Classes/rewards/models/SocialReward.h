// The one-time rewards of the first log-in to each social service (30,000
// coins) and the reward of a watched video (10,000 coins).
//
// A first log-in is paid together with its flag in one commit when the log-in
// is reported, not when a dialog is later closed: leaving the screen or a
// kill never forfeits it, and a second log-in pays nothing. A watched video
// is paid in the commit that clears the flag its start stored
// (RewardedVideo), so a kill leaves either both or neither.
#pragma once
#include <optional>
#include <string>

class DataCenter;

class SocialReward {
public:
    enum class Service { Facebook, Google };
    static constexpr long long kFirstLoginCoins = 30000;
    static constexpr long long kVideoCoins = 10000;
    static constexpr const char* kFacebookKey = "fb_first_login";
    static constexpr const char* kGoogleKey = "google_first_login";
    // Set while a rewarded video this game asked for plays.
    static constexpr const char* kVideoWatchingKey = "video_reward_watching";

    static const char* flagKey(Service s) { return s == Service::Facebook ? kFacebookKey : kGoogleKey; }
    static bool loggedInBefore(DataCenter& data, Service s);

    struct Payment {
        long long coins = 0;
        std::string balance;
    };
    // Pays the first log-in of `s`; nothing when it was paid before.
    static std::optional<Payment> payFirstLogin(DataCenter& data, Service s);
    // Pays one watched video and clears the watching flag, one commit.
    static Payment payVideo(DataCenter& data);
};
