// What the game asks of the platform it runs on: purchases, the two social
// services, interstitials and rewarded videos, analytics, mail, the store's rating page,
// promotion links and the privacy page. Game code calls only this.
//
// Answers (purchase results, log-in states, watched videos) never come back
// from these calls: the platform hands them to PlatformEvents, which
// delivers them on the main thread at the start of the next frame.
//
// Two implementations: JniPlatformService (the app's Java part) and
// DesktopPlatformService (our own dialogs). Call from the main thread.
#pragma once
#include <memory>
#include <string>

class PlatformService {
public:
    virtual ~PlatformService() = default;

    // Hands the purchase of a catalogue product to the platform; false when
    // it could not be handed over at all (nothing will answer).
    virtual bool purchase(const std::string& productId) = 0;
    // Asks again for a purchase an earlier run started and never saw
    // answered; the platform answers it like a new one.
    virtual bool resumePurchase(const std::string& productId) { return purchase(productId); }

    virtual void fbLoginOrInvite() = 0;
    virtual void fbShare(const std::string& pictureUrl, const std::string& text) = 0;
    virtual bool getFbLoginStatus() = 0;
    virtual bool getGoogleConnectState() = 0;
    virtual void googleLoginOrShare() = 0;

    // "google", "amazon", "ios", or "" when the platform has no store.
    virtual std::string getCurrentMarket() = 0;
    virtual void sendAnalyticsEvent(const std::string& category, const std::string& action, const std::string& label,
                                    int value) = 0;
    // Seconds until the lobby's two-hour wait ends, just before quitting.
    virtual void sendGameExitFlag(int seconds) = 0;
    virtual void displayInterstitial(int kind) = 0;
    // Plays a rewarded video. The answer is a VideoReward event: 1 watched
    // to the end, 0 broken off. False when it could not start at all
    // (nothing will answer).
    virtual bool playRewardedVideo() = 0;
    virtual void rateUs() = 0;
    virtual void sendEmail() = 0;
    virtual void promAction(const std::string& urlScheme) = 0;
    virtual void openPrivacyPage() = 0;

    // Short name for logs and records: "jni", "desktop".
    virtual const char* name() const = 0;

    // The installed service; the first use installs the default one.
    static PlatformService& shared();
    // The app's Java part when a Java VM has loaded us, else the desktop one.
    static std::unique_ptr<PlatformService> createDefault();
    // Replaces the service (start-up, tests); null puts the default back on
    // the next use.
    static void install(std::unique_ptr<PlatformService> service);
};
