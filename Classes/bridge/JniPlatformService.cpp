/*
 * Hands platform calls on to the JniGameForAndroidNS functions, keeping JNI out of the service
 * itself. Where the interface returns void, the success flag is dropped, so a failed call shows
 * only in the log.
 */
#include "bridge/JniPlatformService.h"

#include "bridge/JniGameForAndroidNS.h"

namespace J = JniGameForAndroidNS;

// True means that Java took the request, not that the purchase was completed.
bool JniPlatformService::purchase(const std::string& productId) { return J::onBuyClick(productId); }
void JniPlatformService::fbLoginOrInvite() { J::fbLoginOrInvite(); }
void JniPlatformService::fbShare(const std::string& pictureUrl, const std::string& text) {
    J::fbShare(pictureUrl, text);
}
// A failed call also reads as not signed in.
bool JniPlatformService::getFbLoginStatus() { return J::getFbLoginStatus(); }
bool JniPlatformService::getGoogleConnectState() { return J::getGoogleConnectState(); }
void JniPlatformService::googleLoginOrShare() { J::googleLoginOrShare(); }
std::string JniPlatformService::getCurrentMarket() { return J::getCurrentMarket(); }
void JniPlatformService::sendAnalyticsEvent(const std::string& category, const std::string& action,
                                            const std::string& label, int value) {
    J::sendGoogleTrackerMsg(category, action, label, value);
}
void JniPlatformService::sendGameExitFlag(int seconds) { J::sendGameExitFlag(seconds); }
void JniPlatformService::displayInterstitial(int kind) { J::displayInterstitial(kind); }
// False means no video was asked for, so no answer will follow; true only promises that the Java
// method ran.
bool JniPlatformService::playRewardedVideo() { return J::displayRewardedVideo(); }
void JniPlatformService::rateUs() { J::rateUsForSetting(); }
void JniPlatformService::sendEmail() { J::sendEmail(); }
void JniPlatformService::promAction(const std::string& urlScheme) { J::promAction(urlScheme); }
void JniPlatformService::openPrivacyPage() { J::openPrivacyPlicyUrl(); }
