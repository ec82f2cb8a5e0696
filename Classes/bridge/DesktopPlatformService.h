// The platform on the desktop: purchases and social sign-ins are answered
// by our own dialogs (DesktopDialog), interstitials are a short stand-in, a
// rewarded video is a countdown that answers watched when it runs out and
// not watched when Escape stops it,
// and the rest (sharing, rating, mail, promotion links, the privacy page,
// analytics, the exit flag) is only logged. Every call writes a "platform"
// event to the --record stream. Answers go through PlatformEvents, the same
// queue the Java part's answers take.
//
// One dialog shows at a time, over the running scene; it follows the game
// to the next scene until it is answered. Nothing is ever charged.
#pragma once
#include <deque>

#include "base/Ref.h"
#include "bridge/DesktopDialog.h"
#include "bridge/PlatformService.h"

class DesktopPlatformService : public PlatformService {
public:
    DesktopPlatformService();
    ~DesktopPlatformService() override;

    bool purchase(const std::string& productId) override;
    bool resumePurchase(const std::string& productId) override;
    void fbLoginOrInvite() override;
    void fbShare(const std::string& pictureUrl, const std::string& text) override;
    bool getFbLoginStatus() override { return m_facebook; }
    bool getGoogleConnectState() override { return m_google; }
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
    const char* name() const override { return "desktop"; }

    // The dialog on screen (or about to be), null when none.
    DesktopDialog* currentDialog() const;
    // Dialogs not yet answered.
    size_t dialogCount() const;
    // Once a frame: puts the front dialog over the running scene and runs its
    // time. The service schedules it itself; tests may call it.
    void update(float dt);

private:
    class Pump;
    bool startPurchase(const std::string& productId, bool again);
    void open(DesktopDialog* dialog);

    std::deque<eng::RefPtr<DesktopDialog>> m_dialogs;
    eng::RefPtr<eng::Ref> m_pump;
    bool m_facebook = false;
    bool m_google = false;
};
