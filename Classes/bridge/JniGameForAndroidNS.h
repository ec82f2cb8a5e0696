// The native side of the calls into the app's Java part: one function per
// Java method, each a thin JNI call on the main thread inside its own local
// frame. The static methods belong to JniBridgeCtrl, the others to the
// running SlotTamboro activity. A missing class or method makes the call do
// nothing (logged once); queries then answer false or "", and the void calls
// return false, true when the Java method ran.
#pragma once
#include <string>

namespace JniGameForAndroidNS {

// JniBridgeCtrl.jniBuyItem(String); first postpones interstitials by 60 s.
bool onBuyClick(const std::string& productId);
// JniBridgeCtrl.jniFbLoginOrInvite()
bool fbLoginOrInvite();
// JniBridgeCtrl.jniFbShare(String, String)
bool fbShare(const std::string& pictureUrl, const std::string& text);
// JniBridgeCtrl.jniGetFacebookStatus()
bool getFbLoginStatus();
// JniBridgeCtrl.jniGetGoogleConnectStatus()
bool getGoogleConnectState();
// JniBridgeCtrl.JniGlLoginOrShare()
bool googleLoginOrShare();

// SlotTamboro.JniGetCurrentMarket()
std::string getCurrentMarket();
// SlotTamboro.sendJniTrackerMsg(String, String, String, int)
bool sendGoogleTrackerMsg(const std::string& category, const std::string& action, const std::string& label, int value);
// SlotTamboro.sendJniGameExitFlag(int)
bool sendGameExitFlag(int seconds);
// SlotTamboro.jniShowInterstitial(int)
bool displayInterstitial(int kind);
// SlotTamboro.jniShowVungleVideo(): a rewarded video; Java answers through
// displayVungleComplete.
bool displayRewardedVideo();
// SlotTamboro.jniRateOnGooglePlay()
bool rateUsForSetting();
// SlotTamboro.jniSendEmail()
bool sendEmail();
// SlotTamboro.jniPromAction(String)
bool promAction(const std::string& urlScheme);
// SlotTamboro.jniOpenPrivacyPlicyUrl()
bool openPrivacyPlicyUrl();

}  // namespace JniGameForAndroidNS
