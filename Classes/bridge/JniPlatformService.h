// The platform is the app's Java part: each call goes through
// JniGameForAndroidNS; the Java part answers through the JniBridgeCtrl
// natives, which queue the answers on PlatformEvents.
#pragma once
#include "bridge/PlatformService.h"

class JniPlatformService : public PlatformService {
public:
    bool purchase(const std::string& productId) override;
    void fbLoginOrInvite() override;
    void fbShare(const std::string& pictureUrl, const std::string& text) override;
    bool getFbLoginStatus() override;
    bool getGoogleConnectState() override;
    void googleLoginOrShare() override;
    std::string getCurrentMarket() override;
    void sendAnalyticsEvent(const std::string& category, const std::string& action, const std::string& label,
                            int value) override;
    void sendGameExitFlag(int seconds) override;
    void displayInterstitial(int kind) override;
    bool playRewardedVideo() override;
    void rateUs() override;
    void sendEmail() override;
    void promAction(const std::string& urlScheme) override;
    void openPrivacyPage() override;
    const char* name() const override { return "jni"; }
};
