// Shared set-up of the bridge tests: a platform that records what the game
// asked of it, and a log of the notifications the bridge posts.
#pragma once
#include <string>
#include <vector>

#include "base/NotificationCenter.h"
#include "base/Ref.h"
#include "bridge/PlatformService.h"
#include "bridge/PlatformStatus.h"

namespace bridge_test {

// Each request becomes one string, the call's name followed by its arguments, so a test can
// compare the whole list and check order and content together. The state queries and name() add
// nothing to it.
class FakePlatform : public PlatformService {
public:
    // The answer of purchase, resumePurchase and playRewardedVideo. Set it to false to play a
    // refusal; the call is recorded either way.
    bool reachable = true;
    std::vector<std::string> calls;

    bool purchase(const std::string& id) override {
        calls.push_back("purchase " + id);
        return reachable;
    }
    bool resumePurchase(const std::string& id) override {
        calls.push_back("resume " + id);
        return reachable;
    }
    void fbLoginOrInvite() override { calls.push_back("fbLoginOrInvite"); }
    void fbShare(const std::string& url, const std::string& text) override {
        calls.push_back("fbShare " + url + " " + text);
    }
    // The two sign-in states are fixed at false, so code under test sees a signed-out player
    // throughout.
    bool getFbLoginStatus() override { return false; }
    bool getGoogleConnectState() override { return false; }
    void googleLoginOrShare() override { calls.push_back("googleLoginOrShare"); }
    std::string getCurrentMarket() override { return ""; }
    void sendAnalyticsEvent(const std::string& c, const std::string& a, const std::string& l, int v) override {
        calls.push_back("analytics " + c + " " + a + " " + l + " " + std::to_string(v));
    }
    void sendGameExitFlag(int s) override { calls.push_back("exit " + std::to_string(s)); }
    void displayInterstitial(int kind) override { calls.push_back("interstitial " + std::to_string(kind)); }
    bool playRewardedVideo() override {
        calls.push_back("rewardedVideo");
        return reachable;
    }
    void rateUs() override { calls.push_back("rateUs"); }
    void sendEmail() override { calls.push_back("sendEmail"); }
    void promAction(const std::string& url) override { calls.push_back("prom " + url); }
    void openPrivacyPage() override { calls.push_back("privacy"); }
    const char* name() const override { return "fake"; }
};

// "name status" for every notification of the given names while alive.
class NotificationLog : public eng::Ref {
public:
    explicit NotificationLog(std::vector<std::string> names = {"msg_buy", "msg_buy_without_story",
                                                               "update_coin_diamond", "update_treasure_num",
                                                               "update_gamescene_num", "msg_fb_login_status",
                                                               "msg_gg_login_status", "msg_vidio_reward"}) {
        // The callback copies the name, because the list it comes from dies with the constructor
        // while the observer lives on.
        for (const std::string& n : names)
            eng::NotificationCenter::getInstance()->addObserver(this, n, [this, n](eng::Ref* obj) {
                // The status is read while the notification is being delivered and kept as text,
                // such as "msg_buy 1", so the object need not outlive the call.
                seen.push_back(n + " " + std::to_string(PlatformStatus::of(obj)));
            });
    }
    // The callbacks hold this pointer, so a notification posted after the log has gone would write
    // into freed memory if they stayed registered.
    ~NotificationLog() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    std::vector<std::string> seen;
};

}  // namespace bridge_test
